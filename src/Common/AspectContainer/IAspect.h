#pragma once

namespace marlo::container {

class IContainer;

// A named part of a container; knows the container it was added to.
class IAspect {
 public:
  virtual ~IAspect() = default;
  virtual IContainer* Container() const = 0;
  virtual void setContainer(IContainer* container) = 0;
};

}  // namespace marlo::container
