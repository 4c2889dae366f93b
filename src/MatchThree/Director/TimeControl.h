#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Named countdown timers for the presentation. Ticked apart from the update list, in every state but
// None.
class TimeControl final : public BaseControl {
 public:
  explicit TimeControl(MatchDataPool* level) : BaseControl(level) {}

  // Sets the tag's timer to duration unless it already has more time left.
  void addTimeDuration(const std::string& tag, float duration);
  // Seconds left; 0 for a tag without a timer.
  float getTimeDuration(const std::string& tag) const;
  // True when the tag has no timer or 0.0001 s or less left.
  bool getTimeDurationIsEnd(const std::string& tag) const;

  // Ticked every frame, mostly with no timer: that case is answered here.
  void update(float dTime) override {
    if (!timeDurationMap.empty()) tick(dTime);
  }
  bool handleComplete() override { return true; }

 private:
  static constexpr float kEndThreshold = 0.0001f;

  void tick(float dTime);

  const float* find(const std::string& tag) const;

  // Insertion-ordered: tag and seconds left.
  std::vector<std::pair<std::string, float>> timeDurationMap;
  std::vector<std::string> needRemoveTag;
};

}  // namespace MatchThree
