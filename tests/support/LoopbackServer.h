#pragma once

#include <functional>

#include "tools/loopback/LoopbackServer.h"

namespace testsupport {

using loopback::LoopbackServer;

// Runs host frames of 1/60 s, with a short real pause between them so the server thread can answer,
// until `done` holds or `maxSeconds` of real time have passed; returns whether `done` held.
bool StepHostUntil(const std::function<bool()>& done, double maxSeconds = 10);

}  // namespace testsupport
