/*
 * Keeps one process-wide clock that changes frame by frame. Advance cleans the measured frame
 * time, derives the scaled time from it and adds both to running totals, which the getters then
 * report until the next call. The setters reject unusable values before they reach the clock.
 */
#include "platform/host/HostTime.h"

#include <cmath>

#include "platform/host/HostLog.h"

namespace host {
namespace {

struct Clock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  // Sums are kept in double so that long runs of small frames do not drift.
  double gameTime = 0;
  double realTime = 0;
  int64_t frameCount = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
};

Clock& C() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::DeltaTime() { return C().deltaTime; }
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::GameTime() { return static_cast<float>(C().gameTime); }
float Time::RealTime() { return static_cast<float>(C().realTime); }
int64_t Time::FrameCount() { return C().frameCount; }
float Time::TimeScale() { return C().timeScale; }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    LogWarning("Time scale must be a finite number of 0 or more; the time scale is unchanged.");
    return;
  }
  // Takes effect at the next Advance; the current frame's delta stays as computed.
  C().timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) {
    LogWarning("The fixed time step must be a finite number above 0; the step is unchanged.");
    return;
  }
  C().fixedDeltaTime = seconds;
}

// Also restores the time scale and the fixed step.
void Time::Reset() { C() = Clock{}; }

void Time::Advance(float realDeltaTime) {
  Clock& c = C();
  float real = std::isfinite(realDeltaTime) && realDeltaTime > 0 ? realDeltaTime : 0.0f;
  c.unscaledDeltaTime = real;
  // At scale 0.5, a real frame of 0.02 s adds 0.01 s of game time.
  c.deltaTime = real * c.timeScale;
  c.realTime += real;
  c.gameTime += c.deltaTime;
  ++c.frameCount;
}

}  // namespace host
