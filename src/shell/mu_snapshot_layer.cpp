/*
 * Shows a captured picture in a frame with a close button and a row of action buttons, over the
 * whole screen. The snapShow calls obtain a texture and hand it to show(), which places the frame
 * from the picture's aspect, then the close button, picture and row inside that frame, and finally
 * shrinks the layer if the frame is too large. The controls appear at once or after a flash.
 * Closing hides the panel but keeps it, so it can be shown again; presses go to the one callback
 * given to init.
 */
#include "shell/mu_snapshot_layer.h"

#include "bridge/zo_utils.h"
#include "eng/action/color_actions.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/sequence.h"
#include "eng/base/log.h"
#include "eng/render/texture2d.h"
#include "eng/scene/director.h"
#include "eng/scene/sprite.h"
#include "ui/backdrop_sprite.h"
#include "ui/mu_toolbar.h"
#include "ui/zo_button.h"

namespace {

constexpr int kBackgroundZOrder = 0;
constexpr int kPictureZOrder = 1;
constexpr int kButtonZOrder = 2;
// Above the frame, picture and buttons, so the flash covers them all.
constexpr int kFlashZOrder = 10010;
constexpr float kFlashScale = 1000.0f;

// Layout in design units (times the frame's scale where the frame scales them).
constexpr float kPortraitHeightReduction = 15.0f;
constexpr float kLandscapeWidthReduction = 20.0f;
constexpr float kPortraitCloseInset = 5.0f;
constexpr float kLandscapeCloseInsetX = 66.0f;
constexpr float kLandscapeCloseInsetY = 42.0f;
constexpr float kPortraitPictureScale = 0.8f;
constexpr float kLandscapePictureScale = 0.775f;
constexpr float kPortraitSideMargin = 16.0f;
constexpr float kLandscapeTopShare = 0.4f;
constexpr float kButtonRowBase = 34.0f;
constexpr float kSingleButtonInset = 20.0f;

const eng::Size& winSize() { return eng::Director::getInstance().getWinSize(); }
const eng::Size& visibleSize() { return eng::Director::getInstance().getVisibleSize(); }

}  // namespace

MuSnapshotLayer* MuSnapshotLayer::create(TouchCallback handler) {
  return eng::createAutoreleased<MuSnapshotLayer>(std::move(handler));
}

bool MuSnapshotLayer::init(TouchCallback handler) {
  if (!ZoLayer::init()) return false;
  clickCallback_ = std::move(handler);
  // While visible the panel takes every touch on the screen.
  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(true);
  setCustomizeTouchRect(eng::Rect(0, 0, winSize().width, winSize().height), false);
  setVisible(false);
  setEnabled(false, true);

  // The layout divides by the frame image's size and scales the image, so the panel cannot exist
  // without it.
  background_ = createBackdropSprite(kBackgroundFile);
  if (background_ == nullptr) {
    eng::log("ZoUtils", "%s: %s", "MuSnapshotLayer", "no frame image snapshotBg.png");
    return false;
  }
  addChild(background_, kBackgroundZOrder);
  // Factors that stretch the frame image to the visible area: an image 480 wide in a visible width
  // of 960 gives 2. They are worked out once, here, and reused for each picture.
  scaleToWidth_ = visibleSize().width / background_->getContentSize().width;
  scaleToHeight_ = visibleSize().height / background_->getContentSize().height;

  // The back key reports the close button to the owner, as a press on it does, but with a null
  // event.
  if (MuToolbar* backKey = MuToolbar::createBackKey([this] { hide(true); })) addChild(backKey);
  return true;
}

ZoButton* MuSnapshotLayer::addButton(const std::string& file, int tag, float scale, float x,
                                     float y, std::optional<std::string> selectedSuffix,
                                     const std::string& selectedFile, int touchPriority) {
  ZoButton* button = ZoButton::create(file);
  if (button == nullptr) return nullptr;  // the texture cache has logged
  button->setGlobalZOrder(getGlobalZOrder());
  button->setTag(tag);
  button->setScale(scale);
  // Must be read before the next line moves selectedSuffix away.
  const bool swapsTexture = selectedSuffix.has_value() && !selectedFile.empty();
  button->setSelectedSpriteSuffix(std::move(selectedSuffix), selectedFile, false);
  button->setTouchPriority(touchPriority);
  button->setTouchSwallowsTouches(true);
  button->setOnClick([this](eng::Node* node, ZoTouchEvent* event) { onButtonClick(node, event); });
  if (swapsTexture) button->noClickMoveEffect();
  // Stays disabled until the panel shows its controls.
  button->setEnabled(false, true);
  // The close button is kept out of buttons_, because it sits at the frame's corner and must not
  // take a place in the row.
  if (tag == kTagClose) {
    closeButton_ = button;
  } else {
    buttons_.push_back(button);
  }
  // 0, 0 means no position given. For a row button any position lasts only until show() lays the
  // row out.
  if (x != 0 || y != 0) button->setPosition(x, y);
  addChild(button, kButtonZOrder);
  return button;
}

void MuSnapshotLayer::onEnter() {
  ZoLayer::onEnter();
  // Remembers once which row buttons the owner left visible, for setControlVisibleEnabled to
  // respect. Saving again on a later entry could record the hidden state that hide() leaves and
  // lose those buttons for good.
  if (!firstEnter_) return;
  firstEnter_ = false;
  for (ZoButton* button : buttons_) button->saveCurrentVisible();
}

// --- opening ---------------------------------------------------------------------------------

void MuSnapshotLayer::snapShow(eng::Node* node, const eng::Rect& rect, bool cameraEffect,
                               bool frameSize) {
  show(ZoUtils::captureScreen(node, rect, frameSize), cameraEffect);
}

void MuSnapshotLayer::snapShow(eng::Node* node, bool cameraEffect, bool frameSize) {
  snapShow(node, eng::Rect(), cameraEffect, frameSize);
}

void MuSnapshotLayer::snapShow(const std::string& file, bool cameraEffect) {
  show(ZoUtils::captureScreenFromFile(file), cameraEffect);
}

void MuSnapshotLayer::show(eng::Texture2D* texture, bool cameraEffect) {
  // The old picture goes before the texture is checked, so a failed capture leaves no stale sprite
  // behind.
  if (snapshotSprite_ != nullptr) {
    snapshotSprite_->removeFromParent();
    snapshotSprite_ = nullptr;
  }
  if (texture == nullptr) {
    eng::log("ZoUtils", "%s: %s", "MuSnapshotLayer", "no picture to show");
    // The owner is told as if the panel had been closed, provided there is a close button.
    hide(true);
    return;
  }
  snapshotSprite_ = eng::Sprite::createWithTexture(texture);
  addChild(snapshotSprite_, kPictureZOrder);

  const bool portrait = winSize().height > winSize().width;
  // Undoes the shrinking for an earlier picture: fitIntoVisibleArea sets a scale only when the
  // frame is too large.
  setScale(1.0f);
  const auto tw = static_cast<float>(texture->getPixelsWide());
  const auto th = static_cast<float>(texture->getPixelsHigh());
  // The order matters: the close button and picture are placed from the frame, and the row from
  // both frame and picture.
  const eng::Rect frame = placeBackground(tw, th, portrait);
  placeCloseButton(frame, portrait);
  const eng::Rect picture = placePicture(texture, frame, portrait);
  placeButtonRow(frame, picture);
  fitIntoVisibleArea(frame);

  setVisible(true);
  if (cameraEffect) {
    playCameraEffect();
  } else {
    setControlVisibleEnabled(true);
  }
}

// The frame follows the picture's aspect and fills the visible width (portrait) or height.
eng::Rect MuSnapshotLayer::placeBackground(float textureWidth, float textureHeight, bool portrait) {
  const eng::Size& size = background_->getContentSize();
  // With a visible width of 640 and a 640 by 960 picture, the frame is 640 wide and 960 - 15 = 945
  // high. In landscape, a visible height of 640 and a 960 by 640 picture give 640 high and 960 -
  // 20 = 940 wide. The texture's sides must not be zero, as they are divisors.
  if (portrait) {
    background_->setScaleX(scaleToWidth_);
    background_->setScaleY(
        (size.width * scaleToWidth_ * textureHeight / textureWidth - kPortraitHeightReduction) /
        size.height);
  } else {
    background_->setScaleX(
        (size.height * scaleToHeight_ * textureWidth / textureHeight - kLandscapeWidthReduction) /
        size.width);
    background_->setScaleY(scaleToHeight_);
  }
  background_->setPosition(winSize().width * 0.5f, winSize().height * 0.5f);
  return background_->getBoundingBox();
}

void MuSnapshotLayer::placeCloseButton(const eng::Rect& frame, bool portrait) {
  if (closeButton_ == nullptr) return;
  // In portrait the button's top right corner is the anchor, 5 units in from the frame's right
  // edge. In landscape its centre is placed, with insets that scale with the frame: at a
  // horizontal scale of 0.5 it lies 33 from the right edge.
  if (portrait) {
    closeButton_->setAnchorPoint({1, 1});
    closeButton_->setPosition(frame.getMaxX() - kPortraitCloseInset, frame.getMaxY());
  } else {
    closeButton_->setAnchorPoint({0.5f, 0.5f});
    closeButton_->setPosition(frame.getMaxX() - background_->getScaleX() * kLandscapeCloseInsetX,
                              frame.getMaxY() - background_->getScaleY() * kLandscapeCloseInsetY);
  }
}

eng::Rect MuSnapshotLayer::placePicture(eng::Texture2D* texture, const eng::Rect& frame,
                                        bool portrait) {
  const auto tw = static_cast<float>(texture->getPixelsWide());
  const auto th = static_cast<float>(texture->getPixelsHigh());
  // A texture 1280 pixels wide in a visible width of 640 gets 0.5 * 0.8 = 0.4.
  const float scale = portrait ? visibleSize().width / tw * kPortraitPictureScale
                               : visibleSize().height / th * kLandscapePictureScale;
  snapshotSprite_->setScale(scale);
  // Anchored at the top centre, so the y set below is the picture's upper edge.
  snapshotSprite_->setAnchorPoint({0.5f, 1.0f});
  const float width = snapshotSprite_->getContentSize().width * scale;
  const float height = snapshotSprite_->getContentSize().height * scale;
  // Portrait: the same margin above the picture as at its sides.
  const float margin =
      portrait ? (frame.size.width - background_->getScaleX() * kPortraitSideMargin - width) * 0.5f
               : (frame.size.height - height) * kLandscapeTopShare;
  // In portrait, a frame 640 wide at scale 1 with a picture 512 wide gives a margin of (640 - 16 -
  // 512) / 2 = 56. In landscape, 40 percent of the free height goes above the picture and the rest
  // stays below for the buttons.
  snapshotSprite_->setPosition(winSize().width * 0.5f, frame.getMaxY() - margin);
  return snapshotSprite_->getBoundingBox();
}

// The row sits halfway between the picture and a line a little above the frame's bottom; the
// gaps at the picture's edges and between the buttons are equal.
void MuSnapshotLayer::placeButtonRow(const eng::Rect& frame, const eng::Rect& picture) {
  if (buttons_.empty()) return;
  const float base = frame.getMinY() + background_->getScaleY() * kButtonRowBase;
  // With the picture's bottom at 144 and the base line at 44, the row's centre is at 94.
  const float y = picture.getMinY() - (picture.getMinY() - base) * 0.5f;
  // A single button is not centred but sits near the picture's right edge.
  if (buttons_.size() == 1) {
    ZoButton* only = buttons_.front();
    only->setPosition(
        picture.getMaxX() - only->getContentScaleSize().width * 0.5f - kSingleButtonInset, y);
    return;
  }
  float widths = 0;
  for (ZoButton* button : buttons_) widths += button->getContentScaleSize().width;
  // A picture 500 wide with three buttons of 100 leaves gaps of (500 - 300) / 4 = 50, so the
  // centres lie 100, 250 and 400 from its left edge. Buttons the owner has hidden still take their
  // place, and buttons wider than the picture in total make the gap negative and overlap.
  const float gap = (picture.size.width - widths) / static_cast<float>(buttons_.size() + 1);
  float start = frame.getMinX() + (frame.size.width - picture.size.width) * 0.5f;
  for (ZoButton* button : buttons_) {
    const float half = button->getContentScaleSize().width * 0.5f;
    const float x = start + gap + half;
    button->setPosition(x, y);
    start = x + half;
  }
}

void MuSnapshotLayer::fitIntoVisibleArea(const eng::Rect& frame) {
  // The frame already fills one side of the visible area, so only the other can be too long and
  // one factor is enough: a frame 1200 wide in a visible 960 scales the whole layer, buttons
  // included, by 0.8.
  if (frame.size.width > visibleSize().width) {
    setScale(visibleSize().width / frame.size.width);
  } else if (frame.size.height > visibleSize().height) {
    setScale(visibleSize().height / frame.size.height);
  }
}

// --- controls --------------------------------------------------------------------------------

void MuSnapshotLayer::setControlVisibleEnabled(bool on) {
  setEnabled(on, true);
  if (closeButton_ != nullptr) {
    closeButton_->setEnabled(on);
    closeButton_->setVisible(on);
  }
  for (ZoButton* button : buttons_) {
    button->setEnabled(on);
    // A button hidden by the owner before the first entry stays hidden when the others come back.
    button->setVisible(on && button->getSavedVisible());
  }
  background_->setVisible(on);
  if (snapshotSprite_ != nullptr) snapshotSprite_->setVisible(on);
}

void MuSnapshotLayer::playCameraEffect() {
  // The flash sprite is made on first use and kept as a child for later pictures.
  if (cameraEffect_ == nullptr) {
    cameraEffect_ = eng::Sprite::create(kFlashFile);
    if (cameraEffect_ == nullptr) {  // no flash image: the controls appear at once
      setControlVisibleEnabled(true);
      return;
    }
    cameraEffect_->setScale(kFlashScale);
    addChild(cameraEffect_, kFlashZOrder);
  }
  // The layer may have been shrunk by now, so the window's centre is converted into its
  // coordinates.
  cameraEffect_->setPosition(
      convertToNodeSpace(eng::Vec2(winSize().width * 0.5f, winSize().height * 0.5f)));
  setControlVisibleEnabled(false);
  // A flash still running from an earlier picture would otherwise bring the controls up in the
  // middle of this one.
  cameraEffect_->stopAllActions();
  // The previous run left the sprite hidden and faded out.
  cameraEffect_->setVisible(true);
  cameraEffect_->setOpacity(255);
  cameraEffect_->runAction(
      eng::Sequence::create(eng::FadeOut::create(kFlashFadeSeconds), eng::Hide::create(),
                            eng::DelayTime::create(kFlashHoldSeconds),
                            eng::CallFunc::create([this] { onCameraEffectEnded(); })));
}

void MuSnapshotLayer::onCameraEffectEnded() { setControlVisibleEnabled(true); }

// --- closing and presses ---------------------------------------------------------------------

void MuSnapshotLayer::hide(bool notify) {
  setVisible(false);
  setControlVisibleEnabled(false);
  // Without a close button nothing is reported, since the callback tells presses apart by the
  // button it gets.
  if (notify && closeButton_ != nullptr && clickCallback_) clickCallback_(closeButton_, nullptr);
}

void MuSnapshotLayer::onButtonClick(eng::Node* node, ZoTouchEvent* event) {
  const eng::RefPtr<eng::Node> keepAlive(this);  // the owner's handler may remove the panel
  // Hides without notifying, because the next line passes this press on and the owner would hear
  // of it twice. Hiding first also lets the handler show a new picture without it being closed
  // again.
  if (node != nullptr && node->getTag() == kTagClose) hide(false);
  if (clickCallback_) clickCallback_(node, event);
}
