/*
 * Reads skeleton JSON and checks both sides of the result: the data that comes back and what is
 * logged. The successful reads compare parsed bones, slots, skins, events and animations with the
 * text they came from, much of it the shared fixture text. The failing reads expect a null result,
 * with the reason kept in the reader's getError. The fixture drains the autorelease pool after
 * each test.
 */
#include "eng/skeleton/skeleton_json.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_test_support.h"
#include "support/log_capture.h"

namespace {

using eng::RefPtr;
using eng::SkeletonData;
using eng::SkeletonJson;

using SkeletonJsonTest = test::SkeletonTest;

TEST_F(SkeletonJsonTest, ReadsBonesSlotsSkinsEventsAndAnimations) {
  const RefPtr<SkeletonData> data = test::makeSkeletonData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->getInfo().hash, "test");
  EXPECT_FLOAT_EQ(data->getInfo().height, 80);
  ASSERT_EQ(data->getBones().size(), 3u);
  // Bones keep the order of the file and name their parent by index: "lower" is 2 and its parent
  // "upper" is 1.
  const eng::BoneData& lower = data->getBones()[2];
  EXPECT_EQ(lower.parent, 1);
  EXPECT_FLOAT_EQ(lower.x, 50);
  EXPECT_FLOAT_EQ(lower.rotation, -90);
  EXPECT_FLOAT_EQ(lower.scaleX, 2);
  // The file gives "lower" only a scaleX, so scaleY must come out as 1, not 0.
  EXPECT_FLOAT_EQ(lower.scaleY, 1);

  ASSERT_EQ(data->getSlots().size(), 2u);
  const eng::SlotData& hand = data->getSlots()[1];
  EXPECT_EQ(hand.bone, 2);
  EXPECT_EQ(hand.attachmentName, "blue");
  // The colour "ffffff80" ends in the alpha byte: hex 80 is 128, so alpha is 128 / 255.
  EXPECT_NEAR(hand.color.a, 128.0f / 255, 1e-6);

  ASSERT_NE(data->getDefaultSkin(), nullptr);
  // A skin looks attachments up by slot index and name together; 1 is the "hand" slot.
  const eng::RegionAttachment* fist = data->getDefaultSkin()->getAttachment(1, "fist");
  ASSERT_NE(fist, nullptr);
  EXPECT_EQ(fist->getPath(), "red");  // the older "name" of the region
  EXPECT_FLOAT_EQ(fist->getPlacement().width, 4);
  EXPECT_NE(data->findSkin("gloves"), nullptr);

  const eng::SkeletonEventData* step = data->findEvent("step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->intValue, 1);
  EXPECT_EQ(step->stringValue, "left");

  const eng::SkeletonAnimation* walk = data->findAnimation("walk");
  ASSERT_NE(walk, nullptr);
  // The last rotate key, at 2 s, sets the duration; the last event comes earlier, at 1.5 s.
  EXPECT_FLOAT_EQ(walk->getDuration(), 2);
  ASSERT_NE(walk->getEventTimeline(), nullptr);
  const auto& events = walk->getEventTimeline()->getEvents();
  ASSERT_EQ(events.size(), 3u);
  // The third key brings its own int and string, which win over the 1 and "left" of the event
  // "step".
  EXPECT_EQ(events[2].intValue, 2);
  EXPECT_EQ(events[2].stringValue, "right");
  EXPECT_FLOAT_EQ(events[1].floatValue, 0);
  const std::string right = "right";
  EXPECT_FLOAT_EQ(walk->findEventTime("step"), 0.5f);
  // The key at 0.5 s gives no string and so carries the event's "left"; asking for "right" passes
  // over it to 1.5 s.
  EXPECT_FLOAT_EQ(walk->findEventTime("step", &right), 1.5f);
  // "jump" is an animation in this data, not an event, and -1 stands for no match.
  EXPECT_FLOAT_EQ(walk->findEventTime("jump"), -1);
  EXPECT_EQ(data->findAnimation("run"), nullptr);
}

TEST_F(SkeletonJsonTest, ReadsTheNewerSkinListAndScalesLengths) {
  SkeletonJson reader(test::makeAtlas());
  // The scale must be set before the read. It doubles lengths: x 3 becomes 6 and the region height
  // 6 becomes 12.
  reader.setScale(2);
  const RefPtr<SkeletonData> data = reader.readSkeletonData(R"({
    "skeleton": {"version": "4.1.17"},
    "bones": [{"name": "root", "x": 3}],
    "slots": [{"name": "s", "bone": "root", "attachment": "a", "blend": "additive"}],
    "skins": [{"name": "default", "attachments": {"s": {"a": {"path": "red", "width": 5, "height": 6}}}},
              {"name": "empty"}]
  })",
                                                            "newer.json");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->getInfo().version, "4.1.17");
  EXPECT_FLOAT_EQ(data->getBones()[0].x, 6);
  EXPECT_EQ(data->getSlots()[0].blendMode, eng::SlotBlendMode::Additive);
  // A skin without attachments still counts.
  ASSERT_EQ(data->getSkins().size(), 2u);
  const eng::RegionAttachment* a = data->getDefaultSkin()->getAttachment(0, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getPath(), "red");
  EXPECT_FLOAT_EQ(a->getPlacement().height, 12);
}

// Numbers beyond int or float read as the default with one line each, in the setup's events
// and in the animations' event keys and curves.
TEST_F(SkeletonJsonTest, NumbersOutOfRangeGiveTheDefaultAndOneLine) {
  test::LogCapture log;
  const RefPtr<SkeletonData> data = test::makeSkeletonData(R"({
    "bones": [{"name": "r", "x": 1e300}],
    "events": {"boom": {"int": 1e300}, "edge": {"int": 2147483647, "float": -3e38}},
    "animations": {"a": {
      "bones": {"r": {"rotate": [{"time": 0, "angle": 0, "curve": [1e300, 0, 1, 1]},
                                 {"time": 1, "angle": 90}]}},
      "events": [{"time": 0, "name": "boom", "int": -2147483649}, {"time": 1, "name": "edge"}]}}
  })");
  ASSERT_NE(data, nullptr);
  // The four lines are the bone's x, the int of "boom", the curve's 1e300 and the key's
  // -2147483649, one below the smallest int. The values of "edge" lie just inside their ranges and
  // log nothing.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_FLOAT_EQ(data->getBones()[0].x, 0);
  EXPECT_EQ(data->findEvent("boom")->intValue, 0);
  EXPECT_EQ(data->findEvent("edge")->intValue, 2147483647);
  EXPECT_FLOAT_EQ(data->findEvent("edge")->floatValue, -3e38f);
  const auto& events = data->findAnimation("a")->getEventTimeline()->getEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].intValue, 0);
  // This key has no int of its own and takes the 2147483647 of its event.
  EXPECT_EQ(events[1].intValue, 2147483647);
}

TEST_F(SkeletonJsonTest, MalformedSkeletonGivesNullAndOneLogLine) {
  // Each text is wrong in one way; "message" is the part of the error that must appear, and "what"
  // names the case when a check fails.
  const struct {
    const char* what;
    const char* json;
    const char* message;
  } cases[] = {
      {"not JSON", "{\"bones\": [", "not JSON"},
      {"not an object", "[1, 2]", "not a skeleton object"},
      {"parent after child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
       "bone a before its parent"},
      {"slot on a missing bone",
       R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "x"}]})",
       "slot s on unknown bone x"},
      {"region missing from the atlas",
       R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}],
           "skins": {"default": {"s": {"a": {"width": 1}}}}})",
       "no atlas region a"},
      {"number that is text", R"({"bones": [{"name": "r", "x": "left"}]})", "type must be number"},
      {"bad colour",
       R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "red"}]})",
       "bad colour red"},
      {"animation of a missing bone",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"bones": {"x": {"rotate": []}}}}})",
       "animation of unknown bone x"},
      {"key of a missing event",
       R"({"bones": [{"name": "r"}], "animations": {"a": {"events": [{"name": "boom"}]}}})",
       "key of unknown event boom"},
  };
  for (const auto& c : cases) {
    // A new capture and a new reader for each case keep lines and errors of earlier cases out of
    // the counts.
    test::LogCapture log;
    SkeletonJson reader(test::makeAtlas());
    EXPECT_EQ(reader.readSkeletonData(c.json, "bad.json"), nullptr) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    // The name passed to the reader must stand in front of the message, so that the log tells
    // which skeleton failed.
    EXPECT_EQ(log.count("bad.json: "), 1) << c.what;
    EXPECT_NE(reader.getError().find(c.message), std::string::npos)
        << c.what << ": " << reader.getError();
  }
  test::LogCapture log;
  SkeletonJson reader(test::makeAtlas());
  EXPECT_EQ(reader.readSkeletonDataFile("no/such/skeleton.json"), nullptr);
  EXPECT_EQ(log.count("no/such/skeleton.json: no such file"), 1);
  // A reader may be built without an atlas; reading with it must give null.
  SkeletonJson withoutAtlas(nullptr);
  EXPECT_EQ(withoutAtlas.readSkeletonData("{}", "x.json"), nullptr);
}

}  // namespace
