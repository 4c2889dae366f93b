/*
 * Turns an element type, a level and up to four option numbers from level data into either a
 * change to the board or a new item. createElement picks the class and decides what the options
 * mean for it, and createElementAddToCBAndRecord then places the result in its stack and enters it
 * in the records. Elements that attach to something look at the cell while they are being created,
 * so what they attach to must already be placed. The closing query reads those records to add up
 * how many pieces of a colour are still wanted.
 */
#include "MatchThree/Model/Items/ItemBowling.h"
#include "MatchThree/Model/Items/ItemCandyCane.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/Items/ItemCollectionCreator.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Items/ItemCupBoard.h"
#include "MatchThree/Model/Items/ItemDrill.h"
#include "MatchThree/Model/Items/ItemDuckShooting.h"
#include "MatchThree/Model/Items/ItemDynamiteBox.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/Items/ItemIceCrusher.h"
#include "MatchThree/Model/Items/ItemLightBulb.h"
#include "MatchThree/Model/Items/ItemMagicHat.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemMagnet.h"
#include "MatchThree/Model/Items/ItemMagneticLine.h"
#include "MatchThree/Model/Items/ItemMailBox.h"
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"
#include "MatchThree/Model/Items/ItemMiddleCommon.h"
#include "MatchThree/Model/Items/ItemMovableCommon.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/Items/ItemMushroom.h"
#include "MatchThree/Model/Items/ItemNewMushroom.h"
#include "MatchThree/Model/Items/ItemNewMushroomGround.h"
#include "MatchThree/Model/Items/ItemPackedJamJar.h"
#include "MatchThree/Model/Items/ItemPenguinHouse.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemPlasmaGlobes.h"
#include "MatchThree/Model/Items/ItemPoppingCandy.h"
#include "MatchThree/Model/Items/ItemPotion.h"
#include "MatchThree/Model/Items/ItemRoadFinal.h"
#include "MatchThree/Model/Items/ItemRocketShell.h"
#include "MatchThree/Model/Items/ItemRoofTile.h"
#include "MatchThree/Model/Items/ItemSafeBox.h"
#include "MatchThree/Model/Items/ItemSeedBox.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/Items/ItemSnowCake.h"
#include "MatchThree/Model/Items/ItemSoil.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/Items/ItemTeslaCoil.h"
#include "MatchThree/Model/Items/ItemTransBoard.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/Items/ItemTreasureBottle.h"
#include "MatchThree/Model/Items/ItemTreasureMap.h"
#include "MatchThree/Model/Items/ItemUFOLauncher.h"
#include "MatchThree/Model/Items/ItemVine.h"
#include "MatchThree/Model/Items/ItemWall.h"
#include "MatchThree/Model/Items/ItemWhiteChoc.h"
#include "MatchThree/Model/Items/ItemWoodBox.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

// Turns an option from 1 to 4 into the neighbouring cell's offset as (column, row). The zero
// offset for other values is the signal on which createElement makes no fence. The numbering
// differs from the one for road lines, where 1 is (0, 1) and not (1, 0), so the two cannot share
// this function.
CoordinateInt fenceSide(int32_t option) {
  switch (option) {
    case 1:
      return CoordinateInt(1, 0);
    case 2:
      return CoordinateInt(0, -1);
    case 3:
      return CoordinateInt(-1, 0);
    case 4:
      return CoordinateInt(0, 1);
    default:
      return CoordinateInt(0, 0);
  }
}

}  // namespace

// Creates the item but, apart from the cat in a cat nest, neither places nor records anything.
// Null is a normal result: it is returned for elements that only change the board, for a fence
// without a valid side and for unknown types. What the level and options mean depends on the type,
// so a change to level data has to be checked against the matching case.
ItemBase* MatchDataPool::createElement(int32_t column, int32_t row, MyElement type, int32_t level,
                                       int32_t optionProperty_1, int32_t optionProperty_2,
                                       int32_t optionProperty_3, int32_t optionProperty_4) {
  const int32_t opt1 = optionProperty_1;
  const int32_t opt2 = optionProperty_2;
  const int32_t opt3 = optionProperty_3;
  const int32_t opt4 = optionProperty_4;
  ItemBase* item = nullptr;

  // Switching on the plain number lets a value such as -2 stand beside the named types.
  switch (static_cast<int32_t>(type)) {
    // Board changes without an item.
    case Ele_Init:
    case -2:
    case Ele_Curtain:
      return nullptr;
    case Ele_Hole:
      deleteTile(column, row);
      return nullptr;
    // Only the position is noted. The same goes for the bear, collection, penguin and gummy
    // package positions below, which later steps can draw from.
    case Ele_Empty:
      recordEmptyList.emplace_back(column, row);
      return nullptr;
    case Ele_RandomBearPos:
      couldRandomBearPosList.emplace_back(column, row);
      return nullptr;
    case Ele_CollectionCreatePos:
      couldRandomCollectionCreatePosList.emplace_back(column, row);
      return nullptr;
    case Ele_PenguinPos:
      // Positions are grouped under the first option, and the group is created when its first
      // position arrives. Two entries with option 3 end up in the same list.
      couldRandomPenguinPosDic[opt1].emplace_back(column, row);
      return nullptr;
    case Ele_GummyPackagePos:
      couldRandomGummyPackagePosDic[opt1].emplace_back(column, row);
      return nullptr;
    case Ele_RoadLine: {
      const CoordinateInt direction = opt1 == 1   ? CoordinateInt(0, 1)
                                      : opt1 == 2 ? CoordinateInt(1, 0)
                                      : opt1 == 3 ? CoordinateInt(0, -1)
                                      : opt1 == 4 ? CoordinateInt(-1, 0)
                                                  : CoordinateInt(0, 0);
      MatchTile* tile = getTile(column, row);
      // An option outside 1 to 4 gives the zero direction, and the tile then keeps the direction
      // it had.
      if (tile != nullptr && direction != CoordinateInt(0, 0)) tile->TileDirection = direction;
      return nullptr;
    }

    // Pieces: colour and special from the options, whatever the type number says.
    case Ele_Pieces:
    case Ele_ColorA:
    case Ele_ColorB:
    case Ele_ColorC:
    case Ele_ColorD:
    case Ele_ColorE:
    case Ele_ColorF:
    case Ele_Horizontal:
    case Ele_Vectical:
    case Ele_Bomb:
    case Ele_Color:
    case Ele_Chameleon:
    case Ele_Gift:
    case Ele_Fish:
    case Ele_Dice:
      // Pieces come from their own pool through createPieces and not through makeItem, which is
      // what lets deleteElement hand them back with despawnPieces.
      item = createPieces(column, row, static_cast<PiecesType>(opt1), static_cast<PiecesEffectType>(opt2),
                          level);
      break;

    // Items from the level alone.
    case Ele_Ice:
      item = makeItem<ItemIceCake>(level);
      break;
    case Ele_Snow:
      item = makeItem<ItemSnowCake>(level);
      break;
    case Ele_CollectA:
      item = makeItem<ItemCollectionA>(level);
      break;
    case Ele_CollectB:
      item = makeItem<ItemCollectionB>(level);
      break;
    case Ele_Chocolate:
      item = makeItem<ItemChocolate>(level);
      break;
    case Ele_Lantern:
      item = makeItem<ItemLantern>(level);
      break;
    case Ele_WhiteChoc:
      item = makeItem<ItemWhiteChoc>(level);
      break;
    case Ele_IceBrick:
      item = makeItem<ItemIceBrick>(level);
      break;
    case Ele_MagicBox:
      item = makeItem<ItemMagicBox>(level);
      break;
    case Ele_PoppingCandy:
      item = makeItem<ItemPoppingCandy>(level);
      break;
    case Ele_Honey:
      item = makeItem<ItemHoney>(level);
      break;
    case Ele_BearInHoney:
      item = makeItem<ItemBearInHoney>(level);
      break;
    case Ele_BlackCandy:
      item = makeItem<ItemBlackCandy>(level);
      break;
    case Ele_HardStone:
      item = makeItem<ItemHardStone>(level);
      break;
    case Ele_Lamp:
      item = makeItem<ItemLamp>(level);
      break;
    case Ele_Mushroom:
      item = makeItem<ItemMushroom>(level);
      break;
    case Ele_MailBox:
      item = makeItem<ItemMailBox>(level);
      break;
    case Ele_WoodBox:
      item = makeItem<ItemWoodBox>(level);
      break;
    case Ele_Butter:
      item = makeItem<ItemButter>(level);
      break;
    case Ele_CeramicTile:
      item = makeItem<ItemCeramicTile>(level);
      break;
    case Ele_DogFood:
      item = makeItem<ItemDogFood>(level);
      break;
    case Ele_RoofTile:
      item = makeItem<ItemRoofTile>(level);
      break;
    case Ele_MagicHat:
      item = makeItem<ItemMagicHat>(level);
      break;
    case Ele_SeedBox:
      item = makeItem<ItemSeedBox>(level);
      break;
    case Ele_UFOLauncher:
      item = makeItem<ItemUFOLauncher>(level);
      break;
    case Ele_Cauldron:
      item = makeItem<ItemCauldron>(level);
      break;
    case Ele_Frog:
      item = makeItem<ItemFrog>(level);
      break;
    case Ele_TreasureBottle:
      item = makeItem<ItemTreasureBottle>(level);
      break;
    case Ele_PlasmaGlobes:
      item = makeItem<ItemPlasmaGlobes>(level);
      break;
    case Ele_NewMushroomGround:
      item = makeItem<ItemNewMushroomGround>(level);
      break;
    case Ele_NewMushroom:
      item = makeItem<ItemNewMushroom>(level);
      break;
    case Ele_PackedJamJar:
      item = makeItem<ItemPackedJamJar>(level);
      break;

    // Items from the level and one option.
    case Ele_ColourStone:
      // The first option is a plain number whose meaning changes with the type: a colour here, a
      // direction for the magic stone and a placement for the rocket shell. The casts do no range
      // check, so the level data must hold valid values.
      item = makeItem<ItemColourStone>(level, static_cast<PiecesType>(opt1));
      break;
    case Ele_MagicStone:
      item = makeItem<ItemMagicStone>(level, static_cast<DirectionTypeEnum>(opt1));
      break;
    case Ele_RocketShell:
      item = makeItem<ItemRocketShell>(level, static_cast<PlaceTypeEnum>(opt1));
      break;
    case Ele_CupHolder:
      item = makeItem<ItemCupHolder>(level, opt1);
      break;
    case Ele_Soil:
      item = makeItem<ItemSoil>(level, opt1);
      break;

    // Items bound to their cell.
    case Ele_CollectOut:
      // These constructors take the cell itself. Except for the egg, the level passed in has no
      // effect on them.
      item = makeItem<ItemCollectionHole>(column, row);
      break;
    case Ele_ChocMachine:
      item = makeItem<ItemChocMachine>(column, row);
      break;
    case Ele_Jam:
      item = makeItem<ItemJam>(column, row);
      break;
    case Ele_RoadFinal:
      item = makeItem<ItemRoadFinal>(column, row);
      break;
    case Ele_CandyCaneMachine:
      item = makeItem<ItemCandyCaneMachine>(column, row);
      break;
    case Ele_Egg:
      item = makeItem<ItemEgg>(column, row, level);
      break;

    // Shared classes.
    case Ele_Liquorice:
    case Ele_Walnut:
    case Ele_Pumpkin:
    case Ele_Shell:
    case Ele_Coin:
    case Ele_JadeRock:
    case Ele_EasterEgg:
    case Ele_Vase:
    case Ele_DuckSoap:
    case Ele_FlowerPot:
    case Ele_GemPouch:
    case Ele_ButterPot:
    case Ele_Fireworks:
      // One class serves all the types listed above, so the type is passed along to tell the items
      // apart. Another element that behaves the same way needs only a further label here on the
      // creation side.
      item = makeItem<ItemMovableCommon>(type, level);
      break;
    case Ele_GummyBear:
      item = makeItem<ItemMiddleCommon>(Ele_GummyBear, level);
      break;

    // Items with a fixed or derived set-up.
    case Ele_ItemExit:
      item = makeItem<ItemPiecesCreate>(column, row);
      // The constructor takes only the cell, so the level has to be set separately.
      item->setItemLevel(level);
      break;
    case Ele_Vine: {
      auto* vine = makeItem<ItemVine>(level);
      // Only option 0 means left; any other value clears the flag.
      vine->DirectionLeft = opt1 == 0;
      item = vine;
      break;
    }
    case Ele_Fly: {
      auto* fly = makeItem<ItemFly>(level);
      // Attaches to the piece in the cell at this moment, so the piece has to be placed before the
      // fly. With no piece there, nothing is attached.
      fly->AttachPieces = getPieces(column, row);
      item = fly;
      break;
    }
    case Ele_IceBox: {
      auto* iceBox = makeItem<ItemIceBox>(level);
      // As with the fly, the order of creation matters: the middle item must be in the cell
      // already, because the link is not looked up again here.
      iceBox->AttachItem = getMidOrderItem(column, row, false);
      item = iceBox;
      break;
    }
    case Ele_BearBottomIce: {
      auto* bear = makeItem<ItemBearBottomIce>(level);
      // Only option 1 turns the flag off; 0 and any other value leave it on.
      bear->setPositionAndRotate(column, row, opt1 != 1);
      item = bear;
      break;
    }
    case Ele_TransBoard:
      // The level argument carries the direction for this type, so it must not be read or adjusted
      // as a level.
      item = makeItem<ItemTransBoard>(column, row, static_cast<DirectionTypeEnum>(level), opt1, opt2);
      break;
    case Ele_Marshmallow_Lump:
      // The lump and the net below start at level 1, whatever level is passed in.
      item = makeItem<ItemMarshmallowLump>(1);
      break;
    case Ele_Marshmallow_Net:
      item = makeItem<ItemMarshmallowNet>(1);
      break;
    case Ele_Cat:
      item = makeItem<ItemCat>();
      break;
    case Ele_Bowtie:
      // The level serves as a yes or no here: 2 gives true and any other value false.
      item = makeItem<ItemBowtie>(level == 2);
      break;
    case Ele_Fence: {
      const CoordinateInt side = fenceSide(opt1);
      // Without a valid side there is no edge to put the fence on, so no item is made and
      // fenceRecordList stays unchanged.
      if (side == CoordinateInt(0, 0)) return nullptr;
      item = makeItem<ItemFence>(column, row, level, side);
      // Only fences with a second option of 0 are noted with their cell and side; the others are
      // created without an entry.
      if (opt2 == 0) fenceRecordList.emplace_back(column, row, side);
      break;
    }
    case Ele_CatNest:
      // With option 1 the cat is created, placed and recorded in the same cell before its nest
      // exists, so this case changes stacks and records while the item returned is the nest alone.
      // The nested call goes one level deep, as the cat's case creates nothing further. The nest
      // is told by the same test that it has a cat.
      if (opt1 == 1) createElementAddToCBAndRecord(column, row, Ele_Cat, 1, 0, 0, 0, 0);
      item = makeItem<ItemCatNest>(level, opt1 == 1);
      break;
    case Ele_TreasureMap:
      item = makeItem<ItemTreasureMap>(column, row, opt1, opt2, opt3);
      break;
    case Ele_Magnet:
      item = makeItem<ItemMagnet>(static_cast<DirectionTypeEnum>(opt1));
      break;
    case Ele_MagneticLine:
      // Each option packs a whole cell into one number, and getDecodeCoor splits it back into
      // column and row. The candy cane below uses the same form.
      item = makeItem<ItemMagneticLine>(getDecodeCoor(opt1), getDecodeCoor(opt2));
      break;
    case Ele_Wall:
      // The wall spans the full board width. Both column bounds are inclusive, hence the added 1:
      // bounds of 0 and 8 would give 9 columns.
      item = makeItem<ItemWall>(column, row, S_EndColumn - S_StartColumn + 1, ItemWall::BandRows);
      break;
    case Ele_ConnectOut:
      item = makeItem<ItemTransmit>(column, row, -1, -1, TransmitType_Out);
      break;
    case Ele_ConveyorBeltJam: {
      int32_t transColumn = 0;
      int32_t transRow = 0;
      // The second option holds a packed cell, which is written into the two variables passed in.
      // This constructor wants column and row apart, so the pair form of the decoder is not used.
      getDecodeColumnRow(opt2, transColumn, transRow);
      item = makeItem<ItemConveyorBeltJam>(column, row, static_cast<DirectionTypeEnum>(opt1), transColumn,
                                           transRow);
      break;
    }
    case Ele_CandyCane:
      item = makeItem<ItemCandyCane>(column, row, getDecodeCoor(opt1), getDecodeCoor(opt2));
      break;

    // Multi-cell items.
    case Ele_JellyCake:
      // Items covering several cells come from their class's create function, which gets the arena
      // and the anchor cell. Their parts receive their cells later, when
      // addMultiLinkItemAtColumnRow places them.
      item = ItemJellyCake::create(itemArena, column, row);
      break;
    case Ele_FruitDish:
      item = ItemFruitDish::create(itemArena, column, row);
      break;
    case Ele_JellyBomb:
      item = ItemJellyBomb::create(itemArena, column, row);
      break;
    case Ele_Bowling: {
      ItemBowling* bowling = ItemBowling::create(itemArena, column, row);
      // With the screen recording setting on, the door is open from the start instead of being
      // opened during play.
      if (MatchConfig::Cof_ScreenRecording) bowling->setDoorOpened(true);
      item = bowling;
      break;
    }
    case Ele_Gopher:
      item = ItemGopher::create(itemArena, column, row);
      break;
    case Ele_CupBoard:
      item = ItemCupBoard::create(itemArena, column, row);
      break;
    case Ele_DynamiteBox:
      item = ItemDynamiteBox::create(itemArena, column, row);
      break;
    case Ele_DuckShooting:
      item = ItemDuckShooting::create(itemArena, column, row);
      break;
    case Ele_SafeBox:
      item = ItemSafeBox::create(itemArena, column, row, level);
      break;
    case Ele_CollectionCreator:
      item = ItemCollectionCreator::create(itemArena, column, row, level);
      break;
    case Ele_Bush:
      item = ItemBush::create(itemArena, column, row, level);
      break;
    case Ele_IceCubeBear:
      item = ItemIceCubeBear::create(itemArena, column, row, level);
      break;
    case Ele_PenguinHouse:
      item = ItemPenguinHouse::create(itemArena, column, row, level, opt1);
      break;
    case Ele_LightBulb:
      item = ItemLightBulb::create(itemArena, column, row, level, static_cast<PiecesType>(opt1));
      break;
    case Ele_GummyMaker:
      item = ItemGummyMaker::create(itemArena, column, row, level, opt1);
      break;
    case Ele_SlotMachine:
      item = ItemSlotMachine::create(itemArena, column, row, level, static_cast<BoostPiecesEnum>(opt1));
      break;
    case Ele_IceCrusher:
      // The direction comes before the level here and for the metal tube, and the gummy package
      // likewise takes its placement first, while the other types with a level take it directly
      // after the cell.
      item = ItemIceCrusher::create(itemArena, column, row, static_cast<DirectionTypeEnum>(opt1), level);
      break;
    case Ele_MetalTube:
      item = ItemMetalTube::create(itemArena, column, row, static_cast<DirectionTypeEnum>(opt1), level);
      break;
    case Ele_GummyPackage:
      item = ItemGummyPackage::create(itemArena, column, row, static_cast<PlaceTypeEnum>(opt1), level);
      break;
    case Ele_TeslaCoil:
      item = ItemTeslaCoil::create(itemArena, column, row, level, opt1, opt2);
      break;
    case Ele_Potion:
      // All four options are colours and the level is not used, so a potion always needs its full
      // set of options in the level data.
      item = ItemPotion::create(itemArena, column, row, static_cast<PiecesType>(opt1),
                                static_cast<PiecesType>(opt2), static_cast<PiecesType>(opt3),
                                static_cast<PiecesType>(opt4));
      break;
    case Ele_Drill:
      // The options mix kinds: a direction, a colour and two plain numbers. The colour matters
      // beyond this item, since getPiecesNecessaryNum adds a drill's demand when it collects
      // PiecesType_F.
      item = ItemDrill::create(itemArena, column, row, static_cast<DirectionTypeEnum>(opt1),
                               static_cast<PiecesType>(opt2), opt3, opt4);
      break;

    default:
      // An unknown type is dropped without an error, so a new element type stays invisible on the
      // board until it gets a case above.
      return nullptr;
  }

  // Gives single-cell items their cell and position in one place, so the cases need not do it; for
  // those that already have them, the same cell is written again. Linked items are left out
  // because each part lies at its own offset, and only placing them works out those cells.
  if (item != nullptr && !item->IsMultiLinkItem) {
    item->setColumnRow(column, row);
    item->CurrentPos = pointForColumnRow(column, row);
  }
  return item;
}

// Null has two causes: there was no item to create, or the board refused it. It does not mean that
// nothing happened, because a hole has then still removed its tile and a position element has
// still been noted.
ItemBase* MatchDataPool::createElementAddToCBAndRecord(int32_t column, int32_t row, MyElement type,
                                                       int32_t level, int32_t optionProperty_1,
                                                       int32_t optionProperty_2, int32_t optionProperty_3,
                                                       int32_t optionProperty_4) {
  ItemBase* item = createElement(column, row, type, level, optionProperty_1, optionProperty_2,
                                 optionProperty_3, optionProperty_4);
  // Recording follows only after successful placement. Otherwise the type lists would count an
  // item that lies in no cell, and mission targets taken from those counts could not be reached.
  if (item == nullptr || !addItemToCB(item, column, row)) return nullptr;
  recordElement(item);
  return item;
}

int32_t MatchDataPool::getPiecesNecessaryNum(PiecesType piecesType) const {
  int32_t necessary = getFixedMissionNecessaryNum(MatchDefine::ConvertPiecesToMissionType(piecesType));
  // Only this colour has demand beyond its mission, so for the others the mission's remainder is
  // the whole answer.
  if (piecesType != PiecesType_F) return necessary;
  // The sum is unsigned so that an overflow wraps instead of being undefined. A negative remainder
  // still works: -2 from an overfulfilled mission plus a drill wanting 6 gives 4.
  uint32_t sum = static_cast<uint32_t>(necessary);
  if (const std::vector<ItemBase*>* drills = getElementList(Ele_Drill)) {
    for (ItemBase* item : *drills) {
      const auto* drill = dynamic_cast<const ItemDrill*>(item);
      // Drills that collect another colour add nothing. With 10 still missing for the mission, a
      // matching drill at 6 and a matching curtain at 4, the result is 20.
      if (drill != nullptr && drill->CollectType == PiecesType_F)
        sum += static_cast<uint32_t>(drill->CollectCount);
    }
  }
  // Curtains follow the same rule as drills. No list for the type simply means that nothing is
  // added.
  if (const std::vector<ItemBase*>* curtains = getElementList(Ele_Curtain)) {
    for (ItemBase* item : *curtains) {
      const auto* curtain = dynamic_cast<const ItemCurtain*>(item);
      if (curtain != nullptr && curtain->CollectType == PiecesType_F) {
        sum += static_cast<uint32_t>(curtain->CollectCount);
      }
    }
  }
  return static_cast<int32_t>(sum);
}

}  // namespace MatchThree
