// Cost of the layout timeline: one frame of a looping timeline that animates
// many widgets (position, scale and opacity each), and the clone-and-bind that
// every play of a layout animation does. Heap allocations are reported per
// iteration.

#include <benchmark/benchmark.h>

#include "eng/base/autorelease_pool.h"
#include "eng/scene/node.h"
#include "eng/timeline/action_timeline.h"
#include "eng/timeline/property_frames.h"
#include "engine/timeline/tagged_timeline.h"
#include "support/allocation_counter.h"

namespace {

// Step passed to the looping timeline, in seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Builds one timeline with value a at frame 0, b at frame 30 and a again at frame 60. Start and
// end match, so a loop has no jump. The tag names the child that the timeline animates; Kind must
// accept a T in setValue().
template <class Kind, class T>
eng::Timeline* threeKeys(int tag, const T& a, const T& b) {
  eng::Timeline* timeline = eng::Timeline::create();
  timeline->setActionTag(tag);
  for (const auto& [index, value] : {std::pair{0, a}, std::pair{30, b}, std::pair{60, a}}) {
    Kind* frame = Kind::create();
    frame->setFrameIndex(index);
    frame->setValue(value);
    timeline->addFrame(frame);
  }
  return timeline;
}

// A root with `widgets` children (tags 1..n) and a 60-frame timeline moving,
// scaling and fading each of them.
struct Layout {
  explicit Layout(int widgets)
      : root(eng::Node::create()), timeline(test::TaggedTimeline::create()) {
    timeline->setDuration(60);
    // Each widget gets three timelines of three keys: 1000 widgets make 3000 timelines and 9000
    // key frames.
    for (int tag = 1; tag <= widgets; ++tag) {
      eng::Node* widget = eng::Node::create();
      widget->setTag(tag);
      root->addChild(widget);
      timeline->addTimeline(
          threeKeys<eng::PositionFrame>(tag, eng::Vec2(0, 0), eng::Vec2(100, 50)));
      timeline->addTimeline(threeKeys<eng::ScaleFrame>(tag, eng::Vec2(1, 1), eng::Vec2(2, 2)));
      // The braces with a type make T deduce as std::uint8_t, where plain literals would give int.
      timeline->addTimeline(threeKeys<eng::AlphaFrame>(tag, std::uint8_t{255}, std::uint8_t{0}));
    }
    // Clears the pool before measuring; root and timeline survive through their RefPtr members.
    eng::AutoreleasePool::getInstance().drain();
  }
  eng::RefPtr<eng::Node> root;
  eng::RefPtr<test::TaggedTimeline> timeline;
};

// before must be read after the setup, so that building the layout is not counted.
void reportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] = static_cast<double>(bench::allocationCount() - before) /
                                  static_cast<double>(state.iterations());
}

void BM_LoopingTimelineFrame(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  layout.timeline->startWithTarget(layout.root.get());
  // Looping keeps the timeline playing however many iterations the library chooses to run.
  layout.timeline->gotoFrameAndPlay(0, true);
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    layout.timeline->step(kFrame);
    // Reads an animated value back so the work of step() has a visible use; it needs at least one
    // widget.
    benchmark::DoNotOptimize(layout.root->getChildren().front()->getPosition());
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Stops while both the timeline and its target are still alive.
  layout.timeline->stop();
}
BENCHMARK(BM_LoopingTimelineFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CloneAndBind(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    // The RefPtr keeps the clone alive through the drain below and drops it at the end of the
    // iteration.
    eng::RefPtr<eng::ActionTimeline> clone = layout.timeline->clone();
    clone->startWithTarget(layout.root.get());
    clone->gotoFrameAndPlay(0, false);
    clone->stop();
    // Drained in every iteration so autoreleased objects do not pile up over the run; this cost is
    // part of the measured time.
    eng::AutoreleasePool::getInstance().drain();
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_CloneAndBind)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
