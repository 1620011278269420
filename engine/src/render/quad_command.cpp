/*
 * Fills in a command for drawing quads. The quads are viewed, not copied, so the caller's array
 * must stay unchanged until the renderer has drawn the queue.
 */
#include "eng/render/quad_command.h"

#include "eng/base/assert.h"
#include "eng/render/texture2d.h"

namespace eng {

void QuadCommand::init(float globalZOrder, const Texture2D* texture, ShaderProgram* program,
                       BlendFunc blend, std::span<const Quad> quads) {
  ENG_ASSERT(program != nullptr, "a quad command needs a program");
  setGlobalZOrder(globalZOrder);
  textureName_ = texture != nullptr ? texture->getName() : 0;
  program_ = program;
  blend_ = blend;
  quads_ = quads;
}

}  // namespace eng
