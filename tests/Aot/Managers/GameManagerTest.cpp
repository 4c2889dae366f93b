#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Aot/Managers/GameManager.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostTime.h"
#include "support/ScopedHost.h"

namespace {

using namespace marlo::common::structures;

// A manager on every tick interface that records what it is called with.
struct Ticked final : IManager, IUpdate, IUpdateBySec, IUpdateLogic, IDestroy {
  explicit Ticked(std::vector<std::string>* destroyed = nullptr, std::string name = "")
      : destroyed(destroyed), name(std::move(name)) {}
  void Update(float dt) override { updates.push_back(dt); }
  void UpdateBySec() override { ++bySec; }
  void UpdateLogic(float) override { ++logic; }
  void Destroy() override {
    if (destroyed) destroyed->push_back(name);
  }
  std::vector<float> updates;
  int bySec = 0;
  int logic = 0;
  std::vector<std::string>* destroyed;
  std::string name;
};

struct Plain final : IManager {};

GameManager* MakeGameManager(const char* name = "Game") {
  return host::SceneObject::Create(name)->AddComponent<GameManager>();
}

TEST(GameManager, InstanceIsTheLastToWakeAndReadsNoneOnceThatOneIsDestroyed) {
  testsupport::ScopedHost host;
  EXPECT_EQ(GameManager::Instance(), nullptr);
  GameManager* first = MakeGameManager("First");
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(first->Obj()->name(), "First");

  // Added to an inactive object it wakes, and takes over, only when the object becomes active.
  host::SceneObject* later = host::SceneObject::Create("Second");
  later->SetActive(false);
  GameManager* second = later->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(), first);
  later->SetActive(true);
  EXPECT_EQ(GameManager::Instance(), second);

  // Destroying an older one leaves the live one in place; destroying the live one leaves none.
  host::SceneObject::Destroy(first->Obj());
  host::Step(0.01f);
  EXPECT_EQ(GameManager::Instance(), second);
  host::SceneObject::Destroy(second->Obj());
  host::Step(0.01f);
  EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST(GameManager, RegistersEachManagerOnceAndTicksItWithFrameTimeTimesTimeScale) {
  Ticked ticked;
  Plain plain;
  testsupport::ScopedHost host;  // after what its objects point to
  GameManager* gm = MakeGameManager();
  EXPECT_FALSE(gm->IsManagerRegistered(&ticked));
  gm->RegisterManager(&ticked);
  gm->RegisterManager(&ticked);
  gm->RegisterManager(&plain);
  gm->RegisterManager(nullptr);
  EXPECT_TRUE(gm->IsManagerRegistered(&ticked));
  EXPECT_TRUE(gm->IsManagerRegistered(&plain));

  host::Time::SetTimeScale(0.5f);
  host::Step(0.04f);
  host::Time::SetTimeScale(1.0f);
  host::Step(0.04f);
  // Registered twice, ticked once per frame.
  EXPECT_EQ(ticked.updates, (std::vector<float>{0.02f, 0.04f}));
  EXPECT_EQ(ticked.logic, 2);  // 0.02, then 0.0033 + 0.04 left in the logic timer
  EXPECT_EQ(ticked.bySec, 0);

  // At time scale 0 every update gets 0, and the timers only work off what they hold: the logic timer
  // held 0.0267 s, one step and a bit; the per-second timer 0.06 s, no second.
  host::Time::SetTimeScale(0.0f);
  ticked.updates.clear();
  host::StepFrames(5, 0.04f);
  EXPECT_EQ(ticked.updates, std::vector<float>(5, 0.0f));
  EXPECT_EQ(ticked.logic, 3);
  EXPECT_EQ(ticked.bySec, 0);

  host::Time::SetTimeScale(1.0f);
  host::StepFrames(24, 0.04f);  // 0.06 + 0.96 passes a second
  EXPECT_EQ(ticked.bySec, 1);
  EXPECT_FALSE(gm->IsInLobby());
  gm->setIsInLobby(true);
  EXPECT_TRUE(gm->IsInLobby());
}

TEST(GameManager, DestroyingItTearsDownTheRegisteredManagersInRegistrationOrder) {
  std::vector<std::string> destroyed;
  Ticked a(&destroyed, "a"), b(&destroyed, "b"), unregistered(&destroyed, "unregistered");
  Plain plain;
  testsupport::ScopedHost host;  // after what its objects point to
  GameManager* gm = MakeGameManager();
  gm->RegisterManager(&b);
  gm->RegisterManager(&plain);
  gm->RegisterManager(&a);
  gm->RegisterManager(&b);
  host::SceneObject::Destroy(gm->Obj());
  host::Step(0.01f);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
