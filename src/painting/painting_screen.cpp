/*
 * Puts a toolbar over a canvas of the design size and turns button taps into choices and actions
 * on that canvas. The canvas is built first, then the toolbar, and showChoices() last, since it
 * uses the canvas, the rings and the buttons. The chosen colour and width are kept here as
 * indices, while the active tool is kept by the canvas. Each frame, update() lays the toolbar out
 * again if the visible area changed and refreshes the look of the undo button.
 */
#include "painting/painting_screen.h"

#include <algorithm>
#include <functional>

#include "bridge/zo_utils.h"
#include "eng/scene/director.h"
#include "eng/scene/sprite.h"
#include "painting/paint_canvas.h"
#include "ui/zo_button.h"

namespace {

constexpr float kToolbarWidth = 768;
constexpr float kColorRowY = 150;
constexpr float kToolRowY = 58;
constexpr float kColorSpacing = 60;
constexpr float kWidthsFirstX = 60;
// Five actions 80 apart end at 388 + 4 * 80 = 708, which leaves 60 to the right edge, as much as
// the first width has on the left.
constexpr float kActionsFirstX = 388;
constexpr float kToolSpacing = 80;
constexpr float kDotImageSize = 52;  // the swatch picture's width
constexpr std::uint8_t kDisabledOpacity = 110;
constexpr std::int64_t kSaveGuardMillis = 2000;
constexpr int kRingZOrder = 1;

float columnX(std::size_t index, std::size_t count) {
  // The row is centred on the toolbar: with five columns, index 0 lies at 384 - 2 * 60 = 264 and
  // index 2 at 384.
  return kToolbarWidth * 0.5f + (static_cast<float>(index) - (count - 1) * 0.5f) * kColorSpacing;
}

}  // namespace

bool PaintingScreen::init() {
  if (!eng::Node::init()) return false;
  const eng::Size design = eng::Director::getInstance().getWinSize();
  setContentSize(design);
  canvas_ = PaintCanvas::create(static_cast<int>(design.width), static_cast<int>(design.height));
  if (canvas_ == nullptr) return false;
  addChild(canvas_);
  if (!addToolbar()) return false;
  showChoices();
  return true;
}

bool PaintingScreen::addToolbar() {
  // The toolbar must exist before the rows are built, because addButton() attaches each button to
  // it.
  toolbar_ = eng::Node::create();
  toolbar_->setContentSize({kToolbarWidth, 200});
  addChild(toolbar_, 1);
  eng::Sprite* panel = eng::Sprite::create(kPanelFile);
  colorRing_ = eng::Sprite::create(kRingFile);
  widthRing_ = eng::Sprite::create(kRingFile);
  toolRing_ = eng::Sprite::create(kRingFile);
  if (panel == nullptr || colorRing_ == nullptr || widthRing_ == nullptr || toolRing_ == nullptr) {
    return false;
  }
  panel->setAnchorPoint({0.5f, 0});
  panel->setPosition(kToolbarWidth * 0.5f, 0);
  toolbar_->addChild(panel, -1);
  // The rings go above the buttons, which are added without an order of their own, and the panel
  // goes below them.
  for (eng::Sprite* ring : {colorRing_, widthRing_, toolRing_})
    toolbar_->addChild(ring, kRingZOrder);
  return addColorRow() && addToolRow();
}

bool PaintingScreen::addColorRow() {
  for (std::size_t i = 0; i < kColors.size(); ++i) {
    ZoButton* swatch = addButton(kSwatchFile, "color" + std::to_string(i),
                                 {columnX(i, kColors.size()), kColorRowY});
    if (swatch == nullptr) return false;
    swatch->noClickMoveEffect();  // the pressed look would take the tint away
    swatch->setColor(kColors[i]);
    colorButtons_[i] = swatch;
    swatch->setOnClick([this, i](eng::Node*, ZoTouchEvent*) { chooseColor(i); });
  }
  return true;
}

// The widths on the left; eraser, fill, undo, clear and save on the right.
bool PaintingScreen::addToolRow() {
  for (std::size_t i = 0; i < kWidths.size(); ++i) {
    ZoButton* tile = addButton(kTileFile, "width" + std::to_string(i),
                               {kWidthsFirstX + static_cast<float>(i) * kToolSpacing, kToolRowY});
    eng::Sprite* dot = eng::Sprite::create(kSwatchFile);
    if (tile == nullptr || dot == nullptr) return false;
    // The dot shows the real line width while the toolbar is unscaled: a width of 26 scales the 52
    // wide picture by 0.5.
    dot->setScale(kWidths[i] / kDotImageSize);
    dot->setPosition(tile->getContentSize().width * 0.5f, tile->getContentSize().height * 0.5f);
    tile->addChild(dot);
    widthDots_[i] = dot;
    widthButtons_[i] = tile;
    tile->setOnClick([this, i](eng::Node*, ZoTouchEvent*) { chooseWidth(i); });
  }
  struct Action {
    const char* file;
    const char* name;
    std::function<void()> run;
    // Where to store the button for later use, or null when no member needs it.
    ZoButton** kept;
  };
  const Action actions[] = {
      {kEraserFile, "eraser", [this] { toggleTool(static_cast<int>(PaintCanvas::Tool::Eraser)); },
       &eraserButton_},
      {kFillFile, "fill", [this] { toggleTool(static_cast<int>(PaintCanvas::Tool::Fill)); },
       &fillButton_},
      {kUndoFile, "undo", [this] { canvas_->undo(); }, &undoButton_},
      {kClearFile, "clear", [this] { canvas_->clear(); }, nullptr},
      {kSaveFile, "save", [this] { saveToAlbum(); }, nullptr},
  };
  float x = kActionsFirstX;
  for (const Action& action : actions) {
    ZoButton* button = addButton(action.file, action.name, {x, kToolRowY});
    x += kToolSpacing;
    if (button == nullptr) return false;
    // The handler holds its own copy of run, since the actions array is gone when this method
    // returns.
    button->setOnClick([run = action.run](eng::Node*, ZoTouchEvent*) { run(); });
    if (action.kept != nullptr) *action.kept = button;
  }
  return true;
}

ZoButton* PaintingScreen::addButton(const std::string& file, const std::string& name,
                                    const eng::Vec2& at) {
  ZoButton* button = ZoButton::create(file);
  if (button == nullptr) return nullptr;  // the texture cache has logged
  button->setName(name);
  button->setPosition(at);
  button->setClickAniType(ZoButton::kClickNone);
  toolbar_->addChild(button);
  return button;
}

// Finds a button by the name it was built with, such as "color0", "width1" or "undo". The result
// is null before the toolbar exists, for an unknown name, or for a child that is not a ZoButton.
ZoButton* PaintingScreen::getButton(const std::string& name) const {
  return toolbar_ != nullptr ? dynamic_cast<ZoButton*>(toolbar_->getChildByName(name)) : nullptr;
}

// --- choices -------------------------------------------------------------------------------

void PaintingScreen::chooseColor(std::size_t index) {
  colorIndex_ = index;
  canvas_->setPenColor(kColors[index]);
  // The eraser ignores the pen colour, so picking a colour goes back to the pen. The fill tool
  // uses the colour and stays active.
  if (canvas_->getTool() == PaintCanvas::Tool::Eraser) canvas_->setTool(PaintCanvas::Tool::Pen);
  showChoices();
}

void PaintingScreen::chooseWidth(std::size_t index) {
  widthIndex_ = index;
  canvas_->setPenWidth(kWidths[index]);
  // A fill has no width, so picking one goes back to the pen. The eraser's size follows the pen
  // width, so it stays active.
  if (canvas_->getTool() == PaintCanvas::Tool::Fill) canvas_->setTool(PaintCanvas::Tool::Pen);
  showChoices();
}

// A second tap on the active tool goes back to the pen.
void PaintingScreen::toggleTool(int tool) {
  const auto chosen = static_cast<PaintCanvas::Tool>(tool);
  // With the eraser active, tapping fill switches straight to fill, and tapping the eraser again
  // gives the pen.
  canvas_->setTool(canvas_->getTool() == chosen ? PaintCanvas::Tool::Pen : chosen);
  showChoices();
}

void PaintingScreen::saveToAlbum() {
  // The canvas is asked to save only when canClick() accepts the tap, which is given a window of
  // two seconds.
  if (ZoUtils::canClick("paintingAlbum", kSaveGuardMillis)) canvas_->saveToAlbum(kAlbumName);
}

void PaintingScreen::showChoices() {
  // Colour and width are sent to the canvas here as well, so that after init() it paints with the
  // choices the rings show and not with its own defaults.
  canvas_->setPenColor(kColors[colorIndex_]);
  canvas_->setPenWidth(kWidths[widthIndex_]);
  colorRing_->setPosition(colorButtons_[colorIndex_]->getPosition());
  widthRing_->setPosition(widthButtons_[widthIndex_]->getPosition());
  const PaintCanvas::Tool tool = canvas_->getTool();
  toolRing_->setVisible(tool != PaintCanvas::Tool::Pen);
  // With the pen active the ring is placed at the eraser, which does not matter because it is
  // hidden.
  toolRing_->setPosition(
      (tool == PaintCanvas::Tool::Fill ? fillButton_ : eraserButton_)->getPosition());
  for (eng::Sprite* dot : widthDots_) dot->setColor(kColors[colorIndex_]);
}

// --- layout --------------------------------------------------------------------------------

void PaintingScreen::onEnter() {
  eng::Node::onEnter();
  scheduleUpdate();
  // Laying out at once means the toolbar is in place before the first scheduled update.
  update(0);
}

void PaintingScreen::update(float /*dt*/) {
  const eng::Director& director = eng::Director::getInstance();
  const eng::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
  if (!(visible == laidOutFor_)) layout(visible);
  // Only the look changes: the button still takes taps, and undo() with no step to take back
  // restores nothing.
  undoButton_->setOpacity(canvas_->canUndo() ? 255 : kDisabledOpacity);
}

void PaintingScreen::layout(const eng::Rect& visible) {
  laidOutFor_ = visible;
  // The toolbar shrinks to fit but never grows. A visible width of 576 gives scale 0.75, and the
  // offset 384 * 0.75 = 288 puts its left side at the visible edge; a width of 1024 keeps scale 1
  // and leaves 128 on each side.
  const float scale = std::min(1.0f, visible.size.width / kToolbarWidth);
  toolbar_->setScale(scale);
  toolbar_->setPosition(visible.getMidX() - kToolbarWidth * 0.5f * scale, visible.getMinY());
}
