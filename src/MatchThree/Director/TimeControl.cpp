/*
 * Keeps countdowns in a list searched by tag; addTimeDuration updates an existing entry before
 * appending, so a tag has at most one. Each tick lowers the entries and then drops the expired
 * ones, so an absent tag and a finished timer read alike.
 */
#include "MatchThree/Director/TimeControl.h"

#include <algorithm>

namespace MatchThree {

const float* TimeControl::find(const std::string& tag) const {
  for (const auto& entry : timeDurationMap) {
    if (entry.first == tag) return &entry.second;
  }
  return nullptr;
}

void TimeControl::addTimeDuration(const std::string& tag, float duration) {
  for (auto& entry : timeDurationMap) {
    if (entry.first == tag) {
      if (entry.second < duration) entry.second = duration;
      return;
    }
  }
  timeDurationMap.emplace_back(tag, duration);
}

float TimeControl::getTimeDuration(const std::string& tag) const {
  const float* left = find(tag);
  return left ? *left : 0.0f;
}

bool TimeControl::getTimeDurationIsEnd(const std::string& tag) const {
  const float* left = find(tag);
  return !left || *left <= kEndThreshold;
}

void TimeControl::tick(float dTime) {
  for (auto& entry : timeDurationMap) {
    entry.second -= dTime;
    if (entry.second <= kEndThreshold) needRemoveTag.push_back(entry.first);
  }
  // Expired entries are erased in a second pass, because erasing inside the loop above would
  // invalidate its iterators.
  for (const std::string& tag : needRemoveTag) {
    std::erase_if(timeDurationMap, [&](const auto& entry) { return entry.first == tag; });
  }
  needRemoveTag.clear();
}

}  // namespace MatchThree
