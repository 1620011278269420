/*
 * Puts a sky gradient over the whole window and a title just above it, both behind a screen's
 * ordinary children.
 */
#include "demo/demo_backdrop.h"

#include "eng/scene/director.h"
#include "eng/scene/label.h"
#include "eng/scene/layer_color.h"

namespace {

// Children at z-order 0 draw over the backdrop; the title takes -99, directly above the sky.
constexpr int kBackdropZOrder = -100;
constexpr float kTitleSize = 52.0f;
constexpr float kTitleFromTop = 150.0f;

}  // namespace

void addDemoBackdrop(eng::Node* screen, const std::string& title) {
  const eng::Director& director = eng::Director::getInstance();
  const eng::Size& window = director.getWinSize();
  eng::LayerGradient* sky = eng::LayerGradient::create(eng::Color4B(159, 220, 255, 255),
                                                       eng::Color4B(255, 214, 160, 255));
  sky->setContentSize(window);
  screen->addChild(sky, kBackdropZOrder);

  eng::Label* label = eng::Label::createWithSystemFont(title, "", kTitleSize);
  if (label == nullptr) return;
  label->setTextColor(eng::Color4B(47, 53, 89, 255));
  // The title is placed down from the visible area's upper edge: origin y 20 and height 600 give
  // 620, so it sits at 470.
  const eng::Vec2 top =
      director.getVisibleOrigin() + eng::Vec2(0, director.getVisibleSize().height);
  label->setPosition(window.width * 0.5f, top.y - kTitleFromTop);
  screen->addChild(label, kBackdropZOrder + 1);
}
