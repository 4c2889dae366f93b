/*
 * Stores aspects twice: a map owns them and finds them by key, and a list keeps the order in which
 * they were added.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/AspectContainer/IContainer.h"

namespace marlo::container {

class Container : public IContainer {
 public:
  Container() = default;
  // Aspects hold a plain pointer back to their container, so it must stay at one address.
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  const std::vector<IAspect*>& Aspects() const final { return m_aspectList; }

 protected:
  void AddAspectCore(std::unique_ptr<IAspect> aspect, const std::string& key) override;
  IAspect* FindAspect(const std::string& key) const final;

 private:
  std::unordered_map<std::string, std::unique_ptr<IAspect>> m_aspects;
  // Points at objects owned by m_aspects; an entry removed there would have to leave here too.
  std::vector<IAspect*> m_aspectList;
};

}  // namespace marlo::container
