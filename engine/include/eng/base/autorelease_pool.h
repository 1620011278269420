#pragma once
// The autorelease pool: objects handed to it are released once when the
// pool is drained, which the director does at the end of every frame.

#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();

  void addObject(Ref* object);
  // Releases every object added so far; objects autoreleased while draining wait for the next
  // drain.
  void drain();
  [[nodiscard]] bool contains(const Ref* object) const;
  [[nodiscard]] std::size_t size() const { return objects_.size(); }

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> objects_;
};

}  // namespace eng
