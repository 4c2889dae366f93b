#pragma once

#include <vector>

#include "platform/host/HostMath.h"

namespace host {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Where the finger went down.
  Vector2 rawPosition;
  // Movement since the previous frame.
  Vector2 deltaPosition;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  LeftArrow = 256,
  RightArrow,
  UpArrow,
  DownArrow,
};

// Touch, mouse and keyboard input as the current frame sees it. Input is fed from outside (tests, the
// desktop runner) at any time and takes effect at the start of the next frame, so every reader of one
// frame sees the same input.
//
// Fingers can be fed as events (TouchDown / TouchMove / TouchUp / TouchCancel), from which each frame's
// touches are made: Began in the frame after the finger went down, then Moved when its position changed
// since the previous frame or Stationary, then Ended (or Canceled) in the frame after it was lifted,
// which is the finger's last frame. Alternatively SetNextTouches gives the exact touches of the next frame.
class Input {
 public:
  Input() = delete;

  // Reading, for the current frame.
  static int touchCount();
  // The touch at `index` in the order fingers went down; a default touch for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // In screen pixels from the lower-left corner; z is 0.
  static Vector3 mousePosition();
  // Buttons 0 (primary), 1 (secondary), 2 (middle); others read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Feeding. A finger id that is already down is moved by TouchDown; events for a finger that is not
  // down are ignored. Tap counts are given by the feeder (1 when not given).
  static void TouchDown(int fingerId, Vector2 position, int tapCount = 1);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchUp(int fingerId);
  static void TouchCancel(int fingerId);
  static void SetNextTouches(std::vector<Touch> touches);
  static void SetMousePosition(Vector2 position);
  // A press and a release fed before the same frame both show in it (down and up, not held).
  static void MouseButtonDown(int button);
  static void MouseButtonUp(int button);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);

  static void Reset();
  // Called by the frame loop at the start of each frame.
  static void BeginFrame();
};

}  // namespace host
