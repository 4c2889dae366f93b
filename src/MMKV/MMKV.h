#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "MMKV/MMKVImpl.h"

namespace TencentMMKV {

// The application's one small typed key-value store, "com.pell": the Java store on Android, the host's
// preferences store elsewhere, none on iPhone. Until Init, on iPhone and after Close every operation
// answers as a store without a wrapper: defaults, false, -1 for the counts.
class MMKV {
 public:
  MMKV() = delete;

  static constexpr const char* kStoreId = "com.pell";

  static void Init();
  static bool IsInitialized() { return isInitialized; }
  static bool IsClosed() { return !isInitialized || isClosed; }

  // The implementation in use; reading it while initialised without one warns "[mmkv] is not init.".
  static std::shared_ptr<::TencentMMKV::MMKVImpl> MMKVImpl();
  static void setMMKVImpl(std::shared_ptr<::TencentMMKV::MMKVImpl> value);

  static bool GetBool(const Key& k, bool defaultValue = false);
  static int32_t GetInt(const Key& k, int32_t defaultValue = 0);
  static float GetFloat(const Key& k, float defaultValue = 0);
  static double GetDouble(const Key& k, double defaultValue = 0);
  static std::optional<std::string> GetString(const Key& k,
                                              const std::optional<std::string>& defaultValue = {});

  static bool SetBool(const Key& k, bool v);
  static bool SetInt(const Key& k, int32_t v);
  static bool SetFloat(const Key& k, float v);
  static bool SetDouble(const Key& k, double v);
  static bool SetString(const Key& k, const std::optional<std::string>& v);

  static bool HasKey(const Key& k);
  static void RemoveKey(const Key& k);
  static void ClearAll();
  static void Sync();
  static void Close();
  static int32_t GetCount();
  static int32_t GetFileSize();
  static int32_t GetActualSize();

  // Back to the state before Init, without closing; for tests.
  static void Reset();

  static inline bool isInitialized = false;
  static inline bool isClosed = false;
  static inline std::shared_ptr<::TencentMMKV::MMKVImpl> impl;

 private:
  static ::TencentMMKV::MMKVImpl& Use();
};

}  // namespace TencentMMKV
