#pragma once
// The language name the configuration tables are built for. The app's
// language setting installs itself here; without a source the tables are
// built for "Default".

#include <functional>
#include <string>

using TableLanguageSource = std::function<std::string()>;

// Replaces the source and returns the previous one; an empty source means "Default".
TableLanguageSource setTableLanguageSource(TableLanguageSource source);

[[nodiscard]] std::string currentTableLanguage();
