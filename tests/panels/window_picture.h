#pragma once
// What the panel render tests see of the window: a capture of the whole 768 × 1363 design
// window, written to the test's output folder for a person to open, and its pixels by window point.

#include <gtest/gtest.h>

#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/scene/node.h"
#include "eng/scene/node_capture.h"
#include "support/test_output.h"

namespace test {

// The window as drawn now, saved under the name (+ ".png").
inline eng::RefPtr<eng::Image> windowPicture(eng::Renderer& renderer, eng::Node& scene,
                                             const std::string& name) {
  eng::RefPtr<eng::Image> image(eng::captureNode(renderer, scene, 768, 1363, eng::Color4F::BLACK));
  EXPECT_NE(image, nullptr);
  if (image != nullptr) {
    EXPECT_TRUE(image->savePng(outputPath(name + ".png")));
  }
  return image;
}

// A pixel by window point (origin bottom left).
inline eng::Color4B windowPixel(const eng::RefPtr<eng::Image>& image, eng::Vec2 point) {
  return image->getPixel(static_cast<int>(point.x), 1362 - static_cast<int>(point.y));
}

}  // namespace test
