#pragma once
// Decompression of zlib or gzip streams (embedded particle textures, tiled-map layers).

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The inflated bytes, the format told by the header; nothing when the data is not a
// complete zlib or gzip stream.
[[nodiscard]] std::optional<std::string> inflateZlibOrGzip(std::string_view compressed);

}  // namespace eng
