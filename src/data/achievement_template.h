#pragma once
// AchievementTemplate: a row of the achievement table, the eleven
// achievements "achi01".."achi11" and the three daily tasks "daily01".."daily03".

#include <string>
#include <vector>

#include "data/config_data_template.h"

struct AchievementTemplate {
  std::string key;
  std::string title;  // the name shown on the item
  std::string text;   // the description shown under the name
  float factor;       // an achievement pays award * factor, truncated; a daily task pays award
  int award;          // base award in coins

  // What the achievement panel pays for this row: award times factor, truncated.
  [[nodiscard]] int achievementPayout() const { return static_cast<int>(award * factor); }

  // The same rows in every language.
  [[nodiscard]] static std::vector<AchievementTemplate> makeRows(const std::string& language);
};

using AchievementTable = ConfigDataTemplate<AchievementTemplate>;
