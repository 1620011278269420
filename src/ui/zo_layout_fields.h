#pragma once
// ZoLayoutFields: the reads a layout reader makes of one file's JSON, on top of
// ZoJsonFields: numbers bounded to layout magnitudes, bytes, pairs, colours and
// file items, and the widgets left out. Every problem is noted; report() then
// writes one log line naming the file (none for a clean file).

#include <cstdint>
#include <string>

#include "eng/base/color.h"
#include "eng/base/vec2.h"
#include "ui/zo_json_fields.h"

class ZoLayoutFields {
 public:
  using Json = nlohmann::json;
  // Coordinates, sizes and scales of a layout stay well inside float and int range.
  static constexpr double kMaxMagnitude = 1.0e6;

  explicit ZoLayoutFields(std::string file) : file_(std::move(file)) {}

  // The object (array) under key; null when absent or of another kind (noted).
  [[nodiscard]] const Json* object(const Json& parent, const char* key);
  [[nodiscard]] const Json* array(const Json& parent, const char* key);
  [[nodiscard]] static bool has(const Json& parent, const char* key);

  // Within ±kMaxMagnitude; the fallback (noted) otherwise.
  [[nodiscard]] double number(const Json& parent, const char* key, double fallback);
  [[nodiscard]] float real(const Json& parent, const char* key, float fallback) {
    return static_cast<float>(number(parent, key, fallback));
  }
  // Whole numbers within ±kMaxMagnitude: a fraction is cut off.
  [[nodiscard]] int integer(const Json& parent, const char* key, int fallback);
  // A colour channel or opacity, 0..255.
  [[nodiscard]] std::uint8_t byte(const Json& parent, const char* key, std::uint8_t fallback);
  [[nodiscard]] bool flag(const Json& parent, const char* key, bool fallback) {
    return fields_.boolean(parent, key, fallback);
  }
  [[nodiscard]] std::string text(const Json& parent, const char* key,
                                 const std::string& fallback = "") {
    return fields_.text(parent, key, fallback);
  }
  // Two numbers of an object item, e.g. "Position": {"X", "Y"}; fallback for a missing one.
  [[nodiscard]] eng::Vec2 pair(const Json& parent, const char* key, const char* x, const char* y,
                               eng::Vec2 fallback);
  // "R", "G", "B" of an object item (each 255 when missing); fallback without the item.
  [[nodiscard]] eng::Color3B color(const Json& parent, const char* key, eng::Color3B fallback);
  // The path of a file item ({"Path": ...} or {"path": ...} as pathKey says); "" when missing.
  [[nodiscard]] std::string path(const Json& parent, const char* key, const char* pathKey);

  // Notes a problem of the file (a widget left out, ...).
  void warn(const std::string& problem) { fields_.note(problem); }
  [[nodiscard]] std::size_t problemCount() const { return fields_.problemCount(); }
  // One log line for what was noted, naming the file.
  void report() const;
  [[nodiscard]] const std::string& file() const { return file_; }

 private:
  std::string file_;
  ZoJsonFields fields_;
};

// value × 100 cut to an integer, ÷ 100: 10.567 → 10.56, −1.239 → −1.23, 0.29 stays 0.29.
[[nodiscard]] float zoTruncateTwoDecimals(double value);
