/*
 * Carries out state changes and holds the blackboard's storage. Changes by name are looked up as
 * aspects and end in the pointer overload, which alone applies the transition rule.
 */
#include "Common/AspectContainer/StateMachine/StateMachine.h"

namespace marlo::container {

void StateMachine<void>::ChangeState(IState* toState) {
  if (toState == nullptr) throw std::invalid_argument("Value cannot be null. (Parameter 'toState')");
  IState* old = m_currentState;
  m_nextState = toState;
  if (old != nullptr) {
    // Changing to the current state counts as refused: neither Exit nor Enter runs.
    if (toState == old || !old->CanTransition(toState)) return;
    old->Exit();
  }
  // The fields are switched before Enter, so a change requested inside Enter starts from the new
  // state and records it as the previous one.
  m_currentState = toState;
  m_previousState = old;
  toState->Enter();
  m_nextState = nullptr;
}

void StateMachine<void>::ChangeState(const std::optional<std::string>& stateName) {
  // An aspect under this name that is not a state raises InvalidCastError instead of being
  // ignored.
  IState* state = GetAspect<IState>(stateName);
  if (state == nullptr) {
    m_nextState = nullptr;
    return;
  }
  ChangeState(state);
}

std::unordered_map<std::string, std::any>& StateMachine<void>::Board() {
  if (!m_blackboard) m_blackboard = std::make_unique<std::unordered_map<std::string, std::any>>();
  return *m_blackboard;
}

const std::any& StateMachine<void>::Lookup(const std::string& key) const {
  if (m_blackboard) {
    auto it = m_blackboard->find(key);
    if (it != m_blackboard->end()) return it->second;
  }
  throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
}

}  // namespace marlo::container
