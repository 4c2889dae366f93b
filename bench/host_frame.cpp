// Cost of one host frame with a populated scene: component updates, routines waiting a frame, tweens.
#include <benchmark/benchmark.h>

#include "platform/host/FrameLoop.h"
#include "platform/host/SceneObject.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tween/Tween.h"

namespace {

// Each of the n scene objects carries a Counter, a routine that resumes every frame and an endless
// tween, so the load on host::Step does not run out during timing.
class Counter : public host::Component {
 public:
  void Update() override { ++count; }
  int count = 0;
};

tasks::Task<> EveryFrame(int* ticks) {
  for (;;) {
    co_await tasks::NextFrame();
    ++*ticks;
  }
}

void BM_HostFrame(benchmark::State& state) {
  host::ResetHost();
  const int n = static_cast<int>(state.range(0));
  int ticks = 0;
  for (int i = 0; i < n; ++i) {
    host::SceneObject* o = host::SceneObject::Create("o");
    o->AddComponent<Counter>()->StartRoutine(EveryFrame(&ticks));
    tween::Tween::Move(o->transform(), {1, 1, 0}, 1.0f).SetLoops(-1, tween::LoopType::Yoyo);
  }
  for (auto _ : state) host::Step(1.0f / 60.0f);
  benchmark::DoNotOptimize(ticks);
  tween::Reset();
  // The endless routines hold a pointer to the local ticks, so the host is reset before that
  // variable goes out of scope.
  host::ResetHost();
}
BENCHMARK(BM_HostFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
