/*
 * Passes each tick to the per-frame items first, then to the by-second items, then to the logic
 * items.
 */
#include "Common/Structures/Updater.h"

namespace marlo::common::structures {

void Updater::Update(float deltaTime) {
  for (size_t i = 0; i < m_updateList.size(); ++i) m_updateList[i]->Update(deltaTime);

  if (!m_updateBySecList.empty()) {
    m_timer += deltaTime;
    if (m_timer >= 1.0f) {
      // Subtracting instead of zeroing keeps the excess: from 0, a tick of 2.5 seconds fires once
      // and leaves 1.5, so the next tick fires again.
      m_timer -= 1.0f;
      for (size_t i = 0; i < m_updateBySecList.size(); ++i) m_updateBySecList[i]->UpdateBySec();
    }
  }

  if (!m_updateLogicList.empty()) {
    m_logicTimer += deltaTime;
    if (m_logicTimer >= m_logicTime) {
      m_logicTimer -= m_logicTime;
      for (size_t i = 0; i < m_updateLogicList.size(); ++i) m_updateLogicList[i]->UpdateLogic(m_logicTime);
    }
  }
}

}  // namespace marlo::common::structures
