/*
 * Each setter compares the request with the remembered state, returns early on a match, and
 * otherwise calls the GL, stores the new value and, except for vertex attributes, bumps a counter.
 * This holds only while GL state changes go through the cache; after others, invalidate must run,
 * or a needed call would be skipped.
 */
#include "render/gl_state_cache.h"

#include <GLES2/gl2.h>

namespace eng {

namespace {
// GLES 2.0 guarantees at least this many vertex attribute locations.
constexpr std::uint32_t kMaxTrackedAttribs = 8;
}

GLStateCache& GLStateCache::getInstance() {
  static GLStateCache cache;
  return cache;
}

void GLStateCache::invalidate() {
  // Not 0, which is a real state: nothing bound.
  texture_ = kUnknown;
  program_ = kUnknown;
  blendKnown_ = false;
  attribsKnown_ = false;
}

void GLStateCache::bindTexture2D(unsigned texture) {
  if (texture == texture_) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  texture_ = texture;
  ++counters_.textureBinds;
}

void GLStateCache::useProgram(unsigned program) {
  if (program == program_) return;
  glUseProgram(program);
  program_ = program;
  ++counters_.programSwitches;
}

void GLStateCache::blendFunc(const BlendFunc& blend) {
  if (blendKnown_ && blend == blend_) return;
  if (blend == BlendFunc::DISABLE) {
    glDisable(GL_BLEND);
  } else if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) {
    // Straight alpha would also scale the target's alpha by the source alpha, leaving
    // see-through holes in captures of an opaque scene; alpha composes as "over" instead.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(blend.src, blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(blend.src, blend.dst);
  }
  blend_ = blend;
  blendKnown_ = true;
  ++counters_.blendChanges;
}

void GLStateCache::enableVertexAttribs(std::uint32_t mask) {
  for (std::uint32_t location = 0; location < kMaxTrackedAttribs; ++location) {
    const std::uint32_t bit = 1u << location;
    // Only differing bits reach the GL: going from mask 3 to 5 leaves location 0 alone, disables 1
    // and enables 2.
    if (attribsKnown_ && (attribs_ & bit) == (mask & bit)) continue;
    if ((mask & bit) != 0) {
      glEnableVertexAttribArray(location);
    } else {
      glDisableVertexAttribArray(location);
    }
  }
  attribs_ = mask;
  attribsKnown_ = true;
}

void GLStateCache::forgetTexture(unsigned texture) {
  if (texture == texture_) texture_ = kUnknown;
}

void GLStateCache::forgetProgram(unsigned program) {
  if (program == program_) program_ = kUnknown;
}

}  // namespace eng
