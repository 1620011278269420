/*
 * Drives a PaintCanvas with simulated touches in a rendered scene and checks the result by reading
 * pixels back. Touch helpers feed strokes, taps and fills into the canvas, frames let them be
 * drawn, and newImage() supplies the pixels to compare with the paper or pen colour. Touch points
 * count y upwards while image rows count from the top, so a point at height y is looked up in row
 * kSize - y. Several tests then undo, and compare pixels, whole buffers or the step count to see
 * what one undo step covers.
 */
#include "painting/paint_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/render/image.h"
#include "engine/scene/scene_render_fixture.h"
#include "ui/ui_driver.h"

namespace {

constexpr int kSize = test::kTargetSize;
const eng::Color4B kPaper = PaintCanvas::kPaperColor;

class PaintCanvasTest : public test::SceneRenderTest, protected test::UiDriver {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    eng::EventDispatcher::getInstance().reset();
    canvas_ = PaintCanvas::create(kSize, kSize);
    // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use canvas_
    // without checking it.
    ASSERT_NE(canvas_, nullptr);
    scene_->addChild(canvas_);
    frame();  // the scene runs
  }
  void TearDown() override {
    eng::EventDispatcher::getInstance().reset();
    SceneRenderTest::TearDown();
  }
  using UiDriver::frame;
  // The canvas pixel at column x, row y from the top.
  eng::Color4B pixel(int x, int y) { return canvas_->newImage()->getPixel(x, y); }
  // Copies the pixels out of the image, so a saved state stays comparable whatever is painted
  // later.
  std::vector<std::uint8_t> bytes() {
    const eng::Image* image = canvas_->newImage();
    return {image->getData(), image->getData() + image->getDataSize()};
  }
  // A stroke by touch through the given points (y up), one frame per move.
  void stroke(const std::vector<eng::Vec2>& points, int id = 1) {
    press(points.front(), id);
    for (std::size_t i = 1; i < points.size(); ++i) {
      move(points[i], id);
      frame();
    }
    release(points.back(), id);
    frame();
  }
  // The outline of the square from (20, 20) to (100, 100) in canvas points.
  void square(float width = 4) {
    canvas_->setPenWidth(width);
    stroke({{20, 20}, {100, 20}, {100, 100}, {20, 100}, {20, 20}});
  }

  PaintCanvas* canvas_ = nullptr;
};

TEST_F(PaintCanvasTest, AFastStrokeLeavesNoGapsAndIsOneDrawCall) {
  canvas_->setPenWidth(3);
  press({4, 64});
  move({124, 64});  // one move across the whole canvas
  // No frame() runs between the move and flush(), so the counter difference is what flush() itself
  // draws. A frame in between could draw the stroke early and add draw calls of its own.
  const eng::RenderStats before = renderer_.getFrameStats();
  canvas_->flush();
  EXPECT_EQ(renderer_.getFrameStats().drawCalls - before.drawCalls, 1u) << "one batch";
  release({124, 64});
  const eng::Image* image = canvas_->newImage();
  for (int x = 4; x <= 123; ++x) {
    EXPECT_TRUE(test::colorNear(image->getPixel(x, kSize - 64), {0, 0, 0, 255}, 8)) << "x " << x;
  }
  // Six rows above the centre line is well clear of a pen that reaches about 1.5 to each side, so
  // paper here shows that the stroke did not spread.
  EXPECT_EQ(image->getPixel(64, kSize - 64 - 6), kPaper) << "a line 3 wide";
}

TEST_F(PaintCanvasTest, TwoFingersPaintTheirOwnStrokesAsOneUndoStep) {
  canvas_->setPenWidth(4);
  press({10, 30}, 1);
  press({10, 90}, 2);
  move({110, 30}, 1);
  move({110, 90}, 2);
  frame();
  release({110, 30}, 1);
  // One finger is still down, so the painting goes on and the step stays open. It ends with the
  // second release, which is why a single undo() takes both lines away.
  EXPECT_TRUE(canvas_->isPainting());
  release({110, 90}, 2);
  EXPECT_TRUE(test::colorNear(pixel(60, kSize - 30), {0, 0, 0, 255}, 8));
  EXPECT_TRUE(test::colorNear(pixel(60, kSize - 90), {0, 0, 0, 255}, 8));
  EXPECT_EQ(pixel(60, kSize - 60), kPaper);
  EXPECT_EQ(canvas_->getHistory().getStepCount(), 1u);
  ASSERT_TRUE(canvas_->undo());
  EXPECT_EQ(pixel(60, kSize - 30), kPaper);
  EXPECT_EQ(pixel(60, kSize - 90), kPaper);
}

TEST_F(PaintCanvasTest, AFillStopsAtAClosedOutlineAndLeaksThroughAGap) {
  square();
  canvas_->setPenColor({200, 30, 30});
  canvas_->setTool(PaintCanvas::Tool::Fill);
  tap({60, 60});
  EXPECT_EQ(pixel(60, kSize - 60), eng::Color4B(200, 30, 30, 255));
  // Close to the corner of the outline at (20, 20), which shows that the fill spreads through the
  // inside and not just around the tapped point.
  EXPECT_EQ(pixel(30, kSize - 30), eng::Color4B(200, 30, 30, 255));
  EXPECT_EQ(pixel(10, kSize - 10), kPaper) << "outside the outline";
  EXPECT_EQ(pixel(120, kSize - 60), kPaper);

  // Without the fill, the eraser cuts the outline open; a fill now leaks out of it.
  ASSERT_TRUE(canvas_->undo());
  canvas_->setTool(PaintCanvas::Tool::Eraser);
  canvas_->setPenWidth(3);
  // Crosses the lower edge at y = 20 from 10 to 30, so the gap goes through the full thickness of
  // the 4 wide line.
  stroke({{60, 10}, {60, 30}});
  canvas_->setPenColor({30, 30, 200});
  canvas_->setTool(PaintCanvas::Tool::Fill);
  tap({60, 60});
  EXPECT_EQ(pixel(10, kSize - 10), eng::Color4B(30, 30, 200, 255));
  EXPECT_EQ(pixel(120, kSize - 60), eng::Color4B(30, 30, 200, 255));
}

TEST_F(PaintCanvasTest, UndoRestoresTheCanvasByteForByteAfterStrokesFillsAndClear) {
  std::vector<std::vector<std::uint8_t>> states{bytes()};
  square();
  states.push_back(bytes());
  canvas_->setPenColor({40, 160, 60});
  EXPECT_TRUE(canvas_->fillAt({60, 60}));
  states.push_back(bytes());
  canvas_->setTool(PaintCanvas::Tool::Eraser);
  stroke({{0, 0}, {128, 128}});
  states.push_back(bytes());
  canvas_->clear();
  EXPECT_EQ(pixel(60, kSize - 60), kPaper);
  // Four changes were made and four states saved, each before the next change. The first undo()
  // takes back the clear and must give states[3], the last one states[0], the blank paper. Testing
  // i-- > 0 lets the unsigned index reach 0 without wrapping.
  for (std::size_t i = states.size(); i-- > 0;) {
    ASSERT_TRUE(canvas_->undo());
    EXPECT_TRUE(bytes() == states[i]) << "state " << i;
  }
  EXPECT_FALSE(canvas_->undo());
  EXPECT_TRUE(bytes() == states[0]);
}

TEST_F(PaintCanvasTest, AFillInTheColourAlreadyThereOrAClearOfBlankPaperIsNoUndoStep) {
  // With the pen set to the paper's colour, the fill would change nothing and must report false.
  // The next call starts left of the canvas and must also be refused.
  canvas_->setPenColor({kPaper.r, kPaper.g, kPaper.b});
  EXPECT_FALSE(canvas_->fillAt({60, 60}));
  EXPECT_FALSE(canvas_->fillAt({-5, 60}));
  canvas_->clear();
  EXPECT_FALSE(canvas_->canUndo());
}

TEST_F(PaintCanvasTest, TouchesOutsideThePaperAreNotClaimedAndFarMovesStayOnIt) {
  canvas_->setPosition(0, 0);
  press({200, 200});
  EXPECT_FALSE(canvas_->isPainting());
  release({200, 200});
  canvas_->setPenWidth(2);
  press({64, 64});
  move({1e9f, 64});  // a wild reading: painted along to the edge, no more
  release({1e9f, 64});
  EXPECT_TRUE(test::colorNear(pixel(kSize - 2, kSize - 64), {0, 0, 0, 255}, 8));
}

}  // namespace
