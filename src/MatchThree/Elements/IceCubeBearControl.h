#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

// Collects ice-cube bears whose ice is down to its last level once they rest on the bottom of their drop
// lines; the collection itself is an automatic hit through the match control.
class IceCubeBearControl : public BaseControl {
 public:
  explicit IceCubeBearControl(MatchDataPool* level) : BaseControl(level) {}

  void update(float dTime) override;

 private:
  bool isReadyForCollect(const ItemBase* bear) const;
};

}  // namespace MatchThree
