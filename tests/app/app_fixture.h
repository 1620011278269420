#pragma once
// What the application tests share: a French device, a fresh settings store, the game's
// assets, sound on SDL's dummy driver, a recording host, and a virtual clock that drives the
// director frame by frame as the hosts do.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "app/game_app.h"
#include "bridge/recording_host.h"
#include "bridge/zo_utils.h"
#include "data/temp_store.h"
#include "eng/audio/audio_engine.h"
#include "eng/base/autorelease_pool.h"
#include "eng/base/clock.h"
#include "eng/event/event_dispatcher.h"
#include "eng/io/file_utils.h"
#include "eng/scene/director.h"
#include "shell/config_language_setting.h"
#include "sound/common.h"
#include "support/locale_environment.h"

namespace test {

class AppFixture : public LocaleEnvironment {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr std::int64_t kStart = 1'700'000'000'000;  // the clock's time at the start

 protected:
  AppFixture() {
    set(nullptr, nullptr, "fr_FR.UTF-8");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
    eng::FileUtils::getInstance().setSearchPaths({});
    ConfigLanguageSetting::release();
    ZoUtils::resetAudioState();
    director().reset();
    director().setFrameSize({768, 1363});
  }
  ~AppFixture() override {
    director().reset();
    app_.reset();
    eng::EventDispatcher::getInstance().reset();
    Common::sound.releaseAll();
    eng::AudioEngine::end();
    ZoUtils::resetAudioState();
    ConfigLanguageSetting::release();
    eng::FileUtils::getInstance().setSearchPaths({});
    eng::AutoreleasePool::getInstance().drain();
  }

  static eng::Director& director() { return eng::Director::getInstance(); }

  // A new application launched, in place of the one before (as a new process would).
  GameApp& launch(std::optional<std::uint32_t> seed = std::nullopt,
                  std::optional<int> firstScreen = std::nullopt) {
    if (app_.has_value()) {
      app_.reset();
      director().reset();
      host_.requests.clear();
    }
    app_.emplace(seed, firstScreen);
    EXPECT_TRUE(app_->applicationDidFinishLaunching());
    return *app_;
  }

  // One frame of the virtual clock, as the headless host draws it.
  void frame() {
    clock_.advanceSeconds(kFrame);
    director().drawFrame(static_cast<float>(kFrame));
  }
  void runFor(double seconds) {
    for (long n = std::lround(seconds / kFrame); n > 0; --n) frame();
  }
  // Frames until a request with the code was sent, at most `seconds`; the clock's time then
  // (milliseconds since kStart), or -1.
  std::int64_t runUntilRequest(int code, double seconds) {
    for (long n = std::lround(seconds / kFrame); n > 0; --n) {
      if (!host_.textsOf(code).empty()) break;
      frame();
    }
    return host_.textsOf(code).empty() ? -1 : sinceStart();
  }
  [[nodiscard]] std::int64_t sinceStart() const { return clock_.nowMillis() - kStart; }

  // A stay in the background of `millis` on the clock, told as the host tells it.
  void stayInBackground(std::int64_t millis) {
    app_->applicationDidEnterBackground();
    clock_.advanceMillis(millis);
    app_->applicationWillEnterForeground();
  }

  TempStore store_;
  eng::VirtualClock clock_{kStart};
  eng::ScopedClock useVirtualClock_{clock_};
  RecordingHost host_;
  std::optional<GameApp> app_;
};

}  // namespace test
