#pragma once
// Counts calls of the global operator new in this program (replaced in
// allocation_counter.cpp), for benchmarks that report allocations per frame.

namespace bench {

[[nodiscard]] long allocationCount();

}  // namespace bench
