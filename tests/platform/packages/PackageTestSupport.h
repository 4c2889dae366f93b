#pragma once

#include <memory>

#include "support/LoopbackServer.h"

namespace packagetest {

// Steps host frames until the operation has ended.
template <class Op>
bool Await(const std::shared_ptr<Op>& op, double maxSeconds = 10) {
  return testsupport::StepHostUntil([&] { return op->IsDone(); }, maxSeconds);
}

}  // namespace packagetest
