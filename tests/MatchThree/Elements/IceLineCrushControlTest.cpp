#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainReactionFixture.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemIceCrusher.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

using elementtest::Cells;

// The two line kinds share their control; each row names a kind, its record and its messages.
struct LineKind {
  const char* name;
  MyElement element;
  int32_t elementNumber;
  MissionTypeEnum mission;
  MsgDispatchType workMessage;
};

const LineKind kKinds[] = {
    {"IceCrusher", Ele_IceCrusher, 72, Mission_IceCrusher, Msg_IceCrusherWork},
    {"MetalTube", Ele_MetalTube, 78, Mission_MetalTube, Msg_MetalTubeWork},
};

class IceLineCrushControlTest : public elementtest::ChainReactionFixture,
                                public ::testing::WithParamInterface<LineKind> {
 protected:
  void SetUp() override {
    ChainReactionFixture::SetUp();
    MatchConfig::Cof_Time_IceCrusherWorkEveryTime = 0.25f;  // eight frames
    MatchConfig::Cof_MatchTime_ItemIceCrusherLast = 0.125f;
  }
  // Record of a line of `ice` cells pointing right.
  std::string record(int32_t ice) const {
    return std::to_string(GetParam().elementNumber) + "," + std::to_string(ice) + ",2";
  }
  std::string missions(int32_t target) const {
    return "[" + std::to_string(static_cast<int32_t>(GetParam().mission)) + "," + std::to_string(target) +
           "]";
  }
  ItemMultiLink* root(int32_t column, int32_t row) const {
    auto* item = dynamic_cast<ItemMultiLink*>(pool->getFixedTypeItemSafe(column, row, GetParam().element));
    return item == nullptr ? nullptr : item->getRootObject();
  }
  // The ice parts a line still holds, nearest first.
  static Cells iceOf(ItemMultiLink* line) { return cellsOf(line->getLinkedObject()); }
  // Frames of the work messages.
  std::vector<int32_t> workFrames() const {
    std::vector<int32_t> frames;
    for (const auto& [type, f] : posted)
      if (type == GetParam().workMessage) frames.push_back(f);
    return frames;
  }

  std::vector<std::pair<MsgDispatchType, int32_t>> posted;
  struct Tap : MsgDispatchDelegate {
    explicit Tap(IceLineCrushControlTest* test) : test(test) {
      MsgDispatch::getInstance()->registMsgReceive(this);
    }
    ~Tap() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
    void receiveMsg(MsgDispatchType msg, MsgBase*) override { test->posted.emplace_back(msg, test->frame); }
    IceLineCrushControlTest* test;
  } tapAll{this};
};

TEST_P(IceLineCrushControlTest, HitsAreWorkedOffOnePartPerCrushTimeFarthestFirstThenTheRootGoes) {
  directortest::LevelText text;
  text.columns = 5;
  text.rows = 3;
  // On the top row, so nothing falls into the cells the ice leaves.
  text.elements[{0, 2}] = record(3);
  start(text, missions(9));
  ItemMultiLink* line = root(0, 2);
  ASSERT_NE(line, nullptr);
  const int32_t scoreBefore = pool->CurrentScore.Value();

  for (uint64_t id = 1; id <= 3; ++id) strike(line, id);
  ASSERT_EQ(line->ItemLevel(), 0);
  // The first part goes in the first update, the next ones a crush time apart, the farthest first.
  frames(1);
  EXPECT_EQ(iceOf(line), (Cells{{1, 2}, {2, 2}}));
  frames(8);
  EXPECT_EQ(iceOf(line), (Cells{{1, 2}}));
  EXPECT_EQ(pool->getFixedMissionProgressNum(GetParam().mission), 0);
  // The root goes a crush time after the last crush (frame 17), at frame 25.
  frames(15);
  EXPECT_TRUE(line->isMatchStateNone());
  EXPECT_NE(director->MatchState(), GameState_WaitSwap);  // a running crush holds the turn
  frames(1);
  EXPECT_EQ(line->MatchState(), MatchState_Matching);
  ASSERT_TRUE(settleCounting());
  EXPECT_EQ(workFrames(), (std::vector<int32_t>{1, 9, 17}));
  EXPECT_EQ(pool->getFixedTypeItemSafe(3, 2, GetParam().element), nullptr);
  // The root itself ends a crush time after the last crush, counting once for its mission.
  EXPECT_EQ(root(0, 2), nullptr);
  EXPECT_EQ(pool->getFixedMissionProgressNum(GetParam().mission), 1);
  EXPECT_GT(pool->CurrentScore.Value(), scoreBefore);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_P(IceLineCrushControlTest, ALineWaitsWhileItsLevelCoversItsIceAndTwoEndingLinesGoOnePerUpdate) {
  directortest::LevelText text;
  text.columns = 8;
  text.rows = 3;
  text.elements[{0, 2}] = record(1);
  text.elements[{2, 2}] = record(1);
  text.elements[{4, 2}] = record(2);
  start(text, missions(9));
  ItemMultiLink* first = root(0, 2);
  ItemMultiLink* second = root(2, 2);
  ItemMultiLink* waiting = root(4, 2);

  strike(first, 1);
  strike(second, 2);
  strike(waiting, 3);
  frames(1);
  // Level 0 with one ice cell crushes it; level 1 with two crushes one and then waits.
  EXPECT_EQ(workFrames().size(), 3u);
  EXPECT_EQ(iceOf(waiting), (Cells{{5, 2}}));
  frames(8);
  // Both single-cell lines end their crush in this update: only the first in the list goes now.
  EXPECT_EQ(first->MatchState(), MatchState_Matching);
  EXPECT_TRUE(second->isMatchStateNone());
  frames(1);
  EXPECT_EQ(second->MatchState(), MatchState_Matching);
  ASSERT_TRUE(settleCounting());
  EXPECT_EQ(pool->getFixedMissionProgressNum(GetParam().mission), 2);
  EXPECT_EQ(root(4, 2), waiting);
  EXPECT_EQ(iceOf(waiting), (Cells{{5, 2}}));
  EXPECT_EQ(workFrames().size(), 3u);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

INSTANTIATE_TEST_SUITE_P(Kinds, IceLineCrushControlTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MatchThree
