/*
 * Turns the messages of the engine bus into plain text that tests can compare. The bus calls
 * receiveMsg for a posted message, describe picks out its key fields by its dynamic type, and the
 * pair of type and text is appended to one list. The query methods scan that list in posting order
 * and leave it unchanged.
 */
#include "support/MessageRecorder.h"

#include <string>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/RecordMission.h"

namespace testsupport {

using namespace MatchThree;

namespace {

// The first cast that succeeds decides the text, so a message class derived from another one
// listed here has to be tested before its base. The result holds copies only, with no pointer into
// the message.
std::string describe(MsgBase* msg) {
  if (auto* m = dynamic_cast<MsgGameStateChange*>(msg)) {
    return std::to_string(m->lastState) + "->" + std::to_string(m->nowState);
  }
  if (auto* m = dynamic_cast<MsgGameOver*>(msg)) {
    return std::string(m->victory ? "win" : "loss") + " stars=" + std::to_string(m->getStar) +
           " score=" + std::to_string(m->finalScore) + " steps=" + std::to_string(m->useStep);
  }
  if (auto* m = dynamic_cast<MsgScoreUpdate*>(msg)) {
    // A null list is written as 0, the same as an empty one, so the text does not tell the two
    // apart.
    return "score=" + std::to_string(m->currentScore) +
           " records=" + std::to_string(m->recordList ? m->recordList->size() : 0);
  }
  if (auto* m = dynamic_cast<MsgMissionUpdate*>(msg)) {
    return "records=" + std::to_string(m->recordList ? m->recordList->size() : 0);
  }
  if (auto* m = dynamic_cast<MsgStatisticUpdate*>(msg)) {
    return "entries=" + std::to_string(m->statisticList ? m->statisticList->size() : 0);
  }
  if (auto* m = dynamic_cast<MsgStepConsume*>(msg)) {
    return "total=" + std::to_string(m->totalConsumeStep) + " remain=" + std::to_string(m->remainStep);
  }
  if (auto* m = dynamic_cast<MsgUpdateSkillProgress*>(msg)) return "progress=" + std::to_string(m->progress);
  if (auto* m = dynamic_cast<MsgSwapPieces*>(msg)) {
    // A swap of (2,3) with (3,3) reads "(2,3)<->(3,3)", and " back" follows when swapBack is set.
    return "(" + std::to_string(m->posA.column) + "," + std::to_string(m->posA.row) + ")<->(" +
           std::to_string(m->posB.column) + "," + std::to_string(m->posB.row) + ")" +
           (m->swapBack ? " back" : "");
  }
  if (auto* m = dynamic_cast<MsgItemDrop*>(msg)) {
    return "items=" + std::to_string(m->itemDropList ? m->itemDropList->size() : 0);
  }
  if (auto* m = dynamic_cast<MsgTransmitStart*>(msg)) {
    // A missing item becomes "-", so an entrance at (2,0) without an exit gives "(2,0)->-".
    auto cell = [](const ItemBase* item) {
      return item ? "(" + std::to_string(item->Column) + "," + std::to_string(item->Row) + ")"
                  : std::string("-");
    };
    return cell(m->itemTransmitIn) + "->" + cell(m->itemTransmitOut);
  }
  auto at = [](int32_t column, int32_t row) {
    return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
  };
  if (auto* m = dynamic_cast<MsgMatchPosHighLight*>(msg)) return at(m->column, m->row);
  if (auto* m = dynamic_cast<MsgHorizontalMatch*>(msg)) return at(m->centerColumn, m->centerRow);
  if (auto* m = dynamic_cast<MsgVerticalMatch*>(msg)) return at(m->centerColumn, m->centerRow);
  if (auto* m = dynamic_cast<MsgBombMatch*>(msg)) return at(m->centerColumn, m->centerRow);
  if (auto* m = dynamic_cast<MsgLineMatchBroken*>(msg)) return at(m->column, m->row);
  if (auto* m = dynamic_cast<MsgLineWithLineMatch*>(msg)) return at(m->centerColumn, m->centerRow);
  if (auto* m = dynamic_cast<MsgBombWithLineMatch*>(msg)) return at(m->centerColumn, m->centerRow);
  if (auto* m = dynamic_cast<MsgBombWithBombMatch*>(msg)) return at(m->centerColumn, m->centerRow);
  // A flight as mix@target, with the id of the piece it came from when it has one.
  auto flight = [&at](const FishFlyInfo& f) {
    // An id of 0 means no source piece and drops the suffix: mix 1 aimed at (4,5) from piece 17
    // gives "1@(4,5) from 17", and with id 0 just "1@(4,5)".
    return std::to_string(f.fishMixType) + "@" + at(f.targetColumn, f.targetRow) +
           (f.sourceElementId != 0 ? " from " + std::to_string(f.sourceElementId) : std::string());
  };
  if (auto* m = dynamic_cast<MsgFishStartFly*>(msg)) {
    std::string text =
        "round=" + std::to_string(m->fishRoundMatchPosList ? m->fishRoundMatchPosList->size() : 0);
    // The count of round cells comes first, then one part per flight in list order, such as
    // "round=2; 1@(4,5) from 17". A null flight list leaves the count alone.
    if (m->fishList != nullptr) {
      for (const FishFlyInfo& f : *m->fishList) text += "; " + flight(f);
    }
    return text;
  }
  if (auto* m = dynamic_cast<MsgFishExplode*>(msg)) return flight(m->fishFlyInfo);
  if (auto* m = dynamic_cast<MsgFishChangeGoal*>(msg)) return flight(m->fishFlyInfo);
  if (auto* m = dynamic_cast<MsgFishGoalChangePos*>(msg)) return flight(m->fishFlyInfo);
  if (auto* m = dynamic_cast<MsgFishWithLineMatch*>(msg)) return "step=" + std::to_string(m->matchStep);
  if (auto* m = dynamic_cast<MsgFishWithFishMatch*>(msg)) return "step=" + std::to_string(m->matchStep);
  if (auto* m = dynamic_cast<MsgFishWithBombMatch*>(msg)) return "step=" + std::to_string(m->matchStep);
  if (auto* m = dynamic_cast<MsgChameleonEffect*>(msg)) {
    return "pieces=" + std::to_string(m->chameleonList ? m->chameleonList->size() : 0);
  }
  // Recognised by its type value instead of a cast, as the id travels in the common data of the
  // base message. CommonData is a pointer, so it is tested before it is read.
  if (msg->MsgType == Msg_TransmitOver && msg->CommonData) return "id=" + std::to_string(*msg->CommonData);
  // Other messages get an empty text, yet their type is still recorded.
  return {};
}

}  // namespace

// The bus is given this object's address, so the destructor has to take it off again before the
// object is gone.
MessageRecorder::MessageRecorder() { MsgDispatch::getInstance()->registMsgReceive(this); }

MessageRecorder::~MessageRecorder() { MsgDispatch::getInstance()->removeMsgReceive(this); }

void MessageRecorder::receiveMsg(MsgDispatchType msg, MsgBase* msgData) {
  // The text is made during delivery, while the message's lists can still be read. A message
  // without data never reaches describe, which would dereference it.
  entries_.push_back(Entry{msg, msgData ? describe(msgData) : std::string()});
}

std::vector<MsgDispatchType> MessageRecorder::types() const {
  std::vector<MsgDispatchType> result;
  for (const Entry& e : entries_) result.push_back(e.type);
  return result;
}

std::vector<std::string> MessageRecorder::fieldsOf(MsgDispatchType type) const {
  std::vector<std::string> result;
  for (const Entry& e : entries_) {
    if (e.type == type) result.push_back(e.fields);
  }
  return result;
}

int MessageRecorder::count(MsgDispatchType type) const {
  int n = 0;
  for (const Entry& e : entries_) n += e.type == type ? 1 : 0;
  return n;
}

}  // namespace testsupport
