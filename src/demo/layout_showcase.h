#pragma once
// LayoutShowcase: a demo screen that shows one UI-editor layout file whole, its animations
// looping: the layouts with every widget kind of each dialect.

#include <string>

#include "shell/p_base.h"

class LayoutShowcase : public PBase {
 public:
  static constexpr int kOlderDialectNumber = 4;
  static constexpr int kNewerDialectNumber = 5;
  static constexpr const char* kOlderDialectFile = "layouts/allWidgets1x.json";
  static constexpr const char* kNewerDialectFile = "layouts/allWidgets2x.json";

  static LayoutShowcase* create(int gameNumber, const std::string& file, void* sceneParam) {
    return eng::createAutoreleased<LayoutShowcase>(gameNumber, file, sceneParam);
  }
  using PBase::init;
  bool init(int gameNumber, const std::string& file, void* sceneParam);
  [[nodiscard]] int getGameNumber() const override { return gameNumber_; }

 private:
  int gameNumber_ = 0;
};
