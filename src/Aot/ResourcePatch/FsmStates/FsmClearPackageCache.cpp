#include "Aot/ResourcePatch/FsmStates/FsmClearPackageCache.h"

#include "Aot/ResourcePatch/FsmStates/FsmUpdaterDone.h"
#include "Aot/ResourcePatch/PatchOperation.h"

namespace velmora::game::aot {

void FsmClearPackageCache::Enter() {
  patch::PostStateChange(*this);
  patch::Owner(*this).StartRoutine(Run(this));
}

tasks::Task<> FsmClearPackageCache::Run(FsmClearPackageCache* self) {
  if (std::shared_ptr<packages::Package> package = patch::Package(*self)) {
    std::shared_ptr<packages::Operation> clear = package->ClearUnusedCacheFiles();
    co_await tasks::WaitFor(*clear);
    if (patch::Ended(*self)) co_return;
  }
  // The clean-up's result changes nothing.
  self->ChangeState<FsmUpdaterDone>();
}

}  // namespace velmora::game::aot
