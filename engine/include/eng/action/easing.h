#pragma once
// Easing curves: functions of progress t in 0..1 that start at exactly 0 and
// end at exactly 1 (elastic, back and bounce may leave 0..1 in between).
// `tween(type, t)` evaluates the curve of a tween type; layout timelines map
// their file codes onto TweenType.

namespace eng {

// clang-format off
enum class TweenType : int {
  Linear = 0,
  SineIn, SineOut, SineInOut,           // 1-3
  QuadIn, QuadOut, QuadInOut,           // 4-6
  CubicIn, CubicOut, CubicInOut,        // 7-9
  QuartIn, QuartOut, QuartInOut,        // 10-12
  QuintIn, QuintOut, QuintInOut,        // 13-15
  ExpoIn, ExpoOut, ExpoInOut,           // 16-18
  CircleIn, CircleOut, CircleInOut,     // 19-21
  ElasticIn, ElasticOut, ElasticInOut,  // 22-24
  BackIn, BackOut, BackInOut,           // 25-27
  BounceIn, BounceOut, BounceInOut,     // 28-30
};
// clang-format on

// The curve of the tween type at t (0 to 1); types outside the list are linear.
[[nodiscard]] float tween(TweenType type, float t);

namespace easing {

inline constexpr float kElasticPeriod = 0.3f;  // one swing, as a fraction of the run
inline constexpr float kBackOvershoot = 1.70158f;

[[nodiscard]] float linear(float t);

// Rate curves: in = t^rate, out = t^(1/rate), in-out = in for the first half,
// mirrored for the second.
[[nodiscard]] float rateIn(float t, float rate);
[[nodiscard]] float rateOut(float t, float rate);
[[nodiscard]] float rateInOut(float t, float rate);

[[nodiscard]] float sineIn(float t);
[[nodiscard]] float sineOut(float t);
[[nodiscard]] float sineInOut(float t);
[[nodiscard]] float quadIn(float t);
[[nodiscard]] float quadOut(float t);
[[nodiscard]] float quadInOut(float t);
[[nodiscard]] float cubicIn(float t);
[[nodiscard]] float cubicOut(float t);
[[nodiscard]] float cubicInOut(float t);
[[nodiscard]] float quartIn(float t);
[[nodiscard]] float quartOut(float t);
[[nodiscard]] float quartInOut(float t);
[[nodiscard]] float quintIn(float t);
[[nodiscard]] float quintOut(float t);
[[nodiscard]] float quintInOut(float t);
[[nodiscard]] float expoIn(float t);
[[nodiscard]] float expoOut(float t);
[[nodiscard]] float expoInOut(float t);
[[nodiscard]] float circleIn(float t);
[[nodiscard]] float circleOut(float t);
[[nodiscard]] float circleInOut(float t);
// Springs around the end (out) or the start (in); `period` is the length of
// one swing as a fraction of the run.
[[nodiscard]] float elasticIn(float t, float period = kElasticPeriod);
[[nodiscard]] float elasticOut(float t, float period = kElasticPeriod);
[[nodiscard]] float elasticInOut(float t, float period = kElasticPeriod);
// Pulls back before moving (in) or overshoots the end (out).
[[nodiscard]] float backIn(float t);
[[nodiscard]] float backOut(float t);
[[nodiscard]] float backInOut(float t);
[[nodiscard]] float bounceIn(float t);
[[nodiscard]] float bounceOut(float t);
[[nodiscard]] float bounceInOut(float t);

// Cubic Bezier in t through the four values (the curve starts at p0 and ends at p3).
[[nodiscard]] float bezier(float t, float p0, float p1, float p2, float p3);

}  // namespace easing
}  // namespace eng
