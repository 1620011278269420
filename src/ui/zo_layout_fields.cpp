/*
 * Puts the rules of layout files on top of the plain JSON reads of fields_. The composite readers
 * build on the simple ones: pair, color and path first fetch their item through object, and real
 * and integer go through the bounds check in number. Problems gather in fields_ until report
 * writes them out under the file's name.
 */
#include "ui/zo_layout_fields.h"

#include <cmath>

const ZoLayoutFields::Json* ZoLayoutFields::object(const Json& parent, const char* key) {
  const Json* item = ZoJsonFields::find(parent, key);
  // An explicit JSON null counts as absent, so it returns here without a note.
  return item != nullptr && item->is_null() ? nullptr : fields_.object(parent, key);
}

const ZoLayoutFields::Json* ZoLayoutFields::array(const Json& parent, const char* key) {
  const Json* item = ZoJsonFields::find(parent, key);
  return item != nullptr && item->is_null() ? nullptr : fields_.array(parent, key);
}

bool ZoLayoutFields::has(const Json& parent, const char* key) {
  const Json* item = ZoJsonFields::find(parent, key);
  return item != nullptr && !item->is_null();
}

double ZoLayoutFields::number(const Json& parent, const char* key, double fallback) {
  const double value = fields_.number(parent, key, fallback);
  // Written so that a NaN, which fails every comparison, also ends at the fallback.
  if (std::fabs(value) <= kMaxMagnitude) return value;
  warn(std::string("\"") + key + "\" is out of range");
  return fallback;
}

int ZoLayoutFields::integer(const Json& parent, const char* key, int fallback) {
  // The bound in number keeps the cast within int range; -2.7 becomes -2.
  return static_cast<int>(std::trunc(number(parent, key, fallback)));
}

std::uint8_t ZoLayoutFields::byte(const Json& parent, const char* key, std::uint8_t fallback) {
  return static_cast<std::uint8_t>(fields_.integer(parent, key, fallback, 0, 255));
}

eng::Vec2 ZoLayoutFields::pair(const Json& parent, const char* key, const char* x, const char* y,
                               eng::Vec2 fallback) {
  const Json* item = object(parent, key);
  if (item == nullptr) return fallback;
  // Each half falls back by itself: with only "X" given, y comes from the fallback.
  return {real(*item, x, fallback.x), real(*item, y, fallback.y)};
}

eng::Color3B ZoLayoutFields::color(const Json& parent, const char* key, eng::Color3B fallback) {
  const Json* item = object(parent, key);
  if (item == nullptr) return fallback;
  return {byte(*item, "R", 255), byte(*item, "G", 255), byte(*item, "B", 255)};
}

std::string ZoLayoutFields::path(const Json& parent, const char* key, const char* pathKey) {
  const Json* item = object(parent, key);
  return item != nullptr ? text(*item, pathKey) : std::string();
}

void ZoLayoutFields::report() const { fields_.report(("ZoLayerJson: " + file_).c_str()); }

float zoTruncateTwoDecimals(double value) {
  // A file's 0.29 is the double 0.28999...: within a millionth of a hundredth counts as it,
  // so only real third decimals are cut off.
  constexpr double kSlack = 1.0e-6;
  const double hundredths = value * 100.0;
  // The slack takes the sign of the value. -0.29 gives about -29.000001 and is cut to -29; a slack
  // always added upwards would give about -28.999999 and -0.28.
  return static_cast<float>(std::trunc(hundredths + std::copysign(kSlack, hundredths)) / 100.0);
}
