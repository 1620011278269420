#pragma once
// Connections: any number of connections held together and ended together, when the group is
// destroyed or cleared; for an owner with many short registrations at once (one-shot timers).
// Connections that already ended are let go as new ones arrive, so the group holds only what
// may still run. Main thread only.

#include <vector>

#include "eng/base/connection.h"

namespace eng {

class Connections {
 public:
  Connections() = default;
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;
  ~Connections() { clear(); }

  void add(Connection connection);
  // Ends every connection held.
  void clear();

 private:
  std::vector<Connection> connections_;
};

}  // namespace eng
