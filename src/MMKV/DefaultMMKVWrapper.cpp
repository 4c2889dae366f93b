/*
 * Keeps typed values in the host's preferences and maintains an index of the keys it wrote. A
 * setter stores the value, adds the key to the index and then saves, so both reach the same save.
 * Removal takes the key out of both places, and clearing walks the index to find what to delete.
 */
#include "MMKV/DefaultMMKVWrapper.h"

#include <algorithm>
#include <charconv>

#include "platform/host/Preferences.h"

using host::Preferences;

namespace TencentMMKV {

namespace {

// The index is a run of "<length>:<key>" entries; a damaged tail is dropped.
std::vector<std::string> ParseIndex(const std::string& text) {
  // Lengths let a key hold any character, even a colon. "3:a:b1:x" gives "a:b", moves at to 5,
  // then gives "x".
  std::vector<std::string> keys;
  size_t at = 0;
  while (at < text.size()) {
    size_t colon = text.find(':', at);
    if (colon == std::string::npos) break;
    size_t length = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + colon, length);
    // Rejects an empty, non-numeric or overflowing length, and one that runs past the text. colon
    // lies inside the text, so the subtraction cannot wrap.
    if (error != std::errc() || end != text.data() + colon || length > text.size() - colon - 1) break;
    keys.push_back(text.substr(colon + 1, length));
    at = colon + 1 + length;
  }
  return keys;
}

void WriteIndex(const std::vector<std::string>& keys) {
  if (keys.empty()) {
    // An empty list leaves no index entry behind, and reading it back gives an empty list again.
    Preferences::DeleteKey(DefaultMMKVWrapper::kKeyIndex);
    return;
  }
  std::string text;
  for (const std::string& key : keys) text += std::to_string(key.size()) + ":" + key;
  Preferences::SetString(DefaultMMKVWrapper::kKeyIndex, text);
}

// A set is stored only once its save succeeded.
bool Saved() { return Preferences::Save(); }

}  // namespace

std::vector<std::string> DefaultMMKVWrapper::WrittenKeys() {
  return ParseIndex(Preferences::GetString(kKeyIndex));
}

void DefaultMMKVWrapper::Remember(const std::string& k) {
  std::vector<std::string> keys = WrittenKeys();
  // A rewritten key keeps its first position and is listed once.
  if (std::find(keys.begin(), keys.end(), k) != keys.end()) return;
  keys.push_back(k);
  WriteIndex(keys);
}

// Booleans are stored as integers, and only 1 reads as true; an integer 2 under the same key reads
// as false.
bool DefaultMMKVWrapper::GetBool(const std::string& k) { return Preferences::GetInt(k) == 1; }

int32_t DefaultMMKVWrapper::GetInt(const std::string& k) { return Preferences::GetInt(k); }

float DefaultMMKVWrapper::GetFloat(const std::string& k) { return Preferences::GetFloat(k); }

double DefaultMMKVWrapper::GetDouble(const std::string& k) { return Preferences::GetFloat(k); }

std::optional<std::string> DefaultMMKVWrapper::GetString(const std::string& k) {
  return Preferences::GetString(k);
}

bool DefaultMMKVWrapper::SetBool(const std::string& k, bool v) { return SetInt(k, v ? 1 : 0); }

bool DefaultMMKVWrapper::SetInt(const std::string& k, int32_t v) {
  Preferences::SetInt(k, v);
  // Must come before the save, or the saved preferences could hold a value that ClearAll does not
  // know about.
  Remember(k);
  return Saved();
}

bool DefaultMMKVWrapper::SetFloat(const std::string& k, float v) {
  Preferences::SetFloat(k, v);
  Remember(k);
  return Saved();
}

bool DefaultMMKVWrapper::SetDouble(const std::string& k, double v) {
  // Precision drops to that of a float: 0.1 reads back as about 0.100000001.
  return SetFloat(k, static_cast<float>(v));
}

bool DefaultMMKVWrapper::SetString(const std::string& k, const std::string& v) {
  Preferences::SetString(k, v);
  Remember(k);
  return Saved();
}

bool DefaultMMKVWrapper::HasKey(const std::string& k) { return Preferences::HasKey(k); }

void DefaultMMKVWrapper::RemoveKey(const std::string& k) {
  Preferences::DeleteKey(k);
  std::vector<std::string> keys = WrittenKeys();
  auto it = std::find(keys.begin(), keys.end(), k);
  if (it != keys.end()) {
    keys.erase(it);
    WriteIndex(keys);
  }
  Preferences::Save();
}

void DefaultMMKVWrapper::ClearAll() {
  // WrittenKeys returns its own list, so deleting entries does not disturb the loop. The index
  // goes last because it names the keys to delete.
  for (const std::string& key : WrittenKeys()) Preferences::DeleteKey(key);
  Preferences::DeleteKey(kKeyIndex);
  Preferences::Save();
}

void DefaultMMKVWrapper::Sync() { Preferences::Save(); }

}  // namespace TencentMMKV
