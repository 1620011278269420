#pragma once
// DesktopInput: SDL mouse, finger and key events as the engine's touches and keys. The
// mouse is touch 0 while its left button is down; each finger on a touch device gets its
// own touch id from 1 up for as long as it is down. Space, Enter and the Up arrow tap the
// play field (play_field_tap.h) when pressed. Points are scaled from window units to
// drawable pixels, the frame the director maps.

#include <SDL.h>

#include <map>

namespace host {

class DesktopInput {
 public:
  // The window the events come from; not owned.
  explicit DesktopInput(SDL_Window* window) : window_(window) {}

  // Handles the event when it is input; false when it is not.
  bool handle(const SDL_Event& event);

 private:
  void mouseButton(const SDL_MouseButtonEvent& button);
  void mouseMotion(const SDL_MouseMotionEvent& motion);
  void finger(const SDL_TouchFingerEvent& finger);
  void key(const SDL_KeyboardEvent& key);
  [[nodiscard]] float pixelsPerWindowUnit() const;

  SDL_Window* window_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingerIds_;
};

}  // namespace host
