#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace MatchThree {

// Stable insertion sort over a random-access range: equal elements keep their order, as with
// std::stable_sort, but nothing is allocated (std::stable_sort takes a temporary buffer on every call).
// Meant for the short lists sorted during a frame; less must be a strict weak order.
template <class It, class Less>
void stableSortInPlace(It first, It last, Less less) {
  if (first == last) return;
  for (It next = std::next(first); next != last; ++next) {
    if (!less(*next, *std::prev(next))) continue;
    auto value = std::move(*next);
    It hole = next;
    do {
      *hole = std::move(*std::prev(hole));
      --hole;
    } while (hole != first && less(value, *std::prev(hole)));
    *hole = std::move(value);
  }
}

// Stable bottom-up merge sort of a list, through a buffer the caller keeps (sized ahead, it allocates
// nothing): the same order as stableSortInPlace, in n log n steps for lists that may be long and far from
// sorted. less must be a strict weak order.
template <class T, class Less>
void stableMergeSort(std::vector<T>& items, std::vector<T>& buffer, Less less) {
  const std::size_t n = items.size();
  if (n < 2) return;
  buffer.resize(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t low = 0; low < n; low += 2 * width) {
      const std::size_t middle = std::min(low + width, n);
      const std::size_t high = std::min(low + 2 * width, n);
      std::size_t left = low;
      std::size_t right = middle;
      std::size_t out = low;
      // Equal elements are taken from the left run first, which keeps them in list order.
      while (left < middle && right < high)
        (*to)[out++] = less((*from)[right], (*from)[left]) ? (*from)[right++] : (*from)[left++];
      while (left < middle) (*to)[out++] = (*from)[left++];
      while (right < high) (*to)[out++] = (*from)[right++];
    }
    std::swap(from, to);
  }
  if (from != &items) std::copy(from->begin(), from->end(), items.begin());
}

}  // namespace MatchThree
