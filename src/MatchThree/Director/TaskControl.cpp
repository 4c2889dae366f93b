#include "MatchThree/Director/TaskControl.h"

#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void TaskControl::addTaskChangeState(float delay, int32_t column, int32_t row, ChessBoardStateEnum stateType,
                                     bool decrease) {
  changeStateTaskList.push_back(ChangeStateTask{delay, column, row, stateType, decrease});
}

void TaskControl::update(float dTime) {
  // Due tasks leave the list as they fire, so the walk is by index and re-reads the size.
  size_t i = 0;
  while (i < changeStateTaskList.size()) {
    ChangeStateTask& task = changeStateTaskList[i];
    float remain = task.delay - dTime;
    if (remain <= 0.0f) {
      const ChangeStateTask due = task;
      changeStateTaskList.erase(changeStateTaskList.begin() + static_cast<std::ptrdiff_t>(i));
      if (due.decrease) {
        level->decreaseStateAtColumnRow(due.column, due.row, due.stateType, 1);
      } else {
        level->increaseStateAtColumnRow(due.column, due.row, due.stateType, 1);
      }
    } else {
      task.delay = remain;
      ++i;
    }
  }
}

}  // namespace MatchThree
