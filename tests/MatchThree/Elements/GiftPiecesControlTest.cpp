/*
 * Hits gift pieces and checks what the gift control leaves in their cells. A hit queues the gift
 * in the pool's giftPiecesMatchNoneHandleList; the control's update empties that queue, draws an
 * outcome by weight from giftRandomDataList and sends a message with the items made, which the
 * fixture's tap records. The outcome list therefore has to be set before that update, and nothing
 * opens until it runs. Later tests drive the same path through the director's frame loop and
 * through a whole level with ice under the gifts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MatchThree/Elements/GiftPiecesControl.h"
#include "MatchThree/Messages/MsgFlow.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/LevelPlayFixture.h"
#include "support/MatchControlFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Seven columns, five rows, no chain anywhere.
constexpr const char* kBoard =
    "ABCDABC\n"
    "CDABCDA\n"
    "BCDABCD\n"
    "DABCDAB\n"
    "ABCDABC\n";

using Outcomes = std::vector<GiftPiecesRandomEle>;

class GiftPiecesControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    // A quarter of a second is exact in binary, so two steps of 0.125 reach it without rounding
    // when a test waits for the opening to finish.
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    reset({});
    gifts = std::make_unique<GiftPiecesControl>(pool);
  }
  // A fresh board of four colours with the outcome list.
  void reset(const std::vector<GiftPiecesRandomEle>& outcomes) {
    board(kBoard);
    // These are the four colours kBoard is laid out with, enabled so that random colour draws can
    // return them.
    for (const PiecesType colour : {PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D})
      pool->normalPiecesTypeEnable[colour] = true;
    pool->giftRandomDataList = outcomes;
    messages.clear();
    created.clear();
  }
  Pieces* gift(int32_t column, int32_t row) { return special(PiecesEffect_Gift, column, row); }
  // What each message listed: the element kind of every item, piece effects in brackets.
  static std::string describe(const std::vector<ItemBase*>& items) {
    // A plain piece under a vine reads as the number of Ele_Pieces with "[0]", then " 16". An
    // empty list gives an empty string, which stands for a message that was sent but named no
    // items.
    std::string text;
    for (const ItemBase* item : items) {
      if (!text.empty()) text += " ";
      text += std::to_string(item->ElementType());
      if (const auto* pieces = dynamic_cast<const Pieces*>(item))
        text += "[" + std::to_string(pieces->EffectType) + "]";
    }
    return text;
  }

  std::unique_ptr<GiftPiecesControl> gifts;
  std::vector<std::string> messages;
  std::vector<std::vector<ItemBase*>> created;
  testsupport::MessageTap<MsgGiftPiecesMatch> tap{[this](const MsgGiftPiecesMatch& m) {
    ASSERT_NE(m.newCreateList, nullptr);
    messages.push_back(describe(*m.newCreateList));
    // The message holds only a pointer to the list, so the items are copied out here and the tests
    // do not depend on how long that list lives.
    created.push_back(*m.newCreateList);
  }};
};

TEST_F(GiftPiecesControlTest, EachOutcomeKindLeavesItsItemsInTheGiftsCell) {
  const std::string piece = std::to_string(Ele_Pieces);
  struct Case {
    const char* name;
    Outcomes outcomes;
    std::string listed;
  };
  // An outcome reads element, level, weight: {Ele_IceBrick, 2, 1} is an ice brick of level 2 with
  // weight 1. One weighted entry per case makes the draw certain. In the fly case the bomb and the
  // fish have weight 0, so the piece under the fly stays plain. A cover is listed after the piece
  // it lies on.
  const Case cases[] = {
      {"row special", {{Ele_Horizontal, 1, 1}}, piece + "[3]"},
      {"column special", {{Ele_Vectical, 1, 1}}, piece + "[2]"},
      {"bomb", {{Ele_Bomb, 1, 1}}, piece + "[4]"},
      {"colour bomb", {{Ele_Color, 1, 1}}, piece + "[5]"},
      {"fish", {{Ele_Fish, 1, 1}}, piece + "[1]"},
      {"chameleon", {{Ele_Chameleon, 1, 1}}, piece + "[6]"},
      {"vine over a plain piece without specials in the list", {{Ele_Vine, 1, 1}}, piece + "[0] 16"},
      {"fly over the only special the list has",
       {{Ele_Fly, 1, 5}, {Ele_Bomb, 1, 0}, {Ele_Fish, 1, 0}},
       piece + "[0] 24"},
      {"ice brick", {{Ele_IceBrick, 2, 1}}, piece + "[0] 36"},
      {"ice box", {{Ele_IceBox, 1, 1}}, piece + "[0] 53"},
      {"colour stone", {{Ele_ColourStone, 1, 1}}, "27"},
      {"marshmallow lump", {{Ele_Marshmallow_Lump, 1, 1}}, "38"},
      {"marshmallow lump of level 2", {{Ele_Marshmallow_Lump, 2, 1}}, "38 " + piece + "[0] -3"},
      {"any other element", {{Ele_Ice, 2, 1}}, std::to_string(Ele_Ice)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset(c.outcomes);
    hit(gift(3, 2));
    // The hit has only queued the gift; the update below is what opens it.
    ASSERT_EQ(pool->giftPiecesMatchNoneHandleList.size(), 1u);
    gifts->update(0.0f);
    EXPECT_TRUE(pool->giftPiecesMatchNoneHandleList.empty());
    ASSERT_EQ(messages, std::vector<std::string>{c.listed});
    for (ItemBase* item : created.front()) {
      EXPECT_EQ(item->Column, 3);
      EXPECT_EQ(item->Row, 2);
      // Being found by id does not prove that an item stands on the board, so the index and the
      // cell are checked separately.
      EXPECT_NE(pool->getElementById<ItemBase>(item->ObjUUID()), nullptr);
      const std::vector<ItemBase*>& standing = pool->getWholeItems(3, 2);
      EXPECT_NE(std::find(standing.begin(), standing.end(), item), standing.end());
      if (auto* pieces = dynamic_cast<Pieces*>(item)) {
        EXPECT_EQ(pieces->ItemLevel(), 1);
        // Specials that swap straight away lose their colour under these rules; the others keep one.
        if (pieces->EffectType == PiecesEffect_None) {
          EXPECT_NE(pieces->PiecesType, PiecesType_None);
        }
        // Specials from a gift combine first, so they do not fire in the same tick.
        EXPECT_EQ(pieces->BeInCombining,
                  pieces->EffectType != PiecesEffect_None && pieces->EffectType != PiecesEffect_Chameleon);
      }
    }
    // The last item is the cover, or the lone element, and it carries the outcome's level. For
    // {Ele_IceBrick, 2, 1} the brick is at level 2 while the piece below it is at level 1.
    const ItemBase* last = created.front().back();
    if (last->ElementType() == Ele_IceBrick || last->ElementType() == Ele_Ice) {
      EXPECT_EQ(last->ItemLevel(), 2);
    }
    if (const auto* stone = dynamic_cast<const ItemColourStone*>(last)) {
      EXPECT_NE(stone->MatchPiecesType, PiecesType_None);
    }
  }
}

TEST_F(GiftPiecesControlTest, AnOutcomeWhoseLayerTheCellHoldsIsNotMadeAndTheItemThereStays) {
  const std::string piece = std::to_string(Ele_Pieces);
  struct Case {
    const char* name;
    Outcomes outcomes;
    std::string listed;
  };
  // An empty listing still means one message: the gift opens and reports that nothing was made.
  // The lump of level 2 is dropped as a whole, including the piece and the item of kind -3 that it
  // brings on a free cell.
  const Case cases[] = {
      {"marshmallow lump", {{Ele_Marshmallow_Lump, 1, 1}}, ""},
      {"marshmallow lump of level 2", {{Ele_Marshmallow_Lump, 2, 1}}, ""},
      {"ice", {{Ele_Ice, 2, 1}}, ""},
      {"a cover takes another layer", {{Ele_IceBrick, 1, 1}}, piece + "[0] 36"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset(c.outcomes);
    pool->CreateMarshmallowNum = 0;
    // The ice starts at level 2 so that the gift's own hit can be told from the outcome: the hit
    // takes it to 1, while an ice made anew by {Ele_Ice, 2, 1} would stand at 2.
    ItemBase* ice = pool->createElementAddToCBAndRecord(3, 2, Ele_Ice, 2, 0, 0, 0, 0);
    ASSERT_NE(ice, nullptr);
    hit(gift(3, 2));
    gifts->update(0.0f);
    ASSERT_EQ(messages, std::vector<std::string>{c.listed});
    EXPECT_EQ(pool->getBottomOrderItem(3, 2, false), ice);
    EXPECT_EQ(ice->ItemLevel(), 1) << "the gift's own hit, nothing more";
    // Comparing the whole list also catches a second ice that was indexed without taking the cell.
    EXPECT_EQ(*pool->getElementList(Ele_Ice), std::vector<ItemBase*>{ice});
    EXPECT_EQ(pool->getElementCount(Ele_Marshmallow_Lump), 0);
    // The creation counter must not count an outcome that was never placed.
    EXPECT_EQ(pool->CreateMarshmallowNum, 0);
  }
}

TEST_F(GiftPiecesControlTest, OutcomesAreDrawnByWeightFromTheBoardStream) {
  // The row special has no weight, so the pieces under the obstacles draw no special either.
  const Outcomes outcomes{{Ele_Horizontal, 1, 0}, {Ele_Vine, 1, 2}, {Ele_Fly, 1, 3}};
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    reset(outcomes);
    // The hit comes before the seed is set, so anything it might draw cannot shift the stream
    // compared below.
    hit(gift(3, 2));
    MatchDataPool::setChessBoardSeed(seed);
    // The test makes the expected draws itself, then sets the same seed again so that the control
    // repeats them. The weights 0, 2 and 3 add up to 5, hence a draw from 0 to 4: 0 and 1 fall to
    // the vine, 2 to 4 to the fly, and the row special can never come up.
    const int32_t r = MatchRandom::RandomInt(0, 4);
    const PiecesType colour = pool->randomGetPiecesType(true);
    // The state of the stream after both draws; the control must end at exactly this value, so one
    // draw more or less would show.
    const uint64_t after = MatchRandom::random_next;
    MatchDataPool::setChessBoardSeed(seed);
    gifts->update(0.0f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(pool->getFixedTypeItemSafe(3, 2, r < 2 ? Ele_Vine : Ele_Fly), nullptr);
    EXPECT_EQ(at(3, 2)->PiecesType, colour);
    EXPECT_EQ(at(3, 2)->EffectType, PiecesEffect_None);
    // One draw for the outcome and the colour's own: nothing else touches the stream.
    EXPECT_EQ(MatchRandom::random_next, after);
  }
}

TEST_F(GiftPiecesControlTest, SeveralGiftsOpenInHitOrderEachWithItsOwnDrawAndMessage) {
  pool->giftRandomDataList = {{Ele_Vine, 1, 1}};
  // Column 5 is hit before column 1, so a control that scanned the board by column would open them
  // in the wrong order and fail.
  hit(gift(5, 1));
  hit(gift(1, 3));
  gifts->update(0.0f);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].front()->Column, 5);
  EXPECT_EQ(created[1].front()->Column, 1);
  // The opening lasts Cof_PiecesMatchNeedTime, set to 0.25 in SetUp. The update that opened the
  // gifts passed no time, so the control is still busy at 0 and at 0.125 and complete at 0.25.
  EXPECT_FALSE(gifts->handleComplete());
  gifts->update(0.125f);
  EXPECT_FALSE(gifts->handleComplete());
  gifts->update(0.125f);
  EXPECT_TRUE(gifts->handleComplete());
}

TEST_F(GiftPiecesControlTest, AGiftWithoutAnyWeightVanishesSilentlyAndDrawsNothing) {
  // Two ways of having nothing to draw: no entries at all, and entries whose weights are 0 and -4.
  // A negative weight counts as no weight.
  for (const Outcomes& outcomes : {Outcomes{}, Outcomes{{Ele_Bomb, 1, 0}, {Ele_Vine, 1, -4}}}) {
    reset(outcomes);
    hit(gift(3, 2));
    // Read after the hit, so the comparison covers only what the update draws.
    const uint64_t before = MatchRandom::random_next;
    EXPECT_FALSE(gifts->handleComplete());
    gifts->update(0.0f);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(MatchRandom::random_next, before);
    // The gift leaves its cell empty rather than turning into a plain piece.
    EXPECT_EQ(at(3, 2), nullptr);
    EXPECT_FALSE(gifts->handleComplete());  // the opening is still shown
  }
}

TEST_F(GiftPiecesControlTest, AChocolateFromAGiftRaisesARemoveAllMissionTarget) {
  std::vector<const std::vector<RecordMission*>*> updates;
  testsupport::MessageTap<MsgMissionUpdate> missionTap{
      [&](const MsgMissionUpdate& m) { updates.push_back(m.recordList); }};
  for (const bool removeAll : {false, true}) {
    for (const MyElement type : {Ele_Chocolate, Ele_WhiteChoc}) {
      SCOPED_TRACE(std::to_string(type) + (removeAll ? " remove all" : ""));
      reset({{type, 2, 1}});
      updates.clear();
      // With a remove-all mission the new chocolate is one more to clear, so the target goes from
      // 4 to 5; otherwise it stays at 4.
      pool->missionTargetList[Mission_Chocolate] = 4;
      pool->setMissionNeedRemoveAll(Mission_Chocolate, removeAll);
      pool->CreateChocolateNum = 0;
      pool->CreateWhiteChocNum = 0;
      hit(gift(3, 2));
      gifts->update(0.0f);
      // The two kinds have separate creation counters, although both count towards
      // Mission_Chocolate.
      EXPECT_EQ(pool->CreateChocolateNum, type == Ele_Chocolate ? 1 : 0);
      EXPECT_EQ(pool->CreateWhiteChocNum, type == Ele_WhiteChoc ? 1 : 0);
      EXPECT_EQ(pool->missionTargetList[Mission_Chocolate], removeAll ? 5 : 4);
      // Exactly one update is expected for the raised target, and it carries no record list, hence
      // the single null pointer.
      EXPECT_EQ(updates, removeAll ? std::vector<const std::vector<RecordMission*>*>{nullptr}
                                   : std::vector<const std::vector<RecordMission*>*>{});
      EXPECT_EQ(pool->getFixedTypeItemSafe(3, 2, type)->ItemLevel(), 2);
    }
  }
}

TEST_F(GiftPiecesControlTest, AGiftHitByABlastOpensDuringThePlayedTurnAndTheBoardSettles) {
  pool->giftRandomDataList = {{Ele_Bomb, 1, 1}, {Ele_Vine, 1, 2}};
  // The gift stands in the same row as the row special, which is how the blast reaches it.
  gift(4, 2);
  Pieces* bomb = special(PiecesEffect_Horizontal, 1, 2);
  // Hit between frames: the gift waits for the gift control rather than leaving with the blasted pieces.
  MatchConfig::Cof_StepToEffectFlyTime = 0.0f;
  director->setMatchState(GameState_Matching);
  hit(bomb);
  testsupport::FrameStepper stepper(1.0f / 30.0f);
  // The wait has two stages, each with a frame limit: first until the gift has opened, then until
  // the board waits for a swap again. A stuck turn thus fails instead of looping forever.
  ASSERT_TRUE(stepper.runUntil([&] { return !created.empty(); },
                               [&](float dt) { director->matchGameLoop(dt); }, 200));
  ASSERT_TRUE(stepper.runUntil([&] { return director->MatchState() == GameState_WaitSwap; },
                               [&](float dt) { director->matchGameLoop(dt); }, 2000));
  // Checked after the whole turn, so a gift that opened a second time while the board was settling
  // would be seen.
  EXPECT_EQ(created.size(), 1u);
  EXPECT_TRUE(pool->giftPiecesMatchNoneHandleList.empty());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(GiftPiecesControlTest, AGiftHitAfterTheGiftControlsUpdateStillOpensNextFrame) {
  pool->giftRandomDataList = {{Ele_Chameleon, 1, 1}};
  director->setMatchState(GameState_Matching);
  hit(gift(3, 2));
  tick(1);  // the match control first: it must leave the waiting gift in its cell
  // The gift must outlast a full match update while queued; were it dropped here, the control
  // would have nothing left to open.
  ASSERT_EQ(pool->giftPiecesMatchNoneHandleList.size(), 1u);
  gifts->update(0.0f);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(at(3, 2)->EffectType, PiecesEffect_Chameleon);
}

// Seven by eight: five gifts on level-2 ice in the middle row, gifts that open only into Bottom-layer
// outcomes, an ice mission of five and steps to spare.
constexpr const char* kGiftsOnIceLevel = R"({
  "eVersion": 5, "column": 7, "row": 8,
  "colorEnable": [1,1,1,1,0,0],
  "element": [
    [[],[],[],[],[],[],[]], [[],[],[],[],[],[],[]], [[],[],[],[],[],[],[]],
    [[],[14,2,-1,1,7],[14,2,-1,2,7],[14,2,-1,3,7],[14,2,-1,4,7],[14,2,-1,1,7],[]],
    [[],[],[],[],[],[],[]], [[],[],[],[],[],[],[]], [[],[],[],[],[],[],[]],
    [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "giftRandomEle": [38,1,1, 38,2,1, 14,2,1],
  "mission": [9,5],
  "missionLimit": [0,40,100,200,300]
})";

class GiftLevelPlay : public testsupport::LevelPlayFixture {
 protected:
  // Every ice the index holds stands in the Bottom slot of its cell, and every ice on the board is indexed.
  ::testing::AssertionResult iceIndexMatchesTheBoard() const {
    int32_t onBoard = 0;
    for (int32_t column = 0; column < pool->gridColumns(); ++column) {
      for (int32_t row = 0; row < pool->gridRows(); ++row) {
        const ItemBase* bottom = pool->getBottomOrderItem(column, row, true);
        if (bottom != nullptr && bottom->ElementType() == Ele_Ice) ++onBoard;
      }
    }
    const std::vector<ItemBase*>* indexed = pool->getElementList(Ele_Ice);
    // A missing index list is treated as empty, so the loop simply does not run.
    for (const ItemBase* ice : indexed == nullptr ? std::vector<ItemBase*>{} : *indexed) {
      if (pool->getBottomOrderItem(ice->Column, ice->Row, true) != ice) {
        return ::testing::AssertionFailure()
               << "indexed ice at (" << ice->Column << "," << ice->Row << ") stands in no cell";
      }
    }
    // Every indexed ice was found in its cell above, so equal counts mean that no ice on the board
    // is left out, provided the list names no item twice. An empty list passes when the board has
    // no ice; a missing one does not.
    if (indexed != nullptr && static_cast<int32_t>(indexed->size()) == onBoard)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << onBoard << " ice on the board, " << (indexed == nullptr ? 0 : indexed->size()) << " indexed";
  }
};

TEST_F(GiftLevelPlay, GiftsOnIceKeepTheIceSoTheIceMissionCanBeMet) {
  int32_t wins = 0;
  for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    // Cleared for each seed, because exactly one game-over message is expected per level played.
    recorder.clear();
    play(kGiftsOnIceLevel, seed);
    ASSERT_TRUE(iceIndexMatchesTheBoard());
    // The limit only keeps a level that never ends from looping forever; over() is asserted after
    // the loop.
    for (int32_t turn = 0; turn < 60 && !over(); ++turn) {
      playMoves(1);
      // A fatal assertion inside playMoves returns only from that helper, so the test has to stop
      // itself here.
      if (HasFatalFailure()) return;
      ASSERT_TRUE(iceIndexMatchesTheBoard()) << "after turn " << turn;
    }
    ASSERT_TRUE(over());
    const std::vector<std::string> results = recorder.fieldsOf(Msg_GameOver);
    ASSERT_EQ(results.size(), 1u);
    // rfind with position 0 matches only at the start of the text, so this asks whether the result
    // begins with "win".
    if (results.front().rfind("win", 0) == 0) ++wins;
  }
  // Random play may lose on some seeds, so a single win is enough to show that the ice mission can
  // be met.
  EXPECT_GT(wins, 0);
}

}  // namespace
}  // namespace MatchThree
