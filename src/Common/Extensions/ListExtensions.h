#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Operations on lists (std::vector) used throughout the game code. Equality compares the list element
// with the given value, element first; a comparer is called with the element first. Indexes outside the
// list fail with std::out_of_range before anything changes.
namespace list_ext_detail {

template <class T>
bool IsNull(const T& value) {
  if constexpr (requires { value == nullptr; }) {
    return value == nullptr;
  } else if constexpr (requires { value.has_value(); }) {
    return !value.has_value();
  } else {
    return false;
  }
}

inline size_t CheckedIndex(const char* operation, long long index, size_t limit) {
  if (index < 0 || static_cast<unsigned long long>(index) > limit)
    throw std::out_of_range(std::string(operation) + ": index out of range");
  return static_cast<size_t>(index);
}

}  // namespace list_ext_detail

template <class T, class U>
void AddIfNotIncluded(std::vector<T>& self, U&& newItem) {
  if (std::find(self.begin(), self.end(), newItem) == self.end()) self.push_back(std::forward<U>(newItem));
}

// Appends `value` unless it is null (a null pointer or an empty optional).
template <class T, class U>
void AddNotNull(std::vector<T>& self, U&& value) {
  if (!list_ext_detail::IsNull(value)) self.push_back(std::forward<U>(value));
}

// Appends every element of `other` (of a type convertible to T) in order.
template <class T, class Range>
void AddRange(std::vector<T>& self, const Range& other) {
  for (const auto& item : other) self.push_back(static_cast<T>(item));
}

template <class T, class Pred>
std::vector<T> Collect(const std::vector<T>& self, Pred&& filter) {
  std::vector<T> out;
  for (const T& item : self) {
    if (filter(item)) out.push_back(item);
  }
  return out;
}

template <class T, std::predicate<const T&> Pred>
bool Contains(const std::vector<T>& list, Pred&& predicate) {
  return std::any_of(list.begin(), list.end(), predicate);
}

// False for a null or empty `other` or an empty list; else whether some element of `list` is in `other`.
template <class T>
bool ContainsAny(const std::vector<T>& list, const std::vector<T>* other) {
  if (other == nullptr || other->empty() || list.empty()) return false;
  for (const T& item : list) {
    for (const T& candidate : *other) {
      if (item == candidate) return true;
    }
  }
  return false;
}
template <class T>
bool ContainsAny(const std::vector<T>& list, const std::vector<T>& other) {
  return ContainsAny(list, &other);
}

template <class T>
int IndexOf_NoAlloc(const std::vector<T>& self, const T& obj) {
  for (size_t i = 0; i < self.size(); ++i) {
    if (self[i] == obj) return static_cast<int>(i);
  }
  return -1;
}
template <class T, class Comparer>
int IndexOf_NoAlloc(const std::vector<T>& self, const T& obj, Comparer&& comparer) {
  for (size_t i = 0; i < self.size(); ++i) {
    if (comparer(self[i], obj)) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
int LastIndexOf_NoAlloc(const std::vector<T>& self, const T& obj) {
  for (size_t i = self.size(); i-- > 0;) {
    if (self[i] == obj) return static_cast<int>(i);
  }
  return -1;
}
template <class T, class Comparer>
int LastIndexOf_NoAlloc(const std::vector<T>& self, const T& obj, Comparer&& comparer) {
  for (size_t i = self.size(); i-- > 0;) {
    if (comparer(self[i], obj)) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
bool Contains_NoAlloc(const std::vector<T>& self, const T& obj) {
  return IndexOf_NoAlloc(self, obj) >= 0;
}
template <class T, class Comparer>
bool Contains_NoAlloc(const std::vector<T>& self, const T& obj, Comparer&& comparer) {
  return IndexOf_NoAlloc(self, obj, std::forward<Comparer>(comparer)) >= 0;
}

// Elements at `startIndex` and after that equal `value`; a start beyond the end counts nothing.
template <class T>
int CountInstances_NoAlloc(const std::vector<T>& list, const T& value, int startIndex = 0) {
  if (startIndex < 0) throw std::out_of_range("CountInstances: index out of range");
  int count = 0;
  for (size_t i = static_cast<size_t>(startIndex); i < list.size(); ++i) {
    if (list[i] == value) ++count;
  }
  return count;
}
template <class T>
int CountInstances(const std::vector<T>& list, const T& value, int startIndex = 0) {
  return CountInstances_NoAlloc(list, value, startIndex);
}
template <class T, std::predicate<const T&> Pred>
int CountInstances(const std::vector<T>& list, Pred&& predicate, int startIndex = 0) {
  if (startIndex < 0) throw std::out_of_range("CountInstances: index out of range");
  int count = 0;
  for (size_t i = static_cast<size_t>(startIndex); i < list.size(); ++i) {
    if (predicate(list[i])) ++count;
  }
  return count;
}

template <class T>
void EnsureCapacity(std::vector<T>& self, int capacity) {
  if (capacity > 0) self.reserve(static_cast<size_t>(capacity));
}

template <class T>
const T& First(const std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("First: the list is empty");
  return list.front();
}
template <class T>
const T& Last(const std::vector<T>& list) {
  if (list.empty()) throw std::out_of_range("Last: the list is empty");
  return list.back();
}
template <class T>
T FirstOrDefault(const std::vector<T>& list) {
  return list.empty() ? T{} : list.front();
}
template <class T>
T LastOrDefault(const std::vector<T>& list) {
  return list.empty() ? T{} : list.back();
}

template <class T>
std::vector<T> GetRange(const std::vector<T>& list, int startIndex) {
  size_t start = list_ext_detail::CheckedIndex("GetRange", startIndex, list.size());
  return std::vector<T>(list.begin() + static_cast<std::ptrdiff_t>(start), list.end());
}

// Shrinking drops elements from the end; growing appends default values.
template <class T>
void Resize(std::vector<T>& self, int newSize) {
  if (newSize < 0) throw std::out_of_range("Resize: negative size");
  size_t n = static_cast<size_t>(newSize);
  while (self.size() > n) self.pop_back();
  if (self.size() < n) {
    self.reserve(n);
    while (self.size() < n) self.push_back(T{});
  }
}

// Sets `count` elements from `start` to `value`; nothing for a count of 0 or less.
template <class T, class U>
void SetRange(std::vector<T>& list, int start, int count, const U& value) {
  if (count <= 0) return;
  if (start < 0 || static_cast<long long>(start) + count > static_cast<long long>(list.size()))
    throw std::out_of_range("SetRange: index out of range");
  std::fill_n(list.begin() + start, count, value);
}

template <class T>
std::vector<T> ShallowCopy(const std::vector<T>& list) {
  return list;
}
// Refills `copy` with the elements of `list`, reusing its storage.
template <class T>
void ShallowCopy(const std::vector<T>& list, std::vector<T>& copy) {
  if (&list == &copy) return;
  copy.clear();
  copy.reserve(list.capacity());
  copy.insert(copy.end(), list.begin(), list.end());
}
