/*
 * Feeds touches, mouse buttons and keys into Input and checks what game code would read after each
 * frame. Fed events wait in Input until host::Step turns them into the state of that frame, so
 * each test follows the order feed, step, read. Phases and button edges hold for one frame, which
 * is why a second step without new input changes the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/host/Input.h"
#include "support/ScopedHost.h"

namespace {

using host::Input;
using host::TouchPhase;
using host::Vector2;

// The touch fields these tests compare; the defaulted equality lets a whole frame be checked as
// one vector, order included.
struct Seen {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
  bool operator==(const Seen&) const = default;
};

// Steps the host once, then copies the touches of that frame, so each call uses up one frame of
// phases.
std::vector<Seen> Frame() {
  host::Step(0.016f);
  std::vector<Seen> out;
  for (int i = 0; i < Input::touchCount(); ++i) {
    host::Touch t = Input::GetTouch(i);
    out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
  }
  return out;
}

TEST(Input, FingerEventsBecomePhasesFrameByFrame) {
  testsupport::ScopedHost scoped;
  Input::TouchDown(0, {10, 10});
  EXPECT_EQ(Input::touchCount(), 0);  // fed input waits for the next frame
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, TouchPhase::Began, {10, 10}, {}}}));
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, TouchPhase::Stationary, {10, 10}, {}}}));
  Input::TouchMove(0, {14, 10});
  Input::TouchDown(1, {50, 50});
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, TouchPhase::Moved, {14, 10}, {4, 0}},
                                        {1, TouchPhase::Began, {50, 50}, {}}}));
  // The raw position stays where the finger first came down, while the position has moved by 4.
  EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(10, 10));
  Input::TouchUp(0);
  Input::TouchCancel(1);
  Input::TouchMove(0, {99, 99});  // ignored: the finger is lifted
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, TouchPhase::Ended, {14, 10}, {}},
                                        {1, TouchPhase::Canceled, {50, 50}, {}}}));
  // Ended and Canceled touches are reported for one frame and then dropped.
  EXPECT_TRUE(Frame().empty());
  // Down and up before one frame: Began, then Ended.
  Input::TouchDown(3, {1, 1});
  // The two phases cannot share a frame, so the lift is held back until the frame after Began.
  Input::TouchUp(3);
  EXPECT_EQ(Frame(), (std::vector<Seen>{{3, TouchPhase::Began, {1, 1}, {}}}));
  EXPECT_EQ(Frame(), (std::vector<Seen>{{3, TouchPhase::Ended, {1, 1}, {}}}));
  // An index past the last touch gives a default touch instead of failing.
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

TEST(Input, ExactTouchesForOneFrame) {
  testsupport::ScopedHost scoped;
  host::Touch t;
  t.fingerId = 7;
  t.phase = TouchPhase::Moved;
  t.tapCount = 2;
  // Bypasses the finger events, so fields such as the tap count arrive as given; the list serves
  // one frame and is then gone.
  Input::SetNextTouches({t});
  host::Step(0.016f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  host::Step(0.016f);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, ButtonAndKeyEdges) {
  testsupport::ScopedHost scoped;
  struct Expect {
    bool held, down, up;
  };
  // Reads button 0 three ways: held is the state at the end of the frame's input, down and up are
  // edges of this frame alone.
  auto check = [](Expect e) {
    EXPECT_EQ(Input::GetMouseButton(0), e.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
  };
  Input::SetMousePosition({5, 6});
  Input::MouseButtonDown(0);
  host::Step(0.016f);
  check({true, true, false});
  EXPECT_EQ(Input::mousePosition(), host::Vector3(5, 6, 0));
  host::Step(0.016f);
  check({true, false, false});
  Input::MouseButtonUp(0);
  host::Step(0.016f);
  check({false, false, true});
  Input::MouseButtonDown(0);
  Input::MouseButtonUp(0);
  host::Step(0.016f);
  // Unlike a touch, a press and release before one frame show both edges at once, with the button
  // no longer held.
  check({false, true, true});
  Input::MouseButtonDown(7);  // no such button
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));

  Input::KeyDown(host::KeyCode::Escape);
  host::Step(0.016f);
  EXPECT_TRUE(Input::GetKeyDown(host::KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(host::KeyCode::Escape));
  Input::KeyUp(host::KeyCode::Escape);
  host::Step(0.016f);
  EXPECT_TRUE(Input::GetKeyUp(host::KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(host::KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(host::KeyCode::Space));
}

}  // namespace
