/*
 * Builds sprite programs from a fragment shader and the built-in vertex shader, whose outputs it
 * must match. The cached form goes by key alone: once a key is known, the given source is not
 * looked at.
 */
#include "eng/render/sprite_program.h"

#include "eng/render/shader_cache.h"
#include "render/builtin_shaders.h"

namespace eng {

ShaderProgram* createSpriteProgram(const std::string& fragmentSource) {
  return ShaderProgram::createWithSources(shaders::kPositionTextureColorVertex, fragmentSource);
}

ShaderProgram* cachedSpriteProgram(const std::string& key, const std::string& fragmentSource) {
  ShaderCache& cache = ShaderCache::getInstance();
  if (ShaderProgram* program = cache.getProgram(key)) return program;
  ShaderProgram* program = createSpriteProgram(fragmentSource);
  if (program != nullptr) cache.addProgram(program, key);
  return program;
}

}  // namespace eng
