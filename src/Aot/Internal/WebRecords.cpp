/*
 * Copies the host's device and application details and the current options into a new request;
 * platform is not set here and keeps its declared default.
 */
#include "Aot/Internal/WebRecords.h"

#include "Aot/Internal/GameOptionsSetting.h"
#include "platform/host/HostApplication.h"

namespace velmora::game::aot {

CommonRequest::CommonRequest(bool newUpdate)
    : device_id(host::Device::UniqueIdentifier()),
      appname(host::Application::ProductName()),
      appversion(host::Application::Version()),
      packagename(GameOptionsSetting::Identifier()),
      channel(GameOptionsSetting::Channel()),
      new_update(newUpdate) {}

}  // namespace velmora::game::aot
