/*
 * Draws a skeleton as textured quads. Each submit rebuilds the quads from the slots in slot order,
 * groups neighbours with the same texture and blend into runs, and hands the renderer one command
 * for each run. The quad, run and command storage belongs to the renderer object and is reused
 * from one submit to the next. World transforms are not updated here, so the skeleton must be
 * posed beforehand.
 */
#include "eng/skeleton/skeleton_renderer.h"

#include <array>

#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/skeleton/region_attachment.h"
#include "eng/skeleton/skeleton.h"

namespace eng {

namespace {

constexpr unsigned kOne = 1;
constexpr unsigned kSrcColorInverse = 0x0301;  // GL_ONE_MINUS_SRC_COLOR
constexpr unsigned kSrcAlpha = 0x0302;         // GL_SRC_ALPHA
constexpr unsigned kSrcAlphaInverse = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
constexpr unsigned kDstColor = 0x0306;         // GL_DST_COLOR

// Premultiplied colours already contain their alpha, so the source factor becomes one. Only
// Additive and Normal make that distinction; Multiply and Screen use the same factors for both
// kinds of texture.
BlendFunc blendFor(SlotBlendMode mode, bool premultiplied) {
  const unsigned source = premultiplied ? kOne : kSrcAlpha;
  switch (mode) {
    case SlotBlendMode::Additive:
      return {source, kOne};
    case SlotBlendMode::Multiply:
      return {kDstColor, kSrcAlphaInverse};
    case SlotBlendMode::Screen:
      return {kOne, kSrcColorInverse};
    case SlotBlendMode::Normal:
      break;
  }
  return {source, kSrcAlphaInverse};
}

Color4F multiply(const Color4F& x, const Color4F& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

// 0..1 to 0..255, rounding half away from zero as std::lround does, without a library call:
// the whole part of a value in 0..255 comes off exactly. NaN gives 0.
std::uint8_t toByte(float value) {
  const float clamped = !(value > 0) ? 0 : (value > 1 ? 1 : value);
  const float scaled = clamped * 255.0f;
  const auto whole = static_cast<int>(scaled);
  // For 0.5 the scaled value is 127.5, the whole part is 127 and the remainder of 0.5 rounds it up
  // to 128.
  return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

Color4B vertexColor(const Color4F& color, bool premultiplied) {
  // Premultiplied textures need the vertex colour scaled by its alpha as well: red 1 at alpha 0.5
  // is stored as red 128, alpha 128. The alpha itself is not scaled.
  const float scale = premultiplied ? color.a : 1.0f;
  return {toByte(color.r * scale), toByte(color.g * scale), toByte(color.b * scale),
          toByte(color.a)};
}

using VertexTexCoord = RegionAttachment::VertexTexCoord;

void placeVertex(QuadVertex& vertex, const Mat4& transform, Vec2 position, VertexTexCoord uv,
                 Color4B color) {
  const Vec2 world = transform.transformPoint(position);
  vertex = {world.x, world.y, uv.u, uv.v, color};
}

}  // namespace

void SkeletonRenderer::submit(Renderer& renderer, const Skeleton& skeleton, const Mat4& transform,
                              float globalZOrder, const Color4F& tint) {
  // All quads must be in place before the spans below are taken, because building them resizes the
  // vector the spans look into.
  buildQuads(skeleton, transform, tint);
  commandsUsed_ = 0;
  if (program_ == nullptr) {
    // The program is looked up once and kept. If it is not available nothing is drawn, and the
    // next submit tries again.
    program_ = ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR);
    if (program_ == nullptr) return;
  }
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    // A run ends where the next begins, and the last one ends with the quads.
    const std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].firstQuad : quads_.size();
    QuadCommand& command = nextCommand();
    command.init(globalZOrder, run.texture, program_, run.blend,
                 std::span<const Quad>(quads_.data() + run.firstQuad, end - run.firstQuad));
    renderer.addCommand(&command);
  }
}

void SkeletonRenderer::buildQuads(const Skeleton& skeleton, const Mat4& transform,
                                  const Color4F& tint) {
  const std::vector<Slot>& slots = skeleton.getSlots();
  // One quad a slot at most, written in place: the vector keeps its size between frames.
  quads_.resize(slots.size());
  std::size_t used = 0;
  runs_.clear();
  const Color4F skeletonTint = multiply(skeleton.getColor(), tint);
  std::array<Vec2, 4> corners;
  for (const Slot& slot : slots) {
    const RegionAttachment* attachment = slot.getAttachment();
    if (attachment == nullptr || attachment->getTexture() == nullptr) continue;
    const Color4F color = multiply(multiply(attachment->getColor(), slot.getColor()), skeletonTint);
    // Leaving invisible slots out before the run check keeps them from splitting a batch.
    if (color.a <= 0) continue;
    const bool premultiplied = attachment->hasPremultipliedAlpha();
    const BlendFunc blend = blendFor(slot.getData().blendMode, premultiplied);
    const Texture2D* texture = attachment->getTexture();
    // Only neighbouring slots are joined, because slot order is drawing order. Textures A, A, B, A
    // give three runs, not two.
    if (runs_.empty() || runs_.back().texture != texture || !(runs_.back().blend == blend)) {
      runs_.push_back({texture, blend, used});
    }
    attachment->computeWorldVertices(slot.getBone(), corners);
    const Color4B c = vertexColor(color, premultiplied);
    const auto& uv = attachment->getVertexTexCoords();
    using Corner = RegionAttachment::Corner;
    Quad& quad = quads_[used++];
    placeVertex(quad.bl, transform, corners[Corner::kBottomLeft], uv[Corner::kBottomLeft], c);
    placeVertex(quad.br, transform, corners[Corner::kBottomRight], uv[Corner::kBottomRight], c);
    placeVertex(quad.tl, transform, corners[Corner::kTopLeft], uv[Corner::kTopLeft], c);
    placeVertex(quad.tr, transform, corners[Corner::kTopRight], uv[Corner::kTopRight], c);
  }
  // Drops the places of skipped slots, so that the last run ends at the last quad written.
  quads_.resize(used);
}

QuadCommand& SkeletonRenderer::nextCommand() {
  // Commands are held by pointer because the renderer is given their addresses, and those must
  // survive the list growing. The list does not shrink, so later submits reuse what is there.
  if (commandsUsed_ == commands_.size()) commands_.push_back(std::make_unique<QuadCommand>());
  return *commands_[commandsUsed_++];
}

}  // namespace eng
