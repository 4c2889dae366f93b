/*
 * Alternates host frames with short real sleeps while a test waits on another thread.
 */
#include "support/LoopbackServer.h"

#include <chrono>
#include <thread>

#include "platform/host/FrameLoop.h"

namespace testsupport {

bool StepHostUntil(const std::function<bool()>& done, double maxSeconds) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    // Checked after done(), so a condition already met succeeds even with a limit of 0.
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > maxSeconds) {
      return false;
    }
    host::Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
