/*
 * Keeps typed settings in one SQLite table, each row holding a key, the name of the value's type
 * and the value. Opening checks an existing file before changing it, moves it aside when it is
 * damaged or has a foreign table layout, and then starts a fresh one. Only a connection confirmed
 * to run with write-ahead logging and full synchronisation is handed out. Reads and writes then
 * share three prepared statements, each reset and unbound after use, so calls must not overlap; a
 * group of writes runs in one transaction.
 */
#include "io/settings_database.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>

#include "eng/base/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "UserDefault";

// The value column has no declared type, so SQLite keeps integers, reals and text in the form they
// were bound in.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "value)";
// Stops at the first problem found; an intact file gives the single row "ok".
constexpr const char* kCheckIntegrity = "PRAGMA quick_check(1)";
// Number of columns of a table "settings", and how many of them are ours.
constexpr const char* kSettingsColumns =
    "SELECT count(*), coalesce(sum(name IN ('key', 'type', 'value')), 0) "
    "FROM pragma_table_info('settings')";
constexpr const char* kSelect = "SELECT type, value FROM settings WHERE key = ?1";
// "excluded" is the row that could not be inserted because its key exists. The type is replaced
// along with the value, since a setting may change its type.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

struct TypeName {
  Value::Type type;
  std::string_view name;
};
// Used in both directions, by nameOf when writing and typeNamed when reading. The names are stored
// in users' files: after renaming one, existing rows with the old name would be read by
// decodeUntyped instead. A type not listed here cannot be stored.
constexpr std::array<TypeName, 6> kTypeNames{{{Value::Type::kBool, "bool"},
                                              {Value::Type::kInt, "int"},
                                              {Value::Type::kInt64, "int64"},
                                              {Value::Type::kFloat, "float"},
                                              {Value::Type::kDouble, "double"},
                                              {Value::Type::kString, "string"}}};

// Empty for a type without an entry, such as null or a container; canStore relies on this.
std::string_view nameOf(Value::Type type) {
  const auto* found = std::find_if(kTypeNames.begin(), kTypeNames.end(),
                                   [type](const TypeName& entry) { return entry.type == type; });
  return found != kTypeNames.end() ? found->name : std::string_view();
}

std::optional<Value::Type> typeNamed(std::string_view name) {
  const auto* found = std::find_if(kTypeNames.begin(), kTypeNames.end(),
                                   [name](const TypeName& entry) { return entry.name == name; });
  if (found == kTypeNames.end()) return std::nullopt;
  return found->type;
}

// The text is fetched before its length because the first call may convert the column, and the
// length must be that of the converted form. Using the length also keeps any zero bytes inside the
// text. SQL NULL gives an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// A value column read by SQLite's own storage class, for rows of an unknown type.
Value decodeUntyped(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return Value(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
      return Value();
    // Text and blobs both come out as a string.
    default:
      return Value(columnText(statement, column));
  }
}

// Expects the column order of kSelect: type name first, value second. An unknown type name is
// mapped to kNull, which has no case of its own and so falls to decodeUntyped.
Value decodeRow(sqlite3_stmt* statement) {
  const std::optional<Value::Type> type = typeNamed(columnText(statement, 0));
  const std::int64_t integer = sqlite3_column_int64(statement, 1);
  switch (type.value_or(Value::Type::kNull)) {
    case Value::Type::kBool:
      return Value(integer != 0);
    case Value::Type::kInt:
      // A row marked "int" may hold a larger number; 3000000000 is read as 2147483647 rather than
      // wrapping round.
      return Value(static_cast<int>(std::clamp<std::int64_t>(
          integer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    case Value::Type::kInt64:
      return Value(integer);
    case Value::Type::kFloat:
      return Value(static_cast<float>(sqlite3_column_double(statement, 1)));
    case Value::Type::kDouble:
      return Value(sqlite3_column_double(statement, 1));
    case Value::Type::kString:
      return Value(columnText(statement, 1));
    default:
      return decodeUntyped(statement, 1);
  }
}

// Binds a value; the value must outlive the step (bound without a copy).
int bindValue(sqlite3_stmt* statement, int index, const Value& value, const std::string& textForm) {
  // Booleans are stored as 0 or 1, and floats are widened to double; the type name in the row
  // brings the original type back in decodeRow. Strings use textForm, which the caller keeps
  // alive, because SQLite is given only a pointer.
  switch (value.getType()) {
    case Value::Type::kBool:
    case Value::Type::kInt:
    case Value::Type::kInt64:
      return sqlite3_bind_int64(statement, index, value.asInt64());
    case Value::Type::kFloat:
    case Value::Type::kDouble:
      return sqlite3_bind_double(statement, index, value.asDouble());
    default:
      return sqlite3_bind_text(statement, index, textForm.data(), static_cast<int>(textForm.size()),
                               SQLITE_STATIC);
  }
}

// Binds without a copy, so the characters must stay in place until the statement has run.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xFF is 11, SQLITE_CORRUPT.
bool isDamagedFile(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Looks at the link itself rather than its target, so a dangling symbolic link also counts as a
// name in use.
bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Renames the store file and its journal files to "<path>.corrupt-<time>[-n]";
// returns the new name of the store file, or "" when it cannot be renamed.
std::string moveAside(const std::string& path) {
  std::string target = path + ".corrupt-" + timestamp();
  // A rename would silently replace an existing file, so a free name is sought first: if the plain
  // name is taken, "-2" is tried, then "-3".
  for (int n = 2; exists(target); ++n)
    target = path + ".corrupt-" + timestamp() + "-" + std::to_string(n);
  // The store file goes first; if that fails, the journal files are left where they are and the
  // set stays together.
  if (std::rename(path.c_str(), target.c_str()) != 0) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    // The journals must follow: they may hold changes not yet in the store file, and SQLite looks
    // for them under the store's name plus the suffix. Left behind, they would lie beside the
    // fresh store created at the old path.
    if (exists(path + suffix)) std::rename((path + suffix).c_str(), (target + suffix).c_str());
  }
  return target;
}

void logOpen(const std::string& message) { log(kTag, "%s: %s", "open", message.c_str()); }

}  // namespace

// Takes over the connection, which the destructor closes.
SettingsDatabase::SettingsDatabase(sqlite3* connection, std::string path)
    : connection_(connection), path_(std::move(path)) {}

SettingsDatabase::~SettingsDatabase() {
  // The statements must go before the connection, because sqlite3_close refuses to close while any
  // are unfinalised. Left to the members' own destruction, they would be released only after this
  // body.
  select_.reset();
  upsert_.reset();
  delete_.reset();
  sqlite3_close(connection_);
}

// Tries at most twice: once on the file as found and, if that is not a store, once more after
// moving it aside. Returns null when no usable store results, with the reason logged.
std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const std::string& path) {
  std::error_code ignored;  // a folder that cannot be made shows as an open failure below
  fs::create_directories(fs::path(path).parent_path(), ignored);

  Attempt attempt = tryOpen(path);
  // Only a damaged or foreign file is moved. Other failures, such as a locked file or missing
  // permission, leave it in place, since its settings may be intact. The failed attempt has
  // already closed its connection by now.
  if (attempt.outcome == Outcome::kNotAStore) {
    const std::string keptAt = moveAside(path);
    if (keptAt.empty()) {
      logOpen(path + " is not a valid settings store (" + attempt.message +
              ") and cannot be moved aside; settings will not be kept");
      return nullptr;
    }
    // Saved because the second attempt overwrites the message.
    const std::string reason = attempt.message;
    attempt = tryOpen(path);
    if (attempt.outcome == Outcome::kOpened) {
      logOpen(path + " is not a valid settings store (" + reason + "); kept as " + keptAt +
              ", starting a fresh store");
    }
  }
  if (attempt.outcome == Outcome::kOpened) return std::move(attempt.database);
  logOpen("cannot open " + path + " (" + attempt.message + "); settings will not be kept");
  return nullptr;
}

// Each failing path closes the connection before returning, which lets open() rename the file.
SettingsDatabase::Attempt SettingsDatabase::tryOpen(const std::string& path) {
  sqlite3* connection = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX,  // UserDefault serialises calls
                                   nullptr);
  if (code != SQLITE_OK) {
    // SQLite usually returns a connection even when opening fails, and it has to be closed. It is
    // null when memory for it ran out; then the text comes from the code alone, and closing null
    // does nothing. The message is copied before the connection goes.
    std::string message = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    sqlite3_close(connection);
    return {isDamagedFile(code) ? Outcome::kNotAStore : Outcome::kUnavailable, nullptr, message};
  }
  // From here the object owns the connection, so an early return closes it.
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(connection, path));
  std::string message;
  const Outcome outcome = database->prepare(message);
  if (outcome != Outcome::kOpened) return {outcome, nullptr, message};
  return {outcome, std::move(database), {}};
}

SettingsDatabase::Outcome SettingsDatabase::prepare(std::string& message) {
  sqlite3_extended_result_codes(connection_, 1);
  // Waits up to five seconds for another connection's lock instead of failing at once.
  sqlite3_busy_timeout(connection_, 5000);
  // Checks first, read-only, so a file set aside is kept exactly as it was found.
  if (const Outcome found = checkFile(message); found != Outcome::kOpened) return found;

  // Runs before the table is created, so that this first write already has the durable settings.
  if (const Outcome durable = makeDurable(message); durable != Outcome::kOpened) return durable;
  if (sqlite3_exec(connection_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failure(message);
  }
  // The flag tells SQLite that the statements will be kept and reused for a long time.
  select_ = prepareStatement(kSelect, SQLITE_PREPARE_PERSISTENT);
  upsert_ = prepareStatement(kUpsert, SQLITE_PREPARE_PERSISTENT);
  delete_ = prepareStatement(kDelete, SQLITE_PREPARE_PERSISTENT);
  return select_ && upsert_ && delete_ ? Outcome::kOpened : failure(message);
}

// Opening does not yet read the file, so a file that is no database at all is first noticed by
// this query, and failure() then classes it as kNotAStore.
SettingsDatabase::Outcome SettingsDatabase::checkFile(std::string& message) const {
  const Statement check = prepareStatement(kCheckIntegrity);
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return failure(message);
  if (const std::string verdict = columnText(check.get(), 0); verdict != "ok") {
    message = verdict;
    return Outcome::kNotAStore;
  }
  const Statement shape = prepareStatement(kSettingsColumns);
  if (!shape || sqlite3_step(shape.get()) != SQLITE_ROW) return failure(message);
  const int columns = sqlite3_column_int(shape.get(), 0);
  // No columns means there is no such table yet, as in a new file, and is accepted. Otherwise
  // there must be exactly three, all ours: key, type, value and one extra gives 4 and 3 and is
  // refused, as is a table of key and value only, with 2 and 2.
  if (columns != 0 && (columns != 3 || sqlite3_column_int(shape.get(), 1) != 3)) {
    message = "a settings table of another shape";
    return Outcome::kNotAStore;
  }
  return Outcome::kOpened;
}

SettingsDatabase::Outcome SettingsDatabase::makeDurable(std::string& message) {
  for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
    if (sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return failure(message);
    }
  }
  const Journal settings = journal();
  if (settings.mode == "wal" && settings.synchronous == kSynchronousFull) return Outcome::kOpened;
  message = "the store cannot run durably (journal mode \"" + settings.mode + "\", synchronous " +
            std::to_string(settings.synchronous) + ")";
  return Outcome::kUnavailable;
}

// A query that gives no row leaves its field at the initial value, which makeDurable then compares
// like any other.
SettingsDatabase::Journal SettingsDatabase::journal() const {
  Journal settings;
  if (const Statement mode = queryRow("PRAGMA journal_mode"))
    settings.mode = columnText(mode.get(), 0);
  if (const Statement level = queryRow("PRAGMA synchronous")) {
    settings.synchronous = sqlite3_column_int(level.get(), 0);
  }
  return settings;
}

// The returned statement stands on its first row, and the columns can be read for as long as the
// caller holds it. Null means an error or no row.
SettingsDatabase::Statement SettingsDatabase::queryRow(const char* sql) const {
  Statement statement = prepareStatement(sql);
  if (statement && sqlite3_step(statement.get()) == SQLITE_ROW) return statement;
  return nullptr;
}

// Takes text and code from the connection's latest call and decides whether open() may move the
// file aside or must leave it.
SettingsDatabase::Outcome SettingsDatabase::failure(std::string& message) const {
  message = sqlite3_errmsg(connection_);
  return isDamagedFile(sqlite3_extended_errcode(connection_)) ? Outcome::kNotAStore
                                                              : Outcome::kUnavailable;
}

// Gives null when the SQL cannot be compiled; callers test for that before stepping.
SettingsDatabase::Statement SettingsDatabase::prepareStatement(const char* sql,
                                                               unsigned flags) const {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(connection_, sql, -1, flags, &statement, nullptr);
  return Statement(statement);
}

// Gives nothing both for a key that is absent and for an error; only the error is logged.
std::optional<Value> SettingsDatabase::get(const std::string& key) {
  sqlite3_stmt* statement = select_.get();
  std::optional<Value> result;
  if (bindText(statement, 1, key) == SQLITE_OK) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      // The row has to be decoded before the reset below, which ends access to its columns.
      result = decodeRow(statement);
    } else if (code != SQLITE_DONE) {
      logError("get");
    }
  } else {
    logError("get");
  }
  // Resetting ends the read and makes the statement ready for the next key. Clearing drops the
  // pointer to this key, which was bound without a copy.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

// A value of a type without a name binds a NULL type, which the NOT NULL column refuses, so the
// call logs an error and returns false; canStore tells this beforehand.
bool SettingsDatabase::put(const std::string& key, const Value& value) {
  sqlite3_stmt* statement = upsert_.get();
  // Held in a local because the binding only points to it and run() steps the statement later.
  const std::string textForm = value.getType() == Value::Type::kString ? value.asString() : "";
  const bool bound = bindText(statement, 1, key) == SQLITE_OK &&
                     bindText(statement, 2, nameOf(value.getType())) == SQLITE_OK &&
                     bindValue(statement, 3, value, textForm) == SQLITE_OK;
  return run("put", statement, bound);
}

// Stores either all the values or none: the first failing put, or a failing COMMIT, undoes the
// whole group.
bool SettingsDatabase::putAll(const ValueMap& values) {
  // IMMEDIATE: the write lock is taken at once, so no other writer slips in between.
  if (!execute("putAll", "BEGIN IMMEDIATE")) return false;
  for (const auto& [key, value] : values) {
    if (!put(key, value)) return rollBack();
  }
  return execute("putAll", "COMMIT") || rollBack();
}

// Returns false in every case, so putAll can end with its result.
bool SettingsDatabase::rollBack() {
  // A failed COMMIT may have rolled back already.
  if (sqlite3_get_autocommit(connection_) == 0) execute("putAll", "ROLLBACK");
  return false;
}

bool SettingsDatabase::canStore(const Value& value) { return !nameOf(value.getType()).empty(); }

// Removing a key that does not exist also succeeds, since the DELETE completes with no row
// affected.
bool SettingsDatabase::remove(const std::string& key) {
  sqlite3_stmt* statement = delete_.get();
  return run("remove", statement, bindText(statement, 1, key) == SQLITE_OK);
}

// Shared end of put and remove. The step is skipped when binding failed, but the reset and
// clearing happen either way, so one failure does not spoil the next use of the statement.
bool SettingsDatabase::run(const char* operation, sqlite3_stmt* statement, bool bound) {
  const bool done = bound && sqlite3_step(statement) == SQLITE_DONE;
  // Logged before the reset, while the connection's message still describes the failure.
  if (!done) logError(operation);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

// For SQL that needs no parameters and returns no rows, here the transaction commands.
bool SettingsDatabase::execute(const char* operation, const char* sql) {
  if (sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  logError(operation);
  return false;
}

void SettingsDatabase::logError(const char* operation) const {
  log(kTag, "%s: %s", operation, (path_ + ": " + sqlite3_errmsg(connection_)).c_str());
}

}  // namespace eng
