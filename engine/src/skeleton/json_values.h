#pragma once
// Small readers of skeleton JSON values shared by the setup and the animation readers.
// Wrong types throw nlohmann::json exceptions, which SkeletonJson turns into its one log
// line.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "eng/base/color.h"

namespace eng::skeleton_json {

// A data error found while reading: caught with the json exceptions.
class SkeletonFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[nodiscard]] inline float readFloat(const nlohmann::json& object, const char* key,
                                     float fallback) {
  return object.value(key, fallback);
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
