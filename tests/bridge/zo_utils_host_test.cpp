/*
 * Tests the exchange between ZoUtils and its host: requests go out with a type, and answers come
 * back through hostCallback or the native entry function. An answer of the awaited type is held
 * until the next scheduler tick and then handed to the single pending callback. Some types and
 * codes are instead consumed by built-in reactions, which raise custom events or release textures.
 * The recording host stands in for the platform, and the tests step the scheduler by hand to show
 * when each thing happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "bridge/zo_host_event.h"
#include "bridge/zo_utils.h"
#include "bridge_entry/zo_utils_native_entry.h"
#include "eng/base/value.h"
#include "eng/event/event_dispatcher.h"
#include "eng/event/event_listener_custom.h"
#include "eng/platform/host_calls.h"
#include "eng/scene/director.h"
#include "support/log_capture.h"

namespace {

// Custom events seen by name, with the text they carry.
class EventLog {
 public:
  // The listener captures this, so the log must outlive its registration; the fixture resets the
  // dispatcher before its members are destroyed.
  void listenFor(const std::string& name) {
    eng::EventDispatcher::getInstance().addCustomEventListener(name, [this](eng::EventCustom* e) {
      // An event without a text is logged as "<null>", which keeps it apart from one carrying an
      // empty text.
      seen.push_back(e->getEventName() + "=" + zo_host::hostEventText(*e).value_or("<null>"));
    });
  }
  std::vector<std::string> seen;
};

class ZoUtilsHost : public testing::Test {
 protected:
  ~ZoUtilsHost() override {
    // The pending callback outlives the test: it must not call into a destroyed fixture.
    ZoUtils::clearActionCallback();
    // Destructor bodies run before members go away, so no listener or scheduled call is left
    // holding events_ or answers_.
    eng::EventDispatcher::getInstance().reset();
    eng::Director::getInstance().reset();
  }
  static void tick(float dt = 1.0F / 60) { eng::Director::getInstance().getScheduler().update(dt); }

  test::RecordingHost host_;
  EventLog events_;
  std::vector<std::string> answers_;
  ZoUtils::ActionCallback recordAnswer(const std::string& who) {
    return [this, who](int code, const std::string& text) {
      answers_.push_back(who + ":" + std::to_string(code) + "," + text);
    };
  }
};

TEST_F(ZoUtilsHost, AnswerReachesThePendingCallbackOnTheNextTickNotInsideTheCall) {
  ZoUtils::showMessageYesNo("Title", "Question?", 7, recordAnswer("yesno"));
  ASSERT_EQ(host_.requests.size(), 1U);
  // The 3 is the request type, which an answer must repeat to be accepted. The 7 is the caller's
  // own number, and the bar joins title and message.
  EXPECT_EQ(host_.requests[0],
            (test::HostRequest{"cpp_actionvoid_callback", 3, 7, "Title|Question?"}));
  EXPECT_EQ(ZoUtils::getLastActionCallbackType(), 3);

  Java_zo_utils_ZoUtils_cppcallback(1, "yes", 3);
  // Nothing may run inside the host's call; the answer waits for the scheduler.
  EXPECT_TRUE(answers_.empty());
  tick();
  EXPECT_EQ(answers_, std::vector<std::string>{"yesno:1,yes"});
  tick();
  EXPECT_EQ(answers_.size(), 1U) << "one answer is delivered once";

  // The callback stays registered for later answers.
  ZoUtils::hostCallback(2, "again", 3);
  tick();
  EXPECT_EQ(answers_.back(), "yesno:2,again");
}

TEST_F(ZoUtilsHost, ASecondRequestReplacesThePendingCallback) {
  ZoUtils::showMessageYesNo(nullptr, "Question?", 1, recordAnswer("yesno"));
  ZoUtils::showMessage3Button("T", "M", "a", nullptr, "c", 2, recordAnswer("three"));
  // Type 27 belongs to the three-button request, which took over the only callback slot from the
  // yes/no one.
  ZoUtils::hostCallback(1, "yes", 27);
  tick();
  EXPECT_EQ(answers_, std::vector<std::string>{"three:1,yes"});

  // showMessage carries an empty callback: the yes/no answer is then ignored.
  ZoUtils::showMessage("Title", "Hello");
  ZoUtils::hostCallback(0, "late", 7);
  tick();
  EXPECT_EQ(answers_.size(), 1U);

  ZoUtils::showMessageYesNo(nullptr, "Q", 1, recordAnswer("cleared"));
  ZoUtils::clearActionCallback();
  ZoUtils::hostCallback(0, "dropped", 3);
  tick();
  EXPECT_EQ(answers_.size(), 1U);
}

TEST_F(ZoUtilsHost, CallbackMayReplaceItselfWhileItRuns) {
  ZoUtils::showMessageYesNo(nullptr, "first", 1, [this](int code, const std::string& text) {
    answers_.push_back("first:" + std::to_string(code) + "," + text);
    // The new request overwrites the callback slot while the old callback is still running, so the
    // bridge must not depend on that slot until the call returns.
    ZoUtils::showMessageYesNo(nullptr, "second", 2, recordAnswer("second"));
  });
  ZoUtils::hostCallback(1, "a", 3);
  tick();
  ZoUtils::hostCallback(2, "b", 3);
  tick();
  EXPECT_EQ(answers_, (std::vector<std::string>{"first:1,a", "second:2,b"}));
}

TEST_F(ZoUtilsHost, AnAnswerArrivingWhileTheCallbackRunsIsDeliveredOnTheNextTick) {
  ZoUtils::showMessageYesNo(nullptr, "first", 1, [this](int code, const std::string& text) {
    answers_.push_back("first:" + std::to_string(code) + "," + text);
    ZoUtils::showMessageYesNo(nullptr, "second", 2, recordAnswer("second"));
    // A host that answers the new request at once, inside the running callback.
    Java_zo_utils_ZoUtils_cppcallback(2, "at once", 3);
  });
  Java_zo_utils_ZoUtils_cppcallback(1, "a", 3);
  tick();
  EXPECT_EQ(answers_, std::vector<std::string>{"first:1,a"});
  // The nested answer was queued during the first tick and goes to the callback registered just
  // before it, one tick later.
  tick();
  EXPECT_EQ(answers_, (std::vector<std::string>{"first:1,a", "second:2,at once"}));
  tick();
  EXPECT_EQ(answers_.size(), 2U) << "the second answer is delivered once";
}

TEST_F(ZoUtilsHost, TypeFiftySixRaisesTheNamedEventInsideTheCallWhenTheCommaFollowsAName) {
  events_.listenFor("sharePhotoCompleted");
  // Listening for the empty name would reveal an event raised by mistake for ",ok" or ",".
  events_.listenFor("");
  events_.listenFor("x");
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // The text splits at the first comma: "sharePhotoCompleted,a,b" gives that name with "a,b" as
  // its text. A missing comma or an empty name raises nothing, while an empty text after the comma
  // is still delivered.
  const Case cases[] = {
      {"sharePhotoCompleted,ok", {"sharePhotoCompleted=ok"}},
      {"sharePhotoCompleted,", {"sharePhotoCompleted="}},
      {"sharePhotoCompleted,a,b", {"sharePhotoCompleted=a,b"}},
      {"x,1", {"x=1"}},
      {",ok", {}},
      {",", {}},
      {"sharePhotoCompleted", {}},
      {"", {}},
      {nullptr, {}},
  };
  for (const Case& c : cases) {
    events_.seen.clear();
    ZoUtils::hostCallback(0, c.text, 56);
    // No tick comes before this check, so the event must have been raised inside hostCallback.
    EXPECT_EQ(events_.seen, c.expected) << (c.text != nullptr ? c.text : "null");
  }
}

TEST_F(ZoUtilsHost, TypeFiftySixIsNotAnAnswer) {
  ZoUtils::showMessageYesNo(nullptr, "Q", 1, recordAnswer("yesno"));
  // Type 56 is handled as an event even while a request is waiting, so its text must not reach the
  // callback.
  ZoUtils::hostCallback(0, "someEvent,1", 56);
  tick();
  EXPECT_TRUE(answers_.empty());
}

TEST_F(ZoUtilsHost, CodeFifteenOnlyReleasesTexturesWhateverTheType) {
  events_.listenFor("sharePhotoCompleted");
  events_.listenFor("muMoreGameEvent");
  ZoUtils::showMessageYesNo(nullptr, "Q", 1, recordAnswer("yesno"));
  // Code 15 is looked at before the type. With another code, these three calls would raise an
  // event, answer the request and schedule a delayed event.
  ZoUtils::hostCallback(15, "sharePhotoCompleted,ok", 56);
  ZoUtils::hostCallback(15, "answer", 3);
  ZoUtils::hostCallback(15, "", 69);
  // The first tick would start any delay and the second would carry it well past a tenth of a
  // second, so a wrongly scheduled event would show up here.
  tick(0.5F);
  tick(0.5F);
  EXPECT_TRUE(events_.seen.empty());
  EXPECT_TRUE(answers_.empty());
}

TEST_F(ZoUtilsHost, MoreGamesAndRatingEventsArriveATenthOfASecondLater) {
  events_.listenFor("muMoreGameEvent");
  events_.listenFor("muMoreGameDialogClicked");
  events_.listenFor("muRateClicked");
  ZoUtils::showMessageYesNo(nullptr, "Q", 1, recordAnswer("yesno"));
  ZoUtils::hostCallback(0, "", 68);
  ZoUtils::hostCallback(0, "", 69);
  // Types 68, 69 and 70 share one event name and differ in its fixed text: "show", "close" and
  // "selected". The text sent by the host is not used.
  ZoUtils::hostCallback(0, "ignored", 70);
  ZoUtils::hostCallback(0, "", 84);
  ZoUtils::hostCallback(0, "", 87);
  EXPECT_TRUE(events_.seen.empty());
  tick(0.0F);  // the delays start counting
  tick(0.09F);
  EXPECT_TRUE(events_.seen.empty());
  // The elapsed time goes from 0.09 to 0.11 seconds and so passes the 0.1 second delay.
  tick(0.02F);
  EXPECT_EQ(events_.seen,
            (std::vector<std::string>{"muMoreGameEvent=show", "muMoreGameEvent=close",
                                      "muMoreGameEvent=selected", "muMoreGameDialogClicked=<null>",
                                      "muRateClicked=<null>"}));
  tick(1.0F);
  EXPECT_EQ(events_.seen.size(), 5U) << "each delayed call runs once";
  EXPECT_TRUE(answers_.empty()) << "built-in reactions consume the answer";
}

TEST_F(ZoUtilsHost, DelayedCallsEachHaveTheirOwnKey) {
  std::vector<int> ran;
  // With a shared key, a later call could replace or block an earlier one. At 0.15 seconds both
  // 0.1 second calls have run in the order they were made, and at 0.25 the 0.2 second one follows.
  ZoUtils::delayExecute(0.2F, [&ran](float) { ran.push_back(1); });
  ZoUtils::delayExecute(0.1F, [&ran](float) { ran.push_back(2); });
  ZoUtils::delayExecute(0.1F, [&ran](float) { ran.push_back(3); });
  tick(0.0F);
  tick(0.15F);
  EXPECT_EQ(ran, (std::vector<int>{2, 3}));
  tick(0.1F);
  EXPECT_EQ(ran, (std::vector<int>{2, 3, 1}));
}

// An answer of a type that neither the bridge nor the waiting request handles never reaches
// the pending callback: it is logged and dropped.
TEST_F(ZoUtilsHost, AnAnswerOfAnotherTypeIsLoggedAndDroppedNotHandedToThePendingCallback) {
  ZoUtils::showMessageYesNo(nullptr, "Q", 1, recordAnswer("yesno"));
  // Type 27 is valid for a three-button request but not for the yes/no request waiting here, so it
  // is dropped like the unknown types.
  for (const int type : {27, 12345, -1, 0}) {
    test::LogCapture logs;
    ZoUtils::hostCallback(1, "stray", type);
    tick();
    EXPECT_TRUE(answers_.empty()) << type;
    EXPECT_EQ(logs.count("no request waits for an answer of type"), 1) << type;
  }
  // The dropped answers did not use up the callback: the right type still reaches it.
  ZoUtils::hostCallback(1, "mine", 3);
  tick();
  EXPECT_EQ(answers_, std::vector<std::string>{"yesno:1,mine"});
}

// Every event the bridge raises carries a text value, whichever way it came: a listener of
// "muMoreGameEvent" reads the type-56 event and the delayed one alike.
TEST_F(ZoUtilsHost, EveryHostEventCarriesTheSamePayloadType) {
  events_.listenFor("muMoreGameEvent");
  // The type 56 event is raised at once and the type 69 one after its delay, which fixes the order
  // expected below.
  ZoUtils::hostCallback(0, "muMoreGameEvent,show", 56);
  ZoUtils::hostCallback(0, "", 69);
  tick(0.0F);
  tick(0.2F);
  EXPECT_EQ(events_.seen,
            (std::vector<std::string>{"muMoreGameEvent=show", "muMoreGameEvent=close"}));
}

TEST_F(ZoUtilsHost, UnknownTypesWithoutCallbackAndOddTextsAreDropped) {
  // With no request waiting, a null text and a negative type must pass without effect.
  ZoUtils::hostCallback(-5, nullptr, -1);
  ZoUtils::hostCallback(123456, "\xff\xfe not utf-8", 999);
  tick();
  ZoUtils::showMessageYesNo(nullptr, "Q", 1, recordAnswer("cb"));
  // A text of 1,048,576 characters must arrive whole, with no fixed-size buffer cutting it short.
  const std::string huge(1 << 20, 'x');
  ZoUtils::hostCallback(4, huge.c_str(), 3);
  tick();
  ASSERT_EQ(answers_.size(), 1U);
  EXPECT_EQ(answers_[0].size(), std::string("cb:4,").size() + huge.size());
  ZoUtils::hostCallback(5, "\xff\xfe", 3);
  tick();
  // The bytes are not valid UTF-8 and still arrive unchanged.
  EXPECT_EQ(answers_.back(), "cb:5,\xff\xfe");
}

TEST_F(ZoUtilsHost, TheHostAsksForTextsAndAlwaysGetsAnEmptyOne) {
  for (int code : {0, 1, 33, -1, 100000}) {
    EXPECT_STREQ(Java_zo_utils_ZoUtils_javaActionRetString(code), "") << code;
  }
}

TEST(ZoUtilsHostMissing, AHostWithoutTheMethodsMakesRequestsSilentAndTextsEmpty) {
  // This test uses no fixture and so has no recording host; clearing removes any methods still
  // registered by earlier tests.
  eng::HostCalls::getInstance().clear();
  ZoUtils::openURL("https://example.org");
  EXPECT_EQ(ZoUtils::callaction_retstr(33, "x"), "");
  EXPECT_EQ(ZoUtils::getDeviceType(), "");
  // Only the answer "0" turns the feature off, so an empty answer leaves it on.
  EXPECT_TRUE(ZoUtils::isMoreGameEnabled()) << "no answer is not \"0\"";
  EXPECT_EQ(ZoUtils::getSystemUptime(), 0);
  int calls = 0;
  ZoUtils::showMessageYesNo(nullptr, "Q", 1, [&calls](int, const std::string&) { ++calls; });
  EXPECT_EQ(ZoUtils::getLastActionCallbackType(), 3) << "the callback is stored even so";
  ZoUtils::hostCallback(1, "yes", 3);
  eng::Director::getInstance().getScheduler().update(0.1F);
  EXPECT_EQ(calls, 1);
  // The callback holds a reference to the local counter, so it has to be dropped before this
  // function returns.
  ZoUtils::clearActionCallback();
  eng::Director::getInstance().reset();
}

}  // namespace
