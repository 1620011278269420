/*
 * Feeds layout JSON to readZoActionTimeline and checks the timeline that comes back. One test
 * plays the real loading screen's animation on a widget, tied to its timelines by the action tag;
 * the others use small hand-written contents and look at the frames directly. Together they fix
 * the reader's contract: a missing or non-positive duration quietly gives no timeline, absent keys
 * take defaults, unknown properties are skipped without a word, and malformed values cost one log
 * line for the whole read while the usable rest is kept.
 */
#include "ui/zo_timeline_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "eng/timeline/event_frame.h"
#include "eng/timeline/inner_action_frame.h"
#include "eng/timeline/property_frames.h"
#include "eng/timeline/texture_frame.h"
#include "support/log_capture.h"
#include "ui/ui_fixture.h"

namespace {

using nlohmann::json;

// Throws on text that is not JSON, so the malformed cases below are all valid JSON whose content
// has the wrong type or range.
json contentOf(const std::string& text) { return json::parse(text); }

// A content object with the one timeline.
json withTimeline(int duration, const json& timeline) {
  // json::array makes it explicit that the one timeline stands in a list, which the reader expects
  // even for a single entry.
  return {{"Animation",
           {{"Duration", duration}, {"Speed", 1.0}, {"Timelines", json::array({timeline})}}}};
}

class ZoTimelineReaderTest : public test::UiFixture {
 protected:
  // A framework widget of the animation tag under a fresh layout stand-in.
  test::ZoTestNode* widget(int tag) {
    // The layout is made with the first widget and shared by later ones, so an action run on it
    // can reach them all. It stays null in tests that ask for no widget.
    if (layout_ == nullptr) layout_ = addNode(0, 0);
    test::ZoTestNode* node = addNode(0, 0, layout_);
    node->setAnimationActionTag(tag);
    return node;
  }
  test::ZoTestNode* layout_ = nullptr;
};

TEST_F(ZoTimelineReaderTest, TheLoadingScreensTimelineLoopsItsRange) {
  std::ifstream file(TOVIRA_ASSET_ROOT "/game/json/loading.json");
  // With exceptions off, a missing or broken file gives a discarded value, which fails the check
  // below instead of throwing.
  const json layout = json::parse(file, nullptr, false);
  ASSERT_FALSE(layout.is_discarded());
  eng::RefPtr<ZoActionTimeline> timeline = readZoActionTimeline(layout["Content"]["Content"]);
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->getDuration(), 60);
  ASSERT_NE(timeline->getAnimationInfo("aniLoading"), nullptr);
  EXPECT_EQ(timeline->getAnimationInfo("aniLoading")->endIndex, 60);

  // The widget carries a tag used in the file and must be in place before the clone runs, as the
  // timelines find their node by it.
  test::ZoTestNode* icon = widget(1102);
  // What was read serves as the pattern, and a clone of it is played, so this covers cloning as
  // well as reading.
  ZoActionTimeline* clone = timeline->clone();
  layout_->runAction(clone);
  clone->play("aniLoading", true);
  // 60 frames complete the range and 15 more lead into the second round, so the values below are
  // those of frame 15. Without looping the animation would have stopped at 60.
  frames(75);  // one round and a quarter
  EXPECT_FLOAT_EQ(icon->getPositionY(), 775.0f);
  EXPECT_FLOAT_EQ(icon->getRotationSkewX(), 0.0f);
  EXPECT_TRUE(clone->isPlaying());
}

TEST_F(ZoTimelineReaderTest, ReadsEveryPropertyKind) {
  const json content = contentOf(R"({
    "Animation": {"Duration": 30, "Speed": 2, "Timelines": [
      {"ActionTag": 5, "Property": "VisibleForFrame", "Frames": [{"FrameIndex": 3, "Value": false}]},
      {"ActionTag": 5, "Property": "Position", "Frames": [{"FrameIndex": 1, "X": 4.5, "Y": -2}]},
      {"ActionTag": 5, "Property": "Scale", "Frames": [{"X": 2, "Y": 3}]},
      {"ActionTag": 5, "Property": "RotationSkew", "Frames": [{"X": 10, "Y": 20}]},
      {"ActionTag": 5, "Property": "CColor", "Frames": [{"Color": {"R": 1, "G": 2, "B": 3}}]},
      {"ActionTag": 5, "Property": "FrameEvent", "Frames": [{"Value": "boom"}]},
      {"ActionTag": 5, "Property": "FileData", "Frames": [{"TextureFile": {"Path": "a.png", "Plist": "s.plist", "Type": "PlistSubImage"}}]},
      {"ActionTag": 5, "Property": "Alpha", "Frames": [{"Value": 128}]},
      {"ActionTag": 5, "Property": "AnchorPoint", "Frames": [{"X": 0, "Y": 1}]},
      {"ActionTag": 5, "Property": "ZOrder", "Frames": [{"Value": 7}]},
      {"ActionTag": 5, "Property": "ActionValue", "Frames": [{"InnerActionType": "LoopAction",
        "SingleFrameIndex": 4, "CurrentAniamtionName": "spin"}]},
      {"ActionTag": 5, "Property": "BlendFunc", "Frames": [{"FrameIndex": 2}]}
    ]},
    "AnimationList": [{"Name": "all", "StartIndex": 0, "EndIndex": 30}]})");
  test::LogCapture log;
  eng::RefPtr<ZoActionTimeline> timeline = readZoActionTimeline(content);
  // The BlendFunc entry at the end is unknown to the reader but not malformed, so it must not log
  // either.
  EXPECT_TRUE(log.lines().empty());
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->getTimeSpeed(), 2.0f);
  const auto& t = timeline->getTimelines();
  // Twelve entries give twelve timelines in the same order; BlendFunc keeps its place with no
  // frames, so the indexes below match the list above.
  ASSERT_EQ(t.size(), 12u);
  // The casts below are to references and throw when a frame is of another class, so each line
  // checks the kind of frame as well as its value.
  auto first = [&t](std::size_t i) { return t[i]->getFrames().front().get(); };
  EXPECT_FALSE(dynamic_cast<eng::VisibleFrame&>(*first(0)).getValue());
  EXPECT_EQ(first(0)->getFrameIndex(), 3);
  EXPECT_EQ(dynamic_cast<eng::PositionFrame&>(*first(1)).getPosition(), eng::Vec2(4.5f, -2));
  EXPECT_EQ(dynamic_cast<eng::ScaleFrame&>(*first(2)).getValue(), eng::Vec2(2, 3));
  EXPECT_EQ(dynamic_cast<eng::RotationSkewFrame&>(*first(3)).getValue(), eng::Vec2(10, 20));
  EXPECT_EQ(dynamic_cast<eng::ColorFrame&>(*first(4)).getValue(), (eng::Color3B{1, 2, 3}));
  EXPECT_EQ(dynamic_cast<eng::EventFrame&>(*first(5)).getEvent(), "boom");
  const auto& texture = dynamic_cast<eng::TextureFrame&>(*first(6));
  EXPECT_EQ(texture.getTextureName(), "a.png");
  EXPECT_EQ(texture.getSpriteSheet(), "s.plist");
  EXPECT_EQ(dynamic_cast<eng::AlphaFrame&>(*first(7)).getValue(), 128);
  EXPECT_EQ(dynamic_cast<eng::AnchorPointFrame&>(*first(8)).getValue(), eng::Vec2(0, 1));
  EXPECT_EQ(dynamic_cast<eng::ZOrderFrame&>(*first(9)).getValue(), 7);
  const auto& inner = dynamic_cast<eng::InnerActionFrame&>(*first(10));
  EXPECT_EQ(inner.getInnerActionType(), eng::InnerActionFrame::InnerActionType::LoopAction);
  EXPECT_EQ(inner.getSingleFrameIndex(), 4);
  // The name is stored under the key "CurrentAniamtionName", and the reader has to look for
  // exactly that spelling.
  EXPECT_EQ(inner.getAnimationName(), "spin");
  EXPECT_TRUE(t[11]->getFrames().empty()) << "frames of other properties are skipped";
  EXPECT_EQ(timeline->getAnimationInfo("all")->endIndex, 30);
}

TEST_F(ZoTimelineReaderTest, TweenAndEasingOfAKeyFrame) {
  const json content =
      withTimeline(10, json::parse(R"({"ActionTag": 1, "Property": "Position", "Frames": [
      {"FrameIndex": 0, "X": 0, "Y": 0, "EasingData": {"Type": 26}},
      {"FrameIndex": 4, "Tween": false, "X": 1, "Y": 0,
       "EasingData": {"Type": -1}, "Points": [{"X": 0.25, "Y": 0.1}, {"X": 0.25, "Y": 1}]},
      {"FrameIndex": 8, "X": 2, "Y": 0}]})"));
  eng::RefPtr<ZoActionTimeline> timeline = readZoActionTimeline(content);
  ASSERT_NE(timeline, nullptr);
  const auto& frames = timeline->getTimelines()[0]->getFrames();
  EXPECT_EQ(frames[0]->getTweenType(), 26);
  // The first frame has no "Tween" key, and tweening is on unless the key says false, as in the
  // second.
  EXPECT_TRUE(frames[0]->isTween());
  EXPECT_FALSE(frames[1]->isTween());
  // Type -1 stands for a custom curve, whose points are flattened to x, y, x, y in their order.
  EXPECT_EQ(frames[1]->getTweenType(), eng::Frame::kTweenCustom);
  EXPECT_EQ(frames[1]->getEasingParams(), (std::vector<float>{0.25f, 0.1f, 0.25f, 1.0f}));
  // Without "EasingData" the type is 0.
  EXPECT_EQ(frames[2]->getTweenType(), 0);
}

TEST_F(ZoTimelineReaderTest, InnerActionFramesComeFromTheGivenMaker) {
  int made = 0;
  ZoTimelineReadOptions options;
  // Counts by reference, so `made` shows that the reader calls the maker once for the one frame
  // and does not build the frame itself.
  options.makeInnerActionFrame = [&made] {
    ++made;
    return eng::InnerActionFrame::create();
  };
  const json content = withTimeline(10, json::parse(R"({"ActionTag": 1, "Property": "ActionValue",
      "Frames": [{"FrameIndex": 2}]})"));
  eng::RefPtr<ZoActionTimeline> timeline = readZoActionTimeline(content, options);
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(made, 1);
  const auto& inner =
      dynamic_cast<eng::InnerActionFrame&>(*timeline->getTimelines()[0]->getFrames()[0]);
  // The frame gives neither an action type nor a name, so these are the defaults: a single frame,
  // of all animations.
  EXPECT_EQ(inner.getInnerActionType(), eng::InnerActionFrame::InnerActionType::SingleFrame);
  EXPECT_EQ(inner.getAnimationName(), eng::InnerActionFrame::kAllAnimationsName);
}

TEST_F(ZoTimelineReaderTest, NoTimelineWithoutAPositiveDuration) {
  // No animation, no duration, zero, a list in place of the object, and a negative number all mean
  // that there is nothing to play. That is normal for a layout, so nothing is logged, unlike a
  // duration of the wrong type in the next test.
  for (const char* text : {R"({})", R"({"Animation": {}})", R"({"Animation": {"Duration": 0}})",
                           R"([1, 2])", R"({"Animation": {"Duration": -5, "Timelines": []}})"}) {
    test::LogCapture log;
    EXPECT_EQ(readZoActionTimeline(contentOf(text)), nullptr) << text;
    EXPECT_TRUE(log.lines().empty()) << text;
  }
}

// Malformed parts: one log line for the read, and what could be read is kept.
TEST_F(ZoTimelineReaderTest, MalformedPartsLogOnceAndAreLeftOut) {
  struct Case {
    const char* content;
    bool hasTimeline;
    std::size_t keyFrames;  // in the first timeline
  };
  // A duration that is text or too large for an int leaves no timeline at all. Lesser faults keep
  // it: in the fifth case indexes -3 and 2e9 and the bare 7 drop their frames, while the frame
  // with X "left" stays, which makes 1. In the sixth the bad tag, value and tween flag drop
  // nothing, which makes 2. In the last the bare 3 is skipped, so the Scale timeline comes first
  // with its one empty frame.
  const Case cases[] = {
      {R"({"Animation": {"Duration": "sixty"}})", false, 0},
      {R"({"Animation": {"Duration": 1e12}})", false, 0},
      {R"({"Animation": {"Duration": 10, "Speed": -2, "Timelines": []}})", true, 0},
      {R"({"Animation": {"Duration": 10, "Timelines": {"not": "a list"}}})", true, 0},
      {R"({"Animation": {"Duration": 10, "Timelines": [{"ActionTag": 1, "Property": "Position",
          "Frames": [{"FrameIndex": -3}, {"FrameIndex": 2e9}, {"FrameIndex": 4, "X": "left"}, 7]}]}})",
       true, 1},
      {R"({"Animation": {"Duration": 10, "Timelines": [{"ActionTag": "one", "Property": "Alpha",
          "Frames": [{"Value": 999}, {"FrameIndex": 2, "Tween": "yes"}]}]}})",
       true, 2},
      {R"({"Animation": {"Duration": 10, "Timelines": [3, {"Property": "Scale", "Frames": [{}]}]},
          "AnimationList": [{"Name": "back", "StartIndex": 9, "EndIndex": 2}]})",
       true, 1},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the counts belong to one read. Several faults in one content
    // still make a single line.
    test::LogCapture log;
    eng::RefPtr<ZoActionTimeline> timeline = readZoActionTimeline(contentOf(c.content));
    EXPECT_EQ(log.count("readZoActionTimeline"), 1) << c.content;
    EXPECT_EQ(log.lines().size(), 1u) << c.content;
    ASSERT_EQ(timeline != nullptr, c.hasTimeline) << c.content;
    // Without a first timeline there is nothing to count, so keyFrames is not compared for such a
    // case.
    if (timeline == nullptr || timeline->getTimelines().empty()) continue;
    EXPECT_EQ(timeline->getTimelines()[0]->getFrames().size(), c.keyFrames) << c.content;
  }
}

}  // namespace
