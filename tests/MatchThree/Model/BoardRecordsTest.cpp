/*
 * Checks the starting values and small state rules of the board's plain record types. One test
 * moves the counters of a cell, one takes a journey record from start to reset, and one reads what
 * the constructors fill in. Each test builds its own records, so they share nothing and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/LevelRecords.h"
#include "MatchThree/Model/RoundMatchRecords.h"

namespace MatchThree {
namespace {

TEST(BoardRecordsTest, CellCountersMoveByOneWhateverTheCount) {
  ChessboardStatus status;
  for (int i = 0; i < 3; ++i) status.increaseSingleMatch(5);
  EXPECT_EQ(status.singleMatch, 3);
  EXPECT_TRUE(status.isSingleMatch());
  // The amount is ignored in both directions: one call with 1 and one with 9 cancel out to 0.
  status.increaseWaitSwallow(1);
  status.decreaseWaitSwallow(9);
  EXPECT_FALSE(status.isWaitSwallow());
  status.decreaseForbidFill(1);
  // Nothing stops the counter at zero. An unpaired decrease leaves -1, and the flag still reads
  // false.
  EXPECT_EQ(status.forbidFill, -1);
  EXPECT_FALSE(status.isForbidFill());
  EXPECT_FALSE(status.isInvalidMatch());
}

TEST(BoardRecordsTest, JourneyFinalStationNeedsTheCellReached) {
  ItemJourneyInfo journey({2, 3}, {2, 3});
  EXPECT_EQ(journey.journeyState, JourneyState_Init);
  // Station and destination are both (2, 3) here, yet equal cells alone are not enough without the
  // arrival flag.
  EXPECT_FALSE(journey.isInFinalStation());
  journey.arriveStationCell = true;
  EXPECT_TRUE(journey.isInFinalStation());
  journey.destinationCell = CoordinateInt(2, 0);
  EXPECT_FALSE(journey.isInFinalStation());
  journey.reset();
  EXPECT_EQ(journey.journeyState, JourneyState_None);
  EXPECT_EQ(journey.destinationCell, CoordinateInt(0, 0));
  EXPECT_FALSE(journey.arriveStationCell);
}

TEST(BoardRecordsTest, ConstructorDefaults) {
  const OverSizeSubZoneInfo zone(0, 8, 9, 17);
  EXPECT_EQ(zone.focusIndex, 0);
  EXPECT_EQ(zone.focusColumn, -1);
  EXPECT_EQ(zone.focusRow, -1);
  EXPECT_EQ(zone.endRow, 17);

  EXPECT_EQ(PosRecordForPending(CoordinateInt(1, 2), 0.5f).pendingTag, 0);
  EXPECT_EQ(ItemRecordForPending(nullptr, 3, 0.5f).pendingTag, 3);

  const HandleRoundMatch side(4, 6);
  EXPECT_EQ(side.coordinate, CoordinateInt(4, 6));
  EXPECT_EQ(side.matchType, MatchType_None);
  EXPECT_EQ(side.piecesEffectType, PiecesEffect_None);
  EXPECT_EQ(side.matchUUID, 0u);
  EXPECT_EQ(CreateRoundMatch(1, 2, PiecesType_C).coordinate, CoordinateInt(1, 2));
  EXPECT_EQ(FenceRecord(3, 4, CoordinateInt(0, 1)).posType, CoordinateInt(0, 1));
}

}  // namespace
}  // namespace MatchThree
