#pragma once
// SkeletonRenderer: queues a skeleton's shown region attachments with the batched Renderer,
// in slot order, one quad command per run of slots with the same texture and blend mode.
// Vertex colours are attachment colour x slot colour x skeleton colour x tint, premultiplied
// for premultiplied textures. It keeps its quads and commands from frame to frame, so a
// steady frame allocates nothing; one renderer serves one submit per frame.

#include <memory>
#include <span>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/mat4.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/shader_program.h"

namespace eng {

class Renderer;
class Skeleton;

class SkeletonRenderer {
 public:
  // transform maps skeleton space into world space; tint carries the owner's colour and
  // opacity.
  void submit(Renderer& renderer, const Skeleton& skeleton, const Mat4& transform,
              float globalZOrder, const Color4F& tint = Color4F::WHITE);
  // Quads and commands of the last submit.
  [[nodiscard]] std::span<const Quad> getQuads() const { return quads_; }
  [[nodiscard]] std::size_t getQuadCount() const { return quads_.size(); }
  [[nodiscard]] std::size_t getCommandCount() const { return commandsUsed_; }

 private:
  struct Run {
    const Texture2D* texture;
    BlendFunc blend;
    std::size_t firstQuad;
  };

  void buildQuads(const Skeleton& skeleton, const Mat4& transform, const Color4F& tint);
  QuadCommand& nextCommand();

  std::vector<Quad> quads_;
  std::vector<Run> runs_;
  std::vector<std::unique_ptr<QuadCommand>> commands_;
  std::size_t commandsUsed_ = 0;
  RefPtr<ShaderProgram> program_;  // looked up on the first submit
};

}  // namespace eng
