/*
 * Resolves a resource name through the shared FileUtils, taking an empty path as "not found", and
 * returns the path with the text so that callers can name the file in their messages.
 */
#include "io/resource_text.h"

#include "eng/base/log.h"
#include "eng/io/file_utils.h"

namespace eng {

std::optional<ResourceText> readResourceText(const char* tag, const char* operation,
                                             const std::string& filename) {
  const FileUtils& files = FileUtils::getInstance();
  std::string path = files.fullPathForFilename(filename);
  if (path.empty()) {
    log(tag, "%s: %s", operation, ("no file " + filename).c_str());
    return std::nullopt;
  }
  std::string text = files.getStringFromFile(path);
  return ResourceText{std::move(path), std::move(text)};
}

}  // namespace eng
