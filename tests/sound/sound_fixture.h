#pragma once
// What the sound tests share: SDL's dummy audio driver, a fresh settings store
// (the effect mute is read from it), the game's assets, the audio state of a new process, and a
// virtual clock that drives the director's main loop frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "bridge/zo_utils.h"
#include "data/temp_store.h"
#include "eng/audio/audio_engine.h"
#include "eng/base/clock.h"
#include "eng/io/file_utils.h"
#include "eng/scene/director.h"

namespace test {

class SoundFixture : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  SoundFixture() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
    ZoUtils::resetAudioState();
    eng::Director::getInstance().reset();
    eng::Director::getInstance().mainLoop();  // the first frame only starts the frame clock
  }
  ~SoundFixture() override {
    eng::Director::getInstance().reset();
    eng::AudioEngine::end();
    ZoUtils::resetAudioState();
  }

  // Runs the main loop for the given time in frames of 1/60 s of the virtual clock.
  void runFor(double seconds) {
    for (long frame = std::lround(seconds / kFrame); frame > 0; --frame) {
      clock_.advanceSeconds(kFrame);
      eng::Director::getInstance().mainLoop();
    }
  }

  TempStore store_;
  eng::VirtualClock clock_{1'700'000'000'000};
  eng::ScopedClock useVirtualClock_{clock_};
};

}  // namespace test
