/*
 * Runs the host's frames by calling the clock, input, services, scene world and task scheduler in
 * a fixed order. The registered services, the fixed-step remainder and the time of the last
 * real-time step live in one LoopState. StepFrames and StepRealtime both go through Step, so each
 * frame follows the same sequence however its length was chosen.
 */
#include "platform/host/FrameLoop.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/HostApplication.h"
#include "platform/host/HostDebug.h"
#include "platform/host/HostLog.h"
#include "platform/host/HostTime.h"
#include "platform/host/Input.h"
#include "platform/host/Preferences.h"
#include "platform/host/Resources.h"
#include "platform/host/SceneWorld.h"
#include "platform/host/Screen.h"
#include "platform/tasks/Scheduler.h"

namespace host {
namespace {

// Bounds the catch-up work after a long frame, so that slow fixed steps cannot make each following
// frame longer still.
constexpr int kMaxFixedStepsPerFrame = 8;

struct Service {
  int id;
  FrameService call;
};

struct LoopState {
  std::vector<Service> services;
  int nextServiceId = 1;
  float fixedAccumulator = 0;
  std::optional<std::chrono::steady_clock::time_point> lastRealtimeStep;
};

LoopState& L() {
  static LoopState state;
  return state;
}

// Turns an exception into a log entry so that the rest of the frame still runs.
void Guarded(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogException(e.what());
  } catch (...) {
    LogException("Unknown exception in the frame loop");
  }
}

void RunServices() {
  // Walk a snapshot so services may add or remove services; skip those removed meanwhile.
  std::vector<int> ids;
  for (const Service& s : L().services) ids.push_back(s.id);
  for (int id : ids) {
    // The call runs on a copy because a service may remove itself or add others, which would
    // destroy or move the stored function while it executes.
    FrameService call;
    for (const Service& s : L().services) {
      if (s.id == id) call = s.call;
    }
    if (call) Guarded(call);
  }
}

// Carries unused time over to the next frame. With a step of 0.02 and a frame of 0.05 seconds, two
// steps run and about 0.01 stays in the accumulator. The step length is read once, so a change
// made during a fixed update counts from the next frame.
void RunFixedSteps() {
  LoopState& l = L();
  float step = Time::FixedDeltaTime();
  l.fixedAccumulator += Time::DeltaTime();
  int steps = 0;
  while (l.fixedAccumulator >= step && steps < kMaxFixedStepsPerFrame) {
    l.fixedAccumulator -= step;
    ++steps;
    World::RunFixedUpdate();
    Guarded([] { tasks::RunFixedUpdate(); });
  }
  // True only when the cap stopped the loop. The whole backlog is dropped: a 1 second frame with a
  // 0.02 step runs 8 steps and discards about 0.84 seconds.
  if (l.fixedAccumulator >= step) l.fixedAccumulator = 0;
}

}  // namespace

int AddFrameService(FrameService service) {
  int id = L().nextServiceId++;
  L().services.push_back({id, std::move(service)});
  return id;
}

bool HasFrameService(int id) {
  for (const Service& s : L().services) {
    if (s.id == id) return true;
  }
  return false;
}

void RemoveFrameService(int id) {
  std::vector<Service>& s = L().services;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].id == id) {
      s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// The clock has to advance first, since dropping old debug lines reads the game time and the fixed
// steps add this frame's DeltaTime.
void Step(float realDeltaTime) {
  Time::Advance(realDeltaTime);
  Input::BeginFrame();
  DebugDraw::BeginFrame();
  Guarded([] { Device::DeliverAnswers(); });
  RunServices();
  World::RunSceneLoads();
  World::RunLayout();
  RunFixedSteps();
  World::RunStarts();
  Guarded([] { tasks::RunFrame(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  World::RunUpdates();
  World::RunLateUpdates();
  Guarded([] { tasks::RunEndOfFrame(); });
  World::RunDestroys();
}

void StepFrames(int count, float realDeltaTime) {
  for (int i = 0; i < count; ++i) Step(realDeltaTime);
}

float StepRealtime() {
  auto now = std::chrono::steady_clock::now();
  LoopState& l = L();
  float dt = l.lastRealtimeStep ? std::chrono::duration<float>(now - *l.lastRealtimeStep).count() : 0.0f;
  // Stored before the frame runs, so the time spent inside Step counts towards the next frame's
  // length.
  l.lastRealtimeStep = now;
  Step(dt);
  return dt;
}

// Scene objects go first so that preferences written by their teardown hooks are still saved.
void Shutdown() {
  World::Reset();
  Preferences::Save();
}

void ResetHost() {
  World::Reset();
  // Service ids stay unique for the process, so a stale id never names a new service.
  int nextId = L().nextServiceId;
  L() = LoopState{};
  L().nextServiceId = nextId;
  Time::Reset();
  Screen::Reset();
  Application::Reset();
  Device::Reset();
  SplashScreen::Reset();
  Preferences::Reset();
  Resources::Reset();
  Input::Reset();
  Layers::Reset();
  DebugDraw::Clear();
}

}  // namespace host
