/*
 * Wraps static calls to a Java class, passing the current activity where the Java method takes
 * one. Most results return directly, but the Google identifier comes back through a listener
 * proxy, whose Invoke posts the answer to the main thread.
 */
#include "Common/Android/NativeTools.h"

#include "Common/Android/AndroidHelper.h"
#include "platform/host/HostApplication.h"

namespace Match3 {

namespace {

std::string Text(const java::Value& value) { return value.asString().value_or(std::string()); }

}  // namespace

NativeTools::AdIdsReadListener::AdIdsReadListener(AdIdCallback callback)
    : Proxy(kInterface), onPlayAdIdReadCallback(std::move(callback)) {
  java::MainThread::EnsurePump();
}

java::Value NativeTools::AdIdsReadListener::Invoke(const std::string& method, const java::Args& args) {
  // Another method name, a wrong argument count or an empty callback gets an empty reply and posts
  // nothing. Calling an empty std::function would throw.
  if (method != "onGoogleAdIdRead" || args.size() != 1 || !onPlayAdIdReadCallback) return {};
  std::optional<std::string> id;
  const java::Value& arg = args[0];
  if (auto* object = std::get_if<java::ObjectRef>(&arg.data)) {
    // The object is turned into text here, so only a plain string crosses to the main thread.
    id = java::Call(*object, "toString").asString();
  } else if (!arg.isNull()) {
    id = arg.asString();
  }
  // The task holds its own copies of the callback and the text, so it does not depend on the
  // listener still being alive.
  java::MainThread::Post([callback = onPlayAdIdReadCallback, id] { callback(id); });
  return {};
}

const java::JavaClass& NativeTools::nativeToolsAndroid() {
  static const java::JavaClass cls(kJavaClass);
  return cls;
}

std::string NativeTools::GetCountryCode() {
  return Text(nativeToolsAndroid().CallStatic("getCountryCode", {AndroidHelper::GetCurActivity()}));
}

int64_t NativeTools::GetSystemUpTime() {
  // Milliseconds to whole seconds, rounded down: 12,999 gives 12.
  return nativeToolsAndroid().CallStatic("getElapsedRealtime").asLong() / 1000;
}

std::string NativeTools::GetAmazonAdId() {
  return Text(nativeToolsAndroid().CallStatic("getFireAdvertisingId", {AndroidHelper::GetCurActivity()}));
}

std::string NativeTools::GenerateOpenUDID() {
  return Text(nativeToolsAndroid().CallStatic("generateOpenUDID", {AndroidHelper::GetCurActivity()}));
}

void NativeTools::GetGoogleAdId(AdIdCallback onGoogleAdIdRead) {
  auto listener = std::make_shared<AdIdsReadListener>(onGoogleAdIdRead);
  nativeToolsAndroid().CallStatic("getGoogleAdId",
                                  {AndroidHelper::GetCurActivity(), java::ObjectRef(listener)});
  if (onGoogleAdIdRead) onGoogleAdIdRead(host::Device::UniqueIdentifier());
}

}  // namespace Match3
