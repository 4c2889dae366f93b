/*
 * Covers the free functions that work on vectors: conditional adding, searching and counting,
 * access to the ends, ranges, resizing and copying. Expected values are small enough to follow by
 * hand. Much of it concerns the edges, where an absent value gives -1 or a default, while a bad
 * index or count throws std::out_of_range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Extensions/ListExtensions.h"

namespace {

using Ints = std::vector<int>;

struct Base {
  int id = 0;
};
struct Derived : Base {};

TEST(ListExtensions, AddingSkipsIncludedAndNullValues) {
  Ints list{1, 2};
  AddIfNotIncluded(list, 2);
  AddIfNotIncluded(list, 3);
  EXPECT_EQ(list, (Ints{1, 2, 3}));

  Base a, b;
  std::vector<Base*> pointers;
  AddNotNull(pointers, &a);
  // The cast gives the template a pointer type to work with, which a bare nullptr lacks.
  AddNotNull(pointers, static_cast<Base*>(nullptr));
  AddNotNull(pointers, &b);
  EXPECT_EQ(pointers, (std::vector<Base*>{&a, &b}));
  std::vector<std::optional<int>> optionals;
  AddNotNull(optionals, std::optional<int>());
  AddNotNull(optionals, std::optional<int>(4));
  EXPECT_EQ(optionals, (std::vector<std::optional<int>>{4}));

  Derived d1, d2;
  std::vector<Derived*> derived{&d1, &d2};
  // The source holds Derived pointers, so each is converted to Base on the way in.
  AddRange(pointers, derived);
  EXPECT_EQ(pointers, (std::vector<Base*>{&a, &b, &d1, &d2}));
}

TEST(ListExtensions, QueriesCompareElementFirst) {
  const Ints list{5, 7, 5, 9};
  EXPECT_EQ(Collect(list, [](int v) { return v > 5; }), (Ints{7, 9}));
  EXPECT_TRUE(Contains(list, [](int v) { return v == 9; }));
  EXPECT_FALSE(Contains(list, [](int v) { return v == 8; }));
  EXPECT_TRUE(Contains_NoAlloc(list, 7));
  EXPECT_FALSE(Contains_NoAlloc(list, 6));
  EXPECT_EQ(IndexOf_NoAlloc(list, 5), 0);
  EXPECT_EQ(LastIndexOf_NoAlloc(list, 5), 2);
  EXPECT_EQ(IndexOf_NoAlloc(list, 4), -1);
  EXPECT_EQ(LastIndexOf_NoAlloc(list, 4), -1);

  // The comparer sees the element first: "element is one below the value".
  std::vector<std::pair<int, int>> calls;
  // Lopsided on purpose, so swapped arguments change the result. Searching for 8 must find 7 at
  // index 1; the other way round it would find 9 at index 3.
  auto oneBelow = [&calls](int element, int value) {
    calls.emplace_back(element, value);
    return element + 1 == value;
  };
  EXPECT_EQ(IndexOf_NoAlloc(list, 8, oneBelow), 1);
  EXPECT_EQ(calls.front(), std::make_pair(5, 8));
  EXPECT_EQ(LastIndexOf_NoAlloc(list, 6, oneBelow), 2);
  EXPECT_TRUE(Contains_NoAlloc(list, 10, oneBelow));
  EXPECT_FALSE(Contains_NoAlloc(list, 5, oneBelow));

  EXPECT_EQ(CountInstances(list, 5), 2);
  // The third argument is the start index: from 1 only the 5 at index 2 is left, and from 3 none.
  // A start past the end counts nothing, but a negative one throws.
  EXPECT_EQ(CountInstances(list, 5, 1), 1);
  EXPECT_EQ(CountInstances_NoAlloc(list, 5, 3), 0);
  EXPECT_EQ(CountInstances(list, 5, 10), 0);
  EXPECT_EQ(CountInstances(
                list, [](int v) { return v >= 7; }, 2),
            1);
  EXPECT_THROW(CountInstances(list, 5, -1), std::out_of_range);
}

TEST(ListExtensions, ContainsAny) {
  const Ints list{1, 2, 3};
  const Ints other{9, 3};
  const Ints none;
  EXPECT_TRUE(ContainsAny(list, other));
  EXPECT_FALSE(ContainsAny(list, Ints{7, 8}));
  EXPECT_FALSE(ContainsAny(list, none));
  // A null collection behaves like an empty one.
  EXPECT_FALSE(ContainsAny(list, static_cast<const Ints*>(nullptr)));
  EXPECT_FALSE(ContainsAny(none, other));
}

TEST(ListExtensions, EndsAndRanges) {
  const Ints list{4, 5, 6};
  EXPECT_EQ(First(list), 4);
  EXPECT_EQ(Last(list), 6);
  EXPECT_THROW(First(Ints{}), std::out_of_range);
  EXPECT_THROW(Last(Ints{}), std::out_of_range);
  // On empty lists these return the type's default value, null or 0, where First and Last throw.
  EXPECT_EQ(FirstOrDefault(std::vector<Base*>{}), nullptr);
  EXPECT_EQ(LastOrDefault(Ints{}), 0);
  EXPECT_EQ(LastOrDefault(list), 6);

  EXPECT_EQ(GetRange(list, 1), (Ints{5, 6}));
  // A start equal to the size is still valid and gives an empty range; one further throws.
  EXPECT_EQ(GetRange(list, 3), Ints{});
  EXPECT_THROW(GetRange(list, 4), std::out_of_range);
  EXPECT_THROW(GetRange(list, -1), std::out_of_range);
}

TEST(ListExtensions, ResizeAndSetRange) {
  Ints list{1, 2, 3, 4, 5};
  Resize(list, 2);
  EXPECT_EQ(list, (Ints{1, 2}));
  // Growing fills with zeros; the 3 and 4 cut off before do not come back.
  Resize(list, 4);
  EXPECT_EQ(list, (Ints{1, 2, 0, 0}));
  EXPECT_THROW(Resize(list, -1), std::out_of_range);

  struct Case {
    int start, count;
    Ints expected;
  };
  // On {1, 2, 0, 0}, start 1 and count 2 set indexes 1 and 2. A zero or negative count sets
  // nothing, and a count of 4 from 0 just fits.
  for (const Case& c : {Case{1, 2, {1, 9, 9, 0}}, Case{0, 0, {1, 2, 0, 0}}, Case{3, -2, {1, 2, 0, 0}},
                        Case{0, 4, {9, 9, 9, 9}}}) {
    Ints target = list;
    SetRange(target, c.start, c.count, 9);
    EXPECT_EQ(target, c.expected) << c.start << "+" << c.count;
  }
  // Out of range fails before anything is set.
  for (auto [start, count] : {std::pair{3, 2}, std::pair{-1, 1}}) {
    Ints target = list;
    EXPECT_THROW(SetRange(target, start, count, 9), std::out_of_range);
    EXPECT_EQ(target, list);
  }
}

TEST(ListExtensions, CopiesAndCapacity) {
  Ints list{1, 2, 3};
  EnsureCapacity(list, 50);
  EXPECT_GE(list.capacity(), 50u);
  // Asking for less than is reserved must not shrink the list.
  EnsureCapacity(list, 2);
  EXPECT_GE(list.capacity(), 50u);

  Ints copy = ShallowCopy(list);
  EXPECT_EQ(copy, list);
  Ints target{7, 7, 7, 7, 7};
  // The longer target is replaced as a whole, from five elements to three, and gets at least the
  // capacity of the source.
  ShallowCopy(list, target);
  EXPECT_EQ(target, list);
  EXPECT_GE(target.capacity(), list.capacity());
  ShallowCopy(list, list);  // copying onto itself keeps it
  EXPECT_EQ(list, (Ints{1, 2, 3}));
}

}  // namespace
