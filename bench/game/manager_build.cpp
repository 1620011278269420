/*
 * Measures the wall time of creating one FloorManager at a time and keeps the first result apart
 * from the mean of the rest. Each build gets its own scenery and floor node, set up before the
 * clock starts, and the manager is released after the clock stops.
 */
#include "manager_build.h"

#include <chrono>

#include "eng/base/autorelease_pool.h"
#include "eng/base/ref_ptr.h"
#include "eng/scene/director.h"
#include "tower/floor_manager.h"

namespace bench {
namespace {

// The three backgrounds the manager scrolls, as bare nodes.
class PlainScenery final : public TowerScenery {
 public:
  PlainScenery()
      : bg_(eng::Node::create()), near_(eng::Node::create()), far_(eng::Node::create()) {}
  [[nodiscard]] eng::Node* getBgNode() const override { return bg_.get(); }
  [[nodiscard]] eng::Node* getDepthBg01() const override { return near_.get(); }
  [[nodiscard]] eng::Node* getDepthBg02() const override { return far_.get(); }
  void playStarRain() override {}
  void setGameRunNodeVisible(bool) override {}

 private:
  // These references keep the nodes alive, since the getters hand out bare pointers.
  eng::RefPtr<eng::Node> bg_;
  eng::RefPtr<eng::Node> near_;
  eng::RefPtr<eng::Node> far_;
};

double timeOneBuild() {
  PlainScenery scenery;
  eng::RefPtr<eng::Node> floorNode = eng::Node::create();
  floorNode->setContentSize(eng::Director::getInstance().getVisibleSize());
  const auto start = std::chrono::steady_clock::now();
  eng::RefPtr<FloorManager> manager = FloorManager::create(1, floorNode.get(), &scenery);
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  // The time is already taken, and the manager goes while its floor node and scenery still exist.
  manager.reset();
  eng::AutoreleasePool::getInstance().drain();
  return took.count();
}

}  // namespace

ManagerBuildTimes timeManagerBuilds(int builds) {
  ManagerBuildTimes times;
  times.firstMicros = timeOneBuild();
  // With 50 builds this sums 49 times and divides by 49.
  for (int i = 1; i < builds; ++i) times.meanMicros += timeOneBuild();
  times.meanMicros /= builds - 1;
  return times;
}

}  // namespace bench
