/*
 * Checks the frame updater, the per-type singleton and the object pool. The updater sorts items
 * into lists by interface, and one Update call runs the per-frame list, then the per-second list,
 * then the logic list. The last two depend on accumulated timers, fire at most once per call and
 * keep the excess. Singletons and pools are static state that outlives a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Structures/Manager.h"
#include "Common/Structures/ObjPool.h"
#include "Common/Structures/Singleton.h"
#include "Common/Structures/Updater.h"

using namespace marlo::common::structures;

namespace {

using Calls = std::vector<std::string>;

// Opens the protected timers to the tests, so that leftover time can be checked directly.
class TestUpdater : public Updater {
 public:
  using Updater::Updater;
  float timer() const { return m_timer; }
  float logicTimer() const { return m_logicTimer; }
};

// Records every tick call as "<name>.<step>".
class Recorder : public IUpdate, public IUpdateBySec, public IUpdateLogic {
 public:
  Recorder(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
  void Update(float dt) override { calls_.push_back(name_ + ".u" + std::to_string(dt)); }
  void UpdateBySec() override { calls_.push_back(name_ + ".s"); }
  void UpdateLogic(float dt) override {
    calls_.push_back(name_ + ".l");
    logicSteps.push_back(dt);
  }
  std::vector<float> logicSteps;

 private:
  std::string name_;
  Calls& calls_;
};

class OnlyBySec : public IUpdateBySec {
 public:
  int calls = 0;
  void UpdateBySec() override { ++calls; }
};

// The callback lets a test add items or throw in the middle of a pass. It must be set before the
// first tick, because calling an empty std::function throws.
class OnlyUpdate : public IUpdate {
 public:
  std::function<void(float)> onUpdate;
  void Update(float dt) override { onUpdate(dt); }
};

// Implements no tick interface, so adding it must put it in no list.
class NotTicked : public IStart {
 public:
  void Start() override {}
};

}  // namespace

TEST(Updater, EntersItemsInTheListsTheyImplement) {
  Calls calls;
  TestUpdater updater(0.5f);
  Recorder both("a", calls);
  OnlyBySec sec;
  NotTicked none;
  updater.AddItem(&both);
  updater.AddItem(&sec);
  updater.AddItem(&none);
  // The cast gives the null a type for AddItem; adding it has no effect on the tick below.
  updater.AddItem(static_cast<IUpdate*>(nullptr));
  updater.AddItem(&both);  // no duplicate check: called twice per step
  updater.Update(1.0f);
  // One second reaches both the one-second limit and the 0.5 logic step. Each list finishes before
  // the next begins, and "a" appears twice in each because it was added twice.
  EXPECT_EQ(calls, (Calls{"a.u1.000000", "a.u1.000000", "a.s", "a.s", "a.l", "a.l"}));
  EXPECT_EQ(sec.calls, 1);
  // The two entries come from the double add: one second holds two steps of 0.5, yet an entry gets
  // one per call.
  EXPECT_EQ(both.logicSteps, (std::vector<float>{0.5f, 0.5f}));
}

TEST(Updater, ItemsAddedDuringAPassAreTickedInThatPass) {
  TestUpdater updater(1.0f / 60.0f);
  std::vector<std::string> order;
  OnlyUpdate first, second, third;
  first.onUpdate = [&](float) {
    order.push_back("first");
    // The size checks make each add happen once. The pass must cope with its list growing while it
    // is being walked.
    if (order.size() == 1) updater.AddItem(&second);
  };
  second.onUpdate = [&](float) {
    order.push_back("second");
    if (order.size() == 2) updater.AddItem(&third);
  };
  third.onUpdate = [&](float) { order.push_back("third"); };
  updater.AddItem(&first);
  updater.Update(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(Updater, BySecondTimerFiresOncePerTickAndKeepsTheExcess) {
  TestUpdater updater(1.0f / 60.0f);
  OnlyBySec sec;
  // Time passed while the list is empty does not count.
  updater.Update(5.0f);
  EXPECT_EQ(updater.timer(), 0.0f);
  updater.AddItem(&sec);
  updater.Update(2.5f);
  EXPECT_EQ(sec.calls, 1);
  // Only one second is taken off per call: 2.5 - 1 = 1.5.
  EXPECT_FLOAT_EQ(updater.timer(), 1.5f);
  // A zero delta still fires, since the stored 1.5 is above the limit; 0.5 then remains, too
  // little for the next call.
  updater.Update(0.0f);
  EXPECT_EQ(sec.calls, 2);
  EXPECT_FLOAT_EQ(updater.timer(), 0.5f);
  updater.Update(0.0f);
  EXPECT_EQ(sec.calls, 2);
  // 0.5 + 0.5 reaches exactly one second, which is enough to fire.
  updater.Update(0.5f);
  EXPECT_EQ(sec.calls, 3);
}

TEST(Updater, OneLogicStepPerTick) {
  const float step = 1.0f / 60.0f;
  TestUpdater updater(step);
  Calls calls;
  Recorder logic("r", calls);
  updater.AddItem(&logic);
  float expectedTimer = 0;
  for (int i = 0; i < 6; ++i) {
    updater.Update(1.0f / 30.0f);
    // Each call adds 1/30 but spends one step of 1/60, so the backlog grows by 1/60 per call.
    // Adding and subtracting separately follows the same float rounding.
    expectedTimer += 1.0f / 30.0f;
    expectedTimer -= step;
    EXPECT_FLOAT_EQ(updater.logicTimer(), expectedTimer) << i;
  }
  EXPECT_EQ(logic.logicSteps, std::vector<float>(6, step));
}

TEST(Updater, AThrowingItemStopsTheRestOfTheTick) {
  TestUpdater updater(0.5f);
  Calls calls;
  OnlyUpdate thrower;
  thrower.onUpdate = [](float) { throw std::runtime_error("boom"); };
  Recorder after("b", calls);
  updater.AddItem(&thrower);
  updater.AddItem(&after);
  EXPECT_THROW(updater.Update(1.0f), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  // The error leaves during the per-frame list, before either timer has advanced.
  EXPECT_EQ(updater.timer(), 0.0f);
  EXPECT_EQ(updater.logicTimer(), 0.0f);
}

namespace {

// Same shape as B, so the singleton test shows that instances are separated by type and not by
// content.
struct A {
  int value = 0;
};
struct B {
  int value = 0;
};

class Audio : public Manager<Audio> {
 public:
  int volume = 3;
};

// Passes itself as the template argument, so Obtain hands out Bullet objects directly.
class Bullet : public ObjPool<Bullet> {
 public:
  int id = 0;
};

}  // namespace

TEST(Singleton, OneInstancePerType) {
  A& a = Singleton<A>::Instance();
  a.value = 7;
  EXPECT_EQ(&Singleton<A>::Instance(), &a);
  EXPECT_EQ(Singleton<A>::Instance().value, 7);
  EXPECT_EQ(Singleton<B>::Instance().value, 0);
  EXPECT_EQ(&Audio::Instance(), &Audio::Instance());
  IManager* asManager = &Audio::Instance();
  EXPECT_NE(asManager, nullptr);
}

TEST(ObjPool, ObtainsReleasedObjectsFirstInFirstOut) {
  // The pool is static, so the counts below hold only if it starts empty.
  ASSERT_EQ(Bullet::Count(), 0u);
  std::unique_ptr<Bullet> x = Bullet::Obtain();
  std::unique_ptr<Bullet> y = Bullet::Obtain();
  EXPECT_NE(x, y);
  x->id = 1;
  y->id = 2;
  // Releasing moves ownership into the pool and empties x and y, so the addresses are kept for
  // comparison.
  Bullet* a = x.get();
  Bullet* b = y.get();
  Bullet::Release(std::move(x));
  Bullet::Release(std::move(y));
  // Null is ignored: the count stays at 2.
  Bullet::Release(nullptr);
  EXPECT_EQ(Bullet::Count(), 2u);
  std::unique_ptr<Bullet> first = Bullet::Obtain();
  std::unique_ptr<Bullet> second = Bullet::Obtain();
  EXPECT_EQ(first.get(), a);
  EXPECT_EQ(first->id, 1);  // kept as released
  EXPECT_EQ(second.get(), b);
  EXPECT_EQ(Bullet::Count(), 0u);
}
