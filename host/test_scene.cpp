/*
 * Builds a scene from textured quads: a tinted backdrop, a stack of floor tiles and a cloud that
 * moves to and fro. The helpers create their nodes through QuadNode and pass a null or false up
 * when one cannot be made; createTestScene then logs once and gives up the whole scene. On each
 * draw a QuadNode works out its quad afresh and queues its own command with the renderer.
 */
#include "test_scene.h"

#include <vector>

#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/base/log.h"
#include "eng/render/image.h"
#include "eng/render/quad_command.h"
#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/render/texture_cache.h"
#include "eng/render/texture_region.h"
#include "eng/scene/scene.h"

namespace host {
namespace {

// A textured rectangle over the node's content size, tinted by its displayed colour and
// opacity. Stands in for the engine's sprite and colour layer until the scene has them.
class QuadNode final : public eng::Node {
 public:
  // The anchor is the centre, so the positions set by the helpers below are centres, not corners.
  static QuadNode* create(const eng::TextureRegion& region) {
    QuadNode* node = eng::createAutoreleased<QuadNode>();
    if (node == nullptr) return nullptr;
    node->region_ = region;
    node->setContentSize(region.getContentSize());
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
  }

  void draw(eng::Renderer* renderer, const eng::Mat4& transform, std::uint32_t) override {
    if (renderer == nullptr) return;
    const eng::Size& size = getContentSize();
    const eng::Color3B& rgb = getDisplayedColor();
    const std::uint8_t alpha = getDisplayedOpacity();
    // The blend function used below expects colour already multiplied by alpha. The product is
    // computed as int, so it cannot overflow a byte: 200 at alpha 128 gives 25600 / 255, cut to
    // 100.
    const auto premultiply = [alpha](std::uint8_t c) {
      return static_cast<std::uint8_t>(c * alpha / 255);
    };
    const eng::Color4B color{premultiply(rgb.r), premultiply(rgb.g), premultiply(rgb.b), alpha};
    quad_ = eng::Quad::fromRect(eng::Rect(0, 0, size.width, size.height), region_.getUvRect(),
                                color);
    // The corners are moved to world space here, so the quad passed to the command is already in
    // place.
    for (eng::QuadVertex* v : {&quad_.bl, &quad_.br, &quad_.tl, &quad_.tr}) {
      const eng::Vec2 world = transform.transformPoint({v->x, v->y});
      v->x = world.x;
      v->y = world.y;
    }
    // command_ is a member, so the pointer given to the renderer stays valid after draw returns,
    // as long as the node lives.
    command_.init(0.0f, region_.texture.get(),
                  eng::ShaderCache::getInstance().getProgram(
                      eng::ShaderCache::POSITION_TEXTURE_COLOR),
                  eng::BlendFunc::ALPHA_PREMULTIPLIED, std::span<const eng::Quad>(&quad_, 1));
    renderer->addCommand(&command_);
  }

 private:
  eng::TextureRegion region_;
  eng::Quad quad_;
  eng::QuadCommand command_;
};

// One white pixel can be stretched to any size and leaves the colour to the node's tint.
eng::TextureRegion whitePixel() {
  eng::Image* image = eng::Image::createWithPixels(1, 1, {255, 255, 255, 255});
  return eng::TextureRegion::whole(eng::Texture2D::createWithImage(image));
}

QuadNode* background() {
  QuadNode* node = QuadNode::create(whitePixel());
  if (node == nullptr) return nullptr;
  // Replaces the one-pixel size that create took from the region.
  node->setContentSize(kTestDesignSize);
  node->setPosition(kTestDesignSize.width / 2, kTestDesignSize.height / 2);
  node->setColor(kTestBackground);
  return node;
}

QuadNode* image(const char* file, float x, float y) {
  const eng::TextureRegion region = eng::TextureCache::getInstance().getRegionForFile(file);
  if (!region.isValid()) return nullptr;
  QuadNode* node = QuadNode::create(region);
  if (node == nullptr) return nullptr;
  node->setPosition(x, y);
  // The file path as name makes the node easy to find in a tree dump.
  node->setName(file);
  return node;
}

// Floor tiles of both skins stacked up from the bottom.
bool addTower(eng::Node& scene) {
  const std::vector<const char*> tiles = {
      "game/images/p001/buttomFloor_001.png", "game/images/p001/flyingFloor_01.png",
      "game/images/p002/flyingFloor_01.png",  "game/images/p001/flyingFloor_02.png",
      "game/images/p002/flyingFloor_01plus.png"};
  float y = 160.0f;
  for (const char* tile : tiles) {
    QuadNode* node = image(tile, kTestDesignSize.width / 2, y);
    if (node == nullptr) return false;
    // Moves up by the height of the tile just placed: one 100 high at 160 puts the next centre at
    // 260.
    y += node->getContentSize().height;
    scene.addChild(node);
  }
  return true;
}

bool addDriftingCloud(eng::Node& scene) {
  QuadNode* cloud = image("game/images/p001/cloud001.png", 220.0f, 900.0f);
  if (cloud == nullptr) return false;
  // The two moves cancel out, so x goes from 220 to 540 and back every four seconds without
  // creeping away.
  cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveBy::create(2.0f, {320.0f, 0.0f}), eng::MoveBy::create(2.0f, {-320.0f, 0.0f}))));
  scene.addChild(cloud);
  return true;
}

}  // namespace

eng::Scene* createTestScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->setName("TestScene");
  QuadNode* backdrop = background();
  if (backdrop != nullptr) scene->addChild(backdrop);
  if (backdrop == nullptr || !addTower(*scene) || !addDriftingCloud(*scene)) {
    eng::log("host", "%s: %s", "test scene", "its images are missing (is --assets right?)");
    return nullptr;
  }
  return scene;
}

}  // namespace host
