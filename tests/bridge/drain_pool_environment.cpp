// Drains the autorelease pool once the tests of the executable have run, as
// the end of a frame would, so objects created in tests are released.

#include <gtest/gtest.h>

#include "eng/base/autorelease_pool.h"

namespace {

class DrainPoolEnvironment : public testing::Environment {
 public:
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }
};

const testing::Environment* const kDrainPool =
    testing::AddGlobalTestEnvironment(new DrainPoolEnvironment);

}  // namespace
