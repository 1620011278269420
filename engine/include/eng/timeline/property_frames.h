#pragma once
// The key frames of a widget's plain properties. The continuous ones
// (position, scale, rotation skew, anchor point, colour, opacity) ease towards
// the next frame of the same kind; the discrete ones (visibility, z-order)
// switch when the frame is entered.

#include <cstdint>

#include "eng/base/color.h"
#include "eng/base/vec2.h"
#include "eng/timeline/frame.h"

namespace eng {

// The value at t of the way from `from` to `to` (t may leave 0..1 for
// overshooting curves; colours and opacity are clamped to their range).
[[nodiscard]] Vec2 interpolate(const Vec2& from, const Vec2& to, float t);
[[nodiscard]] Color3B interpolate(const Color3B& from, const Color3B& to, float t);
[[nodiscard]] std::uint8_t interpolate(std::uint8_t from, std::uint8_t to, float t);

// A frame holding a value of type T. Derived kinds say how T reaches the node
// (assign) and whether it eases (kEases).
template <class Derived, class T>
class ValueFrame : public Frame {
 public:
  static Derived* create() { return createAutoreleased<Derived>(); }
  bool init() { return true; }
  [[nodiscard]] Frame* clone() const override {
    Derived* copy = create();
    if (copy == nullptr) return nullptr;
    copyFrameInto(*copy);
    copy->value_ = value_;
    return copy;
  }
  void onEnter(Frame* next, int /*currentFrameIndex*/) override {
    const auto* following = dynamic_cast<const Derived*>(next);
    target_ = following != nullptr ? following->value_ : value_;
    if (Node* node = getNode()) Derived::assign(*node, value_);
  }

  [[nodiscard]] const T& getValue() const { return value_; }
  void setValue(const T& value) { value_ = value; }

 protected:
  void onApply(float eased) override {
    if constexpr (Derived::kEases) {
      if (Node* node = getNode()) Derived::assign(*node, interpolate(value_, target_, eased));
    }
  }

 private:
  T value_{};
  T target_{};  // the next frame's value while this one is entered
};

class PositionFrame : public ValueFrame<PositionFrame, Vec2> {
 public:
  static constexpr bool kEases = true;
  [[nodiscard]] Vec2 getPosition() const { return getValue(); }
  void setPosition(const Vec2& position) { setValue(position); }
  static void assign(Node& node, const Vec2& value);
};

class ScaleFrame : public ValueFrame<ScaleFrame, Vec2> {
 public:
  static constexpr bool kEases = true;
  static void assign(Node& node, const Vec2& value);
};

// Rotation skew X and Y in degrees (equal values rotate).
class RotationSkewFrame : public ValueFrame<RotationSkewFrame, Vec2> {
 public:
  static constexpr bool kEases = true;
  static void assign(Node& node, const Vec2& value);
};

class AnchorPointFrame : public ValueFrame<AnchorPointFrame, Vec2> {
 public:
  static constexpr bool kEases = true;
  static void assign(Node& node, const Vec2& value);
};

class ColorFrame : public ValueFrame<ColorFrame, Color3B> {
 public:
  static constexpr bool kEases = true;
  static void assign(Node& node, const Color3B& value);
};

class AlphaFrame : public ValueFrame<AlphaFrame, std::uint8_t> {
 public:
  static constexpr bool kEases = true;
  static void assign(Node& node, const std::uint8_t& value);
};

// Visibility switches at the frame; it does not ease.
class VisibleFrame : public ValueFrame<VisibleFrame, bool> {
 public:
  static constexpr bool kEases = false;
  static void assign(Node& node, const bool& value);
};

// Local z-order switches at the frame; it does not ease.
class ZOrderFrame : public ValueFrame<ZOrderFrame, int> {
 public:
  static constexpr bool kEases = false;
  static void assign(Node& node, const int& value);
};

}  // namespace eng
