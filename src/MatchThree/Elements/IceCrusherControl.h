#pragma once

#include "MatchThree/Elements/IceLineCrushControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemIceCrusher.h"

namespace MatchThree {

namespace detail {
inline void postIceCrusherWork(ItemIceCrusher* crusher) { MsgFactory::NewMsgIceCrusherWork(crusher)->Post(); }
}  // namespace detail

// Ice crushers crush their ice one cell per crush time while their level is below the ice they hold.
class IceCrusherControl
    : public IceLineCrushControl<ItemIceCrusher, Ele_IceCrusher, &detail::postIceCrusherWork> {
 public:
  using IceLineCrushControl::IceLineCrushControl;
};

}  // namespace MatchThree
