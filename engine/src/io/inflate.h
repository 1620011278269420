#pragma once
// Decompression of zlib or gzip streams (embedded particle textures, tiled-map layers).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The inflated bytes, the format told by the header; nothing when the data is not a
// complete zlib or gzip stream or inflates to more than maxBytes.
[[nodiscard]] std::optional<std::string> inflateZlibOrGzip(std::string_view compressed,
                                                           std::size_t maxBytes);

}  // namespace eng
