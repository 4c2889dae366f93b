// What the blocker, cover, floor and movable item classes are when made: element, kind, layer,
// score and the flags they set on their cell.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MatchThree/Model/Items/ItemMailBox.h"
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"
#include "MatchThree/Model/Items/ItemMiddleCommon.h"
#include "MatchThree/Model/Items/ItemMovableCommon.h"
#include "MatchThree/Model/Items/ItemMushroom.h"
#include "MatchThree/Model/Items/ItemNewMushroom.h"
#include "MatchThree/Model/Items/ItemNewMushroomGround.h"
#include "MatchThree/Model/Items/ItemPackedJamJar.h"
#include "MatchThree/Model/Items/ItemPlasmaGlobes.h"
#include "MatchThree/Model/Items/ItemPoppingCandy.h"
#include "MatchThree/Model/Items/ItemRoofTile.h"
#include "MatchThree/Model/Items/ItemSnowCake.h"
#include "MatchThree/Model/Items/ItemSoil.h"
#include "MatchThree/Model/Items/ItemTreasureBottle.h"
#include "MatchThree/Model/Items/ItemUFOLauncher.h"
#include "MatchThree/Model/Items/ItemVine.h"
#include "MatchThree/Model/Items/ItemWhiteChoc.h"
#include "MatchThree/Model/Items/ItemWoodBox.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

// Gives each score key a value of its own, so that an item reading the wrong key fails its row
// instead of passing on an equal number.
class BlockersCovers : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchConfig::resetToDefaults();
    // The keys get 11 to 16 in the listed order, for example 11 for the common score and 15 for
    // the vine. None is 0, which is kept for kinds without a score.
    int32_t next = 11;
    for (int32_t* key : {&MatchConfig::Cof_Score_Common, &MatchConfig::Cof_Score_ItemSnowCake,
                         &MatchConfig::Cof_Score_ItemChocolate, &MatchConfig::Cof_Score_ItemMarshmallow,
                         &MatchConfig::Cof_Score_ItemVine, &MatchConfig::Cof_Score_ItemMailBox}) {
      *key = next++;
    }
  }
  // The keys are static and outlive the test, so they are put back for whatever runs next.
  void TearDown() override { MatchConfig::resetToDefaults(); }
};

// Each name is one bit, so a row can join several with | and compare them in one step:
// ForbidDropOut | ForbidSwap is 1 + 2 = 3.
enum Flag : uint32_t {
  ForbidDropOut = 1,
  ForbidSwap = 2,
  ForbidNormalMatch = 4,
  Permanent = 8,
  LinkAppear = 16,
  Drops = 32,  // getEnableDrop and getEnableSwap
};

// One row of the creation table. Rows are filled by position, so a new field must go at the end or
// be added to all of them.
struct CreationCase {
  std::string name;
  // A maker and not a finished item, so that the item is built inside the loop, after the trace
  // for its row is set.
  std::function<std::unique_ptr<ItemBase>()> makeItem;
  MyElement element;
  ItemTypeEnum itemType;
  OrderTypeEnum layer;
  int32_t level;
  // A pointer and not a number, so the value is read at the check and follows whatever SetUp
  // assigned.
  const int32_t* scoreKey;  // null: score 0
  uint32_t flags;
};

// Packs the item's answers into the bits of Flag. A flag that is set but not listed in the row
// therefore fails too, not just one that is absent.
uint32_t flagsOf(const ItemBase& item) {
  uint32_t flags = 0;
  if (item.IsForbidItemDropOut()) flags |= ForbidDropOut;
  if (item.IsForbidItemSwap()) flags |= ForbidSwap;
  if (item.IsForbidPiecesNormalMatch) flags |= ForbidNormalMatch;
  if (item.IsPermanent()) flags |= Permanent;
  if (item.IsLinkItemAppear()) flags |= LinkAppear;
  // One bit stands for both answers, so they have to agree. Without this check an item that could
  // drop but not swap would pass as one that does both.
  EXPECT_EQ(item.getEnableDrop(), item.getEnableSwap());
  if (item.getEnableDrop()) flags |= Drops;
  return flags;
}

template <class T, class... Args>
std::function<std::unique_ptr<ItemBase>()> make(Args... args) {
  // The arguments are captured by copy because the maker runs long after this call has returned.
  return [=] { return std::unique_ptr<ItemBase>(std::make_unique<T>(args...)); };
}

// Builds one item per row and compares it with the row. It covers creation only; no item is hit
// here.
TEST_F(BlockersCovers, CreationTable) {
  using C = MatchConfig;
  const OrderTypeEnum Mid = OrderType_Middle;
  // The kind usually follows from the class, but ItemMiddleCommon derives it from the element:
  // Ele_Snow gives ItemType_Snow, while Ele_Ice has no kind there and gives ItemType_None. Layers
  // differ as well: the vine and the net lie on the high layer with flags 1 + 2 = 3, and the roof
  // tile lies on top with 2 + 4 = 6. The last two rows are the ones that drop and swap.
  const std::vector<CreationCase> cases = {
      {"SnowCake", make<ItemSnowCake>(3), Ele_Snow, ItemType_Snow, Mid, 3, &C::Cof_Score_ItemSnowCake, 0},
      {"WoodBox", make<ItemWoodBox>(2), Ele_WoodBox, ItemType_WoodBox, Mid, 2, &C::Cof_Score_ItemSnowCake, 0},
      {"WhiteChoc", make<ItemWhiteChoc>(1), Ele_WhiteChoc, ItemType_WhiteChoc, Mid, 1,
       &C::Cof_Score_ItemChocolate, 0},
      {"GummyBear", make<ItemMiddleCommon>(Ele_GummyBear, 2), Ele_GummyBear, ItemType_GummyBear, Mid, 2,
       &C::Cof_Score_Common, 0},
      {"MiddleCommonSnow", make<ItemMiddleCommon>(Ele_Snow, 1), Ele_Snow, ItemType_Snow, Mid, 1,
       &C::Cof_Score_Common, 0},
      {"MiddleCommonOther", make<ItemMiddleCommon>(Ele_Ice, 1), Ele_Ice, ItemType_None, Mid, 1,
       &C::Cof_Score_Common, 0},
      {"PoppingCandy", make<ItemPoppingCandy>(1), Ele_PoppingCandy, ItemType_PoppingCandy, Mid, 1, nullptr,
       0},
      {"Soil", make<ItemSoil>(2, 5), Ele_Soil, ItemType_Soil, Mid, 2, &C::Cof_Score_Common, LinkAppear},
      {"NewMushroom", make<ItemNewMushroom>(1), Ele_NewMushroom, ItemType_NewMushroom, Mid, 1,
       &C::Cof_Score_Common, 0},
      {"NewMushroomGround", make<ItemNewMushroomGround>(1), Ele_NewMushroomGround, ItemType_NewMushroomGround,
       OrderType_Bottom, 1, &C::Cof_Score_Common, 0},
      {"PackedJamJar", make<ItemPackedJamJar>(1), Ele_PackedJamJar, ItemType_PackedJamJar, Mid, 1,
       &C::Cof_Score_Common, LinkAppear},
      {"MarshmallowLump", make<ItemMarshmallowLump>(1), Ele_Marshmallow_Lump, ItemType_Marshmallow_Lump,
       OrderType_Bottom, 1, &C::Cof_Score_ItemMarshmallow, 0},
      {"MarshmallowNet", make<ItemMarshmallowNet>(1), Ele_Marshmallow_Net, ItemType_Marshmallow_Net,
       OrderType_High, 1, &C::Cof_Score_ItemMarshmallow, ForbidDropOut | ForbidSwap},
      {"Vine", make<ItemVine>(2), Ele_Vine, ItemType_Vine, OrderType_High, 2, &C::Cof_Score_ItemVine,
       ForbidDropOut | ForbidSwap},
      {"RoofTile", make<ItemRoofTile>(2), Ele_RoofTile, ItemType_RoofTile, OrderType_Top, 2,
       &C::Cof_Score_Common, ForbidSwap | ForbidNormalMatch},
      {"UFOLauncher", make<ItemUFOLauncher>(1), Ele_UFOLauncher, ItemType_UFOLauncher, Mid, 1,
       &C::Cof_Score_Common, 0},
      {"Mushroom", make<ItemMushroom>(4), Ele_Mushroom, ItemType_Mushroom, Mid, 4, nullptr, 0},
      {"MailBox", make<ItemMailBox>(1), Ele_MailBox, ItemType_MailBox, Mid, 1, &C::Cof_Score_ItemMailBox,
       Permanent},
      {"PlasmaGlobe", make<ItemPlasmaGlobes>(1), Ele_PlasmaGlobes, ItemType_PlasmaGlobes, Mid, 1,
       &C::Cof_Score_Common, Drops},
      {"TreasureBottle", make<ItemTreasureBottle>(1), Ele_TreasureBottle, ItemType_TreasureBottle, Mid, 1,
       &C::Cof_Score_Common, Drops},
  };
  for (const CreationCase& c : cases) {
    // Adds the row's name to a failure message, as the checks below are the same for all rows.
    SCOPED_TRACE(c.name);
    auto item = c.makeItem();
    EXPECT_EQ(item->ElementType(), c.element);
    EXPECT_EQ(item->ItemType, c.itemType);
    EXPECT_EQ(item->OrderType(), c.layer);
    EXPECT_EQ(item->ItemLevel(), c.level);
    // The null test must come first, since the popping candy and mushroom rows have no key to
    // read.
    EXPECT_EQ(item->MatchBaseScore, c.scoreKey ? *c.scoreKey : 0);
    EXPECT_EQ(flagsOf(*item), c.flags);
    EXPECT_EQ(item->getCellWidth(), 1);
    EXPECT_EQ(item->getCellHeight(), 1);
    // These hold for the whole table, so they are written here and not repeated in the rows.
    EXPECT_TRUE(item->levelZeroIntoMatching);
    EXPECT_TRUE(item->isMatchStateNone());
  }
}

TEST_F(BlockersCovers, MovableCommonKindsByElement) {
  // The last pair is the fallback: this class has no kind for Ele_Snow and leaves ItemType_None,
  // although ItemMiddleCommon does map that element.
  const std::vector<std::pair<MyElement, ItemTypeEnum>> kinds = {
      {Ele_Liquorice, ItemType_Liquorice}, {Ele_Walnut, ItemType_Walnut},
      {Ele_Pumpkin, ItemType_Pumpkin},     {Ele_Shell, ItemType_Shell},
      {Ele_Coin, ItemType_Coin},           {Ele_JadeRock, ItemType_JadeRock},
      {Ele_EasterEgg, ItemType_EasterEgg}, {Ele_Vase, ItemType_Vase},
      {Ele_DuckSoap, ItemType_DuckSoap},   {Ele_FlowerPot, ItemType_FlowerPot},
      {Ele_GemPouch, ItemType_GemPouch},   {Ele_ButterPot, ItemType_ButterPot},
      {Ele_Fireworks, ItemType_Fireworks}, {Ele_Snow, ItemType_None},
  };
  for (const auto& [element, itemType] : kinds) {
    SCOPED_TRACE(static_cast<int32_t>(element));
    ItemMovableCommon item(element, 1);
    EXPECT_EQ(item.ElementType(), element);
    EXPECT_EQ(item.ItemType, itemType);
    EXPECT_EQ(item.OrderType(), OrderType_Middle);
    EXPECT_EQ(item.MatchBaseScore, MatchConfig::Cof_Score_Common);
    // All of these drop and swap and set no other flag, even the element without a kind. The cast
    // gives both sides of the comparison the same type.
    EXPECT_EQ(flagsOf(item), static_cast<uint32_t>(Drops));
  }
}

TEST_F(BlockersCovers, OwnFieldsStartValues) {
  EXPECT_FALSE(ItemWhiteChoc(1).IsGrowing);
  EXPECT_FALSE(ItemMarshmallowLump(1).IsGrowing);
  EXPECT_FALSE(ItemMarshmallowNet(1).IsGrowing);
  EXPECT_TRUE(ItemVine(1).DirectionLeft);
  // The second constructor argument is the group. The jar below takes only a level, so its group
  // starts at 0.
  EXPECT_EQ(ItemSoil(1, 6).GroupID, 6);
  EXPECT_EQ(ItemPackedJamJar(1).GroupID, 0);
  ItemPlasmaGlobes globe(1);
  EXPECT_EQ(globe.CollectTargetTeslaCoil, 0u);
  ItemTreasureBottle bottle(1);
  EXPECT_EQ(bottle.CollectTargetMap, 0u);
  EXPECT_EQ(bottle.CollectTargetPos, CoordinateInt(0, 0));
  EXPECT_EQ(bottle.TargetMapRemainCollectNum, 0);
}

// A jar emptied by a hit stays in its cell and refuses every later hit.
TEST_F(BlockersCovers, PackedJamJarStaysAtZero) {
  ItemPackedJamJar jar(1);
  // Strength 2 against level 1 stops at 0 instead of going to -1, and emptying the jar does not
  // start matching.
  EXPECT_TRUE(jar.itemMatchDecreaseLevel(2, MatchInfoDef(MatchType_Normal)));
  EXPECT_EQ(jar.ItemLevel(), 0);
  EXPECT_TRUE(jar.isMatchStateNone());
  // Clears any recover left by the first hit, so that the refusals below can come only from the
  // empty level.
  jar.setMatchRecoverState(MatchRecover_None);
  EXPECT_FALSE(jar.itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Bomb)));
  EXPECT_FALSE(jar.itemNeedEffectMatch(MatchType_Bomb));
}

// A huge strength must not wrap the level around.
TEST_F(BlockersCovers, StrengthDoesNotOverflow) {
  ItemPackedJamJar jar(3);
  // Subtracting INT32_MIN from 3 would give 2147483651, more than an int32_t holds. The hit is
  // taken and the level must not turn negative.
  EXPECT_TRUE(jar.itemMatchDecreaseLevel(INT32_MIN, MatchInfoDef(MatchType_Normal)));
  EXPECT_GE(jar.ItemLevel(), 0);
  ItemPackedJamJar other(3);
  // The other extreme: 3 minus INT32_MAX fits the type but lies far below zero, so the level has
  // to stop at 0.
  EXPECT_TRUE(other.itemMatchDecreaseLevel(INT32_MAX, MatchInfoDef(MatchType_Normal)));
  EXPECT_EQ(other.ItemLevel(), 0);
}

}  // namespace
}  // namespace MatchThree
