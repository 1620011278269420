// The panels drawn over a finished stack, as a player sees them: each picture is written to
// the test's output folder (panel name + ".png") and checked where its parts stand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "panels/die_layer.h"
#include "panels/panel_fixture.h"
#include "panels/pause_layer.h"
#include "panels/skin_layer.h"
#include "panels/window_picture.h"
#include "ui/zo_button.h"

namespace {

// Every test here takes one picture before its panel is added and one after, then compares pixels
// at the same window point. Positions come from the live buttons through centreOf(), so the checks
// follow a moved button without new numbers.
class PanelsRenderTest : public test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no capture is tried with a
    // renderer that did not start.
    ASSERT_TRUE(renderer_.init());
    endedRun(14);
  }
  eng::RefPtr<eng::Image> picture(const std::string& name) {
    return test::windowPicture(renderer_, *scene_, name);
  }
  // Reads straight through the image pointer, so a test must assert that both pictures exist
  // before it calls this.
  static eng::Color4B at(const eng::RefPtr<eng::Image>& image, eng::Vec2 point) {
    return test::windowPixel(image, point);
  }

  eng::Renderer renderer_;
};

TEST_F(PanelsRenderTest, GameOverPanelShowsItsButtonsAtTheEdgesOverTheStack) {
  const eng::RefPtr<eng::Image> before = picture("die_layer_before");
  DieLayer* panel = DieLayer::create(768, 1363, 1, true, screen_.get());
  addPanel(panel, 4, "dieLayer");
  advance(0.4f);
  const eng::RefPtr<eng::Image> after = picture("die_layer");
  // picture() records a failed capture without stopping the test; these assertions stop it before
  // a pixel is read from a null image.
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  for (const ZoButton* button : {panel->getRestartButton(), panel->getContinueButton(),
                                 panel->getShareButton(), panel->getAchieveButton()}) {
    const eng::Vec2 centre = centreOf(*button);
    EXPECT_NE(at(after, centre), at(before, centre)) << centre.x << ", " << centre.y;
  }
  EXPECT_EQ(at(after, {384, 60}), at(before, {384, 60})) << "the panel itself is clear";
}

TEST_F(PanelsRenderTest, PausePanelDimsTheGameUnderItsButtonsAndSidePanel) {
  const eng::RefPtr<eng::Image> before = picture("pause_layer_before");
  PauseLayer* panel = PauseLayer::create(768, 1363, eng::Color4B(0, 0, 0, 63), screen_.get());
  addPanel(panel, 5, "pauseLayer");
  advance(0.7f);
  const eng::RefPtr<eng::Image> after = picture("pause_layer");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  for (const ZoButton* button :
       {panel->getPlayButton(), panel->getSoundButton(), panel->getFavoriteButton(),
        panel->getAchieveButton(), panel->getResumeButton(), panel->getNewGameButton()}) {
    const eng::Vec2 centre = centreOf(*button);
    // The red channel may move either way, as a button can be lighter or darker than what it
    // covers.
    EXPECT_GT(std::abs(at(after, centre).r - at(before, centre).r), 40)
        << centre.x << ", " << centre.y;
  }
  // The stack shows through the dim, a quarter darker.
  const eng::Color4B stack = at(before, {300, 60});
  const eng::Color4B dimmed = at(after, {300, 60});
  // Black at alpha 63 leaves 255 - 63 = 192 parts in 255 of each channel: a red of 200 becomes
  // 150. The tolerance of 2 takes up rounding in the blend.
  EXPECT_NEAR(dimmed.r, stack.r * 192 / 255, 2);
  EXPECT_NEAR(dimmed.g, stack.g * 192 / 255, 2);
}

TEST_F(PanelsRenderTest, SkinSelectorShowsBothSkinsInItsFrameAtTheBottom) {
  const eng::RefPtr<eng::Image> before = picture("skin_layer_before");
  SkinLayer* selector = SkinLayer::create(768, 113, 1, screen_.get());
  ASSERT_NE(selector, nullptr);
  scene_->addChild(selector, 3);
  advance(0.1f);
  const eng::RefPtr<eng::Image> after = picture("skin_layer");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  for (int skin : {1, 2}) {
    const eng::Vec2 centre = centreOf(*selector->getSkinButton(skin));
    EXPECT_NE(at(after, centre), at(before, centre)) << skin;
  }
  // The chosen skin stands higher: its top row is drawn where the other's is not.
  const float top1 = centreOf(*selector->getSkinButton(1)).y + 45;
  const float x2 = centreOf(*selector->getSkinButton(2)).x;
  // Both points lie at one height, 45 above the first button's centre. With the buttons standing
  // 15 apart, that is 60 above the second one's centre.
  EXPECT_NE(at(after, {centreOf(*selector->getSkinButton(1)).x, top1}), at(after, {x2, top1}));
  EXPECT_EQ(at(after, {40, 60}), at(before, {40, 60})) << "clear beside the frame";
}

}  // namespace
