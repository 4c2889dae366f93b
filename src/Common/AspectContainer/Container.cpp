/*
 * Adds and finds aspects by key, keeping the owning map and the ordered list in step.
 */
#include "Common/AspectContainer/Container.h"

#include <stdexcept>

namespace marlo::container {

void Container::AddAspectCore(std::unique_ptr<IAspect> aspect, const std::string& key) {
  if (!aspect) throw std::invalid_argument("Value cannot be null. (Parameter 'aspect')");
  // Both checks come before any change, so a refused add leaves the container as it was and the
  // aspect is destroyed with its unique_ptr.
  if (m_aspects.count(key) != 0)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
  IAspect* raw = aspect.get();
  m_aspects.emplace(key, std::move(aspect));
  m_aspectList.push_back(raw);
  raw->setContainer(this);
}

IAspect* Container::FindAspect(const std::string& key) const {
  auto it = m_aspects.find(key);
  return it == m_aspects.end() ? nullptr : it->second.get();
}

}  // namespace marlo::container
