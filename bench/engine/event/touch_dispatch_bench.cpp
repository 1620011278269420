// One touch (began + ended) through 1,000 scene-graph listeners on 1,000 nodes
// of the running scene: nobody claims it, or only the last listener in
// dispatch order (the back-most node) does. Also the cost of the first
// dispatch after the tree changed, which re-sorts the listeners.

#include <benchmark/benchmark.h>

#include <vector>

#include "eng/base/autorelease_pool.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/director.h"

namespace {

constexpr int kListeners = 1000;

// A running scene of kListeners nodes in ten rows, each with a listener.
class ListenerScene {
 public:
  explicit ListenerScene(bool lastClaims) {
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    director.setFrameSize({768, 1363});
    director.setDesignResolutionSize(768, 1363, eng::ResolutionPolicy::NO_BORDER);
    eng::EventDispatcher::getInstance().reset();
    scene_ = eng::Scene::create();
    for (int row = 0; row < 10; ++row) {
      eng::Node* rowNode = eng::Node::create();
      scene_->addChild(rowNode, row);
      for (int i = 0; i < kListeners / 10; ++i) {
        eng::Node* node = eng::Node::create();
        rowNode->addChild(node, i % 3);
        nodes_.push_back(node);
      }
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      auto* listener = eng::EventListenerTouchOneByOne::create();
      listener->setSwallowTouches(true);
      // The first node of the first row is drawn first, so it is dispatched to last.
      const bool claims = lastClaims && i == 0;
      listener->onTouchBegan = [claims](eng::Touch*, eng::Event*) { return claims; };
      listener->onTouchEnded = [](eng::Touch*, eng::Event*) {};
      eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener,
                                                                                 nodes_[i]);
    }
    director.runWithScene(scene_);
    director.drawFrame(0.0f);
  }
  ~ListenerScene() {
    eng::EventDispatcher::getInstance().reset();
    eng::Director::getInstance().reset();
    scene_.reset();
    eng::AutoreleasePool::getInstance().drain();
  }
  eng::Node* anyNode() const { return nodes_[nodes_.size() / 2]; }

 private:
  eng::RefPtr<eng::Scene> scene_;
  std::vector<eng::Node*> nodes_;  // owned by the scene
};

void tap(int id) {
  const int ids[] = {id};
  const eng::Vec2 points[] = {{100, 100}};
  auto& dispatcher = eng::EventDispatcher::getInstance();
  dispatcher.dispatchTouches(eng::EventTouch::EventCode::BEGAN, ids, points);
  dispatcher.dispatchTouches(eng::EventTouch::EventCode::ENDED, ids, points);
}

void BM_TouchThroughListeners(benchmark::State& state) {
  ListenerScene scene(state.range(0) != 0);
  tap(0);  // sorts once
  int id = 1;
  for (auto _ : state) tap(id++);
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_TouchThroughListeners)->ArgName("lastClaims")->Arg(0)->Arg(1);

void BM_TouchAfterTreeChange(benchmark::State& state) {
  ListenerScene scene(false);
  int id = 0;
  int z = 0;
  for (auto _ : state) {
    scene.anyNode()->setLocalZOrder(++z % 5);  // forces the re-sort
    tap(id++);
  }
}
BENCHMARK(BM_TouchAfterTreeChange);

}  // namespace
