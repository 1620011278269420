/*
 * Covers an area with copies of one texture, cut at the area's edges. Each axis is cut on its own,
 * and the crossings of columns and rows become pieces in node space. Changes of size or offset
 * only mark the pieces stale; the next draw lays them again, then places them by the current
 * transform and colour.
 */
#include "effects/tiled_sprite.h"

#include <algorithm>
#include <cmath>

#include "effects/node_quad.h"
#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/render/texture_cache.h"

namespace {

// Tiles beyond this many are not laid (a huge area would otherwise cost a huge buffer).
constexpr std::size_t kMaxPieces = 16384;

// The cuts of one axis: [start, end) of each piece and where in the tile it begins and ends
// (0..1), for a length covered by tiles of `tile` shifted back by offset.
struct Span {
  float start, end, from, to;
};

// The offset must lie within one tile, as setTileOffset ensures; a negative one would leave a gap
// at the start. For length 100, tile 40 and offset 10, tiles begin at -10, 30 and 70, giving [0,
// 30) from 0.25 to 1, [30, 70) whole, and [70, 100) from 0 to 0.75.
std::vector<Span> spansOf(float length, float tile, float offset) {
  std::vector<Span> spans;
  for (float at = -offset; at < length && spans.size() < kMaxPieces; at += tile) {
    const float start = std::max(at, 0.0f);
    const float end = std::min(at + tile, length);
    if (end > start) spans.push_back({start, end, (start - at) / tile, (end - at) / tile});
  }
  return spans;
}

float wrapInto(float value, float period) {
  if (period <= 0.0f) return 0.0f;
  // fmod keeps the sign of the value: -10 with period 40 stays -10 and is moved up to 30.
  const float wrapped = std::fmod(value, period);
  return wrapped < 0.0f ? wrapped + period : wrapped;
}

}  // namespace

bool TiledSprite::init(const std::string& file, const eng::Size& size) {
  return init(eng::TextureCache::getInstance().addImage(file), size);
}

bool TiledSprite::init(eng::Texture2D* texture, const eng::Size& size) {
  if (texture == nullptr || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 ||
      !Node::init()) {
    return false;
  }
  texture_ = texture;
  setContentSize(size);
  return true;
}

void TiledSprite::setContentSize(const eng::Size& size) {
  Node::setContentSize(size);
  piecesDirty_ = true;
}

void TiledSprite::setTileOffset(const eng::Vec2& offset) {
  const eng::Size tile = getTileSize();
  const eng::Vec2 wrapped(wrapInto(offset.x, tile.width), wrapInto(offset.y, tile.height));
  // Offsets are compared after wrapping, so a move by a whole tile lays nothing again: with tiles
  // of 40, 50 equals 10.
  if (wrapped == offset_) return;
  offset_ = wrapped;
  piecesDirty_ = true;
}

void TiledSprite::layPieces() {
  const eng::Size tile = getTileSize();
  const eng::Size& size = getContentSize();
  const std::vector<Span> columns = spansOf(size.width, tile.width, offset_.x);
  const std::vector<Span> rows = spansOf(size.height, tile.height, offset_.y);
  pieces_.clear();
  for (const Span& row : rows) {
    for (const Span& column : columns) {
      // The limit holds for the whole grid as well as for each axis: 200 columns by 100 rows stop
      // after 81 full rows and 184 pieces of the next.
      if (pieces_.size() == kMaxPieces) break;
      // The texture's first row is the tile's top.
      pieces_.push_back({{column.start, row.start, column.end - column.start, row.end - row.start},
                         {column.from, 1.0f - row.to, column.to - column.from, row.to - row.from}});
    }
  }
  piecesDirty_ = false;
}

void TiledSprite::draw(eng::Renderer* renderer, const eng::Mat4& transform,
                       std::uint32_t /*flags*/) {
  if (renderer == nullptr) return;
  if (piecesDirty_) layPieces();
  const eng::Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
  quads_.clear();
  // Pieces do not depend on the transform or colour, so moving or fading the node only rebuilds
  // the quads.
  for (const Piece& piece : pieces_)
    quads_.push_back(nodeQuad(transform, piece.local, piece.uv, color));
  if (quads_.empty() || renderer->cullQuads(quads_)) return;
  eng::ShaderProgram* program =
      eng::ShaderCache::getInstance().getProgram(eng::ShaderCache::POSITION_TEXTURE_COLOR);
  command_.init(getGlobalZOrder(), texture_.get(), program, eng::BlendFunc::ALPHA_PREMULTIPLIED,
                quads_);
  renderer->addCommand(&command_);
}
