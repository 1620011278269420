#pragma once
// Small readers of skeleton JSON values shared by the setup and the animation readers.
// Wrong types throw nlohmann::json exceptions, which SkeletonJson turns into its one log
// line.

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "eng/base/color.h"
#include "eng/base/file_number.h"
#include "eng/base/log.h"

namespace eng::skeleton_json {

// A data error found while reading: caught with the json exceptions.
class SkeletonFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number of the file as a float; the fallback, with one log line, when it lies beyond
// what a float holds.
[[nodiscard]] inline float floatOf(const nlohmann::json& value, float fallback = 0) {
  const auto number = value.get<double>();
  if (std::fabs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
  log("skeleton", "%s: %g is out of range", "number", number);
  return fallback;
}

[[nodiscard]] inline float readFloat(const nlohmann::json& object, const char* key,
                                     float fallback) {
  const auto found = object.find(key);
  return found == object.end() ? fallback : floatOf(*found, fallback);
}

// An integer field; the fallback, with one log line, when it lies beyond int.
[[nodiscard]] inline int readInt(const nlohmann::json& object, const char* key, int fallback) {
  const auto found = object.find(key);
  return found == object.end() ? fallback
                               : integralOr<int>(found->get<double>(), fallback, "skeleton", key);
}

[[nodiscard]] inline std::string readString(const nlohmann::json& object, const char* key,
                                            const std::string& fallback = {}) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return fallback;
  return found->get<std::string>();
}

// "rrggbbaa" (or "rrggbb", alpha 1) as a colour.
[[nodiscard]] Color4F parseHexColor(const std::string& hex);

[[nodiscard]] inline Color4F readColor(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? Color4F::WHITE : parseHexColor(found->get<std::string>());
}

}  // namespace eng::skeleton_json
