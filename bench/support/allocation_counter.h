#pragma once
// Counts the program's C++ heap allocations (operator new) for benchmarks that report
// allocations per frame. The replacement operators are linked into benchmark executables
// only (the object library bench_allocation_counter), never into a library.

#include <cstdint>

namespace bench {

// Allocations through operator new since the program started.
[[nodiscard]] std::uint64_t allocationCount();

}  // namespace bench
