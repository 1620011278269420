/*
 * Reads key-frame animations from JSON, plays them on two nodes and compares what the nodes show
 * after a counted number of frames. The read helpers return a map of animations by name and
 * resolve widget names through a callback that hands out the fixture's own nodes. A test takes an
 * animation out of that map by reference, starts it with play and then steps time by hand, so the
 * map has to outlive the playing.
 */
#include "ui/zo_json_animation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "eng/action/easing.h"
#include "eng/action/move_actions.h"
#include "support/log_capture.h"
#include "ui/ui_fixture.h"

namespace {

using nlohmann::json;

class ZoJsonAnimationTest : public test::UiFixture {
 protected:
  // A 200 x 100 panel anchored at its centre, holding the widgets "a" and "b".
  void SetUp() override {
    UiFixture::SetUp();
    panel_ = addNode(0, 0);
    panel_->setContentSize({200, 100});
    // The anchor point lies at (100, 50) inside the panel, and frame positions count from there: a
    // frame at (10, 20) puts a widget at (110, 70).
    panel_->setAnchorPoint({0.5f, 0.5f});
    a_ = addNode(0, 0, panel_);
    b_ = addNode(0, 0, panel_);
  }
  std::map<std::string, ZoJsonAnimation> read(const json& animation) {
    // A name other than "a" and "b" resolves to null, which is how a test gets a widget that the
    // layout does not have.
    return ZoJsonAnimation::read(animation, [this](const std::string& name) -> eng::Node* {
      if (name == "a") return a_;
      if (name == "b") return b_;
      return nullptr;
    });
  }
  // One animation "move" of widget "a" through the frames.
  std::map<std::string, ZoJsonAnimation> readFrames(const json& frames, bool loop = false,
                                                    int actionTag = 7) {
    // With a unittime of 0.1 the frame ids count tenths of a second, so frameid 10 stands at 1 s
    // and frameid 30 at 3 s.
    return read({{"actionlist",
                  {{{"name", "move"},
                    {"loop", loop},
                    {"unittime", 0.1},
                    {"actionnodelist",
                     {{{"name", "a"}, {"ActionTag", actionTag}, {"actionframelist", frames}}}}}}}});
  }
  // Plays frames up to `seconds` after a start (whose first step, of no time, comes in the
  // next frame).
  void at(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5) + 1); }

  test::ZoTestNode* panel_ = nullptr;
  test::ZoTestNode* a_ = nullptr;
  test::ZoTestNode* b_ = nullptr;
};

TEST_F(ZoJsonAnimationTest, FramesBecomeStepsFromTheParentsAnchor) {
  auto animations = readFrames(json::parse(R"([
      {"frameid": 0, "positionx": 10, "positiony": 20},
      {"frameid": 10, "positionx": 30, "positiony": 20, "rotation": 90, "scalex": 2, "opacity": 0},
      {"frameid": 30, "positionx": 30, "positiony": -20, "scaley": 3, "opacity": 511}])"));
  ZoJsonAnimation& move = animations.at("move");
  // The last frame sets the length: 30 x 0.1 s.
  EXPECT_FLOAT_EQ(move.getDuration(), 3.0f);
  EXPECT_FALSE(move.isLoop());
  move.play(false);
  frames(1);  // the start
  EXPECT_EQ(a_->getPosition(), eng::Vec2(110, 70)) << "frame 0 takes no time";
  // Half of the 1 s step from frame 0 to frame 10: x is midway between 110 and 130, and the
  // rotation has made 45 of its 90 degrees.
  frames(30);
  EXPECT_NEAR(a_->getPositionX(), 120.0f, 0.01f);
  EXPECT_NEAR(a_->getRotation(), 45.0f, 0.01f);
  frames(30);  // t = 1 s
  EXPECT_NEAR(a_->getPositionX(), 130.0f, 0.01f);
  EXPECT_EQ(a_->getOpacity(), 0);
  EXPECT_NEAR(a_->getScaleX(), 2.0f, 1e-4f);
  // 60 frames have passed since the start and 121 more make 181, one beyond the 180 that 3 s take.
  frames(121);  // past the end at 3 s
  EXPECT_EQ(a_->getPosition(), eng::Vec2(130, 30));
  EXPECT_EQ(a_->getOpacity(), 255) << "the low byte of 511";
  // The last frame states no scalex. It then counts as 1, so the 2 reached at frame 10 is not
  // carried over.
  EXPECT_FLOAT_EQ(a_->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(a_->getScaleY(), 3.0f);
  EXPECT_FALSE(move.isPlaying());
}

TEST_F(ZoJsonAnimationTest, TweenTypesChooseTheEasing) {
  using eng::TweenType;
  // The codes are samples across the easing families. 28 and -4 lie outside the 0 to 27 listed
  // here and are expected to play as Linear.
  const std::pair<int, TweenType> table[] = {
      {0, TweenType::Linear},     {1, TweenType::SineIn},     {3, TweenType::SineInOut},
      {4, TweenType::QuadIn},     {8, TweenType::CubicOut},   {12, TweenType::QuartInOut},
      {14, TweenType::QuintOut},  {16, TweenType::ExpoIn},    {21, TweenType::CircleInOut},
      {22, TweenType::ElasticIn}, {23, TweenType::BackOut},   {24, TweenType::BackInOut},
      {25, TweenType::BounceIn},  {26, TweenType::BounceOut}, {27, TweenType::BounceInOut},
      {28, TweenType::Linear},    {-4, TweenType::Linear},
  };
  for (const auto& [code, type] : table) {
    // The previous round stopped a quarter of the way through its step, so its move is still on
    // the widget and would also drive the position.
    a_->stopAllActions();
    auto animations = readFrames(json::parse(R"([{"frameid": 0, "positionx": 0}, {"frameid": 10,
        "positionx": 100, "tweenType": )" + std::to_string(code) +
                                             "}]"));
    animations.at("move").play(true);
    // Runs 16 frames: one for the start and 15 for a quarter of the 1 s step, which is the 0.25
    // given to the easing below.
    at(0.25);
    const float expected = 100.0f + 100.0f * eng::tween(type, 0.25f);  // the anchor adds 100
    EXPECT_NEAR(a_->getPositionX(), expected, 0.05f) << "tweenType " << code;
  }
}

TEST_F(ZoJsonAnimationTest, PlayingRestartsAndStopsOthersOnlyWhenAsked) {
  auto animations = readFrames(
      json::parse(R"([{"frameid": 0, "positionx": 0}, {"frameid": 10, "positionx": 100}])"));
  ZoJsonAnimation& move = animations.at("move");
  b_->runAction(eng::MoveBy::create(10.0f, {0, 10}));
  // The reference keeps the action alive after the widget has dropped it, so isRunning can still
  // be asked at the end. It moves in y alone, which leaves the x checked below to the animation.
  const eng::RefPtr<eng::Action> other = a_->runAction(eng::MoveBy::create(10.0f, {0, 10}));
  move.play(false);
  at(0.5);
  EXPECT_TRUE(move.isPlaying());
  // The widget's own move and the animation's action run side by side.
  EXPECT_EQ(a_->getNumberOfRunningActions(), 2u);
  move.play(false);  // again from the start
  at(0.2);
  // 0.2 s after the restart x is 100 + 20. Had the second play gone on from 0.5 s, it would be
  // near 170.
  EXPECT_NEAR(a_->getPositionX(), 120.0f, 0.01f);
  EXPECT_TRUE(other->isRunning());
  move.play(true);
  EXPECT_FALSE(other->isRunning());
  EXPECT_EQ(b_->getNumberOfRunningActions(), 1u) << "only the animation's widgets stop";
  move.stop();
  EXPECT_FALSE(move.isPlaying());
}

TEST_F(ZoJsonAnimationTest, ALoopingAnimationRepeats) {
  auto animations = readFrames(
      json::parse(R"([{"frameid": 0, "positionx": 0}, {"frameid": 10, "positionx": 100}])"), true);
  animations.at("move").play(false);
  // 2.5 s is the middle of the third 1 s round, so x is back at 100 + 50.
  at(2.5);
  EXPECT_NEAR(a_->getPositionX(), 150.0f, 0.01f);
  EXPECT_TRUE(animations.at("move").isPlaying());
}

TEST_F(ZoJsonAnimationTest, EntriesWithoutNameWidgetsOrFramesAreSkipped) {
  // Of the five entries, the one without a name and "empty", with nothing in its widget list, give
  // no animation. "strangers" and "frameless" do give one, but it holds no nodes.
  const json animation = json::parse(R"({"actionlist": [
      {"actionnodelist": [{"name": "a", "actionframelist": [{"frameid": 1}]}]},
      {"name": "empty", "actionnodelist": []},
      {"name": "strangers", "actionnodelist": [{"name": "nobody", "actionframelist": [{"frameid": 1}]}]},
      {"name": "frameless", "actionnodelist": [{"name": "a", "actionframelist": []}, {"name": "b"}]},
      {"name": "two", "unittime": 0.5, "actionnodelist": [
        {"name": "a", "actionframelist": [{"frameid": 4}]},
        {"name": "b", "actionframelist": [{"frameid": 2}]}]}]})");
  test::LogCapture log;
  auto animations = read(animation);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(animations.size(), 3u);
  EXPECT_EQ(animations.at("strangers").getNodeCount(), 0u);
  EXPECT_FLOAT_EQ(animations.at("strangers").getDuration(), 0.0f);
  EXPECT_EQ(animations.at("frameless").getNodeCount(), 0u);
  EXPECT_EQ(animations.at("two").getNodeCount(), 2u);
  // The slower widget sets the length: frame 4 at 0.5 s each is 2 s, while "b" is done after 1 s.
  EXPECT_FLOAT_EQ(animations.at("two").getDuration(), 2.0f);
}

// Malformed values: one log line for the read, defaults in their place.
TEST_F(ZoJsonAnimationTest, MalformedValuesLogOnceAndFallBack) {
  struct Case {
    const char* animation;
    std::size_t animations;
    float duration;  // of "m"
  };
  // In the first case the list is an object, so nothing is read. The others show the default
  // unittime of 0.1 or skipped frames: frame 10 lasts 1 s after a unittime of -1, frame 20 gives 2
  // s whatever the bad entries before it hold, and frame 5 gives 0.5 s because 1e40 does not fit a
  // float.
  const Case cases[] = {
      {R"({"actionlist": {"name": "m"}})", 0, 0.0f},
      {R"({"actionlist": [{"name": "m", "unittime": -1, "loop": "yes", "actionnodelist": [
          {"name": "a", "actionframelist": [{"frameid": 10, "positionx": "far"}]}]}]})",
       1, 1.0f},
      {R"({"actionlist": [{"name": "m", "unittime": 0.1, "actionnodelist": [
          {"name": "a", "actionframelist": [{"frameid": -5}, {"frameid": 1e15}, 3, {"frameid": 20}]}]}]})",
       1, 2.0f},
      {R"({"actionlist": [{"name": "m", "unittime": 1e40, "actionnodelist": [
          {"name": "a", "ActionTag": "x", "actionframelist": [{"frameid": 5, "tweenType": 1e20}]}]}]})",
       1, 0.5f},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    auto animations = read(json::parse(c.animation));
    EXPECT_EQ(log.count("ZoJsonAnimation::read"), 1) << c.animation;
    // Together with the count above this means that the single line comes from read, even where
    // one text holds several bad values.
    EXPECT_EQ(log.lines().size(), 1u) << c.animation;
    ASSERT_EQ(animations.size(), c.animations) << c.animation;
    if (c.animations == 0) continue;
    EXPECT_FLOAT_EQ(animations.at("m").getDuration(), c.duration) << c.animation;
    // Nothing is compared after this. It is enough that the steps built from the fallback values
    // run for a few frames.
    animations.at("m").play(true);
    frames(3);
  }
}

}  // namespace
