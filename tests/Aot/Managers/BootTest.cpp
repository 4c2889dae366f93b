/*
 * Runs the boot sequence frame by frame with managers that write their starts into an event list,
 * then compares that list. A boot uses a live GameManager or adds one, collects its managers,
 * awaits the asynchronous starts one after another and then calls the plain starts. By the time it
 * finishes, the managers are registered. Event lists and managers are declared before the
 * ScopedHost, so they outlive the host objects that point to them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Aot/Managers/Boot.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Scenes.h"
#include "platform/tasks/Scheduler.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using namespace marlo::common::structures;
using velmora::game::aot::Boot;

using Events = std::vector<std::string>;

// A manager that records its starts; its asynchronous start takes `frames` frames, or throws.
struct Recorded final : IManager, IAsyncStart, IStart {
  Recorded(Events* events, std::string name, int frames = 1, bool throws = false)
      : events(events), name(std::move(name)), frames(frames), throws(throws) {}
  // With `throws` set, the exception comes after the waiting frames, so "async begins" is recorded
  // and "async ends" is not.
  tasks::Task<> AsyncStart() override {
    events->push_back(name + " async begins");
    for (int i = 0; i < frames; ++i) co_await tasks::NextFrame();
    if (throws) throw std::runtime_error(name + " cannot start");
    events->push_back(name + " async ends");
  }
  void Start() override { events->push_back(name + " start"); }
  Events* events;
  std::string name;
  int frames;
  bool throws;
};

// A manager with a plain start only.
struct StartOnly final : IManager, IStart {
  StartOnly(Events* events, std::string name) : events(events), name(std::move(name)) {}
  void Start() override { events->push_back(name + " start"); }
  Events* events;
  std::string name;
};

// A boot that collects the given managers after finding its GameManager.
class TestBoot final : public Boot {
 public:
  std::vector<IManager*> toCollect;
  Events* events = nullptr;
  const std::vector<IManager*>& collected() const { return m_managers; }

 protected:
  void RegisterManagers() override {
    // The base call goes first because it finds the GameManager, and managers that one already
    // holds are to be left out of the collection.
    Boot::RegisterManagers();
    for (IManager* m : toCollect) Register(m);
  }
  void InitializeFinished() override {
    Boot::InitializeFinished();
    // Written after the base call, so once a test sees this event the base class's finishing work
    // is done.
    events->push_back("finished");
  }
};

TestBoot* MakeBoot(Events* events, std::vector<IManager*> managers) {
  host::SceneObject* object = host::SceneObject::Create("Boot");
  // The component wakes only when its object becomes active. Creating it on an inactive object
  // leaves time to set `events` and `toCollect` before the boot uses them.
  object->SetActive(false);
  auto* boot = object->AddComponent<TestBoot>();
  boot->events = events;
  boot->toCollect = std::move(managers);
  object->SetActive(true);
  return boot;
}

// Looks before each step, so a condition already met costs no frame, and once more after the last
// step.
bool StepUntil(const Events& events, const std::string& last, int frames = 20) {
  for (int i = 0; i < frames; ++i) {
    if (!events.empty() && events.back() == last) return true;
    host::Step(1.0f / 60);
  }
  return !events.empty() && events.back() == last;
}

TEST(Boot, AwaitsEachAsyncStartInTurnThenStartsAndRegistersAfterTheFrameEnds) {
  Events events;
  Recorded slow(&events, "slow", 3), quick(&events, "quick", 1);
  StartOnly plain(&events, "plain");
  testsupport::ScopedHost host;  // after what its objects point to
  // Collected twice: started once.
  TestBoot* boot = MakeBoot(&events, {&slow, &plain, &quick, &slow});

  host::Step(1.0f / 60);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->Obj(), boot->sceneObject());
  EXPECT_EQ(boot->gameManager(), GameManager::Instance());
  EXPECT_EQ(boot->sceneObject()->scene(), host::Scenes::KeptAcrossLoads());
  // Four managers were passed in, but `slow` appears twice and is kept once.
  EXPECT_EQ(boot->collected().size(), 3u);
  // One frame in, `slow` is still waiting for its three frames, and registration comes only after
  // the starts.
  EXPECT_FALSE(GameManager::Instance()->IsManagerRegistered(&slow));

  ASSERT_TRUE(StepUntil(events, "finished"));
  // `quick` needs one frame but begins only after `slow` has ended. `plain` has no asynchronous
  // start, so it first appears among the plain starts, which follow the order of collection.
  EXPECT_EQ(events, (Events{"slow async begins", "slow async ends", "quick async begins", "quick async ends",
                            "slow start", "plain start", "quick start", "finished"}));
  for (IManager* m : std::vector<IManager*>{&slow, &plain, &quick}) {
    EXPECT_TRUE(GameManager::Instance()->IsManagerRegistered(m));
  }
}

TEST(Boot, UsesALiveGameManagerAndIgnoresManagersItAlreadyHolds) {
  Events events;
  Recorded known(&events, "known"), fresh(&events, "fresh");
  Events none;
  testsupport::ScopedHost host;  // after what its objects point to
  host::SceneObject* gmObject = host::SceneObject::Create("Game");
  GameManager* gm = gmObject->AddComponent<GameManager>();
  // Registering `known` beforehand is what keeps it out of the boot: neither of its starts appears
  // in the events.
  gm->RegisterManager(&known);

  TestBoot* boot = MakeBoot(&events, {&known, &fresh});
  ASSERT_TRUE(StepUntil(events, "finished"));
  EXPECT_EQ(boot->gameManager(), gm);
  // With a live GameManager present, the boot does not add a second one to its own object.
  EXPECT_EQ(boot->sceneObject()->GetComponent<GameManager>(), nullptr);
  EXPECT_EQ(events, (Events{"fresh async begins", "fresh async ends", "fresh start", "finished"}));

  // A boot that collects nothing finishes at the end of its first frame.
  MakeBoot(&none, {});
  host::Step(1.0f / 60);
  EXPECT_EQ(none, Events{"finished"});
}

TEST(Boot, AFailingStepEndsTheRoadThereOnTheLog) {
  testsupport::LogCapture log;
  Events events;
  Recorded first(&events, "first"), failing(&events, "failing", 1, true), after(&events, "after");
  testsupport::ScopedHost host;  // after what its objects point to
  MakeBoot(&events, {&first, &failing, &after});
  // A fixed number of frames, because "finished" is not expected. Twenty leave ample room for the
  // two starts of one frame each, so the missing events are not just late.
  host::StepFrames(20, 1.0f / 60);
  // The exception ends the sequence: `after` does not begin, and even `first`, whose asynchronous
  // start was completed, gets no plain start.
  EXPECT_EQ(events, (Events{"first async begins", "first async ends", "failing async begins"}));
  EXPECT_TRUE(log.contains("failing cannot start"));
  // Registration is skipped as well, so managers that had already started are not ticked by the
  // GameManager.
  EXPECT_FALSE(GameManager::Instance()->IsManagerRegistered(&first));
}

}  // namespace
