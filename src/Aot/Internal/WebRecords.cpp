#include "Aot/Internal/WebRecords.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Aot/Internal/GameOptionsSetting.h"
#include "Common/Utils/LogUtil.h"
#include "platform/host/HostApplication.h"

namespace velmora::game::aot {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 512;
constexpr size_t kLoggedContentLimit = 4096;

Json Nullable(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json Parse(std::string_view content) {
  Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) throw std::invalid_argument("nesting deeper than 512");
    return true;
  };
  return Json::parse(content.begin(), content.end(), limitDepth);
}

// The member `key` of `obj`, or null when absent (a null member keeps the record's default).
const Json* Member(const Json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] void Wrong(const char* key, const char* expected) {
  throw std::invalid_argument(std::string("member \"") + key + "\": expected " + expected);
}

void ReadInt32(const Json& obj, const char* key, int32_t& out) {
  const Json* v = Member(obj, key);
  if (v == nullptr) return;
  if (!v->is_number_integer()) Wrong(key, "an integer");
  if (v->is_number_unsigned()) {
    const uint64_t u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Wrong(key, "a 32-bit integer");
    out = static_cast<int32_t>(u);
    return;
  }
  const int64_t i = v->get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    Wrong(key, "a 32-bit integer");
  out = static_cast<int32_t>(i);
}

void ReadBool(const Json& obj, const char* key, bool& out) {
  const Json* v = Member(obj, key);
  if (v == nullptr) return;
  if (!v->is_boolean()) Wrong(key, "true or false");
  out = v->get<bool>();
}

void ReadText(const Json& obj, const char* key, std::optional<std::string>& out) {
  const Json* v = Member(obj, key);
  if (v == nullptr) return;
  if (!v->is_string()) Wrong(key, "a text");
  out = v->get<std::string>();
}

void Read(const Json& obj, RouterResponse& out) {
  ReadInt32(obj, "status", out.status);
  const Json* list = Member(obj, "router_list");
  if (list == nullptr) return;
  if (!list->is_array()) Wrong("router_list", "a list");
  std::vector<RouterData> entries;
  for (const Json& e : *list) {
    RouterData d;
    if (!e.is_null()) {
      if (!e.is_object()) Wrong("router_list", "a list of objects");
      ReadText(e, "key", d.key);
      ReadText(e, "url", d.url);
    }
    entries.push_back(std::move(d));
  }
  out.router_list = std::move(entries);
}

void Read(const Json& obj, HotFixCheckResponse& out) {
  ReadInt32(obj, "status", out.status);
  ReadBool(obj, "is_force_update", out.is_force_update);
  ReadText(obj, "url", out.url);
}

void LogDeserializeError(std::string_view failure, std::string_view content) {
  std::string text = "DeserializeObject<T> error: ";
  text.append(failure);
  text.append(",content:");
  if (content.size() <= kLoggedContentLimit) {
    text.append(content);
  } else {
    // Cut on a character boundary so the line stays valid UTF-8.
    size_t cut = kLoggedContentLimit;
    while (cut > 0 && (static_cast<unsigned char>(content[cut]) & 0xC0) == 0x80) --cut;
    text.append(content.substr(0, cut));
    text.append("...(" + std::to_string(content.size()) + " bytes)");
  }
  LogUtil::Error(text);
}

template <class T>
std::optional<T> Deserialize(std::string_view content) {
  if (content.empty()) return std::nullopt;
  try {
    const Json node = Parse(content);
    if (node.is_null()) return std::nullopt;
    if (!node.is_object()) throw std::invalid_argument("expected an object");
    T value{};
    Read(node, value);
    return value;
  } catch (const std::exception& e) {
    LogDeserializeError(e.what(), content);
  }
  return std::nullopt;
}

}  // namespace

CommonRequest::CommonRequest(bool newUpdate)
    : device_id(host::Device::UniqueIdentifier()),
      appname(host::Application::ProductName()),
      appversion(host::Application::Version()),
      packagename(GameOptionsSetting::Identifier()),
      channel(GameOptionsSetting::Channel()),
      new_update(newUpdate) {}

std::string SerializeObject(const CommonRequest& request) {
  Json j = Json::object();
  j["device_id"] = request.device_id;
  j["appname"] = request.appname;
  j["appversion"] = request.appversion;
  j["packagename"] = Nullable(request.packagename);
  j["platform"] = request.platform;
  j["channel"] = Nullable(request.channel);
  j["new_update"] = request.new_update;
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<RouterResponse> DeserializeRouterResponse(std::string_view content) {
  return Deserialize<RouterResponse>(content);
}

std::optional<HotFixCheckResponse> DeserializeHotFixCheckResponse(std::string_view content) {
  return Deserialize<HotFixCheckResponse>(content);
}

}  // namespace velmora::game::aot
