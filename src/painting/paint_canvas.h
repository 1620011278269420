#pragma once
// PaintCanvas: a sheet of paper painted with one or more fingers. What is painted lives in a
// render texture of one pixel per point; the node shows it from its lower-left corner. Pens
// stamp dabs of the brush tip along each finger's smoothed path, gathered over a frame and
// drawn into the texture as one batch; the eraser paints paper; a tap with the fill tool
// floods the region under it. Every gesture, fill and clear can be undone (UndoHistory).

#include <map>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/base/connection.h"
#include "eng/base/ref_ptr.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/render/quad.h"
#include "eng/render/quad_command.h"
#include "eng/render/render_texture.h"
#include "eng/render/texture2d.h"
#include "eng/scene/node.h"
#include "painting/pixel_rect.h"
#include "painting/stroke_path.h"
#include "painting/undo_history.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

class PaintCanvas : public eng::Node {
 public:
  enum class Tool { Pen, Eraser, Fill };
  static constexpr eng::Color4B kPaperColor{252, 250, 244, 255};
  // Channel difference up to which a pixel counts as the tapped colour.
  static constexpr int kFillTolerance = 40;
  static constexpr float kEraserWidthFactor = 2.0f;

  // A canvas of width x height pixels; null (logged) when the GL cannot make it.
  static PaintCanvas* create(int width, int height) {
    return eng::createAutoreleased<PaintCanvas>(width, height);
  }
  using eng::Node::init;
  bool init(int width, int height);

  // --- tools ------------------------------------------------------------------------
  void setTool(Tool tool) { tool_ = tool; }
  [[nodiscard]] Tool getTool() const { return tool_; }
  // The pen's and the fill's colour (opaque).
  void setPenColor(const eng::Color3B& color) { penColor_ = color; }
  [[nodiscard]] const eng::Color3B& getPenColor() const { return penColor_; }
  // The pen's line width in points; the eraser is kEraserWidthFactor wider.
  void setPenWidth(float width);
  [[nodiscard]] float getPenWidth() const { return penWidth_; }

  // --- painting (touches use these; points in the node's space) ----------------------
  void beginStroke(int id, const eng::Vec2& point);
  void moveStroke(int id, const eng::Vec2& point);
  void endStroke(int id);
  [[nodiscard]] bool isPainting() const { return !strokes_.empty(); }
  // Draws the dabs gathered since the last flush into the texture (each frame does).
  void flush();
  // Floods the region under the point with the pen colour; false when nothing changed.
  bool fillAt(const eng::Vec2& point);
  // Paper all over.
  void clear();
  // Takes back the last gesture, fill or clear; false when there is none.
  bool undo();
  [[nodiscard]] bool canUndo() const { return history_.canUndo() || isPainting(); }
  // Hands the picture to the host's photo album under the name; false when there is no
  // picture to hand over.
  bool saveToAlbum(const std::string& name);

  // The painted pixels read back, top row first.
  [[nodiscard]] eng::Image* newImage();
  [[nodiscard]] eng::RenderTexture* getRenderTexture() const { return target_.get(); }
  [[nodiscard]] const UndoHistory& getHistory() const { return history_; }

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

 private:
  bool claimTouch(eng::Touch* touch);
  [[nodiscard]] eng::Vec2 touchPoint(const eng::Touch& touch) const;
  [[nodiscard]] float strokeWidth() const;
  [[nodiscard]] eng::Color4B strokeColor() const;
  void addDabs(const std::vector<eng::Vec2>& centres);
  // Saves the tiles under rect the open step has not saved yet.
  void saveTilesUnder(const PixelRect& rect);
  // Ends every finger's stroke and the gesture's undo step.
  void finishGesture();
  void paintPaper();

  int width_ = 0;
  int height_ = 0;
  eng::RefPtr<eng::RenderTexture> target_;
  eng::RefPtr<eng::Texture2D> brush_;
  eng::Sprite* picture_ = nullptr;  // a child
  eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
  eng::Connection registration_;  // of listener_ while on stage

  Tool tool_ = Tool::Pen;
  eng::Color3B penColor_ = eng::Color3B::BLACK;
  float penWidth_ = 12.0f;
  std::map<int, StrokePath> strokes_;  // by touch id
  std::vector<eng::Vec2> dabCentres_;  // scratch
  std::vector<eng::Quad> pendingDabs_;
  PixelRect pendingArea_;
  eng::QuadCommand command_;
  UndoHistory history_{0, 0};
};
