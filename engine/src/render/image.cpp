/*
 * Holds an RGBA picture in memory and moves it between encoded files, raw pixels and premultiplied
 * form. Loading from a file or from memory ends in decode, which picks a codec by the leading
 * bytes and hands the result to initWithPixels, where the size and buffer are checked and stored.
 * Saving picks a codec by the file extension and goes through save, which encodes into memory
 * before writing. The premultiplied_ flag travels with the pixels so that alpha is not multiplied
 * in twice.
 */
#include "eng/render/image.h"

#include <algorithm>
#include <string_view>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"
#include "render/image_codec.h"

namespace eng {

namespace {

constexpr const char* kTag = "render";
constexpr int kChannels = 4;

constexpr ImageLimits kLimits{Image::kMaxSide, Image::kMaxDecodedBytes};

// Compares from the end and lowers only the letters of text, so suffix must be given in lower
// case: "A.PNG" matches ".png".
bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
           return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
         });
}

}  // namespace

// Shared by the factories: creates an empty image, runs init on it and yields null when either
// step fails.
template <class Init>
Image* Image::createWith(Init init) {
  Image* image = create();
  return image != nullptr && init(*image) ? image : nullptr;
}

Image* Image::createWithImageFile(const std::string& path) {
  return createWith([&](Image& image) { return image.initWithImageFile(path); });
}

Image* Image::createWithImageData(std::span<const std::uint8_t> encoded) {
  return createWith([&](Image& image) { return image.initWithImageData(encoded); });
}

Image* Image::createWithPixels(int width, int height, std::vector<std::uint8_t> pixels) {
  return createWith(
      [&](Image& image) { return image.initWithPixels(width, height, std::move(pixels)); });
}

bool Image::initWithImageFile(const std::string& path) {
  std::string error;
  if (!initWithImageFile(path, error)) {
    log(kTag, "%s: %s", "Image::initWithImageFile", error.c_str());
    return false;
  }
  return true;
}

// Hands the reason back in error so that the caller decides how to report it; the overload above
// logs it.
bool Image::initWithImageFile(const std::string& path, std::string& error) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(path);
  if (fullPath.empty()) {
    error = "no file " + path;
    return false;
  }
  if (auto reason = decode(files.getDataFromFile(fullPath))) {
    error = fullPath + ": " + *reason;
    return false;
  }
  return true;
}

bool Image::initWithImageData(std::span<const std::uint8_t> encoded) {
  if (auto error = decode(encoded)) {
    log(kTag, "%s: %s", "Image::initWithImageData", error->c_str());
    return false;
  }
  return true;
}

// Goes by the signature, not by a file name, so a JPEG named .png still loads. Returns nothing on
// success, else the reason.
std::optional<std::string> Image::decode(std::span<const std::uint8_t> encoded) {
  if (encoded.empty()) return "no image data";
  DecodedPixels decoded;
  std::optional<std::string> error;
  if (looksLikePng(encoded)) {
    error = decodePng(encoded, kLimits, decoded);
  } else if (looksLikeJpeg(encoded)) {
    error = decodeJpeg(encoded, kLimits, decoded);
  } else {
    return "not a PNG or JPEG image";
  }
  if (error) return error;
  if (!initWithPixels(decoded.width, decoded.height, std::move(decoded.rgba))) {
    return "invalid image size";
  }
  // Must follow initWithPixels, which resets the flag to false.
  premultiplied_ = decoded.opaque;  // alpha 255 everywhere: already its premultiplied form
  return std::nullopt;
}

// Takes tightly packed RGBA rows: 2x3 pixels need exactly 24 bytes. On a mismatch the image keeps
// its former size and pixels.
bool Image::initWithPixels(int width, int height, std::vector<std::uint8_t> pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * height * kChannels) {
    log(kTag, "%s: %s %dx%d", "Image::initWithPixels", "pixel count does not match size", width,
        height);
    return false;
  }
  width_ = width;
  height_ = height;
  premultiplied_ = false;
  pixels_ = std::move(pixels);
  return true;
}

Color4B Image::getPixel(int x, int y) const {
  // Coordinates outside the picture, and so any on an empty one, read as transparent instead of
  // indexing past the buffer.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT;
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * kChannels];
  return {p[0], p[1], p[2], p[3]};
}

// Scales the colours by alpha in place, once: the flag turns a second call into a no-op, which
// would otherwise darken the picture again.
void Image::premultiplyAlpha() {
  if (premultiplied_) return;
  // Opaque pixels are their own premultiplied form: a picture that is opaque throughout (or
  // up to some row) is only read up to its first see-through pixel.
  std::size_t first = 0;
  while (first < pixels_.size() && pixels_[first + 3] == 255) first += kChannels;
  for (std::size_t i = first; i < pixels_.size(); i += kChannels) {
    const unsigned alpha = pixels_[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      // Adding 127 rounds to nearest: colour 100 at alpha 129 gives 13027 / 255 = 51, where plain
      // truncation would give 50.
      pixels_[i + c] = static_cast<std::uint8_t>((pixels_[i + c] * alpha + 127) / 255);
    }
  }
  premultiplied_ = true;
}

void Image::flipVertical() {
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * kChannels;
  // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
  // stays. An empty image has bottom -1 and skips the loop.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     pixels_.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  }
}

// The extension alone chooses the format, in any letter case; jpegQuality has no effect on a PNG.
bool Image::saveToFile(const std::string& path, int jpegQuality) const {
  if (endsWith(path, ".png")) return savePng(path);
  if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return saveJpeg(path, jpegQuality);
  log(kTag, "%s: %s", "Image::saveToFile", ("unknown image extension: " + path).c_str());
  return false;
}

bool Image::savePng(const std::string& path) const {
  return save(path, "Image::savePng", [this](std::vector<std::uint8_t>& out) {
    return encodePng(pixels_.data(), width_, height_, out);
  });
}

bool Image::saveJpeg(const std::string& path, int quality) const {
  return save(path, "Image::saveJpeg", [this, quality](std::vector<std::uint8_t>& out) {
    // The encoder expects 1..100, so 0 becomes 1 and 150 becomes 100.
    return encodeJpeg(pixels_.data(), width_, height_, std::clamp(quality, 1, 100), out);
  });
}

// Common path of both formats: encode fills the buffer and returns a reason on failure, in which
// case no file is written. operation only names the caller in the log.
template <class Encode>
bool Image::save(const std::string& path, const char* operation, Encode encode) const {
  std::vector<std::uint8_t> encoded;
  if (!isValid()) {
    log(kTag, "%s: %s", operation, ("no image to encode for " + path).c_str());
    return false;
  }
  if (auto error = encode(encoded)) {
    log(kTag, "%s: %s", operation, (path + ": " + *error).c_str());
    return false;
  }
  // Written whole or not at all; a failure is logged by the file service.
  return FileUtils::getInstance().writeDataToFile(encoded, path);
}

}  // namespace eng
