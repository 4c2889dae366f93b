#include "Common/Input/TouchInputMoudle.h"

#include <algorithm>

#include "platform/host/HostTime.h"
#include "platform/host/Screen.h"

namespace Match3 {

namespace {
constexpr float kDefaultDpi = 160;
constexpr float kMoveThresholdSq = 10;  // square pixels
}  // namespace

float TouchInputMoudle::ScreenPixelsPerCm() {
  if (screenPixelsPerCm_ == 0) {
    const float dpi = host::Screen::Dpi();
    screenPixelsPerCm_ = (dpi > 0 ? dpi : kDefaultDpi) / inchesToCentimeters;
  }
  return screenPixelsPerCm_;
}

void TouchInputMoudle::AddListener(ITouchListener* touchListener) {
  if (touchListener == nullptr) return;  // it could only fail at the next event
  if (std::find(touchListeners_.begin(), touchListeners_.end(), touchListener) == touchListeners_.end())
    touchListeners_.push_back(touchListener);
}

void TouchInputMoudle::RemoveListener(ITouchListener* touchListener) {
  touchListeners_.erase(std::remove(touchListeners_.begin(), touchListeners_.end(), touchListener),
                        touchListeners_.end());
}

void TouchInputMoudle::Awake() {
  Toucher::setCurrent(this);
  lastTouchCache_ = TouchData();
}

void TouchInputMoudle::OnDestroy() {
  Toucher::Forget(this);
  touchListeners_.clear();
}

void TouchInputMoudle::Update() {
  if (!shouldProcessTouches_) return;
  if (!ReadTouches()) ReadMouse();
}

bool TouchInputMoudle::ReadTouches() {
  const std::vector<host::Touch>& touches = host::Input::touches();
  if (touches.empty()) return false;
  if (touches.size() == 1 || lastTouchCache_.fingerId == -1) {
    Process(TouchData(touches.front()), touches.front().phase);
    return true;
  }
  for (const host::Touch& touch : touches) {
    if (touch.fingerId == lastTouchCache_.fingerId) {
      Process(TouchData(touch), touch.phase);
      break;
    }
  }
  return true;
}

void TouchInputMoudle::ReadMouse() {
  const bool down = host::Input::GetMouseButtonDown(0);
  const bool up = host::Input::GetMouseButtonUp(0);
  const bool held = host::Input::GetMouseButton(0);
  if (!up && !held) return;
  const host::Vector3 mouse = host::Input::mousePosition();
  host::TouchPhase phase;
  if (down && up) {
    phase = host::TouchPhase::Canceled;
    rawMousePosition_.reset();
  } else if (up) {
    phase = host::TouchPhase::Ended;
    rawMousePosition_.reset();
  } else {
    phase = host::TouchPhase::Moved;
    if (down) {
      rawMousePosition_ = mouse;
      phase = host::TouchPhase::Began;
    }
  }
  const host::Vector3 raw = rawMousePosition_.value_or(mouse);
  Process(TouchData(0, host::Vector2(mouse), host::Vector2(raw), tapCount_, phase), phase);
}

void TouchInputMoudle::Process(const TouchData& touch, host::TouchPhase phase) {
  // Listeners are walked by index, re-reading the count, so one that changes the list cannot break the walk.
  switch (phase) {
    case host::TouchPhase::Began: {
      lastTouchCache_ = touch;
      const float now = host::Time::GameTime();
      tapCount_ = now < lastClickTime_ + multipleClickInterval ? tapCount_ + 1 : 1;
      lastClickTime_ = now;
      for (size_t i = 0; i < touchListeners_.size(); ++i) touchListeners_[i]->OnTouchBegin(touch.position);
      break;
    }
    case host::TouchPhase::Moved:
    case host::TouchPhase::Stationary: {
      if (touch.fingerId != lastTouchCache_.fingerId) break;
      const host::Vector2 delta = touch.position - lastTouchCache_.position;
      if (delta.SqrMagnitude() > kMoveThresholdSq) {
        for (size_t i = 0; i < touchListeners_.size(); ++i)
          touchListeners_[i]->OnTouchMoved(touch.position, delta);
      }
      break;
    }
    case host::TouchPhase::Ended:
    case host::TouchPhase::Canceled: {
      if (touch.fingerId != lastTouchCache_.fingerId) break;
      const int count = tapCount_;
      lastTouchCache_ = TouchData(-1, host::Vector2(), host::Vector2(), 0, host::TouchPhase::Ended);
      for (size_t i = 0; i < touchListeners_.size(); ++i)
        touchListeners_[i]->OnTouchEnded(touch.position, count);
      break;
    }
  }
}

}  // namespace Match3
