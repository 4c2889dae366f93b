#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Seven columns, five rows, no chain: twelve A (even columns of the top, middle and bottom rows), nine B,
// then fewer C and D. The colour bomb goes on the centre (3, 2).
constexpr const char* kBoard =
    "ABACABA\n"
    "CDBDCDB\n"
    "ABACABA\n"
    "DCDBDCD\n"
    "ABACABA\n";

class MatchHandlerColorV2Test : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_ColorMatchModel = 2;
    MatchConfig::Cof_PiecesMatchNeedTime = 0.25f;
    MatchConfig::Cof_ColorMatchLaunchToEmitDelay = 2 * kDt;
    MatchConfig::Cof_ColorMatchEmitInterval = kDt;
    MatchConfig::Cof_ColorMatchEmitFlyTime = 2 * kDt;
    MatchConfig::Cof_ColorMatchEmitOverToBurstDelay = 2 * kDt;
    restart();
  }
  // A new director on a new board: the colour handlers are chosen when the match control is made.
  void restart() {
    director->exitGame();
    director = GameDirector::getInstance();
    pool = director->getDataPool();
    match = director->getMatchControl();
    board(kBoard);
  }
  void tick(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      ++frame;
      match->update(kDt);
    }
  }
  using MatchControlFixture::special;
  // The centre of the board unless told otherwise.
  Pieces* special(PiecesEffectType effect) { return special(effect, 3, 2); }

  struct Ray {
    uint64_t id;
    PiecesType colour;
    int32_t frame;
  };

  int32_t frame = 0;
};

TEST_F(MatchHandlerColorV2Test, RaysLeaveOneByOneFlyTheirTimeAndTheBurstDestroysEveryTarget) {
  std::vector<Ray> emitted;
  std::vector<Ray> reached;
  testsupport::MessageTap<MsgColorMatchJoinEmit> emit([&](const MsgColorMatchJoinEmit& msg) {
    emitted.push_back({msg.pieces->ObjUUID(), msg.pieces->PiecesType, frame});
  });
  testsupport::MessageTap<MsgColorMatchJoinReach> reach([&](const MsgColorMatchJoinReach& msg) {
    reached.push_back({msg.pieces->ObjUUID(), msg.pieces->PiecesType, frame});
  });
  int32_t overFrame = 0;
  int32_t joined = 0;
  testsupport::MessageTap<MsgColorMatchJoinOver> over([&](const MsgColorMatchJoinOver& msg) {
    overFrame = frame;
    joined = msg.joinNum;
  });
  std::vector<uint64_t> burst;
  int32_t burstFrame = 0;
  testsupport::MessageTap<MsgColorMatchOver> end([&](const MsgColorMatchOver& msg) {
    burst = *msg.targetPiecesIDList;
    burstFrame = frame;
  });
  Pieces* bomb = special(PiecesEffect_Color);
  const uint64_t bombId = bomb->ObjUUID();
  hit(bomb);
  tick(1);  // fired at the end of the frame: launched
  EXPECT_TRUE(pool->isGlobalSwapLocked());
  tick(30);
  // The launch wait runs out on frame 3, the first ray leaves on frame 4, then one per frame.
  ASSERT_EQ(emitted.size(), 12u);
  ASSERT_EQ(reached.size(), 12u);
  std::set<uint64_t> targets;
  for (std::size_t i = 0; i < emitted.size(); ++i) {
    EXPECT_EQ(emitted[i].colour, PiecesType_A);
    EXPECT_EQ(emitted[i].frame, 4 + static_cast<int32_t>(i));
    EXPECT_EQ(reached[i].id, emitted[i].id);
    EXPECT_EQ(reached[i].frame, emitted[i].frame + 2);
    targets.insert(emitted[i].id);
  }
  EXPECT_EQ(targets.size(), 12u);
  // Over when the last ray is in, the burst after the wait and one more frame.
  EXPECT_EQ(overFrame, reached.back().frame);
  EXPECT_EQ(joined, 12);
  EXPECT_EQ(burstFrame, overFrame + 3);
  EXPECT_EQ(std::set<uint64_t>(burst.begin(), burst.end()), targets);
  tick(10);
  for (uint64_t id : targets) EXPECT_EQ(pool->getPiecesWithID(id), nullptr);
  EXPECT_EQ(pool->getPiecesWithID(bombId), nullptr);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchHandlerColorV2Test, RestingPiecesAreAimedBeforeFallingOnesAndAPieceTakenInFlightIsSkipped) {
  // Only the four A of the top row rest.
  std::vector<Pieces*> falling;
  for (int32_t row : {2, 0}) {
    for (int32_t column : {0, 2, 4, 6}) {
      at(column, row)->setDropState(DropState_Dropping);
      falling.push_back(at(column, row));
    }
  }
  std::vector<Pieces*> emitted;
  testsupport::MessageTap<MsgColorMatchJoinEmit> emit(
      [&](const MsgColorMatchJoinEmit& msg) { emitted.push_back(msg.pieces); });
  std::vector<uint64_t> reached;
  testsupport::MessageTap<MsgColorMatchJoinReach> reach(
      [&](const MsgColorMatchJoinReach& msg) { reached.push_back(msg.pieces->ObjUUID()); });
  std::vector<uint64_t> burst;
  testsupport::MessageTap<MsgColorMatchOver> end(
      [&](const MsgColorMatchOver& msg) { burst = *msg.targetPiecesIDList; });
  hit(special(PiecesEffect_Color));
  tick(4);
  ASSERT_EQ(emitted.size(), 1u);
  // The first ray's piece is taken by another hit while the ray flies.
  const uint64_t takenId = emitted[0]->ObjUUID();
  match->tryMakePiecesMatch(emitted[0], MatchInfoDef(MatchType_Auto));
  tick(3);
  ASSERT_EQ(emitted.size(), 4u);
  for (Pieces* pieces : emitted) EXPECT_EQ(pieces->Row, 4);
  for (Pieces* pieces : falling) pieces->setDropState(DropState_None);
  tick(30);
  EXPECT_EQ(emitted.size(), 12u);
  EXPECT_EQ(std::count(reached.begin(), reached.end(), takenId), 0);
  EXPECT_EQ(std::count(burst.begin(), burst.end(), takenId), 0);
  EXPECT_EQ(burst.size(), 11u);
  tick(10);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(MatchHandlerColorV2Test, ASecondColourIsTakenOnceAndOnlyWhenTheLevelAsksForIt) {
  for (bool superLight : {false, true}) {
    SCOPED_TRACE(superLight ? "super light ball" : "plain");
    restart();
    pool->IsSuperLightBall = superLight;
    std::vector<Ray> emitted;
    std::vector<Ray> reached;
    testsupport::MessageTap<MsgColorMatchJoinEmit> emit([&](const MsgColorMatchJoinEmit& msg) {
      emitted.push_back({msg.pieces->ObjUUID(), msg.pieces->PiecesType, frame});
    });
    testsupport::MessageTap<MsgColorMatchJoinReach> reach([&](const MsgColorMatchJoinReach& msg) {
      reached.push_back({msg.pieces->ObjUUID(), msg.pieces->PiecesType, frame});
    });
    hit(special(PiecesEffect_Color));
    tick(60);
    const auto ofColour = [&](PiecesType colour) {
      return std::count_if(emitted.begin(), emitted.end(),
                           [&](const Ray& ray) { return ray.colour == colour; });
    };
    EXPECT_EQ(ofColour(PiecesType_A), 12);
    EXPECT_EQ(ofColour(PiecesType_B), superLight ? 9 : 0);
    EXPECT_EQ(emitted.size(), superLight ? 21u : 12u);
    if (superLight) {
      // The first ray of the second colour leaves after the last ray of the first has arrived.
      EXPECT_GT(emitted[12].frame, reached[11].frame);
    }
    EXPECT_FALSE(pool->isPiecesTypeBeColorAimLocked(PiecesType_A));
    EXPECT_FALSE(pool->isPiecesTypeBeColorAimLocked(PiecesType_B));
    tick(10);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(MatchHandlerColorV2Test, WithASpecialEachArrivingRayConvertsItsTargetWhereverTheDragCameFrom) {
  struct Case {
    const char* name;
    bool colourDragged;
    int32_t matchModel;
  };
  const Case cases[] = {
      {"colour bomb dragged", true, 1},
      {"row special dragged", false, 1},
      {"colour bomb dragged, match model 2", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchConfig::Cof_MatchModel = c.matchModel;
    restart();
    special(PiecesEffect_Color, 3, 2);
    Pieces* line = special(PiecesEffect_Horizontal, 3, 1);
    line->PiecesType = PiecesType_A;
    std::vector<std::pair<int32_t, int32_t>> emittedCells;
    std::vector<uint64_t> emittedIds;
    testsupport::MessageTap<MsgColorWithEffectMatchJoinEmit> emit(
        [&](const MsgColorWithEffectMatchJoinEmit& msg) {
          emittedCells.push_back({msg.pieces->Column, msg.pieces->Row});
          emittedIds.push_back(msg.pieces->ObjUUID());
        });
    std::vector<std::pair<int32_t, int32_t>> reachedCells;
    std::vector<uint64_t> reached;
    testsupport::MessageTap<MsgColorWithEffectMatchJoinReach> reach(
        [&](const MsgColorWithEffectMatchJoinReach& msg) {
          EXPECT_TRUE(msg.willAutoMatch);
          EXPECT_TRUE(msg.pieces->EffectType == PiecesEffect_Horizontal ||
                      msg.pieces->EffectType == PiecesEffect_Vertical);
          reachedCells.push_back({msg.pieces->Column, msg.pieces->Row});
          reached.push_back(msg.pieces->ObjUUID());
        });
    // At the end every target and the special wait to fire, and nothing is held any more.
    int32_t waitingAtEnd = 0;
    testsupport::MessageTap<MsgColorWithEffectMatchOver> over([&](const MsgColorWithEffectMatchOver&) {
      waitingAtEnd = match->getAutoMatchCount();
      EXPECT_FALSE(pool->isGlobalSwapLocked());
      EXPECT_FALSE(pool->isPiecesTypeBeColorAimLocked(PiecesType_A));
      EXPECT_FALSE(match->isNormalChainMatchLocked(PiecesType_A));
    });
    if (c.colourDragged) {
      swapQueued(3, 2, 3, 1);
    } else {
      swapQueued(3, 1, 3, 2);
    }
    tick(1);
    // The special stands where the drag went to.
    const int32_t dragRow = c.colourDragged ? 1 : 2;
    EXPECT_EQ(line->Row, dragRow);
    EXPECT_EQ(match->getAutoMatchCount(), 1);
    tick(18);
    ASSERT_EQ(emittedIds.size(), 12u);
    EXPECT_EQ(reachedCells, emittedCells);
    for (std::size_t i = 0; i < reached.size(); ++i) {
      // In match model 2 the target is replaced by a new piece; the old one leaves the board.
      EXPECT_EQ(reached[i] != emittedIds[i], c.matchModel == 2) << i;
    }
    EXPECT_EQ(waitingAtEnd, 13);
    tick(2);
    if (c.matchModel == 2) {
      for (uint64_t id : emittedIds) EXPECT_EQ(pool->getPiecesWithID(id), nullptr);
    }
    MatchConfig::Cof_MatchModel = 1;
  }
}

}  // namespace
}  // namespace MatchThree
