/*
 * Sets up the shared charge-and-fire loop for rocket shells and supplies the shot that the loop
 * triggers through fire.
 */
#include "MatchThree/Elements/RocketShellControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

// The state member and the recover time are handed over as pointers, so the base works on each
// shell's own field and on the config's value itself.
RocketShellControl::RocketShellControl(MatchDataPool* level)
    : ChargeFireControl(level, Loop{.element = Ele_RocketShell,
                                    .state = &ItemRocketShell::RocketShellState,
                                    .normal = RS_State_Normal,
                                    .waiting = RS_State_WaitLaunch,
                                    .recovering = Rs_State_Recovering,
                                    .recoverTime = &MatchConfig::Cof_RocketShellRecoverTime,
                                    .rechargedLevel = 3}) {}

void RocketShellControl::strikeLuanch(ItemRocketShell* rocketShell) {
  if (GameDirector::hasInstance()) {
    if (MatchControl* match = GameDirector::getInstance()->getMatchControl())
      match->eleStrikeMatch_RocketShell(rocketShell);
  }
  // Posted even when there is no director or match control to run the strike.
  MsgFactory::NewMsgStrikeLuanchRocketShell(rocketShell)->Post();
}

}  // namespace MatchThree
