/*
 * Runs jelly cake blasts on the same base machinery as the jelly bomb, with allParts set to true
 * in its kind constant and a start message of its own.
 */
#include "MatchThree/Elements/JellyCakeControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {
// Both times and the immediate-trigger flag are the same MatchConfig values the jelly bomb uses,
// so tuning one of them changes both elements.
const SquareBlastKind kJellyCake{Ele_JellyCake,
                                 DelayMatch_JellyCakeBomb,
                                 &MatchConfig::Cof_JellyCakeBombMatchWaitTime,
                                 &MatchConfig::Cof_JellyCakeBombMatchGapTime,
                                 /*allParts=*/true,
                                 /*spareOwnKind=*/true,
                                 /*leaveIndexFirst=*/true};
}  // namespace

JellyCakeControl::JellyCakeControl(MatchDataPool* level) : SquareBlastControl(level, kJellyCake) {}

void JellyCakeControl::update(float dTime) {
  (void)dTime;
  if (MatchConfig::Cof_JellyBombTriggerImmediately) checkJellyCakeTrigger();
}

bool JellyCakeControl::checkJellyCakeTrigger() {
  return triggerFirstReady(MatchConfig::Cof_JellyBombTriggerImmediately);
}

void JellyCakeControl::postBlastStart(ItemMultiLink* root) {
  MsgFactory::NewMsgJellyCakeBombStart(dynamic_cast<ItemJellyCake*>(root), &root->getLinkedObject())->Post();
}

}  // namespace MatchThree
