/*
 * Sets the contract between the key-value facade and a platform's store, so that callers need not
 * know which one is behind it. Initialize comes first, then one of the opening calls, then reads
 * and writes.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace TencentMMKV {

// What a platform's key-value store offers the facade.
class IMMKVWraper {
 public:
  // Virtual because MMKVImpl owns its store through a unique_ptr to this base, and deletes it that
  // way.
  virtual ~IMMKVWraper() = default;

  // MMKVImpl's constructor calls this, before it can open a store.
  virtual void Initialize() = 0;
  virtual bool mmkvWithID(const std::string& mmapID) = 0;
  virtual bool mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey) = 0;
  virtual bool mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey,
                          const std::string& relativePath) = 0;

  // The getters take no default: a store answers in its own way for an absent key.
  virtual bool GetBool(const std::string& k) = 0;
  virtual int32_t GetInt(const std::string& k) = 0;
  virtual float GetFloat(const std::string& k) = 0;
  virtual double GetDouble(const std::string& k) = 0;
  // Only this getter can say that there is no value, which lets MMKVImpl put in the caller's
  // default.
  virtual std::optional<std::string> GetString(const std::string& k) = 0;

  virtual bool SetBool(const std::string& k, bool v) = 0;
  virtual bool SetInt(const std::string& k, int32_t v) = 0;
  virtual bool SetFloat(const std::string& k, float v) = 0;
  virtual bool SetDouble(const std::string& k, double v) = 0;
  virtual bool SetString(const std::string& k, const std::string& v) = 0;

  virtual bool HasKey(const std::string& k) = 0;
  virtual void RemoveKey(const std::string& k) = 0;
  virtual void ClearAll() = 0;
  virtual void Sync() = 0;
  virtual void Close() = 0;
  virtual int32_t GetCount() = 0;
  virtual int32_t GetFileSize() = 0;
  virtual int32_t GetActualSize() = 0;
};

}  // namespace TencentMMKV
