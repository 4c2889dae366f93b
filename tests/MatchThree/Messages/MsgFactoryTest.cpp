/*
 * Checks the message builders together with the bus: what a builder writes, what receivers see
 * during delivery, and what is left once Post returns. Builders hand out the same object again, so
 * a value from an earlier use survives wherever neither the builder nor Reset writes it. The usual
 * path is to build, let the poster set extra fields, and Post, which ends in Reset. Which fields
 * fall to the builder and which to Reset differs by class, and the tests fix that split. Lists are
 * passed by pointer and must outlive the Post.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgFactory.h"

namespace MatchThree {
namespace {

// Stand-ins for board objects: messages only pass their addresses on, never touch them.
template <class T>
T* fake(int index) {
  // Static storage gives an index the same address on every call, so results can be compared. Each
  // T has its own array of 8 slots, which limits index to 0 to 7; max_align_t suits the alignment
  // of ordinary types.
  alignas(std::max_align_t) static unsigned char storage[8][32];
  return reinterpret_cast<T*>(&storage[index][0]);
}

// Runs a check on every message while it is being delivered.
class Inspector : public MsgDispatchDelegate {
 public:
  void receiveMsg(MsgDispatchType msg, MsgBase* msgData) override {
    ++calls;
    lastType = msg;
    if (check) check(msgData);
  }
  std::function<void(MsgBase*)> check;
  int calls = 0;
  MsgDispatchType lastType = Msg_MatchSystem_Start;
};

class MsgFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Messages and bus are cleared first; the inspector has to be registered after that, since a
    // destroyed bus takes its receiver list with it.
    MsgFactory::resetForTests();
    MsgDispatch::destroyInstance();
    MsgDispatch::getInstance()->registMsgReceive(&inspector);
  }
  void TearDown() override {
    // The bus goes before the fixture's inspector does, because it holds a pointer to it.
    MsgDispatch::destroyInstance();
    MsgFactory::resetForTests();
  }

  Inspector inspector;
};

TEST_F(MsgFactoryTest, RebuildRefillsTheSameObjectAndKeepsUnwrittenFields) {
  EXPECT_EQ(MsgFactory::s_MsgHorizontalMatch, nullptr);
  MsgHorizontalMatch* first = MsgFactory::NewMsgHorizontalMatch(3, 4);
  EXPECT_EQ(MsgFactory::s_MsgHorizontalMatch.get(), first);
  EXPECT_EQ(first->MsgType, Msg_HorizontalMatch);
  // left_id is a field the poster fills in: the builder leaves it alone, receivers must see it,
  // and Reset is what zeroes it.
  first->left_id = 9;
  MsgHorizontalMatch* second = MsgFactory::NewMsgHorizontalMatch(5, 6);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->centerColumn, 5);
  EXPECT_EQ(second->centerRow, 6);
  EXPECT_EQ(second->left_id, 9u);  // set by the poster, not by the builder

  inspector.check = [](MsgBase* msg) { EXPECT_EQ(static_cast<MsgHorizontalMatch*>(msg)->left_id, 9u); };
  second->Post();
  EXPECT_EQ(inspector.calls, 1);
  EXPECT_EQ(inspector.lastType, Msg_HorizontalMatch);
  EXPECT_EQ(second->centerColumn, 0);
  EXPECT_EQ(second->centerRow, 0);
  EXPECT_EQ(second->left_id, 0u);
  EXPECT_EQ(second->right_id, 0u);
}

TEST_F(MsgFactoryTest, PlainMessagesAndTheSharedNewMsgBaseObject) {
  MsgBase* stepOver = MsgFactory::NewMsgBase(Msg_StepToEffectOver, 0);
  EXPECT_EQ(stepOver->MsgType, Msg_StepToEffectOver);
  EXPECT_EQ(stepOver->CommonData, 0u);
  // NewMsgBase has a single object for whatever type it is asked for, so this call retypes the
  // message returned above; post one before building the next.
  MsgBase* shared = MsgFactory::NewMsgBase(Msg_TransmitOver, 7);
  EXPECT_EQ(shared, stepOver);
  EXPECT_EQ(shared->MsgType, Msg_TransmitOver);
  EXPECT_EQ(shared->CommonData, 7u);

  // Same type as shared, yet an object of its own, so a NewMsgBase call does not disturb it.
  MsgBase* transmitOver = MsgFactory::NewMsgTransmitOver(11);
  EXPECT_NE(transmitOver, shared);
  EXPECT_EQ(transmitOver->MsgType, Msg_TransmitOver);
  inspector.check = [](MsgBase* msg) { EXPECT_EQ(msg->CommonData, 11u); };
  transmitOver->Post();
  EXPECT_FALSE(transmitOver->CommonData.has_value());
  EXPECT_EQ(MsgFactory::NewMsgTransmitOver(12)->CommonData, 12u);
  EXPECT_EQ(MsgFactory::NewMsgItemFlyParry(13)->MsgType, Msg_ItemFlyParry);

  // The board-change message is handed back untouched; the turn and completion ones are rebuilt empty.
  MsgBase* willChange = MsgFactory::NewMsgChessBoardWillChange();
  willChange->CommonData = 5u;
  EXPECT_EQ(MsgFactory::NewMsgChessBoardWillChange(), willChange);
  EXPECT_EQ(willChange->CommonData, 5u);
  for (MsgBase* (*builder)() : {&MsgFactory::NewMsgIntoNextTurn, &MsgFactory::NewMsgAllComplete}) {
    MsgBase* msg = builder();
    const MsgDispatchType type = msg->MsgType;
    // A wrong type and a leftover value are planted so that the rebuild has to correct both.
    msg->MsgType = Msg_MatchSystem_End;
    msg->CommonData = 5u;
    EXPECT_EQ(builder(), msg);
    EXPECT_EQ(msg->MsgType, type);
    EXPECT_FALSE(msg->CommonData.has_value());
  }
}

TEST_F(MsgFactoryTest, SwapBuilderSetsCellsAndClearsAllFlags) {
  MsgSwapPieces* msg = MsgFactory::NewMsgSwapPieces(fake<ItemBase>(0), fake<ItemBase>(1), 1, 2, 1, 3);
  msg->swapBack = msg->swapWithEmptyTile = msg->swapColorWithNormalEffect = msg->forceSwap = true;
  msg->samePiecesType = true;
  msg->Post();
  EXPECT_EQ(msg->piecesA, nullptr);
  EXPECT_EQ(msg->piecesB, nullptr);
  EXPECT_TRUE(msg->swapBack);  // Reset leaves the flags; the next build clears them

  // A null second piece is accepted, and the four numbers pair up as posA (4, 5) and posB (5, 5).
  MsgFactory::NewMsgSwapPieces(fake<ItemBase>(1), nullptr, 4, 5, 5, 5);
  EXPECT_EQ(msg->piecesA, fake<ItemBase>(1));
  EXPECT_EQ(msg->posA, CoordinateInt(4, 5));
  EXPECT_EQ(msg->posB, CoordinateInt(5, 5));
  EXPECT_FALSE(msg->swapBack || msg->swapWithEmptyTile || msg->swapColorWithNormalEffect || msg->forceSwap ||
               msg->samePiecesType);
}

// The colour-bomb progress messages: the builder clears the poster's fields, Reset only the piece.
template <class Msg, class Build>
void expectColourProgressMessage(Build build) {
  // 77 and true are set after the build, as a poster would, and outlast Post; the second build is
  // what brings them back to 0 and false. A poster must therefore fill them in after building and
  // before posting.
  Msg* msg = build(fake<Pieces>(2), true);
  msg->colorPiecesID = 77;
  msg->isTheLastOne = true;
  msg->Post();
  EXPECT_EQ(msg->pieces, nullptr);
  EXPECT_EQ(msg->colorPiecesID, 77u);
  EXPECT_TRUE(msg->isTheLastOne);
  EXPECT_EQ(build(fake<Pieces>(3), false), msg);
  EXPECT_EQ(msg->pieces, fake<Pieces>(3));
  EXPECT_EQ(msg->colorPiecesID, 0u);
  EXPECT_FALSE(msg->isTheLastOne);
}

TEST_F(MsgFactoryTest, ColourProgressBuildersClearTheLastTargetMark) {
  expectColourProgressMessage<MsgColorMatchInProcess>(
      [](Pieces* p, bool b) { return MsgFactory::NewMsgColorMatchInProcess(p, b); });
  // The helper's last build passed false as its second argument, which lands in this field.
  EXPECT_FALSE(MsgFactory::s_MsgColorMatchInProcess->beCovered);
  expectColourProgressMessage<MsgColorWithNormalEffectMatchInProcess>(
      [](Pieces* p, bool b) { return MsgFactory::NewMsgColorWithNormalEffectMatchInProcess(p, b); });
  EXPECT_FALSE(MsgFactory::s_MsgColorWithNormalEffectMatchInProcess->willAutoMatch);
}

TEST_F(MsgFactoryTest, FocusChangeAndCustomMarkBuildersClearTheirPosterFields) {
  MsgChessboardFocusChange* focus = MsgFactory::NewMsgChessboardFocusChange(2, 3, 1);
  focus->moveDuration = 1.5f;
  focus->Post();
  EXPECT_EQ(focus->moveDuration, 1.5f);  // no Reset of its own
  EXPECT_EQ(focus->focusIndex, 1);
  // moveDuration goes back to 0 only here, since Post left 1.5 in place; the builder's third
  // argument is the focusIndex.
  MsgFactory::NewMsgChessboardFocusChange(4, 5, 2);
  EXPECT_EQ(focus->moveDuration, 0.0f);
  EXPECT_EQ(focus->focusIndex, 2);

  const std::vector<Pieces*> marked{fake<Pieces>(0)};
  MsgCustomMarkCollect* mark = MsgFactory::NewMsgCustomMarkCollect(&marked, CustomMarkCollect_ChainMatch);
  mark->isPiecesCombine = true;
  mark->piecesCombineTargetPos = CoordinateInt(6, 7);
  // Receivers must find the list pointer and the poster's flag intact; the pointer is nulled only
  // afterwards.
  inspector.check = [&](MsgBase*) {
    EXPECT_EQ(mark->collectMarkPiecesList, &marked);
    EXPECT_TRUE(mark->isPiecesCombine);
  };
  mark->Post();
  EXPECT_EQ(mark->collectMarkPiecesList, nullptr);
  EXPECT_TRUE(mark->isPiecesCombine);
  MsgFactory::NewMsgCustomMarkCollect(&marked, CustomMarkCollect_SingleMatch);
  EXPECT_FALSE(mark->isPiecesCombine);
  EXPECT_EQ(mark->collectType, CustomMarkCollect_SingleMatch);
  // Neither Post nor the builder writes this cell, so (6, 7) from the first use is still there
  // even though isPiecesCombine is false again.
  EXPECT_EQ(mark->piecesCombineTargetPos, CoordinateInt(6, 7));
}

TEST_F(MsgFactoryTest, HitMessagesResetToNoHit) {
  MsgPiecesMatch* pieces = MsgFactory::NewMsgPiecesMatch(fake<Pieces>(0), MatchType_Bomb);
  MsgItemMatch* item = MsgFactory::NewMsgItemMatch(fake<ItemBase>(1), MatchType_Bomb);
  MsgColorWithColorMatch* colours =
      MsgFactory::NewMsgColorWithColorMatch(fake<Pieces>(0), fake<Pieces>(1), 3);
  pieces->Post();
  item->Post();
  colours->Post();
  EXPECT_EQ(pieces->matchedPieces, nullptr);
  EXPECT_EQ(pieces->matchType, MatchType_None);
  EXPECT_EQ(item->matchItem, nullptr);
  EXPECT_EQ(item->matchType, MatchType_None);
  EXPECT_EQ(colours->piecesA, nullptr);
  EXPECT_EQ(colours->piecesB, nullptr);
  EXPECT_EQ(colours->stage, 0);
}

TEST_F(MsgFactoryTest, ShapeBuildersFillAndResetAsTheirShape) {
  // The messages keep the address of this vector, as the checks against &list show, so it has to
  // live until they are posted.
  const std::vector<ItemBase*> list{fake<ItemBase>(0), fake<ItemBase>(1)};
  ItemBase* item = fake<ItemBase>(2);

  MsgSeedBoxSpread* spread = MsgFactory::NewMsgSeedBoxSpread(item, &list);
  EXPECT_EQ(spread->targetItem, item);
  EXPECT_EQ(spread->itemList, &list);
  MsgBushBreak* bush = MsgFactory::NewMsgBushBreak(CoordinateInt(1, 2), &list);
  MsgGemPouchBreak* pouch = MsgFactory::NewMsgGemPouchBreak(CoordinateInt(3, 4), item);
  MsgItemBreakOver* breakOver = MsgFactory::NewMsgItemBreakOver(Ele_Pieces, 42u, &list);
  MsgTeslaCoilBlast* blast = MsgFactory::NewMsgTeslaCoilBlast(item);
  MsgFrogJump* frogs = MsgFactory::NewMsgFrogJump(&list);
  // The element type is spelled out because a braced list of different pointer types cannot be
  // deduced.
  for (MsgBase* msg : std::initializer_list<MsgBase*>{spread, bush, pouch, breakOver, blast, frogs})
    msg->Post();
  EXPECT_EQ(inspector.calls, 6);

  EXPECT_EQ(spread->targetItem, nullptr);
  EXPECT_EQ(spread->itemList, nullptr);
  EXPECT_EQ(bush->itemList, nullptr);
  EXPECT_EQ(bush->targetPos, CoordinateInt(1, 2));  // the cell stays
  EXPECT_EQ(pouch->targetItem, nullptr);
  EXPECT_EQ(pouch->targetPos, CoordinateInt(3, 4));
  EXPECT_EQ(breakOver->itemList, nullptr);
  EXPECT_EQ(breakOver->elementType, Ele_Pieces);  // kept: only the list is emptied
  EXPECT_EQ(breakOver->breakItemId, 42u);
  EXPECT_EQ(blast->targetItem, nullptr);
  EXPECT_EQ(frogs->itemList, nullptr);

  // Two classes of one shape are two objects.
  EXPECT_NE(static_cast<MsgItemList*>(MsgFactory::NewMsgMailBoxClose(&list)),
            static_cast<MsgItemList*>(MsgFactory::NewMsgCauldronClose(&list)));
}

TEST_F(MsgFactoryTest, ElementResetsThatKeepSomeFields) {
  MsgMagnetAttractMove* magnet =
      MsgFactory::NewMsgMagnetAttractMove(fake<ItemMagnet>(0), CoordinateInt(2, 3), Direction_Left);
  MsgConveyorBeltJamBroken* belt = MsgFactory::NewMsgConveyorBeltJamBroken(4);
  MsgCupHolderBroken* cups = MsgFactory::NewMsgCupHolderBroken(5);
  MsgItemEggMatch* egg = MsgFactory::NewMsgItemEggMatch(fake<ItemEgg>(1), 2);
  for (MsgBase* msg : std::initializer_list<MsgBase*>{magnet, belt, cups, egg}) msg->Post();

  EXPECT_EQ(magnet->itemMagnet, nullptr);
  EXPECT_EQ(magnet->targetPos, CoordinateInt(2, 3));
  EXPECT_EQ(magnet->targetDirectionType, Direction_Left);
  // Two messages with the same kind of payload differ here: the belt's group goes back to 0, while
  // the cup holder's 5 stays.
  EXPECT_EQ(belt->groupID, 0);
  EXPECT_EQ(cups->groupID, 5);  // no Reset of its own
  EXPECT_EQ(egg->itemEgg, nullptr);
  EXPECT_EQ(egg->level, 2);
}

TEST_F(MsgFactoryTest, FlyerIsCopiedAndFireworksResetRestoresTheInitialFlyer) {
  FishFlyInfo flyer(FishMix_Bomb, 2, 3, 4, 5, true);
  flyer.uuid = 8;
  flyer.targetElementType = Ele_Pieces;
  flyer.changeGoalWaitTime = 0.5f;
  MsgFishExplode* explode = MsgFactory::NewMsgFishExplode(flyer);
  MsgFireworksLaunch* fireworks = MsgFactory::NewMsgFireworksLaunch(fake<ItemBase>(0), 2, flyer);
  flyer.uuid = 9;  // the messages hold copies
  EXPECT_EQ(explode->fishFlyInfo.uuid, 8u);
  EXPECT_EQ(fireworks->flyInfo.uuid, 8u);

  explode->Post();
  EXPECT_EQ(explode->fishFlyInfo.targetColumn, 4);  // no Reset of its own
  fireworks->Post();
  EXPECT_EQ(fireworks->launchItem, nullptr);
  EXPECT_EQ(fireworks->remainingLaunchCount, 0);
  // The fields are checked one by one because the restored flyer is not all zeros: the cells go to
  // -1 and sourceElementType to Ele_Fish, while targetElementType goes to Ele_None.
  const FishFlyInfo& reset = fireworks->flyInfo;
  EXPECT_EQ(reset.uuid, 0u);
  EXPECT_FALSE(reset.attachJam);
  EXPECT_EQ(reset.fishMixType, FishMix_None);
  EXPECT_EQ(reset.targetElementType, Ele_None);
  EXPECT_EQ(reset.sourceElementType, Ele_Fish);
  EXPECT_EQ(reset.sourceElementId, 0u);
  EXPECT_EQ(reset.targetElementId, 0u);
  EXPECT_EQ(reset.startColumn, -1);
  EXPECT_EQ(reset.startRow, -1);
  EXPECT_EQ(reset.targetColumn, -1);
  EXPECT_EQ(reset.targetRow, -1);
  EXPECT_EQ(reset.changeGoalWaitTime, 0.0f);
}

TEST_F(MsgFactoryTest, MessagesWithoutOwnResetKeepTheirPayload) {
  const MsgGameOver::EffectList effects{{PiecesEffect_Bomb, true}};
  MsgGameOver* over = MsgFactory::NewMsgGameOver(true, 1, 500, 12, 3, 420, &effects);
  MsgStepConsume* step = MsgFactory::NewMsgStepConsume(1, 4, 6);
  MsgGameStateChange* state = MsgFactory::NewMsgGameStateChange(GameState_WaitSwap, GameState_Matching);
  const std::vector<Pieces*> targets{fake<Pieces>(0)};
  MsgProfitItemTakeEffect* profit = MsgFactory::NewMsgProfitItemTakeEffect(true, 5, "order", &targets);
  for (MsgBase* msg : std::initializer_list<MsgBase*>{over, step, state, profit}) {
    // CommonData is planted in each message to show that the base Reset empties it even when the
    // payload stays.
    msg->CommonData = 1u;
    msg->Post();
    EXPECT_FALSE(msg->CommonData.has_value());  // the base Reset still runs
  }
  EXPECT_TRUE(over->victory);
  EXPECT_EQ(over->getStar, 1);
  EXPECT_EQ(over->finalScore, 500);
  EXPECT_EQ(over->notGetOneStarScore, 420);
  // The pointer stays after Post, so effects has to outlive any later read through the message.
  EXPECT_EQ(over->remainEffectTypeList, &effects);
  EXPECT_EQ(step->totalConsumeStep, 4);
  EXPECT_EQ(step->remainStep, 6);
  EXPECT_EQ(state->nowState, GameState_Matching);
  EXPECT_EQ(profit->putInfoName, "order");
  EXPECT_EQ(profit->targetPiecesList, &targets);
  // After the first use the name goes into the buffer the message already has.
  const std::string first(40, 'a');
  // 32 characters fit the capacity left by the first 40, so assigning keeps the buffer; putting a
  // newly built string in its place could move it.
  const std::string second(32, 'b');
  profit = MsgFactory::NewMsgProfitItemTakeEffect(false, 1, first, &targets);
  // Taken after the 40-character build, because growing from the 5 characters of "order" may have
  // reallocated. The pointer is only compared, not read through.
  const char* buffer = profit->putInfoName.data();
  profit = MsgFactory::NewMsgProfitItemTakeEffect(false, 2, second, &targets);
  EXPECT_EQ(profit->putInfoName, second);
  EXPECT_EQ(profit->putInfoName.data(), buffer);
}

TEST_F(MsgFactoryTest, SkillResultsStaySuccessfulAndProgressResets) {
  const std::vector<ItemJam*> jam{fake<ItemJam>(0)};
  MsgSkillJamWipeOff* wipe = MsgFactory::NewMsgSkillJamWipeOff(&jam, MatchVec2(1.5f, 2.5f));
  EXPECT_TRUE(wipe->success);
  wipe->Post();
  EXPECT_EQ(wipe->jamWipeOffList, nullptr);
  EXPECT_EQ(wipe->centerPos.x, 1.5f);
  EXPECT_EQ(wipe->centerPos.y, 2.5f);
  // A null list is accepted, and the rebuild returns the same object with success still true.
  EXPECT_EQ(MsgFactory::NewMsgSkillJamWipeOff(nullptr, MatchVec2()), wipe);
  EXPECT_TRUE(wipe->success);

  const std::vector<Pieces*> pieces{fake<Pieces>(1)};
  MsgSkillCreateBombEffect* bombs = MsgFactory::NewMsgSkillCreateBombEffect(&pieces);
  EXPECT_EQ(bombs->changeToEffectPiecesList, &pieces);
  bombs->Post();
  EXPECT_EQ(bombs->changeToEffectPiecesList, nullptr);
  EXPECT_TRUE(MsgFactory::NewMsgSkillCreateBombEffect(&pieces)->success);
  EXPECT_NE(static_cast<MsgBase*>(bombs),
            static_cast<MsgBase*>(MsgFactory::NewMsgSkillCreateFishEffect(&pieces)));

  const std::vector<SwapPiecesInfo> swaps{{1, 2, CoordinateInt(0, 0), CoordinateInt(0, 1)}};
  MsgSkillCollectionSwap* swap = MsgFactory::NewMsgSkillCollectionSwap(&swaps);
  inspector.check = [&](MsgBase*) { EXPECT_EQ((*swap->swapPiecesInfoList)[0].piecesBID, 2u); };
  swap->Post();
  EXPECT_EQ(swap->swapPiecesInfoList, nullptr);

  // 0.75 has an exact float form, so equality holds without a tolerance.
  MsgUpdateSkillProgress* progress = MsgFactory::NewMsgUpdateSkillProgress(0.75f);
  // The hook has to be replaced before the next Post: the one above would read through
  // swapPiecesInfoList, which is null by now.
  inspector.check = [](MsgBase* msg) {
    EXPECT_EQ(static_cast<MsgUpdateSkillProgress*>(msg)->progress, 0.75f);
  };
  progress->Post();
  EXPECT_EQ(progress->progress, 0.0f);
  EXPECT_EQ(progress->collectPiecesCount, 0);
}

TEST_F(MsgFactoryTest, FilteredPostStillResetsACatalogueMessage) {
  // Of the two messages posted below, only the state change is on the list, so the drop message is
  // held back from the inspector.
  auto limit = std::make_shared<MsgDispatch::DispatchLimit>(MsgDispatch::DispatchLimit{Msg_GameStateChange});
  MsgDispatch::getInstance()->setMsgDispatchLimit(limit);
  const std::vector<ItemBase*> dropped{fake<ItemBase>(0)};
  MsgItemDrop* drop = MsgFactory::NewMsgItemDrop(&dropped);
  drop->Post();
  EXPECT_EQ(inspector.calls, 0);
  // Reset has dropped the pointer although nobody received the message, so the address of dropped
  // does not stay behind in the reused object.
  EXPECT_EQ(drop->itemDropList, nullptr);
  MsgFactory::NewMsgGameStateChange(GameState_None, GameState_WaitSwap)->Post();
  EXPECT_EQ(inspector.calls, 1);
}

}  // namespace
}  // namespace MatchThree
