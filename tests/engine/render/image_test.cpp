/*
 * Tests the image class from creation to disk and back: PNG and JPEG round trips, premultiplying,
 * flipping, and the refusal of bad input. Images are handled through raw pointers, and the fixture
 * drains the autorelease pool after each test. Failures share one contract, a null image or false
 * together with exactly one log line, so those tests wrap each attempt in its own log capture.
 */
#include "eng/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "eng/base/autorelease_pool.h"
#include "support/fixture_file.h"
#include "support/log_capture.h"

namespace {

using eng::Color4B;
using eng::Image;

class ImageTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  // The prefix keeps these files apart from others in the shared temporary folder. Each test uses
  // its own name and removes the file at the end.
  static std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tovira_image_test_" + name)).string();
  }

  // 3 x 2 pixels: red, green, blue / half-transparent white, transparent, grey.
  static Image* sample() {
    return Image::createWithPixels(3, 2, {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                          255, 255, 255, 128, 0, 0,   0, 0,   100, 100, 100, 255});
  }
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
  Image* original = sample();
  ASSERT_NE(original, nullptr);
  const std::string path = tempPath("roundtrip.png");
  ASSERT_TRUE(original->saveToFile(path));
  Image* loaded = Image::createWithImageFile(path);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->getWidth(), 3);
  ASSERT_EQ(loaded->getHeight(), 2);
  for (int y = 0; y < 2; ++y) {
    // Equality is exact, and the half-transparent white must come back as (255, 255, 255, 128):
    // neither saving nor loading may premultiply the colour.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(loaded->getPixel(x, y), original->getPixel(x, y));
  }
  std::filesystem::remove(path);
}

TEST_F(ImageTest, JpegRoundTripKeepsColoursApproximatelyAndDropsAlpha) {
  // 16 x 16: top half orange, bottom half half-transparent blue.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::vector<std::uint8_t> px = y < 8 ? std::vector<std::uint8_t>{250, 140, 20, 255}
                                                 : std::vector<std::uint8_t>{20, 40, 230, 128};
      pixels.insert(pixels.end(), px.begin(), px.end());
    }
  }
  Image* original = Image::createWithPixels(16, 16, std::move(pixels));
  ASSERT_NE(original, nullptr);
  // The upper-case extension is deliberate input: the format must be recognised whatever the case.
  const std::string path = tempPath("roundtrip.JPG");
  ASSERT_TRUE(original->saveToFile(path, 95));
  Image* loaded = Image::createWithImageFile(path);
  ASSERT_NE(loaded, nullptr);
  // JPEG is lossy, so each colour channel may be off by 12, but alpha has to match exactly.
  const auto near = [](Color4B a, Color4B b) {
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12 &&
           a.a == b.a;
  };
  EXPECT_TRUE(near(loaded->getPixel(4, 2), {250, 140, 20, 255}));
  // The source pixel has alpha 128. It returns opaque with its colour unscaled, so alpha is
  // dropped, not blended in. Both sampled points lie away from the colour edge at row 8, where
  // compression smears most.
  EXPECT_TRUE(near(loaded->getPixel(10, 13), {20, 40, 230, 255}));
  std::filesystem::remove(path);
}

TEST_F(ImageTest, BadDataGivesOneLogLineAndNoImage) {
  const std::string truncatedPath = tempPath("truncated.png");
  ASSERT_TRUE(sample()->savePng(truncatedPath));
  // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep a valid start and
  // break off inside the next chunk.
  std::filesystem::resize_file(truncatedPath, 40);
  const std::vector<std::uint8_t> pngSignatureThenJunk = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a,
                                                          '\n', 1,   2,   3,   4,    5};
  struct Case {
    const char* what;
    // Loading is deferred in a function so that it happens inside the capture of its own case.
    std::function<Image*()> load;
  };
  const std::vector<Case> cases = {
      {"png signature then junk", [&] { return Image::createWithImageData(pngSignatureThenJunk); }},
      {"no bytes", [] { return Image::createWithImageData({}); }},
      {"truncated file", [&] { return Image::createWithImageFile(truncatedPath); }},
      {"missing file", [] { return Image::createWithImageFile("/nonexistent/none.png"); }},
  };
  for (const Case& c : cases) {
    test::LogCapture logs;
    EXPECT_EQ(c.load(), nullptr) << c.what;
    EXPECT_EQ(logs.lines().size(), 1u) << c.what;
  }
  std::filesystem::remove(truncatedPath);
}

// Inputs that broke the first decoder, and formats other than PNG and JPEG.
TEST_F(ImageTest, HostileAndForeignFilesAreRefusedWithOneLine) {
  const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00";
  const std::string bmp = "BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00";
  std::vector<std::vector<std::uint8_t>> inputs = {test::readFixture("image_jpeg_huffman_oob"),
                                                   test::readFixture("image_psd_float_cast"),
                                                   test::readFixture("image_pnm_int_overflow"),
                                                   test::readFixture("image_png_null_offset"),
                                                   {gif.begin(), gif.end()},
                                                   {bmp.begin(), bmp.end()}};
  for (const auto& input : inputs) {
    // An empty fixture would also be refused with one line, as "no bytes" shows above, and the
    // test would pass without trying the real input.
    ASSERT_FALSE(input.empty());
    test::LogCapture logs;
    EXPECT_EQ(Image::createWithImageData(input), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u) << (logs.lines().empty() ? "" : logs.lines().front());
  }
}

// The second call must change nothing: 200 at alpha 128 becomes 200 * 128 / 255, about 100, and
// scaling again would give 50. At alpha 0 the colour goes to zero.
TEST_F(ImageTest, PremultiplyAlphaScalesColourOnce) {
  // Opaque pixels first: they stay as they are, and what follows them is still scaled.
  Image* image = Image::createWithPixels(
      4, 1, {10, 20, 30, 255, 200, 100, 50, 128, 90, 80, 70, 0, 40, 50, 60, 255});
  ASSERT_NE(image, nullptr);
  image->premultiplyAlpha();
  image->premultiplyAlpha();
  EXPECT_TRUE(image->hasPremultipliedAlpha());
  EXPECT_EQ(image->getPixel(0, 0), Color4B(10, 20, 30, 255));
  EXPECT_EQ(image->getPixel(1, 0), Color4B(100, 50, 25, 128));
  EXPECT_EQ(image->getPixel(2, 0), Color4B(0, 0, 0, 0));
  EXPECT_EQ(image->getPixel(3, 0), Color4B(40, 50, 60, 255));

  Image* opaque = Image::createWithPixels(1, 2, {1, 2, 3, 255, 4, 5, 6, 255});
  ASSERT_NE(opaque, nullptr);
  opaque->premultiplyAlpha();
  // The flag is set even when no pixel needed scaling, so callers can rely on it for opaque
  // pictures too.
  EXPECT_TRUE(opaque->hasPremultipliedAlpha());
  EXPECT_EQ(opaque->getPixel(0, 1), Color4B(4, 5, 6, 255));
}

TEST_F(ImageTest, FlipVerticalReversesRowsAndKeepsTheMiddle) {
  // Each row is filled with its own number, so a misplaced row shows at once; with three rows the
  // middle one has no partner to swap with.
  Image* image = Image::createWithPixels(1, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3});
  ASSERT_NE(image, nullptr);
  image->flipVertical();
  EXPECT_EQ(image->getPixel(0, 0), Color4B(3, 3, 3, 3));
  EXPECT_EQ(image->getPixel(0, 1), Color4B(2, 2, 2, 2));
  EXPECT_EQ(image->getPixel(0, 2), Color4B(1, 1, 1, 1));
}

TEST_F(ImageTest, SavingRefusesUnknownExtensionsAndUnwritablePaths) {
  Image* image = sample();
  // Two separate reasons to fail: a format that cannot be written, and a folder that does not
  // exist.
  for (const char* path : {"picture.bmp", "/nonexistent/folder/picture.png"}) {
    test::LogCapture logs;
    EXPECT_FALSE(image->saveToFile(path)) << path;
    EXPECT_EQ(logs.lines().size(), 1u) << path;
  }
}

TEST_F(ImageTest, PixelCountMustMatchTheSize) {
  test::LogCapture logs;
  // 2 x 2 pixels of four bytes need 16 bytes; 12 would be enough only without alpha.
  EXPECT_EQ(Image::createWithPixels(2, 2, std::vector<std::uint8_t>(12)), nullptr);
  EXPECT_EQ(logs.lines().size(), 1u);
}

}  // namespace
