// ZoUtils: the requests of the host action table with their argument texts.

#include <cstdarg>
#include <utility>
#include <vector>

#include "bridge/zo_host_protocol.h"
#include "bridge/zo_utils.h"
#include "eng/base/log.h"
#include "eng/scene/director.h"

namespace {

// Constructing a std::string from a null pointer is undefined, so optional C texts pass through
// here before they are joined; null becomes an empty field.
std::string orEmpty(const char* nullable) { return nullable != nullptr ? nullable : ""; }

const char* flagText(bool flag) { return flag ? "1" : "0"; }

// Empty parts still get their separators, so a field keeps its position: "a", "" and "b" with "|"
// give "a||b". An empty list gives an empty text.
std::string join(const std::vector<std::string>& parts, const char* separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

// "title|message", or the message alone without a title.
std::string titledMessage(const char* title, const std::string& message) {
  // Only a null title drops the separator. An empty but non-null title still yields "|message".
  return title != nullptr ? std::string(title) + "|" + message : message;
}

// Shared by checkRatingOnStartup and promptForRating, so both requests keep one field order. A
// null title leaves its field empty: null, "Rate us", "u" and true give ",Rate us,u,1".
std::string ratingText(const char* title, const std::string& message, const std::string& storeUrl,
                       bool flag) {
  return join({orEmpty(title), message, storeUrl, flagText(flag)}, ",");
}

// A design coordinate in screen pixels; negative ones pass unchanged.
float toScreen(float value, float scale, float offset, int alignment) {
  if (value < 0) return value;
  // The offset is counted once by default, twice for alignment 2 and not at all for alignment 1.
  // With value 100, scale 2 and offset 30 the result is 230, 260 or 200.
  float pixels = value * scale + offset;
  if (alignment == 2) pixels += offset;
  if (alignment == 1) pixels -= offset;
  return pixels;
}

}  // namespace

void ZoUtils::openURL(const std::string& url) { callaction_void(zo_host::kOpenUrl, url); }

void ZoUtils::sendEMail(const char* to, const char* subject, const char* body,
                        const char* attachment) {
  // Four fields are sent whatever is null, so a mail without an attachment ends in a bare "|".
  callaction_void(zo_host::kSendEMail,
                  join({orEmpty(to), orEmpty(subject), orEmpty(body), orEmpty(attachment)}, "|"));
}

void ZoUtils::showMessageYesNo(const char* title, const std::string& message, int tag,
                               ActionCallback callback) {
  // The tag and the callback are handed over together; the callback is moved, so this method must
  // not use it afterwards.
  callaction_void_callback(zo_host::kMessageYesNo, tag, titledMessage(title, message),
                           std::move(callback));
}

void ZoUtils::showMessage(const char* title, const std::string& message) {
  // A plain message has no answer to deliver, hence tag -1 and a null callback.
  callaction_void_callback(zo_host::kMessage, -1, titledMessage(title, message), nullptr);
}

// The null title makes titledMessage send the message alone, without a separator.
void ZoUtils::showMessage(const std::string& message) { showMessage(nullptr, message); }

void ZoUtils::showMessage3Button(const char* title, const std::string& message,
                                 const std::string& button1, const char* button2,
                                 const char* button3, int tag, ActionCallback callback) {
  // Unlike titledMessage, this keeps the title field even for null, so the message is the second
  // field in either case.
  std::string argument = join({orEmpty(title), message, button1}, "|");
  // A null button adds no field at all. With a null title, "Quit?", "Yes", "No" and null the text
  // is "|Quit?|Yes|No"; if only button2 is null, button3 moves up into the fourth place.
  for (const char* button : {button2, button3}) {
    if (button != nullptr) argument += std::string("|") + button;
  }
  callaction_void_callback(zo_host::kMessage3Button, tag, argument, std::move(callback));
}

void ZoUtils::sharePhoto(const std::string& path, const char* text, const char* appId) {
  // The app id is the last parameter but the first field; swapping the two orders would change
  // what the host reads.
  callaction_void(zo_host::kSharePhoto, join({orEmpty(appId), path, orEmpty(text)}, "|"));
}

void ZoUtils::facebookUploadPhoto(const std::string& path, const char* text, const char* appId) {
  // Sends the same kSharePhoto request as sharePhoto, so a change there applies here too.
  sharePhoto(path, text, appId);
}

void ZoUtils::showMoreGameButton(float x, float y, float width, float height,
                                 const std::string& appId, const std::string& storeSearch,
                                 int alignment, char flag) {
  const eng::DesignMapping& view = eng::Director::getInstance().getDesignMapping();
  // The one alignment value is applied to both axes, each with its own scale and viewport origin.
  // The cast drops the fraction, so 230.9 becomes 230.
  const int screenX = static_cast<int>(toScreen(x, view.scaleX, view.viewport.origin.x, alignment));
  const int screenY = static_cast<int>(toScreen(y, view.scaleY, view.viewport.origin.y, alignment));
  // Sizes are only scaled: the viewport origin shifts where the button is, not how large it is.
  const int screenW = static_cast<int>(width * view.scaleX);
  const int screenH = static_cast<int>(height * view.scaleY);
  // The flag is sent as the character itself through %c, not as the "1" or "0" of flagText.
  callaction_void(zo_host::kShowMoreGameButton,
                  eng::formatString("%d,%d,%d,%d,%c", screenX, screenY, screenW, screenH, flag) +
                      "," + appId + "," + storeSearch);
}

void ZoUtils::hideMoreGameButton() { callaction_void(zo_host::kHideMoreGameButton, ""); }

void ZoUtils::updateMoreGameData(const std::string& folder, bool enabled,
                                 const std::string& appId) {
  callaction_void(zo_host::kUpdateMoreGameData, join({folder, flagText(enabled), appId}, ","));
}

void ZoUtils::checkRatingOnStartup(const char* title, const std::string& message,
                                   const std::string& storeUrl, bool flag) {
  callaction_void(zo_host::kCheckRatingOnStartup, ratingText(title, message, storeUrl, flag));
}

void ZoUtils::promptForRating(const char* title, const std::string& message,
                              const std::string& storeUrl, bool flag) {
  callaction_void(zo_host::kPromptForRating, ratingText(title, message, storeUrl, flag));
}

void ZoUtils::setMoreGameFolder(const std::string& folder) {
  callaction_void(zo_host::kSetMoreGameFolder, folder);
}

void ZoUtils::showMoreGameDialog(const std::string& appId, const std::string& storeSearch) {
  callaction_void(zo_host::kShowMoreGameDialog, appId + "," + storeSearch);
}

void ZoUtils::showAwardDialog(const std::string& a, const std::string& b) {
  callaction_void(zo_host::kAwardDialog, a + "|" + b);
}

void ZoUtils::showARCamera(int tag, const std::string& text, bool flag1, bool flag2, bool flag3,
                           bool flag4, ActionCallback callback, bool flag5, const char* extra) {
  // Seven fields are sent in each case. flag5 follows the callback in the parameter list, but in
  // the text it stands right after flag4.
  const std::string argument = join({text, flagText(flag1), flagText(flag2), flagText(flag3),
                                     flagText(flag4), flagText(flag5), orEmpty(extra)},
                                    "|");
  callaction_void_callback(zo_host::kCamera, tag, argument, std::move(callback));
}

void ZoUtils::selectPhotoFromDeviceAlbum(int tag, ActionCallback callback, bool flag) {
  // Opens the album through the camera request, with the mode in the last field. For a true flag
  // the full text is "|0|0|0|0|0|OPEN_ALBUM,1". The named string keeps the pointer from c_str()
  // valid during the call.
  const std::string extra = std::string("OPEN_ALBUM,") + flagText(flag);
  showARCamera(tag, "", false, false, false, false, std::move(callback), false, extra.c_str());
}

void ZoUtils::selectPhotoFromDeviceCamera(int tag, ActionCallback callback, bool flag) {
  // Differs from the album variant only in the mode word; the flag again follows it after a comma.
  const std::string extra = std::string("OPEN_CAMERA,") + flagText(flag);
  showARCamera(tag, "", false, false, false, false, std::move(callback), false, extra.c_str());
}

bool ZoUtils::backPressed() {
  // Only the first character counts, so an empty reply means false and "1" followed by more text
  // still means true.
  return callaction_retstr(zo_host::kBackPressed, "").starts_with('1');
}

// The values must be C strings and the list must end with a null const char*, because that is the
// only thing that stops the loop. A call with "buy", "gold", "5" and null sends "buy,gold,5".
void ZoUtils::umengEvent(const char* name, ...) {
  std::string argument = orEmpty(name);
  va_list values;
  va_start(values, name);
  for (const char* value = va_arg(values, const char*); value != nullptr;
       value = va_arg(values, const char*)) {
    argument += std::string(",") + value;
  }
  va_end(values);
  callaction_void(zo_host::kAnalytics, argument);
}

void ZoUtils::umengEvent0(const std::string& name) {
  // The cast matters: a variadic call does not convert its arguments, and va_arg reads a const
  // char* here, so a plain 0 would have the wrong type.
  umengEvent(name.c_str(), static_cast<const char*>(nullptr));
}

void ZoUtils::umengEvent1(const std::string& name, const std::string& value) {
  // The string arguments stay alive for the whole call, so their c_str() pointers remain valid
  // while umengEvent copies them.
  umengEvent(name.c_str(), value.c_str(), static_cast<const char*>(nullptr));
}

void ZoUtils::talkingStartRecord(float a, float b, float c, bool flag, float d, int tag,
                                 ActionCallback callback) {
  // %f writes six decimals and %c the flag, so 1, 0.5, 2, true and 3 give
  // "1.000000,0.500000,2.000000,1,3.000000".
  callaction_void_callback(
      zo_host::kStartRecord, tag,
      eng::formatString("%f,%f,%f,%c,%f", static_cast<double>(a), static_cast<double>(b),
                        static_cast<double>(c), flag ? '1' : '0', static_cast<double>(d)),
      std::move(callback));
}

void ZoUtils::talkingStopRecord() { callaction_void(zo_host::kStopRecord, ""); }

void ZoUtils::talkingStartPlayLast(float x, int tag, ActionCallback callback) {
  callaction_void_callback(zo_host::kStartPlayLast, tag,
                           eng::formatString("%f", static_cast<double>(x)), std::move(callback));
}

void ZoUtils::talkingStopPlaying(bool flag) {
  callaction_void(zo_host::kStopPlaying, flagText(flag));
}

void ZoUtils::clearAllLocalNotifications() {
  callaction_void(zo_host::kClearLocalNotifications, "");
}

void ZoUtils::addLocalNotification(const std::string& message, float seconds, bool flag,
                                   const char* extra) {
  // The delay is sent as decimal text and a null extra as an empty last field: "Hi", 60, true and
  // null give "Hi|60.000000|1|".
  callaction_void(zo_host::kAddLocalNotification,
                  join({message, eng::formatString("%f", static_cast<double>(seconds)),
                        flagText(flag), orEmpty(extra)},
                       "|"));
}

void ZoUtils::showForParentDialog(const std::string& a, const std::string& b) {
  callaction_void(zo_host::kForParentDialog, a + "|" + b);
}

bool ZoUtils::isNetworkAvailable() {
  // The reply must be exactly "Y"; an empty or longer one counts as no network.
  return callaction_retstr(zo_host::kNetworkAvailable, "") == "Y";
}

// Goes through cachedHostFact with a static member of its own, as getPlatformStoreName does with
// another; the two must not share one.
std::string ZoUtils::getDeviceType() { return cachedHostFact(zo_host::kDeviceType, s_deviceType); }

std::string ZoUtils::getPlatformStoreName() {
  return cachedHostFact(zo_host::kPlatformStoreName, s_platformStoreName);
}

bool ZoUtils::isMoreGameEnabled() {
  // The test is for "0" alone, so an empty or unknown reply counts as enabled, the opposite
  // default to isNetworkAvailable.
  return callaction_retstr(zo_host::kMoreGameEnabled, "") != "0";
}

void ZoUtils::setMoreGameDialogClickCallbackEnabled(bool enabled) {
  callaction_void(zo_host::kMoreGameDialogClickCallback, flagText(enabled));
}

void ZoUtils::moreGameDialogClickContinue() {
  callaction_void(zo_host::kMoreGameDialogClickContinue, "");
}

void ZoUtils::setRateClickCallbackEnabled(bool enabled) {
  callaction_void(zo_host::kRateClickCallback, flagText(enabled));
}

void ZoUtils::rateDoRating(const std::string& text) {
  // Two empty fields come first, which puts the text third, where ratingText has the store URL.
  callaction_void(zo_host::kRateDoRating, ",," + text);
}

void ZoUtils::setMoreGameEventCallbackEnabled() {
  // Takes no flag and sends an empty argument, unlike the setters for the dialog and rate clicks.
  callaction_void(zo_host::kMoreGameEventCallback, "");
}
