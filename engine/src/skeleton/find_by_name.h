#pragma once
// Look-ups by name over the skeleton's lists of bones, slots and events, which keep the order of
// the file: an item's index is the same in the data and in every skeleton made from it.

#include <cstddef>
#include <string_view>

namespace eng::detail {

// Index of the first item whose name is `name`, or -1.
template <class Items>
[[nodiscard]] int indexByName(const Items& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The item at an index found by name, or null for -1.
template <class Items>
[[nodiscard]] auto* itemAt(Items& items, int index) {
  return index < 0 ? nullptr : &items[static_cast<std::size_t>(index)];
}

}  // namespace eng::detail
