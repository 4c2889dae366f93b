/*
 * Pins the integer types and numeric values of the match enums. The types are checked by static
 * assertions, so a wrong one stops the build before a test can run, while the values are compared
 * at run time. A sample of values is compared across many enums, and the drop kinds are checked in
 * full because they are combined as bit masks.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "MatchThree/Model/MatchEnums.h"

using namespace MatchThree;

namespace {

// True when the enum's underlying type is exactly int32_t. For an unscoped enum without a stated
// type the compiler chooses it, so size or sign could differ between platforms.
template <typename E>
constexpr bool IsInt32Enum = std::is_same_v<std::underlying_type_t<E>, int32_t>;

static_assert(IsInt32Enum<MyElement> && IsInt32Enum<ItemTypeEnum> && IsInt32Enum<PiecesType> &&
              IsInt32Enum<PiecesEffectType> && IsInt32Enum<DropElementTypeEnum> &&
              IsInt32Enum<OrderTypeEnum> && IsInt32Enum<BlockTypeEnum> && IsInt32Enum<ItemTransmitTypeEnum> &&
              IsInt32Enum<BoostPiecesEnum> && IsInt32Enum<GiftRandomType> &&
              IsInt32Enum<SquareCornerTypeEnum> && IsInt32Enum<CornerTypeEnum> &&
              IsInt32Enum<PlaceTypeEnum> && IsInt32Enum<DirectionTypeEnum> && IsInt32Enum<FencePosEnum> &&
              IsInt32Enum<EleMBState> && IsInt32Enum<ElePCState> && IsInt32Enum<EleRSState> &&
              IsInt32Enum<EleEggState>);
static_assert(IsInt32Enum<MissionTypeEnum> && IsInt32Enum<MissionLimitTypeEnum> &&
              IsInt32Enum<StatisticTypeEnum> && IsInt32Enum<ScoreOrderEnum> &&
              IsInt32Enum<CustomMarkCollectTypeEnum> && IsInt32Enum<ProfitItemEnum> &&
              IsInt32Enum<SkillTypeEnum> && IsInt32Enum<SkillChargeTypeEnum> && IsInt32Enum<GameState> &&
              IsInt32Enum<MatchState> && IsInt32Enum<MatchRecoverState> && IsInt32Enum<DropState> &&
              IsInt32Enum<DropType> && IsInt32Enum<JourneyState> && IsInt32Enum<MatchTypeEnum> &&
              IsInt32Enum<EffectSwapEnum> && IsInt32Enum<ChainType> && IsInt32Enum<FishMixType> &&
              IsInt32Enum<DelayMatchTypeEnum> && IsInt32Enum<ChessBoardStateEnum> &&
              IsInt32Enum<CBMatchTagEnum> && IsInt32Enum<PiecesTagEnum> && IsInt32Enum<DelEleTag> &&
              IsInt32Enum<MsgDispatchType>);

// Enumerators convert to a plain integer here, which lets values of many enums sit in one list.
// The name is kept as text because a failed comparison of two integers would not say which
// enumerator is wrong.
struct NumberCase {
  int32_t actual;
  int32_t expected;
  const char* name;
};

}  // namespace

// Numbers that level data and messages carry, at the edges of each range and at the irregular names.
TEST(MatchEnums, FixedNumbersAtEdgesAndIrregularNames) {
  // The end of a range is a useful sample: an enumerator inserted earlier without its own number
  // shifts those after it, up to the next explicit number. Spellings such as Ele_Vectical, and the
  // mix of ChessboardState_ and ChessBoardState_, are the real identifiers, so changing one here
  // alone does not compile.
  const std::vector<NumberCase> cases = {
      {Ele_None, -9999, "Ele_None"},
      {Ele_Booster, -99, "Ele_Booster"},
      {Ele_Collection, -98, "Ele_Collection"},
      {Ele_Transmit_In, -12, "Ele_Transmit_In"},
      {Ele_Transmit_Out, -11, "Ele_Transmit_Out"},
      {Ele_PackedJamJar, -6, "Ele_PackedJamJar"},
      {Ele_Marshmallow_Net, -3, "Ele_Marshmallow_Net"},
      {Ele_Pieces, -1, "Ele_Pieces"},
      {Ele_ColorA, 4, "Ele_ColorA"},
      {Ele_Vectical, 11, "Ele_Vectical"},
      {Ele_Color, 13, "Ele_Color"},
      {Ele_Fish, 47, "Ele_Fish"},
      {Ele_IceCubeBear, 102, "Ele_IceCubeBear"},
      {Ele_NewMushroom, 116, "Ele_NewMushroom"},
      {ItemType_NewMushroom, 99, "ItemType_NewMushroom"},
      {PiecesType_F, 6, "PiecesType_F"},
      {PiecesType_DuckSoap_Deprecated, 18, "PiecesType_DuckSoap_Deprecated"},
      {PiecesEffect_Dice, 8, "PiecesEffect_Dice"},
      {OrderType_None, -1, "OrderType_None"},
      {OrderType_Top, 3, "OrderType_Top"},
      {TransmitType_In, 1, "TransmitType_In"},
      {FencePos_Right, 1, "FencePos_Right"},
      {FencePos_Top, 4, "FencePos_Top"},
      {Corner_Top_Right, 8, "Corner_Top_Right"},
      {Direction_Left, 4, "Direction_Left"},
      {Rs_State_Recovering, 3, "Rs_State_Recovering"},
      {Egg_State_Normal, 0, "Egg_State_Normal"},
      {Mission_Pearl, 41, "Mission_Pearl"},
      {Mission_NewMushroomGround, 79, "Mission_NewMushroomGround"},
      {Statistic_Gummy, 60, "Statistic_Gummy"},
      {CustomMarkCollect_ChocoalteSwallow, 3, "CustomMarkCollect_ChocoalteSwallow"},
      {SkillType_WipeOff_Jam, 13, "SkillType_WipeOff_Jam"},
      {SkillType_Create_HorVerEffect, 100, "SkillType_Create_HorVerEffect"},
      {SkillType_Create_FishEffect, 104, "SkillType_Create_FishEffect"},
      {GameState_ShowTimeSkiped, 6, "GameState_ShowTimeSkiped"},
      {MatchType_Drill, 21, "MatchType_Drill"},
      {MatchType_PropHammer, 24, "MatchType_PropHammer"},
      {MatchType_Auto, 29, "MatchType_Auto"},
      {DelayMatch_Drill, 23, "DelayMatch_Drill"},
      {ChessboardState_WaitSwallow, 3, "ChessboardState_WaitSwallow"},
      {ChessBoardState_InvalidMatch, 4, "ChessBoardState_InvalidMatch"},
      {DelEleTagNone, 0, "DelEleTagNone"},
      {DelFromTypeRecord, 2, "DelFromTypeRecord"},
      {Msg_MatchSystem_Start, 0, "Msg_MatchSystem_Start"},
      {Msg_CompleteSkillColletPieces, 87, "Msg_CompleteSkillColletPieces"},
      {Msg_RocketShellLuanch, 88, "Msg_RocketShellLuanch"},
      {Msg_GameOver, 99, "Msg_GameOver"},
      {Msg_CustomMarkCollect, 148, "Msg_CustomMarkCollect"},
      {Msg_MatchSystem_End, 149, "Msg_MatchSystem_End"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports the wrong values together.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(MatchEnums, DropKindsAreDistinctSingleBits) {
  // The position in this list is the expected bit: entry 4, the walnut, must be 1 << 4 = 16. A new
  // kind therefore goes at the end with the next bit, and the 21 below has to grow with it.
  const std::vector<DropElementTypeEnum> kinds = {
      DropElementType_Pieces,         DropElementType_Collect,
      DropElementType_Liquorice,      DropElementType_ChameleonPieces,
      DropElementType_Walnut,         DropElementType_IceBox,
      DropElementType_Coin,           DropElementType_Booster,
      DropElementType_JadeRock,       DropElementType_Shell,
      DropElementType_EasterEgg,      DropElementType_Vase,
      DropElementType_DuckSoap,       DropElementType_FlowerPot,
      DropElementType_GemPouch,       DropElementType_Lantern,
      DropElementType_Bowtie,         DropElementType_Frog,
      DropElementType_TreasureBottle, DropElementType_ButterPot,
      DropElementType_Fireworks,
  };
  uint32_t seen = 0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const auto bit = static_cast<uint32_t>(kinds[i]);
    EXPECT_EQ(bit, 1u << i) << "drop kind " << i;
    // Tested before the bit is added to seen, otherwise each kind would clash with itself. At
    // entry 5 seen is 31 and the bit is 32, which share nothing.
    EXPECT_EQ(seen & bit, 0u);
    seen |= bit;
  }
  EXPECT_EQ(DropElementType_None, 0);
  // Bits 0 to 20 together make 2097151, so the kinds leave no gap.
  EXPECT_EQ(seen, (1u << 21) - 1);
}

TEST(MatchEnums, TagFlagsCombineByBits) {
  EXPECT_EQ(CBMatchTag_HadEffectMatch | CBMatchTag_HadEffectRoundMatch, 3);
  // 3 needs both low bits. DelFromTypeRecord is 2, so DelFromChessBoard has to supply bit 0.
  EXPECT_EQ(DelFromChessBoard | DelFromTypeRecord, 3);
}
