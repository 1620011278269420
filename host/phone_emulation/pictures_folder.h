#pragma once
// Where a desktop keeps pictures: the XDG pictures folder of the user's
// user-dirs.dirs, else ~/Pictures.

#include <string>

namespace host {

// The folder from `configHome`/user-dirs.dirs (XDG_PICTURES_DIR, "$HOME/" expanded to
// `home`), else `home`/Pictures. Neither is created.
[[nodiscard]] std::string findPicturesFolder(const std::string& home,
                                             const std::string& configHome);
// The same from the environment ($HOME, $XDG_CONFIG_HOME or ~/.config).
[[nodiscard]] std::string picturesFolderOfUser();

}  // namespace host
