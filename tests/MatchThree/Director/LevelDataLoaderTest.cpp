/*
 * Feeds sample and inline level texts through LevelDataLoader into a MatchDataPool, then compares
 * the result with expected board dumps, settings and element indexes. The board dump stands for
 * the cells, snapshot adds the store's limits and list sizes, and Outside captures the statics
 * that live beyond the store. Tests of refusals and prescans take these records first, run the
 * loader, and then require them unchanged. The fixture loads the rules and clears the shared id
 * counter before each test, because loads depend on process-wide state. Several tests load more
 * than once through the same loader, and the order matters there, since the version carries over
 * from one load to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "DirectorFixture.h"
#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "support/BoardDump.h"
#include "support/BoardFromText.h"

namespace MatchThree {
namespace {

// Gives the whole sample as one string. A file that cannot be opened yields an empty string and no
// exception, and an empty text loads nothing, so a wrong name shows up as failed expectations
// further down.
std::string readSample(const std::string& name) {
  std::ifstream in(std::string(M3_SOURCE_DIR) + "/data/levels/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything a load may change outside the store's own fields.
struct Outside {
  // The initialisers read the statics at the moment an object is built, so constructing one is the
  // act of recording. Tests keep one from before the call and compare it with a fresh Outside()
  // afterwards.
  int32_t columns = MatchDataPool::TotalNumColumns;
  int32_t rows = MatchDataPool::TotalNumRows;
  int32_t endColumn = MatchDataPool::S_EndColumn;
  int32_t endRow = MatchDataPool::S_EndRow;
  int32_t mzEndRow = MatchDataPool::MZ_EndRow;
  int32_t totalColor = MatchDataPool::S_TotalColor;
  uint64_t randomNext = MatchRandom::random_next;
  // The defaulted comparison covers each field, so a static added to the struct joins the check
  // without further code.
  bool operator==(const Outside&) const = default;
};

// A store's observable level state: the board dump and the values the loader fills.
std::string snapshot(const MatchDataPool& store) {
  // The dump covers the cells; the lines added below cover values that the dump does not carry for
  // these tests.
  std::string text = testsupport::dumpBoard(store);
  for (const auto& [type, target] : store.missionTargetList) {
    text += "mission " + std::to_string(type) + " " + std::to_string(target) + "\n";
  }
  // Drops, queues and zones go in as sizes, so a snapshot tells that an entry came or went, not
  // that the contents of one changed.
  text += "steps " + std::to_string(store.StepLimit.GetValue()) + " time " +
          std::to_string(store.TimeLimit.GetValue()) + " drops " +
          std::to_string(store.elementDropControlInfoMap.size()) + " queues " +
          std::to_string(store.fixedDropOutDataList.size()) + " zones " +
          std::to_string(store.overSizeSubZoneInfoList.size()) + "\n";
  return text;
}

// Gives each test its own store and a loader bound to it, with the shared rules and ids prepared
// in SetUp.
class LevelDataLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rules must be in place before a test body runs, because a test may then overwrite a
    // single setting, as SettingsReachTheStore does.
    MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
    // The id creator is a singleton shared by the whole test process, so ids handed out by an
    // earlier test would otherwise carry on into this one.
    MatchUUIDCreator::getInstance().clearUUID();
  }

  // Members are built in this order and destroyed in reverse: the statics guard exists before the
  // store and outlives it, and the loader never holds a pointer to a dead store.
  testsupport::ScopedStoreStatics statics;
  MatchDataPool store;
  LevelDataLoader loader{&store};
};

TEST_F(LevelDataLoaderTest, PlainSampleFillsTheStore) {
  loader.loadLevelFromDataString(readSample("plain.json"), false);
  // The dump prints the highest row first. The first line is row 8 with its spawners, and the last
  // is row 0, which has a hole at each end.
  EXPECT_EQ(testsupport::dumpBoard(store),
            ".[exit1] .[exit1] .[exit1] .[exit1] .[exit1] .[exit1] .[exit1] .[exit1] .[exit1]\n"
            ". . . . . . . . .\n"
            ". . . . . . . . .\n"
            ". . . . . . . . .\n"
            ". . . . # . . . .\n"
            ". . . . . . . . .\n"
            ". . . . . . . . .\n"
            "C D E A B C D E A\n"
            "# B C D E A B C #\n");
  EXPECT_EQ(MatchDataPool::S_TotalColor, 5);
  // Five colours are in play, so E is the last one enabled and F, the sixth, stays off.
  EXPECT_TRUE(store.normalPiecesTypeEnable[PiecesType_E]);
  EXPECT_FALSE(store.normalPiecesTypeEnable[PiecesType_F]);
  EXPECT_EQ(store.missionTargetList[Mission_ColorA], 15);
  EXPECT_EQ(store.missionProgressList[Mission_ColorC], 0);
  EXPECT_EQ(store.StepLimit.GetValue(), 25);
  EXPECT_EQ(store.ThreeStarScore.GetValue(), 9000);
  EXPECT_EQ(loader.dataVersion, 5);
}

TEST_F(LevelDataLoaderTest, PortalSampleShowsPortalsHolesAndCurtain) {
  loader.loadLevelFromDataString(readSample("portals.json"), false);
  std::istringstream lines(testsupport::dumpBoard(store));
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // A fatal check, because the lines below index into rows and would read past its end if the dump
  // were shorter.
  ASSERT_EQ(rows.size(), 9u);
  // Each portal prints the cell of its partner as column/row. The entry at (0, 5) shows 0/3 and
  // the exit at (0, 3) shows 0/5, so the two rows together prove the link in both directions
  // across the row of holes.
  EXPECT_EQ(rows[8 - 5],
            ".[in>0/3] .[in>1/3] .[in>2/3] .[in>3/3] .[in>4/3] .[in>5/3] .[in>6/3] .[in>7/3] .[in>8/3]");
  EXPECT_EQ(rows[8 - 4], "# # # # # # # # #");
  EXPECT_EQ(
      rows[8 - 3],
      ".[out<0/5] .[out<1/5] .[out<2/5] .[out<3/5] .[out<4/5] .[out<5/5] .[out<6/5] .[out<7/5] .[out<8/5]");
  // A curtain is printed once, at the cell it is anchored to, with its width and height. The other
  // cells it covers look plain.
  EXPECT_EQ(rows[8 - 1], ". . .[curtain3x2] . . . . . .");
  const std::vector<ItemBase*>& exits = *store.getElementList(Ele_Transmit_Out);
  ASSERT_EQ(exits.size(), 9u);
  // The exits all lie in row 3 and are listed by column, so index 4 is the portal in the middle
  // column, the hidden one here, and index 3 is its neighbour.
  EXPECT_FALSE(dynamic_cast<ItemTransmit*>(exits[4])->IsShowOnChessboard);
  EXPECT_TRUE(dynamic_cast<ItemTransmit*>(exits[3])->IsShowOnChessboard);
}

TEST_F(LevelDataLoaderTest, PortalExitsAreIndexedByRowThenColumn) {
  // A record is entry column, entry row, exit column, exit row and an optional show flag. The
  // exits come in the text as (3, 1), (4, 0), (1, 0), so an index kept in text order would fail
  // the comparison below.
  loader.loadLevelFromDataString("{\"transmit\": [[0,5,3,1],[2,2,4,0,0],[1,1,1,0]]}", false);
  std::vector<CoordinateInt> cells;
  for (const ItemBase* exit : *store.getElementList(Ele_Transmit_Out))
    cells.emplace_back(exit->Column, exit->Row);
  EXPECT_EQ(cells, (std::vector<CoordinateInt>{{1, 0}, {4, 0}, {3, 1}}));
}

TEST_F(LevelDataLoaderTest, OtherSamplesLoad) {
  loader.loadLevelFromDataString(readSample("ice_blockers.json"), false);
  EXPECT_EQ(store.getElementCount(Ele_Ice), 15);
  EXPECT_TRUE(store.getMissionNeedRemoveAll(Mission_Ice));
  const std::string dump = testsupport::dumpBoard(store);
  // The line breaks at both ends of the search text make it match a complete board row, not a part
  // of a longer one. The dump is streamed on failure, since a bare npos would tell nothing.
  EXPECT_NE(dump.find("\n. . .[ice2] .[ice2] .[ice2] .[ice2] .[ice2] . .\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n. .[woodBox1] . . . . . .[woodBox1] .\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n.[snow1] .[snow1] . . . . . .[snow1] .[snow1]\n"), std::string::npos) << dump;

  // A second loader on the same store starts without the version the first one remembers, while
  // the store's level is replaced by the new text.
  LevelDataLoader zones(&store);
  zones.loadLevelFromDataString(readSample("multizone.json"), false);
  EXPECT_EQ(MatchDataPool::TotalNumRows, 31);
  // Fatal, since the next two lines read the second zone by index.
  ASSERT_EQ(store.overSizeSubZoneInfoList.size(), 2u);
  EXPECT_EQ(store.overSizeSubZoneInfoList[1].startRow, 9);
  EXPECT_EQ(store.overSizeSubZoneInfoList[1].endRow, 17);
  EXPECT_EQ(store.getElementCount(Ele_Wall), 1);

  LevelDataLoader timed(&store);
  timed.loadLevelFromDataString(readSample("timed.json"), false);
  EXPECT_EQ(store.TimeLimit.GetValue(), 60);
  // The timed sample is limited by seconds, so its step limit must come out as 0 and not keep the
  // value of the level loaded before it.
  EXPECT_EQ(store.StepLimit.GetValue(), 0);
  EXPECT_EQ(timed.dataVersion, 1);
}

TEST_F(LevelDataLoaderTest, VersionSwitches) {
  // Below 2: spawners drop pieces, collectables, liquorice and chameleons; below 3: the old drop keys;
  // 4 and more: vines take an option; 5 and more: fixed drops are element triples.
  loader.loadLevelFromDataString(readSample("timed.json"), false);
  // The spawner is looked up in the top left cell. The null check is fatal because the pointer is
  // read right after it.
  const ItemBase* exit = store.getFixedTypeItem(0, 8, Ele_ItemExit);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->ItemLevel(), 15);
  EXPECT_EQ(store.elementDropControlInfoMap[DropElementType_Liquorice].minNumOnChessboard, 2);
  ASSERT_EQ(store.fixedDropOutDataList.size(), 1u);
  // The queue is stored under its cell's key, column x rows + row. For (0, 8) the column adds
  // nothing, which leaves 8.
  EXPECT_EQ(store.fixedDropOutDataList[8].size(), 4u);

  // One cell holding a vine with option 0 followed by level 1 ice. The same numbers are then read
  // under two versions, so the version alone decides where the second record begins.
  const std::string cell = "\"column\": 1, \"row\": 1, \"element\": [[[16,1,0, 14,1]]]";
  loader.loadLevelFromDataString("{\"eVersion\": 4, " + cell + "}", false);
  EXPECT_EQ(testsupport::dumpBoard(store), ".[ice1,vine1]\n");
  // Version 3 reads the vine without its option, so the ice record loses its level.
  try {
    // Without the option the numbers pair up as 16,1 then 0,14 then 1 with nothing after it, so
    // the missing number is at index 5.
    loader.loadLevelFromDataString("{\"eVersion\": 3, " + cell + "}", false);
    FAIL();
  } catch (const LevelDataError& e) {
    EXPECT_EQ(e.key(), "element[0][0][5]");
  }
  // The refused text said version 3, yet the loader still holds 4: the version is taken over only
  // when a load succeeds. The next text, which has no version, depends on that.
  EXPECT_EQ(loader.dataVersion, 4);
  // A text without a version is read with the version of the last one loaded.
  loader.loadLevelFromDataString("{" + cell + "}", false);
  EXPECT_EQ(testsupport::dumpBoard(store), ".[ice1,vine1]\n");

  // A triple is element, level and count, so 61,1,3 is a run of three level 1 coins. Key 0 is cell
  // (0, 0) whatever the board's size.
  loader.loadLevelFromDataString(
      "{\"eVersion\": 5, \"element\": [[[1,1]]], \"fixedDropV5\": {\"0\": [61,1,3]}}", false);
  ASSERT_EQ(store.fixedDropOutDataList[0].size(), 1u);
  EXPECT_EQ(store.fixedDropOutDataList[0][0].type, Ele_Coin);
  EXPECT_EQ(store.fixedDropOutDataList[0][0].count, 3);
}

TEST_F(LevelDataLoaderTest, SettingsReachTheStore) {
  // Must come after SetUp has loaded the rules and before the load. With the value 1 a colourless
  // bomb is recorded as a preset effect instead of being created as a piece.
  MatchConfig::Cof_EffectWithColor = 1;
  loader.loadLevelFromDataString(
      "{\"eVersion\": 5, \"column\": 4, \"row\": 3, \"color\": [[0,4, 1,0, 0,5]],"
      " \"element\": [[], [], [[1,1], [1,3]]], \"forbidDrop\": {\"2\": [61, 5]},"
      " \"mission\": [7,10, 44,1, 9,999], \"chameleon\": [3,2], \"eggNum\": 6, \"collectExpect\": [2], "
      "\"collectMin\": 2,"
      " \"randomBear\": [1,0], \"fenceMatchEnable\": 2, \"gemPouch\": {\"b\": 4}, \"lightBulb\": [3],"
      " \"missionLimit\": [0,20,1,2,3], \"skillFixedPos\": [1,1], \"eleDrop\": "
      "[{\"t\":61,\"n\":1,\"ig\":0,\"xg\":2,\"ml\":1}]}",
      false);
  // The colour row gives three cells: effect 4 at (0, 0) ends up in the preset line, colour A
  // stands at (1, 0), and effect 5 at (2, 0) becomes a colourless piece. Row 2 holds the two
  // spawners.
  EXPECT_EQ(testsupport::dumpBoard(store),
            ".[exit1] .[exit3] . .\n. . . .\n. A -c .\npreset 0,0 effect 4 level 1\n");
  // Both special pieces count as placed by the level, the recorded one as well as the created one.
  // The plain A between them does not.
  EXPECT_EQ(store.recordWellSetPiecesPosList, (std::vector<CoordinateInt>{{0, 0}, {2, 0}}));
  auto* spawner = dynamic_cast<ItemPiecesCreate*>(store.getFixedTypeItem(0, 2, Ele_ItemExit));
  ASSERT_NE(spawner, nullptr);
  // Key 2 on three rows is column 0, row 2, which is the cell of the spawner fetched above.
  EXPECT_EQ(spawner->getForbidDropElementList(), (std::vector<MyElement>{Ele_Coin, Ele_ColorB}));
  EXPECT_TRUE(store.IsCollectMission);
  EXPECT_TRUE(store.CoinLevel);
  // A target of 999 means that each one must go. Ice has it in this text, while CollectA asks for
  // 10 and so stays an ordinary count.
  EXPECT_TRUE(store.getMissionNeedRemoveAll(Mission_Ice));
  EXPECT_FALSE(store.getMissionNeedRemoveAll(Mission_CollectA));
  EXPECT_EQ(store.ChameleonStep, 3);
  EXPECT_EQ(store.EggCreateNum, 6);
  // Expectations are numbered from 1, so the first value in the text lands under key 1.
  EXPECT_EQ(store.collectExpectList[1], 2);
  EXPECT_EQ(store.CollectMinNum, 2);
  EXPECT_EQ(store.randomBearDataList.size(), 1u);
  // The text gives 2, which switches the setting off. A 0 would count as not given.
  EXPECT_FALSE(store.FenceMatchEnable);
  EXPECT_EQ(store.GemPouchWeightBomb, 4);
  EXPECT_EQ(store.lightBulbChangeColorEnable, (std::vector<PiecesType>{PiecesType_C}));
  // The limit list starts with the time and then the steps, so 0,20 makes a level of 20 steps.
  EXPECT_EQ(store.StepLimit.GetValue(), 20);
  EXPECT_EQ(store.skillLaunchAtFixedPos, (std::vector<CoordinateInt>{{1, 1}}));
  EXPECT_TRUE(store.elementDropControlInfoMap[DropElementType_Coin].missionLimit);
}

// The two prescans and the listing load read another level's text while a level is live. They may
// fill the caller's counts and the loader's own list, but nothing in the store, the statics, the
// version or the id counter.
TEST_F(LevelDataLoaderTest, PrescansLeaveTheLiveLevelAlone) {
  loader.loadLevelFromDataString(readSample("plain.json"), false);
  const std::string before = snapshot(store);
  const Outside outside;
  const uint64_t uuid = MatchUUIDCreator::getInstance().getUUID();

  const std::string other =
      "{\"eVersion\": 2, \"column\": 5, \"row\": 20, \"element\": [[[26,1], [34,1]], [[34,1]]],"
      " \"chameleon\": [1,1], \"PO_MinNum\": 3, \"fixedDrop\": {\"2\": [[1,0]]}, \"mission\": [25,10, 7,4]}";
  ElementTypeCounts kinds;
  // Two entries are present beforehand to show what a prescan does with them: ice is absent from
  // the text and keeps its 9, while jam is present and its 100 is replaced by the counted 2.
  kinds.set(Ele_Ice, 9);
  kinds.set(Ele_Jam, 100);
  loader.loadElementTypeWithData(other, kinds);
  EXPECT_EQ(countOf(kinds, Ele_Ice), 9);
  EXPECT_EQ(countOf(kinds, Ele_Jam), 2);
  EXPECT_EQ(countOf(kinds, Ele_Chocolate), 1);
  // Liquorice comes from the drop key PO_MinNum and counts once for being there, not three times
  // for its value. The chocolate above it is added on behalf of the machine.
  EXPECT_EQ(countOf(kinds, Ele_Liquorice), 1);
  EXPECT_EQ(countOf(kinds, Ele_CollectA), 4);
  // The six kinds are the chocolate machine, jam, chocolate, chameleon, liquorice and CollectA.
  // The caller's ice is not among them, so the loader's list is separate from the caller's counts.
  EXPECT_EQ(loader.elementTypeList.size(), 6u);

  MissionCounts missions;
  loader.loadMissionWithData(other, missions);
  // The target of 10 is reduced by the two jams already on the board, which leaves 8.
  EXPECT_EQ(countOf(missions, Mission_Jam), 8);
  EXPECT_EQ(countOf(missions, Mission_CollectA), 4);

  loader.loadLevelFromDataString(other, true);
  // The loader's list adds up across calls: two jams from the first prescan and two more from this
  // listing load.
  EXPECT_EQ(countOf(loader.elementTypeList, Ele_Jam), 4);

  EXPECT_EQ(snapshot(store), before);
  EXPECT_EQ(Outside(), outside);
  EXPECT_EQ(loader.dataVersion, 5);
  // Asking for an id uses one up, so a difference of exactly one means that nothing was drawn
  // between the two calls.
  EXPECT_EQ(MatchUUIDCreator::getInstance().getUUID(), uuid + 1);
}

// Compares the store, the statics, the ids and the version with their state before each refused
// load, whether the refusal comes from the reader or from the board.
TEST_F(LevelDataLoaderTest, RefusedTextsLeaveTheStoreAsItWas) {
  loader.loadLevelFromDataString(readSample("portals.json"), false);
  const std::string before = snapshot(store);
  const Outside outside;
  const uint64_t uuid = MatchUUIDCreator::getInstance().getUUID();

  struct Case {
    std::string text;
    std::string key;
  };
  // Each text has a board size other than the loaded 9x9, so a size written too early would show
  // in the statics. In the last two, element 33 sits in the last column, at (2, 2) on 3x3 and at
  // (6, 0) on 7x7, and the second one has a valid ice record ahead of it.
  const std::vector<Case> cases = {
      // Refused while reading.
      {"{\"column\": 5, \"row\": 5, \"element\": [[[1,1]]], \"transmit\": [[0,0,5,0]]}", "transmit[0].out"},
      {"{\"column\": 5, \"row\": 6, \"color\": [[1,0]], \"mission\": [1]}", "mission[1]"},
      // Refused by the board while rehearsing: a 2x2 cake at the top right corner, a bear level too high.
      {"{\"column\": 3, \"row\": 3, \"color\": [[1,0]], \"element\": [[], [], [[], [], [33,1]]]}", "element"},
      {"{\"column\": 7, \"row\": 7, \"element\": [[[14,1], [], [], [], [], [], [33,1]]]}", "element"},
  };
  for (const Case& c : cases) {
    try {
      loader.loadLevelFromDataString(c.text, false);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LevelDataError& e) {
      EXPECT_EQ(e.key(), c.key) << e.what();
    }
    // Checked inside the loop, so that a change is blamed on the text that caused it and the next
    // case starts from a known store.
    EXPECT_EQ(snapshot(store), before) << c.text;
    EXPECT_EQ(Outside(), outside) << c.text;
  }
  EXPECT_EQ(MatchUUIDCreator::getInstance().getUUID(), uuid + 1);
  EXPECT_EQ(loader.dataVersion, 5);
}

TEST_F(LevelDataLoaderTest, ARecordWhoseItemWouldTakeAHeldLayerSlotIsRefusedNamingBothRecords) {
  struct Case {
    const char* name;
    int columns, rows;
    std::map<std::pair<int, int>, std::string> elements;
    std::string refused, holder;
  };
  // In the first two cases the record in conflict belongs to a neighbouring cell; in the last two
  // both records share one cell and differ in level. The jar of the first case is not written in
  // the text: the belt record 109 brings it along, and the message must still name it.
  const Case cases[] = {
      {"a drill pointing left onto a belt's jar",
       9,
       12,
       {{{0, 4}, "109,1,0,18"}, {{1, 4}, "64,1,4,2,6,2"}},
       "(1, 4) element 64",
       "(0, 4) element " + std::to_string(Ele_PackedJamJar)},
      {"a drill over an ice-cube bear",
       9,
       9,
       {{{7, 5}, "102,2"}, {{8, 5}, "64,1,4,2,6,2"}},
       "(8, 5) element 64",
       "(7, 5) element 102"},
      {"two chocolates in one cell",
       5,
       5,
       {{{2, 2}, "22,1,22,2"}},
       "(2, 2) element 22 level 2",
       "(2, 2) element 22 level 1"},
      {"two ice in one cell",
       5,
       5,
       {{{2, 2}, "14,1,14,2"}},
       "(2, 2) element 14 level 2",
       "(2, 2) element 14 level 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directortest::LevelText text;
    text.columns = c.columns;
    text.rows = c.rows;
    text.elements = c.elements;
    try {
      loader.loadLevelFromDataString(text.str(), false);
      ADD_FAILURE() << "accepted " << text.str();
    } catch (const LevelDataError& e) {
      // A refusal by the board names the whole element key. The cells and the records are found in
      // the message, which is why both are searched for there.
      EXPECT_EQ(e.key(), "element");
      const std::string message = e.what();
      EXPECT_NE(message.find(c.refused), std::string::npos) << message;
      EXPECT_NE(message.find("taken by element " + c.holder), std::string::npos) << message;
    }
  }

  // Several layers in one cell, and an element over the piece the colour grid gives the cell, load.
  directortest::LevelText stacked;
  stacked.columns = 5;
  stacked.rows = 5;
  // Ice, chocolate and an ice brick take the bottom, middle and high slot, so the three records do
  // not compete.
  stacked.elements[{2, 2}] = "14,2,22,1,36,1";
  stacked.elements[{1, 1}] = "83,1";
  loader.loadLevelFromDataString(stacked.str(), false);
  EXPECT_EQ(store.getBottomOrderItem(2, 2, false)->ElementType(), Ele_Ice);
  EXPECT_EQ(store.getMidOrderItem(2, 2, false)->ElementType(), Ele_Chocolate);
  EXPECT_EQ(store.getHighOrderItem(2, 2, false)->ElementType(), Ele_IceBrick);
  EXPECT_EQ(store.getElementCount(Ele_Bush), 1);
  // The pieces the chocolate and the bush took the place of are gone from the indexes too.
  int32_t pieces = 0;
  // Walks the index by id and looks each piece up by its cell. A piece that was replaced on the
  // board but left in the index would fail to match.
  for (const auto& [id, item] : store.recordEleByIdDic) {
    if (!item->IsPieces) continue;
    ++pieces;
    EXPECT_EQ(store.getPieces(item->Column, item->Row), item) << id;
  }
  // The colour grid gives 25 pieces. The chocolate takes the place of one and the bush of four,
  // which leaves 20.
  EXPECT_EQ(pieces, 25 - 1 - 4);
}

TEST_F(LevelDataLoaderTest, ACandyCaneThatNoMachineDrivesIsRefused) {
  // Cell keys are column x rows + row on the 6x6 board: the machine at (0, 0) is 0, (1, 0) is 6.
  struct Case {
    const char* name;
    std::map<std::pair<int, int>, std::string> elements;
    const char* refused;  // empty: the level loads
  };
  // A cane record holds the level, the key of the link before it and the key of the link after it,
  // with -1 for none. In the accepted chain the cane at key 6 names 0 and 12, and the cane at key
  // 12 names 6. The cane at (4, 0) names 18, which is (3, 0), where nothing stands.
  const Case cases[] = {
      {"a cane without a machine", {{{2, 2}, "114,1,-1,-1"}}, "(2, 2) element 114"},
      {"a cane beyond the end of a machine's chain",
       {{{0, 0}, "113,1"}, {{1, 0}, "114,1,0,12"}, {{2, 0}, "114,1,6,-1"}, {{4, 0}, "114,1,18,-1"}},
       "(4, 0) element 114"},
      {"a cane linked to a machine that is not beside it",
       {{{0, 0}, "113,1"}, {{2, 0}, "114,1,0,-1"}},
       "(2, 0) element 114"},
      {"a machine's chain of two canes",
       {{{0, 0}, "113,1"}, {{1, 0}, "114,1,0,12"}, {{2, 0}, "114,1,6,-1"}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directortest::LevelText text;
    text.columns = 6;
    text.rows = 6;
    text.elements = c.elements;
    try {
      loader.loadLevelFromDataString(text.str(), false);
      // Reaching this line means the text was accepted, which is right only for the case with an
      // empty expectation.
      EXPECT_STREQ(c.refused, "") << "accepted " << text.str();
    } catch (const LevelDataError& e) {
      EXPECT_EQ(e.key(), "element");
      // Searching backwards from position 0 tests for a prefix, so the error's value has to begin
      // with the refused cell and element.
      EXPECT_EQ(e.value().rfind(c.refused, 0), 0u) << e.what();
      // An empty expectation is a prefix of any value, so this second check is what catches a
      // refusal of the level that should load.
      EXPECT_STRNE(c.refused, "") << e.what();
    }
  }
}

// The JSON null and the empty text are both accepted without an exception and leave the level
// loaded before them in place.
TEST_F(LevelDataLoaderTest, NullTextLoadsNothing) {
  loader.loadLevelFromDataString(readSample("plain.json"), false);
  const std::string before = snapshot(store);
  loader.loadLevelFromDataString("null", false);
  loader.loadLevelFromDataString("", false);
  EXPECT_EQ(snapshot(store), before);
}

}  // namespace
}  // namespace MatchThree
