/*
 * Both functions draw from one shared lrand48 sequence, so the order of calls decides which values
 * each gets.
 */
#include "tower/tower_random.h"

#include <cstdlib>

namespace tower {

long randomInteger() { return lrand48(); }

// The divisor is 2^31, one more than the largest draw, so 1.0 is never reached.
double randomUnit() { return static_cast<double>(lrand48()) / 2147483648.0; }

}  // namespace tower
