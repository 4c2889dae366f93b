/*
 * Checks what a spawner makes when its cell is empty, and the rules on locks and fences that both
 * drop models share. The refill tests load a board of spawners, set up queues, rules or missions,
 * and call the refill pass directly instead of ticking frames; the result is turned into a short
 * text and removed before the next pass. Rules are entered after the board is loaded, so the drop
 * control's level data is initialised again before serving. The last test runs whole falls until
 * the board is at rest, once for each model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DropBoardFixture.h"
#include "MatchThree/Drop/DropControlBase.h"
#include "MatchThree/Drop/DropControlV2.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardInvariants.h"

namespace {

using namespace MatchThree;

TEST(DropControlBaseTest, BothModelsStayBusyWhileTheGlobalDropLockIsHeld) {
  MatchDataPool level;
  DropControlV2 v2(&level);
  DropControlV3 v3(&level);
  for (DropControlBase* drop : {static_cast<DropControlBase*>(&v2), static_cast<DropControlBase*>(&v3)}) {
    EXPECT_TRUE(drop->handleComplete());
    // Nothing is falling on this level, so the lock alone makes the control report busy.
    level.increaseGlobalDropLock();
    EXPECT_FALSE(drop->handleComplete());
    level.decreaseGlobalDropLock();
    EXPECT_TRUE(drop->handleComplete());
  }
}

// Refill passes at spawners on a board from text. Each pass's item is described and taken away again, so
// every pass finds the spawner's cell empty.
class RefillTest : public DropBoardFixture {
 protected:
  // What the pass at the spawner made: a piece as its colour letter ('-' none), ":fx" and its special,
  // " L" and its level above 1, "+box" and the level of an ice box over it; another item as "el" and its
  // element.
  std::string serve(ItemPiecesCreate* spawner) { return serveAll({spawner}).front(); }

  std::vector<std::string> serveAll(std::vector<ItemBase*> spawners) {
    // The pass empties the list it is given, so a copy is kept to find the cells again. Results
    // come back in the order of this copy, not in the order in which the spawners were served.
    std::vector<ItemBase*> served = spawners;
    drop->piecesCreateNew(spawners);
    EXPECT_TRUE(spawners.empty());
    std::vector<std::string> made;
    for (ItemBase* spawner : served) {
      made.push_back(take(spawner->Column, spawner->Row));
    }
    // The items made by the pass have just been deleted, so the moving list must not carry them
    // into the next one.
    drop->recordMovingList.clear();
    return made;
  }

  std::string take(int32_t column, int32_t row) {
    ItemBase* item = pool->getMidOrderItem(column, row, true);
    if (item == nullptr) return "nothing";
    std::string made;
    if (auto* pieces = dynamic_cast<Pieces*>(item)) {
      // A piece without a colour is sorted out first, because the letter is counted from A by the
      // colour's number.
      made = pieces->PiecesType == PiecesType_None
                 ? "-"
                 : std::string(1, static_cast<char>('A' + pieces->PiecesType - 1));
      if (pieces->EffectType != PiecesEffect_None) made += ":fx" + std::to_string(pieces->EffectType);
    } else {
      made = "el" + std::to_string(item->ElementType());
    }
    if (item->ItemLevel() != 1) made += " L" + std::to_string(item->ItemLevel());
    // The box lies in a layer of its own over the piece and has to be removed separately, or the
    // cell would not be empty for the next pass.
    if (ItemBase* box = pool->getHighOrderItem(column, row, true)) {
      made += "+box" + std::to_string(box->ItemLevel());
      pool->deleteElement(box, DelFromChessBoard | DelFromTypeRecord);
    }
    pool->deleteElement(item, DelFromChessBoard | DelFromTypeRecord);
    return made;
  }

  // The cell must be an S of the loaded board. The spawner's level serves as a bit mask of the
  // kinds it may make, so kinds are joined with |.
  ItemPiecesCreate* spawnerAt(int32_t column, int32_t row, int32_t mask) {
    auto* spawner = dynamic_cast<ItemPiecesCreate*>(pool->getFixedTypeItem(column, row, Ele_ItemExit));
    spawner->setItemLevel(mask);
    return spawner;
  }

  // A rule for coins (element 61): the board minimum and the default gap.
  ElementDropControlData& coinRule(int32_t minOnBoard, int32_t minGap = 0, int32_t maxGap = 0) {
    // The whole rule is replaced, which also clears limits set for single spawners by an earlier
    // case. The reference lets the caller add such limits before initData.
    ElementDropControlData& rule = pool->elementDropControlInfoMap[DropElementType_Coin];
    rule = ElementDropControlData(DropElementType_Coin, minOnBoard, minGap, maxGap);
    return rule;
  }
};

bool matches(const std::string& made, const std::string& expected) {
  // '*' stands for any colour letter.
  if (expected.empty() || expected[0] != '*') return made == expected;
  // The rest after the letter must still agree: "*:fx6" accepts "B:fx6" but not "B". The range
  // ends at C because the fixture draws new pieces from three colours.
  return !made.empty() && made[0] >= 'A' && made[0] <= 'C' && made.substr(1) == expected.substr(1);
}

TEST_F(RefillTest, AFixedQueueGivesItsHeadsInOrderAndUnknownOrSpentHeadsYieldAColouredPiece) {
  struct Case {
    const char* name;
    std::vector<FixedDropNode> queue;
    std::vector<std::string> made;
    // Whether the spawner's entry is still in the map after the last pass; a queue that is used up
    // is removed with its key.
    bool queueLeft;
  };
  // A queue node is an element, its level and how many times it is given. In "spent head" the A
  // has none left, so the first pass makes a coloured piece, the second gives B and the third is
  // coloured again.
  const std::vector<Case> cases{
      {"two C", {{Ele_ColorC, 1, 2}}, {"C", "C", "*"}, false},
      {"endless C", {{Ele_ColorC, 1, 999}}, {"C", "C", "C", "C"}, true},
      {"ice box", {{Ele_IceBox, 2, 1}}, {"*+box2", "*"}, false},
      {"bomb", {{Ele_Bomb, 1, 1}}, {"-:fx4", "*"}, false},
      {"level of a queued piece", {{Ele_ColorA, 3, 1}}, {"A L3"}, false},
      {"coin", {{Ele_Coin, 1, 1}}, {"el61", "*"}, false},
      {"spent head", {{Ele_ColorA, 1, 0}, {Ele_ColorB, 1, 1}}, {"*", "B", "*"}, false},
      {"board change", {{Ele_Hole, 1, 1}}, {"*", "*"}, false},
      {"cover", {{Ele_Honey, 1, 1}}, {"*"}, false},
      {"bare piece", {{Ele_Pieces, 1, 1}}, {"*"}, false},
      {"not an element", {{static_cast<MyElement>(9999), 1, 1}}, {"*"}, false},
  };
  for (const Case& c : cases) {
    board("S");
    ItemPiecesCreate* spawner = spawnerAt(0, 0, DropElementType_Pieces);
    const int32_t key = MatchDataPool::getEncodeColumnRow(0, 0);
    pool->fixedDropOutDataList[key] = c.queue;
    for (std::size_t i = 0; i < c.made.size(); ++i) {
      const std::string made = serve(spawner);
      EXPECT_TRUE(matches(made, c.made[i])) << c.name << " pass " << i << ": " << made;
    }
    EXPECT_EQ(pool->fixedDropOutDataList.contains(key), c.queueLeft) << c.name;
    // A queued hole must not change the board: the tile stays and the pass makes a piece.
    EXPECT_TRUE(pool->isExistTile(0, 0)) << c.name;
    // Passes that fell back to a coloured piece count as well.
    EXPECT_EQ(spawner->getTotalDropCount(), static_cast<int32_t>(c.made.size())) << c.name;
  }
}

TEST_F(RefillTest, HandedOverItemsComeFirstLastInFirstOutThenTheQueueThenTheRulesThenColours) {
  board("S");
  ItemPiecesCreate* spawner = spawnerAt(0, 0, DropElementType_Pieces | DropElementType_Coin);
  coinRule(5);
  // The fixture initialised the drop control while loading the board, before this rule existed, so
  // it is done again.
  drop->initData();
  pool->fixedDropOutDataList[MatchDataPool::getEncodeColumnRow(0, 0)] = {{Ele_ColorB, 1, 1}};
  spawner->addLastZoneNeedDropItems(pool->createPieces(0, 0, PiecesType_C, PiecesEffect_None, 1));
  spawner->addLastZoneNeedDropItems(pool->createPieces(0, 0, PiecesType_A, PiecesEffect_None, 1));
  std::vector<std::string> made;
  for (int i = 0; i < 5; ++i) made.push_back(serve(spawner));
  // A was handed over last and comes out first, then C; the queue gives its single B, and the rule
  // makes coins on the last two passes.
  EXPECT_EQ(made, (std::vector<std::string>{"A", "C", "B", "el61", "el61"}));
  // Only the rule's coins count against the rule.
  EXPECT_EQ(spawner->getSumElementDrop(DropElementType_Coin), 2);
  EXPECT_EQ(spawner->getTotalDropCount(), 5);
}

TEST_F(RefillTest, ASpawnerStopsMakingARuleKindOnceItsCountsAreSpent) {
  struct Case {
    const char* name;
    int32_t mask;
    int32_t minOnBoard;
    int32_t maxCreateNum;
    std::vector<std::string> made;
  };
  const int32_t both = DropElementType_Pieces | DropElementType_Coin;
  const std::vector<Case> cases{
      {"spawner maximum", both, 9, 2, {"el61", "el61", "*", "*"}},
      {"nothing owed to the board", both, 0, 0, {"*", "*"}},
      // A spawner that makes only coins ignores what is owed and its maximum.
      {"coins only", DropElementType_Coin, 0, 1, {"el61", "el61", "el61"}},
  };
  for (const Case& c : cases) {
    board("S");
    ItemPiecesCreate* spawner = spawnerAt(0, 0, c.mask);
    ElementDropControlData& rule = coinRule(c.minOnBoard);
    // Limits for a single spawner are filed under its encoded cell. With a maximum of 2, the first
    // case makes two coins and then coloured pieces although 9 are asked for on the board.
    rule.fixedExitData[MatchDataPool::getEncodeColumnRow(0, 0)].maxCreateNum = c.maxCreateNum;
    drop->initData();
    for (std::size_t i = 0; i < c.made.size(); ++i) {
      const std::string made = serve(spawner);
      EXPECT_TRUE(matches(made, c.made[i])) << c.name << " pass " << i << ": " << made;
    }
  }
}

TEST_F(RefillTest, TheGapCountsTheSpawnersCreationsSinceTheKindsLastItem) {
  board("S");
  ItemPiecesCreate* spawner = spawnerAt(0, 0, DropElementType_Pieces | DropElementType_Coin);
  // Equal bounds fix the gap at three, so nothing is left to chance. The first coin waits for
  // three pieces too, which puts the coins on passes 4 and 8 of nine.
  coinRule(9, 3, 3);
  drop->initData();
  std::string coins;
  for (int i = 0; i < 9; ++i) coins += serve(spawner) == "el61" ? 'c' : '.';
  EXPECT_EQ(coins, "...c...c.");
}

TEST_F(RefillTest, TwoSpawnersAreServedInAnOrderDrawnFromTheBoardStream) {
  // One coin is owed: the spawner served first takes it, the other gets a piece.
  std::vector<std::string> firstRun;
  for (int run = 0; run < 2; ++run) {
    // The seed is set before the board is loaded, so both runs draw the same numbers from the
    // start. The test asks that the result repeats, not which spawner wins.
    MatchDataPool::setChessBoardSeed(12345);
    board("SS");
    const int32_t mask = DropElementType_Pieces | DropElementType_Coin;
    std::vector<ItemBase*> spawners{spawnerAt(0, 0, mask), spawnerAt(1, 0, mask)};
    coinRule(1);
    drop->initData();
    std::vector<std::string> made = serveAll(spawners);
    const int coinsMade = (made[0] == "el61") + (made[1] == "el61");
    EXPECT_EQ(coinsMade, 1);
    if (run == 0)
      firstRun = made;
    else
      EXPECT_EQ(made, firstRun);
  }
}

TEST_F(RefillTest, ChameleonsAndBoostersComeAtTheColourStepWhileTheyAreOwed) {
  board("S");
  ItemPiecesCreate* spawner =
      spawnerAt(0, 0, DropElementType_Pieces | DropElementType_ChameleonPieces | DropElementType_Booster);
  pool->ChameleonNum = 1;
  pool->NeedCreateChameleonNum = 1;
  // Boosters drop only from spawners configured for them; the drawn level is the special.
  ElementDropControlData& booster = pool->elementDropControlInfoMap[DropElementType_Booster];
  booster = ElementDropControlData(DropElementType_Booster);
  // A single entry leaves the draw no choice, so the booster is a bomb, shown as ":fx4" without a
  // colour.
  booster.fixedExitData[MatchDataPool::getEncodeColumnRow(0, 0)].levelProbability = {{PiecesEffect_Bomb, 1}};
  pool->missionTargetList[Mission_ColorF] = 5;
  pool->missionProgressList[Mission_ColorF] = 0;
  drop->initData();

  EXPECT_TRUE(matches(serve(spawner), "*:fx6"));
  EXPECT_EQ(pool->NeedCreateChameleonNum, 0);
  EXPECT_EQ(serve(spawner), "-:fx4");
  EXPECT_EQ(serve(spawner), "-:fx4");
  // With the mission at 5 of 5 no booster is owed any more, and the spawner goes back to plain
  // coloured pieces.
  pool->missionProgressList[Mission_ColorF] = 5;
  EXPECT_TRUE(matches(serve(spawner), "*"));
}

// What both drop models share, on the same boards.
template <class Fixture>
class BothDropModelsTest : public Fixture {};
using DropModels =
    ::testing::Types<DropBoardFixtureOf<DropControlV2, 2>, DropBoardFixtureOf<DropControlV3, 3>>;
// The tests below run once per fixture in the list. Their base class depends on the type
// parameter, so its members have to be reached through this->.
TYPED_TEST_SUITE(BothDropModelsTest, DropModels);

// A fence under A keeps it from falling; B may still slide past the corner unless both ways round it are
// fenced.
TYPED_TEST(BothDropModelsTest, FencesStopStraightFallsAndDiagonalSlidesWhenBothWaysRoundTheCornerAreClosed) {
  struct Case {
    const char* name;
    bool fenceRightOfTarget;
    const char* settled;
  };
  // B at (1,1) can reach the empty (0,0) round the corner by way of (0,1) or of (1,0). The fence
  // under A shuts the first way, and B still slides through the second; a fence on the right of
  // (0,0) shuts that as well, and the board stays as it was.
  for (const Case& c : {Case{"one fence", false, "A.\nBC"}, Case{"both corners", true, "AB\n.C"}}) {
    this->board("AB\n.C", [this, &c] {
      this->pool->createElementAddToCBAndRecord(0, 1, Ele_Fence, 1, 2, 0, 0, 0);  // under A
      if (c.fenceRightOfTarget) this->pool->createElementAddToCBAndRecord(0, 0, Ele_Fence, 1, 1, 0, 0, 0);
    });
    this->pool->ExistFenceThisRound = true;
    ASSERT_TRUE(this->settle()) << c.name;
    EXPECT_EQ(this->text(), c.settled) << c.name;
    EXPECT_TRUE(testsupport::isSettledBoard(*this->pool)) << c.name;
  }
}

}  // namespace
