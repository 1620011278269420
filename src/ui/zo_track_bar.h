#pragma once
// ZoTrackBar: a slider — a track, the part of it up to the value filled in, and a thumb.
// Pressing anywhere on it puts the value where the finger is, and dragging carries it
// along; a finger beyond either end holds the value at that end. The value-changed
// callback follows every change, from a finger or from code.

#include <functional>
#include <string>

#include "ui/zo_layer.h"

namespace eng {
class LayerColor;
class Sprite;
}  // namespace eng

class ZoTrackBar : public ZoLayer {
 public:
  using ValueChanged = std::function<void(ZoTrackBar*, float)>;
  static constexpr float kTrackThickness = 10.0f;

  // length: of the track in points; thumbFile: the thumb's image. Null with a log line when
  // the image cannot be loaded or the length is not positive.
  static ZoTrackBar* create(float length, const std::string& thumbFile) {
    return eng::createAutoreleased<ZoTrackBar>(length, thumbFile);
  }
  using ZoLayer::init;
  bool init(float length, const std::string& thumbFile);

  // The values at the left and right ends (0 and 1 at first); the value is bounded anew.
  void setRange(float minimum, float maximum);
  [[nodiscard]] float getMinimum() const { return minimum_; }
  [[nodiscard]] float getMaximum() const { return maximum_; }
  // Bounded to the range; calls back when it changed.
  void setValue(float value);
  [[nodiscard]] float getValue() const { return value_; }
  void setOnValueChanged(ValueChanged callback) { onValueChanged_ = std::move(callback); }
  void setTrackColors(const eng::Color3B& track, const eng::Color3B& filled);
  [[nodiscard]] float getTrackLength() const { return length_; }

  bool doEventTouchAble(eng::Node* node, ZoTouchEvent* event) override;
  void doEventMoving(eng::Node* node, ZoTouchEvent* event) override;
  ZoBase* clone(bool withTouch, bool withChildren) override;

 private:
  void setValueAtTouch(const ZoTouchEvent& event);
  void placeThumb();
  [[nodiscard]] float trackStart() const;

  float length_ = 0.0f;
  float minimum_ = 0.0f;
  float maximum_ = 1.0f;
  float value_ = 0.0f;
  std::string thumbFile_;
  eng::LayerColor* track_ = nullptr;   // a child
  eng::LayerColor* filled_ = nullptr;  // a child
  eng::Sprite* thumb_ = nullptr;       // a child
  ValueChanged onValueChanged_;
};
