/*
 * Draws a content-sized quad in one flat color or in a linear blend between two. The quad is
 * cached and rebuilt when the size, blend function, displayed color or transform has changed. Each
 * rebuild takes its four corner colors from cornerColors(), which is where the gradient differs
 * from the flat layer.
 */
#include "eng/scene/layer_color.h"

#include <cmath>

#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "scene/quad_geometry.h"

namespace eng {
namespace {

// The promoted int difference may be negative, so b may be below a. With t from 0 to 1 the result
// stays between a and b and fits the cast; mix(0, 255, 0.5) gives 127.5, rounded to 128.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

// --- LayerColor ------------------------------------------------------------------

bool LayerColor::init(const Color4B& color) {
  if (!Layer::init()) return false;
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!init(color)) return false;
  // Must follow init(color), since Layer::init() gives the layer the window's size and would
  // overwrite this one.
  setContentSize({width, height});
  return true;
}

void LayerColor::setContentSize(const Size& size) {
  Layer::setContentSize(size);
  quadDirty_ = true;
}

void LayerColor::setBlendFunc(BlendFunc blend) {
  blend_ = blend;
  quadDirty_ = true;
}

void LayerColor::cornerColors(Color4B (&corners)[4]) const {
  const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), blend_);
  for (Color4B& corner : corners) corner = color;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
  if (renderer == nullptr) return;
  // A parent's cascade changes the displayed values without calling a setter here, so they are
  // compared with those of the last build.
  const bool colorChanged =
      getDisplayedColor() != lastColor_ || getDisplayedOpacity() != lastOpacity_;
  if (quadDirty_ || colorChanged || (flags & kFlagTransformDirty) != 0) {
    lastColor_ = getDisplayedColor();
    lastOpacity_ = getDisplayedOpacity();
    Color4B corners[4];
    cornerColors(corners);
    quad_ = transformedQuad(transform, Rect(Vec2::ZERO, getContentSize()), {}, corners[0]);
    // Same corner order as the offsets in LayerGradient::cornerColors(); changing one alone would
    // swap colors between corners.
    QuadVertex* vertices[4] = {&quad_.bl, &quad_.br, &quad_.tl, &quad_.tr};
    for (int i = 0; i < 4; ++i) vertices[i]->color = corners[i];
    quadDirty_ = false;
  }
  if (program_ == nullptr) {
    program_ = ShaderCache::getInstance().getProgram(ShaderCache::POSITION_COLOR);
  }
  command_.init(getGlobalZOrder(), nullptr, program_, blend_, {&quad_, 1});
  renderer->addCommand(&command_);
}

// --- LayerGradient ---------------------------------------------------------------

bool LayerGradient::init(const Color4B& start, const Color4B& end, const Vec2& vector) {
  // White is the neutral tint, so the gradient shows its own colors until setColor() changes the
  // base.
  if (!LayerColor::init(Color4B::WHITE)) return false;
  start_ = start;
  end_ = end;
  vector_ = vector;
  return true;
}

void LayerGradient::setStartColor(const Color3B& color) {
  start_ = {color, start_.a};
  markColorsDirty();
}

void LayerGradient::setEndColor(const Color3B& color) {
  end_ = {color, end_.a};
  markColorsDirty();
}

void LayerGradient::setStartOpacity(std::uint8_t opacity) {
  start_.a = opacity;
  markColorsDirty();
}

void LayerGradient::setEndOpacity(std::uint8_t opacity) {
  end_.a = opacity;
  markColorsDirty();
}

void LayerGradient::setVector(const Vec2& vector) {
  vector_ = vector;
  markColorsDirty();
}

void LayerGradient::cornerColors(Color4B (&corners)[4]) const {
  // Each corner's place along the vector: 0 where the vector starts, 1 where it ends.
  // The extent is the sum of the components so that opposite corners reach 0 and 1.
  const float extent = std::fabs(vector_.x) + std::fabs(vector_.y);
  const Vec2 offsets[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
  const Color3B tint = getDisplayedColor();
  const std::uint8_t opacity = getDisplayedOpacity();
  for (int i = 0; i < 4; ++i) {
    const float along = offsets[i].x * vector_.x + offsets[i].y * vector_.y;
    // For the vector (0, -1) the extent is 1: the bottom corners get 0.5 + 0.5 = 1 and the top
    // ones 0, so the start color is on top. A zero vector would divide by zero, so it gives the
    // start color everywhere.
    const float t = extent > 0.0f ? 0.5f + along / extent : 0.0f;
    const Color3B color{multiplyChannels(mix(start_.r, end_.r, t), tint.r),
                        multiplyChannels(mix(start_.g, end_.g, t), tint.g),
                        multiplyChannels(mix(start_.b, end_.b, t), tint.b)};
    corners[i] =
        vertexColor(color, multiplyChannels(mix(start_.a, end_.a, t), opacity), getBlendFunc());
  }
}

}  // namespace eng
