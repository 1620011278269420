#pragma once
// HeadStartScreen: what the head-start panel asks of the game screen it stands on — building
// the floors the player chose, showing the pre-start controls again and resuming the run.
// The main scene implements it and is the panel's parent; the panel finds it there.

class HeadStartLayer;

class HeadStartScreen {
 public:
  virtual ~HeadStartScreen() = default;

  // Hides the run controls and lets the stack build `floorCount` perfect floors; when they
  // stand, the screen calls panel->removeSelfAndAnimation(). The panel is the caller.
  virtual void autoSetFloor(int floorCount, HeadStartLayer* panel) = 0;
  // The pre-start controls (tip, props, daily task button), hidden while the panel is open.
  virtual void setPreStartNodeVisible(bool visible) = 0;
  // The run goes on where it stopped.
  virtual void resumeGame() = 0;
};
