#pragma once
// Renderer: the per-frame queue of render commands. Commands are sorted by global z, then
// by the order they were added, and drawn into the currently bound framebuffer; runs of
// quad commands with the same texture, program, blend function and space become one
// indexed draw call from one streaming vertex buffer. A steady frame allocates nothing: the
// queue and vertex storage keep their capacity from frame to frame.
// Spaces: a command's quads lie in the space that was current when it was queued — world
// space, or a transform root's, entered with pushSpace — and are drawn through that
// space's matrix, so a root that moves moves its quads without touching them.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/mat4.h"
#include "eng/base/rect.h"
#include "eng/base/ref.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/render_stats.h"
#include "eng/render/scissor_stack.h"

namespace eng {

class RenderCommand;

// A viewport in framebuffer pixels.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const Viewport&) const = default;
};

class Renderer {
 public:
  // Quads one draw call can reach through the 16-bit static index buffer.
  static constexpr std::uint32_t kMaxQuadsPerDraw = 65536 / 4;

  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Creates the GL buffers; needs a current context. False with a log line on failure.
  [[nodiscard]] bool init();

  // World space: an orthographic projection of 0..width x 0..height (the design size).
  void setDesignSize(const Size& designSize);
  void setProjection(const Mat4& projection);
  [[nodiscard]] const Mat4& getProjection() const { return projection_; }
  // The rectangle the projection shows, in the current space (the bounds of the view mapped
  // into it); none when the projection or the space is not a plain 2D map or culling is off.
  [[nodiscard]] const std::optional<Rect>& getView() const { return view_; }
  // On by default; off, everything queued is drawn (a reference to compare culling with).
  void setCullingEnabled(bool enabled);

  // Commands queued from now on hold quads in a space that spaceToCurrent maps into the
  // current one (a transform root's); spaces nest. Each push ends with a popSpace().
  void pushSpace(const Mat4& spaceToCurrent);
  // Commands queued from now on hold quads in world space (a render target's start).
  void pushWorldSpace();
  void popSpace();
  // On by default; off, transform roots draw in world space like any other node (a
  // reference to compare with).
  void setTransformRootsEnabled(bool enabled) { transformRootsEnabled_ = enabled; }
  [[nodiscard]] bool areTransformRootsEnabled() const { return transformRootsEnabled_; }
  // Where in the bound framebuffer world space lands; applied on every render().
  void setViewport(const Viewport& viewport) { viewport_ = viewport; }
  [[nodiscard]] const Viewport& getViewport() const { return viewport_; }

  // Clears the colour of the whole bound framebuffer (a clear is not limited by the viewport,
  // only by a scissor), so one clear a frame also blanks letterbox borders. Nothing draws with
  // a depth or stencil test, so their buffers are left as they are.
  void clear(const Color4F& color);

  // Queues a command for the next render(); not owned. A quad command whose quads lie
  // wholly outside what the projection shows is dropped (see cullQuads): set the
  // projection of a target before queueing for it, as the director and RenderTexture do.
  void addCommand(RenderCommand* command);
  // Queues a command whose quads the caller found to reach into the view, without culling.
  // Inline: every sprite of a frame comes through here.
  void addCommandInView(RenderCommand* command) {
    const float z = command->getGlobalZOrder();
    if (z < lastQueuedZ_) queueOutOfOrder_ = true;
    lastQueuedZ_ = z;
    queue_.push_back({z, static_cast<std::uint32_t>(queue_.size()), currentSpace_, command});
    // In order so far: batched as it comes, so render() has nothing left to do for it.
    if (queueOutOfOrder_) return;
    if (!joinsLastBatch(*command)) {
      appendToBatches(queue_.back());
      return;
    }
    const auto* quadCommand = static_cast<const QuadCommand*>(command);
    ++batches_.back().quadCount;
    quads_.push_back(quadCommand->getQuads().front());
    lastBatched_ = quadCommand;
  }
  // Whether quads in the current space lie wholly outside what the projection shows (counted as
  // culled when they do); a drawable may ask before it prepares its command.
  [[nodiscard]] bool cullQuads(std::span<const Quad> quads);
  // Counts a drawable or a subtree its owner left out for lying outside getView().
  void countCulled() { ++frame_.culled; }
  // Draws and empties the queue.
  void render();
  // Calls of render() so far: what was queued before the count moved has been drawn.
  [[nodiscard]] std::uint64_t getRenderCount() const { return renders_; }
  // Keeps an object alive until the next render() has drawn what is queued: a node taken out
  // of the tree during the walk may have queued commands that point into it.
  void keepUntilRendered(RefPtr<Ref> object) { keptUntilRendered_.push_back(std::move(object)); }

  // Scissor in world space (converted through projection and viewport), for custom commands.
  void pushScissor(const Rect& world);
  void popScissor() { scissor_.pop(); }
  [[nodiscard]] Rect worldToFramebuffer(const Rect& world) const;

  // Starts a new frame of statistics; the finished one becomes getLastFrameStats().
  void beginFrame();
  // Statistics since beginFrame().
  [[nodiscard]] const RenderStats& getFrameStats() const { return frame_; }
  [[nodiscard]] const RenderStats& getLastFrameStats() const { return lastFrame_; }

 private:
  struct QueuedCommand {
    float globalZOrder;
    std::uint32_t order;
    std::uint32_t space;  // index into spaces_
    RenderCommand* command;
  };
  // A run of quads drawn together, or a custom command (quadCount 0).
  struct Batch {
    const RenderCommand* first;
    std::uint32_t firstQuad;
    std::uint32_t quadCount;
    std::uint32_t space;
  };

  // The view mapped into a space, for getView().
  [[nodiscard]] std::optional<Rect> viewIn(std::uint32_t space) const;

  // Whether the command is one quad that the last batch can take (in the current space).
  [[nodiscard]] bool joinsLastBatch(const RenderCommand& command) const {
    if (command.getType() != RenderCommand::Type::Quad || lastBatched_ == nullptr) return false;
    const auto& quads = static_cast<const QuadCommand&>(command);
    const Batch& last = batches_.back();
    return quads.getQuads().size() == 1 && last.space == currentSpace_ &&
           lastBatched_->batchesWith(quads) && last.quadCount < kMaxQuadsPerDraw;
  }
  // Adds a queued command to the batches, as the last one drawn.
  void appendToBatches(const QueuedCommand& queued);
  // Draws the queued commands in order and empties the queue.
  void drawQueue();
  // Batches the whole queue again, once it was sorted.
  void rebuildBatches();
  void uploadVertices();
  void drawBatch(const Batch& batch);

  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  Mat4 projection_;
  std::optional<Rect> worldView_;  // what projection_ shows; none: nothing is culled
  std::optional<Rect> view_;       // worldView_ in the current space
  bool cullingEnabled_ = true;
  // Space to world of every space queued commands refer to; [0] is world space.
  std::vector<Mat4> spaces_{Mat4::IDENTITY};
  std::uint32_t currentSpace_ = 0;
  std::vector<std::uint32_t> spaceStack_;  // the spaces that pushes left, innermost last
  bool transformRootsEnabled_ = true;
  Viewport viewport_;
  ScissorStack scissor_;
  std::vector<QueuedCommand> queue_;
  float lastQueuedZ_ = -std::numeric_limits<float>::infinity();  // of the queue's last command
  bool queueOutOfOrder_ = false;  // a command came with a lower global z than the one before
  std::vector<Batch> batches_;
  std::vector<Quad> quads_;                   // the quads of batches_, in drawing order
  const QuadCommand* lastBatched_ = nullptr;  // the command batches_ ends with, if a quad one
  RenderStats frame_;
  RenderStats lastFrame_;
  std::uint64_t renders_ = 0;
  std::vector<RefPtr<Ref>> keptUntilRendered_;
};

}  // namespace eng
