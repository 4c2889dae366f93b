#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Director/ChangeStateTask.h"
#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Runs delayed changes of cell state counters, so a cell locked now is released (or locked) later.
// While a task is pending the turn does not settle.
class TaskControl : public BaseControl {
 public:
  explicit TaskControl(MatchDataPool* level) : BaseControl(level) {}

  void addTaskChangeState(float delay, int32_t column, int32_t row, ChessBoardStateEnum stateType,
                          bool decrease);

  // Tasks belong to one level: a reload or teardown drops the ones still pending.
  void initData() override { changeStateTaskList.clear(); }
  void deleteData() override { changeStateTaskList.clear(); }
  void update(float dTime) override;
  bool handleComplete() override { return changeStateTaskList.empty(); }
  // A fish aimed at a multi-cell item adds a task per other cell of the item.
  void reserveForLevel(std::size_t cells) override { changeStateTaskList.reserve(cells); }

  const std::vector<ChangeStateTask>& getChangeStateTaskList() const { return changeStateTaskList; }

 private:
  std::vector<ChangeStateTask> changeStateTaskList;
};

}  // namespace MatchThree
