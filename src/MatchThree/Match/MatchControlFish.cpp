// Fish flights: the hit around a fired fish, the launch of its flights, their flight with its goal checks,
// and the landing that hits the target and starts what the fish carries.
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Match/FishControl.h"
#include "MatchThree/Match/FishMatchDelay.h"
#include "MatchThree/Match/FishRoundMatchDelay.h"
#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

namespace {

// Turns a fired fish into timed records: a FishRoundMatchDelay for the cells around it and a
// FishMatchDelay for each flight that finds a target. The two handlers count DelayTime down, do
// the hits and set MatchComplete at the end. State counts on the level tie these stages together:
// ForbidFill raised when the round is created is lowered when it ends, and a flight's SingleMatch
// count follows its target until landing lowers it. The round has to exist before the flights,
// because its cell list can limit their target search.
bool holdsJam(MatchDataPool* level, int32_t column, int32_t row) {
  MatchItem* cell = level->getMatchItemSafe(column, row);
  return cell != nullptr && cell->isHaveFixedItem(Ele_Jam);
}

// A target of -1 means unset, as the goal change below writes it; one such coordinate is enough to
// reject the cell.
bool isBoardCell(int32_t column, int32_t row) {
  return column != -1 && row != -1 && MatchDataPool::isValidColumnRow(column, row);
}

// The round's neighbours, rows growing upward; a fish with a fish adds the diagonals.
constexpr CoordinateInt kRoundOffsets[] = {{0, 1},  {0, -1}, {-1, 0}, {1, 0},
                                           {-1, 1}, {1, 1},  {1, -1}, {-1, -1}};

// The first fish in flight with that flight id, or null.
FishMatchDelay* flightWithID(const std::vector<MatchEffectDelay*>& records, uint64_t uuid) {
  for (MatchEffectDelay* record : records) {
    // The list mixes record types and the cast below is unchecked, so this test has to come first.
    if (record->DelayMatchType() != DelayMatch_Fish) continue;
    auto* fish = static_cast<FishMatchDelay*>(record);
    if (fish->fishFlyInfo.uuid == uuid) return fish;
  }
  return nullptr;
}

}  // namespace

// Builds one flight, or two from the same cell when DoubleAmountFish is set, each with its own
// uuid so that the setters below can find it later.
void MatchControl::effectFishPiecesMatch(PiecesType piecesType, int32_t beginColumn, int32_t beginRow,
                                         uint64_t piecesID, bool doNotRoundMatch) {
  (void)piecesType;
  fishFlyInfoList.clear();
  const int32_t count = level->DoubleAmountFish ? 2 : 1;
  for (int32_t i = 0; i < count; ++i) {
    FishFlyInfo flight(FishMix_None, beginColumn, beginRow);
    flight.uuid = MatchUUIDCreator::getInstance().getUUID();
    // With two flights only the first names the source piece; the second keeps the default id.
    if (i == 0) flight.sourceElementId = piecesID;
    fishFlyInfoList.push_back(flight);
  }
  // Created before the launch so that its matchPosList is already filled; with doNotRoundMatch the
  // null means no cell is excluded for the flights.
  FishRoundMatchDelay* round =
      doNotRoundMatch ? nullptr : fishRoundMatch(beginColumn, beginRow, FishMix_None);
  strikeFishFly(fishFlyInfoList, round);
}

// Only locks and lists the cells; the hits wait until handleFishRoundDelayMatch finds the delay
// spent. The start cell is locked but not listed, so the round does not hit it.
FishRoundMatchDelay* MatchControl::fishRoundMatch(int32_t startColumn, int32_t startRow,
                                                  FishMixType fishMixType) {
  auto* record = increaseDelayMatch<FishRoundMatchDelay>();
  record->setData(startColumn, startRow, fishMixType);
  if (holdsJam(level, startColumn, startRow)) record->matchInfo.attackJam = true;
  // The first four offsets are the straight neighbours. From (4,4) they give (4,5), (4,3), (3,4)
  // and (5,4); a fish with a fish goes on to (3,5), (5,5), (5,3) and (3,3).
  const std::size_t offsets = fishMixType == FishMix_FishFish ? 8 : 4;
  level->increaseStateAtColumnRow(startColumn, startRow, ChessBoardState_ForbidFill, 1);
  for (std::size_t i = 0; i < offsets; ++i) {
    const int32_t column = startColumn + kRoundOffsets[i].column;
    const int32_t row = startRow + kRoundOffsets[i].row;
    if (!level->isMatchZoneColumnRow(column, row, true) || !level->isExistTile(column, row)) continue;
    record->matchPosList.push_back(CoordinateInt{column, row});
    // Locked and listed together: the release walks matchPosList, so a cell in only one of the two
    // would leave the count unbalanced.
    level->increaseStateAtColumnRow(column, row, ChessBoardState_ForbidFill, 1);
  }
  return record;
}

void MatchControl::strikeFishFly(std::vector<FishFlyInfo>& fishFlyList,
                                 FishRoundMatchDelay* fishRoundMatchDelay) {
  std::vector<CoordinateInt>* exclude = level->spawnPosList();
  exclude->clear();
  // Outside model 2 no fish aims at a cell its own round is about to hit.
  if (MatchConfig::Cof_MatchModel != 2 && fishRoundMatchDelay != nullptr)
    *exclude = fishRoundMatchDelay->matchPosList;
  // The index advances only after a launch. If the first of two flights finds no target, erasing
  // it moves the second to index 0, which is then tried next.
  for (std::size_t i = 0; i < fishFlyList.size();) {
    FishFlyInfo& flight = fishFlyList[i];
    // Read at launch and kept with the flight, so the landing goes by the start cell as it is now,
    // before the round's delayed hits.
    flight.attachJam = holdsJam(level, flight.startColumn, flight.startRow);
    const float flyTime = flight.fishMixType == FishMix_FishFish ? MatchConfig::Cof_FishWithFishFlyTime
                                                                 : MatchConfig::Cof_FishFlyWaitTime;
    // The search writes the target into the flight, which is why both the result and the flight's
    // cell are checked afterwards.
    const FishFindInfo found = fishControl->findTargetPos(flight, exclude);
    flight.changeGoalWaitTime = MatchConfig::Cof_FishChangeGoalWaitTime;
    if (!found.isValid() || !isBoardCell(flight.targetColumn, flight.targetRow)) {
      // Nowhere to go: nothing is reserved, struck or shown.
      fishFlyList.erase(fishFlyList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    fishControl->strikeTargetPos(found, flyTime);
    auto* record = increaseDelayMatch<FishMatchDelay>();
    record->setData(flyTime, flight);
    if (flight.attachJam) record->matchInfo.attackJam = true;
    ++i;
  }
  MsgFactory::NewMsgFishStartFly(
      &fishFlyList, fishRoundMatchDelay != nullptr ? &fishRoundMatchDelay->matchPosList : nullptr)
      ->Post();
  fishFlyList.clear();
  exclude->clear();
  // The list is borrowed from the level, so an early return added above would have to give it back
  // too.
  level->despawnPosList(exclude);
}

// Moves one SingleMatch count along with the goal. Landing lowers the count at the final target,
// so a goal change without this would leave the old cell marked and lower a count the new cell
// never got.
void MatchControl::moveFishReservation(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
  if (isBoardCell(fromColumn, fromRow))
    level->decreaseStateAtColumnRow(fromColumn, fromRow, ChessBoardState_SingleMatch, 1);
  if (isBoardCell(toColumn, toRow))
    level->increaseStateAtColumnRow(toColumn, toRow, ChessBoardState_SingleMatch, 1);
}

void MatchControl::handleFishDelayMatch(FishMatchDelay* matchDelay, float dTime) {
  FishFlyInfo& flight = matchDelay->fishFlyInfo;
  matchDelay->DelayTime -= dTime;
  flight.changeGoalWaitTime -= dTime;
  GameDirector* owner = director();
  // A missing director counts as missions not complete, so goal checks still run; once all
  // missions are complete the fish keeps its goal.
  if (MatchConfig::Cof_MatchModel == 2 && flight.changeGoalWaitTime < 0.0f &&
      (owner == nullptr || !owner->checkAllMissionComplete())) {
    // The check works on a copy, so the flight stays unchanged unless one of the branches below
    // takes the copy over.
    FishFlyInfo check = flight;
    const int32_t goal = fishControl->checkFishFlyInfoGoalValid(check);
    const int32_t oldColumn = flight.targetColumn;
    const int32_t oldRow = flight.targetRow;
    // The goal is still good but its position is updated. DelayTime is left alone, and the return
    // puts off a landing already due to a later call.
    if (goal == 2) {
      flight = check;
      moveFishReservation(oldColumn, oldRow, flight.targetColumn, flight.targetRow);
      MsgFactory::NewMsgFishGoalChangePos(flight)->Post();
      return;
    }
    // The goal is lost: target and start are cleared before a new search, while the uuid and the
    // mix type stay with the flight.
    if (goal == 0) {
      check.targetElementType = Ele_None;
      check.targetElementId = 0;
      check.startColumn = check.startRow = -1;
      check.targetColumn = check.targetRow = -1;
      flight = check;
      const FishFindInfo found = fishControl->findTargetPos(flight, nullptr);
      if (!found.isValid() || !isBoardCell(flight.targetColumn, flight.targetRow)) {
        // No other goal: the fish keeps its cell and reservation; with its target cleared the later
        // checks pass, so it lands there when its flight ends.
        flight.targetColumn = oldColumn;
        flight.targetRow = oldRow;
      } else if (flight.targetColumn != oldColumn || flight.targetRow != oldRow) {
        // A new goal in the same cell skips this branch: the reservation already fits, and the
        // flight can still land in this call.
        moveFishReservation(oldColumn, oldRow, flight.targetColumn, flight.targetRow);
        // The flight to the new cell gets a full wait again, whatever was left of the old one.
        matchDelay->DelayTime = MatchConfig::Cof_FishFlyWaitTime;
        flight.changeGoalWaitTime = MatchConfig::Cof_FishChangeGoalWaitTime;
        MsgFactory::NewMsgFishChangeGoal(flight)->Post();
        return;
      }
    }
  }
  if (matchDelay->DelayTime > 0.0f) return;

  const int32_t column = flight.targetColumn;
  const int32_t row = flight.targetRow;
  MsgFactory::NewMsgFishExplode(flight)->Post();
  // Comes before the hit and before matchID is read, so both use the refreshed identifier.
  matchDelay->refreshMatchUUID();
  fixedPosHappenEffectMatch(matchDelay->matchInfo, column, row, true);
  level->decreaseStateAtColumnRow(column, row, ChessBoardState_SingleMatch, 1);
  // What the fish carries shares its identifier, so an item the fish hit is not hit again by it.
  const uint64_t matchID = matchDelay->getMatchUUID();
  // A plain fish and a fish with a fish carry nothing further, so they end with the single hit
  // above.
  switch (flight.fishMixType) {
    case FishMix_LineVertical:
      effectVerticalPiecesMatch(column, row, EffectSwap_None, MatchType_Vertical)
          ->setEliminateMatchID(matchID);
      break;
    case FishMix_LineHorizontal:
      effectHorizontalPiecesMatch(column, row, EffectSwap_None, MatchType_Vertical)
          ->setEliminateMatchID(matchID);
      break;
    case FishMix_Bomb:
      effectBombPiecesMatch(column, row)->setMatchUUID(matchID);
      break;
    default:
      break;
  }
  matchDelay->MatchComplete = true;
}

// Runs in two steps on one timer: step 0 hits the cells and fences, and the next expiry unlocks
// the cells.
void MatchControl::handleFishRoundDelayMatch(FishRoundMatchDelay* matchDelay, float dTime) {
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  const int32_t column = matchDelay->OriginalColumn;
  const int32_t row = matchDelay->OriginalRow;
  if (matchDelay->matchStep == 0) {
    for (std::size_t i = 0; i < matchDelay->matchPosList.size(); ++i) {
      const CoordinateInt cell = matchDelay->matchPosList[i];
      MsgFactory::NewMsgMatchPosHighLight(cell.column, cell.row, MatchType_FishRound)->Post();
      fixedPosHappenEffectMatch(matchDelay->matchInfo, cell.column, cell.row, true);
    }
    GameDirector* owner = director();
    if (ItemFenceControl* fences = owner != nullptr ? owner->getItemFenceControl() : nullptr) {
      fences->tryMatchItemFence(matchDelay->matchInfo, column, row, MatchDefine::FourCoorDirectionList);
      if (matchDelay->FishMixType == FishMix_FishFish) {
        // The inner fences of the 3x3 block: each neighbour's two sides across the way out from the centre.
        for (const CoordinateInt& way : MatchDefine::FourCoorDirectionList) {
          for (const CoordinateInt& side : MatchDefine::FourCoorDirectionList) {
            // Skips sides on the same axis as the way out. For way (0,1), side (0,-1) is skipped,
            // while (1,0) and (-1,0) are tried.
            if ((side.column == 0) == (way.column == 0)) continue;
            fences->tryMatchItemFence(matchDelay->matchInfo, column + way.column, row + way.row, side);
          }
        }
      }
    }
    matchDelay->matchStep = 1;
    // The cells stay locked for this further wait, so filling is held back beyond the hit itself.
    matchDelay->DelayTime = MatchConfig::Cof_FishRoundLockFillTime;
    return;
  }
  // Mirrors fishRoundMatch, one count for the start cell and one per listed cell, so matchPosList
  // must not change in between.
  level->decreaseStateAtColumnRow(column, row, ChessBoardState_ForbidFill, 1);
  for (const CoordinateInt& cell : matchDelay->matchPosList)
    level->decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
  matchDelay->MatchComplete = true;
}

// Replaces the remaining flight time; an id with no fish in flight is ignored. Zero or less makes
// the landing due at the next update, unless a goal change comes first.
void MatchControl::setFishFlyWaitTime(uint64_t uuid, float duration) {
  if (FishMatchDelay* fish = flightWithID(_effectMatchDelayList, uuid)) fish->DelayTime = duration;
}

// Matters only in match model 2, where the goal is checked once this time has dropped below zero.
void MatchControl::setFishChangeGoalWaitTime(uint64_t uuid, float duration) {
  if (FishMatchDelay* fish = flightWithID(_effectMatchDelayList, uuid))
    fish->fishFlyInfo.changeGoalWaitTime = duration;
}

}  // namespace MatchThree
