#pragma once

#include <cstddef>
#include <string>

namespace MatchThree {

class MatchDataPool;

// Base of every control the director drives. Each hook has a default, so a control overrides only what
// it needs: by default it never delays a turn (handleComplete true) and never prolongs one
// (afterHandleComplete false).
class BaseControl {
 public:
  explicit BaseControl(MatchDataPool* level = nullptr) : level(level) {}
  BaseControl(const BaseControl&) = delete;
  BaseControl& operator=(const BaseControl&) = delete;
  virtual ~BaseControl() = default;

  virtual void initData() {}
  virtual void deleteData() {}
  virtual void happenConsumeStep() {}
  virtual void update(float dTime);
  virtual bool handleComplete() { return true; }
  virtual bool afterHandleComplete() { return false; }
  virtual void readyAfterInitChessBoard() {}
  virtual void readyBeforeInitChessBoard() {}
  // Sizes the lists the control reuses during play once the board is known, so that frames allocate
  // nothing; cells is the board's cell count, capped. Changes no state.
  virtual void reserveForLevel(std::size_t cells) { (void)cells; }

  // Whether handleComplete changes state: the turn-end check asks such a control only once every control
  // listed before it has said yes.
  bool handleCompleteChangesState() const { return completeTestChangesState; }

  const std::string& getName() const { return name; }
  void setName(const std::string& value) { name = value; }

 protected:
  // The board store of the director; not owned.
  MatchDataPool* level;
  // Set by a control whose handleComplete changes state.
  bool completeTestChangesState = false;

 private:
  std::string name;
};

}  // namespace MatchThree
