/*
 * Tests the variant type that holds null, booleans, numbers, strings and containers. A table pins
 * what each kind gives when read as another, and the remaining tests cover clamping, copying,
 * equality and access to the wrong container. Reads do not fail on a mismatch: they fall back to
 * false, 0, an empty string or an empty container.
 */
#include "eng/base/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/value_printer.h"

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// One value with the result expected from each of the four readers.
struct Conversion {
  Value value;
  bool asBool;
  int asInt;
  double asDouble;
  std::string asString;
};

TEST(Value, ConvertsLenientlyBetweenKinds) {
  // Fractions are cut toward zero, so -2.75 reads as -2. Strings are read from their numeric
  // start, past leading blanks: " 12abc" gives 12. Truth is judged apart from the integer: 0.1 and
  // "yes" are true though asInt gives 0, while "abc" is false.
  const Conversion cases[] = {
      {Value(), false, 0, 0.0, ""},
      {Value(true), true, 1, 1.0, "true"},
      {Value(false), false, 0, 0.0, "false"},
      {Value(42), true, 42, 42.0, "42"},
      {Value(std::int64_t{-7}), true, -7, -7.0, "-7"},
      {Value(2.75), true, 2, 2.75, "2.75"},
      {Value(-2.75f), true, -2, -2.75, "-2.75"},
      {Value(0.1), true, 0, 0.1, "0.1"},
      {Value("true"), true, 0, 0.0, "true"},
      {Value(" TRUE "), true, 0, 0.0, " TRUE "},
      {Value("yes"), true, 0, 0.0, "yes"},
      {Value("1"), true, 1, 1.0, "1"},
      {Value("0"), false, 0, 0.0, "0"},
      {Value("false"), false, 0, 0.0, "false"},
      {Value(" 12abc"), true, 12, 12.0, " 12abc"},
      {Value("+3.9"), true, 3, 3.9, "+3.9"},
      {Value("1e3"), true, 1000, 1000.0, "1e3"},
      {Value("abc"), false, 0, 0.0, "abc"},
      {Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
  };
  for (const auto& c : cases) {
    // Names the failing row by its value, as the rows have no names.
    SCOPED_TRACE(describe(c.value));
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
  }
}

TEST(Value, NarrowingClampsInsteadOfOverflowing) {
  EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(Value(-1e300).asInt64(), std::numeric_limits<std::int64_t>::min());
  // NaN lies in no range to clamp to, so it becomes 0.
  EXPECT_EQ(Value(std::nan("")).asInt(), 0);
  // Five billion does not fit an int; it stops at the maximum instead of wrapping around.
  EXPECT_EQ(Value(std::int64_t{5'000'000'000}).asInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(Value("9223372036854775807").asInt64(), std::numeric_limits<std::int64_t>::max());
  // Twenty digits exceed 64 bits, so the text clamps as well.
  EXPECT_EQ(Value("99999999999999999999").asInt64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_FLOAT_EQ(Value(0.1).asFloat(), 0.1f);
}

TEST(Value, ContainersCopyDeeplyAndCompareByContent) {
  ValueMap inner{{"n", Value(1)}, {"list", Value(ValueVector{Value("a"), Value(2.5)})}};
  Value original(ValueMap{{"inner", Value(inner)}, {"flag", Value(true)}});
  Value copy = original;
  EXPECT_EQ(copy, original);
  EXPECT_EQ(copy.getType(), Value::Type::kMap);
  EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("list").asValueVector()[1].asDouble(),
            2.5);

  // Replaces the map in copy; the original must keep both entries of its inner map, which shows
  // that the two share no storage a write can reach.
  copy = Value(ValueMap{{"inner", Value(ValueMap{})}});
  EXPECT_NE(copy, original);
  EXPECT_EQ(original.asValueMap().at("inner").asValueMap().size(), 2u);

  Value moved = std::move(copy);
  EXPECT_TRUE(moved.asValueMap().at("inner").asValueMap().empty());

  // Maps with integer keys are a kind of their own with a separate accessor.
  const Value intKeyed(eng::ValueMapIntKey{{3, Value("three")}});
  EXPECT_EQ(intKeyed.asIntKeyMap().at(3).asString(), "three");
  // Keys come out sorted, flag before inner and list before n, whatever order they were given in.
  EXPECT_EQ(describe(original), R"({"flag":true,"inner":{"list":["a",2.5],"n":1}})");
}

TEST(Value, EqualityNeedsTheSameType) {
  EXPECT_EQ(Value(1), Value(1));
  // Equality does not convert, although both values read as 1 through asInt.
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_NE(Value(), Value(false));
  EXPECT_EQ(Value(), Value());
  EXPECT_TRUE(Value().isNull());
  EXPECT_FALSE(Value(0).isNull());
}

TEST(Value, WrongContainerAccessGivesAnEmptyOne) {
  const Value number(5);
  // The accessors hand back an empty container, so a caller can look things up without checking
  // the type first.
  EXPECT_TRUE(number.asValueMap().empty());
  EXPECT_TRUE(number.asValueVector().empty());
  EXPECT_TRUE(number.asIntKeyMap().empty());
}

}  // namespace
