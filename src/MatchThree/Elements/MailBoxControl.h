#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MailBoxControl : public BaseControl {
 public:
  explicit MailBoxControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
