/*
 * The sprite grid and the atlas are computed here from arithmetic alone, so equal arguments give
 * equal scenes. layoutSprites() assigns each sprite a centre and an atlas cell, and quadFor()
 * turns such a placement into a quad through cellUv(). atlasPixels() paints the cells in the same
 * row-by-row numbering that cellUv() reads, so the two must change together.
 */
#include "sprite_layout.h"

#include <cmath>

namespace bench {
namespace {

constexpr int kCellsPerRow = kAtlasSize / kSpriteSize;

}  // namespace

// Needs count of at least 1, because columns is a divisor. A count of 10 gives 4 columns and (10 +
// 3) / 4 = 3 rows.
std::vector<SpritePlacement> layoutSprites(int count, int size) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + columns - 1) / columns;
  // Taking size off first keeps every sprite wholly inside the target.
  const float stepX = static_cast<float>(kTargetWidth - size) / static_cast<float>(columns);
  const float stepY = static_cast<float>(kTargetHeight - size) / static_cast<float>(rows);
  const float half = static_cast<float>(size) / 2.0f;
  std::vector<SpritePlacement> sprites;
  sprites.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    sprites.push_back({half + stepX * static_cast<float>(i % columns),
                       half + stepY * static_cast<float>(i / columns),
                       i % (kCellsPerRow * kCellsPerRow), static_cast<float>(size)});
  }
  return sprites;
}

eng::Rect cellUv(int cell) {
  const float size = static_cast<float>(kSpriteSize) / kAtlasSize;
  return {static_cast<float>(cell % kCellsPerRow) * size,
          static_cast<float>(cell / kCellsPerRow) * size, size, size};
}

eng::Quad quadFor(const SpritePlacement& sprite) {
  const float half = sprite.size / 2.0f;
  return eng::Quad::fromRect(eng::Rect(sprite.x - half, sprite.y - half, sprite.size, sprite.size),
                             cellUv(sprite.cell), eng::Color4B{255, 255, 255, 255});
}

std::vector<std::uint8_t> atlasPixels() {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(kAtlasSize * kAtlasSize * 4));
  for (int y = 0; y < kAtlasSize; ++y) {
    for (int x = 0; x < kAtlasSize; ++x) {
      // Neighbouring cells differ in colour: cell 3 is (111, 17, 159), since 273 and 159 are taken
      // modulo 256.
      const int cell = (y / kSpriteSize) * kCellsPerRow + x / kSpriteSize;
      const bool border = x % kSpriteSize < 2 || y % kSpriteSize < 2;
      const auto shade = [border](int v) { return static_cast<std::uint8_t>(border ? 255 : v); };
      pixels.insert(pixels.end(),
                    {shade(cell * 37 % 256), shade(cell * 91 % 256), shade(cell * 53 % 256), 255});
    }
  }
  return pixels;
}

}  // namespace bench
