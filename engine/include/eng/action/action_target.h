#pragma once
// ActionTarget: what an action may read and change on the object it runs on.
// Nodes implement it; the action module knows nothing else of them, so it
// sits below the scene module.

#include <cstdint>

#include "eng/base/color.h"
#include "eng/base/ref.h"
#include "eng/base/vec2.h"

namespace eng {

class ActionTarget : public Ref {
 public:
  [[nodiscard]] virtual Vec2 getPosition() const = 0;
  virtual void setPosition(const Vec2& position) = 0;
  [[nodiscard]] virtual float getScaleX() const = 0;
  [[nodiscard]] virtual float getScaleY() const = 0;
  virtual void setScaleX(float scale) = 0;
  virtual void setScaleY(float scale) = 0;
  // Degrees, clockwise.
  [[nodiscard]] virtual float getRotation() const = 0;
  virtual void setRotation(float degrees) = 0;
  [[nodiscard]] virtual float getSkewX() const = 0;
  [[nodiscard]] virtual float getSkewY() const = 0;
  virtual void setSkewX(float degrees) = 0;
  virtual void setSkewY(float degrees) = 0;
  [[nodiscard]] virtual std::uint8_t getOpacity() const = 0;
  virtual void setOpacity(std::uint8_t opacity) = 0;
  [[nodiscard]] virtual Color3B getColor() const = 0;
  virtual void setColor(const Color3B& color) = 0;
  [[nodiscard]] virtual bool isVisible() const = 0;
  virtual void setVisible(bool visible) = 0;
  // Detaches the target from its parent; cleanup also stops its actions and timers.
  virtual void removeFromParentAndCleanup(bool cleanup) = 0;
};

}  // namespace eng
