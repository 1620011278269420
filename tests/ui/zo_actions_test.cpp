/*
 * Runs each small action on a node and checks its effect after stepping frames. Some actions work
 * on a node or sound given at creation, others on the node that runs them, and the tests keep the
 * two apart. Delays are counted in frames at 60 per second, with spare frames because the first
 * step of an action counts no time. The sound test also changes process-wide state and puts it
 * back at the end.
 */
#include "ui/zo_actions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "bridge/zo_utils.h"
#include "eng/action/delay_time.h"
#include "eng/action/instant_actions.h"
#include "eng/action/sequence.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/file_utils.h"
#include "eng/io/user_default.h"
#include "support/sound_files.h"
#include "ui/ui_fixture.h"

namespace {

class ZoActions : public test::UiFixture {};

TEST_F(ZoActions, ShowAndHideActOnTheStoredNodeNotTheTarget) {
  test::ZoTestNode* a = addNode(0, 0);
  test::ZoTestNode* b = addNode(0, 0);
  b->setVisible(false);
  // The action runs on one node and changes the other, so mixing up target and stored node would
  // show.
  a->runAction(ZoActionShow::create(b));
  frame();
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(a->isVisible());
  a->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), ZoActionHide::create(b)));
  // The delay of 0.1 seconds is 6 frames; two more cover the uncounted first step and the hide.
  frames(8);
  EXPECT_FALSE(b->isVisible());
  EXPECT_TRUE(a->isVisible());
}

TEST_F(ZoActions, SetZOrderEnabledAndUserTagOnTheTarget) {
  test::ZoTestNode* node = addNode(0, 0);
  test::ZoTestNode* child = addNode(0, 0, node);
  // All three are instant, so a single frame carries the sequence to its end. The second argument
  // of the enable action makes it reach the child as well.
  node->runAction(eng::Sequence::create(ZoActionSetZOrder::create(6),
                                        ZoActionSetEnabled::create(false, true),
                                        ZoActionSetUserTag::create(2.5f)));
  frame();
  EXPECT_EQ(node->getLocalZOrder(), 6);
  EXPECT_FALSE(node->isEnabled());
  EXPECT_FALSE(child->isEnabled());
  EXPECT_EQ(node->getUserTag(), 2.5f);

  eng::Node* plain = eng::Node::create();  // no framework part: only the z-order applies
  scene_->addChild(plain);
  // The enable action comes first to show that it passes over a plain node without holding up the
  // sequence.
  plain->runAction(
      eng::Sequence::create(ZoActionSetEnabled::create(true, true), ZoActionSetZOrder::create(3)));
  frame();
  EXPECT_EQ(plain->getLocalZOrder(), 3);
}

TEST_F(ZoActions, RandomDelayIsDrawnAtEveryStartWithinItsRange) {
  test::ZoTestNode* node = addNode(0, 0);
  // Equal bounds make the draw predictable: the duration is exactly 1.
  eng::RefPtr<ZoActionDelayTimeRandom> fixed = ZoActionDelayTimeRandom::create(1.0f, 1.0f);
  eng::RefPtr<ZoActionDelayTimeRandom> spread = ZoActionDelayTimeRandom::create(0.5f, 1.5f);
  std::set<float> drawn;
  for (int i = 0; i < 20; ++i) {
    // Starting the action by hand draws a new duration without stepping any frames.
    fixed->startWithTarget(node);
    EXPECT_EQ(fixed->getDuration(), 1.0f);
    spread->startWithTarget(node);
    EXPECT_GE(spread->getDuration(), 0.5f);
    // The upper bound is excluded, the lower one included.
    EXPECT_LT(spread->getDuration(), 1.5f);
    drawn.insert(spread->getDuration());
  }
  // A value drawn once at creation would leave a single entry. Asking for more than 10 of 20
  // leaves room for chance repeats.
  EXPECT_GT(drawn.size(), 10u);

  int done = 0;
  node->runAction(eng::Sequence::create(ZoActionDelayTimeRandom::create(1.0f, 1.0f),
                                        eng::CallFunc::create([&done] { ++done; })));
  // After 60 frames just under a second has counted, so the callback must still be waiting.
  frames(60);
  EXPECT_EQ(done, 0);
  frames(2);
  EXPECT_EQ(done, 1);
}

TEST_F(ZoActions, ClonesKeepTheirSettings) {
  eng::RefPtr<ZoActionDelayTimeRandom> delay = ZoActionDelayTimeRandom::create(2.0f, 2.0f);
  eng::RefPtr<ZoActionDelayTimeRandom> copy = delay->clone();
  // With equal bounds this holds whether or not the copy has drawn yet.
  EXPECT_EQ(copy->getDuration(), 2.0f);
  test::ZoTestNode* node = addNode(0, 0);
  // The original is never run, so the tag can reach the node through the clone alone.
  node->runAction(eng::RefPtr<ZoActionSetUserTag>(ZoActionSetUserTag::create(9.0f))->clone());
  frame();
  EXPECT_EQ(node->getUserTag(), 9.0f);
}

// A looping effect on the dummy audio device, stopped when the sequence reaches the action.
TEST_F(ZoActions, StopEffectStopsTheEffectWhenTheSequenceReachesIt) {
  // SDL reads this variable when it opens its audio, so it must be set before the first sound
  // plays. The dummy driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::SoundFiles files;
  // The resource root is shared by the whole process, so it is kept here and put back at the end.
  const std::string root = eng::FileUtils::getInstance().getResourceRoot();
  eng::FileUtils::getInstance().setResourceRoot(files.folder().string());
  eng::UserDefault::resetForFolder((files.folder() / "store").string());
  std::filesystem::create_directories(files.folder() / "sound");
  files.tone("sound/tap.wav", 4000);
  ZoUtils::addEffect("sound/tap.wav");
  // The effect is played by its file name without folder and extension. It loops, so it cannot end
  // by itself before the action stops it.
  const int id = ZoUtils::playEffect("tap", true, 1.0f);
  // A negative id would turn into a huge number in the cast to unsigned below.
  ASSERT_GE(id, 0);
  test::ZoTestNode* node = addNode(0, 0);
  node->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                        ZoActionStopEffect::create(static_cast<unsigned>(id))));
  // Three frames are well inside the delay of 6; six more carry the sequence past it.
  frames(3);
  EXPECT_TRUE(ZoUtils::isEffectPlaying(id));
  frames(6);
  EXPECT_FALSE(ZoUtils::isEffectPlaying(id));

  eng::AudioEngine::end();
  ZoUtils::resetAudioState();
  eng::UserDefault::resetForFolder("");
  eng::FileUtils::getInstance().setResourceRoot(root);
}

}  // namespace
