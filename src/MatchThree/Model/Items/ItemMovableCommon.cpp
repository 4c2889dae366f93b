#include "MatchThree/Model/Items/ItemMovableCommon.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMovableCommon::ItemMovableCommon(MyElement element, int32_t level) : ItemBase(ItemType_None, level) {
  orderType = OrderType_Middle;
  setElementType(element);
  ItemType = movableItemType(element);
  MatchBaseScore = MatchConfig::Cof_Score_Common;
}

float ItemMovableCommon::itemMatchProcessTime() const { return MatchConfig::Cof_PiecesMatchNeedTime; }

float ItemMovableCommon::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_Common);
}

bool ItemMovableCommon::itemNeedPiecesRoundMatch(PiecesType matchType) {
  (void)matchType;
  switch (ElementType()) {
    case Ele_Walnut:
      return false;
    case Ele_JadeRock:
      return itemLevel < 2;
    default:
      return true;
  }
}

bool ItemMovableCommon::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  switch (ElementType()) {
    case Ele_Liquorice:
    case Ele_Walnut:
      return false;
    case Ele_JadeRock:
      return itemLevel < 2 && HitRules::isColourSource(matchRoundInfo);
    default:
      return HitRules::isColourSource(matchRoundInfo);
  }
}

ItemTypeEnum ItemMovableCommon::movableItemType(MyElement element) {
  switch (element) {
    case Ele_Liquorice:
      return ItemType_Liquorice;
    case Ele_Walnut:
      return ItemType_Walnut;
    case Ele_Pumpkin:
      return ItemType_Pumpkin;
    case Ele_Shell:
      return ItemType_Shell;
    case Ele_Coin:
      return ItemType_Coin;
    case Ele_JadeRock:
      return ItemType_JadeRock;
    case Ele_EasterEgg:
      return ItemType_EasterEgg;
    case Ele_Vase:
      return ItemType_Vase;
    case Ele_DuckSoap:
      return ItemType_DuckSoap;
    case Ele_FlowerPot:
      return ItemType_FlowerPot;
    case Ele_GemPouch:
      return ItemType_GemPouch;
    case Ele_TreasureBottle:
      return ItemType_TreasureBottle;
    case Ele_ButterPot:
      return ItemType_ButterPot;
    case Ele_Fireworks:
      return ItemType_Fireworks;
    case Ele_PlasmaGlobes:
      return ItemType_PlasmaGlobes;
    default:
      return ItemType_None;
  }
}

}  // namespace MatchThree
