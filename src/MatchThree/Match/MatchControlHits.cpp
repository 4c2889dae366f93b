// Hits on pieces and items, jam spreading, and the per-frame timers of everything being matched.
#include <algorithm>
#include <bit>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Elements/BushControl.h"
#include "MatchThree/Elements/ButterPotControl.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Elements/DogFoodControl.h"
#include "MatchThree/Elements/FireworksControl.h"
#include "MatchThree/Elements/FlowerPotControl.h"
#include "MatchThree/Elements/GemPouchControl.h"
#include "MatchThree/Elements/MailBoxControl.h"
#include "MatchThree/Elements/NewMushroomControl.h"
#include "MatchThree/Elements/SoilControl.h"
#include "MatchThree/Elements/TeslaCoilControl.h"
#include "MatchThree/Elements/TreasureMapControl.h"
#include "MatchThree/Elements/UFOLauncherControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Hit kinds whose neighbours take an effect side hit when they strike a piece.
bool recordsEffectRound(MatchTypeEnum matchType) {
  // A plain chain, a swap combination, a swallow, a drill and an automatic hit fall to the
  // default, so pieces struck by those leave no round record.
  switch (matchType) {
    case MatchType_Horizontal:
    case MatchType_Vertical:
    case MatchType_Fish:
    case MatchType_FishRound:
    case MatchType_Bomb:
    case MatchType_Color:
    case MatchType_BombWithBomb:
    case MatchType_Balloon:
    case MatchType_MagicStone:
    case MatchType_MagicBox:
    case MatchType_PropHammer:
    case MatchType_PropHorizontal:
    case MatchType_PropVertical:
    case MatchType_PropBomb:
      return true;
    default:
      return false;
  }
}

// Kinds that leave an item whatever its level in one hit.
bool removesOutright(MatchTypeEnum matchType) {
  // A true answer makes itemIntoMatchStart ask for 999 levels instead of 1.
  return matchType == MatchType_StepToEffect || matchType == MatchType_Drill || matchType == MatchType_Auto;
}

bool isFiringSpecial(const Pieces* pieces) { return pieces->couldSwapMatchDirectly(); }

}  // namespace

// Sends one hit down a cell: cover first, then the piece, then the bottom item. A cover that is
// not yet matching absorbs the hit and is returned, even if it lost no level; MatchType_Auto alone
// goes on through it. The result is the bottom item if one was struck, else the cover, so null
// does not mean that the piece was spared.
ItemBase* MatchControl::tryMakePiecesMatch(Pieces* pieces, MatchInfoDef matchInfo) {
  if (pieces == nullptr || !pieces->isMatchStateNone()) return nullptr;
  // A piece recovering from a lost level ignores further hits until updateItemMatchState ends the
  // recovery, so overlapping blasts cannot strip several levels at once. A drill ignores the
  // pause.
  if (!pieces->isMatchRecoverStateNone() && matchInfo.matchType != MatchType_Drill) return nullptr;
  if (pieces->isBeEffectMatchLocked() && matchInfo.matchType != MatchType_Auto &&
      matchInfo.matchType != MatchType_Normal) {
    return nullptr;
  }
  MatchItem* cell = level->getMatchItemSafe(pieces->Column, pieces->Row);
  if (cell == nullptr) return nullptr;
  ItemBase* cover = cell->getHighOrderItem();
  if (cover != nullptr && cover->isMatchStateNone()) {
    itemIntoMatchStart(cover, matchInfo);
    if (matchInfo.matchType != MatchType_Auto) return cover;
  } else {
    // A cover that is already being matched no longer shields the piece, and clearing it keeps it
    // out of the return value.
    cover = nullptr;
  }
  // A combining piece is passed over, but the bottom item under it can still be struck below.
  if (!pieces->BeInCombining) piecesIntoMatchStart(pieces, matchInfo);

  ItemBase* below = nullptr;
  if (matchInfo.matchType != MatchType_Swallow &&
      (pieces->isBaseColorTypePieces() || isFiringSpecial(pieces))) {
    ItemBase* bottom = cell->getBottomOrderItem();
    // A piece without an effect, cleared by a plain chain, leaves a ceramic tile of level 2 or
    // more alone. At level 1 the same chain strikes it, and other hit kinds or pieces with an
    // effect strike it at any level.
    const bool sparedTile = bottom != nullptr && bottom->ElementType() == Ele_CeramicTile &&
                            bottom->ItemLevel() > 1 && pieces->isEffectNone() &&
                            matchInfo.matchType == MatchType_Normal;
    if (bottom != nullptr && bottom->isMatchStateNone() && !sparedTile) {
      // Passed on as it is, MatchType_Auto would ask for 999 levels of the bottom item, so the
      // piece's own strike kind replaces it. Apart from the kind, only the swap type is carried
      // over.
      MatchInfoDef bottomInfo(matchInfo.matchType == MatchType_Auto ? pieces->getMatchTypeWhenStriked()
                                                                    : matchInfo.matchType);
      bottomInfo.effectSwapType = matchInfo.effectSwapType;
      itemIntoMatchStart(bottom, bottomInfo);
      below = bottom;
    }
  }
  if (MatchConfig::Cof_MatchModel != 2) tryRecordEffectRoundMatch(pieces, matchInfo);
  return below != nullptr ? below : cover;
}

// Keeps a record only for coloured or directly swappable pieces hit by a kind in
// recordsEffectRound. Fish and bomb pieces are left out whatever hit them.
void MatchControl::tryRecordEffectRoundMatch(Pieces* pieces, const MatchInfoDef& matchInfo) {
  if (!pieces->isBaseColorTypePieces() && !pieces->couldSwapMatchDirectly()) return;
  if (pieces->EffectType == PiecesEffect_Fish || pieces->EffectType == PiecesEffect_Bomb) return;
  if (!recordsEffectRound(matchInfo.matchType)) return;
  tryRecordColorEffectRoundMatch(pieces, matchInfo);
}

void MatchControl::tryRecordColorEffectRoundMatch(Pieces* pieces, const MatchInfoDef& matchInfo) {
  // The record is built from the piece's place, colour and effect rather than its pointer, because
  // the piece may leave the board before the record is used.
  effectRoundRecordList.emplace_back(pieces->Column, pieces->Row, matchInfo.matchType, pieces->PiecesType,
                                     pieces->EffectType, matchInfo.matchUUID);
}

// Starts the piece's own reaction to a hit, in one of three ways: a gift waits to be opened, a
// piece of level 1 or less begins to leave, and a higher one loses a level and recovers. Scores,
// missions, messages and the queue of special pieces follow from that, so the state must be set
// first.
void MatchControl::piecesIntoMatchStart(Pieces* pieces, MatchInfoDef matchInfo) {
  if (pieces == nullptr || !pieces->isMatchStateNone()) return;
  const bool drill = matchInfo.matchType == MatchType_Drill;
  if (!pieces->isMatchRecoverStateNone() && !drill) return;
  if (pieces->EffectType == PiecesEffect_Gift) {
    // A gift skips the matching timer. While it stands in this list, isGiftWaitingToOpen keeps
    // updateItemMatchState from having it removed.
    pieces->setMatchState(MatchState_MatchOver);
    level->giftPiecesMatchNoneHandleList.push_back(pieces);
  } else if (pieces->ItemLevel() < 2 || drill) {
    pieces->setItemLevel(0);
    pieces->setMatchState(MatchState_Matching);
    // The piece leaves the element index at once, although it stays in its cell until its timer
    // has run out.
    level->removeElementTypeRecord(pieces);
    pieces->MatchProcessTime = MatchConfig::Cof_PiecesMatchNeedTime;
    if (matchInfo.matchType == MatchType_SwapEffect &&
        matchInfo.effectSwapType == EffectSwap_ColorWithColor) {
      pieces->MatchProcessTime = MatchConfig::Cof_ColorWithColorMatchTime;
    }
  } else {
    // The match state stays none here: a piece of level 3 drops to 2, recovers, and can be hit
    // again once MatchRecoverTime has run out.
    pieces->setItemLevel(pieces->ItemLevel() - 1);
    pieces->setMatchRecoverState(MatchRecover_Ing);
    if (pieces->EffectType == PiecesEffect_Dice) {
      pieces->MatchRecoverTime = MatchConfig::Cof_MatchRecoverTime_Dice;
      // The new colour is drawn now but shown only when the recovery ends, where
      // updateItemMatchState copies it to PiecesType. Until then the piece keeps its old colour.
      pieces->DiceChangeType = level->randomGetPiecesType(false, pieces->PiecesType);
    } else {
      pieces->MatchRecoverTime = MatchConfig::Cof_PiecesMatchNeedTime;
    }
  }
  // A special piece struck by something else is queued so that its own effect can follow, even if
  // it only lost a level. Swap combinations and swallows do not queue it; a combination produces
  // the effect itself.
  if (pieces->couldSwapMatchDirectly() && matchInfo.matchType != MatchType_SwapEffect &&
      matchInfo.matchType != MatchType_Swallow) {
    effectPiecesMatchRecordList.push_back(pieces);
  }
  GameDirector* owner = director();
  if (owner != nullptr && owner->getScoreControl() != nullptr) {
    owner->getScoreControl()->singlePiecesMatchGetScore(matchInfo, pieces);
  }
  if (matchInfo.matchType != MatchType_Normal) {
    // A piece that only lost a level still has match state none and does not count as collected.
    // Plain chains are not reported from here at all.
    if (!pieces->isMatchStateNone()) reportPiecesMatched(pieces, matchInfo);
    // Swap combinations post their own step messages for the pair, so a message for each piece
    // would double them.
    if (matchInfo.matchType != MatchType_SwapEffect) {
      MsgFactory::NewMsgPiecesMatch(pieces, matchInfo.matchType)->Post();
    }
  }
  // Tag 1 marks a piece that may stand in _autoMatchList, which spares other pieces the search.
  // Mark and entry are dropped together so that the list does not keep a piece that has already
  // been hit.
  if (pieces->Tag == 1) {
    auto found = std::find(_autoMatchList.begin(), _autoMatchList.end(), pieces);
    if (found != _autoMatchList.end()) {
      pieces->Tag = 0;
      _autoMatchList.erase(found);
    }
  }
}

// Passes a collected piece on to the missions, the director and the custom marks. The mission and
// mark controls are optional, and a missing one does not stop the others.
void MatchControl::reportPiecesMatched(Pieces* pieces, const MatchInfoDef& matchInfo) {
  GameDirector* owner = director();
  if (owner == nullptr) return;
  if (MissionControl* mission = owner->getMissionControl()) {
    mission->completeNormalPiecesCollectMission(pieces, nullptr, matchInfo.matchType);
  }
  owner->completeMatchCollectPieces(pieces);
  if (CustomMarkControl* mark = owner->getCustomMarkControl()) {
    mark->tryCollectMarkWithFixedPieces(pieces, CustomMarkCollect_SingleMatch);
  }
}

// Takes levels from an item and then tells everyone concerned. Nothing happens if the item is
// already matching, recovering (unless drilled), at level 0 or locked. The order matters: the loss
// is measured on the struck part, scored on the real item, and the later reactions run after the
// item has left the element index.
void MatchControl::itemIntoMatchStart(ItemBase* item, MatchInfoDef matchInfo) {
  if (item == nullptr || !item->isMatchStateNone()) return;
  if (!item->isMatchRecoverStateNone() && matchInfo.matchType != MatchType_Drill) return;
  if (item->ItemLevel() < 1 || item->isBeMatchLocked()) return;
  const int32_t decrease = removesOutright(matchInfo.matchType) ? 999 : 1;
  // Both levels are read from the struck part, because item may be switched to the real item
  // further down. A part going from 3 to 2 therefore reports 1 lost level, whatever level the real
  // item has.
  const int32_t levelBefore = item->ItemLevel();
  // An item that refuses the hit gives no score, mission progress or message.
  if (!item->itemMatchDecreaseLevel(decrease, matchInfo)) return;
  const MyElement kind = item->ElementType();
  // These three kinds have taken their loss by now, but get no score, mission, message or index
  // removal from this method.
  if (kind == Ele_IceCrusher || kind == Ele_MetalTube || kind == Ele_CandyCane) return;
  const int32_t levelAfter = item->ItemLevel();
  // A part speaks for its item from here on; jelly cake parts count for themselves.
  if (item->IsMultiLinkItem && kind != Ele_JellyCake) {
    auto* part = dynamic_cast<ItemMultiLink*>(item);
    if (part != nullptr && !part->isReality()) item = part->findRealityItem();
  }
  if (item->ElementType() == Ele_CatNest) {
    auto* nest = dynamic_cast<ItemCatNest*>(item);
    // Clearing ExistCat makes the cat hide on the first hit only; later hits on the nest skip this
    // step.
    if (nest != nullptr && nest->ExistCat) {
      nest->ExistCat = false;
      if (auto* cat = level->getItemWithType<ItemCat>(item->Column, item->Row, Ele_Cat)) cat->intoHide();
    }
  }
  const int32_t levelsLost = levelBefore - levelAfter;
  GameDirector* owner = director();
  if (owner != nullptr) {
    // A plain chain earns no score here for an ice cake item, though the missions below still
    // count it.
    if (!(matchInfo.matchType == MatchType_Normal && item->ItemType == ItemType_IceCake) &&
        owner->getScoreControl() != nullptr) {
      owner->getScoreControl()->itemMatchGetScore(matchInfo, item, item->Column, item->Row, levelsLost);
    }
    if (MissionControl* mission = owner->getMissionControl()) {
      mission->completeItemMatchMission(item, item->Column, item->Row, levelsLost);
    }
    firstElementReactions(owner, item);
  }
  MsgFactory::NewMsgItemMatch(item, matchInfo.matchType)->Post();
  // The item is dropped from the index when its last level goes, not when its timer ends, so the
  // reactions that follow no longer find it there.
  if (item->ItemLevel() == 0 && item->MatchState() == MatchState_Matching)
    level->removeElementTypeRecord(item);
  itemElementReactions(item);
  if (item->ElementType() == Ele_MagicStone) checkMagicStoneShowMagic(dynamic_cast<ItemMagicStone*>(item));
}

// Runs before the match message and the index removal, unlike itemElementReactions, which runs
// after both. Moving a kind from one to the other changes what its control sees.
void MatchControl::firstElementReactions(GameDirector* owner, ItemBase* item) {
  switch (item->ElementType()) {
    case Ele_TreasureBottle:
      if (TreasureMapControl* control = owner->getTreasureMapControl())
        control->happenTreasureBottleMatch(item);
      break;
    case Ele_TeslaCoil:
      if (TeslaCoilControl* control = owner->getTeslaCoilControl()) control->happenTeslaCoilMatch(item);
      break;
    case Ele_PlasmaGlobes:
      if (TeslaCoilControl* control = owner->getTeslaCoilControl()) control->happenPlasmaGlobesMatch(item);
      break;
    case Ele_NewMushroomGround:
    case Ele_NewMushroom:
      if (NewMushroomControl* control = owner->getNewMushroomControl())
        control->happenNewMushroomOrGroundMatch(item);
      break;
    default:
      break;
  }
}

// The level's flags are set first because they need no director; the controls are reached only
// when there is one. Controls that get no item check their elements as a whole.
void MatchControl::itemElementReactions(ItemBase* item) {
  GameDirector* owner = director();
  switch (item->ElementType()) {
    case Ele_Chocolate:
      level->HadChocolateMatched = true;
      break;
    case Ele_WhiteChoc:
      level->HadWhiteChocMatched = true;
      break;
    case Ele_Marshmallow_Lump:
    case Ele_Marshmallow_Net:
      level->HadMarshmallowMatched = true;
      break;
    default:
      break;
  }
  if (owner == nullptr) return;
  // The magic stone's blast comes with the special effects.
  switch (item->ElementType()) {
    case Ele_MailBox:
      if (MailBoxControl* control = owner->getMailBoxControl()) control->checkMailBoxClose();
      break;
    case Ele_DogFood:
      if (DogFoodControl* control = owner->getDogFoodControl()) control->checkDogFoodDispear();
      break;
    case Ele_GemPouch:
      if (GemPouchControl* control = owner->getGemPouchControl()) control->happenGemPouchMatch(item);
      break;
    case Ele_UFOLauncher:
      if (UFOLauncherControl* control = owner->getUFOLauncherControl()) control->checkUFOLauncherDispear();
      break;
    case Ele_Soil:
      if (SoilControl* control = owner->getSoilControl()) control->happenSoilMatch(item);
      break;
    case Ele_Fireworks:
      if (FireworksControl* control = owner->getFireworksControl()) control->happenFireworksMatch(item);
      break;
    case Ele_Bush:
      if (BushControl* control = owner->getBushControl()) control->happenTargetItemMatch(item);
      break;
    case Ele_ButterPot:
      if (ButterPotControl* control = owner->getButterPotControl()) control->happenTargetItemMatch(item);
      break;
    case Ele_FlowerPot:
      if (FlowerPotControl* control = owner->getFlowerPotControl()) control->happenTargetItemMatch(item);
      break;
    default:
      break;
  }
}

// Strikes one cell with an effect, walking its stack from the top and stopping at the first item
// that counts. The result is what the hit met, not proof that it took damage; null means an
// invalid cell or nothing to meet. matchInfo is a reference because jam in this cell may switch
// attackJam, which the caller can carry to the next cell.
BlockBase* MatchControl::fixedPosHappenEffectMatch(MatchInfoDef& matchInfo, int32_t column, int32_t row,
                                                   bool ignoreDrop) {
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row)) {
    return nullptr;
  }
  setCBMatchTag(column, row, CBMatchTag_HadEffectMatch);
  // Jam comes before the hit, so a blocker is judged as it stood before this hit could weaken or
  // start removing it.
  handleEffectMatchCreateJam(matchInfo, column, row, false);
  const auto& items = level->getCommonItems(column, row);
  const bool modelRM = MatchConfig::Cof_MatchModel == 2;
  for (int32_t order = OrderType_Top; order >= OrderType_Bottom; --order) {
    ItemBase* item = items[static_cast<std::size_t>(order)];
    // With model 2 an item already being matched is looked through and the hit reaches the next
    // one below. In other models it ends the walk and is returned, although it takes no second
    // hit.
    if (item == nullptr || (modelRM && !item->isMatchStateNone())) continue;
    if (!item->IsPieces) {
      // An item that is not a piece shields everything under it, even when this kind of hit does
      // not affect it.
      if (item->itemNeedEffectMatch(matchInfo.matchType)) itemIntoMatchStart(item, matchInfo);
      return item;
    }
    auto* pieces = static_cast<Pieces*>(item);
    // A combining piece, or a falling one unless ignoreDrop is set, does not stop the walk.
    if (pieces->BeInCombining || (!ignoreDrop && !pieces->isDropStateNone())) continue;
    if (pieces->couldMatchByEffect()) tryMakePiecesMatch(pieces, matchInfo);
    return pieces;
  }
  return nullptr;
}

// Lets a hit pick up jam and spread it. A line crossing a jammed cell gains attackJam, and a hit
// that has it leaves jam on tiles without any. For example, with jam at column 2 and tiles to the
// right, a line running right through one matchInfo gains it at 2 and makes jam at 3.
void MatchControl::handleEffectMatchCreateJam(MatchInfoDef& matchInfo, int32_t column, int32_t row,
                                              bool ignoreObstaclePieces) {
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row)) return;
  MatchItem* cell = level->getMatchItemSafe(column, row);
  if (cell == nullptr) return;
  const bool hasJam = cell->isHaveFixedItem(Ele_Jam);
  if (!hasJam && !matchInfo.attackJam) return;
  const bool hasTile = level->isExistTile(column, row);
  const bool drill = matchInfo.matchType == MatchType_Drill;
  const bool line = MatchDefine::IsLineMatchType(matchInfo.matchType);
  if (MatchConfig::Cof_MatchModel == 2) {
    ItemBase* top = level->getHighThanBottomOrderItem(column, row, true);
    // A blocker here stops both the spreading and the picking up, but a hit that already carries
    // jam keeps it for later cells.
    const bool blocked = top != nullptr && top->getBreakJamSpread() && !drill;
    if (hasTile && matchInfo.attackJam && !hasJam) {
      if (!blocked) tryCreateJamAtColumnRow(column, row, false);
    } else if (!matchInfo.attackJam && line && hasJam && !blocked) {
      matchInfo.attackJam = true;
    }
    return;
  }
  if (!drill && cell->isHaveBreakJamSpread(ignoreObstaclePieces)) {
    // Outside model 2 a blocker also takes the jam from a horizontal or vertical line, so the
    // cells beyond it stay clean unless the line crosses jam again. Other kinds keep attackJam.
    if (matchInfo.attackJam &&
        (matchInfo.matchType == MatchType_Horizontal || matchInfo.matchType == MatchType_Vertical)) {
      matchInfo.attackJam = false;
    }
    return;
  }
  if (hasTile && matchInfo.attackJam && !hasJam) {
    tryCreateJamAtColumnRow(column, row, false);
  } else if (!matchInfo.attackJam && line && hasJam) {
    matchInfo.attackJam = true;
  }
}

// With checkCondition false the caller must already have checked the zone, the tile, existing jam
// and blockers, as handleEffectMatchCreateJam does.
void MatchControl::tryCreateJamAtColumnRow(int32_t column, int32_t row, bool checkCondition) {
  // A cell off the board has nowhere to hold jam.
  if (level->getMatchItemSafe(column, row) == nullptr) return;
  if (checkCondition) {
    if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row) ||
        !level->isExistTile(column, row)) {
      return;
    }
    MatchItem* cell = level->getMatchItemSafe(column, row);
    if (cell == nullptr || cell->isHaveFixedItem(Ele_Jam) || cell->isHaveBreakJamSpread(false)) return;
  }
  ItemBase* jam = level->createElementAddToCBAndRecord(column, row, Ele_Jam, 1, 0, 0, 0, 0);
  if (jam == nullptr) return;
  GameDirector* owner = director();
  if (owner != nullptr && owner->getMissionControl() != nullptr) {
    owner->getMissionControl()->completeFixedTypeMission(Mission_Jam, column, row);
  }
  // The list is built on first use and then kept. It is emptied after each post so that the next
  // message names only new jam.
  if (!newCreateJamList) newCreateJamList = std::make_unique<std::vector<ItemJam*>>();
  if (auto* made = dynamic_cast<ItemJam*>(jam)) newCreateJamList->push_back(made);
  MsgFactory::NewMsgCreateJam(newCreateJamList.get())->Post();
  newCreateJamList->clear();
}

// One jammed cell is enough to spread jam over the whole chain: with jam under one of three cells,
// the other two may get it. True means that jam was found, not that any was made.
bool MatchControl::handleNormalMatchCreateJam(std::span<const CoordinateInt> checkPosList) {
  bool anyJam = false;
  for (const CoordinateInt& cell : checkPosList) {
    MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
    if (stack != nullptr && stack->isHaveFixedItem(Ele_Jam)) {
      anyJam = true;
      break;
    }
  }
  if (!anyJam) return false;
  tryCreateJamWithPos(checkPosList);
  return true;
}

// Tests each cell by itself and skips the unfit ones, then posts a single message for the whole
// batch, or none if nothing was made.
void MatchControl::tryCreateJamWithPos(std::span<const CoordinateInt> checkPosList) {
  if (!newCreateJamList) newCreateJamList = std::make_unique<std::vector<ItemJam*>>();
  GameDirector* owner = director();
  for (const CoordinateInt& cell : checkPosList) {
    if (!level->isMatchZoneColumnRow(cell.column, cell.row, true) ||
        !level->isMatchValidAtColumnRow(cell.column, cell.row) ||
        !level->isExistTile(cell.column, cell.row)) {
      continue;
    }
    MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
    if (stack == nullptr || stack->isHaveFixedItem(Ele_Jam) || stack->isHaveBreakJamSpread(false)) continue;
    ItemBase* jam = level->createElementAddToCBAndRecord(cell.column, cell.row, Ele_Jam, 1, 0, 0, 0, 0);
    if (jam == nullptr) continue;
    if (auto* made = dynamic_cast<ItemJam*>(jam)) newCreateJamList->push_back(made);
    if (owner != nullptr && owner->getMissionControl() != nullptr) {
      owner->getMissionControl()->completeFixedTypeMission(Mission_Jam, cell.column, cell.row);
    }
  }
  if (newCreateJamList->empty()) return;
  MsgFactory::NewMsgCreateJam(newCreateJamList.get())->Post();
  newCreateJamList->clear();
}

// Goes straight to the fly, past anything that covers it, and returns it even if the hit had no
// effect.
ItemFly* MatchControl::tryMatchFlyAtColumnRow(int32_t column, int32_t row, MatchInfoDef matchInfo) {
  auto* fly = level->getItemWithType<ItemFly>(column, row, Ele_Fly);
  if (fly == nullptr) return nullptr;
  itemIntoMatchStart(fly, matchInfo);
  return fly;
}

// The pair's hit goes through tryMakePiecesMatch, so a cover may still absorb it.
void MatchControl::piecesIntoMatchOfSwapEffect(Pieces* pieces, EffectSwapEnum effectSwapType) {
  MatchInfoDef matchInfo(MatchType_SwapEffect);
  matchInfo.effectSwapType = effectSwapType;
  tryMakePiecesMatch(pieces, matchInfo);
}

// An item that leaves the board leaves the element index too: most left it when hit to level 0, but
// not every hit path does (fences are hit by their own control).
void MatchControl::removeMatchedItem(ItemBase* item) { level->deleteElement(item, DelFromTypeRecord); }

namespace {

// Whether a timer may still run: true for every value above 0 (and for a positive NaN, which
// updateItemMatchState then leaves alone), by one integer test on the bits.
inline bool mayCountDown(float timer) { return std::bit_cast<int32_t>(timer) > 0; }

// updateItemMatchState would change nothing and answer false: not checked here, or idle with no timer
// to count down. Most slots hold such an item, so the scan answers them here.
inline bool hasNoMatchUpdate(const ItemBase* item) {
  // These tests must mirror updateItemMatchState. A new timer or state handled there has to be
  // tested here too, or idle items would never reach it.
  if (!item->CheckStatusInMatchControl) return true;
  if (item->MatchState() != MatchState_None || item->MatchRecoverState() == MatchRecover_Ing) return false;
  if (!item->IsPieces) return true;
  const auto* pieces = static_cast<const Pieces*>(item);
  return !mayCountDown(pieces->AutoMatchLockTime) && !mayCountDown(pieces->ChainMatchWaitTime) &&
         !pieces->BeInCombining;
}

}  // namespace

// Advances the timers of the match zone by one frame and removes what has finished. The counters
// start again from 0, so they describe this frame alone, and they stay 0 if there is no grid or
// zone.
void MatchControl::updateElementMatchState(float dTime) {
  InMatchingCount = 0;
  InCombiningCount = 0;
  auto updateList = [this, dTime](std::vector<ItemBase*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      ItemBase* item = list[i];
      if (item == nullptr || hasNoMatchUpdate(item) || !updateItemMatchState(item, dTime)) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      // Steps back so that the item that moved into the gap is not skipped. At index 0 the
      // unsigned value wraps round, and the loop's increment brings it back to 0.
      --i;
      removeMatchedItem(item);
    }
  };
  // The match zone's cells that the safe accessors accept, read by index.
  const MatchDataPool::CellSpan span = level->safeMatchZoneSpan();
  MatchItem* stacks = level->cellStacks();
  if (stacks == nullptr || span.empty()) return;
  const auto updateCell = [this, dTime, &updateList](MatchItem* cell) {
    ItemBase** slots = cell->commonOrderItemList.data();
    for (std::size_t order = 0; order < MatchItem::OrderSlotCount; ++order) {
      ItemBase* item = slots[order];
      if (item == nullptr || hasNoMatchUpdate(item) || !updateItemMatchState(item, dTime)) continue;
      // The slot is emptied before the item is deleted, so the cell does not keep a pointer to it.
      slots[order] = nullptr;
      removeMatchedItem(item);
    }
    if (!cell->otherOrderItemList.empty()) updateList(cell->otherOrderItemList);
    if (!cell->pendingItemList.empty()) updateList(cell->pendingItemList);
  };
  // Row after row in one column the cells are consecutive; a span of whole columns is one run.
  const std::ptrdiff_t spanRows = span.row1 - span.row0 + 1;
  // If the zone takes in every row, its columns follow each other without gaps: 9 columns of 9
  // rows become one run of 81 cells. With 7 of 9 rows, each column is a run of 7 and the rest is
  // skipped.
  const bool wholeColumns = spanRows == level->gridRows();
  for (int32_t column = span.column0; column <= span.column1;) {
    MatchItem* cell = stacks + level->spanIndex(column, span.row0);
    const int32_t columns = wholeColumns ? span.column1 - column + 1 : 1;
    MatchItem* const end = cell + spanRows * columns;
    for (; cell != end; ++cell) updateCell(cell);
    column += columns;
  }
}

bool MatchControl::isGiftWaitingToOpen(const ItemBase* item) const {
  // The cheap tests come first, so the list is searched for gifts only.
  if (!item->IsPieces || static_cast<const Pieces*>(item)->EffectType != PiecesEffect_Gift) return false;
  const std::vector<Pieces*>& waiting = level->giftPiecesMatchNoneHandleList;
  return std::find(waiting.begin(), waiting.end(), item) != waiting.end();
}

// Runs one item's timers and answers true only when the caller should take it out of its cell and
// delete it. Combining comes first, then recovery, then matching.
bool MatchControl::updateItemMatchState(ItemBase* item, float dTime) {
  if (item == nullptr || !item->CheckStatusInMatchControl) return false;
  if (item->IsPieces) {
    auto* pieces = static_cast<Pieces*>(item);
    if (pieces->AutoMatchLockTime > 0.0f) pieces->AutoMatchLockTime -= dTime;
    if (pieces->ChainMatchWaitTime > 0.0f) pieces->ChainMatchWaitTime -= dTime;
    if (pieces->BeInCombining) {
      ++InMatchingCount;
      pieces->CombineRemainTime -= dTime;
      if (pieces->CombineRemainTime <= 0.0f) pieces->BeInCombining = false;
      // While a piece combines, its recovery and match timers stand still, including in the frame
      // in which the combining ends.
      return false;
    }
  }
  if (item->MatchRecoverState() == MatchRecover_Ing) {
    item->MatchRecoverTime -= dTime;
    if (item->MatchRecoverTime <= 0.0f) {
      item->setMatchRecoverState(MatchRecover_None);
      if (item->IsPieces) {
        auto* pieces = static_cast<Pieces*>(item);
        // The dice takes the colour drawn when it was hit, and the stored one is cleared so that
        // it is used once.
        if (pieces->EffectType == PiecesEffect_Dice && pieces->DiceChangeType != PiecesType_None) {
          pieces->PiecesType = pieces->DiceChangeType;
          pieces->DiceChangeType = PiecesType_None;
        }
      }
    }
  }
  if (item->MatchState() == MatchState_Matching) {
    ++InMatchingCount;
    item->MatchProcessTime -= dTime;
    // The end of the timer only changes the state; removal waits for the next update. With 0.01
    // left and a frame of 0.016, the item is over in this frame and goes in the next.
    if (item->MatchProcessTime <= 0.0f) item->setMatchState(MatchState_MatchOver);
    return false;
  }
  if (item->MatchState() == MatchState_MatchOver) {
    // An item still counts in the frame that removes it, so InMatchingCount drops one frame later.
    ++InMatchingCount;
    // A hit gift is opened in its cell by the gift control, even when it was hit after that control's
    // update in the last frame.
    return !isGiftWaitingToOpen(item);
  }
  return false;
}

}  // namespace MatchThree
