/*
 * Checks timers kept by tag: adding one, running it down with update, and its removal at the end.
 */
#include <gtest/gtest.h>

#include "MatchThree/Director/TimeControl.h"

namespace {

using MatchThree::TimeControl;

TEST(TimeControlTest, TheLongerTimeStaysWhateverTheOrder) {
  struct Case {
    float first;
    float second;
  };
  for (const Case& c : {Case{2.0f, 1.0f}, Case{1.0f, 2.0f}}) {
    TimeControl timers(nullptr);
    timers.addTimeDuration("tag", c.first);
    timers.addTimeDuration("tag", c.second);
    // Adding a tag again keeps the larger value, neither the sum nor the latest: 2 then 1 and 1
    // then 2 both give 2.
    EXPECT_FLOAT_EQ(timers.getTimeDuration("tag"), 2.0f);
  }
}

TEST(TimeControlTest, ATimerEndsWhenItReachesTheThresholdAndIsRemoved) {
  TimeControl timers(nullptr);
  EXPECT_TRUE(timers.getTimeDurationIsEnd("none"));
  EXPECT_FLOAT_EQ(timers.getTimeDuration("none"), 0.0f);

  timers.addTimeDuration("short", 0.05f);
  timers.addTimeDuration("long", 1.0f);
  EXPECT_FALSE(timers.getTimeDurationIsEnd("short"));
  // Uses up "short" exactly and leaves 1.0 - 0.05 = 0.95 on "long".
  timers.update(0.05f);
  EXPECT_TRUE(timers.getTimeDurationIsEnd("short"));
  EXPECT_FLOAT_EQ(timers.getTimeDuration("short"), 0.0f);
  EXPECT_FLOAT_EQ(timers.getTimeDuration("long"), 0.95f);
  // A removed tag starts afresh.
  timers.addTimeDuration("short", 0.5f);
  EXPECT_FLOAT_EQ(timers.getTimeDuration("short"), 0.5f);
  // Both timers still run here, so a running timer does not keep the control busy.
  EXPECT_TRUE(timers.handleComplete());
}

}  // namespace
