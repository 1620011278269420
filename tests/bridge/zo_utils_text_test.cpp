/*
 * Checks the ZoUtils text helpers: matching, replacing, number padding, splitting, and taking
 * apart or building file names. Most tests are tables of inputs and expected results, with the odd
 * inputs such as empty texts, missing extensions and repeated separators beside the ordinary ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/zo_utils.h"

namespace {

TEST(ZoUtilsText, FirstOccurrenceDecidesStartAndEnd) {
  struct Case {
    const char* text;
    const char* part;
    bool starts, ends;
  };
  // Only the first occurrence is examined: in "a.png.png" the first ".png" stops before the end,
  // so endWith is false. An empty part is found at position 0, which is also the end only when the
  // text is empty.
  const Case cases[] = {
      {"menu.png", "menu", true, false},
      {"menu.png", ".png", false, true},
      {"a.png.png", ".png", false, false},
      {"menu.png", "", true, false},
      {"", "", true, true},
      {"png", "menu.png", false, false},
      {"xmenu", "menu", false, true},
      {"menumenu", "menu", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoUtils::startWith(c.text, c.part), c.starts) << c.text << " / " << c.part;
    EXPECT_EQ(ZoUtils::endWith(c.text, c.part), c.ends) << c.text << " / " << c.part;
  }
}

TEST(ZoUtilsText, EqualsComparesBytesAndNullOnlyEqualsNull) {
  EXPECT_TRUE(ZoUtils::equals(std::string("a\xff"), "a\xff"));
  EXPECT_FALSE(ZoUtils::equals(std::string("a"), "ab"));
  EXPECT_FALSE(ZoUtils::equals(std::string(""), nullptr));
  // The cast picks the overload taking a pointer, where two nulls count as equal.
  EXPECT_TRUE(ZoUtils::equals(static_cast<const char*>(nullptr), nullptr));
  EXPECT_FALSE(ZoUtils::equals("a", nullptr));
}

TEST(ZoUtilsText, ReplaceTouchesTheFirstOccurrenceAndReplaceAllEveryOne) {
  std::string text = "a-b-c";
  EXPECT_TRUE(ZoUtils::replace(text, "-", "+"));
  EXPECT_EQ(text, "a+b-c");
  EXPECT_FALSE(ZoUtils::replace(text, "x", "y"));
  // This overload returns the changed text, where the one taking a variable reports whether
  // anything was found.
  EXPECT_EQ(ZoUtils::replace(std::string("aaa"), "a", "b"), "baa");
  std::string all = "a--b--c";
  EXPECT_TRUE(ZoUtils::replaceAll(all, "--", "-"));
  EXPECT_EQ(all, "a-b-c");
  std::string none = "abc";
  // Unlike replace, replaceAll reports true even when nothing matched.
  EXPECT_TRUE(ZoUtils::replaceAll(none, "x", ""));
}

TEST(ZoUtilsText, NumbersArePaddedToTheWidth) {
  std::string text = "floor";
  ZoUtils::stringAddInt(text, 7, 3);
  EXPECT_EQ(text, "floor007");
  EXPECT_EQ(ZoUtils::stringAddInt("x", 1234, 2), "x1234");
  // The minus sign counts towards the width, so -5 at width 3 becomes "-05"; a number wider than
  // asked is not cut.
  EXPECT_EQ(ZoUtils::stringAddInt("x", -5, 3), "x-05");
  EXPECT_EQ(ZoUtils::createFileName("img/f", 3, 2), "img/f03.png");
  EXPECT_EQ(ZoUtils::createFileName("img/f", 3, 2, ".jpg"), "img/f03.jpg");
  EXPECT_EQ(ZoUtils::createFileNameSuffix("s", 1, 12, 2), "s01-12.png");
}

TEST(ZoUtilsText, SplitMergesRunsOfSeparators) {
  struct Case {
    const char* text;
    const char* separators;
    std::vector<std::string> items;
  };
  // Each character of the separator text splits on its own. A run counts as one split, a leading
  // run gives one empty item and a trailing run gives none, so ",,," yields a single empty item.
  const Case cases[] = {
      {",a,,b,", ",", {"", "a", "b"}},
      {"a b\tc", " \t", {"a", "b", "c"}},
      {"abc", ",", {"abc"}},
      {"", ",", {}},
      {",,,", ",", {""}},
      {"a,,", ",", {"a"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out = {"kept"};
    ZoUtils::split(c.text, c.separators, out);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.items.begin(), c.items.end());
    EXPECT_EQ(out, expected) << "\"" << c.text << "\"";
  }
}

TEST(ZoUtilsText, FilePartsAndNumbers) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    int number;
  };
  // The number comes from the digits that open the file name: "7x" gives 7 and "x.png" in a folder
  // gives 0. The result is -1 for an empty name, for "a/12", where the digits run to the end, and
  // for "12.png" without a folder.
  const Case cases[] = {
      {"a/b/12_x.png", "a/b/", "12_x.png", 12},
      {"a/b/x.png", "a/b/", "x.png", 0},
      {"12.png", "", "12.png", -1},
      {"a/12", "a/", "12", -1},
      {"a/", "a/", "", -1},
      {"a.b/7x", "a.b/", "7x", 7},
      {"", "", "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoUtils::getFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(ZoUtils::getFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ZoUtils::getFileNameNo(c.path), c.number) << c.path;
  }
}

TEST(ZoUtilsText, FileSuffixesComeAndGoBeforeTheExtension) {
  struct Case {
    const char* path;
    const char* removed;  // removeFileSuffix(path, "_")
    const char* added;    // addFileSuffix(path, "_", "opened")
  };
  // A suffix runs from the last separator in the file name to the extension, so an underscore in
  // the folder or after the dot does not count. Adding first removes the old suffix, which turns
  // "menu_a_b.png" into "menu_a_opened.png". A name without an extension stays as it is.
  const Case cases[] = {
      {"button/menu.png", "button/menu.png", "button/menu_opened.png"},
      {"button/menu_opened.png", "button/menu.png", "button/menu_opened.png"},
      {"my_dir/menu.png", "my_dir/menu.png", "my_dir/menu_opened.png"},
      {"menu_a_b.png", "menu_a.png", "menu_a_opened.png"},
      {"menu_a", "menu_a", "menu_a"},
      {"menu.x_y", "menu.x_y", "menu_opened.x_y"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoUtils::removeFileSuffix(c.path, "_"), c.removed) << c.path;
    EXPECT_EQ(ZoUtils::addFileSuffix(c.path, "_", "opened"), c.added) << c.path;
  }
  EXPECT_EQ(ZoUtils::addFileSuffix("b/m.png", "_", 2), "b/m_2.png");
  EXPECT_EQ(
      ZoUtils::removeFileSuffix(ZoUtils::addFileSuffix("button/menu.png", "_", "opened"), "_"),
      "button/menu.png");
}

TEST(ZoUtilsText, FileListsCountFromTheStart) {
  // The arguments after the prefix are the count, the first number and the width, giving 9 to 11
  // in two digits.
  char** list = ZoUtils::createFileList("f", 3, 9, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list[0], "f09.png");
  EXPECT_STREQ(list[1], "f10.png");
  EXPECT_STREQ(list[2], "f11.png");
  // The caller owns the list and frees it with the count it was made with. A count of 0 gives
  // null, so there is nothing to free.
  ZoUtils::deleteFileList(list, 3);
  EXPECT_EQ(ZoUtils::createFileList("f", 0, 1, 2), nullptr);
}

}  // namespace
