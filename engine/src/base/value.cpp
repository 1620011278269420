/*
 * Holds one value of several possible types and converts it on request, with a fallback instead of
 * an error: numbers out of integer range clamp, text without a number reads as 0, and asking for a
 * container that is not held gives a shared empty one. Containers sit behind unique_ptr boxes, so
 * copying a value copies the whole tree below it. Equality and describe walk that tree
 * recursively.
 */
#include "eng/base/value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace eng {
namespace {

// Truncates a real toward zero into an integer type, clamping out-of-range
// values and mapping NaN to 0 (a plain cast would be undefined).
template <typename Int>
Int clampToInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr auto lo = static_cast<double>(std::numeric_limits<Int>::min());
  // For 64 bits this rounds up to 2^63, one more than the type can hold; the >= below keeps that
  // value away from the cast.
  constexpr auto hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (v <= lo) return std::numeric_limits<Int>::min();
  if (v >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The number a text starts with ("12abc" is 12, "x" is 0). A leading '+' is allowed.
double leadingReal(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double result = 0.0;
  // from_chars accepts neither leading whitespace nor '+', hence the steps above. When nothing
  // matches, result keeps its 0.
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

// Tries an integer first, because a double holds whole numbers exactly only up to 2^53.
std::int64_t leadingInt64(std::string_view text) {
  std::string_view digits = trimmed(text);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int64_t result = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  // A real ("2.5", "1e3") or an out-of-range integer reads through the real path.
  const bool wholeInteger = error == std::errc() && (end == digits.data() + digits.size() ||
                                                     (*end != '.' && *end != 'e' && *end != 'E'));
  // "12abc" stops at 'a' and stays 12; "1e3" stops at 'e' and is read again as 1000;
  // "9223372036854775808" overflows and clamps to the largest 64-bit integer.
  return wholeInteger ? result : clampToInt<std::int64_t>(leadingReal(digits));
}

template <typename Number>
std::string numberText(Number v) {
  // Without a precision, to_chars writes the shortest text that reads back as the same number, at
  // most 24 characters for a double. It adds no terminator, so the end comes from result.ptr.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// One shared empty object per type lets the container getters return a reference whatever the
// value holds.
template <typename T>
const T& emptyOf() {
  static const T empty;
  return empty;
}

// A box is null once its content has been moved out; copying it then gives an empty container.
template <typename T>
std::unique_ptr<T> copyBox(const std::unique_ptr<T>& box) {
  return box ? std::make_unique<T>(*box) : std::make_unique<T>();
}

void quoteInto(std::string& out, const std::string& text) {
  out += '"';
  out += text;
  out += '"';
}

}  // namespace

Value::Value(ValueVector v) : data_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : data_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v) : data_(std::make_unique<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& other) {
  std::visit(
      [this](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        // The choice must be made at compile time: a unique_ptr cannot be copied, so the plain
        // assignment would not compile for the boxed types.
        if constexpr (std::is_same_v<Held, Boxed<ValueVector>> ||
                      std::is_same_v<Held, Boxed<ValueMap>> ||
                      std::is_same_v<Held, Boxed<ValueMapIntKey>>) {
          data_ = copyBox(held);
        } else {
          data_ = held;
        }
      },
      other.data_);
}

Value& Value::operator=(const Value& other) {
  // The copy is finished before the old content goes, so assigning an element of this value's own
  // container to the value works.
  if (this != &other) *this = Value(other);
  return *this;
}

bool Value::isNumber() const {
  switch (getType()) {
    case Type::kInt:
    case Type::kInt64:
    case Type::kFloat:
    case Type::kDouble:
      return true;
    default:
      return false;
  }
}

// Text is true for "true" or "yes" in either case, or when it starts with a number other than
// zero: " Yes " and "0.5" are true, "0" and "on" are false. Null and containers are false.
bool Value::asBool() const {
  if (const auto* b = std::get_if<bool>(&data_)) return *b;
  if (const auto* s = std::get_if<std::string>(&data_)) {
    std::string lower(trimmed(*s));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "yes" || leadingReal(lower) != 0.0;
  }
  return isNumber() && asDouble() != 0.0;
}

int Value::asInt() const {
  if (const auto* i = std::get_if<int>(&data_)) return *i;
  // Goes through 64 bits and then saturates: "3000000000" gives 2147483647 instead of wrapping.
  const std::int64_t wide = asInt64();
  return static_cast<int>(std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::int64_t Value::asInt64() const {
  switch (getType()) {
    case Type::kBool:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::kInt:
      return std::get<int>(data_);
    case Type::kInt64:
      return std::get<std::int64_t>(data_);
    case Type::kFloat:
    case Type::kDouble:
      // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
      return clampToInt<std::int64_t>(asDouble());
    case Type::kString:
      return leadingInt64(std::get<std::string>(data_));
    default:
      return 0;
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
  switch (getType()) {
    case Type::kBool:
      return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::kInt:
      return std::get<int>(data_);
    case Type::kInt64:
      return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::kFloat:
      return std::get<float>(data_);
    case Type::kDouble:
      return std::get<double>(data_);
    case Type::kString:
      return leadingReal(std::get<std::string>(data_));
    default:
      return 0.0;
  }
}

std::string Value::asString() const {
  switch (getType()) {
    case Type::kBool:
      return std::get<bool>(data_) ? "true" : "false";
    case Type::kInt:
      return numberText(std::get<int>(data_));
    case Type::kInt64:
      return numberText(std::get<std::int64_t>(data_));
    case Type::kFloat:
      return numberText(std::get<float>(data_));
    case Type::kDouble:
      return numberText(std::get<double>(data_));
    case Type::kString:
      return std::get<std::string>(data_);
    default:
      return {};
  }
}

const ValueVector& Value::asValueVector() const {
  const auto* box = std::get_if<Boxed<ValueVector>>(&data_);
  // The first test catches another type, the second a box whose content was moved out.
  return box != nullptr && *box ? **box : emptyOf<ValueVector>();
}

const ValueMap& Value::asValueMap() const {
  const auto* box = std::get_if<Boxed<ValueMap>>(&data_);
  return box != nullptr && *box ? **box : emptyOf<ValueMap>();
}

const ValueMapIntKey& Value::asIntKeyMap() const {
  const auto* box = std::get_if<Boxed<ValueMapIntKey>>(&data_);
  return box != nullptr && *box ? **box : emptyOf<ValueMapIntKey>();
}

bool operator==(const Value& a, const Value& b) {
  // No conversion takes place, so an int 1 and a double 1.0 are unequal.
  if (a.getType() != b.getType()) return false;
  switch (a.getType()) {
    case Value::Type::kVector:
      // Containers are compared by content; the default branch would compare the addresses held by
      // the boxes.
      return a.asValueVector() == b.asValueVector();
    case Value::Type::kMap:
      return a.asValueMap() == b.asValueMap();
    case Value::Type::kIntKeyMap:
      return a.asIntKeyMap() == b.asIntKeyMap();
    default:
      return a.data_ == b.data_;
  }
}

std::string describe(const Value& value) {
  switch (value.getType()) {
    case Value::Type::kNull:
      return "null";
    case Value::Type::kString: {
      std::string out;
      quoteInto(out, value.asString());
      return out;
    }
    case Value::Type::kVector: {
      std::string out = "[";
      for (const Value& item : value.asValueVector()) {
        if (out.size() > 1) out += ',';
        out += describe(item);
      }
      return out + "]";
    }
    // Both kinds of map share this branch: the getter for the kind not held returns an empty map,
    // so its loop adds nothing.
    case Value::Type::kMap:
    case Value::Type::kIntKeyMap: {
      std::vector<std::string> entries;
      for (const auto& [key, item] : value.asValueMap()) {
        std::string entry;
        quoteInto(entry, key);
        entries.push_back(entry + ':' + describe(item));
      }
      for (const auto& [key, item] : value.asIntKeyMap()) {
        entries.push_back(numberText(key) + ':' + describe(item));
      }
      // Sorting makes the text independent of the maps' iteration order. Whole entries are
      // compared as text, so key 10 comes before key 1, because '0' sorts below ':'.
      std::sort(entries.begin(), entries.end());
      std::string out = "{";
      for (const auto& entry : entries) {
        if (out.size() > 1) out += ',';
        out += entry;
      }
      return out + "}";
    }
    default:
      return value.asString();
  }
}

}  // namespace eng
