#pragma once
// Where resource files are looked for when the host names no folder.

#include <filesystem>
#include <string>

namespace eng {

// The resource root, ending in '/': the folder given by the environment value
// when not empty; else a folder "assets" (or "share/tovira/assets", where an
// installed executable finds them) beside the executable or in one of its
// parent folders, searching no higher than the repository root (the first
// folder holding ".git"); else the working folder.
[[nodiscard]] std::string findResourceRoot(const std::string& environmentValue,
                                           const std::filesystem::path& executable,
                                           const std::filesystem::path& workingFolder);

}  // namespace eng
