#pragma once

#include "Common/AspectContainer/Container.h"
#include "Common/Structures/Updater.h"

namespace marlo::container {

// A container that also ticks its aspects: those implementing IUpdate, IUpdateBySec or IUpdateLogic are
// entered in the matching tick lists when added, and Update runs the same steps as an Updater with a
// logic step of 1/60 s.
class TimerContainer : public Container {
 public:
  static constexpr float LOGIC_FRAME_RATE = 1.0f / 60.0f;

  void Update(float deltaTime) { m_ticks.Update(deltaTime); }

 protected:
  void AddAspectCore(std::unique_ptr<IAspect> aspect, const std::string& key) override;

 private:
  marlo::common::structures::Updater m_ticks{LOGIC_FRAME_RATE};
};

}  // namespace marlo::container
