#pragma once
// BlurSprite: a picture drawn blurred by a Gaussian of adjustable radius. The blur is
// worked out again only when the radius changes, so a still picture costs one quad a frame.
// The blur spreads up to the largest radius beyond the content rectangle.

#include <string>

#include "eng/render/gaussian_blur.h"
#include "eng/render/quad_command.h"
#include "eng/render/texture_region.h"
#include "eng/scene/node.h"

class BlurSprite : public eng::Node {
 public:
  // Null with a log line when the file cannot be loaded or the blur targets cannot be made.
  static BlurSprite* create(const std::string& file) {
    return eng::createAutoreleased<BlurSprite>(file);
  }
  static BlurSprite* createWithRegion(const eng::TextureRegion& region) {
    return eng::createAutoreleased<BlurSprite>(region);
  }
  using Node::init;
  bool init(const std::string& file);
  bool init(const eng::TextureRegion& region);

  // In pixels, bounded to 0..GaussianBlur::kMaxRadius.
  void setBlurRadius(int radius);
  [[nodiscard]] int getBlurRadius() const { return blur_.getRadius(); }

  void draw(eng::Renderer* renderer, const eng::Mat4& transform, std::uint32_t flags) override;

 private:
  eng::TextureRegion region_;
  eng::GaussianBlur blur_;
  bool blurDirty_ = true;
  eng::QuadCommand command_;
  eng::Quad quad_;
};
