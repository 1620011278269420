#pragma once
// TestApp: an application that shows one scene of the host's own — the built-in test scene,
// the touch UI demo or a layout — and follows the moves to the background and back.

#include <functional>
#include <optional>
#include <utility>

#include "eng/platform/application.h"
#include "eng/scene/design_resolution.h"
#include "eng/scene/scene.h"

namespace host {

struct TestAppScene {
  std::function<eng::Scene*()> create;  // null when the scene cannot be built
  eng::ResolutionPolicy policy = eng::ResolutionPolicy::SHOW_ALL;
};

class TestApp final : public eng::Application {
 public:
  // autoplayFloors: asked for on the command line; a test scene cannot play, it says so.
  TestApp(TestAppScene scene, std::optional<int> autoplayFloors)
      : scene_(std::move(scene)), autoplayFloors_(autoplayFloors) {}

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  TestAppScene scene_;
  std::optional<int> autoplayFloors_;
};

}  // namespace host
