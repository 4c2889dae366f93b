#pragma once

#include <functional>

namespace testsupport {

// Drives a tick function with a fixed frame time, as the host's frame loop would.
class FrameStepper {
 public:
  explicit FrameStepper(float dt = 1.0f / 60.0f) : dt_(dt) {}

  float dt() const { return dt_; }
  int frames() const { return frames_; }

  // Calls tick(dt) n times.
  void run(int n, const std::function<void(float)>& tick) {
    for (int i = 0; i < n; ++i) step(tick);
  }

  // Calls tick(dt) until done() holds, at most maxFrames times; returns whether done() held.
  bool runUntil(const std::function<bool()>& done, const std::function<void(float)>& tick, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      step(tick);
    }
    return done();
  }

 private:
  void step(const std::function<void(float)>& tick) {
    tick(dt_);
    ++frames_;
  }

  float dt_;
  int frames_ = 0;
};

}  // namespace testsupport
