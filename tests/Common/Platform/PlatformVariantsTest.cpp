/*
 * Sets the static current platform and checks that a query matches when both values share a flag,
 * so one platform can answer to a wider group. A current value of 0 has no flags and does not
 * match.
 */
#include <gtest/gtest.h>

#include "Common/Platform/PlatformVariants.h"

using Match3::PlatformVariants;

TEST(PlatformVariants, MatchesWhenAFlagIsShared) {
  struct Case {
    PlatformVariants::PlatformVar current, asked;
    bool match;
  };
  for (const Case& c : {
           Case{PlatformVariants::AndroidGlobal, PlatformVariants::AnyGlobal, true},
           Case{PlatformVariants::AndroidGlobal, PlatformVariants::AnyChina, false},
           Case{PlatformVariants::iOSChina, PlatformVariants::AnyChina, true},
           Case{PlatformVariants::iOSChina, PlatformVariants::AndroidChina, false},
           Case{static_cast<PlatformVariants::PlatformVar>(0), PlatformVariants::AnyGlobal, false},
       }) {
    PlatformVariants::Current = c.current;
    EXPECT_EQ(PlatformVariants::IsMatch(c.asked), c.match) << int(c.current) << " " << int(c.asked);
  }
  // Current outlives the test, so the last case's value must not leak into later ones.
  PlatformVariants::Current = static_cast<PlatformVariants::PlatformVar>(0);
}
