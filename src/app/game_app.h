#pragma once
// GameApp: the game's application object. At launch it fixes the design resolution and the
// frame rate, forces the language to Chinese, shows the splash, seeds the random numbers,
// starts the usage-session timer, preloads the common sounds and listens for the host's
// more-games and share events. It pauses the game and its sound in the background, and on
// the return delivers a share result that came meanwhile, repeats the session work after a
// long absence and lets the main scene check for a new day.

#include <cstdint>
#include <optional>
#include <string>

#include "app/session_timer.h"
#include "eng/base/connection.h"
#include "eng/platform/application.h"

namespace eng {
class EventCustom;
class Scene;
}  // namespace eng

class GameApp : public eng::Application {
 public:
  static constexpr float kDesignWidth = 768.0F;
  static constexpr float kDesignHeight = 1363.0F;
  // A stay in the background of at least this long starts a new usage session.
  static constexpr std::int64_t kSessionResumeMillis = 30000;

  // seed: the host's fixed seed of the random numbers; without one they are seeded from the
  // clock. firstScreen: a registered screen to start with in place of the splash.
  explicit GameApp(std::optional<std::uint32_t> seed = std::nullopt,
                   std::optional<int> firstScreen = std::nullopt);

  // 8 bits per colour channel and alpha, depth 24, stencil 8.
  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Raises "sharePhotoCompletedCallback" with the last share result as its text value.
  void doInvokeShareNotifi();

  [[nodiscard]] bool isInBackground() const { return inBackground_; }
  [[nodiscard]] bool isSharePending() const { return sharePending_; }

 private:
  void seedRandomNumbers() const;
  void listenForHostEvents();
  // The first scene: the splash, or the screen asked for when it can be built.
  [[nodiscard]] eng::Scene* createFirstScene() const;
  void onMoreGameEvent(const eng::EventCustom& event) const;
  void onSharePhotoCompleted(const eng::EventCustom& event);
  // The main scene's daily check, when the main scene runs.
  static void checkDailyTasks();

  std::int64_t backgroundTime_ = 0;  // ZoUtils::steadyMillisecond() of the last move away
  SessionTimer sessionTimer_;
  bool inBackground_ = false;
  bool sharePending_ = false;  // a share result came in the background, not yet delivered
  std::string shareResult_;
  std::optional<std::uint32_t> seed_;
  std::optional<int> firstScreen_;
  eng::Connection moreGameListener_;
  eng::Connection shareListener_;
};
