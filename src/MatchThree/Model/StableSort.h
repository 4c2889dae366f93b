#pragma once

#include <iterator>
#include <utility>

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

}  // namespace MatchThree
