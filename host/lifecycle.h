#pragma once
// Lifecycle: the application's moves to the background and back, each told once however
// many window events (minimise, focus loss) report the same move.

#include <functional>
#include <utility>

namespace eng {
class Application;
}

namespace host {

class Lifecycle {
 public:
  // The application told of the moves; not owned, may be null before launch.
  void setApplication(eng::Application* application) { application_ = application; }
  // Told of every move that happens (true: to the background), before the application is.
  void setMoveListener(std::function<void(bool toBackground)> listener) {
    moveListener_ = std::move(listener);
  }

  void moveToBackground();
  void moveToForeground();
  [[nodiscard]] bool isInBackground() const { return inBackground_; }

 private:
  eng::Application* application_ = nullptr;
  std::function<void(bool toBackground)> moveListener_;
  bool inBackground_ = false;
};

}  // namespace host
