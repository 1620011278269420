#include "eng/skeleton/skeleton_renderer.h"

#include <array>
#include <cmath>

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

std::uint8_t toByte(float value) {
  const float clamped = value < 0 ? 0 : (value > 1 ? 1 : value);
  return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

Color4B vertexColor(const Color4F& color, bool premultiplied) {
  const float scale = premultiplied ? color.a : 1.0f;
  return {toByte(color.r * scale), toByte(color.g * scale), toByte(color.b * scale),
          toByte(color.a)};
}

QuadVertex vertex(const Mat4& transform, Vec2 position, Vec2 texCoord, Color4B color) {
  const Vec2 world = transform.transformPoint(position);
  return {world.x, world.y, toTexCoord(texCoord.x), toTexCoord(texCoord.y), color};
}

}  // namespace

void SkeletonRenderer::submit(Renderer& renderer, const Skeleton& skeleton, const Mat4& transform,
                              float globalZOrder, const Color4F& tint) {
  buildQuads(skeleton, transform, tint);
  commandsUsed_ = 0;
  if (program_ == nullptr) {
    program_ = ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR);
    if (program_ == nullptr) return;
  }
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    const std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].firstQuad : quads_.size();
    QuadCommand& command = nextCommand();
    command.init(globalZOrder, run.texture, program_, run.blend,
                 std::span<const Quad>(quads_.data() + run.firstQuad, end - run.firstQuad));
    renderer.addCommand(&command);
  }
}

void SkeletonRenderer::buildQuads(const Skeleton& skeleton, const Mat4& transform,
                                  const Color4F& tint) {
  quads_.clear();
  runs_.clear();
  const Color4F skeletonTint = multiply(skeleton.getColor(), tint);
  std::array<Vec2, 4> corners;
  for (const Slot& slot : skeleton.getSlots()) {
    const RegionAttachment* attachment = slot.getAttachment();
    if (attachment == nullptr || attachment->getTexture() == nullptr) continue;
    const Color4F color = multiply(multiply(attachment->getColor(), slot.getColor()), skeletonTint);
    if (color.a <= 0) continue;
    const bool premultiplied = attachment->hasPremultipliedAlpha();
    const BlendFunc blend = blendFor(slot.getData().blendMode, premultiplied);
    const Texture2D* texture = attachment->getTexture();
    if (runs_.empty() || runs_.back().texture != texture || !(runs_.back().blend == blend)) {
      runs_.push_back({texture, blend, quads_.size()});
    }
    attachment->computeWorldVertices(slot.getBone(), corners);
    const Color4B c = vertexColor(color, premultiplied);
    const auto& uv = attachment->getTexCoords();
    using Corner = RegionAttachment::Corner;
    quads_.push_back({vertex(transform, corners[Corner::kBottomLeft], uv[Corner::kBottomLeft], c),
                      vertex(transform, corners[Corner::kBottomRight], uv[Corner::kBottomRight], c),
                      vertex(transform, corners[Corner::kTopLeft], uv[Corner::kTopLeft], c),
                      vertex(transform, corners[Corner::kTopRight], uv[Corner::kTopRight], c)});
  }
}

QuadCommand& SkeletonRenderer::nextCommand() {
  if (commandsUsed_ == commands_.size()) commands_.push_back(std::make_unique<QuadCommand>());
  return *commands_[commandsUsed_++];
}

}  // namespace eng
