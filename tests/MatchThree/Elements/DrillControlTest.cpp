/*
 * Drives the drill control on a scripted eight by seven board, from collecting pieces to boring a
 * line. A drill takes pieces of its colour until its count is zero, waits, and then becomes a
 * strike record in the match control's delay list. From there the test passes that record to
 * handleDrillMatchDelay tick by tick and reads the board back as text, one character per cell.
 * Drills go on the board before drills() builds the control. The strike records sit in the
 * director's match control, so loops over cases reset that too.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/DrillControl.h"
#include "MatchThree/Match/DrillMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemDrill.h"
#include "MatchThree/Model/MatchChain.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// Eight columns, seven rows, no three in a row.
constexpr const char* kBoard =
    "ABCDABCD\n"  // row 6
    "CDABCDAB\n"  // row 5
    "ABCDABCD\n"
    "CDABCDAB\n"
    "ABCDABCD\n"
    "CDABCDAB\n"
    "ABCDABCD\n";  // row 0

class DrillControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    // The half second is matched by two updates of 0.25 s in the first test. Both values are exact
    // in binary, so the wait runs out on the second update without rounding.
    MatchConfig::Cof_Time_DrillWaitStrike = 0.5f;
    MatchConfig::Cof_Time_DrillStrikeInterval = 0.1f;
    MatchConfig::Cof_EffectWithColor = 1;  // specials keep their colour
    board(kBoard);
  }
  ItemDrill* drill(int32_t column, int32_t row, DirectionTypeEnum direction, PiecesType type, int32_t count,
                   int32_t sort) {
    // The cast gives null if the placed element is not an ItemDrill, which is why tests assert on
    // the result.
    return dynamic_cast<ItemDrill*>(
        testsupport::putElementOver(*pool, column, row, Ele_Drill, 1, direction, type, count, sort));
  }
  // The collect marks are cleared here so that a mark seen after feeding can only come from the
  // control.
  Pieces* piece(PiecesType type, PiecesEffectType effect = PiecesEffect_None) {
    Pieces* made = pool->createPieces(0, 0, type, effect, 1);
    made->CompleteElementCollectType = Ele_None;
    made->CompleteElementCollectID = 0;
    return made;
  }
  // A control of the test's own over the drills placed so far, ready as a level would make it.
  DrillControl& drills() {
    // Assigning a new control destroys the one before, so a reference kept from an earlier call
    // must not be used after this.
    control = std::make_unique<DrillControl>(pool);
    control->initData();
    control->reserveForLevel(64);
    return *control;
  }
  // Filters the match control's mixed delay list by type, and that check is what makes the
  // static_cast valid. The pointers are the list's own records, so fetch them again after the
  // match control is reset.
  std::vector<DrillMatchDelay*> strikes() const {
    std::vector<DrillMatchDelay*> found;
    for (MatchEffectDelay* record : director->getMatchControl()->getEffectMatchDelayList()) {
      if (record->DelayMatchType() == DelayMatch_Drill)
        found.push_back(static_cast<DrillMatchDelay*>(record));
    }
    return found;
  }
  // One board row: '=' a drill, 'x' a piece that was hit, else the idle piece's colour.
  std::string row(int32_t r) const {
    std::string line;
    for (int32_t column = 0; column < 8; ++column) {
      const MatchItem* cell = pool->getMatchItem(column, r);
      const Pieces* pieces = cell->getMidOrderPieces();
      if (pieces == nullptr) {
        line += cell->isHaveFixedItem(Ele_Drill) ? '=' : '.';
      } else {
        // Piece types count from 1, so type 1 prints 'A' and type 2 prints 'B'.
        line += pieces->isMatchStateNone() ? static_cast<char>('A' + pieces->PiecesType - 1) : 'x';
      }
    }
    return line;
  }
  // One board row's refill holds.
  std::string held(int32_t r) const {
    // The counts are joined without a separator, so a column lines up with its character only
    // while each hold count is a single digit.
    std::string line;
    for (int32_t column = 0; column < 8; ++column)
      line += std::to_string(pool->getChessboardStatus(column, r)->forbidFill);
    return line;
  }
  std::string jam(int32_t r) const {
    std::string line;
    for (int32_t column = 0; column < 8; ++column)
      line += pool->getMatchItem(column, r)->isHaveFixedItem(Ele_Jam) ? 'J' : '.';
    return line;
  }

  std::unique_ptr<DrillControl> control;
};

TEST_F(DrillControlTest, AFullDrillWaitsThenBoresItsLineOneCellPerIntervalAndReleasesEveryHold) {
  // The drill covers columns 2 and 3 of row 5 and faces right, so columns 4 to 7 are left to bore.
  // With room for one piece, a single A fills it.
  ItemDrill* only = drill(2, 5, Direction_Right, PiecesType_A, 1, 0);
  ASSERT_NE(only, nullptr);
  // A fence on the near side of a bored cell is hit from the drill's side.
  pool->FenceMatchEnable = true;
  ItemBase* fence = pool->createElementAddToCBAndRecord(6, 5, Ele_Fence, 1, FencePos_Left, 0, 0, 0);
  ASSERT_NE(fence, nullptr);
  DrillControl& c = drills();
  EXPECT_TRUE(c.handleComplete());
  c.completePiecesCollect(piece(PiecesType_A));
  EXPECT_EQ(only->CollectCount, 0);
  // A full drill that has not struck yet keeps the turn open.
  EXPECT_FALSE(c.handleComplete());
  c.update(0.25f);
  EXPECT_TRUE(strikes().empty());
  c.update(0.25f);
  ASSERT_EQ(strikes().size(), 1u);
  // Once the strike is in the match control's list, this control no longer holds the turn. The
  // drill has already left the element count, though its parts are still there in the matching
  // state.
  EXPECT_TRUE(c.handleComplete());
  EXPECT_EQ(pool->getElementCount(Ele_Drill), 0);
  for (const ItemMultiLink* part : only->getAllObject()) EXPECT_EQ(part->MatchState(), MatchState_Matching);

  DrillMatchDelay* strike = strikes().front();
  EXPECT_EQ(strike->matchInfo.matchType, MatchType_Drill);
  EXPECT_FALSE(strike->matchInfo.attackJam);
  struct Tick {
    float dt;
    const char* row5;
    const char* held5;
  };
  // Each row gives the time step, then row 5 and its refill holds after that step. The steps 0.005
  // + 0.005 reach the first wait of 0.01 s and 0.05 + 0.05 reach one interval of 0.1 s, so the
  // half steps show that nothing is hit early. Holds pile up from column 4 to column 7 and are let
  // go together in the last step, not one by one as the drill passes.
  const Tick ticks[] = {
      {0.005f, "CD==CDAB", "00000000"},  // the first wait is 0.01 s
      {0.005f, "CD==xDAB", "00001000"},  // its own two cells and the next
      {0.05f, "CD==xDAB", "00001000"},  {0.05f, "CD==xxAB", "00001100"}, {0.1f, "CD==xxxB", "00001110"},
      {0.1f, "CD==xxxx", "00001111"},   {0.1f, "CD==xxxx", "00001111"},  // off the zone: the holds go on the
                                                                         // next tick
      {0.1f, "CD==xxxx", "00000000"},
  };
  for (std::size_t i = 0; i < std::size(ticks); ++i) {
    SCOPED_TRACE(i);
    c.handleDrillMatchDelay(strike, ticks[i].dt);
    EXPECT_EQ(row(5), ticks[i].row5);
    EXPECT_EQ(held(5), ticks[i].held5);
    // The record may report completion in the last step only, together with the release of the
    // holds.
    EXPECT_EQ(strike->MatchComplete, i + 1 == std::size(ticks));
  }
  // Four matches the pieces hit in columns 4, 5, 6 and 7.
  EXPECT_EQ(strike->MatchTimes, 4);
  EXPECT_TRUE(strike->lockDropList.empty());
  // The fence counts as hit if it has left the idle state or has dropped to level zero, so the
  // check does not depend on how far its removal has got.
  EXPECT_FALSE(fence->isMatchStateNone() && fence->ItemLevel() > 0);
  // Nothing off its line.
  EXPECT_EQ(row(6), "ABCDABCD");
  EXPECT_EQ(row(4), "ABCDABCD");
}

TEST_F(DrillControlTest, EachPieceFeedsTheFirstDrillByRankWithRoomOfItsColourInsideTheZone) {
  // The last argument is the rank and the one before it the room. This drill has room for one A at
  // rank 2, the next has room for two at rank 1, so placing order and rank disagree on purpose.
  ItemDrill* later = drill(0, 1, Direction_Right, PiecesType_A, 1, 2);  // recorded first, ranked second
  ItemDrill* first = drill(0, 3, Direction_Right, PiecesType_A, 2, 1);
  ItemDrill* blue = drill(3, 1, Direction_Right, PiecesType_B, 5, 0);
  ItemDrill* away = drill(6, 3, Direction_Right, PiecesType_C, 3, 0);
  ASSERT_TRUE(later && first && blue && away);
  // The drill at column 6 also covers column 7, so ending the zone at column 5 puts it wholly
  // outside.
  MatchDataPool::MZ_EndColumn = 5;  // the last drill's cells leave the match zone
  DrillControl& c = drills();
  struct Step {
    const char* name;
    PiecesType type;
    PiecesEffectType effect;
    const ItemDrill* taker;
  };
  // The steps share one control and build on each other. The rank 1 drill takes the plain A and
  // the bomb and is full at two, the third A goes to the rank 2 drill, and the fourth finds no
  // room anywhere.
  const Step steps[] = {
      {"gift pieces never count", PiecesType_A, PiecesEffect_Gift, nullptr},
      {"dice never count", PiecesType_A, PiecesEffect_Dice, nullptr},
      {"the smaller rank fills first", PiecesType_A, PiecesEffect_None, first},
      {"a special of the colour counts", PiecesType_A, PiecesEffect_Bomb, first},
      {"the full drill passes it on", PiecesType_A, PiecesEffect_None, later},
      {"nobody left for A", PiecesType_A, PiecesEffect_None, nullptr},
      {"B", PiecesType_B, PiecesEffect_None, blue},
      {"a drill outside the zone collects nothing", PiecesType_C, PiecesEffect_None, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Pieces* p = piece(step.type, step.effect);
    c.completePiecesCollect(p);
    // The piece itself carries the result: the element type and id of the drill that took it, or
    // the cleared marks if none did.
    EXPECT_EQ(p->CompleteElementCollectType, step.taker ? Ele_Drill : Ele_None);
    EXPECT_EQ(p->CompleteElementCollectID, step.taker ? step.taker->ObjUUID() : 0u);
  }
  // All three places are still open, so the C piece was refused and not just left unmarked.
  EXPECT_EQ(away->CollectCount, 3);
  // Full drills queue in the order they filled up, each with the whole wait still ahead because no
  // update has run.
  ASSERT_EQ(c.waitStrikeDrillList.size(), 2u);
  EXPECT_EQ(c.waitStrikeDrillList[0].first, first);
  EXPECT_EQ(c.waitStrikeDrillList[1].first, later);
  EXPECT_FLOAT_EQ(c.waitStrikeDrillList[0].second, 0.5f);

  // A chain feeds every piece but those a cover shielded.
  MatchChain chain;
  Pieces* shielded = piece(PiecesType_B);
  shielded->ChainMatchBeResist = true;
  chain.addPieces(piece(PiecesType_B));
  chain.addPieces(shielded);
  chain.addPieces(piece(PiecesType_B));
  c.completePiecesCollectWithChain(&chain);
  c.completePiecesCollectWithChain(nullptr);
  // Blue started at 5, took one B in the steps above and two from the chain, which leaves 2. The
  // null chain changes nothing.
  EXPECT_EQ(blue->CollectCount, 2);
  EXPECT_EQ(shielded->CompleteElementCollectType, Ele_None);
}

TEST_F(DrillControlTest, WithNoWaitAFullDrillHoldsTheTurnUntilThePresentationNamesIt) {
  // A wait of zero or less means no countdown at all, so even a hundred one-second updates launch
  // nothing.
  for (const float wait : {0.0f, -1.0f}) {
    SCOPED_TRACE(wait);
    board(kBoard);
    MatchConfig::Cof_Time_DrillWaitStrike = wait;
    ItemDrill* top = drill(0, 5, Direction_Right, PiecesType_A, 1, 0);
    ItemDrill* lower = drill(0, 3, Direction_Right, PiecesType_A, 1, 1);
    DrillControl& c = drills();
    c.completePiecesCollect(piece(PiecesType_A));
    c.completePiecesCollect(piece(PiecesType_A));
    for (int32_t i = 0; i < 100; ++i) c.update(1.0f);
    EXPECT_TRUE(strikes().empty());
    EXPECT_FALSE(c.handleComplete());

    c.drillStartStrike(uint64_t{987654321});  // no waiting drill has it
    EXPECT_TRUE(strikes().empty());
    c.drillStartStrike(lower->ObjUUID());
    ASSERT_EQ(strikes().size(), 1u);
    EXPECT_EQ(strikes().front()->OriginalRow, 3);
    // The other drill is still waiting to be named, and one waiting drill is enough to hold the
    // turn.
    EXPECT_FALSE(c.handleComplete());
    // Naming the same drill twice must not add a second strike for it.
    c.drillStartStrike(lower->ObjUUID());  // it waits no longer
    EXPECT_EQ(strikes().size(), 1u);
    c.drillStartStrike(top->ObjUUID());
    EXPECT_EQ(strikes().size(), 2u);
    EXPECT_TRUE(c.handleComplete());
    director->getMatchControl()->initData();  // the next case starts with no strike in flight
  }
}

// The jam is looked for under the drill's own two cells, here columns 0 and 1, and the result is
// stored in the strike as attackJam. With it set, the strike leaves jam on all eight cells of row
// 5, the drill's own included, and row 4 stays free of it.
TEST_F(DrillControlTest, JamUnderADrillSpreadsAlongItsWholePath) {
  struct Case {
    const char* name;
    bool jamUnder;
    const char* jam5;
  };
  const Case cases[] = {
      {"no jam", false, "........"},
      {"jam under its front cell", true, "JJJJJJJJ"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    board(kBoard);
    ItemDrill* only = drill(0, 5, Direction_Right, PiecesType_A, 1, 0);
    ASSERT_NE(only, nullptr);
    if (test.jamUnder) {
      ASSERT_NE(pool->createElementAddToCBAndRecord(1, 5, Ele_Jam, 1, 0, 0, 0, 0), nullptr);
    }
    DrillControl& c = drills();
    c.completePiecesCollect(piece(PiecesType_A));
    // One second is more than the half second wait, so a single update launches the strike.
    c.update(1.0f);
    ASSERT_EQ(strikes().size(), 1u);
    DrillMatchDelay* strike = strikes().front();
    EXPECT_EQ(strike->matchInfo.attackJam, test.jamUnder);
    while (!strike->MatchComplete) c.handleDrillMatchDelay(strike, 0.1f);
    EXPECT_EQ(jam(5), test.jam5);
    EXPECT_EQ(jam(4), "........");
    director->getMatchControl()->initData();  // the next case starts with no strike in flight
  }
}

}  // namespace
}  // namespace MatchThree
