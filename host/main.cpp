// tovira: the game in a desktop window, or headless for scripted runs and screenshots.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/game_screens.h"
#include "demo/demo_screens.h"
#include "eng/base/log.h"
#include "host_options.h"
#include "host_run.h"
#include "main_scene_autoplay.h"
#include "scenes/layout_scene.h"
#include "scenes/test_app.h"
#include "scenes/test_scene.h"
#include "scenes/ui_demo_scene.h"
#include "shell/p_loader.h"

namespace {

// The game, playing by itself once launched.
class AutoplayGameApp final : public GameApp {
 public:
  AutoplayGameApp(std::optional<std::uint32_t> seed, std::optional<int> firstScreen, int floors,
                  std::vector<float> offsets)
      : GameApp(seed, firstScreen), floors_(floors), offsets_(std::move(offsets)) {}
  // Autoplay starts only after the game itself has launched; a failed launch is passed on and ends
  // the run.
  bool applicationDidFinishLaunching() override {
    if (!GameApp::applicationDidFinishLaunching()) return false;
    host::startMainSceneAutoplay(floors_, offsets_);
    return true;
  }

 private:
  int floors_;
  std::vector<float> offsets_;
};

// The game, or one of the host's own scenes when asked for.
std::unique_ptr<eng::Application> makeApplication(const host::HostOptions& options) {
  // The first match wins: test scene, UI demo, layout file, then the game with or without
  // autoplay. The host's own scenes receive only the autoplay floors; the seed, first screen and
  // drop offsets go to the game alone.
  if (options.testScene) {
    return std::make_unique<host::TestApp>(host::TestAppScene{host::createTestScene},
                                           options.autoplayFloors);
  }
  if (options.uiDemo) {
    return std::make_unique<host::TestApp>(
        host::TestAppScene{host::createUiDemoScene, eng::ResolutionPolicy::NO_BORDER},
        options.autoplayFloors);
  }
  if (!options.layoutFile.empty()) {
    // The scene factory captures its own copy of the path, so it does not depend on the options
    // still being there when it is called.
    const std::string file = options.layoutFile;
    return std::make_unique<host::TestApp>(
        host::TestAppScene{[file] { return host::createLayoutScene(file); },
                           eng::ResolutionPolicy::NO_BORDER},
        options.autoplayFloors);
  }
  if (options.autoplayFloors.has_value()) {
    return std::make_unique<AutoplayGameApp>(options.seed, options.scene, *options.autoplayFloors,
                                             options.autoplayOffsets);
  }
  return std::make_unique<GameApp>(options.seed, options.scene);
}

// Every registered screen number, for the message about an unknown one.
std::string knownScreens() {
  std::string known;
  for (const int number : PLoader::getGameNumbers()) {
    // The separator goes before every number but the first, so 1 and 2 give "1, 2".
    known += (known.empty() ? "" : ", ") + std::to_string(number);
  }
  return known;
}

}  // namespace

int main(int argc, char** argv) {
  // The views point into argv, which lasts as long as the process, so no text is copied.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const host::OptionsResult parsed = host::parseOptions(args);
  if (!parsed.options.has_value()) {
    std::fprintf(stderr, "tovira: %s (see --help)\n", parsed.error.c_str());
    return host::kExitUsage;
  }
  // Help is answered before any screen is registered or a run is started.
  if (parsed.options->help) {
    std::fputs(host::usageText().c_str(), stdout);
    return host::kExitOk;
  }
  // Registration must come before the check below, which looks the requested screen up among the
  // registered ones and lists them when it is unknown.
  registerGameScreens();
  registerDemoScreens();
  if (parsed.options->scene && PLoader::getLoader(*parsed.options->scene) == nullptr) {
    std::fprintf(stderr, "tovira: no screen %d (known: %s)\n", *parsed.options->scene,
                 knownScreens().c_str());
    return host::kExitUsage;
  }
  // The factory is handed over, not called here: the run calls it once a replay file, if there is
  // one, has supplied its seed, screen and autoplay, so the application is built from the final
  // options.
  return host::runHost(*parsed.options, makeApplication);
}
