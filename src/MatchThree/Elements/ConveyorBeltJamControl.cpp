/*
 * Runs belts that carry the items lying on them one belt further per owed change, and breaks a
 * group once its jam jars are used up. Before the board is set up, belts are sorted into groups by
 * following their convey targets, and jars join the group of the belt beneath them. Each update
 * first removes broken groups and then lets the base class count down and release changes, which
 * arrive in triggerConvey().
 */
#include "MatchThree/Elements/ConveyorBeltJamControl.h"

#include <algorithm>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemPackedJamJar.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"

namespace MatchThree {

namespace {

// Both directions are seen from the belt's own cell: upstream at the top and downstream to the
// right gives Corner_Top_Right. Opposite or equal directions form no corner and give Corner_None.
CornerTypeEnum cornerFor(DirectionTypeEnum upstream, DirectionTypeEnum downstream) {
  switch (upstream) {
    case Direction_Top:
      if (downstream == Direction_Right) return Corner_Top_Right;
      if (downstream == Direction_Left) return Corner_Top_Left;
      break;
    case Direction_Right:
      if (downstream == Direction_Top) return Corner_Right_Top;
      if (downstream == Direction_Down) return Corner_Right_Down;
      break;
    case Direction_Down:
      if (downstream == Direction_Left) return Corner_Down_Left;
      if (downstream == Direction_Right) return Corner_Down_Right;
      break;
    case Direction_Left:
      if (downstream == Direction_Top) return Corner_Left_Top;
      if (downstream == Direction_Down) return Corner_Left_Down;
      break;
    default:
      break;
  }
  return Corner_None;
}

// Starts the break and takes the items out of the type record, so that lookups by type no longer
// count them while they are still breaking.
template <class Item>
void startBreaking(MatchDataPool* level, const std::vector<Item*>& items) {
  for (Item* item : items) {
    item->setMatchState(MatchState_Matching);
    item->MatchProcessTime = MatchConfig::Cof_MatchTime_ConveyorBeltJam;
    level->removeElementTypeRecord(item);
  }
}

}  // namespace

ItemConveyorBeltJam* ConveyorBeltJamControl::beltAt(int32_t column, int32_t row) const {
  return level->getItemWithType<ItemConveyorBeltJam>(column, row, Ele_ConveyorBeltJam);
}

void ConveyorBeltJamControl::readyBeforeInitChessBoard() {
  // Has to come first, as initConveyorBeltJam() walks the group lists filled here.
  initGroupId();
  initConveyorBeltJam();
}

void ConveyorBeltJamControl::reserveForLevel(std::size_t cells) {
  ConsumeStepChangeControl::reserveForLevel(cells);
  // Jar groups take their ids from belt groups, so the number of belt groups is enough room for
  // one pass of checkBroken().
  brokenGroupIds.reserve(std::max<std::size_t>(itemConveyorBeltJamGroupList.size(), 4));
}

void ConveyorBeltJamControl::update(float dTime) {
  // Checked before the base update, so a group whose last jar has just been emptied does not
  // convey once more.
  checkBroken();
  ConsumeStepChangeControl::update(dTime);
}

void ConveyorBeltJamControl::tryHandleChange() {
  if (takeOwedChange()) triggerConvey();
}

// Gives each belt a group id from 1 up; 0 means not grouped yet. For a loop A to B to C to A, the
// walk from A marks all three with one id and stops on meeting A again. It also stops where no
// belt follows or where it runs into an earlier group.
void ConveyorBeltJamControl::initGroupId() {
  const std::vector<ItemBase*>* belts = level->getElementList(Ele_ConveyorBeltJam);
  if (belts == nullptr || belts->empty()) return;
  int32_t groupId = 1;
  // Every belt before the cursor is grouped already.
  std::size_t cursor = 0;
  while (true) {
    ItemConveyorBeltJam* first = nullptr;
    for (; cursor < belts->size(); ++cursor) {
      auto* belt = dynamic_cast<ItemConveyorBeltJam*>((*belts)[cursor]);
      if (belt != nullptr && belt->GroupID == 0) {
        first = belt;
        break;
      }
    }
    if (first == nullptr) return;
    // Each belt is grouped once, so the walk ends at the latest after every belt.
    for (ItemConveyorBeltJam* belt = first; belt != nullptr && belt->GroupID == 0;
         belt = beltAt(belt->ConveyColumn, belt->ConveyRow)) {
      belt->GroupID = groupId;
      itemConveyorBeltJamGroupList[groupId].push_back(belt);
      if (auto* jar = level->getItemWithType<ItemPackedJamJar>(belt->Column, belt->Row, Ele_PackedJamJar)) {
        jar->GroupID = groupId;
        itemPackedJamJarGroupList[groupId].push_back(jar);
      }
    }
    ++groupId;
  }
}

// Works out for each belt whether its neighbours in the flow lie next to it, and which corner it
// forms. The feeding belt is found by searching the group for one that conveys into this cell,
// since a belt stores only its target.
void ConveyorBeltJamControl::initConveyorBeltJam() {
  for (auto& [groupId, belts] : itemConveyorBeltJamGroupList) {
    (void)groupId;
    for (ItemConveyorBeltJam* belt : belts) {
      const CoordinateInt cell = belt->getCell();
      const CoordinateInt downstream(belt->ConveyColumn, belt->ConveyRow);
      CoordinateInt upstream(0, 0);
      for (const ItemConveyorBeltJam* other : belts) {
        if (other->ConveyColumn == cell.column && other->ConveyRow == cell.row) {
          upstream = other->getCell();
          break;
        }
      }
      const bool downAdjacent = MatchDataPool::checkTwoPosAdjacent(downstream, cell);
      const bool upAdjacent = MatchDataPool::checkTwoPosAdjacent(upstream, cell);
      if (!downAdjacent) belt->IsDownStreamAdjacent = false;
      if (!upAdjacent) belt->IsUpStreamAdjacent = false;
      if (!downAdjacent || !upAdjacent) continue;
      // Both neighbours in one column or one row mean a straight belt. For cell (3,3), upstream
      // (2,3) and downstream (4,3) share row 3, so there is no corner; upstream (3,2) and
      // downstream (4,3) share neither, so there is one.
      if (upstream.column == downstream.column || upstream.row == downstream.row) continue;
      belt->CornerType = cornerFor(MatchDataPool::getDirectionWithTwoPos(cell, upstream),
                                   MatchDataPool::getDirectionWithTwoPos(cell, downstream));
    }
  }
}

void ConveyorBeltJamControl::triggerConvey() {
  if (itemConveyorBeltJamGroupList.empty()) return;
  for (auto& [groupId, belts] : itemConveyorBeltJamGroupList) {
    (void)groupId;
    if (!belts.empty() && canConvey(belts)) triggerStartWithConvey(belts.front(), belts.size());
  }
  // Set once for all groups, as they run side by side; until it has run out, checkNeedChange()
  // lets no further change start.
  changeWaitTime = MatchConfig::Cof_Time_ConveyorBeltJamRun;
}

bool ConveyorBeltJamControl::canConvey(const std::vector<ItemConveyorBeltJam*>& belts) const {
  // One cell of a multi-cell item cannot ride: moved alone it would carry the item's other cells along,
  // off the belt or off the board. The group stands still while such an item covers one of its belts.
  for (const ItemConveyorBeltJam* belt : belts) {
    const MatchItem* cell = level->getMatchItemSafe(belt->Column, belt->Row);
    const ItemBase* load = cell == nullptr ? nullptr : cell->getMidOrderItem();
    if (load != nullptr && load->IsMultiLinkItem) return false;
  }
  return true;
}

// Moves loads by one belt, holding one item in hand. For A to B to C to A with loads x, y, z: x is
// lifted from A, y from B before x is put there, z from C before y is put there, and z lands on
// the empty A. An empty belt ends the walk, since nothing is left in hand, and loads further on
// stay where they are.
void ConveyorBeltJamControl::triggerStartWithConvey(ItemConveyorBeltJam* firstCBJ, std::size_t beltCount) {
  MatchItem* firstCell = level->getMatchItemSafe(firstCBJ->Column, firstCBJ->Row);
  if (firstCell == nullptr) return;
  ItemBase* carried = firstCell->removeMidOrderItem();
  ItemConveyorBeltJam* current = firstCBJ;
  // A closed loop ends back on the emptied first cell after beltCount hops. A chain that does not close
  // on its first belt (an open end, or a loop joined further down) hands its last load to the first
  // cell, so nothing is lost and no walk goes round for ever.
  for (std::size_t hops = 0; carried != nullptr; ++hops) {
    ItemConveyorBeltJam* target =
        hops < beltCount ? beltAt(current->ConveyColumn, current->ConveyRow) : nullptr;
    if (target == nullptr || target == current) target = firstCBJ;
    MatchItem* targetCell = level->getMatchItemSafe(target->Column, target->Row);
    // The target's load is lifted before the carried one is added, so two items never share the
    // slot. The first cell was emptied at the start, so reaching it gives null and ends the loop.
    ItemBase* next = target == firstCBJ || targetCell == nullptr ? nullptr : targetCell->removeMidOrderItem();
    level->addItemToCB(carried, target->Column, target->Row);
    MsgFactory::NewMsgConveyorBeltJamRun(current, target, carried)->Post();
    current = target;
    carried = next;
  }
}

// A group breaks when none of its jars has a level above 0; a group without jars has no entry in
// this list and is not looked at.
void ConveyorBeltJamControl::checkBroken() {
  brokenGroupIds.clear();
  for (auto& [groupId, jars] : itemPackedJamJarGroupList) {
    bool standing = false;
    for (const ItemPackedJamJar* jar : jars) {
      if (jar->ItemLevel() > 0) {
        standing = true;
        break;
      }
    }
    if (standing) continue;
    brokenGroupIds.push_back(groupId);
    startBreaking(level, jars);
    if (const std::vector<ItemConveyorBeltJam*>* belts = itemConveyorBeltJamGroupList.tryGet(groupId)) {
      startBreaking(level, *belts);
    }
    MsgFactory::NewMsgConveyorBeltJamBroken(groupId)->Post();
  }
  // Erased only after the loop above, because removing entries while walking the same list could
  // upset the walk. Once erased, the group neither conveys nor breaks a second time.
  for (int32_t groupId : brokenGroupIds) {
    itemConveyorBeltJamGroupList.erase(groupId);
    itemPackedJamJarGroupList.erase(groupId);
  }
}

}  // namespace MatchThree
