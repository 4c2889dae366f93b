#pragma once

#include <optional>
#include <vector>

#include "Common/Input/Toucher.h"
#include "platform/host/HostMath.h"
#include "platform/host/Input.h"
#include "platform/host/SceneObject.h"

namespace Match3 {

// Receives the followed finger's events, in screen pixels.
class ITouchListener {
 public:
  virtual void OnTouchBegin(host::Vector2 position) = 0;
  virtual void OnTouchMoved(host::Vector2 position, host::Vector2 deltaPosition) = 0;
  virtual void OnTouchEnded(host::Vector2 position, int tapCount) = 0;

 protected:
  ~ITouchListener() = default;
};

struct TouchData {
  int fingerId = 0;
  host::Vector2 position;
  host::Vector2 rawPosition;
  int tapCount = 0;
  host::TouchPhase phase = host::TouchPhase::Began;

  TouchData() = default;
  TouchData(int fingerId, host::Vector2 position, host::Vector2 rawPosition, int tapCount,
            host::TouchPhase phase)
      : fingerId(fingerId), position(position), rawPosition(rawPosition), tapCount(tapCount), phase(phase) {}
  explicit TouchData(const host::Touch& touch)
      : TouchData(touch.fingerId, touch.position, touch.rawPosition, touch.tapCount, touch.phase) {}
};

// Follows one finger (or the primary mouse button when there is no touch) once per frame while its
// switch is on, and tells the listeners of its begin, moves and end with a tap count: presses less than
// 0.2 s of game time apart count up. A move is reported once the finger is more than about 3.2 pixels
// from where it went down, and every frame after while it stays that far.
class TouchInputMoudle final : public host::Component, public IInputMouldle {
 public:
  static constexpr float inchesToCentimeters = 2.54f;
  static constexpr float multipleClickInterval = 0.2f;

  TouchInputMoudle() = default;
  ~TouchInputMoudle() override { Toucher::Forget(this); }

  // Off when made; while off no input is read.
  bool ShouldProcessTouches() const override { return shouldProcessTouches; }
  void setShouldProcessTouches(bool value) override { shouldProcessTouches = value; }

  // The screen's dots per inch over 2.54 (160 dots per inch when the host cannot tell), kept after first use.
  float ScreenPixelsPerCm();

  // Listeners are told in the order they were added, each at most once; none (null) is not added.
  void AddListener(ITouchListener* touchListener);
  void RemoveListener(ITouchListener* touchListener);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  std::vector<ITouchListener*> touchListeners;
  // The followed finger as it went down; finger id -1 when none is followed.
  TouchData lastTouchCache;
  // Where the mouse button went down.
  std::optional<host::Vector3> rawMousePosition;
  float lastClickTime = 0;  // game time of the last press
  int tapCount = 0;

 protected:
  bool shouldProcessTouches = false;
  float screenPixelsPerCm = 0;

 private:
  bool ReadTouches();
  void ReadMouse();
  void Process(const TouchData& touch, host::TouchPhase phase);
};

}  // namespace Match3
