#pragma once

#include <cstdint>

namespace host {

// The host's stepped clock. The frame loop (FrameLoop.h) advances it once per frame by the frame's real
// time; everything else only reads it. Game time is scaled by the time scale, real time is not.
class Time {
 public:
  Time() = delete;

  // Scaled time of the current frame in seconds: the real frame time multiplied by the time scale.
  static float DeltaTime();
  // Real time of the current frame in seconds.
  static float UnscaledDeltaTime();
  // Scaled seconds since start-up (the game clock).
  static float GameTime();
  // Real seconds since start-up.
  static float RealTime();
  // Frames run since start-up; 0 before the first frame.
  static int64_t FrameCount();

  // 1 at start-up. A negative or non-finite scale is refused with a warning and the scale kept.
  static float TimeScale();
  static void SetTimeScale(float scale);

  // Length of one fixed step in scaled seconds (0.02 at start-up); values of 0 or less, or not finite,
  // are refused with a warning.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);

  // Back to the start-up state; for tests.
  static void Reset();

  // Called by the frame loop only: the frame's real time (negative or non-finite counts as 0).
  static void Advance(float realDeltaTime);
};

}  // namespace host
