#pragma once
// Lets GoogleTest print values in failure messages.

#include <ostream>

#include "eng/base/value.h"

namespace eng {
inline void PrintTo(const Value& value, std::ostream* out) { *out << describe(value); }
}  // namespace eng
