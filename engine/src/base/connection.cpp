#include "eng/base/connection.h"

namespace eng {

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    disconnect();
    link_ = std::move(other.link_);
  }
  return *this;
}

void Connection::disconnect() {
  // Taken out first: a link whose end calls back into this connection finds it empty.
  if (const std::shared_ptr<ConnectionLink> link = std::move(link_)) link->disconnect();
}

}  // namespace eng
