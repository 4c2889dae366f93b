#pragma once

#include <gtest/gtest.h>

#include <string>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardFromText.h"
#include "support/MessageRecorder.h"

namespace MatchThree {

// Four columns, three rows, top row first, no three in a row and no possible special; the top left C
// can be joined by two moves into a plain three, so a settled turn needs no shuffle.
inline constexpr const char* kPlainBoard =
    "CBCD\n"
    "BCDA\n"
    "CDAB\n";

// A director over a scripted board: the bundled rules, a step-limited level with one unmet mission, and
// the state left to the test.
class ScriptedBoardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
    director = GameDirector::getInstance();
    pool = director->getDataPool();
  }
  void TearDown() override {
    if (GameDirector::hasInstance()) director->exitGame();
    MatchConfig::resetToDefaults();
  }

  void board(const std::string& text, int32_t steps = 5) {
    testsupport::boardFromText(*pool, text);
    pool->MissionLimitType = MissionLimit_Step;
    pool->StepLimit = Zorvin::SafeInt(steps);
    pool->RemainStep = Zorvin::SafeInt(steps);
    pool->missionTargetList[Mission_ColorF] = 99;
    pool->missionProgressList[Mission_ColorF] = 0;
  }
  Pieces* at(int32_t column, int32_t row) const {
    return pool->getMatchItem(column, row)->getMidOrderPieces();
  }
  bool forbidFill(int32_t column, int32_t row) const {
    return pool->getExistStateAtColumnRow(column, row, ChessBoardState_ForbidFill);
  }

  testsupport::ScopedStoreStatics statics;
  GameDirector* director = nullptr;
  MatchDataPool* pool = nullptr;
};

}  // namespace MatchThree
