#pragma once
// PaintingScreen: the painting showcase — a canvas the size of the design screen under a
// toolbar at the foot of the visible area: a row of colours, then the pen widths, eraser,
// fill, undo, clear and save to the album. The toolbar follows the visible area when the
// window changes size, scaled down when the area is narrower than the design.

#include <array>
#include <string>

#include "eng/base/color.h"
#include "eng/base/rect.h"
#include "eng/scene/node.h"

class PaintCanvas;
class ZoButton;

namespace eng {
class Sprite;
}

class PaintingScreen : public eng::Node {
 public:
  static constexpr const char* kAlbumName = "Tovira";
  static constexpr const char* kPanelFile = "painting/panel.png";
  static constexpr const char* kSwatchFile = "painting/swatch.png";
  static constexpr const char* kRingFile = "painting/ring.png";
  static constexpr const char* kTileFile = "painting/tile.png";
  static constexpr const char* kEraserFile = "painting/eraser.png";
  static constexpr const char* kFillFile = "painting/fill.png";
  static constexpr const char* kUndoFile = "painting/undo.png";
  static constexpr const char* kClearFile = "painting/clear.png";
  static constexpr const char* kSaveFile = "painting/save.png";
  static constexpr std::array<eng::Color3B, 12> kColors = {{{34, 34, 40},
                                                            {255, 255, 255},
                                                            {140, 142, 150},
                                                            {230, 57, 70},
                                                            {247, 140, 40},
                                                            {250, 208, 50},
                                                            {76, 175, 80},
                                                            {38, 166, 154},
                                                            {33, 120, 230},
                                                            {142, 68, 173},
                                                            {240, 98, 146},
                                                            {121, 85, 72}}};
  static constexpr std::array<float, 4> kWidths = {6, 12, 24, 40};

  // Null (logged) when the canvas or the toolbar's images cannot be made.
  static PaintingScreen* create() { return eng::createAutoreleased<PaintingScreen>(); }
  bool init() override;

  [[nodiscard]] PaintCanvas* getCanvas() const { return canvas_; }
  // The toolbar's button by name ("color0".."color11", "width0".."width3", "eraser", "fill",
  // "undo", "clear", "save"), or null.
  [[nodiscard]] ZoButton* getButton(const std::string& name) const;

  // Lays the toolbar out again when the visible area moved.
  void update(float dt) override;
  void onEnter() override;

 private:
  bool addToolbar();
  bool addColorRow();
  bool addToolRow();
  ZoButton* addButton(const std::string& file, const std::string& name, const eng::Vec2& at);
  void chooseColor(std::size_t index);
  void chooseWidth(std::size_t index);
  void toggleTool(int tool);
  void saveToAlbum();
  // Moves the rings to the chosen colour, width and tool and tints the width dots.
  void showChoices();
  void layout(const eng::Rect& visible);

  PaintCanvas* canvas_ = nullptr;     // a child
  eng::Node* toolbar_ = nullptr;      // a child
  eng::Sprite* colorRing_ = nullptr;  // children of the toolbar
  eng::Sprite* widthRing_ = nullptr;
  eng::Sprite* toolRing_ = nullptr;
  std::array<ZoButton*, kColors.size()> colorButtons_{};  // children of the toolbar
  std::array<ZoButton*, kWidths.size()> widthButtons_{};
  std::array<eng::Sprite*, kWidths.size()> widthDots_{};  // children of the width buttons
  ZoButton* eraserButton_ = nullptr;                      // children of the toolbar
  ZoButton* fillButton_ = nullptr;
  ZoButton* undoButton_ = nullptr;
  std::size_t colorIndex_ = 0;
  std::size_t widthIndex_ = 1;
  eng::Rect laidOutFor_;
};
