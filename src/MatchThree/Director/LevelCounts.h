#pragma once

#include <cstdint>

#include "MatchThree/Model/DictionaryExtensions.h"
#include "MatchThree/Model/EnumCompare.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

// Kind -> count results of the prescans, walked in the order the kinds were first entered.
using ElementTypeCounts = OrderedMap<MyElement, int32_t, MyElementCompare>;
using MissionCounts = OrderedMap<MissionTypeEnum, int32_t, MissionTypeEnumCompare>;

// The count of key, 0 when absent.
template <class Map, class Key>
int32_t countOf(const Map& counts, const Key& key) {
  const int32_t* count = counts.tryGet(key);
  return count == nullptr ? 0 : *count;
}

// Adds to the count of key (an absent key starts at 0), wrapping like the 32-bit counts it adds.
template <class Map, class Key>
void addCount(Map& counts, const Key& key, int32_t count) {
  DictionaryExtensions::AddOrIncrement(counts, key, count);
}

}  // namespace MatchThree
