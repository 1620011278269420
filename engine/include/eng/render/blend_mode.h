#pragma once
// BlendMode: the ways a premultiplied picture can be laid over what is already drawn, as the
// blend function that does each.

#include "eng/render/blend_func.h"

namespace eng {

enum class BlendMode {
  Normal,    // source over destination
  Additive,  // source + destination: glows and light
  Multiply,  // source x destination: shadows, colour filters
  Screen,    // 1 - (1 - source) x (1 - destination): lightens without burning out
};

// The blend function of a mode for a source with premultiplied colour.
[[nodiscard]] constexpr BlendFunc blendFuncFor(BlendMode mode) {
  constexpr unsigned kOne = 1;
  constexpr unsigned kOneMinusSrcColor = 0x0301;
  constexpr unsigned kOneMinusSrcAlpha = 0x0303;
  constexpr unsigned kDstColor = 0x0306;
  switch (mode) {
    case BlendMode::Additive:
      return {kOne, kOne};
    case BlendMode::Multiply:
      // Where the source is transparent the destination stays as it is.
      return {kDstColor, kOneMinusSrcAlpha};
    case BlendMode::Screen:
      return {kOne, kOneMinusSrcColor};
    case BlendMode::Normal:
      break;
  }
  return BlendFunc::ALPHA_PREMULTIPLIED;
}

}  // namespace eng
