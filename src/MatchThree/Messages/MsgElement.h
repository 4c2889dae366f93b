/*
 * Tells the bus's receivers what the board elements have just done, with a separate message type
 * for each event. The poster fills a message through init and posts it; the receivers run at once,
 * and Reset then drops the borrowed pointers so that the reused object does not hold on to old
 * items or lists. Lists travel by address and stay the poster's. As one object serves every post
 * of its type, a receiver that posts the same type again would overwrite the payload still being
 * delivered. Classes with an empty body take their whole payload from a shared base and add only
 * the type.
 */
#pragma once

// Messages of the element mechanics. Type 54 is a plain MsgBase message made by MsgFactory; type 50 is a
// number only.

#include <utility>
#include <vector>

#include "MatchThree/Messages/MsgBase.h"
#include "MatchThree/Messages/MsgPayload.h"
#include "MatchThree/Messages/MsgShapes.h"

namespace MatchThree {

// The covered piece can still be read during the delivery but not after it, so a receiver copies
// what it needs from it before returning.
class MsgChocolateSpread final : public MsgOfType<Msg_ChocolateSpread> {
 public:
  void init(ItemBase* sourceItem, Pieces* beCoveredPieces, ItemBase* newChocolate) {
    // The parameters hide the fields of the same name. Without this-> the line would assign the
    // parameter to itself and leave the field null.
    this->sourceItem = sourceItem;
    this->beCoveredPieces = beCoveredPieces;
    this->newChocolate = newChocolate;
  }
  void Reset() override {
    sourceItem = newChocolate = nullptr;
    // Needs its own statement: the chain above yields an ItemBase*, which does not convert to
    // Pieces* by itself.
    beCoveredPieces = nullptr;
  }

  ItemBase* sourceItem = nullptr;
  Pieces* beCoveredPieces = nullptr;  // deleted right after the post
  ItemBase* newChocolate = nullptr;
};

// Carries a single item where the spread message has a source and a new one. Receivers tell the
// two events apart by the type number, not by looking for null fields.
class MsgChocolateGrow final : public MsgOfType<Msg_ChocolateGrow> {
 public:
  void init(ItemBase* itemChocolate) { this->itemChocolate = itemChocolate; }
  void Reset() override { itemChocolate = nullptr; }

  ItemBase* itemChocolate = nullptr;
};

// Has no covered piece, unlike MsgChocolateSpread, so a receiver learns only the source and the
// new item.
class MsgMarshmallowSpread final : public MsgOfType<Msg_MarshmallowSpread> {
 public:
  void init(ItemBase* sourceItem, ItemBase* newMarshmallow) {
    this->sourceItem = sourceItem;
    this->newMarshmallow = newMarshmallow;
  }
  void Reset() override { sourceItem = newMarshmallow = nullptr; }

  ItemBase* sourceItem = nullptr;
  ItemBase* newMarshmallow = nullptr;
};

class MsgMarshmallowGrow final : public MsgOfType<Msg_MarshmallowGrow> {
 public:
  void init(ItemBase* itemMarshmallow) { marshmallow = itemMarshmallow; }
  void Reset() override { marshmallow = nullptr; }

  ItemBase* marshmallow = nullptr;
};

class MsgItemMove final : public MsgOfType<Msg_ItemMove> {
 public:
  // Stores the address without copying, so the vector has to outlive the post. The const protects
  // the list, not the items it points to. An empty list arrives as a valid pointer to a vector of
  // size 0, which is different from null.
  void init(const std::vector<ItemBase*>* needMoveItemList) { this->needMoveItemList = needMoveItemList; }
  void Reset() override { needMoveItemList = nullptr; }

  const std::vector<ItemBase*>* needMoveItemList = nullptr;
};

// One post covers the whole list, so a receiver loops over it rather than waiting for a message
// per flyer.
class MsgItemFlyJump final : public MsgOfType<Msg_ItemFlyJump> {
 public:
  void init(const std::vector<ItemFly*>* flyJumpList) { this->flyJumpList = flyJumpList; }
  void Reset() override { flyJumpList = nullptr; }

  const std::vector<ItemFly*>* flyJumpList = nullptr;
};

class MsgItemFlyBreakDown final : public MsgOfType<Msg_ItemFlyBreakDown> {
 public:
  // A null newCreateFly is an ordinary outcome and not an unfilled message, so receivers test it
  // before use.
  void init(ItemFly* breakDownFly, ItemFly* newCreateFly) {
    this->breakDownFly = breakDownFly;
    this->newCreateFly = newCreateFly;
  }
  void Reset() override { breakDownFly = newCreateFly = nullptr; }

  ItemFly* breakDownFly = nullptr;
  ItemFly* newCreateFly = nullptr;  // null when no free cell was found
};

class MsgItemEggMatch final : public MsgOfType<Msg_ItemEggMatch> {
 public:
  void init(ItemEgg* itemEgg, int32_t level) {
    this->itemEgg = itemEgg;
    this->level = level;
  }
  // The level stays, as it refers to nothing. After init(egg, 2) and a post, itemEgg is null and
  // level still reads 2 until the next init.
  void Reset() override { itemEgg = nullptr; }

  ItemEgg* itemEgg = nullptr;
  int32_t level = 0;
};

class MsgItemEggBrood final : public MsgOfType<Msg_ItemEggBrood> {
 public:
  void init(ItemEgg* itemEgg, const std::vector<Pieces*>* replaceList) {
    this->itemEgg = itemEgg;
    this->replaceList = replaceList;
  }
  void Reset() override {
    itemEgg = nullptr;
    // Only the address is dropped. The poster's vector keeps its entries and can be used again
    // after the post.
    replaceList = nullptr;
  }

  ItemEgg* itemEgg = nullptr;
  const std::vector<Pieces*>* replaceList = nullptr;
};

// The type number is Msg_ItemCollectionCreate, although the class name has no "Item" in it.
// Receivers see the number first, so that is the name to look for in their code.
class MsgCollectionCreate final : public MsgOfType<Msg_ItemCollectionCreate, MsgItemAndItemList> {};

class MsgItemTransBoard final : public MsgOfType<Msg_ItemTransBoard> {
 public:
  // Both boards have the same pointer type, so swapping them would compile and report the transfer
  // in the opposite direction.
  void init(ItemTransBoard* fromTransBoard, ItemTransBoard* toTransBoard,
            const std::vector<ItemBase*>* transItemList) {
    this->fromTransBoard = fromTransBoard;
    this->toTransBoard = toTransBoard;
    this->transItemList = transItemList;
  }
  void Reset() override {
    fromTransBoard = toTransBoard = nullptr;
    transItemList = nullptr;
  }

  ItemTransBoard* fromTransBoard = nullptr;
  ItemTransBoard* toTransBoard = nullptr;
  const std::vector<ItemBase*>* transItemList = nullptr;
};

// The two payloads differ in static type: receivers can use realityJellyCake as an ItemJellyCake
// directly, but see the others only as ItemMultiLink.
class MsgJellyCakeBombStart final : public MsgOfType<Msg_JellyCakeBombStart> {
 public:
  void init(ItemJellyCake* realityJellyCake, const std::vector<ItemMultiLink*>* otherJellyCakeList) {
    this->realityJellyCake = realityJellyCake;
    this->otherJellyCakeList = otherJellyCakeList;
  }
  void Reset() override {
    realityJellyCake = nullptr;
    otherJellyCakeList = nullptr;
  }

  ItemJellyCake* realityJellyCake = nullptr;
  const std::vector<ItemMultiLink*>* otherJellyCakeList = nullptr;
};

// Laid out like MsgJellyCakeBombStart but not interchangeable with it. A receiver casts according
// to the type number, and the wrong class would make it read an ItemJellyBomb as an ItemJellyCake.
class MsgJellyBombBombStart final : public MsgOfType<Msg_JellyBombBombStart> {
 public:
  void init(ItemJellyBomb* realityJellyBomb, const std::vector<ItemMultiLink*>* otherJellyBombList) {
    this->realityJellyBomb = realityJellyBomb;
    this->otherJellyBombList = otherJellyBombList;
  }
  void Reset() override {
    realityJellyBomb = nullptr;
    otherJellyBombList = nullptr;
  }

  ItemJellyBomb* realityJellyBomb = nullptr;
  const std::vector<ItemMultiLink*>* otherJellyBombList = nullptr;
};

class MsgDynamiteBoxBombStart final : public MsgOfType<Msg_DynamiteBoxBombStart, MsgItemOnly> {};

class MsgMagicStoneBombStart final : public MsgOfType<Msg_MagicStoneBombStart> {
 public:
  void init(ItemMagicStone* magicStone, const std::vector<CoordinateInt>* willMatchList) {
    this->magicStone = magicStone;
    // The list holds cells and not items, so a receiver that copies the vector can go on using it
    // after the call without depending on the life of an item.
    this->willMatchList = willMatchList;
  }
  void Reset() override {
    magicStone = nullptr;
    willMatchList = nullptr;
  }

  ItemMagicStone* magicStone = nullptr;
  const std::vector<CoordinateInt>* willMatchList = nullptr;
};

class MsgMagicBoxStrikeMatch final : public MsgOfType<Msg_MagicBoxStrikeMatch> {
 public:
  // Each struck cell with the id of the item struck there, 0 when none.
  using TargetList = std::vector<std::pair<CoordinateInt, uint64_t>>;

  // An entry of ((3, 4), 0) is a strike on a cell that had no item. Because items are named by id
  // and not by pointer, a copied entry stays meaningful even when the struck item is gone.
  void init(ItemMagicBox* magicBox, const TargetList* targetPosList) {
    this->magicBox = magicBox;
    this->targetPosList = targetPosList;
  }
  void Reset() override {
    magicBox = nullptr;
    targetPosList = nullptr;
  }

  ItemMagicBox* magicBox = nullptr;
  const TargetList* targetPosList = nullptr;
};

class MsgCreateJam final : public MsgOfType<Msg_CreateJam> {
 public:
  void init(const std::vector<ItemJam*>* newCreateJamList) { this->newCreateJamList = newCreateJamList; }
  void Reset() override { newCreateJamList = nullptr; }

  const std::vector<ItemJam*>* newCreateJamList = nullptr;
};

// Posted as Msg_RocketShellLuanch: the type's name and the class's name differ in word order, and
// the spelling is the same in both.
class MsgStrikeLuanchRocketShell final : public MsgOfType<Msg_RocketShellLuanch> {
 public:
  void init(ItemRocketShell* rocketShell) { this->rocketShell = rocketShell; }
  void Reset() override { rocketShell = nullptr; }

  ItemRocketShell* rocketShell = nullptr;
};

class MsgBlackCandyMatch final : public MsgOfType<Msg_BlackCandyMatch> {
 public:
  void init(const std::vector<ItemBlackCandy*>* blackCandyMatchList) {
    this->blackCandyMatchList = blackCandyMatchList;
  }
  void Reset() override { blackCandyMatchList = nullptr; }

  const std::vector<ItemBlackCandy*>* blackCandyMatchList = nullptr;
};

class MsgLampAutoUpgrade final : public MsgOfType<Msg_LampAutoUpgrade> {
 public:
  // The parameter and the field have different names here, so no this-> is needed. Renaming either
  // to match the other would make it necessary.
  void init(const std::vector<ItemLamp*>* lampList) { itemLampUpgradeList = lampList; }
  void Reset() override { itemLampUpgradeList = nullptr; }

  const std::vector<ItemLamp*>* itemLampUpgradeList = nullptr;
};

class MsgMushroomWholeMatch final : public MsgOfType<Msg_MushroomWholeMatch> {
 public:
  void init(const std::vector<ItemMushroom*>* mushroomList) { itemMushroomList = mushroomList; }
  void Reset() override { itemMushroomList = nullptr; }

  const std::vector<ItemMushroom*>* itemMushroomList = nullptr;
};

// Has no Reset of its own, so MsgBase's runs and empties only CommonData. Both numbers stay until
// the next init. Being floats, they can carry a fraction such as 2.5.
class MsgBalloonBombMatch final : public MsgOfType<Msg_BalloonBombMatch> {
 public:
  void init(float posX, float posY) {
    this->posX = posX;
    this->posY = posY;
  }

  float posX = 0.0f;
  float posY = 0.0f;
};

class MsgCatAppear final : public MsgOfType<Msg_CatAppear> {
 public:
  void init(ItemCat* itemCat, ItemCatNest* itemCatNest) {
    this->itemCat = itemCat;
    this->itemCatNest = itemCatNest;
  }

  ItemCat* itemCat = nullptr;
  ItemCatNest* itemCatNest = nullptr;
};

// These three share one payload shape but remain separate classes, so each keeps its own type
// number and receivers can tell the events apart.
class MsgMailBoxClose final : public MsgOfType<Msg_MailBoxClose, MsgItemList> {};
class MsgDogFoodEliminate final : public MsgOfType<Msg_DogFoodEliminate, MsgItemList> {};
class MsgUFOLauncherEliminate final : public MsgOfType<Msg_UFOLauncherEliminate, MsgItemList> {};

class MsgCupHolderBroken final : public MsgOfType<Msg_CupHolderBroken> {
 public:
  // Names a group and not an item, so there is no pointer to drop. After init(4) and a post,
  // groupID still reads 4 until the next init.
  void init(int32_t groupID) { this->groupID = groupID; }

  int32_t groupID = 0;
};

class MsgIceCrusherWork final : public MsgOfType<Msg_IceCrusherWork> {
 public:
  void init(ItemIceCrusher* itemIceCrusher) { this->itemIceCrusher = itemIceCrusher; }
  void Reset() override { itemIceCrusher = nullptr; }

  ItemIceCrusher* itemIceCrusher = nullptr;
};

class MsgMetalTubeWork final : public MsgOfType<Msg_MetalTubeWork> {
 public:
  void init(ItemMetalTube* itemMetalTube) { this->itemMetalTube = itemMetalTube; }
  void Reset() override { itemMetalTube = nullptr; }

  ItemMetalTube* itemMetalTube = nullptr;
};

class MsgDropCollectOccur final : public MsgOfType<Msg_DropCollectOccur> {
 public:
  void init(ItemCollectionHole* itemCollectionHole) { this->itemCollectionHole = itemCollectionHole; }
  void Reset() override { itemCollectionHole = nullptr; }

  ItemCollectionHole* itemCollectionHole = nullptr;
};

// Each of these four reports its items as one list in a single post, and the poster keeps that
// list alive until the post returns.
class MsgGopherAutoUpgrade final : public MsgOfType<Msg_GopherAutoUpgrade, MsgItemList> {};
class MsgLanternAutoUpgrade final : public MsgOfType<Msg_LanternAutoUpgrade, MsgItemList> {};
class MsgBowtieAutoChange final : public MsgOfType<Msg_BowtieAutoChange, MsgItemList> {};
class MsgSlotMachineAutoChange final : public MsgOfType<Msg_SlotMachineAutoChange, MsgItemList> {};

// A broken obstacle whose effect now takes place; only the list is emptied by Reset.
class MsgItemBreakOver final : public MsgOfType<Msg_ItemBreakOver, MsgItemList> {
 public:
  // Hides any inherited init, so a poster cannot give the list without also giving the kind and
  // the id. The broken item is named by id, which a receiver can keep without holding a pointer to
  // it.
  void init(MyElement eleType, uint64_t breakItemId, const std::vector<ItemBase*>* itemList) {
    elementType = eleType;
    this->breakItemId = breakItemId;
    this->itemList = itemList;
  }

  MyElement elementType = Ele_None;
  uint64_t breakItemId = 0;
};

// In the classes below, the base decides what init takes and what receivers read. Changing a base
// therefore means changing the poster and every receiver of that type together.
class MsgBushBreak final : public MsgOfType<Msg_BushBreak, MsgPosAndItemList> {};
class MsgFlowerPotBreak final : public MsgOfType<Msg_FlowerPotBreak, MsgItemAndItemList> {};
class MsgButterPotBreak final : public MsgOfType<Msg_ButterPotBreak, MsgItemAndItemList> {};
class MsgSeedBoxSpread final : public MsgOfType<Msg_SeedBoxSpread, MsgItemAndItemList> {};
class MsgSeedBoxClose final : public MsgOfType<Msg_SeedBoxClose, MsgItemList> {};
class MsgCauldronSpread final : public MsgOfType<Msg_CauldronSpread, MsgItemAndItemList> {};
class MsgCauldronClose final : public MsgOfType<Msg_CauldronClose, MsgItemList> {};
class MsgMagicHatSpread final : public MsgOfType<Msg_MagicHatSpread, MsgItemAndItemList> {};
class MsgMagicHatClose final : public MsgOfType<Msg_MagicHatClose, MsgItemList> {};
class MsgGemPouchBreak final : public MsgOfType<Msg_GemPouchBreak, MsgPosAndItem> {};
class MsgLightBulbChangeColor final : public MsgOfType<Msg_LightBulbChangeColor, MsgItemList> {};
class MsgPenguinCreate final : public MsgOfType<Msg_PenguinCreate, MsgItemAndItemList> {};
class MsgFrogJump final : public MsgOfType<Msg_FrogJump, MsgItemList> {};
class MsgGummyMakerSpread final : public MsgOfType<Msg_GummyMakerSpread, MsgItemAndItemList> {};
class MsgGummyPackageSpread final : public MsgOfType<Msg_GummyPackageSpread, MsgItemAndItemList> {};
class MsgSlotMachineSpread final : public MsgOfType<Msg_SlotMachineSpread, MsgItemAndItemList> {};
class MsgCandyCaneMachineSpread final : public MsgOfType<Msg_CandyCaneMachineSpread, MsgItemAndItemList> {};
class MsgNewMushroomSpread final : public MsgOfType<Msg_NewMushroomSpread, MsgItemAndItemList> {};

class MsgMagnetAttractMove final : public MsgOfType<Msg_MagnetAttractMove> {
 public:
  void init(ItemMagnet* itemMagnet, CoordinateInt targetPos, DirectionTypeEnum targetDirectionType) {
    this->itemMagnet = itemMagnet;
    // Stored by value, so the poster's own variable may change or go away without affecting the
    // message.
    this->targetPos = targetPos;
    this->targetDirectionType = targetDirectionType;
  }
  // The cell and the direction stay after the post.
  void Reset() override { itemMagnet = nullptr; }

  ItemMagnet* itemMagnet = nullptr;
  CoordinateInt targetPos{};
  DirectionTypeEnum targetDirectionType = Direction_None;
};

class MsgConveyorBeltJamBroken final : public MsgOfType<Msg_ConveyorBeltJamBroken> {
 public:
  void init(int32_t groupID) { this->groupID = groupID; }
  // Goes back to the initial value, unlike the group in MsgCupHolderBroken, so a receiver has to
  // read it during the call.
  void Reset() override { groupID = 0; }

  int32_t groupID = 0;
};

class MsgConveyorBeltJamRun final : public MsgOfType<Msg_ConveyorBeltJamRun> {
 public:
  // The order of the first two arguments gives the direction of travel. They share a type, so the
  // compiler would not notice a swap.
  void init(ItemConveyorBeltJam* fromConveyorBeltJam, ItemConveyorBeltJam* toConveyorBeltJam,
            ItemBase* conveyItem) {
    this->fromConveyorBeltJam = fromConveyorBeltJam;
    this->toConveyorBeltJam = toConveyorBeltJam;
    this->conveyItem = conveyItem;
  }
  void Reset() override {
    fromConveyorBeltJam = toConveyorBeltJam = nullptr;
    conveyItem = nullptr;
  }

  ItemConveyorBeltJam* fromConveyorBeltJam = nullptr;
  ItemConveyorBeltJam* toConveyorBeltJam = nullptr;
  ItemBase* conveyItem = nullptr;
};

class MsgFireworksLaunch final : public MsgOfType<Msg_FireworksLaunch> {
 public:
  void init(ItemBase* launchItem, int32_t remainingLaunchCount, const FishFlyInfo& flyInfo) {
    this->launchItem = launchItem;
    // With one launch done the poster passes 2, and with three done it passes 0, which means none
    // is left.
    this->remainingLaunchCount = remainingLaunchCount;
    // Copies the whole record, so the argument may be a temporary. Later changes to the poster's
    // record do not show in the message.
    this->flyInfo = flyInfo;
  }
  // Everything goes back to its initial value, the flyer included.
  void Reset() override {
    launchItem = nullptr;
    remainingLaunchCount = 0;
    flyInfo.reset();
  }

  ItemBase* launchItem = nullptr;
  int32_t remainingLaunchCount = 0;  // 3 minus the launches done so far
  FishFlyInfo flyInfo{};
};

class MsgTeslaCoilConnect final : public MsgOfType<Msg_TeslaCoilConnect> {
 public:
  // The flag has no default, so each poster has to say whether the link is new or made again.
  void init(ItemTeslaCoil* rootTeslaCoil, ItemBase* sourceItem, ItemBase* targetItem, bool immediately) {
    this->rootTeslaCoil = rootTeslaCoil;
    this->sourceItem = sourceItem;
    this->targetItem = targetItem;
    this->immediately = immediately;
  }
  void Reset() override {
    rootTeslaCoil = nullptr;
    // The flag is left as it was: after a post with true it still reads true beside three null
    // pointers. The next init overwrites it.
    sourceItem = targetItem = nullptr;
  }

  ItemTeslaCoil* rootTeslaCoil = nullptr;
  ItemBase* sourceItem = nullptr;
  ItemBase* targetItem = nullptr;
  // True when a link is made again because an item of the chain was replaced or removed.
  bool immediately = false;
};

class MsgTeslaCoilDisconnect final : public MsgOfType<Msg_TeslaCoilDisconnect> {
 public:
  // Takes the same three parts in the same order as MsgTeslaCoilConnect, so a receiver can find
  // what it set up for that link. There is no flag here.
  void init(ItemTeslaCoil* rootTeslaCoil, ItemBase* sourceItem, ItemBase* targetItem) {
    this->rootTeslaCoil = rootTeslaCoil;
    this->sourceItem = sourceItem;
    this->targetItem = targetItem;
  }
  void Reset() override {
    rootTeslaCoil = nullptr;
    sourceItem = targetItem = nullptr;
  }

  ItemTeslaCoil* rootTeslaCoil = nullptr;
  ItemBase* sourceItem = nullptr;
  ItemBase* targetItem = nullptr;
};

class MsgTeslaCoilBlast final : public MsgOfType<Msg_TeslaCoilBlast, MsgItemOnly> {};

class MsgCandyCaneShorten final : public MsgOfType<Msg_CandyCaneShorten> {
 public:
  // The root comes first and the broken one second. Both have the same type, so only the order
  // tells them apart.
  void init(ItemCandyCane* rootCandyCane, ItemCandyCane* brokenCandyCane) {
    this->rootCandyCane = rootCandyCane;
    this->brokenCandyCane = brokenCandyCane;
  }
  void Reset() override { rootCandyCane = brokenCandyCane = nullptr; }

  ItemCandyCane* rootCandyCane = nullptr;
  ItemCandyCane* brokenCandyCane = nullptr;
};

}  // namespace MatchThree
