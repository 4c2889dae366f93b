/*
 * Keeps a stock of ready-made mushrooms and places one on a drawn ground cell for each growth
 * still counted. A check lists the ground cells that can take an item, lets the base class draw
 * from that list, moves a stocked mushroom to the drawn cell and registers it as spreading before
 * the message goes out. The stock belongs to one level: initData empties what reserveForLevel
 * fills, so running it afterwards would leave newMushroom creating each one on demand.
 */
#include "MatchThree/Elements/NewMushroomSpreadControl.h"

#include <algorithm>
#include <memory>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

namespace {

constexpr int32_t kMushroomLevel = 1;

}  // namespace

void NewMushroomSpreadControl::initData() {
  remainSpreadCount = 0;
  // Stocked mushrooms belonged to the level before; the store has let them go.
  stockedMushrooms.clear();
}

void NewMushroomSpreadControl::reserveForLevel(std::size_t cells) {
  ItemSpreadControl::reserveForLevel(cells);
  const std::vector<ItemBase*>* grounds = level->getElementList(Ele_NewMushroomGround);
  if (grounds == nullptr || grounds->empty()) return;
  // The piece a new mushroom swallows waits in its cell's pending list.
  for (const ItemBase* ground : *grounds) {
    if (MatchItem* cell = level->getMatchItemSafe(ground->Column, ground->Row))
      cell->getPendingItems().reserve(2);
  }
  // At most one growth per move: a board's worth of mushrooms, made now, covers a level.
  stockedMushrooms.clear();
  stockedMushrooms.reserve(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    // Cell 0, 0 is only a placeholder; newMushroom sets the real cell when the mushroom is taken
    // out.
    ItemBase* mushroom = level->createElement(0, 0, Ele_NewMushroom, kMushroomLevel, 0, 0, 0, 0);
    // A short stock is harmless, since newMushroom creates a mushroom itself once the stock is
    // empty.
    if (mushroom == nullptr) break;
    stockedMushrooms.push_back(mushroom);
  }
  // The index entry may not exist yet, and it has to before room can be reserved in it.
  std::unique_ptr<std::vector<ItemBase*>>& indexed = level->recordElementMap[Ele_NewMushroom];
  if (!indexed) indexed = std::make_unique<std::vector<ItemBase*>>();
  indexed->reserve(indexed->size() + cells);
  // Adding to the larger of capacity and size keeps room reserved earlier: capacity 100 with 60
  // entries and 81 cells asks for 181, not 141.
  level->recordEleByIdDic.reserve(
      std::max(level->recordEleByIdDic.capacity(), level->recordEleByIdDic.size()) + cells);
}

ItemBase* NewMushroomSpreadControl::newMushroom(int32_t column, int32_t row) {
  if (stockedMushrooms.empty())
    return level->createElement(column, row, Ele_NewMushroom, kMushroomLevel, 0, 0, 0, 0);
  ItemBase* mushroom = stockedMushrooms.back();
  stockedMushrooms.pop_back();
  // Both the grid cell and the board position still describe the placeholder cell, so both must be
  // moved.
  mushroom->setColumnRow(column, row);
  mushroom->CurrentPos = level->pointForColumnRow(column, row);
  return mushroom;
}

void NewMushroomSpreadControl::addRemainSpreadCount() { remainSpreadCount = wrapAdd(remainSpreadCount, 1); }

void NewMushroomSpreadControl::findSpreadEnablePos(PiecesType excludeType) {
  recordSpreadEnableList.clear();
  const std::vector<ItemBase*>* grounds = level->getElementList(Ele_NewMushroomGround);
  if (grounds == nullptr) return;
  for (const ItemBase* ground : *grounds) {
    if (ground != nullptr && checkSpreadEnablePos(ground->Column, ground->Row, excludeType))
      recordSpreadEnableList.emplace_back(ground->Column, ground->Row);
  }
}

void NewMushroomSpreadControl::checkSpread() {
  if (remainSpreadCount <= 0) return;
  const std::vector<ItemBase*>* grounds = level->getElementList(Ele_NewMushroomGround);
  if (grounds == nullptr || grounds->empty()) return;
  findSpreadEnablePos(PiecesType_None);
  randomGetSpreadPos();
  if (recordFindPosList.empty()) {
    remainSpreadCount = 0;
    return;
  }
  // Copied rather than referenced, because the clear on the next line ends the life of the list's
  // element.
  const CoordinateInt cell = recordFindPosList.front();
  recordFindPosList.clear();
  ItemBase* ground = level->getFixedTypeItemSafe(cell.column, cell.row, Ele_NewMushroomGround);
  ItemBase* mushroom = newMushroom(cell.column, cell.row);
  // Leaving before the count is lowered keeps this growth owed, so a later check tries again.
  if (mushroom == nullptr) return;
  addSpreadingItem(mushroom, 0.0f);
  newCreateItemList.clear();
  newCreateItemList.push_back(mushroom);
  remainSpreadCount = wrapSub(remainSpreadCount, 1);
  MsgFactory::NewMsgNewMushroomSpread(ground, &newCreateItemList)->Post();
  newCreateItemList.clear();
}

}  // namespace MatchThree
