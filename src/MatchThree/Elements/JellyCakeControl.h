#pragma once

#include "MatchThree/Elements/SquareBlastControl.h"

namespace MatchThree {

// A jelly cake blows up once each of its four cells is down to level 0, one cake at a time on a settled
// board, or all at once while matching when the rules trigger them immediately.
class JellyCakeControl : public SquareBlastControl {
 public:
  explicit JellyCakeControl(MatchDataPool* level);

  void update(float dTime) override;
  // Whether a jelly cake started its blast.
  bool checkJellyCakeTrigger();
  void jellyCakeBombOver(ItemBase* item) { blastOver(item); }

 protected:
  void postBlastStart(ItemMultiLink* root) override;
};

}  // namespace MatchThree
