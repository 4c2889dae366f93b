/*
 * Checks when a hit on one UFO launcher clears the launchers from the board. The fixture lays a
 * five by three board, two pieces are swapped for launchers, and one bomb hit goes through the
 * match control. The launcher control's check then decides from the pool's mission target and
 * progress, and a message tap records which launchers it announces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchThree/Elements/UFOLauncherControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

constexpr const char* kBoard =
    "ABCDA\n"
    "CDABC\n"
    "BCDAB\n";

class UFOLauncherControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    board(kBoard);
  }
  // The piece goes first, from board and type record alike, so that the launcher has the cell to
  // itself.
  ItemBase* launcher(int32_t column, int32_t row) {
    pool->deleteElement(at(column, row), DelFromChessBoard | DelFromTypeRecord);
    return pool->createElementAddToCBAndRecord(column, row, Ele_UFOLauncher, 1, 0, 0, 0, 0);
  }

  std::vector<std::vector<ItemBase*>> eliminated;
  testsupport::MessageTap<MsgUFOLauncherEliminate> tap{[this](const MsgUFOLauncherEliminate& m) {
    ASSERT_NE(m.itemList, nullptr);
    // Copies the list, so the recorded pointers can still be compared after the message has been
    // handled.
    eliminated.push_back(*m.itemList);
  }};
};

// A hit counts for the UFO mission first; the launchers go once the mission needs no more, at the first
// hit when the level has no UFO mission.
TEST_F(UFOLauncherControlTest, LaunchersGoTogetherOnceTheUfoMissionNeedsNoMore) {
  struct Case {
    const char* name;
    bool mission;
    int32_t progressBefore;  // the hit adds one
    bool cleared;
  };
  // With a target of 3, the hit turns 1 into 2 (short), 2 into 3 (met) and 5 into 6 (beyond).
  const Case cases[] = {
      {"mission still short after the hit", true, 1, false},
      {"the hit completes the mission", true, 2, true},
      {"mission already beyond its target", true, 5, true},
      {"no UFO mission", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kBoard);
    eliminated.clear();
    pool->missionTargetList.erase(Mission_UFO);
    if (c.mission) pool->missionTargetList[Mission_UFO] = 3;
    pool->missionProgressList[Mission_UFO] = c.progressBefore;
    ItemBase* hitOne = launcher(1, 1);
    ItemBase* other = launcher(3, 0);
    UFOLauncherControl control(pool);
    control.reserveForLevel(15);
    match->itemIntoMatchStart(hitOne, MatchInfoDef(MatchType_Bomb));
    EXPECT_EQ(hitOne->ItemLevel(), 1);  // a hit only plays the recover
    control.checkUFOLauncherDispear();
    EXPECT_EQ(pool->getElementCount(Ele_UFOLauncher), c.cleared ? 0 : 2);
    using Lists = std::vector<std::vector<ItemBase*>>;
    // One message must carry both launchers, although only the first was hit.
    EXPECT_EQ(eliminated, (c.cleared ? Lists{{hitOne, other}} : Lists{}));
    for (const ItemBase* l : {hitOne, other}) {
      EXPECT_EQ(l->MatchState(), c.cleared ? MatchState_Matching : MatchState_None);
      if (c.cleared) {
        EXPECT_FLOAT_EQ(l->MatchProcessTime, MatchConfig::Cof_MatchTime_ItemUFOLauncher);
      }
    }
    if (c.cleared) {
      // A repeated check must not announce launchers that are already matching.
      control.checkUFOLauncherDispear();
      EXPECT_EQ(eliminated.size(), 1u);
      tick(20);
      EXPECT_EQ(pool->getFixedTypeItemSafe(3, 0, Ele_UFOLauncher), nullptr);
      EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    }
  }
}

}  // namespace
}  // namespace MatchThree
