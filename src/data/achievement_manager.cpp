/*
 * Keeps three flags per achievement and one play count in the settings store, and turns reaching
 * or collecting an achievement into an analytics event. The flag accessors build a key from the id
 * and pass it to readFlag or writeFlag, which first run ensureDefaults, so the first access to an
 * unmarked store fills it before reading or writing. Events take their text from the achievement
 * table, whose rows are numbered one above the stored keys.
 */
#include "data/achievement_manager.h"

#include "bridge/zo_utils.h"
#include "data/achievement_template.h"
#include "eng/base/log.h"
#include "eng/io/user_default.h"

namespace {

// The marker's stored value is the key text itself; ensureDefaults only tests that it is not
// empty.
constexpr const char* kMarkerKey = "isHaveAchieve";
constexpr const char* kPlayCountKey = "buildTower";

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }

AchieveCfg achievement(int value) { return static_cast<AchieveCfg>(value); }

}  // namespace

AchievementManager* AchievementManager::getInstance() {
  // Kept by the count it was created with; never released.
  static AchievementManager* const instance = [] {
    auto* made = new AchievementManager();
    made->init();
    return made;
  }();
  return instance;
}

void AchievementManager::setAchievementData() {
  // One transaction: the marker and every default are stored together or not at all.
  eng::ValueMap defaults = {{kPlayCountKey, eng::Value(0)}, {kMarkerKey, eng::Value(kMarkerKey)}};
  for (int value = 0; value < kAchieveCount; ++value) {
    // Value 0 gives achi00, achi00Got and achi00New, so eleven achievements add 33 flags to the
    // count and the marker.
    for (const std::string& key :
         {reachedKey(achievement(value)), gotKey(achievement(value)), newKey(achievement(value))}) {
      defaults.emplace(key, eng::Value(false));
    }
  }
  store().setValuesForKeys(defaults);
}

int AchievementManager::getPlayCount() {
  ensureDefaults();
  return store().getIntegerForKey(kPlayCountKey, 0);
}

void AchievementManager::setPlayCount(int count) {
  ensureDefaults();
  store().setIntegerForKey(kPlayCountKey, count);
  store().flush();
}

bool AchievementManager::getAchievedByID(AchieveCfg id) { return readFlag(reachedKey(id)); }
bool AchievementManager::getAchieveGotByID(AchieveCfg id) { return readFlag(gotKey(id)); }
bool AchievementManager::getAchieveNewByID(AchieveCfg id) { return readFlag(newKey(id)); }

void AchievementManager::setAchievedByID(AchieveCfg id, bool reached) {
  writeFlag(reachedKey(id), reached);
  // Passing false only clears the reached flag: the new flag keeps its value and no event is sent.
  if (reached) {
    setAchieveNewByID(id, true);
    setAchievedUmengByID(id);
  }
}

void AchievementManager::setAchieveGotByID(AchieveCfg id, bool got) {
  // Needed here because the report comes before writeFlag, which would otherwise be the first to
  // check the marker.
  ensureDefaults();
  if (got) setAchievedGotUmengByID(id);
  writeFlag(gotKey(id), got);
}

void AchievementManager::setAchieveNewByID(AchieveCfg id, bool isNew) {
  writeFlag(newKey(id), isNew);
}

bool AchievementManager::getAchieveHaveNew() {
  for (int value = 0; value < kAchieveCount; ++value) {
    if (getAchieveNewByID(achievement(value))) return true;
  }
  return false;
}

void AchievementManager::setAchieveNewAllFalse() {
  ensureDefaults();
  // Goes to the store directly and not through setAchieveNewByID, so the marker is checked once
  // and all eleven changes share one flush.
  for (int value = 0; value < kAchieveCount; ++value) {
    store().setBoolForKey(newKey(achievement(value)), false);
  }
  store().flush();
}

void AchievementManager::setAchievedUmengByID(AchieveCfg id) { sendEvent("achievement", id); }

void AchievementManager::setAchievedGotUmengByID(AchieveCfg id) {
  sendEvent("achievementAward", id);
}

std::optional<AchieveCfg> AchievementManager::achievementForPlayCount(int playCount) {
  // Tested from the highest threshold down, so the first match is the highest grade: 250 fails 400
  // and gives kAchieveTowers200. In rising order every count from 100 up would stop at
  // kAchieveTowers100.
  if (playCount >= 400) return kAchieveTowers400;
  if (playCount >= 200) return kAchieveTowers200;
  if (playCount >= 100) return kAchieveTowers100;
  return std::nullopt;
}

std::string AchievementManager::reachedKey(AchieveCfg id) {
  return eng::formatString("achi%02d", static_cast<int>(id));
}

std::string AchievementManager::gotKey(AchieveCfg id) {
  return eng::formatString("achi%02dGot", static_cast<int>(id));
}

std::string AchievementManager::newKey(AchieveCfg id) {
  return eng::formatString("achi%02dNew", static_cast<int>(id));
}

// kAchieveTower50 has value 0, so its row is achi01 while its reached flag is achi00. As a stored
// key, achi01 belongs to kAchieveTower88, so the two kinds of key must not be swapped.
std::string AchievementManager::rowKey(AchieveCfg id) {
  return eng::formatString("achi%02d", static_cast<int>(id) + 1);
}

void AchievementManager::ensureDefaults() {
  // setAchievementData stores the marker, so later calls stop at this test. It must keep writing
  // to the store directly: the setters call back into this method.
  if (store().getStringForKey(kMarkerKey, "").empty()) setAchievementData();
}

bool AchievementManager::readFlag(const std::string& key) {
  ensureDefaults();
  return store().getBoolForKey(key, false);
}

void AchievementManager::writeFlag(const std::string& key, bool value) {
  ensureDefaults();
  store().setBoolForKey(key, value);
  store().flush();
}

void AchievementManager::sendEvent(const char* event, AchieveCfg id) {
  const AchievementTemplate* row = AchievementTable::Tem(rowKey(id));
  if (row == nullptr) {
    eng::log("ZoUtils", "%s: %s", event,
             ("no achievement row " + rowKey(id) + ", nothing sent").c_str());
    return;
  }
  ZoUtils::umengEvent1(event, row->title);
}
