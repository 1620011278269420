#pragma once
// Autoplay of the main scene, through the tap a player gives the play field: every frame it
// looks at the floor in play and taps when the floor stands right over the one below (a
// perfect landing). Once the stack holds the asked number of floors it taps with the floor
// at the edge of the stage, cutting it down until one misses, so the run ends and the
// game-over panel opens; after a continue or a restart it plays on. It never taps while the
// scene takes no taps (a panel open, a pause, an undo, a new stack sliding in); the daily task
// panel of a new day it closes with the back key.
//
// Offsets, when given, steer the first floors of every run instead: floor i is dropped on the
// first frame its distance from the floor below (either side) is within 0.45 points of
// offsets[i], so a run can land floors right beside the bounds of the landing rules.

#include <cstddef>
#include <vector>

namespace host {

// Bounds of the offsets a command line or replay file may ask for: how many, and how far off
// (the width of the design screen).
inline constexpr std::size_t kMaxAutoplayOffsets = 64;
inline constexpr float kMaxAutoplayOffset = 768.0f;

// Plays whatever main scene runs, now and later in the run of the program.
void startMainSceneAutoplay(int floors, std::vector<float> offsets = {});

}  // namespace host
