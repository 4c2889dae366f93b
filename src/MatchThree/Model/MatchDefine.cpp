/*
 * Answers conversions between board ids from constant data, with no mutable state. Drop kinds,
 * their elements and their missions share one small table that is searched row by row, while the
 * mission-to-element list is expanded at compile time into an array indexed by mission number.
 * Colour conversions are plain arithmetic and depend on how the enums are numbered. Input without
 * a counterpart gives the matching None value, or the zero offset for a direction, so callers test
 * the result rather than catch an error.
 */
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

// One row ties a drop kind to its element and to the mission that goes with it, Mission_None if
// there is none. The mission column is not the inverse of kMissionTable: Ele_TreasureBottle has
// Mission_None here, although Mission_TreasureMap counts that element there.
struct DropEntry {
  DropElementTypeEnum drop;
  MyElement element;
  MissionTypeEnum mission;
};

// Element and drop kind map one to one, both ways.
constexpr std::array<DropEntry, 21> kDropTable{{
    {DropElementType_Pieces, Ele_Pieces, Mission_None},
    {DropElementType_Collect, Ele_Collection, Mission_None},
    {DropElementType_Liquorice, Ele_Liquorice, Mission_Liquorice},
    {DropElementType_ChameleonPieces, Ele_Chameleon, Mission_None},
    {DropElementType_Walnut, Ele_Walnut, Mission_Walnut},
    {DropElementType_IceBox, Ele_IceBox, Mission_None},
    {DropElementType_Coin, Ele_Coin, Mission_Coin},
    {DropElementType_Booster, Ele_Booster, Mission_None},
    {DropElementType_JadeRock, Ele_JadeRock, Mission_JadeRock},
    {DropElementType_Shell, Ele_Shell, Mission_Pearl},
    {DropElementType_EasterEgg, Ele_EasterEgg, Mission_EasterEgg},
    {DropElementType_Vase, Ele_Vase, Mission_Vase},
    {DropElementType_DuckSoap, Ele_DuckSoap, Mission_DuckSoap},
    {DropElementType_FlowerPot, Ele_FlowerPot, Mission_FlowerPot},
    {DropElementType_GemPouch, Ele_GemPouch, Mission_None},
    {DropElementType_Lantern, Ele_Lantern, Mission_Lantern},
    {DropElementType_Bowtie, Ele_Bowtie, Mission_Bowtie},
    {DropElementType_Frog, Ele_Frog, Mission_Frog},
    {DropElementType_TreasureBottle, Ele_TreasureBottle, Mission_None},
    {DropElementType_ButterPot, Ele_ButterPot, Mission_ButterPot},
    {DropElementType_Fireworks, Ele_Fireworks, Mission_None},
}};

// Linear search shared by the two conversions that start from a drop kind. The pointer refers to
// the constant table, so it stays valid for the whole run; null means no row. Keep the declared
// array size equal to the number of rows, because missing rows would be zero-filled entries that
// this search could match.
const DropEntry* findDrop(DropElementTypeEnum dropType) {
  for (const auto& entry : kDropTable) {
    if (entry.drop == dropType) return &entry;
  }
  return nullptr;
}

// Row order in the table built from this type is free, since buildMissionElements places each row
// by its mission number.
struct MissionEntry {
  MissionTypeEnum mission;
  MyElement element;
};

// Missions that count an element; the special-piece missions and Mission_FirstLevelFly count none.
constexpr MissionEntry kMissionTable[] = {
    {Mission_ColorA, Ele_ColorA},
    {Mission_ColorB, Ele_ColorB},
    {Mission_ColorC, Ele_ColorC},
    {Mission_ColorD, Ele_ColorD},
    {Mission_ColorE, Ele_ColorE},
    {Mission_ColorF, Ele_ColorF},
    {Mission_CollectA, Ele_CollectA},
    {Mission_CollectB, Ele_CollectB},
    {Mission_Ice, Ele_Ice},
    {Mission_Snow, Ele_Snow},
    {Mission_Chocolate, Ele_Chocolate},
    {Mission_SecondLevelFly, Ele_Fly},
    {Mission_ColourStone, Ele_ColourStone},
    {Mission_BearBottomIce, Ele_BearBottomIce},
    {Mission_Jam, Ele_Jam},
    {Mission_Marshmallow, Ele_Marshmallow_Lump},
    {Mission_PoppingCandy, Ele_PoppingCandy},
    {Mission_BearInHoney, Ele_BearInHoney},
    {Mission_HardStone, Ele_HardStone},
    {Mission_Liquorice, Ele_Liquorice},
    {Mission_Walnut, Ele_Walnut},
    {Mission_Lamp, Ele_Lamp},
    {Mission_FruitDish, Ele_FruitDish},
    {Mission_Pumpkin, Ele_Pumpkin},
    {Mission_Cat, Ele_Cat},
    {Mission_Mail, Ele_MailBox},
    {Mission_Pearl, Ele_Shell},
    {Mission_SafeBox, Ele_SafeBox},
    {Mission_Potion, Ele_Potion},
    {Mission_Coin, Ele_Coin},
    {Mission_WoodBox, Ele_WoodBox},
    {Mission_Cup, Ele_CupHolder},
    {Mission_Bowling, Ele_Bowling},
    {Mission_Butter, Ele_Butter},
    {Mission_CeramicTile, Ele_CeramicTile},
    {Mission_DogFood, Ele_DogFood},
    {Mission_Dice, Ele_Dice},
    {Mission_IceCrusher, Ele_IceCrusher},
    {Mission_JadeRock, Ele_JadeRock},
    {Mission_RoofTile, Ele_RoofTile},
    {Mission_Gopher, Ele_Gopher},
    {Mission_MetalTube, Ele_MetalTube},
    {Mission_CupBoardPlate, Ele_CupBoard},
    {Mission_EasterEgg, Ele_EasterEgg},
    {Mission_Vase, Ele_Vase},
    {Mission_DuckSoap, Ele_DuckSoap},
    {Mission_Bush, Ele_Bush},
    {Mission_FlowerPot, Ele_FlowerPot},
    {Mission_UFO, Ele_UFOLauncher},
    {Mission_Dynamite, Ele_DynamiteBox},
    {Mission_Soil, Ele_Soil},
    {Mission_LightBulb, Ele_LightBulb},
    {Mission_Frog, Ele_Frog},
    {Mission_Bowtie, Ele_Bowtie},
    {Mission_Lantern, Ele_Lantern},
    {Mission_GummyBear, Ele_GummyBear},
    {Mission_TreasureMap, Ele_TreasureBottle},
    {Mission_ButterPot, Ele_ButterPot},
    {Mission_PolarBear, Ele_IceCubeBear},
    {Mission_SlotMachine, Ele_SlotMachine},
    {Mission_DuckShooting, Ele_DuckShooting},
    {Mission_Magnet, Ele_Magnet},
    {Mission_ConveyorBeltJam, Ele_PackedJamJar},
    {Mission_TeslaCoil, Ele_TeslaCoil},
    {Mission_NewMushroomGround, Ele_NewMushroomGround},
};

// Must follow the highest mission number. A table row with a larger number would index past the
// array during constant evaluation and stop the build; a larger mission without a row would simply
// convert to Ele_None.
constexpr int32_t kMissionCount = Mission_NewMushroomGround + 1;

// Indexed by mission number; Ele_None where the mission counts no element.
constexpr std::array<MyElement, kMissionCount> buildMissionElements() {
  std::array<MyElement, kMissionCount> elements{};
  // Gaps are filled explicitly, so the result does not rely on Ele_None being the zero value.
  elements.fill(Ele_None);
  // If a mission were listed twice, the later row would win.
  for (const auto& entry : kMissionTable) elements[static_cast<std::size_t>(entry.mission)] = entry.element;
  return elements;
}

constexpr std::array<MyElement, kMissionCount> kMissionElements = buildMissionElements();

}  // namespace

bool MatchDefine::IsLineMatchType(MatchTypeEnum matchType) {
  switch (matchType) {
    case MatchType_Horizontal:
    case MatchType_Vertical:
    case MatchType_Drill:
    case MatchType_PropHorizontal:
    case MatchType_PropVertical:
      return true;
    default:
      return false;
  }
}

bool MatchDefine::IsPropMatchType(MatchTypeEnum matchType) {
  // Relies on the prop kinds being numbered without a break from MatchType_PropHammer to
  // MatchType_PropRandom; a new prop kind has to be placed between these two to be recognised.
  return matchType >= MatchType_PropHammer && matchType <= MatchType_PropRandom;
}

// An unlisted direction gives {0, 0}, so adding the result to a cell leaves it on the same cell.
// ConvertDirectionToType turns that offset back into Direction_None.
CoordinateInt MatchDefine::ConvertDirectionToCoor(DirectionTypeEnum type) {
  switch (type) {
    case Direction_Top:
      return CoorDirection_Top;
    case Direction_Right:
      return CoorDirection_Right;
    case Direction_Down:
      return CoorDirection_Bottom;
    case Direction_Left:
      return CoorDirection_Left;
    default:
      return Coordinate_Origin;
  }
}

// Only exact unit steps match. A diagonal such as {1, 1} or a longer step such as {0, 2} gives
// Direction_None, so normalise a distance before passing it.
DirectionTypeEnum MatchDefine::ConvertDirectionToType(CoordinateInt direction) {
  if (direction == CoorDirection_Top) return Direction_Top;
  if (direction == CoorDirection_Right) return Direction_Right;
  if (direction == CoorDirection_Bottom) return Direction_Down;
  if (direction == CoorDirection_Left) return Direction_Left;
  return Direction_None;
}

PiecesType MatchDefine::ConvertElementToPiecesType(MyElement type) {
  // Colour elements are numbered 3 above their piece colours, in the same order.
  // ConvertPiecesToElementType adds the 3 back, so both functions and both enums have to change
  // together.
  if (type >= Ele_ColorA && type <= Ele_ColorF) return static_cast<PiecesType>(type - 3);
  return PiecesType_None;
}

MyElement MatchDefine::ConvertPiecesToElementType(PiecesType type) {
  if (type >= PiecesType_A && type <= PiecesType_F) return static_cast<MyElement>(type + 3);
  return Ele_None;
}

// A colour mission has the same number as its piece colour, so the value is only cast. Renumbering
// either enum would silently yield another mission.
MissionTypeEnum MatchDefine::ConvertPiecesToMissionType(PiecesType type) {
  if (type >= PiecesType_A && type <= PiecesType_F)
    return static_cast<MissionTypeEnum>(static_cast<int32_t>(type));
  return Mission_None;
}

// Searches the same table by element instead of drop kind. It has no rows for single colours, so
// Ele_ColorA gives DropElementType_None; only the general Ele_Pieces leads to
// DropElementType_Pieces.
DropElementTypeEnum MatchDefine::ConvertEleTypeToDropType(MyElement eleType) {
  for (const auto& entry : kDropTable) {
    if (entry.element == eleType) return entry.drop;
  }
  return DropElementType_None;
}

MyElement MatchDefine::ConvertDropTypeToEleType(DropElementTypeEnum dropType) {
  const DropEntry* entry = findDrop(dropType);
  return entry ? entry->element : Ele_None;
}

MissionTypeEnum MatchDefine::ConvertDropTypeToMissionType(DropElementTypeEnum dropType) {
  const DropEntry* entry = findDrop(dropType);
  return entry ? entry->mission : Mission_None;
}

MyElement MatchDefine::ConvertMissionTypeToElementType(MissionTypeEnum missionType) {
  // Both ends are checked before the cast to an unsigned index, as a negative number would become
  // a huge one.
  if (missionType < 0 || missionType >= kMissionCount) return Ele_None;
  return kMissionElements[static_cast<std::size_t>(missionType)];
}

}  // namespace MatchThree
