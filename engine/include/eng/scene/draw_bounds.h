#pragma once
// DrawBounds: where a node or a subtree draws, in some space — nowhere, within a rectangle,
// or possibly anywhere (particles, skeletons: never culled).

#include <cstdint>

#include "eng/base/affine_transform.h"
#include "eng/base/rect.h"

namespace eng {

class DrawBounds {
 public:
  enum class Kind : std::uint8_t { Nothing, Within, Anywhere };

  constexpr DrawBounds() = default;
  [[nodiscard]] static constexpr DrawBounds nothing() { return {}; }
  [[nodiscard]] static constexpr DrawBounds within(const Rect& rect) {
    return {Kind::Within, rect};
  }
  [[nodiscard]] static constexpr DrawBounds anywhere() { return {Kind::Anywhere, Rect::ZERO}; }

  [[nodiscard]] Kind getKind() const { return kind_; }
  // The rectangle of Within bounds.
  [[nodiscard]] const Rect& getRect() const { return rect_; }

  // Grows to hold `other` too.
  void add(const DrawBounds& other);
  // Of a union that holds `before`: whether the union with `before` replaced by `after` is
  // this one grown by `after` (true unless `before` reached an edge that `after` leaves).
  [[nodiscard]] bool staysWhenReplaced(const DrawBounds& before, const DrawBounds& after) const;
  // The bounds after the transform (the box around the transformed rectangle).
  [[nodiscard]] DrawBounds transformed(const AffineTransform& transform) const;
  // Whether nothing of it reaches into the view (touching an edge counts as inside). Inline:
  // a visit asks it of every child.
  [[nodiscard]] bool liesOutside(const Rect& view) const {
    return kind_ == Kind::Within ? !rect_.intersectsRect(view) : kind_ == Kind::Nothing;
  }

  bool operator==(const DrawBounds&) const = default;

 private:
  constexpr DrawBounds(Kind kind, const Rect& rect) : kind_(kind), rect_(rect) {}

  Kind kind_ = Kind::Nothing;
  Rect rect_;
};

}  // namespace eng
