#include <gtest/gtest.h>

#include "Common/Input/TouchInputMoudle.h"
#include "Common/Input/Toucher.h"
#include "platform/host/FrameLoop.h"
#include "support/ScopedHost.h"

namespace {

using host::SceneObject;
using Match3::IInputMouldle;
using Match3::Toucher;
using Match3::TouchInputMoudle;

class Switch : public IInputMouldle {
 public:
  bool ShouldProcessTouches() const override { return on; }
  void setShouldProcessTouches(bool value) override { on = value; }
  bool on = false;
};

// Plain modules stay listed for the process; each test forgets its own.
struct Modules {
  Switch a, b;
  ~Modules() {
    Toucher::Forget(&a);
    Toucher::Forget(&b);
  }
};

TEST(Toucher, CurrentIsTheModuleWrittenLast) {
  Modules m;
  Toucher::setCurrent(&m.a);
  EXPECT_EQ(Toucher::Current(), &m.a);
  Toucher::setCurrent(&m.b);
  Toucher::setCurrent(&m.a);
  EXPECT_EQ(Toucher::Current(), &m.a);
  Toucher::setShouldProcessTouches(true);
  EXPECT_TRUE(m.a.on);
  EXPECT_FALSE(m.b.on);
  EXPECT_TRUE(Toucher::ShouldProcessTouches());

  Toucher::setCurrent(nullptr);
  EXPECT_EQ(Toucher::Current(), nullptr);
  EXPECT_FALSE(Toucher::ShouldProcessTouches());
  Toucher::setShouldProcessTouches(false);  // nothing without a current module
  EXPECT_TRUE(m.a.on);
  Toucher::setCurrent(&m.b);
  EXPECT_EQ(Toucher::Current(), &m.b);
}

TEST(Toucher, TemporaryDisableRestoresTheEarlierValue) {
  Modules m;
  for (bool before : {true, false}) {
    Toucher::setCurrent(&m.a);
    m.a.on = before;
    Toucher::TouchRestore restore = Toucher::TemporaryDisableTouch();
    EXPECT_FALSE(m.a.on);
    Toucher::setCurrent(&m.b);  // restored even when no longer current
    m.a.on = !before;
    restore.Restore();
    EXPECT_EQ(m.a.on, before);
  }
  Toucher::setCurrent(nullptr);
  Toucher::TemporaryDisableTouch().Restore();  // remembers nothing, restores nothing
  Toucher::TouchRestore().Restore();
}

TEST(Toucher, DestroyedModulesLeaveTheRegistry) {
  testsupport::ScopedHost scoped;
  auto* first = SceneObject::Create("first")->AddComponent<TouchInputMoudle>();
  EXPECT_EQ(Toucher::Current(), first);  // a new module makes itself current
  auto* second = SceneObject::Create("second")->AddComponent<TouchInputMoudle>();
  EXPECT_EQ(Toucher::Current(), second);
  second->setShouldProcessTouches(true);
  const Toucher::TouchRestore restore = Toucher::TemporaryDisableTouch();

  // Destroying a module leaves none current, even when another was made current after it.
  SceneObject::Destroy(first->sceneObject());
  host::Step(0.01f);
  EXPECT_EQ(Toucher::Current(), nullptr);
  EXPECT_FALSE(Toucher::ShouldProcessTouches());
  restore.Restore();  // still listed, so restored though not current
  EXPECT_TRUE(second->ShouldProcessTouches());
  Toucher::setCurrent(second);
  EXPECT_EQ(Toucher::Current(), second);

  SceneObject::Destroy(second->sceneObject());
  host::Step(0.01f);
  EXPECT_EQ(Toucher::Current(), nullptr);
  restore.Restore();  // its module is gone: nothing happens

  // A module that left and came back is a new listing: an old restore no longer applies to it.
  Modules m;
  Toucher::setCurrent(&m.a);
  m.a.on = true;
  const Toucher::TouchRestore stale = Toucher::TemporaryDisableTouch();
  Toucher::Forget(&m.a);
  Toucher::setCurrent(&m.a);
  stale.Restore();
  EXPECT_FALSE(m.a.on);
}

}  // namespace
