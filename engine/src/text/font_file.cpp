/*
 * Loads a whole file as bytes, either read into a vector or mapped read-only and handed over with
 * the call that unmaps it; reading also serves as the fallback when mapping fails.
 */
#include "text/font_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace eng::text_detail {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

FontBytes mapFontFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  // Only a non-empty regular file is mapped: mmap rejects a length of zero, and st_size does not
  // give the content length of a pipe or device.
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
  const auto size = regular ? static_cast<std::size_t>(status.st_size) : 0;
  // A mapping stays valid after its descriptor is closed, so fd can be released before the result
  // is examined.
  void* mapping = regular ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (!regular) return nullptr;
  if (mapping == MAP_FAILED) {
    std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(path);
    return bytes && !bytes->empty() ? std::make_shared<const FontData>(std::move(*bytes)) : nullptr;
  }
  return std::make_shared<const FontData>(
      std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(mapping), size),
      [mapping, size] { ::munmap(mapping, size); });
}

}  // namespace eng::text_detail
