/*
 * Builds the common parts of a screen and turns button presses into sounds, scene changes and host
 * calls. init prepares the measurements and two edge layers; the layout, popup menu and snapshot
 * panel are each made by an init method that does nothing once its object exists. Menu, panel and
 * dialog presses come back through handlers that capture the screen, and the first two are told
 * apart by button tag. A snapshot hides the menu first, and the close press from the panel brings
 * it back. The share listener is connected only between onEnter and onExit.
 */
#include "shell/p_base.h"

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "data/common_template.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/sequence.h"
#include "eng/base/log.h"
#include "eng/base/value.h"
#include "eng/event/event_custom.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_custom.h"
#include "eng/render/texture_cache.h"
#include "eng/scene/director.h"
#include "eng/scene/sprite.h"
#include "shell/config_language_setting.h"
#include "shell/engine_caches.h"
#include "shell/loading.h"
#include "shell/mu_popup_menu.h"
#include "shell/mu_snapshot_layer.h"
#include "shell/to_scale.h"
#include "shell_settings.h"
#include "sound/common.h"
#include "ui/mu_modal_dialog.h"
#include "ui/mu_toolbar.h"
#include "ui/zo_button.h"
#include "ui/zo_layer_json.h"

namespace {

constexpr int kEdgeLayerZOrder = 1000;
// Counts only among the children of the top layer, where the menu is added, not against the layers
// of the screen itself.
constexpr int kMenuZOrder = 1000;
constexpr int kMainButtonZOrder = 100;
// Above the edge layers at 1000, so the open panel covers the interface elements they hold.
constexpr int kSnapshotZOrder = 9000;
constexpr float kMainButtonInset = 60.0f;
constexpr float kWatermarkInset = 20.0f;
constexpr const char* kBackgroundMusic = "BGM:001";
constexpr const char* kAlbumName = "Tovira";
constexpr int kChinese = 1;
constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";

// A key without a row gives an empty string, so callers can join or pass on the result without a
// check.
std::string commonValue(const std::string& key) {
  const CommonTemplate* row = CommonTable::Tem(key);
  return row != nullptr ? row->value : std::string();
}

// A layout centred on the window, anchored at its middle; null (logged) when it cannot be read.
ZoLayerJson* centredLayout(const std::string& file, const eng::Size& window) {
  ZoLayerJson* layout = ZoLayerJson::create(file);
  if (layout == nullptr) return nullptr;
  // The position must refer to the anchor point for the centring to work: in a 960 by 640 window
  // the middle of the layout lands on (480, 320), not its lower left corner.
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint({0.5f, 0.5f});
  layout->setPosition(window.width * 0.5f, window.height * 0.5f);
  return layout;
}

ZoLayer* edgeLayer() {
  ZoLayer* layer = ZoLayer::create();
  if (layer != nullptr) layer->saveCurrentPosition();
  return layer;
}

}  // namespace

bool PBase::init(void* sceneParam) {
  if (!ZoLayer::init()) return false;
  sceneParam_ = sceneParam;
  const eng::Director& director = eng::Director::getInstance();
  winSize = director.getWinSize();
  visibleSize = director.getVisibleSize();
  visibleOrigin = director.getVisibleOrigin();
  visibleRect = eng::Rect(visibleOrigin, visibleSize);

  topLayer_ = edgeLayer();
  bottomLayer_ = edgeLayer();
  for (ZoLayer* layer : {topLayer_, bottomLayer_}) {
    if (layer != nullptr) addChild(layer, kEdgeLayerZOrder);
  }
  // The back key handler captures nothing, so it does not depend on this screen's members.
  if (MuToolbar* backKey =
          MuToolbar::createBackKey([] { ZoUtils::callaction_void(zo_host::kBackKey, ""); })) {
    addChild(backKey);
  }
  return true;
}

std::string PBase::getGameName() const { return Common::getGameName(getGameNumber()); }

// The host gets both values as one string, the path first and then the text, parted by a vertical
// bar.
void PBase::sharePhoto(const std::string& path, const std::string& text) {
  ZoUtils::callaction_void(zo_host::kShareScenePhoto, path + "|" + text);
}

// --- entering and leaving ------------------------------------------------------------------

void PBase::onEnter() {
  ZoLayer::onEnter();
  // The handler captures this screen, so the connection must not outlast it; onExit drops it and
  // the next onEnter makes a new one.
  shareListener_ = eng::EventDispatcher::getInstance().connectCustomEvent(
      kShareResultEvent, [this](eng::EventCustom* event) {
        // The result arrives as an engine value in the event's user data; an event without data
        // counts as an empty result.
        const auto* value = static_cast<const eng::Value*>(event->getUserData());
        onShareResult(value != nullptr ? value->asString() : std::string());
      });
}

void PBase::onExit() {
  shareListener_.disconnect();
  ZoLayer::onExit();
}

void PBase::onShareResult(const std::string& result) {
  eng::log("ZoUtils", "ShareCompleted: %s", result.c_str());
  ZoUtils::umengEvent1("sharePhotoCompleted", result);
  // On the screen, so the call goes with the screen when it is destroyed first.
  runActionDelay(kShareFinishedDelaySeconds, [this] { onShareFinished(); });
}

void PBase::onEnterTransitionDidFinish() {
  ZoLayer::onEnterTransitionDidFinish();
  runActionDelay(kBgMusicDelaySeconds, [this] { playGameBgMusic(); });
  // The purge is a free function run once, a moment after the transition has ended rather than
  // during it.
  runAction(eng::Sequence::create(eng::DelayTime::create(kCachePurgeDelaySeconds),
                                  eng::CallFunc::create(purgeUnusedCaches)));
}

void PBase::playGameBgMusic() { Common::sound.playBackgroundMusic(kBackgroundMusic, -1); }

void PBase::initSceneJson(const std::string& file) {
  if (sceneJson_ != nullptr) return;
  sceneJson_ = centredLayout(file, winSize);
  if (sceneJson_ != nullptr) addChild(sceneJson_, 0);
}

// --- popup menu ----------------------------------------------------------------------------

void PBase::initPopupMenu() {
  // The menu lives in the top layer, so without that layer none is made.
  if (popupMenu_ != nullptr || topLayer_ == nullptr) return;
  popupMenu_ = MuPopupMenu::create(
      [this](eng::Node* node, ZoTouchEvent* event) { onPopupMenuClick(node, event); });
  if (popupMenu_ == nullptr) return;
  popupMenu_->setAutoCloseMenu(true);
  std::vector<ZoButton*> buttons;
  // Placed from the upper left corner of the visible rectangle: with origin (0, 0) and a size of
  // 960 by 640 the button goes to (60, 580).
  buttons.push_back(popupMenu_->setMainButton("button/menu.png", visibleOrigin.x + kMainButtonInset,
                                              visibleRect.getMaxY() - kMainButtonInset, kTagMenu,
                                              1.0f, std::nullopt, "", kMainButtonZOrder, 0));
  buttons.push_back(popupMenu_->addHorizontalButton("button/home.png", kTagHome));
  // The back button leads to scene 2, so screen 2 itself does not get one.
  if (getGameNumber() != 2) {
    buttons.push_back(popupMenu_->addHorizontalButton("button/back.png", kTagBack));
  }
  buttons.push_back(popupMenu_->addVerticalButton("button/music_on.png", kTagMusic));
  buttons.push_back(popupMenu_->addVerticalButton("button/camera.png", kTagCamera));
  buttons.push_back(popupMenu_->addVerticalButton("button/rate.png", kTagInfo));
  if (ZoUtils::isMoreGameEnabled()) {
    buttons.push_back(popupMenu_->addFixedVerticalButton("button/moregame.png", kTagMoreGames));
  }
  // The buttons were collected, nulls included, so that all of them get the same press behaviour
  // in one place.
  for (ZoButton* button : buttons) {
    if (button == nullptr) continue;  // a missing image has been logged
    button->setClickAniType(ZoButton::kClickSquash);
    button->noClickMoveEffect();
  }
  popupMenu_->setMusicButtonFile("button/music_on.png", "button/music_off.png");
  popupMenu_->saveCurrentPosition();
  topLayer_->addChild(popupMenu_, kMenuZOrder);
}

void PBase::onPopupMenuClick(eng::Node* node, ZoTouchEvent* /*event*/) {
  if (node == nullptr) return;
  switch (node->getTag()) {
    case kTagMenu:
      // Only the sound is made here; no other action follows from this tag.
      Common::sound.play("Common:button");
      break;
    case kTagHome:
      Common::sound.play("Common:button");
      Loading::gotoScene(1, nullptr);
      break;
    case kTagBack:
      Common::sound.play("Common:button");
      Loading::gotoScene(2, nullptr);
      break;
    case kTagCamera:
      // The guard key differs from the album button's "photos", and a press it refuses does
      // nothing at all.
      if (ZoUtils::canClick("camera", kShareClickGuardMillis)) showSnapshot();
      break;
    case kTagInfo:
      showInfoDialog();
      break;
    case kTagMoreGames:
      ZoUtils::showMoreGameDialog(commonValue("Google:THIS_APP_ID"), shell_settings::kStoreSearch);
      break;
    default:  // the music button is the toolbar's own
      break;
  }
}

// --- snapshot --------------------------------------------------------------------------------

void PBase::initSnapshot() {
  if (snapshotLayer_ != nullptr) return;
  snapshotLayer_ = MuSnapshotLayer::create(
      [this](eng::Node* node, ZoTouchEvent* event) { onSnapshotClick(node, event); });
  if (snapshotLayer_ == nullptr) return;  // logged
  // The buttons go in before the panel is attached, because the panel's first entry saves the
  // visibility of each row button it has by then.
  addSnapshotButtons();
  addChild(snapshotLayer_, kSnapshotZOrder);
}

void PBase::addSnapshotButtons() {
  // This tag must stay equal to MuSnapshotLayer::kTagClose, both 3104, or the panel would put the
  // button in the row instead of treating it as the close button.
  snapshotLayer_->addButton("button/snapshot/close.png", kTagSnapshotClose, 1.0f);
  // The row follows the order of these calls. Sizes follow the screen: with TO_SCALE_HEIGHT at 1.5
  // this button is scaled by 1.2 and the next two by 1.05.
  snapshotLayer_->addButton("button/snapshot/facebook.png", kTagPhotoShare, TO_SCALE_HEIGHT * 0.8f,
                            0, 0, "_", "selected");
  snapshotLayer_->addButton("button/snapshot/email.png", kTagEMail, TO_SCALE_HEIGHT * 0.7f, 0, 0,
                            "_", "selected");
  snapshotLayer_->addButton("button/snapshot/photos.png", kTagAlbum, TO_SCALE_HEIGHT * 0.7f, 0, 0,
                            "_", "selected");
}

// Dresses the screen for the picture, has the panel capture it, then takes the extras away again.
// The picture and watermark are children only for the length of this call.
void PBase::showSnapshot(const std::string& imageFile) {
  initSnapshot();
  if (snapshotLayer_ == nullptr) return;
  onSnapshotBefore();
  Common::sound.play("Common:camera");
  // Stays at zero width when no file is given or its image cannot be loaded; the panel then
  // captures the visible rectangle.
  eng::Rect rect;
  eng::RefPtr<eng::Sprite> image;
  if (!imageFile.empty()) {
    image = eng::Sprite::create(imageFile);
    if (image) {
      // Fits the width and keeps the aspect: on a visible width of 960, a picture of 640 by 480 is
      // scaled by 1.5 to 960 by 720, and its bounding box becomes the captured area.
      image->setScale(visibleSize.width / image->getContentSize().width);
      image->setAnchorPoint({0, 0});
      image->setPosition(visibleOrigin);
      addChild(image.get(), kSnapshotZOrder);
      rect = image->getBoundingBox();
    }
  }
  eng::RefPtr<eng::Sprite> watermark(eng::Sprite::create(kWatermarkFile));
  if (watermark) {
    watermark->setScale(TO_SCALE_HEIGHT);
    // Anchored at its lower right corner, so the inset of 20 is measured from the right and bottom
    // edges whatever the scale.
    watermark->setAnchorPoint({1, 0});
    watermark->setPosition(visibleRect.getMaxX() - kWatermarkInset,
                           visibleOrigin.y + kWatermarkInset);
    addChild(watermark.get(), kSnapshotZOrder);
  }
  // The camera flash is played only for a capture of the live screen, not when an image file was
  // named. If the capture fails, the panel sends a close press instead of opening, which shows the
  // popup menu again.
  snapshotLayer_->snapShow(this, rect, imageFile.empty(), true);
  if (watermark) watermark->removeFromParent();
  if (image) {
    image->removeFromParent();
    // Drops the cached picture, so a later call with the same file name loads it afresh.
    eng::TextureCache::getInstance().removeTextureForKey(imageFile);
  }
  // Runs as soon as the capture call returns, not when the player closes the panel.
  onSnapshotAfter();
}

void PBase::onSnapshotBefore() {
  if (popupMenu_ != nullptr) popupMenu_->setVisible(false);
}

void PBase::onSnapshotClosed() {
  if (popupMenu_ != nullptr) popupMenu_->setVisible(true);
}

void PBase::onSnapshotClick(eng::Node* node, ZoTouchEvent* /*event*/) {
  if (node == nullptr) return;
  switch (node->getTag()) {
    case kTagEMail:
      Common::sound.play("Common:button");
      shareByEMail();
      break;
    case kTagPhotoShare:
      Common::sound.play("Common:button");
      shareToSocialApp();
      break;
    case kTagAlbum:
      if (ZoUtils::canClick("photos", kShareClickGuardMillis)) {
        Common::sound.play("Common:button");
        ZoUtils::saveLastScreenShotToSystemAlbum(kAlbumName, true, false);
      }
      break;
    // Reached by the close button and also by the back key or a failed capture, so undoing
    // onSnapshotBefore belongs here.
    case kTagSnapshotClose:
      Common::sound.play("Common:close");
      onSnapshotClosed();
      break;
    default:
      break;
  }
}

// Recipient, subject and body from the common table, the store link in the body, the
// screenshot attached.
void PBase::shareByEMail() {
  std::string text = commonValue("Google:EMAIL_SHARE");
  // The link is filled in before the screenshot's path is appended, so the replacement touches
  // only the template.
  ZoUtils::replace(text, "%s", commonValue("Google:THIS_APP_STORE_URL_LONG"));
  text += ZoUtils::saveLastScreenShot(true, false);
  ZoUtils::callaction_void(zo_host::kSendEMail, text);
}

void PBase::shareToSocialApp() {
  const std::string path = ZoUtils::saveLastScreenShot(true, false);
  // An empty path means there is no picture, and the host is not called.
  if (path.empty()) {
    eng::log("ZoUtils", "%s: %s", "PBase", "no screenshot to share");
    return;
  }
  ZoUtils::sharePhoto(path, "", shell_settings::kSocialAppId);
}

// --- information dialog ------------------------------------------------------------------

void PBase::showInfoDialog() {
  Common::sound.play("Common:popup");
  eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  ZoLayerJson* layout = centredLayout(kInfoDialogFile, winSize);
  // The dialog wraps the layout; a layout that cannot be read leaves both null and ends the method
  // below.
  MuModalDialog* dialog = layout != nullptr ? MuModalDialog::create(layout, true) : nullptr;
  if (dialog == nullptr || scene == nullptr) return;  // logged
  for (const char* button : {"close", "likeUs", "contactUs", "rateUs"}) {
    // The captured button name points to a string literal, which lives as long as the program. The
    // screen and dialog are captured as plain pointers, so both must still exist when a button is
    // pressed.
    layout->setSubNodeOnClick(button, [this, dialog, button](eng::Node*, ZoTouchEvent*) {
      onInfoDialogClick(dialog, button);
    });
  }
  // The dialog's back key presses the close button.
  if (eng::Node* close = layout->getSubNode("close")) close->setTag(MuModalDialog::kTagBack);
  // Added to the running scene rather than to this screen, so it is a sibling of the screen's
  // layers and not moved with them.
  scene->addChild(dialog);
  dialog->show(kMuModalDialogAnimationPop);
}

// The names must match those given in showInfoDialog. Only the close button closes the dialog; the
// other three leave it open.
void PBase::onInfoDialogClick(MuModalDialog* dialog, const std::string& button) {
  if (button == "close") {
    Common::sound.play("Common:close");
    dialog->close(MuModalDialog::kLastShowType);
    return;
  }
  Common::sound.play("Common:button");
  if (button == "likeUs") {
    const bool chinese = ConfigLanguageSetting::instance()->getCurLanguage() == kChinese;
    ZoUtils::openURL(chinese ? shell_settings::kSocialPageUrlChinese
                             : shell_settings::kSocialPageUrl);
  } else if (button == "contactUs") {
    // The mail text is the feedback entry of the table with the app version, as the host reports
    // it, joined to its end.
    ZoUtils::callaction_void(zo_host::kSendEMail,
                             commonValue("Google:EMAIL_FEEDBACK") +
                                 ZoUtils::callaction_retstr(zo_host::kAppVersion, ""));
  } else if (button == "rateUs") {
    ZoUtils::promptForRating(nullptr, kRatingMessage, commonValue("Google:THIS_APP_STORE_URL"),
                             false);
  }
}
