#include "app/game_app.h"

#include "app/game_screens.h"
#include "app/splash.h"
#include "bridge/zo_host_event.h"
#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_custom.h"
#include "eng/io/file_utils.h"
#include "eng/scene/director.h"
#include "game/main_scene.h"
#include "shell/config_language_setting.h"
#include "shell/loading.h"
#include "shell/to_scale.h"
#include "sound/common.h"
#include "ui/zo_framework_services.h"

namespace {

constexpr int kChinese = 1;
constexpr double kFrameInterval = 1.0 / 60.0;

// The main scene layer of the running scene, or null while another scene runs.
MainScene* runningMainScene() {
  const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (scene == nullptr) return nullptr;
  for (const auto& child : scene->getChildren()) {
    if (auto* mainScene = dynamic_cast<MainScene*>(child.get())) return mainScene;
  }
  return nullptr;
}

}  // namespace

GameApp::GameApp(std::optional<std::uint32_t> seed, std::optional<int> firstScreen)
    : seed_(seed), firstScreen_(firstScreen) {}

void GameApp::initGLContextAttrs() { setGLContextAttrs(eng::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

// The host has made the view (the window or surface named "Tovira") before launching, and the
// engine draws with its 2D projection only and shows no statistics, so neither needs a step.
bool GameApp::applicationDidFinishLaunching() {
  installZoFrameworkServices();
  eng::Director& director = eng::Director::getInstance();
  director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NO_BORDER);
  TO_SCALE_WIDTH = director.getVisibleSize().width / director.getWinSize().width;
  TO_SCALE_HEIGHT = director.getVisibleSize().height / director.getWinSize().height;

  ConfigLanguageSetting::instance()->setCurLanguage(kChinese);
  if (ConfigLanguageSetting::instance()->getCurLanguage() == kChinese) {
    eng::FileUtils::getInstance().addSearchPath("zh-cn/", true);
  }
  director.setAnimationInterval(kFrameInterval);
  registerGameScreens();
  director.runWithScene(createFirstScene());
  seedRandomNumbers();
  sessionTimer_.sessionStart();
  Common::loadCommonEffect();
  ZoUtils::setMoreGameEventCallbackEnabled();
  listenForHostEvents();
  return true;
}

eng::Scene* GameApp::createFirstScene() const {
  if (firstScreen_.has_value()) {
    if (eng::Scene* scene = Loading::createNextScene(*firstScreen_, nullptr)) return scene;
  }
  return Splash::createScene();  // a screen that cannot be built has been logged
}

void GameApp::applicationDidEnterBackground() {
  eng::Director::getInstance().stopAnimation();
  inBackground_ = true;
  ZoUtils::pauseSound3x();
  backgroundTime_ = ZoUtils::steadyMillisecond();
}

void GameApp::applicationWillEnterForeground() {
  eng::Director::getInstance().startAnimation();
  inBackground_ = false;
  if (sharePending_) {
    sharePending_ = false;
    doInvokeShareNotifi();
  }
  ZoUtils::resumeSound();
  const std::int64_t elapsed = ZoUtils::steadyMillisecond() - backgroundTime_;
  if (elapsed >= kSessionResumeMillis) {
    sessionTimer_.sessionResume();
  } else {
    eng::log("ZoUtils", "session resume less than:%lld",
             static_cast<long long>(kSessionResumeMillis));
  }
  checkDailyTasks();
}

void GameApp::doInvokeShareNotifi() {
  zo_host::dispatchEvent("sharePhotoCompletedCallback", shareResult_);
}

// Seeded once here: the host's seed makes a run repeatable, else the clock's seconds.
void GameApp::seedRandomNumbers() const {
  if (seed_.has_value()) {
    ZoUtils::seedRandom(*seed_);
  } else {
    ZoUtils::randomize();
  }
}

// The more-games listener comes first, then the flags are cleared, then the share listener.
void GameApp::listenForHostEvents() {
  eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
  moreGameListener_ = dispatcher.connectCustomEvent(
      "muMoreGameEvent", [this](eng::EventCustom* event) { onMoreGameEvent(*event); });
  inBackground_ = false;
  sharePending_ = false;
  shareListener_ = dispatcher.connectCustomEvent(
      "sharePhotoCompleted", [this](eng::EventCustom* event) { onSharePhotoCompleted(*event); });
}

// The event's text is what the more-games dialog did.
void GameApp::onMoreGameEvent(const eng::EventCustom& event) const {
  const std::optional<std::string> text = zo_host::hostEventText(event);
  if (!text) return;
  if (*text == "show") {
    Common::sound.play("Common:popup");
  } else if (*text == "close") {
    Common::sound.play("Common:close");
  } else if (*text == "selected") {
    Common::sound.play("Common:button");
  }
}

// The event's text is the host's share result.
void GameApp::onSharePhotoCompleted(const eng::EventCustom& event) {
  shareResult_ = zo_host::hostEventText(event).value_or(std::string());
  if (inBackground_) {
    sharePending_ = true;
    return;
  }
  doInvokeShareNotifi();
}

void GameApp::checkDailyTasks() {
  if (MainScene* mainScene = runningMainScene()) mainScene->showDailyTask(1);
}
