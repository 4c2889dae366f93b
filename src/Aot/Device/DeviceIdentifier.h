#pragma once

#include <string>

namespace velmora::game::aot {

// The device identifier for the hot-update game modules.
class DeviceIdentifier {
 public:
  DeviceIdentifier() = delete;

  // A preference key name kept for the game modules.
  static constexpr const char* DEVICE_ID_KEY = "SYS_DEVICE_ID";

  // The host's unique device identifier, as the host reports it (on a desktop an application-specific
  // hash of the machine identifier, never the machine identifier itself).
  static std::string Get();
};

}  // namespace velmora::game::aot
