/*
 * Keeps a reference count and deletes the object at zero, so objects must come from new and not be
 * touched after their last release.
 */
#include "eng/base/ref.h"

#include "eng/base/assert.h"
#include "eng/base/autorelease_pool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
  ENG_ASSERT(referenceCount_ > 0, "retain of a released object");
  ++referenceCount_;
}

void Ref::release() {
  ENG_ASSERT(referenceCount_ > 0, "release of a released object");
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance().addObject(this);
  return this;
}

}  // namespace eng
