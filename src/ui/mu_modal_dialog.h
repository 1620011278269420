#pragma once
// MuModalDialog: one content node shown over a dimming mask. While visible
// (closing included) it swallows every touch, so nothing below it reacts; the
// content opens and closes with a pop or an ease animation. A tap
// outside the content and the back key press the content's back or close
// button, or close the dialog. Closing happens once; the dialog hides itself
// 0.6 s after closing starts and, when asked, removes itself 0.1 s later.

#include <cstdint>
#include <functional>

#include "ui/zo_layer.h"

namespace eng {
class LayerColor;
}
class MuToolbar;

enum MuModalDialogAnimationType : int {
  kMuModalDialogAnimationPop = 1,   // overshoots to 120 %, dips to 80 %, settles
  kMuModalDialogAnimationEase = 2,  // grows from half size with an ease-back
};

class MuModalDialog : public ZoLayer {
 public:
  // Content tags the back key and outside taps look for.
  static constexpr int kTagBack = 3103;
  static constexpr int kTagClose = 3104;
  // The close type that repeats the type of the last show.
  static constexpr int kLastShowType = -1;

  using DialogCallback = std::function<void(MuModalDialog*)>;

  // Auto-released, hidden, with the content disabled; null when content is null.
  static MuModalDialog* create(ZoBase* content, bool removeOnClose);
  using ZoLayer::init;
  virtual bool init(ZoBase* content, bool removeOnClose);

  // Nothing while the dialog is visible.
  virtual void show(MuModalDialogAnimationType type) { show(static_cast<int>(type)); }
  virtual void show(int type);
  // Nothing unless the content is enabled, so a second close while closing is ignored.
  virtual void close(int type = kLastShowType);
  // The back key and (when on) outside taps: presses the content's back button (else its
  // close button) when that has a click callback, else closes.
  virtual void invokeOrClose();

  [[nodiscard]] bool isShowing() const { return isVisible(); }
  // Visible and the show animation has finished.
  [[nodiscard]] bool isShown() const { return isVisible() && shown_; }
  [[nodiscard]] eng::Node* getContentNode() const;
  [[nodiscard]] eng::LayerColor* getMask() const { return mask_; }

  // Called for a tap outside the content.
  void setOnClickOutside(TouchCallback callback) { setOnClick(std::move(callback)); }
  // Off also stops claiming taps outside the content: they reach the nodes below.
  void setClickOutsideClose(bool on);
  // The back key closes (through an invisible back-key toolbar) while on.
  void setKeyEscapeClose(bool on);
  void setMaskOpacity(std::uint8_t opacity) { maskOpacity_ = opacity; }
  void setMaskDuration(float seconds) { maskDuration_ = seconds; }
  void setOnDialogShown(DialogCallback callback) { onDialogShown_ = std::move(callback); }
  void setOnDialogClose(DialogCallback callback) { onDialogClose_ = std::move(callback); }

  // While visible it takes every touch: it claims taps outside the content (when enabled) and
  // swallows the rest (more fingers, taps on a closing content). Taps outside the content pass
  // through only after setClickOutsideClose(false) or setKeyEscapeClose(false) (the dialog's
  // area is then the content alone).
  bool touchBegan(eng::Touch* touch, eng::Event* event) override;
  // Touches swallowed without a claim end silently.
  void touchMoved(eng::Touch* touch, eng::Event* event) override;
  void touchEnded(eng::Touch* touch, eng::Event* event) override;
  void touchCancelled(eng::Touch* touch, eng::Event* event) override;
  // Listens even when not clickable, so the content's area stays covered.
  void autoAddTouchEventListener() override;

 protected:
  // Hides the dialog 0.6 s after closing starts (and removes it 0.1 s later when asked).
  virtual void doCloseHide();
  virtual void doShowAnimation(int type);
  virtual void doCloseAnimation(int type);
  virtual void onDialogShown();

 private:
  // Dims the window behind the content.
  void fadeInMask();
  [[nodiscard]] bool isClaimedTouch(const eng::Touch* touch) const;

  ZoBase* content_ = nullptr;  // a child of the dialog
  std::uint8_t maskOpacity_ = 150;
  float maskDuration_ = 0.5f;
  bool removeOnClose_ = false;
  bool shown_ = false;
  MuToolbar* backKeyToolbar_ = nullptr;  // a child of the dialog
  eng::LayerColor* mask_ = nullptr;      // a child of the dialog
  int animationType_ = kMuModalDialogAnimationPop;
  DialogCallback onDialogClose_;
  DialogCallback onDialogShown_;
};
