#pragma once
// MuToolbar: a window-sized layer holding a row of buttons that also owns the
// device keys. The back key presses the screen's back, home or close button
// (tags 3103, 3105, 3104 in that order) and runs the back-key handler; the
// menu key goes to the host. Both keys take one press per 800 ms, counted
// across all toolbars; a press goes to the topmost visible toolbar that takes
// it and stops there. The music button (tag 3102) switches music and effects
// on and off together.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "eng/base/ref_ptr.h"
#include "eng/event/event_keyboard.h"
#include "ui/zo_layer.h"

namespace eng {
class EventListenerKeyboard;
}
class ZoButton;

class MuToolbar : public ZoLayer {
 public:
  static constexpr int kTagMusic = 3102;
  static constexpr int kTagBack = 3103;
  static constexpr int kTagClose = 3104;
  static constexpr int kTagHome = 3105;
  static constexpr const char* kDefaultMusicOnFile = "button/music_def_on.png";
  static constexpr const char* kDefaultMusicOffFile = "button/music_def_off.png";
  // Host action the menu key sends.
  static constexpr int kMenuKeyAction = 16;
  // Presses of a key closer together than this count once.
  static constexpr std::int64_t kKeyGuardMillis = 800;

  using ButtonCallback = ZoBase::TouchCallback;

  // Auto-released; receives every button click (null event for a back-key press).
  static MuToolbar* create(ButtonCallback onButtonClick);
  // A toolbar without buttons that only runs the handler on the back key.
  static MuToolbar* createBackKey(std::function<void()> handler);
  using ZoLayer::init;
  virtual bool init(ButtonCallback onButtonClick);

  // A button of the file at (x, y) that reports its clicks to the toolbar.
  ZoButton* addButton(const std::string& file, float x, float y, int tag, float scale = 1.0f,
                      std::optional<std::string> selectedSuffix = std::nullopt,
                      const std::string& selectedFile = "", int zOrder = 0, int touchPriority = 0);
  // The child with the tag when it is a button.
  [[nodiscard]] ZoButton* getButtonByTag(int tag) const;

  // Empty names keep the default images.
  void setMusicButtonFile(const std::string& onFile, const std::string& offFile);
  // Shows the music button's image for the present mute state.
  void musicButtonStatus();
  void resetMusicButtonStatus() { musicButtonStatus(); }

  void setOnBackKey(std::function<void()> handler) { onBackKey_ = std::move(handler); }
  // The back key presses the back button even while that button is hidden.
  void setInvisibleBackKey(bool on) { invisibleBackKey_ = on; }
  static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }
  [[nodiscard]] static bool isBackKeyEnabled() { return s_backKeyEnabled; }
  // Forgets the last key presses, as a new process has them (for hosts and tests).
  static void resetKeyClickedTimes() { s_keyBackClickedTime = s_keyMenuClickedTime = 0; }

  // The click path of every button: the music button switches the sound first.
  virtual void onMenuButtonClick(eng::Node* node, ZoTouchEvent* event);
  void onEnter() override;

 private:
  // Each is true when the toolbar took the press.
  bool onKeyReleased(eng::KeyCode code);
  bool onBackKeyReleased();
  bool onMenuKeyReleased();
  // The button the back key presses: back, else home, else close; null when none.
  [[nodiscard]] ZoButton* findBackButton() const;

  std::string musicOnFile_;
  std::string musicOffFile_;
  ButtonCallback onButtonClick_;
  std::function<void()> onBackKey_;
  bool invisibleBackKey_ = false;
  eng::RefPtr<eng::EventListenerKeyboard> keyListener_;

  static inline bool s_backKeyEnabled = true;
  static inline std::int64_t s_keyBackClickedTime = 0;
  static inline std::int64_t s_keyMenuClickedTime = 0;
};
