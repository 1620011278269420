#pragma once
// Times building a FloorManager with its clouds on a fresh floor node and plain scenery
// nodes, the way a screen builds one at start-up.

namespace bench {

struct ManagerBuildTimes {
  double firstMicros = 0.0;  // the first build, images not yet cached
  double meanMicros = 0.0;   // the builds after it
};

// Needs a current GL context and a running director; `builds` >= 2.
[[nodiscard]] ManagerBuildTimes timeManagerBuilds(int builds);

}  // namespace bench
