#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "Common/Structures/Lifecycle.h"
#include "Common/Structures/Updater.h"
#include "platform/host/SceneObject.h"

// The registry of the game-wide managers for the whole run. It sits on the boot's object, which is kept
// across scene loads, and ticks the registered managers once per frame through its updater. Managers are
// not owned. Main thread only.
class GameManager final : public host::Component, public marlo::common::structures::IManager {
 public:
  using IManager = marlo::common::structures::IManager;

  // The logic step of the updater: 1/60 s as a 32-bit float.
  static constexpr float LOGIC_FRAME_RATE = 0.016666668f;

  GameManager();
  ~GameManager() override;

  // The instance that woke last while it lives; none before any woke and once it is destroyed.
  static GameManager* Instance();

  // Registers a manager once: a manager already registered (or none) changes nothing. The updater files
  // it under each tick interface it implements.
  void RegisterManager(IManager* manager);
  bool IsManagerRegistered(IManager* manager) const;

  // A flag the game modules keep; nothing here reads it.
  bool IsInLobby() const { return m_isInLobby; }
  void setIsInLobby(bool inLobby) { m_isInLobby = inLobby; }

  // The object that carries this component.
  host::SceneObject* Obj() const { return sceneObject(); }

  void Awake() override;
  // Ticks the updater with the frame's real time times the time scale.
  void Update() override;
  // Tells every registered manager that can be destroyed, in registration order.
  void OnDestroy() override;

 private:
  std::vector<IManager*> m_managers;
  std::unordered_set<IManager*> m_set;
  std::unique_ptr<marlo::common::structures::Updater> m_updater;
  bool m_isInLobby = false;
};
