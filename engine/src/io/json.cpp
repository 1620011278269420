/*
 * Converts between JSON text and the engine's Value trees, with an nlohmann document as the step
 * in between. Reading parses the whole text first and then walks the document recursively into
 * Values; a syntax error or too much nesting is logged and gives a null Value, which looks the
 * same as a successfully read "null". Writing walks the Value tree the other way and dumps the
 * result. No state is kept between calls.
 */
#include "eng/io/json.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "eng/base/log.h"
#include "io/resource_text.h"

namespace eng {
namespace {

using Json = nlohmann::json;
constexpr const char* kTag = "Json";
// Deeper nesting is refused rather than risking the stack.
constexpr int kMaxDepth = 512;

// Keeps a number in the narrowest integer type that holds it: 2147483647 becomes an int,
// 2147483648 an int64.
Value integerValue(std::int64_t integer) {
  const bool fitsInt =
      integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max();
  return fitsInt ? Value(static_cast<int>(integer)) : Value(integer);
}

// Converts a document; nothing when it nests deeper than kMaxDepth.
std::optional<Value> toValue(const Json& json, int depth = 0) {
  // The root has depth 0, so a value 512 levels below it still passes and one at 513 refuses the
  // whole document.
  if (depth > kMaxDepth) return std::nullopt;
  switch (json.type()) {
    case Json::value_t::object: {
      ValueMap map;
      for (const auto& [key, item] : json.items()) {
        auto value = toValue(item, depth + 1);
        if (!value) return std::nullopt;
        map.emplace(key, std::move(*value));
      }
      return Value(std::move(map));
    }
    case Json::value_t::array: {
      ValueVector items;
      items.reserve(json.size());
      for (const Json& item : json) {
        auto value = toValue(item, depth + 1);
        if (!value) return std::nullopt;
        items.push_back(std::move(*value));
      }
      return Value(std::move(items));
    }
    case Json::value_t::string:
      return Value(json.get<std::string>());
    case Json::value_t::boolean:
      return Value(json.get<bool>());
    case Json::value_t::number_integer:
      return integerValue(json.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
      const auto unsignedValue = json.get<std::uint64_t>();
      // The parser reports non-negative integers as unsigned, so a plain 5 comes through here too.
      // Above the int64 maximum, as with 9223372036854775808, the number becomes a double and may
      // lose its last digits.
      if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return integerValue(static_cast<std::int64_t>(unsignedValue));
      }
      return Value(static_cast<double>(unsignedValue));
    }
    case Json::value_t::number_float:
      return Value(json.get<double>());
    // JSON null ends here.
    default:
      return Value();
  }
}

Json toJson(const Value& value) {
  switch (value.getType()) {
    case Value::Type::kBool:
      return value.asBool();
    case Value::Type::kInt:
    case Value::Type::kInt64:
      return value.asInt64();
    case Value::Type::kFloat:
    case Value::Type::kDouble:
      return value.asDouble();
    case Value::Type::kString:
      return value.asString();
    case Value::Type::kVector: {
      Json array = Json::array();
      for (const Value& item : value.asValueVector()) array.push_back(toJson(item));
      return array;
    }
    case Value::Type::kMap: {
      Json object = Json::object();
      for (const auto& [key, item] : value.asValueMap()) object[key] = toJson(item);
      return object;
    }
    case Value::Type::kIntKeyMap: {
      // JSON keys are text, so the integer key 7 is written as "7" and reads back as a string key
      // in a ValueMap.
      Json object = Json::object();
      for (const auto& [key, item] : value.asIntKeyMap())
        object[std::to_string(key)] = toJson(item);
      return object;
    }
    default:
      return nullptr;
  }
}

Value parseOrLog(const char* operation, std::string_view text, const std::string& source) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& error) {  // stays inside the module: logged, null returned
    log(kTag, "%s: %s", operation, (source + error.what()).c_str());
    return {};
  }
  std::optional<Value> value = toValue(document);
  if (!value) {
    log(kTag, "%s: %s", operation, (source + "nested too deeply").c_str());
    return {};
  }
  return std::move(*value);
}

}  // namespace

Value parseJson(std::string_view text) { return parseOrLog("parseJson", text, ""); }

Value readJsonFile(const std::string& filename) {
  const auto file = readResourceText(kTag, "readJsonFile", filename);
  return file ? parseOrLog("readJsonFile", file->text, file->path + ": ") : Value();
}

std::string writeJson(const Value& value) {
  // An indent of -1 puts everything on one line. Bytes that are not valid UTF-8 become the
  // replacement character; the default handler would throw instead.
  return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
