/*
 * Describes the magic hat's spread as one constant row of settings and callbacks, which
 * checkSpread hands to the shared spread code in ItemSpreadControl.
 */
#include "MatchThree/Elements/MagicHatControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMagicHat.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

// Gives out the address of the hat's own NeedSpread flag, so the result must not outlive the hat.
// An item of another class gives an empty source.
ItemSpreadControl::CoverSpreadSource asHat(ItemBase* item) {
  auto* hat = dynamic_cast<ItemMagicHat*>(item);
  if (hat == nullptr) return {};
  return {&hat->NeedSpread, hat->getMaxLevel()};
}

// have, need, excludeType and spreadOption must all name the same colour; changing one alone would
// count one colour while making another.
constexpr ItemSpreadControl::CoverSpreadRow kRow{
    .source = Ele_MagicHat,
    .asSource = asHat,
    .have = [](const MatchDataPool& pool) { return pool.getPiecesCount(PiecesType_F); },
    .haveCountsFlying = true,  // a flying piece is on no cell yet
    .need = [](const MatchDataPool& pool) { return pool.getPiecesNecessaryNum(PiecesType_F); },
    .excludeType = PiecesType_F,
    .spreadElement = Ele_Pieces,
    .spreadLevel = 1,
    .spreadOption = PiecesType_F,
    .flyTime = &MatchConfig::Cof_Time_MagicHatSpread,
    .recoverTime = &MatchConfig::Cof_MatchRecoverTime_MagicHat,
    .postSpread =
        [](ItemBase* source, const std::vector<ItemBase*>* items) {
          MsgFactory::NewMsgMagicHatSpread(source, items)->Post();
        },
    .postClose =
        [](const std::vector<ItemBase*>* sources) { MsgFactory::NewMsgMagicHatClose(sources)->Post(); },
};

}  // namespace

void MagicHatControl::checkSpread() { spreadUntilNeedCovered(kRow); }

}  // namespace MatchThree
