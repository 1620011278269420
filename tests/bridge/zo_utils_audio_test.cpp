/*
 * Plays generated tones through ZoUtils and the audio engine on SDL's dummy driver, then judges
 * the outcome by returned ids, registry lookups, stored switches and the peak of the mixed
 * samples. A typical test writes a tone, registers it as an effect or starts it as background
 * music, flips a mute switch and measures the next buffers. The engine, the audio state of ZoUtils
 * and the settings store are shared by the whole process, so the fixture resets them before and
 * after a test. An id or index of -1 means that nothing was played or found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bridge/zo_utils.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"
#include "support/log_capture.h"
#include "support/mix_probe.h"
#include "support/sound_files.h"

namespace {

using eng::AudioEngine;

// Peak of the generated tones, so an expected peak is this times the volume: 0.5 gives 8000.
constexpr int kAmplitude = 16000;
constexpr int kBuffers = 3;
// One whole volume step is 16000 / 128 = 125, which fits within 160. A volume of 0.9 cut to
// 115/128 gives 14375 against the exact 14400.
constexpr int kTolerance = kAmplitude / 100;  // the mixer quantises volume to 1/128 steps

// Sound files under sound/ of a fresh resource root, a fresh settings store and the audio
// state of a new process.
class ZoUtilsAudio : public testing::Test {
 protected:
  // The driver has to be chosen before the engine first opens SDL audio, because SDL reads the
  // variable then. The resource root comes before any sound is added, since the tests pass paths
  // relative to it.
  ZoUtilsAudio() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(files_.folder() / "sound");
    eng::FileUtils::getInstance().setResourceRoot(files_.folder().string());
    restart();
  }
  // The body runs before the members are destroyed, so the engine has ended while files_ and
  // probe_ still exist.
  ~ZoUtilsAudio() override {
    AudioEngine::end();
    ZoUtils::resetAudioState();
    eng::UserDefault::resetForFolder("");
  }

  // What a new process finds: the same store folder, nothing in memory.
  void restart() {
    // The engine ends first, then ZoUtils forgets its state, then the store is opened again on the
    // same folder. Switches written earlier therefore come back from the store and not from
    // memory.
    AudioEngine::end();
    ZoUtils::resetAudioState();
    eng::UserDefault::resetForFolder((files_.folder() / "store").string());
  }
  // A long tone at sound/<name>.wav, by its path relative to the resource root.
  std::string sound(const std::string& name) {
    // The name also becomes the effect's key: addEffect with a path alone registers
    // "sound/tap.wav" as "tap".
    files_.tone("sound/" + name + ".wav", 4000, kAmplitude);
    return "sound/" + name + ".wav";
  }
  static eng::UserDefault& store() { return eng::UserDefault::getInstance(); }

  // Declared first because members are built before the constructor body, which already asks for
  // this folder.
  test::SoundFiles files_;
  test::MixProbe probe_;
};

TEST_F(ZoUtilsAudio, MutedEffectsPlaySilentlyAndUnmutingRestoresTheirVolume) {
  ZoUtils::addEffect(sound("Common_003_1"));
  ZoUtils::setIsEffectMute(true);
  // The play happens while muted, so it must still return a usable id and keep the volume 0.5 for
  // later.
  const int id = ZoUtils::playEffect("Common_003_1", true, 0.5F);
  ASSERT_GE(id, 0);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(id));
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);

  ZoUtils::setIsEffectMute(false);
  // Unmuting reaches the sound that is already running: 16000 * 0.5 = 8000, give or take 160.
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.5, kTolerance);
}

TEST_F(ZoUtilsAudio, APlayWhileMutedFromTheStoreZeroesTheEffectFactor) {
  // Writes the key directly, bypassing the setter, so nothing but the store carries the switch
  // into the restart.
  store().setIntegerForKey("isEffectMute", 1);
  restart();
  ZoUtils::addEffect(sound("tap"));
  // Registering an effect leaves the engine's factor at 1. The stored mute takes hold with the
  // first play below, which sets the factor to 0.
  EXPECT_EQ(AudioEngine::instance().volumeAll(), 1.0F);
  const int id = ZoUtils::playEffect("tap", false, 1.0F);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(id));
  EXPECT_EQ(AudioEngine::instance().volumeAll(), 0.0F);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
}

TEST_F(ZoUtilsAudio, MutedMusicStartsSilentAndUnmutingGivesItsVolume) {
  ZoUtils::setIsBGMusicMute(true);
  // Music started under mute gets an id like any other, and its 0.9 is remembered for the unmute:
  // 16000 * 0.9 = 14400.
  const int id = ZoUtils::playBackgroundMusic(sound("BGM_001"), 0.9F);
  ASSERT_GE(id, 0);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
  ZoUtils::setIsBGMusicMute(false);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.9, kTolerance);
}

TEST_F(ZoUtilsAudio, AVolumeSetWhileMutedIsAppliedOnUnmute) {
  ZoUtils::setIsBGMusicMute(true);
  ZoUtils::playBackgroundMusic(sound("BGM_001"), 0.9F);
  ZoUtils::setBackgroundMusicVolume(0.4F);
  // The getter reports the volume asked for, not the audible one, which the next line shows to be
  // zero.
  EXPECT_EQ(ZoUtils::getBackgroundMusicVolume(), 0.4F);
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
  ZoUtils::setIsBGMusicMute(false);
  // The later 0.4 wins over the 0.9 given at the start, so the peak is 6400 and not 14400.
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.4, kTolerance);
}

TEST_F(ZoUtilsAudio, MusicIsNeverScaledByTheEffectMute) {
  ZoUtils::addEffect(sound("tap"));
  ZoUtils::setIsEffectMute(true);
  // The effect mute works through a factor of the engine, so this start checks that music is kept
  // out of that factor while it is already zero.
  const int music = ZoUtils::playBackgroundMusic(sound("BGM_001"), 0.9F);
  const int effect = ZoUtils::playEffect("tap", true, 1.0F);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(effect));
  // The effect runs at volume 0, so the peak stays at the music's 14400. An audible effect could
  // add up to 16000 more.
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.9, kTolerance) << "only the music";
  // Switching off and on again while both sounds run checks that the change of factor leaves
  // running music alone too.
  ZoUtils::setIsEffectMute(false);
  ZoUtils::setIsEffectMute(true);
  EXPECT_NEAR(probe_.peakOfNext(kBuffers), kAmplitude * 0.9, kTolerance);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(music));
}

TEST_F(ZoUtilsAudio, TheSameTrackContinuesAndAnotherReplacesIt) {
  const std::string first = sound("BGM_001");
  const std::string second = sound("BGM_002");
  const int id = ZoUtils::playBackgroundMusic(first, 1.0F);
  // Asking for the current track again returns its id and ignores the new volume 0.2, so callers
  // may repeat the request without restarting the music.
  EXPECT_EQ(ZoUtils::playBackgroundMusic(first, 0.2F), id);
  EXPECT_EQ(ZoUtils::getBackgroundMusicVolume(), 1.0F) << "the continuing track keeps its volume";

  const int replaced = ZoUtils::playBackgroundMusic(second, 1.0F);
  EXPECT_NE(replaced, id);
  // The old track is stopped, not paused, before the new id is reported as the current one.
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(id));
  EXPECT_TRUE(ZoUtils::isEffectPlaying(replaced));
  EXPECT_EQ(ZoUtils::getBackgroundMusicId(), replaced);

  ZoUtils::stopBackgroundMusic();
  // Stopping also forgets the current track. If it were still taken as current, the next request
  // for the same path would count as a continuation and stay silent.
  EXPECT_EQ(ZoUtils::getBackgroundMusicId(), -1);
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(replaced));
  const int again = ZoUtils::playBackgroundMusic(second, 1.0F);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(again)) << "a stopped track starts anew";
}

TEST_F(ZoUtilsAudio, TheFirstSwitchOnAFreshInstallIsWrittenAndSetsTheFactor) {
  // A factor other than 1 makes the setter's effect visible: switching to "not muted" must bring
  // it to 1 even though an absent key already reads as not muted.
  AudioEngine::instance().setAllVolumeValue(0.3F);
  ASSERT_FALSE(store().hasKey("isEffectMute"));
  ZoUtils::setIsEffectMute(false);
  EXPECT_TRUE(store().hasKey("isEffectMute"));
  // The fallback -1 tells a stored 0 from an absent key, as both mean "not muted" to the getters.
  EXPECT_EQ(store().getIntegerForKey("isEffectMute", -1), 0);
  EXPECT_EQ(AudioEngine::instance().volumeAll(), 1.0F);

  ZoUtils::setIsBGMusicMute(false);
  EXPECT_EQ(store().getIntegerForKey("isBGMusicMute", -1), 0);
}

TEST_F(ZoUtilsAudio, MuteSwitchesSurviveARestart) {
  EXPECT_FALSE(ZoUtils::getIsBGMusicMute()) << "absent reads as not muted";
  EXPECT_FALSE(ZoUtils::getIsEffectMute());
  // The switches have separate keys. Both are set and survive the first restart, then clearing the
  // music one must leave the effect one set through the second.
  ZoUtils::setIsBGMusicMute(true);
  ZoUtils::setIsEffectMute(true);
  restart();
  EXPECT_TRUE(ZoUtils::getIsBGMusicMute());
  EXPECT_TRUE(ZoUtils::getIsEffectMute());
  ZoUtils::setIsBGMusicMute(false);
  restart();
  EXPECT_FALSE(ZoUtils::getIsBGMusicMute());
  EXPECT_TRUE(ZoUtils::getIsEffectMute());
}

TEST_F(ZoUtilsAudio, EffectCallsSpareTheBackgroundTrackAndAllSoundCallsDoNot) {
  ZoUtils::addEffect(sound("tap"));
  const int music = ZoUtils::playBackgroundMusic(sound("BGM_001"), 1.0F);
  const int effect = ZoUtils::playEffect("tap", true, 1.0F);

  // The effect queries accept the music's id as well, which lets the same calls show that the
  // background track was passed over here.
  ZoUtils::pauseAllEffect();
  EXPECT_TRUE(ZoUtils::isEffectPaused(effect));
  EXPECT_TRUE(ZoUtils::isEffectPlaying(music));
  ZoUtils::resumeAllEffect();
  EXPECT_TRUE(ZoUtils::isEffectPlaying(effect));

  // In contrast to pauseAllEffect, this pair covers the music too, so both ids change state and
  // the mix falls silent.
  ZoUtils::pauseSound3x();
  EXPECT_TRUE(ZoUtils::isEffectPaused(effect));
  EXPECT_TRUE(ZoUtils::isEffectPaused(music));
  EXPECT_EQ(probe_.peakOfNext(kBuffers), 0);
  ZoUtils::resumeSound();
  EXPECT_TRUE(ZoUtils::isEffectPlaying(effect));
  EXPECT_TRUE(ZoUtils::isEffectPlaying(music));

  // Stopping effects ends the effect for good, neither playing nor paused, while the music goes
  // on.
  ZoUtils::stopAllEffect();
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(effect));
  EXPECT_TRUE(ZoUtils::isEffectPlaying(music));
}

TEST_F(ZoUtilsAudio, OneEffectByIdPausesResumesAndStops) {
  ZoUtils::addEffect(sound("tap"));
  const int id = ZoUtils::playEffect("tap", false, 1.0F);
  ZoUtils::pauseEffect(id);
  // A paused sound counts as not playing but still as playing or paused. After the stop below it
  // is neither, which is how a caller can tell a pause from an end.
  EXPECT_TRUE(ZoUtils::isEffectPaused(id));
  EXPECT_FALSE(ZoUtils::isEffectPlaying(id));
  EXPECT_TRUE(ZoUtils::isEffectPlayingOrPaused(id));
  ZoUtils::resumeEffect(id);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(id));
  ZoUtils::stopEffect(id);
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(id));
  ZoUtils::stopEffect(-1);  // ignored
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(-1));
}

struct KeyCase {
  const char* path;
  const char* key;
};
// Found by GoogleTest through argument lookup. Without it a failing row would be printed as the
// raw bytes of two pointers.
void PrintTo(const KeyCase& row, std::ostream* out) { *out << '"' << row.path << '"'; }

class EffectKey : public testing::TestWithParam<KeyCase> {};

TEST_P(EffectKey, IsTheFileNameWithoutFolderAndExtension) {
  EXPECT_EQ(ZoUtils::getEffectKeyOfPath(GetParam().path), GetParam().key);
}

// The folder goes first, then the last extension of what remains. The dot in "a/b.c/tap" thus
// plays no part, "voice.take2.wav" loses just ".wav", and a path that ends in a slash gives an
// empty key.
INSTANTIATE_TEST_SUITE_P(Paths, EffectKey,
                         testing::Values(KeyCase{"sound/Common_003_1.mp3", "Common_003_1"},
                                         KeyCase{"a/b.c/tap", "tap"}, KeyCase{"tap.ogg", "tap"},
                                         KeyCase{"voice.take2.wav", "voice.take2"},
                                         KeyCase{"sound/", ""}, KeyCase{"", ""}));

TEST_F(ZoUtilsAudio, TheSamePathTwiceMakesTwoEntriesAndOnceMakesOne) {
  const std::string tap = sound("tap");
  ZoUtils::addEffect(tap);
  ZoUtils::addEffectOnce(tap);
  // Index 1 would be a second entry, so -1 here shows that the registry still ends at index 0.
  EXPECT_EQ(ZoUtils::playEffectForceByIndex(1, false, 1.0F), -1) << "addEffectOnce added nothing";
  ZoUtils::addEffect(tap);
  // With two entries under one key, the lookup gives the first. The second can be reached by its
  // index.
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("tap"), 0);
  EXPECT_GE(ZoUtils::playEffectForceByIndex(1, false, 1.0F), 0);
  EXPECT_EQ(ZoUtils::getEffectFileNameByKey("tap"), tap);
  EXPECT_EQ(ZoUtils::getEffectFileNameByKey("Tap"), "") << "keys compare exactly";
  // This form takes the key from the caller, so the same file can be registered under another
  // name. It lands at index 2, after the two "tap" entries.
  ZoUtils::addEffect("click", tap);
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("click"), 2);
}

TEST_F(ZoUtilsAudio, AMissingFileIsLoggedAndNotRegistered) {
  test::LogCapture log;
  ZoUtils::addEffect("sound/none.mp3");
  // The match is exact: one line and no other. The missing file gets no entry, so the key lookup
  // and the play below both give -1.
  EXPECT_THAT(log.lines(), testing::ElementsAre(
                               "ZoUtils: WARNING addEffect: Not found sound file: sound/none.mp3"));
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("none"), -1);
  EXPECT_EQ(ZoUtils::playEffect("none", false, 1.0F), -1);
}

TEST_F(ZoUtilsAudio, AnUndecodableFilePlaysNothing) {
  files_.bytes("sound/broken.mp3", "no sound in here");
  test::LogCapture log;
  // A file that exists is registered even if it cannot be decoded, unlike a missing one. That is
  // why the play tries to decode it again and logs a second time.
  ZoUtils::addEffect("sound/broken.mp3");
  EXPECT_EQ(ZoUtils::playEffect("broken", false, 1.0F), -1);
  EXPECT_EQ(log.count("cannot decode sound file"), 2) << "at preload and at play";
}

TEST_F(ZoUtilsAudio, PlayingOutsideTheRegistryReturnsNone) {
  ZoUtils::addEffect(sound("tap"));
  // With one entry the valid index is 0, so these are one below, one past the end and far outside.
  for (const int index : {-1, 1, 100}) {
    EXPECT_EQ(ZoUtils::playEffectByIndex(index, false, 1.0F), -1) << index;
    EXPECT_EQ(ZoUtils::playEffectForceByIndex(index, false, 1.0F), -1) << index;
  }
  EXPECT_EQ(ZoUtils::playEffectForce("nothing", false, 1.0F), -1);
  EXPECT_GE(ZoUtils::playEffectForce("tap", false, 1.0F), 0);
}

TEST_F(ZoUtilsAudio, ReleasingDropsTheDecodedFileButKeepsTheEntry) {
  const std::string tap = sound("tap");
  ZoUtils::addEffect(tap);
  // Adding an effect already decodes it into the engine's cache, which the release calls then
  // undo, first by key and then by path.
  ASSERT_TRUE(AudioEngine::instance().isCached(tap));
  ZoUtils::releaseEffectByKey("tap");
  EXPECT_FALSE(AudioEngine::instance().isCached(tap));
  EXPECT_GE(ZoUtils::playEffect("tap", false, 1.0F), 0) << "decoded again on demand";
  ZoUtils::releaseEffect(tap);
  EXPECT_FALSE(AudioEngine::instance().isCached(tap));
  ZoUtils::releaseEffectByKey("unknown");  // nothing to do
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("tap"), 0);
}

TEST_F(ZoUtilsAudio, ClearingKeepsTheListedFilesCachedButEmptiesTheRegistry) {
  const std::string kept = sound("kept");
  const std::string dropped = sound("dropped");
  // The first round leaves "kept" cached but unregistered, and the second starts from there, so
  // adding a file that is already cached must work as well.
  for (const auto* form : {"vector", "c strings"}) {
    ZoUtils::addEffect(kept);
    ZoUtils::addEffect(dropped);
    if (std::string(form) == "vector") {
      ZoUtils::clearAllEffectExcept(std::vector<std::string>{kept});
    } else {
      // The list of C strings is closed by a null pointer.
      ZoUtils::clearAllEffectExcept(kept.c_str(), nullptr);
    }
    EXPECT_TRUE(AudioEngine::instance().isCached(kept)) << form;
    EXPECT_FALSE(AudioEngine::instance().isCached(dropped)) << form;
    // The cache and the registry are separate: the decoded file is still there, but its key is
    // gone, so a play by key finds nothing.
    EXPECT_EQ(ZoUtils::playEffect("kept", false, 1.0F), -1) << form << ": until added again";
  }
  ZoUtils::addEffect(kept);
  EXPECT_GE(ZoUtils::playEffect("kept", false, 1.0F), 0);
  // A list that is closed at once keeps no file, so "kept" loses both its decoded data and its
  // entry.
  ZoUtils::clearAllEffectExcept(static_cast<const char*>(nullptr));
  EXPECT_FALSE(AudioEngine::instance().isCached(kept));
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("kept"), -1);
}

}  // namespace
