#pragma once
// TestApp: the application the host runs until the game supplies its own: it shows the
// built-in test scene and follows the moves to the background and back.

#include <optional>

#include "eng/platform/application.h"

namespace host {

class TestApp final : public eng::Application {
 public:
  // autoplayFloors: asked for on the command line; the test scene cannot play, it says so.
  explicit TestApp(std::optional<int> autoplayFloors) : autoplayFloors_(autoplayFloors) {}

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  std::optional<int> autoplayFloors_;
};

}  // namespace host
