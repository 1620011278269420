#include "ui/zo_track_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/ui_render_fixture.h"

namespace {

// A track of 100 points from x 14 to 114 at y 64, its thumb btn.png (20 x 10), values -1..3.
class ZoTrackBarTest : public test::UiRenderFixture {
 protected:
  static constexpr float kStart = 14.0f;
  static constexpr float kEnd = 114.0f;

  void SetUp() override {
    UiRenderFixture::SetUp();
    bar_ = ZoTrackBar::create(100.0f, "btn.png");
    ASSERT_NE(bar_, nullptr);
    bar_->setPosition(64, 64);
    bar_->setRange(-1.0f, 3.0f);
    bar_->setOnValueChanged([this](ZoTrackBar*, float value) { reported_.push_back(value); });
    scene_->addChild(bar_);
    frame();
  }

  ZoTrackBar* bar_ = nullptr;
  std::vector<float> reported_;
};

struct PressCase {
  float x;
  float expected;
};

TEST_F(ZoTrackBarTest, PressSetsTheValueAtTheEndsAndMiddle) {
  const PressCase cases[] = {{kStart, -1.0f},
                             {kEnd, 3.0f},
                             {64.0f, 1.0f},
                             {39.0f, 0.0f},
                             {6.0f, -1.0f}};  // on the thumb's half beyond the start
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.x);
    tap({c.x, 64});
    EXPECT_NEAR(bar_->getValue(), c.expected, 1e-4f);
  }
  EXPECT_EQ(reported_.size(), std::size(cases));  // it starts at 0: each press changed it
}

TEST_F(ZoTrackBarTest, DragBeyondTheEndsHoldsTheValueThere) {
  press({64, 64});
  move({500, 70});
  EXPECT_FLOAT_EQ(bar_->getValue(), 3.0f);
  move({-300, 10});
  EXPECT_FLOAT_EQ(bar_->getValue(), -1.0f);
  move({89, 200});  // far off the track vertically still drives it
  EXPECT_NEAR(bar_->getValue(), 2.0f, 1e-4f);
  release({89, 200});
  EXPECT_NEAR(reported_.back(), 2.0f, 1e-4f);
}

TEST_F(ZoTrackBarTest, PressOutsideLeavesItAlone) {
  tap({64, 100});
  tap({126, 64});  // past the thumb's half beyond the end
  EXPECT_FLOAT_EQ(bar_->getValue(), 0.0f);
  EXPECT_TRUE(reported_.empty());
}

TEST_F(ZoTrackBarTest, ValueFromCodeIsBoundedAndReportedOnlyWhenItChanges) {
  bar_->setValue(10.0f);
  bar_->setValue(3.0f);
  bar_->setValue(std::nanf(""));
  EXPECT_FLOAT_EQ(bar_->getValue(), 3.0f);
  bar_->setRange(0.0f, 2.0f);  // the value moves into the new range
  EXPECT_FLOAT_EQ(bar_->getValue(), 2.0f);
  EXPECT_EQ(reported_, (std::vector<float>{3.0f, 2.0f}));
  bar_->setRange(5.0f, 5.0f);  // a range of one value
  tap({kEnd, 64});
  EXPECT_FLOAT_EQ(bar_->getValue(), 5.0f);
}

TEST_F(ZoTrackBarTest, ThumbAndFilledPartFollowTheValue) {
  bar_->setValue(1.0f);  // the middle
  eng::Image* image = picture("track_bar_middle");
  ASSERT_NE(image, nullptr);
  const int row = test::kTargetSize - 64;
  EXPECT_TRUE(test::colorNear(image->getPixel(64, row), test::kRed));  // the thumb
  const eng::Color4B filled = image->getPixel(30, row);
  const eng::Color4B empty = image->getPixel(100, row);
  EXPECT_NE(filled, empty);
  EXPECT_GT(filled.r, empty.r);
  EXPECT_EQ(ZoTrackBar::create(0.0f, "btn.png"), nullptr);
  EXPECT_EQ(ZoTrackBar::create(100.0f, "no/such/thumb.png"), nullptr);
}

}  // namespace
