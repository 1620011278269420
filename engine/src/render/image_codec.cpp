/*
 * Holds the checks made on a picture before its pixels are decoded: the signature tests tell the
 * format from the first bytes, and the size check turns a broken limit into a message for the
 * caller. The limits come in as a parameter, so no state is kept here.
 */
#include "render/image_codec.h"

#include <array>
#include <cstdio>

namespace eng {

namespace {

constexpr std::uint64_t kBytesPerPixel = 4;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The start-of-image marker ff d8, then the ff that opens the next marker.
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xff, 0xd8, 0xff};

template <std::size_t N>
bool startsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& prefix) {
  // The length test comes first, so input shorter than the signature is refused without reading
  // past its end.
  return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

// Tests for emptiness, then the sides, then the decoded bytes. A 4000x3000 picture comes to
// 48000000 bytes and passes only if maxDecodedBytes is at least that; a value equal to a limit is
// accepted.
std::optional<std::string> checkImageSize(std::uint64_t width, std::uint64_t height,
                                          const ImageLimits& limits) {
  const auto side = static_cast<std::uint64_t>(limits.maxSide);
  char reason[160];
  if (width == 0 || height == 0) {
    std::snprintf(reason, sizeof reason, "image of %llux%llu pixels is empty",
                  static_cast<unsigned long long>(width), static_cast<unsigned long long>(height));
    return reason;
  }
  if (width > side || height > side) {
    std::snprintf(reason, sizeof reason, "image of %llux%llu pixels is larger than %llu a side",
                  static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                  static_cast<unsigned long long>(side));
    return reason;
  }
  // Both sides are bounded by an int, so the product cannot overflow 64 bits.
  const std::uint64_t bytes = width * height * kBytesPerPixel;
  if (bytes > limits.maxDecodedBytes) {
    std::snprintf(reason, sizeof reason,
                  "image of %llux%llu pixels decodes to %llu bytes, more than %llu",
                  static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                  static_cast<unsigned long long>(bytes),
                  static_cast<unsigned long long>(limits.maxDecodedBytes));
    return reason;
  }
  return std::nullopt;
}

bool looksLikePng(std::span<const std::uint8_t> encoded) {
  return startsWith(encoded, kPngSignature);
}

bool looksLikeJpeg(std::span<const std::uint8_t> encoded) {
  return startsWith(encoded, kJpegSignature);
}

}  // namespace eng
