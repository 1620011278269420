#pragma once
// ZoButton: an image view with the button's reactions — a scale bounce or a
// squash-and-wobble on press and click, an idle animation repeated forever, an
// optional click sound (an effect key) and an optional title label centred on
// the button. A button keeps the first content size it is given. The
// animations return to the scale saved when the button finished entering the
// scene (saveCurrentScale).

#include <string>

#include "eng/base/color.h"
#include "ui/zo_sprite_image_view.h"

namespace eng {
class Label;
}

class ZoButton : public ZoSpriteImageView {
 public:
  // What a click (press) shows.
  enum ClickAniType : int {
    kClickNone = 0,    // the click goes straight to the callback
    kClickBounce = 1,  // a scale bounce; clicks while it runs are dropped
    kClickSquash = 2,  // squash while pressed, wobble on release and on leaving the button
  };
  // The idle animation, repeated forever.
  enum NormalAniType : int {
    kNormalNone = 0,
    kNormalPulse = 1,    // every 5 s three fading bounces
    kNormalBreathe = 2,  // down to 80 % and back, 1 s each way
    kNormalSway = 3,     // squeezes 5 % across, then 5 % up and down
  };
  // Action tags of the animations.
  static constexpr int kTagClickBounce = 6387;
  static constexpr int kTagIdle = 6388;
  static constexpr int kTagJump = 6389;
  static constexpr int kTagSquash = 6390;
  static constexpr int kTagWobble = 6391;

  // Auto-released; null when init (or the file) fails.
  static ZoButton* create();
  static ZoButton* create(const std::string& file);
  ZoButton();

  // --- class-wide defaults, taken by buttons constructed afterwards ----------------------
  static void setDefaultClickAniType(int type) { s_defaultClickAniType = type; }
  static void setDefaultNormalAniType(int type) { s_defaultNormalAniType = type; }
  static void setDefaultClickSoundName(const std::string& name) { s_defaultClickSoundName = name; }

  // --- animations and sound ----------------------------------------------------------------
  // Type 2 makes a running button movable, so finger moves reach it.
  ZoButton* setClickAniType(int type);
  [[nodiscard]] virtual int getClickAniType() const { return clickAniType_; }
  // Starts the new idle animation at once on a running button.
  ZoButton* setNormalAniType(int type);
  [[nodiscard]] virtual int getNormalAniType() const { return normalAniType_; }
  // An effect key; empty plays nothing.
  virtual void setClickSoundName(const std::string& name) { clickSoundName_ = name; }
  [[nodiscard]] virtual const std::string& getClickSoundName() const { return clickSoundName_; }
  void playNormalAni();
  // False (nothing done) while a bounce is still running.
  bool playClickAniScale();
  // Hops up and down three times every 3 s, forever.
  void playJumpAni();

  // --- title --------------------------------------------------------------------------------
  // Shows the text (hides the label for empty text), making a plain label when there is none.
  void setTitle(const std::string& text);
  // Only when the button has no label yet: a label of that TrueType file or installed font.
  void setTitle(const std::string& text, const std::string& fontFile, float fontSize,
                const eng::Color3B& color);
  void setTitleSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                          const eng::Color3B& color);
  void setTitleFont(const std::string& fontFile);
  void setTitleColor(const eng::Color3B& color);
  // An installed font takes the size as given, a TrueType file its whole points.
  void setTitleFontSize(float size);
  [[nodiscard]] eng::Label* getTitleControl() const { return titleControl_; }
  // Makes a hidden empty label when there is none.
  void checkLabelControl();

  // --- touch reactions ------------------------------------------------------------------------
  void doEventClick(eng::Node* node, ZoTouchEvent* event) override;
  bool doEventTouchAble(eng::Node* node, ZoTouchEvent* event) override;
  // A type-2 button squashes and wobbles as the finger enters and leaves it, and never moves.
  bool doEventWillMoveTo(eng::Node* node, ZoTouchEvent* event) override;
  void doEventTouchEnded(eng::Node* node, ZoTouchEvent* event) override;
  // A button leaving mid-press comes back at its saved scale and without the pressed look.
  void doOnExit() override;
  // Saves the scale the animations return to and starts the idle animation.
  void onEnterTransitionDidFinish() override;
  // A button like this one: the image view's copy with the animations, sound and title.
  ZoBase* clone(bool withTouch, bool withChildren) override;

 private:
  // What the title label is drawn with: a TrueType file, or an installed font when empty.
  struct TitleFont {
    std::string file;
    std::string family;
    float size = 0;
  };
  static constexpr float kDefaultTitleFontSize = 24.0f;

  void addTitleLabel(eng::Label* label);
  // The title's text, font, colours, visibility and place, on a label of copy's own.
  void copyTitleInto(ZoButton& copy) const;
  // Lays the label out again with titleFont_.
  void applyTitleFont();
  void runTagged(eng::Action* action, int tag);
  void playSquash();
  void playLeaveWobble();
  // Stops the press and click animations, back at the saved scale when one was showing.
  void settlePressAnimations();

  eng::Label* titleControl_ = nullptr;  // owned by the protected node
  TitleFont titleFont_;
  int clickAniType_;
  int normalAniType_;
  std::string clickSoundName_;
  bool squashed_ = false;

  static inline int s_defaultClickAniType = 0;
  static inline int s_defaultNormalAniType = 0;
  static inline std::string s_defaultClickSoundName;
};
