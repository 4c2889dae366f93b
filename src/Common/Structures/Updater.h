#pragma once

#include <type_traits>
#include <vector>

#include "Common/Structures/Lifecycle.h"

namespace marlo::common::structures {

// Ticks registered items once per frame: every IUpdate each tick, every IUpdateBySec once per accumulated
// second and every IUpdateLogic once per accumulated logic step. A timer fires at most once per tick and
// keeps the excess, so a long tick is followed by one call on each later tick until it has caught up.
// Items are not owned; they are never removed.
class Updater {
 public:
  explicit Updater(float logicTime) : m_logicTime(logicTime) {}
  virtual ~Updater() = default;

  // Enters the item in each list whose interface it implements (update, by-second, logic). An item that
  // implements none, or a null item, is ignored. No duplicate check.
  template <class T>
  void AddItem(T* item) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (auto* u = dynamic_cast<IUpdate*>(item)) m_updateList.push_back(u);
      if (auto* s = dynamic_cast<IUpdateBySec*>(item)) m_updateBySecList.push_back(s);
      if (auto* l = dynamic_cast<IUpdateLogic*>(item)) m_updateLogicList.push_back(l);
    }
  }

  // One tick. An item's error propagates: the rest of the tick is skipped and the timers keep their values.
  void Update(float deltaTime);

 protected:
  float m_logicTime;
  // Walked by index, re-reading the size, so items added during a pass are ticked in that pass.
  std::vector<IUpdate*> m_updateList;
  std::vector<IUpdateBySec*> m_updateBySecList;
  std::vector<IUpdateLogic*> m_updateLogicList;
  float m_timer = 0;
  float m_logicTimer = 0;
};

}  // namespace marlo::common::structures
