/*
 * Collects drawing commands and merges neighbours into shared GL draw calls. addCommand drops
 * quads outside the view; the rest is queued and gathered into batches, and render sorts if
 * needed, uploads all vertices at once and draws batch by batch. Each command remembers the space
 * it was queued in, but viewport and projection are read at draw time, so a caller that changes
 * them for later commands must call render first. Spaces are pushed and popped in pairs, and init
 * has to succeed before drawing.
 */
#include "eng/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "eng/base/assert.h"
#include "eng/base/log.h"
#include "eng/render/custom_command.h"
#include "eng/render/quad_command.h"
#include "eng/render/shader_program.h"
#include "render/gl_state_cache.h"
#include "render/view_cull.h"

namespace eng {

namespace {

constexpr std::uint32_t kAllAttribs = (1u << ShaderProgram::kAttribPosition) |
                                      (1u << ShaderProgram::kAttribTexCoord) |
                                      (1u << ShaderProgram::kAttribColor);

// Two triangles per quad: quad 1 gives 4, 5, 6, 6, 5, 7. Indices have 16 bits, so one draw can
// reach at most 65536 vertices, or 16384 quads.
std::vector<GLushort> quadIndices(std::uint32_t quadCount) {
  std::vector<GLushort> indices;
  indices.reserve(std::size_t{quadCount} * 6);
  for (std::uint32_t q = 0; q < quadCount; ++q) {
    const auto base = static_cast<GLushort>(q * 4);
    // Vertex order in a quad: bl, br, tl, tr.
    for (GLushort corner : {0, 1, 2, 2, 1, 3})
      indices.push_back(static_cast<GLushort>(base + corner));
  }
  return indices;
}

// GLES2 draws have no base vertex, so the attributes are moved to the batch's first quad and the
// indices start at 0 each time. With a buffer bound, the pointer arguments are byte offsets into
// it.
void pointAttribsAt(std::size_t byteOffset) {
  const auto at = [byteOffset](std::size_t field) {
    return reinterpret_cast<const void*>(byteOffset + field);  // NOLINT(performance-no-int-to-ptr)
  };
  constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  glVertexAttribPointer(ShaderProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(QuadVertex, x)));
  glVertexAttribPointer(ShaderProgram::kAttribTexCoord, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride,
                        at(offsetof(QuadVertex, u)));
  glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(QuadVertex, color)));
}

}  // namespace

Renderer::~Renderer() {
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
}

bool Renderer::init() {
  if (vertexBuffer_ != 0) return true;
  queue_.reserve(1024);
  batches_.reserve(256);
  quads_.reserve(4096);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  if (vertexBuffer_ == 0 || indexBuffer_ == 0) {
    log("render", "%s: %s", "Renderer::init", "no GL buffers (is a context current?)");
    return false;
  }
  // Quads are drawn in queue order: nothing tests depth (off by default; said once).
  glDisable(GL_DEPTH_TEST);
  const std::vector<GLushort> indices = quadIndices(kMaxQuadsPerDraw);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  return true;
}

void Renderer::setDesignSize(const Size& designSize) {
  setProjection(
      Mat4::orthographic(0.0f, designSize.width, 0.0f, designSize.height, -1024.0f, 1024.0f));
}

// Also refreshes both view rectangles used for culling; without a rectangle, nothing is culled.
void Renderer::setProjection(const Mat4& projection) {
  projection_ = projection;
  worldView_ = cullingEnabled_ ? viewRectOf(projection) : std::nullopt;
  view_ = viewIn(currentSpace_);
}

// Maps the world view back into the given space, so that quads can be tested in their own
// coordinates. No result means they cannot be culled.
std::optional<Rect> Renderer::viewIn(std::uint32_t space) const {
  if (space == 0 || !worldView_.has_value()) return worldView_;
  const Mat4& toWorld = spaces_[space];
  const auto& m = toWorld.m;
  // Column-major: these entries tilt x or y out of the plane or bring in perspective, which a 2D
  // affine map cannot express.
  if (m[2] != 0.0f || m[3] != 0.0f || m[6] != 0.0f || m[7] != 0.0f || m[15] != 1.0f) {
    return std::nullopt;
  }
  const AffineTransform map = toWorld.toAffine();
  if (map.a * map.d - map.b * map.c == 0.0f) return std::nullopt;
  return map.inverted().apply(*worldView_);
}

// Nested spaces are multiplied out to the world at once, so that drawing needs one lookup per
// batch. Index 0 is the world and is never multiplied.
void Renderer::pushSpace(const Mat4& spaceToCurrent) {
  spaceStack_.push_back(currentSpace_);
  const Mat4 toWorld =
      currentSpace_ == 0 ? spaceToCurrent : spaces_[currentSpace_] * spaceToCurrent;
  spaces_.push_back(toWorld);
  currentSpace_ = static_cast<std::uint32_t>(spaces_.size() - 1);
  view_ = viewIn(currentSpace_);
}

void Renderer::pushWorldSpace() {
  spaceStack_.push_back(currentSpace_);
  currentSpace_ = 0;
  view_ = worldView_;
}

// The matrix stays in spaces_, because queued commands still refer to it by index.
void Renderer::popSpace() {
  ENG_ASSERT(!spaceStack_.empty(), "popSpace without a push");
  currentSpace_ = spaceStack_.back();
  spaceStack_.pop_back();
  view_ = viewIn(currentSpace_);
}

void Renderer::setCullingEnabled(bool enabled) {
  cullingEnabled_ = enabled;
  setProjection(projection_);
}

void Renderer::clear(const Color4F& color) {
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::addCommand(RenderCommand* command) {
  if (command->getType() == RenderCommand::Type::Quad &&
      cullQuads(static_cast<const QuadCommand*>(command)->getQuads())) {
    return;
  }
  addCommandInView(command);
}

bool Renderer::cullQuads(std::span<const Quad> quads) {
  if (!view_.has_value() || !isOutsideView(*view_, quads)) return false;
  ++frame_.culled;
  return true;
}

void Renderer::render() {
  ++renders_;
  drawQueue();
  // Released only now that nothing queued can point into them (a destructor may queue again).
  std::vector<RefPtr<Ref>> drawn;
  // The member is empty before the references in drawn are dropped at the end of the scope, so
  // anything a destructor adds is not lost.
  drawn.swap(keptUntilRendered_);
}

void Renderer::drawQueue() {
  if (queue_.empty()) return;
  // Commands queued in global z order (the usual case) were batched as they came.
  if (queueOutOfOrder_) {
    std::sort(queue_.begin(), queue_.end(), [](const QueuedCommand& a, const QueuedCommand& b) {
      // order breaks ties, since std::sort does not keep equal elements in place.
      return a.globalZOrder != b.globalZOrder ? a.globalZOrder < b.globalZOrder : a.order < b.order;
    });
    queueOutOfOrder_ = false;
    rebuildBatches();
  }
  // Must be a copy: the cache's counters go on changing during drawing, and the difference is this
  // queue's share.
  const GLStateCounters before = GLStateCache::getInstance().getCounters();
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  uploadVertices();
  for (const Batch& batch : batches_) drawBatch(batch);
  const GLStateCounters& after = GLStateCache::getInstance().getCounters();
  frame_.textureBinds += after.textureBinds - before.textureBinds;
  frame_.programSwitches += after.programSwitches - before.programSwitches;
  frame_.blendChanges += after.blendChanges - before.blendChanges;
  frame_.commands += queue_.size();
  queue_.clear();
  batches_.clear();
  quads_.clear();
  lastBatched_ = nullptr;
  lastQueuedZ_ = -std::numeric_limits<float>::infinity();
  // Spaces still entered keep their place: commands queued after this render refer to them.
  if (spaceStack_.empty()) spaces_.resize(1);
}

void Renderer::rebuildBatches() {
  batches_.clear();
  quads_.clear();
  lastBatched_ = nullptr;
  for (const QueuedCommand& queued : queue_) appendToBatches(queued);
}

// Extends the last batch when space, batchesWith and room allow, or opens a new one. A custom
// command gets a batch of its own, with no quads, and clears lastBatched_ so that quads after it
// are not drawn before it.
void Renderer::appendToBatches(const QueuedCommand& queued) {
  if (queued.command->getType() == RenderCommand::Type::Custom) {
    batches_.push_back({queued.command, 0, 0, queued.space});
    lastBatched_ = nullptr;
    return;
  }
  const auto& command = static_cast<const QuadCommand&>(*queued.command);
  const std::span<const Quad> quads = command.getQuads();
  // Skipped because a batch with no quads means a custom command to drawBatch.
  if (quads.empty()) return;
  // A run longer than the index buffer reaches continues in the next batch.
  for (std::size_t offset = 0; offset < quads.size();) {
    const bool joins = lastBatched_ != nullptr && batches_.back().space == queued.space &&
                       lastBatched_->batchesWith(command) &&
                       batches_.back().quadCount < kMaxQuadsPerDraw;
    if (!joins) {
      // offset is added because the quads are appended only after the loop. If 2 places are left
      // in a matching batch and 5 quads come, 2 join it and the new batch starts at quads_.size()
      // + 2.
      batches_.push_back(
          {&command, static_cast<std::uint32_t>(quads_.size() + offset), 0, queued.space});
    }
    Batch& batch = batches_.back();
    const auto taken = static_cast<std::uint32_t>(
        std::min<std::size_t>(quads.size() - offset, kMaxQuadsPerDraw - batch.quadCount));
    batch.quadCount += taken;
    offset += taken;
    lastBatched_ = &command;
  }
  quads_.insert(quads_.end(), quads.begin(), quads.end());
}

void Renderer::uploadVertices() {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  if (quads_.empty()) return;
  const auto bytes = static_cast<GLsizeiptr>(quads_.size() * sizeof(Quad));
  // A fresh store each time lets the driver keep drawing from the previous one.
  glBufferData(GL_ARRAY_BUFFER, bytes, quads_.data(), GL_STREAM_DRAW);
  frame_.bytesUploaded += static_cast<std::uint64_t>(bytes);
  frame_.quads += quads_.size();
}

void Renderer::drawBatch(const Batch& batch) {
  if (batch.quadCount == 0) {
    static_cast<const CustomCommand*>(batch.first)->execute();
    return;
  }
  const auto* command = static_cast<const QuadCommand*>(batch.first);
  GLStateCache& state = GLStateCache::getInstance();
  ShaderProgram* program = command->getProgram();
  // Uniforms go to the program in use, so this comes before setMvp.
  program->use();
  program->setMvp(batch.space == 0 ? projection_ : projection_ * spaces_[batch.space]);
  state.bindTexture2D(command->getTextureName());
  state.blendFunc(command->getBlendFunc());
  state.enableVertexAttribs(kAllAttribs);
  pointAttribsAt(batch.firstQuad * sizeof(Quad));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                 nullptr);
  ++frame_.drawCalls;
}

void Renderer::pushScissor(const Rect& world) { scissor_.push(worldToFramebuffer(world)); }

// Takes a world rectangle through the projection to pixels. With a 400x300 design size and an
// 800x600 viewport at 0,0, the rectangle at 100,50 of size 200x100 becomes 200,100 of size
// 400x200. min and max keep the size positive if the projection flips an axis.
Rect Renderer::worldToFramebuffer(const Rect& world) const {
  // Normalised device coordinates (-1..1) to viewport pixels.
  const Vec2 a = projection_.transformPoint(world.origin);
  const Vec2 b = projection_.transformPoint(world.origin + world.size.toVec2());
  const auto toPixelsX = [this](float ndc) {
    return viewport_.x + (ndc + 1.0f) * 0.5f * viewport_.width;
  };
  const auto toPixelsY = [this](float ndc) {
    return viewport_.y + (ndc + 1.0f) * 0.5f * viewport_.height;
  };
  const float left = toPixelsX(std::min(a.x, b.x));
  const float right = toPixelsX(std::max(a.x, b.x));
  const float bottom = toPixelsY(std::min(a.y, b.y));
  const float top = toPixelsY(std::max(a.y, b.y));
  return {left, bottom, right - left, top - bottom};
}

// Closes the count of one frame: lastFrame_ keeps the finished totals while frame_ starts from
// zero.
void Renderer::beginFrame() {
  lastFrame_ = frame_;
  frame_ = RenderStats{};
}

}  // namespace eng
