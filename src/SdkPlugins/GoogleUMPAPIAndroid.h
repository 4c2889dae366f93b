#pragma once

#include <optional>

#include "platform/java/JavaBridge.h"

// The Android side of the consent form: calls on the instance of the maker's consent class, bound when
// first used. Without an instance every call does nothing and GetAvailable is false.
class GoogleUMPAPIAndroid {
 public:
  GoogleUMPAPIAndroid() = delete;

  static constexpr const char* kJavaClass = "com.velmora.sdk.GoogleUMP";

  static void RequestInfo();
  static void PresentForm();
  static void Reset();
  static bool GetAvailable();

  // Forgets the class and instance; for tests.
  static void Forget();

  static inline std::optional<java::JavaClass> androidJavaClass;
  static inline java::ObjectRef androidInstance;

 private:
  static const java::ObjectRef& Instance();
};
