/*
 * Turns input events into a per-frame snapshot held in one shared state. The feeding methods only
 * update pending data: finger records, the next mouse position, and queues of presses and
 * releases. BeginFrame then builds the touch list, copies the mouse position and replays the
 * queues into held, down and up flags, which the readers return unchanged until the next frame.
 */
#include "platform/host/Input.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace host {
namespace {

struct Finger {
  int id;
  Vector2 position;
  Vector2 downPosition;
  Vector2 lastFramePosition;
  int tapCount;
  bool shownDown = false;            // its Began frame has been shown
  std::optional<TouchPhase> ending;  // lifted or cancelled, to be shown next
};

// Pressed/released edges of one button or key, with the events fed since the last frame.
struct Switch {
  bool held = false;
  bool down = false;
  bool up = false;
  std::vector<bool> events;  // true = press
};

struct InputState {
  std::vector<Finger> fingers;
  std::optional<std::vector<Touch>> nextTouches;
  std::vector<Touch> touches;
  Vector2 mouse;
  Vector2 nextMouse;
  Switch buttons[3];
  std::vector<std::pair<KeyCode, Switch>> keys;
};

InputState& S() {
  static InputState state;
  return state;
}

// Skips fingers already lifted or cancelled, so an id can go down again before its old end has
// been shown; both records then exist side by side, and later events reach only the new one.
Finger* FindFinger(int id) {
  for (Finger& f : S().fingers) {
    if (f.id == id && !f.ending) return &f;
  }
  return nullptr;
}

Switch* Button(int button) { return button >= 0 && button < 3 ? &S().buttons[button] : nullptr; }

Switch& Key(KeyCode key) {
  for (auto& [k, s] : S().keys) {
    if (k == key) return s;
  }
  // May move the stored switches, so a reference returned earlier must not be kept across calls.
  S().keys.emplace_back(key, Switch{});
  return S().keys.back().second;
}

// Lets readers ask about a key that was never fed without adding an entry for it.
const Switch* FindKey(KeyCode key) {
  for (const auto& [k, s] : S().keys) {
    if (k == key) return &s;
  }
  return nullptr;
}

void Apply(Switch& s) {
  s.down = false;
  s.up = false;
  // Taking the queue out empties it, so an edge lasts one frame. Press then release on a free
  // button gives down and up with held false; a repeated press while held changes nothing.
  for (bool press : std::exchange(s.events, {})) {
    if (press && !s.held) {
      s.held = true;
      s.down = true;
    } else if (!press && s.held) {
      s.held = false;
      s.up = true;
    }
  }
}

// Builds the frame's touches in finger order and drops the fingers whose end is shown. Down and up
// fed before one frame give Began in that frame with the finger kept, then Ended in the next,
// after which it is gone.
void MakeTouches(InputState& s) {
  s.touches.clear();
  std::vector<Finger> keep;
  for (Finger& f : s.fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.rawPosition = f.downPosition;
    t.tapCount = f.tapCount;
    // A finger lifted before its Began frame shows Began now and its end in the next frame.
    if (!f.shownDown) {
      t.phase = TouchPhase::Began;
      f.shownDown = true;
    } else {
      t.deltaPosition = f.position - f.lastFramePosition;
      if (f.ending) {
        t.phase = *f.ending;
      } else {
        t.phase = f.position == f.lastFramePosition ? TouchPhase::Stationary : TouchPhase::Moved;
      }
    }
    // Must follow the delta and phase above, which compare against the previous frame's position.
    f.lastFramePosition = f.position;
    s.touches.push_back(t);
    if (!(t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) keep.push_back(f);
  }
  s.fingers = std::move(keep);
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

const std::vector<Touch>& Input::touches() { return S().touches; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }

bool Input::GetMouseButton(int button) {
  const Switch* s = Button(button);
  return s && s->held;
}
bool Input::GetMouseButtonDown(int button) {
  const Switch* s = Button(button);
  return s && s->down;
}
bool Input::GetMouseButtonUp(int button) {
  const Switch* s = Button(button);
  return s && s->up;
}

bool Input::GetKey(KeyCode key) {
  const Switch* s = FindKey(key);
  return s && s->held;
}
bool Input::GetKeyDown(KeyCode key) {
  const Switch* s = FindKey(key);
  return s && s->down;
}
bool Input::GetKeyUp(KeyCode key) {
  const Switch* s = FindKey(key);
  return s && s->up;
}

void Input::TouchDown(int fingerId, Vector2 position, int tapCount) {
  if (Finger* f = FindFinger(fingerId)) {
    // The original down position and tap count stay as they were.
    f->position = position;
    return;
  }
  S().fingers.push_back({fingerId, position, position, position, tapCount, false, std::nullopt});
}

void Input::TouchMove(int fingerId, Vector2 position) {
  if (Finger* f = FindFinger(fingerId)) f->position = position;
}

void Input::TouchUp(int fingerId) {
  if (Finger* f = FindFinger(fingerId)) f->ending = TouchPhase::Ended;
}

void Input::TouchCancel(int fingerId) {
  if (Finger* f = FindFinger(fingerId)) f->ending = TouchPhase::Canceled;
}

void Input::SetNextTouches(std::vector<Touch> touches) { S().nextTouches = std::move(touches); }
void Input::SetMousePosition(Vector2 position) { S().nextMouse = position; }

void Input::MouseButtonDown(int button) {
  if (Switch* s = Button(button)) s->events.push_back(true);
}
void Input::MouseButtonUp(int button) {
  if (Switch* s = Button(button)) s->events.push_back(false);
}
void Input::KeyDown(KeyCode key) { Key(key).events.push_back(true); }
void Input::KeyUp(KeyCode key) { Key(key).events.push_back(false); }

void Input::Reset() { S() = InputState{}; }

void Input::BeginFrame() {
  InputState& s = S();
  // Supplied touches replace the list for one frame only; finger records are left alone, so their
  // pending phases wait for the next frame built from events.
  if (s.nextTouches) {
    s.touches = std::move(*s.nextTouches);
    // Moving the list out leaves the optional engaged, so without this reset the next frame would
    // take it again.
    s.nextTouches.reset();
  } else {
    MakeTouches(s);
  }
  // With no new position fed, the mouse stays where it was.
  s.mouse = s.nextMouse;
  for (Switch& b : s.buttons) Apply(b);
  for (auto& [k, sw] : s.keys) Apply(sw);
}

}  // namespace host
