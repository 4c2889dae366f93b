#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree::ItemHitSequence {

// One hit on one object of an item: which object (0 the root, i the i-th part), its strength and
// match identifier, then whether it is taken and the level read on that object afterwards.
struct Hit {
  std::size_t cell;
  int32_t strength;
  uint64_t matchUUID;
  bool accepted;
  int32_t level;
  PiecesType colour = PiecesType_None;
};

struct Sequence {
  std::string name;
  std::function<ItemBase*(ItemArena&)> make;
  std::vector<Hit> hits;
  // Checks on the item (the object made) after the last hit.
  std::function<void(ItemBase&)> after;
};

inline ItemBase* objectOf(ItemBase* item, std::size_t cell) {
  if (cell == 0) return item;
  auto* link = dynamic_cast<ItemMultiLink*>(item);
  if (link == nullptr || cell >= link->getAllObject().size()) return nullptr;
  return link->getAllObject()[cell];
}

inline void run(const Sequence& sequence) {
  SCOPED_TRACE(sequence.name);
  ItemArena arena;
  ItemBase* item = sequence.make(arena);
  ASSERT_NE(item, nullptr);
  for (std::size_t i = 0; i < sequence.hits.size(); ++i) {
    const Hit& h = sequence.hits[i];
    SCOPED_TRACE("hit " + std::to_string(i));
    ItemBase* target = objectOf(item, h.cell);
    ASSERT_NE(target, nullptr);
    MatchInfoDef info(MatchType_Normal);
    info.matchUUID = h.matchUUID;
    info.matchPiecesType = h.colour;
    EXPECT_EQ(target->itemMatchDecreaseLevel(h.strength, info), h.accepted);
    EXPECT_EQ(target->ItemLevel(), h.level);
  }
  if (sequence.after) sequence.after(*item);
}

inline void runAll(const std::vector<Sequence>& sequences) {
  for (const Sequence& s : sequences) run(s);
}

// Every object of a multi-cell item is in the given match state.
inline bool allInState(ItemBase& item, MatchState state) {
  auto* link = dynamic_cast<ItemMultiLink*>(&item);
  if (link == nullptr) return item.MatchState() == state;
  for (ItemMultiLink* obj : link->getAllObject())
    if (obj->MatchState() != state) return false;
  return true;
}

}  // namespace MatchThree::ItemHitSequence
