/*
 * Plays generated tones through the shared audio engine and judges the result by the peak level of
 * the mixed output, the state reported for each id and the captured log lines. Each test works on
 * the same process-wide engine, which the fixture ends afterwards. Since the probe hears the mix
 * of all sounds, tests pause or stop the others before they measure one. Loudness expectations are
 * the tone's amplitude times the gain the engine should apply.
 */
#include "eng/audio/audio_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "support/mix_probe.h"
#include "support/sound_files.h"

namespace {

using eng::AudioEngine;
using eng::AudioState;

// Peak of the test tones at full gain. One volume step of 1/128 is 125 at this level, which fits
// within the tolerance of 160.
constexpr int kAmplitude = 16000;
constexpr int kBuffers = 3;
// The mixer quantises volume to 1/128 steps.
constexpr int kTolerance = kAmplitude / 100;

class AudioEngineTest : public testing::Test {
 protected:
  // SDL reads this variable when its audio opens, so it has to be set before the test first uses
  // the engine. The dummy driver needs no sound hardware. It is set again for each test because
  // one of them changes it.
  AudioEngineTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // A destructor's body runs before the members are destroyed, so the sound files and the probe
  // still exist while the engine shuts down.
  ~AudioEngineTest() override { AudioEngine::end(); }

  static AudioEngine& audio() { return AudioEngine::instance(); }
  // A tone long enough to outlast any test.
  std::string longTone(const std::string& name = "long.wav") {
    return files_.tone(name, 4000, kAmplitude);
  }
  // Polls until the sound is no longer playing, but for 3 s at most, so a sound that never ends
  // fails the caller's expectation and doesn't hang the run. The state is read once more at the
  // end, and after a timeout that is still kPlaying.
  static AudioState waitWhilePlaying(int id) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (audio().state(id) == AudioState::kPlaying &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return audio().state(id);
  }

  test::SoundFiles files_;
  test::MixProbe probe_;
};

// One row of the volume table. The expected gain is the volume limited to 0..1, times volumeAll
// unless the row is absolute; NaN counts as silence.
struct VolumeCase {
  const char* name;
  float volume;
  bool absolute;
  float volumeAll;
  float expectedGain;
};
// GoogleTest finds this overload by argument lookup and shows the row's name in messages, not its
// raw bytes.
void PrintTo(const VolumeCase& row, std::ostream* out) { *out << row.name; }

class AppliedVolume : public AudioEngineTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(AppliedVolume, OutputIsTheRequestedVolumeScaledUnlessAbsolute) {
  const VolumeCase& row = GetParam();
  // Has to come before play, because this setter has no effect on sounds that are already playing.
  audio().setAllVolumeValue(row.volumeAll);
  const int id = audio().play(longTone(), true, row.volume, row.absolute);
  ASSERT_GE(id, 0);
  // For example, 0.5 scaled by a volumeAll of 0.5 gives a gain of 0.25 and so a peak near 4000.
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * row.expectedGain, kTolerance);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppliedVolume,
    testing::Values(VolumeCase{"PlainEffect", 0.5F, false, 1.0F, 0.5F},
                    VolumeCase{"ScaledByVolumeAll", 0.5F, false, 0.5F, 0.25F},
                    VolumeCase{"EffectsMuted", 0.5F, false, 0.0F, 0.0F},
                    VolumeCase{"AbsoluteIgnoresVolumeAll", 0.9F, true, 0.0F, 0.9F},
                    VolumeCase{"ClampedToOne", 1.7F, false, 1.0F, 1.0F},
                    VolumeCase{"NegativeIsSilent", -0.3F, false, 1.0F, 0.0F},
                    VolumeCase{"NaNIsSilent", std::numeric_limits<float>::quiet_NaN(), false, 1.0F,
                               0.0F}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AudioEngineTest, SetAllVolumeRestoresRememberedVolumesAndSparesOneId) {
  const int effect = audio().play(longTone("effect.wav"), true, 0.5F, false);
  const int music = audio().play(longTone("music.wav"), true, 0.8F, true);
  ASSERT_GE(effect, 0);
  ASSERT_GE(music, 0);

  // The second argument is the id to leave alone. Pausing the music next lets the probe hear the
  // effect by itself, and later the roles are swapped.
  audio().setAllVolume(0.0F, music);
  EXPECT_EQ(audio().volumeAll(), 0.0F);
  audio().pause(music);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0) << "the effect is silenced";
  audio().resume(music);
  audio().pause(effect);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.8, kTolerance) << "music is spared";

  // The effect must return to 0.5, a peak near 8000, and not to 1: muting may not overwrite the
  // volume that was asked for.
  audio().setAllVolume(1.0F, music);
  audio().resume(effect);
  audio().pause(music);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.5, kTolerance)
      << "the effect is back at its requested volume";
}

TEST_F(AudioEngineTest, SetAllVolumeValueOnlyScalesLaterSounds) {
  const std::string tone = longTone();
  const int before = audio().play(tone, true, 0.5F, false);
  audio().setAllVolumeValue(0.0F);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.5, kTolerance);

  // With the first sound gone, the probe can only hear the one started after the change.
  audio().stop(before);
  const int after = audio().play(tone, true, 0.5F, false);
  // A sound at zero volume still runs and counts as playing.
  EXPECT_EQ(audio().state(after), AudioState::kPlaying);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
}

TEST_F(AudioEngineTest, SetVolumeRemembersTheRequestAndHonoursAbsolute) {
  const int id = audio().play(longTone(), true, 1.0F, false);
  audio().setAllVolumeValue(0.5F);
  // Scaled, the request gives 0.6 * 0.5 = 0.3. The absolute call that follows gives the plain 0.6.
  audio().setVolume(id, 0.6F, false);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.3, kTolerance);
  audio().setVolume(id, 0.6F, true);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.6, kTolerance);
  // kInvalidId matches no sound, so none is spared. The peak stays at 0.6 because this call scales
  // the remembered request and doesn't replace it.
  audio().setAllVolume(1.0F, AudioEngine::kInvalidId);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.6, kTolerance);
}

TEST_F(AudioEngineTest, AFinishedSoundReadsNoneAndItsIdIsNotReused) {
  const int id = audio().play(files_.tone("short.wav", 60), false, 1.0F, false);
  ASSERT_GE(id, 0);
  EXPECT_EQ(audio().state(id), AudioState::kPlaying);
  // The sound isn't looped, so it ends without a stop call.
  EXPECT_EQ(waitWhilePlaying(id), AudioState::kNone);

  audio().pause(id);  // ignored on a finished id
  audio().stop(id);
  EXPECT_EQ(audio().state(id), AudioState::kNone);
  const int next = audio().play(longTone(), false, 1.0F, false);
  EXPECT_GE(next, 0);
  // A caller that kept the old id must not be able to pause or stop a later sound with it.
  EXPECT_NE(next, id);
  EXPECT_EQ(audio().state(next), AudioState::kPlaying);
}

TEST_F(AudioEngineTest, PauseResumeAndStopOneSound) {
  const int id = audio().play(longTone(), false, 1.0F, false);
  audio().pause(id);
  EXPECT_EQ(audio().state(id), AudioState::kPaused);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
  audio().resume(id);
  EXPECT_EQ(audio().state(id), AudioState::kPlaying);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude, kTolerance);
  audio().stop(id);
  EXPECT_EQ(audio().state(id), AudioState::kNone);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
  EXPECT_EQ(audio().state(AudioEngine::kInvalidId), AudioState::kNone);
}

TEST_F(AudioEngineTest, AllExceptFormsSpareExactlyOneId) {
  const std::string tone = longTone();
  const int a = audio().play(tone, true, 1.0F, false);
  const int b = audio().play(tone, true, 1.0F, false);
  const int c = audio().play(tone, true, 1.0F, false);
  // Reads the states anew at each call, in the order a, b, c.
  auto states = [&] { return std::vector{audio().state(a), audio().state(b), audio().state(c)}; };
  using enum AudioState;

  audio().pauseAllExcept(b);
  EXPECT_THAT(states(), testing::ElementsAre(kPaused, kPlaying, kPaused));
  // Here a stays paused, c resumes and b, which was playing already, goes on.
  audio().resumeAllExcept(a);
  EXPECT_THAT(states(), testing::ElementsAre(kPaused, kPlaying, kPlaying));
  audio().stopAllExcept(c);
  EXPECT_THAT(states(), testing::ElementsAre(kNone, kNone, kPlaying));
  audio().pauseAll();
  EXPECT_EQ(audio().state(c), kPaused);
  audio().resumeAll();
  EXPECT_EQ(audio().state(c), kPlaying);
  audio().stopAll();
  EXPECT_EQ(audio().state(c), kNone);
}

TEST_F(AudioEngineTest, WhenAllVoicesAreBusyTheOldestEffectYieldsNeverALoop) {
  const std::string tone = longTone();
  const int music = audio().play(tone, true, 1.0F, true);
  std::vector<int> effects;
  // The music holds one voice, so counting from 1 fills exactly the remaining ones with sounds
  // that don't loop.
  for (int i = 1; i < AudioEngine::kVoices; ++i)
    effects.push_back(audio().play(tone, false, 1.0F, false));
  ASSERT_THAT(effects, testing::Each(testing::Ge(0)));

  // No voice is free now. The music started even earlier than effects[0], but it loops and so may
  // not be the one to give way.
  const int extra = audio().play(tone, false, 1.0F, false);
  EXPECT_GE(extra, 0);
  EXPECT_EQ(audio().state(effects[0]), AudioState::kNone) << "the oldest effect yields";
  EXPECT_EQ(audio().state(effects[1]), AudioState::kPlaying);
  EXPECT_EQ(audio().state(music), AudioState::kPlaying);
  EXPECT_EQ(audio().state(extra), AudioState::kPlaying);
}

TEST_F(AudioEngineTest, WhenEveryVoiceLoopsANewSoundIsRefused) {
  const std::string tone = longTone();
  std::vector<int> loops;
  for (int i = 0; i < AudioEngine::kVoices; ++i)
    loops.push_back(audio().play(tone, true, 1.0F, false));
  // Capturing starts after the loops are playing, so the count covers the refused call only.
  test::LogCapture log;
  EXPECT_EQ(audio().play(tone, false, 1.0F, false), AudioEngine::kInvalidId);
  EXPECT_EQ(log.count("every voice holds a looping sound"), 1);
  for (const int id : loops) EXPECT_EQ(audio().state(id), AudioState::kPlaying);
}

// One unusable file and the log text it should cause. A null content leaves the file unwritten,
// while an empty one gives a file that exists but has no bytes; the first fails on opening, the
// second on decoding.
struct BadFileCase {
  const char* label;
  const char* name;
  const char* content;  // null: the file does not exist
  const char* logged;
};
void PrintTo(const BadFileCase& row, std::ostream* out) { *out << row.label; }

class BadFile : public AudioEngineTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFile, LogsOneLineAndPlaysNothing) {
  const BadFileCase& row = GetParam();
  const std::string path = row.content == nullptr ? (files_.folder() / row.name).string()
                                                  : files_.bytes(row.name, row.content);
  test::LogCapture log;
  // A failed preload isn't remembered: play tries the file again and logs a second line, and both
  // lines name the path.
  audio().preload(path);
  EXPECT_EQ(audio().play(path, false, 1.0F, false), AudioEngine::kInvalidId);
  EXPECT_FALSE(audio().isCached(path));
  EXPECT_EQ(log.count(row.logged), 2) << "one line for preload, one for play";
  EXPECT_EQ(log.count(path), 2);
  EXPECT_EQ(probe_.peakOfNext(1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFile,
    testing::Values(BadFileCase{"Missing", "missing.mp3", nullptr, "cannot open sound file"},
                    BadFileCase{"Text", "text.wav", "not a sound at all",
                                "cannot decode sound file"},
                    BadFileCase{"Empty", "empty.ogg", "", "cannot decode sound file"},
                    BadFileCase{"CutHeader", "cut.wav", "RIFF\x24\x00\x00\x00WAVEfmt ",
                                "cannot decode sound file"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(AudioEngineTest, UncacheStopsTheFilesSoundsAndDecodesAgainOnDemand) {
  const std::string kept = longTone("kept.wav");
  const std::string dropped = longTone("dropped.wav");
  audio().preload(dropped);
  EXPECT_TRUE(audio().isCached(dropped));
  const int keptId = audio().play(kept, true, 1.0F, false);
  const int droppedId = audio().play(dropped, true, 1.0F, false);

  // Dropping a file also stops the sounds that play from it, while sounds of other files go on.
  audio().uncache(dropped);
  EXPECT_FALSE(audio().isCached(dropped));
  EXPECT_EQ(audio().state(droppedId), AudioState::kNone);
  EXPECT_EQ(audio().state(keptId), AudioState::kPlaying);
  // Uncaching isn't final: the file still exists, so play loads it again.
  EXPECT_GE(audio().play(dropped, false, 1.0F, false), 0);

  audio().uncacheAll();
  EXPECT_FALSE(audio().isCached(kept));
  EXPECT_EQ(audio().state(keptId), AudioState::kNone);
}

TEST_F(AudioEngineTest, WithoutASoundDeviceFallsBackToTheDummyDriverAndSaysSoOnce) {
  // Replaces the fixture's setting before the engine is used in this test, so the driver asked for
  // can't be opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  test::LogCapture log;
  EXPECT_EQ(audio().driverName(), "dummy");
  const int id = audio().play(longTone(), false, 1.0F, false);
  EXPECT_EQ(audio().state(id), AudioState::kPlaying);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude, kTolerance);
  EXPECT_EQ(log.count("using the dummy driver"), 1);
  // This is the only line in the whole test: the later play call must not report the fallback
  // again.
  EXPECT_EQ(log.lines().size(), 1U);
}

}  // namespace
