/*
 * Blends property values and writes them to a node: the interpolate overloads work out a value
 * between two key frames, and each assign passes a value to the matching setters of the node.
 * Vectors blend per component in float, while colour channels and opacity share one rounding byte
 * blend.
 */
#include "eng/timeline/property_frames.h"

#include <algorithm>
#include <cmath>

#include "eng/scene/node.h"

namespace eng {
namespace {

float mix(float from, float to, float t) { return from + (to - from) * t; }

// An overshooting easing can put t outside 0 to 1, so the float is clamped before the cast, which
// is undefined for values a byte cannot hold. From 200 to 250 at t = 1.2 gives 260, stored as 255.
std::uint8_t mixByte(std::uint8_t from, std::uint8_t to, float t) {
  const float value = std::round(mix(static_cast<float>(from), static_cast<float>(to), t));
  return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

Vec2 interpolate(const Vec2& from, const Vec2& to, float t) {
  return {mix(from.x, to.x, t), mix(from.y, to.y, t)};
}

Color3B interpolate(const Color3B& from, const Color3B& to, float t) {
  return {mixByte(from.r, to.r, t), mixByte(from.g, to.g, t), mixByte(from.b, to.b, t)};
}

std::uint8_t interpolate(std::uint8_t from, std::uint8_t to, float t) {
  return mixByte(from, to, t);
}

void PositionFrame::assign(Node& node, const Vec2& value) { node.setPosition(value); }

void ScaleFrame::assign(Node& node, const Vec2& value) { node.setScale(value.x, value.y); }

void RotationSkewFrame::assign(Node& node, const Vec2& value) {
  node.setRotationSkewX(value.x);
  node.setRotationSkewY(value.y);
}

void AnchorPointFrame::assign(Node& node, const Vec2& value) { node.setAnchorPoint(value); }

void ColorFrame::assign(Node& node, const Color3B& value) { node.setColor(value); }

void AlphaFrame::assign(Node& node, const std::uint8_t& value) { node.setOpacity(value); }

void VisibleFrame::assign(Node& node, const bool& value) { node.setVisible(value); }

void ZOrderFrame::assign(Node& node, const int& value) { node.setLocalZOrder(value); }

}  // namespace eng
