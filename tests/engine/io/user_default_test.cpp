/*
 * Tests the settings store through its public calls and, from outside, through separate SQLite
 * connections to the same file. The store is a singleton that opens its file on first use, so each
 * test points it at a temporary folder and resets it whenever the file has to be read again. The
 * later tests cover what happens when the file is damaged, the folder is unusable or a key is not
 * valid text. In those cases calls return defaults or false, and the log lines are counted.
 */
#include "eng/io/user_default.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>

#include "io/settings_database.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using eng::UserDefault;

// Every test gets its own store in a temporary folder.
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDefault::resetForFolder(folder_.path()); }
  // Resetting closes the connection while the folder still exists; folder_ is removed only
  // afterwards, when the fixture is destroyed.
  void TearDown() override { UserDefault::resetForFolder(folder_.path()); }

  static UserDefault& store() { return UserDefault::getInstance(); }
  // Closes the connection so the next call reads the file afresh.
  void reopen() const { UserDefault::resetForFolder(folder_.path()); }
  [[nodiscard]] std::string storeFile() const { return folder_ / "UserDefault.sqlite"; }

  test::TempFolder folder_;
};

// Runs one statement on a store file outside UserDefault; the first column of the first row.
std::string querySqlite(const std::string& path, const std::string& sql) {
  // sqlite3_open creates a file that is missing, so this can also prepare a store before
  // UserDefault sees it. Only the first statement in the text is compiled and it is stepped once,
  // which is enough to run a CREATE or INSERT to its end. An error and a NULL column both give an
  // empty string.
  sqlite3* connection = nullptr;
  std::string result;
  if (sqlite3_open(path.c_str(), &connection) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement has to be finalized before the close, or SQLite refuses to close the
    // connection. Finalizing a null statement does nothing, so a failed prepare needs no branch of
    // its own.
    sqlite3_finalize(statement);
  }
  sqlite3_close(connection);
  return result;
}

TEST_F(UserDefaultTest, EveryTypeSurvivesReopening) {
  // The length is spelled out as 4 + 1 + 4 + 1 + 6 = 16 bytes, because the zero after the first
  // word would otherwise end the string.
  const std::string awkward("zero\0byte \xe4\xb8\xad\xe6\x96\x87", 16);
  ASSERT_TRUE(store().setBoolForKey("isEffectMute", true));
  ASSERT_TRUE(store().setIntegerForKey("money", std::numeric_limits<int>::min()));
  ASSERT_TRUE(store().setIntegerForKey("best", std::numeric_limits<int>::max()));
  ASSERT_TRUE(store().setInt64ForKey("stamp", 1'700'000'000'123));
  ASSERT_TRUE(store().setFloatForKey("volume", 0.1f));
  ASSERT_TRUE(store().setDoubleForKey("ratio", 1.0 / 3.0));
  ASSERT_TRUE(store().setStringForKey("isHave", "isHave"));
  ASSERT_TRUE(store().setStringForKey("awkward", awkward));
  ASSERT_TRUE(store().setStringForKey("empty", ""));
  ASSERT_TRUE(store().setIntegerForKey("\xe5\xb1\x82", 7));  // a UTF-8 key
  reopen();

  EXPECT_TRUE(store().getBoolForKey("isEffectMute", false));
  EXPECT_EQ(store().getIntegerForKey("money", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(store().getIntegerForKey("best", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(store().getInt64ForKey("stamp", 0), 1'700'000'000'123);
  // Exact equality is intended: a float widened to a double and narrowed again gives the same
  // float.
  EXPECT_EQ(store().getFloatForKey("volume", 0.0f), 0.1f);
  EXPECT_EQ(store().getDoubleForKey("ratio", 0.0), 1.0 / 3.0);
  EXPECT_EQ(store().getStringForKey("isHave", ""), "isHave");
  EXPECT_EQ(store().getStringForKey("awkward", ""), awkward);
  // An empty string that was stored is a value, so the default must not replace it.
  EXPECT_EQ(store().getStringForKey("empty", "default"), "");
  EXPECT_EQ(store().getIntegerForKey("\xe5\xb1\x82", 0), 7);
  // WAL mode is recorded in the database file, so a second connection can see it.
  EXPECT_EQ(querySqlite(storeFile(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(store().getStorePath(), storeFile());
}

TEST_F(UserDefaultTest, ABatchIsStoredWholeOrNotAtAll) {
  ASSERT_TRUE(store().setValuesForKeys({{"isHave", eng::Value("isHave")},
                                        {"money", eng::Value(100)},
                                        {"ratio", eng::Value(0.5)},
                                        {"flag", eng::Value(true)}}));
  reopen();
  EXPECT_EQ(store().getStringForKey("isHave"), "isHave");
  EXPECT_EQ(store().getIntegerForKey("money"), 100);
  EXPECT_EQ(store().getDoubleForKey("ratio"), 0.5);
  EXPECT_TRUE(store().getBoolForKey("flag"));

  // A write that fails inside the transaction takes the others back with it.
  reopen();
  // A store that takes one more entry: the second insert of a batch fails.
  querySqlite(storeFile(),
              "CREATE TRIGGER full BEFORE INSERT ON settings "
              "WHEN (SELECT count(*) FROM settings) >= 5 BEGIN SELECT RAISE(ABORT, 'full'); END");
  // The store holds four entries. In the first batch one insert finds a count of 4 and passes, and
  // the next finds 5 and is aborted by the trigger. The other two batches carry something that
  // cannot be stored at all: a Latin-1 key and a list as a value.
  const eng::ValueMap refused[] = {
      {{"best", eng::Value(5)}, {"worst", eng::Value(1)}},
      {{"best", eng::Value(5)}, {"caf\xe9", eng::Value(1)}},
      {{"best", eng::Value(5)}, {"list", eng::Value(eng::ValueVector{eng::Value(1)})}},
  };
  for (const eng::ValueMap& batch : refused) {
    test::LogCapture capture;
    EXPECT_FALSE(store().setValuesForKeys(batch));
    EXPECT_EQ(capture.lines().size(), 1U) << "one line for the refusal";
    // "best" is acceptable by itself in each batch, so finding it here would mean that part of a
    // refused batch was kept.
    EXPECT_FALSE(store().hasKey("best"));
    EXPECT_FALSE(store().hasKey("worst"));
  }
  reopen();
  // Counted through another connection after the reset, so the four entries are what the file
  // holds and not what the singleton remembers.
  EXPECT_EQ(querySqlite(storeFile(), "SELECT count(*) FROM settings"), "4");
}

TEST_F(UserDefaultTest, AbsentKeysGiveDefaultsAndDeletedKeysAreGone) {
  EXPECT_EQ(store().getIntegerForKey("LanguageType", -1), -1);
  EXPECT_EQ(store().getStringForKey("isHave", ""), "");
  EXPECT_FALSE(store().getBoolForKey("loginAward", false));
  EXPECT_FALSE(store().hasKey("money"));

  ASSERT_TRUE(store().setIntegerForKey("money", 100));
  ASSERT_TRUE(store().setIntegerForKey("money", 250));  // overwrite
  EXPECT_TRUE(store().hasKey("money"));
  EXPECT_EQ(store().getIntegerForKey("money", 0), 250);

  EXPECT_TRUE(store().deleteValueForKey("money"));
  // Deleting a key that was never stored counts as success, since the key is absent afterwards
  // either way.
  EXPECT_TRUE(store().deleteValueForKey("never-there"));
  reopen();
  EXPECT_FALSE(store().hasKey("money"));
  EXPECT_EQ(store().getIntegerForKey("money", 42), 42);
  store().flush();
}

TEST_F(UserDefaultTest, ReadingAsAnotherTypeConvertsOrGivesTheDefault) {
  ASSERT_TRUE(store().setStringForKey("twelve", "12"));
  ASSERT_TRUE(store().setStringForKey("half", "2.5"));
  ASSERT_TRUE(store().setStringForKey("word", "abc"));
  ASSERT_TRUE(store().setStringForKey("yes", "true"));
  ASSERT_TRUE(store().setStringForKey("partly", "12abc"));
  ASSERT_TRUE(store().setIntegerForKey("five", 5));
  ASSERT_TRUE(store().setDoubleForKey("real", -2.75));
  ASSERT_TRUE(store().setBoolForKey("flag", true));
  ASSERT_TRUE(store().setFloatForKey("small", 0.5f));

  EXPECT_EQ(store().getIntegerForKey("twelve", -1), 12);
  // Text holding a fraction is cut to an integer, 2.5 to 2, while text with trailing letters such
  // as 12abc is refused whole and gives the default.
  EXPECT_EQ(store().getIntegerForKey("half", -1), 2);
  EXPECT_FLOAT_EQ(store().getFloatForKey("half", -1.0f), 2.5f);
  EXPECT_EQ(store().getIntegerForKey("word", -1), -1);
  EXPECT_EQ(store().getIntegerForKey("partly", -1), -1);
  EXPECT_TRUE(store().getBoolForKey("yes", false));
  EXPECT_TRUE(store().getBoolForKey("word", true));  // not a boolean: the default
  EXPECT_FALSE(store().getBoolForKey("word", false));
  EXPECT_EQ(store().getStringForKey("five", ""), "5");
  EXPECT_TRUE(store().getBoolForKey("five", false));
  // The conversion cuts towards zero: -2.75 gives -2, where rounding down would give -3.
  EXPECT_EQ(store().getIntegerForKey("real", 0), -2);
  EXPECT_EQ(store().getStringForKey("real", ""), "-2.75");
  EXPECT_EQ(store().getIntegerForKey("flag", 0), 1);
  EXPECT_EQ(store().getStringForKey("flag", ""), "true");
  // Compared with zero as a real number; going through an integer first would turn 0.5 into 0 and
  // so into false.
  EXPECT_TRUE(store().getBoolForKey("small", false));
  EXPECT_EQ(store().getStringForKey("small", ""), "0.5");
}

// Files that are not a valid store: the file is kept aside unchanged and a fresh store starts.
TEST_F(UserDefaultTest, AnInvalidStoreIsMovedAsideAndAFreshOneStarts) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(const std::string& path);
  };
  const Case cases[] = {
      {"text",
       [](const std::string& path) {
         std::ofstream(path) << std::string(3000, 'x') << "not a database";
       }},
      {"foreign table",
       [](const std::string& path) {
         // This is a sound SQLite database whose settings table has the wrong columns, so opening
         // the file does not reveal the problem; the table has to be looked at.
         querySqlite(path, "CREATE TABLE settings (name, contents)");
       }},
      {"damaged pages",
       [](const std::string& path) {
         querySqlite(path, "CREATE TABLE t (v)");
         // 300 rows of 500 random bytes make about 150 kB, enough to fill the whole range that is
         // overwritten next.
         querySqlite(
             path,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO t SELECT randomblob(500) FROM n");
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         // With SQLite's default page size of 4096, writing starts 100 bytes into the second page
         // and its 20000 bytes reach into the sixth. The first page with the file header stays
         // intact, so the file still looks like a database.
         file.seekp(4096 + 100);
         file << std::string(20000, '\xA5');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const std::string path = folder / "UserDefault.sqlite";
    c.spoil(path);
    // Taken before the store touches the file, to be compared with the copy set aside.
    const std::string spoiled = test::readFile(path);
    UserDefault::resetForFolder(folder.path());

    test::LogCapture capture;
    // This first read triggers the opening, and with it the move and the single log line; the
    // write after it already lands in the fresh store.
    EXPECT_EQ(store().getIntegerForKey("money", 100), 100);
    EXPECT_TRUE(store().setIntegerForKey("money", 5));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("is not a valid settings store"), 1);

    std::vector<std::string> keptAside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 tests for a prefix. The -wal and -shm companions may be moved along
      // with the store, so they are left out and just the main file is counted.
      if (name.rfind("UserDefault.sqlite.corrupt-", 0) == 0 &&
          name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
        keptAside.push_back(entry.path().string());
      }
    }
    ASSERT_EQ(keptAside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
    EXPECT_TRUE(test::readFile(keptAside[0]) == spoiled) << "the file set aside was changed";

    UserDefault::resetForFolder(folder.path());
    EXPECT_EQ(store().getIntegerForKey("money", 100), 5);
    // The singleton must let go of this round's folder before the folder is removed at the end of
    // the loop body.
    UserDefault::resetForFolder(folder_.path());
  }
}

// No store can be opened: a path below a regular file, and a folder in /proc (root cannot write
// there either).
TEST_F(UserDefaultTest, AnUnusableFolderLogsOnceAndTheGameGoesOn) {
  folder_.write("plain-file", "x");
  for (const std::string& folder :
       {folder_ / "plain-file/settings", std::string("/proc/self/tovira")}) {
    SCOPED_TRACE(folder);
    UserDefault::resetForFolder(folder);
    test::LogCapture capture;
    // The write makes the one attempt to open the store and logs its failure; the reads that
    // follow fall back to their defaults without another line.
    EXPECT_FALSE(store().setIntegerForKey("money", 5));
    EXPECT_EQ(store().getIntegerForKey("money", 100), 100);
    EXPECT_EQ(store().getStringForKey("isHave", "none"), "none");
    EXPECT_FALSE(store().hasKey("money"));
    EXPECT_EQ(store().getStorePath(), "");
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count("UserDefault: open: cannot open"), 1);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "plain-file"));
}

// A write is durable when it returns only in WAL mode with synchronous FULL: the open
// connection must run that way, whatever the file held before.
TEST_F(UserDefaultTest, TheStoreRunsInWalModeWithSynchronousFull) {
  // Both rounds use the same file. The first creates it, and the second switches it back to a
  // rollback journal before opening it, so the open itself has to restore WAL mode.
  for (const char* before : {"", "PRAGMA journal_mode = DELETE"}) {
    SCOPED_TRACE(before);
    if (*before != '\0') querySqlite(storeFile(), before);
    const auto database = eng::SettingsDatabase::open(storeFile());
    ASSERT_NE(database, nullptr);
    // The synchronous level belongs to a connection and is not kept in the file, so it has to be
    // asked of the open database; querySqlite would report its own connection's level.
    const eng::SettingsDatabase::Journal journal = database->journal();
    EXPECT_EQ(journal.mode, "wal");
    EXPECT_EQ(journal.synchronous, eng::SettingsDatabase::kSynchronousFull);
  }
}

// The folder cannot hold a store at first (a file stands where it should be); once it can,
// the next write opens the store instead of the game running without settings to the end.
TEST_F(UserDefaultTest, AStoreThatCouldNotBeOpenedIsTriedAgainOnTheNextWrite) {
  folder_.write("blocked", "x");
  UserDefault::resetForFolder(folder_ / "blocked");
  test::LogCapture capture;
  EXPECT_FALSE(store().setIntegerForKey("money", 5));
  EXPECT_EQ(store().getIntegerForKey("money", 100), 100);

  std::filesystem::remove(folder_ / "blocked");
  // Although the obstacle is gone, a read still answers with the default; only a write leads to a
  // new attempt.
  EXPECT_EQ(store().getIntegerForKey("money", 100), 100) << "a read does not open it again";
  EXPECT_TRUE(store().setIntegerForKey("money", 7));
  EXPECT_EQ(store().getIntegerForKey("money", 100), 7);
  // The path lies below "blocked", which was just removed, so opening the store also created its
  // folder.
  EXPECT_EQ(store().getStorePath(), folder_ / "blocked/UserDefault.sqlite");
  // One failed attempt gives one line, and neither of the reads adds another.
  EXPECT_EQ(capture.count("UserDefault: open: cannot open"), 1);
}

TEST_F(UserDefaultTest, KeysThatAreNotUtf8AreRefused) {
  ASSERT_TRUE(store().setIntegerForKey("money", 100));
  const std::string badKeys[] = {
      "\xff\xfe",          // bytes that never occur in UTF-8
      "caf\xe9",           // Latin-1
      "\xc0\xaf",          // overlong '/'
      "\xed\xa0\x80",      // a UTF-16 surrogate
      "\xe4\xb8",          // cut short
      "\xf4\x90\x80\x80",  // above U+10FFFF
  };
  for (const auto& key : badKeys) {
    test::LogCapture capture;
    EXPECT_FALSE(store().setIntegerForKey(key, 1));
    EXPECT_EQ(store().getIntegerForKey(key, -1), -1);
    EXPECT_FALSE(store().deleteValueForKey(key));
    // Setting, reading and deleting each check the key and log once, which makes three lines for
    // every bad key.
    EXPECT_EQ(capture.count("key is not valid UTF-8"), 3);
  }
  reopen();
  EXPECT_EQ(store().getIntegerForKey("money", 0), 100);
  // The single row is "money", so no bad key reached the file in altered or shortened form.
  EXPECT_EQ(querySqlite(storeFile(), "SELECT count(*) FROM settings"), "1");
}

}  // namespace
