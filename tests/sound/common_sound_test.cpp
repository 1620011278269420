/*
 * Checks the game's own sound table, and the controller Common::sound that plays from it, against
 * the real asset files. The first test walks the rows without playing anything; the others play by
 * key and then ask ZoUtils and the controller what was registered or is sounding. Common::sound
 * outlives a single test, so the fixture empties it afterwards and the next test meets a
 * controller that has preloaded nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/io/file_utils.h"
#include "sound/common.h"
#include "sound/sound_fixture.h"
#include "support/log_capture.h"

namespace {

// Files of the group "Common" that exist: every row but the blank and empty ones.
constexpr int kCommonFiles = 14;

class CommonSound : public test::SoundFixture {
 protected:
  // Runs before the base destructor ends the audio engine, so the controller gives up its effects
  // while the engine is still there.
  ~CommonSound() override { Common::sound.releaseAll(); }
};

TEST(SoundTable, EveryFileItNamesIsAnAsset) {
  eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
  int named = 0;
  for (const SoundTemplate& row : SoundTemplate::makeRows("")) {
    std::vector<std::string> paths;
    MuAudioControllerBase::split(row.files, ":", paths);
    for (const std::string& path : paths) {
      // Splitting a blank text still yields one item, so a row without sound arrives here as one
      // blank path.
      if (path.find_first_not_of(' ') == std::string::npos) continue;  // a row without sound
      EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(path)) << row.key << ": " << path;
      ++named;
    }
  }
  EXPECT_EQ(named, kCommonFiles + 1) << "the group's files and the music";
}

TEST_F(CommonSound, LoadCommonEffectRegistersTheGroupOnceAndReleaseAllForgetsIt) {
  test::LogCapture log;
  Common::loadCommonEffect();
  Common::loadCommonEffect();
  EXPECT_EQ(log.count("Not found sound file"), 0) << "rows without a file are silent by design";
  EXPECT_EQ(Common::sound.loadCount("sound/Common_003_2.mp3"), 1);
  // Indices start at 0, so 14 files fill 0 to 13; entries added by the second load would make
  // index 14 playable.
  EXPECT_GE(ZoUtils::playEffectForceByIndex(kCommonFiles - 1, false, 1.0F), 0);
  EXPECT_EQ(ZoUtils::playEffectForceByIndex(kCommonFiles, false, 1.0F), -1) << "nothing twice";
  EXPECT_EQ(Common::sound.findConParam("BGM:001"), nullptr) << "music is not preloaded";

  Common::sound.releaseAll();
  EXPECT_EQ(ZoUtils::getEffectIndexByKey("Common_button"), -1);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(Common::sound.play("Common:button")));
  EXPECT_EQ(Common::sound.loadCount("sound/Common_button.mp3"), 1) << "preloaded again";
}

TEST_F(CommonSound, TheCutLandingNeverRepeatsAFile) {
  std::string previous;
  for (int i = 0; i < 60; ++i) {
    ASSERT_GE(Common::sound.play("Common:003"), 0);
    const std::string name = Common::sound.findConParam("Common:003")->name;
    // On the first pass previous is empty and differs from any file name.
    ASSERT_NE(name, previous) << "play " << i;
    previous = name;
  }
}

TEST_F(CommonSound, RowsWithoutAFilePlayNothingQuietlyAndCanBePausedByName) {
  test::LogCapture log;
  for (const char* key : {"Common:002", "Common:009", "Common:010"}) {
    EXPECT_EQ(Common::sound.play(key), -1) << key;
    Common::sound.pause(key);
    Common::sound.resume(key);
    Common::sound.stop(key);
  }
  EXPECT_EQ(Common::sound.play("Common:camera"), -1);
  EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(CommonSound, TheGameMusicPlaysAtItsTableVolumeAndIsNotRestarted) {
  Common::sound.playBackgroundMusic("BGM:001", -1.0F);
  const int track = ZoUtils::getBackgroundMusicId();
  EXPECT_TRUE(ZoUtils::isEffectPlaying(track));
  EXPECT_FLOAT_EQ(ZoUtils::getBackgroundMusicVolume(), 0.9F);
  // A volume of -1 stands for the row's own, 0.9 here.
  Common::sound.playBackgroundMusic("BGM:001", -1.0F);
  EXPECT_EQ(ZoUtils::getBackgroundMusicId(), track);
}

}  // namespace
