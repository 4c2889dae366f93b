/*
 * Appends values to a string as compact JSON through one overload set, put, which nests by
 * recursion: a list writes its elements and a pair its halves through the same set. Objects are
 * opened and closed by hand, with field adding each member after the first. Board objects and
 * records are only declared here and defined beside the message table.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchVec2.h"

namespace MatchThree {
class MatchChain;
class MatchSwap;
class MatchTile;
class RecordMission;
struct FishFlyInfo;
struct MissionUnit;
struct RecordColorMatch;
struct RecordScore;
struct SwapPiecesInfo;
}  // namespace MatchThree

// Compact JSON text for the driver's outputs. Every value has one fixed spelling, so equal games give
// equal bytes.
namespace match3app::json {

// Raw pointers convert to bool, so a pointer type without an overload of its own would compile and
// print true or false.
inline void put(std::string& out, bool value) { out += value ? "true" : "false"; }

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void put(std::string& out, T value) {
  out += std::to_string(value);
}

template <class T>
requires std::is_enum_v<T>
void put(std::string& out, T value) { out += std::to_string(static_cast<int64_t>(value)); }

inline void put(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // Nine significant digits identify every float exactly: 0.1f becomes 0.100000001. JSON has no
  // spelling for infinity or NaN, hence the null above.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  out += buffer;
}

inline void put(std::string& out, const std::string& value) {
  out += '"';
  for (unsigned char c : value) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

inline void put(std::string& out, MatchThree::CoordinateInt cell) {
  out += '[';
  put(out, cell.column);
  out += ',';
  put(out, cell.row);
  out += ']';
}

inline void put(std::string& out, const MatchThree::MatchVec2& point) {
  out += '[';
  put(out, point.x);
  out += ',';
  put(out, point.y);
  out += ']';
}

// An item as its cell and what it is: {"at":[c,r],"p":[colour,effect,level]} for a piece,
// {"at":[c,r],"e":[element,level]} for any other item; null for none.
void putItem(std::string& out, const MatchThree::ItemBase* item);

// T must be a complete class at the call, since is_base_of needs its definition.
template <class T>
requires std::is_base_of_v<MatchThree::ItemBase, T>
void put(std::string& out, const T* item) { putItem(out, item); }

// The records and board objects that messages carry, written where the message table is.
void put(std::string& out, const MatchThree::MatchChain* chain);
void put(std::string& out, const MatchThree::MatchSwap* swap);
void put(std::string& out, const MatchThree::MatchTile* tile);
void put(std::string& out, const MatchThree::RecordMission* record);
void put(std::string& out, const MatchThree::FishFlyInfo& info);
void put(std::string& out, const MatchThree::MissionUnit& unit);
void put(std::string& out, const MatchThree::RecordColorMatch& record);
void put(std::string& out, const MatchThree::RecordScore& record);
void put(std::string& out, const MatchThree::SwapPiecesInfo& info);

// Declared ahead of the definitions so that nested types such as a list of pairs resolve.
// Argument-dependent lookup searches the namespaces of the arguments, not this one.
template <class A, class B>
void put(std::string& out, const std::pair<A, B>& pair);

template <class T>
void put(std::string& out, const std::vector<T>& list);

template <class T>
void put(std::string& out, const std::vector<T>* list);

template <class A, class B>
void put(std::string& out, const std::pair<A, B>& pair) {
  out += '[';
  put(out, pair.first);
  out += ',';
  put(out, pair.second);
  out += ']';
}

template <class T>
void put(std::string& out, const std::vector<T>& list) {
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    put(out, list[i]);
  }
  out += ']';
}

template <class T>
void put(std::string& out, const std::vector<T>* list) {
  // A null list stays distinct from an empty one, which gives [].
  if (list == nullptr) {
    out += "null";
    return;
  }
  put(out, *list);
}

// Appends ,"key":value to an object under way.
template <class T>
void field(std::string& out, const char* key, const T& value) {
  // The comma comes first, so the object must already hold a member. The key is not escaped and
  // must need no escaping.
  out += ",\"";
  out += key;
  out += "\":";
  put(out, value);
}

}  // namespace match3app::json
