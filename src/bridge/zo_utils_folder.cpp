// ZoUtils: file listings of a folder, read directly or through the host.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"

namespace {

// The app's own storage, which the program may read directly.
constexpr const char* kAppStoragePrefix = "/data/data/";

void listDirectly(const std::string& folder, std::vector<std::string>& out,
                  const std::string& suffix) {
  std::error_code error;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop then ends
  // with whatever was found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with('.')) continue;
    if (std::filesystem::is_directory(folder + "/" + name, error)) continue;
    if (ZoUtils::endWith(name, suffix)) out.push_back(folder + "/" + name);
  }
}

// Sends "folder|suffix" as one text and leaves the filtering by suffix to the host.
void listThroughHost(const std::string& folder, std::vector<std::string>& out,
                     const std::string& suffix) {
  const std::string answer =
      ZoUtils::callaction_retstr(zo_host::kFolderFiles, folder + "|" + suffix);
  std::size_t begin = 0;
  // A bar ends each name instead of separating two: "a.png|b.png|" gives both files, while text
  // after the last bar is dropped. An empty answer adds nothing.
  for (std::size_t bar = answer.find('|'); bar != std::string::npos;
       bar = answer.find('|', begin)) {
    out.push_back(folder + "/" + answer.substr(begin, bar - begin));
    begin = bar + 1;
  }
}

}  // namespace

// Appends to out without clearing it, so the sort also moves entries that were there before the
// call. Order 1 sorts ascending and 2 descending; other values keep the order in which the names
// arrived.
void ZoUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& out,
                             const std::string& suffix, int order) {
  if (startWith(folder, kAppStoragePrefix)) {
    listDirectly(folder, out, suffix);
  } else {
    listThroughHost(folder, out, suffix);
  }
  if (order == 1) std::sort(out.begin(), out.end());
  if (order == 2) std::sort(out.begin(), out.end(), std::greater<>());
}
