/*
 * Draws a two-sided card turned about its upright centre line. Each draw cuts the card into
 * strips, turns and projects their corners in the node's own space, and only then applies the
 * node's transform. The angle alone decides which face shows, and the strips and the draw command
 * must agree on it.
 */
#include "effects/card_sprite.h"

#include <cmath>

#include "effects/node_quad.h"
#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/render/texture_cache.h"

namespace {

eng::QuadVertex vertexAt(const eng::Mat4& transform, const eng::Vec2& local, float u, float v,
                         eng::Color4B color) {
  const eng::Vec2 world = transform.transformPoint(local);
  return {world.x, world.y, eng::toTexCoord(u), eng::toTexCoord(v), color};
}

}  // namespace

bool CardSprite::init(const std::string& front, const std::string& back) {
  eng::TextureCache& cache = eng::TextureCache::getInstance();
  const eng::TextureRegion backRegion =
      back.empty() ? eng::TextureRegion{} : cache.getRegionForFile(back);
  // A card may have no back, but a back that is named and fails to load fails the card. The front
  // is checked in the init called below.
  if (!back.empty() && !backRegion.isValid()) return false;
  return init(cache.getRegionForFile(front), backRegion);
}

bool CardSprite::init(const eng::TextureRegion& front, const eng::TextureRegion& back) {
  if (!front.isValid() || !Node::init()) return false;
  front_ = front;
  back_ = back;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(front.getContentSize());
  // buildStrips refills this vector on each draw with at most kStrips quads, so it need not grow
  // again.
  quads_.reserve(kStrips);
  return true;
}

void CardSprite::setTurn(float degrees) {
  if (std::isfinite(degrees)) turn_ = degrees;
}

void CardSprite::setEyeDistance(float distance) {
  // A point of the unturned card lies at depth eyeDistance_, which must be positive for project to
  // return anything.
  if (std::isfinite(distance) && distance > 0.0f) eyeDistance_ = distance;
}

Perspective CardSprite::getPerspective() const {
  const eng::Size& size = getContentSize();
  return {{size.width * 0.5f, size.height * 0.5f}, eyeDistance_};
}

// The cosine is negative between 90 and 270 degrees, whole turns aside: 100 gives about -0.17 and
// shows the back, 360 gives 1 and shows the front.
bool CardSprite::showsBack() const { return std::cos(turn_ * 3.14159265f / 180.0f) < 0.0f; }

void CardSprite::buildStrips(const eng::Mat4& transform) {
  const bool back = showsBack();
  const eng::TextureRegion& face = back && back_.isValid() ? back_ : front_;
  const eng::Rect uv = face.getUvRect();
  const eng::Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
  const Perspective view = getPerspective();
  const float halfWidth = getContentSize().width * 0.5f;
  const float halfHeight = getContentSize().height * 0.5f;
  quads_.clear();
  for (int i = 0; i < kStrips; ++i) {
    // Strip 4 of 16 covers 0.25 to 0.3125 of the card's width; from behind it takes 0.75 down to
    // 0.6875 of the picture's.
    const float from = static_cast<float>(i) / kStrips;
    const float to = static_cast<float>(i + 1) / kStrips;
    // Seen from behind, the card's left is on the viewer's right: the back reads upright.
    const float uFrom = uv.getMinX() + uv.size.width * (back ? 1.0f - from : from);
    const float uTo = uv.getMinX() + uv.size.width * (back ? 1.0f - to : to);
    const auto corner = [&](float along, float y) {
      // The turn is about x = 0, so corners are measured from the card's centre and moved to
      // view.centre afterwards. At 90 degrees the right edge of a card 200 wide lands at x 0, z
      // -100, and is scaled by 1180 / 1280 at the default eye distance.
      const Vec3 turned =
          turnedAboutVertical({-halfWidth + 2.0f * halfWidth * along, y, 0.0f}, turn_);
      return view.project({view.centre.x + turned.x, view.centre.y + turned.y, turned.z});
    };
    const auto bl = corner(from, -halfHeight), br = corner(to, -halfHeight);
    const auto tl = corner(from, halfHeight), tr = corner(to, halfHeight);
    if (!bl || !br || !tl || !tr) continue;  // an edge at or behind the eye
    quads_.push_back({vertexAt(transform, *bl, uFrom, uv.getMaxY(), color),
                      vertexAt(transform, *br, uTo, uv.getMaxY(), color),
                      vertexAt(transform, *tl, uFrom, uv.getMinY(), color),
                      vertexAt(transform, *tr, uTo, uv.getMinY(), color)});
  }
}

void CardSprite::draw(eng::Renderer* renderer, const eng::Mat4& transform,
                      std::uint32_t /*flags*/) {
  if (renderer == nullptr) return;
  buildStrips(transform);
  if (quads_.empty() || renderer->cullQuads(quads_)) return;
  // This must pick the same face as buildStrips, whose texture coordinates are for that face's
  // texture.
  const eng::TextureRegion& face = showsBack() && back_.isValid() ? back_ : front_;
  eng::ShaderProgram* program =
      eng::ShaderCache::getInstance().getProgram(eng::ShaderCache::POSITION_TEXTURE_COLOR);
  command_.init(getGlobalZOrder(), face.texture.get(), program, eng::BlendFunc::ALPHA_PREMULTIPLIED,
                quads_);
  renderer->addCommand(&command_);
}
