#include "Aot/HotFix/HotFixChecker.h"

#include <exception>
#include <memory>

#include "Aot/Encrypt/Encrypt.h"
#include "Aot/Internal/GameOptionsSetting.h"
#include "Common/Utils/JsonHelper.h"
#include "Common/Utils/LogUtil.h"
#include "platform/http/HttpClient.h"
#include "platform/tasks/Scheduler.h"

namespace velmora::game::aot {
namespace {

constexpr const char* kCheckServiceKey = "hot_update_check";

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

}  // namespace

tasks::Task<> HotFixChecker::Check() {
  CommonRequest request(false);
  // Tasks are awaited by name: GCC 12 mishandles temporaries in a co_await operand.
  tasks::Task<std::optional<std::string>> routerStep = GetHotFixCheckUrl();
  const std::optional<std::string> checkUrl = co_await routerStep;
  if (!checkUrl || checkUrl->empty()) co_return;

  tasks::Task<std::optional<std::string>> checkCall = Request(*checkUrl, request);
  const std::optional<std::string> reply = co_await checkCall;
  if (!reply || reply->empty()) co_return;
  // Read as an optional record: a reply that cannot be read gives none, not a default record.
  const auto response = JsonHelper::DeserializeObject<std::optional<HotFixCheckResponse>>(*reply);
  if (!response || response->status != 0) co_return;

  NeedForceUpdate = response->is_force_update;
  HotFixUrl = response->url;
  if (GameOptionsSetting::IsDevServer()) {
    HotFixUrl = HotFixUrl.value_or("") + "/update/test/hotupdate/" + request.platform + "/" +
                request.packagename.value_or("") + "/sandbox_" + WithoutBlanks(request.appname);
  }
}

tasks::Task<std::optional<std::string>> HotFixChecker::GetHotFixCheckUrl() {
  // No selectable environment gives no address: the send fails at once, with its warning, and nothing
  // leaves the device.
  const std::string routerUrl = GameOptionsSetting::GetRouterUrl().value_or("");
  tasks::Task<std::optional<std::string>> routerCall = Request(routerUrl, CommonRequest(false));
  const std::optional<std::string> reply = co_await routerCall;
  if (!reply || reply->empty()) co_return std::nullopt;
  const auto response = JsonHelper::DeserializeObject<std::optional<RouterResponse>>(*reply);
  if (!response || !response->router_list || response->status != 0) co_return std::nullopt;
  for (const std::optional<RouterData>& entry : *response->router_list) {
    if (entry && entry->key && *entry->key == kCheckServiceKey) co_return entry->url;
  }
  co_return std::nullopt;
}

tasks::Task<std::optional<std::string>> HotFixChecker::Request(std::string url, CommonRequest request) {
  // The scrambled text holds only Base64 letters and digits and the substitution characters, none of
  // which needs escaping inside a JSON string.
  const std::string body =
      "{\"isEncode\":1, \"data\":\"" + Encrypt::Encode(JsonHelper::SerializeObject(request)) + "\"}";
  std::shared_ptr<http::Transfer> transfer =
      http::Send(http::Post(url, body, "application/json;charset=utf-8", requestTimeoutSeconds_));
  co_await tasks::WaitFor(*transfer);

  if (transfer->result() != http::Result::Success) {
    LogUtil::Warning("HotFixChecker: the request to " + http::LoggableAddress(url) +
                     " failed: " + transfer->error());
  }
  if (transfer->result() != http::Result::Success || transfer->responseCode() != 200) co_return std::nullopt;
  try {
    co_return Encrypt::Decode(transfer->text());
  } catch (const std::exception& e) {
    LogUtil::Warning("HotFixChecker: the reply from " + http::LoggableAddress(url) +
                     " cannot be unscrambled: " + e.what());
  }
  co_return std::nullopt;
}

}  // namespace velmora::game::aot
