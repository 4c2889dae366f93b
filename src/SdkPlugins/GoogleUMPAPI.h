#pragma once

// The advertising-consent form that the maker's native code shows. On Android each call goes to
// GoogleUMPAPIAndroid; elsewhere there is no form: the calls do nothing and GetAvailable is false.
class GoogleUMPAPI {
 public:
  GoogleUMPAPI() = delete;

  static void RequestInfo();
  static void PresentForm();
  static void Reset();
  static bool GetAvailable();
};
