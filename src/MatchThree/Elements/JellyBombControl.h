#pragma once

#include "MatchThree/Elements/SquareBlastControl.h"

namespace MatchThree {

// Jelly bombs at level 0 blow up one at a time on a settled board, or all at once while matching when
// the rules trigger them immediately.
class JellyBombControl : public SquareBlastControl {
 public:
  explicit JellyBombControl(MatchDataPool* level);

  void update(float dTime) override;
  // Whether a jelly bomb started its blast.
  bool checkJellyBombTrigger();
  void jellyBombBombOver(ItemBase* item) { blastOver(item); }

 protected:
  void postBlastStart(ItemMultiLink* root) override;
};

}  // namespace MatchThree
