/*
 * Fits the shared square blast to dynamite boxes: the constructor hands the base their settings,
 * each update triggers the boxes that are ready, and postBlastStart supplies the message for a
 * starting blast.
 */
#include "MatchThree/Elements/DynamiteBoxControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {
// The two times are given as addresses of the config values, so a later change of the config is
// visible through them.
const SquareBlastKind kDynamiteBox{Ele_DynamiteBox,
                                   DelayMatch_DynamiteBoxExplode,
                                   &MatchConfig::Cof_DynamiteBoxMatchWaitTime,
                                   &MatchConfig::Cof_DynamiteBoxMatchGapTime,
                                   /*allParts=*/false,
                                   /*spareOwnKind=*/false,
                                   /*leaveIndexFirst=*/false};
}  // namespace

DynamiteBoxControl::DynamiteBoxControl(MatchDataPool* level) : SquareBlastControl(level, kDynamiteBox) {}

void DynamiteBoxControl::update(float dTime) {
  (void)dTime;
  checkExplodeTrigger();
}

void DynamiteBoxControl::postBlastStart(ItemMultiLink* root) {
  MsgFactory::NewMsgDynamiteBoxBombStart(root)->Post();
}

}  // namespace MatchThree
