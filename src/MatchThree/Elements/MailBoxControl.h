#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MailBoxControl : public BaseControl {
 public:
  explicit MailBoxControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void checkMailBoxClose() {}
};

}  // namespace MatchThree
