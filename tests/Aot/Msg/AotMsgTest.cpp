/*
 * Drives the static message bus through its public calls and checks which handlers ran, in which
 * order and with which arguments. Handlers append text such as "a:(7)" to one vector that all
 * observers of a test share, and Take() hands that vector over and empties it, so an expectation
 * covers just the posts since the previous Take(). The bus outlives a single test, so the fixture
 * resets it on both sides of each one. Later tests change the bus from inside a handler, through
 * the onCall hook, to pin down what a running delivery still sees.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Aot/Msg/AotMsg.h"
#include "support/LogCapture.h"

using velmora::game::aot::AotMsg;
using velmora::game::aot::Handler;
using velmora::game::aot::HandlerBase;
using Calls = std::vector<std::string>;

namespace {

// The quotes keep an empty text visible and set the text "7" apart from the number 7 in a recorded
// call.
std::string Str(const std::string& s) { return '"' + s + '"'; }

// An observer whose handlers record who was called with what.
struct Observer {
  std::string name;
  // Not owned: points at the fixture's vector, which is declared before the observers and so
  // outlives them.
  Calls* calls;
  std::function<void()> onCall;  // run by Hook, to act on the bus during a delivery

  void Record(const std::string& what) { calls->push_back(name + ":" + what); }
  void None() { Record("()"); }
  void Int(int a) { Record("(" + std::to_string(a) + ")"); }
  void IntInt(int a, int b) { Record("(" + std::to_string(a) + "," + std::to_string(b) + ")"); }
  void Text(const std::string& s) { Record("(" + Str(s) + ")"); }
  // Takes its text by value while Text takes a const reference; one post of "x" must reach both,
  // so the way a parameter is passed does not count as a different kind.
  void TextInt(std::string s, int b) { Record("(" + Str(s) + "," + std::to_string(b) + ")"); }
  // The L marks a 64-bit argument, so "5" and "L5" show which overload width was matched.
  void TextLong(std::string s, int64_t b) { Record("(" + Str(s) + ",L" + std::to_string(b) + ")"); }
  void IntLongLong(int a, long long b) { Record("(" + std::to_string(a) + ",L" + std::to_string(b) + ")"); }
  // std::to_string prints a float with six decimals, so 0.25f is recorded as 0.250000.
  void Progress(int total, int done, float fraction) {
    Record("(" + std::to_string(total) + "," + std::to_string(done) + "," + std::to_string(fraction) + ")");
  }
  void Float(float f) { Record("(f" + std::to_string(f) + ")"); }
  // Appends directly because Record is not const; the vector may still change here, since only the
  // pointer to it is const.
  void Const() const { calls->push_back(name + ":const"); }
  void Hook() {
    Record("hook");
    // An empty std::function throws when called, so an observer without a hook must skip it.
    if (onCall) onCall();
  }
  void Throw() {
    // Recorded before the throw, so the log proves that the handler was reached.
    Record("throw");
    throw std::runtime_error("handler failed");
  }
};

// Free functions have no object to carry the log, so they find it here; set only while a test is
// running.
Calls* gFreeCalls = nullptr;
void FreeInt(int a) { gFreeCalls->push_back("free:(" + std::to_string(a) + ")"); }
void FreeLong(int64_t a) { gFreeCalls->push_back("free:(L" + std::to_string(a) + ")"); }

// Handlers keep pointers to a, b and c, which die with the fixture. The reset in TearDown runs
// before that, so no later post can call into a destroyed observer.
class AotMsgTest : public testing::Test {
 protected:
  void SetUp() override {
    AotMsg::ResetForTests();
    gFreeCalls = &calls;
  }
  void TearDown() override {
    AotMsg::ResetForTests();
    gFreeCalls = nullptr;
  }

  // Leaves the shared vector empty, so a second Take() without a post in between returns nothing.
  Calls Take() { return std::exchange(calls, {}); }

  Calls calls;
  Observer a{"a", &calls, {}};
  Observer b{"b", &calls, {}};
  Observer c{"c", &calls, {}};
};

// Nine signatures listen to one name, and the expected lists follow registration order. A handler
// may take fewer arguments than were posted, and missing int parameters arrive as 0: posting 7
// gives (), (7) and (7,0). Nothing is converted, so 7u, short 7 and 0.5 reach only the handler
// without parameters, and 5u after a text does not match int or int64_t.
TEST_F(AotMsgTest, DispatchIsByExactArgumentKinds) {
  AotMsg::AddObserver("m", Handler(&a, &Observer::None));
  AotMsg::AddObserver("m", Handler(&a, &Observer::Int));
  AotMsg::AddObserver("m", Handler(&a, &Observer::IntInt));
  AotMsg::AddObserver("m", Handler(&a, &Observer::Text));
  AotMsg::AddObserver("m", Handler(&a, &Observer::TextInt));
  AotMsg::AddObserver("m", Handler(&a, &Observer::TextLong));
  AotMsg::AddObserver("m", Handler(&a, &Observer::IntLongLong));
  AotMsg::AddObserver("m", Handler(&a, &Observer::Progress));
  AotMsg::AddObserver("m", Handler(&a, &Observer::Float));

  const std::string text = "t";
  // Each post is wrapped in a function because the argument types themselves are under test and
  // would be lost in a table of values.
  const struct {
    const char* what;
    std::function<void()> post;
    Calls expected;
  } cases[] = {
      {"none", [] { AotMsg::PostNotification("m"); }, {"a:()", "a:(0)", "a:(0,0)"}},
      {"int", [] { AotMsg::PostNotification("m", 7); }, {"a:()", "a:(7)", "a:(7,0)"}},
      {"int,int", [] { AotMsg::PostNotification("m", 7, 8); }, {"a:()", "a:(7)", "a:(7,8)"}},
      {"literal", [] { AotMsg::PostNotification("m", "x"); }, {"a:()", "a:(\"x\")", "a:(\"x\",0)"}},
      {"string", [&] { AotMsg::PostNotification("m", text); }, {"a:()", "a:(\"t\")", "a:(\"t\",0)"}},
      {"view",
       [] { AotMsg::PostNotification("m", std::string_view("v")); },
       {"a:()", "a:(\"v\")", "a:(\"v\",0)"}},
      {"string,long",
       [] { AotMsg::PostNotification("m", "x", int64_t{5}); },
       {"a:()", "a:(\"x\")", "a:(\"x\",L5)"}},
      {"string,long long",
       [] { AotMsg::PostNotification("m", "x", 5LL); },
       {"a:()", "a:(\"x\")", "a:(\"x\",L5)"}},
      {"int,long", [] { AotMsg::PostNotification("m", 3, 9L); }, {"a:()", "a:(3)", "a:(3,L9)"}},
      {"string,int64 wrong width", [] { AotMsg::PostNotification("m", "x", 5u); }, {"a:()", "a:(\"x\")"}},
      {"int,int,float",
       [] { AotMsg::PostNotification("m", 4, 1, 0.25f); },
       {"a:()", "a:(4)", "a:(4,1)", "a:(4,1,0.250000)"}},
      {"int,int,double", [] { AotMsg::PostNotification("m", 4, 1, 0.25); }, {"a:()", "a:(4)", "a:(4,1)"}},
      {"float", [] { AotMsg::PostNotification("m", 0.5f); }, {"a:()", "a:(f0.500000)"}},
      {"double", [] { AotMsg::PostNotification("m", 0.5); }, {"a:()"}},
      {"unsigned", [] { AotMsg::PostNotification("m", 7u); }, {"a:()"}},
      {"short", [] { AotMsg::PostNotification("m", short{7}); }, {"a:()"}},
  };
  // Taking the calls inside the loop keeps one case's deliveries out of the next comparison.
  for (const auto& c : cases) {
    c.post();
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
}

// Building a std::string from a null pointer is undefined, so the bus has to turn it into ""
// before the handler sees it. Only the argument may be null; a null name is refused.
TEST_F(AotMsgTest, NullTextArgumentTravelsAsEmpty) {
  AotMsg::AddObserver("m", Handler(&a, &Observer::Text));
  const char* none = nullptr;
  AotMsg::PostNotification("m", none);
  EXPECT_EQ(Take(), Calls{"a:(\"\")"});
}

// b is registered before a and must be called first, so neither the target's name nor its address
// decides the order. Names are case-sensitive: "M" does not hear a post of "m".
TEST_F(AotMsgTest, DeliversInRegistrationOrderToTheNameOnly) {
  AotMsg::AddObserver("m", Handler(&b, &Observer::Int));
  AotMsg::AddObserver("m", Handler(&a, &Observer::Int));
  AotMsg::AddObserver("m", Handler(&FreeInt));
  AotMsg::AddObserver("M", Handler(&c, &Observer::Int));
  AotMsg::AddObserver(std::string("other"), Handler(&c, &Observer::Int));
  // A name may come as a literal, a std::string or a filled optional, and all of them meet in the
  // same list.
  AotMsg::PostNotification(std::optional<std::string>("m"), 1);
  EXPECT_EQ(Take(), (Calls{"b:(1)", "a:(1)", "free:(1)"}));
  AotMsg::PostNotification("nobody", 1);
  EXPECT_TRUE(Take().empty());
}

// Equality is what duplicate checks and removal rely on, so each row varies one part of a handler.
TEST_F(AotMsgTest, HandlerIdentityIsTargetMethodAndKinds) {
  const struct Case {
    const char* what;
    // Both sides are held as the base type, so the comparison must work without knowing the
    // parameter types. None and Hook share a signature and differ only as methods, while Float
    // bound as int and as float shares target and method yet is unequal. A null target makes the
    // handler equal to an empty one.
    HandlerBase first, second;
    bool equal;
  } cases[] = {
      {"same", Handler(&a, &Observer::Int), Handler(&a, &Observer::Int), true},
      {"other target", Handler(&a, &Observer::Int), Handler(&b, &Observer::Int), false},
      {"other method", Handler(&a, &Observer::None), Handler(&a, &Observer::Hook), false},
      {"const method", Handler(&a, &Observer::Const), Handler(&a, &Observer::Const), true},
      {"member and free", Handler(&a, &Observer::Int), Handler(&FreeInt), false},
      {"free", Handler(&FreeInt), Handler(&FreeInt), true},
      {"long spelled two ways", Handler<long>(&FreeLong), Handler<long long>(&FreeLong), true},
      {"same method, other kinds", Handler<int>(&a, &Observer::Float), Handler<float>(&a, &Observer::Float),
       false},
      {"none", Handler<int>(), Handler<int>(nullptr), true},
      {"none and some", Handler<int>(), Handler(&FreeInt), false},
      {"null target is none", Handler<int>(static_cast<Observer*>(nullptr), &Observer::Int), Handler<int>(),
       true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first == c.second, c.equal) << c.what;
}

TEST_F(AotMsgTest, SameHandlerTwiceIsCalledOnceAndRemovedByAnEqualOne) {
  AotMsg::AddObserver("m", Handler(&a, &Observer::Int));
  AotMsg::AddObserver("m", Handler(&a, &Observer::Int));
  AotMsg::AddObserver("m", Handler(&b, &Observer::Int));
  AotMsg::PostNotification("m", 2);
  EXPECT_EQ(Take(), (Calls{"a:(2)", "b:(2)"}));
  // Removal gets a freshly built handler, so it has to match by equality and not by the object
  // that was registered.
  AotMsg::RemoveObserver("m", Handler(&a, &Observer::Int));
  AotMsg::RemoveObserver("m", Handler(&a, &Observer::Int));  // gone already: nothing
  AotMsg::RemoveObserver("m", Handler(&c, &Observer::Int));  // never added
  AotMsg::RemoveObserver("unknown", Handler(&c, &Observer::Int));
  AotMsg::PostNotification("m", 3);
  EXPECT_EQ(Take(), Calls{"b:(3)"});
  // Counts names, not handlers: removing from "unknown" must not have created an entry for it.
  EXPECT_EQ(AotMsg::NotificationCount(), 1u);
}

// Each refused call writes exactly one error line, and the entries are compared in call order. The
// fourth call lacks both name and handler, and its single line is about the handler.
TEST_F(AotMsgTest, RefusalsWriteTheirErrorLineAndChangeNothing) {
  AotMsg::AddObserver("m", Handler(&a, &Observer::Int));
  // Starts after the valid registration, so the list holds only what the refused calls write.
  testsupport::LogCapture log;
  AotMsg::AddObserver("m", Handler<int>());
  AotMsg::AddObserver("", Handler(&b, &Observer::Int));
  AotMsg::AddObserver(std::nullopt, Handler(&b, &Observer::Int));
  AotMsg::AddObserver(std::nullopt, Handler<int>());  // the handler is checked first
  AotMsg::RemoveObserver("m", Handler<int>());
  AotMsg::RemoveObserver("", Handler(&a, &Observer::Int));
  AotMsg::PostNotification("");
  AotMsg::PostNotification(std::nullopt, 1);
  AotMsg::PostNotification(static_cast<const char*>(nullptr));
  AotMsg::AddObserver(std::optional<std::string>(), Handler(&b, &Observer::Int));
  using host::LogType;
  using Entry = testsupport::LogCapture::Entry;
  // The two messages say that the message handler, and the message name, must not be empty.
  const std::string noHandler = "消息处理器不能为空";
  const std::string noName = "消息名不能为空";
  EXPECT_EQ(log.entries(), (std::vector<Entry>{{LogType::Error, noHandler},
                                               {LogType::Error, noName},
                                               {LogType::Error, noName},
                                               {LogType::Error, noHandler},
                                               {LogType::Error, noHandler},
                                               {LogType::Error, noName},
                                               {LogType::Error, noName},
                                               {LogType::Error, noName},
                                               {LogType::Error, noName},
                                               {LogType::Error, noName}}));
  // The first registration must have survived, and b must not have slipped in under "m" or under
  // an empty name.
  AotMsg::PostNotification("m", 1);
  EXPECT_EQ(Take(), Calls{"a:(1)"});
  EXPECT_EQ(AotMsg::NotificationCount(), 1u);
}

// A delivery works on the handlers present when it started. The first post still calls b, which a
// has just removed, and skips c, which a has just added; the second post shows the new list.
TEST_F(AotMsgTest, ChangesDuringADeliveryTakeEffectFromTheNextPost) {
  a.onCall = [&] {
    AotMsg::AddObserver("m", Handler(&c, &Observer::None));
    AotMsg::RemoveObserver("m", Handler(&b, &Observer::None));
  };
  AotMsg::AddObserver("m", Handler(&a, &Observer::Hook));
  AotMsg::AddObserver("m", Handler(&b, &Observer::None));
  AotMsg::PostNotification("m");
  EXPECT_EQ(Take(), (Calls{"a:hook", "b:()"}));  // b removed but still called, c added but not
  // Assigning nullptr empties the function, so the second post runs on the changed list without
  // changing it again.
  a.onCall = nullptr;
  AotMsg::PostNotification("m");
  EXPECT_EQ(Take(), (Calls{"a:hook", "c:()"}));
}

// Both posts are read with one Take(): the first gives a and b, the second only b, so b is neither
// skipped nor called twice when the entry before it goes away.
TEST_F(AotMsgTest, AHandlerRemovingItselfFinishesTheDelivery) {
  a.onCall = [&] { AotMsg::RemoveObserver("m", Handler(&a, &Observer::Hook)); };
  AotMsg::AddObserver("m", Handler(&a, &Observer::Hook));
  AotMsg::AddObserver("m", Handler(&b, &Observer::None));
  AotMsg::PostNotification("m");
  AotMsg::PostNotification("m");
  EXPECT_EQ(Take(), (Calls{"a:hook", "b:()", "b:()"}));
}

// If the end of the inner delivery also ended the protection of the outer one, the AddObserver
// after it would change a list that is still being walked.
TEST_F(AotMsgTest, NestedPostOfTheSameNameKeepsTheOuterDeliveryProtected) {
  int depth = 0;
  a.onCall = [&] {
    // Only the first call posts again, otherwise the hook would recurse without end. The counter
    // is never reset, so the later post does not nest either.
    if (depth++ > 0) return;
    AotMsg::PostNotification("m");  // nested delivery of the same list
    AotMsg::AddObserver("m", Handler(&c, &Observer::None));
  };
  AotMsg::AddObserver("m", Handler(&a, &Observer::Hook));
  AotMsg::AddObserver("m", Handler(&b, &Observer::None));
  AotMsg::PostNotification("m");
  // The handler added after the nested post returned is not part of the outer delivery.
  EXPECT_EQ(Take(), (Calls{"a:hook", "a:hook", "b:()", "b:()"}));
  AotMsg::PostNotification("m");
  EXPECT_EQ(Take(), (Calls{"a:hook", "b:()", "c:()"}));
}

// The inner post completes before the outer delivery moves on, so c is recorded between a and b.
TEST_F(AotMsgTest, PostsOfOtherNamesNestInsideADelivery) {
  a.onCall = [&] { AotMsg::PostNotification("inner", 5); };
  AotMsg::AddObserver("outer", Handler(&a, &Observer::Hook));
  AotMsg::AddObserver("outer", Handler(&b, &Observer::None));
  AotMsg::AddObserver("inner", Handler(&c, &Observer::Int));
  AotMsg::PostNotification("outer");
  EXPECT_EQ(Take(), (Calls{"a:hook", "c:(5)", "b:()"}));
}

// The exception passes out through PostNotification, and c, registered after the failing handler,
// is not called.
TEST_F(AotMsgTest, AFailingHandlerEndsTheDeliveryAndTheBusGoesOn) {
  AotMsg::AddObserver("m", Handler(&a, &Observer::None));
  AotMsg::AddObserver("m", Handler(&b, &Observer::Throw));
  AotMsg::AddObserver("m", Handler(&c, &Observer::None));
  EXPECT_THROW(AotMsg::PostNotification("m"), std::runtime_error);
  EXPECT_EQ(Take(), (Calls{"a:()", "b:throw"}));

  AotMsg::RemoveObserver("m", Handler(&b, &Observer::Throw));
  // Adding a handler during a delivery after the exception shows that the aborted one left no
  // stale state: b is missing from the first post and present in the second.
  a.onCall = [&] { AotMsg::AddObserver("m", Handler(&b, &Observer::None)); };
  AotMsg::RemoveObserver("m", Handler(&a, &Observer::None));
  AotMsg::AddObserver("m", Handler(&a, &Observer::Hook));
  AotMsg::PostNotification("m");
  EXPECT_EQ(Take(), (Calls{"c:()", "a:hook"}));
  AotMsg::PostNotification("m");
  EXPECT_EQ(Take(), (Calls{"c:()", "a:hook", "b:()"}));
}

// Removing the last handler leaves its name counted until Clean() runs, hence 2 and then 1. A
// dropped name can be registered again.
TEST_F(AotMsgTest, CleanDropsEmptyNamesOnly) {
  AotMsg::AddObserver("m", Handler(&a, &Observer::Int));
  AotMsg::AddObserver("n", Handler(&a, &Observer::Int));
  AotMsg::RemoveObserver("m", Handler(&a, &Observer::Int));
  EXPECT_EQ(AotMsg::NotificationCount(), 2u);
  AotMsg::Clean();
  EXPECT_EQ(AotMsg::NotificationCount(), 1u);
  AotMsg::AddObserver("m", Handler(&b, &Observer::Int));
  AotMsg::PostNotification("m", 4);
  AotMsg::PostNotification("n", 5);
  EXPECT_EQ(Take(), (Calls{"b:(4)", "a:(5)"}));
}

// By the time Clean() runs the list of "m" is already empty, yet the delivery in progress still
// has to reach b. The name is gone once the post has returned.
TEST_F(AotMsgTest, CleanDuringADeliveryLetsItFinish) {
  a.onCall = [&] {
    AotMsg::RemoveObserver("m", Handler(&a, &Observer::Hook));
    AotMsg::RemoveObserver("m", Handler(&b, &Observer::None));
    AotMsg::Clean();
  };
  AotMsg::AddObserver("m", Handler(&a, &Observer::Hook));
  AotMsg::AddObserver("m", Handler(&b, &Observer::None));
  AotMsg::PostNotification("m");
  EXPECT_EQ(Take(), (Calls{"a:hook", "b:()"}));
  EXPECT_EQ(AotMsg::NotificationCount(), 0u);
}

}  // namespace
