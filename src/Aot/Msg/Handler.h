#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace velmora::game::aot {

namespace msg_detail {

template <class T>
struct Normal {
  using type = T;
};
template <>
struct Normal<const char*> {
  using type = std::string;
};
template <>
struct Normal<char*> {
  using type = std::string;
};
template <>
struct Normal<std::string_view> {
  using type = std::string;
};

template <class T>
struct Kind {
  using D = std::decay_t<T>;
  static constexpr bool kWide =
      std::is_integral_v<D> && sizeof(D) == 8 && !std::is_same_v<D, bool>;  // long and long long alike
  using type = std::conditional_t<kWide, std::conditional_t<std::is_signed_v<D>, int64_t, uint64_t>,
                                  typename Normal<D>::type>;
};

}  // namespace msg_detail

// The kind an argument travels as on the bus: texts of every spelling as std::string, the 64-bit integers
// of every spelling as one type, everything else as its plain value type. Posts and handlers meet only
// when these kinds are the same, one by one.
template <class T>
using MsgArgType = typename msg_detail::Kind<T>::type;

class AotMsg;

// A callable bound to a target and a method. Two handlers are equal when target, method and argument kinds
// are equal, so the same member function on the same object can be removed with a handler made anew.
// A default-made handler, or one made from a null target or method, is none. Handlers hold no ownership:
// an observer removes its handlers before it goes away.
class HandlerBase {
 public:
  bool IsNone() const { return invoke_ == nullptr; }
  int Arity() const { return arity_; }

  friend bool operator==(const HandlerBase& a, const HandlerBase& b) {
    if (a.IsNone() || b.IsNone()) return a.IsNone() && b.IsNone();
    return a.target_ == b.target_ && a.arity_ == b.arity_ && *a.args_ == *b.args_ &&
           *a.methodType_ == *b.methodType_ && a.sameMethod_(a.method_, b.method_);
  }

 protected:
  HandlerBase() = default;

  using Invoke = void (*)(const HandlerBase& self, const void* const* args);
  static constexpr size_t kMethodSize = 2 * sizeof(void*);

  template <class P>
  void Bind(void* target, P method, int arity, const std::type_info& args, Invoke invoke) {
    static_assert(sizeof(P) <= kMethodSize && std::is_trivially_copyable_v<P>);
    target_ = target;
    std::memcpy(method_, &method, sizeof(P));
    methodType_ = &typeid(P);
    sameMethod_ = &SameMethod<P>;
    arity_ = arity;
    args_ = &args;
    invoke_ = invoke;
  }

  template <class P>
  static P MethodOf(const HandlerBase& h) {
    P method;
    std::memcpy(&method, h.method_, sizeof(P));
    return method;
  }
  static void* TargetOf(const HandlerBase& h) { return h.target_; }

 private:
  friend class AotMsg;

  template <class P>
  static bool SameMethod(const unsigned char* a, const unsigned char* b) {
    P pa, pb;
    std::memcpy(&pa, a, sizeof(P));
    std::memcpy(&pb, b, sizeof(P));
    return pa == pb;
  }

  void* target_ = nullptr;
  alignas(void*) unsigned char method_[kMethodSize] = {};
  const std::type_info* methodType_ = nullptr;
  bool (*sameMethod_)(const unsigned char*, const unsigned char*) = nullptr;
  int arity_ = 0;
  const std::type_info* args_ = nullptr;  // typeid of std::tuple of the argument kinds
  Invoke invoke_ = nullptr;
};

// A handler of zero to three arguments of the kinds Ts. `Handler<>` takes no arguments.
template <class... Ts>
class Handler : public HandlerBase {
  static_assert(sizeof...(Ts) <= 3, "a notification carries at most three arguments");

 public:
  Handler() = default;
  Handler(std::nullptr_t) {}

  // A member function of the target (or of one of its bases).
  template <class T, class M, class C>
  requires std::is_function_v<M> && std::is_base_of_v<C, std::remove_const_t<T>> &&
      std::is_invocable_v < M C::*,
      T *, const MsgArgType<Ts>
  &... > Handler(T* target, M C::*method) {
    if (target == nullptr || method == nullptr) return;
    using P = M C::*;
    C* object = const_cast<C*>(static_cast<const C*>(target));
    Bind(object, method, int(sizeof...(Ts)), typeid(std::tuple<MsgArgType<Ts>...>), &CallMember<C, P>);
  }

  // A free or static function; its target is none.
  template <class F>
  requires std::is_function_v<F> && std::is_invocable_v < F*, const MsgArgType<Ts>
  &... > Handler(F* function) {
    if (function == nullptr) return;
    Bind(nullptr, function, int(sizeof...(Ts)), typeid(std::tuple<MsgArgType<Ts>...>), &CallFunction<F*>);
  }

 private:
  template <class C, class P>
  static void CallMember(const HandlerBase& self, const void* const* args) {
    Apply(std::index_sequence_for<Ts...>{}, args, MethodOf<P>(self), static_cast<C*>(TargetOf(self)));
  }
  template <class P>
  static void CallFunction(const HandlerBase& self, const void* const* args) {
    Apply(std::index_sequence_for<Ts...>{}, args, MethodOf<P>(self));
  }
  template <size_t... I, class P, class... Object>
  static void Apply(std::index_sequence<I...>, [[maybe_unused]] const void* const* args, P method,
                    Object... object) {
    std::invoke(method, object..., *static_cast<const MsgArgType<Ts>*>(args[I])...);
  }
};

template <class T, class C, class... Ps>
Handler(T*, void (C::*)(Ps...)) -> Handler<MsgArgType<Ps>...>;
template <class T, class C, class... Ps>
Handler(T*, void (C::*)(Ps...) const) -> Handler<MsgArgType<Ps>...>;
template <class T, class C, class... Ps>
Handler(T*, void (C::*)(Ps...) noexcept) -> Handler<MsgArgType<Ps>...>;
template <class T, class C, class... Ps>
Handler(T*, void (C::*)(Ps...) const noexcept) -> Handler<MsgArgType<Ps>...>;
template <class... Ps>
Handler(void (*)(Ps...)) -> Handler<MsgArgType<Ps>...>;
template <class... Ps>
Handler(void (*)(Ps...) noexcept) -> Handler<MsgArgType<Ps>...>;

}  // namespace velmora::game::aot
