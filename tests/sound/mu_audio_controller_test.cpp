/*
 * Exercises MuAudioControllerT with a small table of its own, so that play order, delays, limits
 * and blocking can each be provoked. A test calls the controller by key, moves the virtual clock
 * with runFor and reads the result from two sides: the controller's ConParam record of the key,
 * and what ZoUtils says about the effect id. A key that was refused or is unknown has no record,
 * so a null result is an outcome in itself. Delays and limits are counted in steps of 0.1 s, and
 * the waits are chosen to end between two countdowns.
 */
#include "sound/mu_audio_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "eng/base/random.h"
#include "sound/sound_fixture.h"
#include "sound/sound_template.h"
#include "support/log_capture.h"

namespace {

// The controller splits this at the colons; a record's name is the chosen path without folder and
// extension, such as Common_003_1.
constexpr const char* kThreeFiles =
    "sound/Common_003_1.mp3:sound/Common_003_2.mp3:sound/Common_003_3.mp3";

// A sound table with the settings the game's own table never uses: an ordered list, delays,
// play-time limits and blocking. Timed rows loop so no file ends on its own during a test.
struct TestSound : SoundTemplate {
  // After key and files, a row gives the way to choose a file, the play-time limit and the delay
  // in seconds, whether it loops, the keys that block it (separated by commas) and the volume. The
  // inner braces fill the SoundTemplate base.
  static std::vector<TestSound> makeRows(const std::string& /*language*/) {
    return {
        {{"Test:order", kThreeFiles, "Order", 0.0F, 0.0F, false, "", 1.0F}},
        {{"Test:norepeat", kThreeFiles, "NoRepetitionRandom", 0.0F, 0.0F, false, "", 1.0F}},
        {{"Test:delayed", "sound/Common_012.mp3", "", 0.0F, 0.5F, true, "", 1.0F}},
        {{"Test:limited", "sound/Common_012.mp3", "", 1.0F, 0.0F, true, "", 1.0F}},
        {{"Test:looping", "sound/Common_011.mp3", "", 0.0F, 0.0F, true, "", 0.5F}},
        {{"Test:blocked", "sound/Common_button.mp3", "", 0.0F, 0.0F, false,
          "Test:limited,Test:looping", 1.0F}},
        {{"Test:missing", "sound/none.mp3", "", 0.0F, 0.0F, false, "", 1.0F}},
        {{"Test:music", "sound/BGM_001.mp3", "", 0.0F, 0.0F, false, "", 0.9F}},
    };
  }
};

using Controller = MuAudioControllerT<TestSound>;

class AudioController : public test::SoundFixture {
 protected:
  // A fatal assertion cannot be used in a function that returns a value, so a missing record is
  // reported and an empty one returned for the caller to read.
  [[nodiscard]] const ConParam& record(const std::string& key) const {
    const ConParam* found = controller_.findConParam(key);
    EXPECT_NE(found, nullptr) << key;
    static const ConParam kNone;
    return found != nullptr ? *found : kNone;
  }

  Controller controller_;
};

struct SplitCase {
  const char* text;
  std::vector<std::string> items;
};
// GoogleTest finds this by its name and namespace and uses it to show the parameter in its
// messages.
void PrintTo(const SplitCase& row, std::ostream* out) { *out << '"' << row.text << '"'; }

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, YieldsTheTextBetweenSeparatorsAndNeverNothing) {
  std::vector<std::string> items;
  Controller::split(GetParam().text, ":", items);
  EXPECT_EQ(items, GetParam().items);
}

// A text with n separators gives n + 1 items, blank ones included: "a::b" has two and gives "a",
// "" and "b", and the empty text gives one empty item. Spaces are not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Texts, Split,
    testing::Values(SplitCase{"", {""}}, SplitCase{" ", {" "}}, SplitCase{"a", {"a"}},
                    SplitCase{"a:", {"a", ""}}, SplitCase{":a", {"", "a"}},
                    SplitCase{"a::b", {"a", "", "b"}},
                    SplitCase{"sound/x.mp3:sound/y.mp3", {"sound/x.mp3", "sound/y.mp3"}}));

TEST_F(AudioController, OrderCyclesThroughTheFiles) {
  std::vector<std::string> played;
  // Three files and four plays, so the last play shows the wrap back to the first file.
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(controller_.play("Test:order"), 0);
    played.push_back(record("Test:order").name);
  }
  EXPECT_THAT(played,
              testing::ElementsAre("Common_003_1", "Common_003_2", "Common_003_3", "Common_003_1"));
}

TEST_F(AudioController, NoRepetitionRandomNeverPlaysAFileTwiceInARow) {
  std::set<std::string> seen;
  // Asking for the path is a choice of its own that the next one takes into account. With this
  // one, 301 choices are made and 300 neighbouring pairs compared.
  std::string previous = controller_.getSoundFilePath("Test:norepeat", nullptr);
  for (int i = 0; i < 300; ++i) {
    const std::string path = controller_.getSoundFilePath("Test:norepeat", nullptr);
    ASSERT_NE(path, previous) << "choice " << i;
    seen.insert(path);
    previous = path;
  }
  EXPECT_EQ(seen.size(), 3U) << "every file gets its turn";

  const int first = controller_.play("Test:norepeat");
  const std::string firstName = record("Test:norepeat").name;
  EXPECT_GE(controller_.play("Test:norepeat"), 0);
  EXPECT_NE(record("Test:norepeat").name, firstName);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(first)) << "an earlier effect of the key plays on";
}

TEST_F(AudioController, TheFirstNoRepetitionChoiceIsNotAlwaysTheFirstFile) {
  std::set<std::string> firstChoices;
  // A new controller for each seed makes every play a first choice. If the three files are equally
  // likely, 30 such choices miss one of them with a chance of about 3 * (2/3)^30, or 0.002
  // percent, and fixed seeds make the outcome repeat.
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    eng::seedRandom(seed);
    Controller fresh;
    fresh.play("Test:norepeat");
    firstChoices.insert(fresh.findConParam("Test:norepeat")->name);
  }
  EXPECT_EQ(firstChoices.size(), 3U);
}

// The picks of a seeded run repeat however late the run starts, and they leave the game's
// own generator alone, so a play refused or allowed by the device's timing shifts nothing else.
TEST_F(AudioController, PicksFollowTheRunSeedNotTheClockAndLeaveTheGameGeneratorAlone) {
  const auto seededRun = [] {
    // This one call has to fix both generators: the picks repeat only if the sound's own is
    // seeded, and the last check expects lrand48 to be where srand48(7) puts it.
    ZoUtils::seedRandom(7);
    Controller fresh;
    std::vector<std::string> picks;
    for (int i = 0; i < 8; ++i) picks.push_back(fresh.getSoundFilePath("Test:norepeat", nullptr));
    fresh.play("Test:norepeat");
    picks.push_back(fresh.findConParam("Test:norepeat")->name);
    // The next number of the game's generator goes along with the picks, as it would differ if any
    // of the nine choices had drawn from there.
    return std::make_pair(picks, lrand48());
  };
  const auto first = seededRun();
  clock_.advanceMillis(5000);  // another second of the clock
  EXPECT_EQ(seededRun(), first);
  srand48(7);
  EXPECT_EQ(first.second, lrand48()) << "the sound drew from the game's generator";
}

TEST_F(AudioController, ADelayedPlayStartsOnceTheDelayHasRunOut) {
  EXPECT_EQ(controller_.play("Test:delayed"), -1) << "nothing started yet";
  EXPECT_EQ(record("Test:delayed").state, ConParam::kWaiting);
  // 27 frames hold four countdowns, which leaves 0.1 s of the 0.5 s delay.
  runFor(0.45);
  EXPECT_EQ(record("Test:delayed").state, ConParam::kWaiting);
  EXPECT_EQ(record("Test:delayed").effectId, -1);
  runFor(0.1);  // the fifth countdown, 0.5 s in
  ASSERT_EQ(record("Test:delayed").state, ConParam::kStarted);
  const int started = record("Test:delayed").effectId;
  EXPECT_TRUE(ZoUtils::isEffectPlaying(started));

  EXPECT_EQ(controller_.play("Test:delayed"), started) << "a new delayed play gives the last id";
  EXPECT_EQ(record("Test:delayed").state, ConParam::kWaiting);
}

TEST_F(AudioController, APlayTimeLimitStopsTheEffectOnceItIsExceeded) {
  const int id = controller_.play("Test:limited");
  ASSERT_GE(id, 0);
  EXPECT_EQ(record("Test:limited").state, ConParam::kLimited);
  runFor(1.05);  // ten countdowns: exactly 1.0 s counted, not more
  EXPECT_TRUE(ZoUtils::isEffectPlaying(id));
  EXPECT_EQ(record("Test:limited").state, ConParam::kLimited);
  // The eleventh countdown, at 1.1 s, takes the count past the limit of 1.0 s. Stopping when the
  // limit is merely reached would have ended the effect one countdown earlier.
  runFor(0.1);
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(id));
  // kStarted does not mean that something sounds: it is also the state of a record whose effect
  // was stopped, once no limit is being counted.
  EXPECT_EQ(record("Test:limited").state, ConParam::kStarted);
}

TEST_F(AudioController, APausedRecordIsNotCountedDown) {
  controller_.play("Test:delayed");
  runFor(0.25);
  controller_.pause("Test:delayed");
  // Twenty countdowns pass here, four times the whole delay, so a wait that went on during the
  // pause would be over.
  runFor(2.0);
  EXPECT_EQ(record("Test:delayed").state, ConParam::kWaiting);
  controller_.resume("Test:delayed");
  // Two countdowns before the pause and two now make 0.4 s; the fifth falls into the next 0.1 s.
  runFor(0.2);
  EXPECT_EQ(record("Test:delayed").state, ConParam::kWaiting) << "0.05 s of the wait are left";
  runFor(0.1);
  EXPECT_EQ(record("Test:delayed").state, ConParam::kStarted);
}

TEST_F(AudioController, PauseResumeAndStopActOnTheEffectStartedLast) {
  const int id = controller_.play("Test:looping");
  controller_.pause("Test:looping");
  EXPECT_TRUE(ZoUtils::isEffectPaused(id));
  controller_.resume("Test:looping");
  EXPECT_TRUE(ZoUtils::isEffectPlaying(id));
  controller_.stop("Test:looping");
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(id));
  EXPECT_EQ(record("Test:looping").state, ConParam::kStarted);

  // Looking up a key must not create its record, as the subscript of a map would.
  for (const char* unknown : {"Test:never", "BGM:none"}) {
    controller_.pause(unknown);
    controller_.resume(unknown);
    controller_.stop(unknown);
    EXPECT_EQ(controller_.findConParam(unknown), nullptr) << "no record is made for " << unknown;
  }
}

TEST_F(AudioController, APlayIsRefusedWhileABlockingKeyPlaysOrCountsItsLimit) {
  const int looping = controller_.play("Test:looping");
  EXPECT_EQ(controller_.play("Test:blocked"), -1);
  EXPECT_EQ(controller_.findConParam("Test:blocked"), nullptr) << "the refused play left no trace";
  controller_.pause("Test:looping");
  EXPECT_EQ(controller_.play("Test:blocked"), -1) << "a paused effect blocks too";
  // Stopped behind the controller's back: its record still says kStarted, so the blocking check
  // has to ask about the effect itself.
  ZoUtils::stopEffect(looping);
  EXPECT_GE(controller_.play("Test:blocked"), 0);

  controller_.play("Test:limited");
  // The reverse case: the effect is gone, but the record is still kLimited and blocks until its
  // count passes 1.0 s, which the 1.2 s below allow for.
  ZoUtils::stopEffect(record("Test:limited").effectId);
  EXPECT_EQ(controller_.play("Test:blocked"), -1) << "the limit still counts";
  runFor(1.2);
  EXPECT_GE(controller_.play("Test:blocked"), 0);
}

TEST_F(AudioController, UnknownKeysPlayNothingAndMissingFilesAreLoggedOnceAtPreload) {
  EXPECT_EQ(controller_.play("Common:camera"), -1);
  EXPECT_EQ(controller_.findConParam("Common:camera"), nullptr);

  test::LogCapture log;
  // The first play preloads the row and logs the failure; the second finds it preloaded and adds
  // no line.
  EXPECT_EQ(controller_.play("Test:missing"), -1);
  EXPECT_EQ(controller_.play("Test:missing"), -1);
  EXPECT_THAT(log.lines(), testing::ElementsAre(
                               "ZoUtils: WARNING addEffect: Not found sound file: sound/none.mp3"));
  // Unlike an unknown key, a row whose file is missing does get a record, named after the path but
  // with no effect id.
  EXPECT_EQ(record("Test:missing").name, "none");
  EXPECT_EQ(record("Test:missing").effectId, -1);
}

TEST_F(AudioController, AFileSharedByKeysIsRegisteredOnceAndCountedPerKey) {
  controller_.preloadOne("Test:delayed");
  controller_.preloadOne("Test:delayed");
  EXPECT_EQ(controller_.loadCount("sound/Common_012.mp3"), 1);
  controller_.play("Test:limited");
  // Preloading the same key again added nothing; the first play of a second key with the same file
  // makes the count 2.
  EXPECT_EQ(controller_.loadCount("sound/Common_012.mp3"), 2);
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("Common_012"), 0);
  EXPECT_EQ(ZoUtils::playEffectForceByIndex(1, false, 1.0F), -1) << "one registry entry";
}

TEST_F(AudioController, ReleaseAllForgetsEverythingAndTheNextPlayPreloadsAgain) {
  const int music = ZoUtils::playBackgroundMusic("sound/BGM_001.mp3", 1.0F);
  const int effect = controller_.play("Test:looping");
  // Paused so that releaseAll is seen to end a paused effect as well as a sounding one.
  controller_.pause("Test:looping");
  controller_.releaseAll();
  EXPECT_FALSE(ZoUtils::isEffectPlayingOrPaused(effect));
  EXPECT_TRUE(ZoUtils::isEffectPlaying(music)) << "the background music plays on";
  EXPECT_EQ(controller_.findConParam("Test:looping"), nullptr);
  EXPECT_EQ(controller_.loadCount("sound/Common_011.mp3"), 0);
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("Common_011"), -1);

  const int again = controller_.play("Test:looping");
  EXPECT_TRUE(ZoUtils::isEffectPlaying(again));
  EXPECT_EQ(controller_.loadCount("sound/Common_011.mp3"), 1);

  // These plays use files 1 and 2. If releaseAll kept the position, the play after it would choose
  // Common_003_3.
  controller_.play("Test:order");
  controller_.play("Test:order");
  controller_.releaseAll();
  controller_.play("Test:order");
  EXPECT_EQ(record("Test:order").name, "Common_003_1") << "the order starts over";
}

TEST_F(AudioController, BackgroundMusicUsesTheRowVolumeAndKeepsAPlayingTrack) {
  controller_.playBackgroundMusic("Test:music", -1.0F);
  const int track = ZoUtils::getBackgroundMusicId();
  EXPECT_TRUE(ZoUtils::isEffectPlaying(track));
  EXPECT_FLOAT_EQ(ZoUtils::getBackgroundMusicVolume(), 0.9F);
  // Asking for the same music at another volume must not start it afresh.
  controller_.playBackgroundMusic("Test:music", 0.5F);
  EXPECT_EQ(ZoUtils::getBackgroundMusicId(), track);
  EXPECT_EQ(controller_.findConParam("Test:music"), nullptr) << "music keeps no record";

  // The table has no such key, and the request leaves the current track alone.
  controller_.playBackgroundMusic("Test:none", 1.0F);
  EXPECT_EQ(ZoUtils::getBackgroundMusicId(), track);
}

}  // namespace
