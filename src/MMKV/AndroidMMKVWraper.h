/*
 * Declares the Android side of the key-value interface, which reaches a Java store through the
 * bridge. Its state has two stages: the class handle is made once, and the store object comes from
 * an opening call and goes away on Close.
 */
#pragma once

#include <optional>

#include "MMKV/IMMKVWraper.h"
#include "platform/java/JavaBridge.h"

namespace TencentMMKV {

// The store on Android: the Java key-value store class and the store object it opens.
class AndroidMMKVWraper final : public IMMKVWraper {
 public:
  static constexpr const char* kJavaClass = "com.tencent.mmkv.MMKV";

  // Repeated calls have no effect; the opening calls run it themselves.
  void Initialize() override;
  bool mmkvWithID(const std::string& mmapID) override;
  bool mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey) override;
  bool mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey,
                  const std::string& relativePath) override;

  bool GetBool(const std::string& k) override;
  int32_t GetInt(const std::string& k) override;
  float GetFloat(const std::string& k) override;
  double GetDouble(const std::string& k) override;
  std::optional<std::string> GetString(const std::string& k) override;

  bool SetBool(const std::string& k, bool v) override;
  bool SetInt(const std::string& k, int32_t v) override;
  bool SetFloat(const std::string& k, float v) override;
  bool SetDouble(const std::string& k, double v) override;
  bool SetString(const std::string& k, const std::string& v) override;

  bool HasKey(const std::string& k) override;
  void RemoveKey(const std::string& k) override;
  void ClearAll() override;
  void Sync() override;
  void Close() override;
  // The store's 64-bit figures saturate at the 32-bit limit.
  int32_t GetCount() override;
  int32_t GetFileSize() override;
  int32_t GetActualSize() override;

  bool isInited = false;
  // Empty until Initialize, because the Java class handle is built then and not together with this
  // object.
  std::optional<java::JavaClass> wrapper;
  // Null means no open store, and the data methods test it before each Java call.
  java::ObjectRef mmkvobj;

 private:
  // Returns whether the Java side gave back an object.
  bool Open(const java::Args& args);
  java::Value OnStore(const std::string& method, const java::Args& args);
};

}  // namespace TencentMMKV
