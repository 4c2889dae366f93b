#pragma once

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "Common/AspectContainer/Container.h"
#include "Common/AspectContainer/StateMachine/IState.h"

namespace marlo::container {

namespace detail {
template <class T>
struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>> {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <class TOwner = void>
class StateMachine;

// A container of states with one current state, a transition rule and a blackboard of named values.
// `StateMachine<>` is the machine itself; `StateMachine<T>` adds an owner.
template <>
class StateMachine<void> : public Container {
 public:
  IState* CurrentState() const { return m_currentState; }
  IState* PreviousState() const { return m_previousState; }
  // The target of the change in progress, or of the last refused change.
  IState* NextState() const { return m_nextState; }

  // The transition rule. A change asked for from inside Enter runs to its end within that Enter.
  void ChangeState(IState* toState);

  // Changes to the state under the name ("IState" for a null name); an absent name changes nothing.
  void ChangeState(const std::optional<std::string>& stateName);
  void ChangeState(const char* stateName) {
    ChangeState(stateName ? std::optional<std::string>(stateName) : std::nullopt);
  }

  // Changes to the state of type T, creating and adding it under T's name when absent. A state created
  // here stays even when the change is then refused.
  template <class T>
  void ChangeState() {
    static_assert(std::is_base_of_v<IState, T>, "states implement IState");
    T* state = GetAspect<T>();
    if (state == nullptr) state = AddAspect<T>();
    ChangeState(static_cast<IState*>(state));
  }

  // Calls Update on the current state, if any.
  void Update(float deltaTime) {
    if (m_currentState != nullptr) m_currentState->Update(deltaTime);
  }

  // Stores or overwrites a value. Text literals are stored as std::string.
  template <class V>
  void SetBlackboardValue(const std::string& key, V&& value) {
    using D = std::decay_t<V>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
      Board()[key] = std::string(value);
    } else {
      Board()[key] = std::any(std::forward<V>(value));
    }
  }

  // The value stored under the key as a T (exact type). A missing key fails with std::out_of_range, a
  // value of another type with InvalidCastError, a stored null read as a non-nullable T with
  // NullReferenceError; a stored null read as a pointer or optional yields null.
  template <class T>
  T GetBlackboardValue(const std::string& key) const {
    const std::any& stored = Lookup(key);
    if (stored.type() == typeid(std::nullptr_t)) {
      if constexpr (detail::IsNullable<T>::value) {
        return T{};
      } else {
        throw NullReferenceError();
      }
    }
    const T* value = std::any_cast<T>(&stored);
    if (value == nullptr) throw InvalidCastError("Specified cast is not valid.");
    return *value;
  }

 private:
  std::unordered_map<std::string, std::any>& Board();
  const std::any& Lookup(const std::string& key) const;

  std::unique_ptr<std::unordered_map<std::string, std::any>> m_blackboard;
  IState* m_currentState = nullptr;
  IState* m_previousState = nullptr;
  IState* m_nextState = nullptr;
};

// A machine with an owner, set once when it is made.
template <class TOwner>
class StateMachine : public StateMachine<void> {
 public:
  explicit StateMachine(TOwner* owner) : m_owner(owner) {}
  TOwner* Owner() const { return m_owner; }

 private:
  TOwner* m_owner;
};

}  // namespace marlo::container
