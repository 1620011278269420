/*
 * Checks the easing functions against closed forms computed separately in double precision. A
 * table ties each curve's name, enumerator and function together, and one loop compares the
 * function with the closed form and with the tween dispatcher that selects by enumerator. The
 * remaining cases pin a few hand-computed values, the fallback for unknown enumerators and the
 * curves that take extra parameters.
 */
#include "eng/action/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace easing = eng::easing;
using eng::TweenType;

constexpr double kPi = 3.14159265358979323846;

// Closed forms written out on their own, in double precision.
double penner(TweenType type, double t) {
  // The first two set how far the back curves overshoot, with the larger one for the in-out form.
  // The last is the elastic period in units of t.
  const double s = 1.70158, s2 = s * 1.525, p = 0.3;
  // Four parabolas that meet at height 1, with low points at 0.75, 0.9375 and 0.984375 after the
  // first. For u = 0.5 the second applies: 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
  auto bounceOut = [](double u) {
    if (u < 1 / 2.75) return 7.5625 * u * u;
    if (u < 2 / 2.75) return 7.5625 * (u - 1.5 / 2.75) * (u - 1.5 / 2.75) + 0.75;
    if (u < 2.5 / 2.75) return 7.5625 * (u - 2.25 / 2.75) * (u - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (u - 2.625 / 2.75) * (u - 2.625 / 2.75) + 0.984375;
  };
  auto elasticIn = [&](double u) {
    // At u = 0 the formula below gives about -0.0005 and not 0, so the ends are returned as they
    // are.
    if (u == 0 || u == 1) return u;
    return -std::pow(2, 10 * (u - 1)) * std::sin((u - 1 - p / 4) * 2 * kPi / p);
  };
  switch (type) {
    case TweenType::Linear:
      return t;
    case TweenType::SineIn:
      return 1 - std::cos(t * kPi / 2);
    case TweenType::SineOut:
      return std::sin(t * kPi / 2);
    case TweenType::SineInOut:
      return -(std::cos(kPi * t) - 1) / 2;
    case TweenType::QuadIn:
      return t * t;
    case TweenType::QuadOut:
      return -t * (t - 2);
    case TweenType::QuadInOut:
      // The second half is the first one turned around the point (0.5, 0.5). At 0.25 the value is
      // 0.125, and at 0.75 it is 1 - 0.125 = 0.875.
      return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case TweenType::CubicIn:
      return t * t * t;
    case TweenType::CubicOut:
      return 1 - std::pow(1 - t, 3);
    case TweenType::CubicInOut:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case TweenType::QuartIn:
      return std::pow(t, 4);
    case TweenType::QuartOut:
      return 1 - std::pow(1 - t, 4);
    case TweenType::QuartInOut:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case TweenType::QuintIn:
      return std::pow(t, 5);
    case TweenType::QuintOut:
      return 1 - std::pow(1 - t, 5);
    case TweenType::QuintInOut:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case TweenType::ExpoIn:
      // The power alone would start at 2^-10, about 0.001, so zero has to be handled apart. The
      // out form has the same gap at 1.
      return t == 0 ? 0 : std::pow(2, 10 * t - 10);
    case TweenType::ExpoOut:
      return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case TweenType::ExpoInOut:
      if (t == 0 || t == 1) return t;
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case TweenType::CircleIn:
      return 1 - std::sqrt(1 - t * t);
    case TweenType::CircleOut:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case TweenType::CircleInOut:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case TweenType::ElasticIn:
      return elasticIn(t);
    case TweenType::ElasticOut:
      if (t == 0 || t == 1) return t;
      return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
    case TweenType::ElasticInOut: {
      if (t == 0 || t == 1) return t;
      // Rescales time to run from -1 to 1, so that both halves share one wave. The wave grows
      // while u is negative and dies down towards 1 afterwards, and both forms give 0.5 where they
      // meet.
      const double u = 2 * t - 1;
      const double wave = std::sin((u - p / 4) * 2 * kPi / p);
      return u < 0 ? -0.5 * std::pow(2, 10 * u) * wave : 0.5 * std::pow(2, -10 * u) * wave + 1;
    }
    case TweenType::BackIn:
      return t * t * ((s + 1) * t - s);
    case TweenType::BackOut:
      return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2);
    case TweenType::BackInOut:
      return t < 0.5 ? std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2) / 2
                     : (std::pow(2 * t - 2, 2) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    case TweenType::BounceIn:
      // The out curve with time and height both reversed, so at 0.5 it is 1 - 0.765625 = 0.234375.
      return 1 - bounceOut(1 - t);
    case TweenType::BounceOut:
      return bounceOut(t);
    case TweenType::BounceInOut:
      // Each half is a whole bounce at half size: at 0.25 this gives (1 - 0.765625) / 2 =
      // 0.1171875.
      return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
  }
  // Values that match no case fall through to here and come back unchanged, as in the linear
  // curve.
  return t;
}

struct Curve {
  std::string name;
  TweenType type;
  // A plain pointer to a one-argument function. A function that also takes a period does not
  // convert to it, even if the period has a default, so the elastic rows go through lambdas
  // without captures.
  float (*function)(float);
};

// Needs one row for each enumerator, which the size check after the loop enforces.
const std::vector<Curve> kCurves = {
    {"linear", TweenType::Linear, easing::linear},
    {"sineIn", TweenType::SineIn, easing::sineIn},
    {"sineOut", TweenType::SineOut, easing::sineOut},
    {"sineInOut", TweenType::SineInOut, easing::sineInOut},
    {"quadIn", TweenType::QuadIn, easing::quadIn},
    {"quadOut", TweenType::QuadOut, easing::quadOut},
    {"quadInOut", TweenType::QuadInOut, easing::quadInOut},
    {"cubicIn", TweenType::CubicIn, easing::cubicIn},
    {"cubicOut", TweenType::CubicOut, easing::cubicOut},
    {"cubicInOut", TweenType::CubicInOut, easing::cubicInOut},
    {"quartIn", TweenType::QuartIn, easing::quartIn},
    {"quartOut", TweenType::QuartOut, easing::quartOut},
    {"quartInOut", TweenType::QuartInOut, easing::quartInOut},
    {"quintIn", TweenType::QuintIn, easing::quintIn},
    {"quintOut", TweenType::QuintOut, easing::quintOut},
    {"quintInOut", TweenType::QuintInOut, easing::quintInOut},
    {"expoIn", TweenType::ExpoIn, easing::expoIn},
    {"expoOut", TweenType::ExpoOut, easing::expoOut},
    {"expoInOut", TweenType::ExpoInOut, easing::expoInOut},
    {"circleIn", TweenType::CircleIn, easing::circleIn},
    {"circleOut", TweenType::CircleOut, easing::circleOut},
    {"circleInOut", TweenType::CircleInOut, easing::circleInOut},
    {"elasticIn", TweenType::ElasticIn, [](float t) { return easing::elasticIn(t); }},
    {"elasticOut", TweenType::ElasticOut, [](float t) { return easing::elasticOut(t); }},
    {"elasticInOut", TweenType::ElasticInOut, [](float t) { return easing::elasticInOut(t); }},
    {"backIn", TweenType::BackIn, easing::backIn},
    {"backOut", TweenType::BackOut, easing::backOut},
    {"backInOut", TweenType::BackInOut, easing::backInOut},
    {"bounceIn", TweenType::BounceIn, easing::bounceIn},
    {"bounceOut", TweenType::BounceOut, easing::bounceOut},
    {"bounceInOut", TweenType::BounceInOut, easing::bounceInOut},
};

TEST(Easing, EveryCurveMatchesItsClosedFormAndIsExactAtTheEnds) {
  for (const Curve& curve : kCurves) {
    // The times lie in both halves and include 0.5, where the in-out curves change formula.
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.75f, 0.9f}) {
      // The closed form gets the same float widened to double, so the tolerance has to cover only
      // the rounding inside the float version.
      EXPECT_NEAR(curve.function(t), penner(curve.type, t), 2e-5) << curve.name << " at " << t;
      // Exact equality holds only if the dispatcher reaches the very same function with the same
      // parameters.
      EXPECT_EQ(eng::tween(curve.type, t), curve.function(t)) << curve.name << " at " << t;
    }
    // The ends are compared without tolerance, because an eased action starts and lands exactly
    // only if its curve does.
    EXPECT_EQ(curve.function(0.0f), 0.0f) << curve.name;
    EXPECT_EQ(curve.function(1.0f), 1.0f) << curve.name;
  }
  // Holds while the enumerators count up from 0 and BounceInOut is the last: 31 rows for the
  // values 0 to 30. A new curve placed before it without a row fails here.
  EXPECT_EQ(kCurves.size(), static_cast<std::size_t>(TweenType::BounceInOut) + 1);
}

TEST(Easing, ShapesAtChosenTimes) {
  struct Case {
    TweenType type;
    float t;
    float expected;
  };
  // The elastic value, for example, is 1 + 2^-2.5 * sin(210 degrees) = 1 - 0.0883883.
  const Case cases[] = {
      {TweenType::QuadIn, 0.5f, 0.25f},           {TweenType::QuadOut, 0.5f, 0.75f},
      {TweenType::CubicInOut, 0.25f, 0.0625f},    {TweenType::SineInOut, 0.5f, 0.5f},
      {TweenType::ExpoIn, 0.5f, 1.0f / 32.0f},    {TweenType::BounceOut, 0.5f, 0.765625f},
      {TweenType::CircleOut, 0.5f, 0.8660254f},   {TweenType::BackIn, 0.5f, -0.0876975f},
      {TweenType::ElasticOut, 0.25f, 0.9116117f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(eng::tween(c.type, c.t), c.expected, 1e-5) << static_cast<int>(c.type);
  }
}

TEST(Easing, OutOfRangeTweenTypesAreLinear) {
  // One past the last enumerator, and below one before the first. Both must give the time back
  // unchanged.
  EXPECT_EQ(eng::tween(static_cast<TweenType>(31), 0.3f), 0.3f);
  EXPECT_EQ(eng::tween(static_cast<TweenType>(-1), 0.3f), 0.3f);
}

TEST(Easing, RateAndParameterCurves) {
  EXPECT_NEAR(easing::rateIn(0.5f, 5.0f), 1.0f / 32.0f, 1e-7);
  // The out form raises to 1 / rate, here the square root of 0.25.
  EXPECT_NEAR(easing::rateOut(0.25f, 2.0f), 0.5f, 1e-7);
  // The first half is (2 * 0.25)^2 / 2 = 0.125, and the value at 0.75 below is its mirror image, 1
  // - 0.125.
  EXPECT_NEAR(easing::rateInOut(0.25f, 2.0f), 0.125f, 1e-7);
  EXPECT_NEAR(easing::rateInOut(0.75f, 2.0f), 0.875f, 1e-7);
  EXPECT_EQ(easing::rateInOut(1.0f, 1.5f), 1.0f);
  // A longer period swings less often: at t = 0.25 the default has passed its first peak.
  EXPECT_NE(easing::elasticOut(0.25f, 0.6f), easing::elasticOut(0.25f));
  EXPECT_EQ(easing::elasticOut(1.0f, 0.6f), 1.0f);
  EXPECT_NEAR(easing::bezier(0.5f, 0.0f, 1.0f, 1.0f, 1.0f), 0.875f, 1e-7);
  EXPECT_EQ(easing::bezier(1.0f, 0.0f, 0.3f, 0.9f, 1.0f), 1.0f);
}

}  // namespace
