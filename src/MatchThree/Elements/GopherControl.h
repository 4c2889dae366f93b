#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

// Gophers grow back: after each move every gopher that no hit reached since the move regains one level,
// up to its full level, and the gopher mission loses the progress it had made on it.
class GopherControl : public ConsumeStepChangeControl {
 public:
  explicit GopherControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  void resetCountMatch() override;
  void tryHandleChange() override;
};

}  // namespace MatchThree
