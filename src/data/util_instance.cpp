/*
 * Reads and writes the player's coins, best height, roll-over date and daily flags in the settings
 * store, and adds helpers for dates, scaling and text. The named accessors choose a key and go
 * through readCount, writeCount, readFlag or writeFlag, which check the first-run marker before
 * they touch the store. rollOverDailyTasks is built on those accessors and compares dates as plain
 * numbers, in the form that dateNumber produces.
 */
#include "data/util_instance.h"

#include <algorithm>

#include "data/wide_text.h"
#include "eng/base/clock.h"
#include "eng/io/user_default.h"
#include "eng/scene/director.h"
#include "eng/scene/node.h"

namespace {

// Differs from the achievement manager's marker, so each class writes its own defaults
// independently of the other.
constexpr const char* kMarkerKey = "isHave";
constexpr const char* kMoneyKey = "money";
constexpr const char* kBestKey = "best";
constexpr const char* kUserDateKey = "userDate";
constexpr const char* kLoginAwardKey = "loginAward";
constexpr const char* kFloorAwardReachedKey = "floorAwardReached";
constexpr const char* kFloorAwardGotKey = "floorAwardGot";
constexpr const char* kShareAwardReachedKey = "shareAwardReached";
constexpr const char* kShareAwardGotKey = "shareAwardGot";
constexpr int kStartingMoney = 100;

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }

}  // namespace

UtilInstance* UtilInstance::getInstance() {
  // Kept by the count it was created with; never released.
  static UtilInstance* const instance = [] {
    auto* made = new UtilInstance();
    made->init();
    return made;
  }();
  return instance;
}

void UtilInstance::setUserDefault() {
  // One transaction: a marked store always holds every default, even after a kill.
  eng::ValueMap defaults = {{kMarkerKey, eng::Value(kMarkerKey)},
                            {kMoneyKey, eng::Value(kStartingMoney)},
                            {kBestKey, eng::Value(0)},
                            {kUserDateKey, eng::Value(0)}};
  for (const char* flag : {kLoginAwardKey, kFloorAwardReachedKey, kFloorAwardGotKey,
                           kShareAwardReachedKey, kShareAwardGotKey}) {
    defaults.emplace(flag, eng::Value(false));
  }
  store().setValuesForKeys(defaults);
}

int UtilInstance::getMoney() { return readCount(kMoneyKey); }
int UtilInstance::getBest() { return readCount(kBestKey); }
int UtilInstance::getUserDate() { return readCount(kUserDateKey); }
void UtilInstance::setMoney(int money) { writeCount(kMoneyKey, money); }
void UtilInstance::setBest(int best) { writeCount(kBestKey, best); }
void UtilInstance::setUserDate(int date) { writeCount(kUserDateKey, date); }

bool UtilInstance::getLoginAwardIsGot() { return readFlag(kLoginAwardKey); }
bool UtilInstance::getFloorAwardIsReached() { return readFlag(kFloorAwardReachedKey); }
bool UtilInstance::getFloorAwardIsGot() { return readFlag(kFloorAwardGotKey); }
bool UtilInstance::getShareAwardIsReached() { return readFlag(kShareAwardReachedKey); }
bool UtilInstance::getShareAwardIsGot() { return readFlag(kShareAwardGotKey); }
void UtilInstance::setLoginAwardIsGot(bool got) { writeFlag(kLoginAwardKey, got); }
void UtilInstance::setFloorAwardIsReached(bool reached) {
  writeFlag(kFloorAwardReachedKey, reached);
}
void UtilInstance::setFloorAwardIsGot(bool got) { writeFlag(kFloorAwardGotKey, got); }
void UtilInstance::setShareAwardIsReached(bool reached) {
  writeFlag(kShareAwardReachedKey, reached);
}
void UtilInstance::setShareAwardIsGot(bool got) { writeFlag(kShareAwardGotKey, got); }

void UtilInstance::resetDailyTaskAward() {
  setLoginAwardIsGot(false);
  setFloorAwardIsReached(false);
  setFloorAwardIsGot(false);
  setShareAwardIsReached(false);
  setShareAwardIsGot(false);
}

bool UtilInstance::rollOverDailyTasks(int today) {
  // The first-run date is 0, which is below any real date number, so the first call on a fresh
  // store rolls over.
  if (getUserDate() >= today) return false;
  // The flags are cleared before the date is stored, each with its own flush. If the process dies
  // in between, the old date remains and the next call clears them again; with the date stored
  // first, old flags could stay set for the new day.
  resetDailyTaskAward();
  setUserDate(today);
  return true;
}

// std::tm counts years from 1900 and months from 0: tm_year 100, tm_mon 0 and tm_mday 5 give
// 20000000 + 100 + 5 = 20000105.
int UtilInstance::dateNumber(const std::tm& localDate) {
  // The same number as "%d%02d%02d" of year, month and day read back as a decimal.
  return (localDate.tm_year + 1900) * 10000 + (localDate.tm_mon + 1) * 100 + localDate.tm_mday;
}

int UtilInstance::todayDateNumber() {
  // The clock counts milliseconds and time_t seconds, hence the division.
  const auto now = static_cast<std::time_t>(eng::Clock::current().nowMillis() / 1000);
  std::tm local{};
  localtime_r(&now, &local);
  return dateNumber(local);
}

void UtilInstance::fixedScaleByWinSize(eng::Node* node) {
  const eng::Size& window = eng::Director::getInstance().getWinSize();
  const eng::Size& content = node->getContentSize();
  if (content.width >= window.width && content.height >= window.height) return;
  // A node without a size cannot be scaled to cover anything.
  if (content.width <= 0.0F || content.height <= 0.0F) return;
  // The larger ratio covers both sides: for an 800 by 600 window and a 400 by 600 node the ratios
  // are 2 and 1, and scale 2 gives 800 by 1200. The smaller one would leave half the width bare.
  // At least one side is too short here, so the scale is above 1.
  node->setScale(std::max(window.width / content.width, window.height / content.height));
}

// The leading :: in these four wrappers selects the free function of the same name; without it
// each would call itself endlessly.
void UtilInstance::WStrToUTF8(std::string& out, const std::wstring& text) {
  ::WStrToUTF8(out, text);
}
std::string UtilInstance::FontToUTF8(const std::wstring& text) { return ::FontToUTF8(text); }
std::string UtilInstance::ws2s(const std::wstring& text) { return ::ws2s(text); }
std::wstring UtilInstance::s2ws(const std::string& text) { return ::s2ws(text); }

int UtilInstance::readCount(const char* key) {
  ensureDefaults();
  return store().getIntegerForKey(key, 0);
}

void UtilInstance::writeCount(const char* key, int value) {
  // Refused before the marker check, so a negative value leaves even a fresh store untouched.
  if (value < 0) return;
  ensureDefaults();
  store().setIntegerForKey(key, value);
  store().flush();
}

bool UtilInstance::readFlag(const char* key) {
  ensureDefaults();
  return store().getBoolForKey(key, false);
}

void UtilInstance::writeFlag(const char* key, bool value) {
  ensureDefaults();
  store().setBoolForKey(key, value);
  store().flush();
}

// Writes check the marker too, so a write on a fresh store is not overwritten by the
// defaults at the next read.
void UtilInstance::ensureDefaults() {
  // setUserDefault writes to the store directly; through the setters it would come back here
  // before the marker exists and recurse.
  if (store().getStringForKey(kMarkerKey, "").empty()) setUserDefault();
}
