/*
 * Switches screens either by fading through a loading scene or by sliding a panel over the running
 * scene. gotoScene() picks the way and gotoPhase() starts a phase; doLoading() does that phase's
 * work. The panel way runs slide in, load and slide out, each started by a callback of the one
 * before, while the fade way starts at load and ends when the new scene replaces the loading
 * scene. The static switch state spans all of this, and finishSwitch() must run at the end to
 * accept new switches and the back key again.
 */
#include "shell/loading.h"

#include "bridge/zo_utils.h"
#include "eng/action/delay_time.h"
#include "eng/action/ease_actions.h"
#include "eng/action/instant_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/sequence.h"
#include "eng/base/log.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_custom.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "shell/engine_caches.h"
#include "shell/p_loader.h"
#include "sound/common.h"
#include "ui/mu_toolbar.h"
#include "ui/zo_layer_json.h"

namespace {

eng::Director& director() { return eng::Director::getInstance(); }
const eng::Size& winSize() { return director().getWinSize(); }

void logLoading(const std::string& message) {
  eng::log("ZoUtils", "%s: %s", "Loading", message.c_str());
}

Loading* runningLoadingLayer() {
  eng::Scene* scene = director().getRunningScene();
  // Only the panel way adds the layer under this tag, so a loading scene of the fade way gives
  // null.
  return scene == nullptr ? nullptr
                          : dynamic_cast<Loading*>(scene->getChildByTag(Loading::kPanelTag));
}

}  // namespace

// --- switching ---------------------------------------------------------------------------

// A switch asked for while one runs is dropped, whatever phase it would start at: only one
// switch runs at a time.
void Loading::gotoScene(int gameNumber, void* sceneParam) {
  if (s_isLoading) return;
  // Screen 2 is entered under the sliding panel; other numbers fade through a loading scene.
  const bool underPanel = gameNumber == 2;
  s_loadingType = underPanel ? kPanelOverScene : kFadeToLoadingScene;
  gotoPhase(gameNumber, sceneParam, underPanel ? kSlideIn : kLoad);
}

void Loading::finishSwitch() {
  s_isLoading = false;
  MuToolbar::setBackKeyEnabled(true);
}

void Loading::resetSwitchState() {
  s_loadingType = kFadeToLoadingScene;
  finishSwitch();
}

Loading* Loading::gotoPhase(int gameNumber, void* sceneParam, int phase) {
  // Only a first phase is refused here. The later phases of a running switch arrive with
  // s_isLoading already true and must pass.
  if (s_isLoading && phase == kSlideIn) return nullptr;
  if (PLoader::getLoader(gameNumber) == nullptr) {
    logLoading("no screen registered as " + std::to_string(gameNumber));
    return nullptr;
  }
  s_isLoading = true;
  MuToolbar::setBackKeyEnabled(false);
  switch (s_loadingType) {
    case kPlainFade: {
      // This way has no loading layer to end the switch later, so it finishes here whether or not
      // the scene could be built.
      if (eng::Scene* next = createNextScene(gameNumber, sceneParam)) {
        director().replaceSceneWithFade(next, kFadeSeconds);
      }
      finishSwitch();
      return nullptr;
    }
    case kFadeToLoadingScene: {
      Loading* loading = create(gameNumber, sceneParam, phase);
      if (loading == nullptr) break;
      eng::Scene* scene = eng::Scene::create();
      scene->addChild(loading);
      // Loading does not start here but in onEnterTransitionDidFinish(), once the fade is over.
      director().replaceSceneWithFade(scene, kFadeSeconds);
      return loading;
    }
    case kPanelOverScene:
      return gotoPanelPhase(gameNumber, sceneParam, phase);
    default:
      break;
  }
  finishSwitch();
  return nullptr;
}

Loading* Loading::gotoPanelPhase(int gameNumber, void* sceneParam, int phase) {
  eng::Scene* scene = director().getRunningScene();
  if (phase == kSlideIn) {
    Loading* loading = scene != nullptr ? create(gameNumber, sceneParam, phase) : nullptr;
    if (loading == nullptr) {
      finishSwitch();
      return nullptr;
    }
    scene->addChild(loading, kPanelZOrder, kPanelTag);
    return loading;
  }
  // The later phases continue with the layer that slid in, so its fields last for the whole
  // switch.
  Loading* loading = runningLoadingLayer();
  if (loading == nullptr) {
    finishSwitch();
    return nullptr;
  }
  if (phase == kLoad) {
    // The screens are collected first because removing them changes the child list being walked.
    std::vector<eng::RefPtr<eng::Node>> screens;
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
      if (child.get() != loading) screens.push_back(child);
    }
    for (const eng::RefPtr<eng::Node>& screen : screens) screen->removeFromParent();
    // These references keep the old screens alive, so abandonSwitch() can put them back when the
    // next one cannot be built.
    loading->keepReplacedScreens(std::move(screens));
  }
  loading->setPhase(phase);
  loading->doLoading();
  return loading;
}

eng::Node* Loading::createNextSceneNode(int gameNumber, void* sceneParam) {
  const PLoader* loader = PLoader::getLoader(gameNumber);
  eng::Node* node = loader != nullptr && loader->getCreateSceneSelector()
                        ? loader->getCreateSceneSelector()(sceneParam)
                        : nullptr;
  if (node == nullptr) logLoading("screen " + std::to_string(gameNumber) + " cannot be built");
  return node;
}

eng::Scene* Loading::createNextScene(int gameNumber, void* sceneParam) {
  eng::Node* node = createNextSceneNode(gameNumber, sceneParam);
  if (node == nullptr) return nullptr;
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(node);
  return scene;
}

// --- the loading layer ---------------------------------------------------------------------

Loading* Loading::create(int gameNumber, void* sceneParam, int phase) {
  return eng::createAutoreleased<Loading>(gameNumber, sceneParam, phase);
}

bool Loading::init(int gameNumber, void* sceneParam, int phase) {
  if (!ZoLayer::init()) return false;
  gameNumber_ = gameNumber;
  sceneParam_ = sceneParam;
  phase_ = phase;
  // The loader blocks every touch while it is there.
  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(true);
  setCustomizeTouchRect(eng::Rect(0, 0, winSize().width, winSize().height), false);
  addPanelLayout();
  return true;
}

// The panel hangs from its bottom edge's middle; sliding in, it starts just above the window.
void Loading::addPanelLayout() {
  ZoLayerJson* layout = ZoLayerJson::create(kLayoutFile);
  if (layout == nullptr) return;  // logged; the switch goes on without a panel to see
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint({0.5f, 0.0f});
  layout->setPosition(winSize().width * 0.5f, phase_ == kSlideIn ? winSize().height : 0.0f);
  layout->playAnimation(kLoadingAnimation, true, true, nullptr, {});
  addChild(layout);
  layout_ = layout;
}

void Loading::onEnterTransitionDidFinish() {
  ZoLayer::onEnterTransitionDidFinish();
  doLoading();
}

void Loading::onExit() {
  // The listeners call into this layer, so they must not stay connected after it leaves the scene.
  removePreloadListeners();
  ZoLayer::onExit();
}

void Loading::keepReplacedScreens(std::vector<eng::RefPtr<eng::Node>> screens) {
  replacedScreens_ = std::move(screens);
}

// Without a layout a delay of the same length runs on the layer itself, so `done` is still called
// and the switch does not get stuck.
void Loading::slidePanel(float y, bool easeBack, std::function<void()> done) {
  eng::FiniteTimeAction* slide = nullptr;
  eng::Node* target = this;
  if (layout_ != nullptr) {
    eng::ActionInterval* move =
        eng::MoveTo::create(kSlideSeconds, eng::Vec2(layout_->getPositionX(), y));
    slide = easeBack ? static_cast<eng::ActionInterval*>(eng::EaseBackOut::create(move))
                     : eng::EaseSineOut::create(move);
    target = layout_;
  } else {
    slide = eng::DelayTime::create(kSlideSeconds);
  }
  target->runAction(eng::Sequence::create(slide, eng::CallFunc::create(std::move(done))));
}

void Loading::doLoading() {
  switch (phase_) {
    case kSlideIn:
      slidePanel(0, true, [this] { gotoPhase(gameNumber_, sceneParam_, kLoad); });
      break;
    case kLoad:
      // createAndShowNextScene() measures the minimum loading time from here.
      phaseStartTime_ = ZoUtils::millisecond();
      scheduleOnce(
          [this](float) {
            // Releasing comes first; after the sound load, releaseAll() would drop the common
            // effects just loaded.
            releaseResources();
            loadNextSceneResources();
            loadNextSceneSound();
          },
          kLoadDelaySeconds, "loadNextScene");
      break;
    case kSlideOut:
      slidePanel(winSize().height, false, [this] { onLoadScene3StepCompleted(); });
      break;
    default:
      break;
  }
}

void Loading::releaseResources() {
  ZoUtils::releaseLastScreenShot();
  purgeUnusedCaches();
  Common::sound.releaseAll();
}

void Loading::loadNextSceneResources() {
  const PLoader* loader = PLoader::getLoader(gameNumber_);
  if (loader != nullptr && loader->getAsyncLoadSceneSelector()) {
    pendingPreloads_ = 0;
    // The listeners must be connected before the loader runs, or start events sent during its call
    // would go uncounted.
    listenForPreloads();
    loader->getAsyncLoadSceneSelector()();
    // Three start events make the count 3, and the third completion shows the screen. A count of 0
    // means that nothing was started or that all of it finished during the call;
    // nextSceneRequested_ then stops a second build.
    if (pendingPreloads_ > 0) return;  // the last completion shows the screen
  }
  createAndShowNextScene();
}

void Loading::listenForPreloads() {
  auto& dispatcher = eng::EventDispatcher::getInstance();
  preloadStartListener_ = dispatcher.connectCustomEvent(
      kPreloadStartEvent, [this](eng::EventCustom*) { ++pendingPreloads_; });
  preloadCompleteListener_ =
      dispatcher.connectCustomEvent(kPreloadCompleteEvent, [this](eng::EventCustom*) {
        // A completion without a counted start is ignored, so the count cannot go below zero.
        if (pendingPreloads_ <= 0) return;
        if (--pendingPreloads_ == 0) createAndShowNextScene();
      });
}

void Loading::removePreloadListeners() {
  preloadStartListener_.disconnect();
  preloadCompleteListener_.disconnect();
}

void Loading::loadNextSceneSound() { Common::loadCommonEffect(); }

void Loading::createAndShowNextScene() {
  if (nextSceneRequested_) return;  // one screen per switch
  nextSceneRequested_ = true;
  // The member holds a reference because the new screen has no parent while it waits for the
  // timer.
  nextScreen_ = createNextSceneNode(gameNumber_, sceneParam_);
  if (!nextScreen_) {
    abandonSwitch();
    return;
  }
  const std::int64_t elapsed = ZoUtils::millisecond() - phaseStartTime_;
  if (elapsed >= kMinimumLoadMillis) {
    showNextScene(nextScreen_.get());
    return;
  }
  // After 300 ms of loading, the wait is kMinimumLoadMillis less 300, turned into seconds.
  const float remaining = static_cast<float>(kMinimumLoadMillis - elapsed) / 1000.0f;
  scheduleOnce([this](float) { showNextScene(nextScreen_.get()); }, remaining, "showNextScene");
}

void Loading::showNextScene(eng::Node* node) {
  // nextScreen_ is cleared below before the node has a parent, so this reference keeps it alive in
  // between.
  const eng::RefPtr<eng::Node> keep(node);
  const eng::RefPtr<eng::Node> keepSelf(this);  // replacing the scene lets go of this layer
  nextScreen_.reset();
  if (s_loadingType == kFadeToLoadingScene) {
    // The switch counts as over when the fade starts, not when it ends.
    finishSwitch();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(node);
    director().replaceSceneWithFade(scene, kFadeSeconds);
  } else if (s_loadingType == kPanelOverScene && getParent() != nullptr) {
    getParent()->addChild(node, 0);
    // From here the old screens can no longer be restored.
    replacedScreens_.clear();
    gotoPhase(gameNumber_, sceneParam_, kSlideOut);
  }
}

void Loading::abandonSwitch() {
  if (s_loadingType == kPanelOverScene && getParent() != nullptr) {
    for (const eng::RefPtr<eng::Node>& screen : replacedScreens_) {
      // Each screen returns with its own z-order, which keeps the drawing order as it was.
      getParent()->addChild(screen.get(), screen->getLocalZOrder());
    }
    replacedScreens_.clear();
    // The panel slides out as it does after a success, and the end of that slide finishes the
    // switch.
    gotoPhase(gameNumber_, sceneParam_, kSlideOut);
    return;
  }
  finishSwitch();  // the loading scene stays; the back key reaches the host again
}

void Loading::onLoadScene3StepCompleted() {
  removeFromParent();
  // The removal may drop the last reference to this layer, so only static state is touched after
  // it.
  finishSwitch();
}
