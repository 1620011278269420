/*
 * Checks a popup menu through touches, keys and direct calls: where its rows open, what stays in
 * sight when it folds, and how it closes or loses a button. The callback notes the tag and whether
 * a touch event came with it, which tells a press by touch from a close the menu makes by itself.
 * Offsets are measured from the main button, and an animated move has to run its full time before
 * they are final.
 */
#include "shell/mu_popup_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/shell_fixture.h"
#include "ui/zo_button.h"
#include "ui/zo_sprite.h"

namespace {

using eng::Vec2;

// A menu on the running scene with 100 x 100 buttons, recording each click.
class MuPopupMenuTest : public test::ShellFixture {
 protected:
  struct Click {
    int tag;
    bool withEvent;
    bool operator==(const Click&) const = default;
  };
  static constexpr int kMain = MuPopupMenu::kDefaultMainButtonTag;

  void SetUp() override {
    ShellFixture::SetUp();
    menu_ = MuPopupMenu::create([this](eng::Node* node, ZoTouchEvent* event) {
      clicks_.push_back({node->getTag(), event != nullptr});
    });
    ASSERT_NE(menu_, nullptr);
  }
  // The main button at (x, y), three horizontal buttons 1-3 and two vertical ones 11-12.
  void build(float x, float y) {
    ASSERT_NE(menu_->setMainButton("button/menu.png", x, y, kMain), nullptr);
    for (int tag : {1, 2, 3}) menu_->addHorizontalButton("button/home.png", tag);
    for (int tag : {11, 12}) menu_->addVerticalButton("button/rate.png", tag);
    // Added last, because entering the scene folds the menu and so places the buttons it already
    // has.
    scene_->addChild(menu_);
  }
  void openFully() {
    // False keeps the callback silent, so opening this way leaves no entry in clicks_.
    menu_->openMenu(false);
    wait(MuPopupMenu::kMoveSeconds);
  }
  [[nodiscard]] Vec2 offset(int tag) const {
    return menu_->getButtonByTag(tag)->getPosition() - menu_->getButtonByTag(kMain)->getPosition();
  }

  MuPopupMenu* menu_ = nullptr;
  std::vector<Click> clicks_;
};

TEST_F(MuPopupMenuTest, RowsOpenAwayFromTheNearestEdgesInStepsOfButtonAndSpace) {
  struct Corner {
    const char* name;
    Vec2 main;
    float horizontalSign;
    float verticalSign;
  };
  // The main button sits 60 in from two edges of the 768 x 1363 window: 768 - 60 = 708 and 1363 -
  // 60 = 1303. Y grows upwards, so a menu at the top opens with a negative vertical sign.
  const Corner corners[] = {{"top left", {60, 1303}, 1, -1},
                            {"top right", {708, 1303}, -1, -1},
                            {"bottom left", {60, 60}, 1, 1},
                            {"bottom right", {708, 60}, -1, 1}};
  for (const Corner& corner : corners) {
    SCOPED_TRACE(corner.name);
    menu_ = MuPopupMenu::create({});
    build(corner.main.x, corner.main.y);
    openFully();
    EXPECT_TRUE(menu_->isOpened());
    for (int i = 1; i <= 3; ++i) {
      // One step is 100 of button plus 10 of space, so button 3 ends 330 from the main one.
      EXPECT_EQ(offset(i), Vec2(corner.horizontalSign * 110.0f * static_cast<float>(i), 0));
      EXPECT_TRUE(menu_->getButtonByTag(i)->isVisible());
    }
    EXPECT_EQ(offset(11), Vec2(0, corner.verticalSign * 110));
    EXPECT_EQ(offset(12), Vec2(0, corner.verticalSign * 220));
    menu_->removeFromParent();
  }
}

TEST_F(MuPopupMenuTest, ClosedMenuHidesOrdinaryButtonsBehindTheMainOneAndRestsFixedOnes) {
  ASSERT_NE(menu_->setMainButton("button/menu.png", 60, 1303, kMain), nullptr);
  menu_->addVerticalButton("button/rate.png", 11);
  menu_->addFixedVerticalButton("button/moregame.png", 12);
  menu_->addFixedVerticalButton("button/moregame.png", 13);
  scene_->addChild(menu_);  // entering folds at once
  EXPECT_FALSE(menu_->getButtonByTag(11)->isVisible());
  EXPECT_EQ(offset(11), Vec2(0, 0));
  EXPECT_TRUE(menu_->getButtonByTag(13)->isVisible());
  EXPECT_EQ(offset(13), Vec2(0, -220)) << "second of the fixed list: two steps";
  EXPECT_LT(menu_->getButtonByTag(13)->getLocalZOrder(),
            menu_->getButtonByTag(kMain)->getLocalZOrder());

  // Opened, the vertical row is 11, 12, 13, which puts 13 at 3 x 110 = 330. Folded, 11 goes behind
  // the main button and 13 moves up to 2 x 110 = 220.
  openFully();
  EXPECT_EQ(offset(13), Vec2(0, -330)) << "open, the fixed button takes its row place";
  // With false as second argument the fold is animated and needs the wait; true finishes it at
  // once.
  menu_->closeMenu(false, false);
  wait(MuPopupMenu::kMoveSeconds);
  EXPECT_FALSE(menu_->getButtonByTag(11)->isVisible());
  EXPECT_EQ(offset(11), Vec2(0, 0));
  EXPECT_EQ(offset(13), Vec2(0, -220));
}

TEST_F(MuPopupMenuTest, MainButtonTogglesAndShowsTheOpenedImage) {
  build(60, 1303);
  tap({60, 1303});
  EXPECT_TRUE(menu_->isOpened());
  auto* main = dynamic_cast<ZoSprite*>(menu_->getButtonByTag(kMain));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->getSpriteFileName(), "button/menu_opened.png");
  wait(0.3);
  tap({60, 1303});
  EXPECT_FALSE(menu_->isOpened());
  EXPECT_EQ(main->getSpriteFileName(), "button/menu.png");
  EXPECT_EQ(clicks_, (std::vector<Click>{{kMain, true}, {kMain, true}}));
}

// A clickable sprite under the menu, far from its buttons.
class MuPopupMenuAutoCloseTest : public MuPopupMenuTest {
 protected:
  void SetUp() override {
    MuPopupMenuTest::SetUp();
    target_ = ZoSprite::create("button/camera.png", true);
    // The horizontal row reaches x = 60 + 330 + 50 = 440 at the height of 1303, and the vertical
    // one goes down to 1303 - 220 - 50 = 1033, so a tap at y = 600 meets no button.
    target_->setPosition(400, 600);
    target_->setClickAble(true);
    target_->setOnClick([this](eng::Node*, ZoTouchEvent*) { ++targetClicks_; });
    scene_->addChild(target_);
    menu_->setAutoCloseMenu(true);
    build(60, 1303);
  }
  ZoSprite* target_ = nullptr;
  int targetClicks_ = 0;
};

TEST_F(MuPopupMenuAutoCloseTest, TouchElsewhereClosesTheOpenMenuAndStillReachesWhatWasTouched) {
  openFully();
  tap({400, 600});
  EXPECT_FALSE(menu_->isOpened());
  EXPECT_EQ(targetClicks_, 1);
  // The menu closed itself, so the callback gets the main button's tag without an event.
  EXPECT_EQ(clicks_, (std::vector<Click>{{kMain, false}}));
}

TEST_F(MuPopupMenuAutoCloseTest, TouchesWhileClosedTellTheCallbackNothing) {
  tap({400, 600});
  tap({400, 600});
  EXPECT_EQ(targetClicks_, 2);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(MuPopupMenuTest, RemovingAButtonOfAnOpenMenuClosesItAndRemovesTheButtonHalfASecondLater) {
  build(60, 1303);
  openFully();
  menu_->removeItem(2);
  EXPECT_FALSE(menu_->isOpened());
  EXPECT_EQ(clicks_, (std::vector<Click>{{kMain, false}}));
  // The count drops at once, yet the button can still be found by its tag until the half second is
  // over.
  EXPECT_EQ(menu_->getHorizontalButtonCount(), 2);
  wait(0.4);
  EXPECT_NE(menu_->getButtonByTag(2), nullptr);
  wait(0.1);
  EXPECT_EQ(menu_->getButtonByTag(2), nullptr);

  // Button 3 was the third step at 330; with 2 gone it becomes the second, at 220.
  openFully();
  EXPECT_EQ(offset(3), Vec2(220, 0)) << "the rest of the row closes up";
  menu_->closeMenu(false, true);
  menu_->removeItem(3);
  EXPECT_EQ(menu_->getButtonByTag(3), nullptr) << "a closed menu removes at once";
}

TEST_F(MuPopupMenuTest, BackKeyPressesTheFoldedAwayBackButton) {
  build(60, 1303);
  menu_->addHorizontalButton("button/back.png", MuToolbar::kTagBack);
  menu_->closeMenu(false, true);
  ASSERT_FALSE(menu_->getButtonByTag(MuToolbar::kTagBack)->isVisible());
  clock_.advanceMillis(1000);
  key(eng::KeyCode::BACK);
  // The key acts on the back button although it is hidden, and the callback sees that button's tag
  // with no event.
  EXPECT_EQ(clicks_, (std::vector<Click>{{MuToolbar::kTagBack, false}}));
}

}  // namespace
