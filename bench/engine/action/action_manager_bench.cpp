// Cost of one ActionManager update with many running actions, per update and
// per action (items per second).

#include <benchmark/benchmark.h>

#include <vector>

#include "eng/action/action_manager.h"
#include "eng/action/action_target.h"
#include "eng/action/ease_actions.h"
#include "eng/action/move_actions.h"
#include "eng/action/repeat.h"
#include "eng/action/sequence.h"
#include "eng/action/transform_actions.h"
#include "eng/base/autorelease_pool.h"
#include "eng/base/ref_ptr.h"

namespace {

// The least a node does: store the values.
struct PlainTarget : eng::ActionTarget {
  [[nodiscard]] eng::Vec2 getPosition() const override { return position; }
  void setPosition(const eng::Vec2& p) override { position = p; }
  [[nodiscard]] float getScaleX() const override { return scaleX; }
  [[nodiscard]] float getScaleY() const override { return scaleY; }
  void setScaleX(float s) override { scaleX = s; }
  void setScaleY(float s) override { scaleY = s; }
  [[nodiscard]] float getRotation() const override { return rotation; }
  void setRotation(float degrees) override { rotation = degrees; }
  [[nodiscard]] float getSkewX() const override { return 0.0f; }
  [[nodiscard]] float getSkewY() const override { return 0.0f; }
  void setSkewX(float) override {}
  void setSkewY(float) override {}
  [[nodiscard]] std::uint8_t getOpacity() const override { return 255; }
  void setOpacity(std::uint8_t) override {}
  [[nodiscard]] eng::Color3B getColor() const override { return eng::Color3B::WHITE; }
  void setColor(const eng::Color3B&) override {}
  [[nodiscard]] bool isVisible() const override { return true; }
  void setVisible(bool) override {}
  void removeFromParentAndCleanup(bool) override {}

  eng::Vec2 position;
  float scaleX = 1.0f, scaleY = 1.0f, rotation = 0.0f;
};

constexpr int kTargets = 10000;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<eng::RefPtr<PlainTarget>> makeTargets(int count) {
  std::vector<eng::RefPtr<PlainTarget>> targets;
  for (int i = 0; i < count; ++i) {
    auto* target = new PlainTarget();
    targets.emplace_back(target);
    target->release();
  }
  return targets;
}

template <class MakeAction>
void runUpdates(benchmark::State& state, MakeAction makeAction) {
  auto targets = makeTargets(kTargets);
  eng::ActionManager manager;
  for (auto& target : targets) manager.addAction(makeAction(), target, false);
  eng::AutoreleasePool::getInstance().drain();
  manager.update(kFrame);
  for (auto _ : state) {
    manager.update(kFrame);
    benchmark::DoNotOptimize(targets.front()->position);
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
  state.counters["actions"] = static_cast<double>(manager.getNumberOfRunningActions());
}

// One MoveBy on each of 10,000 targets; long enough never to finish.
void BM_MoveByOn10000Targets(benchmark::State& state) {
  runUpdates(state, [] { return eng::MoveBy::create(1e6f, {100.0f, 50.0f}); });
}
BENCHMARK(BM_MoveByOn10000Targets)->Unit(benchmark::kMicrosecond);

// A forever-repeated eased sequence (move and rotate) on each of 10,000 targets.
void BM_EasedSequenceOn10000Targets(benchmark::State& state) {
  runUpdates(state, [] {
    return eng::RepeatForever::create(eng::Sequence::create(
        eng::EaseInOut::create(eng::MoveBy::create(0.5f, {10.0f, 0.0f}), 2.0f),
        eng::EaseSineOut::create(eng::RotateBy::create(0.5f, 90.0f))));
  });
}
BENCHMARK(BM_EasedSequenceOn10000Targets)->Unit(benchmark::kMicrosecond);

// 10,000 one-frame actions added and finished every update: the cost of churn.
void BM_AddAndFinish10000Actions(benchmark::State& state) {
  auto targets = makeTargets(kTargets);
  eng::ActionManager manager;
  for (auto _ : state) {
    for (auto& target : targets) {
      manager.addAction(eng::MoveTo::create(0.0f, {1.0f, 1.0f}), target, false);
    }
    manager.update(kFrame);
    eng::AutoreleasePool::getInstance().drain();
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_AddAndFinish10000Actions)->Unit(benchmark::kMicrosecond);

// 10,000 running targets, the first of which starts over every update: its place goes to
// the back, so every target behind it moves up one place (the cost of the stable order).
void BM_RestartTheFirstOf10000Targets(benchmark::State& state) {
  auto targets = makeTargets(kTargets);
  eng::ActionManager manager;
  for (auto& target : targets) {
    manager.addAction(eng::MoveBy::create(1e6f, {1.0f, 0.0f}), target, false);
  }
  std::size_t next = 0;
  for (auto _ : state) {
    PlainTarget* first = targets[next];
    next = (next + 1) % targets.size();
    manager.removeAllActionsFromTarget(first);
    manager.addAction(eng::MoveBy::create(1e6f, {1.0f, 0.0f}), first, false);
    manager.update(kFrame);
    eng::AutoreleasePool::getInstance().drain();
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_RestartTheFirstOf10000Targets)->Unit(benchmark::kMicrosecond);

}  // namespace
