/*
 * Keeps a value within a range and shows it as the thumb's position and the length of the filled
 * strip. Touches are converted to a value and go through setValue, the same path as calls from
 * code, so clamping, redrawing and the callback happen in one place.
 */
#include "ui/zo_track_bar.h"

#include <algorithm>
#include <cmath>

#include "eng/event/touch.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/sprite.h"
#include "ui/zo_touch_event.h"

namespace {

constexpr eng::Color4B kTrackColor(70, 80, 100, 255);
constexpr eng::Color4B kFilledColor(255, 196, 60, 255);

}  // namespace

bool ZoTrackBar::init(float length, const std::string& thumbFile) {
  // The finite test is needed because NaN would pass the comparison with 0.
  if (!std::isfinite(length) || length <= 0.0f || !ZoLayer::init()) return false;
  thumb_ = eng::Sprite::create(thumbFile);
  if (thumb_ == nullptr) return false;
  length_ = length;
  thumbFile_ = thumbFile;
  const eng::Size thumb = thumb_->getContentSize();
  const float height = std::max(thumb.height, kTrackThickness);
  // The extra thumb width leaves half a thumb at each end. A track of 200 with a thumb of 40 makes
  // the node 240 wide, and the thumb's centre runs from 20 to 220.
  setContentSize({length + thumb.width, height});
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  const float trackY = (height - kTrackThickness) * 0.5f;
  track_ = eng::LayerColor::create(kTrackColor, length, kTrackThickness);
  filled_ = eng::LayerColor::create(kFilledColor, 0.0f, kTrackThickness);
  if (track_ == nullptr || filled_ == nullptr) return false;
  track_->setPosition(trackStart(), trackY);
  filled_->setPosition(trackStart(), trackY);
  addChild(track_);
  addChild(filled_);
  addChild(thumb_);
  setClickAble(true);
  setMoveAble(true);
  // Both axes are off although moving is on: a drag should change the value through doEventMoving,
  // not carry the whole bar along.
  setHorizontalMove(false);
  setVerticalMove(false);
  setTouchSwallowsTouches(true);
  placeThumb();
  return true;
}

float ZoTrackBar::trackStart() const { return thumb_->getContentSize().width * 0.5f; }

void ZoTrackBar::setRange(float minimum, float maximum) {
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
  minimum_ = std::min(minimum, maximum);
  maximum_ = std::max(minimum, maximum);
  const float before = value_;
  value_ = std::clamp(value_, minimum_, maximum_);
  // Needed even when the value stays the same, since its share of the new range may differ.
  placeThumb();
  if (value_ != before && onValueChanged_) onValueChanged_(this, value_);
}

void ZoTrackBar::setValue(float value) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, minimum_, maximum_);
  // An unchanged value ends here without a callback, so a callback that sets the same value again
  // does not recurse.
  if (value == value_) return;
  value_ = value;
  placeThumb();
  if (onValueChanged_) onValueChanged_(this, value_);
}

void ZoTrackBar::setTrackColors(const eng::Color3B& track, const eng::Color3B& filled) {
  track_->setColor(track);
  filled_->setColor(filled);
}

void ZoTrackBar::placeThumb() {
  const float span = maximum_ - minimum_;
  // A value of 3 in a range of 2 to 6 on a track of 200 lies 50 along. An empty range puts the
  // thumb at the left end and avoids dividing by zero.
  const float along = span > 0.0f ? (value_ - minimum_) / span * length_ : 0.0f;
  filled_->setContentSize({along, kTrackThickness});
  thumb_->setPosition(trackStart() + along, getContentSize().height * 0.5f);
}

void ZoTrackBar::setValueAtTouch(const ZoTouchEvent& event) {
  if (event.touch == nullptr) return;
  const float x = eng::convertTouchToNodeSpace(*this, *event.touch).x - trackStart();
  // The inverse of placeThumb: 150 along a track of 200 is 0.75, which in a range of 0 to 4 gives
  // 3.
  const float fraction = std::clamp(x / length_, 0.0f, 1.0f);
  setValue(minimum_ + fraction * (maximum_ - minimum_));
}

bool ZoTrackBar::doEventTouchAble(eng::Node* node, ZoTouchEvent* event) {
  // A touch the base class refuses must not change the value.
  if (!ZoLayer::doEventTouchAble(node, event)) return false;
  setValueAtTouch(*event);
  return true;
}

void ZoTrackBar::doEventMoving(eng::Node* node, ZoTouchEvent* event) {
  setValueAtTouch(*event);
  ZoLayer::doEventMoving(node, event);
}

ZoBase* ZoTrackBar::clone(bool withTouch, bool /*withChildren*/) {
  ZoTrackBar* copy = create(length_, thumbFile_);
  if (copy == nullptr) return nullptr;
  copyProperties(this, copy, withTouch);
  // The range comes first, because setValue would clamp to the initial 0 to 1. The callback is not
  // copied, so neither call notifies the original's listener.
  copy->setRange(minimum_, maximum_);
  copy->setValue(value_);
  copy->track_->setColor(track_->getColor());
  copy->filled_->setColor(filled_->getColor());
  return copy;
}
