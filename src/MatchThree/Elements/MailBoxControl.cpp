/*
 * Runs the closing of the mail boxes as a one-way sequence: checkMailBoxClose moves it from open
 * to closing, and update counts the delay down, posts the message and marks it closed. Only
 * initData opens it again.
 */
#include "MatchThree/Elements/MailBoxControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void MailBoxControl::initData() {
  step = kStepOpen;
  delayCloseTime = 0.0f;
  closeList.clear();
}

void MailBoxControl::checkMailBoxClose() {
  if (level == nullptr || step != kStepOpen) return;
  const int32_t* target = level->missionTargetList.tryGet(Mission_Mail);
  // A level without a mail target never closes its boxes.
  if (target == nullptr || level->getFixedMissionProgressNum(Mission_Mail) < *target) return;
  const std::vector<ItemBase*>* boxes = level->getElementList(Ele_MailBox);
  if (boxes == nullptr || boxes->empty()) return;
  for (ItemBase* box : *boxes) {
    if (box != nullptr) box->setItemLevel(0);
  }
  step = kStepClosing;
  delayCloseTime = MatchConfig::Cof_Time_MailBox_DelayClose;
}

void MailBoxControl::update(float dTime) {
  if (step != kStepClosing || level == nullptr) return;
  delayCloseTime -= dTime;
  if (delayCloseTime > 0.0f) return;
  // Gathered only now, so a box that left the board during the delay is not reported.
  closeList.clear();
  if (const std::vector<ItemBase*>* boxes = level->getElementList(Ele_MailBox)) {
    for (ItemBase* box : *boxes) {
      if (box != nullptr) closeList.push_back(box);
    }
  }
  MsgFactory::NewMsgMailBoxClose(&closeList)->Post();
  closeList.clear();
  step = kStepClosed;
}

}  // namespace MatchThree
