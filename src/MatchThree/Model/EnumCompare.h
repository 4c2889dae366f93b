#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// Equality and hash of an enumeration by its number, usable as both the hasher and the key comparer of
// an unordered map.
template <class E>
struct EnumValueCompare {
  static_assert(std::is_enum_v<E>);

  bool Equals(E a, E b) const { return static_cast<int32_t>(a) == static_cast<int32_t>(b); }
  int32_t GetHashCode(E value) const { return static_cast<int32_t>(value); }

  bool operator()(E a, E b) const { return Equals(a, b); }
  std::size_t operator()(E value) const { return static_cast<std::size_t>(static_cast<uint32_t>(value)); }
};

using SquareCornerTypeCompare = EnumValueCompare<SquareCornerTypeEnum>;
using MyElementCompare = EnumValueCompare<MyElement>;
using MissionTypeEnumCompare = EnumValueCompare<MissionTypeEnum>;
using PiecesEffectTypeCompare = EnumValueCompare<PiecesEffectType>;
using StatisticTypeEnumCompare = EnumValueCompare<StatisticTypeEnum>;
using ChessBoardStateEnumCompare = EnumValueCompare<ChessBoardStateEnum>;
using DropElementTypeEnumCompare = EnumValueCompare<DropElementTypeEnum>;

}  // namespace MatchThree
