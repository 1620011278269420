#pragma once
// Loading: the scene loader. It switches to a registered screen either with a
// fade through a loading scene, or with a loading panel that slides down over
// the current screen, lets it go, frees the caches, preloads the next screen's
// resources, builds it underneath and slides away. One switch runs at a time,
// the back key is off meanwhile, and a new screen is never shown earlier than
// kMinimumLoadMillis after loading began, so the panel is always seen.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/base/connection.h"
#include "eng/base/ref_ptr.h"
#include "ui/zo_layer.h"

namespace eng {
class Scene;
}

class Loading : public ZoLayer {
 public:
  enum Phase : int { kSlideIn = 0, kLoad = 1, kSlideOut = 2 };
  enum LoadingType : int { kPlainFade = 1, kFadeToLoadingScene = 2, kPanelOverScene = 3 };

  static constexpr int kPanelTag = 36214;
  static constexpr int kPanelZOrder = 99999;
  static constexpr std::int64_t kMinimumLoadMillis = 500;
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kSlideSeconds = 0.5f;
  // Loading starts this long after the panel covers the screen.
  static constexpr float kLoadDelaySeconds = 0.1f;
  static constexpr const char* kLayoutFile = "game/json/loading.json";
  static constexpr const char* kLoadingAnimation = "aniLoading";
  static constexpr const char* kPreloadStartEvent = "AsyncPreloadStartNotification";
  static constexpr const char* kPreloadCompleteEvent = "AsyncPreloadCompleteNotification";

  // Screen 2 comes under the sliding panel, every other through the loading scene; nothing
  // while a switch runs.
  static void gotoScene(int gameNumber, void* sceneParam);
  // One step of a switch; a new switch (phase 0) while one runs, or a number nobody
  // registered, does nothing. The loading layer the step made, or null.
  static Loading* gotoPhase(int gameNumber, void* sceneParam, int phase);
  // The registered screen's root layer, or null (logged).
  [[nodiscard]] static eng::Node* createNextSceneNode(int gameNumber, void* sceneParam);
  // A new scene holding that layer, or null.
  [[nodiscard]] static eng::Scene* createNextScene(int gameNumber, void* sceneParam);

  [[nodiscard]] static bool isLoading() { return s_isLoading; }
  [[nodiscard]] static int getLoadingType() { return s_loadingType; }
  static void setLoadingType(int type) { s_loadingType = type; }
  // Forgets a switch that a reset director cut short, as a new process has it (tests).
  static void resetSwitchState();

  static Loading* create(int gameNumber, void* sceneParam, int phase);
  using ZoLayer::init;
  virtual bool init(int gameNumber, void* sceneParam, int phase);

  [[nodiscard]] int getPhase() const { return phase_; }
  void setPhase(int phase) { phase_ = phase; }
  [[nodiscard]] int getGameNumber() const { return gameNumber_; }
  [[nodiscard]] int getPendingPreloads() const { return pendingPreloads_; }
  // The panel's layout; null when its file cannot be read.
  [[nodiscard]] eng::Node* getLayout() const { return layout_; }

  // The work of the present phase: slide in, load, or slide out.
  void doLoading();
  void releaseResources();
  void loadNextSceneResources();
  void loadNextSceneSound();
  void createAndShowNextScene();
  void showNextScene(eng::Node* node);
  void onLoadScene3StepCompleted();

  // Holds the running scene's screens while the panel covers them, until the new one shows.
  void keepReplacedScreens(std::vector<eng::RefPtr<eng::Node>> screens);

  void onEnterTransitionDidFinish() override;
  void onExit() override;

 private:
  static void finishSwitch();
  static Loading* gotoPanelPhase(int gameNumber, void* sceneParam, int phase);
  // Moves the panel's layout to y, then calls done; without a layout, only waits as long.
  void slidePanel(float y, bool easeBack, std::function<void()> done);
  void addPanelLayout();
  void listenForPreloads();
  void removePreloadListeners();
  // The screen could not be built: the old one comes back (panel) and the switch ends.
  void abandonSwitch();

  int gameNumber_ = 0;
  void* sceneParam_ = nullptr;  // not owned; handed to the next screen
  int phase_ = kSlideIn;
  std::int64_t phaseStartTime_ = 0;
  int pendingPreloads_ = 0;
  bool nextSceneRequested_ = false;
  eng::Connection preloadStartListener_;
  eng::Connection preloadCompleteListener_;
  eng::Node* layout_ = nullptr;  // the panel's layout, a child; null when it cannot be loaded
  eng::RefPtr<eng::Node> nextScreen_;
  std::vector<eng::RefPtr<eng::Node>> replacedScreens_;

  static inline bool s_isLoading = false;
  static inline int s_loadingType = kFadeToLoadingScene;
};
