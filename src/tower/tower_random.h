#pragma once
// The random source of the tower: the C library's 48-bit generator, which the application
// seeds at launch (tests seed it with srand48 for repeatable runs).

namespace tower {

// A uniform 31-bit random integer, never negative.
[[nodiscard]] long randomInteger();
// A uniform random number in [0, 1): a 31-bit integer times 2^-31.
[[nodiscard]] double randomUnit();

}  // namespace tower
