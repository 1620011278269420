#pragma once
// Splash: the first scene. Its layer draws nothing of its own; once its entry has finished it
// builds the scene holding the main scene layer, and hands over to it no earlier than
// kMinimumShowMillis after the layer was created (building time counts), then tells the host
// the splash is done (action 14).

#include <cstdint>
#include <functional>

#include "eng/base/ref_ptr.h"
#include "eng/scene/layer.h"
#include "eng/scene/scene.h"

class Splash : public eng::Layer {
 public:
  static constexpr std::int64_t kMinimumShowMillis = 4000;

  // Builds the layer the next scene holds; null when it cannot be built.
  using MainLayerFactory = std::function<eng::Node*()>;

  // A new scene holding a new splash layer that hands over to the main scene.
  [[nodiscard]] static eng::Scene* createScene();
  // The same with another layer to hand over to.
  [[nodiscard]] static eng::Scene* createScene(MainLayerFactory buildMainLayer);

  using eng::Layer::init;
  bool init(MainLayerFactory buildMainLayer);
  void onEnterTransitionDidFinish() override;

  // Scheduled callbacks; the argument is not used.
  void onCreateNextScene(float dt);
  void onGotoNextScene(float dt);

 private:
  MainLayerFactory buildMainLayer_;
  std::int64_t initTime_ = 0;  // ZoUtils::steadyMillisecond() when the layer was initialised
  eng::RefPtr<eng::Scene> nextScene_;  // held from its building to the hand-over
};
