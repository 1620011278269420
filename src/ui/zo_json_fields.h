#pragma once
// ZoJsonFields: typed reads of items of a layout file's JSON objects that
// never throw. A missing item gives the default quietly; an item of the wrong
// type, a number out of range or not finite gives the default and is noted.
// report() then writes one log line for everything noted during a read.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

class ZoJsonFields {
 public:
  // The item, or null when obj is not an object or has no such item.
  [[nodiscard]] static const nlohmann::json* find(const nlohmann::json& obj, const char* key);

  [[nodiscard]] double number(const nlohmann::json& obj, const char* key, double fallback);
  [[nodiscard]] float real(const nlohmann::json& obj, const char* key, float fallback);
  // An integer in [min, max]; a fraction is truncated.
  [[nodiscard]] int integer(const nlohmann::json& obj, const char* key, int fallback, int min,
                            int max);
  [[nodiscard]] bool boolean(const nlohmann::json& obj, const char* key, bool fallback);
  [[nodiscard]] std::string text(const nlohmann::json& obj, const char* key,
                                 const std::string& fallback = {});
  // The object or array item; null (noted when present with another type) otherwise.
  [[nodiscard]] const nlohmann::json* object(const nlohmann::json& obj, const char* key);
  [[nodiscard]] const nlohmann::json* array(const nlohmann::json& obj, const char* key);

  // Records a problem of the data being read.
  void note(const std::string& problem);
  [[nodiscard]] std::size_t problemCount() const { return problems_; }
  // One log line for the problems noted (none when there were none).
  void report(const char* operation) const;

 private:
  std::size_t problems_ = 0;
  std::string first_;
};
