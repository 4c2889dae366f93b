#pragma once

#include "Common/AspectContainer/IAspect.h"

namespace marlo::container {

// A state of a StateMachine. Changing to another state by type goes through the state's machine
// (BaseState::ChangeState<T>).
class IState : public virtual IAspect {
 public:
  virtual void Enter() = 0;
  virtual bool CanTransition(IState* other) = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void Exit() = 0;
};

}  // namespace marlo::container
