#pragma once
// The key-value settings store: one SQLite table (key, type, value) in the
// data folder, WAL journal, synchronous FULL, so a write is on disk when its
// setter returns and a process killed right after loses nothing.
//
// Bad stores never stop the game: a file that is not a valid store is renamed
// aside (kept, with a timestamp suffix) and a fresh store starts; a store that
// cannot be opened or written logs one line, reads give their defaults and
// writes report false; each later write tries to open it again. Keys must be
// UTF-8; others are refused with a log line.
//
// A value stored as one type and read as another converts when it can:
// numbers and booleans convert between each other (non-zero is true, reals are
// truncated toward zero), anything reads as a string in its text form, and a
// string reads as a number or boolean only when it is wholly one ("12", "2.5",
// "true", "false"); otherwise the default is returned.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "eng/base/value.h"

namespace eng {

class SettingsDatabase;

class UserDefault {
 public:
  // The process-wide store, in the FileUtils writable folder unless reset.
  static UserDefault& getInstance();
  // Closes the open store; the next use opens "UserDefault.sqlite" in the
  // folder (the FileUtils writable folder when empty). For hosts and tests.
  static void resetForFolder(const std::string& folder);

  [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue = false);
  [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue = 0);
  [[nodiscard]] std::int64_t getInt64ForKey(const std::string& key, std::int64_t defaultValue = 0);
  [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
  [[nodiscard]] double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
  [[nodiscard]] std::string getStringForKey(const std::string& key,
                                            const std::string& defaultValue = "");

  // Each setter returns true once the value is durably stored.
  bool setBoolForKey(const std::string& key, bool value);
  bool setIntegerForKey(const std::string& key, int value);
  bool setInt64ForKey(const std::string& key, std::int64_t value);
  bool setFloatForKey(const std::string& key, float value);
  bool setDoubleForKey(const std::string& key, double value);
  bool setStringForKey(const std::string& key, const std::string& value);
  // Writes every entry (bool, number or string values) in one transaction: after a crash the
  // store holds all of them or none. True once all are durably stored; nothing is written
  // when any key or value is refused.
  bool setValuesForKeys(const ValueMap& values);

  [[nodiscard]] bool hasKey(const std::string& key);
  bool deleteValueForKey(const std::string& key);
  // Every write is already durable when it returns; kept for callers that flush.
  void flush() {}

  // Full path of the store file in use (opens it if needed); "" when none could be opened.
  [[nodiscard]] std::string getStorePath();

  ~UserDefault();
  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;

 private:
  UserDefault();

  // The stored value of a valid key, or nothing (absent, refused or no store).
  std::optional<Value> read(const char* operation, const std::string& key);
  bool write(const char* operation, const std::string& key, const Value& value);
  // Whether an operation only reads (a failed open stays failed) or writes (tries again).
  enum class Access { kRead, kWrite };
  // The rest run with mutex_ held.
  SettingsDatabase* database(Access access);  // opens when needed; null when the store is unusable
  // The store for a UTF-8 key; null (a refused key is logged) otherwise.
  SettingsDatabase* storeForKey(const char* operation, const std::string& key, Access access);

  std::mutex mutex_;
  std::string folder_;  // "" = the FileUtils writable folder
  std::unique_ptr<SettingsDatabase> database_;
  bool openAttempted_ = false;
};

}  // namespace eng
