/*
 * Gives the application one static key-value store and picks its backing by platform. Init builds
 * the wrapper, hands it to an implementation object and opens the store; the data calls then go
 * through Use, which falls back to an implementation without a wrapper when none is set. Close
 * drops the implementation but leaves the initialised flag set, so a later Init does nothing until
 * Reset.
 */
#include "MMKV/MMKV.h"

#include "Common/Utils/LogUtil.h"
#include "MMKV/AndroidMMKVWraper.h"
#include "MMKV/DefaultMMKVWrapper.h"
#include "platform/host/HostApplication.h"

namespace TencentMMKV {

void MMKV::Init() {
  if (isInitialized) return;
  std::unique_ptr<IMMKVWraper> wraper;
  switch (host::Application::Platform()) {
    case host::RuntimePlatform::Android:
      wraper = std::make_unique<AndroidMMKVWraper>();
      break;
    case host::RuntimePlatform::IPhone:
      // Counts as initialised although impl stays null, so data calls get defaults.
      isInitialized = true;
      return;
    default:
      wraper = std::make_unique<DefaultMMKVWrapper>();
      break;
  }
  // Inside this class the plain name MMKVImpl finds the static method, so the type needs its full
  // qualification.
  auto made = std::make_shared<::TencentMMKV::MMKVImpl>(std::move(wraper));
  impl = made;
  made->mmkvWithID(kStoreId);
  isInitialized = true;
}

std::shared_ptr<::TencentMMKV::MMKVImpl> MMKV::MMKVImpl() {
  // Silent before Init; it warns on iPhone and after Close, where the flag is set but impl is
  // null.
  if (isInitialized && !impl) LogUtil::Warning("[mmkv] is not init.");
  return impl;
}

void MMKV::setMMKVImpl(std::shared_ptr<::TencentMMKV::MMKVImpl> value) { impl = std::move(value); }

::TencentMMKV::MMKVImpl& MMKV::Use() {
  // Made once and never freed, so it still answers during static destruction. The returned
  // reference holds no share of impl and must not be kept past a Close or Reset.
  static ::TencentMMKV::MMKVImpl* none = new ::TencentMMKV::MMKVImpl(nullptr);
  return impl ? *impl : *none;
}

bool MMKV::GetBool(const Key& k, bool defaultValue) { return Use().GetBool(k, defaultValue); }
int32_t MMKV::GetInt(const Key& k, int32_t defaultValue) { return Use().GetInt(k, defaultValue); }
float MMKV::GetFloat(const Key& k, float defaultValue) { return Use().GetFloat(k, defaultValue); }
double MMKV::GetDouble(const Key& k, double defaultValue) { return Use().GetDouble(k, defaultValue); }
std::optional<std::string> MMKV::GetString(const Key& k, const std::optional<std::string>& defaultValue) {
  return Use().GetString(k, defaultValue);
}

bool MMKV::SetBool(const Key& k, bool v) { return Use().SetBool(k, v); }
bool MMKV::SetInt(const Key& k, int32_t v) { return Use().SetInt(k, v); }
bool MMKV::SetFloat(const Key& k, float v) { return Use().SetFloat(k, v); }
bool MMKV::SetDouble(const Key& k, double v) { return Use().SetDouble(k, v); }
bool MMKV::SetString(const Key& k, const std::optional<std::string>& v) { return Use().SetString(k, v); }

bool MMKV::HasKey(const Key& k) { return Use().HasKey(k); }
void MMKV::RemoveKey(const Key& k) { Use().RemoveKey(k); }
void MMKV::ClearAll() { Use().ClearAll(); }
void MMKV::Sync() { Use().Sync(); }

void MMKV::Close() {
  // Also true before Init, so an early Close leaves isClosed untouched.
  if (IsClosed()) return;
  // Dropped first, so that a failing close still leaves the facade closed.
  std::shared_ptr<::TencentMMKV::MMKVImpl> closing = std::move(impl);
  impl = nullptr;
  isClosed = true;
  // Null on iPhone, where there is nothing to close.
  if (closing) closing->Close();
}

int32_t MMKV::GetCount() { return Use().GetCount(); }
int32_t MMKV::GetFileSize() { return Use().GetFileSize(); }
int32_t MMKV::GetActualSize() { return Use().GetActualSize(); }

void MMKV::Reset() {
  isInitialized = false;
  isClosed = false;
  impl = nullptr;
}

}  // namespace TencentMMKV
