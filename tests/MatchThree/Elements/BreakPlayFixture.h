#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../Director/DirectorFixture.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "support/LevelPlayFixture.h"

namespace elementtest {

// What each MsgItemBreakOver said, with the list copied and, per item, whether it stood on the board.
class BreakOverCapture : public MatchThree::MsgDispatchDelegate {
 public:
  explicit BreakOverCapture(const MatchThree::MatchDataPool* pool) : pool(pool) {
    MatchThree::MsgDispatch::getInstance()->registMsgReceive(this);
  }
  ~BreakOverCapture() override { MatchThree::MsgDispatch::getInstance()->removeMsgReceive(this); }
  void receiveMsg(MatchThree::MsgDispatchType msg, MatchThree::MsgBase* data) override {
    if (msg != MatchThree::Msg_ItemBreakOver) return;
    auto* over = static_cast<MatchThree::MsgItemBreakOver*>(data);
    elements.push_back(over->elementType);
    ids.push_back(over->breakItemId);
    lists.push_back(*over->itemList);
    levels.emplace_back();
    for (MatchThree::ItemBase* item : *over->itemList) {
      bool placed = false;
      for (MatchThree::ItemBase* held : pool->getCommonItems(item->Column, item->Row)) {
        placed = placed || held == item;
      }
      allPlaced = allPlaced && placed && !item->isBeMatchLocked();
      levels.back().push_back(item->ItemLevel());
    }
  }
  const MatchThree::MatchDataPool* pool;
  std::vector<MatchThree::MyElement> elements;
  std::vector<uint64_t> ids;
  std::vector<std::vector<MatchThree::ItemBase*>> lists;
  std::vector<std::vector<int32_t>> levels;
  bool allPlaced = true;
};

// A level loaded through the director, whose obstacle the test strikes down and whose turn it then plays
// to the end, as the presentation would tick it.
class BreakPlayTest : public testsupport::LevelPlayFixture {
 protected:
  BreakPlayTest() : LevelPlayFixture(1.0f / 30.0f) {}

  // Loads the level with a mission out of reach and steps to spare, so a settled turn waits for a swap.
  MatchThree::GameDirector* start(directortest::LevelText text) {
    text.extra += R"(,"mission":[1,999],"missionLimit":[0,20,100,200,300])";
    load(text.str());
    director->gameStart();
    return director;
  }
  // The first item of the element on the board.
  MatchThree::ItemBase* first(MatchThree::MyElement element) const {
    const std::vector<MatchThree::ItemBase*>* list = pool->getElementList(element);
    return list == nullptr || list->empty() ? nullptr : list->front();
  }
  // Strikes the item once as a line effect would, then plays the turn until the board waits for a swap.
  ::testing::AssertionResult strikeAndSettle(MatchThree::ItemBase* item) {
    director->getMatchControl()->itemIntoMatchStart(item,
                                                    MatchThree::MatchInfoDef(MatchThree::MatchType_Vertical));
    director->setMatchState(MatchThree::GameState_Matching);
    if (stepper.runUntil([this] { return director->MatchState() == MatchThree::GameState_WaitSwap; },
                         [this](float dt) { tick(dt); }, 2000)) {
      return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the turn never settled; state " << static_cast<int>(director->MatchState()) << ", messages";
    for (MatchThree::MsgDispatchType type : recorder.types()) failure << " " << static_cast<int>(type);
    return failure;
  }
  // The cells of a list, in order.
  static std::vector<MatchThree::CoordinateInt> cellsOf(const std::vector<MatchThree::ItemBase*>& items) {
    std::vector<MatchThree::CoordinateInt> cells;
    for (const MatchThree::ItemBase* item : items) cells.push_back(item->getCell());
    return cells;
  }
};

}  // namespace elementtest
