/*
 * Exercises the timed effect records that MatchControl keeps while an effect is in flight. A
 * record is taken with increaseDelayMatch, which draws it from a pool for its class and lists it
 * as in flight; setData then stamps origin, kind, hit kind, countdown and ids. Giving it back
 * takes two separate steps, despawn on the pool and emptying the in-flight list, and the tests do
 * both by hand. Match ids come from one shared counter and the waits from static MatchConfig
 * values, so the checks on exact ids and waits depend on both being set up beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "MatchThree/Match/BombWithBombMatchDelay.h"
#include "MatchThree/Match/BombWithLineMatchDelay.h"
#include "MatchThree/Match/ColorMatchDelay.h"
#include "MatchThree/Match/ColorWithColorMatchDelay.h"
#include "MatchThree/Match/ColorWithNormalEffectDelay.h"
#include "MatchThree/Match/DrillMatchDelay.h"
#include "MatchThree/Match/FishMatchDelay.h"
#include "MatchThree/Match/FishRoundMatchDelay.h"
#include "MatchThree/Match/FishWithNormalEffectMatchDelay.h"
#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/LineWithLineMatchDelay.h"
#include "MatchThree/Match/MagicStoneMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Match/RandomPropMatchDelay.h"
#include "MatchThree/Match/SingleMatchDelay.h"
#include "MatchThree/Match/SinglePosBombMatchDelay.h"
#include "MatchThree/Match/SquareBombMatchDelay.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"

namespace {

using namespace MatchThree;

// The smallest record of the family, as the effect records derive from the base.
class PlainDelay : public MatchEffectDelay {
 public:
  // The kind is fixed at construction here, so reset cannot lose it; the first test relies on that
  // when it still reads DelayMatch_Single after a reset.
  PlainDelay() : MatchEffectDelay(DelayMatch_Single) {}
};

// Checks the fields that the records share. The origin goes to -1 because 0 is a real column and
// row. DelayMatchType is left out on purpose: after a reset some classes keep their kind and
// others fall back to DelayMatch_None, so callers check it separately.
void expectBlank(const MatchEffectDelay& record) {
  EXPECT_EQ(record.OriginalColumn, -1);
  EXPECT_EQ(record.OriginalRow, -1);
  EXPECT_EQ(record.DelayTime, 0.0f);
  EXPECT_FALSE(record.MatchComplete);
  EXPECT_EQ(record.matchInfo.matchType, MatchType_None);
  EXPECT_EQ(record.matchInfo.effectSwapType, EffectSwap_None);
  EXPECT_FALSE(record.matchInfo.attackJam);
  EXPECT_EQ(record.matchInfo.matchPiecesType, PiecesType_None);
  EXPECT_EQ(record.matchInfo.matchUUID, 0u);
  EXPECT_TRUE(record.getNeedSkipPosList().empty());
}

// Clearing the shared counter makes the ids predictable: setData draws 1, refreshMatchUUID draws
// 2, and setMatchUUID writes 77 straight into matchInfo.
TEST(MatchEffectDelayTest, SetDataStampsOriginCountdownAndANewMatchIdOnly) {
  MatchUUIDCreator::getInstance().clearUUID();
  PlainDelay record;
  expectBlank(record);
  // Set before setData to show that the base version leaves the hit kind alone; a derived record
  // has to stamp its own.
  record.matchInfo.matchType = MatchType_Bomb;
  record.setData(3, 5, 0.25f);
  EXPECT_EQ(record.OriginalColumn, 3);
  EXPECT_EQ(record.OriginalRow, 5);
  EXPECT_EQ(record.DelayTime, 0.25f);
  EXPECT_EQ(record.getMatchUUID(), 1u);
  EXPECT_EQ(record.matchInfo.matchType, MatchType_Bomb);
  record.refreshMatchUUID();
  EXPECT_EQ(record.getMatchUUID(), 2u);
  record.setMatchUUID(77);
  EXPECT_EQ(record.matchInfo.matchUUID, 77u);

  // Dirties the remaining fields, so that the blank check after reset covers the completion flag
  // and the skip list as well as the origin, countdown and id set above.
  record.MatchComplete = true;
  record.addNeedSkipPos(CoordinateInt(1, 1));
  record.reset();
  expectBlank(record);
  EXPECT_EQ(record.DelayMatchType(), DelayMatch_Single);
}

// The skip list is a plain sequence and not a set: adding (1,2) twice keeps two entries. The flag
// of the list overload decides between appending (false) and dropping what was there first (true).
TEST(MatchEffectDelayTest, SkipCellsAppendOrReplace) {
  PlainDelay record;
  record.addNeedSkipPos(CoordinateInt(1, 2));
  record.addNeedSkipPos(CoordinateInt(1, 2));
  record.addNeedSkipPos({CoordinateInt(3, 4), CoordinateInt(5, 6)}, false);
  EXPECT_EQ(record.getNeedSkipPosList(), (std::vector<CoordinateInt>{{1, 2}, {1, 2}, {3, 4}, {5, 6}}));
  record.addNeedSkipPos({CoordinateInt(7, 8)}, true);
  EXPECT_EQ(record.getNeedSkipPosList(), (std::vector<CoordinateInt>{{7, 8}}));
  // Its own list handed back is appended once.
  record.addNeedSkipPos(record.getNeedSkipPosList(), false);
  // One entry becomes two. The append must work from the length the list had at the start, or it
  // would go on reading the entries it has just added.
  EXPECT_EQ(record.getNeedSkipPosList(), (std::vector<CoordinateInt>{{7, 8}, {7, 8}}));
}

// Follows one record through a full cycle: no pool, first request, in flight, given back, handed
// out again.
TEST(MatchEffectDelayTest, RecordsInFlightComeFromPoolsMadeOnFirstUseAndComeBackBlank) {
  // The board size lives in static members that outlast a test, so they are reset before use and
  // again at the end. The size is set before initData runs.
  MatchDataPool::resetStatics();
  MatchDataPool::TotalNumColumns = 2;
  MatchDataPool::TotalNumRows = 2;
  MatchDataPool level;
  level.initData();
  MatchControl match(&level);
  // A pool for a class appears with the first request for that class; until then the lookup gives
  // null and creates nothing.
  EXPECT_EQ(match.delayMatchPool.findPool<PlainDelay>(), nullptr);

  PlainDelay* first = match.increaseDelayMatch<PlainDelay>();
  first->setData(1, 1, 0.5f);
  first->addNeedSkipPos(CoordinateInt(0, 1));
  ASSERT_NE(match.delayMatchPool.findPool<PlainDelay>(), nullptr);
  EXPECT_EQ(match.getDelayMatchCount(), 1);
  // The record is already listed when increaseDelayMatch returns, even before setData, so a caller
  // must stamp it before the next update reads it.
  EXPECT_EQ(match.getEffectMatchDelayList().front(), first);
  EXPECT_EQ(testsupport::settledBoardViolations(level, &match),
            std::vector<std::string>{"timed effects in flight 1"});

  // The record is despawned through its base type, yet it must land in the pool of its real class,
  // since the next PlainDelay request returns the same address. Despawning does not stand in for
  // removal from the in-flight list, so the list is cleared next; otherwise it would still point
  // at a pooled record.
  first->MatchComplete = true;
  match.delayMatchPool.despawn<MatchEffectDelay>(first);
  match._effectMatchDelayList.clear();
  EXPECT_TRUE(testsupport::settledBoardViolations(level, &match).empty());

  PlainDelay* again = match.increaseDelayMatch<PlainDelay>();
  EXPECT_EQ(again, first);
  // No setData has run on the reused record, so the blank values can only come from the pool
  // cycle. The cell (1,1), the 0.5 countdown and the skip cell of its first use must all be gone.
  expectBlank(*again);
  match.delayMatchPool.despawn<MatchEffectDelay>(again);
  match._effectMatchDelayList.clear();
  MatchDataPool::resetStatics();
}

// What setData of one record class stamps: its kind, its hit kind and its first countdown.
struct Stamp {
  // Printed with each failed check, because the rows share one loop and the assertion line alone
  // would not tell which row failed.
  const char* name;
  // Takes a record from the match and stamps it. It is run twice per row, the second time to see
  // that the same object comes back, so it must not depend on state left by the first run. The
  // derived pointer from each lambda converts to the base pointer here.
  std::function<MatchEffectDelay*(MatchControl&)> start;
  DelayMatchTypeEnum kind;
  MatchTypeEnum matchType;
  // Compared exactly and not within a tolerance. That holds because the row and the setData
  // argument or config value are the same float literal, stored without arithmetic.
  float delayTime;
};

// Gives each test a fresh 2 by 2 level, its own MatchControl and known waits. The members are
// built before SetUp runs, so match receives the address of level before initData has filled it.
class EffectRecordFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchDataPool::TotalNumColumns = 2;
    MatchDataPool::TotalNumRows = 2;
    level.initData();
    // Distinct waits, so each record is seen to take its own.
    MatchConfig::Cof_FishRoundWaitTime = 0.11f;
    // These waits belong to records whose setData takes no countdown. If two of them were equal, a
    // record reading the wrong setting would still pass.
    MatchConfig::Cof_UsePropRandomMatchWaitTime = 0.12f;
    MatchConfig::Cof_LineWithLineWaitTime_1 = 0.13f;
    MatchConfig::Cof_BombWithLineWaitTime_1 = 0.14f;
    MatchConfig::Cof_FishWithLineWaitTime_1 = 0.15f;
    MatchConfig::Cof_FishWithFishWaitTime_1 = 0.16f;
    MatchConfig::Cof_FishWithBombWaitTime_1 = 0.17f;
    MatchConfig::Cof_EffectColorWithEffectWaitTime_1 = 0.18f;
    // The two gap times and the centre bomb wait are not first countdowns; the beam test reads
    // them back from the fields of the records.
    MatchConfig::Cof_HorizontalMatchGapTime = 0.019f;
    MatchConfig::Cof_VerticalMatchGapTime = 0.021f;
    MatchConfig::Cof_BombWithLineCenterBombWaitTime = 0.22f;
    // Restarts the ids so that the first record stamped in a test gets 1, which the beam test
    // checks literally.
    MatchUUIDCreator::getInstance().clearUUID();
  }

  // Declared first and therefore destroyed last, after match and level. Moving it below them would
  // end its scope while they still exist.
  testsupport::ScopedStoreStatics statics;
  MatchDataPool level;
  MatchControl match{&level};
};

// Each row starts a record, checks its stamp, dirties it, gives it back and starts it again. The
// rows named "another kind" pass a kind the class has no hit kind for, which shows what the
// fallback leaves behind.
TEST_F(EffectRecordFamilyTest, SetDataStampsKindHitKindAndCountdownAndARecycledRecordIsBlank) {
  const Stamp stamps[] = {
      {"single",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SingleMatchDelay>();
         r->setData(1, 1, 0.6f);
         return r;
       },
       DelayMatch_Single, MatchType_None, 0.6f},
      {"fish",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<FishMatchDelay>();
         // The fish record is given only a countdown and its flight data, no origin cell.
         r->setData(0.4f, FishFlyInfo(FishMix_Bomb, 1, 0, 0, 1, true));
         return r;
       },
       DelayMatch_Fish, MatchType_Fish, 0.4f},
      {"fish round",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<FishRoundMatchDelay>();
         // No countdown is passed, so the expected 0.11 must come from Cof_FishRoundWaitTime.
         r->setData(1, 0, FishMix_FishFish);
         return r;
       },
       DelayMatch_FishRound, MatchType_FishRound, 0.11f},
      {"horizontal",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<HorizontalMatchDelay>();
         r->setData(1, 0, 0.3f);
         return r;
       },
       DelayMatch_Horizontal, MatchType_Horizontal, 0.3f},
      {"vertical",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<VerticalMatchDelay>();
         r->setData(1, 0, 0.3f);
         return r;
       },
       DelayMatch_Vertical, MatchType_Vertical, 0.3f},
      {"bomb",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SinglePosBombMatchDelay>();
         // This class serves several kinds, and the kind passed in selects the hit kind:
         // DelayMatch_Bomb gives MatchType_Bomb and DelayMatch_BombProp gives MatchType_PropBomb.
         r->setData(DelayMatch_Bomb, 1, 1, 0.2f);
         return r;
       },
       DelayMatch_Bomb, MatchType_Bomb, 0.2f},
      {"bomb booster",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SinglePosBombMatchDelay>();
         r->setData(DelayMatch_BombProp, 1, 1, 0.2f);
         return r;
       },
       DelayMatch_BombProp, MatchType_PropBomb, 0.2f},
      {"bomb record of another kind",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SinglePosBombMatchDelay>();
         // An unmatched kind is still stored and the countdown still taken, but the hit kind stays
         // MatchType_None. The same DelayMatch_Drill does give MatchType_Drill in the last row,
         // where the drill record's own class stamps it.
         r->setData(DelayMatch_Drill, 1, 1, 0.2f);
         return r;
       },
       DelayMatch_Drill, MatchType_None, 0.2f},
      {"colour",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<ColorMatchDelay>();
         r->setData(0, 0, PiecesType_C, 42, 0.5f);
         return r;
       },
       DelayMatch_Color, MatchType_Color, 0.5f},
      {"random booster",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<RandomPropMatchDelay>();
         r->setData();
         return r;
       },
       DelayMatch_RandomMatchProp, MatchType_PropRandom, 0.12f},
      {"line with line",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<LineWithLineMatchDelay>();
         // Only the two cells are passed; the wait of 0.13 is read from the config. The
         // combination has no hit kind of its own.
         r->setData(0, 0, 1, 0);
         return r;
       },
       DelayMatch_LineWithLine, MatchType_None, 0.13f},
      {"bomb with line",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<BombWithLineMatchDelay>();
         r->setData(0, 0, 1, 0);
         return r;
       },
       DelayMatch_BombWithLine, MatchType_None, 0.14f},
      {"bomb with bomb",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<BombWithBombMatchDelay>();
         // Unlike the two line combinations above, this one takes its countdown from the caller
         // and also stamps a hit kind.
         r->setData(0, 0, 1, 0, 0.25f);
         return r;
       },
       DelayMatch_BombWithBomb, MatchType_BombWithBomb, 0.25f},
      {"fish with line",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<FishWithNormalEffectMatchDelay>();
         // The kind picks one of three configured waits: 0.15 for a line, 0.16 for a fish, 0.17
         // for a bomb. Null is accepted for both pointers at this stage.
         r->setData(DelayMatch_FishWithLine, nullptr, nullptr, 0, 0);
         return r;
       },
       DelayMatch_FishWithLine, MatchType_None, 0.15f},
      {"fish with fish",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<FishWithNormalEffectMatchDelay>();
         r->setData(DelayMatch_FishWithFish, nullptr, nullptr, 0, 0);
         return r;
       },
       DelayMatch_FishWithFish, MatchType_None, 0.16f},
      {"fish with bomb",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<FishWithNormalEffectMatchDelay>();
         r->setData(DelayMatch_FishWithBomb, nullptr, nullptr, 0, 0);
         return r;
       },
       DelayMatch_FishWithBomb, MatchType_None, 0.17f},
      {"fish record of another kind",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<FishWithNormalEffectMatchDelay>();
         // With a kind outside the three there is no wait to pick, so the countdown stays at 0.
         r->setData(DelayMatch_Bomb, nullptr, nullptr, 0, 0);
         return r;
       },
       DelayMatch_Bomb, MatchType_None, 0.0f},
      {"colour with special",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<ColorWithNormalEffectDelay>();
         r->setData(EffectSwap_ColorWithBomb, 42, PiecesType_B);
         return r;
       },
       DelayMatch_ColorWithNormalEffect, MatchType_None, 0.18f},
      {"colour with colour",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<ColorWithColorMatchDelay>();
         r->setData(0, 1, 1, 1, 0.35f);
         return r;
       },
       DelayMatch_ColorWithColor, MatchType_ColorWithColor, 0.35f},
      {"jelly cake",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SquareBombMatchDelay>();
         // The three explosion kinds of this class map to three hit kinds, while the countdown is
         // taken from the caller whatever the kind is. The null pointer is accepted by setData.
         r->setData(DelayMatch_JellyCakeBomb, 0, 1, nullptr, 0.45f);
         return r;
       },
       DelayMatch_JellyCakeBomb, MatchType_JellyCakeBomb, 0.45f},
      {"jelly bomb",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SquareBombMatchDelay>();
         r->setData(DelayMatch_JellyBombBomb, 0, 1, nullptr, 0.45f);
         return r;
       },
       DelayMatch_JellyBombBomb, MatchType_JellyBombBomb, 0.45f},
      {"dynamite box",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SquareBombMatchDelay>();
         r->setData(DelayMatch_DynamiteBoxExplode, 0, 1, nullptr, 0.45f);
         return r;
       },
       DelayMatch_DynamiteBoxExplode, MatchType_DynamiteBoxExplode, 0.45f},
      {"square record of another kind",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<SquareBombMatchDelay>();
         // The fallback differs from the fish combination: the hit kind is MatchType_None, but the
         // 0.45 passed in is kept because no config lookup is involved.
         r->setData(DelayMatch_Single, 0, 1, nullptr, 0.45f);
         return r;
       },
       DelayMatch_Single, MatchType_None, 0.45f},
      {"magic stone",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<MagicStoneMatchDelay>();
         // Two times are passed and the last one, 0.05, becomes the countdown; swapping them would
         // make the record start at 0.7.
         r->setData(1, 1, nullptr, 0.7f, 0.05f);
         return r;
       },
       DelayMatch_MagicStone, MatchType_MagicStone, 0.05f},
      {"drill",
       [](MatchControl& m) {
         auto* r = m.increaseDelayMatch<DrillMatchDelay>();
         r->setData(1, 1, CoordinateInt(0, -1), 0.01f);
         return r;
       },
       DelayMatch_Drill, MatchType_Drill, 0.01f},
  };
  for (const Stamp& stamp : stamps) {
    MatchEffectDelay* record = stamp.start(match);
    EXPECT_EQ(record->DelayMatchType(), stamp.kind) << stamp.name;
    EXPECT_EQ(record->matchInfo.matchType, stamp.matchType) << stamp.name;
    EXPECT_EQ(record->DelayTime, stamp.delayTime) << stamp.name;
    // Id 0 is the blank value, so a nonzero id shows that setData drew a new one.
    EXPECT_NE(record->getMatchUUID(), 0u) << stamp.name;
    record->addNeedSkipPos(CoordinateInt(1, 0));
    record->MatchComplete = true;
    // Both halves of giving back are done by hand. The list goes first here, so it never points at
    // a record that is already back in its pool.
    match._effectMatchDelayList.clear();
    match.delayMatchPool.despawn(record);
    // Given back, the record carries nothing of its use, and it is the next one of its class handed out.
    expectBlank(*record);
    // These three classes receive their kind through setData, so a recycled record has to forget
    // it and read DelayMatch_None. The others have a fixed kind and keep it.
    const bool multiKind = dynamic_cast<SinglePosBombMatchDelay*>(record) != nullptr ||
                           dynamic_cast<FishWithNormalEffectMatchDelay*>(record) != nullptr ||
                           dynamic_cast<SquareBombMatchDelay*>(record) != nullptr;
    // Comparing the two conditions checks both directions: a bomb record must have lost its kind,
    // and a single record must not have.
    EXPECT_EQ(record->DelayMatchType() == DelayMatch_None, multiKind) << stamp.name;
    MatchEffectDelay* again = stamp.start(match);
    // Getting the same address back proves that the base pointer was returned to the pool of the
    // right class.
    EXPECT_EQ(again, record) << stamp.name;
    match._effectMatchDelayList.clear();
    match.delayMatchPool.despawn(again);
  }
}

// A beam record holds the main hit info plus one copy per half. The halves share the match id, so
// they count as one hit, but each also has an id of its own drawn right after it: match 1, left 2,
// right 3.
TEST_F(EffectRecordFamilyTest, BeamCopiesShareOneHitAndTakeTheirOwnHalfIds) {
  HorizontalMatchDelay* horizontal = match.increaseDelayMatch<HorizontalMatchDelay>();
  horizontal->setData(2, 3, 0.1f);
  EXPECT_EQ(horizontal->getMatchUUID(), 1u);
  EXPECT_EQ(horizontal->matchInfoLeft.matchUUID, 1u);
  EXPECT_EQ(horizontal->matchInfoRight.matchUUID, 1u);
  EXPECT_EQ(horizontal->matchInfoLeft.matchType, MatchType_Horizontal);
  EXPECT_EQ(horizontal->matchInfoRight.matchType, MatchType_Horizontal);
  EXPECT_EQ(horizontal->LeftUUID, 2u);
  EXPECT_EQ(horizontal->RightUUID, 3u);
  EXPECT_EQ(horizontal->GapTimeEachSpread, 0.019f);
  // The three setters must write the main info and both halves. Updating only matchInfo would
  // leave the halves reporting the old kind, id or jam flag, so the loop checks all three.
  horizontal->setMatchType(MatchType_PropHorizontal);
  horizontal->setEliminateMatchID(9);
  horizontal->setAttackJam(true);
  for (const MatchInfoDef* info :
       {&horizontal->matchInfo, &horizontal->matchInfoLeft, &horizontal->matchInfoRight}) {
    EXPECT_EQ(info->matchType, MatchType_PropHorizontal);
    EXPECT_EQ(info->matchUUID, 9u);
    EXPECT_TRUE(info->attackJam);
  }
  horizontal->getLeftLockDropList().push_back(CoordinateInt(1, 3));
  // Resetting has to reach the parts the derived class adds, not just the base fields: the drop
  // list, both info copies and both half ids.
  horizontal->reset();
  EXPECT_TRUE(horizontal->leftLockDropList.empty());
  EXPECT_EQ(horizontal->matchInfoLeft.matchType, MatchType_None);
  EXPECT_EQ(horizontal->LeftUUID, 0u);

  VerticalMatchDelay* vertical = match.increaseDelayMatch<VerticalMatchDelay>();
  vertical->setData(2, 3, 0.1f);
  // Checked relative to the match id, because the horizontal record has already moved the shared
  // counter on.
  EXPECT_EQ(vertical->matchInfoTop.matchUUID, vertical->getMatchUUID());
  EXPECT_EQ(vertical->matchInfoBottom.matchUUID, vertical->getMatchUUID());
  EXPECT_EQ(vertical->TopUUID, vertical->getMatchUUID() + 1);
  EXPECT_EQ(vertical->BottomUUID, vertical->getMatchUUID() + 2);
  EXPECT_EQ(vertical->GapTimeEachSpread, 0.021f);
  vertical->setMatchType(MatchType_PropVertical);
  EXPECT_EQ(vertical->matchInfoTop.matchType, MatchType_PropVertical);
  EXPECT_EQ(vertical->matchInfoBottom.matchType, MatchType_PropVertical);

  // The combinations draw their half-beam ids in order, after the match id.
  LineWithLineMatchDelay* lines = match.increaseDelayMatch<LineWithLineMatchDelay>();
  lines->setData(1, 1, 2, 1);
  // Captured as a base so that the check is about order alone: left, right, top and bottom take
  // the next four ids.
  const uint64_t id = lines->getMatchUUID();
  EXPECT_EQ((std::vector<uint64_t>{lines->left_id, lines->right_id, lines->top_id, lines->bottom_id}),
            (std::vector<uint64_t>{id + 1, id + 2, id + 3, id + 4}));
  EXPECT_EQ(lines->OtherColumn, 2);
  BombWithLineMatchDelay* bombLines = match.increaseDelayMatch<BombWithLineMatchDelay>();
  bombLines->setData(1, 1, 1, 2);
  const uint64_t base = bombLines->getMatchUUID();
  // Twelve half-beam ids follow the match id. The offsets checked, 1, 4, 9 and 12, fit blocks of
  // three in the order left, right, top, bottom, so drawing them in another order would break
  // these values.
  EXPECT_EQ(bombLines->left_1_id, base + 1);
  EXPECT_EQ(bombLines->right_1_id, base + 4);
  EXPECT_EQ(bombLines->top_3_id, base + 9);
  EXPECT_EQ(bombLines->bottom_3_id, base + 12);
  EXPECT_EQ(bombLines->centerRoundMatchRemainTime, 0.22f);
  bombLines->reset();
  EXPECT_EQ(bombLines->bottom_3_id, 0u);
  // The partner cell returns to -1 here, whereas the bomb pair in the next test keeps its partner
  // after a reset.
  EXPECT_EQ(bombLines->OtherRow, -1);
}

TEST_F(EffectRecordFamilyTest, AimedColoursCellsAndCornersOfTheOtherRecords) {
  // The element type is spelled out because the two pointers have different classes and a bare
  // braced list could not be deduced to their common base.
  for (ColorAimMatchDelay* record :
       std::initializer_list<ColorAimMatchDelay*>{match.increaseDelayMatch<ColorMatchDelay>(),
                                                  match.increaseDelayMatch<ColorWithNormalEffectDelay>()}) {
    // PiecesType_None is ignored and does not take up a slot, while a repeated colour counts
    // twice.
    record->addAimPiecesType(PiecesType_None);
    EXPECT_EQ(record->getAimCount(), 0);
    record->addAimPiecesType(PiecesType_D);
    record->addAimPiecesType(PiecesType_D);
    EXPECT_EQ(record->getAimCount(), 2);
    // With two aims only the indexes 0 and 1 are valid. One step outside on either side gives
    // PiecesType_None instead of reading past the list.
    for (const int32_t index : {-1, 0, 1, 2}) {
      record->aimIndex = index;
      EXPECT_EQ(record->getAimPiecesType(), index == 0 || index == 1 ? PiecesType_D : PiecesType_None)
          << index;
    }
  }
  ColorMatchDelay* colour = match.increaseDelayMatch<ColorMatchDelay>();
  // The same rule applies through setData: a None colour adds no aim, yet the piece id 5 is
  // stored.
  colour->setData(1, 0, PiecesType_None, 5, 0.1f);
  EXPECT_EQ(colour->getAimCount(), 0);
  EXPECT_EQ(colour->ColorPiecesID, 5u);

  ColorWithColorMatchDelay* both = match.increaseDelayMatch<ColorWithColorMatchDelay>();
  // The relation is derived from the two cells: (3,4) and (4,4) share a row, so it is true; (3,4)
  // and (3,5) share a column, so it is false. The second call also shows that a repeated setData
  // overwrites the earlier result.
  both->setData(3, 4, 4, 4, 0.1f);
  EXPECT_TRUE(both->horizontalRelation);
  both->setData(3, 4, 3, 5, 0.1f);
  EXPECT_FALSE(both->horizontalRelation);
  EXPECT_EQ(both->OriginalColumn, 3);
  EXPECT_EQ(both->rowB, 5);

  SquareBombMatchDelay* square = match.increaseDelayMatch<SquareBombMatchDelay>();
  square->setData(DelayMatch_JellyCakeBomb, 4, 7, nullptr, 0.1f);
  // The cell passed in is the left top corner of a two by two square. The right side is one column
  // further and the bottom one row lower, so (4,7) gives (5,6) as the right bottom.
  const std::vector<std::pair<SquareCornerTypeEnum, CoordinateInt>> corners{
      {SquareCorner_LeftTop, {4, 7}},
      {SquareCorner_RightTop, {5, 7}},
      {SquareCorner_RightBottom, {5, 6}},
      {SquareCorner_LeftBottom, {4, 6}}};
  // Each step points diagonally away from the square; the left top corner (4,7) would move on to
  // (3,8).
  const std::vector<std::pair<SquareCornerTypeEnum, CoordinateInt>> steps{
      {SquareCorner_LeftTop, {-1, 1}},
      {SquareCorner_RightTop, {1, 1}},
      {SquareCorner_RightBottom, {1, -1}},
      {SquareCorner_LeftBottom, {-1, -1}}};
  // Copied into a vector so that the comparison covers the order of the corners as well as their
  // values.
  auto entries = [](const SquareBombMatchDelay::CornerMap<CoordinateInt>& map) {
    return std::vector<std::pair<SquareCornerTypeEnum, CoordinateInt>>(map.begin(), map.end());
  };
  EXPECT_EQ(entries(square->cornerPosList), corners);
  EXPECT_EQ(entries(square->spreadBaseList), steps);
  *square->completeList.tryGet(SquareCorner_RightTop) = true;
  square->reset();
  EXPECT_EQ(entries(square->cornerPosList), corners) << "the corners stay until the next setData";
  for (const auto& [corner, done] : square->completeList) EXPECT_FALSE(done) << corner;
  // The flags are set back to false and not erased; all four corners stay present for later
  // lookups.
  EXPECT_EQ(square->completeList.size(), 4u);

  FishMatchDelay* fish = match.increaseDelayMatch<FishMatchDelay>();
  fish->setData(0.3f, FishFlyInfo(FishMix_LineVertical, 1, 1, 0, 0, true));
  // setData for a fish stamps no origin, so the cell keeps its blank -1.
  EXPECT_EQ(fish->OriginalColumn, -1);
  EXPECT_TRUE(fish->fishFlyInfo.attachJam);
  fish->reset();
  // The flight data has its own defaults: the source element returns to Ele_Fish, not to Ele_None
  // as the target does.
  EXPECT_EQ(fish->fishFlyInfo.sourceElementType, Ele_Fish);
  EXPECT_EQ(fish->fishFlyInfo.targetElementType, Ele_None);
  EXPECT_EQ(fish->fishFlyInfo.targetColumn, -1);
  EXPECT_EQ(fish->fishFlyInfo.fishMixType, FishMix_None);

  BombWithBombMatchDelay* bombs = match.increaseDelayMatch<BombWithBombMatchDelay>();
  bombs->setData(1, 1, 2, 1, 0.1f);
  bombs->lockDropList.push_back(CoordinateInt(1, 1));
  bombs->reset();
  EXPECT_EQ(bombs->otherPos, CoordinateInt(2, 1)) << "the partner cell is kept";
  EXPECT_TRUE(bombs->lockDropList.empty());
  match._effectMatchDelayList.clear();
}

}  // namespace
