/*
 * Once the UFO mission needs nothing more, matches out the launchers and posts them in a single
 * message; if none were matched out, nothing is posted.
 */
#include "MatchThree/Elements/UFOLauncherControl.h"

#include "MatchThree/Elements/ElementMatchOut.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void UFOLauncherControl::checkUFOLauncherDispear() {
  if (level == nullptr || level->getFixedMissionNecessaryNum(Mission_UFO) > 0) return;
  if (!matchOutAllOfElement(*level, Ele_UFOLauncher, eliminateList)) return;
  MsgFactory::NewMsgUFOLauncherEliminate(&eliminateList)->Post();
  eliminateList.clear();
}

}  // namespace MatchThree
