#pragma once
// The demo screens in the scene registry: 1 the welcome screen with the test menu, 2 the pet
// picker, 3 the physics demo.

void registerDemoScreens();
