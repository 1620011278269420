/*
 * Paints strokes, fills and plain paper into a render texture and keeps what they cover for undo.
 * Touch points become dab centres, these become quads in pendingDabs_, and flush() draws the
 * waiting quads after saving the tiles beneath them. Fill, clear and undo first finish the strokes
 * in progress, so the pixels they work on are up to date and their undo steps stay apart from the
 * gesture's. dabCentres_ is scratch space, emptied before each use.
 */
#include "painting/paint_canvas.h"

#include <algorithm>
#include <cmath>

#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/event/event_dispatcher.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/scene/director.h"
#include "eng/scene/sprite.h"
#include "painting/brush_tip.h"
#include "painting/flood_fill.h"

namespace {

constexpr float kMinPenWidth = 1.0f;
constexpr float kMaxPenWidth = 200.0f;
// Dabs overlap by three quarters of their width: the line's edge stays smooth.
constexpr float kDabSpacingFactor = 0.25f;

eng::Renderer* renderer() { return eng::Director::getInstance().getRenderer(); }

bool isBlank(const eng::Image& image) {
  for (std::size_t i = 0; i + 3 < image.getDataSize(); i += 4) {
    const std::uint8_t* p = image.getData() + i;
    if (eng::Color4B(p[0], p[1], p[2], p[3]) != PaintCanvas::kPaperColor) return false;
  }
  return true;
}

}  // namespace

bool PaintCanvas::init(int width, int height) {
  if (!eng::Node::init() || width <= 0 || height <= 0) return false;
  target_ = eng::RenderTexture::create(width, height);
  brush_ = createBrushTip();
  if (!target_ || !brush_) {
    eng::log("PaintCanvas", "%s", "no render texture to paint on");
    return false;
  }
  width_ = width;
  height_ = height;
  // The member starts as a history for an empty sheet, so it is replaced once the size is known.
  history_ = UndoHistory(width, height);
  setContentSize({static_cast<float>(width), static_cast<float>(height)});
  paintPaper();
  picture_ = eng::Sprite::createWithTexture(target_->getTexture());
  if (picture_ == nullptr) return false;
  picture_->setFlippedY(true);  // the texture's rows run bottom-up
  picture_->setAnchorPoint(eng::Vec2::ZERO);
  addChild(picture_);

  listener_ = eng::EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) { return claimTouch(touch); };
  listener_->onTouchMoved = [this](eng::Touch* touch, eng::Event*) {
    moveStroke(touch->getId(), touchPoint(*touch));
  };
  // The lifting point is added before the stroke closes, so the line reaches the place where the
  // finger left. A cancelled touch only closes its stroke and keeps the paint.
  listener_->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
    moveStroke(touch->getId(), touchPoint(*touch));
    endStroke(touch->getId());
  };
  listener_->onTouchCancelled = [this](eng::Touch* touch, eng::Event*) {
    endStroke(touch->getId());
  };
  return true;
}

void PaintCanvas::setPenWidth(float width) {
  penWidth_ = std::clamp(width, kMinPenWidth, kMaxPenWidth);
}

// --- strokes -----------------------------------------------------------------------------

bool PaintCanvas::claimTouch(eng::Touch* touch) {
  const eng::Vec2 point = eng::convertTouchToNodeSpace(*this, *touch);
  // The far edges are excluded: a point at x equal to width_ would name a column past the last
  // one.
  if (point.x < 0 || point.y < 0 || point.x >= width_ || point.y >= height_) return false;
  if (tool_ == Tool::Fill) {
    fillAt(point);
    return true;  // the rest of the tap goes nowhere
  }
  beginStroke(touch->getId(), point);
  return true;
}

// Held inside the paper's edge: a finger far outside paints along the edge, never a mile of
// dabs nobody sees.
eng::Vec2 PaintCanvas::touchPoint(const eng::Touch& touch) const {
  const eng::Vec2 point = eng::convertTouchToNodeSpace(*this, touch);
  return {std::clamp(point.x, 0.0f, static_cast<float>(width_)),
          std::clamp(point.y, 0.0f, static_cast<float>(height_))};
}

void PaintCanvas::beginStroke(int id, const eng::Vec2& point) {
  // Only the first finger opens a step. Fingers that join while another is down share it, so one
  // undo takes back all their lines.
  if (strokes_.empty()) history_.beginStep();
  // The spacing is fixed when the stroke begins: a pen 12 wide puts dabs 3 apart, an eraser at the
  // same setting is 24 wide and puts them 6 apart.
  const auto stroke =
      strokes_.insert_or_assign(id, StrokePath(strokeWidth() * kDabSpacingFactor)).first;
  dabCentres_.clear();
  stroke->second.begin(point, dabCentres_);
  addDabs(dabCentres_);
}

void PaintCanvas::moveStroke(int id, const eng::Vec2& point) {
  const auto stroke = strokes_.find(id);
  // Without a stroke, the finger belongs to a fill tap or to a gesture that finishGesture() closed
  // while it was still down.
  if (stroke == strokes_.end()) return;
  dabCentres_.clear();
  stroke->second.moveTo(point, dabCentres_);
  addDabs(dabCentres_);
}

void PaintCanvas::endStroke(int id) {
  const auto stroke = strokes_.find(id);
  if (stroke == strokes_.end()) return;
  dabCentres_.clear();
  stroke->second.end(dabCentres_);
  addDabs(dabCentres_);
  strokes_.erase(stroke);
  // While other fingers paint, the step stays open. After the last one, flush() must run before
  // endStep(), because it saves tiles into the open step.
  if (!strokes_.empty()) return;
  flush();  // the step holds the whole gesture
  history_.endStep();
}

float PaintCanvas::strokeWidth() const {
  return tool_ == Tool::Eraser ? penWidth_ * kEraserWidthFactor : penWidth_;
}

eng::Color4B PaintCanvas::strokeColor() const {
  return tool_ == Tool::Eraser ? kPaperColor : eng::Color4B(penColor_, 255);
}

void PaintCanvas::addDabs(const std::vector<eng::Vec2>& centres) {
  const float radius = strokeWidth() * 0.5f;
  const eng::Color4B color = strokeColor();
  const eng::Rect uv(0, 0, 1, 1);
  for (const eng::Vec2& centre : centres) {
    const eng::Rect world(centre.x - radius, centre.y - radius, radius * 2, radius * 2);
    pendingDabs_.push_back(eng::Quad::fromRect(world, uv, color));
    // Rows count from the top; a pixel of margin for the filtered edge.
    const int left = static_cast<int>(std::floor(world.getMinX())) - 1;
    // Node space has y going up, image rows go down. On a sheet 1000 high, a dab of radius 6 at y
    // 200 spans 194 to 206, so top is 1000 - 206 - 1 = 793 and bottom 1000 - 194 + 1 = 807.
    const int top = height_ - static_cast<int>(std::ceil(world.getMaxY())) - 1;
    const int right = static_cast<int>(std::ceil(world.getMaxX())) + 1;
    const int bottom = height_ - static_cast<int>(std::floor(world.getMinY())) + 1;
    const PixelRect dab{left, top, right - left, bottom - top};
    // An empty area has no place of its own, so the first dab replaces it instead of being joined
    // to it.
    if (pendingArea_.empty()) {
      pendingArea_ = dab;
    } else {
      const int l = std::min(pendingArea_.left, dab.left);
      const int t = std::min(pendingArea_.top, dab.top);
      pendingArea_ = {l, t, std::max(pendingArea_.right(), dab.right()) - l,
                      std::max(pendingArea_.bottom(), dab.bottom()) - t};
    }
  }
}

void PaintCanvas::flush() {
  if (pendingDabs_.empty()) return;
  eng::Renderer* drawer = renderer();
  if (drawer != nullptr) {
    // The tiles have to be read back before the dabs are drawn, or undo would restore the new
    // paint.
    saveTilesUnder(pendingArea_);
    target_->beginKeepingPixels(*drawer);
    // The renderer receives the command by address, so it is a member and outlives this call.
    command_.init(
        0, brush_.get(),
        eng::ShaderCache::getInstance().getProgram(eng::ShaderCache::POSITION_TEXTURE_COLOR),
        eng::BlendFunc::ALPHA_PREMULTIPLIED, pendingDabs_);
    drawer->addCommand(&command_);
    target_->end(*drawer);
  }
  pendingDabs_.clear();
  pendingArea_ = {};
}

void PaintCanvas::saveTilesUnder(const PixelRect& rect) {
  // The first save in a step counts: a tile painted again later in the gesture keeps its picture
  // from before the gesture.
  for (const PixelRect& tile : history_.unsavedTiles(rect)) {
    history_.saveTile(tile, target_->newImage(tile.left, tile.top, tile.width, tile.height));
  }
}

void PaintCanvas::finishGesture() {
  // The map is cleared after the loop, since erasing inside it would invalidate the iterator.
  // Fingers still down then find no stroke and paint nothing more until they touch again.
  for (auto& [id, stroke] : strokes_) {
    dabCentres_.clear();
    stroke.end(dabCentres_);
    addDabs(dabCentres_);
  }
  strokes_.clear();
  flush();
  history_.endStep();
}

// --- whole-canvas operations ---------------------------------------------------------------

bool PaintCanvas::fillAt(const eng::Vec2& point) {
  finishGesture();
  eng::RefPtr<eng::Image> before(target_->newImage());
  if (!before) return false;
  const int column = static_cast<int>(std::floor(point.x));
  // Row 0 is the top: on a sheet 1000 high, y 0.5 falls in row 999 and y 999.5 in row 0.
  const int row = height_ - 1 - static_cast<int>(std::floor(point.y));
  const eng::Color4B color(penColor_, 255);
  // Tapping a pixel that already has the pen colour ends here, before an undo step is opened.
  if (column < 0 || row < 0 || column >= width_ || row >= height_ ||
      before->getPixel(column, row) == color) {
    return false;
  }
  // The fill works on a copy, so before still holds the old pixels when the undo tiles are cut
  // from it.
  std::vector<std::uint8_t> pixels(before->getData(), before->getData() + before->getDataSize());
  const FillResult fill = floodFill(pixels, width_, height_, column, row, color, kFillTolerance);
  if (fill.changed.empty()) return false;
  // The step is opened only now that the fill is known to have changed something.
  history_.beginStep();
  for (const PixelRect& tile : history_.unsavedTiles(fill.changed)) {
    history_.saveTile(tile, cropImage(*before, tile));
  }
  history_.endStep();
  const eng::RefPtr<eng::Image> after(
      eng::Image::createWithPixels(width_, height_, std::move(pixels)));
  return target_->writePixels(fill.changed.left, fill.changed.top,
                              *cropImage(*after, fill.changed));
}

void PaintCanvas::clear() {
  finishGesture();
  eng::RefPtr<eng::Image> before(target_->newImage());
  if (!before || isBlank(*before)) return;  // no step that changes nothing
  history_.beginStep();
  // The tiles are cut from the one image already read back, which spares a read from the texture
  // for each.
  for (const PixelRect& tile : history_.unsavedTiles({0, 0, width_, height_})) {
    history_.saveTile(tile, cropImage(*before, tile));
  }
  history_.endStep();
  paintPaper();
}

void PaintCanvas::paintPaper() {
  eng::Renderer* drawer = renderer();
  if (drawer == nullptr) return;
  // Beginning with a colour clears the whole texture to it, so nothing has to be drawn before
  // end().
  target_->begin(*drawer, eng::Color4F(kPaperColor));
  target_->end(*drawer);
}

bool PaintCanvas::undo() {
  // Undo in the middle of a stroke closes the stroke first and then takes it back as the newest
  // step.
  finishGesture();
  const UndoHistory::Step step = history_.popStep();
  for (const UndoHistory::SavedTile& tile : step) {
    // A tile saved without an image was of a single colour and is rebuilt from that colour.
    const eng::RefPtr<eng::Image> pixels(
        tile.pixels ? tile.pixels.get()
                    : solidImage(tile.rect.width, tile.rect.height, tile.color));
    if (pixels) target_->writePixels(tile.rect.left, tile.rect.top, *pixels);
  }
  return !step.empty();
}

bool PaintCanvas::saveToAlbum(const std::string& name) {
  flush();
  // The album call below gets only a name and no picture, so the capture has to come first.
  if (ZoUtils::captureScreenFromRender(target_.get()) == nullptr) return false;
  ZoUtils::saveLastScreenShotToSystemAlbum(name, false, false);
  return true;
}

eng::Image* PaintCanvas::newImage() {
  flush();
  return target_->newImage();
}

// --- lifecycle ---------------------------------------------------------------------------

void PaintCanvas::update(float /*dt*/) { flush(); }

void PaintCanvas::onEnter() {
  eng::Node::onEnter();
  registration_ = eng::EventDispatcher::getInstance().connectEventListenerWithSceneGraphPriority(
      listener_.get(), this);
  scheduleUpdate();
}

void PaintCanvas::onExit() {
  // No touch can end a stroke once the listener is disconnected, so finishGesture() closes the
  // open ones and their undo step here.
  registration_.disconnect();
  unscheduleUpdate();
  finishGesture();
  eng::Node::onExit();
}
