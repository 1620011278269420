#pragma once
// Quad geometry shared by the node kinds that draw textured quads: texture corners of
// a (possibly rotated) image rectangle, flips, vertex colours, and quads placed by a
// model-view transform.

#include <array>
#include <cstdint>

#include "eng/base/color.h"
#include "eng/base/mat4.h"
#include "eng/base/rect.h"
#include "eng/render/blend_func.h"
#include "eng/render/quad.h"

namespace eng {

// Texture coordinates of the corners bl, br, tl, tr.
struct QuadTexCoords {
  std::array<std::uint16_t, 4> u{};
  std::array<std::uint16_t, 4> v{};
};

// Where an image sits in its texture: `rect` is its origin in texture pixels (first row
// up) and its unrotated size; a rotated image is stored turned 90 degrees clockwise.
struct ImagePlacement {
  Size texturePixels;
  Rect rect;
  bool rotated = false;
};

// The corners of `part` of the image (image pixels, origin top-left, y down).
[[nodiscard]] QuadTexCoords texCoordsFor(const ImagePlacement& placement, const Rect& part);
// The whole image.
[[nodiscard]] QuadTexCoords texCoordsFor(const ImagePlacement& placement);
// The corners of a normalised texture rectangle (origin at the first row).
[[nodiscard]] QuadTexCoords texCoordsForUv(const Rect& uv);
// Mirrors the corners left-right and/or top-bottom.
void flipTexCoords(QuadTexCoords& coords, bool flipX, bool flipY);

// a * b / 255, rounded: one colour or opacity channel scaled by another.
[[nodiscard]] constexpr std::uint8_t multiplyChannels(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// The colour the vertices carry: premultiplied when the blend expects it (source GL_ONE).
[[nodiscard]] Color4B vertexColor(const Color3B& color, std::uint8_t opacity, BlendFunc blend);
// The blend function that draws a texture correctly by default.
[[nodiscard]] BlendFunc defaultBlendFor(bool premultipliedTexture);

class ShaderProgram;
// The textured program: the standard one, or the greyscale one for a greyed node.
[[nodiscard]] ShaderProgram* texturedProgram(bool grey);

// A quad over `local` (node space) placed by modelView, one colour.
[[nodiscard]] Quad transformedQuad(const Mat4& modelView, const Rect& local,
                                   const QuadTexCoords& coords, Color4B color);
// The parts of a quad on their own, for drawables that keep one and update what changed:
// the corners of `local` placed by modelView (a 2D affine map), the texture coordinates,
// the colour of all four vertices.
void placeQuadCorners(Quad& quad, const Mat4& modelView, const Rect& local);
void setQuadTexCoords(Quad& quad, const QuadTexCoords& coords);
void setQuadColor(Quad& quad, Color4B color);

}  // namespace eng
