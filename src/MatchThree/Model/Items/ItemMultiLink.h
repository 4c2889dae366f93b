#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

// One cell of an item that covers several cells. The root holds what belongs to the item as a whole
// (level, identifier, drop state and locks, journey record, the part lists and the match-identifier
// ring); every other object of the group is a part that hands those questions to the root. Match
// states, swap locks, layer and flags stay per object.
class ItemMultiLink : public ItemBase {
 public:
  // Longest ring a kind may ask for; a ring wraps, so a capped ring still deduplicates recent hits.
  static constexpr int32_t MaxBrokenIdEntries = 1024;
  // Longest walk up the root chain; a chain is one step deep when built by the kinds' creation.
  static constexpr int32_t MaxRootHops = 64;

  // A root-less object of no kind at level 1, without lists (a kind that makes it a root later adds
  // parts with addLinkedObject).
  ItemMultiLink();
  ItemMultiLink(ItemMultiLink* realityObject, ItemTypeEnum itemType, int32_t level);
  ~ItemMultiLink() override = default;

  // --- forwarded to the root ---
  uint64_t ObjUUID() const override;
  int32_t ItemLevel() const override;
  void setItemLevel(int32_t value) override;
  ::MatchThree::DropState DropState() const override;
  void setDropState(::MatchThree::DropState value) override;
  bool isDropStateNone() const override;
  bool isMatchStateNone() const override;
  bool isMatchRecoverStateNone() const override;
  void increaseDropLock() override;
  void decreaseDropLock() override;
  bool isMoveLocked() const override;
  void increaseBeMatchLock() override;
  void decreaseBeMatchLock() override;
  bool isBeMatchLocked() const override;
  ItemJourneyInfo* getJourneyInfo() override;
  ItemJourneyInfo* updateNewJourneyInfo(CoordinateInt stationCell, CoordinateInt destinationCell) override;
  // A part hands the hit to its root; the root applies the multi-cell hit rule.
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t getCellWidth() const override { return 2; }
  int32_t getCellHeight() const override { return 2; }
  void onDelete() override;

  // --- added operations ---
  // The root of the group, or this object when it is the root.
  virtual ItemMultiLink* findRealityItem();
  // Whether the cells of this item may be struck at the same time.
  virtual bool isLinkItemMatchEnableSameTime();
  // Lower-left cell of an item whose root is its upper-left cell.
  virtual CoordinateInt GetLeftBottomCoor();

  bool isReality() const { return RealityObject == nullptr; }
  ItemMultiLink* getRootObject() { return findTop(); }
  const ItemMultiLink* getRootObject() const { return findTop(); }

  void addLinkedObject(ItemMultiLink* obj);
  void removeLinkedObject(ItemMultiLink* obj);
  std::vector<ItemMultiLink*>& getLinkedObject() { return findTop()->linkedList; }
  std::vector<ItemMultiLink*>& getAllObject() { return findTop()->allObjectList; }

  // Every object of the group enters its removal with this object's removal time.
  void allIntoMatching();
  void setAllMatchProcessTime(float time);

  // Match-identifier ring. Identifier 0 is never recorded or recognised.
  bool isBrokenIDRepeatOrRecord(uint64_t matchID);
  bool checkBrokenIDRepeat(uint64_t matchID) const;
  void recordBrokenID(uint64_t matchID);
  // Gives this object a ring of `entries` slots (capped at MaxBrokenIdEntries; 0 or less: no ring)
  // that wraps at `wrapAt` when that is above 0, and at the ring's end in any case.
  void setBrokenIdRing(int32_t entries, int32_t wrapAt);

  ItemMultiLink* RealityObject = nullptr;  // the root; null on the root itself
  SquareCornerTypeEnum CornerType = SquareCorner_None;
  CoordinateInt OffsetCell{0, 0};  // this object's cell minus the root's
  bool IsLinkCompleted = true;
  std::vector<ItemMultiLink*> linkedList;     // root only: the parts in order of adding
  std::vector<ItemMultiLink*> allObjectList;  // root only: the root, then the parts
  std::vector<uint64_t> recordBrokenIDList;   // root only; empty: hits are not deduplicated
  int32_t brokenIdIndex = -1;
  int32_t maxBrokenId = -1;

 protected:
  // The top of the root chain, bounded so a miswired chain cannot loop.
  ItemMultiLink* findTop();
  const ItemMultiLink* findTop() const;
  // A part hands a hit to the root of its group. A chain that never reaches a root (miswired into a
  // cycle) refuses the hit instead of forwarding it without end. Roots are looked up on every hit.
  bool forwardHitToRoot(int32_t decreaseLevel, const MatchInfoDef& matchInfo);
  // The multi-cell hit rule on the root (a part's forwarding is done by the caller).
  bool rootMatchDecreaseLevel(int32_t decreaseLevel, const MatchInfoDef& matchInfo);
  // Level after a hit of the given strength, never below 0 and never wrapped.
  static int32_t levelAfterHit(int32_t level, int32_t decreaseLevel);
  // On the root: lowers the level; at 0 the whole item enters its removal, otherwise the root recovers.
  void lowerLevelOrRemove(int32_t decreaseLevel);
  // Line kinds: a part hands the hit to the root, which loses one level at most, once per match.
  bool lineMatchDecreaseLevel(int32_t decreaseLevel, const MatchInfoDef& matchInfo);
  // A closed door takes one unit of a hit's strength and opens. The strength left for the level, or
  // -1 when the door took it all.
  static int32_t strengthAfterDoor(bool& doorOpen, int32_t decreaseLevel);
};

// A multi-cell item that joins two cells.
class ItemTwoLink : public ItemMultiLink {
 public:
  ItemTwoLink(CoordinateInt linkedPosA, CoordinateInt linkedPosB);

  bool isLinkedWithPos(CoordinateInt target) const { return target == LinkedPosA || target == LinkedPosB; }
  CoordinateInt getAnotherLinkedPos(CoordinateInt oneOfTwoPos) const {
    return oneOfTwoPos == LinkedPosA ? LinkedPosB : LinkedPosA;
  }

  CoordinateInt LinkedPosA;
  CoordinateInt LinkedPosB;
};

}  // namespace MatchThree
