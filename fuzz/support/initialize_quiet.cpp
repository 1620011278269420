// The start of a target that needs no GL: quiet logging and the shipped assets.

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietEngine();
  return 0;
}
