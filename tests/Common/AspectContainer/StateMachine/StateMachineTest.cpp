/*
 * Pins down how the state machine moves between states. States are aspects of the machine, and the
 * test states append their calls to one shared log, so most tests compare that log with the
 * expected order: the current state is asked, then exited, then the new one is entered. Current,
 * previous and next state are checked beside it, because refused, nested and failing changes leave
 * them in different conditions. The rest covers states without a machine, the blackboard and a
 * machine with an owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "Common/AspectContainer/StateMachine/StateMachine.h"

using namespace marlo::container;

namespace {

// File-wide because ChangeState<T>() builds states itself and could not hand them a log. SetUp
// empties it for the fixture's tests.
std::vector<std::string> g_log;

// Records its calls; refuses the states named in `refuse`.
class Logged : public BaseState {
 public:
  explicit Logged(std::string name) : name_(std::move(name)) {}
  void Enter() override { g_log.push_back(name_ + ".Enter"); }
  void Exit() override { g_log.push_back(name_ + ".Exit"); }
  // Logs before answering, so a refused change still leaves a trace. The target is compared by
  // address, and a null `refuse` lets every real state through.
  bool CanTransition(IState* other) override {
    g_log.push_back(name_ + ".CanTransition");
    return other != refuse;
  }
  void Update(float dt) override {
    // The cast drops the fraction to keep the text short: 3.0f is logged as "Walk.Update3".
    g_log.push_back(name_ + ".Update" + std::to_string(static_cast<int>(dt)));
  }
  IState* refuse = nullptr;

 private:
  std::string name_;
};

// Each state is its own type with a default constructor, which lets the machine create it by type
// and gives it its own default key.
class Idle : public Logged {
 public:
  Idle() : Logged("Idle") {}
};
class Walk : public Logged {
 public:
  Walk() : Logged("Walk") {}
};
class Jump : public Logged {
 public:
  Jump() : Logged("Jump") {}
};
// Moves straight on to Jump when entered.
class Redirect : public Logged {
 public:
  Redirect() : Logged("Redirect") {}
  // The change to Jump starts while the machine is still inside the change to Redirect.
  void Enter() override {
    Logged::Enter();
    ChangeState<Jump>();
  }
};
class Broken : public BaseState {
 public:
  void Enter() override { throw std::runtime_error("enter failed"); }
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  StateMachine<> fsm;
};

}  // namespace

TEST_F(StateMachineTest, FirstChangeOnlyEnters) {
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  Idle* idle = fsm.AddAspect<Idle>();
  fsm.ChangeState(idle);
  // With no current state there is nobody to ask or exit, so Enter is the single call.
  EXPECT_EQ(g_log, std::vector<std::string>{"Idle.Enter"});
  EXPECT_EQ(fsm.CurrentState(), idle);
  EXPECT_EQ(fsm.PreviousState(), nullptr);
  EXPECT_EQ(fsm.NextState(), nullptr);
  EXPECT_EQ(idle->StateMachine(), &fsm);
}

TEST_F(StateMachineTest, TransitionExitsThenEnters) {
  fsm.ChangeState<Idle>();
  fsm.ChangeState<Walk>();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Idle.Enter", "Idle.CanTransition", "Idle.Exit", "Walk.Enter"}));
  EXPECT_EQ(fsm.CurrentState(), fsm.GetAspect<Walk>());
  EXPECT_EQ(fsm.PreviousState(), fsm.GetAspect<Idle>());
  fsm.Update(3.0f);
  EXPECT_EQ(g_log.back(), "Walk.Update3");
}

TEST_F(StateMachineTest, SameStateAndRefusedTargetsChangeNothingButNextState) {
  Idle* idle = fsm.AddAspect<Idle>();
  Walk* run = fsm.AddAspect<Walk>();
  fsm.ChangeState(idle);
  g_log.clear();
  // Changing to the current state stops before CanTransition, hence the empty log, but the target
  // stays recorded as the next state.
  fsm.ChangeState(idle);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(fsm.NextState(), idle);

  idle->refuse = run;
  fsm.ChangeState(run);
  EXPECT_EQ(g_log, std::vector<std::string>{"Idle.CanTransition"});
  EXPECT_EQ(fsm.CurrentState(), idle);
  EXPECT_EQ(fsm.NextState(), run);

  // A state created by type stays even when the change to it is refused.
  idle->refuse = nullptr;
  fsm.ChangeState<Jump>();
  Jump* jump = fsm.GetAspect<Jump>();
  ASSERT_NE(jump, nullptr);
  jump->refuse = run;
  // Walk already exists, so the change by type reuses `run`, which is the very address Jump
  // refuses. The container therefore holds just Idle, Walk and Jump.
  fsm.ChangeState<Walk>();
  EXPECT_EQ(fsm.CurrentState(), jump);
  EXPECT_EQ(fsm.Aspects().size(), 3u);
}

TEST_F(StateMachineTest, ChangeRequestedFromEnterRunsWithinIt) {
  fsm.ChangeState<Idle>();
  g_log.clear();
  fsm.ChangeState<Redirect>();
  // The outer change enters Redirect, whose Enter then asks, exits and leaves Redirect for Jump
  // before returning.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Idle.CanTransition", "Idle.Exit", "Redirect.Enter",
                                             "Redirect.CanTransition", "Redirect.Exit", "Jump.Enter"}));
  // Once the outer change resumes it must not overwrite what the inner one set: Jump stays current
  // and Redirect previous.
  EXPECT_EQ(fsm.CurrentState(), fsm.GetAspect<Jump>());
  EXPECT_EQ(fsm.PreviousState(), fsm.GetAspect<Redirect>());
  EXPECT_EQ(fsm.NextState(), nullptr);
  // Created once by type.
  fsm.ChangeState<Redirect>();
  EXPECT_EQ(fsm.Aspects().size(), 3u);
}

TEST_F(StateMachineTest, ChangeByName) {
  Walk* run = fsm.AddAspect<Walk>("running");
  // An unknown name is silently ignored, unlike a null state pointer, which throws.
  fsm.ChangeState("absent");
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  EXPECT_EQ(fsm.NextState(), nullptr);
  fsm.ChangeState(std::optional<std::string>());  // looks up "IState"
  fsm.ChangeState(static_cast<const char*>(nullptr));
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  fsm.ChangeState("running");
  EXPECT_EQ(fsm.CurrentState(), run);
  // With a state stored under the default key, the same nameless request that did nothing before
  // now finds a target.
  fsm.AddAspect<Idle>("IState");
  fsm.ChangeState(std::nullopt);
  EXPECT_EQ(fsm.CurrentState(), fsm.GetAspect<Idle>("IState"));
  // An absent name clears a target left by a refused change.
  fsm.GetAspect<Idle>("IState")->refuse = run;
  fsm.ChangeState("running");
  ASSERT_EQ(fsm.NextState(), run);
  fsm.ChangeState("absent");
  EXPECT_EQ(fsm.NextState(), nullptr);
  EXPECT_EQ(fsm.CurrentState(), fsm.GetAspect<Idle>("IState"));
}

TEST_F(StateMachineTest, FailingEnterLeavesTheNewStateCurrent) {
  fsm.ChangeState<Idle>();
  EXPECT_THROW(fsm.ChangeState<Broken>(), std::runtime_error);
  // The new state becomes current before its Enter runs, and the next state is cleared only after
  // Enter returns. An exception from Enter therefore leaves both pointing at Broken, with no
  // return to Idle.
  EXPECT_EQ(fsm.CurrentState(), fsm.GetAspect<Broken>());
  EXPECT_EQ(fsm.NextState(), fsm.GetAspect<Broken>());
  EXPECT_THROW(fsm.ChangeState(static_cast<IState*>(nullptr)), std::invalid_argument);
}

TEST_F(StateMachineTest, StatesOutsideAMachine) {
  Idle loose;
  EXPECT_EQ(loose.StateMachine(), nullptr);
  // A state in no container fails the same way through the member and the free function.
  EXPECT_THROW(loose.ChangeState<Walk>(), NullReferenceError);
  EXPECT_THROW(ChangeState<Walk>(loose), NullReferenceError);
  Container plain;
  Idle* held = plain.AddAspect<Idle>();
  // In a plain container the two differ: the member finds no machine and reports null, while the
  // free function finds the container and fails to cast it to a machine.
  EXPECT_THROW(held->ChangeState<Walk>(), NullReferenceError);
  EXPECT_THROW(ChangeState<Walk>(*held), InvalidCastError);

  Idle* inMachine = fsm.AddAspect<Idle>();
  ChangeState<Walk>(*inMachine);
  EXPECT_EQ(fsm.CurrentState(), fsm.GetAspect<Walk>());
}

TEST_F(StateMachineTest, Blackboard) {
  EXPECT_THROW(fsm.GetBlackboardValue<int>("missing"), std::out_of_range);
  fsm.SetBlackboardValue("count", 3);
  fsm.SetBlackboardValue("name", "pkg");
  // A stored null is not a missing key: it reads back as a null pointer or an empty optional, and
  // throws for a type such as int that cannot hold null.
  fsm.SetBlackboardValue("none", nullptr);
  EXPECT_EQ(fsm.GetBlackboardValue<int>("count"), 3);
  EXPECT_EQ(fsm.GetBlackboardValue<std::string>("name"), "pkg");
  fsm.SetBlackboardValue("count", 4);
  EXPECT_EQ(fsm.GetBlackboardValue<int>("count"), 4);
  // The stored type must match exactly; an int is not widened to long.
  EXPECT_THROW(fsm.GetBlackboardValue<long>("count"), InvalidCastError);
  EXPECT_THROW(fsm.GetBlackboardValue<std::string>("count"), InvalidCastError);
  EXPECT_EQ(fsm.GetBlackboardValue<Idle*>("none"), nullptr);
  EXPECT_EQ(fsm.GetBlackboardValue<std::optional<int>>("none"), std::nullopt);
  EXPECT_THROW(fsm.GetBlackboardValue<int>("none"), NullReferenceError);
  try {
    fsm.GetBlackboardValue<int>("missing");
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "The given key 'missing' was not present in the dictionary.");
  }
}

TEST(OwnedStateMachine, KeepsItsOwner) {
  int owner = 0;
  StateMachine<int> fsm(&owner);
  EXPECT_EQ(fsm.Owner(), &owner);
  // The owner type matters only to the derived machine: states are driven through the ownerless
  // base and still report the same object as their machine.
  StateMachine<>& base = fsm;
  base.ChangeState<Idle>();
  EXPECT_EQ(fsm.GetAspect<Idle>()->StateMachine(), &fsm);
}
