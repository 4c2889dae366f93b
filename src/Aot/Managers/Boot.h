#pragma once

#include <vector>

#include "Aot/Managers/GameManager.h"
#include "Common/Structures/Lifecycle.h"
#include "platform/host/SceneObject.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// A component that brings a set of managers up when it starts: it keeps its object across scene loads,
// finds or makes the GameManager, awaits PreloadData, waits for the end of the frame, then calls
// InitializeFinished. The road runs as a routine of the component that nobody awaits: a failure of any
// step ends it there, on the log as an unobserved task error, and the later steps do not run.
// Subclasses collect their managers with Register (typically in an override of RegisterManagers, after
// the base). Main thread only.
class Boot : public host::Component {
 public:
  using IManager = marlo::common::structures::IManager;

  Boot() = default;
  ~Boot() override = default;

  void Start() override;

  // The GameManager in use; none before RegisterManagers or once it is destroyed.
  GameManager* gameManager() const { return m_gameManager.get(); }

 protected:
  // Uses the live GameManager, or adds one to this boot's object.
  virtual void RegisterManagers();
  // Collects a manager for this boot, unless the GameManager has it already or this boot collected it
  // before (so that it is started once).
  virtual void Register(IManager* manager);
  // Awaits each collected manager's asynchronous start, one after another.
  virtual tasks::Task<> PreloadData();
  // Starts each collected manager that can be started, then registers it with the GameManager.
  virtual void InitializeFinished();

  std::vector<IManager*> m_managers;
  host::Ref<GameManager> m_gameManager;

 private:
  tasks::Task<> StartUp();
};

}  // namespace velmora::game::aot
