/*
 * Keeps the registered managers in a vector for their order and in a set for lookup, and files
 * them with the updater that the frame update ticks. Awake publishes the instance and the
 * destructor withdraws it.
 */
#include "Aot/Managers/GameManager.h"

#include "platform/host/HostTime.h"

namespace {

// A reference that reads empty once its instance is destroyed.
host::Ref<GameManager>& instanceRef() {
  static host::Ref<GameManager> ref;
  return ref;
}

}  // namespace

GameManager::GameManager()
    : m_updater(std::make_unique<marlo::common::structures::Updater>(LOGIC_FRAME_RATE)) {}

GameManager::~GameManager() {
  // Cleared only when it refers to this object, so destroying an older instance leaves a later one
  // published.
  if (instanceRef().get() == this) instanceRef() = host::Ref<GameManager>();
}

GameManager* GameManager::Instance() { return instanceRef().get(); }

void GameManager::Awake() { instanceRef() = host::Ref<GameManager>(this); }

void GameManager::RegisterManager(IManager* manager) {
  // The insert both tests and records, which keeps set, vector and updater in step.
  if (manager == nullptr || !m_set.insert(manager).second) return;
  m_managers.push_back(manager);
  m_updater->AddItem(manager);
}

bool GameManager::IsManagerRegistered(IManager* manager) const { return m_set.contains(manager); }

void GameManager::Update() { m_updater->Update(host::Time::UnscaledDeltaTime() * host::Time::TimeScale()); }

void GameManager::OnDestroy() {
  // By index: a manager's teardown may register another one.
  for (size_t i = 0; i < m_managers.size(); ++i) {
    // The pointers are not owned, so the managers must still be alive here.
    if (auto* destroy = dynamic_cast<marlo::common::structures::IDestroy*>(m_managers[i])) destroy->Destroy();
  }
}
