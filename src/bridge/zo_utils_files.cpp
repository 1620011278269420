// ZoUtils: writable and temporary folders, file existence, removal and copies.

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/io/file_utils.h"

namespace {

constexpr mode_t kFolderMode = 0755;

}  // namespace

// Only parts that end in a slash become folders; text after the last slash is dropped. For
// "a/b/c.txt" the result is the writable path plus "a/b/", with a and a/b created on the way.
std::string ZoUtils::getWritableFolderPath(const std::string& subPath) {
  std::string path = eng::FileUtils::getInstance().getWritablePath();
  std::size_t begin = 0;
  bool creating = true;  // after one failure the folders below cannot be made either
  for (std::size_t slash = subPath.find('/'); slash != std::string::npos;
       slash = subPath.find('/', begin)) {
    path += subPath.substr(begin, slash + 1 - begin);
    begin = slash + 1;
    struct stat info {};
    // mkdir makes a single level, so each parent has to exist before its child is tried. An
    // existing folder passes the stat test and is left alone. After a failure the path is still
    // built to its end, so the returned folder may not exist.
    if (creating && ::stat(path.c_str(), &info) != 0 && ::mkdir(path.c_str(), kFolderMode) != 0) {
      eng::log("ZoUtils", "%s: %s", "getWritableFolderPath", ("cannot create " + path).c_str());
      creating = false;
    }
  }
  return path;
}

std::string ZoUtils::getCachesFolderPath(const std::string& subPath) {
  return getWritableFolderPath(subPath);
}

// Gives an empty string when the host has no answer, so callers test for that before appending a
// name.
std::string ZoUtils::getTemporaryFolderPath() {
  return callaction_retstr(zo_host::kTemporaryFolder, "");
}

bool ZoUtils::fileExists(const std::string& path) {
  return eng::FileUtils::getInstance().isFileExist(path);
}

// Returns 0 on success and nonzero on failure, as std::remove does.
int ZoUtils::deleteFile(const std::string& path) { return std::remove(path.c_str()); }

void ZoUtils::copyFile(const std::string& from, const std::string& to) {
  // The source is opened before the target, because opening the target truncates it: a missing
  // source leaves an existing target untouched.
  std::ifstream source(from, std::ios::binary);
  if (!source) {
    eng::log("ZoUtils", "%s: %s", "copyFile", ("cannot read " + from).c_str());
    return;
  }
  std::ofstream target(to, std::ios::binary | std::ios::trunc);
  if (!target) {
    eng::log("ZoUtils", "%s: %s", "copyFile", ("cannot write " + to).c_str());
    return;
  }
  target << source.rdbuf();
  if (!target) eng::log("ZoUtils", "%s: %s", "copyFile", ("write failed: " + to).c_str());
}
