#include "effects/card_sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/draw_node_3d.h"
#include "engine/scene/scene_render_fixture.h"

namespace {

using eng::Color4B;

constexpr float kSide = 64.0f;
constexpr float kEye = 100.0f;
constexpr Color4B kFront(255, 255, 255, 255);
constexpr Color4B kBack(0, 0, 255, 255);

// Lit columns of the middle row, and the lit height of a column.
struct Extent {
  int left = -1;
  int right = -1;  // past the last lit column
};

Extent litColumns(const eng::Image& image, int row) {
  Extent extent;
  for (int x = 0; x < image.getWidth(); ++x) {
    const Color4B p = image.getPixel(x, row);
    if (p.r + p.g + p.b < 200) continue;
    if (extent.left < 0) extent.left = x;
    extent.right = x + 1;
  }
  return extent;
}

int litRows(const eng::Image& image, int column) {
  int rows = 0;
  for (int y = 0; y < image.getHeight(); ++y) {
    const Color4B p = image.getPixel(column, y);
    if (p.r + p.g + p.b >= 200) ++rows;
  }
  return rows;
}

// Where an edge of the card at x (from its centre) lands once turned, seen from kEye.
float projectedEdge(float x, float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  return 64.0f + x * std::cos(radians) * kEye / (kEye + x * std::sin(radians));
}

class CardSpriteTest : public test::SceneRenderTest {
 protected:
  CardSprite* addCard(float turn) {
    CardSprite* card =
        CardSprite::createWithRegions(eng::TextureRegion::whole(test::solidTexture(64, 64, kFront)),
                                      eng::TextureRegion::whole(test::solidTexture(64, 64, kBack)));
    EXPECT_NE(card, nullptr);
    card->setEyeDistance(kEye);
    card->setTurn(turn);
    card->setPosition(64, 64);
    scene_->addChild(card);
    return card;
  }
};

TEST_F(CardSpriteTest, WidthAndNearEdgeFollowThePerspective) {
  for (float turn : {0.0f, 60.0f, 90.0f}) {
    SCOPED_TRACE(turn);
    scene_->removeAllChildren();
    addCard(turn);
    eng::Image* image = frame("card_" + std::to_string(static_cast<int>(turn)));
    ASSERT_NE(image, nullptr);
    const Extent lit = litColumns(*image, 64);
    if (turn == 90.0f) {
      EXPECT_LE(lit.right - lit.left, 1);  // edge on: a line at most
      continue;
    }
    EXPECT_NEAR(lit.left, projectedEdge(-kSide / 2, turn), 1.0f);
    EXPECT_NEAR(lit.right, projectedEdge(kSide / 2, turn), 1.0f);
    if (turn == 60.0f) {
      // The left edge came nearer and stands taller than the right one.
      EXPECT_GT(litRows(*image, lit.left + 1), litRows(*image, lit.right - 2) + 10);
    }
  }
}

TEST_F(CardSpriteTest, ShowsTheBackPastAQuarterTurnInOneDrawCall) {
  CardSprite* card = addCard(150.0f);
  card->setTurn(std::nanf(""));  // ignored
  EXPECT_TRUE(card->showsBack());
  eng::Image* image = frame("card_back");
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(test::colorNear(image->getPixel(64, 64), kBack));
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
}

TEST_F(CardSpriteTest, DrawNodeInTheCardsViewMeetsItsCorners) {
  CardSprite* card = addCard(60.0f);
  card->setColor(eng::Color3B{40, 40, 40});  // dim, so the points stand out
  DrawNode3D* lines = DrawNode3D::create();
  ASSERT_NE(lines, nullptr);
  lines->setPerspective(card->getPerspective());
  card->addChild(lines);
  // The near top corner, in the card's space (z towards the eye), turned as the card is.
  const Vec3 corner = turnedAboutVertical({-kSide / 2, kSide / 2, 0}, 60.0f);
  lines->drawPoint({corner.x + kSide / 2, corner.y + kSide / 2, corner.z}, {1, 0, 0, 1}, 4.0f);
  eng::Image* image = frame("card_corner");
  ASSERT_NE(image, nullptr);
  const float x = projectedEdge(-kSide / 2, 60.0f);
  const float y = 64.0f + kSide / 2 * kEye / (kEye - corner.z);
  const Color4B p =
      image->getPixel(static_cast<int>(x), test::kTargetSize - 1 - static_cast<int>(y));
  EXPECT_TRUE(test::colorNear(p, {255, 0, 0, 255})) << x << "," << y;
}

}  // namespace
