/*
 * Drives a skeleton node through playing, queueing, stopping, mixing, pausing and seeking, then
 * reads the results back through its track queries, bone positions and listeners. Nodes come from
 * the fixture's addSkeleton, and time moves on only through frames(n), where sixty frames make one
 * second. The expected values therefore follow from frame counts and from the lengths of the
 * animations: "walk" lasts 2 s and "jump" 1 s. The last test compares the ways of creating a node
 * by who owns the parsed data.
 */
#include "ui/zo_skeleton_animation.h"

#include <gtest/gtest.h>

#include "ui/zo_skeleton_fixture.h"

namespace {

using ZoSkeletonAnimationTest = test::ZoSkeletonFixture;

// Track 0 loops while track 1 plays a one-shot with another queued behind it, so the flags of both
// kinds can be compared at the same moments. The checks depend on the running total of frames, 61
// and then 121, so changing one count shifts those after it.
TEST_F(ZoSkeletonAnimationTest, TrackFlagsFollowPlayQueueAndCompletion) {
  ZoSkeletonAnimation* node = addSkeleton();
  // Empty and unknown tracks.
  EXPECT_TRUE(node->isSkeletonAniCompleted(0));
  // A track that was never used answers like an empty one: completed, not looping and without a
  // name. Callers can ask about a track without checking first that it exists.
  EXPECT_TRUE(node->isSkeletonAniCompleted(7));
  EXPECT_FALSE(node->isAnimationLoop(0));
  EXPECT_FALSE(node->isAnimationLoop(7));
  EXPECT_EQ(node->getPlayingAnimationName(0), "");

  node->playAnimation("walk", true, 0);
  node->playAnimation("jump", false, 1);
  // Queued without a delay, "left" waits for "jump" to end. Until then the track's name, loop flag
  // and completion all describe "jump".
  node->addAnimation("left", false, 1);
  EXPECT_TRUE(node->isAnimationLoop(0));
  EXPECT_FALSE(node->isAnimationLoop(1));
  EXPECT_FALSE(node->isSkeletonAniCompleted(1));
  EXPECT_EQ(node->getPlayingAnimationName(1), "jump");

  // 61 frames are about 1.017 s, one frame past the end of "jump", so the switch has happened for
  // certain.
  frames(61);  // jump (1 s) ends; the queued one-shot takes over the track
  EXPECT_EQ(node->getPlayingAnimationName(1), "left");
  // Completion belongs to the entry now playing. The finished "jump" no longer counts once "left"
  // has taken the track.
  EXPECT_FALSE(node->isSkeletonAniCompleted(1));
  frames(60);
  EXPECT_TRUE(node->isSkeletonAniCompleted(1)) << "a one-shot's time reached its end";
  EXPECT_EQ(node->getPlayingAnimationName(0), "walk");
  // 121 frames are about 2.017 s, just over one pass of "walk". Completed and looping can both be
  // true, so completion alone does not mean that a track has stopped.
  EXPECT_TRUE(node->isSkeletonAniCompleted(0)) << "a loop whose first 2 s pass is done";
  EXPECT_TRUE(node->isAnimationLoop(0));

  node->stopAnimation(0);
  EXPECT_TRUE(node->isSkeletonAniCompleted(0));
  EXPECT_FALSE(node->isAnimationLoop(0));
  node->stopAllAnimation();
  // Track 1 still held the finished "left" up to here. A one-shot that reached its end keeps its
  // name until the track is cleared.
  EXPECT_EQ(node->getPlayingAnimationName(1), "");
}

// getAnimationName remembers what was last started on a track, while getPlayingAnimationName
// reports what is there now. The two differ after a stop, when the first keeps its answer and the
// second turns empty.
TEST_F(ZoSkeletonAnimationTest, RecordedNamesAreTheLastStartedPerTrackAndOutliveStop) {
  ZoSkeletonAnimation* node = addSkeleton();
  EXPECT_EQ(node->getAnimationName(0), "");
  node->playAnimation("walk", true, 0);
  // The delay of 0.5 s starts "jump" in the middle of the "walk" loop. Queueing alone records
  // nothing, so the name stays "walk" until the switch takes place.
  node->addAnimation("jump", false, 0, 0.5f);
  node->playAnimation("right", false, 2);
  EXPECT_EQ(node->getAnimationName(0), "walk");
  EXPECT_EQ(node->getAnimationName(2), "right");
  EXPECT_EQ(node->getAnimationName(1), "");

  // 31 frames are about 0.517 s, just past the delay of 0.5 s.
  frames(31);
  EXPECT_EQ(node->getAnimationName(0), "jump");
  node->stopAllAnimation();
  EXPECT_EQ(node->getPlayingAnimationName(0), "");
  EXPECT_EQ(node->getAnimationName(0), "jump");
  EXPECT_EQ(node->getAnimationName(2), "right");
  // An unknown name starts nothing and records nothing.
  EXPECT_EQ(node->playAnimation("fly", true, 0), nullptr);
  // The failed call leaves the earlier record in place instead of clearing it.
  EXPECT_EQ(node->getAnimationName(0), "jump");
}

// The lookup returns the time of the first event that matches, or -1 when the animation, the event
// or the text is not found. Zero is a valid time, as "tick" shows, so callers must test for a
// negative result.
TEST_F(ZoSkeletonAnimationTest, EventTimeLookup) {
  ZoSkeletonAnimation* node = addSkeleton();
  const std::string right = "right";
  const std::string up = "up";
  struct Case {
    const char* animation;
    const char* event;
    // Null accepts an event with any text. For "step" in "walk", null gives 0.5, the text "right"
    // skips on to 1.5, and "up" matches nothing.
    const std::string* text;
    float time;
  };
  const Case cases[] = {
      {"walk", "tick", nullptr, 0.0f},  {"walk", "step", nullptr, 0.5f},
      {"walk", "step", &right, 1.5f},   {"walk", "step", &up, -1.0f},
      {"walk", "jump", nullptr, -1.0f}, {"jump", "step", nullptr, -1.0f},
      {"fly", "step", nullptr, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(node->getAnimationEventTime(c.animation, c.event, c.text), c.time)
        << c.animation << " " << c.event;
  }

  // Limited to one timeline: only the event timeline's index finds it.
  const eng::SkeletonAnimation* walk = node->getAnimation("walk");
  ASSERT_NE(walk, nullptr);
  const auto& timelines = walk->getTimelines();
  for (std::size_t i = 0; i < timelines.size(); ++i) {
    // The index counts all timelines of the animation, not just those with events, so the event
    // timeline is recognised by its address.
    const bool isEvents = timelines[i].get() == walk->getEventTimeline();
    EXPECT_FLOAT_EQ(node->getAnimationEventTime("walk", "step", nullptr, static_cast<int>(i)),
                    isEvents ? 0.5f : -1.0f);
  }
  ASSERT_NE(node->getEvent("step"), nullptr);
  EXPECT_EQ(node->getEvent("step")->stringValue, "left");
  EXPECT_EQ(node->getEvent("none"), nullptr);
}

// A list sets the mix time for both directions of each pair of different names, so three names
// give six entries. An animation followed by itself keeps 0, as does a pair with a name outside
// the list.
TEST_F(ZoSkeletonAnimationTest, MixListCoversEveryOrderedPairAndBlendsThePose) {
  ZoSkeletonAnimation* node = addSkeleton();
  node->setAnimationMix({"left", "right", "jump"}, 0.5f);
  const eng::AnimationStateData& mixes = node->getState().getData();
  const auto mix = [&](const char* from, const char* to) {
    return mixes.getMix(node->getAnimation(from), node->getAnimation(to));
  };
  EXPECT_FLOAT_EQ(mix("left", "right"), 0.5f);
  EXPECT_FLOAT_EQ(mix("right", "left"), 0.5f);
  EXPECT_FLOAT_EQ(mix("jump", "left"), 0.5f);
  EXPECT_FLOAT_EQ(mix("left", "left"), 0.0f);
  EXPECT_FLOAT_EQ(mix("walk", "left"), 0.0f);
  // The form with two names sets one direction, here from "walk" to "left".
  node->setAnimationMix("walk", "left", 0.25f);
  EXPECT_FLOAT_EQ(mix("walk", "left"), 0.25f);

  // Half-way through the mix the root stands between left (-100) and right (+100).
  node->playAnimation("left", true);
  // Nothing played before "left", so there is no pose to blend from and the root already stands at
  // -100.
  frames(6);
  EXPECT_NEAR(node->getBonePosition("root").x, -100, 1e-3);
  node->playAnimation("right", true);
  // 15 frames are 0.25 s of the 0.5 s mix, a weight of one half: -100 + 0.5 * 200 = 0. The next 15
  // frames finish the mix at 100.
  frames(15);
  EXPECT_NEAR(node->getBonePosition("root").x, 0, 1e-3);
  frames(15);
  EXPECT_NEAR(node->getBonePosition("root").x, 100, 1e-3);
}

// Pausing and resuming work on the whole state or on a single entry, and the two speeds multiply.
// The state stays at 2 after resumeAllAnimation, which the later sums must take into account.
TEST_F(ZoSkeletonAnimationTest, PauseResumeAndSeek) {
  ZoSkeletonAnimation* node = addSkeleton();
  eng::TrackEntry* walk = node->playAnimation("walk", true);
  eng::TrackEntry* jump = node->playAnimation("jump", false, 1);
  frames(6);
  node->pauseAllAnimation();
  const float walkTime = walk->getTrackTime();
  frames(6);
  EXPECT_FLOAT_EQ(walk->getTrackTime(), walkTime);
  node->resumeAllAnimation(2);
  frames(6);
  // Six frames at speed 2 are 6 * 2 / 60 = 0.2 s of track time.
  EXPECT_NEAR(walk->getTrackTime(), walkTime + 0.2f, 1e-4);

  node->pauseAnimation(jump);
  const float jumpTime = jump->getTrackTime();
  frames(6);
  EXPECT_FLOAT_EQ(jump->getTrackTime(), jumpTime);
  // The entry's own speed goes back to 1, but the state still runs at 2, so one frame moves the
  // track by 2 / 60 s.
  node->resumeAnimation(jump, 1);
  frames(1);
  EXPECT_GT(jump->getTrackTime(), jumpTime);

  // Seeking the one-shot to its middle lifts the root half-way (plus one frame at the
  // state's time scale 2); it is complete once sought to its end.
  node->seekAnimation(jump, 0.5f);
  frames(1);
  EXPECT_NEAR(node->getBonePosition("root").y, 50 + 100.0f * 2 / 60, 1e-2);
  node->seekAnimation(jump, 1.0f);
  // No frame runs after this seek: completion is worked out from the track time when asked.
  EXPECT_TRUE(node->isSkeletonAniCompleted(1));
}

// The node's listener hears the events of whatever plays, while a track listener hears those of
// its one entry. Both are called for the same entry here, so neither replaces the other.
TEST_F(ZoSkeletonAnimationTest, StateAndTrackListenersHearTheirEvents) {
  ZoSkeletonAnimation* node = addSkeleton();
  std::vector<std::string> shared;
  node->setAnimationListener([&](eng::TrackEntry& entry, eng::AnimationEventType type,
                                 const eng::SkeletonEvent* event, int) {
    // The event pointer is read for the Event type alone, since the other types report a change of
    // the entry and not a keyed event.
    if (type == eng::AnimationEventType::Event) {
      shared.push_back(entry.getAnimation().getName() + ":" + event->stringValue);
    }
  });
  eng::TrackEntry* walk = node->playAnimation("walk", false);
  int completes = 0;
  int disposes = 0;
  node->setTrackListener(
      walk, [&](eng::TrackEntry&, eng::AnimationEventType type, const eng::SkeletonEvent*, int) {
        completes += type == eng::AnimationEventType::Complete ? 1 : 0;
        disposes += type == eng::AnimationEventType::Dispose ? 1 : 0;
      });
  // 121 frames carry the 2 s "walk" just past its end, so its events at 0, 0.5 and 1.5 s and its
  // single completion have all been reported.
  frames(121);
  EXPECT_EQ(shared, (std::vector<std::string>{"walk:", "walk:left", "walk:right"}));
  EXPECT_EQ(completes, 1);
  node->playAnimation("jump", false);  // walk ends and is disposed
  // No mix time is set between the two, so "walk" is let go inside playAnimation, before another
  // frame runs.
  EXPECT_EQ(disposes, 1);
  EXPECT_EQ(node->getAnimationName(0), "jump");
}

TEST_F(ZoSkeletonAnimationTest, CreationFormsAndCascading) {
  ZoSkeletonAnimation* shared = addSkeleton();
  EXPECT_TRUE(shared->isCascadeOpacityEnabled());
  EXPECT_TRUE(shared->isCascadeColorEnabled());
  EXPECT_EQ(ZoBase::nodeZoInstanceType(shared), ZoBase::kSkeleton);

  // A node with its own files parses them for itself and owns the result. It has no shared entry,
  // hence the null getZoSkeletonData and the different data address.
  ZoSkeletonAnimation* own = ZoSkeletonAnimation::createWithOwnFiles(jsonFile_, atlasFile_);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->isOwnsSkeletonData());
  EXPECT_EQ(own->getZoSkeletonData(), nullptr);
  EXPECT_EQ(own->getSkeletonDataFile(), jsonFile_);
  EXPECT_EQ(own->getAtlasFile(), atlasFile_);
  EXPECT_NE(&own->getSkeletonData(), &shared->getSkeletonData());
  EXPECT_TRUE(own->isCascadeOpacityEnabled());

  // Given bare parsed data, the node borrows it: it neither owns the data nor knows the shared
  // entry behind it.
  ZoSkeletonAnimation* raw = ZoSkeletonAnimation::createWithData(&shared->getSkeletonData());
  ASSERT_NE(raw, nullptr);
  EXPECT_FALSE(raw->isOwnsSkeletonData());
  EXPECT_EQ(raw->getZoSkeletonData(), nullptr);

  // Drops the last five characters, the length of ".json". From the bare name the node must reach
  // the same shared entry as the full file name does.
  const std::string base = jsonFile_.substr(0, jsonFile_.size() - 5);
  ZoSkeletonAnimation* byBase = ZoSkeletonAnimation::createWithFile(base);
  ASSERT_NE(byBase, nullptr);
  EXPECT_EQ(byBase->getZoSkeletonData(), shared->getZoSkeletonData());

  EXPECT_EQ(ZoSkeletonAnimation::createWithOwnFiles(jsonFile_ + ".missing", atlasFile_), nullptr);
  // The cast picks the overload for shared entries. A plain nullptr would fit the one for parsed
  // data as well.
  EXPECT_EQ(ZoSkeletonAnimation::createWithData(static_cast<ZoSkeletonData*>(nullptr)), nullptr);
}

}  // namespace
