// ZoUtils: the three host calls, answers and events from the host, delayed calls.

#include <utility>

#include "bridge/zo_host_event.h"
#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "bridge/zo_utils_timer.h"
#include "eng/base/log.h"
#include "eng/platform/host_calls.h"
#include "eng/render/texture_cache.h"

ZoUtils::ActionCallback ZoUtils::s_actionCallback;
int ZoUtils::s_lastActionCallbackType = 0;
int ZoUtils::s_callbackCode = 0;
int ZoUtils::s_callbackType = 0;
// Holds a value only while an answer waits for delivery; being optional, it tells an empty answer
// from none.
std::optional<std::string> ZoUtils::s_callbackText;
eng::RefPtr<ZoUtilsTimer> ZoUtils::s_utilsTimer;
int ZoUtils::s_timerCount = 0;
std::string ZoUtils::s_deviceType;
std::string ZoUtils::s_platformStoreName;

namespace {

std::optional<std::string> callHost(const char* method, const char* signature,
                                    const eng::HostArgs& args) {
  return eng::HostCalls::getInstance().callStatic(zo_host::kClassName, method, signature, args);
}

// The more-games and rating events are raised a little after the host's call.
constexpr float kHostEventDelay = 0.1F;

// The lambda keeps the bare eventName pointer until the delay is over, so pass a string literal or
// other text that lives that long.
void dispatchLater(const char* eventName, std::optional<std::string> text) {
  ZoUtils::delayExecute(kHostEventDelay, [eventName, text = std::move(text)](float) {
    zo_host::dispatchEvent(eventName, text);
  });
}

}  // namespace

void ZoUtils::callaction_void(int code, const std::string& text) {
  callHost(zo_host::kActionVoid, zo_host::kActionVoidSignature, {code, text});
}

void ZoUtils::callaction_void_callback(int type, int value, const std::string& text,
                                       ActionCallback callback) {
  // Callback and type are stored before the host is called, so an answer that comes back during
  // the call already finds them. There is one slot: a new request replaces the one still waiting.
  s_actionCallback = std::move(callback);
  s_lastActionCallbackType = type;
  callHost(zo_host::kActionVoidCallback, zo_host::kActionVoidCallbackSignature,
           {type, value, text});
}

// A missing answer and an empty one look the same to the caller.
std::string ZoUtils::callaction_retstr(int code, const std::string& text) {
  return callHost(zo_host::kActionRetString, zo_host::kActionRetStringSignature, {code, text})
      .value_or(std::string());
}

// An answer already stored for the next tick is then discarded by deliverPendingAnswer. The last
// request type is kept.
void ZoUtils::clearActionCallback() { s_actionCallback = nullptr; }

int ZoUtils::getLastActionCallbackType() { return s_lastActionCallbackType; }

void ZoUtils::delayExecute(float seconds, std::function<void(float)> function) {
  ZoUtilsTimer::delayExecute(seconds, std::move(function));
}

const std::string& ZoUtils::cachedHostFact(int code, std::string& cache) {
  // An empty answer is not remembered, so the host is asked again on the next call until it gives
  // a text.
  if (cache.empty()) cache = callaction_retstr(code, "");
  return cache;
}

ZoUtilsTimer& ZoUtils::utilsTimer() {
  // create() returns an autoreleased object; the static reference keeps it alive for later calls.
  if (!s_utilsTimer) s_utilsTimer = ZoUtilsTimer::create();
  return *s_utilsTimer;
}

// Sorts what the host sends, in a fixed order: low memory by its code, custom events by their
// type, the types ZoUtils handles itself, and last the answer to the waiting request. Null text is
// treated as empty.
void ZoUtils::hostCallback(int code, const char* text, int type) {
  const std::string answer = text != nullptr ? text : "";
  if (code == zo_host::kLowMemoryCode) {
    eng::TextureCache::getInstance().removeUnusedTextures();
    return;
  }
  if (type == zo_host::kCustomEvent) {
    dispatchHostEvent(answer);
    return;
  }
  // Stored before handleActionCallback, which switches on s_callbackType. An earlier answer not
  // yet delivered is overwritten.
  s_callbackCode = code;
  s_callbackType = type;
  s_callbackText = answer;
  if (handleActionCallback()) {
    s_callbackText.reset();
    return;
  }
  if (type != s_lastActionCallbackType) {
    // Not the answer to the request waiting: the pending callback must not see it.
    eng::log("ZoUtils", "%s: %s", "hostCallback",
             eng::formatString("no request waits for an answer of type %d; dropped", type).c_str());
    s_callbackText.reset();
  } else if (s_actionCallback) {
    // The callback runs on the next scheduler tick, through onTimer and deliverPendingAnswer, and
    // not inside the host's call.
    utilsTimer().start();
  } else {
    s_callbackText.reset();  // nobody waits for it
  }
}

// Returns a literal, so the pointer stays valid after the call.
const char* ZoUtils::hostActionRetString(int /*code*/) { return ""; }

// Splits at the first comma only: "a,b,c" raises event "a" with text "b,c". Text without a comma
// or with an empty name is ignored.
void ZoUtils::dispatchHostEvent(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || comma == 0) return;
  zo_host::dispatchEvent(text.substr(0, comma), text.substr(comma + 1));
}

// True means the answer is used up here and must not reach the pending callback. Sound is restored
// at once, while the events go through dispatchLater.
bool ZoUtils::handleActionCallback() {
  switch (s_callbackType) {
    case zo_host::kMoreGameShown:
      dispatchLater("muMoreGameEvent", "show");
      return true;
    case zo_host::kMoreGameClosed:
      dispatchLater("muMoreGameEvent", "close");
      return true;
    case zo_host::kMoreGameSelected:
      dispatchLater("muMoreGameEvent", "selected");
      return true;
    case zo_host::kMoreGameDialogClicked:
      dispatchLater("muMoreGameDialogClicked", std::nullopt);
      return true;
    case zo_host::kRateClicked:
      dispatchLater("muRateClicked", std::nullopt);
      return true;
    case zo_host::kRestoreSound:
      restoreSoundAfterHost();
      return true;
    default:
      return false;
  }
}

void ZoUtils::deliverPendingAnswer() {
  // The answer is taken out before the call: one that the host stores while the callback
  // runs (an answer to a request made inside it) stays for the next tick.
  std::optional<std::string> text = std::exchange(s_callbackText, std::nullopt);
  // The callback stays registered after delivery, so later answers of the same type reach it until
  // it is replaced or cleared.
  if (!text || !s_actionCallback) return;
  // A copy: the callback may replace the pending callback while it runs.
  const ActionCallback callback = s_actionCallback;
  callback(s_callbackCode, *text);
}
