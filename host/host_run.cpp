#include "host_run.h"

#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "data_folder.h"
#include "desktop/desktop_surface.h"
#include "eng/audio/audio_engine.h"
#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/base/log.h"
#include "eng/base/random.h"
#include "eng/event/event_dispatcher.h"
#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"
#include "eng/render/graphics_context.h"
#include "eng/render/renderer.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/director.h"
#include "frame_loop.h"
#include "headless/headless_surface.h"
#include "host_emulation.h"
#include "launch_picture.h"
#include "lifecycle.h"
#include "scripted/replay_session.h"
#include "scripted/script.h"
#include "scripted/script_player.h"
#include "stop_signals.h"

namespace host {
namespace {

constexpr const char* kTag = "host";

// The script's commands; null (logged) when the file cannot be read or does not parse.
std::optional<std::vector<script::Line>> loadScript(const std::string& path) {
  if (path.empty()) return std::vector<script::Line>();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    eng::log(kTag, "%s: %s", ("script " + path).c_str(), "cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  script::ParseResult parsed = script::parse(text.str());
  if (!parsed.error.empty()) {
    eng::log(kTag, "%s: %s", ("script " + path).c_str(), parsed.error.c_str());
    return std::nullopt;
  }
  return std::move(parsed.lines);
}

// A leak checker sees the GL driver's own allocations as leaks once the driver is unloaded
// (when its last context goes), so the surface and its context stay until the process ends,
// as the rendering tests keep theirs.
void keepUntilExit(std::unique_ptr<HostSurface> surface) {
  static auto* kept = new std::vector<std::unique_ptr<HostSurface>>();
  kept->push_back(std::move(surface));
}

// Everything that lives for the length of a run, torn down in reverse order (but for the
// surface, kept to the end of the process).
class HostRun {
 public:
  HostRun(const HostOptions& options, Lifecycle& lifecycle) {
    surface_ = options.headless ? createHeadlessSurface(options.width, options.height)
                                : createDesktopSurface(options, lifecycle);
  }
  ~HostRun() {
    eng::Director::getInstance().reset();
    eng::EventDispatcher::getInstance().reset();
    eng::AutoreleasePool::getInstance().drain();
    eng::AudioEngine::end();
    if (surface_ != nullptr) eng::TextureCache::getInstance().removeAllTextures();
    eng::Director::getInstance().setRenderer(nullptr);
    if (surface_ != nullptr) keepUntilExit(std::move(surface_));
  }
  HostRun(const HostRun&) = delete;
  HostRun& operator=(const HostRun&) = delete;

  // The renderer and the director ready to draw into the surface, the phone host's class
  // emulated with the data folder for its logs.
  bool init(const HostOptions& options, const std::string& dataFolder) {
    if (surface_ == nullptr || !renderer_.init()) return false;
    HostEmulationOptions emulation = defaultHostEmulationOptions(dataFolder);
    emulation.headless = options.headless;
    emulation.messageBox = surface_->getMessageBoxHook();
    installHostEmulation(std::move(emulation));
    eng::Director& director = eng::Director::getInstance();
    director.setRenderer(&renderer_);
    director.setFrameSize(surface_->getContext().getFramebufferSize());
    return true;
  }

  [[nodiscard]] HostSurface& surface() { return *surface_; }
  [[nodiscard]] eng::Renderer& renderer() { return renderer_; }

 private:
  std::unique_ptr<HostSurface> surface_;
  eng::Renderer renderer_;
};

// The frames left after the script: up to --frames in all, the last one captured when a
// screenshot is asked for. Without --frames a window runs until closed; headless stops.
bool finishFrames(const HostOptions& options, FrameLoop& loop) {
  if (!options.frames.has_value() && !options.headless) {
    if (!options.screenshotPath.empty()) {
      eng::log(kTag, "%s: %s", "screenshot", "a window needs --frames to know its last frame");
    }
    while (loop.runFrame()) {
    }
    return true;
  }
  const std::int64_t total = options.frames.value_or(1);
  while (loop.isOpen() && loop.getFramesRun() + 1 < total) loop.runFrame();
  if (!loop.isOpen()) return true;
  if (options.screenshotPath.empty()) return loop.getFramesRun() >= total || loop.runFrame();
  return loop.runFrameAndCapture(options.screenshotPath);
}

// The engine's random numbers: repeatable with a seed, else different every run.
void seedEngineRandom(std::optional<std::uint32_t> seed) {
  eng::seedRandom(seed.has_value() ? *seed : std::random_device{}());
}

// The run itself, from launch to the last frame; the exit code. A replay file given in the
// options supplies the run's seed, screen and autoplay.
int play(const HostOptions& given, const AppFactory& makeApplication,
         const std::string& dataFolder) {
  HostOptions options = given;
  ReplaySession replay;
  if (!replay.prepare(options)) return kExitUsage;
  seedEngineRandom(options.seed);
  const auto lines = loadScript(options.scriptPath);
  if (!lines.has_value()) return kExitUsage;

  const bool virtualTime = options.virtualClock || replay.isActive();
  eng::VirtualClock virtualClock(replay.startMillis());
  std::optional<eng::ScopedClock> clockInUse;
  if (virtualTime) clockInUse.emplace(virtualClock);

  std::unique_ptr<eng::Application> application = makeApplication(options);
  application->initGLContextAttrs();
  Lifecycle lifecycle;
  HostRun run(options, lifecycle);
  if (!run.init(options, dataFolder)) return kExitFailure;
  lifecycle.setApplication(application.get());
  if (!application->applicationDidFinishLaunching()) {
    eng::log(kTag, "%s: %s", "launch", "the application did not start");
    return kExitFailure;
  }
  showLaunchPicture();
  FrameLoop loop(run.surface(), virtualTime ? &virtualClock : nullptr);
  ScriptPlayer player(loop, lifecycle);
  if (!replay.attach(options, loop, lifecycle, player)) return kExitFailure;
  const bool finished = replay.isReplay() ? replay.play(loop, lifecycle, options.screenshotPath)
                                          : player.play(*lines) && finishFrames(options, loop);
  lifecycle.setApplication(nullptr);
  return finished ? kExitOk : kExitFailure;
}

}  // namespace

int runHost(const HostOptions& options, const AppFactory& makeApplication) {
  catchStopSignals();
  if (!options.assetsDir.empty()) eng::FileUtils::getInstance().setResourceRoot(options.assetsDir);
  const std::string dataFolder = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
  useDataFolder(dataFolder);
  const int status = play(options, makeApplication, dataFolder);
  eng::UserDefault::resetForFolder(dataFolder);  // the store closed once the run is torn down
  return status;
}

}  // namespace host
