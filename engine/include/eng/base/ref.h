#pragma once
// Ref: the intrusive reference count shared by nodes and engine objects.
// A new object starts with a count of 1 owned by its creator; create()
// functions hand that count to the autorelease pool.

#include <new>
#include <utility>

namespace eng {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Drops one count and deletes the object when none is left.
  void release();
  // Hands one count to the autorelease pool, which releases it at the end of the frame.
  Ref* autorelease();
  [[nodiscard]] unsigned getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount_ = 1;
};

// The create() convention: construct, init(args...), autorelease; null when init fails.
template <class T, class... Args>
[[nodiscard]] T* createAutoreleased(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object != nullptr && object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace eng
