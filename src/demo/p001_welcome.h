#pragma once
// P001Welcome: the welcome screen of the demos, with a test menu of one
// button per screen it opens through the scene loader.

#include <string>
#include <vector>

#include "shell/p_base.h"

class P001Welcome : public PBase {
 public:
  static constexpr int kGameNumber = 1;
  static constexpr const char* kButtonFile = "game/images/demo/menuButton.png";

  // One entry of the test menu: its title and the screen it opens.
  struct Entry {
    std::string title;
    int gameNumber;
  };
  // The entries, top to bottom; each button's tag is its screen's number.
  [[nodiscard]] static const std::vector<Entry>& testMenu();

  static P001Welcome* create(void* sceneParam) {
    return eng::createAutoreleased<P001Welcome>(sceneParam);
  }
  using PBase::init;
  bool init(void* sceneParam) override;
  [[nodiscard]] int getGameNumber() const override { return kGameNumber; }

 private:
  void addTestMenu();
};
