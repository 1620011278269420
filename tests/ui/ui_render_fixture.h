#pragma once
// Framework tests that need textures or pixels: the headless GL scene of the
// render tests (128 x 128 design points on as many pixels), the virtual clock,
// design-space touches, and small pictures in a folder on the search path:
//   base/none.png 2 x 2 (the placeholder)  btn.png 20 x 10  btn_s.png 30 x 12
//   stripe.png 8 x 8, red left half, green right half
//   frame.png 9 x 9, a red border of 3 around a green centre
//   button/music_def_on.png 10 x 10  button/music_def_off.png 12 x 12

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eng/event/event_dispatcher.h"
#include "eng/io/file_utils.h"
#include "eng/render/texture_cache.h"
#include "engine/scene/scene_render_fixture.h"
#include "ui/ui_driver.h"

namespace test {

inline constexpr eng::Color4B kRed(255, 0, 0, 255);
inline constexpr eng::Color4B kGreen(0, 255, 0, 255);

class UiRenderFixture : public SceneRenderTest, protected UiDriver {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    eng::EventDispatcher::getInstance().reset();
    director().drawFrame(0.0f);  // the scene becomes the running one
    writePictures();
    savedPaths_ = files().getSearchPaths();
    files().addSearchPath(folder_ + "/", true);
  }
  void TearDown() override {
    eng::EventDispatcher::getInstance().reset();
    files().setSearchPaths(savedPaths_);
    eng::TextureCache::getInstance().removeAllTextures();
    SceneRenderTest::TearDown();
  }
  using UiDriver::frame;
  // The present frame, read back (and saved as name.png).
  eng::Image* picture(const std::string& name) {
    director().drawFrame(0.0f);
    return capture(name);
  }
  static eng::FileUtils& files() { return eng::FileUtils::getInstance(); }

  std::string folder_;

 private:
  void writePictures() {
    folder_ = outputPath("ui_pictures");
    std::filesystem::create_directories(folder_ + "/base");
    std::filesystem::create_directories(folder_ + "/button");
    const auto red = [](int, int) { return kRed; };
    writePng("ui_pictures/base/none.png", 2, 2, red);
    writePng("ui_pictures/btn.png", 20, 10, red);
    writePng("ui_pictures/btn_s.png", 30, 12, red);
    writePng("ui_pictures/stripe.png", 8, 8, [](int x, int) { return x < 4 ? kRed : kGreen; });
    writePng("ui_pictures/frame.png", 9, 9,
             [](int x, int y) { return x < 3 || x >= 6 || y < 3 || y >= 6 ? kRed : kGreen; });
    writePng("ui_pictures/button/music_def_on.png", 10, 10, red);
    writePng("ui_pictures/button/music_def_off.png", 12, 12, red);
  }

  std::vector<std::string> savedPaths_;
};

}  // namespace test
