#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Match3 {

// Settles on one persistent device identifier: the stored one, else the host's advertising identifier,
// else the maker's advertising identifier or its generated device identifier.
class DeviceId {
 public:
  DeviceId() = delete;

  static constexpr const char* KEY_DEVICE_UUID = "k_device_uuid";
  using IdentifierCallback = std::function<void(const std::string& id)>;

  static const std::string& UUID() { return uuid; }
  // A non-empty value is kept and saved to the preferences store at once; none or empty changes nothing.
  static void setUUID(const std::optional<std::string>& value);
  static const std::string& GoogleAdid() { return cachedGoogleAdid; }

  // Calls back with the identifier once it is settled: once for a stored or host-given identifier, twice
  // on the maker's path (the device identifier at once, then what the maker's code reads). A later answer
  // always wins over an earlier one.
  static void RequestIdentifier(IdentifierCallback identifierCallback);
  // 32 lower-case hexadecimal digits, new on every call.
  static std::string GenCustomIdentifier();
  // "anonymous:<second field of the identifier>:<local date and time>".
  static std::string GenSimulateAnonymousIdentifier();
  // Forgets the stored identifier (the one in memory stays).
  static void ResetPersistentIndentifier();

  // Whether an advertising identifier is missing: none, empty or all zeros.
  static bool IsMissing(const std::optional<std::string>& id);

  static void Reset();

  static inline std::string uuid;
  static inline std::string cachedGoogleAdid;
};

}  // namespace Match3
