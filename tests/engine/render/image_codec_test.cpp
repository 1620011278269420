// The decoders' size limits, and the pixels of the shipped pictures.

#include "render/image_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "eng/base/autorelease_pool.h"
#include "eng/base/ref_ptr.h"
#include "eng/io/file_utils.h"
#include "eng/render/image.h"
#include "support/fixture_file.h"
#include "support/log_capture.h"

namespace {

using eng::Image;
using Bytes = std::vector<std::uint8_t>;

// PNG stores its integers with the most significant byte first, so the shift runs 24, 16, 8, 0.
void appendBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(Bytes& out, const char* type, const Bytes& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The checksum of a chunk covers its type and data but not its length, so those two are gathered
  // apart from the output first.
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  appendBigEndian(
      out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// An 8-bit grey PNG of width x height; its pixel rows are written only when withRows is set
// (a refused picture must be refused from its header alone).
Bytes greyPng(std::uint32_t width, std::uint32_t height, bool withRows) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  appendBigEndian(header, width);
  appendBigEndian(header, height);
  header.insert(header.end(), {8, 0, 0, 0, 0});
  appendChunk(png, "IHDR", header);
  if (withRows) {
    const Bytes raw(static_cast<std::size_t>(width + 1) * height, 0);  // filter byte 0, black
    // compressBound() gives the worst case for the buffer; compress2() then overwrites packedSize
    // with the true length, and the buffer is cut down to it so that no stray bytes enter the
    // chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9),
              Z_OK);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
  }
  appendChunk(png, "IEND", {});
  return png;
}

// A small real JPEG whose frame header then claims width x height.
Bytes jpegClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes jpeg;
  const Bytes pixels(16 * 16 * 4, 200);
  // encodeJpeg() returns a value only on failure, so an empty optional means success.
  EXPECT_FALSE(eng::encodeJpeg(pixels.data(), 16, 16, 90, jpeg).has_value());
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    // 0xff 0xc0 marks the baseline frame header. Two length bytes and a precision byte follow,
    // then height before width, each in two bytes, high byte first. The claimed sides must
    // therefore fit in 16 bits.
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no baseline frame header";
  return jpeg;
}

class ImageLimitTest : public ::testing::Test {
 protected:
  // The tests hold raw pointers and release nothing themselves, so the pool is drained only once
  // the test body is done with them.
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  static void expectRefused(const Bytes& encoded, const char* what) {
    // A fresh capture for each picture, so the count of one line belongs to this refusal alone.
    test::LogCapture logs;
    EXPECT_EQ(Image::createWithImageData(encoded), nullptr) << what;
    EXPECT_EQ(logs.lines().size(), 1u) << what;
  }
};

constexpr std::uint32_t kSide = Image::kMaxSide;
// Four bytes a pixel. The test of the largest picture expects exactly kMaxDecodedBytes, so that
// limit must stay a multiple of 4 * kMaxSide, and this row count must not exceed kMaxSide.
constexpr std::uint32_t kRowsAtByteLimit = Image::kMaxDecodedBytes / 4 / Image::kMaxSide;

TEST_F(ImageLimitTest, PngSideJustUnderPassesJustOverIsRefused) {
  Image* widest = Image::createWithImageData(greyPng(kSide, 1, true));
  ASSERT_NE(widest, nullptr);
  EXPECT_EQ(widest->getWidth(), Image::kMaxSide);
  // The last column shows that the full row was decoded, with grey widened to opaque RGBA.
  EXPECT_EQ(widest->getPixel(kSide - 1, 0), eng::Color4B(0, 0, 0, 255));
  expectRefused(greyPng(kSide + 1, 1, false), "one pixel too wide");
  expectRefused(greyPng(1, kSide + 1, false), "one pixel too tall");
  // Each side is 2^31 - 1, so their product needs 62 bits and would wrap in 32-bit arithmetic.
  expectRefused(greyPng(0x7fffffff, 0x7fffffff, false), "2^31 a side");
}

TEST_F(ImageLimitTest, PngDecodedBytesJustUnderPassJustOverAreRefused) {
  Image* largest = Image::createWithImageData(greyPng(kSide, kRowsAtByteLimit, true));
  ASSERT_NE(largest, nullptr);
  EXPECT_EQ(largest->getDataSize(), Image::kMaxDecodedBytes);
  expectRefused(greyPng(kSide, kRowsAtByteLimit + 1, false), "one row over the byte limit");
}

TEST_F(ImageLimitTest, JpegSideAndBytesAreCheckedFromTheHeader) {
  const Bytes pixels(static_cast<std::size_t>(kSide) * 4, 90);
  Bytes widest;
  ASSERT_FALSE(eng::encodeJpeg(pixels.data(), static_cast<int>(kSide), 1, 90, widest).has_value());
  Image* image = Image::createWithImageData(widest);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getWidth(), Image::kMaxSide);
  // Only the header is altered; the data behind it is still that of a 16 x 16 picture.
  expectRefused(jpegClaiming(kSide + 1, 16), "one pixel too wide");
  expectRefused(jpegClaiming(kSide, kRowsAtByteLimit + 1), "one row over the byte limit");
}

// A true result means the size is refused. The limits are 100 a side and 20000 bytes: 100 x 50 x 4
// is exactly 20000 and passes, 100 x 51 x 4 is 20400 and does not. A zero side is refused too.
TEST(ImageSizeCheck, BoundsEverySideAndTheProduct) {
  const eng::ImageLimits limits{100, 100 * 50 * 4};
  EXPECT_FALSE(eng::checkImageSize(100, 50, limits));
  EXPECT_TRUE(eng::checkImageSize(100, 51, limits));
  EXPECT_TRUE(eng::checkImageSize(101, 1, limits));
  EXPECT_TRUE(eng::checkImageSize(0, 10, limits));
  // Multiplied in 64 bits these sides wrap round to 1, which would look tiny, so the check must
  // not rely on a plain product.
  EXPECT_TRUE(eng::checkImageSize(UINT64_MAX, UINT64_MAX, limits));
}

// Every picture under assets/ decodes to the pixels the first decoder gave (hashes taken
// with it before the decoders were replaced).
TEST(ShippedImages, DecodeToTheRecordedPixels) {
  // $TOVIRA_ASSETS under ctest, else the folder found from the executable, as the game finds it.
  const std::string assets = eng::FileUtils::getInstance().getResourceRoot();
  std::ifstream table(test::fixturePath("asset_pixel_hashes.txt"));
  ASSERT_TRUE(table.is_open());
  std::string line;
  int checked = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string hash;
    int width = 0;
    int height = 0;
    std::string path;
    fields >> hash >> width >> height >> path;
    eng::RefPtr<Image> image(Image::createWithImageFile(assets + path));
    ASSERT_NE(image, nullptr) << path;
    // The recorded hashes depend on this start value, on the multiplier below and on xor coming
    // before the multiplication; changing any of them breaks the match with the table. The
    // arithmetic wraps at 64 bits by design of unsigned types.
    std::uint64_t fnv = 1469598103934665603ull;
    for (std::size_t i = 0; i < image->getDataSize(); ++i) {
      fnv = (fnv ^ image->getData()[i]) * 1099511628211ull;
    }
    // Sixteen digits, zero-padded to match the text in the table, plus the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv));
    // The hash sees only the bytes, so a 2 x 3 and a 3 x 2 picture could share one; the sides are
    // compared separately.
    EXPECT_EQ(image->getWidth(), width) << path;
    EXPECT_EQ(image->getHeight(), height) << path;
    EXPECT_EQ(hex, hash) << path;
    ++checked;
  }
  // A table with no entries would otherwise pass without decoding anything.
  EXPECT_GT(checked, 0);
  // This test has no fixture to drain the pool for it.
  eng::AutoreleasePool::getInstance().drain();
}

}  // namespace
