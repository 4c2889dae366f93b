#pragma once

#include "Common/AspectContainer/IAspect.h"

namespace marlo::container {

// Plain aspect: holds the container it was added to (null until added).
class Aspect : public virtual IAspect {
 public:
  IContainer* Container() const final { return m_container; }
  void setContainer(IContainer* container) final { m_container = container; }

 private:
  IContainer* m_container = nullptr;
};

}  // namespace marlo::container
