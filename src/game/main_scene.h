#pragma once
// MainScene: the one game screen, the layer the splash hands over to. It is built up to the
// whole game screen later; for now it is an empty layer with its registry number and the
// daily-task entry the application calls on each return to the foreground.

#include "eng/scene/layer.h"

class MainScene : public eng::Layer {
 public:
  // The number of the main scene in the scene registry.
  static constexpr int kGameNumber = 21;

  // sceneParam: what the scene loader hands a screen; null when the splash builds it.
  [[nodiscard]] static MainScene* create(void* sceneParam = nullptr) {
    return eng::createAutoreleased<MainScene>(sceneParam);
  }
  using eng::Layer::init;
  // The screen keeps no parameter yet.
  bool init(void* sceneParam);

  [[nodiscard]] virtual int getGameNumber() const { return kGameNumber; }
  // Opens the daily tasks for the reason given (a DailyTaskActionType); nothing to show yet.
  virtual void showDailyTask(int actionType);
};
