#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Drop/DropControlV2.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardFromText.h"
#include "support/FrameStepper.h"

namespace MatchThree {

// A drop model of a director over a board from text (bundled rules, the model's number set), ticked on
// its own so that every frame of a fall can be looked at.
template <class Control, int32_t Model>
class DropBoardFixtureOf : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
    MatchConfig::Cof_DropModel = Model;
    director = GameDirector::getInstance();
    pool = director->getDataPool();
    drop = dynamic_cast<Control*>(director->getDropControl());
    ASSERT_NE(drop, nullptr);
  }
  void TearDown() override {
    if (GameDirector::hasInstance()) director->exitGame();
    MatchConfig::resetToDefaults();
  }

  // The board, its move lines and portals, and the drop control's level data; addItems places further
  // items before the move lines are found.
  void board(const std::string& text, const std::function<void()>& addItems = {}) {
    testsupport::boardFromText(*pool, text);
    // New pieces are drawn from three colours.
    pool->NormalPiecesTypeOrder = {PiecesType_A, PiecesType_B, PiecesType_C};
    for (PiecesType colour : pool->NormalPiecesTypeOrder) pool->normalPiecesTypeEnable[colour] = true;
    if (addItems) addItems();
    pool->setTotalMoveLine();
    drop->initData();
    drop->readyBeforeInitChessBoard();
  }
  void tick(int frames = 1) {
    stepper.run(frames, [this](float dt) { drop->update(dt); });
  }
  // Ticks once, then until the drop control is idle; false when it is still busy after maxFrames.
  bool settle(int maxFrames = 600) {
    tick();
    return stepper.runUntil([this] { return drop->handleComplete(); }, [this](float dt) { drop->update(dt); },
                            maxFrames);
  }
  Pieces* at(int32_t column, int32_t row) const { return pool->getPieces(column, row); }
  std::string text() const { return testsupport::boardToText(*pool); }

  testsupport::ScopedStoreStatics statics;
  testsupport::FrameStepper stepper;
  GameDirector* director = nullptr;
  MatchDataPool* pool = nullptr;
  Control* drop = nullptr;
};

using DropBoardFixture = DropBoardFixtureOf<DropControlV2, 2>;

}  // namespace MatchThree
