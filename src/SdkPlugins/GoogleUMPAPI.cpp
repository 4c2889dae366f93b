/*
 * Asks the host for the platform at each call rather than remembering it, so a switched platform
 * counts from the next call on, and no Java code is reached elsewhere.
 */
#include "SdkPlugins/GoogleUMPAPI.h"

#include "SdkPlugins/GoogleUMPAPIAndroid.h"
#include "platform/host/HostApplication.h"

namespace {

bool OnAndroid() { return host::Application::Platform() == host::RuntimePlatform::Android; }

}  // namespace

void GoogleUMPAPI::RequestInfo() {
  if (OnAndroid()) GoogleUMPAPIAndroid::RequestInfo();
}

void GoogleUMPAPI::PresentForm() {
  if (OnAndroid()) GoogleUMPAPIAndroid::PresentForm();
}

void GoogleUMPAPI::Reset() {
  if (OnAndroid()) GoogleUMPAPIAndroid::Reset();
}

bool GoogleUMPAPI::GetAvailable() { return OnAndroid() && GoogleUMPAPIAndroid::GetAvailable(); }
