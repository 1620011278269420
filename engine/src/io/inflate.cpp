#include "io/inflate.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace eng {

std::optional<std::string> inflateZlibOrGzip(std::string_view compressed, std::size_t maxBytes) {
  if (compressed.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream stream{};
  // 15 window bits, +32: detect a zlib or gzip header.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  std::array<char, 16384> chunk{};
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = chunk.size() - stream.avail_out;
    if (produced > maxBytes - out.size()) {
      status = Z_BUF_ERROR;  // more than the caller can take: a bomb or the wrong data
      break;
    }
    out.append(chunk.data(), produced);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace eng
