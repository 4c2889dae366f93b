/*
 * Exercises the turning of left-over steps into special pieces at the end of a level. The control
 * converts one piece per step, at gap times when driven by update() or at once through
 * clearingOneTimesStep(), and is complete when the last conversion has landed. Effect and piece
 * are drawn from the seeded board generator, so the order of draws is part of what is checked.
 * Tests that compare draws reset the seed just before the call they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MatchThree/Director/StepClearControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/Pieces.h"
#include "ScriptedBoardFixture.h"

namespace MatchThree {
namespace {

class StepClearControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kPlainBoard, 3);
    control = director->getStepClearControl();
    // Binary-exact times, so the tick that crosses each gap is certain.
    MatchConfig::Cof_StepToEffectGapTime = 0.25f;
    MatchConfig::Cof_StepToEffectFlyTime = 0.375f;
    MatchDataPool::setChessBoardSeed(7);
    recorder.clear();
  }
  // The colour the board text gave a cell.
  static PiecesType colourInText(int32_t column, int32_t row) {
    // Text rows run from the top and take five characters each, four letters and a line break.
    // Cell (3,1) gives (2 - 1) * 5 + 3 = 8, an A. Reading the text gives the colour from before a
    // conversion.
    const char c = kPlainBoard[(2 - row) * 5 + column];
    return static_cast<PiecesType>(PiecesType_A + (c - 'A'));
  }
  std::vector<CoordinateInt> convertedCells() const {
    std::vector<CoordinateInt> cells;
    for (int32_t column = 0; column < 4; ++column) {
      for (int32_t row = 0; row < 3; ++row) {
        // Reads the piece without a null check, so each of the twelve cells must hold one.
        if (at(column, row)->IsConvertedByStep) cells.emplace_back(column, row);
      }
    }
    return cells;
  }
  int32_t convertedCount() const {
    int32_t count = 0;
    for (int32_t column = 0; column < 4; ++column) {
      for (int32_t row = 0; row < 3; ++row) {
        if (at(column, row)->IsConvertedByStep) ++count;
      }
    }
    return count;
  }

  StepClearControl* control = nullptr;
  testsupport::MessageRecorder recorder;
};

// A tick is 1/16 s, so a gap of 0.25 s is 4 ticks and the flight of 0.375 s is 6: conversions at
// 4, 8 and 12, completion at 12 + 6 = 18.
TEST_F(StepClearControlTest, ConversionsAtTheirGapTimesAndLandingsAfterTheFlight) {
  control->setStepClearWaitTime(MatchConfig::Cof_StepToEffectGapTime);
  const float dt = 0.0625f;
  std::vector<int32_t> conversionTicks;
  int32_t completeTick = -1;
  // Stops at completion; 24 ticks bound the loop if that never comes.
  for (int32_t tick = 1; tick <= 24 && completeTick < 0; ++tick) {
    const int32_t before = recorder.count(Msg_StepToEffect);
    control->update(dt);
    if (recorder.count(Msg_StepToEffect) > before) conversionTicks.push_back(tick);
    if (control->handleComplete()) completeTick = tick;
  }
  // 0.25, 0.5 and 0.75 s; the last lands 0.375 s later.
  EXPECT_EQ(conversionTicks, (std::vector<int32_t>{4, 8, 12}));
  EXPECT_EQ(completeTick, 18);
  EXPECT_EQ(recorder.count(Msg_StepToEffectOver), 1);
  EXPECT_EQ(pool->RemainStep.GetValue(), 0);
  EXPECT_EQ(convertedCount(), 3);
  EXPECT_EQ(pool->CurrentScore.GetValue(), 3 * 2500);
  // The over message comes right after the third conversion.
  const auto types = recorder.types();
  // Searching from the end finds the last conversion message. In a reverse iterator one step back
  // is one message later, hence third - 1.
  const auto third = std::find(types.rbegin(), types.rend(), Msg_StepToEffect);
  ASSERT_NE(third, types.rend());
  EXPECT_EQ(*(third - 1), Msg_StepToEffectOver);
}

// With all twelve pieces already special there is nothing to convert, so a single call drops the
// three steps and reports the end, instead of leaving the level waiting.
TEST_F(StepClearControlTest, NoCandidateForfeitsTheSteps) {
  for (int32_t column = 0; column < 4; ++column) {
    for (int32_t row = 0; row < 3; ++row) at(column, row)->EffectType = PiecesEffect_Bomb;
  }
  control->clearingOneTimesStep();
  EXPECT_EQ(pool->RemainStep.GetValue(), 0);
  EXPECT_EQ(recorder.count(Msg_StepToEffect), 0);
  EXPECT_EQ(recorder.count(Msg_StepToEffectOver), 1);
  EXPECT_TRUE(control->handleComplete());
}

// The board text holds three D, enough for both conversions.
TEST_F(StepClearControlTest, PreferredColourIsTakenWhenPresent) {
  control->setFirstSelectPiecesType(PiecesType_D);
  MatchConfig::Cof_StepToEffectFlyTime = 0.0f;
  control->clearingOneTimesStep();
  control->clearingOneTimesStep();
  const std::vector<CoordinateInt> cells = convertedCells();
  ASSERT_EQ(cells.size(), 2u);
  for (const CoordinateInt& cell : cells) EXPECT_EQ(colourInText(cell.column, cell.row), PiecesType_D);
}

// The first run has no preference and records the drawn cell. The second repeats board and seed
// but prefers F, a colour the board lacks, and must reach the same cell.
TEST_F(StepClearControlTest, AbsentPreferredColourFallsBackToTheDrawnCandidate) {
  MatchConfig::Cof_StepToEffectFlyTime = 0.0f;
  control->clearingOneTimesStep();
  const std::vector<CoordinateInt> drawn = convertedCells();
  board(kPlainBoard, 3);
  MatchDataPool::setChessBoardSeed(7);
  control->setFirstSelectPiecesType(PiecesType_F);
  control->clearingOneTimesStep();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(convertedCells(), drawn);
}

// A conversion draws its effect first and its piece second from the board generator; the candidates are
// the plain pieces from the top row down, each row from the left.
TEST_F(StepClearControlTest, AConversionDrawsTheEffectThenThePiece) {
  const auto& weights = MatchConfig::Cof_StepToEffectWeight;
  int32_t total = 0;
  for (const auto& [effect, weight] : weights) total += weight;
  // Picks by running sum, with r from 1 to the total. With weights 2 and 3, r of 1 or 2 gives the
  // first effect and 3 to 5 the second.
  const auto effectAt = [&weights](int32_t r) {
    int32_t sum = 0;
    for (const auto& [effect, weight] : weights) {
      sum += weight;
      if (sum >= r) return static_cast<PiecesEffectType>(effect);
    }
    return PiecesEffect_None;
  };
  MatchDataPool::setChessBoardSeed(7);
  const PiecesEffectType effect = effectAt(MatchDataPool::RandomInt(1, total));
  const int32_t index = MatchDataPool::RandomInt(0, 11);
  // The same seed drawn in the opposite order. If both orders gave the same result, the test could
  // not notice a swapped order, so it insists that they differ.
  MatchDataPool::setChessBoardSeed(7);
  const int32_t otherIndex = MatchDataPool::RandomInt(0, 11);
  const PiecesEffectType otherEffect = effectAt(MatchDataPool::RandomInt(1, total));
  ASSERT_TRUE(index != otherIndex || effect != otherEffect) << "the seed does not tell the orders apart";

  MatchDataPool::setChessBoardSeed(7);
  control->clearingOneTimesStep();
  // Turns the candidate number into a cell: index 6 is column 6 % 4 = 2 and row 2 - 6 / 4 = 1. It
  // holds because all twelve pieces are plain.
  const CoordinateInt cell(index % 4, 2 - index / 4);
  // No update() has run, so mark and effect are on the piece before the flight time has passed.
  EXPECT_EQ(convertedCells(), std::vector<CoordinateInt>{cell});
  EXPECT_EQ(at(cell.column, cell.row)->EffectType, effect);
}

TEST_F(StepClearControlTest, EffectChoice) {
  control->setFixedChangeWithFish(true);
  control->setFixedChangeWithLine(true);
  // With both switches on, fish wins over line.
  EXPECT_EQ(control->randomChangeEffectType(), PiecesEffect_Fish);
  control->setFixedChangeWithFish(false);
  for (int32_t i = 0; i < 20; ++i) {
    const PiecesEffectType line = control->randomChangeEffectType();
    EXPECT_TRUE(line == PiecesEffect_Horizontal || line == PiecesEffect_Vertical);
  }
  control->setFixedChangeWithLine(false);
  MatchConfig::Cof_StepToEffectWeight.clear();
  // An empty weight table still has to yield an effect, here the vertical line.
  EXPECT_EQ(control->randomChangeEffectType(), PiecesEffect_Vertical);
  MatchConfig::Cof_StepToEffectWeight.set(PiecesEffect_Bomb, 0);
  MatchConfig::Cof_StepToEffectWeight.set(PiecesEffect_Fish, 0);
  // All weights are zero, and the entry set first is the result.
  EXPECT_EQ(control->randomChangeEffectType(), PiecesEffect_Bomb);
  MatchConfig::Cof_StepToEffectWeight.set(PiecesEffect_Fish, 5);
  // A zero weight is never reached by the running sum, since the draw starts at 1; fish holds the
  // whole range 1 to 5.
  EXPECT_EQ(control->randomChangeEffectType(), PiecesEffect_Fish);
  // Weights from the rules file whose sum passes the integer range still give one of their effects.
  MatchConfig::Cof_StepToEffectWeight.set(PiecesEffect_Bomb, 2000000000);
  // The sum is 4,000,000,000, while int32_t ends at 2,147,483,647.
  MatchConfig::Cof_StepToEffectWeight.set(PiecesEffect_Fish, 2000000000);
  for (int32_t i = 0; i < 10; ++i) {
    const PiecesEffectType heavy = control->randomChangeEffectType();
    EXPECT_TRUE(heavy == PiecesEffect_Bomb || heavy == PiecesEffect_Fish);
  }
}

TEST_F(StepClearControlTest, SkipConvertsEveryStepWithoutTouchingTheBoard) {
  pool->RemainStep = Zorvin::SafeInt(4);
  // The list starts with one entry and ends with four, one for each step, so the passed content is
  // replaced and not extended.
  std::vector<PiecesEffectType> effects{PiecesEffect_Color};
  control->skipShowTime(effects);
  EXPECT_EQ(effects.size(), 4u);
  EXPECT_EQ(pool->RemainStep.GetValue(), 0);
  EXPECT_EQ(convertedCount(), 0);
  EXPECT_TRUE(recorder.entries().empty());
}

// The conversion is still waiting for its landing when the new level arrives; its entry belongs to
// the old board and must not survive the load.
TEST_F(StepClearControlTest, ALevelLoadForgetsConversionsInFlight) {
  control->clearingOneTimesStep();
  ASSERT_EQ(control->getWaitCompleteChangeList().size(), 1u);
  std::ifstream file(std::string(M3_SOURCE_DIR) + "/data/levels/plain.json");
  // The extra parentheses keep the line from being read as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  director->loadLevelData(text, MatchVec2(0.0f, 0.0f));
  EXPECT_TRUE(control->getWaitCompleteChangeList().empty());
}

}  // namespace
}  // namespace MatchThree
