/*
 * Plays small test animations through an AnimationState and checks both the resulting bone
 * positions and the events a listener receives. The fixture builds the shared skeleton data, a
 * state and a skeleton, and its listener appends each event to one list. Tests start or queue
 * animations on numbered tracks, call play() to advance time in fixed frames, then read bones or
 * query the list. Events come out while time advances, whereas bones change only when the state is
 * applied, so a test that alters the state without playing must call pose() before it reads a
 * bone.
 */
#include "eng/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "support/log_capture.h"

namespace {

using eng::AnimationEventType;
using eng::AnimationState;
using eng::AnimationStateData;
using eng::RefPtr;
using eng::Skeleton;
using eng::TrackEntry;

// One event as a listener saw it.
struct Seen {
  std::string animation;
  AnimationEventType type;
  std::string event;  // name and string value of a SkeletonEvent
  // Copied when the event arrives, because the entry may have been freed by the time a test looks
  // at the list.
  float trackTime;
  // For animation events, the passes finished before this one: 0 in the first pass, 1 in the
  // second.
  int loopCount;
};

class AnimationStateTest : public test::SkeletonTest {
 protected:
  // The listener keeps a pointer to this fixture, which works because the state is a member and
  // goes away with it. An event's text always contains a colon, so "tick" without a string value
  // is stored as "tick:" and is never mistaken for an empty one.
  AnimationStateTest() {
    state_.setListener([this](TrackEntry& entry, AnimationEventType type,
                              const eng::SkeletonEvent* event, int loopCount) {
      seen_.push_back({entry.getAnimation().getName(), type,
                       event != nullptr ? event->data->name + ":" + event->stringValue : "",
                       entry.getTrackTime(), loopCount});
    });
  }

  // Advances in frames of dt and poses the skeleton.
  void play(float seconds, float dt = 0.1f) {
    // The small slack stops rounding from adding a frame when the sum of the steps ends just below
    // the target. A length that is no multiple of dt is rounded up: 4.05 s in steps of 0.1 plays
    // 41 frames, or 4.1 s.
    for (float t = 0; t < seconds - 1e-4f; t += dt) state_.update(dt);
    // Applied once after the last frame, so the poses in between never reach the skeleton.
    pose();
  }
  // Separate from play() so that a cleared track or a changed track time can be shown without
  // moving time on.
  void pose() {
    state_.apply(skeleton_);
    skeleton_.updateWorldTransform();
  }
  float rootX() { return skeleton_.findBone("root")->getX(); }
  float rootY() { return skeleton_.findBone("root")->getY(); }
  float upperRotation() { return skeleton_.findBone("upper")->getRotation(); }
  // An empty animation name counts the events of that type from all animations.
  int count(AnimationEventType type, const std::string& animation = "") const {
    int n = 0;
    for (const Seen& s : seen_)
      n += s.type == type && (animation.empty() || s.animation == animation);
    return n;
  }
  // Lists events in the order of delivery, by their event text if they have one and otherwise by
  // animation name.
  std::vector<std::string> names(AnimationEventType type) const {
    std::vector<std::string> out;
    for (const Seen& s : seen_) {
      if (s.type == type) out.push_back(s.event.empty() ? s.animation : s.event);
    }
    return out;
  }

  // The order of these members matters: each one is built from those above it, the state from its
  // mix data and the skeleton from the shared data.
  RefPtr<eng::SkeletonData> data_ = test::makeSkeletonData();
  RefPtr<AnimationStateData> stateData_ = AnimationStateData::create(data_);
  AnimationState state_{stateData_};
  Skeleton skeleton_{data_};
  std::vector<Seen> seen_;
};

TEST_F(AnimationStateTest, LoopingAnimationPosesAtChosenTimes) {
  ASSERT_NE(state_.setAnimation(0, "walk", true), nullptr);
  // The upper bone turns 0 -> 90 -> 0 degrees over the setup 90 within each 2 s pass.
  const struct {
    // Seconds since the row before, not since the start: the rows stand at 0.5, 1.0, 1.5, 2.25 and
    // 3.25 s.
    float after;
    float rotation;
  } poses[] = {{0.5f, 135}, {0.5f, 180}, {0.5f, 135}, {0.75f, 112.5f}, {1.0f, 157.5f}};
  for (const auto& p : poses) {
    play(p.after, 0.05f);
    // At 2.25 s the second pass is 0.25 s in, a quarter of the way up, so 90 + 22.5 = 112.5.
    EXPECT_NEAR(upperRotation(), p.rotation, 0.05)
        << "track time " << state_.getCurrent(0)->getTrackTime();
  }
  EXPECT_TRUE(state_.getCurrent(0)->getLoop());
  // Track time runs on through the loops while animation time wraps: 3.25 s less one pass of 2 s
  // is 1.25 s.
  EXPECT_NEAR(state_.getCurrent(0)->getAnimationTime(), 1.25f, 1e-3);
}

TEST_F(AnimationStateTest, OneShotHoldsItsLastPoseAndCompletesOnce) {
  TrackEntry* jump = state_.setAnimation(0, "jump", false);
  play(0.5f);
  EXPECT_NEAR(rootY(), 50, 1e-3);
  EXPECT_FALSE(jump->isComplete());
  // Brings the track to 2 s, twice the jump's length. The root stays at 100 and Complete is not
  // repeated.
  play(1.5f);
  EXPECT_NEAR(rootY(), 100, 1e-3);
  EXPECT_TRUE(jump->isComplete());
  EXPECT_EQ(state_.getCurrent(0), jump);
  EXPECT_EQ(count(AnimationEventType::Complete), 1);
  // Finishing does not end an entry: with nothing queued behind it, the jump stays current and
  // keeps posing the skeleton.
  EXPECT_EQ(count(AnimationEventType::End), 0);
}

TEST_F(AnimationStateTest, MixingHalfwayBlendsBothPoses) {
  ASSERT_TRUE(stateData_->setMix("left", "right", 0.4f));
  state_.setAnimation(0, "left", true);
  play(0.1f);
  EXPECT_NEAR(rootX(), -100, 1e-3);
  EXPECT_NEAR(upperRotation(), 120, 1e-3);
  TrackEntry* right = state_.setAnimation(0, "right", true);
  EXPECT_FLOAT_EQ(right->getMixDuration(), 0.4f);
  ASSERT_NE(right->getMixingFrom(), nullptr);
  // 0.2 s into a mix of 0.4 s is one half: x lies midway between -100 and 100, and the rotation
  // keeps half of its 30 degrees over the setup pose, 90 + 15 = 105.
  play(0.2f);
  // Half way: the shared translation is between both; the rotation only "left" keys eases
  // half way back to the setup pose.
  EXPECT_NEAR(rootX(), 0, 1e-3);
  EXPECT_NEAR(upperRotation(), 105, 1e-3);
  // Interrupt comes when the new animation takes over, but End waits until the old one has stopped
  // contributing to the mix.
  EXPECT_EQ(count(AnimationEventType::Interrupt, "left"), 1);
  EXPECT_EQ(count(AnimationEventType::End, "left"), 0);
  // Now 0.5 s in, past the 0.4 s mix: the old entry is let go and reported with End and Dispose,
  // once each.
  play(0.3f);
  EXPECT_NEAR(rootX(), 100, 1e-3);
  EXPECT_NEAR(upperRotation(), 90, 1e-3);
  EXPECT_EQ(right->getMixingFrom(), nullptr);
  EXPECT_EQ(count(AnimationEventType::End, "left"), 1);
  EXPECT_EQ(count(AnimationEventType::Dispose, "left"), 1);
}

TEST_F(AnimationStateTest, DefaultMixAndNamedPairs) {
  stateData_->setDefaultMix(0.25f);
  ASSERT_TRUE(stateData_->setMix("walk", "jump", 0.5f));
  const eng::SkeletonData& data = *data_;
  EXPECT_FLOAT_EQ(stateData_->getMix(data.findAnimation("walk"), data.findAnimation("jump")), 0.5f);
  // A pair has a direction: jump to walk was not set, so it falls back to the default of 0.25.
  EXPECT_FLOAT_EQ(stateData_->getMix(data.findAnimation("jump"), data.findAnimation("walk")),
                  0.25f);
  // With no animation to come from there is nothing to blend, so the default mix does not apply.
  EXPECT_FLOAT_EQ(stateData_->getMix(nullptr, data.findAnimation("walk")), 0);
  test::LogCapture log;
  EXPECT_FALSE(stateData_->setMix("walk", "fly", 1));
  EXPECT_EQ(log.count("no animation fly"), 1);
}

TEST_F(AnimationStateTest, EventsFireOncePerLoopAtTheirTime) {
  state_.setAnimation(0, "walk", true);
  // Start is delivered by setAnimation itself, before any time has passed.
  EXPECT_EQ(count(AnimationEventType::Start), 1);
  play(4.05f, 0.1f);
  EXPECT_EQ(names(AnimationEventType::Event),
            (std::vector<std::string>{"tick:", "step:left", "step:right", "tick:", "step:left",
                                      "step:right", "tick:"}));
  for (const Seen& s : seen_) {
    if (s.type != AnimationEventType::Event) continue;
    // Where the key lies within one 2 s pass. The second "step:right", with a loop count of 1, is
    // then due at 1.5 + 2 = 3.5 s of track time.
    const float keyTime = s.event == "tick:" ? 0 : (s.event == "step:left" ? 0.5f : 1.5f);
    const float passTime = keyTime + 2.0f * static_cast<float>(s.loopCount);
    // Fired in the first frame that reached the key.
    EXPECT_GE(s.trackTime, passTime - 1e-4f) << s.event;
    // One frame of 0.1 s is the latest an event may come after its key; the extra 1e-4 allows for
    // rounding.
    EXPECT_LE(s.trackTime, passTime + 0.1f + 1e-4f) << s.event;
  }
  // The passes end at 2 s and 4 s, and the 4.1 s played reaches both.
  EXPECT_EQ(count(AnimationEventType::Complete), 2);
  EXPECT_EQ(seen_.back().type, AnimationEventType::Event);  // the second pass's tick
}

TEST_F(AnimationStateTest, QueuedAnimationStartsAfterTheEndOrTheDelay) {
  TrackEntry* jump = state_.setAnimation(0, "jump", false);
  // A delay of 0 asks the state to work out the start from the entry before it.
  TrackEntry* walk = state_.addAnimation(0, "walk", true, 0);
  EXPECT_FLOAT_EQ(walk->getDelay(), 1);  // the end of the jump, no mix
  play(0.9f);
  EXPECT_EQ(state_.getCurrent(0), jump);
  play(0.2f);
  ASSERT_EQ(state_.getCurrent(0), walk);
  // The switch falls inside a frame: 1.1 s played less the delay of 1 s leaves 0.1 s, which the
  // new entry has to be given and not lose.
  EXPECT_NEAR(walk->getTrackTime(), 0.1f, 1e-4);
  EXPECT_EQ(names(AnimationEventType::Start), (std::vector<std::string>{"jump", "walk"}));
  EXPECT_EQ(count(AnimationEventType::End, "jump"), 1);

  // A positive delay is taken as given and counts from the start of the walk, which is already 0.1
  // s in: 0.2 s is too early, 0.4 s is past it.
  TrackEntry* left = state_.addAnimation(0, "left", false, 0.3f);
  play(0.1f);
  EXPECT_EQ(state_.getCurrent(0), walk);
  play(0.2f);
  EXPECT_EQ(state_.getCurrent(0), left);
}

TEST_F(AnimationStateTest, QueueAfterALoopWaitsForTheEndOfThePassLessTheMix) {
  ASSERT_TRUE(stateData_->setMix("walk", "jump", 0.5f));
  state_.setAnimation(0, "walk", true);
  play(2.5f);
  TrackEntry* jump = state_.addAnimation(0, "jump", false, 0);
  // The delay is measured from the start of the walk, so it is 4 - 0.5 = 3.5 s, although 2.5 s
  // have already gone by.
  EXPECT_NEAR(jump->getDelay(), 3.5f, 1e-4);  // the second pass ends at 4 s
}

TEST_F(AnimationStateTest, DelayOnAnEmptyTrackHoldsTheStart) {
  // With nothing to wait behind, the entry becomes current at once but neither poses nor reports
  // Start until its delay has passed. Using track 1 makes the track count 2 although track 0 is
  // empty.
  TrackEntry* jump = state_.addAnimation(1, "jump", false, 0.5f);
  EXPECT_EQ(state_.getCurrent(1), jump);
  EXPECT_EQ(state_.getTrackCount(), 2);
  play(0.3f);
  EXPECT_EQ(count(AnimationEventType::Start), 0);
  EXPECT_NEAR(rootY(), 0, 1e-4);
  play(0.5f);
  EXPECT_EQ(count(AnimationEventType::Start), 1);
  // 0.8 s played less the 0.5 s delay leaves 0.3 s of the jump, so the root is at 30.
  EXPECT_NEAR(rootY(), 30, 1e-3);
}

TEST_F(AnimationStateTest, ClearingEndsCurrentAndDropsTheQueue) {
  state_.setAnimation(0, "walk", true);
  state_.addAnimation(0, "jump", false, 1);
  state_.setAnimation(2, "right", true);
  play(0.2f);
  state_.clearTrack(0);
  EXPECT_EQ(state_.getCurrent(0), nullptr);
  EXPECT_EQ(count(AnimationEventType::End, "walk"), 1);
  // The queued jump never started, so it gets a Dispose without a Start.
  EXPECT_EQ(count(AnimationEventType::Dispose, "jump"), 1);
  EXPECT_EQ(count(AnimationEventType::Start, "jump"), 0);
  pose();
  EXPECT_NEAR(upperRotation(), 90, 1e-4);  // back to the setup pose
  state_.clearTracks();
  EXPECT_EQ(state_.getCurrent(2), nullptr);
  EXPECT_EQ(count(AnimationEventType::End, "right"), 1);
  state_.clearTrack(7);  // never used: nothing happens
}

TEST_F(AnimationStateTest, TimeScalesAndSeeking) {
  TrackEntry* jump = state_.setAnimation(0, "jump", false);
  // The entry's own scale: 0.25 s played at double speed is 0.5 s of the jump, half of its height.
  jump->setTimeScale(2);
  play(0.25f, 0.05f);
  EXPECT_NEAR(rootY(), 50, 1e-3);
  // The state's scale acts on top of the entry's, so zero freezes the track whatever the entry's
  // speed.
  state_.setTimeScale(0);
  play(1);
  EXPECT_NEAR(rootY(), 50, 1e-3);
  state_.setTimeScale(1);
  // Seeking sets the time directly and pose() shows it without an update: 0.8 s gives a height of
  // 80.
  jump->setTrackTime(0.8f);
  pose();
  EXPECT_NEAR(rootY(), 80, 1e-3);
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateWhileTheyRun) {
  int completions = 0;
  TrackEntry* jump = state_.setAnimation(0, "jump", false);
  // This listener belongs to the jump entry alone; the fixture's listener goes on recording beside
  // it, as the Dispose count at the end shows.
  jump->setListener([&](TrackEntry&, AnimationEventType type, const eng::SkeletonEvent*, int) {
    if (type != AnimationEventType::Complete) return;
    ++completions;
    state_.clearTrack(0);  // frees this very entry once the events are delivered
    state_.setAnimation(0, "walk", true);
  });
  // The jump completes at 1.0 s, so the remaining frames run with the walk that the listener
  // started. The jump pointer must not be used after this.
  play(1.2f);
  EXPECT_EQ(completions, 1);
  ASSERT_NE(state_.getCurrent(0), nullptr);
  EXPECT_EQ(state_.getCurrent(0)->getAnimation().getName(), "walk");
  EXPECT_EQ(count(AnimationEventType::Dispose, "jump"), 1);
}

TEST_F(AnimationStateTest, SlotTimelinesSwitchAttachmentAndColour) {
  state_.setAnimation(0, "right", false);
  play(0.2f);
  // The pointer is fetched once and read after both plays, since applying the state changes the
  // skeleton's own slot.
  const eng::Slot* hand = skeleton_.findSlot("hand");
  EXPECT_EQ(hand->getAttachment()->getName(), "blue");
  EXPECT_NEAR(hand->getColor().r, 0.8f, 1e-3);
  EXPECT_NEAR(hand->getColor().b, 0.2f, 1e-3);
  play(0.4f);
  EXPECT_EQ(hand->getAttachment()->getName(), "fist");
}

TEST_F(AnimationStateTest, UnknownAnimationGivesNullAndALogLine) {
  test::LogCapture log;
  EXPECT_EQ(state_.setAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(state_.addAnimation(0, "fly", true, 0), nullptr);
  // One log line for each of the two calls; the negative track index is tried only after this
  // count.
  EXPECT_EQ(log.count("no animation fly"), 2);
  EXPECT_EQ(state_.setAnimation(-1, "walk", true), nullptr);
  EXPECT_EQ(state_.getCurrent(-1), nullptr);
}

}  // namespace
