#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/ItemSpreadControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchItem.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// A spread control that, when armed, sends one item of the given kind to each of `count` random cells.
class ArmedSpreadControl : public ItemSpreadControl {
 public:
  explicit ArmedSpreadControl(MatchDataPool* level) : ItemSpreadControl(level) {}

  using ItemSpreadControl::findSpreadEnablePos;
  using ItemSpreadControl::randomGetSpreadPos;
  using ItemSpreadControl::recordFindPosList;
  using ItemSpreadControl::recordSpreadEnableList;

  int32_t getSpreadCountEveryTime() override { return count; }
  void checkSpread() override {
    if (!armed) return;
    findSpreadEnablePos(PiecesType_None);
    randomGetSpreadPos();
    if (static_cast<int32_t>(recordFindPosList.size()) != count) return;
    armed = false;
    for (const CoordinateInt& cell : recordFindPosList) {
      ItemBase* item = level->createElement(cell.column, cell.row, kind, 1, 0, 0, 0, 0);
      addSpreadingItem(item, flight);
      created.push_back(item);
    }
  }
  void onSpreadReach(ItemBase* item) override { reached.push_back(item); }

  int32_t count = 1;
  bool armed = false;
  MyElement kind = Ele_CollectA;
  float flight = 0.25f;
  std::vector<ItemBase*> created;
  std::vector<ItemBase*> reached;
};

class ItemSpreadControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kPlainBoard);
    MatchDataPool::setChessBoardSeed(5);
    control = std::make_unique<ArmedSpreadControl>(pool);
  }
  Pieces* piece(int32_t column, int32_t row) const { return pool->getPieces(column, row); }
  bool reserved(int32_t column, int32_t row) const {
    return pool->getExistStateAtColumnRow(column, row, ChessboardState_WaitSwallow);
  }
  // Both the control and the match control, one fixed frame each.
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }
  bool isCandidate(int32_t column, int32_t row) const {
    const std::vector<CoordinateInt>& list = control->recordSpreadEnableList;
    return std::find(list.begin(), list.end(), CoordinateInt(column, row)) != list.end();
  }

  static constexpr float kDt = 0.0625f;
  std::unique_ptr<ArmedSpreadControl> control;
};

TEST_F(ItemSpreadControlTest, OnlyIdlePlainPiecesAndFreeCellsAreCandidates) {
  struct Case {
    const char* name;
    std::function<void()> spoil;  // spoils cell (1, 1)
  };
  const std::vector<Case> cases = {
      {"matching", [this] { piece(1, 1)->setMatchState(MatchState_Matching); }},
      {"swapping", [this] { piece(1, 1)->BeInSwapping = true; }},
      {"combining", [this] { piece(1, 1)->BeInCombining = true; }},
      {"drop locked", [this] { piece(1, 1)->increaseDropLock(); }},
      {"chain locked", [this] { piece(1, 1)->increaseBeChainMatchLock(); }},
      {"effect locked", [this] { piece(1, 1)->increaseBeEffectMatchLock(); }},
      {"special", [this] { piece(1, 1)->changePiecesEffect(PiecesEffect_Bomb); }},
      {"reserved", [this] { pool->increaseStateAtColumnRow(1, 1, ChessboardState_WaitSwallow, 1); }},
      {"fly over it", [this] { pool->addItemToCB(pool->createElement(1, 1, Ele_Fly, 1, 0, 0, 0, 0), 1, 1); }},
      {"not a piece",
       [this] {
         pool->moveItemToPending(piece(1, 1));
         pool->addItemToCB(pool->createElement(1, 1, Ele_CollectA, 1, 0, 0, 0, 0), 1, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kPlainBoard);
    c.spoil();
    control->findSpreadEnablePos(PiecesType_None);
    EXPECT_FALSE(isCandidate(1, 1));
    EXPECT_EQ(control->recordSpreadEnableList.size(), 11u);
  }

  // The excluded colour is refused; an empty tile is a candidate; the walk is column by column.
  board(kPlainBoard);
  pool->moveItemToPending(piece(3, 0));
  control->findSpreadEnablePos(pool->getPieces(0, 0)->PiecesType);
  const PiecesType excluded = pool->getPieces(0, 0)->PiecesType;
  for (const CoordinateInt& cell : control->recordSpreadEnableList) {
    if (Pieces* p = piece(cell.column, cell.row)) {
      EXPECT_NE(p->PiecesType, excluded);
    }
  }
  EXPECT_TRUE(isCandidate(3, 0));
  EXPECT_TRUE(std::is_sorted(control->recordSpreadEnableList.begin(), control->recordSpreadEnableList.end(),
                             [](CoordinateInt a, CoordinateInt b) {
                               return a.column != b.column ? a.column < b.column : a.row < b.row;
                             }));
}

TEST_F(ItemSpreadControlTest, ASpreadNeedsAllItsCellsOrNone) {
  control->findSpreadEnablePos(PiecesType_None);
  control->count = 13;
  const std::vector<CoordinateInt> before = control->recordSpreadEnableList;
  control->randomGetSpreadPos();
  EXPECT_TRUE(control->recordFindPosList.empty());
  EXPECT_EQ(control->recordSpreadEnableList, before);

  control->count = 12;
  control->randomGetSpreadPos();
  EXPECT_EQ(control->recordFindPosList.size(), 12u);
  EXPECT_TRUE(control->recordSpreadEnableList.empty());
  std::vector<CoordinateInt> chosen = control->recordFindPosList;
  std::sort(chosen.begin(), chosen.end(), [](CoordinateInt a, CoordinateInt b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  EXPECT_EQ(chosen, before);
}

TEST_F(ItemSpreadControlTest, AnItemFliesArrivesSwallowsAndLands) {
  control->armed = true;
  control->count = 2;
  control->update(kDt);
  ASSERT_EQ(control->created.size(), 2u);
  std::vector<Pieces*> targets;
  for (ItemBase* item : control->created) {
    EXPECT_TRUE(reserved(item->Column, item->Row));
    Pieces* p = piece(item->Column, item->Row);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isBeChainMatchLocked());
    EXPECT_TRUE(p->isMoveLocked());
    EXPECT_TRUE(item->isBeMatchLocked());
    EXPECT_EQ(pool->getMidOrderItem(item->Column, item->Row, true), p);
    targets.push_back(p);
  }
  // A reserved cell is no candidate for a second spread.
  control->findSpreadEnablePos(PiecesType_None);
  EXPECT_EQ(control->recordSpreadEnableList.size(), 10u);
  EXPECT_FALSE(control->handleComplete());

  tick(4);  // 0.25 s of flight
  ASSERT_EQ(control->reached.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ItemBase* item = control->created[i];
    EXPECT_FALSE(reserved(item->Column, item->Row));
    EXPECT_EQ(pool->getMidOrderItem(item->Column, item->Row, true), item);
    EXPECT_NE(targets[i]->MatchState(), MatchState_None) << "the swallowed piece is hit";
    const std::vector<ItemBase*>& pending = pool->getMatchItem(item->Column, item->Row)->getPendingItems();
    EXPECT_NE(std::find(pending.begin(), pending.end(), targets[i]), pending.end())
        << "and finishes its match from the pending list";
    EXPECT_TRUE(item->isBeMatchLocked());
  }
  EXPECT_FALSE(control->handleComplete());

  // Lands after the match wait; the turn stays open through the landing tick only.
  int32_t frames = 0;
  while (!control->getSpreadingItemList().empty() && frames < 100) {
    tick();
    ++frames;
  }
  EXPECT_FALSE(control->handleComplete());
  for (ItemBase* item : control->created) {
    EXPECT_FALSE(item->isBeMatchLocked());
    EXPECT_FALSE(item->isMoveLocked());
    EXPECT_FALSE(item->isSwapLocked());
  }
  tick();
  EXPECT_TRUE(control->handleComplete());
}

TEST_F(ItemSpreadControlTest, JamNeitherReservesNorSwallows) {
  control->armed = true;
  control->kind = Ele_Jam;
  control->update(kDt);
  ASSERT_EQ(control->created.size(), 1u);
  ItemBase* jam = control->created[0];
  Pieces* under = piece(jam->Column, jam->Row);
  EXPECT_FALSE(reserved(jam->Column, jam->Row));
  EXPECT_FALSE(under->isBeChainMatchLocked());
  tick(4);
  EXPECT_EQ(control->reached.size(), 1u);
  EXPECT_EQ(under->MatchState(), MatchState_None);
  EXPECT_EQ(piece(jam->Column, jam->Row), under);
}

TEST_F(ItemSpreadControlTest, ThePresentationEndsOrRetimesAFlightByItemId) {
  control->armed = true;
  control->count = 2;
  control->update(kDt);
  ASSERT_EQ(control->created.size(), 2u);
  const uint64_t first = control->created[0]->ObjUUID();
  const uint64_t second = control->created[1]->ObjUUID();

  EXPECT_FALSE(control->manualSpreadReach(first + second + 1000));
  EXPECT_FALSE(control->setSpreadFlyDuration(first + second + 1000, 1.0f));
  EXPECT_TRUE(control->manualSpreadReach(first));
  EXPECT_EQ(control->reached.size(), 1u);
  EXPECT_FALSE(control->manualSpreadReach(first)) << "already arrived";
  EXPECT_FALSE(control->setSpreadFlyDuration(first, 1.0f));

  EXPECT_TRUE(control->setSpreadFlyDuration(second, 1.0f));
  tick(15);
  EXPECT_EQ(control->reached.size(), 1u);
  tick(1);
  EXPECT_EQ(control->reached.size(), 2u);
}

TEST_F(ItemSpreadControlTest, APieceHitWhileReservedIsNotHitAgainButStillSwallowed) {
  control->armed = true;
  control->update(kDt);
  ASSERT_EQ(control->created.size(), 1u);
  ItemBase* item = control->created[0];
  Pieces* target = piece(item->Column, item->Row);
  target->setMatchState(MatchState_Matching);
  target->MatchProcessTime = 9.0f;
  control->update(0.25f);
  EXPECT_EQ(target->MatchProcessTime, 9.0f);
  EXPECT_EQ(pool->getMidOrderItem(item->Column, item->Row, true), item);
}

}  // namespace
}  // namespace MatchThree
