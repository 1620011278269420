// ZoUtils: the last screenshot written to a file, the temporary folder or the photo album.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "eng/render/image.h"

namespace {

constexpr const char* kAlbumMessage =
    "The picture that created has been added into your Photos Album!";

const char* extensionOf(bool jpeg) { return jpeg ? ".jpg" : ".png"; }

// A copy with the premultiplied alpha undone: each colour channel times 255 / alpha,
// truncated; transparent pixels are kept as they are. The held screenshot stays as drawn, so
// a second save gives the same file.
eng::Image* unpremultipliedCopy(const eng::Image& image) {
  std::vector<std::uint8_t> pixels(image.getData(), image.getData() + image.getDataSize());
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const int alpha = pixels[i + 3];
    if (alpha == 0) continue;
    for (std::size_t channel = i; channel < i + 3; ++channel) {
      pixels[channel] = static_cast<std::uint8_t>(std::min(255, pixels[channel] * 255 / alpha));
    }
  }
  return eng::Image::createWithPixels(image.getWidth(), image.getHeight(), std::move(pixels));
}

bool saveImage(const eng::Image& image, const std::string& path, bool jpeg) {
  return jpeg ? image.saveJpeg(path) : image.savePng(path);
}

// A screenshot taken from a file: converted when a JPEG is asked of a PNG, else copied.
bool saveFileScreenshot(const std::string& file, const std::string& path, bool jpeg) {
  const std::string source = eng::FileUtils::getInstance().fullPathForFilename(file);
  if (source.empty()) {
    eng::log("ZoUtils", "%s: %s", "saveLastScreenShot", ("missing " + file).c_str());
    return false;
  }
  if (jpeg && ZoUtils::endWith(file, ".png")) {
    const eng::Image* image = eng::Image::createWithImageFile(source);
    return image != nullptr && image->saveJpeg(path);
  }
  ZoUtils::copyFile(source, path);
  return true;
}

}  // namespace

bool ZoUtils::saveLastScreenShot(const std::string& path, bool jpeg, bool unblend) {
  if (last_screenshot_image) {
    const eng::Image* image = last_screenshot_image.get();
    if (unblend) image = unpremultipliedCopy(*image);
    return image != nullptr && saveImage(*image, path, jpeg);
  }
  if (!last_screenshot_fromfilename.empty()) {
    return saveFileScreenshot(last_screenshot_fromfilename, path, jpeg);
  }
  return false;
}

std::string ZoUtils::saveLastScreenShot(bool jpeg, bool unblend) {
  const std::string folder = getTemporaryFolderPath();
  if (folder.empty()) {  // the bare name would land in the working folder
    eng::log("ZoUtils", "%s: %s", "saveLastScreenShot", "the host has no temporary folder");
    return {};
  }
  const std::string path = folder + "screenshot" + extensionOf(jpeg);
  return saveLastScreenShot(path, jpeg, unblend) ? path : std::string();
}

void ZoUtils::saveLastScreenShotToSystemAlbum(const std::string& name, bool jpeg, bool unblend) {
  const std::string folder = callaction_retstr(zo_host::kAlbumFolder, name);
  if (folder.empty()) {  // the path would name the root folder
    eng::log("ZoUtils", "%s: %s", "saveLastScreenShotToSystemAlbum",
             "the host has no album folder");
    return;
  }
  const std::string path = folder + "/" + name + getSystemYMDHMS() + extensionOf(jpeg);
  if (!saveLastScreenShot(path, jpeg, unblend)) {
    eng::log("ZoUtils", "%s: %s", "saveLastScreenShotToSystemAlbum",
             ("nothing saved to " + path).c_str());
    return;
  }
  callaction_void(zo_host::kAlbumRegister, path);
  showMessage("Success!", kAlbumMessage);
}
