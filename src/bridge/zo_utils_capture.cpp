// ZoUtils: captures of a node, a render texture or an image file into the last screenshot.

#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/render/image.h"
#include "eng/render/render_texture.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/director.h"
#include "eng/scene/node.h"
#include "eng/scene/node_capture.h"

bool ZoUtils::s_isCaptureScreen = false;
bool ZoUtils::s_isCaptureScreenFrameSize = false;
// Set by captures of a node or a render texture; it stays null when the screenshot comes from a
// file.
eng::RefPtr<eng::Image> ZoUtils::last_screenshot_image;
// Empty unless the last screenshot came from a file; then it is needed to find the texture's key
// in the cache.
std::string ZoUtils::last_screenshot_fromfilename;

namespace {

void logCaptureFailure(const char* operation, const char* message) {
  eng::log("ZoUtils", "%s: %s", operation, message);
}

// Puts the node where a capture wants it and gives back its placement when done.
class CapturePlacement {
 public:
  // The rectangle's lower-left corner goes to the target's origin; scale multiplies the
  // node's own scale (design units to target pixels).
  CapturePlacement(eng::Node& node, const eng::Rect& rect, const eng::Vec2& scale)
      : node_(node),
        scaleX_(node.getScaleX()),
        scaleY_(node.getScaleY()),
        position_(node.getPosition()),
        anchor_(node.getAnchorPoint()) {
    node.setScaleX(scaleX_ * scale.x);
    node.setScaleY(scaleY_ * scale.y);
    // With a zero anchor the position below refers to the node's lower-left corner.
    node.setAnchorPoint(eng::Vec2::ZERO);
    // The origin is scaled too, as the node is: a rectangle at 100,50 with scale 2 moves the node
    // to -200,-100.
    node.setPosition(eng::Vec2(-rect.origin.x * scale.x, -rect.origin.y * scale.y));
  }
  ~CapturePlacement() {
    node_.setAnchorPoint(anchor_);
    node_.setPosition(position_);
    node_.setScaleX(scaleX_);
    node_.setScaleY(scaleY_);
  }
  // A copy would put the placement back a second time when it ends, so copying is ruled out.
  CapturePlacement(const CapturePlacement&) = delete;
  CapturePlacement& operator=(const CapturePlacement&) = delete;

 private:
  eng::Node& node_;
  float scaleX_;
  float scaleY_;
  eng::Vec2 position_;
  eng::Vec2 anchor_;
};

// Raises the capture flags for the drawing and lowers them again.
class CaptureFlags {
 public:
  CaptureFlags(bool& capturing, bool& frameSizeFlag, bool frameSize) : capturing_(capturing) {
    frameSizeFlag = frameSize;
    capturing_ = true;
  }
  // Only the capturing flag is lowered; the frame size flag keeps the value of the latest capture.
  ~CaptureFlags() { capturing_ = false; }
  CaptureFlags(const CaptureFlags&) = delete;
  CaptureFlags& operator=(const CaptureFlags&) = delete;

 private:
  bool& capturing_;
};

}  // namespace

eng::Texture2D* ZoUtils::captureScreen(eng::Node* node, const eng::Rect& rect, bool frameSize) {
  eng::Director& director = eng::Director::getInstance();
  eng::Renderer* renderer = director.getRenderer();
  if (node == nullptr || renderer == nullptr) {
    logCaptureFailure("captureScreen", node == nullptr ? "no node" : "no renderer");
    return nullptr;
  }
  // A width of exactly 0 selects the whole visible area, whatever the height. A zero height with
  // another width is refused below.
  const eng::Rect area = rect.size.width == 0
                             ? eng::Rect(director.getVisibleOrigin(), director.getVisibleSize())
                             : rect;
  const eng::DesignMapping& mapping = director.getDesignMapping();
  // A frame size capture uses the scale of the design mapping; otherwise one design unit becomes
  // one pixel.
  const eng::Vec2 scale = frameSize ? eng::Vec2(mapping.scaleX, mapping.scaleY) : eng::Vec2(1, 1);
  const int width = static_cast<int>(area.size.width * scale.x);
  const int height = static_cast<int>(area.size.height * scale.y);
  // Checked after the cast, so a rectangle that shrinks below one pixel is refused as well.
  if (width <= 0 || height <= 0) {
    logCaptureFailure("captureScreen", "the rectangle is empty");
    return nullptr;
  }
  eng::RefPtr<eng::Image> image;
  {
    // The inner block ends the placement and the flag right after the drawing, so the node is back
    // in place before the result is examined.
    const CapturePlacement placement(*node, area, scale);
    const CaptureFlags flags(s_isCaptureScreen, s_isCaptureScreenFrameSize, frameSize);
    image = eng::captureNode(*renderer, *node, width, height, eng::Color4F::TRANSPARENT);
  }
  if (!image) {
    logCaptureFailure("captureScreen", "the picture could not be drawn");
    return nullptr;
  }
  return holdLastScreenshot(image.get());
}

eng::Texture2D* ZoUtils::captureScreen(eng::Node* node, bool frameSize) {
  // The zero rectangle stands for the whole visible area.
  return captureScreen(node, eng::Rect(0, 0, 0, 0), frameSize);
}

eng::Texture2D* ZoUtils::captureScreenFromRender(eng::RenderTexture* renderTexture) {
  eng::Image* image = renderTexture != nullptr ? renderTexture->newImage() : nullptr;
  if (image == nullptr) {
    logCaptureFailure("captureScreenFromRender", "no picture in the render texture");
    return nullptr;
  }
  return holdLastScreenshot(image);
}

eng::Texture2D* ZoUtils::captureScreenFromFile(const std::string& file) {
  // The previous screenshot is given up before loading, so it is gone even if the new file cannot
  // be loaded.
  releaseLastScreenShot();
  eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
  if (texture != nullptr) last_screenshot_fromfilename = file;  // a missing file is no screenshot
  return texture;
}

eng::Texture2D* ZoUtils::getLastScreenShotTexture() {
  const eng::TextureCache& cache = eng::TextureCache::getInstance();
  // Captured pictures lie under the fixed key, file pictures under their full path, so the second
  // lookup is made only when the first finds nothing and a file name is known.
  eng::Texture2D* texture = cache.getTextureForKey(kLastScreenshotKey);
  if (texture == nullptr && !last_screenshot_fromfilename.empty()) {
    texture = cache.getTextureForKey(eng::TextureCache::fullPathFor(last_screenshot_fromfilename));
  }
  return texture;
}

eng::Image* ZoUtils::getLastScreenShotImage() { return last_screenshot_image.get(); }

void ZoUtils::releaseLastScreenShot() {
  eng::TextureCache& cache = eng::TextureCache::getInstance();
  last_screenshot_image = nullptr;
  cache.removeTextureForKey(kLastScreenshotKey);
  if (!last_screenshot_fromfilename.empty()) {
    cache.removeTextureForKey(eng::TextureCache::fullPathFor(last_screenshot_fromfilename));
    // Cleared last, because the name is still needed to build the cache key.
    last_screenshot_fromfilename.clear();
  }
}

eng::Texture2D* ZoUtils::holdLastScreenshot(eng::Image* image) {
  // The release must come first: it removes the entry under kLastScreenshotKey, the same key the
  // new picture is added under, and it also resets the image member set next.
  releaseLastScreenShot();
  last_screenshot_image = image;
  return eng::TextureCache::getInstance().addImage(image, kLastScreenshotKey);
}
