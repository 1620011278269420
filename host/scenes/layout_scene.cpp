#include "scenes/layout_scene.h"

#include "eng/scene/layer_color.h"
#include "eng/scene/scene.h"
#include "ui/zo_layer_json.h"

namespace host {

eng::Scene* createLayoutScene(const std::string& file) {
  ZoLayerJson* layout = ZoLayerJson::create(file);
  eng::Scene* scene = eng::Scene::create();
  if (layout == nullptr || scene == nullptr) return nullptr;  // the reader has logged
  scene->setName("LayoutScene");
  // A neutral grey behind, so transparent parts of the layout show as such.
  scene->addChild(eng::LayerColor::create(eng::Color4B(96, 96, 104, 255)), -1);
  layout->setName("layout");
  scene->addChild(layout);
  layout->playAllAnimation(false, true, nullptr, nullptr);
  return scene;
}

}  // namespace host
