// Particle-designer files: numbers out of range, embedded textures and their inflation.

#include "scene/particle_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "eng/scene/particle_system_quad.h"
#include "engine/scene/scene_render_fixture.h"
#include "io/base64.h"
#include "io/inflate.h"
#include "support/log_capture.h"

namespace {

using eng::Color4B;
using eng::ParticleSystem;
using eng::ParticleSystemQuad;
using ParticleFileTest = test::SceneRenderTest;

// Binary mode keeps the image bytes unchanged where text mode would translate line ends. A file
// that cannot be opened gives an empty string and no error.
std::string fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string zlibOf(const std::string& bytes) {
  // compressBound gives the worst-case size, so compress2 cannot run out of room. size goes in as
  // the capacity and comes back as the length actually written.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  EXPECT_EQ(
      compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9),
      Z_OK);
  // Cuts the unused tail, which would otherwise follow the stream as zero bytes.
  packed.resize(size);
  return packed;
}

// A particle list with the given extra entries after a small steady emitter.
std::string particleList(const std::string& entries) {
  return R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>4</real>
)" + entries +
         "</dict></plist>";
}

// Returns entries for particleList: the image is deflated first and then turned into base64, so
// the reader has to undo the steps in reverse. The valid particle count keeps that key from adding
// log lines.
std::string embedded(const std::string& encodedImage) {
  return "<key>maxParticles</key><integer>5</integer><key>textureImageData</key><string>" +
         eng::encodeBase64(zlibOf(encodedImage)) + "</string>";
}

TEST_F(ParticleFileTest, NumbersOutsideTheirTypeGiveTheDefaultAndOneLine) {
  struct Case {
    const char* entries;
    int particles;
    eng::BlendFunc blend;
    const char* logged;
  };
  // The first case has no blend keys, so its blend pair is the default. The other two must fall
  // back to that same pair, while their valid count of 9 still goes through. 1e20 does not fit an
  // int, and 5e9 is above the 32-bit unsigned maximum of 4294967295.
  const Case cases[] = {
      {"<key>maxParticles</key><real>1e20</real>",
       ParticleSystem::kMaxParticles,
       {1, 0x0303},
       "too many particles"},
      {"<key>maxParticles</key><integer>9</integer><key>blendFuncSource</key><integer>-1</integer>",
       9,
       {1, 0x0303},
       "blendFuncSource"},
      {"<key>maxParticles</key><integer>9</integer>"
       "<key>blendFuncDestination</key><real>5e9</real>",
       9,
       {1, 0x0303},
       "blendFuncDestination"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so that exactly one line is expected every time.
    test::LogCapture logs;
    ParticleSystemQuad* system =
        ParticleSystemQuad::create(test::writeFixture("numbers.plist", particleList(c.entries)));
    ASSERT_NE(system, nullptr) << c.entries;
    EXPECT_EQ(system->getTotalParticles(), c.particles) << c.entries;
    EXPECT_EQ(system->getBlendFunc(), c.blend) << c.entries;
    EXPECT_EQ(logs.lines().size(), 1u) << c.entries;
    EXPECT_EQ(logs.count(c.logged), 1) << c.entries;
  }
}

TEST_F(ParticleFileTest, ANanCountMakesNoSystem) {
  test::LogCapture logs;
  // Unlike a count that is too large, which is cut to the maximum, one that is not a number yields
  // no system.
  EXPECT_EQ(ParticleSystemQuad::create(test::writeFixture(
                "nan.plist", particleList("<key>maxParticles</key><real>nan</real>"))),
            nullptr);
  EXPECT_GE(logs.count("maxParticles"), 1);
}

TEST_F(ParticleFileTest, TwoFilesInOneFolderKeepTheirOwnEmbeddedTextures) {
  const std::string red =
      fileBytes(test::writePng("red.png", 2, 2, [](int, int) { return Color4B(255, 0, 0, 255); }));
  const std::string blue =
      fileBytes(test::writePng("blue.png", 2, 2, [](int, int) { return Color4B(0, 0, 255, 255); }));
  // Neither list names a texture file and both lie in the same folder, so the two textures can be
  // told apart only by something specific to each file or its data.
  ParticleSystemQuad* first =
      ParticleSystemQuad::create(test::writeFixture("embed/a.plist", particleList(embedded(red))));
  ParticleSystemQuad* second =
      ParticleSystemQuad::create(test::writeFixture("embed/b.plist", particleList(embedded(blue))));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Without these checks, two null textures would pass the sharing check at the end.
  ASSERT_NE(first->getTexture(), nullptr);
  ASSERT_NE(second->getTexture(), nullptr);
  EXPECT_NE(first->getTexture(), second->getTexture());
  // The same file twice shares its texture.
  ParticleSystemQuad* again =
      ParticleSystemQuad::create(test::writeFixture("embed/a.plist", particleList(embedded(red))));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getTexture(), first->getTexture());
}

// A picture padded with zeros that inflates to just the limit loads; one byte more is
// refused before the picture is looked at.
TEST_F(ParticleFileTest, AnEmbeddedTextureInflatesToTheLimitAndNoFurther) {
  const std::string png =
      fileBytes(test::writePng("pad.png", 2, 2, [](int, int) { return Color4B(0, 255, 0, 255); }));
  // The padding brings the total to exactly kMaxEmbeddedTextureBytes. The picture still decodes
  // because a PNG ends at its own end chunk and the zeros come after it.
  const std::string atLimit = png + std::string(eng::kMaxEmbeddedTextureBytes - png.size(), '\0');
  ParticleSystemQuad* fits =
      ParticleSystemQuad::create(test::writeFixture("fits.plist", particleList(embedded(atLimit))));
  ASSERT_NE(fits, nullptr);
  EXPECT_NE(fits->getTexture(), nullptr);
  // Started after the first load, so the single line expected below comes from the refused file.
  test::LogCapture logs;
  ParticleSystemQuad* bomb = ParticleSystemQuad::create(
      test::writeFixture("bomb.plist", particleList(embedded(atLimit + '\0'))));
  ASSERT_NE(bomb, nullptr);
  // Only the texture is refused. The system itself is still created.
  EXPECT_EQ(bomb->getTexture(), nullptr);
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(Inflate, StopsAtTheOutputLimit) {
  const std::string data(100000, 'x');
  const std::string packed = zlibOf(data);
  EXPECT_EQ(eng::inflateZlibOrGzip(packed, data.size()), data);
  // One byte short gives no result at all, not the first 99999 bytes.
  EXPECT_EQ(eng::inflateZlibOrGzip(packed, data.size() - 1), std::nullopt);
  // A zlib stream ends in a four-byte checksum. Losing three bytes of it leaves the stream
  // incomplete, and it is refused even though the limit is large enough.
  EXPECT_EQ(eng::inflateZlibOrGzip(packed.substr(0, packed.size() - 3), data.size()), std::nullopt);
}

}  // namespace
