/*
 * Checks the panel that shows a captured picture: its size and frame, the flash that holds the
 * controls back, and the ways it closes. Tests capture the fixture's scene through snapShow, or
 * hand show a null picture to act as a failed capture. Presses arrive through one callback, where
 * a missing event marks a close by the back key or by failure. Layout is compared through measured
 * edges, so it holds for the picture as it was really scaled.
 */
#include "shell/mu_snapshot_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eng/render/texture2d.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/sprite.h"
#include "shell/shell_fixture.h"
#include "ui/zo_button.h"

namespace {

// A panel on the running scene with the close button and three 120-wide action buttons,
// recording each press; the scene shows a full-screen colour to capture.
class MuSnapshotLayerTest : public test::ShellFixture {
 protected:
  struct Press {
    int tag;
    bool withEvent;
    bool operator==(const Press&) const = default;
  };

  void SetUp() override {
    ShellFixture::SetUp();
    scene_->addChild(eng::LayerColor::create(eng::Color4B(40, 120, 200, 255), kWidth, kHeight));
    panel_ = MuSnapshotLayer::create([this](eng::Node* node, ZoTouchEvent* event) {
      presses_.push_back({node->getTag(), event != nullptr});
    });
    ASSERT_NE(panel_, nullptr);
    ASSERT_NE(panel_->addButton("button/snapshot/close.png", MuSnapshotLayer::kTagClose, 1),
              nullptr);
    // The row keeps the order of adding, not of tags, so getButtons()[1] is button 102, which a
    // later test taps.
    for (int tag : {104, 102, 110}) {
      ASSERT_NE(panel_->addButton("button/snapshot/email.png", tag, 1, 0, 0, "_", "selected"),
                nullptr);
    }
    scene_->addChild(panel_, 9000);
  }
  void showCapture(bool flash) { panel_->snapShow(scene_.get(), flash, true); }
  [[nodiscard]] bool controlsUsable() const {
    // The first action button stands for the whole row, so the panel must have at least one.
    const ZoButton* button = panel_->getButtons().front();
    return button->isVisible() && button->isEnabled() && panel_->getCloseButton()->isVisible();
  }

  MuSnapshotLayer* panel_ = nullptr;
  std::vector<Press> presses_;
};

TEST_F(MuSnapshotLayerTest, FullScreenPictureFillsEightTenthsOfTheWidthInAFrameOfItsAspect) {
  showCapture(false);
  ASSERT_TRUE(panel_->isVisible());
  eng::Sprite* picture = panel_->getSnapshotSprite();
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
  eng::Sprite* frame = panel_->getBackground();
  EXPECT_FLOAT_EQ(frame->getScaleX(), 2.0f);
  // 384 x 682 frame at the full width: its height follows 768 x 1363, less 15 units.
  EXPECT_NEAR(frame->getContentSize().height * frame->getScaleY(), 768.0f * 1363 / 768 - 15, 0.01);
  const eng::Rect frameBox = frame->getBoundingBox();
  const eng::Rect pictureBox = picture->getBoundingBox();
  // The margin above the picture equals the one at its sides. The picture is 0.8 x 768 = 614.4
  // wide, which gives (768 - 32 - 614.4) / 2 = 60.8.
  EXPECT_NEAR(frameBox.getMaxY() - pictureBox.getMaxY(),
              (frameBox.size.width - 32 - pictureBox.size.width) / 2, 0.01);

  // Equal gaps at the picture's edges and between the three buttons.
  std::vector<float> edges = {pictureBox.getMinX()};
  for (const ZoButton* button : panel_->getButtons()) {
    const float half = button->getContentSize().width * button->getScaleX() / 2;
    edges.push_back(button->getPositionX() - half);
    edges.push_back(button->getPositionX() + half);
  }
  edges.push_back(pictureBox.getMaxX());
  // The list holds eight edges, and the pairs 0-1, 2-3, 4-5 and 6-7 enclose the gaps. Three
  // buttons of 120 in 614.4 leave 254.4, so each gap is 63.6.
  const float gap = edges[1] - edges[0];
  // Overlapping buttons could have equal gaps too, but negative ones.
  EXPECT_GT(gap, 0);
  for (std::size_t i = 0; i < edges.size(); i += 2) EXPECT_NEAR(edges[i + 1] - edges[i], gap, 0.01);
  EXPECT_TRUE(controlsUsable());
}

TEST_F(MuSnapshotLayerTest, FlashKeepsTheControlsAwayForAboutHalfASecond) {
  showCapture(true);
  EXPECT_FALSE(controlsUsable());
  // The controls must still be away at 0.5 s and back by 0.55 s.
  wait(0.5);
  EXPECT_FALSE(controlsUsable());
  wait(0.05);
  EXPECT_TRUE(controlsUsable());
}

TEST_F(MuSnapshotLayerTest, BackKeyHidesThePanelAndTellsTheOwnerOfOneClosePress) {
  showCapture(false);
  frame();
  clock_.advanceMillis(1000);
  key(eng::KeyCode::BACK);
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(presses_, (std::vector<Press>{{MuSnapshotLayer::kTagClose, false}}));
  clock_.advanceMillis(1000);
  key(eng::KeyCode::BACK);
  EXPECT_EQ(presses_.size(), 1u) << "a hidden panel ignores the key";
}

TEST_F(MuSnapshotLayerTest, PressesAreForwardedAndTheCloseButtonHidesFirst) {
  showCapture(false);
  frame();
  const eng::Vec2 email = panel_->getButtons()[1]->getPosition();
  tap(email);
  EXPECT_TRUE(panel_->isVisible());
  ZoButton* close = panel_->getCloseButton();
  const eng::Rect closeBox = close->getBoundingBox();
  // The middle of the bounding box hits the button wherever its anchor lies.
  tap({closeBox.getMidX(), closeBox.getMidY()});
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(presses_, (std::vector<Press>{{102, true}, {MuSnapshotLayer::kTagClose, true}}));
}

TEST_F(MuSnapshotLayerTest, EachShowReplacesThePictureAndAFailedCaptureClosesAsTheBackKeyWould) {
  showCapture(false);
  // Holding a reference keeps the replaced sprite alive, so its parent can still be read and the
  // new sprite cannot reuse its address.
  eng::RefPtr<eng::Sprite> first(panel_->getSnapshotSprite());
  showCapture(false);
  EXPECT_NE(panel_->getSnapshotSprite(), first.get());
  EXPECT_EQ(first->getParent(), nullptr);

  panel_->show(nullptr, false);
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(panel_->getSnapshotSprite(), nullptr);
  // A single entry also shows that replacing the picture reported no close.
  EXPECT_EQ(presses_, (std::vector<Press>{{MuSnapshotLayer::kTagClose, false}}));
}

}  // namespace
