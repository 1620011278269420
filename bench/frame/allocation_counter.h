#pragma once
// Counts the program's C++ heap allocations (operator new), for the frame harness only:
// the replacement operators live in this executable, never in a library.

#include <cstdint>

namespace bench {

// Allocations through operator new since the program started.
[[nodiscard]] std::uint64_t allocationCount();

}  // namespace bench
