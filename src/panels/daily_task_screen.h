#pragma once
// DailyTaskScreen: what the daily task panel asks of the game screen it stands on when it
// closes. The main scene implements it and is the panel's parent; the panel finds it there.

class DailyTaskScreen {
 public:
  virtual ~DailyTaskScreen() = default;

  // The run goes on where it stopped (the screen paused it to open the panel).
  virtual void resumeGame() = 0;
  // Shows the stored coin balance at once, without counting up to it.
  virtual void setMoneyNoAnimate() = 0;
  virtual void setDailyTaskButtonVisible(bool visible) = 0;
  // The game-over panel: created when it is missing (after a run of 40 floors) ...
  virtual void addDieLayer() = 0;
  // ... or shown again (after a share hid it), created when it is missing.
  virtual void showDieLayer() = 0;
};
