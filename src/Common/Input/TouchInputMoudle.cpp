/*
 * Turns touches, or mouse button 0 in a frame without touches, into begin, move and end calls on
 * the listeners. Each Update passes at most one touch to Process, so a single finger is followed
 * at a time. lastTouchCache holds that touch: a begin stores it, an end or cancel sets its id to
 * -1, and moves and ends with another id are dropped.
 */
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
  // Zero marks a value not yet worked out; once set it is kept. A screen that reports no density
  // counts as 160 dpi.
  if (screenPixelsPerCm == 0) {
    const float dpi = host::Screen::Dpi();
    screenPixelsPerCm = (dpi > 0 ? dpi : kDefaultDpi) / inchesToCentimeters;
  }
  return screenPixelsPerCm;
}

// The list does not own its listeners, so one must be removed before it is destroyed. Adding it
// twice has no effect.
void TouchInputMoudle::AddListener(ITouchListener* touchListener) {
  if (touchListener == nullptr) return;  // it could only fail at the next event
  if (std::find(touchListeners.begin(), touchListeners.end(), touchListener) == touchListeners.end())
    touchListeners.push_back(touchListener);
}

void TouchInputMoudle::RemoveListener(ITouchListener* touchListener) {
  touchListeners.erase(std::remove(touchListeners.begin(), touchListeners.end(), touchListener),
                       touchListeners.end());
}

void TouchInputMoudle::Awake() {
  Toucher::setCurrent(this);
  lastTouchCache = TouchData();
}

void TouchInputMoudle::OnDestroy() {
  Toucher::Forget(this);
  touchListeners.clear();
}

void TouchInputMoudle::Update() {
  if (!shouldProcessTouches) return;
  if (!ReadTouches()) ReadMouse();
}

bool TouchInputMoudle::ReadTouches() {
  const std::vector<host::Touch>& touches = host::Input::touches();
  if (touches.empty()) return false;
  // While no finger is followed, only the first touch is considered; otherwise the loop below
  // picks out the followed one.
  if (touches.size() == 1 || lastTouchCache.fingerId == -1) {
    Process(TouchData(touches.front()), touches.front().phase);
    return true;
  }
  for (const host::Touch& touch : touches) {
    if (touch.fingerId == lastTouchCache.fingerId) {
      Process(TouchData(touch), touch.phase);
      break;
    }
  }
  // True even when the followed finger is not among the touches, so the mouse is not read as well.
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
    rawMousePosition.reset();
  } else if (up) {
    phase = host::TouchPhase::Ended;
    rawMousePosition.reset();
  } else {
    phase = host::TouchPhase::Moved;
    if (down) {
      // Kept while the button is held, so later moves still carry the position of the press.
      rawMousePosition = mouse;
      phase = host::TouchPhase::Began;
    }
  }
  const host::Vector3 raw = rawMousePosition.value_or(mouse);
  Process(TouchData(0, host::Vector2(mouse), host::Vector2(raw), tapCount, phase), phase);
}

void TouchInputMoudle::Process(const TouchData& touch, host::TouchPhase phase) {
  // Listeners are walked by index, re-reading the count, so one that changes the list cannot break the walk.
  switch (phase) {
    case host::TouchPhase::Began: {
      lastTouchCache = touch;
      const float now = host::Time::GameTime();
      // Measured from begin to begin: three quick ones count 1, 2, 3, and one after a longer pause
      // starts again at 1. The position plays no part.
      tapCount = now < lastClickTime + multipleClickInterval ? tapCount + 1 : 1;
      lastClickTime = now;
      for (size_t i = 0; i < touchListeners.size(); ++i) touchListeners[i]->OnTouchBegin(touch.position);
      break;
    }
    case host::TouchPhase::Moved:
    case host::TouchPhase::Stationary: {
      if (touch.fingerId != lastTouchCache.fingerId) break;
      // The cache is not updated by moves, so this is the whole offset from the begin, not the
      // step since the last frame. An offset of (3, 1) gives 10 and is not reported; (3, 2) gives
      // 13 and is.
      const host::Vector2 delta = touch.position - lastTouchCache.position;
      if (delta.SqrMagnitude() > kMoveThresholdSq) {
        for (size_t i = 0; i < touchListeners.size(); ++i)
          touchListeners[i]->OnTouchMoved(touch.position, delta);
      }
      break;
    }
    case host::TouchPhase::Ended:
    case host::TouchPhase::Canceled: {
      if (touch.fingerId != lastTouchCache.fingerId) break;
      const int count = tapCount;
      // Released before the listeners run, so they already find no finger followed. tapCount
      // stays, so that a quick next begin can raise it.
      lastTouchCache = TouchData(-1, host::Vector2(), host::Vector2(), 0, host::TouchPhase::Ended);
      for (size_t i = 0; i < touchListeners.size(); ++i)
        touchListeners[i]->OnTouchEnded(touch.position, count);
      break;
    }
  }
}

}  // namespace Match3
