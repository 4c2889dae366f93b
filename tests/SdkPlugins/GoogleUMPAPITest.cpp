#include <gtest/gtest.h>

#include "Common/Android/AndroidHelper.h"
#include "SdkPlugins/GoogleUMPAPI.h"
#include "SdkPlugins/GoogleUMPAPIAndroid.h"
#include "platform/host/HostApplication.h"
#include "support/ScopedHost.h"
#include "support/ScopedJava.h"

using java::Args;
using java::Value;

namespace {

class GoogleUMPAPITest : public ::testing::Test {
 protected:
  GoogleUMPAPITest() {
    // The application context and the Java instance are fetched once and kept in static state, so
    // a test must begin without what an earlier one left behind.
    AndroidHelper::Reset();
    GoogleUMPAPIAndroid::Forget();
    host::Application::SetPlatform(host::RuntimePlatform::Android);
    activity = jvm->NewObject("android.app.Activity", "activity");
    jvm->OnField(AndroidHelper::kPlayerClass, "currentActivity", Value(activity));
    jvm->On(activity, "getApplicationContext",
            [this](const Args&) { return Value(jvm->NewObject("android.content.Context", "context")); });
  }
  ~GoogleUMPAPITest() override {
    // The destructor body runs before the members are destroyed, so the kept state is dropped
    // while the Java runtime still exists.
    AndroidHelper::Reset();
    GoogleUMPAPIAndroid::Forget();
  }

  testsupport::ScopedHost host;
  testsupport::ScopedJava jvm;
  // Declared after jvm and therefore destroyed before it.
  java::ObjectRef activity;
};

}  // namespace

TEST_F(GoogleUMPAPITest, CallsGoToTheInstanceWithContextAndCurrentActivity) {
  auto ump = jvm->NewObject(GoogleUMPAPIAndroid::kJavaClass, "ump");
  jvm->OnStatic(GoogleUMPAPIAndroid::kJavaClass, "GetInstance", [&](const Args&) { return Value(ump); });
  jvm->On(ump, "GetAvailable", [](const Args&) { return Value(true); });
  GoogleUMPAPI::RequestInfo();
  GoogleUMPAPI::PresentForm();
  GoogleUMPAPI::Reset();
  EXPECT_TRUE(GoogleUMPAPI::GetAvailable());
  GoogleUMPAPI::RequestInfo();
  // The first RequestInfo reads the current activity twice, once to reach the application context
  // and once for its own argument. GetInstance appears a single time for all five calls.
  EXPECT_EQ(jvm->texts(), (std::vector<std::string>{
                              "com.velmora.sdk.GoogleUMP.GetInstance()",
                              "host.player.Player.currentActivity()",
                              "activity.getApplicationContext()",
                              "host.player.Player.currentActivity()",
                              "ump.RequestInfo(context, activity)",
                              "ump.PresentForm()",
                              "ump.Reset()",
                              "ump.GetAvailable()",
                              // The activity is read afresh every time; the context is kept.
                              "host.player.Player.currentActivity()",
                              "ump.RequestInfo(context, activity)",
                          }));
}

TEST_F(GoogleUMPAPITest, WithoutAnInstanceNothingIsCalled) {
  GoogleUMPAPI::RequestInfo();
  GoogleUMPAPI::PresentForm();
  GoogleUMPAPI::Reset();
  EXPECT_FALSE(GoogleUMPAPI::GetAvailable());
  // Four calls leave one lookup in the record: a GetInstance that yields nothing is remembered and
  // not tried again.
  EXPECT_EQ(jvm->texts(), std::vector<std::string>{"com.velmora.sdk.GoogleUMP.GetInstance()"});
}

TEST_F(GoogleUMPAPITest, OffAndroidThereIsNoForm) {
  host::Application::SetPlatform(host::RuntimePlatform::Desktop);
  // With no Java runtime installed, the calls have to stop at the platform check; the empty record
  // confirms that none got through.
  java::Runtime::Install(nullptr);
  GoogleUMPAPI::RequestInfo();
  GoogleUMPAPI::PresentForm();
  GoogleUMPAPI::Reset();
  EXPECT_FALSE(GoogleUMPAPI::GetAvailable());
  EXPECT_TRUE(jvm->records().empty());
}
