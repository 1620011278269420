/*
 * Three ways of drawing the same sprite layout are put behind the Fixture interface, so a caller
 * can play them alike. createFixture() picks a class by name and made() constructs and initialises
 * it, handing it out only if init() succeeded. Each init() does the setup once, placing the
 * sprites and creating the atlas, and frame() then repeats just the drawing. Two fixtures clear
 * the target themselves and draw prepared quads, while the third goes through the Director
 * singleton and must detach from it when destroyed. GL calls are made from init() on, so a context
 * has to be current first.
 */
#include "fixtures.h"

#include <GLES2/gl2.h>

#include <vector>

#include "eng/base/ref_ptr.h"
#include "eng/render/image.h"
#include "eng/render/quad_command.h"
#include "eng/render/renderer.h"
#include "eng/render/shader_cache.h"
#include "eng/render/texture2d.h"
#include "eng/scene/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite.h"
#include "floor_renderer.h"
#include "sprite_layout.h"

namespace bench {
namespace {

// Built once in init(), so computing the layout is not part of a frame's cost.
std::vector<eng::Quad> spriteQuads(int sprites, int size) {
  std::vector<eng::Quad> quads;
  for (const SpritePlacement& sprite : layoutSprites(sprites, size)) {
    quads.push_back(quadFor(sprite));
  }
  return quads;
}

// The one clear of a frame for the fixtures without a director.
void clearTarget() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Callers check the result for null and keep their own hold on the texture, through a RefPtr or
// through the sprites made from it.
eng::Texture2D* atlasTexture() {
  return eng::Texture2D::createWithImage(
      eng::Image::createWithPixels(kAtlasSize, kAtlasSize, atlasPixels()));
}

class FloorFixture final : public Fixture {
 public:
  bool init(int sprites, int size) {
    quads_ = spriteQuads(sprites, size);
    // The index buffer is sized for the same number of sprites as quads_, which is what draw()
    // relies on.
    return floor_.init(atlasPixels(), sprites);
  }
  [[nodiscard]] std::string getName() const override { return "floor"; }
  void frame() override {
    clearTarget();
    floor_.draw(quads_);
  }
  [[nodiscard]] eng::RenderStats getFrameStats() const override { return floor_.getFrameStats(); }

 private:
  FloorRenderer floor_;
  std::vector<eng::Quad> quads_;
};

// One quad command a sprite, initialised every frame the way a sprite's draw does it.
class RendererFixture final : public Fixture {
 public:
  bool init(int sprites, int size) {
    if (!renderer_.init()) return false;
    // Design size and viewport are equal, so one layout unit is one pixel of the target.
    renderer_.setDesignSize({kTargetWidth, kTargetHeight});
    renderer_.setViewport({0, 0, kTargetWidth, kTargetHeight});
    atlas_ = atlasTexture();
    program_ = eng::ShaderCache::getInstance().getProgram(eng::ShaderCache::POSITION_TEXTURE_COLOR);
    quads_ = spriteQuads(sprites, size);
    // Created at full length and not resized afterwards, because the renderer is handed pointers
    // to the elements.
    commands_ = std::vector<eng::QuadCommand>(quads_.size());
    return atlas_ != nullptr && program_ != nullptr;
  }
  [[nodiscard]] std::string getName() const override { return "renderer"; }
  void frame() override {
    clearTarget();
    renderer_.beginFrame();
    for (std::size_t i = 0; i < quads_.size(); ++i) {
      // The span points at one element of quads_ and copies nothing; quads_ stays unchanged while
      // the commands are queued.
      commands_[i].init(0.0f, atlas_.get(), program_, eng::BlendFunc::ALPHA_PREMULTIPLIED,
                        std::span<const eng::Quad>(&quads_[i], 1));
      renderer_.addCommand(&commands_[i]);
    }
    renderer_.render();
  }
  [[nodiscard]] eng::RenderStats getFrameStats() const override {
    return renderer_.getFrameStats();
  }

 private:
  eng::Renderer renderer_;
  eng::RefPtr<eng::Texture2D> atlas_;
  eng::ShaderProgram* program_ = nullptr;  // owned by the shader cache
  std::vector<eng::Quad> quads_;
  std::vector<eng::QuadCommand> commands_;
};

// The whole engine: a scene of sprites drawn (and cleared) by the director, one frame
// interval a frame.
class SceneFixture final : public Fixture {
 public:
  // The Director is a singleton that outlives the fixture. This body runs before renderer_ is
  // destroyed, so the Director lets go of the scene and the renderer while the renderer still
  // exists.
  ~SceneFixture() override {
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    director.setRenderer(nullptr);
  }
  bool init(int sprites, int size) {
    eng::Texture2D* atlas = atlasTexture();
    eng::Scene* scene = eng::Scene::create();
    if (!renderer_.init() || atlas == nullptr || scene == nullptr) return false;
    for (const SpritePlacement& placement : layoutSprites(sprites, size)) {
      const eng::Rect uv = cellUv(placement.cell);
      eng::Sprite* sprite = eng::Sprite::createWithTexture(
          atlas,
          eng::Rect(uv.origin.x * kAtlasSize, uv.origin.y * kAtlasSize, kSpriteSize, kSpriteSize));
      if (sprite == nullptr) return false;
      sprite->setPosition(placement.x, placement.y);
      // The sprite's own size is kSpriteSize, so a placement of that size gets scale 1 and one
      // twice as wide gets 2.
      sprite->setScale(placement.size / kSpriteSize);
      scene->addChild(sprite);
    }
    eng::Director& director = eng::Director::getInstance();
    director.setRenderer(&renderer_);
    director.setFrameSize({kTargetWidth, kTargetHeight});
    // Runs last, once the Director has its renderer and frame size.
    director.runWithScene(scene);
    return true;
  }
  [[nodiscard]] std::string getName() const override { return "scene"; }
  // A fixed interval, so the scene advances equally whatever the real frame time.
  void frame() override { eng::Director::getInstance().drawFrame(1.0f / 60.0f); }
  [[nodiscard]] eng::RenderStats getFrameStats() const override {
    return renderer_.getFrameStats();
  }

 private:
  eng::Renderer renderer_;
};

template <class T>
std::unique_ptr<Fixture> made(int sprites, int size) {
  auto fixture = std::make_unique<T>();
  // A fixture whose init() fails is destroyed here, so its destructor must cope with partial
  // setup.
  if (!fixture->init(sprites, size)) return nullptr;
  return fixture;
}

}  // namespace

// The name must match exactly, including case.
std::unique_ptr<Fixture> createFixture(const std::string& name, int sprites, int size) {
  if (name == "floor") return made<FloorFixture>(sprites, size);
  if (name == "renderer") return made<RendererFixture>(sprites, size);
  if (name == "scene") return made<SceneFixture>(sprites, size);
  return nullptr;
}

}  // namespace bench
