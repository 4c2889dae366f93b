/*
 * Runs one lifecycle step over those aspects of a container that implement its interface, found by
 * dynamic_cast, and skips the others. The synchronous steps share Pass, while AsyncStart has its
 * own loop because it suspends between aspects.
 */
#include "Common/Structures/ContainerExtensions.h"

#include "Common/Structures/Lifecycle.h"

namespace marlo::common::structures {
namespace {

template <class I, class F>
void Pass(marlo::container::IContainer& container, F call) {
  const auto& aspects = container.Aspects();
  // Indexed with the size read again each round, because a call may add aspects and iterators
  // might not survive that.
  for (size_t i = 0; i < aspects.size(); ++i)
    if (auto* item = dynamic_cast<I*>(aspects[i])) call(*item);
}

// The coroutine keeps only this pointer, so the container must outlive the returned task.
tasks::Task<> AsyncStartAll(marlo::container::IContainer* container) {
  for (size_t i = 0; i < container->Aspects().size(); ++i) {
    auto* item = dynamic_cast<IAsyncStart*>(container->Aspects()[i]);
    if (item == nullptr) continue;
    tasks::Task<> started = item->AsyncStart();
    co_await started;
  }
}

}  // namespace

void Start(marlo::container::IContainer& container) {
  Pass<IStart>(container, [](IStart& s) { s.Start(); });
}

void PreLoad(marlo::container::IContainer& container) {
  Pass<IPreLoad>(container, [](IPreLoad& p) { p.PreLoad(); });
}

void Destroy(marlo::container::IContainer& container) {
  Pass<IDestroy>(container, [](IDestroy& d) { d.Destroy(); });
}

tasks::Task<> AsyncStart(marlo::container::IContainer& container) { return AsyncStartAll(&container); }

}  // namespace marlo::common::structures
