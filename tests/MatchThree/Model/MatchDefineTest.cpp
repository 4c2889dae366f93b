/*
 * Checks the conversion functions and constant cell lists of MatchDefine against hand-written
 * tables. The earlier tests compare mostly by enumerator name, one large test repeats the tables
 * as raw numbers, and the last looks at the shape and order of the cell lists. An id outside a
 * table must give that table's none value, so loops run past both ends or add extreme integers.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MatchThree/Model/MatchDefine.h"

using namespace MatchThree;

namespace {

// Turns a number into an enum value, including numbers without an enumerator. That is well defined
// as long as the enum has a fixed underlying type that can hold the number; without one, a cast
// outside the enum's range is undefined.
template <typename E>
E as(int32_t v) {
  return static_cast<E>(v);
}

}  // namespace

TEST(MatchDefine, DirectionConversions) {
  const std::vector<std::pair<DirectionTypeEnum, CoordinateInt>> units = {{Direction_Top, {0, 1}},
                                                                          {Direction_Right, {1, 0}},
                                                                          {Direction_Down, {0, -1}},
                                                                          {Direction_Left, {-1, 0}}};
  for (const auto& [type, coor] : units) {
    EXPECT_EQ(MatchDefine::ConvertDirectionToCoor(type), coor) << type;
    EXPECT_EQ(MatchDefine::ConvertDirectionToType(coor), type) << type;
  }
  // Just the four exact unit steps have a direction. (2, 0) is not shortened to (1, 0), and the
  // origin and the diagonals give none. The INT_MIN and INT_MAX pair covers values on which
  // arithmetic such as negation would overflow.
  for (const CoordinateInt& notUnit :
       std::vector<CoordinateInt>{{2, 0}, {1, 1}, {0, 0}, {-1, -1}, {INT_MIN, INT_MAX}}) {
    EXPECT_EQ(MatchDefine::ConvertDirectionToType(notUnit), Direction_None)
        << notUnit.column << "," << notUnit.row;
  }
  // 0 and 5 sit just outside the directions 1 to 4. They give the origin, which converts back to
  // Direction_None, so an unknown direction means no movement both ways.
  for (int32_t other : {0, 5, -1, INT_MIN}) {
    EXPECT_EQ(MatchDefine::ConvertDirectionToCoor(as<DirectionTypeEnum>(other)),
              MatchDefine::Coordinate_Origin);
  }
}

TEST(MatchDefine, PieceColourConversions) {
  const std::vector<std::pair<int32_t, int32_t>> elementToColour = {
      {Ele_ColorA, PiecesType_A},        {Ele_ColorF, PiecesType_F},  {Ele_Empty, PiecesType_None},
      {Ele_Horizontal, PiecesType_None}, {Ele_Bomb, PiecesType_None}, {Ele_Pieces, PiecesType_None},
      {Ele_None, PiecesType_None}};
  for (const auto& [element, colour] : elementToColour) {
    EXPECT_EQ(MatchDefine::ConvertElementToPiecesType(as<MyElement>(element)), colour) << element;
  }
  // Colours run from 1 to 6 and their elements from 4 to 9, so colour 3 becomes element 6 and
  // returns as 3. The mission for a colour has the colour's own number.
  for (int32_t colour = PiecesType_A; colour <= PiecesType_F; ++colour) {
    const MyElement element = MatchDefine::ConvertPiecesToElementType(as<PiecesType>(colour));
    EXPECT_EQ(element, colour + 3);
    EXPECT_EQ(MatchDefine::ConvertElementToPiecesType(element), colour);
    EXPECT_EQ(MatchDefine::ConvertPiecesToMissionType(as<PiecesType>(colour)), colour);
  }
  // A number that is not a colour must not be shifted by 3 like one: -1 would otherwise become
  // element 2.
  for (int32_t notColour : std::vector<int32_t>{PiecesType_None, PiecesType_Color_Deprecated,
                                                PiecesType_DuckSoap_Deprecated, -1}) {
    EXPECT_EQ(MatchDefine::ConvertPiecesToElementType(as<PiecesType>(notColour)), Ele_None) << notColour;
    EXPECT_EQ(MatchDefine::ConvertPiecesToMissionType(as<PiecesType>(notColour)), Mission_None) << notColour;
  }
}

TEST(MatchDefine, DropTableRoundTripsEveryKind) {
  std::set<int32_t> elements;
  // There are 21 kinds, one per bit from 0 to 20. The ASSERT ends the test at a kind without an
  // element. The set's insert reports false when two kinds share an element, which would make the
  // way back ambiguous.
  for (int bit = 0; bit < 21; ++bit) {
    const auto drop = as<DropElementTypeEnum>(1 << bit);
    const MyElement element = MatchDefine::ConvertDropTypeToEleType(drop);
    ASSERT_NE(element, Ele_None) << drop;
    EXPECT_EQ(MatchDefine::ConvertEleTypeToDropType(element), drop) << element;
    EXPECT_TRUE(elements.insert(element).second) << "element used twice: " << element;
  }
  // Only single bits of the table name a kind: no empty mask, no combination, nothing outside.
  for (int32_t notKind : {0, 3, 1 << 21, 1 << 30, -1, INT_MIN}) {
    EXPECT_EQ(MatchDefine::ConvertDropTypeToEleType(as<DropElementTypeEnum>(notKind)), Ele_None) << notKind;
    EXPECT_EQ(MatchDefine::ConvertDropTypeToMissionType(as<DropElementTypeEnum>(notKind)), Mission_None)
        << notKind;
  }
  for (int32_t notDropped : {Ele_ColorA, Ele_None, Ele_Fish, Ele_Transmit_In}) {
    EXPECT_EQ(MatchDefine::ConvertEleTypeToDropType(as<MyElement>(notDropped)), DropElementType_None)
        << notDropped;
  }
}

TEST(MatchDefine, DropKindMissionsAndElements) {
  struct Case {
    DropElementTypeEnum drop;
    MyElement element;
    MissionTypeEnum mission;
  };
  // Element and mission are looked up separately, and a kind with an element may have no mission:
  // pieces and boosters drop but count towards none. Shells count for Mission_Pearl, so the pairs
  // cannot be derived from the names.
  const std::vector<Case> cases = {
      {DropElementType_Pieces, Ele_Pieces, Mission_None},
      {DropElementType_Collect, Ele_Collection, Mission_None},
      {DropElementType_Liquorice, Ele_Liquorice, Mission_Liquorice},
      {DropElementType_Booster, Ele_Booster, Mission_None},
      {DropElementType_Shell, Ele_Shell, Mission_Pearl},
      {DropElementType_GemPouch, Ele_GemPouch, Mission_None},
      {DropElementType_Lantern, Ele_Lantern, Mission_Lantern},
      {DropElementType_TreasureBottle, Ele_TreasureBottle, Mission_None},
      {DropElementType_ButterPot, Ele_ButterPot, Mission_ButterPot},
      {DropElementType_Fireworks, Ele_Fireworks, Mission_None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchDefine::ConvertDropTypeToEleType(c.drop), c.element) << c.drop;
    EXPECT_EQ(MatchDefine::ConvertDropTypeToMissionType(c.drop), c.mission) << c.drop;
  }
}

TEST(MatchDefine, MissionToElement) {
  // Some rows cannot be guessed from the name: the second-level fly counts Ele_Fly while the
  // first-level fly counts no element, and the cup mission counts the cup holder. The last five
  // rows lie outside missions 1 to 79, where a table indexed without a range check would be read
  // out of bounds.
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {Mission_ColorA, Ele_ColorA},
      {Mission_ColorF, Ele_ColorF},
      {Mission_Chocolate, Ele_Chocolate},
      {Mission_SecondLevelFly, Ele_Fly},
      {Mission_FirstLevelFly, Ele_None},
      {Mission_Marshmallow, Ele_Marshmallow_Lump},
      {Mission_Cat, Ele_Cat},
      {Mission_Pearl, Ele_Shell},
      {Mission_Cup, Ele_CupHolder},
      {Mission_CupBoardPlate, Ele_CupBoard},
      {Mission_UFO, Ele_UFOLauncher},
      {Mission_Lantern, Ele_Lantern},
      {Mission_TreasureMap, Ele_TreasureBottle},
      {Mission_PolarBear, Ele_IceCubeBear},
      {Mission_ConveyorBeltJam, Ele_PackedJamJar},
      {Mission_NewMushroomGround, Ele_NewMushroomGround},
      {Mission_None, Ele_None},
      {80, Ele_None},
      {-1, Ele_None},
      {INT_MIN, Ele_None},
      {INT_MAX, Ele_None},
  };
  for (const auto& [mission, element] : cases) {
    EXPECT_EQ(MatchDefine::ConvertMissionTypeToElementType(as<MissionTypeEnum>(mission)), element) << mission;
  }
  // The special-piece missions count no element; every other mission counts a real one.
  const std::set<int32_t> noElement = {12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 34, 35, 36, 37};
  for (int32_t mission = 1; mission <= 79; ++mission) {
    const MyElement element = MatchDefine::ConvertMissionTypeToElementType(as<MissionTypeEnum>(mission));
    if (noElement.count(mission)) {
      EXPECT_EQ(element, Ele_None) << mission;
    } else {
      EXPECT_NE(element, Ele_None) << mission;
      EXPECT_NE(element, Ele_Init) << mission;
    }
  }
}

TEST(MatchDefine, ElementLayerAtTheEdges) {
  // Ids on either side of a boundary are listed: -100 and -97 enclose the pair -99 and -98, -7
  // stands below the main range and 117 above it. Named elements can lack a layer too, as Ele_Cat
  // and Ele_Curtain show, so OrderType_None does not mean an unknown id.
  const std::vector<std::pair<int32_t, OrderTypeEnum>> cases = {
      {INT_MIN, OrderType_None},
      {Ele_None, OrderType_None},
      {-100, OrderType_None},
      {Ele_Booster, OrderType_Middle},
      {Ele_Collection, OrderType_Middle},
      {-97, OrderType_None},
      {Ele_Transmit_In, OrderType_None},
      {Ele_Transmit_Out, OrderType_None},
      {-7, OrderType_None},
      {Ele_PackedJamJar, OrderType_Middle},
      {Ele_Curtain, OrderType_None},
      {Ele_Cat, OrderType_None},
      {Ele_Marshmallow_Net, OrderType_High},
      {-2, OrderType_None},
      {Ele_Pieces, OrderType_Middle},
      {Ele_Init, OrderType_None},
      {Ele_Empty, OrderType_None},
      {Ele_ColorA, OrderType_Middle},
      {Ele_Color, OrderType_Middle},
      {Ele_Ice, OrderType_Bottom},
      {Ele_Vine, OrderType_High},
      {Ele_Marshmallow_Lump, OrderType_Bottom},
      {Ele_IceBox, OrderType_High},
      {Ele_Butter, OrderType_Top},
      {Ele_CeramicTile, OrderType_Bottom},
      {Ele_RoofTile, OrderType_Top},
      {Ele_TreasureMap, OrderType_Top},
      {Ele_TreasureBottle, OrderType_Middle},
      {Ele_IceCubeBear, OrderType_None},
      {Ele_ConveyorBeltJam, OrderType_None},
      {Ele_NewMushroomGround, OrderType_Bottom},
      {Ele_NewMushroom, OrderType_Middle},
      {117, OrderType_None},
      {INT_MAX, OrderType_None},
  };
  for (const auto& [element, layer] : cases) {
    EXPECT_EQ(MatchDefine::getElementOrderType(as<MyElement>(element)), layer) << element;
  }
}

TEST(MatchDefine, MatchTypeGroups) {
  const std::set<int32_t> line = {MatchType_Horizontal, MatchType_Vertical, MatchType_Drill,
                                  MatchType_PropHorizontal, MatchType_PropVertical};
  for (int32_t type = -1; type <= 30; ++type) {
    // The two groups overlap: 25 and 26 are line matches and prop matches alike, so neither check
    // can stand in for the other. 24, 27 and 28 are props without being lines.
    EXPECT_EQ(MatchDefine::IsLineMatchType(as<MatchTypeEnum>(type)), line.count(type) == 1) << type;
    EXPECT_EQ(MatchDefine::IsPropMatchType(as<MatchTypeEnum>(type)), type >= 24 && type <= 28) << type;
  }
}

// The conversion tables row by row, with the numbers of the catalogue.
TEST(MatchDefine, ConversionTablesRowByRow) {
  // Raw numbers, not enumerators. Renumbering an enumerator could change both sides of a
  // comparison by name and go unnoticed there, but it fails against these rows.
  struct DropRow {
    int32_t drop, element, mission;
  };
  // Row {4, 20, 30} reads: drop bit 4 is element 20 and counts for mission 30. The mission lookups
  // are not inverses of each other: 262144 gives element 100 and no mission, although mission 71
  // gives element 100.
  const DropRow drops[] = {{1, -1, 0},       {2, -98, 0},      {4, 20, 30},      {8, 21, 0},
                           {16, 48, 31},     {32, 53, 0},      {64, 61, 44},     {128, -99, 0},
                           {256, 73, 53},    {512, 58, 41},    {1024, 80, 58},   {2048, 81, 59},
                           {4096, 82, 60},   {8192, 85, 62},   {16384, 86, 0},   {32768, 23, 69},
                           {65536, 94, 68},  {131072, 93, 67}, {262144, 100, 0}, {524288, 101, 72},
                           {1048576, 110, 0}};
  std::set<int32_t> droppedElements;
  for (const DropRow& row : drops) {
    EXPECT_EQ(MatchDefine::ConvertDropTypeToEleType(as<DropElementTypeEnum>(row.drop)), row.element)
        << row.drop;
    EXPECT_EQ(MatchDefine::ConvertEleTypeToDropType(as<MyElement>(row.element)), row.drop) << row.element;
    EXPECT_EQ(MatchDefine::ConvertDropTypeToMissionType(as<DropElementTypeEnum>(row.drop)), row.mission)
        << row.drop;
    droppedElements.insert(row.element);
  }
  for (int32_t element = -100; element <= 120; ++element) {
    if (droppedElements.count(element) == 0) {
      EXPECT_EQ(MatchDefine::ConvertEleTypeToDropType(as<MyElement>(element)), 0) << element;
    }
  }

  // Missions 1 to 79 in order; 0 and 80 name no element.
  const int32_t missionElements[] = {
      4,     5,     6,     7,     8,     9,     17,  18,  14,  15,  22,  -9999, -9999, -9999, -9999, -9999,
      -9999, -9999, -9999, -9999, 24,    -9999, 27,  28,  34,  38,  39,  41,    43,    20,    48,    50,
      51,    -9999, -9999, -9999, -9999, 55,    -4,  57,  58,  59,  60,  61,    65,    66,    67,    68,
      69,    70,    71,    72,    73,    74,    75,  78,  79,  80,  81,  82,    83,    85,    88,    90,
      91,    92,    93,    94,    23,    98,    100, 101, 102, 103, 104, 105,   -6,    111,   115};
  // The array starts at mission 1, hence the index mission - 1: mission 39 reads entry 38, which
  // is -4. It needs one entry for each of the 79 missions, or the last reads run past its end.
  for (int32_t mission = 1; mission <= 79; ++mission) {
    EXPECT_EQ(MatchDefine::ConvertMissionTypeToElementType(as<MissionTypeEnum>(mission)),
              missionElements[mission - 1])
        << mission;
  }

  // Layers: the listed ids, every other id from -6 to 116 in the middle, nothing outside but -99 and -98.
  const std::pair<int32_t, std::vector<int32_t>> layers[] = {
      {0, {14, 38, 69, 115}},
      {2, {-3, 16, 24, 36, 40, 53}},
      {3, {68, 74, 99}},
      {-1, {-5, -4, -2, 0, 1, 2, 3, 19, 28, 29, 30, 34, 45, 46, 49, 63, 77, 96, 102, 107, 108, 109}},
  };
  std::map<int32_t, int32_t> listed;
  for (const auto& [layer, elements] : layers) {
    for (int32_t element : elements) listed[element] = layer;
  }
  // The expected layer is built in three steps and the later ones win: the default by range, then
  // the pair -99 and -98, then the listed ids. Element -3 starts at 1 and ends at 2 from the list,
  // 96 starts at 1 and ends at -1, and -97 keeps its default of -1.
  for (int32_t element = -120; element <= 130; ++element) {
    int32_t layer = element >= -6 && element <= 116 ? 1 : -1;
    if (element == -99 || element == -98) layer = 1;
    if (listed.count(element)) layer = listed[element];
    EXPECT_EQ(MatchDefine::getElementOrderType(as<MyElement>(element)), layer) << element;
  }

  // Colours: elements 4 to 9 are colours 1 to 6 and missions 1 to 6.
  for (int32_t element = -100; element <= 120; ++element) {
    EXPECT_EQ(MatchDefine::ConvertElementToPiecesType(as<MyElement>(element)),
              element >= 4 && element <= 9 ? element - 3 : 0)
        << element;
  }
  for (int32_t colour = -1; colour <= 19; ++colour) {
    const bool isColour = colour >= 1 && colour <= 6;
    EXPECT_EQ(MatchDefine::ConvertPiecesToElementType(as<PiecesType>(colour)), isColour ? colour + 3 : -9999);
    EXPECT_EQ(MatchDefine::ConvertPiecesToMissionType(as<PiecesType>(colour)), isColour ? colour : 0);
  }

  // Directions 1 to 4: top, right, down, left.
  const std::pair<int32_t, CoordinateInt> directions[] = {
      {1, {0, 1}}, {2, {1, 0}}, {3, {0, -1}}, {4, {-1, 0}}};
  for (const auto& [direction, unit] : directions) {
    EXPECT_EQ(MatchDefine::ConvertDirectionToCoor(as<DirectionTypeEnum>(direction)), unit) << direction;
    EXPECT_EQ(MatchDefine::ConvertDirectionToType(unit), direction) << direction;
  }

  // Match types: lines 4, 5, 21, 25 and 26; boosters 24 to 28.
  const std::set<int32_t> lines = {4, 5, 21, 25, 26};
  for (int32_t type = -1; type <= 30; ++type) {
    EXPECT_EQ(MatchDefine::IsLineMatchType(as<MatchTypeEnum>(type)), lines.count(type) == 1) << type;
  }
}

TEST(MatchDefine, NeighbourAndBlockLists) {
  // The eight-way list is the four straight steps followed by the four slanted ones, so its first
  // half equals the four-way list and entry 5 equals slanted entry 1.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(MatchDefine::EightCoorDirectionList[i], MatchDefine::FourCoorDirectionList[i]);
    EXPECT_EQ(MatchDefine::EightCoorDirectionList[i + 4], MatchDefine::FourSlatDirectionList[i]);
    EXPECT_FALSE(MatchDefine::FourCoorDirectionList[i].isSlant());
    EXPECT_TRUE(MatchDefine::FourSlatDirectionList[i].isSlant());
  }
  // Neighbours are visited up, down, left, right.
  const std::vector<DirectionTypeEnum> order = {Direction_Top, Direction_Down, Direction_Left,
                                                Direction_Right};
  // This is not the numeric order of the directions, which goes top, right, down, left. By number
  // the visits run 1, 3, 4, 2, and a reordered list would change which neighbour is met first.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(MatchDefine::ConvertDirectionToType(MatchDefine::FourCoorDirectionList[i]), order[i]);
  }
  // Each block list starts at its corner cell, holds distinct cells and fills its rectangle.
  auto checkBlock = [](const auto& list, int32_t width, int32_t height, int32_t rowStep) {
    // If the cells stay within the rectangle and there are width times height distinct ones, the
    // rectangle is full; an equal list length then rules out duplicates. rowStep is -1 for lists
    // that grow downward, so rows 0, -1 and -2 become 0, 1 and 2 before the bounds check.
    std::set<std::pair<int32_t, int32_t>> cells;
    EXPECT_EQ(list[0], MatchDefine::Coordinate_Origin);
    for (const auto& c : list) {
      EXPECT_TRUE(c.column >= 0 && c.column < width) << c.column;
      EXPECT_TRUE(c.row * rowStep >= 0 && c.row * rowStep < height) << c.row;
      cells.insert({c.column, c.row});
    }
    EXPECT_EQ(cells.size(), static_cast<size_t>(width * height));
    EXPECT_EQ(list.size(), cells.size());
  };
  checkBlock(MatchDefine::TwoHorizontalPosList, 2, 1, 1);
  checkBlock(MatchDefine::TwoVerticalPosList, 1, 2, 1);
  checkBlock(MatchDefine::FourPosOffsetLeftBottomList, 2, 2, 1);
  checkBlock(MatchDefine::FourPosOffsetLeftTopList, 2, 2, -1);
  checkBlock(MatchDefine::NinePosOffsetLeftBottomList, 3, 3, 1);
  checkBlock(MatchDefine::NinePosOffsetLeftTopList, 3, 3, -1);
  checkBlock(MatchDefine::SixPosOffsetLeftBottomList, 2, 3, 1);
  // Row by row, left to right within a row.
  EXPECT_EQ(MatchDefine::NinePosOffsetLeftTopList[3], CoordinateInt(0, -1));
  // With two cells to a row, entry 4 is in row 4 / 2 = 2 at column 4 % 2 = 0. The nine-cell list
  // above has three to a row, so its entry 3 opens the second row.
  EXPECT_EQ(MatchDefine::SixPosOffsetLeftBottomList[4], CoordinateInt(0, 2));
}
