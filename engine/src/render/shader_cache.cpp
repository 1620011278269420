/*
 * Gives out shader programs by key and builds the built-in ones the first time they are asked for.
 * Programs added under a key are found before the built-ins, so they can take a built-in's place.
 */
#include "eng/render/shader_cache.h"

#include <string_view>

#include "render/builtin_shaders.h"

namespace eng {

namespace {

struct BuiltinProgram {
  std::string_view key;
  const char* vertex;
  const char* fragment;
};

constexpr BuiltinProgram kBuiltins[] = {
    {ShaderCache::POSITION_TEXTURE_COLOR, shaders::kPositionTextureColorVertex,
     shaders::kPositionTextureColorFragment},
    {ShaderCache::POSITION_COLOR, shaders::kPositionColorVertex, shaders::kPositionColorFragment},
    {ShaderCache::GREYSCALE, shaders::kPositionTextureColorVertex, shaders::kGreyscaleFragment},
};

}  // namespace

ShaderCache& ShaderCache::getInstance() {
  // Never destroyed, so the cache does not delete GL programs during static destruction.
  static auto* cache = new ShaderCache();  // kept to the end of the process
  return *cache;
}

ShaderProgram* ShaderCache::getProgram(const std::string& key) {
  if (auto found = programs_.find(key); found != programs_.end()) return found->second.get();
  for (const BuiltinProgram& builtin : kBuiltins) {
    if (builtin.key != key) continue;
    ShaderProgram* program = ShaderProgram::createWithSources(builtin.vertex, builtin.fragment);
    // Only a program that was built is kept; after a failure the next request tries again.
    if (program != nullptr) programs_[key] = program;
    return program;
  }
  return nullptr;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
  programs_[key] = program;
}

}  // namespace eng
