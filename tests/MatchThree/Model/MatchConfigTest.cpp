/*
 * Checks how YAML text is loaded into the static fields of MatchConfig. A table of scalar keys,
 * with the field and default of each, serves both sides: ConfigText writes a complete text from
 * it, and the tests read the same fields back after the load. Tests of refused texts load or keep
 * a known state, take a Snapshot, break one thing, expect a ConfigError and compare again, because
 * a failed load must change nothing. The fields are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

using Field = std::variant<int32_t*, float*, bool*>;
using Value = std::variant<int32_t, float, bool>;

// One scalar key, its field and its built-in default, listed apart from the loader's own table so that a
// key paired with the wrong field, or a wrong default, shows up here.
struct KeyRow {
  // The type T is deduced from the field pointer alone, because type_identity_t keeps the default
  // out of deduction. The default is converted to the field's type, so field and fallback hold
  // matching variant alternatives. This matters because two variants with different alternatives
  // never compare equal, even for 1 and 1.0f.
  template <class T>
  KeyRow(const char* k, T* f, std::type_identity_t<T> d) : key(k), field(f), fallback(d) {}
  std::string key;
  Field field;
  Value fallback;
};

// The table is built on the first call and shared from then on. It holds addresses of the static
// fields, so reading through a row gives the current value, not the one at building time. The row
// order also decides the order of keys in ConfigText and the numbers given out by distinctValues.
const std::vector<KeyRow>& keyRows() {
  static const std::vector<KeyRow> rows = {
      {"Option_DropModel", &MatchConfig::Cof_DropModel, 2},
      {"Option_SwapInMatching", &MatchConfig::Cof_SwapInMatching, 2},
      {"Option_EffectWithColor", &MatchConfig::Cof_EffectWithColor, 2},
      {"Option_MatchSquare", &MatchConfig::Cof_MatchSquare, 2},
      {"Option_MatchModel", &MatchConfig::Cof_MatchModel, 1},
      {"Option_MustSolutionGameStart", &MatchConfig::Cof_MustSolutionGameStart, 2},
      {"Option_MaxColorWhenComplete", &MatchConfig::Cof_MaxColorWhenComplete, 2},
      {"Option_NormalMatchWaitDrop", &MatchConfig::Cof_NormalMatchWaitDrop, true},
      {"Option_ColorEffectMatchCombineEnable", &MatchConfig::Cof_ColorEffectMatchCombineEnable, true},
      {"Option_ColorMatchModel", &MatchConfig::Cof_ColorMatchModel, 1},
      {"Option_ColorEffectMatchForbidTargetBeMatch", &MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch,
       true},
      {"Option_ColorWithNormalEffectBreakWithTopEle", &MatchConfig::Cof_ColorWithNormalEffectBreakWithTopEle,
       true},
      {"Option_FenceMatchEnable", &MatchConfig::Cof_FenceMatchEnable, true},
      {"Option_FenceBreakNormalRoundMatch", &MatchConfig::Cof_FenceBreakNormalRoundMatch, true},
      {"Option_BlackCandyMatchMode", &MatchConfig::Cof_BlackCandyMatchMode, 1},
      {"Option_HoneyBearClearWhenComplete", &MatchConfig::Cof_HoneyBearClearWhenComplete, true},
      {"Option_IceBearCollectImmediately", &MatchConfig::Cof_IceBearCollectImmediately, true},
      {"Option_JellyBombTriggerImmediately", &MatchConfig::Cof_JellyBombTriggerImmediately, false},
      {"Option_MushroomCollectImmediately", &MatchConfig::Cof_MushroomCollectImmediately, false},
      {"Option_SwapWithEmptyPosEnable", &MatchConfig::Cof_SwapWithEmptyPosEnable, false},
      {"Option_EggBroodImmediately", &MatchConfig::Cof_EggBroodImmediately, false},
      {"Option_ObstacleControl", &MatchConfig::Cof_ObstacleControl, 1},
      {"Option_ChameleonType", &MatchConfig::Cof_ChameleonType, 2},
      {"Option_VerticalMatchUnlock", &MatchConfig::Cof_VerticalMatchUnlockType, 1},
      {"Option_BombMatchHandleType", &MatchConfig::Cof_BombMatchHandleType, 0},
      {"Option_BombPropMatchHandleType", &MatchConfig::Cof_BombPropMatchHandleType, 1},
      {"Option_BombWithBombHandleType", &MatchConfig::Cof_BombWithBombHandleType, 0},
      {"Option_CrossMatchBreakEnable", &MatchConfig::Cof_CrossMatchBreakEnable, false},
      {"Option_NeedCombineProcess", &MatchConfig::Cof_NeedCombineProcess, true},
      {"Option_EnhanceColourEffectRoundMatch", &MatchConfig::Cof_EnhanceColourEffectRoundMatch, true},
      {"Option_StepToEffectHorizontal", &MatchConfig::Cof_StepToEffectHorizontal, 5},
      {"Option_StepToEffectVertical", &MatchConfig::Cof_StepToEffectVertical, 5},
      {"Option_StepToEffectBomb", &MatchConfig::Cof_StepToEffectBomb, 10},
      {"Option_StepToEffectFish", &MatchConfig::Cof_StepToEffectFish, 10},
      {"Base_SlantDropSpeed", &MatchConfig::Cof_SlantDropSpeed, 3.32f},
      {"Base_SlantDropGapWithNeighbor", &MatchConfig::Cof_SlantDropGapWithNeighbor, 0.1704f},
      {"Base_TransDropSpeedStart", &MatchConfig::Cof_TransDropSpeedStart, 0.0284f},
      {"Base_VerticalDropSpeedStart", &MatchConfig::Cof_VerticalDropSpeedStart, 0.049f},
      {"Base_VerticalDropSpeedUp", &MatchConfig::Cof_VerticalDropSpeedUp, 0.284f},
      {"Base_VerticalDropMaxSpeed", &MatchConfig::Cof_VerticalDropMaxSpeed, 0.1775f},
      {"Base_TileWidth", &MatchConfig::Cof_TileWidth, 0.71f},
      {"Base_TileHeight", &MatchConfig::Cof_TileHeight, 0.71f},
      {"Base_ColumnNum", &MatchConfig::Cof_ColumnNum, 0},
      {"Base_RowNum", &MatchConfig::Cof_RowNum, 0},
      {"Time_CompleteMissionDefault", &MatchConfig::Cof_CompleteMissionDefault, 0.2f},
      {"Time_AutoMatchTimeGap", &MatchConfig::Cof_AutoMatchTimeGap, 0.256f},
      {"Time_StepToEffectOverWait", &MatchConfig::Cof_Time_StepToEffectOverWait, 0.8f},
      {"Time_DropOverDelay", &MatchConfig::Cof_Time_DropOverDelay, 0.2f},
      {"Time_DelayIntoAllComplete", &MatchConfig::Cof_Time_DelayIntoAllComplete, 0.2f},
      {"Time_HoneyAutoMatchDelay", &MatchConfig::Cof_Time_HoneyAutoMatchDelay, 0.0f},
      {"Time_SwapPieces", &MatchConfig::Cof_SwapPiecesTime, 0.3f},
      {"Time_SwapBackPieces", &MatchConfig::Cof_SwapBackPiecesTime, 0.4f},
      {"Time_ForceSwap", &MatchConfig::Cof_ForceSwapTime, 0.3f},
      {"Time_ShuffleWait", &MatchConfig::Cof_ShuffleWaitTime, 0.5f},
      {"Time_UseItemShuffleWait", &MatchConfig::Cof_UseItemShuffleWaitTime, 5.5f},
      {"Time_RandomChangeToEffect", &MatchConfig::Cof_RandomChangeToEffectWaitTime, 1.0f},
      {"Time_PiecesMatchNeed", &MatchConfig::Cof_PiecesMatchNeedTime, 0.2f},
      {"Time_PiecesCombine", &MatchConfig::Cof_PiecesCombineTime, 0.28f},
      {"Time_FishRoundWaitTime", &MatchConfig::Cof_FishRoundWaitTime, 0.016f},
      {"Time_FishRoundLockFill", &MatchConfig::Cof_FishRoundLockFillTime, 0.2f},
      {"Time_FishFlyWaitTime", &MatchConfig::Cof_FishFlyWaitTime, 0.6f},
      {"Time_FishChangeGoalWait", &MatchConfig::Cof_FishChangeGoalWaitTime, 0.24f},
      {"Time_HorizontalMatchWait_1", &MatchConfig::Cof_HorizontalMatchWaitTime_1, 0.033f},
      {"Time_HorizontalMatchWait_2", &MatchConfig::Cof_HorizontalMatchWaitTime_2, 0.2f},
      {"Time_HorizontalMatchGap", &MatchConfig::Cof_HorizontalMatchGapTime, 0.01f},
      {"Time_VerticalMatchWait_1", &MatchConfig::Cof_VerticalMatchWaitTime_1, 0.033f},
      {"Time_VerticalMatchWait_2", &MatchConfig::Cof_VerticalMatchWaitTime_2, 0.0f},
      {"Time_VerticalMatchGap", &MatchConfig::Cof_VerticalMatchGapTime, 0.01f},
      {"Time_BombMatchWait_1", &MatchConfig::Cof_BombMatchWaitTime_1, 0.06f},
      {"Time_BombMatchWait_2", &MatchConfig::Cof_BombMatchWaitTime_2, 0.3f},
      {"Time_BombMatchGap", &MatchConfig::Cof_BombMatchGapTime, 0.033f},
      {"Time_BombPropMatchWait_1", &MatchConfig::Cof_BombPropMatchWaitTime_1, 0.0f},
      {"Time_BombPropMatchWait_2", &MatchConfig::Cof_BombPropMatchWaitTime_2, 0.2f},
      {"Time_BombPropMatchGap", &MatchConfig::Cof_BombPropMatchGapTime, 0.0f},
      {"Time_LineWithLineWait_1", &MatchConfig::Cof_LineWithLineWaitTime_1, 0.0f},
      {"Time_BombWithLineCenterBombWait", &MatchConfig::Cof_BombWithLineCenterBombWaitTime, 0.0f},
      {"Time_BombWithLineWait_1", &MatchConfig::Cof_BombWithLineWaitTime_1, 0.0f},
      {"Time_BombWithLineWait_2", &MatchConfig::Cof_BombWithLineWaitTime_2, 0.0f},
      {"Time_BombWithBombWait_1", &MatchConfig::Cof_BombWithBombWaitTime_1, 0.06f},
      {"Time_BombWithBombWait_2", &MatchConfig::Cof_BombWithBombWaitTime_2, 0.3f},
      {"Time_BombWithBombGap", &MatchConfig::Cof_BombWithBombGapTime, 0.03f},
      {"Time_FishWithLineWait_1", &MatchConfig::Cof_FishWithLineWaitTime_1, 0.44f},
      {"Time_FishWithFishWait_1", &MatchConfig::Cof_FishWithFishWaitTime_1, 0.44f},
      {"Time_FishWithBombWait_1", &MatchConfig::Cof_FishWithBombWaitTime_1, 0.44f},
      {"Time_FishWithFishFly", &MatchConfig::Cof_FishWithFishFlyTime, 0.6f},
      {"Time_EffectColorWithEffectEachWait", &MatchConfig::Cof_EffectColorWithEffectEachWaitTime, 0.0f},
      {"Time_EffectColorWithEffectWait_1", &MatchConfig::Cof_EffectColorWithEffectWaitTime_1, 0.0f},
      {"Time_EffectColorWithEffectWait_2", &MatchConfig::Cof_EffectColorWithEffectWaitTime_2, 1.0f},
      {"Time_ColorEffectMatchEachWait", &MatchConfig::Cof_ColorEffectMatchEachWaitTime, 0.0f},
      {"Time_ColorEffectMatchWait_1", &MatchConfig::Cof_ColorEffectMatchWaitTime_1, 0.0f},
      {"Time_ColorEffectMatchWait_2", &MatchConfig::Cof_ColorEffectMatchWaitTime_2, 0.0f},
      {"Time_ColorMatchLaunchToEmitDelay", &MatchConfig::Cof_ColorMatchLaunchToEmitDelay, 0.25f},
      {"Time_ColorMatchEmitInterval", &MatchConfig::Cof_ColorMatchEmitInterval, 0.08f},
      {"Time_ColorMatchEmitFlyTime", &MatchConfig::Cof_ColorMatchEmitFlyTime, 0.16f},
      {"Time_ColorMatchEmitOverToBurstDelay", &MatchConfig::Cof_ColorMatchEmitOverToBurstDelay, 0.48f},
      {"Time_ColorMatchBurstToAutoStartDelay", &MatchConfig::Cof_ColorMatchBurstToAutoStartDelay, 0.192f},
      {"Time_ColorWithColorMatchGap", &MatchConfig::Cof_ColorWithColorMatchGapTime, 0.032f},
      {"Time_ColorWithColorMatchWait", &MatchConfig::Cof_ColorWithColorMatchWaitTime, 0.5f},
      {"Time_SuperColorWithColorSecondWait", &MatchConfig::Cof_SuperColorWithColorSecondWaitTime, 0.5f},
      {"Time_ColorWithColorMatch", &MatchConfig::Cof_ColorWithColorMatchTime, 0.6f},
      {"Time_UsePropRandomMatchWait", &MatchConfig::Cof_UsePropRandomMatchWaitTime, 0.0f},
      {"Time_UsePropCrossMatchWait", &MatchConfig::Cof_UsePropCrossMatchWaitTime, 0.0f},
      {"Time_UsePropBombMatchWait", &MatchConfig::Cof_UsePropBombMatchWaitTime, 0.0f},
      {"Time_UsePropSingleMatchWait", &MatchConfig::Cof_UsePropSingleMatchWaitTime, 0.0f},
      {"Time_UsePropHorMatchWait", &MatchConfig::Cof_UsePropHorMatchWaitTime, 0.0f},
      {"Time_UsePropVerMatchWait", &MatchConfig::Cof_UsePropVerMatchWaitTime, 0.0f},
      {"Time_ShowAllComplete", &MatchConfig::Cof_ShowAllCompleteTime, 1.0f},
      {"Time_StepToEffectGap", &MatchConfig::Cof_StepToEffectGapTime, 0.2f},
      {"Time_StepToEffectFly", &MatchConfig::Cof_StepToEffectFlyTime, 0.5f},
      {"Time_MoveLineTipsGapTime", &MatchConfig::Cof_MoveLineTipsGapTime, 0.048f},
      {"Time_FlyJumpWait", &MatchConfig::Cof_FlyJumpWaitTime, 0.25f},
      {"Time_FlyBreakDown", &MatchConfig::Cof_Time_FlyBreakDown, 0.36f},
      {"Time_TransBoardWait", &MatchConfig::Cof_TransBoardWaitTime, 0.8f},
      {"Time_JellyCakeBombMatchWait", &MatchConfig::Cof_JellyCakeBombMatchWaitTime, 1.0f},
      {"Time_JellyCakeBombMatchGap", &MatchConfig::Cof_JellyCakeBombMatchGapTime, 0.032f},
      {"Time_DynamiteBoxMatchWait", &MatchConfig::Cof_DynamiteBoxMatchWaitTime, 1.0f},
      {"Time_DynamiteBoxMatchGap", &MatchConfig::Cof_DynamiteBoxMatchGapTime, 0.032f},
      {"Time_MagicStoneMatchWait", &MatchConfig::Cof_MagicStoneMatchWaitTime, 0.4f},
      {"Time_MagicStoneBombGap", &MatchConfig::Cof_MagicStoneBombGapTime, 1.0f},
      {"Time_MagicBoxWaitStrike", &MatchConfig::Cof_MagicBoxWaitStrikeTime, 0.1f},
      {"Time_MagicBoxHandleMatch", &MatchConfig::Cof_MagicBoxHandleMatchTime, 0.6f},
      {"Time_MagicBoxRecover", &MatchConfig::Cof_MagicBoxRecoverTime, 0.4f},
      {"Time_EggBroodWait", &MatchConfig::Cof_EggBroodWaitTime, 0.8f},
      {"Time_RocketShellWaitLuanch", &MatchConfig::Cof_RocketShellWaitLuanchTime, 0.1f},
      {"Time_RocketShellRecover", &MatchConfig::Cof_RocketShellRecoverTime, 0.5f},
      {"Time_RocketGapEachSpread", &MatchConfig::Cof_RocketGapTimeEachSpread, 0.04f},
      {"Time_SoilExplodeGap", &MatchConfig::Cof_SoilExplodeGapTime, 0.1f},
      {"Time_MatchItemCommon", &MatchConfig::Cof_MatchTime_Common, 0.15f},
      {"Time_MatchItemIceCake", &MatchConfig::Cof_MatchTime_ItemIceCake, 0.25f},
      {"Time_MatchItemSnowCake", &MatchConfig::Cof_MatchTime_ItemSnowCake, 0.25f},
      {"Time_MatchItemLamp", &MatchConfig::Cof_MatchTime_ItemLamp, 0.25f},
      {"Time_MatchItemChocolate", &MatchConfig::Cof_MatchTime_ItemChocolate, 0.25f},
      {"Time_MatchItemColourStone", &MatchConfig::Cof_MatchTime_ItemColourStone, 0.25f},
      {"Time_MatchItemIceBrick", &MatchConfig::Cof_MatchTime_ItemIceBrick, 0.25f},
      {"Time_MatchItemBlackCandy", &MatchConfig::Cof_MatchTime_ItemBlackCandy, 0.25f},
      {"Time_MatchItemBlackCandyGap", &MatchConfig::Cof_MatchTime_ItemBlackCandyGap, 0.23f},
      {"Time_MatchItemHardStone", &MatchConfig::Cof_MatchTime_ItemHardStone, 0.25f},
      {"Time_MatchItemVine", &MatchConfig::Cof_MatchTime_ItemVine, 0.25f},
      {"Time_MatchItemHoney", &MatchConfig::Cof_MatchTime_ItemHoney, 0.25f},
      {"Time_MatchItemFly", &MatchConfig::Cof_MatchTime_ItemFly, 0.25f},
      {"Time_MatchItemMarshmallow_Lump", &MatchConfig::Cof_MatchTime_ItemMarshmallow_Lump, 0.25f},
      {"Time_MatchItemMarshmallow_Net", &MatchConfig::Cof_MatchTime_ItemMarshmallow_Net, 0.25f},
      {"Time_MatchItemFence", &MatchConfig::Cof_MatchTime_ItemFence, 0.25f},
      {"Time_MatchItemFruitDish", &MatchConfig::Cof_MatchTime_ItemFruitDish, 0.5f},
      {"Time_MatchItemMushroom", &MatchConfig::Cof_MatchTime_ItemMushroom, 0.5f},
      {"Time_MatchItemIceBox", &MatchConfig::Cof_MatchTime_ItemIceBox, 0.25f},
      {"Time_MatchTimeBearBottomIce", &MatchConfig::Cof_MatchTime_ItemBearBottomIce, 0.0f},
      {"Time_MatchTimeItemSafeBox", &MatchConfig::Cof_MatchTime_ItemSafeBox, 0.25f},
      {"Time_MatchTimeItemCatNest", &MatchConfig::Cof_MatchTime_ItemCatNest, 0.25f},
      {"Time_MatchTimeMailBox", &MatchConfig::Cof_MatchTime_ItemMailBox, 0.25f},
      {"Time_MatchTimeCurtain", &MatchConfig::Cof_MatchTime_ItemCurtain, 1.0f},
      {"Time_MatchTimeTreasureMap", &MatchConfig::Cof_MatchTime_ItemTreasureMap, 1.0f},
      {"Time_MatchTimePotion", &MatchConfig::Cof_MatchTime_ItemPotion, 0.5f},
      {"Time_MatchItemCollectionCreate", &MatchConfig::Cof_MatchTime_ItemCollectionCreate, 0.25f},
      {"Time_MatchItemDrill", &MatchConfig::Cof_MatchTime_ItemDrill, 0.25f},
      {"Time_MatchItemPoppingCandy", &MatchConfig::Cof_MatchTime_ItemPoppingCandy, 0.4f},
      {"Time_MatchItemCupHolder", &MatchConfig::Cof_MatchTime_ItemCupHolder, 0.25f},
      {"Time_MatchItemBowlingBox", &MatchConfig::Cof_MatchTime_ItemBowlingBox, 0.5f},
      {"Time_MatchItemBowlingDoor", &MatchConfig::Cof_MatchTime_ItemBowlingDoor, 0.25f},
      {"Time_MatchItemButter", &MatchConfig::Cof_MatchTime_ItemButter, 0.25f},
      {"Time_MatchItemCeramicTile", &MatchConfig::Cof_MatchTime_ItemCeramicTile, 0.25f},
      {"Time_MatchItemDogFood", &MatchConfig::Cof_MatchTime_ItemDogFood, 0.25f},
      {"Time_MatchItemIceCrusherHor", &MatchConfig::Cof_MatchTime_ItemIceCrusherHor, 0.3f},
      {"Time_MatchItemIceCrusherVer", &MatchConfig::Cof_MatchTime_ItemIceCrusherVer, 0.3f},
      {"Time_MatchItemIceCrusherLast", &MatchConfig::Cof_MatchTime_ItemIceCrusherLast, 0.3f},
      {"Time_MatchItemRoofTile", &MatchConfig::Cof_MatchTime_ItemRoofTile, 0.25f},
      {"Time_MatchItemGopher", &MatchConfig::Cof_MatchTime_ItemGopher, 0.25f},
      {"Time_MatchItemPenguinHouse", &MatchConfig::Cof_MatchTime_ItemPenguinHouse, 0.25f},
      {"Time_MatchItemCupBoard", &MatchConfig::Cof_MatchTime_ItemCupBoard, 0.25f},
      {"Time_MatchItemBush", &MatchConfig::Cof_MatchTime_ItemBush, 0.25f},
      {"Time_MatchItemUFOLauncher", &MatchConfig::Cof_MatchTime_ItemUFOLauncher, 0.25f},
      {"Time_MatchItemDynamiteBox", &MatchConfig::Cof_MatchTime_ItemDynamiteBox, 0.25f},
      {"Time_MatchItemSoil", &MatchConfig::Cof_MatchTime_ItemSoil, 0.25f},
      {"Time_MatchItemLightBulb", &MatchConfig::Cof_MatchTime_ItemLightBulb, 0.25f},
      {"Time_MatchItemGummy", &MatchConfig::Cof_MatchTime_ItemGummy, 0.25f},
      {"Time_MatchItemIceCubeBear", &MatchConfig::Cof_MatchTime_ItemIceCubeBear, 0.25f},
      {"Time_MatchItemSlotMachine", &MatchConfig::Cof_MatchTime_ItemSlotMachine, 0.25f},
      {"Time_MatchItemDuckShooting", &MatchConfig::Cof_MatchTime_ItemDuckShooting, 0.25f},
      {"Time_MatchItemMagnet", &MatchConfig::Cof_MatchTime_Magnet, 0.25f},
      {"Time_MatchItemConveyorBeltJam", &MatchConfig::Cof_MatchTime_ConveyorBeltJam, 0.25f},
      {"Time_MatchItemCandyCaneHor", &MatchConfig::Cof_MatchTime_ItemCandyCaneHor, 0.288f},
      {"Time_MatchItemCandyCaneVer", &MatchConfig::Cof_MatchTime_ItemCandyCaneVer, 0.24f},
      {"Time_CatHideTime", &MatchConfig::Cof_Time_CatHide, 0.25f},
      {"Time_CatAppearTime", &MatchConfig::Cof_Time_CatAppear, 0.25f},
      {"Time_MailBoxDelayClose", &MatchConfig::Cof_Time_MailBox_DelayClose, 0.25f},
      {"Time_MatchRecover_Common", &MatchConfig::Cof_MatchRecoverTime_Common, 0.25f},
      {"Time_MatchRecover_Walnut", &MatchConfig::Cof_MatchRecoverTime_Walnut, 0.25f},
      {"Time_MatchRecoverEgg", &MatchConfig::Cof_MatchRecoverTime_Egg, 0.25f},
      {"Time_MatchRecoverRocketShell", &MatchConfig::Cof_MatchRecoverTime_RocketShell, 0.25f},
      {"Time_MatchRecoverPoppingCandy", &MatchConfig::Cof_MatchRecoverTime_PoppingCandy, 0.25f},
      {"Time_MatchRecoverMagicStone", &MatchConfig::Cof_MatchRecoverTime_MagicStone, 0.25f},
      {"Time_MatchRecoverMagicBox", &MatchConfig::Cof_MatchRecoverTime_MagicBox, 0.25f},
      {"Time_MatchRecoverJellyCake", &MatchConfig::Cof_MatchRecoverTime_JellyCake, 0.25f},
      {"Time_MatchRecoverFruitDish", &MatchConfig::Cof_MatchRecoverTime_FruitDish, 0.25f},
      {"Time_MatchRecoverJellyBomb", &MatchConfig::Cof_MatchRecoverTime_JellyBomb, 0.25f},
      {"Time_MatchRecoverDogFood", &MatchConfig::Cof_MatchRecoverTime_DogFood, 0.25f},
      {"Time_MatchRecoverDice", &MatchConfig::Cof_MatchRecoverTime_Dice, 0.25f},
      {"Time_MatchRecoverSeedBox", &MatchConfig::Cof_MatchRecoverTime_SeedBox, 0.16f},
      {"Time_MatchRecoverCauldron", &MatchConfig::Cof_MatchRecoverTime_Cauldron, 0.16f},
      {"Time_MatchRecoverMagicHat", &MatchConfig::Cof_MatchRecoverTime_MagicHat, 0.16f},
      {"Time_MatchRecoverMagnet", &MatchConfig::Cof_MatchRecoverTime_Magnet, 0.16f},
      {"Time_PiecesChangeColor", &MatchConfig::Cof_Time_PiecesChangeColor, 0.36f},
      {"Time_ChocolateSpread", &MatchConfig::Cof_Time_ChocolateSpread, 0.36f},
      {"Time_ChocolateGrow", &MatchConfig::Cof_Time_ChocolateGrow, 0.36f},
      {"Time_MarshmallowSpread", &MatchConfig::Cof_Time_MarshmallowSpread, 0.36f},
      {"Time_LampAutoUpgrade", &MatchConfig::Cof_Time_LampAutoUpgrade, 0.36f},
      {"Time_CollectionCreateFly", &MatchConfig::Cof_Time_CollectionCreateFly, 0.5f},
      {"Time_CollectionMoveDelay", &MatchConfig::Cof_Time_CollectionMoveDelay, 0.2f},
      {"Time_DrillWaitStrike", &MatchConfig::Cof_Time_DrillWaitStrike, 0.5f},
      {"Time_DrillStrikeInterval", &MatchConfig::Cof_Time_DrillStrikeInterval, 0.064f},
      {"Time_BushBreak", &MatchConfig::Cof_Time_BushBreak, 0.25f},
      {"Time_FlowerPotBreak", &MatchConfig::Cof_Time_FlowerPotBreak, 0.25f},
      {"Time_GemPouchBreak", &MatchConfig::Cof_Time_GemPouchBreak, 0.16f},
      {"Time_SeedBoxSpread", &MatchConfig::Cof_Time_SeedBoxSpread, 0.5f},
      {"Time_CauldronSpread", &MatchConfig::Cof_Time_CauldronSpread, 0.5f},
      {"Time_CandyCaneMachineSpread", &MatchConfig::Cof_Time_CandyCaneMachineSpread, 0.5f},
      {"Time_MagicHatSpread", &MatchConfig::Cof_Time_MagicHatSpread, 0.5f},
      {"Time_BowtieChange", &MatchConfig::Cof_Time_BowtieChange, 0.16f},
      {"Time_GopherChange", &MatchConfig::Cof_Time_GopherChange, 0.16f},
      {"Time_LanternChange", &MatchConfig::Cof_Time_LanternChange, 0.16f},
      {"Time_LightBulbChange", &MatchConfig::Cof_Time_LightBulbChange, 0.16f},
      {"Time_FrogJump", &MatchConfig::Cof_Time_FrogJump, 0.5f},
      {"Time_GummyMakerSpread", &MatchConfig::Cof_Time_GummyMakerSpread, 0.5f},
      {"Time_GummyPackageSpread", &MatchConfig::Cof_Time_GummyPackageSpread, 0.5f},
      {"Time_ButterPotBreak", &MatchConfig::Cof_Time_ButterPotBreak, 0.25f},
      {"Time_IceCrusherWorkEveryTime", &MatchConfig::Cof_Time_IceCrusherWorkEveryTime, 0.3f},
      {"Time_SlotMachineRewardWait", &MatchConfig::Cof_Time_SlotMachineRewardWait, 0.5f},
      {"Time_SlotMachineSpread", &MatchConfig::Cof_Time_SlotMachineSpread, 0.5f},
      {"Time_ConveyorBeltJamRun", &MatchConfig::Cof_Time_ConveyorBeltJamRun, 0.25f},
      {"Time_Skill_Failed", &MatchConfig::Cof_Time_Skill_Failed, 0.0f},
      {"Time_Skill_VineCreate", &MatchConfig::Cof_Time_Skill_VineCreate, 0.4f},
      {"Time_Skill_SnowCakeUpgrade", &MatchConfig::Cof_Time_Skill_SnowCakeUpgrade, 0.4f},
      {"Time_Skill_IceBrickUpgrade", &MatchConfig::Cof_Time_Skill_IceBrickUpgrade, 0.4f},
      {"Time_Skill_ChocolateCreate", &MatchConfig::Cof_Time_Skill_ChocolateCreate, 0.4f},
      {"Time_Skill_ColourStoneCreate", &MatchConfig::Cof_Time_Skill_ColourStoneCreate, 0.4f},
      {"Time_Skill_HoneyUpgrade", &MatchConfig::Cof_Time_Skill_HoneyUpgrade, 0.4f},
      {"Time_Skill_MushroomUpgrade", &MatchConfig::Cof_Time_Skill_MushroomUpgrade, 0.4f},
      {"Time_Skill_HardStoneUpgrade", &MatchConfig::Cof_Time_Skill_HardStoneUpgrade, 0.4f},
      {"Time_Skill_CollectionSwap", &MatchConfig::Cof_Time_Skill_CollectionSwap, 0.4f},
      {"Time_Skill_StealPieces", &MatchConfig::Cof_Time_Skill_StealPieces, 0.4f},
      {"Time_Skill_RepairFence", &MatchConfig::Cof_Time_Skill_RepairFence, 0.4f},
      {"Time_Skill_FreezeEgg", &MatchConfig::Cof_Time_Skill_FreezeEgg, 0.4f},
      {"Time_Skill_RestoreEgg", &MatchConfig::Cof_Time_Skill_RestoreEgg, 0.4f},
      {"Time_Skill_LampUpgrade", &MatchConfig::Cof_Time_Skill_LampUpgrade, 0.4f},
      {"Time_Skill_WipeOffJam", &MatchConfig::Cof_Time_Skill_WipeOffJam, 0.4f},
      {"Time_Skill_CreateHorVerEffect", &MatchConfig::Cof_Time_Skill_CreateHorVerEffect, 0.4f},
      {"Time_Skill_CreateBombEffect", &MatchConfig::Cof_Time_Skill_CreateBombEffect, 0.4f},
      {"Time_Skill_CreateColorEffect", &MatchConfig::Cof_Time_Skill_CreateColorEffect, 0.4f},
      {"Time_Skill_CreateBombLineEffect", &MatchConfig::Cof_Time_Skill_CreateBombLineEffect, 0.4f},
      {"Time_Skill_CreateFishEffect", &MatchConfig::Cof_Time_Skill_CreateFishEffect, 0.4f},
      {"Time_Skill_DelayWaitGameOver", &MatchConfig::Cof_Time_Skill_DelayWaitGameOver, 0.5f},
      {"Score_Common", &MatchConfig::Cof_Score_Common, 100},
      {"Score_ItemSnowCake", &MatchConfig::Cof_Score_ItemSnowCake, 100},
      {"Score_ItemHardStone", &MatchConfig::Cof_Score_ItemHardStone, 100},
      {"Score_ItemLamp", &MatchConfig::Cof_Score_ItemLamp, 100},
      {"Score_ItemVine", &MatchConfig::Cof_Score_ItemVine, 100},
      {"Score_ItemIceBrick", &MatchConfig::Cof_Score_ItemIceBrick, 100},
      {"Score_ItemChocolate", &MatchConfig::Cof_Score_ItemChocolate, 100},
      {"Score_ItemFly", &MatchConfig::Cof_Score_ItemFly, 100},
      {"Score_ItemIceBox", &MatchConfig::Cof_Score_ItemIceBox, 100},
      {"Score_ItemIceCake", &MatchConfig::Cof_Score_ItemIceCake, 1000},
      {"Score_ItemEgg", &MatchConfig::Cof_Score_ItemEgg, 400},
      {"Score_ItemColourStone", &MatchConfig::Cof_Score_ItemColourStone, 100},
      {"Score_ItemBearBottomIce", &MatchConfig::Cof_Score_ItemBearBottomIce, 10000},
      {"Score_BearInHoney", &MatchConfig::Cof_Score_BearInHoney, 1000},
      {"Score_ItemJellyCake", &MatchConfig::Cof_Score_ItemJellyCake, 100},
      {"Score_ItemMagicBox", &MatchConfig::Cof_Score_ItemMagicBox, 400},
      {"Score_ItemMarshmallow", &MatchConfig::Cof_Score_ItemMarshmallow, 100},
      {"Score_ItemMailBox", &MatchConfig::Cof_Score_ItemMailBox, 100},
      {"Score_ItemSafeBox", &MatchConfig::Cof_Score_ItemSafeBox, 100},
      {"Score_ItemPotion", &MatchConfig::Cof_Score_ItemPotion, 100},
      {"Score_ItemCatNest", &MatchConfig::Cof_Score_ItemCatNest, 100},
      {"Score_ItemCat", &MatchConfig::Cof_Score_ItemCat, 10000},
      {"Score_ItemCollectionCreate", &MatchConfig::Cof_Score_ItemCollectionCreate, 100},
      {"Score_ItemCupHolder", &MatchConfig::Cof_Score_ItemCupHolder, 100},
  };
  return rows;
}

// Copies the current value out through the pointer. The lambda names Value as its return type
// because std::visit needs the same type from each alternative.
Value read(const Field& f) {
  return std::visit([](auto* p) -> Value { return *p; }, f);
}

// Writes a value so that the loader reads the same one back. Flags need the words true and false,
// since the flag rule reads 1 as false. Nine significant digits are enough to bring a float back
// exactly: 0.3f is written as 0.300000012 and parses to the same float.
std::string text(const Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(v)));
  return buf;
}

// Tells which keys belong under the model section and which stand at the root. Searching with
// rfind from position 0 matches only at the start of the key, so Base_VerticalDropSpeedUp goes
// into the section while Base_TileWidth stays at the root.
bool inSection(const std::string& key) {
  return key.rfind("Option_", 0) == 0 || key.rfind("Base_SlantDrop", 0) == 0 ||
         key.rfind("Base_TransDrop", 0) == 0 || key.rfind("Base_VerticalDrop", 0) == 0;
}

// Keys whose values are limited to 0 and 1, so they take two-valued patterns like the flags.
bool twoValued(const KeyRow& row) {
  // Besides the flags, four integer keys belong here. With the ordinary integer pattern they would
  // get numbers above 1000, and the load would be refused for an unknown mode.
  return std::holds_alternative<bool*>(row.field) || row.key == "Option_BombMatchHandleType" ||
         row.key == "Option_BombPropMatchHandleType" || row.key == "Option_BombWithBombHandleType" ||
         row.key == "Option_VerticalMatchUnlock";
}

// A whole configuration text; every scalar key holds its built-in default unless set.
struct ConfigText {
  // Kept as text, not as a number, so that a test can also write forms such as "+1", "1.0" or "~".
  std::string gameModel = "1";
  // Replacement values by key, written into the text as raw YAML; quotes, brackets or an empty
  // string therefore reach the parser as they stand. Only keys of the table are looked up here.
  std::map<std::string, std::string> values;
  // Keys to leave out. This wins over a replacement value, and leaving out the section's name
  // drops the keys inside it as well.
  std::set<std::string> omit;
  // The values that are not scalars, also as raw YAML. The two range lists hold rings, each a flat
  // list of number pairs. They may not be empty here, because the default bomb modes take the
  // blast ring by ring.
  std::map<std::string, std::string> structured = {
      {"ExcludePiecesType", "[3, 5]"},
      {"Match_Bomb_Range", "[[0, 1, 1, 0], [2, 2, -2, -2]]"},
      {"Match_BombWithBomb_Range", "[[1, 1]]"},
      {"CompleteMissionDelayTimeInfo", "{7: 0.5, 12: 1.25}"},
  };
  std::string extra;  // appended to the root as it stands

  // Uses the loader's own integer rule, so the section written fits the model number: "+1" gives
  // section A, while "abc" parses to 0 and gives section B.
  std::string sectionName() const {
    return MatchConfig::intParse(gameModel) == 1 ? "Option_Model_A" : "Option_Model_B";
  }

  // Collects root lines and section lines apart and writes the section after the root, since its
  // indented lines must follow their heading without a break. The extra text comes last; an
  // unindented line there ends the section and belongs to the root again.
  std::string str() const {
    std::string root, section;
    if (!omit.count("Option_GameModel")) root += "Option_GameModel: " + gameModel + "\n";
    for (const KeyRow& row : keyRows()) {
      if (omit.count(row.key)) continue;
      auto it = values.find(row.key);
      // A replacement wins over the default. Two spaces of indentation, added on the next line for
      // section keys, make the line a member of the section's mapping.
      const std::string line = row.key + ": " + (it != values.end() ? it->second : text(row.fallback)) + "\n";
      (inSection(row.key) ? section : root) += inSection(row.key) ? "  " + line : line;
    }
    for (const auto& [key, value] : structured) {
      if (!omit.count(key)) root += key + ": " + value + "\n";
    }
    if (!omit.count(sectionName())) root += sectionName() + ":\n" + section;
    return root + extra;
  }
};

// Feeds the text through the stream form of the loader. A ConfigError passes through to the
// caller, which decides whether it was expected.
void load(const std::string& yaml) {
  std::istringstream in(yaml);
  MatchConfig::Cof_SetConfigData(in);
}

// Everything a load can change, for before/after comparisons.
struct Snapshot {
  // Values in the order of keyRows(), so two snapshots can be compared position by position.
  std::vector<Value> scalars;
  std::vector<int32_t> exclude;
  std::vector<std::vector<int32_t>> bomb, bombWithBomb;
  MatchConfigOrderedMap<int32_t, float> delays;
  MatchConfigOrderedMap<int32_t, int32_t> weights;
  // Part of the comparison, because a failed load must not mark the configuration as set either.
  bool hadSet;
  // The defaulted operator compares every member in turn, so a member added here takes part
  // without further code.
  bool operator==(const Snapshot&) const = default;
};

// Copies values, not addresses, so a later load does not alter a snapshot already taken.
Snapshot snapshot() {
  Snapshot s;
  for (const KeyRow& row : keyRows()) s.scalars.push_back(read(row.field));
  s.exclude = MatchConfig::Cof_ExcludePiecesType;
  s.bomb = MatchConfig::Cof_Match_Bomb_Range;
  s.bombWithBomb = MatchConfig::Cof_Match_BombWithBomb_Range;
  s.delays = MatchConfig::Cof_CompleteMissionDelayTimeInfo;
  s.weights = MatchConfig::Cof_StepToEffectWeight;
  s.hadSet = MatchConfig::HadSetConfig;
  return s;
}

// A value for every key that no other key gets in this pass; two-valued keys get bit `pass` of a code
// that is unique to them, so that five passes tell all of them apart.
std::map<std::string, Value> distinctValues(int pass) {
  std::map<std::string, Value> out;
  int index = 0, code = 0;
  for (const KeyRow& row : keyRows()) {
    // Counts every row, two-valued or not, and starts at 1. The integers and floats built from it
    // therefore differ from row to row within a pass.
    ++index;
    if (twoValued(row)) {
      // The code starts at 1, and the nineteen two-valued keys get 1 to 19, which fit in five
      // bits. The first, Option_NormalMatchWaitDrop, has code 1: true in pass 0 and false in
      // passes 1 to 4. Code 0 would be false in every pass and is not used.
      const bool bit = ((++code >> pass) & 1) != 0;
      // The variant must hold the field's own type. A bool stored for an integer key would not
      // equal the integer read back, even with the same value.
      out[row.key] = std::holds_alternative<bool*>(row.field) ? Value(bit) : Value(int32_t{bit});
    } else if (std::holds_alternative<int32_t*>(row.field)) {
      // The pass moves the number by 100000, far more than the row count, so values from different
      // passes cannot meet: the first row gets 1001 in pass 0 and 201001 in pass 2.
      out[row.key] = int32_t{100000 * pass + 1000 + index};
    } else {
      // Multiples of 0.125 in this range are exact in a float, so the comparison needs no
      // tolerance. Base_SlantDropSpeed is row 35 and gets 1000 + 4.375 = 1004.375 in pass 1.
      out[row.key] = 1000.0f * static_cast<float>(pass) + 0.125f * static_cast<float>(index);
    }
  }
  return out;
}

// Turns the distinct values of one pass into a text. Only the table's keys are replaced; the lists
// and the delay mapping keep the contents given in ConfigText.
ConfigText distinctText(int pass) {
  ConfigText c;
  for (const auto& [key, value] : distinctValues(pass)) c.values[key] = text(value);
  return c;
}

// Resets the static configuration on both sides of a test, so that a test may start from the
// built-in defaults and leaves no loaded values behind for other suites.
class MatchConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { MatchConfig::resetToDefaults(); }
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

TEST_F(MatchConfigTest, BuiltInDefaultsBeforeAnyLoad) {
  // Guards the table itself: the other tests loop over its rows, so a row that got lost would drop
  // its key from them without any failure.
  EXPECT_EQ(keyRows().size(), 275u);
  for (const KeyRow& row : keyRows()) EXPECT_EQ(read(row.field), row.fallback) << row.key;
  EXPECT_FALSE(MatchConfig::HadSetConfig);
  // The bomb rings and the effect weights have no built-in contents; they are filled by a load.
  EXPECT_TRUE(MatchConfig::Cof_Match_Bomb_Range.empty());
  EXPECT_TRUE(MatchConfig::Cof_StepToEffectWeight.empty());
}

TEST_F(MatchConfigTest, DistinctValueForEveryKeyFillsItsOwnField) {
  // A single pass cannot tell two flags apart if they hold the same bit. Any two codes differ in
  // at least one of the five bits, so a pair of flags wired to each other's fields fails in some
  // pass.
  for (int pass = 0; pass < 5; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_NO_THROW(load(distinctText(pass).str()));
    const auto expected = distinctValues(pass);
    for (const KeyRow& row : keyRows()) EXPECT_EQ(read(row.field), expected.at(row.key)) << row.key;
  }
  EXPECT_TRUE(MatchConfig::HadSetConfig);
  EXPECT_EQ(MatchConfig::Cof_ExcludePiecesType, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(MatchConfig::Cof_Match_Bomb_Range,
            (std::vector<std::vector<int32_t>>{{0, 1, 1, 0}, {2, 2, -2, -2}}));
  EXPECT_EQ(MatchConfig::Cof_Match_BombWithBomb_Range, (std::vector<std::vector<int32_t>>{{1, 1}}));
  std::vector<std::pair<int32_t, float>> delays(MatchConfig::Cof_CompleteMissionDelayTimeInfo.begin(),
                                                MatchConfig::Cof_CompleteMissionDelayTimeInfo.end());
  // Copied into a vector so that the order of the entries is compared too, not just which keys are
  // present.
  EXPECT_EQ(delays, (std::vector<std::pair<int32_t, float>>{{7, 0.5f}, {12, 1.25f}}));
  std::vector<std::pair<int32_t, int32_t>> weights(MatchConfig::Cof_StepToEffectWeight.begin(),
                                                   MatchConfig::Cof_StepToEffectWeight.end());
  // The weights are built from four step settings, under the ids 1 to 4 in the order fish,
  // vertical, horizontal, bomb. The last pass gave these settings four different values, so two
  // exchanged sources would show.
  EXPECT_EQ(weights, (std::vector<std::pair<int32_t, int32_t>>{{1, MatchConfig::Cof_StepToEffectFish},
                                                               {2, MatchConfig::Cof_StepToEffectVertical},
                                                               {3, MatchConfig::Cof_StepToEffectHorizontal},
                                                               {4, MatchConfig::Cof_StepToEffectBomb}}));
}

TEST_F(MatchConfigTest, MissingKeyFailsNamingItAndKeepsThePreviousConfiguration) {
  // The starting state uses pass 0 and the broken texts below use pass 1. If a refused load wrote
  // even one number before it failed, that number would differ from the snapshot.
  ASSERT_NO_THROW(load(distinctText(0).str()));
  const Snapshot before = snapshot();

  // The keys that are not in the table: the model number, the section for model A, the three lists
  // and the delay mapping. The scalar keys are added after them, so every required key is removed
  // once.
  std::vector<std::string> keys = {"Option_GameModel",         "Option_Model_A",
                                   "ExcludePiecesType",        "Match_Bomb_Range",
                                   "Match_BombWithBomb_Range", "CompleteMissionDelayTimeInfo"};
  for (const KeyRow& row : keyRows()) keys.push_back(row.key);
  for (const std::string& key : keys) {
    ConfigText c = distinctText(1);
    c.omit.insert(key);
    // With the number set to 2, the text carries a complete section for model B. A loader that
    // took a missing number for model B would load this text, and the failure would go unseen if
    // the section were absent.
    if (key == "Option_GameModel") c.gameModel = "2";  // an absent model number must not fall back to model B
    try {
      load(c.str());
      ADD_FAILURE() << "loaded without " << key;
    } catch (const ConfigError& e) {
      EXPECT_EQ(e.key(), key);
      // The message must show the key in quotes. Searching for the quotes as well keeps a longer
      // key that contains this name from passing for it.
      EXPECT_NE(std::string(e.what()).find('"' + key + '"'), std::string::npos) << e.what();
    }
    // Stops at the first key whose removal changed something, since later comparisons would only
    // repeat the same difference.
    ASSERT_EQ(snapshot(), before) << "after removing " << key;
  }
}

TEST_F(MatchConfigTest, FailedFirstLoadLeavesItUnset) {
  ConfigText c;
  // Just one key is missing, the last row of the table. The other keys being present is not enough
  // to mark the configuration as set.
  c.omit.insert("Score_ItemCupHolder");
  EXPECT_THROW(load(c.str()), ConfigError);
  EXPECT_FALSE(MatchConfig::HadSetConfig);
  EXPECT_EQ(MatchConfig::Cof_SwapPiecesTime, 0.3f);
}

TEST_F(MatchConfigTest, ModelBNeedsNoModelAKeysAndKeepsTheirValues) {
  ConfigText b;
  b.gameModel = "2";
  // These three keys are read only under model A, so a text for model B loads without them. The
  // fields keep what they held before, here the built-in defaults.
  for (const char* key :
       {"Base_SlantDropSpeed", "Base_SlantDropGapWithNeighbor", "Base_TransDropSpeedStart"}) {
    b.omit.insert(key);
  }
  ASSERT_NO_THROW(load(b.str()));
  EXPECT_EQ(MatchConfig::Cof_SlantDropSpeed, 3.32f);
  EXPECT_EQ(MatchConfig::Cof_SlantDropGapWithNeighbor, 0.1704f);
  EXPECT_EQ(MatchConfig::Cof_TransDropSpeedStart, 0.0284f);

  // Loads model A with values unlike the defaults, then model B again. The fields must still hold
  // 1.5, 2.5 and 3.5, which shows that a load for model B leaves them alone and does not reset
  // them to the defaults.
  ConfigText a;
  a.values = {{"Base_SlantDropSpeed", "1.5"},
              {"Base_SlantDropGapWithNeighbor", "2.5"},
              {"Base_TransDropSpeedStart", "3.5"}};
  ASSERT_NO_THROW(load(a.str()));
  b.values["Base_SlantDropSpeed"] = "9";  // ignored: not read under model B
  b.omit.erase("Base_SlantDropSpeed");
  ASSERT_NO_THROW(load(b.str()));
  EXPECT_EQ(MatchConfig::Cof_SlantDropSpeed, 1.5f);
  EXPECT_EQ(MatchConfig::Cof_SlantDropGapWithNeighbor, 2.5f);
  EXPECT_EQ(MatchConfig::Cof_TransDropSpeedStart, 3.5f);
}

TEST_F(MatchConfigTest, OnlyModelNumberOneSelectsModelA) {
  // The number goes through the integer rule, which trims spaces and allows a plus sign, so the
  // first three forms mean 1. "1.0", "abc" and "~" come out as 0 and so select model B, like 2 and
  // 0.
  for (const char* number : {"1", " 1 ", "+1", "2", "0", "abc", "1.0", "~"}) {
    SCOPED_TRACE(number);
    ConfigText c;
    c.gameModel = number;
    // The chosen section gets 11 and the other one 22, so the value read back tells which section
    // was used.
    c.values["Option_DropModel"] = "11";
    // The other section: present, different, never read.
    c.extra = (c.sectionName() == "Option_Model_A" ? "Option_Model_B" : "Option_Model_A") +
              std::string(":\n  Option_DropModel: 22\n");
    ASSERT_NO_THROW(load(c.str()));
    EXPECT_EQ(MatchConfig::Cof_DropModel, 11);
  }
  // Confirms that "1.0" really means model B: the text lacks a key that model A requires and must
  // still load.
  ConfigText modelB;
  modelB.gameModel = "1.0";
  modelB.omit.insert("Base_TransDropSpeedStart");
  EXPECT_NO_THROW(load(modelB.str()));
}

TEST_F(MatchConfigTest, TextThatIsNotAConfigurationFailsCleanly) {
  ASSERT_NO_THROW(load(distinctText(2).str()));
  const Snapshot before = snapshot();
  // Each of these must end in a ConfigError and not in another exception type or a crash. That
  // includes the 5000 open brackets, which a parser calling itself for every level would follow
  // very deep.
  const std::string cases[] = {
      "",                                          // no document
      "# only a comment\n",                        // no document
      "Option_GameModel: [1, 2\n",                 // unterminated flow sequence
      "a: b: c\n",                                 // not YAML
      "- 1\n- 2\n",                                // root is a sequence
      "just some words\n",                         // root is a scalar
      "\x01\x02\xff\xfe garbage",                  // binary
      std::string(5000, '['),                      // deep nesting
      "Option_GameModel: 1\nOption_Model_A: 5\n",  // section is not a mapping
      "Option_GameModel: {a: 1}\n",                // model number is not a value
  };
  for (const std::string& yaml : cases) {
    // Shows only the start of the text, because the nested case is 5000 characters long.
    SCOPED_TRACE(yaml.substr(0, 40));
    EXPECT_THROW(load(yaml), ConfigError);
    EXPECT_EQ(snapshot(), before);
  }

  // A quote that is never closed, in otherwise complete texts: at the very end, and in the middle where it
  // would swallow every key after it.
  ConfigText atEnd;
  // The key is left out of its usual place so that it can be added again as the last line. The
  // open quote then meets the end of the text with nothing after it.
  atEnd.omit.insert("Score_ItemCupHolder");
  ConfigText inMiddle;
  // Here the key keeps its usual place. The lists, the delay mapping and the whole section follow
  // it and would all become part of the quoted string.
  inMiddle.values["Score_ItemCupHolder"] = "'250";
  ConfigText doubleQuoted;
  // After C++ escaping the YAML value is "250\" with the last quote escaped, so that quote is part
  // of the string and does not close it.
  doubleQuoted.values["Score_ItemCupHolder"] = "\"250\\\"";
  // In the third text the two quotes at the end are a doubled quote, which in a single-quoted YAML
  // string stands for one quote character. That string is therefore still open as well.
  const std::string unterminated[] = {atEnd.str() + "Score_ItemCupHolder: '250", inMiddle.str(),
                                      atEnd.str() + "Score_ItemCupHolder: 'it''", doubleQuoted.str()};
  for (const std::string& yaml : unterminated) {
    try {
      load(yaml);
      ADD_FAILURE() << "loaded " << yaml.substr(yaml.size() - 60);
    } catch (const ConfigError& e) {
      // The error must say that the text is not valid YAML and give a line. Reporting a missing
      // key would mislead the reader, as the keys are there but were swallowed by the quote.
      EXPECT_NE(std::string(e.what()).find("not valid YAML"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("line "), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot(), before);
  }
  // Closed quotes, with a quote inside, load as the plain text would.
  ConfigText closed;
  closed.values["Score_ItemCupHolder"] = "'250'";
  closed.values["Score_ItemCat"] = "\"7\"";
  // These two keys are not in the list and their values are ignored. They are here for their
  // quotes: a doubled one inside single quotes and an escaped one inside double quotes, neither of
  // which may be taken for the end of the string.
  closed.extra = "Note: 'it''s'\nOther: \"a \\\" b\"\n";
  ASSERT_NO_THROW(load(closed.str()));
  EXPECT_EQ(MatchConfig::Cof_Score_ItemCupHolder, 250);
  EXPECT_EQ(MatchConfig::Cof_Score_ItemCat, 7);
}

TEST_F(MatchConfigTest, IntegerRule) {
  // Accepted are blanks at both ends, one sign directly before the digits, and decimal digits.
  // Anything else gives 0 and no error. A number beyond 32 bits also gives 0 and is not cut to the
  // limit: 2147483647 is kept, 2147483648 becomes 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"7", 7},
      {"+7", 7},
      {" 7 ", 7},
      {"\t-7\r\n", -7},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"7.0", 0},
      {"1e4", 0},
      {"0x10", 0},
      {"1,000", 0},
      {"7 7", 0},
      {"- 7", 0},
      {"+-7", 0},
      {"+", 0},
      {"", 0},
      {"abc", 0},
      {"\xd9\xa3", 0},
  };
  // The input is printed in quotes so that blanks and the empty text can be seen in a failure
  // message.
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(MatchConfig::intParse(input), expected) << '"' << input << '"';
}

TEST_F(MatchConfigTest, FloatRule) {
  // Plain decimals with an optional exponent are accepted, and a digit is needed on at least one
  // side of the point. Hexadecimal forms, nan, infinity and comma forms give 0. So do magnitudes a
  // float cannot hold, in both directions: 1e39 gives 0, not infinity, and 1e-50 gives 0 as well.
  const std::pair<const char*, float> cases[] = {
      {"0.5", 0.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"+7", 7.0f},
      {" 7 ", 7.0f},
      {"-2.25", -2.25f},
      {"1e3", 1000.0f},
      {"1E-2", 0.01f},
      {"2.5e+1", 25.0f},
      {"0.1704", 0.1704f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e39", 0.0f},
      {"-1e39", 0.0f},
      {"1e-50", 0.0f},
      {"nan", 0.0f},
      {"NaN", 0.0f},
      {"inf", 0.0f},
      {"-Infinity", 0.0f},
      {"0x1p3", 0.0f},
      {"0x10", 0.0f},
      {"0,71", 0.0f},
      {"1,000.5", 0.0f},
      {"half", 0.0f},
      {".", 0.0f},
      {"e5", 0.0f},
      {"1e", 0.0f},
      {"1e+", 0.0f},
      {"1.2.3", 0.0f},
      {"", 0.0f},
      {"- 1", 0.0f},
      {"1 .5", 0.0f},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(MatchConfig::floatParse(input), expected) << '"' << input << '"';
  // Needs its own check, because -0.0f equals 0.0f and a comparison would not notice a lost sign.
  EXPECT_TRUE(std::signbit(MatchConfig::floatParse("-0")));
}

TEST_F(MatchConfigTest, FlagRule) {
  // Only the word true counts, in any case and with blanks around it. All other texts are false
  // and raise no error, including yes, on and 1, which some YAML readers take for true.
  const std::pair<const char*, bool> cases[] = {
      {"true", true},   {"TRUE", true},   {" True\n", true}, {"tRuE", true}, {"false", false},
      {"FALSE", false}, {"yes", false},   {"on", false},     {"1", false},   {"t", false},
      {"truee", false}, {"tr ue", false}, {"", false},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(MatchConfig::boolParse(input), expected) << '"' << input << '"';
}

TEST_F(MatchConfigTest, ScalarTextsAsTheyReachTheRules) {
  ConfigText c;
  // The values pass through the YAML parser before the rules see them. The quoted " .5 " keeps its
  // blanks and the float rule trims them to 0.5. The "~" and the empty value are YAML nulls and
  // come out as 0. So a key that is present with an unreadable scalar loads, while an absent key
  // makes the load fail.
  c.values = {{"Time_SwapPieces", "\" .5 \""},
              {"Time_SwapBackPieces", "half"},
              {"Score_ItemCat", "1e4"},
              {"Base_TileWidth", "0,71"},
              {"Base_ColumnNum", "'+9'"},
              {"Time_ForceSwap", "~"},
              {"Score_Common", ""},
              {"Option_FenceMatchEnable", "yes"},
              {"Option_CrossMatchBreakEnable", "TRUE"}};
  ASSERT_NO_THROW(load(c.str()));
  EXPECT_EQ(MatchConfig::Cof_SwapPiecesTime, 0.5f);
  EXPECT_EQ(MatchConfig::Cof_SwapBackPiecesTime, 0.0f);
  EXPECT_EQ(MatchConfig::Cof_Score_ItemCat, 0);
  EXPECT_EQ(MatchConfig::Cof_TileWidth, 0.0f);
  EXPECT_EQ(MatchConfig::Cof_ColumnNum, 9);
  EXPECT_EQ(MatchConfig::Cof_ForceSwapTime, 0.0f);
  EXPECT_EQ(MatchConfig::Cof_Score_Common, 0);
  // Both flags end up opposite to their defaults, true and false, so the values must have come
  // from the text.
  EXPECT_FALSE(MatchConfig::Cof_FenceMatchEnable);
  EXPECT_TRUE(MatchConfig::Cof_CrossMatchBreakEnable);
}

// Each case replaces one key's value in an otherwise valid text.
struct BadValue {
  const char* key;
  // Raw YAML that takes the place of the key's value.
  const char* value;
  // Used only in the trace, to tell apart cases that share a key.
  const char* note;
};

TEST_F(MatchConfigTest, BadValuesFailNamingTheKey) {
  ASSERT_NO_THROW(load(ConfigText().str()));
  const Snapshot before = snapshot();
  // Some cases depend on another rule or setting. The mission keys 7 and 07 are different texts,
  // but both parse to 7. An empty ring list is refused because the match model and both handle
  // types keep their defaults, which take the blast ring by ring.
  const BadValue cases[] = {
      {"Time_SwapPieces", "[0.5]", "scalar key holding a sequence"},
      {"Option_DropModel", "{a: 1}", "scalar key holding a mapping"},
      {"ExcludePiecesType", "5", "not a sequence"},
      {"ExcludePiecesType", "", "null is not a sequence"},
      {"ExcludePiecesType", "[1, [2]]", "item that is not a value"},
      {"Match_Bomb_Range", "[1, 0]", "ring that is not a sequence"},
      {"Match_Bomb_Range", "[[1, [0]]]", "ring item that is not a value"},
      {"Match_Bomb_Range", "[[0, 1], [1, 0, 1]]", "odd ring"},
      {"Match_Bomb_Range", "[]", "no ring for a ring-by-ring blast"},
      {"Match_BombWithBomb_Range", "[[1]]", "odd ring"},
      {"Match_BombWithBomb_Range", "[]", "no ring for a ring-by-ring blast"},
      {"CompleteMissionDelayTimeInfo", "[1, 2]", "not a mapping"},
      {"CompleteMissionDelayTimeInfo", "{7: 1, 07: 2}", "the same mission twice"},
      {"CompleteMissionDelayTimeInfo", "{7: [1]}", "delay that is not a value"},
      {"Option_BombMatchHandleType", "2", "unknown ring mode"},
      {"Option_BombPropMatchHandleType", "-1", "unknown ring mode"},
      {"Option_BombWithBombHandleType", "3", "unknown ring mode"},
      {"Option_VerticalMatchUnlock", "2", "unknown release mode"},
  };
  for (const BadValue& bad : cases) {
    SCOPED_TRACE(std::string(bad.key) + ": " + bad.note);
    ConfigText c;
    // The lists and the delay mapping are written from their own map, the scalars from the table.
    // A list put among the scalar values would never reach the text, and the load would succeed.
    if (c.structured.count(bad.key)) {
      c.structured[bad.key] = bad.value;
    } else {
      c.values[bad.key] = bad.value;
    }
    try {
      load(c.str());
      ADD_FAILURE() << "loaded";
    } catch (const ConfigError& e) {
      EXPECT_EQ(e.key(), bad.key) << e.what();
      // The offending value must be reported even when it is null, as for the empty
      // ExcludePiecesType.
      EXPECT_FALSE(e.value().empty()) << e.what();
    }
    EXPECT_EQ(snapshot(), before);
  }
  // Sections and lists: the value named is a short rendering of the node.
  ConfigText nullSection;
  // Leaves out the filled section and writes its heading alone. The key is then present with a
  // null value, which is reported as "~", unlike a missing section.
  nullSection.omit.insert("Option_Model_A");
  nullSection.extra = "Option_Model_A:\n";
  std::string longList = "[";
  // The loop runs one step past the limit and the closing 1 adds another item, so the list holds
  // MaxListItems + 2 numbers.
  for (std::size_t i = 0; i <= MatchConfig::MaxListItems; ++i) longList += "1, ";
  longList += "1]";
  ConfigText tooLong;
  tooLong.structured["ExcludePiecesType"] = longList;
  struct Named {
    std::string text;
    const char* key;
    const char* value;
  };
  // Long renderings are cut and end in three dots, so a huge list does not fill the message. The
  // last text also lacks nearly all required keys, yet the section must be the one named, so it is
  // checked before the keys that are absent.
  const Named named[] = {
      {nullSection.str(), "Option_Model_A", "~"},
      {tooLong.str(), "ExcludePiecesType",
       "[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1..."},
      {"Option_GameModel: 1\nOption_Model_A: [a, {b: c}]\n", "Option_Model_A", "[a, {b: c}]"},
  };
  for (const Named& n : named) {
    try {
      load(n.text);
      ADD_FAILURE() << "loaded";
    } catch (const ConfigError& e) {
      EXPECT_EQ(e.key(), n.key) << e.what();
      EXPECT_EQ(e.value(), n.value) << e.what();
    }
  }
}

TEST_F(MatchConfigTest, ListedKeyGivenTwiceFails) {
  ConfigText c;
  // The extra text lands at the root, where the table has already written Time_SwapPieces with its
  // default 0.3, so the key now occurs twice.
  c.extra = "Time_SwapPieces: 0.9\n";
  try {
    load(c.str());
    ADD_FAILURE() << "loaded";
  } catch (const ConfigError& e) {
    EXPECT_EQ(e.key(), "Time_SwapPieces");
    // The value reported is that of the second occurrence, which points to the line that repeats
    // the key.
    EXPECT_EQ(e.value(), "0.9");
  }
  c.extra = "SomethingElse: 1\nSomethingElse: 2\n";  // unlisted keys are ignored, twice or not
  EXPECT_NO_THROW(load(c.str()));
}

TEST_F(MatchConfigTest, EmptyRingsAreFineWhereNoRingIsTaken) {
  ConfigText c;
  // The same empty lists are refused under the default settings; whether a ring is required
  // depends on the match model and on the handle types.
  c.structured["Match_Bomb_Range"] = "[]";
  c.structured["Match_BombWithBomb_Range"] = "[]";
  c.structured["ExcludePiecesType"] = "[]";
  c.structured["CompleteMissionDelayTimeInfo"] = "{}";
  c.values["Option_MatchModel"] = "2";  // rings are built by the handlers
  ASSERT_NO_THROW(load(c.str()));
  EXPECT_TRUE(MatchConfig::Cof_Match_Bomb_Range.empty());
  EXPECT_TRUE(MatchConfig::Cof_ExcludePiecesType.empty());
  EXPECT_TRUE(MatchConfig::Cof_CompleteMissionDelayTimeInfo.empty());

  c.values["Option_MatchModel"] = "1";
  // Back under match model 1, the rings would be required again by the two handle types whose
  // default is 0. Option_BombPropMatchHandleType already defaults to 1, so changing these two is
  // enough.
  c.values["Option_BombMatchHandleType"] = "1";  // all at once: no ring needed
  c.values["Option_BombWithBombHandleType"] = "1";
  EXPECT_NO_THROW(load(c.str()));
}

TEST_F(MatchConfigTest, RingListsAreCapped) {
  ConfigText c;
  std::string ring = "[";
  // Together with the closing pair, the single ring has 40001 pairs, or 80002 numbers. It is well
  // formed and of even length, so its size is the only reason to refuse it.
  for (int i = 0; i < 40000; ++i) ring += "1, 1, ";
  c.structured["Match_Bomb_Range"] = "[" + ring + "0, 0]]";
  try {
    load(c.str());
    ADD_FAILURE() << "loaded";
  } catch (const ConfigError& e) {
    EXPECT_EQ(e.key(), "Match_Bomb_Range");
  }
  // Aliases of one big ring cannot multiply past the cap either.
  std::string small = "&r [";
  // A ring of 1001 pairs, 2002 numbers, marked with the YAML anchor r so that it can be repeated
  // by name.
  for (int i = 0; i < 1000; ++i) small += "1, 1, ";
  small += "0, 0]";
  std::string many = "[" + small;
  // Each alias adds only a few characters to the text but a whole ring to the result. One ring and
  // 100 aliases make 101 * 2002 = 202202 numbers, so the cap has to count the expanded list and
  // not the length of the text.
  for (int i = 0; i < 100; ++i) many += ", *r";
  c.structured["Match_Bomb_Range"] = many + "]";
  EXPECT_THROW(load(c.str()), ConfigError);
}

TEST_F(MatchConfigTest, EffectWeightChangesLastUntilTheNextLoad) {
  ConfigText c;
  c.values["Option_StepToEffectBomb"] = "7";
  ASSERT_NO_THROW(load(c.str()));
  // Setting an existing id to 0 keeps its entry with weight 0, while the unknown id 5 gets a new
  // entry after the others.
  MatchConfig::Cof_SetEffectCreateRatio(4, 0);
  MatchConfig::Cof_SetEffectCreateRatio(5, 3);
  std::vector<std::pair<int32_t, int32_t>> weights(MatchConfig::Cof_StepToEffectWeight.begin(),
                                                   MatchConfig::Cof_StepToEffectWeight.end());
  EXPECT_EQ(weights, (std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {2, 5}, {3, 5}, {4, 0}, {5, 3}}));
  // The same text is loaded again and the weights are built afresh: id 4 is back at 7 and id 5 is
  // gone.
  ASSERT_NO_THROW(load(c.str()));
  weights.assign(MatchConfig::Cof_StepToEffectWeight.begin(), MatchConfig::Cof_StepToEffectWeight.end());
  EXPECT_EQ(weights, (std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {2, 5}, {3, 5}, {4, 7}}));
}

TEST_F(MatchConfigTest, ByteOrderMarkAndFileForm) {
  const std::string path = ::testing::TempDir() + "match_config_bom.yaml";
  {
    // Binary mode writes the bytes unchanged, and the enclosing block closes the file before the
    // loader opens it.
    std::ofstream out(path, std::ios::binary);
    ConfigText c;
    c.values["Base_RowNum"] = "12";
    // The three bytes are the UTF-8 byte order mark. If the loader did not skip them, they could
    // become part of the first key, Option_GameModel, which would then count as missing.
    out << "\xEF\xBB\xBF" << c.str();
  }
  ASSERT_NO_THROW(MatchConfig::Cof_SetConfigData(std::filesystem::path(path)));
  EXPECT_EQ(MatchConfig::Cof_RowNum, 12);
  // The file is removed so that the same path can serve as the missing file, whose error message
  // must contain the path.
  std::remove(path.c_str());
  try {
    MatchConfig::Cof_SetConfigData(std::filesystem::path(path));
    ADD_FAILURE() << "loaded a missing file";
  } catch (const ConfigError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
  }
  // A folder opens but cannot be read; it is refused by name and changes nothing.
  const Snapshot before = snapshot();
  const std::string folder = ::testing::TempDir();
  try {
    MatchConfig::Cof_SetConfigData(std::filesystem::path(folder));
    ADD_FAILURE() << "loaded a folder";
  } catch (const ConfigError& e) {
    // With no key to blame, the error carries the folder's path as its value.
    EXPECT_EQ(e.value(), folder);
  }
  EXPECT_EQ(snapshot(), before);
  // A stream that fails while read, even one that throws, is refused the same way.
  for (bool throwing : {false, true}) {
    std::ifstream dir(folder);
    // With badbit in the mask, a failing read throws the stream's own exception. The loader has to
    // turn it into a ConfigError, so that callers need to catch only one type.
    if (throwing) dir.exceptions(std::ios::badbit);
    EXPECT_THROW(MatchConfig::Cof_SetConfigData(dir), ConfigError);
  }
  EXPECT_EQ(snapshot(), before);
  // A good stream that throws when a read falls short loads: reaching the end of the text is no failure.
  ConfigText c;
  c.values["Base_RowNum"] = "11";
  std::istringstream strict(c.str());
  // Reading up to the end of a stream normally sets failbit, and with this mask that would throw
  // even though the whole text was read.
  strict.exceptions(std::ios::failbit | std::ios::badbit);
  ASSERT_NO_THROW(MatchConfig::Cof_SetConfigData(strict));
  EXPECT_EQ(MatchConfig::Cof_RowNum, 11);
  // If the loader changes the exception mask while it reads, it must put the caller's mask back.
  EXPECT_EQ(strict.exceptions(), std::ios::failbit | std::ios::badbit);
}

// The bundled configuration: complete in both model sections, with a playable board and bomb rings.
TEST_F(MatchConfigTest, BundledRulesLoadInBothModels) {
  const std::string path = std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml";
  ASSERT_NO_THROW(MatchConfig::Cof_SetConfigData(std::filesystem::path(path)));
  EXPECT_EQ(MatchConfig::Cof_ColumnNum, 9);
  EXPECT_EQ(MatchConfig::Cof_RowNum, 9);
  // Rings of the 5x5 and 9x9 squares around the blast, one ring per distance, no centre.
  auto checkSquare = [](const std::vector<std::vector<int32_t>>& rings, int32_t reach) {
    ASSERT_EQ(rings.size(), static_cast<std::size_t>(reach));
    std::set<std::pair<int32_t, int32_t>> seen;
    for (std::size_t r = 0; r < rings.size(); ++r) {
      // The numbers are read in pairs below, so an odd count would make the last read run past the
      // end of the ring.
      ASSERT_EQ(rings[r].size() % 2, 0u);
      for (std::size_t i = 0; i < rings[r].size(); i += 2) {
        const int32_t dc = rings[r][i], dr = rings[r][i + 1];
        // The distance is the larger of the two offsets, so ring 0 holds the cells at distance 1.
        // An offset such as (2, -1) has distance 2 and belongs in ring 1. The centre has distance
        // 0 and fits no ring.
        EXPECT_EQ(std::max(std::abs(dc), std::abs(dr)), static_cast<int32_t>(r + 1));
        // The insertion reports false for an offset seen before, so a cell listed twice is caught,
        // whether within one ring or in two.
        EXPECT_TRUE(seen.insert({dc, dr}).second);
      }
    }
    // A reach of 2 gives 5 * 5 - 1 = 24 cells and a reach of 4 gives 9 * 9 - 1 = 80. With the
    // distances right and no repeats, the matching total means that no cell of the square is left
    // out.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>((2 * reach + 1) * (2 * reach + 1) - 1));
  };
  checkSquare(MatchConfig::Cof_Match_Bomb_Range, 2);
  checkSquare(MatchConfig::Cof_Match_BombWithBomb_Range, 4);
  // A falling piece crosses a cell in well under 0.1 s, from its first cell on.
  const float tile = MatchConfig::Cof_TileHeight;
  // Steps one piece down at 60 frames a second, starting at the loaded start speed, until it has
  // covered the height of one cell.
  float speed = MatchConfig::Cof_VerticalDropSpeedStart, travelled = 0, time = 0;
  const float dt = 1.0f / 60.0f;
  while (travelled < tile) {
    // The speed is raised and limited before the piece moves, so already the first frame moves it
    // by more than the start speed alone, unless the limit is reached.
    speed =
        std::min(speed + MatchConfig::Cof_VerticalDropSpeedUp * dt, MatchConfig::Cof_VerticalDropMaxSpeed);
    travelled += speed * dt;
    time += dt;
  }
  // Time grows by 1/60 s a frame, so staying below 0.08 s allows at most four frames for the first
  // cell: four take about 0.067 s, five about 0.083 s.
  EXPECT_LT(time, 0.08f);
  EXPECT_LT(MatchConfig::Cof_VerticalDropMaxSpeed * dt, tile);  // never more than a cell in one frame

  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string textB = buffer.str();
  const std::string modelA = "Option_GameModel: 1";
  const auto at = textB.find(modelA);
  // If the text were not found, the replace below would be given an invalid position and throw, so
  // the test stops here with a clear message.
  ASSERT_NE(at, std::string::npos);
  textB.replace(at, modelA.size(), "Option_GameModel: 2");
  // Only the model number has changed, so this load reads the file's other section and fails if a
  // key that model B requires is missing there.
  EXPECT_NO_THROW(load(textB));
}

}  // namespace
}  // namespace MatchThree
