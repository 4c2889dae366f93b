/*
 * Checks the values a newly built MatchTile starts with and how it collects the move lines it
 * belongs to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchThree/Model/MatchTile.h"

namespace MatchThree {
namespace {

TEST(MatchTileTest, StartsAsAPlainDownwardCellWithoutLinesOrPortals) {
  const MatchTile tile(3, 7);
  EXPECT_EQ(tile.Column, 3);
  EXPECT_EQ(tile.Row, 7);
  EXPECT_FALSE(tile.IsStartPosInLine);
  EXPECT_FALSE(tile.IsEndPosInLine);
  EXPECT_EQ(tile.TileDirection, CoordinateInt(0, -1));
  EXPECT_TRUE(tile.TileNextPos.isNull());
  EXPECT_FALSE(tile.ExistTransmitIn);
  EXPECT_TRUE(tile.PartnerTransmitOutPos.isNull());
  EXPECT_FALSE(tile.ExistTransmitOut);
  EXPECT_TRUE(tile.PartnerTransmitInPos.isNull());
  EXPECT_FALSE(tile.IsItemMoveDestination);
  EXPECT_TRUE(tile.belongLineIndexList.empty());
}

TEST(MatchTileTest, KeepsEachMoveLineIndexOnceInFirstSeenOrder) {
  MatchTile tile(0, 0);
  // The second 2 and the second 0 are dropped, and 5 stays behind 0, so the list reads 2, 0, 5:
  // neither sorted nor repeated.
  for (int index : {2, 0, 2, 5, 0}) tile.addBelongLineIndex(index);
  EXPECT_EQ(tile.belongLineIndexList, (std::vector<int32_t>{2, 0, 5}));
}

}  // namespace
}  // namespace MatchThree
