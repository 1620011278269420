#pragma once
// TipsTemplate: a row of the tips table, the game-over tips "tips01".."tips11",
// the start prompt and the texts of a shared picture.

#include <string>
#include <vector>

#include "data/config_data_template.h"

struct TipsTemplate {
  std::string key;
  std::string title;  // the key again, in every row
  std::string text;

  // The same rows in every language.
  [[nodiscard]] static std::vector<TipsTemplate> makeRows(const std::string& language);
};

using TipsTable = ConfigDataTemplate<TipsTemplate>;
