#pragma once

namespace MatchThree {

// Runs a countdown that may end below 0; whether it was still running before this step.
inline bool decreaseCountDown(float& cutDownTime, float dTime) {
  if (cutDownTime <= 0.0f) return false;
  cutDownTime -= dTime;
  return true;
}

}  // namespace MatchThree
