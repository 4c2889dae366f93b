// One table of hit outcomes and one of rule-hook answers for the blocker, cover, floor, movable,
// machine, multi-cell, spawner and board-feature item classes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMagicHat.h"
#include "MatchThree/Model/Items/ItemMagicStone.h"
#include "MatchThree/Model/Items/ItemMagnet.h"
#include "MatchThree/Model/Items/ItemMagneticLine.h"
#include "MatchThree/Model/Items/ItemMailBox.h"
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"
#include "MatchThree/Model/Items/ItemMiddleCommon.h"
#include "MatchThree/Model/Items/ItemMovableCommon.h"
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
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/Items/ItemSnowCake.h"
#include "MatchThree/Model/Items/ItemSoil.h"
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

namespace MatchThree {
namespace {

// Makes the item in the arena and returns the object to hit or ask: the item itself, or for a
// multi-cell item the root or one of its parts.
using Make = std::function<ItemBase*(ItemArena&)>;
using Touch = std::function<void(ItemBase&)>;

template <class T, class... Args>
Make make(Args... args) {
  // Copies the arguments and builds nothing yet, so that each run of a row gets a new item. The
  // raw pointer belongs to the arena and must not be used after the arena is gone.
  return [=](ItemArena& arena) -> ItemBase* { return arena.make<T>(args...); };
}

// The multi-cell kind made by create(arena, args...), asked through its object at partIndex (0: root).
template <class T, class... Args>
Make group(std::size_t partIndex, Args... args) {
  // The group is created whole, and then one of its objects is picked. at() checks the position,
  // so a wrong part number in a row throws instead of reading past the end.
  return
      [=](ItemArena& arena) -> ItemBase* { return T::create(arena, args...)->getAllObject().at(partIndex); };
}

// Every time and score key the classes read gets its own value, so a row shows which key was used.
class BoardItemsTables : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchConfig::resetToDefaults();
    // Starts above zero, so that a time of 0 can only mean that no key was used. It also keeps the
    // recover times long enough to start a recover.
    float next = 1.0f;
    // A key's number depends only on its place in this list. The rows hold pointers to the keys
    // and not numbers, so keys can be added or moved without touching the tables.
    for (float* key : {&MatchConfig::Cof_MatchTime_ItemSnowCake,
                       &MatchConfig::Cof_MatchTime_ItemChocolate,
                       &MatchConfig::Cof_MatchTime_ItemGummy,
                       &MatchConfig::Cof_MatchRecoverTime_Common,
                       &MatchConfig::Cof_MatchTime_ItemPoppingCandy,
                       &MatchConfig::Cof_MatchRecoverTime_PoppingCandy,
                       &MatchConfig::Cof_MatchTime_ItemSoil,
                       &MatchConfig::Cof_MatchTime_Common,
                       &MatchConfig::Cof_MatchTime_ConveyorBeltJam,
                       &MatchConfig::Cof_MatchTime_ItemMarshmallow_Lump,
                       &MatchConfig::Cof_MatchTime_ItemMarshmallow_Net,
                       &MatchConfig::Cof_MatchTime_ItemVine,
                       &MatchConfig::Cof_MatchTime_ItemRoofTile,
                       &MatchConfig::Cof_MatchTime_ItemUFOLauncher,
                       &MatchConfig::Cof_MatchTime_ItemMushroom,
                       &MatchConfig::Cof_MatchTime_ItemMailBox,
                       &MatchConfig::Cof_PiecesMatchNeedTime,
                       &MatchConfig::Cof_MatchRecoverTime_MagicHat,
                       &MatchConfig::Cof_MatchRecoverTime_SeedBox,
                       &MatchConfig::Cof_MatchRecoverTime_MagicStone,
                       &MatchConfig::Cof_MatchRecoverTime_RocketShell,
                       &MatchConfig::Cof_RocketShellWaitLuanchTime,
                       &MatchConfig::Cof_MatchTime_Magnet,
                       &MatchConfig::Cof_MatchTime_ItemPotion,
                       &MatchConfig::Cof_MatchTime_ItemSafeBox,
                       &MatchConfig::Cof_Time_SlotMachineRewardWait}) {
      *key = next;
      // The values run 1, 1.125, 1.25 and so on. A step of one eighth is exact in binary, which is
      // why the tests can compare these floats with plain equality.
      next += 0.125f;
    }
  }
  void TearDown() override {
    MatchConfig::resetToDefaults();
    // The potion keeps this index outside any single item, so it is reset here to stop it from
    // reaching the next test.
    ItemPotion::resetFirstBrokenIndex();
  }
};

// One hit on one new item and what must follow. Rows are filled by position and may leave out the
// last two fields, so a new field without a default would have to be added to each row.
struct HitCase {
  std::string name;
  Make makeItem;
  // The strength passed to the hit, not the level expected to be lost: some kinds lose one level
  // whatever it is, and some lose none.
  int32_t amount;
  MatchTypeEnum matchType;
  // Whether the hit call returns true. A taken hit need not change the level, as with the mailbox,
  // which stays at 1 after a hit of 5.
  bool taken;
  int32_t levelAfter;
  MatchState stateAfter;
  const float* processKey;  // MatchProcessTime once matching; null: 0
  const float* recoverKey;  // the recover started; null: none
  // True only in the wear rows of the magic stone and the rocket shell and in the row where the
  // stone shows its magic. It means nothing in rows without a recover key.
  bool recoverInModel2;     // the kind keeps its recover in match model 2
  Touch before = nullptr;   // state set up before the hit
  Touch after = nullptr;    // further checks of the kind's own fields
};

// Turns a key into a pointer, so that a row names the key and the test reads its value later. It
// takes a reference because the address must be that of the static key and not of a copy.
const float* K(float& key) { return &key; }

// Builds the rows anew on each call. No item exists yet at that point, only makers, so the match
// model set before the loop is in force when the items are created and hit.
std::vector<HitCase> hitCases() {
  using C = MatchConfig;
  const MatchState None = MatchState_None;
  const MatchState Matching = MatchState_Matching;
  const MatchTypeEnum N = MatchType_Normal;
  // Makes an after-check from a getter and the value it should give. Both are captured by copy,
  // since the check runs after this function has returned.
  auto flag = [](auto member, bool expected) {
    return [=](ItemBase& item) { EXPECT_EQ(member(item), expected); };
  };
  // Many kinds come in pairs: a snow cake at 2 hit by 1 falls to 1 and recovers, and one at 1
  // falls to 0 and starts matching. The other rows show kinds that bend this. A mushroom at 2 hit
  // by 3 stops at 1 and then refuses hits. A magic hat at 2 hit by 5 also stops at 1 but raises
  // NeedSpread, and refuses while that is set. The magnet refuses while a move is queued or
  // running, unless the hit is MatchType_Auto.
  return {
      // Blockers, covers and floor items.
      {"SnowCakeWears", make<ItemSnowCake>(2), 1, N, true, 1, None, nullptr, K(C::Cof_MatchTime_ItemSnowCake),
       false},
      {"SnowCakeRemoved", make<ItemSnowCake>(1), 1, N, true, 0, Matching, K(C::Cof_MatchTime_ItemSnowCake),
       nullptr, false},
      {"WoodBoxWears", make<ItemWoodBox>(2), 1, N, true, 1, None, nullptr, K(C::Cof_MatchTime_ItemSnowCake),
       false},
      {"WoodBoxRemoved", make<ItemWoodBox>(1), 1, N, true, 0, Matching, K(C::Cof_MatchTime_ItemSnowCake),
       nullptr, false},
      {"WhiteChocWears", make<ItemWhiteChoc>(3), 1, N, true, 2, None, nullptr,
       K(C::Cof_MatchTime_ItemChocolate), false},
      {"WhiteChocRemoved", make<ItemWhiteChoc>(1), 1, N, true, 0, Matching, K(C::Cof_MatchTime_ItemChocolate),
       nullptr, false},
      {"GummyBearWears", make<ItemMiddleCommon>(Ele_GummyBear, 2), 1, N, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"GummyBearRemoved", make<ItemMiddleCommon>(Ele_GummyBear, 1), 1, N, true, 0, Matching,
       K(C::Cof_MatchTime_ItemGummy), nullptr, false},
      {"MiddleCommonSnowRemoved", make<ItemMiddleCommon>(Ele_Snow, 1), 1, N, true, 0, Matching,
       K(C::Cof_MatchTime_ItemSnowCake), nullptr, false},
      {"MiddleCommonOtherRemovedAtOnce", make<ItemMiddleCommon>(Ele_Ice, 1), 1, N, true, 0, Matching, nullptr,
       nullptr, false},
      {"PoppingCandyWears", make<ItemPoppingCandy>(2), 1, N, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_PoppingCandy), false},
      {"PoppingCandyRemoved", make<ItemPoppingCandy>(1), 1, N, true, 0, Matching,
       K(C::Cof_MatchTime_ItemPoppingCandy), nullptr, false},
      {"SoilWears", make<ItemSoil>(2, 7), 1, N, true, 1, None, nullptr, K(C::Cof_MatchRecoverTime_Common),
       false},
      {"SoilRemoved", make<ItemSoil>(1, 7), 1, N, true, 0, Matching, K(C::Cof_MatchTime_ItemSoil), nullptr,
       false},
      {"NewMushroomWears", make<ItemNewMushroom>(2), 1, N, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"NewMushroomRemoved", make<ItemNewMushroom>(1), 1, N, true, 0, Matching, K(C::Cof_MatchTime_Common),
       nullptr, false},
      {"NewMushroomGroundWears", make<ItemNewMushroomGround>(2), 1, MatchType_Bomb, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"NewMushroomGroundRemoved", make<ItemNewMushroomGround>(1), 1, MatchType_Bomb, true, 0, Matching,
       K(C::Cof_MatchTime_Common), nullptr, false},
      {"PackedJamJarWears", make<ItemPackedJamJar>(2), 1, N, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"PackedJamJarStaysAtZero", make<ItemPackedJamJar>(1), 2, N, true, 0, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"PackedJamJarEmptyRefuses", make<ItemPackedJamJar>(0), 1, N, false, 0, None, nullptr, nullptr, false},
      {"MarshmallowLumpRemovedAtOnce", make<ItemMarshmallowLump>(1), 1, MatchType_Bomb, true, 0, Matching,
       nullptr, nullptr, false},
      {"MarshmallowLumpWears", make<ItemMarshmallowLump>(2), 1, MatchType_Bomb, true, 1, None, nullptr,
       K(C::Cof_MatchTime_ItemMarshmallow_Lump), false},
      {"MarshmallowNetRemoved", make<ItemMarshmallowNet>(1), 1, MatchType_Bomb, true, 0, Matching,
       K(C::Cof_MatchTime_ItemMarshmallow_Net), nullptr, false},
      {"MarshmallowNetWearsWithoutRecover", make<ItemMarshmallowNet>(2), 1, MatchType_Bomb, true, 1, None,
       nullptr, nullptr, false},
      {"VineWears", make<ItemVine>(2), 1, MatchType_Bomb, true, 1, None, nullptr,
       K(C::Cof_MatchTime_ItemVine), false},
      {"VineRemoved", make<ItemVine>(1), 999, MatchType_Drill, true, 0, Matching,
       K(C::Cof_MatchTime_ItemVine), nullptr, false},
      {"RoofTileWears", make<ItemRoofTile>(2), 1, MatchType_Bomb, true, 1, None, nullptr,
       K(C::Cof_MatchTime_ItemRoofTile), false},
      {"RoofTileRemoved", make<ItemRoofTile>(1), 1, MatchType_Bomb, true, 0, Matching,
       K(C::Cof_MatchTime_ItemRoofTile), nullptr, false},
      {"UFOLauncherKeepsLevel", make<ItemUFOLauncher>(2), 5, MatchType_Bomb, true, 2, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"UFOLauncherTakesHitsAtZero", make<ItemUFOLauncher>(0), 1, MatchType_Bomb, true, 0, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"MushroomLosesExactlyOne", make<ItemMushroom>(2), 3, N, true, 1, None, nullptr,
       K(C::Cof_MatchTime_ItemMushroom), false},
      {"MushroomAtOneRefuses", make<ItemMushroom>(1), 1, N, false, 1, None, nullptr, nullptr, false},
      {"MailBoxKeepsLevel", make<ItemMailBox>(1), 5, N, true, 1, None, nullptr,
       K(C::Cof_MatchTime_ItemMailBox), false},
      {"MailBoxEmptyRefuses", make<ItemMailBox>(0), 1, N, false, 0, None, nullptr, nullptr, false},
      // Movable items: removed like a piece.
      {"CoinRemovedLikeAPiece", make<ItemMovableCommon>(Ele_Coin, 1), 1, N, true, 0, Matching,
       K(C::Cof_PiecesMatchNeedTime), nullptr, false},
      {"JadeRockWears", make<ItemMovableCommon>(Ele_JadeRock, 2), 1, N, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      {"PlasmaGlobeRemoved", make<ItemPlasmaGlobes>(1), 1, N, true, 0, Matching,
       K(C::Cof_PiecesMatchNeedTime), nullptr, false},
      {"TreasureBottleWears", make<ItemTreasureBottle>(2), 1, N, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_Common), false},
      // Single-cell machines.
      {"MagicHatArmsInsteadOfEmptying", make<ItemMagicHat>(2), 5, N, true, 1, None, nullptr, nullptr, false,
       nullptr, flag([](ItemBase& i) { return static_cast<ItemMagicHat&>(i).NeedSpread; }, true)},
      {"MagicHatWears", make<ItemMagicHat>(3), 1, N, true, 2, None, nullptr,
       K(C::Cof_MatchRecoverTime_MagicHat), false, nullptr,
       flag([](ItemBase& i) { return static_cast<ItemMagicHat&>(i).NeedSpread; }, false)},
      {"MagicHatArmedRefuses", make<ItemMagicHat>(1), 1, N, false, 1, None, nullptr, nullptr, false,
       [](ItemBase& i) { static_cast<ItemMagicHat&>(i).NeedSpread = true; }},
      {"MagicHatEmptyRefuses", make<ItemMagicHat>(0), 1, N, false, 0, None, nullptr, nullptr, false},
      {"SeedBoxArmsInsteadOfEmptying", make<ItemSeedBox>(1), 1, N, true, 1, None, nullptr, nullptr, false,
       nullptr, flag([](ItemBase& i) { return static_cast<ItemSeedBox&>(i).NeedSow; }, true)},
      {"SeedBoxWears", make<ItemSeedBox>(3), 2, N, true, 1, None, nullptr, K(C::Cof_MatchRecoverTime_SeedBox),
       false},
      {"SeedBoxArmedRefuses", make<ItemSeedBox>(2), 1, N, false, 2, None, nullptr, nullptr, false,
       [](ItemBase& i) { static_cast<ItemSeedBox&>(i).NeedSow = true; }},
      {"MagicStoneLosesExactlyOne", make<ItemMagicStone>(3, Direction_Top), 3, N, true, 2, None, nullptr,
       K(C::Cof_MatchRecoverTime_MagicStone), true},
      {"MagicStoneShowsMagicAtOne", make<ItemMagicStone>(1, Direction_Top), 1, N, true, 1, None, nullptr,
       K(C::Cof_MatchRecoverTime_MagicStone), true, nullptr,
       flag([](ItemBase& i) { return static_cast<ItemMagicStone&>(i).NeedShowMagic; }, true)},
      {"MagicStoneShowingRefuses", make<ItemMagicStone>(2, Direction_Top), 1, N, false, 2, None, nullptr,
       nullptr, false, [](ItemBase& i) { static_cast<ItemMagicStone&>(i).NeedShowMagic = true; }},
      {"RocketShellLosesExactlyOne", make<ItemRocketShell>(3, Place_Vertical), 999, MatchType_Drill, true, 2,
       None, nullptr, K(C::Cof_MatchRecoverTime_RocketShell), true},
      {"RocketShellWaitsToLaunch", make<ItemRocketShell>(1, Place_Vertical), 1, N, true, 1, None, nullptr,
       nullptr, false, nullptr,
       [](ItemBase& i) {
         // The cast is valid because this check belongs to a row whose maker creates a rocket
         // shell.
         auto& shell = static_cast<ItemRocketShell&>(i);
         // At level 1 the shell does not lose its last level. It changes to the waiting state
         // instead, which is why the row expects level 1 and no recover.
         EXPECT_EQ(shell.RocketShellState, RS_State_WaitLaunch);
         // The countdown starts from its own key, whose value differs from the recover key of the
         // same class, so mixing up the two would show here.
         EXPECT_EQ(shell.CutDownTime, MatchConfig::Cof_RocketShellWaitLuanchTime);
       }},
      {"RocketShellWaitingRefuses", make<ItemRocketShell>(2, Place_Vertical), 1, N, false, 2, None, nullptr,
       nullptr, false,
       [](ItemBase& i) { static_cast<ItemRocketShell&>(i).RocketShellState = RS_State_WaitLaunch; }},
      {"MagnetQueuesAMove", make<ItemMagnet>(Direction_Left), 1, N, true, 1, None, nullptr, nullptr, false,
       nullptr, [](ItemBase& i) { EXPECT_EQ(static_cast<ItemMagnet&>(i).NeedMoveCount, 1); }},
      {"MagnetWithQueuedMoveRefuses", make<ItemMagnet>(Direction_Left), 1, N, false, 1, None, nullptr,
       nullptr, false, [](ItemBase& i) { static_cast<ItemMagnet&>(i).NeedMoveCount = 1; }},
      {"MagnetMovingRefuses", make<ItemMagnet>(Direction_Left), 1, MatchType_Bomb, false, 1, None, nullptr,
       nullptr, false, [](ItemBase& i) { static_cast<ItemMagnet&>(i).MovingStage = 1; }},
      {"MagnetMovingRemovedByAutoMatch", make<ItemMagnet>(Direction_Left), 999, MatchType_Auto, true, 0,
       Matching, K(C::Cof_MatchTime_Magnet), nullptr, false,
       [](ItemBase& i) { static_cast<ItemMagnet&>(i).MovingStage = 1; }},
  };
}

// Runs the whole table once for each match model. Result, level, state and removal time must be
// the same in both; only the recover may differ.
TEST_F(BoardItemsTables, HitOutcomes) {
  for (int32_t model : {1, 2}) {
    // The model is a global setting and must be in place before the item is hit.
    MatchConfig::Cof_MatchModel = model;
    for (const HitCase& c : hitCases()) {
      // The same row runs twice, so the trace needs the model as well as the name to point at one
      // run.
      SCOPED_TRACE(c.name + " in match model " + std::to_string(model));
      // A new arena for each row keeps items apart. It is declared before the pointer taken from
      // it and lives until the end of this turn, after the last check.
      ItemArena arena;
      ItemBase* item = c.makeItem(arena);
      // Must run between creation and hit: it sets states such as a queued move that a new item
      // does not have, and the hit has to see them.
      if (c.before) c.before(*item);
      MatchInfoDef hit(c.matchType);
      // The id is the same in each row, but each row hits a new item once, so no item meets it
      // twice.
      hit.matchUUID = 77;
      // The single hit of the row. The checks below read what it left on the item, so none of them
      // may move above it.
      EXPECT_EQ(item->itemMatchDecreaseLevel(c.amount, hit), c.taken);
      EXPECT_EQ(item->ItemLevel(), c.levelAfter);
      EXPECT_EQ(item->MatchState(), c.stateAfter);
      // The removal time is compared only for items that started matching. A null key then means
      // removal at once, with a time of 0, as for the marshmallow lump at 1.
      if (c.stateAfter == MatchState_Matching) {
        EXPECT_EQ(item->MatchProcessTime, c.processKey ? *c.processKey : 0.0f);
      }
      // In model 1 each row with a recover key recovers. In model 2 only the marked rows do: a
      // worn snow cake recovers in model 1 only, a worn magic stone in both. Without a key the
      // answer is false in both models.
      const bool recovers = c.recoverKey && (model == 1 || c.recoverInModel2);
      EXPECT_EQ(item->MatchRecoverState(), recovers ? MatchRecover_Ing : MatchRecover_None);
      if (recovers) {
        // The key is read only when a recover is expected, as the pointer may be null otherwise.
        EXPECT_EQ(item->MatchRecoverTime, *c.recoverKey);
      }
      // Runs last and covers fields that only one class has, such as NeedSpread or the shell's
      // countdown.
      if (c.after) c.after(*item);
    }
  }
}

// Which rule hooks answer true. Columns: E effect on the cell, P chain next to it, Rc colour effect
// next to it, Rl line effect next to it, J stops jam, F preferred fish target.
struct HookCase {
  std::string name;
  Make makeItem;
  // In the order of the columns above, so that a row reads as six answers in a line. Swapping two
  // names here would change the meaning of the whole table without a compile error.
  bool E, P, Rc, Rl, J, F;
  // Changes the item before it is asked, for answers that depend on state, such as an opened door.
  Touch before = nullptr;
  // Set only for the metal tube's part, which accepts a bomb but not a tesla-coil strike. The
  // tube's root accepts both.
  bool teslaDiffers = false;  // a tesla-coil strike gets the other answer than E
};

// Lists some kinds more than once where level, state or contents change the answer. Rows whose
// kind is asked in a single state show just that state.
std::vector<HookCase> hookCases() {
  // An item already being matched. With it the snow cake keeps its other answers and only stops
  // being a fish target.
  const Touch busy = [](ItemBase& i) { i.setMatchState(MatchState_Matching); };
  // Being hit and stopping jam are separate: an empty jar at level 0 refuses each effect but still
  // stops jam. Jade rock at 2 takes only direct effects, and at 1 it also reacts to chains and
  // colour effects next to it. Just two rows react to a line effect alongside, the white chocolate
  // and the mushroom at 2. The tesla coil needs both an open door and a third argument above 0:
  // with 0 it refuses effects even when opened.
  return {
      {"SnowCake", make<ItemSnowCake>(1), true, true, true, false, true, true},
      {"SnowCakeBusyIsNoFishTarget", make<ItemSnowCake>(1), true, true, true, false, true, false, busy},
      {"WoodBox", make<ItemWoodBox>(1), true, true, true, false, true, true},
      {"WhiteChoc", make<ItemWhiteChoc>(1), true, true, true, true, true, true},
      {"GummyBear", make<ItemMiddleCommon>(Ele_GummyBear, 1), true, true, true, false, true, true},
      {"PoppingCandy", make<ItemPoppingCandy>(1), true, true, true, false, true, false},
      {"Soil", make<ItemSoil>(1, 0), true, true, true, false, true, false},
      {"NewMushroom", make<ItemNewMushroom>(1), true, true, true, false, true, false},
      {"NewMushroomGround", make<ItemNewMushroomGround>(1), true, false, false, false, false, false},
      {"PackedJamJar", make<ItemPackedJamJar>(1), true, true, true, false, true, true},
      {"PackedJamJarEmpty", make<ItemPackedJamJar>(0), false, false, false, false, true, false},
      {"MarshmallowLump", make<ItemMarshmallowLump>(1), true, false, false, false, false, true},
      {"MarshmallowNet", make<ItemMarshmallowNet>(1), true, false, false, false, false, true},
      {"Vine", make<ItemVine>(1), true, false, false, false, false, true},
      {"RoofTile", make<ItemRoofTile>(1), true, false, false, false, true, true},
      {"UFOLauncher", make<ItemUFOLauncher>(1), true, false, false, false, true, false},
      {"Mushroom", make<ItemMushroom>(2), true, true, true, true, true, true},
      {"MushroomAtOne", make<ItemMushroom>(1), false, false, false, false, true, false},
      {"MailBox", make<ItemMailBox>(1), true, true, true, false, true, true},
      {"MailBoxEmpty", make<ItemMailBox>(0), false, false, false, false, true, false},
      {"Liquorice", make<ItemMovableCommon>(Ele_Liquorice, 1), true, true, false, false, true, false},
      {"Walnut", make<ItemMovableCommon>(Ele_Walnut, 1), true, false, false, false, true, false},
      {"JadeRockWhole", make<ItemMovableCommon>(Ele_JadeRock, 2), true, false, false, false, true, false},
      {"JadeRockCracked", make<ItemMovableCommon>(Ele_JadeRock, 1), true, true, true, false, true, false},
      {"Coin", make<ItemMovableCommon>(Ele_Coin, 1), true, true, true, false, true, false},
      {"PlasmaGlobe", make<ItemPlasmaGlobes>(1), true, true, true, false, true, false},
      {"TreasureBottle", make<ItemTreasureBottle>(1), true, true, true, false, true, false},
      {"MagicHat", make<ItemMagicHat>(1), true, true, true, false, true, false},
      {"MagicHatEmpty", make<ItemMagicHat>(0), false, false, false, false, true, false},
      {"SeedBox", make<ItemSeedBox>(1), true, true, true, false, true, false},
      {"MagicStone", make<ItemMagicStone>(1, Direction_Down), true, true, false, false, true, false},
      {"RocketShell", make<ItemRocketShell>(1, Place_Horizontal), true, true, false, false, true, false},
      {"Magnet", make<ItemMagnet>(Direction_Top), true, true, true, false, true, false},
      {"MagneticLine", make<ItemMagneticLine>(CoordinateInt(1, 1), CoordinateInt(1, 4)), false, false, false,
       false, true, false},
      {"Spawner", make<ItemPiecesCreate>(0, 8), false, false, false, false, false, false},
      {"PortalEntrance", make<ItemTransmit>(2, 5, 2, 1, TransmitType_In), false, false, false, false, false,
       false},
      {"TransferBoard", make<ItemTransBoard>(1, 1, Direction_Right, 3, 1), false, false, false, false, false,
       false},
      {"RoadFinal", make<ItemRoadFinal>(4, 0), false, false, false, false, false, false},
      {"TreasureMap", make<ItemTreasureMap>(4, 9, 1, 2, 3), false, false, false, false, false, false},
      {"Wall", make<ItemWall>(0, 9, 9, 13), false, false, false, false, false, false},
      {"MetalTubeRoot", group<ItemMetalTube>(0, 4, 2, Direction_Left, 2), true, false, false, false, true,
       false},
      {"MetalTubePart", group<ItemMetalTube>(1, 4, 2, Direction_Left, 2), true, false, false, false, true,
       false, nullptr, true},
      {"PenguinHousePart", group<ItemPenguinHouse>(2, 1, 5, 2, 7), true, true, true, false, true, false},
      {"PotionPartHoldingTheColour",
       group<ItemPotion>(3, 0, 5, PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D), true, true, true,
       false, true, false},
      {"PotionPartWithoutTheColour",
       group<ItemPotion>(3, 0, 5, PiecesType_A, PiecesType_B, PiecesType_E, PiecesType_D), true, false, true,
       false, true, false},
      {"SafeBoxPart", group<ItemSafeBox>(1, 5, 8, 2), true, false, false, false, true, false},
      {"SlotMachineFull", group<ItemSlotMachine>(5, 2, 6, 4, BoostPieces_Rocket), true, false, false, false,
       true, false},
      {"SlotMachineOpened", group<ItemSlotMachine>(5, 2, 6, 3, BoostPieces_Rocket), true, true, true, false,
       true, false},
      {"TeslaCoilClosed", group<ItemTeslaCoil>(3, 2, 3, 2, 4, 1), false, false, false, false, true, false},
      {"TeslaCoilOpened", group<ItemTeslaCoil>(3, 2, 3, 2, 4, 1), true, true, true, false, true, false,
       [](ItemBase& i) { static_cast<ItemTeslaCoil&>(i).setDoorOpen(true); }},
      {"TeslaCoilOpenedEmpty", group<ItemTeslaCoil>(3, 2, 3, 0, 4, 1), false, false, false, false, true,
       false, [](ItemBase& i) { static_cast<ItemTeslaCoil&>(i).setDoorOpen(true); }},
  };
}

// Asks each item the rule questions without hitting it, so the answers come from its kind and from
// the state set by the row.
TEST_F(BoardItemsTables, RuleHooks) {
  // The colour effect carries no piece colour of its own, while the line effect below carries
  // PiecesType_B. The two differ in effect type, which is what the Rc and Rl columns tell apart.
  const MatchRoundInfoDef colour(MatchType_Color, PiecesType_None, PiecesEffect_Color);
  const MatchRoundInfoDef line(MatchType_Horizontal, PiecesType_B, PiecesEffect_Horizontal);
  for (const HookCase& c : hookCases()) {
    SCOPED_TRACE(c.name);
    ItemArena arena;
    ItemBase* item = c.makeItem(arena);
    // Has to come before the first question, since a closed coil and an opened one answer
    // differently.
    if (c.before) c.before(*item);
    EXPECT_EQ(item->itemNeedEffectMatch(MatchType_Bomb), c.E);
    // For two bools != means exactly one is true. With teslaDiffers false this is just E; for the
    // metal tube's part, true != true gives false.
    EXPECT_EQ(item->itemNeedEffectMatch(MatchType_TeslaCoil), c.E != c.teslaDiffers);
    // The chain is always of PiecesType_C, and the potion rows rely on it: the part made with
    // PiecesType_C in third place answers true, and the one with PiecesType_E there answers false.
    EXPECT_EQ(item->itemNeedPiecesRoundMatch(PiecesType_C), c.P);
    EXPECT_EQ(item->itemNeedEffectRoundMatch(colour), c.Rc);
    EXPECT_EQ(item->itemNeedEffectRoundMatch(line), c.Rl);
    EXPECT_EQ(item->getBreakJamSpread(), c.J);
    // Asked of an item that has not been hit, so a false here comes from the kind, its level or
    // the state set by before.
    EXPECT_EQ(item->isFishFirstMatchTarget(), c.F);
    // Every kind files its row for lookups by kind and by element.
    const ItemKindTraits* row = ItemKindTraits::find(item->ItemType);
    // An assert and not an expect, because the next line reads through the pointer. A failure ends
    // the whole test, so the rows after it are not checked.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->itemType, item->ItemType);
    // Asks only that the element leads to some row, not that it is the same row as the one found
    // by kind.
    EXPECT_NE(ItemKindTraits::findByElement(item->ElementType()), nullptr);
  }
}

}  // namespace
}  // namespace MatchThree
