#pragma once
// Scene rendering tests: the headless context of the render tests, a renderer given to
// the director, a design space of kTargetSize points on a window of as many pixels, and
// a frame drawn and read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "eng/render/image.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "engine/render/render_test_support.h"

namespace test {

// A counter of lit pixels inside and outside a rectangle of an image (y down).
struct InkCount {
  int inside = 0;
  int outside = 0;
};

// Pixels brighter than the black background, inside and outside rect (image rows, y down).
inline InkCount countInk(const eng::Image& image, int left, int top, int right, int bottom) {
  InkCount count;
  for (int y = 0; y < image.getHeight(); ++y) {
    for (int x = 0; x < image.getWidth(); ++x) {
      const eng::Color4B p = image.getPixel(x, y);
      if (p.r + p.g + p.b < 60) continue;
      const bool in = x >= left && x < right && y >= top && y < bottom;
      ++(in ? count.inside : count.outside);
    }
  }
  return count;
}

// Writes text to a file in the test's output folder; returns its absolute path.
inline std::string writeFixture(const std::string& name, const std::string& text) {
  const std::string path = outputPath(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// An image of w x h pixels painted by paint(x, y), saved as PNG at the returned path.
template <class Paint>
std::string writePng(const std::string& name, int w, int h, Paint paint) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const eng::Color4B c = paint(x, y);
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  const std::string path = outputPath(name);
  eng::Image* image = eng::Image::createWithPixels(w, h, std::move(pixels));
  EXPECT_TRUE(image != nullptr && image->savePng(path));
  return path;
}

// A fresh director drawing with the renderer on a design space of `size` points in a window
// of as many pixels, running a new empty scene, which it returns.
inline eng::RefPtr<eng::Scene> runEmptyScene(eng::Renderer& renderer, const eng::Size& size) {
  eng::Director& director = eng::Director::getInstance();
  director.reset();
  director.setFrameSize(size);
  director.setDesignResolutionSize(size.width, size.height, eng::ResolutionPolicy::EXACT_FIT);
  director.setRenderer(&renderer);
  eng::RefPtr<eng::Scene> scene = eng::Scene::create();
  director.runWithScene(scene.get());
  return scene;
}

class SceneRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    const auto size = static_cast<float>(kTargetSize);
    scene_ = runEmptyScene(renderer_, {size, size});
  }
  void TearDown() override {
    director().reset();
    director().setRenderer(nullptr);
    RenderTest::TearDown();
  }
  static eng::Director& director() { return eng::Director::getInstance(); }

  // Draws one frame of dt seconds and reads it back (saved as name.png).
  eng::Image* frame(const std::string& name, float dt = 0.0f) {
    director().drawFrame(dt);
    return capture(name);
  }

  eng::RefPtr<eng::Scene> scene_;
};

}  // namespace test
