/*
 * Reads typed values from JSON items, giving the caller's fallback when an item is missing or
 * unusable. The typed readers look items up through find(); real() and integer() build on number()
 * and add a range check. Problems collect in the object until report() logs them, so one instance
 * should span one read.
 */
#include "ui/zo_json_fields.h"

#include <cmath>

#include "eng/base/log.h"

// The pointer refers into obj, so it is valid only while obj lives and the item stays in place.
const nlohmann::json* ZoJsonFields::find(const nlohmann::json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  const auto found = obj.find(key);
  return found != obj.end() ? &*found : nullptr;
}

double ZoJsonFields::number(const nlohmann::json& obj, const char* key, double fallback) {
  const nlohmann::json* item = find(obj, key);
  if (item == nullptr) return fallback;
  if (!item->is_number()) {
    note(std::string("\"") + key + "\" is not a number");
    return fallback;
  }
  const double value = item->get<double>();
  if (!std::isfinite(value)) {
    note(std::string("\"") + key + "\" is not finite");
    return fallback;
  }
  return value;
}

float ZoJsonFields::real(const nlohmann::json& obj, const char* key, float fallback) {
  constexpr double kLimit = 1e30;  // beyond any coordinate, and inside float
  const double value = number(obj, key, fallback);
  // Checked while still a double, because converting a value beyond float's range is undefined.
  if (std::fabs(value) > kLimit) {
    note(std::string("\"") + key + "\" is out of range");
    return fallback;
  }
  return static_cast<float>(value);
}

int ZoJsonFields::integer(const nlohmann::json& obj, const char* key, int fallback, int min,
                          int max) {
  const double value = number(obj, key, fallback);
  // The range is tested before truncation, so with max 10 a value of 10.5 gives the fallback, not
  // 10. The fallback passes the same test: one outside the range is noted even when the item is
  // missing.
  if (value < min || value > max) {
    note(std::string("\"") + key + "\" is out of range");
    return fallback;
  }
  return static_cast<int>(value);
}

bool ZoJsonFields::boolean(const nlohmann::json& obj, const char* key, bool fallback) {
  const nlohmann::json* item = find(obj, key);
  if (item == nullptr) return fallback;
  if (!item->is_boolean()) {
    note(std::string("\"") + key + "\" is not true or false");
    return fallback;
  }
  return item->get<bool>();
}

std::string ZoJsonFields::text(const nlohmann::json& obj, const char* key,
                               const std::string& fallback) {
  const nlohmann::json* item = find(obj, key);
  if (item == nullptr) return fallback;
  if (!item->is_string()) {
    note(std::string("\"") + key + "\" is not a text");
    return fallback;
  }
  return item->get<std::string>();
}

const nlohmann::json* ZoJsonFields::object(const nlohmann::json& obj, const char* key) {
  const nlohmann::json* item = find(obj, key);
  // A missing item returns null here without a note.
  if (item == nullptr || item->is_object()) return item;
  note(std::string("\"") + key + "\" is not an object");
  return nullptr;
}

const nlohmann::json* ZoJsonFields::array(const nlohmann::json& obj, const char* key) {
  const nlohmann::json* item = find(obj, key);
  if (item == nullptr || item->is_array()) return item;
  note(std::string("\"") + key + "\" is not a list");
  return nullptr;
}

void ZoJsonFields::note(const std::string& problem) {
  // Only the first problem keeps its text; later ones are just counted.
  if (problems_++ == 0) first_ = problem;
}

void ZoJsonFields::report(const char* operation) const {
  if (problems_ == 0) return;
  // Three problems give the first text followed by "(and 2 more problems)".
  const std::string message =
      problems_ == 1 ? first_
                     : first_ + " (and " + std::to_string(problems_ - 1) + " more problems)";
  eng::log("ZoUtils", "%s: %s", operation, message.c_str());
}
