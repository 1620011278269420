#include "audio/finished_channels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(FinishedChannels, TakesEachEndedChannelOnce) {
  eng::FinishedChannels finished(4);
  finished.push(1);
  finished.push(3);
  EXPECT_THAT(finished.take(), ElementsAre(1, 3));
  EXPECT_THAT(finished.take(), IsEmpty());
}

TEST(FinishedChannels, DropsTheReportOfASoundStoppedBeforeTheTake) {
  eng::FinishedChannels finished(4);
  finished.push(2);     // the sound ended on the audio thread ...
  finished.release(2);  // ... but the main thread stopped it first and freed the channel
  EXPECT_THAT(finished.take(), IsEmpty());
}

TEST(FinishedChannels, TheNextSoundOnAReleasedChannelStillReportsItsEnd) {
  eng::FinishedChannels finished(4);
  finished.push(2);
  finished.release(2);
  finished.push(2);  // a new sound on the same channel ended too
  EXPECT_THAT(finished.take(), ElementsAre(2));
}

TEST(FinishedChannels, ATakenChannelIsReleased) {
  eng::FinishedChannels finished(4);
  finished.push(0);
  finished.push(0);  // a second report about the same sound
  EXPECT_THAT(finished.take(), ElementsAre(0));
}

TEST(FinishedChannels, IgnoresChannelsOutOfRange) {
  eng::FinishedChannels finished(2);
  finished.push(-1);
  finished.push(2);
  finished.release(7);
  EXPECT_THAT(finished.take(), IsEmpty());
}
