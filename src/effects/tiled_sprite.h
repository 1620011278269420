#pragma once
// TiledSprite: a texture repeated over a rectangle of any size, tiles laid from the lower
// left and cut to fit at the far edges. A tile offset shifts the pattern by less than a
// tile (it wraps), so moving the offset scrolls the pattern without end. All tiles are one
// draw call; the texture is a texture of its own (not an atlas page), so nothing of a
// neighbouring image can bleed in at the seams.

#include <string>
#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/render/quad_command.h"
#include "eng/render/texture2d.h"
#include "eng/scene/node.h"

class TiledSprite : public eng::Node {
 public:
  // Null with a log line when the file cannot be loaded.
  static TiledSprite* create(const std::string& file, const eng::Size& size) {
    return eng::createAutoreleased<TiledSprite>(file, size);
  }
  static TiledSprite* createWithTexture(eng::Texture2D* texture, const eng::Size& size) {
    return eng::createAutoreleased<TiledSprite>(texture, size);
  }
  using Node::init;
  bool init(const std::string& file, const eng::Size& size);
  bool init(eng::Texture2D* texture, const eng::Size& size);

  // The area to cover.
  void setContentSize(const eng::Size& size) override;
  // Shifts the pattern left and down by offset, wrapped into one tile.
  void setTileOffset(const eng::Vec2& offset);
  [[nodiscard]] const eng::Vec2& getTileOffset() const { return offset_; }
  [[nodiscard]] eng::Size getTileSize() const { return texture_->getContentSize(); }

  void draw(eng::Renderer* renderer, const eng::Mat4& transform, std::uint32_t flags) override;

 private:
  // One cut tile: where it lies in the node and the part of the texture it shows.
  struct Piece {
    eng::Rect local;
    eng::Rect uv;
  };
  void layPieces();

  eng::RefPtr<eng::Texture2D> texture_;
  eng::Vec2 offset_;
  std::vector<Piece> pieces_;
  bool piecesDirty_ = true;
  std::vector<eng::Quad> quads_;
  eng::QuadCommand command_;
};
