// Screenshots of real rendered scenes: captures into the last screenshot, its texture in the
// cache, and the files written from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "bridge/zo_utils.h"
#include "eng/render/render_texture.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/node_capture.h"
#include "engine/scene/scene_render_fixture.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using eng::Color4B;
using test::colorNear;

const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
// What a capture holds where nothing was drawn: full transparency, not a background colour.
const Color4B kClear{0, 0, 0, 0};

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string, so callers first assert that the save succeeded.
std::string readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Makes the folder the working folder for the guard's lifetime.
class ScopedWorkingFolder {
 public:
  // The old folder is noted in the initialiser, before the change. The working folder belongs to
  // the whole process, so the guard should span as little code as possible.
  explicit ScopedWorkingFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingFolder() { std::filesystem::current_path(previous_); }
  // A copy would restore the folder a second time, at its own end of life.
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// A node that notes the capture flags while it is drawn.
class FlagProbe : public eng::Node {
 public:
  static FlagProbe* create() { return eng::createAutoreleased<FlagProbe>(); }
  // Adds one entry to both lists for each draw and paints nothing, so the lists follow the order
  // of the passes and the picture is unaffected.
  void draw(eng::Renderer* /*renderer*/, const eng::Mat4& /*transform*/,
            std::uint32_t /*flags*/) override {
    capturing.push_back(ZoUtils::s_isCaptureScreen);
    inPixels.push_back(ZoUtils::s_isCaptureScreenFrameSize);
  }
  std::vector<bool> capturing;
  std::vector<bool> inPixels;
};

// The scene of 128 x 128 points: a red lower half and a blue 32-point square in the top-left
// corner.
class ZoUtilsCapture : public test::SceneRenderTest {
 protected:
  // The base has to run first, since the scene that the layers are added to comes from it.
  void SetUp() override {
    SceneRenderTest::SetUp();
    scene_->addChild(eng::LayerColor::create(kRed, 128, 64));
    square_ = eng::LayerColor::create(kBlue, 32, 32);
    // Design y runs upwards, so 96 + 32 = 128 puts the square's upper edge at the top of the
    // scene.
    square_->setPosition(0, 96);
    scene_->addChild(square_.get());
  }
  // The last screenshot is static state of ZoUtils and would outlast the test. It is released
  // before the base takes down what it set up.
  void TearDown() override {
    ZoUtils::releaseLastScreenShot();
    SceneRenderTest::TearDown();
  }

  // The folder's text already ends in a slash, so the name is appended directly.
  [[nodiscard]] std::string inFolder(const std::string& name) const {
    return folder_.slashed() + name;
  }
  static eng::Image* load(const std::string& path) { return eng::Image::createWithImageFile(path); }
  static eng::Texture2D* cachedScreenshot() {
    return eng::TextureCache::getInstance().getTextureForKey(ZoUtils::kLastScreenshotKey);
  }

  // Held here as well as by the scene because one test moves no scene at all and renders the
  // square alone.
  eng::RefPtr<eng::LayerColor> square_;
  test::TempFolder folder_;
  test::RecordingHost host_;
};

TEST_F(ZoUtilsCapture, TheWholeSceneIsSavedUprightAndCached) {
  eng::Texture2D* texture = ZoUtils::captureScreen(scene_.get(), false);
  ASSERT_NE(texture, nullptr);
  // The returned texture, the one in the cache and the one from the getter are the same object,
  // and the picture is kept beside it for saving.
  EXPECT_EQ(texture, cachedScreenshot());
  EXPECT_EQ(texture, ZoUtils::getLastScreenShotTexture());
  ASSERT_NE(ZoUtils::getLastScreenShotImage(), nullptr);

  const std::string path = inFolder("scene.png");
  ASSERT_TRUE(ZoUtils::saveLastScreenShot(path, false, false));
  const eng::Image* saved = load(path);
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->savePng(test::outputPath("zo_capture_scene.png")));
  EXPECT_EQ(saved->getWidth(), 128);
  EXPECT_EQ(saved->getHeight(), 128);
  // Image rows run downwards while design y runs upwards, so row 10 is about y 117, inside the
  // square. Row 40 is about y 87, between square and red half, and row 70 is about y 57, just
  // inside the red.
  EXPECT_TRUE(colorNear(saved->getPixel(10, 10), kBlue)) << "the top row comes first";
  EXPECT_TRUE(colorNear(saved->getPixel(60, 10), kClear));
  EXPECT_TRUE(colorNear(saved->getPixel(10, 40), kClear));
  EXPECT_TRUE(colorNear(saved->getPixel(10, 100), kRed));
  EXPECT_TRUE(colorNear(saved->getPixel(120, 70), kRed));
}

TEST_F(ZoUtilsCapture, ARectangleIsCapturedFromItsCornerAndTheNodeStaysWhereItWas) {
  // The rectangle covers design x 16 to 48 and y 48 to 112, so it cuts through both the square and
  // the red half.
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), eng::Rect(16, 48, 32, 64), false), nullptr);
  const eng::Image* shot = ZoUtils::getLastScreenShotImage();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->getWidth(), 32);
  EXPECT_EQ(shot->getHeight(), 64);
  EXPECT_EQ(cachedScreenshot()->getPixelsWide(), 32) << "the new capture replaced the old";
  // Design y 96..112 of the square is rows 0..15; the red half, design y 48..64, the last 16.
  EXPECT_TRUE(colorNear(shot->getPixel(4, 4), kBlue));
  // Column 24 is design x 40, right of the square's edge at 32. Row 30 in the next check is about
  // y 81, in the gap below the square.
  EXPECT_TRUE(colorNear(shot->getPixel(24, 4), kClear));
  EXPECT_TRUE(colorNear(shot->getPixel(4, 30), kClear));
  EXPECT_TRUE(colorNear(shot->getPixel(4, 60), kRed));

  // The position must be as before the capture, or the next ordinary frame would be drawn shifted.
  EXPECT_EQ(scene_->getPosition(), eng::Vec2::ZERO);
  const eng::Image* next = frame("zo_capture_after_rect");
  EXPECT_TRUE(colorNear(next->getPixel(10, 10), {0, 0, 255, 255})) << "the scene draws as before";
  EXPECT_TRUE(colorNear(next->getPixel(10, 100), kRed));
}

TEST_F(ZoUtilsCapture, AFrameSizeCaptureIsInDevicePixelsAndLeavesTheNodeAsItWas) {
  director().setFrameSize({256, 256});  // view scale 2 on both axes
  eng::Node* holder = eng::Node::create();
  holder->setContentSize({64, 64});
  // Anchor, position and unequal scales all differ from plain defaults, so a capture that changed
  // one and did not put it back would show in the checks at the end.
  holder->setAnchorPoint({0.25F, 0.5F});
  holder->setPosition(40, 50);
  holder->setScaleX(1.5F);
  holder->setScaleY(0.5F);
  holder->addChild(eng::LayerColor::create(kBlue, 32, 32));
  scene_->addChild(holder);

  // In frame size the rectangle is scaled by the view: 64 x 32 points become 128 x 64 pixels.
  ASSERT_NE(ZoUtils::captureScreen(holder, eng::Rect(0, 0, 64, 32), true), nullptr);
  const eng::Image* shot = ZoUtils::getLastScreenShotImage();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->savePng(test::outputPath("zo_capture_frame_size.png")));
  EXPECT_EQ(shot->getWidth(), 128);
  EXPECT_EQ(shot->getHeight(), 64);
  // The square, 32 x 32 points at scale 1.5 x 0.5 on a view of scale 2: 96 x 32 pixels from
  // the lower-left corner.
  EXPECT_TRUE(colorNear(shot->getPixel(92, 35), kBlue));
  EXPECT_TRUE(colorNear(shot->getPixel(100, 35), kClear));
  EXPECT_TRUE(colorNear(shot->getPixel(92, 28), kClear));

  EXPECT_EQ(holder->getPosition(), eng::Vec2(40, 50));
  EXPECT_EQ(holder->getAnchorPoint(), eng::Vec2(0.25F, 0.5F));
  EXPECT_FLOAT_EQ(holder->getScaleX(), 1.5F);
  EXPECT_FLOAT_EQ(holder->getScaleY(), 0.5F);
}

TEST_F(ZoUtilsCapture, TheFlagsAreUpOnlyWhileTheCaptureIsDrawn) {
  FlagProbe* probe = FlagProbe::create();
  scene_->addChild(probe);
  // Three passes draw the probe in turn: a frame-size capture, a capture in points and an ordinary
  // frame. The lists below hold one value for each, so the second flag is up in the first pass
  // alone.
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), true), nullptr);
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), false), nullptr);
  EXPECT_FALSE(ZoUtils::s_isCaptureScreen);
  frame("zo_capture_flags");
  EXPECT_EQ(probe->capturing, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(probe->inPixels, (std::vector<bool>{true, false, false}));
}

TEST_F(ZoUtilsCapture, UnblendUndoesThePremultipliedAlphaOfEachSave) {
  // The order 5 puts the half-transparent layer above the other two. Over an empty target its
  // colour is stored times alpha: 200 * 128 / 255 is about 100, and likewise 50 and 25.
  scene_->addChild(eng::LayerColor::create({200, 100, 50, 128}, 128, 128), 5);
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), false), nullptr);
  const Color4B premultiplied{100, 50, 25, 128};
  // Over the clear part of the scene, between the square and the red half.
  EXPECT_TRUE(colorNear(ZoUtils::getLastScreenShotImage()->getPixel(64, 40), premultiplied));

  // Unblending divides by alpha, which roughly doubles a rounding error at alpha 128, hence the
  // wider tolerance. JPEG has no alpha, so its row expects the premultiplied colour at 255, with
  // room for lossy coding.
  const struct {
    const char* name;
    bool jpeg;
    bool unblend;
    Color4B expected;
    int tolerance;
  } cases[] = {
      {"blended.png", false, false, premultiplied, 2},
      {"unblended.png", false, true, {200, 100, 50, 128}, 3},
      {"unblended_again.png", false, true, {200, 100, 50, 128}, 3},
      {"blended.jpg", true, false, {100, 50, 25, 255}, 4},
  };
  for (const auto& c : cases) {
    const std::string path = inFolder(c.name);
    ASSERT_TRUE(ZoUtils::saveLastScreenShot(path, c.jpeg, c.unblend)) << c.name;
    const eng::Image* saved = load(path);
    ASSERT_NE(saved, nullptr) << c.name;
    EXPECT_TRUE(colorNear(saved->getPixel(64, 40), c.expected, c.tolerance)) << c.name;
  }
  // Equal files show that unblending leaves the kept picture untouched. Done in place, the second
  // save would divide again and push 200 to the limit of 255.
  EXPECT_EQ(readBytes(inFolder("unblended.png")), readBytes(inFolder("unblended_again.png")));
  EXPECT_EQ(readBytes(inFolder("blended.jpg")).substr(0, 2), "\xff\xd8") << "a JPEG file";
}

TEST_F(ZoUtilsCapture, TheTemporaryFolderFormNamesTheFileAndFailsWithoutACapture) {
  // The folder comes from the host's answer, so it has to be set before the save asks for it.
  host_.answers[zo_host::kTemporaryFolder] = folder_.slashed();
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), false), nullptr);
  // The first flag picks the format and with it the extension, .jpg or .png. The base name is
  // fixed, so a later save in the same format goes to the same path.
  const std::string path = ZoUtils::saveLastScreenShot(true, false);
  EXPECT_EQ(path, inFolder("screenshot.jpg"));
  const eng::Image* saved = load(path);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->getWidth(), 128);
  EXPECT_TRUE(colorNear(saved->getPixel(10, 10), kBlue, 8));
  EXPECT_EQ(ZoUtils::saveLastScreenShot(false, false), inFolder("screenshot.png"));

  // Releasing drops both the picture and its cached texture. After that the two save forms report
  // failure in their own way, an empty path or false, and create no file.
  ZoUtils::releaseLastScreenShot();
  EXPECT_EQ(cachedScreenshot(), nullptr);
  EXPECT_EQ(ZoUtils::getLastScreenShotImage(), nullptr);
  EXPECT_EQ(ZoUtils::saveLastScreenShot(true, false), "");
  EXPECT_FALSE(ZoUtils::saveLastScreenShot(inFolder("none.png"), false, false));
  EXPECT_FALSE(std::filesystem::exists(inFolder("none.png")));
}

TEST_F(ZoUtilsCapture, TheTemporaryFolderFormWritesNothingWithoutAHostFolder) {
  // Without the host's folder the name alone would land in the working folder.
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), false), nullptr);
  test::LogCapture log;
  {
    // The guard makes an empty folder the working folder, so a file written under a bare name
    // would turn up in the check after the block. The block ends first, which restores the
    // previous folder.
    const ScopedWorkingFolder workingFolder(folder_.path());
    EXPECT_EQ(ZoUtils::saveLastScreenShot(true, false), "");
    EXPECT_EQ(ZoUtils::saveLastScreenShot(false, false), "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  EXPECT_EQ(log.count("saveLastScreenShot: the host has no temporary folder"), 2);
}

TEST_F(ZoUtilsCapture, AFileScreenshotIsCopiedOrConvertedAndForgottenWithItsTexture) {
  const std::string source = test::writePng("zo_capture_source.png", 8, 4,
                                            [](int x, int) { return x < 4 ? kRed : kBlue; });
  eng::Texture2D* texture = ZoUtils::captureScreenFromFile(source);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(ZoUtils::getLastScreenShotTexture(), texture);
  // A screenshot taken from a file has a texture but no picture in memory. Saving must therefore
  // go back to the source file.
  EXPECT_EQ(ZoUtils::getLastScreenShotImage(), nullptr);

  ASSERT_TRUE(ZoUtils::saveLastScreenShot(inFolder("copy.png"), false, false));
  // Identical bytes show that a PNG source saved as PNG is copied, not decoded and encoded again.
  // Asking for JPEG forces the conversion below.
  EXPECT_EQ(readBytes(inFolder("copy.png")), readBytes(source));
  ASSERT_TRUE(ZoUtils::saveLastScreenShot(inFolder("converted.jpg"), true, false));
  const eng::Image* converted = load(inFolder("converted.jpg"));
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->getWidth(), 8);
  // The wide tolerance allows for JPEG loss: the hard edge between red and blue runs through an
  // image just 8 pixels wide and bleeds into its neighbours.
  EXPECT_TRUE(colorNear(converted->getPixel(1, 1), kRed, 40));

  ZoUtils::releaseLastScreenShot();
  EXPECT_EQ(ZoUtils::getLastScreenShotTexture(), nullptr);
  // This texture is cached under the file's full path and not under the last screenshot's key, so
  // the release has to remove it there.
  EXPECT_EQ(
      eng::TextureCache::getInstance().getTextureForKey(eng::TextureCache::fullPathFor(source)),
      nullptr);

  test::LogCapture log;
  // A failed capture from a file leaves no last screenshot behind, so the save after it has
  // nothing to write.
  EXPECT_EQ(ZoUtils::captureScreenFromFile(inFolder("missing.png")), nullptr);
  EXPECT_FALSE(ZoUtils::saveLastScreenShot(inFolder("out.png"), false, false));
}

TEST_F(ZoUtilsCapture, TheAlbumFormSavesRegistersAndTellsThePlayer) {
  host_.answers[zo_host::kAlbumFolder] = folder_.path().string();
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), false), nullptr);
  ZoUtils::saveLastScreenShotToSystemAlbum("Tovira", true, false);

  // The host is asked once, with the album's name, and the folder it answers is where the file
  // goes.
  EXPECT_EQ(host_.textsOf(zo_host::kAlbumFolder), std::vector<std::string>{"Tovira"});
  const std::vector<std::string> registered = host_.textsOf(zo_host::kAlbumRegister);
  ASSERT_EQ(registered.size(), 1u);
  // Dots and plus signs in the folder's path are escaped so that they match literally. The file
  // name is the album's name followed by fourteen digits, checked by their count and not by value.
  EXPECT_TRUE(std::regex_match(
      registered[0], std::regex(std::regex_replace(inFolder(""), std::regex("[.+]"), "\\$&") +
                                "Tovira[0-9]{14}\\.jpg")))
      << registered[0];
  EXPECT_NE(load(registered[0]), nullptr);
  // One message, sent after a successful save, with title and text joined by a bar in the recorded
  // form.
  EXPECT_EQ(host_.textsOf(zo_host::kMessage),
            std::vector<std::string>{
                "Success!|The picture that created has been added into your Photos Album!"});
}

TEST_F(ZoUtilsCapture, NothingToCaptureOrSaveIsLoggedAndTellsNobody) {
  host_.answers[zo_host::kAlbumFolder] = folder_.path().string();
  test::LogCapture log;
  // Four ways to have nothing to capture, one log line for each: no node, a rectangle of height 0,
  // no render texture, and a director without a renderer.
  EXPECT_EQ(ZoUtils::captureScreen(nullptr, false), nullptr);
  EXPECT_EQ(ZoUtils::captureScreen(scene_.get(), eng::Rect(0, 0, 10, 0), false), nullptr);
  EXPECT_EQ(ZoUtils::captureScreenFromRender(nullptr), nullptr);
  director().setRenderer(nullptr);
  EXPECT_EQ(ZoUtils::captureScreen(scene_.get(), false), nullptr);
  EXPECT_EQ(log.count("captureScreen"), 4);

  // The host does offer a folder here, so the failure comes from the missing capture alone.
  ZoUtils::saveLastScreenShotToSystemAlbum("Tovira", false, false);  // no capture
  EXPECT_EQ(log.count("saveLastScreenShotToSystemAlbum: nothing saved to " + inFolder("Tovira")),
            1);
  // The renderer has to be back before a capture can succeed. The second half then turns the case
  // around: there is a picture, but the host gives no folder.
  director().setRenderer(&renderer_);
  ASSERT_NE(ZoUtils::captureScreen(scene_.get(), false), nullptr);
  host_.answers.erase(zo_host::kAlbumFolder);
  ZoUtils::saveLastScreenShotToSystemAlbum("Tovira", false, false);  // the host has no folder
  EXPECT_EQ(log.count("saveLastScreenShotToSystemAlbum: the host has no album folder"), 1);
  // Neither failure may reach the host, or the player would be told of a picture that does not
  // exist.
  EXPECT_TRUE(host_.textsOf(zo_host::kAlbumRegister).empty());
  EXPECT_TRUE(host_.textsOf(zo_host::kMessage).empty());
}

TEST_F(ZoUtilsCapture, ARenderTexturesPictureBecomesTheLastScreenshot) {
  eng::RenderTexture* target = eng::RenderTexture::create(16, 8);
  ASSERT_NE(target, nullptr);
  // The square is drawn into the small target first, because the capture below takes the picture
  // the target already holds.
  eng::renderNode(*target, renderer_, *square_, eng::Color4F::TRANSPARENT);
  ASSERT_NE(ZoUtils::captureScreenFromRender(target), nullptr);
  const eng::Image* shot = ZoUtils::getLastScreenShotImage();
  ASSERT_NE(shot, nullptr);
  // A width of 16, not the scene's 128, shows that both the picture and the cached texture come
  // from the target.
  EXPECT_EQ(shot->getWidth(), 16);
  EXPECT_EQ(cachedScreenshot()->getPixelsWide(), 16);
}

}  // namespace
