/*
 * The easing curves map a progress t, normally 0 to 1, to an eased progress that starts at 0 and
 * ends at 1; some of them leave that range in between. Most families write out only an in curve
 * and derive the out and in-out forms from it by mirroring. tween picks a curve at run time by its
 * enum value, and nothing here keeps state between calls.
 */
#include "eng/action/easing.h"

#include <cmath>
#include <iterator>

#include "action/interpolation.h"
#include "eng/base/vec2.h"

namespace eng::easing {
namespace {

// Every curve below is built from an "in" curve that is exact at both ends.
float exactEnds(float t, float value) { return t == 0.0f || t == 1.0f ? t : value; }

// Turns a curve around the point (0.5, 0.5), so the out form ends the way the in form starts. With
// quadIn, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375. The same turn makes an in curve out of
// bounceOut.
template <class In>
float mirrored(float t, In in) {
  return 1.0f - in(1.0f - t);
}

// The in curve over the first half, mirrored over the second.
template <class In>
float inOut(float t, In in) {
  // At t = 0.5 the second half gives 1 - in(1) * 0.5, so the halves meet only if the in curve is
  // exactly 1 at its end. With quadIn, 0.25 gives 0.125 and 0.75 gives 0.875.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

// Needs no exactEnds, as pow gives exactly 0 and 1 at the ends for a positive exponent.
float powerIn(float t, int exponent) { return std::pow(t, static_cast<float>(exponent)); }

float backInWith(float t, float overshoot) {
  // For a positive overshoot the value is negative until t reaches overshoot / (overshoot + 1);
  // that is the pull back before the move.
  return exactEnds(t, t * t * ((overshoot + 1.0f) * t - overshoot));
}

// Penner's stronger pull for the in-out form.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

}  // namespace

float linear(float t) { return t; }

float rateIn(float t, float rate) { return exactEnds(t, std::pow(t, rate)); }
// This is the inverse of rateIn and not its mirror image: with rate 2, 0.25 gives 0.5, where
// mirroring would give 0.4375.
float rateOut(float t, float rate) { return exactEnds(t, std::pow(t, 1.0f / rate)); }
float rateInOut(float t, float rate) {
  return inOut(t, [rate](float u) { return rateIn(u, rate); });
}

float sineIn(float t) { return exactEnds(t, 1.0f - std::cos(t * kPi * 0.5f)); }
float sineOut(float t) { return mirrored(t, sineIn); }
float sineInOut(float t) { return inOut(t, sineIn); }

float quadIn(float t) { return powerIn(t, 2); }
float quadOut(float t) { return mirrored(t, quadIn); }
float quadInOut(float t) { return inOut(t, quadIn); }
float cubicIn(float t) { return powerIn(t, 3); }
float cubicOut(float t) { return mirrored(t, cubicIn); }
float cubicInOut(float t) { return inOut(t, cubicIn); }
float quartIn(float t) { return powerIn(t, 4); }
float quartOut(float t) { return mirrored(t, quartIn); }
float quartInOut(float t) { return inOut(t, quartIn); }
float quintIn(float t) { return powerIn(t, 5); }
float quintOut(float t) { return mirrored(t, quintIn); }
float quintInOut(float t) { return inOut(t, quintIn); }

// The bare power is 2^-10, about 0.001, at t = 0, so exactEnds is what makes the curve start at 0.
float expoIn(float t) { return exactEnds(t, std::exp2(10.0f * (t - 1.0f))); }
float expoOut(float t) { return mirrored(t, expoIn); }
float expoInOut(float t) { return inOut(t, expoIn); }

float circleIn(float t) { return exactEnds(t, 1.0f - std::sqrt(1.0f - t * t)); }
float circleOut(float t) { return mirrored(t, circleIn); }
float circleInOut(float t) { return inOut(t, circleIn); }

float elasticIn(float t, float period) {
  // A shift of a quarter period makes the product below exactly 1 in theory when u is 0, so the
  // swing arrives at its goal at t = 1. The period is a divisor and must not be 0.
  const float shift = period / 4.0f;
  const float u = t - 1.0f;
  return exactEnds(t, -std::exp2(10.0f * u) * std::sin((u - shift) * 2.0f * kPi / period));
}
float elasticOut(float t, float period) {
  return mirrored(t, [period](float u) { return elasticIn(u, period); });
}
float elasticInOut(float t, float period) {
  return inOut(t, [period](float u) { return elasticIn(u, period); });
}

float backIn(float t) { return backInWith(t, kBackOvershoot); }
float backOut(float t) { return mirrored(t, backIn); }
float backInOut(float t) {
  // inOut halves the in curve, its dip included, so backIn's own overshoot would pull back only
  // half as far here.
  return inOut(t, [](float u) { return backInWith(u, kBackInOutOvershoot); });
}

// Four pieces of one parabola, split at 1, 2 and 2.5 parts of 2.75. As kScale is 2.75 squared,
// neighbouring pieces meet at 1: at t = 2 / 2.75 the second piece has u = 0.5 / 2.75 and gives
// 0.25 + 0.75. Scale, centres and offsets must change together, or the curve jumps.
float bounceOut(float t) {
  constexpr float kScale = 7.5625f;
  constexpr float kSpan = 2.75f;
  float value = 0.0f;
  if (t < 1.0f / kSpan) {
    value = kScale * t * t;
  } else if (t < 2.0f / kSpan) {
    const float u = t - 1.5f / kSpan;
    value = kScale * u * u + 0.75f;
  } else if (t < 2.5f / kSpan) {
    const float u = t - 2.25f / kSpan;
    value = kScale * u * u + 0.9375f;
  } else {
    const float u = t - 2.625f / kSpan;
    value = kScale * u * u + 0.984375f;
  }
  return exactEnds(t, value);
}
float bounceIn(float t) { return mirrored(t, bounceOut); }
float bounceInOut(float t) { return inOut(t, bounceIn); }

float bezier(float t, float p0, float p1, float p2, float p3) {
  return detail::bezier(p0, p1, p2, p3, t);
}

}  // namespace eng::easing

namespace eng {

// The enum's value is the index into the table, so the order of the entries must follow TweenType
// exactly. The elastic entries are lambdas because a plain function pointer cannot carry the
// default period.
float tween(TweenType type, float t) {
  using Curve = float (*)(float);
  // clang-format off
  static constexpr Curve kCurves[] = {
      easing::linear,
      easing::sineIn,   easing::sineOut,   easing::sineInOut,
      easing::quadIn,   easing::quadOut,   easing::quadInOut,
      easing::cubicIn,  easing::cubicOut,  easing::cubicInOut,
      easing::quartIn,  easing::quartOut,  easing::quartInOut,
      easing::quintIn,  easing::quintOut,  easing::quintInOut,
      easing::expoIn,   easing::expoOut,   easing::expoInOut,
      easing::circleIn, easing::circleOut, easing::circleInOut,
      [](float u) { return easing::elasticIn(u); },
      [](float u) { return easing::elasticOut(u); },
      [](float u) { return easing::elasticInOut(u); },
      easing::backIn,   easing::backOut,   easing::backInOut,
      easing::bounceIn, easing::bounceOut, easing::bounceInOut,
  };
  // clang-format on
  const auto index = static_cast<int>(type);
  constexpr auto kCount = static_cast<int>(std::size(kCurves));
  // A value outside the table falls back to linear progress.
  return index >= 0 && index < kCount ? kCurves[index](t) : t;
}

}  // namespace eng
