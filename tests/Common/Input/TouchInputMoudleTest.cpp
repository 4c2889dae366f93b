/*
 * Feeds simulated fingers and a mouse to the touch module and compares the listener callbacks as
 * lines of text. An Input call takes effect at the next host step, when the module reports to its
 * listeners. Frame clears the recorder, steps 0.05 s and returns what that step produced, so the
 * order of Input calls and frames is the timeline of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Input/TouchInputMoudle.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Input.h"
#include "platform/host/Screen.h"
#include "support/ScopedHost.h"

namespace {

using host::Input;
using host::SceneObject;
using host::Vector2;
using Match3::TouchInputMoudle;
using Events = std::vector<std::string>;

// The casts drop fractions, so the tests use whole coordinates.
std::string Text(Vector2 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }

// Turns each callback into one line of text; the tag tells two recorders apart when both listen.
class Recorder : public Match3::ITouchListener {
 public:
  explicit Recorder(std::string tag = "") : tag_(std::move(tag)) {}
  void OnTouchBegin(Vector2 p) override { events.push_back(tag_ + "begin " + Text(p)); }
  void OnTouchMoved(Vector2 p, Vector2 d) override {
    events.push_back(tag_ + "move " + Text(p) + " by " + Text(d));
  }
  void OnTouchEnded(Vector2 p, int taps) override {
    events.push_back(tag_ + "end " + Text(p) + " x" + std::to_string(taps));
  }
  Events events;

 private:
  std::string tag_;
};

class TouchInputMoudleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = SceneObject::Create("input")->AddComponent<TouchInputMoudle>();
    // Processing must be on for events to arrive; the last test shows that nothing is reported
    // while it is off.
    module_->setShouldProcessTouches(true);
    module_->AddListener(&listener_);
  }
  // Frames of 0.05 s of game time.
  Events Frame() {
    listener_.events.clear();
    host::Step(0.05f);
    return listener_.events;
  }
  // Lets time pass and drops whatever was reported meanwhile.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  Recorder listener_;  // outlives the host
  testsupport::ScopedHost scoped_;
  TouchInputMoudle* module_ = nullptr;
};

TEST_F(TouchInputMoudleTest, PressesLessThanAFifthOfASecondApartCountUp) {
  const Vector2 p(10, 20);
  Input::TouchDown(0, p);
  EXPECT_EQ(Frame(), Events{"begin 10,20"});  // pressed at 0.05 s
  Input::TouchUp(0);
  EXPECT_EQ(Frame(), Events{"end 10,20 x1"});
  Frame();
  Input::TouchDown(0, p);
  EXPECT_EQ(Frame(), Events{"begin 10,20"});  // 0.15 s after the first press
  Input::TouchUp(0);
  EXPECT_EQ(Frame(), Events{"end 10,20 x2"});
  Frames(3);
  Input::TouchDown(0, p);
  EXPECT_EQ(Frame(), Events{"begin 10,20"});  // 0.25 s after the second press
  Input::TouchUp(0);
  EXPECT_EQ(Frame(), Events{"end 10,20 x1"});
}

TEST_F(TouchInputMoudleTest, APressExactlyAFifthOfASecondLaterStartsTheCountAgain) {
  Input::TouchDown(0, {1, 1});
  Frame();  // pressed at 0.05 s
  Input::TouchUp(0);
  host::Step(0.1f);
  Input::TouchDown(0, {1, 1});
  host::Step(0.1f);  // 0.05 s + 0.2 s in the same float sums as the cut-off
  // The two steps of 0.1 s bypass Frame, so their events are still in the list.
  listener_.events.clear();
  Input::TouchUp(0);
  EXPECT_EQ(Frame(), Events{"end 1,1 x1"});
}

TEST_F(TouchInputMoudleTest, MovesAreMeasuredFromTheTouchDownPoint) {
  Input::TouchDown(0, {100, 100});
  Frame();
  // The offset is 3 pixels, 9 when squared, which is still too small; 4 pixels give 16 and are
  // reported.
  Input::TouchMove(0, {103, 100});
  EXPECT_EQ(Frame(), Events{});  // 9 square pixels: no move
  EXPECT_EQ(Frame(), Events{});
  Input::TouchMove(0, {104, 100});
  EXPECT_EQ(Frame(), Events{"move 104,100 by 4,0"});
  EXPECT_EQ(Frame(), Events{"move 104,100 by 4,0"});  // still there: reported again
  // This is well away from the last reported point but only 3 pixels from where the finger went
  // down, so no move is reported.
  Input::TouchMove(0, {100, 97});
  EXPECT_EQ(Frame(), Events{});
  Input::TouchUp(0);
  EXPECT_EQ(Frame(), Events{"end 100,97 x1"});
}

TEST_F(TouchInputMoudleTest, OnlyTheFirstFingerIsFollowed) {
  Input::TouchDown(0, {10, 10});
  EXPECT_EQ(Frame(), Events{"begin 10,10"});
  Input::TouchDown(1, {500, 500});
  EXPECT_EQ(Frame(), Events{});
  // Both fingers move before the same frame, and the result holds finger 0 alone.
  Input::TouchMove(1, {600, 600});
  Input::TouchMove(0, {30, 10});
  EXPECT_EQ(Frame(), Events{"move 30,10 by 20,0"});
  Input::TouchUp(0);
  EXPECT_EQ(Frame(), Events{"end 30,10 x1"});
  Input::TouchMove(1, {700, 700});
  EXPECT_EQ(Frame(), Events{});  // the remaining finger went down while another was followed
  Input::TouchUp(1);
  EXPECT_EQ(Frame(), Events{});
}

TEST_F(TouchInputMoudleTest, MouseWhenThereIsNoTouch) {
  // Press and release in one frame: cancelled, reported only while the fresh module still follows finger 0.
  Input::SetMousePosition({5, 6});
  // Down and up both happen before a step, so the module meets them in one frame and sends an end
  // with zero taps and no begin.
  Input::MouseButtonDown(0);
  Input::MouseButtonUp(0);
  EXPECT_EQ(Frame(), Events{"end 5,6 x0"});
  Input::MouseButtonDown(0);
  Input::MouseButtonUp(0);
  EXPECT_EQ(Frame(), Events{});

  // The pause puts the next press 0.25 s after the last one, so its count starts at 1.
  Frames(4);
  Input::MouseButtonDown(0);
  EXPECT_EQ(Frame(), Events{"begin 5,6"});
  Input::SetMousePosition({5, 26});
  EXPECT_EQ(Frame(), Events{"move 5,26 by 0,20"});
  Input::MouseButtonUp(0);
  EXPECT_EQ(Frame(), Events{"end 5,26 x1"});
  EXPECT_EQ(Frame(), Events{});  // neither held nor released

  // A touch takes the frame from the mouse.
  Input::MouseButtonDown(0);
  Input::TouchDown(0, {1, 1});
  EXPECT_EQ(Frame(), Events{"begin 1,1"});
}

TEST_F(TouchInputMoudleTest, SwitchListenersAndScreenDensity) {
  module_->setShouldProcessTouches(false);
  Input::TouchDown(0, {1, 1});
  EXPECT_EQ(Frame(), Events{});
  // The finger is lifted while processing is still off, so no touch is in progress when it is
  // switched on again.
  Input::TouchUp(0);
  Frame();
  module_->setShouldProcessTouches(true);

  Recorder second("2:");
  module_->AddListener(&second);
  module_->AddListener(&listener_);  // listed once
  module_->AddListener(nullptr);     // ignored
  Input::TouchDown(0, {2, 2});
  EXPECT_EQ(Frame(), Events{"begin 2,2"});
  EXPECT_EQ(second.events, Events{"2:begin 2,2"});
  // This recorder is a local that dies before the fixture's host, so the module must let go of it
  // before the test ends.
  module_->RemoveListener(&second);
  Input::TouchUp(0);
  EXPECT_EQ(Frame(), Events{"end 2,2 x1"});
  EXPECT_EQ(second.events, Events{"2:begin 2,2"});

  host::Screen::SetDpi(0);
  // A density of 0 falls back to 160 dots per inch: 160 / 2.54 = 62.992.
  EXPECT_FLOAT_EQ(module_->ScreenPixelsPerCm(), 62.992126f);
  host::Screen::SetDpi(254);
  EXPECT_FLOAT_EQ(module_->ScreenPixelsPerCm(), 62.992126f);  // kept after first use
  auto* other = SceneObject::Create("other")->AddComponent<TouchInputMoudle>();
  // The value is kept per module: a new one reads the current density, 254 / 2.54 = 100.
  EXPECT_FLOAT_EQ(other->ScreenPixelsPerCm(), 100);
}

}  // namespace
