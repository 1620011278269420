#pragma once
// ColorEffect: the colour effects a sprite can be drawn with, and the program of each.

#include <cstdint>

namespace eng {
class ShaderProgram;
}

enum class ColorEffect : std::uint8_t {
  None,                // the picture as it is (batches with plain sprites)
  Tint,                // towards the tint colour, keeping light and shade
  Greyscale,           // towards its luminance
  Sepia,               // towards an old photograph's brown
  BrightnessContrast,  // brightness added, contrast stretched about mid-grey
};

// The program that draws the effect, from the shader cache (built on first use); null
// (logged) when it does not build. None is the standard sprite program.
[[nodiscard]] eng::ShaderProgram* colorEffectProgram(ColorEffect effect);
