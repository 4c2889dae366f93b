// Portals, transfer boards, road ends, treasure maps and walls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "MatchThree/Model/Items/ItemMovableCommon.h"
#include "MatchThree/Model/Items/ItemRoadFinal.h"
#include "MatchThree/Model/Items/ItemSnowCake.h"
#include "MatchThree/Model/Items/ItemTransBoard.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/Items/ItemTreasureMap.h"
#include "MatchThree/Model/Items/ItemWall.h"

namespace MatchThree {
namespace {

TEST(BoardFeatures, PortalEnds) {
  // The arguments are the portal's own column and row, then the partner's column and row, then
  // which end it is. The element follows from the last one.
  ItemTransmit entrance(2, 7, 2, 3, TransmitType_In);
  EXPECT_EQ(entrance.ElementType(), Ele_Transmit_In);
  EXPECT_EQ(entrance.ItemType, ItemType_Transmit);
  EXPECT_EQ(entrance.OrderType(), OrderType_None);
  EXPECT_EQ(entrance.getCell(), CoordinateInt(2, 7));
  EXPECT_EQ(entrance.PartnerColumn, 2);
  EXPECT_EQ(entrance.PartnerRow, 3);
  EXPECT_EQ(entrance.ItemLevel(), 0);
  EXPECT_FALSE(entrance.IsTransmiting);
  EXPECT_TRUE(entrance.IsShowOnChessboard);
  EXPECT_EQ(entrance.TransmitingPieces, nullptr);

  // A portal without a partner carries -1 for both partner coordinates, which are stored as given.
  ItemTransmit lone(4, 0, -1, -1, TransmitType_Out);
  EXPECT_EQ(lone.ElementType(), Ele_Transmit_Out);
  EXPECT_EQ(lone.TransmitType, TransmitType_Out);
  EXPECT_EQ(CoordinateInt(lone.PartnerColumn, lone.PartnerRow), CoordinateInt(-1, -1));

  // A value outside the enum must still give a defined element, here Ele_Init, and not that of
  // either end.
  ItemTransmit odd(0, 0, 1, 1, static_cast<ItemTransmitTypeEnum>(7));
  EXPECT_EQ(odd.ElementType(), Ele_Init);
}

// Passing items are found by kind, not by element; removal takes the first occurrence.
TEST(BoardFeatures, PortalPassingItems) {
  ItemTransmit portal(0, 5, 0, 1, TransmitType_In);
  EXPECT_EQ(portal.getFixedTransmitingItem(ItemType_Snow), nullptr);
  ItemSnowCake snow(1);
  ItemMovableCommon coin(Ele_Coin, 1), otherCoin(Ele_Coin, 1);
  portal.addTransmitingItem(&coin);
  portal.addTransmitingItem(&snow);
  portal.addTransmitingItem(&otherCoin);
  // The same coin goes in twice on purpose: the list accepts duplicates, which lets the removal
  // below show which one it takes.
  portal.addTransmitingItem(&coin);
  EXPECT_EQ(portal.getFixedTransmitingItem(ItemType_Coin), &coin);
  EXPECT_EQ(portal.getFixedTransmitingItem(ItemType_Snow), &snow);
  // Passes the element's number as if it were a kind. Finding nothing proves that the lookup
  // compares ItemType.
  EXPECT_EQ(portal.getFixedTransmitingItem(static_cast<ItemTypeEnum>(Ele_Coin)), nullptr);
  // From coin, snow, otherCoin, coin only the leading coin goes. The later one keeps its place,
  // and otherCoin becomes the first match for its kind.
  portal.removeTransmitingItem(&coin);
  EXPECT_EQ(portal.getAllTransmitingItem(), (std::vector<ItemBase*>{&snow, &otherCoin, &coin}));
  EXPECT_EQ(portal.getFixedTransmitingItem(ItemType_Coin), &otherCoin);
  // Removing something that is not in the list, here null, changes nothing.
  portal.removeTransmitingItem(nullptr);
  EXPECT_EQ(portal.getAllTransmitingItem().size(), 3u);
  portal.clearTransmitingItems();
  EXPECT_TRUE(portal.getAllTransmitingItem().empty());
}

TEST(BoardFeatures, TransferBoardAndRoadEnd) {
  // The arguments are the own cell (1, 4), the direction, and then the target cell (5, 4).
  ItemTransBoard board(1, 4, Direction_Right, 5, 4);
  EXPECT_EQ(board.ElementType(), Ele_TransBoard);
  EXPECT_EQ(board.ItemType, ItemType_TransBoard);
  EXPECT_EQ(board.OrderType(), OrderType_None);
  EXPECT_EQ(board.getCell(), CoordinateInt(1, 4));
  EXPECT_EQ(board.Direction, Direction_Right);
  EXPECT_EQ(CoordinateInt(board.TransColumn, board.TransRow), CoordinateInt(5, 4));
  EXPECT_EQ(board.ItemLevel(), 0);
  EXPECT_FALSE(board.HadTransOver);
  EXPECT_EQ(board.CornerType, Corner_None);
  EXPECT_FALSE(board.TransLongDistance);
  // The target board starts as null although the target cell is already known.
  EXPECT_EQ(board.TargetTransBoard, nullptr);

  ItemRoadFinal end(6, 2);
  EXPECT_EQ(end.ElementType(), Ele_RoadFinal);
  EXPECT_EQ(end.ItemType, ItemType_RoadFinal);
  EXPECT_EQ(end.OrderType(), OrderType_None);
  EXPECT_EQ(end.getCell(), CoordinateInt(6, 2));
}

// The open cells go column by column from the upper-left cell; the level follows their count.
TEST(BoardFeatures, TreasureMapCells) {
  // Upper-left cell (4, 9), sort id 3, two columns wide and three rows high. Rows count downwards
  // from 9 to 7, giving 2 * 3 = 6 cells.
  ItemTreasureMap map(4, 9, 3, 2, 3);
  EXPECT_EQ(map.ElementType(), Ele_TreasureMap);
  EXPECT_EQ(map.ItemType, ItemType_TreasureMap);
  EXPECT_EQ(map.OrderType(), OrderType_None);
  EXPECT_FALSE(map.CheckStatusInMatchControl);
  EXPECT_EQ(map.SortId, 3);
  EXPECT_EQ(map.getCollectPos(),
            (std::vector<CoordinateInt>{{4, 9}, {4, 8}, {4, 7}, {5, 9}, {5, 8}, {5, 7}}));
  EXPECT_EQ(map.ItemLevel(), 6);
  // Valid positions are 0 to 5, so 6 is just past the end and -1 just before the start. Both are
  // ignored.
  map.completeCollectPos(6);
  map.completeCollectPos(-1);
  EXPECT_EQ(map.getCollectPosCount(), 6);
  EXPECT_EQ(map.ItemLevel(), 6);
  // The argument is a position in the list, not a cell. Position 1 is (4, 8), and the cells after
  // it move up by one, so positions taken earlier no longer fit.
  map.completeCollectPos(1);
  EXPECT_EQ(map.getCollectPos(), (std::vector<CoordinateInt>{{4, 9}, {4, 7}, {5, 9}, {5, 8}, {5, 7}}));
  EXPECT_EQ(map.ItemLevel(), 5);
}

// Sides from level data outside 1..128 are refused before any cell is listed.
TEST(BoardFeatures, TreasureMapSidesChecked) {
  // Zero, negative and one-too-many sides, plus a height that would list over two billion cells if
  // it were not refused first.
  const std::pair<int32_t, int32_t> bad[] = {{0, 3}, {2, 0}, {-1, 2}, {129, 1}, {1, INT32_MAX}};
  for (const auto& [width, height] : bad) {
    EXPECT_THROW(ItemTreasureMap(0, 9, 1, width, height), std::out_of_range) << width << "x" << height;
  }
  // The limit itself is allowed on both sides, giving 16384 cells. Starting at row 127 puts the
  // lowest row at 0.
  EXPECT_EQ(ItemTreasureMap(0, 127, 1, 128, 128).ItemLevel(), 128 * 128);
}

TEST(BoardFeatures, Wall) {
  // Column 0, row 9, width 9 and height 13. The level is 1 and does not depend on the size.
  ItemWall wall(0, 9, 9, 13);
  EXPECT_EQ(wall.ElementType(), Ele_Wall);
  EXPECT_EQ(wall.ItemType, ItemType_Wall);
  EXPECT_EQ(wall.OrderType(), OrderType_None);
  EXPECT_EQ(wall.ItemLevel(), 1);
  EXPECT_EQ(wall.Width, 9);
  EXPECT_EQ(wall.Height, 13);
  EXPECT_FALSE(wall.CheckStatusInMatchControl);
}

}  // namespace
}  // namespace MatchThree
