/*
 * Parses level texts with LevelDataReader and compares the resulting LevelData with expected
 * values, without a store or a board. A full read turns cells into a list of operations and keys
 * into fields; a listing read gathers counts of element kinds and passes over settings it does not
 * need. The prescans count elements and missions for a caller who keeps the totals. A carry hands
 * in the version and board size to use when a text leaves them out. Some results depend on
 * MatchConfig statics, so tests set these before reading and the fixture resets them afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

using Op = LevelCellOp;

// Full read; without a carry argument the version falls back to 0, so a case that depends on a
// version has to write it in its text.
LevelData full(const std::string& text, LevelDataReader::Carry carry = {}) {
  return LevelDataReader::read(text, false, carry);
}
// Listing read of the same text format, where elementTypeList is the result of interest and the
// cell operations stay empty.
LevelData listing(const std::string& text, LevelDataReader::Carry carry = {}) {
  return LevelDataReader::read(text, true, carry);
}

// Builds the operation expected for one element record. Operations are compared whole, so options
// a record does not have must stay 0, as the default gives them.
Op element(int32_t column, int32_t row, MyElement e, int32_t level,
           std::array<int32_t, 4> options = {0, 0, 0, 0}) {
  Op op;
  op.kind = Op::CreateElement;
  op.column = column;
  op.row = row;
  op.element = e;
  op.level = level;
  op.options = options;
  return op;
}
// Builds the operation expected for a piece, either created at once or recorded as an effect for
// later. The element and option fields keep their defaults, which the comparison also covers.
Op pieces(Op::Kind kind, int32_t column, int32_t row, PiecesType type, PiecesEffectType effect, int32_t level,
          bool wellSet) {
  Op op;
  op.kind = kind;
  op.column = column;
  op.row = row;
  op.piecesType = type;
  op.effect = effect;
  op.level = level;
  op.wellSetPosition = wellSet;
  return op;
}

// Copies the counts in their own iteration order, so comparing the result checks the order of the
// kinds as well as their numbers.
std::vector<std::pair<MyElement, int32_t>> entries(const ElementTypeCounts& counts) {
  return {counts.begin(), counts.end()};
}

class LevelDataReaderTest : public ::testing::Test {
 protected:
  // The settings are statics, so a value such as Cof_EffectWithColor set in one test would leak
  // into the next without this reset.
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

// ---- Structure, board and cells ----

TEST_F(LevelDataReaderTest, NullDocumentsLoadNothing) {
  for (const char* text : {"", "  ", "null"}) {
    // The carry is version 5, seven columns and eight rows. A null document hands these back
    // unchanged, so a caller can go on using them.
    const LevelData d = full(text, {5, 7, 8});
    EXPECT_TRUE(d.isNull) << text;
    EXPECT_EQ(d.version, 5);
    EXPECT_EQ(d.columns, 7);
    EXPECT_EQ(d.rows, 8);
  }
}

TEST_F(LevelDataReaderTest, VersionAndSizeCarryOverWhenAbsent) {
  EXPECT_EQ(full("{}").version, 0);
  // The version and the columns come from the carry, while the 12 in the text overrides the
  // carried 9 rows.
  const LevelData carried = full("{\"row\": 12}", {5, 7, 9});
  EXPECT_EQ(carried.version, 5);
  // Tells a carried version from one written in the text, though both end up in the same field.
  EXPECT_FALSE(carried.hasVersion);
  EXPECT_EQ(carried.columns, 7);
  EXPECT_EQ(carried.rows, 12);
  EXPECT_EQ(full("{\"eVersion\": 3}", {5, 9, 9}).version, 3);
}

TEST_F(LevelDataReaderTest, ColorEnableCountsTheFirstSixValues) {
  const LevelData some = full("{\"colorEnable\": [1,1,0,1]}");
  EXPECT_EQ(*some.colorEnable, (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(some.totalColor, 3);
  // Seven flags are given and the seventh is dropped, so the total stops at 6. In the shorter list
  // above, four flags with one zero make 3.
  const LevelData all = full("{\"colorEnable\": [1,1,1,1,1,1,1]}");
  EXPECT_EQ(all.colorEnable->size(), 6u);
  EXPECT_EQ(all.totalColor, 6);
  EXPECT_FALSE(full("{}").colorEnable.has_value());
}

TEST_F(LevelDataReaderTest, ColorRowCursorTakesADieLevelOnlyAfterEffectEight) {
  MatchConfig::Cof_EffectWithColor = 1;
  // Numbers are taken in pairs, one cell per pair, and the effect 8 takes one more as the die's
  // level. So 1,0 is cell 0, 0,3 is cell 1, 14,2 is a level 2 coin in cell 2 and 0,8,4 is a level
  // 4 die in cell 3. Were the 4 not consumed, it would be read as the start of a fifth cell.
  const LevelData d = full("{\"color\": [[1,0, 0,3, 14,2, 0,8,4]]}");
  const std::vector<Op> expected{
      pieces(Op::CreatePieces, 0, 0, PiecesType_A, PiecesEffect_None, 1, false),
      pieces(Op::RecordEffect, 1, 0, PiecesType_None, PiecesEffect_Horizontal, 1, true),
      element(2, 0, Ele_Coin, 2),
      pieces(Op::RecordEffect, 3, 0, PiecesType_None, PiecesEffect_Dice, 4, true),
  };
  EXPECT_EQ(d.cellOps, expected);
}

TEST_F(LevelDataReaderTest, ColourlessSpecialsDependOnEffectWithColor) {
  struct Case {
    int32_t effectWithColor;
    const char* cell;
    Op expected;
  };
  // A colourless bomb is created under setting 2 and recorded under setting 1, while the colour
  // effect 5 is created under 1 too. Gift and die are recorded even under 2. A written level of 0
  // becomes 1, for the die as for the collectable.
  const Case cases[] = {
      {2, "[0,4]", pieces(Op::CreatePieces, 0, 0, PiecesType_None, PiecesEffect_Bomb, 1, true)},
      {1, "[0,4]", pieces(Op::RecordEffect, 0, 0, PiecesType_None, PiecesEffect_Bomb, 1, true)},
      {1, "[0,5]", pieces(Op::CreatePieces, 0, 0, PiecesType_None, PiecesEffect_Color, 1, true)},
      {2, "[0,7]", pieces(Op::RecordEffect, 0, 0, PiecesType_None, PiecesEffect_Gift, 1, true)},
      {2, "[0,8,0]", pieces(Op::RecordEffect, 0, 0, PiecesType_None, PiecesEffect_Dice, 1, true)},
      {2, "[8,0]", element(0, 0, Ele_CollectA, 1)},
  };
  for (const Case& c : cases) {
    MatchConfig::Cof_EffectWithColor = c.effectWithColor;
    const LevelData d = full(std::string("{\"color\": [") + c.cell + "]}");
    // Fatal, because the next line reads the first operation.
    ASSERT_EQ(d.cellOps.size(), 1u) << c.cell;
    EXPECT_EQ(d.cellOps[0], c.expected) << c.cell;
  }
  // No colour and no effect leaves the cell without an operation.
  EXPECT_TRUE(full("{\"color\": [[0,0]]}").cellOps.empty());
}

TEST_F(LevelDataReaderTest, ColorProbabilityRowsSortLargestFirstStepFirst) {
  // The first number of a row is the step from which its weights apply. The row for step 10 moves
  // to the front, and the two rows for step 0 follow it.
  const LevelData d = full("{\"colorProbability\": [[0,1,1,1,1,1,1],[10,5,1,1,1,1,1],[0,2,2,2,2,2,2]]}");
  ASSERT_EQ(d.colorProbabilityList.size(), 3u);
  EXPECT_EQ(d.colorProbabilityList[0][0], 10);
  EXPECT_EQ(d.colorProbabilityList[1][1], 1);  // equal first values keep text order
  EXPECT_EQ(d.colorProbabilityList[2][1], 2);
}

TEST_F(LevelDataReaderTest, ListingModeListsCollectablesAndPieceKinds) {
  // The coins have levels 1 and 3 yet count as 2, since records are counted and levels ignored.
  // The malformed colorEnable does no harm, because a listing read does not look at it.
  const LevelData d = listing("{\"color\": [[0,0, 14,1], [2,7, 14,3]], \"colorEnable\": \"bad\"}");
  EXPECT_EQ(entries(d.elementTypeList),
            (std::vector<std::pair<MyElement, int32_t>>{{Ele_Coin, 2}, {Ele_Gift, 1}}));
  EXPECT_TRUE(d.cellOps.empty());
}

// ---- Elements ----

TEST_F(LevelDataReaderTest, VineOptionDependsOnVersion) {
  const std::string cell = "\"element\": [[[14,2, 16,1,0, -1,3,0]]]}";
  // With the option the vine takes 16,1,0 and the next record is -1,3,0, a piece of colour C.
  EXPECT_EQ(full("{\"eVersion\": 4, " + cell).cellOps,
            (std::vector<Op>{element(0, 0, Ele_Ice, 2), element(0, 0, Ele_Vine, 1),
                             pieces(Op::CreatePieces, 0, 0, PiecesType_C, PiecesEffect_None, 1, false)}));
  // Without it the vine ends after 16,1 and the remaining numbers pair up differently: 0,-1 and
  // then 3,0. The text is still accepted, so a wrong version gives wrong elements and not an
  // error.
  EXPECT_EQ(full("{\"eVersion\": 3, " + cell).cellOps,
            (std::vector<Op>{element(0, 0, Ele_Ice, 2), element(0, 0, Ele_Vine, 1),
                             element(0, 0, Ele_Init, -1), element(0, 0, Ele_Empty, 0)}));
}

TEST_F(LevelDataReaderTest, ElementRecordsWithFixUpsAndCompanions) {
  struct Case {
    int32_t version;
    const char* cell;
    std::vector<Op> expected;
  };
  // Some records change or grow while being read. Spawner level 5 becomes 15 at version 1 but
  // stays 5 at version 2. A lump of level 2 brings a net and one of level 1 does not, and a belt
  // of level 3 brings a jar of level 2. The drill takes four options before the fence starts, so a
  // wrong option count would misread the fence.
  const std::vector<Case> cases = {
      {1, "[1,5]", {element(0, 0, Ele_ItemExit, 15)}},
      {2, "[1,5]", {element(0, 0, Ele_ItemExit, 5)}},
      {5, "[38,2]", {element(0, 0, Ele_Marshmallow_Lump, 2), element(0, 0, Ele_Marshmallow_Net, 1)}},
      {5, "[38,1]", {element(0, 0, Ele_Marshmallow_Lump, 1)}},
      {5,
       "[109,3,1,20]",
       {element(0, 0, Ele_ConveyorBeltJam, 3, {1, 20, 0, 0}), element(0, 0, Ele_PackedJamJar, 2)}},
      {5, "[-1,0,8,3]", {pieces(Op::RecordEffect, 0, 0, PiecesType_None, PiecesEffect_Dice, 3, true)}},
      {5,
       "[64,0,1,2,3,4, 49,1,2]",
       {element(0, 0, Ele_Drill, 0, {1, 2, 3, 4}), element(0, 0, Ele_Fence, 1, {2, 0, 0, 0})}},
      {5, "[106,1,-1,80]", {element(0, 0, Ele_MagneticLine, 1, {-1, 80, 0, 0})}},
  };
  for (const Case& c : cases) {
    const LevelData d =
        full("{\"eVersion\": " + std::to_string(c.version) + ", \"element\": [[" + c.cell + "]]}");
    EXPECT_EQ(d.cellOps, c.expected) << c.version << " " << c.cell;
  }
}

TEST_F(LevelDataReaderTest, ElementGridRowsAndCellsAddressTheBoard) {
  // The outer list is the row and the inner one the column. The hole in row 0, second cell, is (1,
  // 0), and the stone in row 1, third cell, is (2, 1).
  const LevelData d = full("{\"column\": 3, \"row\": 2, \"element\": [[[], [2,1]], [[], [], [43,1]]]}");
  EXPECT_EQ(d.cellOps, (std::vector<Op>{element(1, 0, Ele_Hole, 1), element(2, 1, Ele_HardStone, 1)}));
}

TEST_F(LevelDataReaderTest, AWallBandReachingTheTopRowLoads) {
  // The wall covers 13 rows from its cell, so from row 7 it reaches row 19, the last of 20. One
  // row higher is refused, as a case further down shows.
  const LevelData d = full("{\"row\": 20, \"element\": [[], [], [], [], [], [], [], [[107,1]]]}");
  EXPECT_EQ(d.cellOps, (std::vector<Op>{element(0, 7, Ele_Wall, 1)}));
}

TEST_F(LevelDataReaderTest, TransmitRecordsAndTheirShowFlag) {
  const LevelData d = full("{\"transmit\": [[0,5,3,1], [1,1,1], [2,2,4,0,0]]}");
  // The second record has three numbers, too few for an entry and an exit, and is skipped without
  // an error.
  ASSERT_EQ(d.transmits.size(), 2u);
  EXPECT_EQ(d.transmits[0], (LevelTransmit{{0, 5}, {3, 1}, true}));
  // The fifth number is the show flag: 0 hides the portal, while 1 or a missing number shows it.
  EXPECT_EQ(d.transmits[1], (LevelTransmit{{2, 2}, {4, 0}, false}));
  EXPECT_EQ(full("{\"transmit\": [[2,2,4,0,1]]}").transmits[0].isShowOnChessboard, true);
}

TEST_F(LevelDataReaderTest, CurtainObjects) {
  const LevelData d = full("{\"curtain\": [{\"x\":2,\"y\":1,\"w\":3,\"h\":2,\"t\":1,\"c\":10}]}");
  ASSERT_EQ(d.curtains.size(), 1u);
  EXPECT_EQ(d.curtains[0], (LevelCurtain{2, 1, 3, 2, 1, 10}));
}

TEST_F(LevelDataReaderTest, ListingModeCountsRecordsAndPresentKeysOnce) {
  // The fences and the drill are counted per record, which requires skipping their options
  // correctly. Portals count once however many records there are. The curtain with no fields and
  // the randomBear that is not a list still count, because the key is present.
  const LevelData d = listing(
      "{\"element\": [[[49,1,1], [49,1,2, 64,0,1,2,3,4]], [[49,1,3], [-1,0,6]]],"
      " \"transmit\": [[0,1,2,3],[4,5,6,7]], \"curtain\": [{}], \"chameleon\": [], \"randomBear\": 7}");
  // The chameleon reaches 2 through its key and the piece record with effect 6. It stands first
  // although its key comes late in the text, so the order is that of reading, not of writing.
  EXPECT_EQ(entries(d.elementTypeList), (std::vector<std::pair<MyElement, int32_t>>{{Ele_Chameleon, 2},
                                                                                    {Ele_Fence, 3},
                                                                                    {Ele_Drill, 1},
                                                                                    {Ele_Transmit_In, 1},
                                                                                    {Ele_Transmit_Out, 1},
                                                                                    {Ele_Curtain, 1},
                                                                                    {Ele_BearBottomIce, 1}}));
}

// ---- Drop rules ----

const ElementDropControlData& drop(const LevelData& d, DropElementTypeEnum type) {
  // A missing entry raises an exception, which fails the test at once instead of reading through a
  // null pointer. The returned reference points into d, so a temporary passed in is good only
  // until the end of the same statement.
  const ElementDropControlData* data = d.elementDropControlInfoMap.tryGet(type);
  if (data == nullptr) throw std::runtime_error("no drop entry");
  return *data;
}

using Weights = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(LevelDataReaderTest, DropOutCountsOfTheFirstFormats) {
  // Below version 3 the old keys count. The walnut minimum is the sum over its levels, 2 + 1 = 3,
  // and the same numbers serve as the level weights. The liqMinCount of 9 belongs to the later
  // format and has no effect here.
  const LevelData d = full(
      "{\"eVersion\": 2, \"PO_MinNum\": 4, \"walnutMinNum_1\": 2, \"walnutMinNum_3\": 1, \"iceBoxMinNum_2\": "
      "3,"
      " \"liqMinCount\": 9}");
  EXPECT_EQ(drop(d, DropElementType_Liquorice).minNumOnChessboard, 4);
  EXPECT_EQ(drop(d, DropElementType_Liquorice).defaultExitData.levelProbability, (Weights{{1, 4}}));
  EXPECT_EQ(drop(d, DropElementType_Walnut).minNumOnChessboard, 3);
  EXPECT_EQ(drop(d, DropElementType_Walnut).defaultExitData.levelProbability, (Weights{{1, 2}, {3, 1}}));
  EXPECT_EQ(drop(d, DropElementType_IceBox).defaultExitData.levelProbability, (Weights{{2, 3}}));
  EXPECT_FALSE(drop(d, DropElementType_Walnut).missionLimit);
}

TEST_F(LevelDataReaderTest, DropOutCountsFromVersionThree) {
  // The same idea with the keys of version 3, where PO_MinNum no longer creates an entry.
  const LevelData d = full(
      "{\"eVersion\": 3, \"PO_MinNum\": 4, \"walMinCount\": 2, \"walPro_1\": 0, \"walPro_2\": 50,"
      " \"walMaxGap\": 6, \"coinMinCount\": 1, \"coinMinGap\": 2, \"coinMaxGap\": 3}");
  EXPECT_EQ(d.elementDropControlInfoMap.tryGet(DropElementType_Liquorice), nullptr);
  const ElementDropControlData& walnut = drop(d, DropElementType_Walnut);
  EXPECT_EQ(walnut.minNumOnChessboard, 2);
  EXPECT_EQ(walnut.defaultExitData.minCreateGap, 0);
  EXPECT_EQ(walnut.defaultExitData.maxCreateGap, 6);
  // The weight of 0 for level 1 is left out of the list, so only level 2 remains.
  EXPECT_EQ(walnut.defaultExitData.levelProbability, (Weights{{2, 50}}));
  // No weights are given for coins, and the fallback is level 1 with weight 100.
  EXPECT_EQ(drop(d, DropElementType_Coin).defaultExitData.levelProbability, (Weights{{1, 100}}));
  EXPECT_EQ(drop(d, DropElementType_Coin).defaultExitData.minCreateGap, 2);
}

TEST_F(LevelDataReaderTest, FixedDropColourRunsMergeRepeats) {
  // Each pair drops one piece, and neighbours of the same colour merge into a run: two of A, one
  // of B, one of none for the unknown colour 9, and a further A. The last A is not joined to the
  // first two, because that would change the order of the drops.
  const LevelData d = full("{\"eVersion\": 4, \"fixedDrop\": {\"40\": [[1,0],[1,0],[2,0],[9,0],[1,0]]}}");
  ASSERT_TRUE(d.fixedDropOutDataList.has_value());
  ASSERT_EQ(d.fixedDropOutDataList->size(), 1u);
  const LevelFixedDrop& q = (*d.fixedDropOutDataList)[0];
  EXPECT_EQ(q.cellKey, 40);
  ASSERT_EQ(q.nodes.size(), 4u);
  const std::vector<std::pair<MyElement, int32_t>> expected{
      {Ele_ColorA, 2}, {Ele_ColorB, 1}, {Ele_None, 1}, {Ele_ColorA, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(q.nodes[i].type, expected[i].first);
    EXPECT_EQ(q.nodes[i].count, expected[i].second);
    // Colour runs carry no level in the text, so each node gets level 1.
    EXPECT_EQ(q.nodes[i].level, 1);
  }
}

TEST_F(LevelDataReaderTest, FixedDropV5ReplacesFixedDrop) {
  // Both keys are present and name different cells, so the surviving key 41 shows that the newer
  // key replaces the older one as a whole and does not merge with it.
  const LevelData d =
      full("{\"eVersion\": 5, \"fixedDrop\": {\"40\": [61,1,3]}, \"fixedDropV5\": {\"41\": [48,2,999]}}");
  ASSERT_EQ(d.fixedDropOutDataList->size(), 1u);
  const LevelFixedDrop& q = (*d.fixedDropOutDataList)[0];
  EXPECT_EQ(q.cellKey, 41);
  ASSERT_EQ(q.nodes.size(), 1u);
  EXPECT_EQ(q.nodes[0].type, Ele_Walnut);
  EXPECT_EQ(q.nodes[0].level, 2);
  // The count is kept as written, even 999.
  EXPECT_EQ(q.nodes[0].count, 999);
  EXPECT_FALSE(full("{}").fixedDropOutDataList.has_value());

  const LevelData listed = listing("{\"eVersion\": 5, \"fixedDropV5\": {\"41\": [48,2,999, 61,1,1]}}");
  // A listing read counts each triple once, whatever its own count says, and builds no queues.
  EXPECT_EQ(entries(listed.elementTypeList),
            (std::vector<std::pair<MyElement, int32_t>>{{Ele_Walnut, 1}, {Ele_Coin, 1}}));
  EXPECT_FALSE(listed.fixedDropOutDataList.has_value());
  EXPECT_FALSE(
      listing("{\"eVersion\": 4, \"fixedDrop\": {\"4\": [[1,0]]}}").fixedDropOutDataList.has_value());
}

TEST_F(LevelDataReaderTest, EleDropReplacesTheDropOutEntry) {
  // The version 3 key first sets a liquorice minimum of 5, then the object for kind 20 takes over
  // with 3.
  const LevelData d = full(
      "{\"eVersion\": 3, \"liqMinCount\": 5, \"eleDrop\": [{\"t\":20,\"n\":3,\"ig\":1,\"xg\":4,\"ml\":1},"
      " {\"t\":3,\"n\":1,\"ig\":0,\"xg\":0,\"ml\":0}, "
      "{\"t\":48,\"n\":2,\"ig\":0,\"xg\":1,\"ml\":0,\"lw\":[1,5,2,7]}]}");
  const ElementDropControlData& liq = drop(d, DropElementType_Liquorice);
  EXPECT_EQ(liq.minNumOnChessboard, 3);
  EXPECT_TRUE(liq.missionLimit);
  EXPECT_EQ(liq.defaultExitData.minCreateGap, 1);
  EXPECT_EQ(liq.defaultExitData.maxCreateGap, 4);
  // The object has no lw list, so the weights are empty. The fallback from the older key is gone,
  // which proves the entry is replaced and not filled in.
  EXPECT_TRUE(liq.defaultExitData.levelProbability.empty());
  // The lw list is read as pairs of level and weight.
  EXPECT_EQ(drop(d, DropElementType_Walnut).defaultExitData.levelProbability, (Weights{{1, 5}, {2, 7}}));
  EXPECT_EQ(d.elementDropControlInfoMap.size(), 2u);  // kind 3 has no drop kind
}

TEST_F(LevelDataReaderTest, DropEffectGivesSpawnersBoosterRules) {
  // A row is five effect weights, the smallest gap, the largest gap and the largest number to
  // create. The ninth number for spawner 10 is ignored, and spawner 11 is dropped because its row
  // is too short.
  const LevelData d = full("{\"dropEffect\": {\"10\": [0,0,100,0,0,2,5,3,9], \"11\": [1,2,3]}}");
  const ElementDropControlData& booster = drop(d, DropElementType_Booster);
  ASSERT_EQ(booster.fixedExitData.size(), 1u);
  const ElementDropExitData& exit = booster.fixedExitData.at(10);
  EXPECT_EQ(exit.levelProbability, (Weights{{PiecesEffect_Horizontal, 0},
                                            {PiecesEffect_Vertical, 0},
                                            {PiecesEffect_Bomb, 100},
                                            {PiecesEffect_Color, 0},
                                            {PiecesEffect_Fish, 0}}));
  EXPECT_EQ(exit.minCreateGap, 2);
  EXPECT_EQ(exit.maxCreateGap, 5);
  EXPECT_EQ(exit.maxCreateNum, 3);
  // An empty object still makes a booster entry, just one without spawners. That differs from a
  // text without the key.
  EXPECT_TRUE(drop(full("{\"dropEffect\": {}}"), DropElementType_Booster).fixedExitData.empty());
}

TEST_F(LevelDataReaderTest, ClosedRootsReadWhateverFollowsThem) {
  EXPECT_EQ(full("{\"column\": 5}").columns, 5);
  // Reading stops where the root object closes, so text after it is allowed.
  EXPECT_EQ(full("{\"column\": 5} trailing").columns, 5);
  EXPECT_EQ(full("  {\"column\": 5}\n").columns, 5);
  MissionCounts missions;
  // A root that never closes is refused even though its mission list is complete, and the caller's
  // counts stay empty.
  EXPECT_THROW(LevelDataReader::loadMissionWithData("{\"mission\": [2,20]", missions), LevelDataError);
  EXPECT_EQ(missions.size(), 0u);
}

TEST_F(LevelDataReaderTest, ForbidDropNamesTheSpawnersCell) {
  const LevelData d =
      full("{\"column\": 2, \"row\": 3, \"element\": [[], [[], [1,1]]], \"forbidDrop\": {\"4\": [61, 48]}}");
  ASSERT_EQ(d.forbidDrops.size(), 1u);
  EXPECT_EQ(d.forbidDrops[0].cell, CoordinateInt(1, 1));
  EXPECT_EQ(d.forbidDrops[0].elements, (std::vector<MyElement>{Ele_Coin, Ele_Walnut}));
}

// ---- Missions, limits and settings ----

TEST_F(LevelDataReaderTest, MissionPairsInBothModes) {
  const std::string text = "{\"mission\": [7,10, 44,1, 9,999, 24,3, 24,4]}";
  // A full read keeps the pairs as written, including mission 24 twice.
  EXPECT_EQ(full(text).missions,
            (std::vector<std::pair<MissionTypeEnum, int32_t>>{{Mission_CollectA, 10},
                                                              {Mission_Coin, 1},
                                                              {Mission_Ice, 999},
                                                              {Mission_BearBottomIce, 3},
                                                              {Mission_BearBottomIce, 4}}));
  // A listing read turns missions into element kinds. The repeated mission ends at 4, the last
  // value and not the sum of 7, and neither coin nor ice is listed from a mission.
  EXPECT_EQ(entries(listing(text).elementTypeList),
            (std::vector<std::pair<MyElement, int32_t>>{{Ele_CollectA, 10}, {Ele_BearBottomIce, 4}}));
}

TEST_F(LevelDataReaderTest, FocusPairsBecomeSubZones) {
  // The visible window is nine columns by ten rows. It decides how far a zone reaches around its
  // focus cell.
  MatchConfig::Cof_ColumnNum = 9;
  MatchConfig::Cof_RowNum = 10;
  const LevelData d = full("{\"column\": 9, \"row\": 20, \"focus\": [4,5, 4,14]}");
  EXPECT_EQ(d.focusCells, (std::vector<CoordinateInt>{{4, 5}, {4, 14}}));
  // A zone is first column, last column, first row, last row. Half the window is 4 columns and 5
  // rows, so focus (4, 5) gives columns 0 to 8 and rows 0 to 10, and (4, 14) gives rows 9 to 19.
  // The two zones overlap in rows 9 and 10.
  EXPECT_EQ(d.focusRects, (std::vector<std::array<int32_t, 4>>{{0, 8, 0, 10}, {0, 8, 9, 19}}));
}

TEST_F(LevelDataReaderTest, RandomSpecialsGiftsBearsAndSubBoardLists) {
  MatchConfig::Cof_MatchSquare = 1;
  const LevelData d = full(
      "{\"randomElement\": [12,2, 14,3, 13,1], \"giftRandomEle\": [47,1,50, 24,1,50],"
      " \"multiCBRandomEle\": [[[41,1,0]],[[28,1,2],[41,1,1]]], \"randomBear\": [2,1, 1,0]}");
  // The pair 14,3 names no random effect and is passed over, while the pairs around it are kept in
  // order.
  EXPECT_EQ(d.randomAddEffectList, (std::vector<std::pair<PiecesEffectType, int32_t>>{
                                       {PiecesEffect_Bomb, 2}, {PiecesEffect_Color, 1}}));
  ASSERT_EQ(d.giftRandomDataList.size(), 1u);
  EXPECT_EQ(d.giftRandomDataList[0].type, Ele_Fly);
  ASSERT_EQ(d.multiCBRandomElementConfigList->size(), 2u);
  // The first list's only entry ends in 0 and is dropped, but the empty list remains, so the
  // second one keeps its place.
  EXPECT_TRUE((*d.multiCBRandomElementConfigList)[0].empty());
  EXPECT_EQ((*d.multiCBRandomElementConfigList)[1].size(), 2u);
  EXPECT_EQ(d.randomBearDataList, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {1, 0}}));
  // The listing read counts both gift kinds, though the full read above kept just one of them.
  EXPECT_EQ(entries(listing("{\"giftRandomEle\": [47,1,50, 24,1,50]}").elementTypeList),
            (std::vector<std::pair<MyElement, int32_t>>{{Ele_Fish, 1}, {Ele_Fly, 1}}));
}

TEST_F(LevelDataReaderTest, ScalarSettingsAndLimits) {
  const LevelData d = full(
      "{\"chameleon\": [3,2], \"eggNum\": 6, \"collectExpect\": [2,5], \"collectMin\": 2,"
      " \"magicboxPriority\": [22,3, 14,1, 15,3], \"magicboxMatchNum\": 2, \"fenceMatchEnable\": 0,"
      " \"fenceBreakMatch\": 2, \"misMaxPrio\": 9, \"lightBulb\": [1,2], \"missionLimit\": [60,0,1,2,3],"
      " \"gemPouch\": {\"h\": 5, \"c\": 1}, \"skillStartCollectedPieces\": 4, \"skillFixedPos\": [1,2, "
      "3,4]}");
  EXPECT_EQ(d.chameleonStep, 3);
  EXPECT_EQ(d.chameleonNum, 2);
  EXPECT_EQ(d.eggNum, 6);
  // Expected amounts are numbered from 1 by their place in the list.
  EXPECT_EQ(d.collectExpectList, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 5}}));
  EXPECT_EQ(d.collectMinNum, 2);
  // Sorted by priority, smallest first. Chocolate and snow share priority 3 and keep the order of
  // the text.
  EXPECT_EQ(d.magicboxMatchPriorityList,
            (std::vector<std::pair<MyElement, int32_t>>{{Ele_Ice, 1}, {Ele_Chocolate, 3}, {Ele_Snow, 3}}));
  EXPECT_EQ(d.magicboxMatchNum, 2);
  // A 0 means not given, so the store's own value can stand. A 2 means off, as the next line
  // shows.
  EXPECT_FALSE(d.fenceMatchEnable.has_value());
  // Comparing an optional with false holds only when it contains a value, so this also proves that
  // the setting was given.
  EXPECT_EQ(d.fenceBreakMatch, false);
  EXPECT_EQ(d.missionMaxPriority, Mission_Ice);
  EXPECT_FALSE(d.missionMinPriority.has_value());
  EXPECT_EQ(d.lightBulbChangeColorEnable, (std::vector<PiecesType>{PiecesType_A, PiecesType_B}));
  EXPECT_EQ(d.missionLimit, (std::array<int32_t, 5>{60, 0, 1, 2, 3}));
  EXPECT_EQ(d.gemPouchWeightLineH, 5);
  // A weight missing from gemPouch stays unset and is not taken as 0.
  EXPECT_FALSE(d.gemPouchWeightBomb.has_value());
  EXPECT_EQ(d.skillStartCollectedPieces, 4);
  EXPECT_EQ(d.skillLaunchAtFixedPos, (std::vector<CoordinateInt>{{1, 2}, {3, 4}}));
  // An empty list counts as no list, so it does not disable the colours.
  EXPECT_FALSE(full("{\"lightBulb\": []}").lightBulbChangeColorEnable.has_value());
}

// ---- Prescans ----

TEST_F(LevelDataReaderTest, ElementTypePrescanAddsChocolateForAMachine) {
  // A machine will produce chocolate, so one is added when the board has none. The second text
  // already has two, and the count stays at 2.
  EXPECT_EQ(entries(LevelDataReader::listElementTypes("{\"element\": [[[26,1]]]}", {})),
            (std::vector<std::pair<MyElement, int32_t>>{{Ele_ChocMachine, 1}, {Ele_Chocolate, 1}}));
  EXPECT_EQ(entries(LevelDataReader::listElementTypes("{\"element\": [[[26,1], [22,1], [22,2]]]}", {})),
            (std::vector<std::pair<MyElement, int32_t>>{{Ele_ChocMachine, 1}, {Ele_Chocolate, 2}}));
}

TEST_F(LevelDataReaderTest, MissionPrescanCountsTargetsAsPlayed) {
  struct Case {
    const char* text;
    MissionTypeEnum type;
    int32_t expected;
  };
  const std::string jam12 =
      "[[34,1],[34,1],[34,1],[34,1],[34,1],[34,1]],[[34,1],[34,1],[34,1],[34,1],[34,1],[34,1]]";
  const std::string jamText = "{\"eVersion\": 5, \"mission\": [25,40], \"element\": [" + jam12 + "]}";
  // Jam targets shrink by the jam on the board: 40 - 12 = 28, and 40 - 1 = 39 with a single one
  // behind a piece record. A target of 999 becomes the number found, 5 + 2 = 7 for the chocolate
  // case and 0 with no board, while ice keeps its 999. In the marshmallow case the die's level
  // must be skipped to find the second lump.
  const Case cases[] = {
      {"{\"mission\": [9,20, 9,30]}", Mission_Ice, 50},
      {jamText.c_str(), Mission_Jam, 28},
      {"{\"eVersion\": 5, \"mission\": [25,40], \"element\": [[[-1,1,0, 34,1]]]}", Mission_Jam, 39},
      {"{\"eVersion\": 5, \"mission\": [11,999], \"element\": "
       "[[[22,1],[22,1],[22,1],[22,1],[22,1],[31,1],[31,2]]]}",
       Mission_Chocolate, 7},
      {"{\"eVersion\": 5, \"mission\": [26,999], \"element\": [[[38,2],[-1,0,8,2, 38,1]]]}",
       Mission_Marshmallow, 2},
      {"{\"mission\": [9,999]}", Mission_Ice, 999},
      {"{\"mission\": [11,999]}", Mission_Chocolate, 0},
  };
  for (const Case& c : cases) {
    // Fresh counts for each case, because the prescan adds to what it is given.
    MissionCounts missions;
    LevelDataReader::loadMissionWithData(c.text, missions);
    EXPECT_EQ(countOf(missions, c.type), c.expected) << c.text;
  }
}

TEST_F(LevelDataReaderTest, MissionPrescanAddsToTheCallersEntriesAndLeavesThemOnFailure) {
  MissionCounts missions;
  missions.set(Mission_ColorA, 5);
  LevelDataReader::loadMissionWithData("{\"mission\": [1,10, 2,3]}", missions);
  // The caller's 5 and the text's 10 add up to 15.
  EXPECT_EQ(countOf(missions, Mission_ColorA), 15);
  EXPECT_EQ(countOf(missions, Mission_ColorB), 3);
  using Entries = std::vector<std::pair<MissionTypeEnum, int32_t>>;
  const Entries before(missions.begin(), missions.end());
  // The first pair of this text is readable, so writing pairs as they are read would leave colour
  // A at 25. The counts must be handed over only after the whole text has passed.
  EXPECT_THROW(LevelDataReader::loadMissionWithData("{\"mission\": [1,10, 26,999]}", missions),
               LevelDataError);
  EXPECT_EQ(Entries(missions.begin(), missions.end()), before);
  LevelDataReader::loadMissionWithData("null", missions);
  EXPECT_EQ(Entries(missions.begin(), missions.end()), before);
}

TEST_F(LevelDataReaderTest, OptionCounts) {
  EXPECT_EQ(LevelDataReader::getElementOptionPropertyCount(Ele_Vine, 3), 0);
  // The vine is the kind whose option count depends on the version; the reader needs it to find
  // where the next record starts.
  EXPECT_EQ(LevelDataReader::getElementOptionPropertyCount(Ele_Vine, 4), 1);
  EXPECT_EQ(LevelDataReader::getElementOptionPropertyCount(Ele_TransBoard, 0), 2);
  EXPECT_EQ(LevelDataReader::getElementOptionPropertyCount(Ele_TreasureMap, 0), 3);
  EXPECT_EQ(LevelDataReader::getElementOptionPropertyCount(Ele_Potion, 0), 4);
  EXPECT_EQ(LevelDataReader::getElementOptionPropertyCount(Ele_Ice, 5), 0);
  // A value outside the enum has no options, so an unknown element takes two numbers like a plain
  // one.
  EXPECT_EQ(LevelDataReader::getElementOptionPropertyCount(static_cast<MyElement>(-77), 5), 0);
}

// ---- Refused texts ----

struct BadText {
  const char* text;
  const char* key;  // the key the error names
  // False by default, so a row names it only when it wants the listing read.
  bool listing = false;
};

// Each text breaks one rule and the error has to name the place. An accepted text is reported
// without stopping the loop, so one run shows each wrong case.
TEST_F(LevelDataReaderTest, RefusedTextsNameTheKeyAndValue) {
  // Texts that give no size are held to nine columns and nine rows, so 81 is the first cell key
  // beyond the board and 9 the first column beyond it.
  MatchConfig::Cof_ColumnNum = 9;
  MatchConfig::Cof_RowNum = 9;
  // A key is a path: row, cell, then the number's index, or the record's start and an option name.
  // A missing number is named by the index it should have had, so 1,0,2 fails at 3. In the long
  // ice cell the record starting at number 64 is refused, which allows 32 records of two numbers.
  // An error about the whole text has an empty key.
  const BadText cases[] = {
      {"[1,2]", ""},
      {"{\"column\": 0}", "column"},
      {"{\"row\": 129}", "row"},
      {"{\"column\": \"9\"}", "column"},
      {"{\"colorEnable\": 3}", "colorEnable"},
      {"{\"color\": [[1,0, 2]]}", "color[0][3]"},
      {"{\"color\": [[1,\"x\"]]}", "color[0][1]"},
      {"{\"column\": 1, \"color\": [[1,0, 2,0]]}", "color[0][2]"},
      {"{\"row\": 1, \"color\": [[], []]}", "color[1]"},
      {"{\"colorProbability\": [[0,1,1]]}", "colorProbability[0][3]"},
      {"{\"colorProbability\": [[0,1,-1,1,1,1,1]]}", "colorProbability[0][2]"},
      {"{\"fishFixedTarget\": [[0, 81]]}", "fishFixedTarget[0][1]"},
      {"{\"element\": [[[14]]]}", "element[0][0][1]"},
      {"{\"element\": [[[-1,1]]]}", "element[0][0][2]"},
      {"{\"element\": [[[-1,1,8]]]}", "element[0][0][3]"},
      {"{\"element\": [[[64,1,1,2]]]}", "element[0][0][4]"},
      {"{\"column\": 1, \"element\": [[[], []]]}", "element[0][1]"},
      {"{\"element\": [[[106,1,81,0]]]}", "element[0][0][0].option1"},
      {"{\"element\": [[[109,1,1,-1]]]}", "element[0][0][0].option2"},
      {"{\"element\": [[[30,1,9,0]]]}", "element[0][0][0].option1"},
      {"{\"element\": [[[99,1,1,0,2]]]}", "element[0][0][0].option2"},
      {"{\"element\": [[[14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,"
       "14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1,14,1]]]}",
       "element[0][0][64]"},
      {"{\"transmit\": [[0,0,9,0]]}", "transmit[0].out"},
      {"{\"transmit\": [[-1,0,1,0]]}", "transmit[0].in"},
      {"{\"curtain\": [{\"x\":0,\"y\":0,\"h\":1,\"t\":1,\"c\":1}]}", "curtain[0].w"},
      {"{\"curtain\": [{\"x\":0,\"y\":0,\"w\":10,\"h\":1,\"t\":1,\"c\":1}]}", "curtain[0].w"},
      // Areas reach right and down from their cell: every covered cell must be on the board.
      {"{\"curtain\": [{\"x\":7,\"y\":8,\"w\":3,\"h\":1,\"t\":1,\"c\":1}]}", "curtain[0].w"},
      {"{\"curtain\": [{\"x\":0,\"y\":1,\"w\":1,\"h\":3,\"t\":1,\"c\":1}]}", "curtain[0].h"},
      {"{\"column\": 7, \"row\": 7, \"element\": [[], [[], [], [], [], [], [99,1,1,7,7]]]}",
       "element[1][5][0].option2"},
      {"{\"element\": [[], [[99,1,1,1,3]]]}", "element[1][0][0].option3"},
      {"{\"element\": [[[97,1,0]]]}", "element[0][0][0].option1"},
      {"{\"element\": [[[97,1,3]]]}", "element[0][0][0].option1"},
      // A cover at level 0 would hold the chains under it for ever.
      {"{\"element\": [[[68,0]]]}", "element[0][0][1]"},
      {"{\"element\": [[[-1,1,0, 24,-1]]]}", "element[0][0][4]"},
      {"{\"element\": [[], [[], [36,1, 74,0]]]}", "element[1][1][3]"},
      // An ice crusher or a metal tube holds some ice.
      {"{\"element\": [[[72,0,0]]]}", "element[0][0][1]"},
      {"{\"element\": [[[78,0,4]]]}", "element[0][0][1]"},
      // A wall spans the whole width and 13 rows upward from its cell.
      {"{\"element\": [[], [], [], [], [], [[], [], [], [], [], [107,1]]]}", "element[5][5][0]"},
      {"{\"row\": 20, \"element\": [[[], [107,1]]]}", "element[0][1][0]"},
      {"{\"row\": 20, \"element\": [[], [], [], [], [], [], [], [], [[107,1]]]}", "element[8][0][0]"},
      // A text cut off before its root object closes (a broken download) is not a smaller level.
      {"{\"column\": 9, \"mission\": [2,20]", ""},
      {"{\"column\": 9, \"element\": [[[1,1]]]", ""},
      {"{\"column\": 9, \"gemPouch\": {\"h\": 1}", ""},
      {"{\"column\": 9, \"name\": \"a\\", ""},
      {"{\"mission\": [1,2,3]}", "mission[3]"},
      {"{\"mission\": [1,-2]}", "mission[1]"},
      {"{\"chameleon\": [3]}", "chameleon[1]"},
      {"{\"eggNum\": -1}", "eggNum"},
      {"{\"focus\": [4,0]}", "focus[0]"},
      {"{\"randomElement\": [12,82]}", "randomElement[1]"},
      {"{\"collectExpect\": [1,2]}", "collectMin"},
      {"{\"giftRandomEle\": [47,1]}", "giftRandomEle[2]"},
      {"{\"multiCBRandomEle\": [[[41,1]]]}", "multiCBRandomEle[0][0][2]"},
      {"{\"randomBear\": [-1,0]}", "randomBear[0]"},
      {"{\"eVersion\": 5, \"fixedDrop\": {\"4x\": [4,1,1]}}", "fixedDrop.4x"},
      {"{\"eVersion\": 5, \"fixedDrop\": {\"81\": [4,1,1]}}", "fixedDrop.81"},
      {"{\"eVersion\": 5, \"fixedDropV5\": {\"4\": [4,1]}}", "fixedDropV5.4[2]"},
      {"{\"eVersion\": 5, \"fixedDropV5\": {\"4\": [4,1,0]}}", "fixedDropV5.4[2]"},
      {"{\"eVersion\": 4, \"fixedDrop\": {\"4\": [[1]]}}", "fixedDrop.4[0][1]"},
      {"{\"element\": [[[14,1]]], \"forbidDrop\": {\"0\": [61]}}", "forbidDrop.0"},
      {"{\"eleDrop\": [{\"t\":20,\"n\":3,\"ig\":1,\"xg\":4}]}", "eleDrop[0].ml"},
      {"{\"eleDrop\": [{\"t\":20,\"n\":3,\"ig\":1,\"xg\":4}]}", "eleDrop[0].ml", true},
      {"{\"eleDrop\": [{\"t\":20,\"n\":3,\"ig\":5,\"xg\":4,\"ml\":0}]}", "eleDrop[0].xg"},
      {"{\"eVersion\": 3, \"liqMinCount\": 2, \"liqMinGap\": 3}", "liqMaxGap"},
      {"{\"eVersion\": 2, \"PO_MinNum\": -4}", "PO_MinNum"},
      {"{\"dropEffect\": {\"3\": [0,0,0,0,0,4,1,0]}}", "dropEffect.3[6]"},
      {"{\"gemPouch\": {\"h\": -1}}", "gemPouch.h"},
      {"{\"missionLimit\": [0,20,1,2]}", "missionLimit[4]"},
      {"{\"skillFixedPos\": [1,9]}", "skillFixedPos[0]"},
  };
  // The gap rule appears in three formats here: a smallest gap above the largest is reported at
  // the largest. That holds for 5 over 4 in eleDrop, 4 over 1 in dropEffect, and liqMinGap 3 with
  // no liqMaxGap.
  for (const BadText& c : cases) {
    try {
      // Calls the reader directly, because the mode differs from case to case and the helpers fix
      // it.
      LevelDataReader::read(c.text, c.listing, {});
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LevelDataError& e) {
      // The exact key is compared, so a text refused for some other reason fails the case.
      EXPECT_EQ(e.key(), c.key) << c.text << " -> " << e.what();
      EXPECT_NE(std::string(e.what()).find("level text"), std::string::npos);
    }
  }
}

TEST_F(LevelDataReaderTest, ErrorMessageNamesKeyAndValue) {
  try {
    full("{\"column\": 300}");
    FAIL();
  } catch (const LevelDataError& e) {
    // The value is kept as text, separate from the message, so a caller can show it alone.
    EXPECT_EQ(e.value(), "300");
    EXPECT_EQ(std::string(e.what()),
              "level text key \"column\" value \"300\": the column count must be from 1 to 128");
  }
  try {
    full("@");
    FAIL();
  } catch (const LevelDataError& e) {
    // A text that is not JSON raises the same error type, with the parser's own report inside the
    // message.
    EXPECT_NE(std::string(e.what()).find("parse err:"), std::string::npos);
  }
}

TEST_F(LevelDataReaderTest, ListingModeSkipsTheFullLoadOnlyKeys) {
  // Each key holds a value of the wrong type or shape. The last three, eggNum, transmit and
  // curtain, have contents that a listing read leaves unchecked.
  const std::string text =
      "{\"colorEnable\": 1, \"colorProbability\": 1, \"fishFixedTarget\": 1, \"focus\": 1, "
      "\"randomElement\": 1,"
      " \"collectExpect\": 1, \"multiCBRandomEle\": 1, \"magicboxPriority\": 1, \"forbidDrop\": 1,"
      " \"dropEffect\": 1, \"gemPouch\": 1, \"lightBulb\": 1, \"missionLimit\": 1, \"skillFixedPos\": 1,"
      " \"eggNum\": \"x\", \"transmit\": [[1]], \"curtain\": [1]}";
  EXPECT_NO_THROW(listing(text));
  // The same text must fail a full read; otherwise the check above would prove nothing about
  // skipping.
  EXPECT_THROW(full(text), LevelDataError);
}

// ---- Sample levels ----

std::string readSample(const std::string& name) {
  // A file that cannot be opened gives an empty string, not an exception.
  std::ifstream in(std::string(M3_SOURCE_DIR) + "/data/levels/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(LevelDataReaderTest, SampleLevelsReadInBothModes) {
  MatchConfig::Cof_ColumnNum = 9;
  MatchConfig::Cof_RowNum = 9;
  for (const char* name :
       {"plain.json", "ice_blockers.json", "portals.json", "multizone.json", "timed.json"}) {
    const std::string text = readSample(name);
    // Fatal, since an empty text reads as a null document and the failures below would hide that
    // the file was not found.
    ASSERT_FALSE(text.empty()) << name;
    const LevelData d = full(text);
    EXPECT_FALSE(d.cellOps.empty()) << name;
    EXPECT_FALSE(d.missions.empty()) << name;
    EXPECT_TRUE(d.missionLimit.has_value()) << name;
    // The samples must also pass the listing read, which takes another path through the same text.
    EXPECT_NO_THROW(listing(text)) << name;
  }
  const LevelData timed = full(readSample("timed.json"));
  EXPECT_EQ(timed.version, 1);
  EXPECT_EQ(timed.cellOps.front(), element(3, 1, Ele_Vine, 1));
  // The operations follow the element grid, row by row, so the last one is the spawner at (8, 8).
  // This sample is version 1, where spawner levels are widened to 15.
  EXPECT_EQ(timed.cellOps.back(), element(8, 8, Ele_ItemExit, 15));
  // One rectangle for each focus pair, which the loader turns into two zones.
  EXPECT_EQ(full(readSample("multizone.json")).focusRects.size(), 2u);
  EXPECT_EQ(full(readSample("portals.json")).transmits.size(), 9u);
}

}  // namespace
}  // namespace MatchThree
