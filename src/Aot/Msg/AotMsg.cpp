#include "Aot/Msg/AotMsg.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/host/HostLog.h"

namespace velmora::game::aot {

namespace {

constexpr std::string_view kNoHandler = "消息处理器不能为空";
constexpr std::string_view kNoName = "消息名不能为空";

// One name's handlers. While `delivering` is above 0 the list is not changed: adds and removes go to a
// copy that takes its place in the table. The count is per delivery, so a nested post of the same name
// does not end the outer delivery's protection.
struct HandlerList {
  std::vector<HandlerBase> handlers;
  int delivering = 0;
};

using ListPtr = std::shared_ptr<HandlerList>;

std::map<std::string, ListPtr, std::less<>>& Table() {
  static std::map<std::string, ListPtr, std::less<>> m_table;
  return m_table;
}

bool Refused(const NotificationName& name, const HandlerBase* handler) {
  if (handler != nullptr && handler->IsNone()) {
    host::LogError(kNoHandler);
    return true;
  }
  if (name.IsNoneOrEmpty()) {
    host::LogError(kNoName);
    return true;
  }
  return false;
}

// The list to change: a copy of it when it is being delivered.
HandlerList& Writable(ListPtr& list) {
  if (list->delivering > 0) list = std::make_shared<HandlerList>(HandlerList{list->handlers, 0});
  return *list;
}

class DeliveryScope {
 public:
  explicit DeliveryScope(HandlerList& list) : list_(list) { ++list_.delivering; }
  ~DeliveryScope() { --list_.delivering; }
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;

 private:
  HandlerList& list_;
};

}  // namespace

void AotMsg::AddObserver(NotificationName notificationName, const HandlerBase& handler) {
  if (Refused(notificationName, &handler)) return;
  auto& table = Table();
  auto it = table.find(notificationName.Text());
  if (it == table.end())
    it = table.emplace(std::string(notificationName.Text()), std::make_shared<HandlerList>()).first;
  const auto& handlers = it->second->handlers;
  if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) return;
  Writable(it->second).handlers.push_back(handler);
}

void AotMsg::RemoveObserver(NotificationName notificationName, const HandlerBase& handler) {
  if (Refused(notificationName, &handler)) return;
  auto& table = Table();
  const auto it = table.find(notificationName.Text());
  if (it == table.end()) return;
  const auto& handlers = it->second->handlers;
  const auto found = std::find(handlers.begin(), handlers.end(), handler);
  if (found == handlers.end()) return;
  const auto index = found - handlers.begin();
  auto& list = Writable(it->second).handlers;
  list.erase(list.begin() + index);
}

void AotMsg::Post(NotificationName notificationName, const Posted& posted) {
  if (Refused(notificationName, nullptr)) return;
  auto& table = Table();
  const auto it = table.find(notificationName.Text());
  if (it == table.end()) return;
  const ListPtr list = it->second;  // keeps the list alive if it is replaced or dropped meanwhile
  const DeliveryScope scope(*list);
  // The list does not change while it is delivered; the count is read again as the steps describe it.
  for (size_t i = 0; i < list->handlers.size(); ++i) {
    const HandlerBase& handler = list->handlers[i];
    const int arity = handler.arity_;
    if (arity == 0 || *handler.args_ == *posted.kinds[arity - 1]) handler.invoke_(handler, posted.args);
  }
}

void AotMsg::Clean() {
  std::erase_if(Table(), [](const auto& entry) { return entry.second->handlers.empty(); });
}

size_t AotMsg::NotificationCount() { return Table().size(); }

void AotMsg::ResetForTests() { Table().clear(); }

}  // namespace velmora::game::aot
