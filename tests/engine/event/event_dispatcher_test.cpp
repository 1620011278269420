/*
 * Tests how the event dispatcher routes touches, keys and custom events to listeners. The fixture
 * runs a scene, and its helpers register listeners that write each call they get into a journal; a
 * test feeds in events and compares the journal, so both the receivers and their order are
 * checked. Listeners are ordered by fixed priority or by the drawing order of their node. Many
 * tests remove, add or destroy listeners, nodes or owners while a dispatch is running, and expect
 * the effect at once or from the next event.
 */
#include "eng/event/event_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "eng/event/event_listener_custom.h"
#include "eng/event/event_listener_keyboard.h"
#include "eng/event/event_listener_touch_all_at_once.h"
#include "eng/event/event_listener_touch_one_by_one.h"
#include "eng/scene/transition_fade.h"
#include "engine/scene/director_fixture.h"
#include "support/log_capture.h"

namespace {

using eng::EventDispatcher;
using eng::EventListenerTouchOneByOne;
using eng::EventTouch;
using eng::Node;
using eng::RefPtr;
using eng::Scene;
using eng::Vec2;
using Journal = std::vector<std::string>;
using Code = EventTouch::EventCode;

// Gives each test a running scene and an emptied dispatcher, with shorthand for sending touches
// and recording what listeners receive.
class Dispatch : public test::DirectorFixture {
 protected:
  void SetUp() override {
    DirectorFixture::SetUp();
    // The dispatcher is a single shared instance, so listeners left by an earlier test would
    // otherwise hear this one's events.
    dispatcher().reset();
    scene_ = Scene::create();
    runScene(scene_);
  }
  void TearDown() override {
    // The recorders capture this fixture, so they have to leave the shared dispatcher before the
    // fixture and its journal are destroyed.
    dispatcher().reset();
    scene_.reset();
    DirectorFixture::TearDown();
  }
  static EventDispatcher& dispatcher() { return EventDispatcher::getInstance(); }

  // Sends one phase of one finger straight to dispatchTouches, so the point is taken as it stands,
  // without the conversion that handleTouchesBegan makes.
  static void touch(Code code, int id, Vec2 point = {10, 10}) {
    const int ids[] = {id};
    const Vec2 points[] = {point};
    dispatcher().dispatchTouches(code, ids, points);
  }
  // A whole touch under one id: it begins at (10, 10), moves to (12, 12) and ends there.
  static void tap(int id = 1) {
    touch(Code::BEGAN, id);
    touch(Code::MOVED, id, {12, 12});
    touch(Code::ENDED, id, {12, 12});
  }

  // A one-by-one listener that writes its phases as "name:phase" and claims when told.
  EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    // The name and the answer are captured by value because the callback runs after this function
    // has returned. The returned bool is the claim: a listener that refuses gets no later phase of
    // that touch.
    listener->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
      journal_.push_back(name + ":began");
      return claims;
    };
    listener->onTouchMoved = [this, name](eng::Touch*, eng::Event*) {
      journal_.push_back(name + ":moved");
    };
    listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) {
      journal_.push_back(name + ":ended");
    };
    listener->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) {
      journal_.push_back(name + ":cancelled");
    };
    return listener;
  }
  // A node on the running scene with a scene-graph listener.
  Node* nodeWithListener(const std::string& name, int z, bool claims, bool swallows,
                         Node* parent = nullptr) {
    // Without a parent the node goes directly under the running scene; z is its local order among
    // its siblings.
    Node* node = Node::create();
    (parent != nullptr ? parent : scene_.get())->addChild(node, z);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder(name, claims, swallows), node);
    return node;
  }

  // Keeps the scene alive even when a test replaces it in the director.
  RefPtr<Scene> scene_;
  // Collects the calls in the order they happen; tests clear it between steps to look at one event
  // alone.
  Journal journal_;
};

TEST_F(Dispatch, ASwallowingClaimerKeepsTheTouchToItself) {
  nodeWithListener("back", 0, true, true);
  nodeWithListener("front", 1, true, true);
  tap();
  // The front node is drawn last and so asked first. Its claim with swallowing hides the touch
  // from the back node from the very first phase.
  EXPECT_EQ(journal_, (Journal{"front:began", "front:moved", "front:ended"}));
}

TEST_F(Dispatch, WithoutSwallowingEveryClaimerFollowsTheTouch) {
  nodeWithListener("back", 0, true, false);
  nodeWithListener("middle", 1, false, false);
  nodeWithListener("front", 2, true, false);
  tap();
  // The middle listener is asked but refuses, so it appears for began alone, while both claimers
  // follow to the end.
  EXPECT_EQ(journal_, (Journal{"front:began", "middle:began", "back:began", "front:moved",
                               "back:moved", "front:ended", "back:ended"}));
}

TEST_F(Dispatch, ARefusedTouchFallsThroughEvenToASwallowingListenerBelow) {
  nodeWithListener("back", 0, true, true);
  // Swallowing takes effect together with a claim, so this refusal lets the touch go on to the
  // back node.
  nodeWithListener("front", 1, false, true);
  tap();
  EXPECT_EQ(journal_, (Journal{"front:began", "back:began", "back:moved", "back:ended"}));
}

TEST_F(Dispatch, SceneGraphOrderIsReverseDrawingOrderAndFollowsChanges) {
  // Drawing order: behind (child z -1 of parent), parent, a (z 0), b (z 0, later), top.
  Node* parent = nodeWithListener("parent", 0, false, false);
  // A negative z puts the child behind its own parent in drawing order, so it is asked after the
  // parent.
  nodeWithListener("behind", -1, false, false, parent);
  nodeWithListener("a", 0, false, false, parent);
  Node* b = nodeWithListener("b", 0, false, false, parent);
  nodeWithListener("top", 3, false, false);
  touch(Code::BEGAN, 1);
  EXPECT_EQ(journal_, (Journal{"top:began", "b:began", "a:began", "parent:began", "behind:began"}));

  journal_.clear();
  b->setLocalZOrder(-2);           // now drawn first of all
  parent->setGlobalZOrder(10.0f);  // drawn after everything with global z 0
  touch(Code::BEGAN, 2);
  // The global order outranks the tree for the parent alone. Its children keep global z 0 and stay
  // below top, with b now last because z -2 is drawn before z -1.
  EXPECT_EQ(journal_, (Journal{"parent:began", "top:began", "a:began", "behind:began", "b:began"}));
}

TEST_F(Dispatch, FixedPrioritiesFrameTheSceneGraphListeners) {
  nodeWithListener("graph", 0, false, false);
  dispatcher().addEventListenerWithFixedPriority(recorder("+2", false, false), 2);
  dispatcher().addEventListenerWithFixedPriority(recorder("+1", false, false), 1);
  dispatcher().addEventListenerWithFixedPriority(recorder("-1", false, false), -1);
  auto* late = recorder("+1late", false, false);
  dispatcher().addEventListenerWithFixedPriority(late, 1);
  dispatcher().addEventListenerWithFixedPriority(recorder("-5", false, false), -5);
  touch(Code::BEGAN, 1);
  // Negative priorities run before the scene graph and positive ones after it, in rising order.
  // Equal priorities keep the order of registration, so +1late follows +1.
  EXPECT_EQ(journal_, (Journal{"-5:began", "-1:began", "graph:began", "+1:began", "+1late:began",
                               "+2:began"}));

  journal_.clear();
  // Changing the priority of a registered listener re-sorts it, and -10 now precedes -5.
  dispatcher().setPriority(late, -10);
  touch(Code::BEGAN, 2);
  EXPECT_EQ(journal_.front(), "+1late:began");
}

TEST_F(Dispatch, ListenersSwitchBetweenSceneGraphAndFixedKeepingTheirTouches) {
  Node* node = nodeWithListener("graph", 0, true, false);
  auto* switching = recorder("s", true, false);
  dispatcher().addEventListenerWithFixedPriority(switching, 1);
  // Both listeners claim touch 1, so both must still be owed its end after the switches below.
  touch(Code::BEGAN, 1);
  dispatcher().setSceneGraphPriority(switching, node);  // on a node drawn with `graph`
  dispatcher().setPriority(switching, -1);              // and straight on to a fixed one
  EXPECT_EQ(switching->getFixedPriority(), -1);
  EXPECT_EQ(switching->getAssociatedNode(), nullptr);
  touch(Code::ENDED, 1);
  // At priority -1 the switched listener now comes before the scene graph, so it hears the end
  // first although it heard the beginning second.
  EXPECT_EQ(journal_, (Journal{"graph:began", "s:began", "s:ended", "graph:ended"}))
      << "the held touch ends in the new order";

  journal_.clear();
  dispatcher().setSceneGraphPriority(switching, node);
  // A fixed priority of 0 marks a listener ordered by its node.
  EXPECT_EQ(switching->getFixedPriority(), 0);
  EXPECT_EQ(switching->getAssociatedNode(), node);
  touch(Code::BEGAN, 2);
  EXPECT_EQ(journal_, (Journal{"graph:began", "s:began"})) << "registered later on the same node";
  // Removal by node has to find a listener that was moved onto the node later, not just those
  // first added there.
  dispatcher().removeEventListenersForTarget(node);
  EXPECT_FALSE(switching->isRegistered()) << "now removed with its node";
}

TEST_F(Dispatch, PriorityZeroAndDoubleRegistrationAreRefused) {
  test::LogCapture logs;
  auto* listener = recorder("x", false, false);
  // Zero is the value that scene-graph listeners carry, so it is refused as a fixed priority.
  dispatcher().addEventListenerWithFixedPriority(listener, 0);
  EXPECT_FALSE(listener->isRegistered());
  dispatcher().addEventListenerWithFixedPriority(listener, 3);
  dispatcher().addEventListenerWithSceneGraphPriority(listener, scene_);
  dispatcher().addEventListenerWithSceneGraphPriority(nullptr, scene_);
  // One line for each refusal: priority 0, the second registration and the null listener.
  EXPECT_EQ(logs.lines().size(), 3u);
  touch(Code::BEGAN, 1);
  // A single entry shows that the refused second registration did not add the listener twice.
  EXPECT_EQ(journal_, Journal{"x:began"});
}

TEST_F(Dispatch, ListenersRemovedDuringDispatchGetNothingAndAddedOnesWaitForTheNextEvent) {
  auto* victim = recorder("victim", true, false);
  auto* newcomer = recorder("newcomer", false, false);
  auto* remover = EventListenerTouchOneByOne::create();
  // Removes a listener still waiting for this event, then itself while its own callback is
  // running, and adds one that would sort ahead of everything.
  remover->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    journal_.push_back("remover:began");
    dispatcher().removeEventListener(victim);
    dispatcher().removeEventListener(remover);  // itself
    dispatcher().addEventListenerWithFixedPriority(newcomer, -100);
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(remover, -1);
  dispatcher().addEventListenerWithFixedPriority(victim, 1);
  touch(Code::BEGAN, 1);
  // The victim is skipped though the dispatch had begun before its removal. The newcomer waits
  // despite its priority of -100.
  EXPECT_EQ(journal_, Journal{"remover:began"});
  EXPECT_FALSE(victim->isRegistered());

  journal_.clear();
  touch(Code::BEGAN, 2);
  EXPECT_EQ(journal_, Journal{"newcomer:began"});
}

TEST_F(Dispatch, AClaimerRemovedMidTouchGetsNoFurtherPhase) {
  auto* claimer = recorder("claimer", true, true);
  dispatcher().addEventListenerWithFixedPriority(claimer, 1);
  touch(Code::BEGAN, 1);
  dispatcher().removeEventListener(claimer);
  touch(Code::MOVED, 1);
  touch(Code::ENDED, 1);
  // Removal ends the claim silently: neither moved, ended nor cancelled follows.
  EXPECT_EQ(journal_, Journal{"claimer:began"});
}

TEST_F(Dispatch, ADestroyedNodesListenerIsGoneAndNeverCalled) {
  Node* node = nodeWithListener("doomed", 0, true, true);
  // Another party watching destroyed nodes does not take the dispatcher's place.
  std::vector<const Node*> destroyed;
  // The connection has to be held for as long as the test wants to hear about destroyed nodes.
  const eng::Connection watch =
      Node::destroyedSignal().connect([&destroyed](Node* gone) { destroyed.push_back(gone); });
  touch(Code::BEGAN, 1);
  // Removed and released while it holds the touch: the listener goes with the node.
  node->removeFromParent();
  // Draining gives up the count left from creation. With the parent's count already gone, the node
  // is destroyed here.
  eng::AutoreleasePool::getInstance().drain();
  touch(Code::MOVED, 1);
  touch(Code::ENDED, 1);
  // A fresh touch also finds nobody, so the listener itself is gone and not just its claim on
  // touch 1.
  tap(2);
  EXPECT_EQ(journal_, Journal{"doomed:began"});
  // node now dangles and serves as an address to compare, not as an object.
  EXPECT_EQ(destroyed, std::vector<const Node*>{node});
}

TEST_F(Dispatch, ListenersOfStoppedOrPausedNodesWaitInvisibleOnesStillReceive) {
  Node* paused = nodeWithListener("paused", 0, false, false);
  Node* hidden = nodeWithListener("hidden", 1, false, false);
  // Held by the test because no parent owns it until it is added to the scene further down.
  RefPtr<Node> offstage = Node::create();
  dispatcher().addEventListenerWithSceneGraphPriority(recorder("offstage", false, false), offstage);
  paused->pause();
  hidden->setVisible(false);
  touch(Code::BEGAN, 1);
  // Being paused or outside the running scene withholds events, while invisibility does not.
  EXPECT_EQ(journal_, Journal{"hidden:began"});

  journal_.clear();
  paused->resume();
  scene_->addChild(offstage, 2);
  touch(Code::BEGAN, 2);
  // Both waiting listeners return without being registered again, at the places their z order
  // gives them: 2, 1, 0.
  EXPECT_EQ(journal_, (Journal{"offstage:began", "hidden:began", "paused:began"}));
}

TEST_F(Dispatch, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
  // Claims and swallows only the touch with id 1.
  auto* picky = EventListenerTouchOneByOne::create();
  picky->setSwallowTouches(true);
  picky->onTouchBegan = [](eng::Touch* t, eng::Event*) { return t->getId() == 1; };
  dispatcher().addEventListenerWithFixedPriority(picky, 1);
  std::vector<std::vector<int>> seen;
  auto* all = eng::EventListenerTouchAllAtOnce::create();
  ASSERT_NE(all, nullptr);
  // Records the ids of each call as one group, so the test sees how touches were bundled.
  auto collect = [&](const std::vector<eng::Touch*>& touches, eng::Event*) {
    std::vector<int> ids;
    for (eng::Touch* t : touches) ids.push_back(t->getId());
    seen.push_back(ids);
  };
  all->onTouchesBegan = collect;
  all->onTouchesEnded = collect;
  // Scene-graph listeners come before fixed priority 1, yet picky still takes touch 1 first:
  // one-by-one listeners are served before the all-at-once kind.
  dispatcher().addEventListenerWithSceneGraphPriority(all, scene_);

  const int ids[] = {1, 2, 3};
  const Vec2 points[] = {{1, 1}, {2, 2}, {3, 3}};
  dispatcher().dispatchTouches(Code::BEGAN, ids, points);
  dispatcher().dispatchTouches(Code::ENDED, ids, points);
  // Touch 1 is missing from the end as well, since its claimer keeps it through all phases.
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{2, 3}, {2, 3}}));
}

TEST_F(Dispatch, TouchesCarryTheirHistoryInDesignCoordinates) {
  director().setFrameSize({1024, 768});  // no border: design y 393.5 .. 969.5 visible
  std::vector<eng::Touch*> seen;
  auto* listener = EventListenerTouchOneByOne::create();
  Vec2 start, previous, location;
  listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  listener->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
    start = t->getStartLocation();
    previous = t->getPreviousLocation();
    location = t->getLocation();
  };
  dispatcher().addEventListenerWithFixedPriority(listener, 1);
  const int id[] = {4};
  // Frame coordinates start at the top left with y pointing down. The 1024 pixels of width cover
  // 768 design units, a scale of 4/3, so 768 pixels of height cover 576 units, from 969.5 at the
  // top to 393.5 at the bottom.
  const Vec2 topLeft[] = {{0, 0}}, middle[] = {{512, 384}}, bottomRight[] = {{1024, 768}};
  dispatcher().handleTouchesBegan(id, topLeft);
  dispatcher().handleTouchesMoved(id, middle);
  // This second move turns the middle point into the previous location, while the start stays at
  // the top left.
  dispatcher().handleTouchesMoved(id, bottomRight);
  EXPECT_NEAR(start.x, 0.0f, 1e-3f);
  EXPECT_NEAR(start.y, 969.5f, 1e-3f);
  EXPECT_NEAR(previous.x, 384.0f, 1e-3f);
  EXPECT_NEAR(previous.y, 681.5f, 1e-3f);
  EXPECT_NEAR(location.x, 768.0f, 1e-3f);
  EXPECT_NEAR(location.y, 393.5f, 1e-3f);
}

TEST_F(Dispatch, ATouchThatBeginsAgainWithoutEndingIsCancelledFirst) {
  nodeWithListener("n", 0, true, true);
  touch(Code::BEGAN, 1);
  touch(Code::BEGAN, 1);
  touch(Code::ENDED, 1);
  // The repeated beginning first closes the held touch with cancelled, so a claimer never sees two
  // beginnings in a row for one id.
  EXPECT_EQ(journal_, (Journal{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

TEST_F(Dispatch, NoTouchBeginsDuringATransitionButHeldOnesEnd) {
  nodeWithListener("n", 0, true, true);
  touch(Code::BEGAN, 1);
  director().replaceSceneWithFade(Scene::create(), 1.0f);
  // A tenth of the one-second fade has passed, so the touches below arrive in the middle of the
  // transition.
  director().drawFrame(0.1f);
  ASSERT_TRUE(director().isInTransition());
  touch(Code::BEGAN, 2);
  touch(Code::ENDED, 2);
  touch(Code::ENDED, 1);
  // Touch 2 leaves no trace, not even at its end. Touch 1 was claimed before the fade and is still
  // owed its end.
  EXPECT_EQ(journal_, (Journal{"n:began", "n:ended"}));
}

TEST_F(Dispatch, ANodeDestroyedInsideADispatchDoesNotHurtANestedOne) {
  // The node's key listener goes with it while a touch is being dispatched; a key
  // event dispatched from the same callback must not reach or trip over it.
  Node* doomed = Node::create();
  scene_->addChild(doomed);
  int keys = 0;
  auto* keyListener = eng::EventListenerKeyboard::create();
  keyListener->onKeyReleased = [&](eng::KeyCode, eng::Event*) { ++keys; };
  dispatcher().addEventListenerWithSceneGraphPriority(keyListener, doomed);
  eng::AutoreleasePool::getInstance().drain();  // the scene holds the only count
  auto* trigger = EventListenerTouchOneByOne::create();
  trigger->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    // The pool is already drained, so this gives up the last count and the node is destroyed
    // inside the touch dispatch.
    doomed->removeFromParent();
    dispatcher().dispatchKeyReleased(eng::KeyCode::BACK);
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(trigger, 1);
  touch(Code::BEGAN, 1);
  EXPECT_EQ(keys, 0);
}

TEST_F(Dispatch, AThrowingListenerIsLoggedAndTheNextStillRuns) {
  test::LogCapture logs;
  auto* thrower = EventListenerTouchOneByOne::create();
  thrower->onTouchBegan = [](eng::Touch*, eng::Event*) -> bool {
    throw std::runtime_error("bad listener");
  };
  dispatcher().addEventListenerWithFixedPriority(thrower, -1);
  nodeWithListener("n", 0, false, false);
  touch(Code::BEGAN, 1);
  EXPECT_EQ(journal_, Journal{"n:began"});
  // The log line carries the callback's name and the text of the exception; the throwing listener
  // stands first, so the dispatch must carry on past it.
  EXPECT_EQ(logs.count("onTouchBegan: bad listener"), 1);
}

TEST_F(Dispatch, KeyReleasesCarryTheGamesCodesAndStopPropagation) {
  std::vector<std::string> keys;
  auto keyListener = [&](const std::string& name, bool stops) {
    auto* listener = eng::EventListenerKeyboard::create();
    // Captures name and stops by value, as the helper's arguments are gone when a key arrives;
    // keys is shared by reference.
    listener->onKeyReleased = [&keys, name, stops](eng::KeyCode code, eng::Event* event) {
      keys.push_back(name + ":" + std::to_string(static_cast<int>(code)));
      if (stops) event->stopPropagation();
    };
    return listener;
  };
  Node* node = Node::create();
  scene_->addChild(node);
  dispatcher().addEventListenerWithSceneGraphPriority(keyListener("panel", true), node);
  dispatcher().addEventListenerWithFixedPriority(keyListener("first", false), -1);
  dispatcher().dispatchKeyPressed(eng::KeyCode::BACK);  // presses go to onKeyPressed only
  dispatcher().dispatchKeyReleased(eng::KeyCode::BACK);
  dispatcher().dispatchKeyReleased(eng::KeyCode::MENU);
  // The numbers are the enum values, 6 for BACK and 18 for MENU. The listener at -1 runs before
  // the panel, so the panel's stop comes too late to affect it.
  EXPECT_EQ(keys, (std::vector<std::string>{"first:6", "panel:6", "first:18", "panel:18"}));
  node->removeFromParent();
  keys.clear();
  dispatcher().dispatchKeyReleased(eng::KeyCode::BACK);
  // With its node off the scene, the panel gets no more keys.
  EXPECT_EQ(keys, std::vector<std::string>{"first:6"});
}

TEST_F(Dispatch, CustomEventsByNameWithUserData) {
  std::vector<std::string> got;
  dispatcher().addCustomEventListener("sharePhotoCompleted", [&](eng::EventCustom* event) {
    // User data travels as an untyped pointer, so sender and listener must agree on its type, and
    // the string has to live until the dispatch returns.
    got.push_back(event->getEventName() + "=" + *static_cast<std::string*>(event->getUserData()));
  });
  dispatcher().addCustomEventListener("other", [&](eng::EventCustom*) { got.push_back("other"); });
  std::string result = "ok";
  dispatcher().dispatchCustomEvent("sharePhotoCompleted", &result);
  // An event without listeners is simply dropped.
  dispatcher().dispatchCustomEvent("nobody listens");
  EXPECT_EQ(got, std::vector<std::string>{"sharePhotoCompleted=ok"});

  dispatcher().removeCustomEventListeners("sharePhotoCompleted");
  dispatcher().dispatchCustomEvent("sharePhotoCompleted", &result);
  dispatcher().dispatchCustomEvent("other");
  // Removal goes by name: the second sharePhotoCompleted adds nothing, while the listener for
  // other is still called.
  EXPECT_EQ(got, (std::vector<std::string>{"sharePhotoCompleted=ok", "other"}));
}

TEST_F(Dispatch, ACustomEventConnectionEndsItsListener) {
  int calls = 0;
  {
    const eng::Connection connection =
        dispatcher().connectCustomEvent("ping", [&calls](eng::EventCustom*) { ++calls; });
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_TRUE(connection.connected());
  }
  dispatcher().dispatchCustomEvent("ping");
  EXPECT_EQ(calls, 1) << "the holder is gone";

  // A holder that ends its connection from inside its own callback.
  std::optional<eng::Connection> once;
  // Resetting the optional destroys the connection while its callback is running; the second ping
  // then finds no listener, which leaves the count at 2.
  once = dispatcher().connectCustomEvent("ping", [&](eng::EventCustom*) {
    ++calls;
    once.reset();
  });
  dispatcher().dispatchCustomEvent("ping");
  dispatcher().dispatchCustomEvent("ping");
  EXPECT_EQ(calls, 2);

  const eng::Connection dropped = dispatcher().connectCustomEvent("ping", [](eng::EventCustom*) {});
  // Clearing the dispatcher from its side must show in the connection the caller still holds.
  dispatcher().reset();
  EXPECT_FALSE(dropped.connected()) << "removed by the dispatcher itself";
}

TEST_F(Dispatch, AListenerConnectionEndsItsOwnRegistrationOnly) {
  Node* node = Node::create();
  scene_->addChild(node);
  auto* onNode = recorder("node", false, false);
  auto* fixed = recorder("fixed", false, false);
  {
    const eng::Connection byNode =
        dispatcher().connectEventListenerWithSceneGraphPriority(onNode, node);
    const eng::Connection byPriority =
        dispatcher().connectEventListenerWithFixedPriority(fixed, -1);
    touch(Code::BEGAN, 1);
    EXPECT_TRUE(byNode.connected());
  }
  // Both connections ended with the scope and took their registrations with them, so the tap that
  // follows adds nothing to the journal.
  EXPECT_FALSE(onNode->isRegistered());
  EXPECT_FALSE(fixed->isRegistered());
  tap(2);
  EXPECT_EQ(journal_, (Journal{"fixed:began", "node:began"}));

  // Removed and registered again by someone else: the old connection leaves it alone.
  eng::Connection stale = dispatcher().connectEventListenerWithFixedPriority(fixed, 2);
  dispatcher().removeEventListener(fixed);
  dispatcher().addEventListenerWithFixedPriority(fixed, 3);
  EXPECT_FALSE(stale.connected());
  // A connection stands for one registration, not for the listener object. This one ended with the
  // removal, so it must not end the newer registration at priority 3.
  stale.disconnect();
  EXPECT_TRUE(fixed->isRegistered());

  // A refused registration gives an empty connection, which ends nobody's.
  test::LogCapture logs;
  // Three reasons to refuse: the listener is already registered, the priority is 0, and the node
  // is null. Each logs one line.
  const eng::Connection refused[] = {
      dispatcher().connectEventListenerWithFixedPriority(fixed, 4),
      dispatcher().connectEventListenerWithFixedPriority(onNode, 0),
      dispatcher().connectEventListenerWithSceneGraphPriority(onNode, nullptr)};
  for (const eng::Connection& connection : refused) EXPECT_FALSE(connection.connected());
  EXPECT_EQ(logs.lines().size(), 3u);
  EXPECT_TRUE(fixed->isRegistered());
}

TEST_F(Dispatch, AnOwnerDestroyedDuringADispatchIsNeverCalledBack) {
  struct Owner {
    // Destroying the owner ends the registration through this member, with no call to the
    // dispatcher.
    eng::Connection registration;
  };
  auto owner = std::make_unique<Owner>();
  owner->registration =
      dispatcher().connectEventListenerWithFixedPriority(recorder("owned", true, false), 2);
  auto* killer = recorder("killer", false, false);
  killer->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    journal_.push_back("killer:began");
    // The owned listener has priority 2 and would come next in this very dispatch. On the second
    // tap the pointer is already null and the reset does nothing.
    owner.reset();
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(killer, 1);
  tap();
  tap(2);
  // The killer refuses each touch, so each tap adds its beginning alone.
  EXPECT_EQ(journal_, (Journal{"killer:began", "killer:began"}));
}

TEST_F(Dispatch, EveryInputObserverSeesInputFirstEvenWhenDispatchIsOff) {
  Journal seen;
  const auto watch = [&seen](const std::string& name) {
    // Returns the touch and key connections as a pair; the caller must keep it, since dropping it
    // ends both observers.
    return std::pair{dispatcher().touchesHandedIn().connect(
                         [&seen, name](Code, std::span<const int> ids, std::span<const Vec2>) {
                           seen.push_back(name + ":touch#" + std::to_string(ids[0]));
                         }),
                     dispatcher().keysHandedIn().connect([&seen, name](eng::KeyCode, bool pressed) {
                       seen.push_back(name + (pressed ? ":press" : ":release"));
                     })};
  };
  const auto first = watch("a");
  auto second = watch("b");
  // Turns off delivery to listeners; the observers are told before that switch matters.
  dispatcher().setEnabled(false);
  touch(Code::BEGAN, 4);
  dispatcher().dispatchKeyPressed(eng::KeyCode::BACK);
  // Overwrites both connections of b with empty ones, so the release below reaches a alone.
  second = {};
  dispatcher().dispatchKeyReleased(eng::KeyCode::BACK);
  EXPECT_EQ(seen, (Journal{"a:touch#4", "b:touch#4", "a:press", "b:press", "a:release"}));
}

TEST_F(Dispatch, ConvertTouchToNodeSpace) {
  Node* node = Node::create();
  node->setPosition(100, 100);
  node->setContentSize({20, 20});
  node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  scene_->addChild(node);
  RefPtr<eng::Touch> t = eng::Touch::create();
  t->begin(1, {95, 105});
  // The node is 20 by 20 and centred on (100, 100), so its lower left corner is at (90, 90) and
  // the touch at (95, 105) lies at (5, 15). The AR variant measures from the anchor point instead,
  // giving (-5, 5).
  EXPECT_EQ(eng::convertTouchToNodeSpace(*node, *t), Vec2(5, 15));
  EXPECT_EQ(eng::convertTouchToNodeSpaceAR(*node, *t), Vec2(-5, 5));
  RefPtr<eng::Touch> copy = t->clone();
  t->moveTo({0, 0});
  // The clone has its own state, so moving the first touch leaves it where it was.
  EXPECT_EQ(copy->getLocation(), Vec2(95, 105));
  EXPECT_EQ(copy->getId(), 1);
}

}  // namespace
