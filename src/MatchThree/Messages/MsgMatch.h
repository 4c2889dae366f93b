/*
 * Defines the payloads that tell listeners about matches, flying fish, colour effects and
 * combinations of special pieces. Each class binds one dispatch type through MsgOfType, takes its
 * main values through init and exposes them as public fields. Lists and board objects are held as
 * plain pointers, so the message owns none of them and they must outlive the delivery. Reset drops
 * borrowed pointers, but many plain values survive it. A reused message therefore needs init again
 * before each post, followed by whatever fields init leaves to the poster.
 */
#pragma once

// Messages of matches and special effects. Types 37, 103 and 104 are numbers only.

#include <vector>

#include "MatchThree/Messages/MsgBase.h"
#include "MatchThree/Messages/MsgPayload.h"

namespace MatchThree {

// Points at the poster's list instead of copying it, so a listener that needs the chains later
// must copy them while the message is being delivered.
class MsgNormalMatchChain final : public MsgOfType<Msg_NormalMatchChain> {
 public:
  void init(const std::vector<MatchChain*>* piecesList) { normalMatchList = piecesList; }
  void Reset() override { normalMatchList = nullptr; }

  // Null until the first init and again after Reset, so it must not be dereferenced outside a
  // delivery.
  const std::vector<MatchChain*>* normalMatchList = nullptr;
};

class MsgPiecesMatch final : public MsgOfType<Msg_PiecesMatch> {
 public:
  // The parameters have the same names as the fields, so this-> is needed here; without it each
  // parameter would be assigned to itself and the message would stay unchanged.
  void init(Pieces* matchedPieces, MatchTypeEnum matchType) {
    this->matchedPieces = matchedPieces;
    this->matchType = matchType;
  }
  // Puts both fields back to their construction values, so a match type from an earlier post
  // cannot be read from a cleared message.
  void Reset() override {
    matchedPieces = nullptr;
    matchType = MatchType_None;
  }

  Pieces* matchedPieces = nullptr;
  MatchTypeEnum matchType = MatchType_None;
};

class MsgFishStartFly final : public MsgOfType<Msg_FishStartFly> {
 public:
  // The two lists are stored independently. A poster without round-match cells passes null for the
  // second, and listeners must test it before use.
  void init(const std::vector<FishFlyInfo>* fishList,
            const std::vector<CoordinateInt>* fishRoundMatchPosList) {
    this->fishList = fishList;
    this->fishRoundMatchPosList = fishRoundMatchPosList;
  }
  void Reset() override {
    fishList = nullptr;
    fishRoundMatchPosList = nullptr;
  }

  // The elements are values inside the poster's vector, so a pointer or reference to one of them
  // becomes invalid if that vector grows.
  const std::vector<FishFlyInfo>* fishList = nullptr;
  const std::vector<CoordinateInt>* fishRoundMatchPosList = nullptr;  // null unless a fish-round effect
};

// One flying fish, copied into the message; kept after the post.
template <MsgDispatchType Type>
class MsgFishFlyState : public MsgOfType<Type> {
 public:
  // Assigns by value, so the caller may pass a temporary or change its own record afterwards
  // without affecting the message.
  void init(const FishFlyInfo& fishFlyInfo) { this->fishFlyInfo = fishFlyInfo; }

  FishFlyInfo fishFlyInfo{};
};

// The three classes differ only in dispatch type. Each instantiation of the template is a separate
// base, so they cannot be handled through one common MsgFishFlyState pointer.
class MsgFishChangeGoal final : public MsgFishFlyState<Msg_FishChangeGoal> {};
class MsgFishGoalChangePos final : public MsgFishFlyState<Msg_FishGoalChangePos> {};
class MsgFishExplode final : public MsgFishFlyState<Msg_FishExplode> {};

// The two arm ids are separate from init: after init(4, 2) on a fresh message the centre is column
// 4, row 2 and both ids are still 0 until the poster assigns them.
class MsgHorizontalMatch final : public MsgOfType<Msg_HorizontalMatch> {
 public:
  // The arm ids are set by the poster.
  void init(int32_t centerColumn, int32_t centerRow) {
    this->centerColumn = centerColumn;
    this->centerRow = centerRow;
  }
  // Clears the arm ids too, because init never touches them and they would otherwise carry over
  // into the next post. A cleared centre looks the same as one set by init(0, 0), so it cannot
  // serve as a "no cell" mark.
  void Reset() override {
    centerColumn = centerRow = 0;
    left_id = right_id = 0;
  }

  int32_t centerColumn = 0;
  int32_t centerRow = 0;
  uint64_t left_id = 0;
  uint64_t right_id = 0;
};

// Works like MsgHorizontalMatch, with a top and a bottom arm in place of left and right.
class MsgVerticalMatch final : public MsgOfType<Msg_VerticalMatch> {
 public:
  // The arm ids are set by the poster.
  void init(int32_t centerColumn, int32_t centerRow) {
    this->centerColumn = centerColumn;
    this->centerRow = centerRow;
  }
  // Resets the ids along with the centre for the same reason as in MsgHorizontalMatch: init would
  // not overwrite old ones.
  void Reset() override {
    centerColumn = centerRow = 0;
    top_id = bottom_id = 0;
  }

  int32_t centerColumn = 0;
  int32_t centerRow = 0;
  uint64_t top_id = 0;
  uint64_t bottom_id = 0;
};

// Has no arm ids, so init alone fills the message completely.
class MsgBombMatch final : public MsgOfType<Msg_BombMatch> {
 public:
  void init(int32_t centerColumn, int32_t centerRow) {
    this->centerColumn = centerColumn;
    this->centerRow = centerRow;
  }
  void Reset() override { centerColumn = centerRow = 0; }

  int32_t centerColumn = 0;
  int32_t centerRow = 0;
};

class MsgColorMatch final : public MsgOfType<Msg_ColorMatch> {
 public:
  // targetPiecesType is set by the poster on every post.
  void init(Pieces* colorPieces, const std::vector<RecordColorMatch>* willMatchRecordList) {
    this->colorPieces = colorPieces;
    this->willMatchRecordList = willMatchRecordList;
  }
  // Leaves targetPiecesType as it was, and init does not write it either. If a poster skipped it,
  // listeners would read the type from the previous post.
  void Reset() override {
    colorPieces = nullptr;
    willMatchRecordList = nullptr;
  }

  Pieces* colorPieces = nullptr;
  PiecesType targetPiecesType = PiecesType_None;
  const std::vector<RecordColorMatch>* willMatchRecordList = nullptr;
};

// The poster must set colorPiecesID and isTheLastOne after init, not before: with the id set to 7
// and init called next, listeners would read 0.
class MsgColorMatchInProcess final : public MsgOfType<Msg_ColorMatchInProcess> {
 public:
  // Also clears colorPiecesID and isTheLastOne; the poster sets them.
  void init(Pieces* pieces, bool beCovered) {
    this->pieces = pieces;
    this->beCovered = beCovered;
    colorPiecesID = 0;
    // Without this line a reused message would still say "last one" after the final piece of an
    // earlier effect.
    isTheLastOne = false;
  }
  // Only the borrowed pointer needs dropping, since init rewrites the other three fields on each
  // use.
  void Reset() override { pieces = nullptr; }

  Pieces* pieces = nullptr;
  bool beCovered = false;
  uint64_t colorPiecesID = 0;
  bool isTheLastOne = false;
};

// The identifiers of the pieces a colour effect struck; Reset empties the list.
template <MsgDispatchType Type>
class MsgColorTargetIds : public MsgOfType<Type> {
 public:
  // Pieces are named by identifier here, so a listener can look them up or compare them without
  // dereferencing a piece.
  void init(uint64_t colorPiecesID, const std::vector<uint64_t>* targetPiecesIDList) {
    this->colorPiecesID = colorPiecesID;
    this->targetPiecesIDList = targetPiecesIDList;
  }
  // Drops the borrowed list only; colorPiecesID keeps its value until the next init.
  void Reset() override { targetPiecesIDList = nullptr; }

  uint64_t colorPiecesID = 0;
  const std::vector<uint64_t>* targetPiecesIDList = nullptr;
};

// Adds nothing to the template. MsgColorMatchOver carries the same payload under another dispatch
// type, so the type alone tells the two apart.
class MsgColorMatchEnd final : public MsgColorTargetIds<Msg_ColorMatchEnd> {};

class MsgColorMatchLaunch final : public MsgOfType<Msg_ColorMatchLaunch> {
 public:
  void init(Pieces* colorPieces) { this->colorPieces = colorPieces; }
  void Reset() override { colorPieces = nullptr; }

  Pieces* colorPieces = nullptr;
};

// The next target of a staged colour effect; Reset empties the piece.
template <MsgDispatchType Type>
class MsgColorJoinEmit : public MsgOfType<Type> {
 public:
  // The identifier is stored by value and survives Reset, while the piece pointer does not.
  void init(uint64_t colorPiecesID, Pieces* pieces) {
    this->pieces = pieces;
    this->colorPiecesID = colorPiecesID;
  }
  void Reset() override { pieces = nullptr; }

  Pieces* pieces = nullptr;
  uint64_t colorPiecesID = 0;
};

class MsgColorMatchJoinEmit final : public MsgColorJoinEmit<Msg_ColorMatchJoinEmit> {};

// Carries the fields of MsgColorJoinEmit plus beCovered, so one more value has to be passed for
// each target reached.
class MsgColorMatchJoinReach final : public MsgOfType<Msg_ColorMatchJoinReach> {
 public:
  void init(uint64_t colorPiecesID, Pieces* pieces, bool beCovered) {
    this->pieces = pieces;
    this->beCovered = beCovered;
    this->colorPiecesID = colorPiecesID;
  }
  // beCovered and colorPiecesID keep their last values, so they have meaning only together with a
  // non-null piece.
  void Reset() override { pieces = nullptr; }

  Pieces* pieces = nullptr;
  bool beCovered = false;
  uint64_t colorPiecesID = 0;
};

// Holds plain numbers and no borrowed pointer, so it defines no Reset of its own; both values stay
// until init replaces them.
class MsgColorMatchJoinOver final : public MsgOfType<Msg_ColorMatchJoinOver> {
 public:
  void init(uint64_t colorPiecesID, int32_t joinNum) {
    this->joinNum = joinNum;
    this->colorPiecesID = colorPiecesID;
  }

  int32_t joinNum = 0;
  uint64_t colorPiecesID = 0;
};

class MsgColorMatchOver final : public MsgColorTargetIds<Msg_ColorMatchOver> {};

// Unlike in MsgHorizontalMatch and MsgVerticalMatch, the arm ids here are cleared by neither init
// nor Reset. The poster must write all four on each post of a reused message, including any that
// should be 0.
class MsgLineWithLineMatch final : public MsgOfType<Msg_LineWithLineMatch> {
 public:
  // The four arm ids are set by the poster.
  void init(Pieces* piecesA, Pieces* piecesB, int32_t centerColumn, int32_t centerRow) {
    this->piecesA = piecesA;
    this->piecesB = piecesB;
    this->centerColumn = centerColumn;
    this->centerRow = centerRow;
  }
  // Only the two piece pointers are dropped; the centre stays until init writes it again.
  void Reset() override { piecesA = piecesB = nullptr; }

  Pieces* piecesA = nullptr;
  Pieces* piecesB = nullptr;
  int32_t centerColumn = 0;
  int32_t centerRow = 0;
  uint64_t left_id = 0;
  uint64_t right_id = 0;
  uint64_t top_id = 0;
  uint64_t bottom_id = 0;
};

// Posted with the same two pieces at different steps, so a listener must check matchStep before
// acting, or it would react to both.
class MsgFishWithLineMatch final : public MsgOfType<Msg_FishWithLineMatch> {
 public:
  void init(Pieces* fishPieces, Pieces* linePieces, int32_t matchStep) {
    this->fishPieces = fishPieces;
    this->linePieces = linePieces;
    this->matchStep = matchStep;
  }
  // matchStep is not cleared, so a null piece, not a step of 0, marks a message that has been
  // reset.
  void Reset() override { fishPieces = linePieces = nullptr; }

  Pieces* fishPieces = nullptr;
  Pieces* linePieces = nullptr;
  int32_t matchStep = 0;  // 1 when the swap starts the combination, 2 when it fires
};

class MsgFishWithFishMatch final : public MsgOfType<Msg_FishWithFishMatch> {
 public:
  // Both pieces have the same type, so swapped arguments compile without complaint; keep the order
  // the same wherever the message is posted.
  void init(Pieces* fishPiecesA, Pieces* fishPiecesB, int32_t matchStep) {
    this->fishPiecesA = fishPiecesA;
    this->fishPiecesB = fishPiecesB;
    this->matchStep = matchStep;
  }
  void Reset() override { fishPiecesA = fishPiecesB = nullptr; }

  Pieces* fishPiecesA = nullptr;
  Pieces* fishPiecesB = nullptr;
  int32_t matchStep = 0;
};

class MsgFishWithBombMatch final : public MsgOfType<Msg_FishWithBombMatch> {
 public:
  // Stores the fish first and the bomb second. Both parameters are Pieces pointers, so the
  // compiler cannot catch a mix-up.
  void init(Pieces* fishPieces, Pieces* bombPieces, int32_t matchStep) {
    this->fishPieces = fishPieces;
    this->bombPieces = bombPieces;
    this->matchStep = matchStep;
  }
  void Reset() override { fishPieces = bombPieces = nullptr; }

  Pieces* fishPieces = nullptr;
  Pieces* bombPieces = nullptr;
  int32_t matchStep = 0;
};

// init takes the centre piece but does not derive the centre cell from it. On a reused message
// centerColumn, centerRow and the twelve ids still hold the previous post's values until the
// poster overwrites them.
class MsgBombWithLineMatch final : public MsgOfType<Msg_BombWithLineMatch> {
 public:
  // The centre cell and the twelve arm ids (three parallel lines each way) are set by the poster.
  void init(Pieces* bombPieces, Pieces* linePieces, Pieces* centerPieces) {
    this->bombPieces = bombPieces;
    this->linePieces = linePieces;
    this->centerPieces = centerPieces;
  }
  // Clears the pointers only, so the cell and arm ids must not be taken as a sign that the message
  // is filled.
  void Reset() override { bombPieces = linePieces = centerPieces = nullptr; }

  Pieces* bombPieces = nullptr;
  Pieces* linePieces = nullptr;
  Pieces* centerPieces = nullptr;
  int32_t centerColumn = 0;
  int32_t centerRow = 0;
  uint64_t left_1_id = 0;
  uint64_t left_2_id = 0;
  uint64_t left_3_id = 0;
  uint64_t right_1_id = 0;
  uint64_t right_2_id = 0;
  uint64_t right_3_id = 0;
  uint64_t top_1_id = 0;
  uint64_t top_2_id = 0;
  uint64_t top_3_id = 0;
  uint64_t bottom_1_id = 0;
  uint64_t bottom_2_id = 0;
  uint64_t bottom_3_id = 0;
};

class MsgBombWithBombMatch final : public MsgOfType<Msg_BombWithBombMatch> {
 public:
  // The centre is passed separately instead of being read from piecesA, so the caller has to keep
  // the two in agreement.
  void init(Pieces* piecesA, Pieces* piecesB, int32_t centerColumn, int32_t centerRow) {
    this->piecesA = piecesA;
    this->piecesB = piecesB;
    this->centerColumn = centerColumn;
    this->centerRow = centerRow;
  }
  void Reset() override { piecesA = piecesB = nullptr; }

  Pieces* piecesA = nullptr;
  Pieces* piecesB = nullptr;
  int32_t centerColumn = 0;  // the cell of piecesA
  int32_t centerRow = 0;
  std::vector<CoordinateInt> bombMatchList;  // never filled
};

// targetPiecesType lies outside both init and Reset, so it has to be assigned on each post to
// avoid repeating the last one.
class MsgColorWithNormalEffectMatch final : public MsgOfType<Msg_ColorWithNormalEffectMatch> {
 public:
  // targetPiecesType is set by the poster.
  void init(Pieces* colorPieces, Pieces* effectPieces, const std::vector<Pieces*>* piecesRecordList) {
    this->colorPieces = colorPieces;
    this->effectPieces = effectPieces;
    this->piecesRecordList = piecesRecordList;
  }
  void Reset() override {
    colorPieces = effectPieces = nullptr;
    piecesRecordList = nullptr;
  }

  Pieces* colorPieces = nullptr;
  Pieces* effectPieces = nullptr;
  PiecesType targetPiecesType = PiecesType_None;
  // Holds pointers to pieces, so copying the vector keeps the list but does not extend the life of
  // the pieces in it.
  const std::vector<Pieces*>* piecesRecordList = nullptr;
};

// Follows the same order as MsgColorMatchInProcess: init first, then colorPiecesID and
// isTheLastOne, because init sets them back to 0 and false.
class MsgColorWithNormalEffectMatchInProcess final
    : public MsgOfType<Msg_ColorWithNormalEffectMatchInProcess> {
 public:
  // Also clears colorPiecesID and isTheLastOne; the poster sets them.
  void init(Pieces* pieces, bool willAutoMatch) {
    this->pieces = pieces;
    this->willAutoMatch = willAutoMatch;
    colorPiecesID = 0;
    isTheLastOne = false;
  }
  void Reset() override { pieces = nullptr; }

  Pieces* pieces = nullptr;
  bool willAutoMatch = false;
  uint64_t colorPiecesID = 0;
  bool isTheLastOne = false;
};

// Both pieces are borrowed, and Reset nulls them together, so a listener never finds only one of
// them cleared by it.
class MsgColorWithEffectMatchLaunch final : public MsgOfType<Msg_ColorWithEffectMatchLaunch> {
 public:
  void init(Pieces* colorPieces, Pieces* effectPieces) {
    this->colorPieces = colorPieces;
    this->effectPieces = effectPieces;
  }
  void Reset() override { colorPieces = effectPieces = nullptr; }

  Pieces* colorPieces = nullptr;
  Pieces* effectPieces = nullptr;
};

class MsgColorWithEffectMatchJoinEmit final : public MsgColorJoinEmit<Msg_ColorWithEffectMatchJoinEmit> {};

// Mirrors MsgColorMatchJoinReach, but its flag is willAutoMatch instead of beCovered, so the two
// cannot share a handler that reads the flag.
class MsgColorWithEffectMatchJoinReach final : public MsgOfType<Msg_ColorWithEffectMatchJoinReach> {
 public:
  void init(uint64_t colorPiecesID, Pieces* pieces, bool willAutoMatch) {
    this->pieces = pieces;
    this->willAutoMatch = willAutoMatch;
    this->colorPiecesID = colorPiecesID;
  }
  void Reset() override { pieces = nullptr; }

  Pieces* pieces = nullptr;
  bool willAutoMatch = false;
  uint64_t colorPiecesID = 0;
};

class MsgColorWithEffectMatchJoinOver final : public MsgOfType<Msg_ColorWithEffectMatchJoinOver> {
 public:
  void init(uint64_t colorPiecesID, int32_t joinNum, Pieces* swapEffectPieces) {
    this->joinNum = joinNum;
    this->colorPiecesID = colorPiecesID;
    this->swapEffectPieces = swapEffectPieces;
  }
  // joinNum and colorPiecesID survive; only swapEffectPieces could be left dangling, so only it is
  // dropped.
  void Reset() override { swapEffectPieces = nullptr; }

  int32_t joinNum = 0;
  uint64_t colorPiecesID = 0;
  Pieces* swapEffectPieces = nullptr;
};

// Carries just the identifier, unlike MsgColorMatchOver, which also brings the list of struck
// pieces.
class MsgColorWithEffectMatchOver final : public MsgOfType<Msg_ColorWithEffectMatchOver> {
 public:
  void init(uint64_t colorPiecesID) { this->colorPiecesID = colorPiecesID; }

  uint64_t colorPiecesID = 0;
};

class MsgColorWithColorMatch final : public MsgOfType<Msg_ColorWithColorMatch> {
 public:
  void init(Pieces* piecesA, Pieces* piecesB, int32_t stage) {
    this->piecesA = piecesA;
    this->piecesB = piecesB;
    this->stage = stage;
  }
  // stage goes back to 0 here, whereas matchStep in the fish combinations keeps its last value.
  void Reset() override {
    piecesA = piecesB = nullptr;
    stage = 0;
  }

  Pieces* piecesA = nullptr;
  Pieces* piecesB = nullptr;
  int32_t stage = 0;
};

// The item counterpart of MsgPiecesMatch: Reset returns both the pointer and the match type to
// their construction values.
class MsgItemMatch final : public MsgOfType<Msg_ItemMatch> {
 public:
  void init(ItemBase* matchItem, MatchTypeEnum matchType) {
    this->matchItem = matchItem;
    this->matchType = matchType;
  }
  void Reset() override {
    matchItem = nullptr;
    matchType = MatchType_None;
  }

  ItemBase* matchItem = nullptr;
  MatchTypeEnum matchType = MatchType_None;
};

// A listener that works on these pieces over several frames needs its own copy of the list, as the
// pointer is nulled by Reset.
class MsgChameleonEffect final : public MsgOfType<Msg_ChameleonEffect> {
 public:
  void init(const std::vector<Pieces*>* chameleonList) { this->chameleonList = chameleonList; }
  void Reset() override { chameleonList = nullptr; }

  const std::vector<Pieces*>* chameleonList = nullptr;
};

class MsgRandomChangeToEffectPieces final : public MsgOfType<Msg_RandomChangeToEffectPieces> {
 public:
  void init(const std::vector<Pieces*>* effectPiecesList) { this->effectPiecesList = effectPiecesList; }
  void Reset() override { effectPiecesList = nullptr; }

  const std::vector<Pieces*>* effectPiecesList = nullptr;
};

// Lists items through their ItemBase base, so entries of different item classes can share one
// list.
class MsgGiftPiecesMatch final : public MsgOfType<Msg_GiftPiecesMatch> {
 public:
  void init(const std::vector<ItemBase*>* newCreateList) { this->newCreateList = newCreateList; }
  void Reset() override { newCreateList = nullptr; }

  const std::vector<ItemBase*>* newCreateList = nullptr;
};

// Cell and match type are copied values with no Reset here, so the last post stays readable until
// the next init.
class MsgMatchPosHighLight final : public MsgOfType<Msg_MatchPosHighLight> {
 public:
  void init(int32_t column, int32_t row, MatchTypeEnum matchType) {
    this->column = column;
    this->row = row;
    this->matchType = matchType;
  }

  int32_t column = 0;
  int32_t row = 0;
  MatchTypeEnum matchType = MatchType_None;
};

// Keeps no pointer to a line or piece; matchId is the only link a listener has to the match
// concerned.
class MsgLineMatchBroken final : public MsgOfType<Msg_LineMatchBroken> {
 public:
  void init(uint64_t matchId, int32_t column, int32_t row) {
    this->matchId = matchId;
    this->column = column;
    this->row = row;
  }

  uint64_t matchId = 0;
  int32_t column = 0;
  int32_t row = 0;
};

class MsgCustomMarkCollect final : public MsgOfType<Msg_CustomMarkCollect> {
 public:
  // Also clears isPiecesCombine; the poster sets it and piecesCombineTargetPos for a chain that made a
  // special.
  void init(const std::vector<Pieces*>* collectMarkPiecesList, CustomMarkCollectTypeEnum collectType) {
    this->collectType = collectType;
    this->collectMarkPiecesList = collectMarkPiecesList;
    // Without this, a message reused after a combining chain would still report true and send
    // listeners to an old piecesCombineTargetPos.
    isPiecesCombine = false;
  }
  // isPiecesCombine and the target cell are left alone, so neither should be read before the next
  // init.
  void Reset() override { collectMarkPiecesList = nullptr; }

  CustomMarkCollectTypeEnum collectType = CustomMarkCollect_None;
  const std::vector<Pieces*>* collectMarkPiecesList = nullptr;
  bool isPiecesCombine = false;
  CoordinateInt piecesCombineTargetPos{};  // meaningful only while isPiecesCombine is true
};

}  // namespace MatchThree
