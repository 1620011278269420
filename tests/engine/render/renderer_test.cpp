/*
 * Checks how queued commands become pixels and draw calls: placement, blending, clipping, z order,
 * batching and coordinate spaces. Commands are only queued by draw() and addCommand();
 * renderer_.render() sorts them by z, merges neighbours that share their state and issues the GL
 * calls. After that a test reads the framebuffer, the frame statistics or both. The fixture has
 * already cleared to black and begun a frame, so a test that measures several frames calls
 * beginFrame() itself before each one.
 */
#include "eng/render/renderer.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "eng/render/custom_command.h"
#include "eng/render/render_texture.h"
#include "engine/render/render_test_support.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;
using eng::Image;
using eng::ShaderCache;
using eng::Texture2D;
using test::solidTexture;

using RendererTest = test::RenderTest;

TEST_F(RendererTest, TexturedQuadAppearsUprightWhereItIsPlaced) {
  // 2 x 2 texture, top row red and green, bottom row blue and white.
  Image* image = Image::createWithPixels(
      2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  Texture2D* texture = Texture2D::createWithImage(image, {true, eng::TextureFilter::Nearest});
  ASSERT_NE(texture, nullptr);
  // World y grows upwards: the quad covers image rows 32..95 from the top too.
  draw({32, 32, 64, 64}, texture, Color4B::WHITE);
  // The quad magnifies each texel to a flat 32 x 32 block: columns 32..63 and 64..95, rows 32..63
  // and 64..95. The first four samples take one point in each block, and the last three lie just
  // outside the left, right and bottom edges.
  renderer_.render();
  Image* shot = capture("renderer_textured_quad");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(test::colorNear(shot->getPixel(40, 40), {255, 0, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(90, 40), {0, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(40, 90), {0, 0, 255, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(90, 90), {255, 255, 255, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(31, 64), {0, 0, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(96, 64), {0, 0, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(64, 97), {0, 0, 0, 255}));
}

// Runs one full-target quad per row of the table and checks the centre pixel. Second row: red at
// alpha 128 is premultiplied to (128, 0, 0, 128), and the blue behind keeps 255 * (1 - 128 / 255)
// = 127, which gives (128, 0, 127).
TEST_F(RendererTest, ProgramsAndBlendingGiveTheExpectedColour) {
  struct Case {
    const char* what;
    Color4B texel;
    bool premultiplyOnLoad;
    Color4B vertexColor;
    BlendFunc blend;
    const char* program;
    // The grey values fit weights of 0.299, 0.587 and 0.114: 200, 100 and 50 give 59.8 + 58.7 +
    // 5.7 = 124. With a red vertex colour just the first term is left, 60. At alpha 128 the grey
    // halves to 62 and the blue channel becomes 62 + 127 = 189.
    Color4B expected;
  };
  // The background is blue (0, 0, 255).
  // clang-format off
  const std::vector<Case> cases = {
      {"vertex colour modulates the texel", {200, 200, 200, 255}, true, {255, 128, 0, 255},
       BlendFunc::ALPHA_PREMULTIPLIED, ShaderCache::POSITION_TEXTURE_COLOR, {200, 100, 0, 255}},
      {"premultiplied half-transparent red over blue", {255, 0, 0, 128}, true, Color4B::WHITE,
       BlendFunc::ALPHA_PREMULTIPLIED, ShaderCache::POSITION_TEXTURE_COLOR, {128, 0, 127, 255}},
      // The target stays opaque: straight alpha composes alpha as "over" too.
      {"straight-alpha load blended as straight alpha", {255, 0, 0, 128}, false, Color4B::WHITE,
       BlendFunc::ALPHA_NON_PREMULTIPLIED, ShaderCache::POSITION_TEXTURE_COLOR, {128, 0, 127, 255}},
      {"premultiplied vertex opacity", {255, 255, 255, 255}, true, {64, 64, 64, 64},
       BlendFunc::ALPHA_PREMULTIPLIED, ShaderCache::POSITION_TEXTURE_COLOR, {64, 64, 255, 255}},
      {"greyscale luminance", {200, 100, 50, 255}, true, Color4B::WHITE,
       BlendFunc::ALPHA_PREMULTIPLIED, ShaderCache::GREYSCALE, {124, 124, 124, 255}},
      {"greyscale of texel times vertex colour", {200, 100, 50, 255}, true, {255, 0, 0, 255},
       BlendFunc::ALPHA_PREMULTIPLIED, ShaderCache::GREYSCALE, {60, 60, 60, 255}},
      {"greyscale keeps the texel's alpha", {200, 100, 50, 128}, true, Color4B::WHITE,
       BlendFunc::ALPHA_PREMULTIPLIED, ShaderCache::GREYSCALE, {62, 62, 189, 255}},
      {"position-colour ignores the texture", {0, 0, 0, 255}, true, {10, 250, 30, 255},
       BlendFunc::ALPHA_PREMULTIPLIED, ShaderCache::POSITION_COLOR, {10, 250, 30, 255}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Without a fresh clear a translucent case would blend over the previous case's result instead
    // of blue.
    renderer_.clear({0, 0, 1, 1});
    Texture2D* texture = solidTexture(4, 4, c.texel, {c.premultiplyOnLoad});
    ASSERT_NE(texture, nullptr);
    draw({0, 0, 128, 128}, texture, c.vertexColor, 0, c.blend, c.program);
    renderer_.render();
    Image* shot = context_->newImage();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(test::colorNear(shot->getPixel(64, 64), c.expected)) << c.what;
  }
}

TEST_F(RendererTest, ScissorLeavesNothingOutsideItsRectangle) {
  Texture2D* white = solidTexture(1, 1, Color4B::WHITE);
  eng::CustomCommand begin;
  eng::CustomCommand end;
  // Drawing is deferred until render(), so the scissor has to change from inside the queue. The
  // callbacks run between the quads because all these commands have z 0 and therefore keep their
  // order of submission.
  begin.setCallback([this] { renderer_.pushScissor({32, 16, 48, 40}); });
  end.setCallback([this] { renderer_.popScissor(); });
  begin.init(0);
  end.init(0);
  renderer_.addCommand(&begin);
  draw({0, 0, 128, 128}, white, Color4B::WHITE);
  renderer_.addCommand(&end);
  // After the scissor ends, a quad at the top-right is drawn unclipped.
  draw({120, 120, 8, 8}, white, {255, 0, 0, 255});
  renderer_.render();
  Image* shot = capture("renderer_scissor");
  ASSERT_NE(shot, nullptr);
  int wrong = 0;
  for (int y = 0; y < test::kTargetSize; ++y) {
    for (int x = 0; x < test::kTargetSize; ++x) {
      // Image rows run down and the scissor is given in world coordinates: y 16..55 corresponds to
      // rows 72..111.
      const int worldY = test::kTargetSize - 1 - y;
      const bool inside = x >= 32 && x < 80 && worldY >= 16 && worldY < 56;
      const bool corner = x >= 120 && worldY >= 120;
      const Color4B expected = inside   ? Color4B::WHITE
                               : corner ? Color4B(255, 0, 0, 255)
                                        : Color4B::BLACK;
      // Counting mismatches gives one failure at the end instead of up to 128 * 128 of them.
      wrong += test::colorNear(shot->getPixel(x, y), expected) ? 0 : 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The left half tests z against submission order: red was queued first but wins with z 1. The
// right half has equal z, so the green quad queued later covers the red one.
TEST_F(RendererTest, GlobalZBeatsSubmissionOrderWhichBreaksTies) {
  Texture2D* white = solidTexture(1, 1, Color4B::WHITE);
  draw({0, 0, 64, 128}, white, {255, 0, 0, 255}, 1);  // first, but above
  draw({0, 0, 64, 128}, white, {0, 255, 0, 255}, 0);
  draw({64, 0, 64, 128}, white, {255, 0, 0, 255}, 0);  // same z: the later one is on top
  draw({64, 0, 64, 128}, white, {0, 255, 0, 255}, 0);
  renderer_.render();
  Image* shot = capture("renderer_z_order");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(test::colorNear(shot->getPixel(32, 64), {255, 0, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(96, 64), {0, 255, 0, 255}));
}

TEST_F(RendererTest, QuadsSharingTextureProgramAndBlendBatchIntoOneDrawCall) {
  Texture2D* texture = solidTexture(8, 8, Color4B::WHITE);
  // Sixteen tiles of 8 pixels fill a row of 128, so the 200 tiles take 12 full rows and half of
  // another. Their z cycles through 0, 1 and 2, which reorders them when sorted but must not split
  // the batch.
  for (int i = 0; i < 200; ++i) {
    draw({static_cast<float>(i % 16) * 8, static_cast<float>(i / 16) * 8, 8, 8}, texture,
         Color4B::WHITE, static_cast<float>(i % 3));
  }
  renderer_.render();
  const eng::RenderStats& stats = renderer_.getFrameStats();
  EXPECT_EQ(stats.drawCalls, 1u);
  EXPECT_EQ(stats.quads, 200u);
  // Four vertices are uploaded per quad; index data does not count towards this figure.
  EXPECT_EQ(stats.bytesUploaded, 200u * 4 * sizeof(eng::QuadVertex));
  // At most one, not exactly one: the texture may still be bound from its creation.
  EXPECT_LE(stats.textureBinds, 1u);
}

TEST_F(RendererTest, RunsBeyondTheIndexBufferSplitIntoMoreDrawCalls) {
  Texture2D* white = solidTexture(1, 1, Color4B::WHITE);
  const std::uint32_t count = eng::Renderer::kMaxQuadsPerDraw + 1;
  // The vector is filled before init() because the command refers to its storage; a later
  // push_back could move the quads away from under it.
  std::vector<eng::Quad> quads(count - 1,
                               eng::Quad::fromRect({0, 0, 4, 4}, {0, 0, 1, 1}, Color4B::WHITE));
  // The one quad past the first draw call's reach is the only one at the top right.
  quads.push_back(eng::Quad::fromRect({120, 120, 8, 8}, {0, 0, 1, 1}, {255, 0, 0, 255}));
  eng::QuadCommand command;
  command.init(0, white, ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR),
               BlendFunc::ALPHA_PREMULTIPLIED, quads);
  renderer_.addCommand(&command);
  renderer_.render();
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 2u);
  Image* shot = context_->newImage();
  ASSERT_NE(shot, nullptr);
  // The red quad has index kMaxQuadsPerDraw, one past what the first draw call takes, so this
  // pixel proves that the second call starts at the right quad. The white ones stay in the
  // bottom-left corner.
  EXPECT_TRUE(test::colorNear(shot->getPixel(124, 3), {255, 0, 0, 255}));
}

// Both cases submit a and b in turn. With z = i the sorted order still alternates and costs 10
// draw calls; with z 0 for a and 1 for b the sort gathers five of each and 2 calls are enough.
TEST_F(RendererTest, DrawCallsFollowTextureChangesInSortedOrder) {
  Texture2D* a = solidTexture(4, 4, {255, 0, 0, 255});
  Texture2D* b = solidTexture(4, 4, {0, 0, 255, 255});
  struct Case {
    const char* what;
    bool alternateZ;  // a at even z and b at odd z, or all a below all b
    std::uint64_t drawCalls;
  };
  for (const Case& c : {Case{"alternating by z", true, 10}, Case{"grouped by z", false, 2}}) {
    // Starts the counters at zero; otherwise the second case would add its calls to those of the
    // first.
    renderer_.beginFrame();
    for (int i = 0; i < 10; ++i) {
      const bool isA = i % 2 == 0;
      const float z = c.alternateZ ? static_cast<float>(i) : (isA ? 0.0f : 1.0f);
      draw({static_cast<float>(i) * 12, 0, 12, 12}, isA ? a : b, Color4B::WHITE, z);
    }
    renderer_.render();
    EXPECT_EQ(renderer_.getFrameStats().drawCalls, c.drawCalls) << c.what;
    EXPECT_EQ(renderer_.getFrameStats().textureBinds, c.drawCalls) << c.what;
  }
}

// Batches are counted as runs of equal state in the sorted order, and a run does not resume after
// an interruption: "aabba" is aa, bb, a and takes 3 calls, although its last quad shares its state
// with the first two.
TEST_F(RendererTest, ABatchEndsWhereTextureProgramBlendOrACustomCommandComesBetween) {
  Texture2D* a = solidTexture(4, 4, {255, 0, 0, 255});
  Texture2D* b = solidTexture(4, 4, {0, 0, 255, 255});
  eng::CustomCommand custom;
  int customRuns = 0;
  custom.setCallback([&customRuns] { ++customRuns; });
  // One quad a step, 12 pixels apart; 'c' queues the custom command instead.
  struct Case {
    const char* what;
    const char* steps;  // a, b: texture; n: a with straight alpha; g: a greyed; c: custom
    std::uint64_t drawCalls;
  };
  for (const Case& c : {Case{"one texture", "aaaa", 1}, Case{"texture changes", "aabba", 3},
                        Case{"blend changes", "aana", 3}, Case{"program changes", "agga", 3},
                        Case{"custom command between", "aaca", 2}}) {
    renderer_.beginFrame();
    customRuns = 0;
    float x = 0;
    // The step in x also applies after a continue, so a custom command leaves a 12 pixel gap in
    // the row.
    for (const char* step = c.steps; *step != '\0'; ++step, x += 12) {
      if (*step == 'c') {
        custom.init(0);
        renderer_.addCommand(&custom);
        continue;
      }
      draw({x, 0, 12, 12}, *step == 'b' ? b : a, Color4B::WHITE, 0,
           *step == 'n' ? BlendFunc::ALPHA_NON_PREMULTIPLIED : BlendFunc::ALPHA_PREMULTIPLIED,
           *step == 'g' ? ShaderCache::GREYSCALE : ShaderCache::POSITION_TEXTURE_COLOR);
    }
    renderer_.render();
    EXPECT_EQ(renderer_.getFrameStats().drawCalls, c.drawCalls) << c.what;
    // A step string holds at most one 'c', so the callback must have run once or not at all.
    EXPECT_EQ(customRuns, std::string_view(c.steps).find('c') == std::string_view::npos ? 0 : 1)
        << c.what;
  }
}

TEST_F(RendererTest, ACommandOfLowerZAfterOthersWereBatchedIsDrawnBeneathThem) {
  Texture2D* white = solidTexture(1, 1, Color4B::WHITE);
  // Red and green arrive in order and are batched; blue comes last but lowest.
  draw({0, 0, 64, 64}, white, {255, 0, 0, 255}, 1);
  draw({32, 0, 64, 64}, white, {0, 255, 0, 255}, 2);
  draw({0, 0, 128, 64}, white, {0, 0, 255, 255}, 0);
  renderer_.render();
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 1u);
  EXPECT_EQ(renderer_.getFrameStats().quads, 3u);
  Image* shot = context_->newImage();
  ASSERT_NE(shot, nullptr);
  // At x 16 red lies over blue, at x 48 the three quads overlap and green has the highest z, and
  // at x 112 there is blue alone. One draw call can give this result only if the quads inside the
  // batch are in z order.
  EXPECT_TRUE(test::colorNear(shot->getPixel(16, 120), {255, 0, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(48, 120), {0, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(112, 120), {0, 0, 255, 255}));
}

TEST_F(RendererTest, BeginFrameKeepsTheFinishedFrameStatistics) {
  Texture2D* texture = solidTexture(1, 1, Color4B::WHITE);
  draw({0, 0, 10, 10}, texture, Color4B::WHITE);
  renderer_.render();
  // Moves the finished frame's counters to getLastFrameStats() and resets the current ones, so
  // both sets can be checked after this call.
  renderer_.beginFrame();
  EXPECT_EQ(renderer_.getLastFrameStats().drawCalls, 1u);
  EXPECT_EQ(renderer_.getLastFrameStats().commands, 1u);
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 0u);
}

// Quads queued in a space are drawn through its matrix; commands of different spaces do not
// share a draw call, those of one space still do, and a culled quad is judged in its space.
TEST_F(RendererTest, QuadsOfASpaceAreDrawnThroughItsMatrix) {
  Texture2D* white = solidTexture(4, 4, Color4B::WHITE);
  const eng::Mat4 right = eng::Mat4::fromAffine(eng::AffineTransform::translation(64, 0));
  const eng::Mat4 up = eng::Mat4::fromAffine(eng::AffineTransform::translation(0, 64));
  draw({0, 0, 16, 16}, white, {255, 0, 0, 255});  // world: lower left
  renderer_.pushSpace(right);
  draw({0, 0, 16, 16}, white, {0, 255, 0, 255});  // lower right
  draw({0, 20, 16, 16}, white, {0, 255, 0, 255});
  // This quad and the next tell the two ways of culling apart: by their local numbers the first
  // would be dropped (x -70..-54) and the second kept (x 100..116). Through the matrix it is the
  // other way round.
  draw({-70, 40, 16, 16}, white, {0, 255, 0, 255});  // at world x -6: reaches in
  draw({100, 0, 16, 16}, white, {0, 255, 0, 255});   // at world x 164: culled
  renderer_.pushSpace(up);
  draw({0, 0, 16, 16}, white, {0, 0, 255, 255});  // the two compose: upper right
  renderer_.popSpace();
  renderer_.popSpace();
  draw({0, 64, 16, 16}, white, {255, 255, 0, 255});  // world again: upper left
  renderer_.render();
  // One call each for red, the green quads of the space, blue and yellow. Red and yellow are both
  // in world space but are separated in the sorted order, so they cannot merge.
  EXPECT_EQ(renderer_.getFrameStats().drawCalls, 4u);
  EXPECT_EQ(renderer_.getFrameStats().culled, 1u);
  const Image* shot = capture("renderer_spaces");
  ASSERT_NE(shot, nullptr);
  // Image rows run down: design y 0..16 is rows 112..128.
  EXPECT_TRUE(test::colorNear(shot->getPixel(8, 120), {255, 0, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(72, 120), {0, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(72, 100), {0, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(4, 80), {0, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(72, 56), {0, 0, 255, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(8, 56), {255, 255, 0, 255}));
  EXPECT_TRUE(test::colorNear(shot->getPixel(40, 90), {0, 0, 0, 255})) << "nothing between";
}

// The view is the visible world rectangle taken back through the inverse of the current matrix,
// which is what culling needs to compare with local quads.
TEST_F(RendererTest, TheViewIsGivenInTheCurrentSpace) {
  renderer_.pushSpace(eng::Mat4::fromAffine(
      eng::AffineTransform::translation(-100, 20).after(eng::AffineTransform::scaling(2, 4))));
  ASSERT_TRUE(renderer_.getView().has_value());
  // Scaling is applied first, so world x = 2x - 100 and y = 4y + 20. World 0..128 maps back to x
  // from (0 + 100) / 2 = 50 with width 64, and to y from (0 - 20) / 4 = -5 with height 32.
  EXPECT_EQ(*renderer_.getView(), eng::Rect(50, -5, 64, 32));
  renderer_.pushWorldSpace();
  EXPECT_EQ(*renderer_.getView(), eng::Rect(0, 0, 128, 128));
  renderer_.popSpace();
  renderer_.popSpace();
  EXPECT_EQ(*renderer_.getView(), eng::Rect(0, 0, 128, 128));
  // A zero scale has no inverse, so no local rectangle can describe what is visible and the view
  // is empty.
  renderer_.pushSpace(eng::Mat4::fromAffine(eng::AffineTransform::scaling(0, 1)));
  EXPECT_FALSE(renderer_.getView().has_value()) << "a flattening space culls nothing";
  renderer_.popSpace();
}

TEST_F(RendererTest, ARenderTextureBegunInASpaceDrawsInItsOwnWorldSpace) {
  Texture2D* white = solidTexture(4, 4, Color4B::WHITE);
  const eng::RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(64, 64));
  ASSERT_NE(target, nullptr);
  renderer_.pushSpace(eng::Mat4::fromAffine(eng::AffineTransform::translation(40, 40)));
  target->begin(renderer_, eng::Color4F::BLACK);
  draw({0, 0, 8, 8}, white, Color4B::WHITE);
  target->end(renderer_);
  draw({0, 0, 8, 8}, white, {255, 0, 0, 255});  // back in the space entered before
  renderer_.popSpace();
  renderer_.render();
  const eng::RefPtr<Image> inside(target->newImage());
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(test::colorNear(inside->getPixel(4, 60), Color4B::WHITE));
  // If the outer translation leaked into the target, the white quad would land at x and y 40..48,
  // which is rows 16..23 here, and cover this pixel.
  EXPECT_TRUE(test::colorNear(inside->getPixel(44, 20), {0, 0, 0, 255}));
  const Image* shot = capture("renderer_space_around_target");
  ASSERT_NE(shot, nullptr);
  // The same local quad drawn after end() is moved by (40, 40) again: y 40..48 is rows 80..87 of
  // the 128-row image.
  EXPECT_TRUE(test::colorNear(shot->getPixel(44, 84), {255, 0, 0, 255}));
}

}  // namespace
