/*
 * Runs the whole PaintingScreen in a scene of 768 by 1363 and works it as a user would, by tapping
 * toolbar buttons found by name and drawing on the canvas between them. Taps are checked through
 * the canvas's colour, width, tool and undo state. Saving is checked through the requests a
 * recording host receives and the image file written to a temporary album. The last test changes
 * the frame size and looks the buttons up again, because their places depend on the visible area.
 */
#include "painting/painting_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/io/file_utils.h"
#include "eng/render/image.h"
#include "eng/render/texture_cache.h"
#include "engine/scene/scene_render_fixture.h"
#include "painting/paint_canvas.h"
#include "support/temp_folder.h"
#include "ui/ui_driver.h"
#include "ui/zo_button.h"

namespace {

constexpr float kWidth = 768;
constexpr float kHeight = 1363;

class PaintingScreenTest : public test::RenderTest, protected test::UiDriver {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    eng::FileUtils::getInstance().setResourceRoot(TOVIRA_ASSET_ROOT);
    eng::FileUtils::getInstance().setSearchPaths({});
    eng::EventDispatcher::getInstance().reset();
    // The click guards outlive a single test, and they are what may turn a quick second tap into
    // no tap. Without the reset, a tap in one test could suppress the first tap of the next.
    ZoUtils::resetClickGuards();
    scene_ = test::runEmptyScene(renderer_, {kWidth, kHeight});
    screen_ = PaintingScreen::create();
    ASSERT_NE(screen_, nullptr);
    scene_->addChild(screen_);
    frame();
  }
  void TearDown() override {
    // The director is shared by the tests, so it is reset and parted from this fixture's renderer
    // before RenderTest::TearDown() runs. The fixture's own reference to the scene goes after
    // that.
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setRenderer(nullptr);
    eng::EventDispatcher::getInstance().reset();
    ZoUtils::releaseLastScreenShot();
    eng::TextureCache::getInstance().removeAllTextures();
    scene_.reset();
    RenderTest::TearDown();
  }
  // The button's centre in the scene.
  eng::Vec2 centreOf(const std::string& name) {
    ZoButton* button = screen_->getButton(name);
    // A function that returns a value cannot use ASSERT_NE, so a missing button is recorded as a
    // failure and the centre becomes (0, 0). The test then goes on without reading a null pointer.
    EXPECT_NE(button, nullptr) << name;
    return button == nullptr ? eng::Vec2()
                             : button->getParent()->convertToWorldSpace(button->getPosition());
  }
  void tapButton(const std::string& name) {
    tap(centreOf(name));
    frame();
  }

  // As members, the host and the album folder exist before SetUp() creates the screen and are
  // destroyed after TearDown() has let go of the scene.
  test::RecordingHost host_;
  test::TempFolder album_;
  eng::RefPtr<eng::Scene> scene_;
  // Not owned here: the scene holds the screen as its child, so the pointer is good until
  // TearDown().
  PaintingScreen* screen_ = nullptr;
};

TEST_F(PaintingScreenTest, TheToolbarChoosesColourWidthAndToolsAndKeepsTouchesOffTheCanvas) {
  PaintCanvas* canvas = screen_->getCanvas();
  tapButton("color3");
  EXPECT_EQ(canvas->getPenColor(), PaintingScreen::kColors[3]);
  tapButton("width3");
  EXPECT_EQ(canvas->getPenWidth(), PaintingScreen::kWidths[3]);
  tapButton("eraser");
  EXPECT_EQ(canvas->getTool(), PaintCanvas::Tool::Eraser);
  tapButton("fill");
  EXPECT_EQ(canvas->getTool(), PaintCanvas::Tool::Fill);
  // The fill button is a toggle: tapped while Fill is chosen, it goes back to the pen. The stroke
  // further down relies on this.
  tapButton("fill");
  EXPECT_EQ(canvas->getTool(), PaintCanvas::Tool::Pen);
  EXPECT_FALSE(canvas->canUndo()) << "no tap on a button painted";

  press({400, 700});
  move({500, 700});
  release({500, 700});
  ASSERT_TRUE(canvas->canUndo());
  tapButton("undo");
  EXPECT_FALSE(canvas->canUndo());
}

TEST_F(PaintingScreenTest, SaveHandsThePictureToTheHostsAlbum) {
  // The answer must be in place before the save button is tapped, since the save asks the host for
  // the folder and writes the picture there.
  host_.answers[zo_host::kAlbumFolder] = album_.path().string();
  press({300, 700});
  move({460, 720});
  release({460, 720});
  tapButton("save");
  tapButton("save");  // a second tap at once is the same save

  EXPECT_EQ(host_.textsOf(zo_host::kAlbumFolder), std::vector<std::string>{"Tovira"});
  const std::vector<std::string> registered = host_.textsOf(zo_host::kAlbumRegister);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(std::filesystem::path(registered[0]).parent_path(), album_.path());
  eng::RefPtr<eng::Image> saved(eng::Image::createWithImageFile(registered[0]));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->getWidth(), static_cast<int>(kWidth));
  EXPECT_EQ(saved->getHeight(), static_cast<int>(kHeight));
  // The stroke runs from (300, 700) to (460, 720), so halfway, at x = 380, it is at height 710.
  // That is row 1363 - 710 = 653 from the top.
  EXPECT_TRUE(
      test::colorNear(saved->getPixel(380, static_cast<int>(kHeight) - 710), {34, 34, 40, 255}, 8))
      << "the stroke is in the picture";
  EXPECT_EQ(saved->getPixel(100, 100), PaintCanvas::kPaperColor);
}

TEST_F(PaintingScreenTest, AfterAResizeTheToolbarSitsInsideTheVisibleAreaAndStillWorks) {
  // One frame narrower in proportion than the design size, one much wider, and then the design
  // size again, so the layout must also find its way back.
  const eng::Size frames[] = {{540, 1400}, {1200, 900}, {768, 1363}};
  eng::Director& director = eng::Director::getInstance();
  for (const eng::Size& size : frames) {
    director.setFrameSize(size);
    frame();
    const eng::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
    for (const char* name : {"color0", "color11", "width0", "save"}) {
      const eng::Vec2 centre = centreOf(name);
      EXPECT_TRUE(visible.containsPoint(centre))
          << name << " at " << centre.x << ", " << centre.y << " for " << size.width;
    }
    tapButton("color5");
    EXPECT_EQ(screen_->getCanvas()->getPenColor(), PaintingScreen::kColors[5]);
    // Puts another colour back, so that in the next round the check on color5 can pass only if
    // that tap worked, and not because the colour was left over.
    tapButton("color0");
  }
}

}  // namespace
