/*
 * Draws debug shapes and compares the recorded lines with expected end points, colour and
 * duration. DebugDraw collects the lines, so each drawing starts with Clear and indexes count from
 * zero. The order in which a shape emits its lines is part of the check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/Math/DebugUtils.h"
#include "platform/host/HostDebug.h"
#include "support/ScopedHost.h"

namespace {

using host::Color;
using host::Vector3;

struct Line {
  Vector3 start, end;
};

void ExpectLines(const std::vector<Line>& expected, const Color& color, float duration) {
  const std::vector<host::DebugLine>& lines = host::DebugDraw::Lines();
  // A failed size check leaves this helper, which keeps the loop from indexing past the expected
  // list.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    for (auto [got, want] :
         {std::pair{lines[i].start, expected[i].start}, std::pair{lines[i].end, expected[i].end}}) {
      EXPECT_NEAR(got.x, want.x, 1e-6f) << "line " << i;
      EXPECT_NEAR(got.y, want.y, 1e-6f) << "line " << i;
      EXPECT_NEAR(got.z, want.z, 1e-6f) << "line " << i;
    }
    EXPECT_EQ(lines[i].color, color);
    EXPECT_EQ(lines[i].duration, duration);
  }
}

TEST(DebugUtils, PointIsACrossInTheXYPlane) {
  testsupport::ScopedHost scoped;
  host::DebugDraw::Clear();
  // The arms reach 0.03 from the point in x and y, and z stays at 3. White and a duration of 0 are
  // the defaults.
  DebugUtils::DrawPoint({1, 2, 3});
  ExpectLines({{{1.03f, 2.03f, 3}, {0.97f, 1.97f, 3}}, {{1.03f, 1.97f, 3}, {0.97f, 2.03f, 3}}},
              Color::White(), 0);
}

TEST(DebugUtils, ArrowHasEndCrossesAHeadPastTheMiddleAndAShaft) {
  testsupport::ScopedHost scoped;
  host::DebugDraw::Clear();
  const Color red{1, 0, 0, 1};
  // The middle of the shaft is x = 1. The head's tip lies 0.1 beyond it at 1.1, and its wings end
  // at 1.05, 0.03 to either side.
  DebugUtils::DrawArrow({0, 0, 0}, {2, 0, 0}, red, 1.5f);
  ExpectLines({{{0.03f, 0.03f, 0}, {-0.03f, -0.03f, 0}},
               {{0.03f, -0.03f, 0}, {-0.03f, 0.03f, 0}},
               {{2.03f, 0.03f, 0}, {1.97f, -0.03f, 0}},
               {{2.03f, -0.03f, 0}, {1.97f, 0.03f, 0}},
               {{1.1f, 0, 0}, {1.05f, 0.03f, 0}},
               {{1.1f, 0, 0}, {1.05f, -0.03f, 0}},
               {{0, 0, 0}, {2, 0, 0}}},
              red, 1.5f);

  // Ends closer than 1e-5 have no direction: the head collapses onto the middle.
  host::DebugDraw::Clear();
  DebugUtils::DrawArrow({1, 1, 0}, {1, 1.000001f, 0});
  const std::vector<host::DebugLine>& lines = host::DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_NEAR(lines[4].start.y, 1.0000005f, 1e-6f);
  EXPECT_EQ(lines[4].start, lines[4].end);
}

}  // namespace
