// The head-start, achievement and daily task panels drawn over a stack, as a player sees
// them: each picture is written to the test's output folder (panel name + ".png") and checked
// where its parts stand.

#include <gtest/gtest.h>

#include <string>

#include "data/achievement_manager.h"
#include "data/util_instance.h"
#include "eng/base/ref_ptr.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/scene/sprite.h"
#include "panels/achievement_pop_layer.h"
#include "panels/award_coin_display.h"
#include "panels/daily_task_layer.h"
#include "panels/fake_game_screen.h"
#include "panels/head_start_layer.h"
#include "panels/window_picture.h"

namespace {

// Each test compares a picture taken with the panel open against before_, which SetUp takes of the
// same scene without it. A pixel that differs shows that something was drawn there; an equal one
// shows that the panel left the place alone.
class AwardPanelsRenderTest : public test::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    ASSERT_TRUE(renderer_.init());
    // The ended run has to stand before before_ is taken, or the difference between the pictures
    // would also hold the tower itself.
    endedRun(14);
    UtilInstance::getInstance()->setMoney(1234);
    before_ = picture("award_panels_before");
    ASSERT_NE(before_, nullptr);
  }
  eng::RefPtr<eng::Image> picture(const std::string& name) {
    return test::windowPicture(renderer_, *scene_, name);
  }
  static eng::Color4B at(const eng::RefPtr<eng::Image>& image, eng::Vec2 point) {
    return test::windowPixel(image, point);
  }
  static int brightness(eng::Color4B c) { return c.r + c.g + c.b; }
  // The dim darkens the stack around the panel.
  void expectDimmed(const eng::RefPtr<eng::Image>& after, eng::Vec2 point) const {
    // The comparison is strict, so the point has to be one where the undimmed picture is not black
    // already.
    EXPECT_LT(brightness(at(after, point)), brightness(at(before_, point)))
        << point.x << ", " << point.y;
  }

  eng::Renderer renderer_;
  eng::RefPtr<eng::Image> before_;
};

TEST_F(AwardPanelsRenderTest, HeadStartGaugeStandsInTheMiddleOverAClearPanel) {
  HeadStartLayer* panel = HeadStartLayer::create(768, 1363, eng::Color4B(0, 0, 0, 0));
  ASSERT_NE(panel, nullptr);
  game_->addChild(panel, 7);
  // The gauge slides in for half a second, so by now it stands in the middle and the arrow is
  // running. The arrow's place is read below without another advance, so it is where the picture
  // shows it.
  advance(1.1f);
  const eng::RefPtr<eng::Image> after = picture("head_start_layer");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(at(after, centreOf(*panel->getGauge())), at(before_, centreOf(*panel->getGauge())));
  EXPECT_NE(at(after, centreOf(*panel->getArrow())), at(before_, centreOf(*panel->getArrow())));
  EXPECT_EQ(at(after, {40, 40}), at(before_, {40, 40})) << "the panel itself is clear";
}

TEST_F(AwardPanelsRenderTest, AchievementPanelShowsItsListOverTheDimmedStack) {
  AchievementManager::getInstance()->setAchievedByID(kAchieveTower88, true);
  AchievementManager::getInstance()->setAchievedByID(kAchievePerfect15, true);
  // One achievement is only achieved, the other is marked got as well, so the list holds both
  // states.
  AchievementManager::getInstance()->setAchieveGotByID(kAchievePerfect15, true);
  AchievementManager::getInstance()->setPlayCount(57);
  AchievementPopLayer* panel = addCentred(
      AchievementPopLayer::create(768, 1363, eng::Color4B(255, 255, 255, 0),
                                  AchievementPopLayer::kFromDie, screen_->getDieAchieveBtn()),
      8);
  advance(0.8f);
  const eng::RefPtr<eng::Image> after = picture("achievement_pop_layer");
  ASSERT_NE(after, nullptr);
  expectDimmed(after, {300, 100});
  const eng::Vec2 listTop = centreOf(*panel->getPanel()) + eng::Vec2(0, 200);
  EXPECT_NE(at(after, listTop), at(before_, listTop));
  EXPECT_TRUE(panel->getCoinDisplay()->isVisible());
}

TEST_F(AwardPanelsRenderTest, DailyTaskPanelShowsTheThreeTasksWithTheLoginPaid) {
  UtilInstance::getInstance()->setFloorAwardIsReached(true);
  DailyTaskLayer* panel = addCentred(DailyTaskLayer::create(768, 1363, kDailyTaskNewDay), 9);
  ASSERT_NE(panel, nullptr);
  // About a second after opening the login's mark is still at a hundredth of its size, so a
  // shorter wait would find nothing at its centre.
  advance(2.0f);
  const eng::RefPtr<eng::Image> after = picture("daily_task_layer");
  ASSERT_NE(after, nullptr);
  expectDimmed(after, {300, 100});
  for (int task = 1; task <= DailyTaskLayer::kTaskCount; ++task) {
    const eng::Vec2 row = centreOf(*panel->getTaskItem(task));
    EXPECT_NE(at(after, row), at(before_, row)) << task;
  }
  const eng::Vec2 mark = centreOf(*panel->getPaidMark(1));
  EXPECT_NE(at(after, mark), at(before_, mark));
}

// The panel's picture is a texture of its own, not space in the shared page for the rest of the
// run: it shows, and it goes with the panel.
TEST_F(AwardPanelsRenderTest, DailyTaskPanelDrawsItsPictureFromATextureThatGoesWithIt) {
  DailyTaskLayer* panel = addCentred(DailyTaskLayer::create(768, 1363, kDailyTaskButton), 9);
  ASSERT_NE(panel, nullptr);
  advance(2.0f);
  // Holding a reference keeps the texture readable after the panel is gone and makes the expected
  // count exactly one.
  const eng::RefPtr<eng::Texture2D> own(panel->getPanel()->getTexture());
  // In a shared page the texture would be larger than the sprite cut from it.
  EXPECT_EQ(own->getContentSizeInPixels(), panel->getPanel()->getContentSize());
  const eng::RefPtr<eng::Image> after = picture("daily_task_own_texture");
  ASSERT_NE(after, nullptr);
  // The point is near the left edge in the picture's own coordinates. It is turned into a window
  // point while the panel is still in the scene, and it serves for the reopened panel too, which
  // is centred at the same place.
  const eng::Vec2 rim = panel->getPanel()->convertToWorldSpace({30, 200});
  EXPECT_NE(at(after, rim), at(before_, rim)) << "the picture is drawn";
  panel->removeFromParent();
  advance(0.1f);
  EXPECT_EQ(own->getReferenceCount(), 1) << "nothing but this test holds it after the panel";
  // Opened again after it went, the picture is loaded again and drawn.
  panel = addCentred(DailyTaskLayer::create(768, 1363, kDailyTaskButton), 9);
  ASSERT_NE(panel, nullptr);
  advance(2.0f);
  // own still holds the first texture, so its address cannot have been reused and a different
  // pointer means a newly loaded one.
  EXPECT_NE(panel->getPanel()->getTexture(), own.get());
  const eng::RefPtr<eng::Image> again = picture("daily_task_again");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(at(again, rim), at(after, rim));
}

}  // namespace
