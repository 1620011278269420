#pragma once
// TransitionFade: the scene that swaps the running scene for another through a
// colour. Over the first half the outgoing scene fades to the colour, over the
// second the incoming one fades in from it.
//
// Hooks: when the transition starts, the outgoing scene gets
// onExitTransitionDidStart and the incoming one onEnter; when it is done, the
// director makes the incoming scene the running one, the outgoing one gets
// onExit and cleanup, and the incoming one onEnterTransitionDidFinish.
// A transition replaced before it is done ends both of its scenes.

#include <cstdint>

#include "eng/scene/scene.h"

namespace eng {

class TransitionFade : public Scene {
 public:
  // Null when incoming is null or is the running scene.
  static TransitionFade* create(float seconds, Scene* incoming,
                                const Color3B& color = Color3B::BLACK) {
    return createAutoreleased<TransitionFade>(seconds, incoming, color);
  }
  using Scene::init;
  bool init(float seconds, Scene* incoming, const Color3B& color);
  [[nodiscard]] bool isTransition() const override { return true; }

  [[nodiscard]] Scene* getInScene() const { return in_.get(); }
  [[nodiscard]] Scene* getOutScene() const { return out_.get(); }
  [[nodiscard]] float getDuration() const { return duration_; }
  // The colour overlay drawn over the scenes; its opacity is the fade's progress.
  [[nodiscard]] Node* getFadeLayer() const { return overlay_.get(); }
  // True once the incoming scene is the one shown under the overlay.
  [[nodiscard]] bool isShowingInScene() const { return showingIn_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

  // Called by the director when it makes the incoming scene the running one.
  void handOver();

 private:
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  RefPtr<Node> overlay_;
  bool showingIn_ = false;
  bool done_ = false;
  bool handingOver_ = false;
};

}  // namespace eng
