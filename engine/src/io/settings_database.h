#pragma once
// The SQLite file behind UserDefault: one table settings(key, type, value),
// WAL journal, synchronous FULL, every statement prepared once with bound
// parameters. Each write is its own transaction (putAll: one for many entries),
// durable when it returns.

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "eng/base/value.h"

namespace eng {

class SettingsDatabase {
 public:
  // Opens or creates the store at path. A file that is not a valid store is
  // renamed aside (with its journal files) and a fresh store created. Null,
  // after one log line, when no usable store can be opened there.
  static std::unique_ptr<SettingsDatabase> open(const std::string& path);

  // The value stored under key (a bool, int, int64, float, double or string), or nothing.
  [[nodiscard]] std::optional<Value> get(const std::string& key);
  bool put(const std::string& key, const Value& value);
  // Every entry in one transaction: all stored, or none when any write fails.
  bool putAll(const ValueMap& values);
  // Whether put can store the value (a bool, int, int64, float, double or string).
  [[nodiscard]] static bool canStore(const Value& value);
  bool remove(const std::string& key);
  [[nodiscard]] const std::string& path() const { return path_; }

  // How the open connection journals: a durable store reads "wal" and kSynchronousFull.
  struct Journal {
    std::string mode;
    int synchronous = -1;
  };
  static constexpr int kSynchronousFull = 2;
  [[nodiscard]] Journal journal() const;

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  enum class Outcome { kOpened, kNotAStore, kUnavailable };
  struct Attempt {
    Outcome outcome;
    std::unique_ptr<SettingsDatabase> database;
    std::string message;
  };

  SettingsDatabase(sqlite3* connection, std::string path);
  static Attempt tryOpen(const std::string& path);
  // Checks the file, applies the journal settings and prepares the statements.
  [[nodiscard]] Outcome prepare(std::string& message);
  // Integrity and table shape, read-only: kNotAStore when the file is not ours.
  [[nodiscard]] Outcome checkFile(std::string& message) const;
  // Sets WAL and synchronous FULL, then reads both back: kUnavailable when either did not
  // take (a file system without WAL support), so no write is acknowledged that is not durable.
  [[nodiscard]] Outcome makeDurable(std::string& message);
  // A query stepped to its first row; null when it fails or has none.
  [[nodiscard]] Statement queryRow(const char* sql) const;
  // The last error: its message, and whether it shows a damaged file.
  Outcome failure(std::string& message) const;
  [[nodiscard]] Statement prepareStatement(const char* sql, unsigned flags = 0) const;
  // Runs a prepared write whose parameters were bound; resets it either way.
  bool run(const char* operation, sqlite3_stmt* statement, bool bound);
  bool execute(const char* operation, const char* sql);
  // Ends the open transaction of putAll without its writes; always false.
  bool rollBack();
  void logError(const char* operation) const;

  sqlite3* connection_;  // owned; closed after the statements
  std::string path_;
  Statement select_;
  Statement upsert_;
  Statement delete_;
};

}  // namespace eng
