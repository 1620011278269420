#pragma once
// Frees what the engine and the framework cache and nothing uses any more:
// skeleton data, sprite frames and textures.

void purgeUnusedCaches();
