/*
 * Runs the start-up of a component as one coroutine: managers are collected, their asynchronous
 * starts are awaited, and after the end of the frame they are started and registered. m_managers
 * holds raw pointers, so a collected manager has to stay alive until that is done.
 */
#include "Aot/Managers/Boot.h"

#include <algorithm>

#include "platform/tasks/Scheduler.h"

namespace velmora::game::aot {

using marlo::common::structures::IAsyncStart;
using marlo::common::structures::IStart;

void Boot::Start() { StartRoutine(StartUp()); }

tasks::Task<> Boot::StartUp() {
  host::SceneObject::KeepAcrossLoads(sceneObject());
  RegisterManagers();
  tasks::Task<> preload = PreloadData();
  co_await preload;
  co_await tasks::EndOfFrame();
  InitializeFinished();
}

void Boot::RegisterManagers() {
  GameManager* live = GameManager::Instance();
  m_gameManager = live != nullptr ? live : sceneObject()->AddComponent<GameManager>();
}

void Boot::Register(IManager* manager) {
  if (manager == nullptr) return;
  // The GameManager knows the managers that were already registered; the search below covers those
  // this boot has collected but not yet registered.
  if (GameManager* gm = m_gameManager.get(); gm != nullptr && gm->IsManagerRegistered(manager)) return;
  if (std::find(m_managers.begin(), m_managers.end(), manager) != m_managers.end()) return;
  m_managers.push_back(manager);
}

tasks::Task<> Boot::PreloadData() {
  // By index: a manager's start may collect more.
  for (size_t i = 0; i < m_managers.size(); ++i) {
    if (auto* async = dynamic_cast<IAsyncStart*>(m_managers[i])) {
      tasks::Task<> start = async->AsyncStart();
      co_await start;
    }
  }
}

void Boot::InitializeFinished() {
  // A manager collected by a Start in this loop is still reached, but its AsyncStart is not
  // awaited, since PreloadData is over.
  for (size_t i = 0; i < m_managers.size(); ++i) {
    IManager* manager = m_managers[i];
    if (auto* start = dynamic_cast<IStart*>(manager)) start->Start();
    // The GameManager may have been destroyed meanwhile; then there is nothing to register with.
    if (GameManager* gm = m_gameManager.get()) gm->RegisterManager(manager);
  }
}

}  // namespace velmora::game::aot
