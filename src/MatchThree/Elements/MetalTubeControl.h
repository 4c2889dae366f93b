#pragma once

#include "MatchThree/Elements/IceLineCrushControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMetalTube.h"

namespace MatchThree {

namespace detail {
inline void postMetalTubeWork(ItemMetalTube* tube) { MsgFactory::NewMsgMetalTubeWork(tube)->Post(); }
}  // namespace detail

// Metal tubes crush one ice part per crush time while their level is below the ice they hold.
class MetalTubeControl
    : public IceLineCrushControl<ItemMetalTube, Ele_MetalTube, &detail::postMetalTubeWork> {
 public:
  using IceLineCrushControl::IceLineCrushControl;
};

}  // namespace MatchThree
