#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/java/JavaBridge.h"
#include "support/ScopedHost.h"
#include "support/ScopedJava.h"

using java::Args;
using java::JavaClass;
using java::JavaError;
using java::Value;
using testsupport::ScopedHost;
using testsupport::ScopedJava;

namespace {

class EchoProxy : public java::Proxy {
 public:
  EchoProxy() : Proxy("com.example.Echo") {}
  Value Invoke(const std::string& method, const Args& args) override {
    calls.push_back(method);
    return args.empty() ? Value{} : args[0];
  }
  std::vector<std::string> calls;
};

}  // namespace

TEST(JavaBridge, WithoutARuntimeEveryCallThrows) {
  ScopedHost host;
  java::Runtime::Install(nullptr);
  EXPECT_THROW(JavaClass("a.B").CallStatic("m"), JavaError);
  EXPECT_THROW(JavaClass("a.B").GetStatic("f"), JavaError);
  EXPECT_THROW(java::Call(std::make_shared<java::Object>("a.B"), "m"), JavaError);
}

TEST(JavaBridge, FakeRecordsCallsInOrderAndAnswersFromItsScript) {
  ScopedHost host;
  ScopedJava jvm;
  auto store = jvm->NewObject("a.Store", "store");
  jvm->OnStatic("a.Store", "open",
                [&](const Args& args) -> Value { return args.at(0) == Value("x") ? Value(store) : Value(); });
  jvm->OnField("a.Host", "current", Value("activity"));
  jvm->On(store, "size", [](const Args&) { return Value(int64_t{7}); });

  EXPECT_EQ(JavaClass("a.Store").CallStatic("open", {"y"}).asObject(), nullptr);
  EXPECT_EQ(JavaClass("a.Store").CallStatic("open", {"x", 1, nullptr}).asObject(), store);
  EXPECT_EQ(JavaClass("a.Host").GetStatic("current").asString(), "activity");
  EXPECT_EQ(java::Call(store, "size").asLong(), 7);
  EXPECT_TRUE(java::Call(store, "unscripted", {true, 0.5f, 0.25, int64_t{3}}).isNull());
  auto proxy = std::make_shared<EchoProxy>();
  java::Call(store, "listen", {java::ObjectRef(proxy)});

  EXPECT_EQ(jvm->texts(), (std::vector<std::string>{
                              "a.Store.open(\"y\")",
                              "a.Store.open(\"x\", 1, null)",
                              "a.Host.current()",
                              "store.size()",
                              "store.unscripted(true, 0.5f, 0.25, 3L)",
                              "store.listen(<com.example.Echo>)",
                          }));
  // What Java was handed can call back into the application.
  auto handed = jvm->recordsOf("listen").at(0).args.at(0).asObject();
  ASSERT_NE(handed->asProxy(), nullptr);
  EXPECT_EQ(handed->asProxy()->Invoke("ping", {"p"}), Value("p"));
  EXPECT_EQ(proxy->calls, std::vector<std::string>{"ping"});
}

TEST(JavaBridge, NullTargetThrowsAndIsNotRecorded) {
  ScopedHost host;
  ScopedJava jvm;
  EXPECT_THROW(java::Call(nullptr, "m"), JavaError);
  EXPECT_TRUE(jvm->records().empty());
}

TEST(JavaBridge, ResultConversions) {
  // Null reads as the kind's zero; widening from int to long and float to double is allowed.
  EXPECT_FALSE(Value().asBool());
  EXPECT_EQ(Value().asInt(), 0);
  EXPECT_EQ(Value().asLong(), 0);
  EXPECT_EQ(Value().asDouble(), 0);
  EXPECT_EQ(Value().asString(), std::nullopt);
  EXPECT_EQ(Value().asObject(), nullptr);
  EXPECT_EQ(Value(5).asLong(), 5);
  EXPECT_EQ(Value(0.5f).asDouble(), 0.5);
  EXPECT_EQ(Value(std::optional<std::string>()).isNull(), true);
  EXPECT_EQ(Value(java::ObjectRef()).isNull(), true);
  // A null C text is Java's null string, as an absent optional text is.
  const char* noText = nullptr;
  EXPECT_TRUE(Value(noText).isNull());
  // Any other pairing is a failure of the call, not a silent zero.
  EXPECT_THROW(Value("1").asInt(), JavaError);
  EXPECT_THROW(Value(1).asBool(), JavaError);
  EXPECT_THROW(Value(int64_t{1}).asInt(), JavaError);
  EXPECT_THROW(Value(1.0).asFloat(), JavaError);
  EXPECT_THROW(Value(true).asString(), JavaError);
  EXPECT_THROW(Value("o").asObject(), JavaError);
}

TEST(JavaBridge, WorkPostedFromOtherThreadsRunsOnTheNextFrameInOrder) {
  ScopedHost host;
  ScopedJava jvm;
  java::MainThread::EnsurePump();
  const auto mainId = std::this_thread::get_id();
  std::vector<int> ran;
  bool allOnMain = true;
  std::thread other([&] {
    for (int i = 0; i < 3; ++i)
      java::MainThread::Post([&, i] {
        ran.push_back(i);
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
      });
  });
  other.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(java::MainThread::Pending(), 3u);
  host::Step(0.016f);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(allOnMain);

  // Work posted while the queue runs waits for the following frame.
  java::MainThread::Post([&] { java::MainThread::Post([&] { ran.push_back(9); }); });
  host::Step(0.016f);
  EXPECT_EQ(ran.size(), 3u);
  host::Step(0.016f);
  EXPECT_EQ(ran.back(), 9);
}

TEST(JavaBridge, PumpComesBackAfterAHostReset) {
  ScopedHost host;
  ScopedJava jvm;
  java::MainThread::EnsurePump();
  host::ResetHost();
  int ran = 0;
  java::MainThread::Post([&] { ++ran; });
  host::Step(0.016f);
  EXPECT_EQ(ran, 0);
  java::MainThread::EnsurePump();
  host::Step(0.016f);
  EXPECT_EQ(ran, 1);
}

TEST(JavaBridge, WorkAfterAFailingPostStillRuns) {
  ScopedHost host;
  ScopedJava jvm;
  java::MainThread::EnsurePump();
  std::vector<int> ran;
  java::MainThread::Post([&] { ran.push_back(1); });
  java::MainThread::Post([] { throw JavaError("answer failed"); });
  java::MainThread::Post([&] { ran.push_back(3); });
  java::MainThread::Post([&] { ran.push_back(4); });
  // The failure reaches the frame; what was posted after it is kept, in order, for the next frame.
  EXPECT_THROW(java::MainThread::Drain(), JavaError);
  EXPECT_EQ(ran, std::vector<int>{1});
  java::MainThread::Post([&] { ran.push_back(5); });
  EXPECT_EQ(java::MainThread::Pending(), 3u);
  host::Step(0.016f);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}
