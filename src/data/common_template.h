#pragma once
// CommonTemplate: a row of the common table, the store and e-mail settings
// handed to the host. Keys are "Google:" followed by the setting's name.

#include <string>
#include <vector>

#include "data/config_data_template.h"

struct CommonTemplate {
  std::string key;
  std::string value;

  // The rows for the given language name; only "Google:EMAIL_SHARE" differs by language.
  [[nodiscard]] static std::vector<CommonTemplate> makeRows(const std::string& language);
};

using CommonTable = ConfigDataTemplate<CommonTemplate>;
