#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/java/JavaBridge.h"

namespace Match3 {

// Static calls into the maker's native tools class. Text results that Java gives as null read as empty.
class NativeTools {
 public:
  NativeTools() = delete;

  static constexpr const char* kJavaClass = "com.velmora.utils.NativeTools";
  using AdIdCallback = std::function<void(const std::optional<std::string>& id)>;

  // Listens for the advertising identifier on Java's behalf. Java answers on a thread of its own; the
  // answer is handed to the host's main thread and reaches the callback at the start of the next frame.
  class AdIdsReadListener final : public java::Proxy {
   public:
    static constexpr const char* kInterface = "com.velmora.sdk.OnAdvertisingIdentifierRead";
    explicit AdIdsReadListener(AdIdCallback callback);
    // "onGoogleAdIdRead" with a string, or with an object whose "toString" is passed (none for null).
    java::Value Invoke(const std::string& method, const java::Args& args) override;

    AdIdCallback onPlayAdIdReadCallback;
  };

  static std::string GetCountryCode();
  // Whole seconds since the device booted.
  static int64_t GetSystemUpTime();
  static std::string GetAmazonAdId();
  static std::string GenerateOpenUDID();
  // Calls back at once with the host's device identifier, then again, later, with what Java reads.
  static void GetGoogleAdId(AdIdCallback onGoogleAdIdRead);
  static bool IsNotificationEnabled() { return false; }

  static const java::JavaClass& nativeToolsAndroid();
};

}  // namespace Match3
