/*
 * Binds the Java consent object on first use and keeps it in static fields, which the four consent
 * calls reach through Instance() and test before calling into Java.
 */
#include "SdkPlugins/GoogleUMPAPIAndroid.h"

#include "Common/Android/AndroidHelper.h"

// The class is stored last and marks the binding as done, so a null instance is kept and not asked
// for again until Forget().
const java::ObjectRef& GoogleUMPAPIAndroid::Instance() {
  if (!androidJavaClass) {
    java::JavaClass cls(kJavaClass);
    androidInstance = cls.CallStatic("GetInstance").asObject();
    androidJavaClass = std::move(cls);
  }
  return androidInstance;
}

void GoogleUMPAPIAndroid::RequestInfo() {
  const java::ObjectRef& instance = Instance();
  if (!instance) return;
  java::Call(instance, "RequestInfo",
             {AndroidHelper::GetApplicationContext(), AndroidHelper::ReadCurrentActivity()});
}

void GoogleUMPAPIAndroid::PresentForm() {
  if (const java::ObjectRef& instance = Instance()) java::Call(instance, "PresentForm");
}

void GoogleUMPAPIAndroid::Reset() {
  if (const java::ObjectRef& instance = Instance()) java::Call(instance, "Reset");
}

bool GoogleUMPAPIAndroid::GetAvailable() {
  const java::ObjectRef& instance = Instance();
  return instance && java::Call(instance, "GetAvailable").asBool();
}

void GoogleUMPAPIAndroid::Forget() {
  // Both go together: with the class still set, Instance() would keep returning the cleared
  // reference.
  androidJavaClass.reset();
  androidInstance = nullptr;
}
