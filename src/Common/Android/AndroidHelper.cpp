/*
 * Keeps the Java references shared by the Android code in static fields. The getters go through
 * EnsureActivity, which fills the activity and context together, while ReadCurrentActivity
 * bypasses what is kept.
 */
#include "Common/Android/AndroidHelper.h"

java::ObjectRef AndroidHelper::ReadCurrentActivity() {
  return java::JavaClass(kPlayerClass).GetStatic("currentActivity").asObject();
}

void AndroidHelper::EnsureActivity() {
  // The flag, not the reference, marks the read as done: a null activity is remembered too and not
  // read again until Reset.
  if (activityRead) return;
  java::ObjectRef activity = ReadCurrentActivity();
  java::ObjectRef appContext = activity ? java::Call(activity, "getApplicationContext").asObject() : nullptr;
  currentActivity = std::move(activity);
  context = std::move(appContext);
  activityRead = true;
}

java::ObjectRef AndroidHelper::GetCurActivity() {
  EnsureActivity();
  return currentActivity;
}

java::ObjectRef AndroidHelper::GetApplicationContext() {
  EnsureActivity();
  return context;
}

java::ObjectRef AndroidHelper::GetGameSdk() {
  EnsureActivity();
  // Unlike the activity, a null SDK instance is asked for again on the next call.
  if (!gameSdk) gameSdk = java::JavaClass(kGameSdkClass).CallStatic("getInstance").asObject();
  return gameSdk;
}

int32_t AndroidHelper::GetAndroidVersion() { return java::Call(GetGameSdk(), "GetAndroidVersion").asInt(); }

bool AndroidHelper::HasNotchInScreen() { return java::Call(GetGameSdk(), "HasNotchInScreen").asBool(); }

void AndroidHelper::Reset() {
  currentActivity = nullptr;
  context = nullptr;
  gameSdk = nullptr;
  activityRead = false;
}
