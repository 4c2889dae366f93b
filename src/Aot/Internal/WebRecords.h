#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records exchanged with the router and hot-update services, and their JSON forms.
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
};

struct RouterData {
  std::optional<std::string> key;  // the service name
  std::optional<std::string> url;  // the service address
};

struct RouterResponse {
  int32_t status = 0;  // 0: success
  std::optional<std::vector<RouterData>> router_list;
};

struct HotFixCheckResponse {
  int32_t status = 0;  // 0: success
  bool is_force_update = false;
  std::optional<std::string> url;  // base address of the resource server
};

// Compact JSON of the request.
std::string SerializeObject(const CommonRequest& request);

// The reply read from JSON text: members the record lacks are ignored, null members keep their
// defaults. None for an empty text or a JSON null; none also when the text cannot be read as the record,
// after the error line "DeserializeObject<T> error: <failure>,content:<text>".
std::optional<RouterResponse> DeserializeRouterResponse(std::string_view content);
std::optional<HotFixCheckResponse> DeserializeHotFixCheckResponse(std::string_view content);

}  // namespace velmora::game::aot
