/*
 * Starts the opener as a child process with the link as its single argument, and leaves a detached
 * thread to wait for its exit.
 */
#include "link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "eng/base/log.h"

extern char** environ;

namespace host {

bool openLinkWithoutShell(const std::string& program, const std::string& link) {
  // argv takes pointers to writable characters, so both texts are copied into buffers that carry
  // their own closing zero.
  std::vector<char> programText(program.begin(), program.end());
  programText.push_back('\0');
  std::vector<char> linkText(link.begin(), link.end());
  linkText.push_back('\0');
  char* argv[] = {programText.data(), linkText.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, programText.data(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    eng::log("HostEmulation", "%s: %s", "openURL", std::strerror(error));
    return false;
  }
  // Reaped in the background so no finished opener lingers.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace host
