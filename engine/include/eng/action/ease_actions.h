#pragma once
// Easing wrappers: an ActionEase runs an interval action with its progress
// passed through an easing curve. The named wrappers (EaseSineIn, EaseIn with
// a rate, EaseElasticOut with a period, EaseBezierAction, ...) create one:
//   runAction(EaseBackOut::create(MoveTo::create(0.2f, p)))
// The reverse of an eased action is the reversed action on the mirrored
// curve 1 - f(1 - t), which walks exactly back along the same path.

#include <functional>

#include "eng/action/action_interval.h"
#include "eng/action/easing.h"
#include "eng/base/ref_ptr.h"

namespace eng {

using EasingCurve = std::function<float(float)>;

class ActionEase : public ActionInterval {
 public:
  // Null when the action is null or the curve empty.
  static ActionEase* create(ActionInterval* action, EasingCurve curve);
  bool init(ActionInterval* action, EasingCurve curve);
  [[nodiscard]] ActionEase* clone() const override;
  // Null when the action has no reverse.
  [[nodiscard]] ActionEase* reverse() const override;

  void startWithTarget(ActionTarget* target) override;
  void stop() override;
  void update(float t) override;

  [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }

 private:
  RefPtr<ActionInterval> inner_;
  EasingCurve curve_;
};

// A wrapper on a fixed curve.
template <float (*kCurve)(float)>
struct EaseCurve {
  static ActionEase* create(ActionInterval* action) { return ActionEase::create(action, kCurve); }
};

// A wrapper on a curve with a rate.
template <float (*kCurve)(float, float)>
struct EaseRateCurve {
  static ActionEase* create(ActionInterval* action, float rate) {
    return ActionEase::create(action, [rate](float t) { return kCurve(t, rate); });
  }
};

// A wrapper on an elastic curve with a period.
template <float (*kCurve)(float, float)>
struct EaseElasticCurve {
  static ActionEase* create(ActionInterval* action, float period = easing::kElasticPeriod) {
    return ActionEase::create(action, [period](float t) { return kCurve(t, period); });
  }
};

using EaseIn = EaseRateCurve<&easing::rateIn>;
using EaseOut = EaseRateCurve<&easing::rateOut>;
using EaseInOut = EaseRateCurve<&easing::rateInOut>;
using EaseSineIn = EaseCurve<&easing::sineIn>;
using EaseSineOut = EaseCurve<&easing::sineOut>;
using EaseSineInOut = EaseCurve<&easing::sineInOut>;
using EaseQuadIn = EaseCurve<&easing::quadIn>;
using EaseQuadOut = EaseCurve<&easing::quadOut>;
using EaseQuadInOut = EaseCurve<&easing::quadInOut>;
using EaseCubicIn = EaseCurve<&easing::cubicIn>;
using EaseCubicOut = EaseCurve<&easing::cubicOut>;
using EaseCubicInOut = EaseCurve<&easing::cubicInOut>;
using EaseQuartIn = EaseCurve<&easing::quartIn>;
using EaseQuartOut = EaseCurve<&easing::quartOut>;
using EaseQuartInOut = EaseCurve<&easing::quartInOut>;
using EaseQuintIn = EaseCurve<&easing::quintIn>;
using EaseQuintOut = EaseCurve<&easing::quintOut>;
using EaseQuintInOut = EaseCurve<&easing::quintInOut>;
using EaseExpoIn = EaseCurve<&easing::expoIn>;
using EaseExpoOut = EaseCurve<&easing::expoOut>;
using EaseExpoInOut = EaseCurve<&easing::expoInOut>;
using EaseCircleIn = EaseCurve<&easing::circleIn>;
using EaseCircleOut = EaseCurve<&easing::circleOut>;
using EaseCircleInOut = EaseCurve<&easing::circleInOut>;
using EaseElasticIn = EaseElasticCurve<&easing::elasticIn>;
using EaseElasticOut = EaseElasticCurve<&easing::elasticOut>;
using EaseElasticInOut = EaseElasticCurve<&easing::elasticInOut>;
using EaseBackIn = EaseCurve<&easing::backIn>;
using EaseBackOut = EaseCurve<&easing::backOut>;
using EaseBackInOut = EaseCurve<&easing::backInOut>;
using EaseBounceIn = EaseCurve<&easing::bounceIn>;
using EaseBounceOut = EaseCurve<&easing::bounceOut>;
using EaseBounceInOut = EaseCurve<&easing::bounceInOut>;

// A wrapper on a custom cubic Bezier curve through four values; use p0 = 0
// and p3 = 1 for a curve that starts and ends where the action does.
struct EaseBezierAction {
  static ActionEase* create(ActionInterval* action, float p0, float p1, float p2, float p3);
};

// A wrapper on the curve of a tween type.
struct EaseTween {
  static ActionEase* create(ActionInterval* action, TweenType type);
};

}  // namespace eng
