/*
 * Checks hats that, once broken open, send F pieces over the board while the level still needs
 * that colour, and that close when it does not. The tests set the need through mission target and
 * progress, break hats open with separate hits, then tick the match control and the hat control
 * together. The need is weighed against F pieces both on the board and in flight, so what one hat
 * sends can stop the next and close both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/MagicHatControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemMagicHat.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "SpreadCapture.h"

namespace MatchThree {
namespace {

// Hats go on the bottom row's two left cells; one F piece stands in its right corner.
constexpr const char* kHatBoard =
    "ABCAB\n"
    "CABCA\n"
    "....F\n";

class MagicHatControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kHatBoard);
    // A fixed seed makes the board's random picks the same on each run.
    MatchDataPool::setChessBoardSeed(9);
    control = std::make_unique<MagicHatControl>(pool);
    first = hatAt(0, 0);
    second = hatAt(1, 0);
  }
  ItemMagicHat* hatAt(int32_t column, int32_t row) {
    ItemBase* item = pool->createElement(column, row, Ele_MagicHat, 3, 0, 0, 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    return static_cast<ItemMagicHat*>(item);
  }
  // What the level still needs of colour F.
  void needF(int32_t target, int32_t progress = 0) {
    // The open need is target less progress, so needF(5, 1) leaves 4. Both entries are
    // overwritten, so a later call replaces the earlier need.
    pool->missionTargetList[Mission_ColorF] = target;
    pool->missionProgressList[Mission_ColorF] = progress;
  }
  static bool hit(ItemMagicHat* hat, uint64_t id) {
    MatchInfoDef info(MatchType_Normal);
    info.matchUUID = id;
    return hat->itemMatchDecreaseLevel(1, info);
  }
  // A hat placed at level 3 is open after three hits. Its level then stands at 1, not 0, which is
  // the level of a closed hat. Each hit gets its own id and a cleared recover state, so that it
  // counts as a match of its own.
  void breakOpen(ItemMagicHat* hat) {
    for (uint64_t id = 1; id <= 3; ++id) {
      hat->setMatchRecoverState(MatchRecover_None);
      hit(hat, id);
    }
    ASSERT_TRUE(hat->NeedSpread);
  }
  // Each frame advances both controls by 0.0625 s, the match control first, so 40 frames cover 2.5
  // s.
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }

  static constexpr float kDt = 0.0625f;
  std::unique_ptr<MagicHatControl> control;
  ItemMagicHat* first = nullptr;
  ItemMagicHat* second = nullptr;
  testsupport::MessageRecorder recorder;
  SpreadCapture spreads{Msg_MagicHatSpread};
  SpreadCapture closes{Msg_MagicHatClose};
};

// With a need of 0 the first tick closes both hats in one post, though neither was hit. The later
// ticks show that closing is not posted twice.
TEST_F(MagicHatControlTest, WithNoOpenNeedEveryHatClosesAtOnceAndTakesNoHit) {
  needF(0);
  tick();
  ASSERT_EQ(closes.posts.size(), 1u);
  EXPECT_EQ(closes.posts[0].items, (std::vector<ItemBase*>{first, second}));
  EXPECT_EQ(first->ItemLevel(), 0);
  EXPECT_EQ(second->ItemLevel(), 0);
  EXPECT_TRUE(spreads.posts.empty());
  EXPECT_TRUE(control->isSpreadOver());
  EXPECT_FALSE(hit(first, 7));
  EXPECT_EQ(first->ItemLevel(), 0);
  tick(3);
  EXPECT_EQ(closes.posts.size(), 1u);
}

// The F piece on the board and the three sent make 4 against a need of 10, so the hat refills to
// level 3 instead of closing.
TEST_F(MagicHatControlTest, ABrokenHatSendsThreeFPiecesThatLandIdleAndRefills) {
  needF(10);
  breakOpen(first);
  tick();
  ASSERT_EQ(spreads.posts.size(), 1u);
  EXPECT_EQ(spreads.posts[0].item, first);
  const std::vector<ItemBase*> sent = spreads.posts[0].items;
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_FALSE(first->NeedSpread);
  EXPECT_EQ(first->ItemLevel(), 3);
  EXPECT_EQ(first->MatchRecoverState(), MatchRecover_Ing);
  EXPECT_TRUE(closes.posts.empty());
  for (ItemBase* item : sent) {
    auto* pieces = dynamic_cast<Pieces*>(item);
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->PiecesType, PiecesType_F);
    EXPECT_EQ(pieces->EffectType, PiecesEffect_None);
    EXPECT_NE(item->getCell(), CoordinateInt(4, 0)) << "a cell holding an F piece is no target";
    EXPECT_NE(pool->getMidOrderItem(item->Column, item->Row, true), item) << "still flying";
  }

  for (int32_t i = 0; i < 40 && !control->handleComplete(); ++i) tick();
  ASSERT_TRUE(control->handleComplete());
  for (ItemBase* item : sent) {
    // After landing, each piece is the one its cell returns. A lock or match state left over from
    // the flight would keep it out of play.
    EXPECT_EQ(pool->getMidOrderItem(item->Column, item->Row, true), item);
    EXPECT_EQ(item->MatchState(), MatchState_None);
    EXPECT_FALSE(item->isBeMatchLocked());
    EXPECT_FALSE(item->isSwapLocked());
    EXPECT_FALSE(item->isMoveLocked());
  }
  EXPECT_EQ(pool->getPiecesCount(PiecesType_F), 4);
}

// One F piece on the board does not cover a need of 3, so the first hat sends three. That makes 4,
// so the second hat sends nothing, keeps its flag, and both close in the same tick.
TEST_F(MagicHatControlTest, ANeedCoveredByTheFirstHatStopsTheSecondAndClosesBoth) {
  needF(3);
  breakOpen(first);
  breakOpen(second);
  tick();
  ASSERT_EQ(spreads.posts.size(), 1u);
  EXPECT_EQ(spreads.posts[0].item, first);
  EXPECT_TRUE(second->NeedSpread);
  ASSERT_EQ(closes.posts.size(), 1u);
  EXPECT_EQ(closes.posts[0].items, (std::vector<ItemBase*>{first, second}));
  EXPECT_EQ(first->ItemLevel(), 0);
  EXPECT_EQ(second->ItemLevel(), 0);
}

// At first 1 + 3 = 4 pieces stand against a need of 5, so the hats stay open. Collecting one
// lowers the need to 4, which is covered before the three have landed.
TEST_F(MagicHatControlTest, PiecesInFlightCountTowardsWhatIsThere) {
  needF(5);
  breakOpen(first);
  tick();
  ASSERT_EQ(spreads.posts.size(), 1u);
  EXPECT_TRUE(closes.posts.empty());
  // One F collected elsewhere: the F piece on the board and the three in flight now cover the need.
  needF(5, 1);
  breakOpen(second);
  tick();
  ASSERT_FALSE(control->handleComplete()) << "the pieces are still flying";
  EXPECT_EQ(spreads.posts.size(), 1u);
  EXPECT_TRUE(second->NeedSpread);
  EXPECT_EQ(closes.posts.size(), 1u);
}

// With the upper ten cells blocked, two targets remain, one short of a full spread. The hat then
// sends nothing at all rather than two pieces.
TEST_F(MagicHatControlTest, AHatWithoutThreeFreeCellsKeepsItsFlagRetriesAndRefusesHits) {
  needF(20);
  // Only (2, 0) and (3, 0) are left; (4, 0) holds an F piece.
  std::vector<CoordinateInt> blocked;
  for (int32_t column = 0; column < 5; ++column) {
    for (int32_t row = 1; row < 3; ++row) blocked.emplace_back(column, row);
  }
  for (const CoordinateInt& cell : blocked) {
    pool->increaseStateAtColumnRow(cell.column, cell.row, ChessboardState_WaitSwallow, 1);
  }
  breakOpen(first);
  tick(3);
  EXPECT_TRUE(first->NeedSpread);
  EXPECT_TRUE(spreads.posts.empty());
  // Recovery is cleared so that the refusal below can only come from the pending spread.
  first->setMatchRecoverState(MatchRecover_None);
  EXPECT_FALSE(hit(first, 9));
  EXPECT_EQ(first->ItemLevel(), 1);

  for (const CoordinateInt& cell : blocked) {
    pool->decreaseStateAtColumnRow(cell.column, cell.row, ChessboardState_WaitSwallow, 1);
  }
  // The flag was kept, so the hat spreads as soon as cells are free, without another hit.
  tick();
  EXPECT_EQ(spreads.posts.size(), 1u);
  EXPECT_FALSE(first->NeedSpread);
  EXPECT_FALSE(control->isSpreadOver());
}

}  // namespace
}  // namespace MatchThree
