/*
 * Stands between callers with nullable keys and a platform store that takes plain strings. Each
 * call checks the key and the wrapper, then forwards, or answers with the default, false or -1.
 * The opening calls also record the id of the store that was opened last.
 */
#include "MMKV/MMKVImpl.h"

namespace TencentMMKV {

MMKVImpl::MMKVImpl(std::unique_ptr<IMMKVWraper> wraper) : mmkvWraper(std::move(wraper)) {
  // Tests the member, not the parameter: wraper was moved from in the initialiser list and is null
  // by now.
  if (mmkvWraper) mmkvWraper->Initialize();
}

std::optional<std::string> MMKVImpl::mmkvWithID(const std::string& mmapID) {
  // The order matters: the wrapper is asked only when it exists and the id is not empty. A refusal
  // leaves the recorded id as it was.
  if (!mmkvWraper || mmapID.empty() || !mmkvWraper->mmkvWithID(mmapID)) return std::nullopt;
  // The parameter hides the member of the same name, hence this->.
  this->mmapID = mmapID;
  return mmapID;
}

std::optional<std::string> MMKVImpl::mmkvWithID(const std::string& mmapID,
                                                const std::optional<std::string>& crptKey) {
  if (!mmkvWraper || mmapID.empty() || !mmkvWraper->mmkvWithID(mmapID, crptKey)) return std::nullopt;
  this->mmapID = mmapID;
  return mmapID;
}

std::optional<std::string> MMKVImpl::mmkvWithID(const std::string& mmapID,
                                                const std::optional<std::string>& crptKey,
                                                const std::string& relativePath) {
  // An empty relative path is refused here, before the store is asked; a null crptKey is passed
  // on.
  if (!mmkvWraper || mmapID.empty() || relativePath.empty() ||
      !mmkvWraper->mmkvWithID(mmapID, crptKey, relativePath))
    return std::nullopt;
  this->mmapID = mmapID;
  return mmapID;
}

bool MMKVImpl::Asks(const Key& k) const { return k && mmkvWraper; }

bool MMKVImpl::GetBool(const Key& k, bool defaultValue) {
  // The default covers only a null key or a missing wrapper. For an absent key the wrapper's own
  // answer is returned, even if it differs from defaultValue.
  return Asks(k) ? mmkvWraper->GetBool(*k) : defaultValue;
}

int32_t MMKVImpl::GetInt(const Key& k, int32_t defaultValue) {
  return Asks(k) ? mmkvWraper->GetInt(*k) : defaultValue;
}

float MMKVImpl::GetFloat(const Key& k, float defaultValue) {
  return Asks(k) ? mmkvWraper->GetFloat(*k) : defaultValue;
}

double MMKVImpl::GetDouble(const Key& k, double defaultValue) {
  return Asks(k) ? mmkvWraper->GetDouble(*k) : defaultValue;
}

std::optional<std::string> MMKVImpl::GetString(const Key& k, const std::optional<std::string>& defaultValue) {
  if (!Asks(k)) return defaultValue;
  std::optional<std::string> value = mmkvWraper->GetString(*k);
  // An empty string is still a value and is returned as it is; only nullopt turns into the
  // default.
  return value ? value : defaultValue;
}

bool MMKVImpl::SetBool(const Key& k, bool v) { return k && mmkvWraper && mmkvWraper->SetBool(*k, v); }

bool MMKVImpl::SetInt(const Key& k, int32_t v) { return k && mmkvWraper && mmkvWraper->SetInt(*k, v); }

bool MMKVImpl::SetFloat(const Key& k, float v) { return k && mmkvWraper && mmkvWraper->SetFloat(*k, v); }

bool MMKVImpl::SetDouble(const Key& k, double v) { return k && mmkvWraper && mmkvWraper->SetDouble(*k, v); }

bool MMKVImpl::SetString(const Key& k, const std::optional<std::string>& v) {
  // A null value is refused with false and does not remove the key.
  return k && v && mmkvWraper && mmkvWraper->SetString(*k, *v);
}

bool MMKVImpl::HasKey(const Key& k) { return k && mmkvWraper && mmkvWraper->HasKey(*k); }

void MMKVImpl::RemoveKey(const Key& k) {
  if (k && mmkvWraper) mmkvWraper->RemoveKey(*k);
}

void MMKVImpl::ClearAll() {
  if (mmkvWraper) mmkvWraper->ClearAll();
}

void MMKVImpl::Sync() {
  if (mmkvWraper) mmkvWraper->Sync();
}

void MMKVImpl::Close() {
  if (mmkvWraper) mmkvWraper->Close();
}

// Here -1 means no wrapper, while 0 can come from a store.
int32_t MMKVImpl::GetCount() { return mmkvWraper ? mmkvWraper->GetCount() : -1; }

int32_t MMKVImpl::GetFileSize() { return mmkvWraper ? mmkvWraper->GetFileSize() : -1; }

int32_t MMKVImpl::GetActualSize() { return mmkvWraper ? mmkvWraper->GetActualSize() : -1; }

}  // namespace TencentMMKV
