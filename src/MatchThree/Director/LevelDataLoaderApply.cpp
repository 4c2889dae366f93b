// Filling a board store from checked level data, key by key in the loader's order.
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/Items/ItemCandyCane.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

// Gives text such as "(3, 2) element 7 level 1", column before row and kinds as enum numbers. A
// RecordEffect op takes the piece form.
std::string describeOp(const LevelCellOp& op) {
  std::string text = "(" + std::to_string(op.column) + ", " + std::to_string(op.row) + ") ";
  if (op.kind == LevelCellOp::CreateElement) {
    text += "element " + std::to_string(op.element) + " level " + std::to_string(op.level);
  } else {
    text += "piece " + std::to_string(op.piecesType) + " effect " + std::to_string(op.effect) + " level " +
            std::to_string(op.level);
  }
  return text;
}

// The record that placed each item of the cell ops, so that a record refused for a taken slot names
// the one holding it.
struct PlacedRecord {
  // Neither pointer owns anything: op points into LevelData::cellOps, so a record is valid only
  // while that vector is unchanged, and findRecord compares item by address.
  const ItemBase* item;
  const LevelCellOp* op;
};

const PlacedRecord* findRecord(const ItemBase* occupant, const std::vector<PlacedRecord>& placed) {
  // A cell of a multi-cell item was placed by the record of its root.
  if (const auto* part = occupant->IsMultiLinkItem ? dynamic_cast<const ItemMultiLink*>(occupant) : nullptr) {
    occupant = part->getRootObject();
  }
  for (const PlacedRecord& record : placed) {
    if (record.item == occupant) return &record;
  }
  // Null means that no cell op placed the occupant; place then reports it without a record.
  return nullptr;
}

// A record never takes a layer slot already held (several layers in one cell are fine). The one
// exception is the piece the "color" grid gives a cell: a later record for that slot takes its place.
void place(MatchDataPool& level, ItemBase* item, const LevelCellOp& op, std::vector<PlacedRecord>& placed) {
  // Each cell of a multi-cell item may hold such a piece: one goes per pass.
  while (ItemBase* occupant = level.getSlotOccupant(item, op.column, op.row)) {
    const PlacedRecord* holder = findRecord(occupant, placed);
    // source is a C string, so it goes through string_view to compare the text; == on the bare
    // pointers would compare addresses.
    if (holder != nullptr && holder->op->kind == LevelCellOp::CreatePieces &&
        std::string_view(holder->op->source) == "color") {
      level.takeItem(occupant);
      // If takeItem left the same occupant in the slot, the loop would find it again for ever, so
      // this ends in an error.
      if (level.getSlotOccupant(item, op.column, op.row) == occupant) {
        throw LevelDataError(op.source, describeOp(op), "the board refuses it");
      }
    } else {
      // The cell reported is the occupant's own, which can differ from the op's when an item spans
      // several cells.
      const CoordinateInt cell = occupant->getCell();
      throw LevelDataError(
          op.source, describeOp(op),
          "its layer slot at (" + std::to_string(cell.column) + ", " + std::to_string(cell.row) +
              ") is taken by " +
              (holder == nullptr ? std::string("an item placed by the level")
                                 : std::string(holder->op->source) + " " + describeOp(*holder->op)));
    }
  }
  if (!level.addItemToCBAndRecord(item, op.column, op.row)) {
    throw LevelDataError(op.source, describeOp(op), "the board refuses it");
  }
  // Recorded only once the board has accepted the item, so a refused item never appears as a
  // holder.
  placed.push_back({item, &op});
}

void applyCellOp(MatchDataPool& level, const LevelCellOp& op, std::vector<PlacedRecord>& placed) {
  switch (op.kind) {
    case LevelCellOp::CreateElement:
      // A kind the factory does not make leaves the cell as it is.
      if (ItemBase* item = level.createElement(op.column, op.row, op.element, op.level, op.options[0],
                                               op.options[1], op.options[2], op.options[3])) {
        place(level, item, op, placed);
      }
      break;
    case LevelCellOp::CreatePieces:
      place(level, level.createPieces(op.column, op.row, op.piecesType, op.effect, op.level), op, placed);
      break;
    case LevelCellOp::RecordEffect:
      level.recordAddEffectList.emplace_back(op.column, op.row, op.effect, op.level);
      break;
  }
  // Reached only when the op went through, since place throws on refusal. A RecordEffect op with
  // the flag lands in both lists.
  if (op.wellSetPosition) level.recordWellSetPiecesPosList.emplace_back(op.column, op.row);
}

// Every candy cane is joined to a machine the way the candy-cane control joins them when the level
// starts: from each machine in record order, along the canes' links while they lead to a free, adjacent
// cane. A cane that no machine drives would stand on the board outside every index, never hit.
void checkCandyCanesAreDriven(const MatchDataPool& level, const std::vector<PlacedRecord>& placed) {
  // Serves as visited list and result: a cane enters once, so the first machine in record order to
  // reach it keeps it.
  std::vector<const ItemCandyCane*> joined;
  auto isJoined = [&joined](const ItemCandyCane* cane) {
    return std::find(joined.begin(), joined.end(), cane) != joined.end();
  };
  for (const PlacedRecord& record : placed) {
    if (record.op->kind != LevelCellOp::CreateElement || record.op->element != Ele_CandyCaneMachine) continue;
    const CoordinateInt machine(record.op->column, record.op->row);
    // The neighbours are tried at row + 1, row - 1, column - 1, column + 1. When both ends of a
    // chain touch the machine, this order decides where the walk starts.
    for (const CoordinateInt& offset :
         {CoordinateInt(0, 1), CoordinateInt(0, -1), CoordinateInt(-1, 0), CoordinateInt(1, 0)}) {
      const CoordinateInt around = machine + offset;
      const auto* root = level.getItemWithType<ItemCandyCane>(around.column, around.row, Ele_CandyCane);
      // A cane beside the machine starts a chain only if it is itself linked with the machine's
      // cell.
      if (root == nullptr || !root->isLinkedWithPos(machine) || isJoined(root)) continue;
      joined.push_back(root);
      CoordinateInt previous = machine;
      const ItemCandyCane* current = root;
      while (true) {
        // Asks for the link that does not lead back. With the machine at (2, 3) and canes at (2,
        // 4) and (2, 5), the root (2, 4) is entered from (2, 3) and gives (2, 5); previous then
        // becomes (2, 4).
        const CoordinateInt next = current->getAnotherLinkedPos(previous);
        if (next.isNull()) break;
        const auto* nextCane = level.getItemWithType<ItemCandyCane>(next.column, next.row, Ele_CandyCane);
        // A pass that gets beyond this test adds a cane not joined before, so the walk ends even
        // when the links form a ring.
        if (nextCane == nullptr || nextCane == root || isJoined(nextCane) ||
            !MatchDataPool::checkTwoPosAdjacent(current->getCell(), next)) {
          break;
        }
        joined.push_back(nextCane);
        previous = current->getCell();
        current = nextCane;
      }
    }
  }
  for (const PlacedRecord& record : placed) {
    if (record.op->kind != LevelCellOp::CreateElement || record.op->element != Ele_CandyCane) continue;
    // The cast is unchecked and relies on createElement making an ItemCandyCane for Ele_CandyCane.
    // With canes but no machine, joined is empty and the first cane recorded is the one reported.
    if (!isJoined(static_cast<const ItemCandyCane*>(record.item))) {
      throw LevelDataError(record.op->source, describeOp(*record.op),
                           "no candy-cane machine drives this cane through its links");
    }
  }
}

void applyBoardAndCells(MatchDataPool& level, const LevelData& d) {
  // The size is process-wide and goes in before initData, so the store is initialised with the
  // level's size already in force.
  MatchDataPool::TotalNumColumns = d.columns;
  MatchDataPool::TotalNumRows = d.rows;
  level.initData();
  if (d.colorEnable) {
    MatchDataPool::S_TotalColor = 0;
    // Stops at the shorter list: four flags set the first four types of NormalPiecesTypeOrder and
    // leave the others as initData left them.
    for (std::size_t i = 0; i < d.colorEnable->size() && i < level.NormalPiecesTypeOrder.size(); ++i) {
      level.normalPiecesTypeEnable[level.NormalPiecesTypeOrder[i]] = (*d.colorEnable)[i];
    }
    MatchDataPool::S_TotalColor = d.totalColor;
  }
  std::vector<PlacedRecord> placed;
  placed.reserve(d.cellOps.size());
  // The order matters: with the "color" ops first, an "element" op can displace a colour piece. In
  // the reverse order the colour piece would find its slot taken and the level would be refused.
  for (const LevelCellOp& op : d.cellOps) {
    try {
      applyCellOp(level, op, placed);
    } catch (const LevelDataError&) {
      // Already carries the op's source and description; other exceptions get them below.
      throw;
    } catch (const std::exception& e) {
      throw LevelDataError(op.source, describeOp(op), std::string("the board refuses it: ") + e.what());
    }
  }
  // Waits for all the ops, because a machine and its canes may be recorded in any order.
  checkCandyCanesAreDriven(level, placed);
  // Both lists are replaced whole, so an empty list in the data empties the store's.
  level.colorProbabilityList = d.colorProbabilityList;
  level.fishFixedTargetConfigList = d.fishFixedTargetConfigList;
}

void applyPortalsAndCurtains(MatchDataPool& level, const LevelData& d) {
  for (const LevelTransmit& t : d.transmits) {
    // Each end is given the other's cell as well as its own: a pair in (1, 8), out (1, 0) makes an
    // entrance at (1, 8) with (1, 0), and an exit at (1, 0) with (1, 8).
    auto* in = level.makeItem<ItemTransmit>(t.in.column, t.in.row, t.out.column, t.out.row, TransmitType_In);
    auto* out =
        level.makeItem<ItemTransmit>(t.out.column, t.out.row, t.in.column, t.in.row, TransmitType_Out);
    in->IsShowOnChessboard = t.isShowOnChessboard;
    out->IsShowOnChessboard = t.isShowOnChessboard;
    level.addItemToCBAndRecord(in, t.in.column, t.in.row);
    level.addItemToCBAndRecord(out, t.out.column, t.out.row);
  }
  const std::vector<ItemBase*>* exits = level.getElementList(Ele_Transmit_Out);
  if (exits != nullptr && !exits->empty()) {
    level.sortElementList(Ele_Transmit_Out, [](ItemBase* a, ItemBase* b) {
      // Row decides first, then column: an exit at column 5, row 2 comes before one at column 1,
      // row 3, whatever their order in the text.
      return a->Row != b->Row ? a->Row < b->Row : a->Column < b->Column;
    });
  }
  for (const LevelCurtain& c : d.curtains) {
    auto* curtain = level.makeItem<ItemCurtain>(c.x, c.y, c.w, c.h, static_cast<PiecesType>(c.collectType),
                                                c.collectCount);
    // A curtain is added once, at (x, y), whatever its w and h.
    level.addItemToCBAndRecord(curtain, c.x, c.y);
  }
}

void applyDropRules(MatchDataPool& level, const LevelData& d) {
  // Only the kinds in the data are set; rules the store holds for other kinds stay.
  for (const auto& [type, data] : d.elementDropControlInfoMap)
    level.elementDropControlInfoMap.set(type, data);
  // An absent value keeps the store's queues, while a present but empty list clears them all.
  if (d.fixedDropOutDataList) {
    level.fixedDropOutDataList.clear();
    for (const LevelFixedDrop& queue : *d.fixedDropOutDataList) {
      level.fixedDropOutDataList.set(queue.cellKey, queue.nodes);
    }
  }
  for (const LevelForbidDrop& forbid : d.forbidDrops) {
    // The spawner is looked up on the board, so the cells must be filled by now. A cell without
    // one is skipped together with its list.
    auto* spawner = dynamic_cast<ItemPiecesCreate*>(
        level.getFixedTypeItem(forbid.cell.column, forbid.cell.row, Ele_ItemExit));
    if (spawner == nullptr) continue;
    for (MyElement element : forbid.elements) spawner->addForbidDropElement(element);
  }
  // The weights are independent of each other, and an absent one keeps the store's value.
  if (d.gemPouchWeightLineH) level.GemPouchWeightLineH = *d.gemPouchWeightLineH;
  if (d.gemPouchWeightLineV) level.GemPouchWeightLineV = *d.gemPouchWeightLineV;
  if (d.gemPouchWeightBomb) level.GemPouchWeightBomb = *d.gemPouchWeightBomb;
  if (d.gemPouchWeightFish) level.GemPouchWeightFish = *d.gemPouchWeightFish;
  if (d.gemPouchWeightColor) level.GemPouchWeightColor = *d.gemPouchWeightColor;
}

void applyMissionsAndSettings(MatchDataPool& level, const LevelData& d) {
  // These two are written unconditionally, so the data's default of 0 also reaches the store;
  // EggCreateNum changes only when given.
  level.ChameleonStep = d.chameleonStep;
  level.ChameleonNum = d.chameleonNum;
  if (d.eggNum) level.EggCreateNum = *d.eggNum;

  for (const auto& [type, target] : d.missions) {
    // A type given twice, such as (Mission_Coin, 5) then (Mission_Coin, 9), ends with target 9 and
    // progress 0.
    level.missionTargetList[type] = target;
    level.missionProgressList[type] = 0;
    if (type == Mission_CollectA || type == Mission_CollectB) {
      level.IsCollectMission = true;
    } else if (type == Mission_Coin) {
      level.CoinLevel = true;
    }
    // The marker value also stays in missionTargetList; the flag is set in addition to it.
    if (target == LevelDataReader::kRemoveAllTarget) level.setMissionNeedRemoveAll(type, true);
  }
  for (std::size_t i = 0; i < d.focusCells.size(); ++i) {
    // focusRects runs parallel to focusCells and needs at least as many entries. {2, 4, 1, 3}
    // means columns 2 to 4 and rows 1 to 3.
    const auto& rect = d.focusRects[i];
    OverSizeSubZoneInfo info(rect[0], rect[1], rect[2], rect[3]);
    info.focusColumn = d.focusCells[i].column;
    info.focusRow = d.focusCells[i].row;
    level.addOverSizeSubZone(info);
  }
  // Appended rather than assigned, so entries the store already holds stay in front; the other
  // insert calls below work the same way.
  level.randomAddEffectList.insert(level.randomAddEffectList.end(), d.randomAddEffectList.begin(),
                                   d.randomAddEffectList.end());
  for (const auto& [index, step] : d.collectExpectList) level.collectExpectList[index] = step;
  if (d.collectMinNum) level.CollectMinNum = *d.collectMinNum;

  level.giftRandomDataList.insert(level.giftRandomDataList.end(), d.giftRandomDataList.begin(),
                                  d.giftRandomDataList.end());
  if (d.multiCBRandomElementConfigList) {
    level.multiCBRandomElementConfigList.insert(level.multiCBRandomElementConfigList.end(),
                                                d.multiCBRandomElementConfigList->begin(),
                                                d.multiCBRandomElementConfigList->end());
  }
  level.randomBearDataList.insert(level.randomBearDataList.end(), d.randomBearDataList.begin(),
                                  d.randomBearDataList.end());

  // Assigned whole, so an empty list in the data clears the store's, unlike the optional settings
  // after it.
  level.magicboxMatchPriorityList = d.magicboxMatchPriorityList;
  if (d.magicboxMatchNum) level.MagicboxMatchNum = *d.magicboxMatchNum;
  if (d.fenceMatchEnable) level.FenceMatchEnable = *d.fenceMatchEnable;
  if (d.fenceBreakMatch) level.FenceBreakMatch = *d.fenceBreakMatch;
  if (d.missionMaxPriority) level.MissionMaxPriority = *d.missionMaxPriority;
  if (d.missionMinPriority) level.MissionMinPriority = *d.missionMinPriority;

  if (d.lightBulbChangeColorEnable) level.lightBulbChangeColorEnable = *d.lightBulbChangeColorEnable;
  // The five limits come together or not at all: {0, 25, 1000, 2000, 3000} sets StepLimit to 25
  // and OneStarScore to 1000.
  if (d.missionLimit) {
    const auto& limit = *d.missionLimit;
    level.TimeLimit.SetValue(limit[0]);
    level.StepLimit.SetValue(limit[1]);
    level.OneStarScore.SetValue(limit[2]);
    level.TwoStarScore.SetValue(limit[3]);
    level.ThreeStarScore.SetValue(limit[4]);
  }
  if (d.skillStartCollectedPieces) level.skillStartCollectedPieces = *d.skillStartCollectedPieces;
  level.skillLaunchAtFixedPos.insert(level.skillLaunchAtFixedPos.end(), d.skillLaunchAtFixedPos.begin(),
                                     d.skillLaunchAtFixedPos.end());
}

}  // namespace

// The cells go first because that step runs initData, and the drop rules need the spawners on the
// board. Nothing is rolled back here: an exception leaves level partly filled, which is why a full
// load runs this on a scratch store before the live one.
void LevelDataLoader::applyLevelData(MatchDataPool& level, const LevelData& d) {
  applyBoardAndCells(level, d);
  applyPortalsAndCurtains(level, d);
  applyMissionsAndSettings(level, d);
  applyDropRules(level, d);
}

}  // namespace MatchThree
