#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace directortest {

// A level text: a board of plain pieces in three colours with no ready match, plus element records on
// chosen cells and extra top-level keys.
struct LevelText {
  int columns = 3;
  int rows = 3;
  // (column, row) -> the cell's element records, e.g. "22,1" for one chocolate of level 1.
  std::map<std::pair<int, int>, std::string> elements;
  // Further keys, written as they stand after the board keys (each with a leading comma).
  std::string extra;
  bool pieces = true;

  std::string str() const {
    std::string text = "{\"eVersion\":5,\"column\":" + std::to_string(columns) +
                       ",\"row\":" + std::to_string(rows) + ",\"colorEnable\":[1,1,1,0,0,0]";
    if (pieces) {
      text += ",\"color\":[";
      for (int r = 0; r < rows; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < columns; ++c) {
          // Colours A, B, C shifted per row: no three in a row or column. The corner piece is C, so on a
          // board of three rows or more, swapping the piece above it with its right neighbour makes a
          // column of C: the board has a move.
          const int colour = c == 0 && r == 0 ? 3 : (c + r) % 3 + 1;
          text += (c ? "," : "") + std::to_string(colour) + ",0";
        }
        text += "]";
      }
      text += "]";
    }
    text += ",\"element\":[";
    for (int r = 0; r < rows; ++r) {
      text += r ? ",[" : "[";
      for (int c = 0; c < columns; ++c) {
        auto it = elements.find({c, r});
        text += (c ? ",[" : "[") + (it == elements.end() ? std::string() : it->second) + "]";
      }
      text += "]";
    }
    text += "]" + extra + "}";
    return text;
  }
};

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchThree::MatchConfig::resetToDefaults();
    MatchThree::MatchConfig::Cof_SetConfigData(
        std::filesystem::path(M3_SOURCE_DIR "/data/rules/default.yaml"));
    MatchThree::MatchDataPool::resetStatics();
  }

  void TearDown() override {
    if (MatchThree::GameDirector::hasInstance()) MatchThree::GameDirector::getInstance()->exitGame();
    MatchThree::MatchDataPool::resetStatics();
    MatchThree::MatchConfig::resetToDefaults();
  }

  MatchThree::GameDirector* load(const LevelText& level) {
    MatchThree::GameDirector* director = MatchThree::GameDirector::getInstance();
    director->loadLevelData(level.str(), MatchThree::MatchVec2(0.0f, 0.0f));
    return director;
  }
};

}  // namespace directortest
