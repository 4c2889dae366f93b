/*
 * Holds the fixed rule rows for one group of board items and finds the row an item should use.
 * Three constexpr builders fill in what similar kinds share, and kinds that differ further are
 * written out in full in kRows. Item constructors look up their row by kind through
 * itemTraitsFamily2; movableTraits and middleCommonTraits start from an element instead and can
 * fall back to rows outside the two arrays. The lookups return references to constants with static
 * storage, so a caller may keep one for the life of the program. One row serves all items of its
 * kind, so per-item state belongs in the item.
 */
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {

using M = MatchConfig;
using H = HitWhen;
constexpr OrderTypeEnum Mid = OrderType_Middle;
// Only feature() uses this layer; blocker(), movable() and the rows written out in full name
// another one.
constexpr OrderTypeEnum Unlayered = OrderType_None;

// A Middle blocker: effects and chains always, colour effects beside it, stops jam.
constexpr ItemKindTraits blocker(ItemTypeEnum itemType, MyElement element, H fishFirst,
                                 const float* processTime, const float* recoverTime, const int32_t* score) {
  // Members left out of the list keep the defaults of ItemKindTraits. effectRoundColourOnly is one
  // of them, so WhiteChoc and Mushroom, which set it to false, are written out in full. The
  // designators must follow the declaration order of the struct, or the code does not compile.
  // Removal and recover time have the same pointer type, so the compiler accepts them swapped;
  // check the argument order when adding a row. Null is a value in use: PoppingCandy passes it for
  // the score and PenguinHouse for the recover time.
  return ItemKindTraits{.itemType = itemType,
                        .element = element,
                        .layer = Mid,
                        .effect = H::Always,
                        .piecesRound = H::Always,
                        .effectRound = H::Always,
                        .breakJam = true,
                        .fishFirst = fishFirst,
                        .processTime = processTime,
                        .recoverTime = recoverTime,
                        .score = score};
}

// A movable item: removed like a piece; effects always, chains and colour effects beside it unless the
// kind says otherwise.
constexpr ItemKindTraits movable(ItemTypeEnum itemType, MyElement element, H piecesRound = H::Always,
                                 H effectRound = H::Always) {
  // The times and the score are addresses of MatchConfig members, not copies, so reading through a
  // row gives the value the member has at that moment. Rows made here share these three; only the
  // two side hooks vary. Those are positional and of one type: chains first, then effects beside
  // the item. Liquorice passes H::Always and H::Never, so a chain next to it counts and an effect
  // next to it does not. fishFirst is not set and keeps its default.
  return ItemKindTraits{.itemType = itemType,
                        .element = element,
                        .layer = Mid,
                        .effect = H::Always,
                        .piecesRound = piecesRound,
                        .effectRound = effectRound,
                        .breakJam = true,
                        .processTime = &M::Cof_PiecesMatchNeedTime,
                        .recoverTime = &M::Cof_MatchRecoverTime_Common,
                        .score = &M::Cof_Score_Common};
}

// A board feature: no hook, no time, no score.
constexpr ItemKindTraits feature(ItemTypeEnum itemType, MyElement element) {
  // Only kind, element and layer are given; the other members stay at their defaults. Transmit has
  // two rows, one for Ele_Transmit_In and one for Ele_Transmit_Out. A search by kind stops at the
  // first, so itemTraitsFamily2(ItemType_Transmit) yields the row with Ele_Transmit_In, and code
  // that must tell the two apart cannot do it from that row's element.
  return ItemKindTraits{.itemType = itemType, .element = element, .layer = Unlayered};
}

// Columns as in ItemKindTraits: kind, element, layer; E effect on the cell, P chain beside it, R effect
// beside it (colour effects only unless said otherwise), J stops jam, F first fish target; removal and
// recover times (recover 0 in match model 2 unless said otherwise); score. Hooks that depend on a
// kind's own state are refined in the kind's code.
constexpr std::array kRows{
    // Blockers, covers and floor items.
    blocker(ItemType_Snow, Ele_Snow, H::Idle, &M::Cof_MatchTime_ItemSnowCake, &M::Cof_MatchTime_ItemSnowCake,
            &M::Cof_Score_ItemSnowCake),
    blocker(ItemType_WoodBox, Ele_WoodBox, H::Idle, &M::Cof_MatchTime_ItemSnowCake,
            &M::Cof_MatchTime_ItemSnowCake, &M::Cof_Score_ItemSnowCake),
    ItemKindTraits{.itemType = ItemType_WhiteChoc,
                   .element = Ele_WhiteChoc,
                   .layer = Mid,
                   .effect = H::Always,
                   .piecesRound = H::Always,
                   .effectRound = H::Always,
                   .effectRoundColourOnly = false,
                   .breakJam = true,
                   .fishFirst = H::Idle,
                   .processTime = &M::Cof_MatchTime_ItemChocolate,
                   .recoverTime = &M::Cof_MatchTime_ItemChocolate,
                   .score = &M::Cof_Score_ItemChocolate},
    blocker(ItemType_GummyBear, Ele_GummyBear, H::Idle, &M::Cof_MatchTime_ItemGummy,
            &M::Cof_MatchRecoverTime_Common, &M::Cof_Score_Common),
    blocker(ItemType_PoppingCandy, Ele_PoppingCandy, H::Never, &M::Cof_MatchTime_ItemPoppingCandy,
            &M::Cof_MatchRecoverTime_PoppingCandy, nullptr),
    blocker(ItemType_Soil, Ele_Soil, H::Never, &M::Cof_MatchTime_ItemSoil, &M::Cof_MatchRecoverTime_Common,
            &M::Cof_Score_Common),
    blocker(ItemType_NewMushroom, Ele_NewMushroom, H::Never, &M::Cof_MatchTime_Common,
            &M::Cof_MatchRecoverTime_Common, &M::Cof_Score_Common),
    ItemKindTraits{.itemType = ItemType_NewMushroomGround,
                   .element = Ele_NewMushroomGround,
                   .layer = OrderType_Bottom,
                   .effect = H::Always,
                   .processTime = &M::Cof_MatchTime_Common,
                   .recoverTime = &M::Cof_MatchRecoverTime_Common,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{.itemType = ItemType_PackedJamJar,
                   .element = Ele_PackedJamJar,
                   .layer = Mid,
                   .effect = H::LevelAbove0,
                   .piecesRound = H::LevelAbove0,
                   .effectRound = H::LevelAbove0,
                   .breakJam = true,
                   .fishFirst = H::IdleLevelAbove0,
                   .processTime = &M::Cof_MatchTime_ConveyorBeltJam,
                   .recoverTime = &M::Cof_MatchRecoverTime_Common,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{.itemType = ItemType_Marshmallow_Lump,
                   .element = Ele_Marshmallow_Lump,
                   .layer = OrderType_Bottom,
                   .effect = H::Always,
                   .fishFirst = H::Idle,
                   .recoverTime = &M::Cof_MatchTime_ItemMarshmallow_Lump,
                   .score = &M::Cof_Score_ItemMarshmallow},
    ItemKindTraits{.itemType = ItemType_Marshmallow_Net,
                   .element = Ele_Marshmallow_Net,
                   .layer = OrderType_High,
                   .effect = H::Always,
                   .fishFirst = H::Idle,
                   .processTime = &M::Cof_MatchTime_ItemMarshmallow_Net,
                   .score = &M::Cof_Score_ItemMarshmallow},
    ItemKindTraits{.itemType = ItemType_Vine,
                   .element = Ele_Vine,
                   .layer = OrderType_High,
                   .effect = H::Always,
                   .fishFirst = H::Idle,
                   .processTime = &M::Cof_MatchTime_ItemVine,
                   .recoverTime = &M::Cof_MatchTime_ItemVine,
                   .score = &M::Cof_Score_ItemVine},
    ItemKindTraits{.itemType = ItemType_RoofTile,
                   .element = Ele_RoofTile,
                   .layer = OrderType_Top,
                   .effect = H::Always,
                   .breakJam = true,
                   .fishFirst = H::Idle,
                   .processTime = &M::Cof_MatchTime_ItemRoofTile,
                   .recoverTime = &M::Cof_MatchTime_ItemRoofTile,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{.itemType = ItemType_UFOLauncher,
                   .element = Ele_UFOLauncher,
                   .layer = Mid,
                   .effect = H::Always,
                   .breakJam = true,
                   .processTime = &M::Cof_MatchTime_ItemUFOLauncher,
                   .recoverTime = &M::Cof_MatchRecoverTime_Common,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{.itemType = ItemType_Mushroom,
                   .element = Ele_Mushroom,
                   .layer = Mid,
                   .effect = H::LevelAbove1,
                   .piecesRound = H::LevelAbove1,
                   .effectRound = H::LevelAbove1,
                   .effectRoundColourOnly = false,
                   .breakJam = true,
                   .fishFirst = H::LevelAbove1,
                   .processTime = &M::Cof_MatchTime_ItemMushroom,
                   .recoverTime = &M::Cof_MatchTime_ItemMushroom},
    ItemKindTraits{.itemType = ItemType_MailBox,
                   .element = Ele_MailBox,
                   .layer = Mid,
                   .effect = H::LevelAbove0,
                   .piecesRound = H::LevelAbove0,
                   .effectRound = H::LevelAbove0,
                   .breakJam = true,
                   .fishFirst = H::IdleLevelAbove0,
                   .processTime = &M::Cof_MatchTime_ItemMailBox,
                   .recoverTime = &M::Cof_MatchTime_ItemMailBox,
                   .score = &M::Cof_Score_ItemMailBox},

    // Single-cell machines (magic stone and rocket shell keep their recover in match model 2).
    ItemKindTraits{.itemType = ItemType_MagicHat,
                   .element = Ele_MagicHat,
                   .layer = Mid,
                   .effect = H::LevelAbove0,
                   .piecesRound = H::LevelAbove0,
                   .effectRound = H::LevelAbove0,
                   .breakJam = true,
                   .recoverTime = &M::Cof_MatchRecoverTime_MagicHat,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{.itemType = ItemType_SeedBox,
                   .element = Ele_SeedBox,
                   .layer = Mid,
                   .effect = H::LevelAbove0,
                   .piecesRound = H::LevelAbove0,
                   .effectRound = H::LevelAbove0,
                   .breakJam = true,
                   .recoverTime = &M::Cof_MatchRecoverTime_SeedBox,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{.itemType = ItemType_MagicStone,
                   .element = Ele_MagicStone,
                   .layer = Mid,
                   .effect = H::Always,
                   .piecesRound = H::Always,
                   .breakJam = true,
                   .recoverTime = &M::Cof_MatchRecoverTime_MagicStone,
                   .recoverZeroInModel2 = false},
    ItemKindTraits{.itemType = ItemType_RocketShell,
                   .element = Ele_RocketShell,
                   .layer = Mid,
                   .effect = H::Always,
                   .piecesRound = H::Always,
                   .breakJam = true,
                   .recoverTime = &M::Cof_MatchRecoverTime_RocketShell,
                   .recoverZeroInModel2 = false},
    ItemKindTraits{.itemType = ItemType_Magnet,
                   .element = Ele_Magnet,
                   .layer = Mid,
                   .effect = H::Always,
                   .piecesRound = H::Always,
                   .effectRound = H::Always,
                   .breakJam = true,
                   .processTime = &M::Cof_MatchTime_Magnet,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{
        .itemType = ItemType_MagneticLine, .element = Ele_MagneticLine, .layer = Mid, .breakJam = true},

    // Multi-cell tubes, houses, potions, safes, slot machines and coils (the kinds refine the hooks that
    // depend on their state).
    ItemKindTraits{.itemType = ItemType_MetalTube,
                   .element = Ele_MetalTube,
                   .layer = Mid,
                   .effect = H::Always,
                   .breakJam = true,
                   .score = &M::Cof_Score_Common},
    blocker(ItemType_PenguinHouse, Ele_PenguinHouse, H::Never, &M::Cof_MatchTime_ItemPenguinHouse, nullptr,
            &M::Cof_Score_Common),
    ItemKindTraits{.itemType = ItemType_Potion,
                   .element = Ele_Potion,
                   .layer = Mid,
                   .effect = H::Always,
                   .breakJam = true,
                   .processTime = &M::Cof_MatchTime_ItemPotion,
                   .score = &M::Cof_Score_ItemPotion},
    ItemKindTraits{.itemType = ItemType_SafeBox,
                   .element = Ele_SafeBox,
                   .layer = Mid,
                   .effect = H::Always,
                   .breakJam = true,
                   .processTime = &M::Cof_MatchTime_ItemSafeBox,
                   .recoverTime = &M::Cof_MatchTime_ItemSafeBox,
                   .score = &M::Cof_Score_ItemSafeBox},
    ItemKindTraits{.itemType = ItemType_SlotMachine,
                   .element = Ele_SlotMachine,
                   .layer = Mid,
                   .effect = H::Always,
                   .breakJam = true,
                   .processTime = &M::Cof_MatchTime_ItemSlotMachine,
                   .recoverTime = &M::Cof_MatchRecoverTime_Common,
                   .score = &M::Cof_Score_Common},
    ItemKindTraits{.itemType = ItemType_TeslaCoil,
                   .element = Ele_TeslaCoil,
                   .layer = Mid,
                   .breakJam = true,
                   .processTime = &M::Cof_MatchTime_Common,
                   .recoverTime = &M::Cof_MatchRecoverTime_Common,
                   .score = &M::Cof_Score_Common},

    // Spawner and board features: never hit.
    feature(ItemType_PiecesCreate, Ele_ItemExit),
    feature(ItemType_Transmit, Ele_Transmit_In),
    feature(ItemType_Transmit, Ele_Transmit_Out),
    feature(ItemType_TransBoard, Ele_TransBoard),
    feature(ItemType_RoadFinal, Ele_RoadFinal),
    feature(ItemType_TreasureMap, Ele_TreasureMap),
    feature(ItemType_Wall, Ele_Wall),
};

// Movable items (walnut: effects on its own cell only; jade rock: beside it only once cracked).
constexpr std::array kMovableRows{
    movable(ItemType_Liquorice, Ele_Liquorice, H::Always, H::Never),
    movable(ItemType_Walnut, Ele_Walnut, H::Never, H::Never),
    movable(ItemType_Pumpkin, Ele_Pumpkin),
    movable(ItemType_Shell, Ele_Shell),
    movable(ItemType_Coin, Ele_Coin),
    movable(ItemType_JadeRock, Ele_JadeRock, H::LevelBelow2, H::LevelBelow2),
    movable(ItemType_EasterEgg, Ele_EasterEgg),
    movable(ItemType_Vase, Ele_Vase),
    movable(ItemType_DuckSoap, Ele_DuckSoap),
    movable(ItemType_FlowerPot, Ele_FlowerPot),
    movable(ItemType_GemPouch, Ele_GemPouch),
    movable(ItemType_TreasureBottle, Ele_TreasureBottle),
    movable(ItemType_ButterPot, Ele_ButterPot),
    movable(ItemType_Fireworks, Ele_Fireworks),
    movable(ItemType_PlasmaGlobes, Ele_PlasmaGlobes),

};

// Rows used by element, not filed by kind: they share a kind with a filed row but not its rules.
constexpr ItemKindTraits kMovableOther = movable(ItemType_None, Ele_None);
// Same kind and element as the Snow row in kRows, but with the common recover time and score in
// place of the snow cake ones. It stays out of kRows because a search by kind returns the first
// match: of two Snow rows only one could be reached, and ItemSnowCake needs the other.
constexpr ItemKindTraits kMiddleCommonSnow =
    blocker(ItemType_Snow, Ele_Snow, H::Idle, &M::Cof_MatchTime_ItemSnowCake, &M::Cof_MatchRecoverTime_Common,
            &M::Cof_Score_Common);
// The null pointer leaves this row without a removal time, while recover time and score are the
// common ones. Its kind and element are both None, so neither can be read back from the row; the
// caller has to know them already.
constexpr ItemKindTraits kMiddleCommonOther =
    blocker(ItemType_None, Ele_None, H::Idle, nullptr, &M::Cof_MatchRecoverTime_Common, &M::Cof_Score_Common);

// Both arrays are constexpr and therefore ready before the constructor of any namespace-scope
// object runs, so the families can be built from them whatever the order of the source files. The
// three rows above are left out: two carry ItemType_None, and the third repeats ItemType_Snow,
// which already has its row in kRows.
const ItemKindTraitsFamily kFamily{kRows};
const ItemKindTraitsFamily kMovableFamily{kMovableRows};

}  // namespace

// Walks kRows, then kMovableRows, and returns the first row whose kind matches. ItemType_Soil is
// found at the sixth row of kRows, while ItemType_Walnut passes all of kRows and matches the
// second row of kMovableRows. If a kind stood in both arrays, the kRows entry would win here and
// the other would be reached only through movableTraits. The search is linear and keeps no cache,
// so it is cheaper to hold on to the reference than to ask again.
const ItemKindTraits& itemTraitsFamily2(ItemTypeEnum itemType) {
  // The arrays differ in length and so in type; wrapping each in a span lets one loop cover both.
  // The spans only view the arrays and copy no rows.
  for (std::span<const ItemKindTraits> rows :
       {std::span<const ItemKindTraits>(kRows), std::span<const ItemKindTraits>(kMovableRows)}) {
    // Has to be a reference: with a copy, the return below would hand out a local that ends with
    // the loop step.
    for (const ItemKindTraits& row : rows) {
      if (row.itemType == itemType) return row;
    }
  }
  // There is no default row, so a kind added without one fails as soon as its item is constructed,
  // because constructors such as ItemSnowCake's call this in their initialiser list. ItemType_None
  // ends here too, since the rows that carry it are in neither array.
  throw std::logic_error("no family row for item type " + std::to_string(itemType));
}

// Searches the movable rows only, so an element that has its row in kRows still gets the fallback:
// Ele_Snow returns kMovableOther, whereas Ele_JadeRock returns its own row with H::LevelBelow2 for
// both side hooks. Unlike itemTraitsFamily2, it has an answer for any element and does not throw
// for a missing row.
const ItemKindTraits& movableTraits(MyElement element) {
  for (const ItemKindTraits& row : kMovableRows) {
    if (row.element == element) return row;
  }
  // Has the same rules as a plain movable row such as Pumpkin's; only kind and element differ, and
  // both are None here.
  return kMovableOther;
}

// A switch is enough because just two elements depart from the common row. Ele_WoodBox gets
// kMiddleCommonOther even though kRows has a WoodBox row with its own times and score, so the
// rules depend on which lookup is asked as well as on the element. A new row in kRows changes
// nothing here; another exception needs its own case.
const ItemKindTraits& middleCommonTraits(MyElement element) {
  switch (element) {
    case Ele_GummyBear:
      // Returns the filed row itself, so a change to the GummyBear entry in kRows shows up in both
      // lookups. That entry must stay, or this call throws.
      return itemTraitsFamily2(ItemType_GummyBear);
    case Ele_Snow:
      return kMiddleCommonSnow;
    default:
      return kMiddleCommonOther;
  }
}

}  // namespace MatchThree
