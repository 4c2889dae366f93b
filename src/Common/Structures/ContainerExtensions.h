#pragma once

#include "Common/AspectContainer/IContainer.h"
#include "platform/tasks/Task.h"

// Lifecycle passes over a container's aspects, in insertion order. Aspects added during a pass are
// reached by it. The first error ends a pass.
namespace marlo::common::structures {

void Start(marlo::container::IContainer& container);
void PreLoad(marlo::container::IContainer& container);
void Destroy(marlo::container::IContainer& container);

// Starts each IAsyncStart aspect in turn, awaiting its task before starting the next; an error ends the
// pass and is reported through the returned task.
tasks::Task<> AsyncStart(marlo::container::IContainer& container);

}  // namespace marlo::common::structures
