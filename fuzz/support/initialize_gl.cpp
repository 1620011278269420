// The start of a target that makes textures or draws: quiet logging, the shipped assets
// and the headless GL context.

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietEngine();
  fuzz::useHeadlessGl();
  return 0;
}
