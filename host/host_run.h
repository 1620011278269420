#pragma once
// runHost: one run of the host — the data folder, the surface of the chosen mode, the
// renderer and director wired to it, the application launched, the script played, the
// frames drawn and the last one captured (or fewer when SIGTERM or SIGINT ends it).

#include "app_factory.h"
#include "host_options.h"

namespace host {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the run could not start or a step of it failed
inline constexpr int kExitUsage = 2;    // a bad option or a bad script

// The process exit code.
[[nodiscard]] int runHost(const HostOptions& options, const AppFactory& makeApplication);

}  // namespace host
