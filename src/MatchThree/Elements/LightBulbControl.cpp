/*
 * Moves light bulbs to their next colour when a change is owed. The colour comes from a fixed
 * cycle, filtered by the colours the level allows. Recoloured bulbs are announced together, and
 * the wait set then is counted down by checkNeedChange.
 */
#include "MatchThree/Elements/LightBulbControl.h"

#include <algorithm>
#include <cstddef>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemLightBulb.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

LightBulbControl::LightBulbControl(MatchDataPool* level)
    : ConsumeStepChangeControl(level),
      changeColorOrder{PiecesType_A, PiecesType_B, PiecesType_E, PiecesType_D, PiecesType_F} {}

bool LightBulbControl::checkNeedChange(float dTime) {
  if (changeWaitTime > 0.0f) changeWaitTime -= dTime;
  // A wait of zero or less counts as over, so this is true at once when no change is running.
  return changeWaitTime <= 0.0f;
}

void LightBulbControl::tryHandleChange() {
  if (!takeOwedChange()) return;
  const std::vector<ItemBase*>* bulbs = level->getElementList(Ele_LightBulb);
  if (bulbs == nullptr || bulbs->empty()) return;
  happenChangedList.clear();
  for (ItemBase* item : *bulbs) {
    auto* bulb = dynamic_cast<ItemLightBulb*>(item);
    if (bulb == nullptr || !bulb->isReality() || !isChangeCell(bulb->Column, bulb->Row)) continue;
    const PiecesType next = getNextColor(bulb->getMatchPiecesType());
    // No cycle colour is allowed in this level, so the bulb keeps its colour and stays out of the
    // message.
    if (next == PiecesType_None) continue;
    bulb->setMatchPiecesType(next);
    happenChangedList.push_back(bulb);
  }
  if (happenChangedList.empty()) return;
  changeWaitTime = MatchConfig::Cof_Time_LightBulbChange;
  MsgFactory::NewMsgLightBulbChangeColor(&happenChangedList)->Post();
  happenChangedList.clear();
}

PiecesType LightBulbControl::getNextColor(PiecesType colorType) const {
  const auto found = std::find(changeColorOrder.begin(), changeColorOrder.end(), colorType);
  const std::size_t count = changeColorOrder.size();
  // A colour outside the cycle starts the search at its first entry.
  const std::size_t start = found == changeColorOrder.end()
                                ? 0
                                : (static_cast<std::size_t>(found - changeColorOrder.begin()) + 1) % count;
  const std::vector<PiecesType>& allowed = level->lightBulbChangeColorEnable;
  for (std::size_t i = 0; i < count; ++i) {
    // The modulo wraps past the end: from E the search starts at D, and with only A and B allowed
    // it tries D, F, then A and returns A. The bulb's own colour is tried last, so it comes back
    // when it is the only one allowed.
    const PiecesType candidate = changeColorOrder[(start + i) % count];
    if (std::find(allowed.begin(), allowed.end(), candidate) != allowed.end()) return candidate;
  }
  return PiecesType_None;
}

}  // namespace MatchThree
