#pragma once
// Connection: the scoped handle of a registration (a signal's slot, a dispatcher's listener).
// The registration lasts while the connection lives and ends when it is destroyed, reassigned
// or disconnected, so whoever holds the connection can never be called back after it is gone.
// Move-only; a default-constructed connection holds nothing. Main thread only.

#include <memory>

namespace eng {

// What a connection ends; implemented by whatever hands out connections.
class ConnectionLink {
 public:
  virtual ~ConnectionLink() = default;
  virtual void disconnect() = 0;
  [[nodiscard]] virtual bool connected() const = 0;
};

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::shared_ptr<ConnectionLink> link) : link_(std::move(link)) {}
  Connection(Connection&& other) noexcept = default;
  // Ends the registration held so far, then takes over the other's.
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  // Ends the registration now; later calls do nothing.
  void disconnect();
  // False once disconnected, or once the other end (a destroyed signal) ended it.
  [[nodiscard]] bool connected() const { return link_ != nullptr && link_->connected(); }

 private:
  std::shared_ptr<ConnectionLink> link_;
};

}  // namespace eng
