/*
 * Builds the five store and e-mail rows from build constants, choosing the share mail by language.
 */
#include "data/common_template.h"

#include "build_settings.h"

namespace {

// Recipient, subject and body separated by "|"; "%s" receives the store's web link.
const char* emailShareFormat(const std::string& language) {
  // Only the exact name "Chinese" selects this mail; any other name, including "Default", gets the
  // English one.
  if (language == "Chinese") {
    return "|托维拉!|找到一个很好玩的儿童游戏，赶快下载下来玩玩吧！\n\n这是下载地址： %s|";
  }
  return "|Tovira!|Look at the best app for you!\n\nIt's the most fun Kids game.\n\n"
         "Here is a link to Tovira in the App Store: %s|";
}

}  // namespace

std::vector<CommonTemplate> CommonTemplate::makeRows(const std::string& language) {
  // The share format enters its row with "%s" still in place; the link is not filled in here.
  return {
      {"Google:THIS_APP_ID", build_settings::kStoreAppId},
      {"Google:THIS_APP_STORE_URL", build_settings::kStoreUrl},
      {"Google:THIS_APP_STORE_URL_LONG", build_settings::kStoreUrlLong},
      {"Google:EMAIL_FEEDBACK",
       std::string(build_settings::kFeedbackEmail) + "|Feedback about Tovira!(Android) V"},
      {"Google:EMAIL_SHARE", emailShareFormat(language)},
  };
}
