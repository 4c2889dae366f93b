/*
 * Passes on the host's device identifier unchanged, with no caching here.
 */
#include "Aot/Device/DeviceIdentifier.h"

#include "platform/host/HostApplication.h"

namespace velmora::game::aot {

std::string DeviceIdentifier::Get() { return host::Device::UniqueIdentifier(); }

}  // namespace velmora::game::aot
