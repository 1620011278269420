#pragma once
// CardSprite: a picture that turns about its vertical centre line in perspective, like a
// card flipped on a table: the near edge grows, the far one shrinks, and past a quarter turn
// the back shows. It is drawn as narrow upright strips, each in perspective, so the picture
// does not bend along a diagonal; all strips are one draw call.

#include <string>
#include <vector>

#include "effects/perspective.h"
#include "eng/render/quad_command.h"
#include "eng/render/texture_region.h"
#include "eng/scene/node.h"

class CardSprite : public eng::Node {
 public:
  static constexpr int kStrips = 16;

  // back may be empty: the front then shows mirrored from behind. Null with a log line when
  // a file cannot be loaded.
  static CardSprite* create(const std::string& front, const std::string& back) {
    return eng::createAutoreleased<CardSprite>(front, back);
  }
  static CardSprite* createWithRegions(const eng::TextureRegion& front,
                                       const eng::TextureRegion& back) {
    return eng::createAutoreleased<CardSprite>(front, back);
  }
  using Node::init;
  bool init(const std::string& front, const std::string& back);
  bool init(const eng::TextureRegion& front, const eng::TextureRegion& back);

  // Degrees about the vertical centre line; 0 shows the front face on. A value that is not
  // a finite number is ignored.
  void setTurn(float degrees);
  [[nodiscard]] float getTurn() const { return turn_; }
  void setEyeDistance(float distance);
  // The view the card is drawn in, centred on it (in its space); a 3D draw node given the
  // same view lines up with it.
  [[nodiscard]] Perspective getPerspective() const;
  [[nodiscard]] bool showsBack() const;

  void draw(eng::Renderer* renderer, const eng::Mat4& transform, std::uint32_t flags) override;

 private:
  void buildStrips(const eng::Mat4& transform);

  eng::TextureRegion front_;
  eng::TextureRegion back_;  // may be invalid
  float turn_ = 0.0f;
  float eyeDistance_ = Perspective::kDefaultEyeDistance;
  std::vector<eng::Quad> quads_;
  eng::QuadCommand command_;
};
