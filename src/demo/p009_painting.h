#pragma once
// P009Painting: the painting showcase as a demo screen — the painting screen with the demo
// screens' corner menu over it.

#include "shell/p_base.h"

class PaintingScreen;

class P009Painting : public PBase {
 public:
  static constexpr int kGameNumber = 9;

  static P009Painting* create(void* sceneParam) {
    return eng::createAutoreleased<P009Painting>(sceneParam);
  }
  using PBase::init;
  bool init(void* sceneParam) override;
  [[nodiscard]] int getGameNumber() const override { return kGameNumber; }

  [[nodiscard]] PaintingScreen* getPaintingScreen() const { return painting_; }

 private:
  PaintingScreen* painting_ = nullptr;  // a child
};
