#pragma once
// The quads every fixture draws: count sprites laid out in a grid over the target, each
// showing one 32 px cell of a 256 px atlas, drawn 32 px wide or at another size. The floor
// and the engine fixtures draw the same quads, so their figures compare.

#include <cstdint>
#include <vector>

#include "eng/render/quad.h"

namespace bench {

inline constexpr int kSpriteSize = 32;  // an atlas cell, and the default drawn size
inline constexpr int kAtlasSize = 256;
inline constexpr int kTargetWidth = 768;
inline constexpr int kTargetHeight = 1363;

struct SpritePlacement {
  float x = 0.0f;  // centre in world (target) pixels
  float y = 0.0f;
  int cell = 0;        // which 32 px cell of the atlas
  float size = 32.0f;  // drawn width and height in pixels
};

[[nodiscard]] std::vector<SpritePlacement> layoutSprites(int count, int size);
// The cell's rectangle in normalised texture coordinates.
[[nodiscard]] eng::Rect cellUv(int cell);
[[nodiscard]] eng::Quad quadFor(const SpritePlacement& sprite);
// RGBA pixels of the atlas: each cell a different colour, with a lighter border.
[[nodiscard]] std::vector<std::uint8_t> atlasPixels();

}  // namespace bench
