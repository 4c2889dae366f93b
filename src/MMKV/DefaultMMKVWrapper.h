#pragma once

#include <string>
#include <vector>

#include "MMKV/IMMKVWraper.h"

namespace TencentMMKV {

// The store on hosts without the Java store: the host's preferences store, saved after every change.
// Keys written through it are listed under kKeyIndex, so that ClearAll removes those keys and never the
// preferences of other parts of the application.
class DefaultMMKVWrapper final : public IMMKVWraper {
 public:
  static constexpr const char* kKeyIndex = "mmkv.facade.keys";

  void Initialize() override {}
  bool mmkvWithID(const std::string&) override { return true; }
  bool mmkvWithID(const std::string&, const std::optional<std::string>&) override { return true; }
  bool mmkvWithID(const std::string&, const std::optional<std::string>&, const std::string&) override {
    return true;
  }

  bool GetBool(const std::string& k) override;
  int32_t GetInt(const std::string& k) override;
  float GetFloat(const std::string& k) override;
  // Kept as a float.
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
  void Close() override {}
  int32_t GetCount() override { return 0; }
  int32_t GetFileSize() override { return 0; }
  int32_t GetActualSize() override { return 0; }

  // The keys written through this store (and not removed since), in the order first written.
  static std::vector<std::string> WrittenKeys();

 private:
  static void Remember(const std::string& k);
};

}  // namespace TencentMMKV
