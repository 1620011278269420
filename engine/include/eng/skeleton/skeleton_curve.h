#pragma once
// SkeletonCurve: how a keyed value moves from one key to the next: linearly, held until the next
// key (stepped), or along a cubic Bezier from (0, 0) to (1, 1) with two control points.

#include <cstdint>

namespace eng {

class SkeletonCurve {
 public:
  enum class Type : std::uint8_t { Linear, Stepped, Bezier };

  constexpr SkeletonCurve() = default;
  [[nodiscard]] static constexpr SkeletonCurve linear() { return {}; }
  [[nodiscard]] static constexpr SkeletonCurve stepped() {
    return SkeletonCurve(Type::Stepped, 0, 0, 1, 1);
  }
  // Control points in the unit square; x values outside 0..1 are clamped so the curve stays
  // a function of time.
  [[nodiscard]] static SkeletonCurve bezier(float cx1, float cy1, float cx2, float cy2);

  // The share of the change reached at `percent` (0..1) of the time between the keys.
  // Inline: every posed frame asks it of every keyed channel, and most curves are linear.
  [[nodiscard]] float apply(float percent) const {
    switch (type_) {
      case Type::Linear:
        return percent;
      case Type::Stepped:
        return percent >= 1 ? 1.0f : 0.0f;
      case Type::Bezier:
        break;
    }
    return applyBezier(percent);
  }
  [[nodiscard]] Type getType() const { return type_; }
  constexpr bool operator==(const SkeletonCurve&) const = default;

 private:
  constexpr SkeletonCurve(Type type, float cx1, float cy1, float cx2, float cy2)
      : type_(type), cx1_(cx1), cy1_(cy1), cx2_(cx2), cy2_(cy2) {}
  [[nodiscard]] float applyBezier(float percent) const;

  Type type_ = Type::Linear;
  float cx1_ = 0, cy1_ = 0, cx2_ = 1, cy2_ = 1;
};

}  // namespace eng
