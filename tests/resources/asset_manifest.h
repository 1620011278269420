#pragma once
// The resource manifest (manifest.txt at the resource root): one line per resource with its
// path from the root, its kind and, for images, its size as WIDTHxHEIGHT. '#' starts a comment.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "eng/io/file_utils.h"

namespace test {

struct ManifestEntry {
  std::string path;
  std::string kind;
  int width = 0;  // images only
  int height = 0;
};

// The entries in file order; empty when the manifest is missing.
inline std::vector<ManifestEntry> readManifest() {
  std::vector<ManifestEntry> entries;
  std::istringstream lines(eng::FileUtils::getInstance().getStringFromFile("manifest.txt"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    ManifestEntry entry;
    std::string size;
    fields >> entry.path >> entry.kind >> size;
    const auto cross = size.find('x');
    if (cross != std::string::npos) {
      entry.width = std::atoi(size.substr(0, cross).c_str());
      entry.height = std::atoi(size.substr(cross + 1).c_str());
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace test
