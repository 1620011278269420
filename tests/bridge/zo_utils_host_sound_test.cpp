/*
 * Checks that a host callback of type 76 gives sound back after a silence, yet leaves the mute
 * switches in force. A tone file serves as the music track, and the probe measures the peak of the
 * mixed output, so the tests judge what would be heard as well as the stored volume. The order
 * matters: the track starts, everything is silenced, and then the callback arrives.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bridge/zo_utils.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"
#include "support/mix_probe.h"
#include "support/sound_files.h"

namespace {

using eng::AudioEngine;

constexpr int kAmplitude = 16000;
constexpr int kBuffers = 3;
constexpr int kTolerance = kAmplitude / 100;
constexpr int kRestoreSound = 76;

// The host silenced everything for its own activity; answer type 76 gives sound back.
class ZoUtilsHostSound : public testing::Test {
 protected:
  ZoUtilsHostSound() {
    // SDL's dummy driver needs no sound device; the variable has to be set before audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(files_.folder() / "sound");
    eng::FileUtils::getInstance().setResourceRoot(files_.folder().string());
    eng::UserDefault::resetForFolder((files_.folder() / "store").string());
    files_.tone("sound/BGM_001.wav", 4000, kAmplitude);
  }
  ~ZoUtilsHostSound() override {
    AudioEngine::end();
    // The mute switches and the music state outlive a fixture, so they are reset for the next
    // test.
    ZoUtils::resetAudioState();
    eng::UserDefault::resetForFolder("");
  }
  static void silenceForHost() {
    // Two volumes go to zero here, the track's own and the overall factor, and the callback has to
    // bring back both.
    AudioEngine::instance().setVolume(ZoUtils::getBackgroundMusicId(), 0, true);
    AudioEngine::instance().setAllVolumeValue(0);
  }

  test::SoundFiles files_;
  test::MixProbe probe_;
};

TEST_F(ZoUtilsHostSound, RestoresTheTrackAndTheEffectFactorWhenNothingIsMuted) {
  ZoUtils::playBackgroundMusic("sound/BGM_001.wav", 0.6F);
  silenceForHost();
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);

  ZoUtils::hostCallback(0, "", kRestoreSound);
  EXPECT_FLOAT_EQ(AudioEngine::instance().volumeAll(), 1.0F);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.6, kTolerance);
}

TEST_F(ZoUtilsHostSound, MutedSwitchesStayMuted) {
  ZoUtils::setIsBGMusicMute(true);
  ZoUtils::setIsEffectMute(true);
  ZoUtils::playBackgroundMusic("sound/BGM_001.wav", 0.6F);
  silenceForHost();

  ZoUtils::hostCallback(0, "", kRestoreSound);
  EXPECT_FLOAT_EQ(AudioEngine::instance().volumeAll(), 0.0F);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
}

}  // namespace
