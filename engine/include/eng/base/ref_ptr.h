/*
 * Keeps a reference-counted object alive by matching each count it takes with one release. Copying
 * a handle or building one from a raw pointer adds a count, while moving passes the existing count
 * on. Copy assignment and reset both go through the raw-pointer assignment, which holds the
 * ordering rule.
 */
#pragma once
// RefPtr<T>: an owning handle that keeps one count of a Ref-derived object.

#include <cstddef>
#include <utility>

namespace eng {

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}                                // NOLINT(google-explicit-constructor)
  // Adds a count of its own and does not take over the creator's: a new object goes from 1 to 2,
  // so the creator must still give up its count.
  RefPtr(T* object) : object_(object) { retainObject(); }  // NOLINT(google-explicit-constructor)
  RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& other) : object_(other.get()) {  // NOLINT(google-explicit-constructor)
    retainObject();
  }
  ~RefPtr() { releaseObject(); }

  // Safe on itself: assigning the object already held does nothing.
  RefPtr& operator=(const RefPtr& other) {  // NOLINT(bugprone-unhandled-self-assignment)
    return *this = other.object_;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      releaseObject();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  RefPtr& operator=(T* object) {
    if (object != object_) {
      T* previous = object_;
      // The new object is stored and retained before the old one is released, because that release
      // may run a destructor that drops another count on the new object.
      object_ = object;
      retainObject();
      if (previous != nullptr) previous->release();
    }
    return *this;
  }

  void reset() { *this = nullptr; }
  [[nodiscard]] T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // The raw pointer carries no count, so it must not be used after the last owner lets go.
  operator T*() const { return object_; }  // NOLINT(google-explicit-constructor)

 private:
  void retainObject() {
    if (object_ != nullptr) object_->retain();
  }
  void releaseObject() {
    if (object_ != nullptr) object_->release();
  }

  T* object_ = nullptr;
};

}  // namespace eng
