#include "eng/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "eng/base/log.h"
#include "eng/io/file_utils.h"

namespace eng {

namespace {

constexpr const char* kTag = "render";
constexpr int kChannels = 4;

// Collects what an stb writer produces.
void appendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
           return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
         });
}

}  // namespace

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

bool Image::initWithImageFile(const std::string& path, std::string& error) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(path);
  if (fullPath.empty()) {
    error = "no file " + path;
    return false;
  }
  if (const char* reason = decode(files.getDataFromFile(fullPath))) {
    error = fullPath + ": " + reason;
    return false;
  }
  return true;
}

bool Image::initWithImageData(std::span<const std::uint8_t> encoded) {
  if (const char* error = decode(encoded)) {
    log(kTag, "%s: %s", "Image::initWithImageData", error);
    return false;
  }
  return true;
}

const char* Image::decode(std::span<const std::uint8_t> encoded) {
  if (encoded.empty()) return "no image data";
  if (encoded.size() > static_cast<std::size_t>(INT_MAX)) return "image data too large";
  int width = 0;
  int height = 0;
  int channelsInFile = 0;
  stbi_uc* decoded = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width,
                                           &height, &channelsInFile, kChannels);
  if (decoded == nullptr) return stbi_failure_reason();
  std::vector<std::uint8_t> pixels(decoded,
                                   decoded + static_cast<std::size_t>(width) * height * kChannels);
  stbi_image_free(decoded);
  return initWithPixels(width, height, std::move(pixels)) ? nullptr : "invalid image size";
}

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
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT;
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * kChannels];
  return {p[0], p[1], p[2], p[3]};
}

void Image::premultiplyAlpha() {
  if (premultiplied_) return;
  for (std::size_t i = 0; i < pixels_.size(); i += kChannels) {
    const unsigned alpha = pixels_[i + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      pixels_[i + c] = static_cast<std::uint8_t>((pixels_[i + c] * alpha + 127) / 255);
    }
  }
  premultiplied_ = true;
}

void Image::flipVertical() {
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * kChannels;
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     pixels_.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     pixels_.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  }
}

bool Image::saveToFile(const std::string& path, int jpegQuality) const {
  if (endsWith(path, ".png")) return savePng(path);
  if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return saveJpeg(path, jpegQuality);
  log(kTag, "%s: %s", "Image::saveToFile", ("unknown image extension: " + path).c_str());
  return false;
}

bool Image::savePng(const std::string& path) const {
  return save(path, "Image::savePng", [this](std::vector<std::uint8_t>& out) {
    return stbi_write_png_to_func(appendBytes, &out, width_, height_, kChannels, pixels_.data(),
                                  width_ * kChannels) != 0;
  });
}

bool Image::saveJpeg(const std::string& path, int quality) const {
  return save(path, "Image::saveJpeg", [this, quality](std::vector<std::uint8_t>& out) {
    return stbi_write_jpg_to_func(appendBytes, &out, width_, height_, kChannels, pixels_.data(),
                                  std::clamp(quality, 1, 100)) != 0;
  });
}

template <class Encode>
bool Image::save(const std::string& path, const char* operation, Encode encode) const {
  std::vector<std::uint8_t> encoded;
  if (!isValid() || !encode(encoded)) {
    log(kTag, "%s: %s", operation, ("cannot encode the image for " + path).c_str());
    return false;
  }
  // Written whole or not at all; a failure is logged by the file service.
  return FileUtils::getInstance().writeDataToFile(encoded, path);
}

}  // namespace eng
