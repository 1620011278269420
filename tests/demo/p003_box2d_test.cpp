/*
 * Runs the physics demo frame by frame and checks body positions against the sprites drawn for
 * them. Bodies are addressed by index, and the count shrinks when fallen ones are removed, so an
 * index holds only until the next step. Exact comparisons are possible because the simulation
 * advances in fixed steps.
 */
#include "demo/p003_box2d.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/scene/sprite.h"
#include "shell/shell_fixture.h"

namespace {

class P003Box2dTest : public test::ShellFixture {
 protected:
  P003Box2d* open() {
    P003Box2d* screen = P003Box2d::create(nullptr);
    EXPECT_NE(screen, nullptr);
    if (screen != nullptr) scene_->addChild(screen);
    return screen;
  }
  static std::vector<eng::Vec2> positions(const P003Box2d& screen) {
    std::vector<eng::Vec2> all;
    for (int i = 0; i < screen.getBodyCount(); ++i) all.push_back(screen.getBodyPosition(i));
    return all;
  }
};

TEST_F(P003Box2dTest, TheStartingPileFallsTheSameWayEveryTimeAndSettlesOnTheGround) {
  P003Box2d* first = open();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getBodyCount(), 12);
  // Four seconds at 60 frames a second, enough for the pile to come to rest and the sensor stars
  // to drop out.
  frames(240);
  const std::vector<eng::Vec2> settled = positions(*first);
  first->removeFromParent();

  P003Box2d* second = open();
  frames(240);
  // Compares the number of bodies as well as each coordinate, without tolerance: any dependence on
  // real time or leftover state would show.
  EXPECT_EQ(positions(*second), settled) << "fixed steps: the same fall";
  // The two sensor stars fall through the ground and are gone; the rest rests on it.
  EXPECT_EQ(second->getBodyCount(), 10);
  for (const eng::Vec2& position : settled) {
    EXPECT_GT(position.y, 120) << "above the ground's middle";
    EXPECT_LT(position.y, 400);
  }
}

TEST_F(P003Box2dTest, SpritesFollowTheirBodiesAnchoredFromTheShapeFile) {
  P003Box2d* screen = open();
  ASSERT_NE(screen, nullptr);
  frames(30);
  int checked = 0;
  for (const auto& child : screen->getChildren()) {
    auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
    // Only roofs have this anchor, a quarter of the way up, so it serves to pick them out among
    // the children.
    if (sprite == nullptr || sprite->getAnchorPoint() != eng::Vec2(0.5f, 0.25f)) continue;
    ++checked;  // a roof
  }
  EXPECT_EQ(checked, 3);
  for (int i = 0; i < screen->getBodyCount(); ++i) {
    const eng::Vec2 body = screen->getBodyPosition(i);
    bool shown = false;
    for (const auto& child : screen->getChildren()) {
      // Exact equality holds only if sprites are moved after the step of the same frame; copying
      // before it would leave them one step behind.
      shown = shown ||
              (dynamic_cast<eng::Sprite*>(child.get()) != nullptr && child->getPosition() == body);
    }
    EXPECT_TRUE(shown) << "body " << i;
  }
}

TEST_F(P003Box2dTest, ATapDropsTheNextShapeWhereItLands) {
  P003Box2d* screen = open();
  ASSERT_NE(screen, nullptr);
  frame();
  tap({400, 900});
  ASSERT_EQ(screen->getBodyCount(), 13);
  // The new body comes last, at index 12 after the starting 12. Equality holds only while no step
  // has yet moved it.
  EXPECT_EQ(screen->getBodyPosition(12), eng::Vec2(400, 900));
  // An unknown shape name is refused and leaves the count as it was.
  EXPECT_FALSE(screen->addBody("nothing", {100, 100}));
  EXPECT_EQ(screen->getBodyCount(), 13);
}

TEST_F(P003Box2dTest, AStalledFrameCatchesUpOnlyAFewSteps) {
  P003Box2d* screen = open();
  ASSERT_NE(screen, nullptr);
  const eng::Vec2 start = screen->getBodyPosition(0);
  // Catching up in full would take 600 steps. In the sum below, 15 is 1+2+3+4+5: the speed grows
  // by one share of gravity per step, and each step moves by the speed reached so far.
  screen->stepPhysics(10.0f);  // ten seconds in one frame
  const float fall = start.y - screen->getBodyPosition(0).y;
  // Five steps of 1/60 s from rest under 10 m/s^2 fall about 15 * 10 / 3600 m = 1.3 points.
  EXPECT_GT(fall, 0);
  EXPECT_LT(fall, 3);
}

}  // namespace
