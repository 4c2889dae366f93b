/*
 * Checks that cup holders sharing a group id leave the board together, and not before the last of
 * them is down to level zero. readyBeforeInitChessBoard collects the holders by group, hits lower
 * their levels through the match control, and update looks for groups whose holders are all at
 * zero, posts one message for such a group and starts its match time. The match control then
 * removes the holders from the board.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchThree/Elements/CupHolderControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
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

class CupHolderControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    MatchConfig::Cof_MatchTime_ItemCupHolder = 0.125f;
    board(kBoard);
  }
  ItemCupHolder* holder(int32_t column, int32_t row, int32_t holderLevel, int32_t group) {
    // The ordinary piece is taken out of the board and the type record first, so that the holder
    // has the cell to itself.
    pool->deleteElement(at(column, row), DelFromChessBoard | DelFromTypeRecord);
    return dynamic_cast<ItemCupHolder*>(
        pool->createElementAddToCBAndRecord(column, row, Ele_CupHolder, holderLevel, group, 0, 0, 0));
  }
  void strike(ItemBase* item) { match->itemIntoMatchStart(item, MatchInfoDef(MatchType_Bomb)); }

  // Declared before the tap, whose callback writes to it: members are destroyed in reverse order,
  // so the tap goes first.
  std::vector<int32_t> broken;
  testsupport::MessageTap<MsgCupHolderBroken> tap{
      [this](const MsgCupHolderBroken& m) { broken.push_back(m.groupID); }};
};

TEST_F(CupHolderControlTest, AGroupBreaksTogetherOnceEveryHolderIsAtLevelZero) {
  ItemCupHolder* a = holder(0, 0, 0, 7);
  ItemCupHolder* lone = holder(1, 0, 1, 3);
  ItemCupHolder* b = holder(2, 0, 0, 7);
  ItemCupHolder* last = holder(3, 0, 1, 7);
  ItemCupHolder* other = holder(4, 0, 2, 5);
  CupHolderControl control(pool);
  control.readyBeforeInitChessBoard();
  std::vector<int32_t> groups;
  for (const auto& [group, members] : control.getAllCupHolders()) groups.push_back(group);
  // Groups stand in the order of their first holder. Group 7 stays one group although the holder
  // of group 3 lies between its members.
  EXPECT_EQ(groups, (std::vector<int32_t>{7, 3, 5}));
  EXPECT_EQ(control.getAllCupHolders().find(7)->second, (std::vector<ItemCupHolder*>{a, b, last}));

  control.update(kDt);
  // Two holders of group 7 are at zero but the third is at 1, which holds back the whole group.
  EXPECT_TRUE(broken.empty());
  EXPECT_TRUE(a->isMatchStateNone());

  // The last holders of two groups lose their levels in one frame: each group posts its own message.
  strike(last);
  strike(lone);
  strike(other);
  ASSERT_EQ(last->ItemLevel(), 0);
  EXPECT_TRUE(last->isMatchStateNone());  // a hit alone never removes a holder
  control.update(kDt);
  // Group 5 is missing because its holder started at level 2, and one hit does not bring it to
  // zero.
  EXPECT_EQ(broken, (std::vector<int32_t>{7, 3}));
  for (const ItemCupHolder* h : {a, b, last, lone}) {
    EXPECT_EQ(h->MatchState(), MatchState_Matching);
    EXPECT_FLOAT_EQ(h->MatchProcessTime, 0.125f);
  }
  // The record drops the four broken holders at once, while they remain on the board until their
  // match time is over.
  EXPECT_EQ(pool->getElementCount(Ele_CupHolder), 1);
  EXPECT_EQ(control.getAllCupHolders().size(), 1u);
  EXPECT_TRUE(control.handleComplete());

  // A broken group is never looked at again; the match control plays out the holders' match time.
  control.update(kDt);
  EXPECT_EQ(broken.size(), 2u);
  tick(4);
  EXPECT_EQ(pool->getFixedTypeItemSafe(0, 0, Ele_CupHolder), nullptr);
  EXPECT_EQ(pool->getFixedTypeItemSafe(4, 0, Ele_CupHolder), other);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
