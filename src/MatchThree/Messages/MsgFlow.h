/*
 * Defines the payloads that builders fill through init and receivers read from public fields. Each
 * class is bound to one message type by the argument it gives MsgOfType. An init writes every
 * field its class declares, so a reused object brings none of them over from an earlier message.
 * Pieces, tiles and lists are kept as bare pointers to objects owned elsewhere, which must stay
 * alive while the message is handled. Where a class overrides Reset, it nulls those pointers and
 * leaves numbers, flags and coordinates as they were.
 */
#pragma once

// Messages of the board, turn and level flow. Types 1, 5, 39, 96 and 98 are plain MsgBase messages
// made by MsgFactory.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MatchThree/Messages/MsgBase.h"
#include "MatchThree/Messages/MsgPayload.h"

namespace MatchThree {

class MsgSwapPieces final : public MsgOfType<Msg_SwapPieces> {
 public:
  // Also clears the five flags; the poster sets those that apply.
  void init(ItemBase* piecesA, ItemBase* piecesB, int32_t fromColumn, int32_t fromRow, int32_t toColumn,
            int32_t toRow) {
    this->piecesA = piecesA;
    this->piecesB = piecesB;
    // Coordinates are taken column first, then row: a swap from column 3, row 4 to column 4, row 4
    // gives posA (3, 4) and posB (4, 4).
    posA = CoordinateInt(fromColumn, fromRow);
    posB = CoordinateInt(toColumn, toRow);
    // Reset leaves the flags alone, so without this line a swap-back would mark the next swap as
    // one too. A poster must set its flags after the builder returns, as setting them earlier is
    // undone here.
    swapBack = swapWithEmptyTile = swapColorWithNormalEffect = forceSwap = samePiecesType = false;
  }
  void Reset() override { piecesA = piecesB = nullptr; }

  ItemBase* piecesA = nullptr;
  ItemBase* piecesB = nullptr;  // null for a swap into an empty cell
  CoordinateInt posA{};
  CoordinateInt posB{};
  bool swapBack = false;
  bool swapWithEmptyTile = false;
  bool swapColorWithNormalEffect = false;
  bool forceSwap = false;
  bool samePiecesType = false;
};

class MsgItemDrop final : public MsgOfType<Msg_ItemDrop> {
 public:
  // Stores the address of the list, not a copy, so changes the owner makes to the list before
  // handling ends are seen by receivers.
  void init(const std::vector<ItemBase*>* piecesList) { itemDropList = piecesList; }
  void Reset() override { itemDropList = nullptr; }

  const std::vector<ItemBase*>* itemDropList = nullptr;
};

class MsgStepToEffect final : public MsgOfType<Msg_StepToEffect> {
 public:
  void init(Pieces* toPieces, int32_t remainStep) {
    this->toPieces = toPieces;
    this->remainStep = remainStep;
  }
  void Reset() override { toPieces = nullptr; }

  Pieces* toPieces = nullptr;
  int32_t remainStep = 0;
};

class MsgShuffle final : public MsgOfType<Msg_Shuffle> {
 public:
  void init(const std::vector<Pieces*>* shuffleList, bool useItem) {
    this->shuffleList = shuffleList;
    this->useItem = useItem;
  }
  void Reset() override { shuffleList = nullptr; }

  const std::vector<Pieces*>* shuffleList = nullptr;
  bool useItem = false;
};

class MsgScoreUpdate final : public MsgOfType<Msg_ScoreUpdate> {
 public:
  void init(int32_t currentScore, const std::vector<RecordScore>* recordList) {
    this->currentScore = currentScore;
    this->recordList = recordList;
  }
  void Reset() override { recordList = nullptr; }

  int32_t currentScore = 0;
  const std::vector<RecordScore>* recordList = nullptr;
};

class MsgMissionUpdate final : public MsgOfType<Msg_MissionUpdate> {
 public:
  // Both levels are borrowed: the vector and the records its elements point to must outlive the
  // handling.
  void init(const std::vector<RecordMission*>* recordList) { this->recordList = recordList; }
  void Reset() override { recordList = nullptr; }

  const std::vector<RecordMission*>* recordList = nullptr;
};

// The statistics gathered during a tick, in the order they were first counted.
using MsgStatisticList = std::vector<std::pair<StatisticTypeEnum, int32_t>>;

class MsgStatisticUpdate final : public MsgOfType<Msg_StatisticUpdate> {
 public:
  void init(const MsgStatisticList* statisticList) { this->statisticList = statisticList; }
  void Reset() override { statisticList = nullptr; }

  const MsgStatisticList* statisticList = nullptr;
};

class MsgSwapTipsInfo final : public MsgOfType<Msg_SwapTipsInfo> {
 public:
  void init(MatchSwap* matchSwap, MatchChain* matchChain) {
    this->matchSwap = matchSwap;
    this->matchChain = matchChain;
  }
  void Reset() override {
    matchSwap = nullptr;
    matchChain = nullptr;
  }

  MatchSwap* matchSwap = nullptr;
  MatchChain* matchChain = nullptr;
};

class MsgMoveLineTipsInfo final : public MsgOfType<Msg_MoveLineTipsInfo> {
 public:
  void init(MatchTile* matchTile, ItemBase* pieces) {
    this->matchTile = matchTile;
    // The parameter called pieces ends up in movableItem, which is the field receivers read.
    movableItem = pieces;
  }
  void Reset() override {
    matchTile = nullptr;
    movableItem = nullptr;
  }

  MatchTile* matchTile = nullptr;
  ItemBase* movableItem = nullptr;
};

class MsgEncourageMatchCombo final : public MsgOfType<Msg_EncourageMatchCombo> {
 public:
  // The combo count is stored in maxBonus unchanged; no bonus is computed from it here.
  void init(int32_t comboNum) { maxBonus = comboNum; }

  int32_t maxBonus = 0;
};

class MsgGameStateChange final : public MsgOfType<Msg_GameStateChange> {
 public:
  void init(GameState lastState, GameState nowState) {
    this->lastState = lastState;
    this->nowState = nowState;
  }

  GameState lastState = GameState_None;
  GameState nowState = GameState_None;
};

class MsgGameOver final : public MsgOfType<Msg_GameOver> {
 public:
  using EffectList = std::vector<std::pair<PiecesEffectType, bool>>;

  // Five int32_t values stand in a row, so the compiler accepts them in the wrong order without
  // complaint. Check a call against this order: stars, score, used steps, steps remaining at
  // mission completion, one-star score.
  void init(bool victory, int32_t getStar, int32_t finalScore, int32_t useStep,
            int32_t remainStepCompleteMission, int32_t notGetOneStarScore,
            const EffectList* remainEffectTypeList) {
    this->victory = victory;
    this->getStar = getStar;
    this->finalScore = finalScore;
    this->useStep = useStep;
    this->remainStepCompleteMission = remainStepCompleteMission;
    this->notGetOneStarScore = notGetOneStarScore;
    // Receivers must test this pointer before reading the list, since null is a normal value here
    // and differs from an empty list.
    this->remainEffectTypeList = remainEffectTypeList;
  }

  bool victory = false;
  int32_t getStar = 0;
  int32_t finalScore = 0;
  int32_t useStep = 0;
  int32_t remainStepCompleteMission = 0;
  int32_t notGetOneStarScore = 0;
  // Null when the end-of-level show was not skipped.
  const EffectList* remainEffectTypeList = nullptr;
};

class MsgPiecesSwapBeObstruct final : public MsgOfType<Msg_PiecesSwapBeObstruct> {
 public:
  void init(ItemBase* targetPieces, CoordinateInt moveDirection) {
    this->targetPieces = targetPieces;
    this->moveDirection = moveDirection;
  }
  void Reset() override { targetPieces = nullptr; }

  ItemBase* targetPieces = nullptr;
  CoordinateInt moveDirection{};
};

class MsgStepConsume final : public MsgOfType<Msg_StepConsume> {
 public:
  // The order is this consumption, the running total, then what is left, as in (1, 6, 19).
  void init(int32_t consumeStep, int32_t totalConsumeStep, int32_t remainStep) {
    this->consumeStep = consumeStep;
    this->totalConsumeStep = totalConsumeStep;
    this->remainStep = remainStep;
  }

  int32_t consumeStep = 0;
  int32_t totalConsumeStep = 0;
  int32_t remainStep = 0;
};

class MsgChessboardFocusChange final : public MsgOfType<Msg_ChessboardFocusChange> {
 public:
  // Also sets moveDuration to 0; the poster sets it for boards with wall sub-zones.
  void init(int32_t nextColumn, int32_t nextRow, int32_t focusIndex) {
    this->nextColumn = nextColumn;
    this->nextRow = nextRow;
    this->focusIndex = focusIndex;
    // Clears the duration left by an earlier focus change, so a poster that needs one must set it
    // after the build.
    moveDuration = 0.0f;
  }

  int32_t nextColumn = 0;
  int32_t nextRow = 0;
  int32_t focusIndex = 0;
  float moveDuration = 0.0f;
};

class MsgTransmitStart final : public MsgOfType<Msg_TransmitStart> {
 public:
  void init(ItemTransmit* itemTransmitIn, ItemTransmit* itemTransmitOut) {
    this->itemTransmitIn = itemTransmitIn;
    this->itemTransmitOut = itemTransmitOut;
  }
  void Reset() override {
    itemTransmitIn = nullptr;
    itemTransmitOut = nullptr;
  }

  ItemTransmit* itemTransmitIn = nullptr;
  ItemTransmit* itemTransmitOut = nullptr;
};

class MsgProfitItemTakeEffect final : public MsgOfType<Msg_ProfitItemTakeEffect> {
 public:
  // The name is copied into the message's own text, whose buffer is kept from post to post.
  void init(bool doubleFishEnable, int32_t addStepNum, std::string_view putInfoName,
            const std::vector<Pieces*>* targetPiecesList) {
    this->doubleFishEnable = doubleFishEnable;
    this->addStepNum = addStepNum;
    // The copy lets the caller's text go away once init returns. The list stored next is only
    // borrowed and has to live longer.
    this->putInfoName.assign(putInfoName);
    this->targetPiecesList = targetPiecesList;
  }

  bool doubleFishEnable = false;
  int32_t addStepNum = 0;
  std::string putInfoName;
  const std::vector<Pieces*>* targetPiecesList = nullptr;
};

}  // namespace MatchThree
