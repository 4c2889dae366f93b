/*
 * Pairs magnets that face each other along a line and pulls them together cell by cell.
 * readyBeforeInitChessBoard walks the lines once and stores partner and distance on both magnets;
 * after that update drives each magnet through MovingStage: 0 idle, 1 pulling in the line cell
 * ahead, 2 settling. Both magnets of a pair carry the same BetweenCoupledDistance, and at 0, with
 * both idle, checkMagnetExplode starts their match. handleComplete keeps the turn open until moves
 * and met pairs are done.
 */
#include "MatchThree/Elements/MagnetControl.h"

#include <cstddef>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMagnet.h"
#include "MatchThree/Model/Items/ItemMagneticLine.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

namespace {

MatchControl* matchControl() {
  return GameDirector::hasInstance() ? GameDirector::getInstance()->getMatchControl() : nullptr;
}

// The direction from the line cell to the line's far end, seen from the cell the magnet comes from.
DirectionTypeEnum directionAfterMove(const ItemMagneticLine* line, CoordinateInt from) {
  // A magnet at (2,4) entering a line cell at (3,4) whose other end links to (3,5) gets (0,1): it
  // will face along the bend, not straight on.
  const CoordinateInt cell = line->getCell();
  const CoordinateInt far = line->getOtherLinkedCoor(from);
  return MatchDefine::ConvertDirectionToType(CoordinateInt(far.column - cell.column, far.row - cell.row));
}

}  // namespace

// On a null result count and cells still hold the part walked so far, so a caller must throw them
// away.
ItemMagnet* MagnetControl::walkLine(const ItemMagnet* magnet, int32_t& count,
                                    std::vector<CoordinateInt>* cells) const {
  count = 0;
  CoordinateInt previous = magnet->getCell();
  const CoordinateInt step = magnet->getDirectionCoor();
  CoordinateInt current(previous.column + step.column, previous.row + step.row);
  // A simple line visits each board cell at most once.
  const int32_t limit = (MatchDataPool::S_EndColumn - MatchDataPool::S_StartColumn + 1) *
                        (MatchDataPool::S_EndRow - MatchDataPool::S_StartRow + 1);
  // A line linked into a ring neither breaks off nor meets a magnet; only this count ends the
  // walk.
  while (count <= limit) {
    if (!MatchDataPool::isValidColumnRow(current.column, current.row)) return nullptr;
    // From a magnet at (2,4) with step (1,0), line cells at (3,4) and (4,4) and a magnet at (5,4)
    // give count 2. A line that leads back to its own start counts as having no partner.
    if (auto* other = level->getItemWithType<ItemMagnet>(current.column, current.row, Ele_Magnet))
      return other == magnet ? nullptr : other;
    auto* line = level->getItemWithType<ItemMagneticLine>(current.column, current.row, Ele_MagneticLine);
    // The line cell must link back to the cell just left, so a neighbouring line that merely
    // touches this one is not followed.
    if (line == nullptr || !line->isLinkedWith(previous)) return nullptr;
    if (cells != nullptr) cells->push_back(current);
    ++count;
    // Must be asked before previous is overwritten: the far end is defined by the side the walk
    // came from.
    const CoordinateInt next = line->getOtherLinkedCoor(previous);
    previous = current;
    current = next;
  }
  return nullptr;
}

void MagnetControl::readyBeforeInitChessBoard() {
  const std::vector<ItemBase*>* magnets = level->getElementList(Ele_Magnet);
  if (magnets == nullptr) return;
  for (std::size_t i = 0; i < magnets->size(); ++i) {
    auto* magnet = dynamic_cast<ItemMagnet*>((*magnets)[i]);
    // Coupling sets both sides at once, so the second magnet of a pair is skipped when its turn
    // comes.
    if (magnet == nullptr || magnet->CoupledMagnet != nullptr) continue;
    int32_t count = 0;
    ItemMagnet* partner = walkLine(magnet, count, nullptr);
    // A partner that is already taken keeps its first pairing, and this magnet stays without one.
    if (partner == nullptr || partner->CoupledMagnet != nullptr) continue;
    magnet->CoupledMagnet = partner;
    partner->CoupledMagnet = magnet;
    magnet->BetweenCoupledDistance = count;
    partner->BetweenCoupledDistance = count;
  }
}

int32_t MagnetControl::getMagneticLinePos(uint64_t magnetId, std::vector<CoordinateInt>& linePosList) {
  const ItemMagnet* magnet = level->getElementById<ItemMagnet>(magnetId);
  if (magnet == nullptr) return 0;
  const std::size_t before = linePosList.size();
  int32_t count = 0;
  if (walkLine(magnet, count, &linePosList) == nullptr) {
    // walkLine has already appended the cells of a line that leads nowhere; they are cut off
    // again.
    linePosList.resize(before);
    return 0;
  }
  return static_cast<int32_t>(linePosList.size());
}

void MagnetControl::update(float dTime) { updateMagnetMove(dTime); }

void MagnetControl::updateMagnetMove(float dTime) {
  const std::vector<ItemBase*>* magnets = level->getElementList(Ele_Magnet);
  if (magnets == nullptr) return;
  // The index is checked against the current size in every round, and no iterator is held while a
  // move or a match start runs.
  for (std::size_t i = 0; i < magnets->size(); ++i) {
    if (auto* magnet = dynamic_cast<ItemMagnet*>((*magnets)[i])) moveMagnet(magnet, dTime);
  }
}

// The cell ahead and its line are looked up anew on every call, so no line pointer is kept across
// frames and one that disappears shows up as null.
void MagnetControl::moveMagnet(ItemMagnet* magnet, float dTime) {
  const CoordinateInt cell = magnet->getCell();
  const CoordinateInt step = magnet->getDirectionCoor();
  const CoordinateInt ahead(cell.column + step.column, cell.row + step.row);
  auto* line = level->getItemWithType<ItemMagneticLine>(ahead.column, ahead.row, Ele_MagneticLine);
  switch (magnet->MovingStage) {
    case 0: {
      if (magnet->NeedMoveCount <= 0 ||
          (magnet->CoupledMagnet != nullptr && magnet->BetweenCoupledDistance == 0)) {
        // A pair that stands together meets as soon as both are idle, also one placed together; a move
        // still queued has nowhere to go.
        magnet->NeedMoveCount = 0;
        checkMagnetExplode(magnet);
        return;
      }
      MatchControl* match = matchControl();
      if (match == nullptr || line == nullptr || !line->isMatchStateNone()) {
        // Nothing will ever clear the way for a magnet without a partner: its move is dropped.
        if (magnet->CoupledMagnet == nullptr) magnet->NeedMoveCount = 0;
        return;
      }
      match->itemIntoMatchStart(line, MatchInfoDef(MatchType_None));
      if (line->isMatchStateNone()) return;  // the line would not start: try again next frame
      // Parks the line in its match for as long as the pull takes; stage 1 sets the time to 0 to
      // let it finish.
      line->MatchProcessTime = MatchConfig::MaxTimeProcess;
      // Spent only once the line has really started, so a refused start costs no queued move.
      --magnet->NeedMoveCount;
      magnet->MovingStage = 1;
      magnet->MovingDuration = 0.0f;
      MsgFactory::NewMsgMagnetAttractMove(magnet, ahead, directionAfterMove(line, cell))->Post();
      return;
    }
    case 1: {
      magnet->MovingDuration += dTime;
      if (magnet->MovingDuration < MatchConfig::Cof_MatchRecoverTime_Magnet) return;
      // Set before the early returns below, so a pull that finds its line gone or its cell taken
      // still settles and returns to idle.
      magnet->MovingStage = 2;
      magnet->MovingDuration = 0.0f;
      if (line == nullptr) return;  // the line went another way: the magnet stays where it is
      // Has to be read before the line goes to pending, because it is worked out from the line's
      // cell.
      const DirectionTypeEnum direction = directionAfterMove(line, cell);
      line->MatchProcessTime = 0.0f;
      level->moveItemToPending(line);
      // The line has left its slot; an item that took it meanwhile keeps it, and the magnet stays.
      if (!level->canPlaceItem(magnet, ahead.column, ahead.row) ||
          !level->moveItemTo(magnet, ahead.column, ahead.row))
        return;
      magnet->DirectionType = direction;
      // Reached only after a successful move. Both counters drop whichever magnet moved: at
      // distance 3 one move leaves 2 on both, and a move by the partner then leaves 1.
      --magnet->BetweenCoupledDistance;
      if (magnet->CoupledMagnet != nullptr) --magnet->CoupledMagnet->BetweenCoupledDistance;
      return;
    }
    case 2:
      magnet->MovingDuration += dTime;
      // Settling takes the same time as pulling, so one line cell costs at least twice this time.
      if (magnet->MovingDuration < MatchConfig::Cof_MatchRecoverTime_Magnet) return;
      magnet->MovingStage = 0;
      magnet->MovingDuration = 0.0f;
      // If the partner is still moving the check does nothing, and the partner's own check
      // completes the meeting later.
      checkMagnetExplode(magnet);
      return;
    default:
      magnet->MovingStage = 0;
      return;
  }
}

// Runs for either magnet of a pair; the match state test keeps a pair that has started from being
// started again.
void MagnetControl::checkMagnetExplode(ItemMagnet* itemMagnet) {
  ItemMagnet* partner = itemMagnet->CoupledMagnet;
  if (partner == nullptr || itemMagnet->BetweenCoupledDistance != 0 || !itemMagnet->isMatchStateNone() ||
      itemMagnet->MovingStage != 0 || partner->MovingStage != 0) {
    return;
  }
  MatchControl* match = matchControl();
  if (match == nullptr) return;
  match->itemIntoMatchStart(itemMagnet, MatchInfoDef(MatchType_Auto));
  match->itemIntoMatchStart(partner, MatchInfoDef(MatchType_Auto));
}

bool MagnetControl::handleComplete() {
  const std::vector<ItemBase*>* magnets = level->getElementList(Ele_Magnet);
  if (magnets == nullptr) return true;
  for (ItemBase* item : *magnets) {
    auto* magnet = dynamic_cast<ItemMagnet*>(item);
    if (magnet == nullptr) continue;
    // Queued moves count too, since an idle magnet may be waiting for its line to become free.
    if (magnet->MovingStage != 0 || magnet->NeedMoveCount > 0) return false;
    // A met pair holds the turn until it is removed; a magnet without a partner never meets.
    if (magnet->CoupledMagnet != nullptr && magnet->BetweenCoupledDistance == 0) return false;
  }
  return true;
}

}  // namespace MatchThree
