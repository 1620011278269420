#include "eng/skeleton/skeleton_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "eng/render/image.h"
#include "eng/skeleton/atlas_page_textures.h"
#include "eng/skeleton/skeleton.h"
#include "eng/skeleton/skeleton_json.h"
#include "engine/render/render_test_support.h"

namespace {

using eng::Color4B;
using eng::RefPtr;

// A 4 x 2 page: red, green and, turned counter-clockwise into one column, an image of
// yellow (left) and magenta (right): its left end lies at the bottom.
eng::Texture2D* pageTexture() {
  const std::vector<std::uint8_t> pixels = {
      255, 0, 0, 255, 0, 255, 0, 255, 255, 0,   255, 255, 0, 0, 0, 0,  // R G M -
      0,   0, 0, 0,   0, 0,   0, 0,   255, 255, 0,   255, 0, 0, 0, 0,  // - - Y -
  };
  return eng::Texture2D::createWithImage(eng::Image::createWithPixels(4, 2, pixels),
                                         {true, eng::TextureFilter::Nearest});
}

constexpr const char* kAtlas =
    "two-bones.png\nsize: 4,2\nfilter: Nearest,Nearest\n"
    "red\n  xy: 0, 0\n  size: 1, 1\n"
    "green\n  xy: 1, 0\n  size: 1, 1\n"
    "turned\n  rotate: true\n  xy: 2, 0\n  size: 2, 1\n";

// Bone "arm" 40 along the root; red square on the root, green on the arm, the turned image
// below the root, a small additive red over the green.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 40}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "red"},
    {"name": "hand", "bone": "arm", "attachment": "green"},
    {"name": "label", "bone": "root", "attachment": "turned"},
    {"name": "glow", "bone": "root", "attachment": "red", "blend": "additive"}
  ],
  "skins": {"default": {
    "body": {"red": {"width": 32, "height": 32}},
    "hand": {"green": {"width": 16, "height": 16}},
    "label": {"turned": {"y": -40, "width": 32, "height": 16}},
    "glow": {"red": {"x": 40, "width": 8, "height": 8}}
  }}
})";

class SkeletonRendererTest : public test::RenderTest {
 protected:
  void SetUp() override {
    test::RenderTest::SetUp();
    eng::registerAtlasPageTexture("two-bones.png", pageTexture());
    eng::SkeletonJson reader(eng::TextureAtlas::createWithText(kAtlas, ""));
    data_ = reader.readSkeletonData(kSkeleton, "two-bones.json");
    ASSERT_NE(data_, nullptr);
  }
  void TearDown() override {
    eng::removeAtlasPageTexture("two-bones.png");
    test::RenderTest::TearDown();
  }
  // The framebuffer pixel at world point (x, y).
  static Color4B at(const eng::Image& shot, int x, int y) {
    return shot.getPixel(x, test::kTargetSize - 1 - y);
  }

  RefPtr<eng::SkeletonData> data_;
  eng::SkeletonRenderer skeletonRenderer_;
};

TEST_F(SkeletonRendererTest, TwoBoneSkeletonDrawsWhereItsBonesAre) {
  eng::Skeleton skeleton(data_);
  skeleton.setPosition({40, 64});
  skeleton.updateWorldTransform();
  skeletonRenderer_.submit(renderer_, skeleton, eng::Mat4::IDENTITY, 0);
  // Normal slots share one command; the additive one needs its own.
  EXPECT_EQ(skeletonRenderer_.getQuadCount(), 4u);
  EXPECT_EQ(skeletonRenderer_.getCommandCount(), 2u);
  renderer_.render();
  eng::Image* shot = capture("skeleton_two_bones");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(test::colorNear(at(*shot, 30, 64), {255, 0, 0, 255}));  // body: x 24..56
  EXPECT_TRUE(test::colorNear(at(*shot, 64, 64), {0, 0, 0, 255}));    // between the bones
  EXPECT_TRUE(test::colorNear(at(*shot, 74, 64), {0, 255, 0, 255}));  // hand: x 72..88
  EXPECT_TRUE(test::colorNear(at(*shot, 92, 64), {0, 0, 0, 255}));
  // The turned image reads upright: yellow on the left, magenta on the right.
  EXPECT_TRUE(test::colorNear(at(*shot, 30, 24), {255, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(at(*shot, 50, 24), {255, 0, 255, 255}));
  EXPECT_TRUE(test::colorNear(at(*shot, 40, 14), {0, 0, 0, 255}));
  // Additive red adds to the green hand: x 76..84.
  EXPECT_TRUE(test::colorNear(at(*shot, 80, 64), {255, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(at(*shot, 86, 64), {0, 255, 0, 255}));
}

TEST_F(SkeletonRendererTest, SlotSkeletonAndTintColoursMultiplyPremultiplied) {
  eng::Skeleton skeleton(data_);
  skeleton.setPosition({40, 64});
  skeleton.findSlot("body")->setColor({1, 1, 1, 0.5f});
  skeleton.setColor({1, 0.5f, 1, 1});
  skeleton.findSlot("hand")->setColor({1, 1, 1, 0});  // invisible: not drawn at all
  skeleton.updateWorldTransform();
  renderer_.clear({0, 0, 1, 1});
  // Moved 8 right by the owner's transform, at 50% opacity.
  skeletonRenderer_.submit(renderer_, skeleton, eng::Mat4::fromAffine({1, 0, 0, 1, 8, 0}), 0,
                           {1, 1, 1, 0.5f});
  EXPECT_EQ(skeletonRenderer_.getQuadCount(), 3u);
  renderer_.render();
  eng::Image* shot = capture("skeleton_tinted");
  ASSERT_NE(shot, nullptr);
  // Red at a quarter over blue: 255 * 0.25 red, 255 * 0.75 blue.
  EXPECT_TRUE(test::colorNear(at(*shot, 38, 64), {64, 0, 191, 255}));
  EXPECT_TRUE(test::colorNear(at(*shot, 30, 64), {0, 0, 255, 255}));  // left of the moved body
  EXPECT_TRUE(test::colorNear(at(*shot, 82, 64), {0, 0, 255, 255}));  // hand hidden
}

// A slot shows a picture supplied at run time: a one-region atlas made from text over a
// registered texture, an attachment on its region with the placement of the slot's own.
TEST_F(SkeletonRendererTest, SlotShowsAPictureFromARegisteredTexture) {
  eng::registerAtlasPageTexture("picture", test::solidTexture(2, 2, {0, 0, 255, 255}));
  const RefPtr<eng::TextureAtlas> atlas = eng::TextureAtlas::createWithText(
      "\npicture\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nzoattachment\n"
      "  rotate: false\n  xy: 0, 0\n  size: 2.000000, 2.000000\n  orig: 2.000000, 2.000000\n"
      "  offset: 0, 0\n  index: -1\n",
      "");
  eng::removeAtlasPageTexture("picture");
  ASSERT_NE(atlas, nullptr);
  eng::Skeleton skeleton(data_);
  skeleton.setPosition({40, 64});
  eng::Slot* hand = skeleton.findSlot("hand");
  eng::RegionAttachment picture("zoattachment", "");
  picture.setRegion(*atlas->findRegion("zoattachment"), *atlas);
  picture.setPlacement(hand->getAttachment()->getPlacement());
  hand->setAttachment(&picture);
  skeleton.updateWorldTransform();
  skeletonRenderer_.submit(renderer_, skeleton, eng::Mat4::IDENTITY, 0);
  renderer_.render();
  eng::Image* shot = capture("skeleton_slot_picture");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(test::colorNear(at(*shot, 74, 64), {0, 0, 255, 255}));  // the hand's square
  EXPECT_TRUE(test::colorNear(at(*shot, 90, 64), {0, 0, 0, 255}));
}

TEST_F(SkeletonRendererTest, SteadyFramesReuseQuadsAndCommands) {
  eng::Skeleton skeleton(data_);
  skeleton.updateWorldTransform();
  skeletonRenderer_.submit(renderer_, skeleton, eng::Mat4::IDENTITY, 0);
  renderer_.render();
  skeletonRenderer_.submit(renderer_, skeleton, eng::Mat4::IDENTITY, 0);
  EXPECT_EQ(skeletonRenderer_.getCommandCount(), 2u);
  renderer_.render();
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 4u);
}

// Vertex colours round half away from zero, as std::lround does, over the whole range and
// beyond it; premultiplying scales red by alpha first.
TEST_F(SkeletonRendererTest, VertexColoursRoundLikeLround) {
  eng::Skeleton skeleton(data_);
  skeleton.updateWorldTransform();
  const auto reference = [](float value) {
    const float clamped = !(value > 0) ? 0.0f : std::min(value, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
  };
  std::vector<float> values = {-0.25f, 1.5f, std::numeric_limits<float>::quiet_NaN(), 0.5f};
  for (int i = 0; i <= 4096; ++i) values.push_back(static_cast<float>(i) / 4096.0f);
  for (int k = 0; k < 255; ++k) {
    // Just below, on and just above each half step.
    const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
    values.push_back(std::nextafter(half, 0.0f));
    values.push_back(half);
    values.push_back(std::nextafter(half, 1.0f));
  }
  eng::Slot& body = *skeleton.findSlot("body");
  for (const float value : values) {
    body.setColor({value, 1, 1, 0.5f});
    skeletonRenderer_.submit(renderer_, skeleton, eng::Mat4::IDENTITY, 0);
    ASSERT_FALSE(skeletonRenderer_.getQuads().empty());
    const Color4B color = skeletonRenderer_.getQuads().front().bl.color;
    ASSERT_EQ(color.r, reference(value * 0.5f)) << value;  // premultiplied by the alpha
    ASSERT_EQ(color.a, reference(0.5f)) << value;
  }
  renderer_.render();
}

}  // namespace
