#pragma once
// The PNG and JPEG codecs behind Image: RGBA8888 pixels, rows top-down. Decoding refuses a
// picture larger than the limits before it allocates its pixels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct ImageLimits {
  int maxSide = 0;              // widest and tallest picture accepted, in pixels
  std::size_t maxDecodedBytes;  // RGBA bytes of the decoded picture
};

struct DecodedPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool opaque = false;  // the file has no alpha: every alpha is 255
};

// Why a picture of width x height breaks the limits, or nothing when it fits.
[[nodiscard]] std::optional<std::string> checkImageSize(std::uint64_t width, std::uint64_t height,
                                                        const ImageLimits& limits);

[[nodiscard]] bool looksLikePng(std::span<const std::uint8_t> encoded);
[[nodiscard]] bool looksLikeJpeg(std::span<const std::uint8_t> encoded);

// Each returns nothing on success, else why it failed (out is then unspecified).
[[nodiscard]] std::optional<std::string> decodePng(std::span<const std::uint8_t> encoded,
                                                   const ImageLimits& limits, DecodedPixels& out);
[[nodiscard]] std::optional<std::string> decodeJpeg(std::span<const std::uint8_t> encoded,
                                                    const ImageLimits& limits, DecodedPixels& out);
[[nodiscard]] std::optional<std::string> encodePng(const std::uint8_t* rgba, int width, int height,
                                                   std::vector<std::uint8_t>& out);
// quality 1..100; alpha is dropped.
[[nodiscard]] std::optional<std::string> encodeJpeg(const std::uint8_t* rgba, int width, int height,
                                                    int quality, std::vector<std::uint8_t>& out);

}  // namespace eng
