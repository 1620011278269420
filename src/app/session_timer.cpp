/*
 * Both entry points arm a one-shot engine timer, and both callbacks end in the same function,
 * which sends the two host requests in turn. Start and resume keep separate connections, so arming
 * one leaves the other pending. The store settings are looked up when the timer fires, not when it
 * is armed.
 */
#include "app/session_timer.h"

#include <string>

#include "bridge/zo_utils.h"
#include "data/common_template.h"
#include "eng/base/log.h"
#include "eng/scene/director.h"

namespace {

constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";

// The value of the common-table row "Google:<name>"; "" (logged) when the table has none.
std::string googleSetting(const char* name) {
  const std::string key = std::string("Google") + ":" + name;
  const CommonTemplate* row = CommonTable::Tem(key);
  if (row == nullptr) {
    eng::log("ZoUtils", "%s: %s", "SessionTimer", ("no common row " + key).c_str());
    return "";
  }
  return row->value;
}

eng::Scheduler& scheduler() { return eng::Director::getInstance().getScheduler(); }

}  // namespace

void SessionTimer::sessionStart() {
  scheduleOnce(startTimer_, &SessionTimer::onSessionStartTimer, "onSessionStartTimer");
}

void SessionTimer::sessionResume() {
  scheduleOnce(resumeTimer_, &SessionTimer::onSessionResumeTimer, "onSessionResumeTimer");
}

void SessionTimer::onSessionStartTimer(float /*dt*/) { sendSessionRequests(); }

void SessionTimer::onSessionResumeTimer(float /*dt*/) { sendSessionRequests(); }

void SessionTimer::scheduleOnce(eng::Connection& slot, void (SessionTimer::*callback)(float),
                                const char* key) {
  // The lambda captures a bare this, which adds no reference, so the connection in the slot must
  // not outlive this object.
  slot = scheduler().connectTimer([this, callback](float dt) { (this->*callback)(dt); }, this, 0.0F,
                                  0, kDelaySeconds, false, key);
}

void SessionTimer::sendSessionRequests() {
  // A missing table row gives an empty text, and the request still goes out with it.
  ZoUtils::updateMoreGameData("", true, googleSetting("THIS_APP_ID"));
  ZoUtils::checkRatingOnStartup(nullptr, kRatingMessage, googleSetting("THIS_APP_STORE_URL"),
                                false);
}
