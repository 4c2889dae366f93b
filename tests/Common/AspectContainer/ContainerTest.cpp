/*
 * Exercises containers that hold aspects under text keys. A key comes from the type argument
 * unless one is given; a lookup finds the item by key first and casts it to the requested type
 * second. The TimerContainer tests add a Ticker writing to a log owned by the test, so the order
 * and number of the frame, second and logic ticks can be read back from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/AspectContainer/Aspect.h"
#include "Common/AspectContainer/Container.h"
#include "Common/AspectContainer/StateMachine/IState.h"
#include "Common/AspectContainer/TimerContainer.h"

using namespace marlo::container;
using namespace marlo::common::structures;

namespace {

class Engine : public Aspect {
 public:
  int power = 0;
};

class Wheel : public Aspect {};

namespace inner {
class Nested : public Aspect {};
}  // namespace inner

// Ticks in all three lists and records them.
class Ticker : public Aspect, public IUpdate, public IUpdateBySec, public IUpdateLogic {
 public:
  // Must be set before the first tick, since the methods below use it unchecked; the vector has to
  // outlive the ticking.
  std::vector<std::string>* log = nullptr;
  std::vector<float> logicSteps;
  void Update(float) override { log->push_back("u"); }
  void UpdateBySec() override { log->push_back("s"); }
  void UpdateLogic(float dt) override {
    log->push_back("l");
    logicSteps.push_back(dt);
  }
};

}  // namespace

TEST(Container, KeysDefaultToTheSimpleTypeName) {
  EXPECT_EQ(SimpleTypeName<Engine>(), "Engine");
  // The enclosing namespace is dropped, so equally named types from different namespaces would
  // share a default key.
  EXPECT_EQ(SimpleTypeName<inner::Nested>(), "Nested");
  EXPECT_EQ(SimpleTypeName<IState>(), "IState");
  EXPECT_EQ(IContainer::KeyOf<IState>(std::nullopt), "IState");
  EXPECT_EQ(IContainer::KeyOf<IState>("given"), "given");

  Container c;
  Engine* engine = c.AddAspect<Engine>();
  EXPECT_EQ(c.GetAspect<Engine>(), engine);
  EXPECT_EQ(c.GetAspect<Engine>("Engine"), engine);
  EXPECT_EQ(engine->Container(), &c);
  // The key comes from the type argument, not from the object's own type.
  Aspect* asBase = c.AddAspect<Aspect>(std::make_unique<Wheel>());
  EXPECT_EQ(c.GetAspect<Aspect>("Aspect"), asBase);
  EXPECT_EQ(c.GetAspect<Wheel>(), nullptr);
}

TEST(Container, DuplicateKeysFailAndDistinctKeysKeepOrder) {
  Container c;
  Engine* first = c.AddAspect<Engine>();
  try {
    c.AddAspect<Engine>();
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: Engine");
  }
  // The refused add leaves the container unchanged, with the first engine as its single item.
  ASSERT_EQ(c.Aspects().size(), 1u);
  Engine* left = c.AddAspect<Engine>("left");
  Wheel* wheel = c.AddAspect<Wheel>();
  Engine* right = c.AddAspect<Engine>(std::make_unique<Engine>(), "right");
  EXPECT_EQ(c.Aspects(), (std::vector<IAspect*>{first, left, wheel, right}));
  EXPECT_EQ(c.GetAspect<Engine>("right"), right);
}

TEST(Container, TypedLookup) {
  Container c;
  c.AddAspect<Wheel>("part");
  // A key that exists but holds another type throws, while an absent key gives null. The last
  // check below looks for the key "IState", finds nothing and so never reaches a cast.
  EXPECT_THROW(c.GetAspect<Engine>("part"), InvalidCastError);
  EXPECT_EQ(c.GetAspect<Engine>("absent"), nullptr);
  EXPECT_NE(c.GetAspect<IAspect>("part"), nullptr);
  EXPECT_EQ(c.GetAspect<IState>(), nullptr);
}

TEST(TimerContainer, TicksItsAspectsLikeAnUpdater) {
  std::vector<std::string> log;
  TimerContainer c;
  Ticker* ticker = c.AddAspect<Ticker>();
  ticker->log = &log;
  c.AddAspect<Engine>();
  // A frame of 1/30 s is as long as two logic steps, yet each Update runs one. The three frames
  // add up to 0.1 s, too little for a second tick.
  for (int i = 0; i < 3; ++i) c.Update(1.0f / 30.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"u", "l", "u", "l", "u", "l"}));
  // UpdateLogic is given the fixed step, not the 1/30 s of the frame.
  EXPECT_EQ(ticker->logicSteps, std::vector<float>(3, TimerContainer::LOGIC_FRAME_RATE));
  EXPECT_EQ(TimerContainer::LOGIC_FRAME_RATE, 0.016666668f);
  log.clear();
  // A whole second brings one second tick, placed between the frame and logic ticks, and still
  // just one logic step.
  c.Update(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"u", "s", "l"}));
}

TEST(TimerContainer, RefusedAspectIsNotTicked) {
  std::vector<std::string> log;
  TimerContainer c;
  c.AddAspect<Ticker>()->log = &log;
  auto second = std::make_unique<Ticker>();
  second->log = &log;
  // The container takes ownership of the refused aspect, so its tick lists must not keep a pointer
  // to it.
  EXPECT_THROW(c.AddAspect<Ticker>(std::move(second)), std::invalid_argument);
  // 0.01 s is below the logic step, so one registered Ticker logs a single "u"; a second one would
  // add another.
  c.Update(0.01f);
  EXPECT_EQ(log, std::vector<std::string>{"u"});
}
