#pragma once
// BlendFunc: the source and destination factors of GL blending (GL enum values).

namespace eng {

struct BlendFunc {
  unsigned src = 1;       // GL_ONE
  unsigned dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
  constexpr bool operator==(const BlendFunc&) const = default;

  // Colour already multiplied by alpha (the default for textures).
  static const BlendFunc ALPHA_PREMULTIPLIED;
  // Straight alpha.
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  static const BlendFunc ADDITIVE;
  // Blending off: the source replaces the destination.
  static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};

}  // namespace eng
