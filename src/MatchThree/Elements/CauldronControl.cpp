/*
 * Describes cauldrons to the shared spreading loop as one constant row of settings and callbacks;
 * checkSpread only hands that row over, so changes to what cauldrons throw belong in the row.
 */
#include "MatchThree/Elements/CauldronControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

// Returns the address of the cauldron's own NeedSpread, not a copy, so the loop works on the
// item's flag. An item of another type yields an empty source.
ItemSpreadControl::CoverSpreadSource asCauldron(ItemBase* item) {
  auto* cauldron = dynamic_cast<ItemCauldron*>(item);
  if (cauldron == nullptr) return {};
  return {&cauldron->NeedSpread, cauldron->getMaxLevel()};
}

// Pumpkins in the element index are weighed against what Mission_Pumpkin still needs. Flying ones
// must not be added on top, or they would count twice.
constexpr ItemSpreadControl::CoverSpreadRow kRow{
    .source = Ele_Cauldron,
    .asSource = asCauldron,
    .have = [](const MatchDataPool& pool) { return pool.getElementCount(Ele_Pumpkin); },
    .haveCountsFlying = false,  // a flying pumpkin is indexed already
    .need = [](const MatchDataPool& pool) { return pool.getFixedMissionNecessaryNum(Mission_Pumpkin); },
    .excludeType = PiecesType_None,
    .spreadElement = Ele_Pumpkin,
    .spreadLevel = 2,
    .spreadOption = 0,
    .flyTime = &MatchConfig::Cof_Time_CauldronSpread,
    .recoverTime = &MatchConfig::Cof_MatchRecoverTime_Cauldron,
    .postSpread =
        [](ItemBase* source, const std::vector<ItemBase*>* items) {
          MsgFactory::NewMsgCauldronSpread(source, items)->Post();
        },
    .postClose =
        [](const std::vector<ItemBase*>* sources) { MsgFactory::NewMsgCauldronClose(sources)->Post(); },
};

}  // namespace

void CauldronControl::checkSpread() { spreadUntilNeedCovered(kRow); }

}  // namespace MatchThree
