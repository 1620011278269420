// The node tree: children and their order, lifecycle hooks, timers and pause.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "eng/action/delay_time.h"
#include "eng/action/move_actions.h"
#include "eng/base/autorelease_pool.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"
#include "engine/scene/director_fixture.h"
#include "support/log_capture.h"

namespace {

using eng::Node;
using eng::RefPtr;
using eng::Scene;
using eng::Vec2;

using Journal = std::vector<std::string>;

// Records draws and lifecycle hooks under its name.
class RecordingNode : public Node {
 public:
  // The journal is borrowed, not owned, so it has to outlive the node. It must also be non-null,
  // because note() writes through it without a check.
  static RecordingNode* create(Journal* journal, const std::string& name) {
    auto* node = eng::createAutoreleased<RecordingNode>();
    node->journal_ = journal;
    node->setName(name);
    return node;
  }
  void draw(eng::Renderer*, const eng::Mat4&, std::uint32_t) override { note("draw"); }
  void onEnter() override {
    // Noted before the base hook runs. Since the base hook is what walks the children, a parent's
    // entry lands ahead of its children's, and the expected journals rely on that. The other three
    // hooks keep the same order.
    note("enter");
    Node::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    note("didFinish");
    Node::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    note("exitStart");
    Node::onExitTransitionDidStart();
  }
  void onExit() override {
    note("exit");
    Node::onExit();
  }
  // The name is read at the moment of the event, giving entries such as "a1:enter".
  void note(const std::string& what) { journal_->push_back(getName() + ":" + what); }

 private:
  Journal* journal_ = nullptr;
};

class NodeTree : public test::DirectorFixture {
 protected:
  // Shared by the recording nodes of one test. Tests clear it between steps, so each expectation
  // covers just what happened since.
  Journal journal_;
};

TEST_F(NodeTree, ChildrenDrawByLocalZThenByArrivalWithTheParentBetween) {
  RefPtr<RecordingNode> parent = RecordingNode::create(&journal_, "p");
  // Children with a negative z draw before the parent, the rest after it. Here 2 and 5 (z -1) come
  // first, then p, then 1, 3 and 6 (z 0) in order of arrival, then 4 (z 2).
  const int zs[] = {0, -1, 0, 2, -1, 0};
  for (int i = 0; i < 6; ++i) {
    // Name and tag are the same number, so "3:draw" in the journal belongs to the child that
    // getChildByTag(3) returns.
    parent->addChild(RecordingNode::create(&journal_, std::to_string(i + 1)), zs[i], i + 1);
  }
  parent->visit(nullptr, eng::Mat4::IDENTITY, 0);
  EXPECT_EQ(journal_,
            (Journal{"2:draw", "5:draw", "p:draw", "1:draw", "3:draw", "6:draw", "4:draw"}));

  // Reordering to the same z moves a child behind its equals; setting the z it already
  // has changes nothing.
  journal_.clear();
  // Child 1 goes from the front of the z 0 group to its back, giving 3, 6, 1. The call on child 3
  // leaves it in place, and child 4 drops from z 2 to -5, ahead of 2 and 5.
  parent->reorderChild(parent->getChildByTag(1), 0);
  parent->getChildByTag(3)->setLocalZOrder(0);
  parent->getChildByTag(4)->setLocalZOrder(-5);
  parent->visit(nullptr, eng::Mat4::IDENTITY, 0);
  EXPECT_EQ(journal_,
            (Journal{"4:draw", "2:draw", "5:draw", "p:draw", "3:draw", "6:draw", "1:draw"}));

  // Invisible nodes draw nothing, their children neither.
  journal_.clear();
  parent->getChildByTag(4)->setVisible(false);
  // The new child is itself visible, so a missing "3a:draw" shows that hiding node 3 skips its
  // whole subtree.
  parent->getChildByTag(3)->addChild(RecordingNode::create(&journal_, "3a"));
  parent->getChildByTag(3)->setVisible(false);
  parent->visit(nullptr, eng::Mat4::IDENTITY, 0);
  EXPECT_EQ(journal_, (Journal{"2:draw", "5:draw", "p:draw", "6:draw", "1:draw"}));
}

TEST_F(NodeTree, LookupAndRemovalByTagAndName) {
  RefPtr<Node> parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  // The type of the third argument picks the overload: a number is a tag, a string is a name.
  parent->addChild(a, 0, 7);
  parent->addChild(b, 0, "bee");
  EXPECT_EQ(parent->getChildByTag(7), a);
  EXPECT_EQ(parent->getChildByName("bee"), b);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(b->getParent(), parent.get());

  parent->removeChildByName("bee");
  // b is read after its parent has let go of it, so something other than the tree must still hold
  // it. Draining the autorelease pool before this point would break the test.
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  a->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTree, AChildWithAParentOrAnAncestorIsRefusedWithALogLine) {
  test::LogCapture logs;
  RefPtr<Node> first = Node::create();
  RefPtr<Node> second = Node::create();
  Node* child = Node::create();
  first->addChild(child);
  second->addChild(child);
  EXPECT_EQ(child->getParent(), first.get());
  // first has no parent, so the rule that stopped the previous call does not apply. It is refused
  // for being the parent of child: accepting it would close a loop that no walk up or down the
  // tree could leave.
  child->addChild(first);
  EXPECT_EQ(first->getParent(), nullptr);
  first->addChild(nullptr);
  // One line for each refusal: the child that has a parent, the ancestor, and the null pointer.
  EXPECT_EQ(logs.count("addChild: "), 3);
  EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST_F(NodeTree, HooksRunInTreeOrderOnAddAndRemove) {
  RefPtr<Scene> scene = Scene::create();
  runScene(scene);
  RecordingNode* a = RecordingNode::create(&journal_, "a");
  // a is not running yet, so attaching a1 records nothing. The hooks fire for both once a joins
  // the running scene, in two full passes: enter for the whole subtree, then didFinish.
  a->addChild(RecordingNode::create(&journal_, "a1"));
  scene->addChild(a);
  EXPECT_EQ(journal_, (Journal{"a:enter", "a1:enter", "a:didFinish", "a1:didFinish"}));
  EXPECT_TRUE(a->isRunning());

  journal_.clear();
  // Holds the node across the removal, since the checks below still read it and its child.
  RefPtr<Node> keep = a;
  a->removeFromParentAndCleanup(false);
  EXPECT_EQ(journal_, (Journal{"a:exitStart", "a1:exitStart", "a:exit", "a1:exit"}));
  EXPECT_FALSE(a->isRunning());
  EXPECT_FALSE(a->getChildren()[0]->isRunning());
}

TEST_F(NodeTree, HooksMayChangeTheTreeTheyAreWalking) {
  RefPtr<Scene> scene = Scene::create();
  runScene(scene);
  RefPtr<RecordingNode> parent = RecordingNode::create(&journal_, "p");
  RecordingNode* first = RecordingNode::create(&journal_, "first");
  RecordingNode* second = RecordingNode::create(&journal_, "second");
  parent->addChild(first);
  parent->addChild(second);
  // On entering, the first child removes its sibling and adds a new one.
  first->setOnEnterCallback([&] {
    second->removeFromParent();
    parent->addChild(RecordingNode::create(&journal_, "late"));
  });
  scene->addChild(parent);
  EXPECT_EQ(journal_, (Journal{"p:enter", "first:enter", "late:enter", "p:didFinish",
                               "first:didFinish", "late:didFinish"}));
  EXPECT_EQ(parent->getChildrenCount(), 2u);

  // A node that removes itself while it exits is removed once.
  journal_.clear();
  first->setOnExitCallback([&] { first->removeFromParent(); });
  parent->removeFromParent();
  // late is the one left. It still gets its exit although first dropped out of the list during the
  // walk.
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(journal_, (Journal{"p:exitStart", "first:exitStart", "late:exitStart", "p:exit",
                               "first:exit", "late:exit"}));
}

TEST_F(NodeTree, AChangeOfChildrenDuringVisitIsReportedAndSafe) {
  test::LogCapture logs;
  RefPtr<Node> parent = Node::create();
  class Remover : public Node {
   public:
    void draw(eng::Renderer*, const eng::Mat4&, std::uint32_t) override {
      // The first child drawn empties the list the parent is walking, taking out itself and the
      // sibling still to come. The null check covers a Remover that is drawn without a parent.
      if (getParent() != nullptr) getParent()->removeAllChildren();
    }
  };
  parent->addChild(eng::createAutoreleased<Remover>());
  parent->addChild(Node::create());
  parent->visit(nullptr, eng::Mat4::IDENTITY, 0);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(logs.count("removeAllChildren: children changed while being visited"), 1);
}

// Counts the live instances; runs onDraw when drawn.
class CountedNode : public Node {
 public:
  // Static, so the count carries over between tests. The absolute numbers expected below hold only
  // if no instance is left over from elsewhere.
  static inline int alive = 0;
  CountedNode() { ++alive; }
  ~CountedNode() override { --alive; }
  void draw(eng::Renderer*, const eng::Mat4&, std::uint32_t) override {
    if (onDraw) onDraw(*this);
  }
  std::function<void(CountedNode&)> onDraw;
};

TEST_F(NodeTree, AChildRemovingItselfAndASiblingDuringVisitLivesUntilTheVisitEnds) {
  RefPtr<Node> parent = Node::create();
  auto* remover = eng::createAutoreleased<CountedNode>();
  auto* sibling = eng::createAutoreleased<CountedNode>();
  auto* last = eng::createAutoreleased<CountedNode>();
  parent->addChild(remover);
  parent->addChild(sibling, 0, "sibling");
  parent->addChild(last);
  eng::AutoreleasePool::getInstance().drain();  // the parent is the only owner now
  // Fatal on failure, because the later counts of 3 and 1 mean nothing unless they start from
  // these three instances.
  ASSERT_EQ(CountedNode::alive, 3);
  int aliveAfterRemoval = 0;
  std::string nameAfterRemoval;
  remover->setName("remover");
  // The closure is stored in the node it removes. If that node were freed at once, the running
  // closure and the locals it refers to through its captures would be gone too, before the last
  // statements of its body.
  remover->onDraw = [&](CountedNode& self) {
    self.getParent()->removeChildByName("sibling");
    self.removeFromParent();
    // Both are out of the tree but must stay valid while the walk goes on.
    aliveAfterRemoval = CountedNode::alive;
    nameAfterRemoval = self.getName();
  };
  parent->visit(nullptr, eng::Mat4::IDENTITY, 0);
  EXPECT_EQ(aliveAfterRemoval, 3);
  EXPECT_EQ(nameAfterRemoval, "remover");
  EXPECT_EQ(CountedNode::alive, 1) << "released once the visit returned";
  ASSERT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(parent->getChildren()[0].get(), last);
}

TEST_F(NodeTree, TimersRunOnlyWhileTheNodeRunsAndIsNotPaused) {
  RefPtr<Scene> scene = Scene::create();
  runScene(scene);
  RefPtr<Node> node = Node::create();
  int ticks = 0;
  // Scheduling on a node outside any scene is allowed. The timer is kept but held, and it ticks in
  // the first frame after the node is added.
  node->schedule([&](float) { ++ticks; }, "tick");
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 0);  // not running yet

  scene->addChild(node);
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 1);
  node->pause();
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 1);
  node->resume();
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 2);

  // Leaving without cleanup pauses; coming back resumes.
  node->removeFromParentAndCleanup(false);
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 2);
  scene->addChild(node);
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 3);

  // Leaving with cleanup drops the timer for good.
  node->removeFromParent();
  // The RefPtr keeps the node alive between the two calls, so this is the same node coming back
  // without its timer.
  scene->addChild(node);
  director().drawFrame(0.1f);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTree, UpdateAndOneShotsThroughTheNode) {
  RefPtr<Scene> scene = Scene::create();
  runScene(scene);
  class Ticker : public Node {
   public:
    void update(float dt) override { total += dt; }
    float total = 0.0f;
  };
  RefPtr<Ticker> node = eng::createAutoreleased<Ticker>();
  scene->addChild(node);
  node->scheduleUpdate();
  int once = 0;
  node->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
  // Four frames of 0.1 s pass the 0.25 s delay, so the one-shot falls due inside this loop.
  // update() gets the same steps, which sum to 0.4; a further frame after unscheduling would make
  // it 0.5.
  for (int i = 0; i < 4; ++i) director().drawFrame(0.1f);
  EXPECT_FLOAT_EQ(node->total, 0.4f);
  EXPECT_EQ(once, 1);
  node->unscheduleUpdate();
  director().drawFrame(0.1f);
  EXPECT_FLOAT_EQ(node->total, 0.4f);
}

TEST_F(NodeTree, ADestroyedNodesCallbacksNeverRun) {
  RefPtr<Scene> scene = Scene::create();
  runScene(scene);
  int calls = 0;
  {
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++calls; }, "tick");
    node->scheduleUpdate();
    // Removed without cleanup and then released: the destructor unschedules.
    node->removeFromParentAndCleanup(false);
  }
  // Removal without cleanup pauses the timers and destruction drops them, so calls stays at 0
  // whichever of these frames sees the node released.
  director().drawFrame(0.1f);
  director().drawFrame(0.1f);
  EXPECT_EQ(calls, 0);
}

TEST_F(NodeTree, UserDataAndUserObject) {
  RefPtr<Node> node = Node::create();
  RefPtr<Node> object = Node::create();
  ASSERT_NE(object, nullptr);
  // The count already includes the references held at this point, so the test compares
  // differences: setting the object adds one, clearing it gives that one back. User data is a
  // plain pointer to a local.
  const unsigned before = object->getReferenceCount();
  int data = 0;
  node->setUserData(&data);
  node->setUserObject(object);
  EXPECT_EQ(node->getUserData(), &data);
  EXPECT_EQ(node->getUserObject(), object.get());
  EXPECT_EQ(object->getReferenceCount(), before + 1);
  node->setUserObject(nullptr);
  EXPECT_EQ(object->getReferenceCount(), before);
}

TEST_F(NodeTree, GetSceneFindsTheRoot) {
  RefPtr<Scene> scene = Scene::create();
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  // b is two levels down, so its scene has to be found by going up through a. The loose node's
  // topmost ancestor is itself and no Scene, hence null.
  a->addChild(b);
  EXPECT_EQ(b->getScene(), scene.get());
  RefPtr<Node> loose = Node::create();
  EXPECT_EQ(loose->getScene(), nullptr);
}

}  // namespace

namespace {

using ActionsOnNodes = test::DirectorFixture;

TEST_F(ActionsOnNodes, ActionsRunWhileTheNodeRunsAndStopByTag) {
  RefPtr<Scene> scene = Scene::create();
  runScene(scene);
  RefPtr<Node> node = Node::create();
  eng::Action* move = node->runAction(eng::MoveTo::create(1.0f, {100, 0}));
  move->setTag(1);
  // Five seconds outlast the frames drawn here, which add up to 2 s. The count can therefore drop
  // to 1 only because the move was stopped, not because the delay ran out.
  node->runAction(eng::DelayTime::create(5.0f))->setTag(2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(node->getActionByTag(1), move);
  director().drawFrame(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));  // not running: held

  scene->addChild(node);
  director().drawFrame(0.5f);  // an action's first step starts its clock
  director().drawFrame(0.5f);
  // The frame before counted as time 0, so 0.5 s of a 1 s move to x 100 gives 50. The later frames
  // of 0.25 s would each add 25 if pausing or stopping failed.
  EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
  node->pause();
  director().drawFrame(0.25f);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
  node->resume();
  node->stopActionByTag(1);
  director().drawFrame(0.25f);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
  EXPECT_EQ(node->getActionByTag(1), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

  // Removal with cleanup stops what is left.
  node->removeFromParent();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsOnNodes, ActionsAdvanceBeforeUserUpdatesInAFrame) {
  RefPtr<Scene> scene = Scene::create();
  runScene(scene);
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(eng::MoveBy::create(1.0f, {10, 0}));
  // A value the move never produces, so an update that did not run at all shows up as well.
  float seenX = -1.0f;
  // Scheduled with the lowest user priority, still after the action manager.
  director().getScheduler().scheduleUpdate([&](float) { seenX = node->getPositionX(); }, &seenX,
                                           INT_MIN + 1, false);
  director().drawFrame(0.5f);  // an action's first step starts its clock
  director().drawFrame(0.5f);
  // Half of a 1 s move by 10. Had the update run ahead of the actions, it would have seen the 0
  // left by the previous frame.
  EXPECT_NEAR(seenX, 5.0f, 1e-3f);
}

}  // namespace
