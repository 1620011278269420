#pragma once
// What the timeline tests share: a running scene on the virtual clock and
// builders of property timelines.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "eng/base/clock.h"
#include "eng/scene/scene.h"
#include "eng/timeline/action_timeline.h"
#include "eng/timeline/property_frames.h"
#include "engine/scene/director_fixture.h"
#include "engine/timeline/tagged_timeline.h"

namespace test {

// A position timeline of the tag through (frame, x) key frames, y = 0.
inline eng::Timeline* positionTimeline(int tag, std::initializer_list<std::pair<int, float>> keys,
                                       int tweenType = 0) {
  eng::Timeline* timeline = eng::Timeline::create();
  timeline->setActionTag(tag);
  timeline->setProperty("Position");
  for (const auto& [index, x] : keys) {
    eng::PositionFrame* frame = eng::PositionFrame::create();
    frame->setFrameIndex(index);
    frame->setPosition({x, 0.0f});
    frame->setTweenType(tweenType);
    timeline->addFrame(frame);
  }
  return timeline;
}

class TimelineFixture : public DirectorFixture {
 protected:
  void SetUp() override {
    DirectorFixture::SetUp();
    scene_ = eng::Scene::create();
    runScene(scene_.get());
    root_ = eng::Node::create();
    scene_->addChild(root_.get());
  }
  void TearDown() override {
    root_.reset();
    scene_.reset();
    DirectorFixture::TearDown();
  }

  // A widget under the root (or under parent) with the animation tag.
  eng::Node* addWidget(int tag, eng::Node* parent = nullptr) {
    eng::Node* node = eng::Node::create();
    node->setTag(tag);
    (parent != nullptr ? parent : root_.get())->addChild(node);
    return node;
  }
  // A timeline of the duration running on the root, not yet playing.
  TaggedTimeline* runTimeline(int duration, std::initializer_list<eng::Timeline*> timelines) {
    TaggedTimeline* action = TaggedTimeline::create();
    action->setDuration(duration);
    for (eng::Timeline* timeline : timelines) action->addTimeline(timeline);
    root_->runAction(action);
    return action;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.advanceSeconds(1.0 / 60.0);
      director().drawFrame(eng::ActionTimeline::kFrameInterval);
    }
  }

  eng::VirtualClock clock_{1'000'000};
  eng::ScopedClock scopedClock_{clock_};
  eng::RefPtr<eng::Scene> scene_;
  eng::RefPtr<eng::Node> root_;
};

}  // namespace test
