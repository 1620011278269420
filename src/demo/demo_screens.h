#pragma once
// The demo screens in the scene registry: 1 the welcome screen with the test menu, 2 the pet
// picker, 3 the physics demo, 4 and 5 the layouts with every widget kind of each dialect, 7 the
// sprite effects, 9 the painting showcase.

void registerDemoScreens();
