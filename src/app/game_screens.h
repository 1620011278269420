#pragma once
// The game's own screen in the scene registry: the main scene, number 21. Registering twice
// changes nothing.

void registerGameScreens();
