#pragma once

#include <cstdint>

namespace MatchThree {

struct DictionaryExtensions {
  // dict[key] = old count + value when the key is present, else value. The sum wraps like the
  // 32-bit counts it adds.
  template <class Map, class Key>
  static void AddOrIncrement(Map& dict, const Key& key, int32_t value) {
    auto it = dict.find(key);
    if (it != dict.end()) {
      it->second = static_cast<int32_t>(static_cast<uint32_t>(it->second) + static_cast<uint32_t>(value));
    } else {
      dict[key] = value;
    }
  }
};

}  // namespace MatchThree
