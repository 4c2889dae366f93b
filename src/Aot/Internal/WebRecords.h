#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Utils/JsonSerializer.h"

// The records exchanged with the router and hot-update services, written and read with JsonHelper.
namespace velmora::game::aot {

// What both calls tell the services about the device and the application. Members are written in
// declaration order; an unset one as null.
struct CommonRequest {
  std::string device_id;
  std::string appname;
  std::string appversion;
  std::optional<std::string> packagename;
  std::string platform = "android";
  std::optional<std::string> channel;
  bool new_update = false;

  CommonRequest() = default;
  // Filled from the host (device identifier, product name, version) and the game options (identifier,
  // channel).
  explicit CommonRequest(bool newUpdate);

  M3_JSON_MEMBERS(device_id, appname, appversion, packagename, platform, channel, new_update)
};

struct RouterData {
  std::optional<std::string> key;  // the service name
  std::optional<std::string> url;  // the service address

  M3_JSON_MEMBERS(key, url)
};

struct RouterResponse {
  int32_t status = 0;  // 0: success
  // A null entry stays none (and names no service).
  std::optional<std::vector<std::optional<RouterData>>> router_list;

  M3_JSON_MEMBERS(status, router_list)
};

struct HotFixCheckResponse {
  int32_t status = 0;  // 0: success
  bool is_force_update = false;
  std::optional<std::string> url;  // base address of the resource server

  M3_JSON_MEMBERS(status, is_force_update, url)
};

}  // namespace velmora::game::aot
