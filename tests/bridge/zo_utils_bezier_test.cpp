/*
 * Writes a small property list of points and curves, reads it back through ZoUtils and checks the
 * three forms it can take: point lists with handles, actions that move a node, and evenly sampled
 * positions. The curves refer to the points by index, so one file yields curves that share points.
 * A further test feeds the sampler directly, without a file, to pin its sample count and its
 * limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/zo_utils.h"
#include "eng/scene/node.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

// Three points on a line (handles on the line too), one curve through all of them, one through
// the last two, and one with an index that does not exist.
constexpr const char* kCurveFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>points</key><array>
    <string>{0,0}|{-10,0}|{10,0}</string>
    <string>{100,0}|{90,0}|{110,0}</string>
    <string>{200,50}|{190,50}|{210,50}</string>
  </array>
  <key>curves</key><array>
    <string>0,1,2</string>
    <string>1,2</string>
    <string>0,7</string>
  </array>
</dict></plist>)";

class ZoUtilsBezier : public testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // reads it.
  ZoUtilsBezier() { std::ofstream(file_) << kCurveFile; }
  test::TempFolder folder_;
  // Built from folder_, which therefore has to be declared before it.
  std::string file_ = (folder_.path() / "curve.plist").string();
};

TEST_F(ZoUtilsBezier, CurvesListTheirPointsWithHandles) {
  test::LogCapture log;
  const auto curves = ZoUtils::preReadBezierPlist(file_);
  ASSERT_EQ(curves.size(), 3U);
  ASSERT_EQ(curves[0].size(), 3U);
  EXPECT_EQ(curves[0][1].position, eng::Vec2(100, 0));
  EXPECT_EQ(curves[0][1].incoming, eng::Vec2(90, 0));
  EXPECT_EQ(curves[0][1].outgoing, eng::Vec2(110, 0));
  // Curve "1,2" begins with point 1, so its first entry is (100,0) and not the file's first point.
  EXPECT_EQ(curves[1][0].position, eng::Vec2(100, 0));
  EXPECT_EQ(curves[2].size(), 1U) << "the index outside the points is dropped";
  EXPECT_EQ(log.count("curve index out of range"), 1);
}

TEST_F(ZoUtilsBezier, MissingOrMalformedFilesGiveNoCurves) {
  test::LogCapture log;
  EXPECT_TRUE(ZoUtils::preReadBezierPlist((folder_.path() / "none.plist").string()).empty());
  // The XML breaks off in the middle of a key. Like the missing file, this gives an empty result.
  std::ofstream(folder_.path() / "bad.plist") << "<plist><dict><key>points";
  EXPECT_TRUE(
      ZoUtils::readBezierActionPlist((folder_.path() / "bad.plist").string(), 1, false).empty());
}

TEST_F(ZoUtilsBezier, ActionsPlaceAtTheFirstPointThenMoveAlongTheCurve) {
  const auto curves = ZoUtils::readBezierActionPlist(file_, 0.5F, false);
  ASSERT_EQ(curves.size(), 3U);
  // One action for each of the three points: the first places the node, the other two move it
  // along a segment lasting 0.5.
  ASSERT_EQ(curves[0].size(), 3U);
  EXPECT_FLOAT_EQ(curves[0][1]->getDuration(), 0.5F);

  eng::RefPtr<eng::Node> node = eng::Node::create();
  const auto runToEnd = [&node](eng::FiniteTimeAction* action) {
    action->startWithTarget(node.get());
    action->update(1.0F);
  };
  // A place off the curve, so that the first action has a visible effect.
  node->setPosition(-1, -1);
  runToEnd(curves[0][0].get());
  EXPECT_EQ(node->getPosition(), eng::Vec2(0, 0));
  runToEnd(curves[0][1].get());
  EXPECT_EQ(node->getPosition(), eng::Vec2(100, 0));
  // The cubic at one half weighs its four points 1, 3, 3, 1 over 8: x is (100 + 330 + 570 + 200) /
  // 8 = 150 and y is (0 + 0 + 150 + 50) / 8 = 25.
  curves[0][2]->startWithTarget(node.get());
  curves[0][2]->update(0.5F);
  // Halfway between (100,0) and (200,50) with handles (110,0) and (190,50).
  EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 25, 1e-3);
  curves[0][2]->update(1.0F);
  EXPECT_EQ(node->getPosition(), eng::Vec2(200, 50));
}

TEST_F(ZoUtilsBezier, ClosedCurvesEndAtTheFilesFirstPoint) {
  const auto curves = ZoUtils::readBezierActionPlist(file_, 1, true);
  eng::RefPtr<eng::Node> node = eng::Node::create();
  node->setPosition(200, 50);
  // This curve starts at point 1, (100,0), yet the action ends at point 0. Closing goes by the
  // file's list of points, not by the curve's own.
  curves[1][1]->startWithTarget(node.get());
  curves[1][1]->update(1.0F);
  EXPECT_EQ(node->getPosition(), eng::Vec2(0, 0));
}

TEST_F(ZoUtilsBezier, SampledPointsAreSpacedAlongEachSegmentAndEndAtTheLastPoint) {
  const auto curves = ZoUtils::readBezierPonitsFromPlist(file_, 10, 100);
  ASSERT_EQ(curves.size(), 3U);
  const std::vector<eng::Vec2>& samples = curves[1];
  ASSERT_GE(samples.size(), 10U);
  EXPECT_EQ(samples.front(), eng::Vec2(100, 0));
  EXPECT_EQ(samples.back(), eng::Vec2(200, 50));
  // The handles sit close to the ends, so the speed along the segment varies and the gaps are
  // bounded loosely around the spacing of 10. The lower bound also rules out a point listed twice,
  // for example at the end.
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const float gap = std::hypot(samples[i].x - samples[i - 1].x, samples[i].y - samples[i - 1].y);
    EXPECT_GT(gap, 2) << i;
    EXPECT_LT(gap, 20) << i;
  }
  // The curve left with a single valid point has no segment to sample and gives that point alone.
  EXPECT_EQ(curves[2], std::vector<eng::Vec2>{eng::Vec2(0, 0)});
}

TEST(ZoUtilsBezierSampling, StraightLineOfLengthOneHundred) {
  std::vector<eng::Vec2> out;
  // Handles at the thirds: uniform speed, so samples fall at equal steps.
  ZoUtils::getPointVector(out, {0, 0}, {100.0F / 3, 0}, {200.0F / 3, 0}, {100, 0}, 10, 1000);
  ASSERT_EQ(out.size(), 9U) << "the estimate stops one step short of the end";
  // The steps are 100 / 9 = 11.1 long, so the last sample lies at 88.9 and the end point itself is
  // absent.
  for (std::size_t k = 0; k < out.size(); ++k) {
    EXPECT_NEAR(out[k].x, static_cast<float>(k) * 100.0F / 9, 1e-3) << k;
  }
  out.clear();
  ZoUtils::getPointVector(out, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, 0);
  EXPECT_TRUE(out.empty()) << "a zero-length curve gives no samples";
  ZoUtils::getPointVector(out, {0, 0}, {1, 0}, {2, 0}, {3, 0}, -5, 1);
  EXPECT_EQ(out.size(), 1U) << "spacing below 1 counts as 1, precision below 2 as 2";
}

}  // namespace
