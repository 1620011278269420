// ZoUtils: text and file-name operations.

#include <cstdlib>
#include <cstring>

#include "bridge/zo_utils.h"
#include "eng/base/log.h"

// Null equals nothing here, not even an empty string.
bool ZoUtils::equals(const std::string& a, const char* b) { return b != nullptr && a == b; }

bool ZoUtils::equals(const char* a, const char* b) {
  // Two nulls are equal, but null and "" are not; strcmp must not be given a null.
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

// An empty prefix matches every text.
bool ZoUtils::startWith(const std::string& text, const std::string& prefix) {
  return text.find(prefix) == 0;
}

bool ZoUtils::endWith(const std::string& text, const std::string& suffix) {
  const std::size_t at = text.find(suffix);
  return at != std::string::npos && at + suffix.size() == text.size();
}

// Changes the first occurrence only. The result says whether one was found, which is what ends the
// loop in replaceAll.
bool ZoUtils::replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

std::string ZoUtils::replace(const std::string& text, const std::string& from,
                             const std::string& to) {
  std::string copy = text;
  replace(copy, from, to);
  return copy;
}

// Searches from the start again after each change, so matches formed by a replacement are replaced
// too: "aaaa" with "aa" to "a" ends as "a". The text from must not be empty or occur in to, as the
// loop ends only when it is gone. The result is true even if nothing changed.
bool ZoUtils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
  while (replace(text, from, to)) {
  }
  return true;
}

void ZoUtils::stringAddInt(std::string& text, int n, int width) {
  // Pads with zeros up to width: 7 with width 3 gives "007". Longer numbers are not cut.
  text += eng::formatString("%0*d", width, n);
}

std::string ZoUtils::stringAddInt(const std::string& prefix, int n, int width) {
  std::string text = prefix;
  stringAddInt(text, n, width);
  return text;
}

// Each character of separators splits on its own, and a run of them counts as one: "a,,b" gives
// "a" and "b". A leading separator gives an empty first item, a trailing one adds nothing. Items
// are appended to out.
void ZoUtils::split(const std::string& text, const std::string& separators,
                    std::vector<std::string>& out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t at = text.find_first_of(separators, pos);
    if (at == std::string::npos) {
      out.push_back(text.substr(pos));
      return;
    }
    out.push_back(text.substr(pos, at - pos));
    pos = text.find_first_not_of(separators, at);
    if (pos == std::string::npos) return;
  }
}

// Keeps the final slash, so this and getFileName join back into the full path.
std::string ZoUtils::getFilePath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ZoUtils::getFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "img/12.png" gives 12. A path without a slash or without a dot gives -1, while a name that does
// not begin with a number gives 0.
int ZoUtils::getFileNameNo(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || path.find('.') == std::string::npos) return -1;
  return std::atoi(path.c_str() + slash + 1);
}

std::string ZoUtils::removeFileSuffix(const std::string& path, const std::string& suffix) {
  const std::size_t at = path.rfind(suffix);
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (at == std::string::npos || dot == std::string::npos) return path;
  // A match before the last slash belongs to a folder name and is left alone.
  if (slash != std::string::npos && at < slash) return path;
  if (at > dot) return path;  // the suffix is part of the extension: nothing to remove
  // Whatever stands between the suffix and the dot goes too: "a/b-hd2.png" without "-hd" becomes
  // "a/b.png".
  return path.substr(0, at) + path.substr(dot);
}

// Removes an earlier suffix first so that repeated calls do not pile up: "b-hd1.png" with "-hd"
// and "2" becomes "b-hd2.png". A path without a dot comes back unchanged.
std::string ZoUtils::addFileSuffix(const std::string& path, const std::string& suffix,
                                   const std::string& extra) {
  std::string result = removeFileSuffix(path, suffix);
  const std::size_t dot = result.rfind('.');
  if (dot == std::string::npos) return path;
  result.insert(dot, suffix + extra);
  return result;
}

std::string ZoUtils::addFileSuffix(const std::string& path, const std::string& suffix, int n) {
  return addFileSuffix(path, suffix, std::to_string(n));
}

std::string ZoUtils::createFileName(const std::string& prefix, int n, int width,
                                    const char* extra) {
  // A null extra stands for ".png": "img", 3 and width 2 give "img03.png".
  return stringAddInt(prefix, n, width) + (extra != nullptr ? extra : ".png");
}

std::string ZoUtils::createFileNameSuffix(const std::string& prefix, int a, int b, int width) {
  return stringAddInt(stringAddInt(prefix, a, width) + "-", b, width) + ".png";
}

// The caller owns the array and each name in it, and must hand both to deleteFileList with the
// same count. A count of zero or less gives null.
char** ZoUtils::createFileList(const std::string& prefix, int count, int start, int width) {
  if (count <= 0) return nullptr;
  char** list = new char*[static_cast<std::size_t>(count)];
  for (int i = 0; i < count; ++i) {
    const std::string name = createFileName(prefix, start + i, width);
    list[i] = new char[name.size() + 1];
    // The extra byte copies the terminating zero.
    std::memcpy(list[i], name.c_str(), name.size() + 1);
  }
  return list;
}

void ZoUtils::deleteFileList(char** list, int count) {
  if (list == nullptr) return;
  for (int i = 0; i < count; ++i) delete[] list[i];
  delete[] list;
}
