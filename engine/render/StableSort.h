#pragma once
// StableSort: std::stable_sort without its temporary buffer. std::stable_sort
// takes memory from the heap on every call; the draw lists are sorted every
// frame, so they sort with a scratch vector of their own instead, which stops
// growing once it has held the longest list. Equal elements keep their order.
//
//   std::vector<Entry> list, scratch;   // scratch kept with the list
//   StableSort(list, scratch, [](const Entry& a, const Entry& b) { return a.order < b.order; });
//
// A list already in order costs one pass and touches nothing.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void StableSort(std::vector<T>& items, std::vector<T>& scratch, Less less) {
  if (std::is_sorted(items.begin(), items.end(), less)) return;
  const std::size_t count = items.size();
  scratch.resize(count);
  // Bottom-up merge sort: runs of width 1, 2, 4 ... merged back and forth.
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t start = 0; start < count; start += 2 * width) {
      const std::size_t middle = std::min(start + width, count);
      const std::size_t end = std::min(start + 2 * width, count);
      std::merge(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(start)),
                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(middle)),
                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(middle)),
                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(end)),
                 scratch.begin() + static_cast<std::ptrdiff_t>(start), less);
    }
    items.swap(scratch);
  }
}

}  // namespace engine
