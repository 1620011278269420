/*
 * Checks what ZoUtils sends to the host and how it reads the answers. A RecordingHost registers
 * itself as the host class, notes each request and answers string requests from a table that the
 * tests fill by code. Most tests walk a table of cases, make a call and compare the recorded
 * request or the returned value. Facts about the device stay in the process once known, so their
 * tests run in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "bridge/zo_utils.h"
#include "eng/scene/director.h"

namespace {

// One call and the request it has to cause. The name only serves the failure message.
struct RequestCase {
  const char* name;
  std::function<void()> send;
  test::HostRequest expected;
};

// An answer callback that does nothing, for cases that look at the outgoing request alone.
void none(int, const std::string&) {}

// The device facts are kept for the whole process once known, so their checks run in a
// process of their own (GoogleTest starts the binary again for the one test).
template <typename Checks>
void inFreshProcess(Checks checks) {
  // The threadsafe style starts the binary anew instead of going on from a plain fork, which would
  // inherit the device facts that earlier tests had already made the process keep.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Failed checks in the child do not reach the parent by themselves. The child turns them into
  // exit code 1, and the parent accepts nothing but 0.
  EXPECT_EXIT(
      {
        checks();
        std::exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

class ZoUtilsActions : public testing::Test {
 protected:
  // Registered anew for each test and cleared from the engine's host calls afterwards, so neither
  // requests nor answers pass from one test to the next.
  test::RecordingHost host_;
};

TEST_F(ZoUtilsActions, EachRequestSendsItsCodeAndArgumentText) {
  // Expected requests read method, code, value, text. Requests of this kind have no type to send,
  // so their value is 0.
  const std::string kVoid = "cpp_actionvoid";
  // Here the value is the type given by the caller, such as 9 for the yes/no question. showMessage
  // takes no callback and sends -1.
  const std::string kCb = "cpp_actionvoid_callback";
  // The two calls of this kind get an empty answer, as the table holds none; only the request
  // counts here.
  const std::string kRet = "cpp_action_retstring";
  // Null arguments become empty fields, so sendEMail gives "to@x||body|", but the button list ends
  // at the first missing button and gives "|m|a". Truth values are sent as 1 or 0 and floats with
  // six decimals, 2.5 as "2.500000". The photo calls put their last argument first. The null that
  // ends the umengEvent list is cast, since a variable argument list needs it to have pointer
  // type.
  const RequestCase cases[] = {
      {"openURL",
       [] { ZoUtils::openURL("https://a.b/c?d=1&e"); },
       {kVoid, 1, 0, "https://a.b/c?d=1&e"}},
      {"sendEMail",
       [] { ZoUtils::sendEMail("to@x", nullptr, "body", nullptr); },
       {kVoid, 2, 0, "to@x||body|"}},
      {"showMessageYesNo",
       [] { ZoUtils::showMessageYesNo(nullptr, "msg", 9, none); },
       {kCb, 3, 9, "msg"}},
      {"showMessage titled", [] { ZoUtils::showMessage("T", "msg"); }, {kCb, 7, -1, "T|msg"}},
      {"showMessage empty title", [] { ZoUtils::showMessage("", "msg"); }, {kCb, 7, -1, "|msg"}},
      {"showMessage", [] { ZoUtils::showMessage("msg"); }, {kCb, 7, -1, "msg"}},
      {"sharePhoto",
       [] { ZoUtils::sharePhoto("/p/s.png", "hi", nullptr); },
       {kVoid, 8, 0, "|/p/s.png|hi"}},
      {"facebookUploadPhoto",
       [] { ZoUtils::facebookUploadPhoto("/p/s.png", nullptr, "id"); },
       {kVoid, 8, 0, "id|/p/s.png|"}},
      {"hideMoreGameButton", [] { ZoUtils::hideMoreGameButton(); }, {kVoid, 20, 0, ""}},
      {"updateMoreGameData",
       [] { ZoUtils::updateMoreGameData("f", true, "id"); },
       {kVoid, 21, 0, "f,1,id"}},
      {"checkRatingOnStartup",
       [] { ZoUtils::checkRatingOnStartup(nullptr, "m", "u", false); },
       {kVoid, 22, 0, ",m,u,0"}},
      {"promptForRating",
       [] { ZoUtils::promptForRating("t", "m", "u", true); },
       {kVoid, 23, 0, "t,m,u,1"}},
      {"setMoreGameFolder", [] { ZoUtils::setMoreGameFolder("f"); }, {kVoid, 24, 0, "f"}},
      {"showMoreGameDialog",
       [] { ZoUtils::showMoreGameDialog("id", "search"); },
       {kVoid, 25, 0, "id,search"}},
      {"showMessage3Button all",
       [] { ZoUtils::showMessage3Button("t", "m", "a", "b", "c", 4, none); },
       {kCb, 27, 4, "t|m|a|b|c"}},
      {"showMessage3Button one",
       [] { ZoUtils::showMessage3Button(nullptr, "m", "a", nullptr, nullptr, 4, none); },
       {kCb, 27, 4, "|m|a"}},
      {"showAwardDialog", [] { ZoUtils::showAwardDialog("a", "b"); }, {kVoid, 29, 0, "a|b"}},
      {"showARCamera",
       [] { ZoUtils::showARCamera(6, "t", true, false, true, false, none, true, nullptr); },
       {kCb, 30, 6, "t|1|0|1|0|1|"}},
      {"selectPhotoFromDeviceAlbum",
       [] { ZoUtils::selectPhotoFromDeviceAlbum(5, none, true); },
       {kCb, 30, 5, "|0|0|0|0|0|OPEN_ALBUM,1"}},
      {"selectPhotoFromDeviceCamera",
       [] { ZoUtils::selectPhotoFromDeviceCamera(5, none, false); },
       {kCb, 30, 5, "|0|0|0|0|0|OPEN_CAMERA,0"}},
      {"umengEvent value",
       [] { ZoUtils::umengEvent1("towerCount", "500"); },
       {kVoid, 43, 0, "towerCount,500"}},
      {"umengEvent none", [] { ZoUtils::umengEvent0("pauseClick"); }, {kVoid, 43, 0, "pauseClick"}},
      {"umengEvent list",
       [] { ZoUtils::umengEvent("n", "a", "b", static_cast<const char*>(nullptr)); },
       {kVoid, 43, 0, "n,a,b"}},
      {"talkingStartRecord",
       [] { ZoUtils::talkingStartRecord(1, 2.5F, -3, true, 0, 8, none); },
       {kCb, 45, 8, "1.000000,2.500000,-3.000000,1,0.000000"}},
      {"talkingStopRecord", [] { ZoUtils::talkingStopRecord(); }, {kVoid, 46, 0, ""}},
      {"talkingStartPlayLast",
       [] { ZoUtils::talkingStartPlayLast(0.5F, 2, none); },
       {kCb, 47, 2, "0.500000"}},
      {"talkingStopPlaying", [] { ZoUtils::talkingStopPlaying(true); }, {kVoid, 48, 0, "1"}},
      {"clearAllLocalNotifications",
       [] { ZoUtils::clearAllLocalNotifications(); },
       {kVoid, 49, 0, ""}},
      {"addLocalNotification",
       [] { ZoUtils::addLocalNotification("m", 60, false, nullptr); },
       {kVoid, 50, 0, "m|60.000000|0|"}},
      {"showForParentDialog",
       [] { ZoUtils::showForParentDialog("a", "b"); },
       {kVoid, 63, 0, "a|b"}},
      {"setMoreGameDialogClickCallbackEnabled",
       [] { ZoUtils::setMoreGameDialogClickCallbackEnabled(true); },
       {kVoid, 83, 0, "1"}},
      {"moreGameDialogClickContinue",
       [] { ZoUtils::moreGameDialogClickContinue(); },
       {kVoid, 85, 0, ""}},
      {"setRateClickCallbackEnabled",
       [] { ZoUtils::setRateClickCallbackEnabled(false); },
       {kVoid, 86, 0, "0"}},
      {"rateDoRating", [] { ZoUtils::rateDoRating("5"); }, {kVoid, 88, 0, ",,5"}},
      {"setMoreGameEventCallbackEnabled",
       [] { ZoUtils::setMoreGameEventCallbackEnabled(); },
       {kVoid, 89, 0, ""}},
      {"getTemporaryFolderPath",
       [] { (void)ZoUtils::getTemporaryFolderPath(); },
       {kRet, 40, 0, ""}},
      {"getSystemUptime", [] { (void)ZoUtils::getSystemUptime(); }, {kRet, 80, 0, ""}},
  };
  for (const RequestCase& c : cases) {
    // Leaves only the requests of this case, so the one read below is surely its own.
    host_.requests.clear();
    c.send();
    // Stops the test here on any other count, since the next line reads the first request and a
    // call must not send more than one.
    ASSERT_EQ(host_.requests.size(), 1U) << c.name;
    // Compares method, code, value and text together through the defaulted operator==.
    EXPECT_EQ(host_.requests[0], c.expected) << c.name << ": " << host_.requests[0].text;
  }
}

TEST_F(ZoUtilsActions, TruthAnswersFollowTheirOwnRules) {
  struct Case {
    int code;
    std::string answer;
    std::function<bool()> ask;
    bool expected;
  };
  // Three different rules. Code 79 is false for "0" alone, so "" and "00" are true. Code 32 goes
  // by the first character: "10" is true and "01" is not. Code 64 wants a capital "Y". Sharing one
  // parser among them would break some of these rows.
  const Case cases[] = {
      {79, "", ZoUtils::isMoreGameEnabled, true},   {79, "1", ZoUtils::isMoreGameEnabled, true},
      {79, "0", ZoUtils::isMoreGameEnabled, false}, {79, "00", ZoUtils::isMoreGameEnabled, true},
      {32, "1", ZoUtils::backPressed, true},        {32, "10", ZoUtils::backPressed, true},
      {32, "", ZoUtils::backPressed, false},        {32, "01", ZoUtils::backPressed, false},
      {64, "Y", ZoUtils::isNetworkAvailable, true}, {64, "y", ZoUtils::isNetworkAvailable, false},
      {64, "", ZoUtils::isNetworkAvailable, false},
  };
  for (const Case& c : cases) {
    // Replaces the answer for the same code in each row, so these questions have to reach the host
    // on each call and must not keep an earlier answer.
    host_.answers[c.code] = c.answer;
    EXPECT_EQ(c.ask(), c.expected) << c.code << " \"" << c.answer << "\"";
  }
}

TEST_F(ZoUtilsActions, UptimeIsTheDecimalAnswerAndZeroWhenEmpty) {
  // Reading stops at the first character that is no digit: "12.9" gives 12, and "x" gives 0 just
  // as no answer does.
  const std::pair<const char*, int> cases[] = {{"", 0}, {"1234", 1234}, {"12.9", 12}, {"x", 0}};
  for (const auto& [answer, expected] : cases) {
    host_.answers[80] = answer;
    EXPECT_EQ(ZoUtils::getSystemUptime(), expected) << answer;
  }
}

TEST_F(ZoUtilsActions, DeviceFactsAreAskedUntilTheHostGivesOneThenKept) {
  // The checks work on the child's own host_; the one in the parent process records nothing of
  // them.
  inFreshProcess([this] {
    // The table is still empty, so the host gives no answer. Such an empty answer must not be
    // kept, or the real one below would never be asked for.
    EXPECT_EQ(ZoUtils::getDeviceType(), "");
    EXPECT_EQ(ZoUtils::getPlatformStoreName(), "");
    host_.answers[33] = "iPhone5";
    host_.answers[78] = "store";
    EXPECT_EQ(ZoUtils::getDeviceType(), "iPhone5");
    EXPECT_EQ(ZoUtils::getPlatformStoreName(), "store");
    // The host now answers differently, but the first real answer has to stay for the rest of the
    // process.
    host_.answers[33] = "Android";
    host_.answers[78] = "other";
    EXPECT_EQ(ZoUtils::getDeviceType(), "iPhone5");
    EXPECT_EQ(ZoUtils::getPlatformStoreName(), "store");
    // Two requests for three calls: the empty answer, then "iPhone5"; the third call was served
    // from what was kept.
    EXPECT_EQ(host_.textsOf(33).size(), 2U);
    // These three are worked out from the kept device type, not from the "Android" that the host
    // would give now.
    EXPECT_TRUE(ZoUtils::isIPhone5());
    EXPECT_TRUE(ZoUtils::isSmallScreen());
    EXPECT_FALSE(ZoUtils::isLowPerformanceDevice());
  });
}

TEST_F(ZoUtilsActions, LowPerformanceDevicesAreThePlainIPhoneAndAndroid) {
  inFreshProcess([this] {
    // A longer text still counts as Android, so the test for it cannot be a comparison with the
    // whole word.
    host_.answers[33] = "Android-tablet";
    EXPECT_TRUE(ZoUtils::isLowPerformanceDevice());
    EXPECT_FALSE(ZoUtils::isSmallScreen());
    EXPECT_FALSE(ZoUtils::isIPhone5());
  });
}

TEST_F(ZoUtilsActions, MoreGameButtonIsSentInScreenPixels) {
  // Design 100 x 100 shown whole in 300 x 200: scale 2, viewport offset (50, 0).
  eng::Director& director = eng::Director::getInstance();
  // Showing the whole design takes the smaller of 300 / 100 and 200 / 100, so the scale is 2. The
  // picture is then 200 wide, which leaves (300 - 200) / 2 = 50 on each side.
  director.setFrameSize({300, 200});
  director.setDesignResolutionSize(100, 100, eng::ResolutionPolicy::SHOW_ALL);
  // Stops at once if the mapping differs, as all the numbers below rest on this offset.
  ASSERT_FLOAT_EQ(director.getDesignMapping().viewport.origin.x, 50);
  struct Case {
    float x, y;
    int alignment;
    const char* expected;
  };
  // The scaled x is 10 * 2 = 20. Alignment 1 sends it as it is, 0 adds the left margin for 70, and
  // 2 adds both margins for 120. Sizes double from 90 to 180. The negative position goes out
  // unscaled. Fractions are cut off: 10.7 * 2 + 50 = 71.4 becomes 71, and 0.3 * 2 = 0.6 becomes 0.
  const Case cases[] = {
      {10, 20, 1, "20,40,180,180,0,app,store"},     {10, 20, 2, "120,40,180,180,0,app,store"},
      {10, 20, 0, "70,40,180,180,0,app,store"},     {-5, -1, 1, "-5,-1,180,180,0,app,store"},
      {10.7F, 0.3F, 0, "71,0,180,180,0,app,store"},
  };
  for (const Case& c : cases) {
    host_.requests.clear();
    ZoUtils::showMoreGameButton(c.x, c.y, 90, 90, "app", "store", c.alignment, '0');
    EXPECT_EQ(host_.textsOf(19), std::vector<std::string>{c.expected}) << c.x << "," << c.y;
  }
  // The director is shared by the whole process, so the frame and design size set here must not
  // reach later tests.
  director.reset();
}

}  // namespace
