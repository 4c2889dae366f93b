/*
 * Passes on to the cache clean-up at once, without a routine of its own.
 */
#include "Aot/ResourcePatch/FsmStates/FsmDownloadPackageOver.h"

#include "Aot/ResourcePatch/FsmStates/FsmClearPackageCache.h"

namespace velmora::game::aot {

void FsmDownloadPackageOver::Enter() {
  BaseState::Enter();
  ChangeState<FsmClearPackageCache>();
}

}  // namespace velmora::game::aot
