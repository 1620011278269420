/*
 * Drives the lifecycle tracker with repeated foreground and background moves and checks that the
 * application hears only real changes of state.
 */
#include "lifecycle.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/platform/application.h"

namespace {

class RecordingApp final : public eng::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { moves += "B"; }
  void applicationWillEnterForeground() override { moves += "F"; }
  // One letter per callback in call order, so a repeated or swapped notification changes the
  // string.
  std::string moves;
};

TEST(Lifecycle, TellsEachMoveOnceHoweverManyEventsReportIt) {
  RecordingApp app;
  host::Lifecycle lifecycle;
  lifecycle.moveToForeground();  // already in front: nothing to tell
  // Set only after the first move, which therefore has to work with no application attached.
  lifecycle.setApplication(&app);
  lifecycle.moveToBackground();  // minimised...
  lifecycle.moveToBackground();  // ...and the focus lost with it
  EXPECT_TRUE(lifecycle.isInBackground());
  lifecycle.moveToForeground();
  lifecycle.moveToForeground();
  EXPECT_FALSE(lifecycle.isInBackground());
  EXPECT_EQ(app.moves, "BF");
}

}  // namespace
