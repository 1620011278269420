#pragma once
// AchievementScreen: what the achievement panel asks of the game screen it stands on. The
// main scene implements it and is the panel's parent; the panel finds it there.

class AchievementScreen {
 public:
  virtual ~AchievementScreen() = default;

  // Shows the stored coin balance at once, without counting up to it.
  virtual void setMoneyNoAnimate() = 0;
};
