#include <gtest/gtest.h>

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "support/BoardInvariants.h"

namespace {

using namespace MatchThree;

// The smallest record of the family, as the effect records derive from the base.
class PlainDelay : public MatchEffectDelay {
 public:
  PlainDelay() : MatchEffectDelay(DelayMatch_Single) {}
};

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

TEST(MatchEffectDelayTest, SetDataStampsOriginCountdownAndANewMatchIdOnly) {
  MatchUUIDCreator::getInstance().clearUUID();
  PlainDelay record;
  expectBlank(record);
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

  record.MatchComplete = true;
  record.addNeedSkipPos(CoordinateInt(1, 1));
  record.reset();
  expectBlank(record);
  EXPECT_EQ(record.DelayMatchType(), DelayMatch_Single);
}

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
  EXPECT_EQ(record.getNeedSkipPosList(), (std::vector<CoordinateInt>{{7, 8}, {7, 8}}));
}

TEST(MatchEffectDelayTest, RecordsInFlightComeFromPoolsMadeOnFirstUseAndComeBackBlank) {
  MatchDataPool::resetStatics();
  MatchDataPool::TotalNumColumns = 2;
  MatchDataPool::TotalNumRows = 2;
  MatchDataPool level;
  level.initData();
  MatchControl match(&level);
  EXPECT_EQ(match.delayMatchPool.findPool<PlainDelay>(), nullptr);

  PlainDelay* first = match.increaseDelayMatch<PlainDelay>();
  first->setData(1, 1, 0.5f);
  first->addNeedSkipPos(CoordinateInt(0, 1));
  ASSERT_NE(match.delayMatchPool.findPool<PlainDelay>(), nullptr);
  EXPECT_EQ(match.getDelayMatchCount(), 1);
  EXPECT_EQ(match.getEffectMatchDelayList().front(), first);
  EXPECT_EQ(testsupport::settledBoardViolations(level, &match),
            std::vector<std::string>{"timed effects in flight 1"});

  first->MatchComplete = true;
  match.delayMatchPool.despawn<MatchEffectDelay>(first);
  match._effectMatchDelayList.clear();
  EXPECT_TRUE(testsupport::settledBoardViolations(level, &match).empty());

  PlainDelay* again = match.increaseDelayMatch<PlainDelay>();
  EXPECT_EQ(again, first);
  expectBlank(*again);
  match.delayMatchPool.despawn<MatchEffectDelay>(again);
  match._effectMatchDelayList.clear();
  MatchDataPool::resetStatics();
}

}  // namespace
