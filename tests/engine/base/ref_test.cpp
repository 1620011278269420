/*
 * Exercises reference counting: the autorelease pool, the creation helper and the RefPtr holder.
 * Tracked counts its living instances, so each test can tell a destroyed object from one that
 * merely lost a reference. The pool is shared by the whole process, so tests that depend on a
 * drain empty it first.
 */
#include "eng/base/ref.h"

#include <gtest/gtest.h>

#include "eng/base/autorelease_pool.h"
#include "eng/base/ref_ptr.h"

namespace {

struct Tracked : eng::Ref {
  // Shared by all the tests here, so each one has to end with it back at 0.
  static inline int alive = 0;
  Tracked() { ++alive; }
  ~Tracked() override { --alive; }
  // Receives the argument given to createAutoreleased; false makes the creation fail.
  bool init(bool ok) { return ok; }
};

TEST(Ref, AutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
  auto& pool = eng::AutoreleasePool::getInstance();
  pool.drain();
  Tracked* kept = eng::createAutoreleased<Tracked>(true);
  Tracked* dropped = eng::createAutoreleased<Tracked>(true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Tracked::alive, 2);
  EXPECT_TRUE(pool.contains(kept));

  eng::RefPtr<Tracked> holder = kept;
  // One count belongs to the pool until it drains, the other to holder.
  EXPECT_EQ(kept->getReferenceCount(), 2u);
  (void)dropped;
  pool.drain();
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  holder.reset();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, CreateReturnsNullAndFreesWhenInitFails) {
  EXPECT_EQ(eng::createAutoreleased<Tracked>(false), nullptr);
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, RefPtrCopyMoveAndReassignKeepCountsBalanced) {
  auto* object = new Tracked();  // count 1, owned by this test
  {
    eng::RefPtr<Tracked> a = object;
    eng::RefPtr<Tracked> b = a;
    EXPECT_EQ(object->getReferenceCount(), 3u);
    eng::RefPtr<Tracked> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(object->getReferenceCount(), 3u);
    // Assigning the held pointer again must retain and release in balance.
    c = c.get();  // self-assignment of the same pointer keeps the count
    EXPECT_EQ(object->getReferenceCount(), 3u);
    a = nullptr;
    EXPECT_EQ(object->getReferenceCount(), 2u);
  }
  // Leaving the scope released c, the last holder; the count from new remains.
  EXPECT_EQ(object->getReferenceCount(), 1u);
  object->release();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
  auto& pool = eng::AutoreleasePool::getInstance();
  pool.drain();
  struct Reautoreleasing : eng::Ref {
    ~Reautoreleasing() override {
      auto* next = new Tracked();
      next->autorelease();
    }
  };
  (new Reautoreleasing())->autorelease();
  pool.drain();
  // The destructor added this object while the pool was draining, so it survives until the second
  // drain.
  EXPECT_EQ(Tracked::alive, 1);
  pool.drain();
  EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
