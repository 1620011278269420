#pragma once
// Lifecycle: the application's moves to the background and back, each told once however
// many window events (minimise, focus loss) report the same move.

namespace eng {
class Application;
}

namespace host {

class Lifecycle {
 public:
  // The application told of the moves; not owned, may be null before launch.
  void setApplication(eng::Application* application) { application_ = application; }

  void moveToBackground();
  void moveToForeground();
  [[nodiscard]] bool isInBackground() const { return inBackground_; }

 private:
  eng::Application* application_ = nullptr;
  bool inBackground_ = false;
};

}  // namespace host
