#pragma once
// A dynamically typed value: null, a boolean, a number, a text, or a vector or
// map of values. Property lists, JSON documents and settings are read into it.
// The as...() accessors convert leniently between kinds (see each one).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
 public:
  enum class Type {
    kNull,
    kBool,
    kInt,
    kInt64,
    kFloat,
    kDouble,
    kString,
    kVector,
    kMap,
    kIntKeyMap
  };

  // Values convert implicitly from what they hold.
  Value() = default;
  Value(bool v) : data_(v) {}
  Value(int v) : data_(v) {}
  Value(std::int64_t v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(const char* v) : data_(std::string(v != nullptr ? v : "")) {}
  Value(std::string_view v) : data_(std::string(v)) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(ValueVector v);
  Value(ValueMap v);
  Value(ValueMapIntKey v);

  Value(const Value& other);
  Value& operator=(const Value& other);
  Value(Value&&) noexcept = default;
  Value& operator=(Value&&) noexcept = default;
  ~Value() = default;

  [[nodiscard]] Type getType() const { return static_cast<Type>(data_.index()); }
  [[nodiscard]] bool isNull() const { return getType() == Type::kNull; }
  [[nodiscard]] bool isNumber() const;

  // Numbers are true when non-zero; texts are true for "true", "yes" or a
  // non-zero number; null and containers are false.
  [[nodiscard]] bool asBool() const;
  // Numbers are truncated toward zero and clamped to the range; true is 1;
  // texts are read as the number they start with (0 when none); null and
  // containers are 0.
  [[nodiscard]] int asInt() const;
  [[nodiscard]] std::int64_t asInt64() const;
  [[nodiscard]] float asFloat() const;
  [[nodiscard]] double asDouble() const;
  // Texts as they are; numbers in decimal (reals shortest-exact); booleans as
  // "true"/"false"; null and containers as "".
  [[nodiscard]] std::string asString() const;
  // The container held, or an empty one when the value holds something else.
  [[nodiscard]] const ValueVector& asValueVector() const;
  [[nodiscard]] const ValueMap& asValueMap() const;
  [[nodiscard]] const ValueMapIntKey& asIntKeyMap() const;

  // Equal when of the same type with equal contents (1 and 1.0 differ).
  friend bool operator==(const Value& a, const Value& b);

 private:
  // Containers live behind a pointer so Value is complete before they are.
  template <typename T>
  using Boxed = std::unique_ptr<T>;
  using Data = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string,
                            Boxed<ValueVector>, Boxed<ValueMap>, Boxed<ValueMapIntKey>>;

  Data data_;
};

// Text of a value for logs and test failures: JSON-like, map keys sorted.
[[nodiscard]] std::string describe(const Value& value);

}  // namespace eng
