/*
 * Fades opacity and tints colour over time. An action is created with only its goal, an end value
 * or deltas; the start value is read from the target when it starts, and each update sets a mix of
 * start and end. Clones are therefore built from the goal alone and take their start from
 * whichever target they run on. The actions must be started before update, which writes to the
 * bound target.
 */
#include "eng/action/color_actions.h"

#include "action/interpolation.h"
#include "eng/action/action_target.h"

namespace eng {
namespace {

std::uint8_t addClamped(std::uint8_t value, std::int16_t delta) {
  // Adding in float keeps sums outside the byte range intact until toByte: 240 + 40 is 280 here,
  // where a byte would wrap to 24.
  return detail::toByte(static_cast<float>(value) + static_cast<float>(delta));
}

}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
  setDuration(duration);
  end_ = opacity;
  return true;
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) { getTarget()->setOpacity(detail::mixByte(start_, end_, t)); }

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(getDuration()); }
// Only the duration carries over: the reverse is a plain FadeOut, not a return to the opacity the
// target had before.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
  setDuration(duration);
  end_ = color;
  return true;
}

TintTo* TintTo::clone() const { return create(getDuration(), end_); }

void TintTo::startWithTarget(ActionTarget* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) { getTarget()->setColor(detail::mix(start_, end_, t)); }

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                       std::int16_t deltaBlue) {
  return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                  std::int16_t deltaBlue) {
  setDuration(duration);
  deltaRed_ = deltaRed;
  deltaGreen_ = deltaGreen;
  deltaBlue_ = deltaBlue;
  return true;
}

TintBy* TintBy::clone() const { return create(getDuration(), deltaRed_, deltaGreen_, deltaBlue_); }

TintBy* TintBy::reverse() const {
  // Negating an int16_t yields an int, hence the cast back.
  const auto negate = [](std::int16_t value) { return static_cast<std::int16_t>(-value); };
  return create(getDuration(), negate(deltaRed_), negate(deltaGreen_), negate(deltaBlue_));
}

void TintBy::startWithTarget(ActionTarget* target) {
  // This must run first, as it reads the start colour that the end is computed from. The end is
  // worked out anew on each start, so running the action again adds the deltas to the colour
  // reached by then.
  TintTo::startWithTarget(target);
  const Color3B start = getStartColor();
  setEndColor({addClamped(start.r, deltaRed_), addClamped(start.g, deltaGreen_),
               addClamped(start.b, deltaBlue_)});
}

}  // namespace eng
