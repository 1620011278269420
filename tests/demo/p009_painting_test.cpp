/*
 * Checks that touches on the corner menu do not reach the canvas beneath it. The test taps the
 * centre of the main button, then looks at both sides: the menu must have opened and the canvas
 * must have no stroke to undo.
 */
#include "demo/p009_painting.h"

#include <gtest/gtest.h>

#include "painting/paint_canvas.h"
#include "painting/painting_screen.h"
#include "shell/mu_popup_menu.h"
#include "shell/shell_fixture.h"
#include "ui/zo_button.h"

namespace {

using P009PaintingTest = test::ShellFixture;

TEST_F(P009PaintingTest, TheCornerMenuOpensOverTheCanvasWithoutPaintingIt) {
  P009Painting* screen = P009Painting::create(nullptr);
  ASSERT_NE(screen, nullptr);
  scene_->addChild(screen);
  frame();
  ASSERT_NE(screen->getPaintingScreen(), nullptr);
  MuPopupMenu* menu = screen->getPopupMenu();
  ASSERT_NE(menu, nullptr);
  ZoButton* main = menu->getButtonByTag(menu->getMainButtonTag());
  ASSERT_NE(main, nullptr);
  // The rectangle is in world space, as taps are, so its centre needs no conversion.
  const eng::Rect button = main->getContentRectInWorld();
  tap({button.getMidX(), button.getMidY()});
  frame();
  EXPECT_TRUE(menu->isOpened());
  EXPECT_FALSE(screen->getPaintingScreen()->getCanvas()->canUndo()) << "nothing painted";
}

}  // namespace
