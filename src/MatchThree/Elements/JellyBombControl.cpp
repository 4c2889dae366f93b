/*
 * Runs jelly bomb blasts by handing SquareBlastControl a constant that describes the kind. The
 * trigger goes through the base's triggerFirstReady, and postBlastStart then announces the blast
 * with the root and its linked items.
 */
#include "MatchThree/Elements/JellyBombControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {
const SquareBlastKind kJellyBomb{Ele_JellyBomb,
                                 DelayMatch_JellyBombBomb,
                                 &MatchConfig::Cof_JellyCakeBombMatchWaitTime,
                                 &MatchConfig::Cof_JellyCakeBombMatchGapTime,
                                 /*allParts=*/false,
                                 /*spareOwnKind=*/true,
                                 /*leaveIndexFirst=*/true};
}  // namespace

JellyBombControl::JellyBombControl(MatchDataPool* level) : SquareBlastControl(level, kJellyBomb) {}

void JellyBombControl::update(float dTime) {
  (void)dTime;
  // With the flag off a frame update starts nothing, so a blast then needs a separate call to
  // checkJellyBombTrigger.
  if (MatchConfig::Cof_JellyBombTriggerImmediately) checkJellyBombTrigger();
}

bool JellyBombControl::checkJellyBombTrigger() {
  return triggerFirstReady(MatchConfig::Cof_JellyBombTriggerImmediately);
}

void JellyBombControl::postBlastStart(ItemMultiLink* root) {
  MsgFactory::NewMsgJellyBombBombStart(dynamic_cast<ItemJellyBomb*>(root), &root->getLinkedObject())->Post();
}

}  // namespace MatchThree
