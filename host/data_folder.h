#pragma once
// The data folder: where the settings store and the host's logs live.

#include <string>

namespace host {

// $XDG_DATA_HOME/tovira/, else ~/.local/share/tovira/, else tovira-data/ here.
[[nodiscard]] std::string defaultDataFolder();

// Creates the folder and makes it the engine's writable folder and the settings store's
// home. A folder that cannot be made is logged; the engine then fails its writes softly.
void useDataFolder(const std::string& folder);

}  // namespace host
