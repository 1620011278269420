#pragma once
// PBase: the layer every full screen derives from. It measures the screen
// once, gives two edge layers for interface elements, sends the back key to
// the host, owns the screen's snapshot panel and, on demand, its popup menu,
// information dialog and layout file, listens for the host's share result
// while it runs, starts the background music 2 s after each entry and frees
// unused caches once it has appeared. Subclasses customise it through the
// virtual hooks.

#include <string>

#include "eng/base/connection.h"
#include "eng/base/rect.h"
#include "eng/base/ref_ptr.h"
#include "ui/zo_layer.h"

class MuModalDialog;
class MuPopupMenu;
class MuSnapshotLayer;
class ZoButton;
class ZoLayerJson;

class PBase : public ZoLayer {
 public:
  // Popup menu buttons.
  static constexpr int kTagMenu = 3101;
  static constexpr int kTagMusic = 3102;
  static constexpr int kTagBack = 3103;
  static constexpr int kTagHome = 3105;
  static constexpr int kTagCamera = 109;
  static constexpr int kTagInfo = 111;
  static constexpr int kTagMoreGames = 125;
  // Snapshot panel buttons.
  static constexpr int kTagSnapshotClose = 3104;
  static constexpr int kTagPhotoShare = 104;
  static constexpr int kTagEMail = 102;
  static constexpr int kTagAlbum = 110;
  // Two presses of the camera or album button closer than this count once.
  static constexpr std::int64_t kShareClickGuardMillis = 2000;
  static constexpr float kBgMusicDelaySeconds = 2.0f;
  static constexpr float kCachePurgeDelaySeconds = 0.1f;
  static constexpr float kShareFinishedDelaySeconds = 1.0f;
  static constexpr const char* kShareResultEvent = "sharePhotoCompletedCallback";
  static constexpr const char* kWatermarkFile = "appIcon.png";
  static constexpr const char* kInfoDialogFile = "infoDialog/infoDialog.json";

  // sceneParam: what the scene loader hands the screen (null from the splash); not owned.
  using ZoLayer::init;
  virtual bool init(void* sceneParam);

  // --- hooks ----------------------------------------------------------------------------
  // The screen's number in the scene registry.
  [[nodiscard]] virtual int getGameNumber() const = 0;
  // Loads the screen's layout once, centred on the window.
  virtual void initSceneJson(const std::string& file);
  // Creates the popup menu once, in the top layer.
  virtual void initPopupMenu();
  // Creates the snapshot panel once, when it first opens: a screen that never shares never
  // loads its images.
  virtual void initSnapshot();
  virtual void onPopupMenuClick(eng::Node* node, ZoTouchEvent* event);
  // Captures the screen (or, when given, an image file's picture) with the watermark and
  // opens the snapshot panel.
  virtual void showSnapshot(const std::string& imageFile = "");
  virtual void onSnapshotClick(eng::Node* node, ZoTouchEvent* event);
  // Hides the popup menu while the snapshot is taken and shown.
  virtual void onSnapshotBefore();
  virtual void onSnapshotAfter() {}
  // Shows the popup menu again.
  virtual void onSnapshotClosed();
  // Opens the information dialog over the running scene: close, like, contact and rate.
  virtual void showInfoDialog();
  // Called 1 s after the host reported a share result.
  virtual void onShareFinished() {}
  virtual void playGameBgMusic();
  [[nodiscard]] virtual bool getMoreGameButtonVisible() const { return moreGameButtonVisible_; }
  virtual void setMoreGameButtonVisible(bool visible) { moreGameButtonVisible_ = visible; }

  // --- operations --------------------------------------------------------------------------
  [[nodiscard]] std::string getGameName() const;
  // Asks the host to share the picture with the text (action 2101).
  static void sharePhoto(const std::string& path, const std::string& text);

  [[nodiscard]] void* getSceneParam() const { return sceneParam_; }
  [[nodiscard]] ZoLayer* getTopLayer() const { return topLayer_; }
  [[nodiscard]] ZoLayer* getBottomLayer() const { return bottomLayer_; }
  [[nodiscard]] ZoLayerJson* getSceneJson() const { return sceneJson_; }
  [[nodiscard]] MuPopupMenu* getPopupMenu() const { return popupMenu_; }
  [[nodiscard]] MuSnapshotLayer* getSnapshotLayer() const { return snapshotLayer_; }
  [[nodiscard]] ZoButton* getMoreGameButton() const { return moreGameButton_; }
  void setMoreGameButton(ZoButton* button) { moreGameButton_ = button; }

  void onEnter() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;

 protected:
  eng::Size winSize;
  eng::Size visibleSize;
  eng::Rect visibleRect;
  eng::Vec2 visibleOrigin;

 private:
  void onShareResult(const std::string& result);
  void addSnapshotButtons();
  void shareByEMail();
  void shareToSocialApp();
  void onInfoDialogClick(MuModalDialog* dialog, const std::string& button);

  void* sceneParam_ = nullptr;                // not owned
  ZoLayer* topLayer_ = nullptr;               // a child
  ZoLayer* bottomLayer_ = nullptr;            // a child
  ZoLayerJson* sceneJson_ = nullptr;          // a child, once loaded
  MuPopupMenu* popupMenu_ = nullptr;          // a child of the top layer, once made
  MuSnapshotLayer* snapshotLayer_ = nullptr;  // a child; null until the first snapshot
  eng::Connection shareListener_;
  bool moreGameButtonVisible_ = false;
  ZoButton* moreGameButton_ = nullptr;  // a subclass's button; not owned
};
