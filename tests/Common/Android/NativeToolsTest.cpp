/*
 * Runs NativeTools against a scripted Java machine: a test installs handlers for static Java
 * methods, makes the native call, and checks the result, the recorded call text or both. For the
 * advertising id, the handler keeps the listener object it is passed, and the test then plays the
 * Java side by invoking it. Answers given that way are queued and reach the callback when
 * host::Step runs a frame on the main thread.
 */
#include <functional>
#include <thread>

#include "AndroidFixture.h"
#include "Common/Android/NativeTools.h"
#include "platform/host/FrameLoop.h"

using java::Args;
using java::Value;
using Match3::NativeTools;

using NativeToolsTest = AndroidFixture;

TEST_F(NativeToolsTest, StaticCallsPassTheActivityAndReadTheirResults) {
  struct Case {
    const char* method;
    Value answer;
    std::function<std::string()> call;
    std::string expected;
    std::string recorded;
  };
  // An empty Java answer reads as an empty string. Elapsed time is divided by 1000 and the rest
  // dropped, so 5999 gives 5; 86'400'000'000 does not fit in 32 bits and would show a narrowed
  // read.
  const std::vector<Case> cases = {
      {"getCountryCode", Value("DE"), [] { return NativeTools::GetCountryCode(); }, "DE", "(activity)"},
      {"getCountryCode", Value(), [] { return NativeTools::GetCountryCode(); }, "", "(activity)"},
      {"getFireAdvertisingId", Value("fire"), [] { return NativeTools::GetAmazonAdId(); }, "fire",
       "(activity)"},
      {"generateOpenUDID", Value("open"), [] { return NativeTools::GenerateOpenUDID(); }, "open",
       "(activity)"},
      {"getElapsedRealtime", Value(int64_t{5999}),
       [] { return std::to_string(NativeTools::GetSystemUpTime()); }, "5", "()"},
      {"getElapsedRealtime", Value(int64_t{86'400'000'000}),
       [] { return std::to_string(NativeTools::GetSystemUpTime()); }, "86400000", "()"},
  };
  for (const Case& c : cases) {
    // Cases sharing a method name rely on the later handler replacing the earlier one.
    jvm->OnStatic(NativeTools::kJavaClass, c.method, [&](const Args&) { return c.answer; });
    jvm->clearRecords();
    EXPECT_EQ(c.call(), c.expected) << c.method;
    EXPECT_EQ(jvm->texts().back(), std::string(NativeTools::kJavaClass) + "." + c.method + c.recorded);
  }
  EXPECT_FALSE(NativeTools::IsNotificationEnabled());
}

TEST_F(NativeToolsTest, AdIdAnswersComeAtOnceThenFromJavaOnTheMainThread) {
  std::shared_ptr<java::Object> listener;
  jvm->OnStatic(NativeTools::kJavaClass, "getGoogleAdId", [&](const Args& args) {
    listener = args.at(1).asObject();
    return Value();
  });
  std::vector<std::optional<std::string>> answers;
  bool onMain = true;
  const auto mainId = std::this_thread::get_id();
  NativeTools::GetGoogleAdId([&](const std::optional<std::string>& id) {
    answers.push_back(id);
    onMain = onMain && std::this_thread::get_id() == mainId;
  });
  EXPECT_EQ(
      jvm->texts().back(),
      "com.velmora.utils.NativeTools.getGoogleAdId(activity, <com.velmora.sdk.OnAdvertisingIdentifierRead>)");
  // The first answer arrives inside the GetGoogleAdId call itself, before the listener has been
  // invoked.
  EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"hw-id"}));
  ASSERT_NE(listener, nullptr);

  auto answerObject = jvm->NewObject("java.lang.String", "answer");
  jvm->On(answerObject, "toString", [](const Args&) { return Value("from-object"); });
  // Three invocations from a second thread: a text, a null, which becomes nullopt, and an unknown
  // method name, which adds no answer.
  std::thread javaThread([&] {
    listener->asProxy()->Invoke("onGoogleAdIdRead", {"Y"});
    listener->asProxy()->Invoke("onGoogleAdIdRead", {java::ObjectRef()});
    listener->asProxy()->Invoke("somethingElse", {"Z"});
  });
  // Joining before the next invocation fixes the order of the answers.
  javaThread.join();
  listener->asProxy()->Invoke("onGoogleAdIdRead", {answerObject});
  // Even the invocation made on the main thread waits for the frame, so only the first answer is
  // there yet.
  EXPECT_EQ(answers.size(), 1u);
  host::Step(0.016f);
  EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"hw-id", "Y", std::nullopt, "from-object"}));
  EXPECT_TRUE(onMain);
}

TEST_F(NativeToolsTest, MissingCallbackIsSkipped) {
  std::shared_ptr<java::Object> listener;
  jvm->OnStatic(NativeTools::kJavaClass, "getGoogleAdId", [&](const Args& args) {
    listener = args.at(1).asObject();
    return Value();
  });
  NativeTools::GetGoogleAdId(nullptr);
  listener->asProxy()->Invoke("onGoogleAdIdRead", {"Y"});
  // Without a callback nothing is queued, so the frame below has no empty function to call.
  EXPECT_EQ(java::MainThread::Pending(), 0u);
  host::Step(0.016f);
}
