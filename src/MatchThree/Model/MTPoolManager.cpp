/*
 * Looks pools up by class and registers new ones, setting a replaced pool aside.
 */
#include "MatchThree/Model/MTPoolManager.h"

namespace MatchThree {

IPool* MTPoolManager::find(std::type_index key) const {
  auto it = pools.find(key);
  return it == pools.end() ? nullptr : it->second.get();
}

void MTPoolManager::registerPool(std::type_index key, std::unique_ptr<IPool> pool) {
  auto it = pools.find(key);
  if (it == pools.end()) {
    pools.emplace(key, std::move(pool));
    return;
  }
  // Moved out first, since overwriting the slot would destroy a pool whose objects may be in use.
  retiredPools_.push_back(std::move(it->second));
  it->second = std::move(pool);
}

}  // namespace MatchThree
