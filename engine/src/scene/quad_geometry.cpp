/*
 * Turns an image's place in a texture, a node-space rectangle and a transform into textured quads.
 * Pixel corners pass through imageToTexture, which undoes a stored rotation and normalises, and
 * then through toTexCoord into the integer form that vertices carry. Corner arrays run bl, br, tl,
 * tr throughout, and both the flips and setQuadTexCoords rely on that order. transformedQuad
 * builds a quad in one go from the same three setters that a caller can use singly to refresh a
 * kept quad.
 */
#include "scene/quad_geometry.h"

#include <utility>

#include "eng/render/shader_cache.h"

namespace eng {
namespace {

constexpr unsigned kGlOne = 1;

// An image point (pixels, y down from the image's top) in normalised texture coordinates.
Vec2 imageToTexture(const ImagePlacement& placement, float x, float y) {
  // The rect keeps the unrotated size, so a turned 30 x 10 image fills a block 10 wide and 30
  // high. Its corner (0, 0) lands at minX + 10, minY, and its corner (30, 10) at minX, minY + 30.
  const Rect& r = placement.rect;
  // Turned clockwise: the image's left column runs along the top row of the stored block.
  const Vec2 pixel = placement.rotated ? Vec2(r.getMinX() + r.size.height - y, r.getMinY() + x)
                                       : Vec2(r.getMinX() + x, r.getMinY() + y);
  return {pixel.x / placement.texturePixels.width, pixel.y / placement.texturePixels.height};
}

}  // namespace

QuadTexCoords texCoordsFor(const ImagePlacement& placement, const Rect& part) {
  // Image corners in vertex order bl, br, tl, tr.
  const std::array<Vec2, 4> corners = {
      Vec2(part.getMinX(), part.getMaxY()), Vec2(part.getMaxX(), part.getMaxY()),
      Vec2(part.getMinX(), part.getMinY()), Vec2(part.getMaxX(), part.getMinY())};
  QuadTexCoords coords;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 t = imageToTexture(placement, corners[i].x, corners[i].y);
    coords.u[i] = toTexCoord(t.x);
    coords.v[i] = toTexCoord(t.y);
  }
  return coords;
}

QuadTexCoords texCoordsFor(const ImagePlacement& placement) {
  return texCoordsFor(placement, Rect(Vec2::ZERO, placement.rect.size));
}

// A texture size of 1 x 1 makes the division in imageToTexture a no-op, so the normalised
// rectangle goes through the same corner code as pixels do.
QuadTexCoords texCoordsForUv(const Rect& uv) { return texCoordsFor({Size(1, 1), uv, false}); }

void flipTexCoords(QuadTexCoords& coords, bool flipX, bool flipY) {
  const auto swapCorners = [&coords](std::size_t a, std::size_t b) {
    std::swap(coords.u[a], coords.u[b]);
    std::swap(coords.v[a], coords.v[b]);
  };
  if (flipX) {
    // Indices 0 and 1 are the bottom pair, 2 and 3 the top pair. Both pairs must swap, or the
    // image would twist instead of mirror.
    swapCorners(0, 1);
    swapCorners(2, 3);
  }
  if (flipY) {
    swapCorners(0, 2);
    swapCorners(1, 3);
  }
}

Color4B vertexColor(const Color3B& color, std::uint8_t opacity, BlendFunc blend) {
  // Only the source factor is looked at. With GL_ONE, a red of 100 at opacity 128 becomes (12800 +
  // 127) / 255 = 50; otherwise the colour stays at 100 and the opacity travels in alpha alone.
  if (blend.src != kGlOne) return {color, opacity};
  return {multiplyChannels(color.r, opacity), multiplyChannels(color.g, opacity),
          multiplyChannels(color.b, opacity), opacity};
}

BlendFunc defaultBlendFor(bool premultipliedTexture) {
  return premultipliedTexture ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

ShaderProgram* texturedProgram(bool grey) {
  return ShaderCache::getInstance().getProgram(grey ? ShaderCache::GREYSCALE
                                                    : ShaderCache::POSITION_TEXTURE_COLOR);
}

Quad transformedQuad(const Mat4& modelView, const Rect& local, const QuadTexCoords& coords,
                     Color4B color) {
  Quad quad;
  placeQuadCorners(quad, modelView, local);
  setQuadTexCoords(quad, coords);
  setQuadColor(quad, color);
  return quad;
}

// Writes x and y and leaves the other vertex fields alone. Node space has y up, so the bottom
// corners take the rectangle's minimum y.
void placeQuadCorners(Quad& quad, const Mat4& modelView, const Rect& local) {
  const auto place = [&modelView](QuadVertex& vertex, float x, float y) {
    const Vec2 p = modelView.transformPoint({x, y});
    vertex.x = p.x;
    vertex.y = p.y;
  };
  place(quad.bl, local.getMinX(), local.getMinY());
  place(quad.br, local.getMaxX(), local.getMinY());
  place(quad.tl, local.getMinX(), local.getMaxY());
  place(quad.tr, local.getMaxX(), local.getMaxY());
}

void setQuadTexCoords(Quad& quad, const QuadTexCoords& coords) {
  QuadVertex* corners[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
  for (std::size_t i = 0; i < 4; ++i) {
    corners[i]->u = coords.u[i];
    corners[i]->v = coords.v[i];
  }
}

void setQuadColor(Quad& quad, Color4B color) {
  quad.bl.color = color;
  quad.br.color = color;
  quad.tl.color = color;
  quad.tr.color = color;
}

}  // namespace eng
