#pragma once
// AchievementManager: the persisted state of the eleven achievements — reached,
// award collected, new (reached and not yet seen) — and the play count three of
// them depend on. It keeps no copy: every read goes to the settings store and
// every write is flushed at once. Reaching and collecting are reported to the
// host's analytics. Main thread only.

#include <optional>
#include <string>

#include "eng/base/ref.h"

// The achievements. Value n is the achievement table's row "achi%02d" of n + 1, while its
// stored entries are formatted with n itself.
enum AchieveCfg : int {
  kAchieveTower50 = 0,  // a tower of 50 floors
  kAchieveTower88,      // a tower of 88 floors
  kAchieveTower150,     // a tower of 150 floors
  kAchieveSpire20,      // 20 floors in a row, each higher than wide
  kAchieveSpire35,      // 35 floors in a row, each higher than wide
  kAchieveImperfect10,  // 10 imperfect drops in a row
  kAchievePerfect15,    // 15 perfect drops in a row
  kAchievePerfect30,    // 30 perfect drops in a row
  kAchieveTowers100,    // 100 towers built
  kAchieveTowers200,    // 200 towers built
  kAchieveTowers400,    // 400 towers built
};
inline constexpr int kAchieveCount = 11;

class AchievementManager : public eng::Ref {
 public:
  // The one record, created on first use and kept until the process ends.
  static AchievementManager* getInstance();
  bool init() { return true; }

  // Writes the first-run defaults: play count 0, every flag false, then the marker; one flush.
  void setAchievementData();

  // Every operation below first writes the defaults when the store has no marker.
  [[nodiscard]] int getPlayCount();
  void setPlayCount(int count);

  [[nodiscard]] bool getAchievedByID(AchieveCfg id);
  [[nodiscard]] bool getAchieveGotByID(AchieveCfg id);
  [[nodiscard]] bool getAchieveNewByID(AchieveCfg id);
  // Reaching also marks the achievement new and reports it, every time: callers test first.
  void setAchievedByID(AchieveCfg id, bool reached);
  // Collecting reports the award before it is stored.
  void setAchieveGotByID(AchieveCfg id, bool got);
  void setAchieveNewByID(AchieveCfg id, bool isNew);
  // True when any achievement is new.
  [[nodiscard]] bool getAchieveHaveNew();
  // Clears every new flag, once the achievement panel has shown them.
  void setAchieveNewAllFalse();

  // Analytics events "achievement" and "achievementAward" with the title of the achievement.
  void setAchievedUmengByID(AchieveCfg id);
  void setAchievedGotUmengByID(AchieveCfg id);

  // The achievement a play count grants: 100 to 199 towers, 200 to 399, 400 or more.
  [[nodiscard]] static std::optional<AchieveCfg> achievementForPlayCount(int playCount);

  // Stored entries of an achievement, formatted with its value.
  [[nodiscard]] static std::string reachedKey(AchieveCfg id);
  [[nodiscard]] static std::string gotKey(AchieveCfg id);
  [[nodiscard]] static std::string newKey(AchieveCfg id);
  // Its row in the achievement table, formatted with its value + 1.
  [[nodiscard]] static std::string rowKey(AchieveCfg id);

 private:
  AchievementManager() = default;

  // Writes the defaults when the first-run marker is missing.
  void ensureDefaults();
  [[nodiscard]] bool readFlag(const std::string& key);
  void writeFlag(const std::string& key, bool value);
  // Sends the analytics event with the achievement's title; an id without a row sends nothing.
  static void sendEvent(const char* event, AchieveCfg id);
};
