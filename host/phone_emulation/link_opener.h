#pragma once
// Opens a link with the desktop's opener program, never through a shell: the
// link is one argument of the program, whatever characters it holds.

#include <string>

namespace host {

// Starts `program link` (found on PATH) without waiting for it; false when it cannot start.
bool openLinkWithoutShell(const std::string& program, const std::string& link);

}  // namespace host
