/*
 * Shows a gradient with the icon in its middle as the director's notification node, apart from the
 * running scene. Each visit asks whether the splash is on screen and draws only then; the first
 * running scene without a splash turns the picture off for good.
 */
#include "launch_picture.h"

#include "app/splash.h"
#include "eng/scene/director.h"
#include "eng/scene/layer_color.h"
#include "eng/scene/sprite.h"

namespace host {
namespace {

constexpr const char* kIcon = "appIcon.png";
constexpr float kIconScale = 2.0f;
// The sky at the top of the game's background and where it meets the city.
const eng::Color4B kSkyTop{250, 194, 171, 255};
const eng::Color4B kSkyLow{238, 222, 190, 255};

// Looks only at the scene's direct children; a splash nested deeper would not count.
bool splashIsRunning() {
  const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (scene == nullptr) return false;
  for (const auto& child : scene->getChildren()) {
    if (dynamic_cast<const Splash*>(child.get()) != nullptr) return true;
  }
  return false;
}

// Draws its children while the splash runs, and never again once it has handed over.
class LaunchPicture final : public eng::Node {
 public:
  void visit(eng::Renderer* renderer, const eng::Mat4& parentTransform,
             std::uint32_t parentFlags) override {
    if (handedOver_) return;
    if (!splashIsRunning()) {
      // No running scene yet is not a handover: nothing is drawn, but the picture keeps waiting
      // for the splash.
      handedOver_ = eng::Director::getInstance().getRunningScene() != nullptr;
      return;
    }
    eng::Node::visit(renderer, parentTransform, parentFlags);
  }

 private:
  bool handedOver_ = false;
};

}  // namespace

void showLaunchPicture() {
  eng::Director& director = eng::Director::getInstance();
  const eng::Vec2 origin = director.getVisibleOrigin();
  const eng::Size size = director.getVisibleSize();
  auto* picture = eng::createAutoreleased<LaunchPicture>();
  eng::LayerGradient* sky = eng::LayerGradient::create(kSkyTop, kSkyLow);
  sky->setContentSize(size);
  sky->setPosition(origin);
  picture->addChild(sky);
  // Without the icon the picture is the sky alone. With a visible area of 768 by 1363 at origin
  // (0, 0), the icon sits at (384, 681.5).
  if (eng::Sprite* icon = eng::Sprite::create(kIcon)) {
    icon->setScale(kIconScale);
    icon->setPosition(origin + eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    picture->addChild(icon);
  }
  director.setNotificationNode(picture);
}

}  // namespace host
