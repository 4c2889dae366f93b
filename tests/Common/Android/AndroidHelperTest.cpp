/*
 * Checks which Java calls AndroidHelper makes and that it remembers what it fetched. The fixture's
 * runtime records each call as text, so comparing the whole list proves both the order and the
 * absence of repeats.
 */
#include "AndroidFixture.h"
#include "Common/Android/AndroidHelper.h"

using java::Args;
using java::Value;

using AndroidHelperTest = AndroidFixture;

TEST_F(AndroidHelperTest, ActivityContextAndSdkAreFetchedOnce) {
  auto sdk = jvm->NewObject(AndroidHelper::kGameSdkClass, "sdk");
  jvm->OnStatic(AndroidHelper::kGameSdkClass, "getInstance", [&](const Args&) { return Value(sdk); });
  jvm->On(sdk, "GetAndroidVersion", [](const Args&) { return Value(33); });
  jvm->On(sdk, "HasNotchInScreen", [](const Args&) { return Value(true); });

  EXPECT_EQ(AndroidHelper::GetCurActivity(), activity);
  EXPECT_EQ(AndroidHelper::GetApplicationContext(), context);
  EXPECT_EQ(AndroidHelper::GetCurActivity(), activity);
  EXPECT_EQ(AndroidHelper::GetGameSdk(), sdk);
  EXPECT_EQ(AndroidHelper::GetAndroidVersion(), 33);
  EXPECT_TRUE(AndroidHelper::HasNotchInScreen());
  // The activity was asked for twice and the SDK used three times, yet each was fetched once; the
  // calls on the SDK object itself go through.
  EXPECT_EQ(jvm->texts(), (std::vector<std::string>{
                              "host.player.Player.currentActivity()",
                              "activity.getApplicationContext()",
                              "com.velmora.sdk.GameSdk.getInstance()",
                              "sdk.GetAndroidVersion()",
                              "sdk.HasNotchInScreen()",
                          }));
}

TEST_F(AndroidHelperTest, NoActivityMeansNoContextAndAMissingSdkFailsItsCalls) {
  // Replaces the fixture's activity with an empty value.
  jvm->OnField(AndroidHelper::kPlayerClass, "currentActivity", Value());
  EXPECT_EQ(AndroidHelper::GetApplicationContext(), nullptr);
  EXPECT_EQ(AndroidHelper::GetCurActivity(), nullptr);
  EXPECT_THROW(AndroidHelper::GetAndroidVersion(), java::JavaError);
  // The field is read once although two calls needed it, so a null activity is not fetched again.
  // GetAndroidVersion stops at getInstance, which has no answer here.
  EXPECT_EQ(jvm->texts(), (std::vector<std::string>{
                              "host.player.Player.currentActivity()",
                              "com.velmora.sdk.GameSdk.getInstance()",
                          }));
}
