#pragma once
// MuSnapshotLayer: a picture just taken of the screen in a frame, with a row of
// action buttons under it and a close button, opened at once or after a camera
// flash. While open it takes every touch on the screen. It only lays out,
// shows, hides and forwards presses: the owner's handler does the sharing.

#include <optional>
#include <string>
#include <vector>

#include "eng/base/rect.h"
#include "ui/zo_layer.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng
class ZoButton;

class MuSnapshotLayer : public ZoLayer {
 public:
  static constexpr int kTagClose = 3104;
  static constexpr const char* kBackgroundFile = "snapshotBg.png";
  static constexpr const char* kFlashFile = "snapshotEffect.png";
  // The flash fades for this long, then the controls wait this much more.
  static constexpr float kFlashFadeSeconds = 0.25f;
  static constexpr float kFlashHoldSeconds = 0.3f;

  // Auto-released, hidden and disabled; handler receives every button press.
  static MuSnapshotLayer* create(TouchCallback handler);
  using ZoLayer::init;
  virtual bool init(TouchCallback handler);

  // A button of the panel; tag 3104 makes it the close button, others join the row in order.
  ZoButton* addButton(const std::string& file, int tag, float scale, float x = 0, float y = 0,
                      std::optional<std::string> selectedSuffix = std::nullopt,
                      const std::string& selectedFile = "", int touchPriority = 0);

  // Captures the node (the rectangle; zero width: the visible rectangle) and opens.
  void snapShow(eng::Node* node, const eng::Rect& rect, bool cameraEffect, bool frameSize);
  void snapShow(eng::Node* node, bool cameraEffect, bool frameSize);
  // Opens with the picture of an image file.
  void snapShow(const std::string& file, bool cameraEffect);
  // Lays the panel out around the picture and opens it. Without a picture (a capture that
  // failed) it stays closed and, as the back key does, tells the owner of a close press.
  void show(eng::Texture2D* texture, bool cameraEffect);
  // Closes; notify tells the owner of a close press (null event).
  void hide(bool notify);
  // Shows and enables (hides and disables) the frame, the picture and the buttons.
  void setControlVisibleEnabled(bool on);
  void playCameraEffect();
  void onCameraEffectEnded();
  // The press path of every button: the close button hides the panel first.
  void onButtonClick(eng::Node* node, ZoTouchEvent* event);

  void setOnButtonClick(TouchCallback handler) { clickCallback_ = std::move(handler); }
  void setScaleToWidth(float scale) { scaleToWidth_ = scale; }
  void setScaleToHeight(float scale) { scaleToHeight_ = scale; }
  [[nodiscard]] float getScaleToWidth() const { return scaleToWidth_; }
  [[nodiscard]] float getScaleToHeight() const { return scaleToHeight_; }
  [[nodiscard]] eng::Sprite* getSnapshotSprite() const { return snapshotSprite_; }
  [[nodiscard]] eng::Sprite* getBackground() const { return background_; }
  [[nodiscard]] ZoButton* getCloseButton() const { return closeButton_; }
  [[nodiscard]] const std::vector<ZoButton*>& getButtons() const { return buttons_; }

  // The first entry saves each row button's visibility, which showing keeps.
  void onEnter() override;

 private:
  // The frame's scale for a picture of the texture's aspect; its bounding box after placing.
  eng::Rect placeBackground(float textureWidth, float textureHeight, bool portrait);
  void placeCloseButton(const eng::Rect& frame, bool portrait);
  eng::Rect placePicture(eng::Texture2D* texture, const eng::Rect& frame, bool portrait);
  void placeButtonRow(const eng::Rect& frame, const eng::Rect& picture);
  void fitIntoVisibleArea(const eng::Rect& frame);

  float scaleToWidth_ = 1.0f;
  float scaleToHeight_ = 1.0f;
  bool firstEnter_ = true;
  eng::Sprite* snapshotSprite_ = nullptr;  // a child of the panel
  eng::Sprite* cameraEffect_ = nullptr;    // a child of the panel, made on first use
  eng::Sprite* background_ = nullptr;      // a child of the panel
  ZoButton* closeButton_ = nullptr;        // a child of the panel
  std::vector<ZoButton*> buttons_;         // children of the panel, in the order added
  TouchCallback clickCallback_;
};
