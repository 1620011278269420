#pragma once
// Shared set-up of the rendering tests: one headless GL context for the whole test
// program, a renderer drawing in framebuffer pixels, and helpers to look at the result.
// Without a GL driver the tests fail: they never skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/base/color.h"
#include "eng/render/graphics_context.h"
#include "eng/render/image.h"
#include "eng/render/quad_command.h"
#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/render/texture2d.h"
#include "support/test_output.h"

namespace test {

inline constexpr int kTargetSize = 128;

// The program's one context (GL objects of the engine's caches belong to it). It lives
// until the process ends so the GL driver stays loaded and its own allocations stay
// attributable to it.
inline eng::GraphicsContext* headlessContext() {
  static eng::GraphicsContext* context =
      eng::createHeadlessContext(kTargetSize, kTargetSize).release();
  return context;
}

// A texture of w x h pixels of one colour.
inline eng::Texture2D* solidTexture(int w, int h, eng::Color4B c,
                                    eng::TextureOptions options = {}) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
  return eng::Texture2D::createWithImage(eng::Image::createWithPixels(w, h, std::move(pixels)),
                                         options);
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = headlessContext();
    ASSERT_NE(context_, nullptr) << "no headless GLES 2.0 context (EGL surfaceless missing?)";
    ASSERT_TRUE(context_->makeCurrent());
    ASSERT_TRUE(renderer_.init());
    renderer_.setDesignSize({static_cast<float>(kTargetSize), static_cast<float>(kTargetSize)});
    renderer_.setViewport({0, 0, kTargetSize, kTargetSize});
    renderer_.clear(eng::Color4F::BLACK);
    renderer_.beginFrame();
  }
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  // The framebuffer as an upright image, also saved as name.png for a person to look at.
  eng::Image* capture(const std::string& name) {
    eng::Image* image = context_->newImage();
    if (image != nullptr) {
      EXPECT_TRUE(image->savePng(outputPath(name + ".png")));
    }
    return image;
  }

  // Queues one quad over world rect showing the part uv of the texture, with the standard
  // program or another by key.
  eng::QuadCommand& draw(const eng::Rect& world, const eng::Texture2D* texture, eng::Color4B color,
                         float z = 0, eng::BlendFunc blend = eng::BlendFunc::ALPHA_PREMULTIPLIED,
                         const char* program = eng::ShaderCache::POSITION_TEXTURE_COLOR,
                         const eng::Rect& uv = {0, 0, 1, 1}) {
    quads_.push_back(eng::Quad::fromRect(world, uv, color));
    eng::QuadCommand& command = commands_.emplace_back();
    command.init(z, texture, eng::ShaderCache::getInstance().getProgram(program), blend,
                 std::span<const eng::Quad>(&quads_.back(), 1));
    renderer_.addCommand(&command);
    return command;
  }

  eng::GraphicsContext* context_ = nullptr;
  eng::Renderer renderer_;
  std::deque<eng::Quad> quads_;  // stable addresses for the commands' spans
  std::deque<eng::QuadCommand> commands_;
};

// Colours within tolerance per channel (rounding in the GL differs by a step or two).
inline ::testing::AssertionResult colorNear(eng::Color4B actual, eng::Color4B expected,
                                            int tolerance = 2) {
  const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
      near(actual.a, expected.a)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
         << int(actual.a) << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", "
         << int(expected.b) << ", " << int(expected.a) << ")";
}

}  // namespace test
