/*
 * Checks how values are eased between keys, at three levels: a single SkeletonCurve, a CurveKeys
 * table with several channels, and whole animations loaded from JSON and applied to a bone. The
 * expected numbers are worked by hand from one Bezier curve, so the same shares of 0.875 and
 * 0.578125 turn up at the lowest level and again, scaled to 100, in the bone's position. The two
 * helpers build their input: one makes evenly spaced keys, the other a minimal skeleton around a
 * piece of curve text.
 */
#include "eng/skeleton/skeleton_curve.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "eng/skeleton/skeleton.h"
#include "eng/skeleton/skeleton_timeline.h"
#include "engine/skeleton/skeleton_test_support.h"

namespace {

using eng::CurveKeys;
using eng::SkeletonCurve;

TEST(CurveTest, SharesOfTheChangeAlongEachKind) {
  // Control x at a third and two thirds keep time linear, so y can be worked by hand:
  // y(s) = 3(1-s)^2 s cy1 + 3(1-s) s^2 cy2 + s^3.
  const SkeletonCurve easeOut = SkeletonCurve::bezier(1.0f / 3, 1, 2.0f / 3, 1);
  // For easeOut both control values are 1. At s = 0.5 that gives 0.375 + 0.375 + 0.125 = 0.875,
  // and at s = 0.25 it gives 0.421875 + 0.140625 + 0.015625 = 0.578125.
  const struct {
    const char* what;
    SkeletonCurve curve;
    float percent;
    float expected;
  } cases[] = {
      {"linear", SkeletonCurve::linear(), 0.3f, 0.3f},
      {"stepped holds", SkeletonCurve::stepped(), 0.99f, 0},
      {"stepped reaches the next key", SkeletonCurve::stepped(), 1, 1},
      {"Bezier at a half", easeOut, 0.5f, 0.875f},
      {"Bezier at a quarter", easeOut, 0.25f, 0.578125f},
      {"Bezier ends", easeOut, 1, 1},
      {"Bezier starts", easeOut, 0, 0},
      {"symmetric ease at a half", SkeletonCurve::bezier(0.25f, 0.1f, 0.75f, 0.9f), 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.curve.apply(c.percent), c.expected, 1e-4) << c.what;
  }
  EXPECT_LT(SkeletonCurve::bezier(0.42f, 0, 1, 1).apply(0.25f), 0.25f);  // ease in starts slowly
}

// Keys of two channels at times 0, 1, ..., count - 1: channel 0 climbs by 10 a key, channel
// 1 falls by 1; from key 2 on, channel 1 is stepped while channel 0 stays linear.
CurveKeys twoChannelKeys(int count) {
  CurveKeys keys(2);
  for (int i = 0; i < count; ++i) {
    CurveKeys::Key key;
    key.time = static_cast<float>(i);
    // The key has room for more channels than the two in use. The 99s fill the rest, so a mix-up
    // of channels would show as an odd value.
    key.values = {10.0f * static_cast<float>(i), -static_cast<float>(i), 99, 99};
    // A key's curve governs the span from that key to the next, so channel 1 holds -2 from time 2
    // until key 3 sets it to -3.
    if (i >= 2) key.curves[1] = SkeletonCurve::stepped();
    keys.add(key);
  }
  return keys;
}

TEST(CurveKeysTest, SamplesEachChannelBetweenTheRightKeys) {
  const struct {
    const char* what;
    int keyCount;  // few keys are scanned, many searched
    float time;
    // False only when the time lies before the first key or there are no keys; past the end the
    // last key's values hold.
    bool found;
    float channel0;
    float channel1;
  } cases[] = {
      {"before the first key", 4, -0.5f, false, 0, 0},
      {"on the first key", 4, 0, true, 0, 0},
      {"between keys of one curve", 4, 0.5f, true, 5, -0.5f},
      {"on a middle key", 4, 1, true, 10, -1},
      {"a stepped channel holds, a linear one moves", 4, 2.5f, true, 25, -2},
      {"on the last key", 4, 3, true, 30, -3},
      {"after the last key", 4, 7, true, 30, -3},
      {"many keys, between keys of one curve", 40, 1.25f, true, 12.5f, -1.25f},
      {"many keys, a stepped channel holds", 40, 30.5f, true, 305, -30},
      {"many keys, on a key", 40, 17, true, 170, -17},
      {"many keys, after the last", 40, 50, true, 390, -39},
      {"one key", 1, 3, true, 0, 0},
  };
  for (const auto& c : cases) {
    const CurveKeys keys = twoChannelKeys(c.keyCount);
    std::array<float, CurveKeys::kMaxChannels> out{};
    EXPECT_EQ(keys.sample(c.time, out), c.found) << c.what;
    // Without a key there is nothing to compare, so the channel values in such rows are mere
    // fillers.
    if (!c.found) continue;
    EXPECT_FLOAT_EQ(out[0], c.channel0) << c.what;
    EXPECT_FLOAT_EQ(out[1], c.channel1) << c.what;
  }
  std::array<float, CurveKeys::kMaxChannels> out{};
  EXPECT_FALSE(CurveKeys(2).sample(0, out)) << "no keys";
  // Comparisons with NaN are false, so a search built on them could end anywhere; the sample has
  // to settle on the last of the four keys.
  EXPECT_TRUE(twoChannelKeys(4).sample(std::numeric_limits<float>::quiet_NaN(), out));
  EXPECT_FLOAT_EQ(out[0], 30) << "NaN time: the last key";
}

// A bone moved from 0 to 100 over 2 s along a curve written in one of the file's forms.
float poseX(const std::string& version, const std::string& curve, float time) {
  // The curve text is spliced in after a comma and before the closing brace, so it must hold at
  // least one JSON member. That is why the linear case passes a plain "y": 0.
  const std::string json = R"({"skeleton": {"version": ")" + version + R"("},
    "bones": [{"name": "r"}],
    "animations": {"a": {"bones": {"r": {"translate": [
      {"time": 0, "x": 0, )" +
                           curve + R"(}, {"time": 2, "x": 100}]}}}}})";
  const eng::RefPtr<eng::SkeletonData> data = test::makeSkeletonData(json);
  // No case expects -1, so data that fails to load shows up as a wrong position and not as a null
  // access.
  if (data == nullptr) return -1;
  eng::Skeleton skeleton(data);
  data->findAnimation("a")->apply(skeleton, time, false, 1);
  return skeleton.getBones()[0].getX();
}

TEST(CurveTest, TimelineCurvesInEveryFileForm) {
  // The last three rows write the same easing in different ways. In the absolute form the control
  // times 0.6666667 and 1.3333333 are thirds of the 2 s span and the value 100 is the full change;
  // its second group of four belongs to y, which stays 0.
  const struct {
    const char* what;
    const char* version;
    const char* curve;
    float atHalf;
    float atQuarter;
  } cases[] = {
      {"linear", "3.8.99", R"("y": 0)", 50, 25},
      {"stepped", "3.8.99", R"("curve": "stepped")", 0, 0},
      {"unit-square list", "3.6.53", R"("curve": [0.3333333, 1, 0.6666667, 1])", 87.5f, 57.8125f},
      {"number with c2, c3, c4", "3.8.99",
       R"("curve": 0.3333333, "c2": 1, "c3": 0.6666667, "c4": 1)", 87.5f, 57.8125f},
      {"absolute time and value per channel", "4.1.17",
       R"("curve": [0.6666667, 100, 1.3333333, 100, 0.6666667, 0, 1.3333333, 0])", 87.5f, 57.8125f},
  };
  for (const auto& c : cases) {
    // The keys are 2 s apart, so 1.0 s is the half and 0.5 s the quarter.
    EXPECT_NEAR(poseX(c.version, c.curve, 1.0f), c.atHalf, 0.01) << c.what;
    EXPECT_NEAR(poseX(c.version, c.curve, 0.5f), c.atQuarter, 0.01) << c.what;
    EXPECT_NEAR(poseX(c.version, c.curve, 2.0f), 100, 1e-4) << c.what;
  }
  // Releases what the pool still holds from this test, so nothing is carried over into the next
  // one.
  eng::AutoreleasePool::getInstance().drain();
}

TEST(CurveTest, OlderFilesTurnTheShorterWayBetweenRotationKeys) {
  const auto rotationAtHalf = [](const std::string& version) {
    // Both keys give the turn under "angle" and "value", so the same text serves either version
    // and only the version string differs.
    const eng::RefPtr<eng::SkeletonData> data = test::makeSkeletonData(
        R"({"skeleton": {"version": ")" + version + R"("}, "bones": [{"name": "r"}],
            "animations": {"a": {"bones": {"r": {"rotate": [
              {"time": 0, "angle": 0, "value": 0}, {"time": 1, "angle": 270, "value": 270}]}}}}})");
    eng::Skeleton skeleton(data);
    data->findAnimation("a")->apply(skeleton, 0.5f, false, 1);
    return skeleton.getBones()[0].getRotation();
  };
  // From 0 to 270 the shorter way is -90, half of which is -45. The newer version takes the values
  // as written, so half is 135.
  EXPECT_NEAR(rotationAtHalf("3.8.99"), -45, 1e-3);
  EXPECT_NEAR(rotationAtHalf("4.0.64"), 135, 1e-3);
  eng::AutoreleasePool::getInstance().drain();
}

}  // namespace
