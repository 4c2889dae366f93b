#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "Aot/Msg/Handler.h"

namespace velmora::game::aot {

// The boot layer's notification bus: handlers registered under a name (exact, case-sensitive) are called
// synchronously, in registration order, by a post of that name with up to three arguments. A handler is
// called when it takes no arguments, or when its argument kinds equal the first one, two or three kinds
// of the post, which fills missing arguments with 32-bit integer zeros. Handlers may add and remove
// observers and post during a delivery: a delivery goes on over the list as it was when it started.
// Main thread only.
// A notification name as callers spell it, viewed for the length of one call; a null C text or an empty
// optional is none.
class NotificationName {
 public:
  NotificationName(std::nullopt_t) {}
  NotificationName(const char* text) {
    if (text != nullptr) text_ = std::string_view(text);
  }
  NotificationName(std::string_view text) : text_(text) {}
  NotificationName(const std::string& text) : text_(text) {}
  NotificationName(const std::optional<std::string>& text) {
    if (text) text_ = std::string_view(*text);
  }

  // Null or empty: refused by every operation of the bus.
  bool IsNoneOrEmpty() const { return !text_ || text_->empty(); }
  std::string_view Text() const { return text_.value_or(std::string_view()); }

 private:
  std::optional<std::string_view> text_;
};

class AotMsg {
 public:
  // A null handler or a null or empty name is refused with an error line in the host log.
  static void AddObserver(NotificationName notificationName, const HandlerBase& handler);
  // Removes the first equal handler; refusals as for adding.
  static void RemoveObserver(NotificationName notificationName, const HandlerBase& handler);

  static void PostNotification(NotificationName notificationName) {
    PostNotification(notificationName, int32_t{0}, int32_t{0}, int32_t{0});
  }
  template <class T0>
  static void PostNotification(NotificationName notificationName, const T0& arg0) {
    PostNotification(notificationName, arg0, int32_t{0}, int32_t{0});
  }
  template <class T0, class T1>
  static void PostNotification(NotificationName notificationName, const T0& arg0, const T1& arg1) {
    PostNotification(notificationName, arg0, arg1, int32_t{0});
  }
  // A handler that fails ends the delivery there; the failure reaches the poster.
  template <class T0, class T1, class T2>
  static void PostNotification(NotificationName notificationName, const T0& arg0, const T1& arg1,
                               const T2& arg2) {
    using K0 = MsgArgType<T0>;
    using K1 = MsgArgType<T1>;
    using K2 = MsgArgType<T2>;
    const auto& v0 = AsKind(arg0);
    const auto& v1 = AsKind(arg1);
    const auto& v2 = AsKind(arg2);
    const Posted posted{
        {&typeid(std::tuple<K0>), &typeid(std::tuple<K0, K1>), &typeid(std::tuple<K0, K1, K2>)},
        {&v0, &v1, &v2}};
    Post(notificationName, posted);
  }

  // Drops every name whose handler list is empty.
  static void Clean();

  // Names in the table, including those whose list became empty and was not cleaned yet.
  static size_t NotificationCount();
  // Forgets every name and handler. For tests.
  static void ResetForTests();

 private:
  struct Posted {
    const std::type_info* kinds[3];  // argument kinds of the first one, two and three arguments
    const void* args[3];
  };

  // The argument as its kind, without a copy when it already is one. A null C text travels as "".
  template <class T>
  static decltype(auto) AsKind(const T& arg) {
    using K = MsgArgType<T>;
    if constexpr (std::is_same_v<T, K>) {
      return (arg);
    } else if constexpr (std::is_pointer_v<std::decay_t<T>> && std::is_same_v<K, std::string>) {
      const char* text = arg;
      return text == nullptr ? std::string() : std::string(text);
    } else {
      return K(arg);
    }
  }

  static void Post(NotificationName notificationName, const Posted& posted);
};

}  // namespace velmora::game::aot
