#pragma once
// QuadCommand: quads in world space drawn with one texture, program and blend function.
// Consecutive quad commands with the same three are batched into one draw call.

#include <span>

#include "eng/base/assert.h"
#include "eng/render/blend_func.h"
#include "eng/render/quad.h"
#include "eng/render/render_command.h"
#include "eng/render/texture2d.h"

namespace eng {

class ShaderProgram;

class QuadCommand : public RenderCommand {
 public:
  QuadCommand() : RenderCommand(Type::Quad) {}

  // texture may be null for programs that sample none; neither it, the program nor the
  // quads are owned and all must outlive the frame. Inline: drawables call it every frame.
  void init(float globalZOrder, const Texture2D* texture, ShaderProgram* program, BlendFunc blend,
            std::span<const Quad> quads) {
    ENG_ASSERT(program != nullptr, "a quad command needs a program");
    setGlobalZOrder(globalZOrder);
    textureName_ = texture != nullptr ? texture->getName() : 0;
    program_ = program;
    blend_ = blend;
    quads_ = quads;
  }

  [[nodiscard]] unsigned getTextureName() const { return textureName_; }
  [[nodiscard]] ShaderProgram* getProgram() const { return program_; }
  [[nodiscard]] BlendFunc getBlendFunc() const { return blend_; }
  [[nodiscard]] std::span<const Quad> getQuads() const { return quads_; }
  // True when both can share one draw call.
  [[nodiscard]] bool batchesWith(const QuadCommand& other) const {
    return textureName_ == other.textureName_ && program_ == other.program_ &&
           blend_ == other.blend_;
  }

 private:
  unsigned textureName_ = 0;
  ShaderProgram* program_ = nullptr;  // not owned
  BlendFunc blend_;
  std::span<const Quad> quads_;  // not owned
};

}  // namespace eng
