#include "eng/base/connections.h"

#include <utility>

namespace eng {

void Connections::add(Connection connection) {
  std::erase_if(connections_, [](const Connection& held) { return !held.connected(); });
  connections_.push_back(std::move(connection));
}

void Connections::clear() {
  // Taken out first: ending a registration may reach back into this group.
  const std::vector<Connection> ending = std::move(connections_);
  connections_.clear();
}

}  // namespace eng
