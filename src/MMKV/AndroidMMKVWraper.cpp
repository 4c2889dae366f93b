/*
 * Forwards typed key-value calls to a Java MMKV object by method name. Opening builds the Java
 * class handle on first use and keeps the returned object in mmkvobj, which the other calls then
 * go through. While that object is null, before an open, after a failed one or after Close, reads
 * give zero, false or no string, writes report false, and the remaining calls do nothing.
 */
#include "MMKV/AndroidMMKVWraper.h"

#include <limits>

namespace TencentMMKV {

namespace {

// Passed in the second place of the keyed opening calls: the store's single-process mode.
constexpr int32_t kSingleProcessMode = 1;

// Clamps instead of truncating: 3000000000 becomes 2147483647, where a plain cast would give a
// negative figure.
int32_t Narrow(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

void AndroidMMKVWraper::Initialize() {
  if (isInited) return;
  wrapper.emplace(kJavaClass);
  // Set only after the handle is built, so an exception from the construction leaves the next call
  // free to try again.
  isInited = true;
}

// All three opening overloads end here and differ only in the argument list, which has one, three
// or four entries. The result replaces mmkvobj even when it is null, so a failed open also drops
// the object held before.
bool AndroidMMKVWraper::Open(const java::Args& args) {
  Initialize();
  mmkvobj = wrapper->CallStatic("mmkvWithID", args).asObject();
  return mmkvobj != nullptr;
}

bool AndroidMMKVWraper::mmkvWithID(const std::string& mmapID) { return Open({mmapID}); }

bool AndroidMMKVWraper::mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey) {
  return Open({mmapID, kSingleProcessMode, crptKey});
}

bool AndroidMMKVWraper::mmkvWithID(const std::string& mmapID, const std::optional<std::string>& crptKey,
                                   const std::string& relativePath) {
  return Open({mmapID, kSingleProcessMode, crptKey, relativePath});
}

// Does not check mmkvobj itself; each caller tests it first.
java::Value AndroidMMKVWraper::OnStore(const std::string& method, const java::Args& args) {
  return java::Call(mmkvobj, method, args);
}

bool AndroidMMKVWraper::GetBool(const std::string& k) {
  return mmkvobj ? OnStore("decodeBool", {k}).asBool() : false;
}

int32_t AndroidMMKVWraper::GetInt(const std::string& k) {
  return mmkvobj ? OnStore("decodeInt", {k}).asInt() : 0;
}

float AndroidMMKVWraper::GetFloat(const std::string& k) {
  return mmkvobj ? OnStore("decodeFloat", {k}).asFloat() : 0;
}

double AndroidMMKVWraper::GetDouble(const std::string& k) {
  return mmkvobj ? OnStore("decodeDouble", {k}).asDouble() : 0;
}

std::optional<std::string> AndroidMMKVWraper::GetString(const std::string& k) {
  if (!mmkvobj) return std::nullopt;
  return OnStore("decodeString", {k}).asString();
}

// The setters share the Java name "encode", so the C++ type of v is all that tells the calls
// apart. Keep it exact when changing a signature.
bool AndroidMMKVWraper::SetBool(const std::string& k, bool v) {
  return mmkvobj && OnStore("encode", {k, v}).asBool();
}

bool AndroidMMKVWraper::SetInt(const std::string& k, int32_t v) {
  return mmkvobj && OnStore("encode", {k, v}).asBool();
}

bool AndroidMMKVWraper::SetFloat(const std::string& k, float v) {
  return mmkvobj && OnStore("encode", {k, v}).asBool();
}

bool AndroidMMKVWraper::SetDouble(const std::string& k, double v) {
  return mmkvobj && OnStore("encode", {k, v}).asBool();
}

bool AndroidMMKVWraper::SetString(const std::string& k, const std::string& v) {
  return mmkvobj && OnStore("encode", {k, v}).asBool();
}

bool AndroidMMKVWraper::HasKey(const std::string& k) {
  return mmkvobj && OnStore("containsKey", {k}).asBool();
}

void AndroidMMKVWraper::RemoveKey(const std::string& k) {
  if (mmkvobj) OnStore("removeValueForKey", {k});
}

void AndroidMMKVWraper::ClearAll() {
  if (mmkvobj) OnStore("clearAll", {});
}

void AndroidMMKVWraper::Sync() {
  if (mmkvobj) OnStore("sync", {});
}

void AndroidMMKVWraper::Close() {
  if (!mmkvobj) return;
  OnStore("close", {});
  // Dropped after the Java call, which still needs it; from here on the object counts as not
  // opened, and a second Close returns early.
  mmkvobj = nullptr;
}

int32_t AndroidMMKVWraper::GetCount() { return mmkvobj ? Narrow(OnStore("count", {}).asLong()) : 0; }

int32_t AndroidMMKVWraper::GetFileSize() { return mmkvobj ? Narrow(OnStore("totalSize", {}).asLong()) : 0; }

// A fixed answer; the Java store is not asked.
int32_t AndroidMMKVWraper::GetActualSize() { return 0; }

}  // namespace TencentMMKV
