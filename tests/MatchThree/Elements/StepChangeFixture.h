#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchSwap.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {

// A scripted board on which a step-change control is driven by hand: a consumed step, then fixed frames.
class StepChangeFixture : public ScriptedBoardFixture {
 protected:
  // A power of two: the step countdown runs out in the second frame after the step.
  static constexpr float kDt = 0.0625f;

  ItemBase* place(MyElement element, int32_t column, int32_t row, int32_t level, int32_t option1 = 0,
                  int32_t option2 = 0) {
    return pool->createElementAddToCBAndRecord(column, row, element, level, option1, option2, 0, 0);
  }
  template <class Control>
  void frames(Control& control, int32_t count) {
    for (int32_t i = 0; i < count; ++i) control.update(kDt);
  }
  // One consumed step and the frames until its change has run.
  template <class Control>
  void step(Control& control) {
    control.happenConsumeStep();
    frames(control, 2);
  }
};

// A level read from its text and played through the director as the presentation drives it.
class StepChangeLevelFixture : public testsupport::LevelPlayFixture {
 protected:
  // A level of the given size and steps with spawners over the top row. Each record is "column,row" and
  // the element records of the cell, such as {"2,1", "94,2"}; a cell without records is a tile.
  static std::string levelText(int32_t columns, int32_t rows, int32_t steps,
                               const std::vector<std::pair<std::string, std::string>>& records) {
    std::string color = "[";
    std::string element = "[";
    for (int32_t r = 0; r < rows; ++r) {
      color += (r ? ",[" : "[");
      element += (r ? ",[" : "[");
      for (int32_t c = 0; c < columns; ++c) {
        color += (c ? ",0,0" : "0,0");
        std::string cell;
        for (const auto& [at, what] : records) {
          if (at == std::to_string(c) + "," + std::to_string(r)) cell += (cell.empty() ? "" : ",") + what;
        }
        if (r == rows - 1) cell += (cell.empty() ? "" : ",") + std::string("1,1");
        element += (c ? ",[" : "[") + cell + "]";
      }
      color += "]";
      element += "]";
    }
    color += "]";
    element += "]";
    return R"({"eVersion": 5, "column": )" + std::to_string(columns) + R"(, "row": )" + std::to_string(rows) +
           R"(, "colorEnable": [1,1,1,1,0,0], "color": )" + color + R"(, "element": )" + element +
           R"(, "mission": [1,999], "missionLimit": [0,)" + std::to_string(steps) + R"(,100,200,300]})";
  }
};

}  // namespace MatchThree
