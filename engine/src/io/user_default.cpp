/*
 * Answers typed reads and writes of settings by key from one SQLite store, opened on first use.
 * The getters go through read and the single-key setters through write; both hold the mutex while
 * storeForKey checks the key and finds the store, then pass the work to SettingsDatabase. The
 * numeric and boolean getters run the result through asScalar, so a stored string "42" still
 * answers as a number, and return the caller's default when nothing usable is there. database and
 * storeForKey do not lock, so their callers must already hold the mutex.
 */
#include "eng/io/user_default.h"

#include <charconv>
#include <string_view>

#include "eng/base/log.h"
#include "eng/base/utf8.h"
#include "eng/io/file_utils.h"
#include "io/settings_database.h"

namespace eng {
namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kFileName = "UserDefault.sqlite";

// from_chars ignores the locale and skips no leading space, and the end check refuses trailing
// text: "42" gives 42, while "42px", " 42" and an empty text give nothing. A number out of range
// for the type also gives nothing.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// A stored value as the number or boolean it stands for: numbers and booleans
// as they are, a string only when it is wholly one; otherwise nothing.
std::optional<Value> asScalar(const std::optional<Value>& stored) {
  if (!stored || stored->isNull()) return std::nullopt;
  if (stored->getType() != Value::Type::kString) return stored;
  const std::string text = stored->asString();
  // Only these exact spellings count as booleans; "True" falls through to the number parses and
  // ends as nothing.
  if (text == "true" || text == "false") return Value(text == "true");
  // Whole numbers are tried before double because a double would round large ones, such as
  // 9007199254740993. "1.5" stops at the point here and is read as a double below.
  if (const auto integer = wholeNumber<std::int64_t>(text)) return Value(*integer);
  if (const auto real = wholeNumber<double>(text)) return Value(*real);
  return std::nullopt;
}

}  // namespace

UserDefault& UserDefault::getInstance() {
  static UserDefault instance;
  return instance;
}

UserDefault::UserDefault() = default;
UserDefault::~UserDefault() = default;

void UserDefault::resetForFolder(const std::string& folder) {
  UserDefault& self = getInstance();
  const std::lock_guard lock(self.mutex_);
  self.database_.reset();
  self.folder_ = folder;
  // Lets the next read open the store in the new folder; left true, reads would find no database
  // and not try.
  self.openAttempted_ = false;
}

// The caller holds mutex_. A read attempts the opening only once, so after a failure reads return
// null at once until a write manages to open the store.
SettingsDatabase* UserDefault::database(Access access) {
  // A store that could not be opened (a full disk, a folder not yet there) is tried again by
  // each later write, so space freed later brings the settings back.
  if (!openAttempted_ || (database_ == nullptr && access == Access::kWrite)) {
    openAttempted_ = true;
    std::string folder = folder_.empty() ? FileUtils::getInstance().getWritablePath() : folder_;
    // "/data" and "/data/" both lead to /data/UserDefault.sqlite.
    if (folder.back() != '/') folder += '/';
    database_ = SettingsDatabase::open(folder + kFileName);
  }
  return database_.get();
}

// The key is checked before the store is touched, so a refused key does not open or create a file.
SettingsDatabase* UserDefault::storeForKey(const char* operation, const std::string& key,
                                           Access access) {
  if (!isValidUtf8(key)) {
    log(kTag, "%s: %s", operation, "key is not valid UTF-8; refused");
    return nullptr;
  }
  return database(access);
}

std::optional<Value> UserDefault::read(const char* operation, const std::string& key) {
  // Held across both the lookup of the store and the query, so resetForFolder cannot close the
  // database in between.
  const std::lock_guard lock(mutex_);
  SettingsDatabase* store = storeForKey(operation, key, Access::kRead);
  return store != nullptr ? store->get(key) : std::nullopt;
}

bool UserDefault::write(const char* operation, const std::string& key, const Value& value) {
  const std::lock_guard lock(mutex_);
  SettingsDatabase* store = storeForKey(operation, key, Access::kWrite);
  return store != nullptr && store->put(key, value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  const auto value = asScalar(read("getBoolForKey", key));
  return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  const auto value = asScalar(read("getIntegerForKey", key));
  return value ? value->asInt() : defaultValue;
}

std::int64_t UserDefault::getInt64ForKey(const std::string& key, std::int64_t defaultValue) {
  const auto value = asScalar(read("getInt64ForKey", key));
  return value ? value->asInt64() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  const auto value = asScalar(read("getFloatForKey", key));
  return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
  const auto value = asScalar(read("getDoubleForKey", key));
  return value ? value->asDouble() : defaultValue;
}

// Does not use asScalar, so a stored string "007" keeps its zeros.
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  const auto value = read("getStringForKey", key);
  return value && !value->isNull() ? value->asString() : defaultValue;
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
  return write("setBoolForKey", key, Value(value));
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
  return write("setIntegerForKey", key, Value(value));
}

bool UserDefault::setInt64ForKey(const std::string& key, std::int64_t value) {
  return write("setInt64ForKey", key, Value(value));
}

bool UserDefault::setFloatForKey(const std::string& key, float value) {
  return write("setFloatForKey", key, Value(value));
}

bool UserDefault::setDoubleForKey(const std::string& key, double value) {
  return write("setDoubleForKey", key, Value(value));
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  return write("setStringForKey", key, Value(value));
}

// Checks every key and value before putAll, so one refused entry means that nothing of the map is
// written.
bool UserDefault::setValuesForKeys(const ValueMap& values) {
  const std::lock_guard lock(mutex_);
  for (const auto& [key, value] : values) {
    if (storeForKey("setValuesForKeys", key, Access::kWrite) == nullptr) return false;
    if (!SettingsDatabase::canStore(value)) {
      log(kTag, "%s: %s", "setValuesForKeys", (key + " has a value of no storable type").c_str());
      return false;
    }
  }
  // An empty map skips the loop, so the store may be opened here for the first time.
  SettingsDatabase* store = database(Access::kWrite);
  return store != nullptr && store->putAll(values);
}

// Tests presence, not type: a stored "abc" counts, although getIntegerForKey would return its
// default for it.
bool UserDefault::hasKey(const std::string& key) { return read("hasKey", key).has_value(); }

bool UserDefault::deleteValueForKey(const std::string& key) {
  const std::lock_guard lock(mutex_);
  SettingsDatabase* store = storeForKey("deleteValueForKey", key, Access::kWrite);
  return store != nullptr && store->remove(key);
}

// May open or create the store to learn its path; empty when there is no usable store.
std::string UserDefault::getStorePath() {
  const std::lock_guard lock(mutex_);
  SettingsDatabase* store = database(Access::kRead);
  return store != nullptr ? store->path() : std::string();
}

}  // namespace eng
