#pragma once

namespace MatchThree {

class MatchDataPool;

// Hints along the move lines of boards whose tiles do not all point down. Ticked apart.
class MoveLineTipsControl {
 public:
  explicit MoveLineTipsControl(MatchDataPool* level) : level(level) {}
  MoveLineTipsControl(const MoveLineTipsControl&) = delete;
  MoveLineTipsControl& operator=(const MoveLineTipsControl&) = delete;

  void update(float dTime) { (void)dTime; }

 protected:
  MatchDataPool* level;
};

}  // namespace MatchThree
