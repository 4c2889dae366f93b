/*
 * Hands out message objects from static slots, so that building a message allocates its object on
 * the first use only. One table of classes drives the slot declarations, the builders and the test
 * reset, so a new row, with its class's header included, gets all three at once. A builder passes
 * its arguments through build to the class's init and returns a bare pointer, on which the poster
 * may set further fields before posting. Because a slot holds one object, a second build of a type
 * rewrites the message that earlier callers still point to.
 */
#pragma once

#include <memory>
#include <utility>

#include "MatchThree/Messages/MsgBase.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Messages/MsgFlow.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Messages/MsgShapes.h"
#include "MatchThree/Messages/MsgSkill.h"

namespace MatchThree {

// Every message class with its object's field name (s_Msg + event) and its builder, in type order.
#define M3_MSG_CLASS_TABLE(X)                                                                             \
  X(MsgSwapPieces, SwapPieces, NewMsgSwapPieces)                                                          \
  X(MsgNormalMatchChain, NormalMatchChain, NewMsgNormalMatchChain)                                        \
  X(MsgItemDrop, PiecesDrop, NewMsgItemDrop)                                                              \
  X(MsgPiecesMatch, PiecesMatch, NewMsgPiecesMatch)                                                       \
  X(MsgFishStartFly, FishStartFly, NewMsgFishStartFly)                                                    \
  X(MsgFishChangeGoal, FishChangeGoal, NewMsgFishChangeGoal)                                              \
  X(MsgFishGoalChangePos, FishGoalChangePos, NewMsgFishGoalChangePos)                                     \
  X(MsgFishExplode, FishExplode, NewMsgFishExplode)                                                       \
  X(MsgHorizontalMatch, HorizontalMatch, NewMsgHorizontalMatch)                                           \
  X(MsgVerticalMatch, VerticalMatch, NewMsgVerticalMatch)                                                 \
  X(MsgBombMatch, BombMatch, NewMsgBombMatch)                                                             \
  X(MsgColorMatch, ColorMatch, NewMsgColorMatch)                                                          \
  X(MsgColorMatchInProcess, ColorMatchInProcess, NewMsgColorMatchInProcess)                               \
  X(MsgColorMatchEnd, ColorMatchEnd, NewMsgColorMatchEnd)                                                 \
  X(MsgColorMatchLaunch, ColorMatchLaunch, NewMsgColorMatchLaunch)                                        \
  X(MsgColorMatchJoinEmit, ColorMatchJoinEmit, NewMsgColorMatchJoinEmit)                                  \
  X(MsgColorMatchJoinReach, ColorMatchJoinReach, NewMsgColorMatchJoinReach)                               \
  X(MsgColorMatchJoinOver, ColorMatchJoinOver, NewMsgColorMatchJoinOver)                                  \
  X(MsgColorMatchOver, ColorMatchOver, NewMsgColorMatchOver)                                              \
  X(MsgLineWithLineMatch, LineWithLineMatch, NewMsgLineWithLineMatch)                                     \
  X(MsgFishWithLineMatch, FishWithLineMatch, NewMsgFishWithLineMatch)                                     \
  X(MsgFishWithFishMatch, FishWithFishMatch, NewMsgFishWithFishMatch)                                     \
  X(MsgFishWithBombMatch, FishWithBombMatch, NewMsgFishWithBombMatch)                                     \
  X(MsgBombWithLineMatch, BombWithLineMatch, NewMsgBombWithLineMatch)                                     \
  X(MsgBombWithBombMatch, BombWithBombMatch, NewMsgBombWithBombMatch)                                     \
  X(MsgColorWithNormalEffectMatch, ColorWithNormalEffectMatch, NewMsgColorWithNormalEffectMatch)          \
  X(MsgColorWithNormalEffectMatchInProcess, ColorWithNormalEffectMatchInProcess,                          \
    NewMsgColorWithNormalEffectMatchInProcess)                                                            \
  X(MsgColorWithEffectMatchLaunch, ColorWithEffectMatchLaunch, NewMsgColorWithEffectMatchLaunch)          \
  X(MsgColorWithEffectMatchJoinEmit, ColorWithEffectMatchJoinEmit, NewMsgColorWithEffectMatchJoinEmit)    \
  X(MsgColorWithEffectMatchJoinReach, ColorWithEffectMatchJoinReach, NewMsgColorWithEffectMatchJoinReach) \
  X(MsgColorWithEffectMatchJoinOver, ColorWithEffectMatchJoinOver, NewMsgColorWithEffectMatchJoinOver)    \
  X(MsgColorWithEffectMatchOver, ColorWithEffectMatchOver, NewMsgColorWithEffectMatchOver)                \
  X(MsgColorWithColorMatch, ColorWithColorMatch, NewMsgColorWithColorMatch)                               \
  X(MsgItemMatch, ItemMatch, NewMsgItemMatch)                                                             \
  X(MsgStepToEffect, StepToEffect, NewMsgStepToEffect)                                                    \
  X(MsgChameleonEffect, ChameleonEffect, NewMsgChameleonEffect)                                           \
  X(MsgShuffle, Shuffle, NewMsgShuffle)                                                                   \
  X(MsgRandomChangeToEffectPieces, RandomChangeToEffectPieces, NewMsgRandomChangeToEffectPieces)          \
  X(MsgScoreUpdate, ScoreUpdate, NewMsgScoreUpdate)                                                       \
  X(MsgMissionUpdate, MissionUpdate, NewMsgMissionUpdate)                                                 \
  X(MsgStatisticUpdate, StatisticUpdate, NewMsgStatisticUpdate)                                           \
  X(MsgChocolateSpread, ChocolateSpread, NewMsgChocolateSpread)                                           \
  X(MsgChocolateGrow, ChocolateGrow, NewMsgChocolateGrow)                                                 \
  X(MsgMarshmallowSpread, MarshmallowSpread, NewMsgMarshmallowSpread)                                     \
  X(MsgMarshmallowGrow, MarshmallowGrow, NewMsgMarshmallowGrow)                                           \
  X(MsgItemMove, ItemMove, NewMsgItemMove)                                                                \
  X(MsgItemFlyJump, ItemFlyJump, NewMsgItemFlyJump)                                                       \
  X(MsgItemFlyBreakDown, ItemFlyBreakDown, NewMsgItemFlyBreakDown)                                        \
  X(MsgItemEggMatch, ItemEggMatch, NewMsgItemEggMatch)                                                    \
  X(MsgItemEggBrood, ItemEggBrood, NewMsgItemEggBrood)                                                    \
  X(MsgCollectionCreate, ItemCollectionCreate, NewMsgItemCollectionCreate)                                \
  X(MsgItemTransBoard, ItemTransBoard, NewMsgItemTransBoard)                                              \
  X(MsgGiftPiecesMatch, GiftPiecesMatch, NewMsgGiftPiecesMatch)                                           \
  X(MsgJellyCakeBombStart, JellyCakeBombStart, NewMsgJellyCakeBombStart)                                  \
  X(MsgJellyBombBombStart, JellyBombBombStart, NewMsgJellyBombBombStart)                                  \
  X(MsgDynamiteBoxBombStart, DynamiteBoxBombStart, NewMsgDynamiteBoxBombStart)                            \
  X(MsgMagicStoneBombStart, MagicStoneBombStart, NewMsgMagicStoneBombStart)                               \
  X(MsgMagicBoxStrikeMatch, MagicBoxStrikeMatch, NewMsgMagicBoxStrikeMatch)                               \
  X(MsgCreateJam, CreateJam, NewMsgCreateJam)                                                             \
  X(MsgSkillVineHandle, SkillVineHandle, NewMsgSkillVineHandle)                                           \
  X(MsgSkillSnowUpgrade, SkillSnowUpgradeHandle, NewMsgSkillSnowUpgrade)                                  \
  X(MsgSkillChocolateCreate, SkillChocolateCreateHandle, NewMsgSkillChocolateCreate)                      \
  X(MsgSkillColourStoneCreate, SkillColourStoneCreatedHandle, NewMsgSkillColourStoneCreate)               \
  X(MsgSkillMushroomUpgrade, SkillMushroomUpgradeHandle, NewMsgSkillMushroomUpgrade)                      \
  X(MsgSkillHardStoneUpgrade, SkillHardStoneUpgradeHandle, NewMsgSkillHardStoneUpgrade)                   \
  X(MsgSkillCollectionSwap, SkillCollectionSwap, NewMsgSkillCollectionSwap)                               \
  X(MsgSkillIceBrickUpgrade, SkillIceBrickUpgradeHandle, NewMsgSkillIceBrickUpgrade)                      \
  X(MsgSkillHoneyUpgrade, SkillHoneyUpgradeHandle, NewMsgSkillHoneyUpgrade)                               \
  X(MsgSkillStealPieces, SkillStealPieces, NewMsgSkillStealPieces)                                        \
  X(MsgSkillRepairFence, SkillRepairFence, NewMsgSkillRepairFence)                                        \
  X(MsgSkillFreezeEgg, SkillFreezeEgg, NewMsgSkillFreezeEgg)                                              \
  X(MsgRestoreFreezeEgg, RestoreFreezeEgg, NewMsgRestoreFreezeEgg)                                        \
  X(MsgSkillLampUpgrade, SkillLampUpgradeHandle, NewMsgSkillLampUpgrade)                                  \
  X(MsgSkillJamWipeOff, SkillJamWipeOffHandle, NewMsgSkillJamWipeOff)                                     \
  X(MsgSkillCreateHorVerEffect, SkillCreateHorVerEffect, NewMsgSkillCreateHorVerEffect)                   \
  X(MsgSkillCreateBombEffect, SkillCreateBombEffect, NewMsgSkillCreateBombEffect)                         \
  X(MsgSkillCreateColorEffect, SkillCreateColorEffect, NewMsgSkillCreateColorEffect)                      \
  X(MsgSkillCreateBombLineEffect, SkillCreateBombLineEffect, NewMsgSkillCreateBombLineEffect)             \
  X(MsgSkillCreateFishEffect, SkillCreateFishEffect, NewMsgSkillCreateFishEffect)                         \
  X(MsgUpdateSkillProgress, UpdateSkillProgress, NewMsgUpdateSkillProgress)                               \
  X(MsgStrikeLuanchRocketShell, RocketShellLuanch, NewMsgStrikeLuanchRocketShell)                         \
  X(MsgBlackCandyMatch, BlackCandyMatch, NewMsgBlackCandyMatch)                                           \
  X(MsgLampAutoUpgrade, LampAutoUpgrade, NewMsgLampAutoUpgrade)                                           \
  X(MsgMushroomWholeMatch, MushroomWholeMatch, NewMsgMushroomWholeMatch)                                  \
  X(MsgBalloonBombMatch, BalloonBombMatch, NewMsgBalloonBombMatch)                                        \
  X(MsgSwapTipsInfo, SwapTipsInfo, NewMsgSwapTipsInfo)                                                    \
  X(MsgMoveLineTipsInfo, MoveLineTipsInfo, NewMsgMoveLineTipsInfo)                                        \
  X(MsgEncourageMatchCombo, EncourageMatchCombo, NewMsgEncourageMatchCombo)                               \
  X(MsgGameStateChange, GameStateChange, NewMsgGameStateChange)                                           \
  X(MsgGameOver, GameOver, NewMsgGameOver)                                                                \
  X(MsgMatchPosHighLight, MatchPosHighLight, NewMsgMatchPosHighLight)                                     \
  X(MsgPiecesSwapBeObstruct, PiecesSwapBeObstruct, NewMsgPiecesSwapBeObstruct)                            \
  X(MsgStepConsume, StepConsume, NewMsgStepConsume)                                                       \
  X(MsgLineMatchBroken, LineMatchBroken, NewMsgLineMatchBroken)                                           \
  X(MsgChessboardFocusChange, ChessboardFocusChange, NewMsgChessboardFocusChange)                         \
  X(MsgCatAppear, CatAppear, NewMsgCatAppear)                                                             \
  X(MsgMailBoxClose, MailBoxClose, NewMsgMailBoxClose)                                                    \
  X(MsgDogFoodEliminate, DogFoodEliminate, NewMsgDogFoodEliminate)                                        \
  X(MsgUFOLauncherEliminate, UFOLauncherEliminate, NewMsgUFOLauncherEliminate)                            \
  X(MsgCupHolderBroken, CupHolderBroken, NewMsgCupHolderBroken)                                           \
  X(MsgIceCrusherWork, IceCrusherWork, NewMsgIceCrusherWork)                                              \
  X(MsgMetalTubeWork, MetalTubeWork, NewMsgMetalTubeWork)                                                 \
  X(MsgTransmitStart, TransmitStart, NewMsgTransmitStart)                                                 \
  X(MsgDropCollectOccur, DropCollectOccur, NewMsgDropCollectOccur)                                        \
  X(MsgGopherAutoUpgrade, GopherAutoUpgrade, NewMsgGopherAutoUpgrade)                                     \
  X(MsgLanternAutoUpgrade, LanternAutoUpgrade, NewMsgLanternAutoUpgrade)                                  \
  X(MsgBowtieAutoChange, BowtieAutoChange, NewMsgBowtieAutoChange)                                        \
  X(MsgSlotMachineAutoChange, SlotMachineAutoChange, NewMsgSlotMachineAutoChange)                         \
  X(MsgItemBreakOver, ItemBreakOver, NewMsgItemBreakOver)                                                 \
  X(MsgBushBreak, BushBreak, NewMsgBushBreak)                                                             \
  X(MsgFlowerPotBreak, FlowerPotBreak, NewMsgFlowerPotBreak)                                              \
  X(MsgButterPotBreak, ButterPotBreak, NewMsgButterPotBreak)                                              \
  X(MsgSeedBoxSpread, SeedBoxSpread, NewMsgSeedBoxSpread)                                                 \
  X(MsgSeedBoxClose, SeedBoxClose, NewMsgSeedBoxClose)                                                    \
  X(MsgCauldronSpread, CauldronSpread, NewMsgCauldronSpread)                                              \
  X(MsgCauldronClose, CauldronClose, NewMsgCauldronClose)                                                 \
  X(MsgMagicHatSpread, MagicHatSpread, NewMsgMagicHatSpread)                                              \
  X(MsgMagicHatClose, MagicHatClose, NewMsgMagicHatClose)                                                 \
  X(MsgGemPouchBreak, GemPouchBreak, NewMsgGemPouchBreak)                                                 \
  X(MsgLightBulbChangeColor, LightBulbChangeColor, NewMsgLightBulbChangeColor)                            \
  X(MsgPenguinCreate, PenguinCreate, NewMsgPenguinCreate)                                                 \
  X(MsgFrogJump, FrogJump, NewMsgFrogJump)                                                                \
  X(MsgGummyMakerSpread, GummyMakerSpread, NewMsgGummyMakerSpread)                                        \
  X(MsgGummyPackageSpread, GummyPackageSpread, NewMsgGummyPackageSpread)                                  \
  X(MsgSlotMachineSpread, SlotMachineSpread, NewMsgSlotMachineSpread)                                     \
  X(MsgCandyCaneMachineSpread, CandyCaneMachineSpread, NewMsgCandyCaneMachineSpread)                      \
  X(MsgNewMushroomSpread, NewMushroomSpread, NewMsgNewMushroomSpread)                                     \
  X(MsgMagnetAttractMove, MagnetAttractMove, NewMsgMagnetAttractMove)                                     \
  X(MsgConveyorBeltJamBroken, ConveyorBeltJamBroken, NewMsgConveyorBeltJamBroken)                         \
  X(MsgConveyorBeltJamRun, ConveyorBeltJamRun, NewMsgConveyorBeltJamRun)                                  \
  X(MsgFireworksLaunch, FireworksLaunch, NewMsgFireworksLaunch)                                           \
  X(MsgTeslaCoilConnect, TeslaCoilConnect, NewMsgTeslaCoilConnect)                                        \
  X(MsgTeslaCoilDisconnect, TeslaCoilDisconnect, NewMsgTeslaCoilDisconnect)                               \
  X(MsgTeslaCoilBlast, TeslaCoilBlast, NewMsgTeslaCoilBlast)                                              \
  X(MsgCandyCaneShorten, CandyCaneShorten, NewMsgCandyCaneShorten)                                        \
  X(MsgProfitItemTakeEffect, ProfitItemTakeEffect, NewMsgProfitItemTakeEffect)                            \
  X(MsgCustomMarkCollect, CustomMarkCollect, NewMsgCustomMarkCollect)

// Owns one reusable message object per type, made by its builder on first use and kept for the rest of
// the process. A later build refills the same object: the builder's fields are written again, every
// other field keeps what the last post's Reset left in it.
class MsgFactory {
 public:
// Expands one table row into a public slot and its builder. The slot is named after Event, not
// Class, and the two can differ: the MsgItemDrop row gives s_MsgPiecesDrop with builder
// NewMsgItemDrop. Event and Builder must therefore be unique across the table, and Event must not
// match one of the plain slots below. Arguments are deduced before init sees them, so a null
// pointer has to be passed as nullptr, since a literal 0 arrives as an int, and a braced list
// cannot be deduced at all.
#define M3_MSG_DECLARE_BUILDER(Class, Event, Builder)        \
  static inline std::unique_ptr<Class> s_Msg##Event;         \
  /* Takes exactly the parameters of Class::init. */         \
  template <class... Args>                                   \
  static Class* Builder(Args&&... args) {                    \
    return build(s_Msg##Event, std::forward<Args>(args)...); \
  }
  // For the row of MsgStepConsume this yields s_MsgStepConsume and NewMsgStepConsume. Calling
  // NewMsgStepConsume(1, 6, 19) runs init(1, 6, 19) on the slot's object, giving consumeStep 1,
  // totalConsumeStep 6 and remainStep 19. A following NewMsgStepConsume(1, 7, 18) returns the same
  // pointer, so a caller that kept the first result now reads 18 through it. The table macro stays
  // defined after this point because resetForTests expands it again. The slots are inline, so the
  // whole program shares one set however many sources include this header.
  M3_MSG_CLASS_TABLE(M3_MSG_DECLARE_BUILDER)
#undef M3_MSG_DECLARE_BUILDER

  // The plain messages. NewMsgBase's one object is shared by every type built through it.
  static MsgBase* NewMsgBase(MsgDispatchType msgType, uint64_t id);
  // Unlike the other builders, this one does not write to an object that already exists. Its type
  // is fixed and it takes no id, so there is nothing to refill. Anything changed through the
  // returned pointer is not put back by a later call.
  static MsgBase* NewMsgChessBoardWillChange();
  // The id is wrapped in an optional on its way to buildPlain, so an id of 0 still counts as a
  // value: NewMsgTransmitOver(0) passes an optional that holds 0, not an empty one. Each call
  // replaces the id in the one object, so post a message before building the next.
  static MsgBase* NewMsgTransmitOver(uint64_t id);
  // Works like NewMsgTransmitOver but on a slot of its own, so a transmit message and a parry
  // message can be in use at the same time without overwriting each other.
  static MsgBase* NewMsgItemFlyParry(uint64_t id);
  // Passes an empty optional as the common data, which a receiver can tell apart from an id of 0.
  // The call still refills an existing object, so its type and empty common data are handed over
  // again each time.
  static MsgBase* NewMsgIntoNextTurn();
  // Also carries no id. It differs from NewMsgIntoNextTurn only in its slot and type, and the
  // separate slot lets the two messages exist side by side.
  static MsgBase* NewMsgAllComplete();

  // Holds whichever type was built last through NewMsgBase. After a build of one type with id 7
  // and then another type with id 9, both callers have the same pointer and read the second type
  // and 9. Finish with one such message, including everything its receivers do, before building
  // another.
  static inline std::unique_ptr<MsgBase> s_MsgBase;
  // Stays null until its builder first runs, like the other slots, so code that reads a slot
  // directly has to allow for null. The builder does not.
  static inline std::unique_ptr<MsgBase> s_MsgChessBoardWillChange;
  // Has a slot apart from s_MsgBase so that a build through NewMsgBase cannot change the type or
  // id of a transmit message still in use.
  static inline std::unique_ptr<MsgBase> s_MsgTransmitOver;
  // Owns the object behind the pointers given out by NewMsgItemFlyParry; resetting it leaves those
  // pointers dangling.
  static inline std::unique_ptr<MsgBase> s_MsgItemFlyParry;
  // Filled without an id, and refilled in place by each later build.
  static inline std::unique_ptr<MsgBase> s_MsgIntoNextTurn;
  // A plain slot, outside the class table, so its release is written out by hand in resetForTests.
  static inline std::unique_ptr<MsgBase> s_MsgAllComplete;

  // Frees every message object, so that tests start from objects not yet built. Nothing may hold one.
  static void resetForTests();

 private:
  // Shared by the builders that the table generates. The slot comes in by reference, so an object
  // created here lands in the static field itself and is found again by the next call. T needs a
  // default constructor and an init that accepts the forwarded arguments; a mismatch shows up as a
  // compile error where the builder is called. The result keeps the concrete type, which lets a
  // poster set fields that init does not take, such as the flags of MsgSwapPieces. Nothing here
  // locks, so calls for one slot must not overlap between threads.
  template <class T, class... Args>
  static T* build(std::unique_ptr<T>& slot, Args&&... args) {
    // Creation happens when the slot is empty, which is the case on first use and again after
    // resetForTests. The object starts from its member defaults, so on this first build a field
    // that init leaves alone holds its default, not a value from an earlier message.
    if (!slot) slot = std::make_unique<T>();
    // Runs for a new object and a kept one alike, since the constructor above received none of the
    // caller's values. Reset is not called here, so what must not carry over from the previous
    // message has to be written by init or cleared by Reset beforehand.
    slot->init(std::forward<Args>(args)...);
    // The slot keeps ownership. A caller must not delete the pointer or put it in a smart pointer
    // of its own, because the slot would then free the same object a second time.
    return slot.get();
  }
  // Serves the messages that are bare MsgBase objects, where the type is a run-time value and not
  // fixed by the class. This is why it is separate from build: a new object gets its type and
  // common data through the constructor, and init is used only on an object that already exists.
  // Both paths pass on the same two values.
  static MsgBase* buildPlain(std::unique_ptr<MsgBase>& slot, MsgDispatchType msgType,
                             std::optional<uint64_t> commonData);
};

}  // namespace MatchThree
