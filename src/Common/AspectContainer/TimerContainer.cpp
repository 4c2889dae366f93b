#include "Common/AspectContainer/TimerContainer.h"

namespace marlo::container {

void TimerContainer::AddAspectCore(std::unique_ptr<IAspect> aspect, const std::string& key) {
  IAspect* raw = aspect.get();
  // Added first: an aspect refused for its key is dropped and must not stay in the tick lists.
  Container::AddAspectCore(std::move(aspect), key);
  m_ticks.AddItem(raw);
}

}  // namespace marlo::container
