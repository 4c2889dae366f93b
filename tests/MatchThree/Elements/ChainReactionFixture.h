#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../Director/DirectorFixture.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "support/BoardInvariants.h"
#include "support/LevelPlayFixture.h"

namespace elementtest {

using Cells = std::vector<std::pair<int32_t, int32_t>>;

// A level loaded through the director whose items the test strikes, then ticks frame by frame (a power
// of two frame time, so sums of frames land exactly on configured times) while the turn plays out.
class ChainReactionFixture : public testsupport::LevelPlayFixture {
 protected:
  static constexpr float kDt = 1.0f / 32.0f;
  ChainReactionFixture() : LevelPlayFixture(kDt) {}

  // Loads the level with a mission out of reach and steps to spare; the board waits for a swap.
  void start(directortest::LevelText text, const std::string& missions = "[1,999]") {
    loadOnly(std::move(text), missions);
    director->gameStart();
    ASSERT_TRUE(settle());
    frame = 0;
  }
  // Loads the level without starting it: a strike then plays the turn.
  void loadOnly(directortest::LevelText text, const std::string& missions = "[1,999]") {
    text.extra += R"(,"mission":)" + missions + R"(,"missionLimit":[0,20,100,200,300])";
    load(text.str());
    frame = 0;
  }
  // Hits the item as an effect with its own match id, and lets the turn play from the next frame.
  void strike(MatchThree::ItemBase* item, uint64_t matchId = 0) {
    MatchThree::MatchInfoDef info(MatchThree::MatchType_Vertical);
    info.matchUUID = matchId;
    director->getMatchControl()->itemIntoMatchStart(item, info);
    director->setMatchState(MatchThree::GameState_Matching);
  }
  void frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      ++frame;
      tick(kDt);
    }
  }
  // Ticks until the board waits for a swap again; the frame count goes on.
  bool settleCounting(int32_t maxFrames = 4000) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (director->MatchState() == MatchThree::GameState_WaitSwap) return true;
      frames(1);
    }
    return false;
  }
  template <class T>
  T* itemAt(int32_t column, int32_t row, MatchThree::MyElement element) const {
    return pool->getItemWithType<T>(column, row, element);
  }
  template <class List>
  static Cells cellsOf(const List& items) {
    Cells cells;
    for (const auto* item : items) cells.emplace_back(item->Column, item->Row);
    return cells;
  }

  int32_t frame = 0;
};

}  // namespace elementtest
