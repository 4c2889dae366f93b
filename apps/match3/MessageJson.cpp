/*
 * Turns one bus message into one JSON object with its frame, its type and the payload of its
 * class. appendMessageJson writes the envelope and asks classPayload for the rest, which selects a
 * class by message type, confirms it with a cast and calls the payload function generated for that
 * class. Those functions come from the field table, while the cases of the dispatch come from the
 * factory's class table. Each field goes through the put overloads, and the ones for items,
 * chains, swaps and records are defined here. Everything is appended to the caller's string, and
 * nothing is kept between calls.
 */
#include "apps/match3/MessageJson.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCandyCane.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Items/ItemIceCrusher.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemMagnet.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemMushroom.h"
#include "MatchThree/Model/Items/ItemRocketShell.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/Items/ItemSnowCake.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/Items/ItemTeslaCoil.h"
#include "MatchThree/Model/Items/ItemTransBoard.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/Items/ItemVine.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/RecordMission.h"
#include "apps/match3/JsonText.h"
#include "apps/match3/MessageNames.h"

namespace match3app {

using namespace MatchThree;

namespace json {

// IsPieces decides the shape. A piece in column 3, row 4 with type 2, effect 0 and level 1 gives
// {"at":[3,4],"p":[2,0,1]}; another item in that cell with element 7 and level 1 gives
// {"at":[3,4],"e":[7,1]}. Enum values appear as their numbers, so renumbering an enum changes the
// log.
void putItem(std::string& out, const ItemBase* item) {
  if (item == nullptr) {
    out += "null";
    return;
  }
  out += "{\"at\":";
  // Wrapped in a CoordinateInt to reach the overload that writes [column,row], the same spelling
  // as any other cell in the log.
  put(out, CoordinateInt(item->Column, item->Row));
  if (item->IsPieces) {
    // The cast is unchecked and relies on IsPieces being true for Pieces objects alone.
    const auto* pieces = static_cast<const Pieces*>(item);
    out += ",\"p\":[";
    put(out, pieces->PiecesType);
    out += ',';
    put(out, pieces->EffectType);
  } else {
    // Both branches leave their array open after a value, because the level that follows is
    // shared.
    out += ",\"e\":[";
    put(out, item->ElementType());
  }
  out += ',';
  put(out, item->ItemLevel());
  // Closes the array opened in either branch and then the object.
  out += "]}";
}

// Writes a chain with key names chosen here rather than taken from the members, so renaming a
// member of MatchChain leaves these keys as they are. The payload rows further down work the other
// way round: there the member name is the key.
void put(std::string& out, const MatchChain* chain) {
  if (chain == nullptr) {
    out += "null";
    return;
  }
  // The first member of an object is written by hand, since field would put a comma straight after
  // the brace. The other object writers below follow the same pattern.
  out += "{\"colour\":";
  put(out, chain->ChainPiecesType);
  field(out, "creates", chain->CreateEffectType);
  // The pieces keep the order of the list, so equal chains in a different order give different
  // text.
  field(out, "pieces", chain->_piecesList);
  out += '}';
}

// A swap is written as its two positions and the click flag. A null swap becomes null, so the key
// in the surrounding object still has a value and the line stays valid JSON.
void put(std::string& out, const MatchSwap* swap) {
  if (swap == nullptr) {
    out += "null";
    return;
  }
  out += "{\"a\":";
  put(out, swap->posA);
  field(out, "b", swap->posB);
  field(out, "clickMatch", swap->clickMatch);
  out += '}';
}

void put(std::string& out, const MatchTile* tile) {
  if (tile == nullptr) {
    out += "null";
    return;
  }
  // A tile appears as its cell alone, for example [3,4]; nothing of what lies on it reaches the
  // log. The text cannot be told from that of a plain coordinate.
  put(out, CoordinateInt(tile->Column, tile->Row));
}

// Nests two levels: the units list is written through the list handling in JsonText.h and each
// unit through the MissionUnit overload below. That overload is declared in the header, which is
// what lets the list template find it.
void put(std::string& out, const RecordMission* record) {
  if (record == nullptr) {
    out += "null";
    return;
  }
  out += "{\"isPiecesCombine\":";
  put(out, record->isPiecesCombine);
  field(out, "units", record->missionUnitList);
  out += '}';
}

// Taken by reference, so there is no null case here. The four separate column and row members are
// folded into two cells, and the remaining members keep their own names as keys.
void put(std::string& out, const FishFlyInfo& info) {
  out += "{\"uuid\":";
  put(out, info.uuid);
  field(out, "sourceElementType", info.sourceElementType);
  field(out, "sourceElementId", info.sourceElementId);
  field(out, "fishMixType", info.fishMixType);
  field(out, "targetElementType", info.targetElementType);
  field(out, "targetElementId", info.targetElementId);
  field(out, "changeGoalWaitTime", info.changeGoalWaitTime);
  field(out, "attachJam", info.attachJam);
  // A startColumn of 1 and a startRow of 2 become "start":[1,2].
  field(out, "start", CoordinateInt(info.startColumn, info.startRow));
  field(out, "target", CoordinateInt(info.targetColumn, info.targetRow));
  out += '}';
}

// Writes missionType under the shorter key mission and folds column and row into at. Anything that
// reads the log has to look for these keys, not for the member names.
void put(std::string& out, const MissionUnit& unit) {
  out += "{\"mission\":";
  put(out, unit.missionType);
  field(out, "at", CoordinateInt(unit.column, unit.row));
  field(out, "count", unit.count);
  field(out, "option_1", unit.option_1);
  field(out, "option_2", unit.option_2);
  out += '}';
}

// The cell comes first under at, as in the other records here, so a reader can locate any of them
// in the same way. The remaining keys repeat the member names.
void put(std::string& out, const RecordColorMatch& record) {
  out += "{\"at\":";
  put(out, CoordinateInt(record.column, record.row));
  field(out, "piecesID", record.piecesID);
  field(out, "matchUUID", record.matchUUID);
  field(out, "existCoverItem", record.existCoverItem);
  field(out, "delayTime", record.delayTime);
  field(out, "hadHandle", record.hadHandle);
  out += '}';
}

// A score of 60 with order 1 in column 2, row 5 gives {"at":[2,5],"score":60,"order":1}.
void put(std::string& out, const RecordScore& record) {
  out += "{\"at\":";
  put(out, CoordinateInt(record.column, record.row));
  field(out, "score", record.score);
  field(out, "order", record.order);
  out += '}';
}

// Holds the ids and the positions of both pieces side by side, so the entry can be read without
// looking up the items themselves.
void put(std::string& out, const SwapPiecesInfo& info) {
  out += "{\"piecesAID\":";
  put(out, info.piecesAID);
  field(out, "piecesBID", info.piecesBID);
  field(out, "piecesAPos", info.piecesAPos);
  field(out, "piecesBPos", info.piecesBPos);
  out += '}';
}

}  // namespace json

namespace {

// Calls macro(x) for every further argument.
#define M3_PARENS ()
// The preprocessor does not expand a macro inside its own expansion, so the loop advances only
// when its output is scanned again. Each of the three upper levels calls the next one four times,
// which makes 4 * 4 * 4 = 64 innermost calls and at least as many scans. The longest row of the
// table, MsgBombWithLineMatch, has 17 fields. A list too long for the scans would leave a stray
// M3_FOR_EACH_AGAIN in the code and fail to compile.
#define M3_EXPAND(...) M3_EXPAND3(M3_EXPAND3(M3_EXPAND3(M3_EXPAND3(__VA_ARGS__))))
#define M3_EXPAND3(...) M3_EXPAND2(M3_EXPAND2(M3_EXPAND2(M3_EXPAND2(__VA_ARGS__))))
#define M3_EXPAND2(...) M3_EXPAND1(M3_EXPAND1(M3_EXPAND1(M3_EXPAND1(__VA_ARGS__))))
// Returns its arguments unchanged; the extra scan is its whole purpose.
#define M3_EXPAND1(...) __VA_ARGS__
// __VA_OPT__ drops the whole body for an empty list, so a row without fields yields an empty
// function instead of a malformed step.
#define M3_FOR_EACH(macro, ...) __VA_OPT__(M3_EXPAND(M3_FOR_EACH_STEP(macro, __VA_ARGS__)))
// Handles one argument and defers the rest. For a, b the first scan leaves macro(a)
// M3_FOR_EACH_AGAIN () (macro, b), where the parentheses from M3_PARENS arrive too late for a call
// in that scan. The next scan turns this into M3_FOR_EACH_STEP(macro, b), which gives macro(b) and
// stops because nothing is left for __VA_OPT__.
#define M3_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(M3_FOR_EACH_AGAIN M3_PARENS(macro, __VA_ARGS__))
// The detour through this name is needed because M3_FOR_EACH_STEP written directly inside its own
// body would be blocked from expanding for good.
#define M3_FOR_EACH_AGAIN() M3_FOR_EACH_STEP

// The member name serves as both key and value: posX expands to json::field(out, "posX",
// msg.posX). Renaming a member therefore renames its key in the log. The names out and msg must
// match the parameters of the function generated below.
#define M3_PAYLOAD_FIELD(name) json::field(out, #name, msg.name);
// Defines one overload of payload per class, with one field call for each listed member. The order
// in the row is the order of the keys in the log, so moving a name within a row changes the bytes
// of every such line.
#define M3_PAYLOAD(Class, ...) \
  void payload(std::string& out, const Class& msg) { M3_FOR_EACH(M3_PAYLOAD_FIELD, __VA_ARGS__) }

// Every message class with the fields it carries. The dispatch below names each class of the factory's
// table, so a class added there without a row here does not compile.
#define M3_PAYLOAD_TABLE(X)                                                                                \
  X(MsgSwapPieces, piecesA, piecesB, posA, posB, swapBack, swapWithEmptyTile, swapColorWithNormalEffect,   \
    forceSwap, samePiecesType)                                                                             \
  X(MsgNormalMatchChain, normalMatchList)                                                                  \
  X(MsgItemDrop, itemDropList)                                                                             \
  X(MsgPiecesMatch, matchedPieces, matchType)                                                              \
  X(MsgFishStartFly, fishList, fishRoundMatchPosList)                                                      \
  X(MsgFishChangeGoal, fishFlyInfo)                                                                        \
  X(MsgFishGoalChangePos, fishFlyInfo)                                                                     \
  X(MsgFishExplode, fishFlyInfo)                                                                           \
  X(MsgHorizontalMatch, centerColumn, centerRow, left_id, right_id)                                        \
  X(MsgVerticalMatch, centerColumn, centerRow, top_id, bottom_id)                                          \
  X(MsgBombMatch, centerColumn, centerRow)                                                                 \
  X(MsgColorMatch, colorPieces, targetPiecesType, willMatchRecordList)                                     \
  X(MsgColorMatchInProcess, pieces, beCovered, colorPiecesID, isTheLastOne)                                \
  X(MsgColorMatchEnd, colorPiecesID, targetPiecesIDList)                                                   \
  X(MsgColorMatchLaunch, colorPieces)                                                                      \
  X(MsgColorMatchJoinEmit, pieces, colorPiecesID)                                                          \
  X(MsgColorMatchJoinReach, pieces, beCovered, colorPiecesID)                                              \
  X(MsgColorMatchJoinOver, joinNum, colorPiecesID)                                                         \
  X(MsgColorMatchOver, colorPiecesID, targetPiecesIDList)                                                  \
  X(MsgLineWithLineMatch, piecesA, piecesB, centerColumn, centerRow, left_id, right_id, top_id, bottom_id) \
  X(MsgFishWithLineMatch, fishPieces, linePieces, matchStep)                                               \
  X(MsgFishWithFishMatch, fishPiecesA, fishPiecesB, matchStep)                                             \
  X(MsgFishWithBombMatch, fishPieces, bombPieces, matchStep)                                               \
  X(MsgBombWithLineMatch, bombPieces, linePieces, centerPieces, centerColumn, centerRow, left_1_id,        \
    left_2_id, left_3_id, right_1_id, right_2_id, right_3_id, top_1_id, top_2_id, top_3_id, bottom_1_id,   \
    bottom_2_id, bottom_3_id)                                                                              \
  X(MsgBombWithBombMatch, piecesA, piecesB, centerColumn, centerRow, bombMatchList)                        \
  X(MsgColorWithNormalEffectMatch, colorPieces, effectPieces, targetPiecesType, piecesRecordList)          \
  X(MsgColorWithNormalEffectMatchInProcess, pieces, willAutoMatch, colorPiecesID, isTheLastOne)            \
  X(MsgColorWithEffectMatchLaunch, colorPieces, effectPieces)                                              \
  X(MsgColorWithEffectMatchJoinEmit, pieces, colorPiecesID)                                                \
  X(MsgColorWithEffectMatchJoinReach, pieces, willAutoMatch, colorPiecesID)                                \
  X(MsgColorWithEffectMatchJoinOver, joinNum, colorPiecesID, swapEffectPieces)                             \
  X(MsgColorWithEffectMatchOver, colorPiecesID)                                                            \
  X(MsgColorWithColorMatch, piecesA, piecesB, stage)                                                       \
  X(MsgItemMatch, matchItem, matchType)                                                                    \
  X(MsgStepToEffect, toPieces, remainStep)                                                                 \
  X(MsgChameleonEffect, chameleonList)                                                                     \
  X(MsgShuffle, shuffleList, useItem)                                                                      \
  X(MsgRandomChangeToEffectPieces, effectPiecesList)                                                       \
  X(MsgScoreUpdate, currentScore, recordList)                                                              \
  X(MsgMissionUpdate, recordList)                                                                          \
  X(MsgStatisticUpdate, statisticList)                                                                     \
  X(MsgChocolateSpread, sourceItem, beCoveredPieces, newChocolate)                                         \
  X(MsgChocolateGrow, itemChocolate)                                                                       \
  X(MsgMarshmallowSpread, sourceItem, newMarshmallow)                                                      \
  X(MsgMarshmallowGrow, marshmallow)                                                                       \
  X(MsgItemMove, needMoveItemList)                                                                         \
  X(MsgItemFlyJump, flyJumpList)                                                                           \
  X(MsgItemFlyBreakDown, breakDownFly, newCreateFly)                                                       \
  X(MsgItemEggMatch, itemEgg, level)                                                                       \
  X(MsgItemEggBrood, itemEgg, replaceList)                                                                 \
  X(MsgCollectionCreate, itemList, targetItem)                                                             \
  X(MsgItemTransBoard, fromTransBoard, toTransBoard, transItemList)                                        \
  X(MsgGiftPiecesMatch, newCreateList)                                                                     \
  X(MsgJellyCakeBombStart, realityJellyCake, otherJellyCakeList)                                           \
  X(MsgJellyBombBombStart, realityJellyBomb, otherJellyBombList)                                           \
  X(MsgDynamiteBoxBombStart, targetItem)                                                                   \
  X(MsgMagicStoneBombStart, magicStone, willMatchList)                                                     \
  X(MsgMagicBoxStrikeMatch, magicBox, targetPosList)                                                       \
  X(MsgCreateJam, newCreateJamList)                                                                        \
  X(MsgSkillVineHandle, createdVineList, success)                                                          \
  X(MsgSkillSnowUpgrade, success, upgradeSnowList, deletePiecesList)                                       \
  X(MsgSkillChocolateCreate, success, createdChocoalteList, deletePiecesList)                              \
  X(MsgSkillColourStoneCreate, success, createdColourStoneList, deletePiecesList)                          \
  X(MsgSkillMushroomUpgrade, success, upgradeMushroomList)                                                 \
  X(MsgSkillHardStoneUpgrade, success, upgradeHardStoneList)                                               \
  X(MsgSkillCollectionSwap, success, swapPiecesInfoList)                                                   \
  X(MsgSkillIceBrickUpgrade, success, upgradeIceBrickList)                                                 \
  X(MsgSkillHoneyUpgrade, success, upgradeHoneyList)                                                       \
  X(MsgSkillStealPieces, success, stealPiecesList)                                                         \
  X(MsgSkillRepairFence, success, repairedFenceList)                                                       \
  X(MsgSkillFreezeEgg, success, freezeEggList)                                                             \
  X(MsgRestoreFreezeEgg, restoreEggList)                                                                   \
  X(MsgSkillLampUpgrade, success, upgradeLampList)                                                         \
  X(MsgSkillJamWipeOff, success, jamWipeOffList, centerPos)                                                \
  X(MsgSkillCreateHorVerEffect, success, changeToEffectPiecesList)                                         \
  X(MsgSkillCreateBombEffect, success, changeToEffectPiecesList)                                           \
  X(MsgSkillCreateColorEffect, success, changeToEffectPiecesList)                                          \
  X(MsgSkillCreateBombLineEffect, success, changeToEffectPiecesList)                                       \
  X(MsgSkillCreateFishEffect, success, changeToEffectPiecesList)                                           \
  X(MsgUpdateSkillProgress, progress, collectPiecesCount)                                                  \
  X(MsgStrikeLuanchRocketShell, rocketShell)                                                               \
  X(MsgBlackCandyMatch, blackCandyMatchList)                                                               \
  X(MsgLampAutoUpgrade, itemLampUpgradeList)                                                               \
  X(MsgMushroomWholeMatch, itemMushroomList)                                                               \
  X(MsgBalloonBombMatch, posX, posY)                                                                       \
  X(MsgSwapTipsInfo, matchSwap, matchChain)                                                                \
  X(MsgMoveLineTipsInfo, matchTile, movableItem)                                                           \
  X(MsgEncourageMatchCombo, maxBonus)                                                                      \
  X(MsgGameStateChange, lastState, nowState)                                                               \
  X(MsgGameOver, victory, getStar, finalScore, useStep, remainStepCompleteMission, notGetOneStarScore,     \
    remainEffectTypeList)                                                                                  \
  X(MsgMatchPosHighLight, column, row, matchType)                                                          \
  X(MsgPiecesSwapBeObstruct, targetPieces, moveDirection)                                                  \
  X(MsgStepConsume, consumeStep, totalConsumeStep, remainStep)                                             \
  X(MsgLineMatchBroken, matchId, column, row)                                                              \
  X(MsgChessboardFocusChange, nextColumn, nextRow, focusIndex, moveDuration)                               \
  X(MsgCatAppear, itemCat, itemCatNest)                                                                    \
  X(MsgMailBoxClose, itemList)                                                                             \
  X(MsgDogFoodEliminate, itemList)                                                                         \
  X(MsgUFOLauncherEliminate, itemList)                                                                     \
  X(MsgCupHolderBroken, groupID)                                                                           \
  X(MsgIceCrusherWork, itemIceCrusher)                                                                     \
  X(MsgMetalTubeWork, itemMetalTube)                                                                       \
  X(MsgTransmitStart, itemTransmitIn, itemTransmitOut)                                                     \
  X(MsgDropCollectOccur, itemCollectionHole)                                                               \
  X(MsgGopherAutoUpgrade, itemList)                                                                        \
  X(MsgLanternAutoUpgrade, itemList)                                                                       \
  X(MsgBowtieAutoChange, itemList)                                                                         \
  X(MsgSlotMachineAutoChange, itemList)                                                                    \
  X(MsgItemBreakOver, itemList, elementType, breakItemId)                                                  \
  X(MsgBushBreak, itemList, targetPos)                                                                     \
  X(MsgFlowerPotBreak, itemList, targetItem)                                                               \
  X(MsgButterPotBreak, itemList, targetItem)                                                               \
  X(MsgSeedBoxSpread, itemList, targetItem)                                                                \
  X(MsgSeedBoxClose, itemList)                                                                             \
  X(MsgCauldronSpread, itemList, targetItem)                                                               \
  X(MsgCauldronClose, itemList)                                                                            \
  X(MsgMagicHatSpread, itemList, targetItem)                                                               \
  X(MsgMagicHatClose, itemList)                                                                            \
  X(MsgGemPouchBreak, targetItem, targetPos)                                                               \
  X(MsgLightBulbChangeColor, itemList)                                                                     \
  X(MsgPenguinCreate, itemList, targetItem)                                                                \
  X(MsgFrogJump, itemList)                                                                                 \
  X(MsgGummyMakerSpread, itemList, targetItem)                                                             \
  X(MsgGummyPackageSpread, itemList, targetItem)                                                           \
  X(MsgSlotMachineSpread, itemList, targetItem)                                                            \
  X(MsgCandyCaneMachineSpread, itemList, targetItem)                                                       \
  X(MsgNewMushroomSpread, itemList, targetItem)                                                            \
  X(MsgMagnetAttractMove, itemMagnet, targetPos, targetDirectionType)                                      \
  X(MsgConveyorBeltJamBroken, groupID)                                                                     \
  X(MsgConveyorBeltJamRun, fromConveyorBeltJam, toConveyorBeltJam, conveyItem)                             \
  X(MsgFireworksLaunch, launchItem, remainingLaunchCount, flyInfo)                                         \
  X(MsgTeslaCoilConnect, rootTeslaCoil, sourceItem, targetItem, immediately)                               \
  X(MsgTeslaCoilDisconnect, rootTeslaCoil, sourceItem, targetItem)                                         \
  X(MsgTeslaCoilBlast, targetItem)                                                                         \
  X(MsgCandyCaneShorten, rootCandyCane, brokenCandyCane)                                                   \
  X(MsgProfitItemTakeEffect, doubleFishEnable, addStepNum, putInfoName, targetPiecesList)                  \
  X(MsgCustomMarkCollect, collectType, collectMarkPiecesList, isPiecesCombine, piecesCombineTargetPos)

#define M3_PAYLOAD_ROW(Class, ...) M3_PAYLOAD(Class, __VA_ARGS__)
// Expands to the payload functions themselves. They must stand before classPayload, whose
// generated cases call them by overload on the exact message class.
M3_PAYLOAD_TABLE(M3_PAYLOAD_ROW)
#undef M3_PAYLOAD_ROW

// Writes the payload of the message's own class; false when the object is not of a class of the table
// (a plain message).
bool classPayload(std::string& out, MsgDispatchType type, const MsgBase* msg) {
  switch (type) {
// Event and Builder go unused, but the factory's table passes three columns to whatever macro it
// is given. The cast is needed because a message can carry this type and still be a plain MsgBase;
// it then returns false with nothing written, which leaves the caller free to add the id.
#define M3_PAYLOAD_CASE(Class, Event, Builder)                 \
  case Class::kMsgType:                                        \
    if (const auto* typed = dynamic_cast<const Class*>(msg)) { \
      payload(out, *typed);                                    \
      return true;                                             \
    }                                                          \
    return false;
    // Gives one case for each class of the factory's table. Two classes with the same kMsgType
    // would be duplicate case labels and fail to compile.
    M3_MSG_CLASS_TABLE(M3_PAYLOAD_CASE)
#undef M3_PAYLOAD_CASE
    default:
      // Types without a class in the table end here, and the caller falls back to the plain form.
      return false;
  }
}

}  // namespace

// Appends one object without a line break; the listener in GameRun.cpp adds that. A plain message
// in frame 12 whose type has no name and the number 40, carrying the value 7, gives
// {"f":12,"t":40,"id":7}. The values are read during the call, so the line shows the items as they
// were when the message arrived.
void appendMessageJson(std::string& out, int64_t frame, MsgDispatchType type, const MsgBase* msg) {
  out += "{\"f\":";
  json::put(out, frame);
  out += ",\"t\":";
  // A type without a name is written as its number, so a reader of the log must accept both a
  // string and a number under t.
  if (const char* name = messageTypeName(type)) {
    json::put(out, std::string(name));
  } else {
    json::put(out, static_cast<int32_t>(type));
  }
  // The order of the tests matters. The null check guards the later read of CommonData, and
  // classPayload writes the fields itself as a side effect of being tested. When it returns true
  // the id is skipped, even if CommonData is set; when it returns false it has written nothing, so
  // the id never follows half a payload. A null message, or a plain one without CommonData, leaves
  // just f and t.
  if (msg != nullptr && !classPayload(out, type, msg) && msg->CommonData.has_value()) {
    json::field(out, "id", *msg->CommonData);
  }
  out += '}';
}

}  // namespace match3app
