/*
 * Checks how findPicturesFolder reads the pictures folder from user-dirs.dirs and when it falls
 * back to "Pictures" below the home folder.
 */
#include "pictures_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {

TEST(PicturesFolder, UserDirsDecideWithHomeAsTheFallback) {
  struct Case {
    const char* dirsFile;  // null: no user-dirs.dirs
    const char* expected;  // below the home folder "/home/u"
  };
  // An entry that is only "$HOME/" counts as unset, and "$(x)" stays plain text.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"# comment\nXDG_MUSIC_DIR=\"$HOME/M\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/u/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/a b;$(x)\"\n", "/home/u/a b;$(x)"},
      {"", "/home/u/Pictures"},
      {nullptr, "/home/u/Pictures"},
  };
  for (const Case& c : cases) {
    // A new folder per case, so no case sees the file of the one before.
    test::TempFolder config;
    if (c.dirsFile != nullptr) std::ofstream(config.path() / "user-dirs.dirs") << c.dirsFile;
    EXPECT_EQ(host::findPicturesFolder("/home/u", config.path().string()), c.expected)
        << (c.dirsFile != nullptr ? c.dirsFile : "none");
  }
}

}  // namespace
