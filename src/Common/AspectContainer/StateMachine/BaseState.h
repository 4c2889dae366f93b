#pragma once

#include "Common/AspectContainer/Aspect.h"
#include "Common/AspectContainer/StateMachine/IState.h"
#include "Common/AspectContainer/StateMachine/StateMachine.h"

namespace marlo::container {

// A state with empty defaults: Enter, Update and Exit do nothing, every transition is allowed.
class BaseState : public Aspect, public IState {
 public:
  // The machine holding this state, or null when its container is not a state machine.
  ::marlo::container::StateMachine<>* StateMachine() const {
    return dynamic_cast<::marlo::container::StateMachine<>*>(Container());
  }

  // Asks this state's machine to change to the state of type T; NullReferenceError outside a machine.
  template <class T>
  void ChangeState() {
    ::marlo::container::StateMachine<>* machine = StateMachine();
    if (machine == nullptr) throw NullReferenceError();
    machine->ChangeState<T>();
  }

  void Enter() override {}
  bool CanTransition(IState*) override { return true; }
  void Update(float) override {}
  void Exit() override {}
};

// Changes the state's machine to the state of type T. The state's container must be a state machine
// (InvalidCastError otherwise; NullReferenceError when the state is in no container).
template <class T>
void ChangeState(BaseState& state) {
  IContainer* container = state.Container();
  if (container == nullptr) throw NullReferenceError();
  auto* machine = dynamic_cast<StateMachine<>*>(container);
  if (machine == nullptr) throw InvalidCastError("Specified cast is not valid.");
  machine->ChangeState<T>();
}

}  // namespace marlo::container
