#pragma once

#include <memory>
#include <optional>
#include <string>

#include "MMKV/IMMKVWraper.h"

namespace TencentMMKV {

using Key = std::optional<std::string>;

// The store in use: forwards to its platform wrapper, answering with defaults when there is none (or the
// key is null). Otherwise a get gives the store's own answer, also for an absent key (the preferences
// store gives 0 and the empty text); only a string get that the store answers with none gives the default.
class MMKVImpl {
 public:
  // Calls the wrapper's Initialize; a null wrapper makes an implementation that only gives defaults.
  explicit MMKVImpl(std::unique_ptr<IMMKVWraper> wraper);

  std::optional<std::string> mmkvWithID(const std::string& mmapID);
  std::optional<std::string> mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey);
  std::optional<std::string> mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey,
                                        const std::string& relativePath);
  const std::optional<std::string>& MMKVmmapID() const { return mmapID; }

  bool GetBool(const Key& k, bool defaultValue = false);
  int32_t GetInt(const Key& k, int32_t defaultValue = 0);
  float GetFloat(const Key& k, float defaultValue = 0);
  double GetDouble(const Key& k, double defaultValue = 0);
  std::optional<std::string> GetString(const Key& k, const std::optional<std::string>& defaultValue = {});

  bool SetBool(const Key& k, bool v);
  bool SetInt(const Key& k, int32_t v);
  bool SetFloat(const Key& k, float v);
  bool SetDouble(const Key& k, double v);
  bool SetString(const Key& k, const std::optional<std::string>& v);

  bool HasKey(const Key& k);
  void RemoveKey(const Key& k);
  void ClearAll();
  void Sync();
  void Close();
  // -1 without a wrapper.
  int32_t GetCount();
  int32_t GetFileSize();
  int32_t GetActualSize();

  std::unique_ptr<IMMKVWraper> mmkvWraper;
  std::optional<std::string> mmapID;

 private:
  // Whether a get of `k` asks the wrapper; otherwise the default is the answer.
  bool Asks(const Key& k) const;
};

}  // namespace TencentMMKV
