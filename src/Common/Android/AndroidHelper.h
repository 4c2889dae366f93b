#pragma once

#include "platform/java/JavaBridge.h"

// The application's way to the running Android activity and to the maker's game SDK. The activity and
// its application context are read once, when first asked for; the SDK instance is made on first demand.
class AndroidHelper {
 public:
  AndroidHelper() = delete;

  // The host player class whose static field "currentActivity" holds the running activity.
  static constexpr const char* kPlayerClass = "host.player.Player";
  static constexpr const char* kGameSdkClass = "com.velmora.sdk.GameSdk";

  static java::ObjectRef GetCurActivity();
  // The activity's application context (none when there is no activity).
  static java::ObjectRef GetApplicationContext();
  // The running activity as the player class gives it now (not the one kept).
  static java::ObjectRef ReadCurrentActivity();
  static java::ObjectRef GetGameSdk();
  // The device's Android API level and whether its display has a notch, from the SDK instance.
  static int32_t GetAndroidVersion();
  static bool HasNotchInScreen();

  // Forgets the activity, context and SDK instance; for tests.
  static void Reset();

  static inline java::ObjectRef currentActivity;
  static inline java::ObjectRef context;
  static inline java::ObjectRef gameSdk;

 private:
  static void EnsureActivity();
  static inline bool activityRead = false;
};
