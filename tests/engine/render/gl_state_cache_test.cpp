/*
 * Counts the GL calls that a state cache lets through for texture binds and blend changes, then
 * asks GL itself whether the cached state is the real one. invalidate() makes the cache forget
 * what it knows, so the next request is issued even if it repeats the last.
 */
#include "render/gl_state_cache.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/render/render_test_support.h"

namespace {

using eng::BlendFunc;
using eng::GLStateCache;

using GLStateCacheTest = test::RenderTest;

TEST_F(GLStateCacheTest, RepeatedStateCostsNoCallsUntilInvalidated) {
  GLStateCache& state = GLStateCache::getInstance();
  eng::Texture2D* a = test::solidTexture(1, 1, eng::Color4B::WHITE);
  eng::Texture2D* b = test::solidTexture(1, 1, eng::Color4B::BLACK);
  state.invalidate();
  // Copied by value, so the calls below cannot change it.
  const eng::GLStateCounters before = state.getCounters();
  for (int i = 0; i < 3; ++i) {
    state.bindTexture2D(a->getName());
    state.blendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  }
  state.bindTexture2D(b->getName());
  state.blendFunc(BlendFunc::DISABLE);
  state.invalidate();
  state.bindTexture2D(b->getName());
  const eng::GLStateCounters& after = state.getCounters();
  // One bind for a, one for b and one more for b after invalidate(); the repeats in the loop add
  // none. Blending is not requested again after invalidate(), so it stays at two.
  EXPECT_EQ(after.textureBinds - before.textureBinds, 3u);
  EXPECT_EQ(after.blendChanges - before.blendChanges, 2u);

  // The cache's view matches the GL's.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<unsigned>(bound), b->getName());
  EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
}

}  // namespace
