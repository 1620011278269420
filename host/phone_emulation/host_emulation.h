#pragma once
// HostEmulation: the desktop's stand-in for the phone host class
// "zo/utils/ZoUtils". It registers the class's three static methods in the
// engine's host-call service, records every request (RequestLog) and does the
// desktop equivalent where there is one: links, message boxes, sharing into
// the pictures folder, the album and temporary folders, version, uptime and
// folder listings. Answers go back through ZoUtils::hostCallback on a later
// frame, as a phone host's would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A message box the game asked for: the action code (7 plain, 3 yes/no, 27 three buttons).
struct HostMessage {
  int type = 0;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // for 27
};
// Shows the box and returns the button code chosen, or -1 for none.
using MessageBoxHook = std::function<int(const HostMessage& message)>;

struct HostEmulationOptions {
  std::string dataFolder;       // where the request logs go
  std::string picturesFolder;   // album and share target; created when first needed
  std::string temporaryFolder;  // action 40; created when first needed
  std::string version = "1.0";  // action 18
  bool headless = true;         // links are only logged
  std::string linkOpener = "xdg-open";
  std::string uptimeFile = "/proc/uptime";  // action 80
  MessageBoxHook messageBox;                // none: boxes are only logged
};

// The defaults of this machine: the user's pictures folder and $TMPDIR/tovira/.
[[nodiscard]] HostEmulationOptions defaultHostEmulationOptions(const std::string& dataFolder);

// Registers the emulation in eng::HostCalls, replacing an earlier one; it stays for the process
// (or until HostCalls::clear()).
void installHostEmulation(HostEmulationOptions options);

}  // namespace host
