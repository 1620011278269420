/*
 * Turns SDL events into calls on the engine's event dispatcher. The public entry sorts each event
 * by type to a mouse, finger or key handler; the pointer handlers scale the position to drawable
 * pixels and pass it on through one shared send function. A pressed flag and a map of fingers that
 * are down keep each touch in order, so a move or an end is sent only for a touch that began. Drop
 * keys go to the play-field tap and skip the dispatcher.
 */
#include "desktop/desktop_input.h"

#include "eng/event/event_dispatcher.h"
#include "play_field_tap.h"

namespace host {
namespace {

constexpr int kMouseTouchId = 0;

using Code = eng::EventTouch::EventCode;

void sendTouch(Code code, int id, const eng::Vec2& windowPixels) {
  const int ids[] = {id};
  const eng::Vec2 points[] = {windowPixels};
  eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
  switch (code) {
    case Code::BEGAN:
      dispatcher.handleTouchesBegan(ids, points);
      break;
    case Code::MOVED:
      dispatcher.handleTouchesMoved(ids, points);
      break;
    case Code::ENDED:
      dispatcher.handleTouchesEnded(ids, points);
      break;
    case Code::CANCELLED:
      dispatcher.handleTouchesCancelled(ids, points);
      break;
  }
}

// The keys that drop the floor like a tap on the play field.
bool isDropKey(SDL_Keycode key) {
  return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_UP;
}

eng::KeyCode engineKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE:
      return eng::KeyCode::BACK;
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return eng::KeyCode::MENU;
    default:
      return eng::KeyCode::NONE;
  }
}

}  // namespace

// True means the event is of an input kind, even when its handler then drops it.
bool DesktopInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(event.button);
      return true;
    case SDL_MOUSEMOTION:
      mouseMotion(event.motion);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key);
      return true;
    default:
      return false;
  }
}

// With a window 800 units wide and a drawable of 1600 pixels this gives 2, so a click at x 100 is
// sent as 200. The width's ratio serves both axes, and a window of zero width gives 1 rather than
// a division by zero.
float DesktopInput::pixelsPerWindowUnit() const {
  int windowWidth = 0;
  int drawableWidth = 0;
  SDL_GetWindowSize(window_, &windowWidth, nullptr);
  SDL_GL_GetDrawableSize(window_, &drawableWidth, nullptr);
  return windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth)
                         : 1.0f;
}

void DesktopInput::mouseButton(const SDL_MouseButtonEvent& button) {
  // Touches arrive as finger events; the mouse events SDL makes up from them are skipped.
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  // A second press, or a release whose press was never seen, changes nothing, so began and ended
  // strictly alternate for the mouse.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  const float scale = pixelsPerWindowUnit();
  sendTouch(down ? Code::BEGAN : Code::ENDED, kMouseTouchId,
            {static_cast<float>(button.x) * scale, static_cast<float>(button.y) * scale});
}

void DesktopInput::mouseMotion(const SDL_MouseMotionEvent& motion) {
  if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
  const float scale = pixelsPerWindowUnit();
  sendTouch(Code::MOVED, kMouseTouchId,
            {static_cast<float>(motion.x) * scale, static_cast<float>(motion.y) * scale});
}

void DesktopInput::finger(const SDL_TouchFingerEvent& finger) {
  // Finger positions are fractions of the window; the frame is the drawable.
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  const eng::Vec2 point(finger.x * static_cast<float>(width),
                        finger.y * static_cast<float>(height));
  auto known = fingerIds_.find(finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) {
    // A repeated down for a finger already known keeps its first id and sends no second began.
    if (known != fingerIds_.end()) return;
    int id = kMouseTouchId + 1;
    // One above the highest id in use: with fingers 1 and 3 down the next gets 4, not the free 2.
    // With none down it is 1, clear of the mouse's 0.
    for (const auto& [sdlId, engineId] : fingerIds_) id = std::max(id, engineId + 1);
    fingerIds_[finger.fingerId] = id;
    sendTouch(Code::BEGAN, id, point);
    return;
  }
  if (known == fingerIds_.end()) return;
  const int id = known->second;
  // The id was copied above because erasing invalidates the iterator.
  if (finger.type == SDL_FINGERUP) fingerIds_.erase(known);
  sendTouch(finger.type == SDL_FINGERUP ? Code::ENDED : Code::MOVED, id, point);
}

void DesktopInput::key(const SDL_KeyboardEvent& key) {
  if (isDropKey(key.keysym.sym)) {
    // Only the first press taps. The return below also swallows repeats and releases of these
    // keys, so the dispatcher never hears of them.
    if (key.type == SDL_KEYDOWN && key.repeat == 0) tapPlayField(kKeyTapTouchId);
    return;
  }
  const eng::KeyCode code = engineKey(key.keysym.sym);
  // Key repeat is dropped, so holding a key gives the engine one press and one release.
  if (code == eng::KeyCode::NONE || key.repeat != 0) return;
  eng::EventDispatcher& dispatcher = eng::EventDispatcher::getInstance();
  if (key.type == SDL_KEYDOWN) {
    dispatcher.dispatchKeyPressed(code);
  } else {
    dispatcher.dispatchKeyReleased(code);
  }
}

}  // namespace host
