/*
 * Settles the device identifier by trying the preferences store, then the host, then the maker's
 * Java code, and stopping at the first source that takes the request. New answers pass through
 * setUUID, which updates the shared uuid and saves it, so the next request finds it stored. The
 * two Gen methods only build strings and leave that state alone.
 */
#include "Common/Android/DeviceId.h"

#include <time.h>

#include <chrono>
#include <random>

#include "Common/Android/NativeTools.h"
#include "Common/Utils/FileUtils.h"
#include "platform/host/HostApplication.h"
#include "platform/host/Preferences.h"

namespace Match3 {

namespace {

constexpr std::string_view kZeroAdId = "00000000-0000-0000-0000-000000000000";
// 100-nanosecond ticks between 1601-01-01 and 1970-01-01.
constexpr int64_t kFileTimeEpochOffset = 116444736000000000;

// Runs for both answers on the maker's path. A missing answer is replaced by a generated
// identifier; should that be empty as well, setUUID leaves the earlier uuid in place.
void AnswerFromMaker(const std::optional<std::string>& answer) {
  if (DeviceId::IsMissing(answer)) {
    DeviceId::setUUID(NativeTools::GenerateOpenUDID());
  } else {
    DeviceId::setUUID(answer);
    DeviceId::cachedGoogleAdid = *answer;
  }
}

}  // namespace

bool DeviceId::IsMissing(const std::optional<std::string>& id) {
  return !id || id->empty() || id->starts_with(kZeroAdId);
}

void DeviceId::setUUID(const std::optional<std::string>& value) {
  if (!value || value->empty()) return;
  uuid = *value;
  host::Preferences::SetString(KEY_DEVICE_UUID, uuid);
  host::Preferences::Save();
}

void DeviceId::RequestIdentifier(IdentifierCallback identifierCallback) {
  // Reads uuid when it runs rather than carrying a value, so it must be called after setUUID.
  auto callBack = [identifierCallback] {
    if (identifierCallback) identifierCallback(uuid);
  };
  std::string stored = host::Preferences::GetString(KEY_DEVICE_UUID);
  // A stored all-zero identifier counts as missing too, so the search goes on instead of settling
  // on it.
  if (!IsMissing(stored)) {
    uuid = stored;
    callBack();
    return;
  }
  bool asked =
      host::Device::RequestAdvertisingIdentifier([callBack](const host::Device::AdvertisingAnswer& a) {
        if (a.trackingAllowed && a.error.empty() && !a.identifier.empty())
          setUUID(a.identifier);
        else
          setUUID(NativeTools::GenerateOpenUDID());
        callBack();
      });
  if (asked) return;

  // The maker's code answers through the main thread's queue, so its answer always follows (and
  // replaces) the device identifier given during the call.
  NativeTools::GetGoogleAdId([callBack](const std::optional<std::string>& answer) {
    AnswerFromMaker(answer);
    callBack();
  });
}

std::string DeviceId::GenCustomIdentifier() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // The system clock's epoch is 1970, so the offset moves the count to 1601; one second adds
  // 10,000,000 ticks.
  int64_t ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100 + kFileTimeEpochOffset;
  std::mt19937 random(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
  // Dropping the lowest bit keeps the draw between 0 and 2^31 - 1.
  uint32_t draw = random() >> 1;
  return FileUtils::GetMD5WithString(host::Device::UniqueIdentifier() + std::to_string(ticks) +
                                     std::to_string(draw));
}

std::string DeviceId::GenSimulateAnonymousIdentifier() {
  // Takes the text between the first two colons: "a:b:c" and "a:b" both give "b". Without a colon
  // the whole identifier is used.
  std::string field = uuid;
  size_t first = uuid.find(':');
  if (first != std::string::npos) {
    size_t second = uuid.find(':', first + 1);
    field = uuid.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", &local);
  return "anonymous:" + field + ":" + stamp;
}

void DeviceId::ResetPersistentIndentifier() {
  host::Preferences::DeleteKey(KEY_DEVICE_UUID);
  host::Preferences::Save();
}

// Clears memory only; the stored identifier stays, so the next RequestIdentifier can load it
// again.
void DeviceId::Reset() {
  uuid.clear();
  cachedGoogleAdid.clear();
}

}  // namespace Match3
