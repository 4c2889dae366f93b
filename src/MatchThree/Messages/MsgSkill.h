/*
 * Defines the messages that report what a level skill did to the board and how far its charge has
 * come. Results travel as pointers to the poster's lists, so they are readable only while those
 * lists live. Lists keep the concrete item class, since a vector of ItemVine pointers cannot be
 * passed as a vector of ItemBase pointers. The classes follow one cycle: init stores the result,
 * listeners read the fields, and Reset drops what was borrowed.
 */
#pragma once

// Messages of the level skills. Type 87 is a number only. Every result class but MsgRestoreFreezeEgg has a
// success flag that is true from construction and that no build writes; Reset empties the lists only.

#include <vector>

#include "MatchThree/Messages/MsgBase.h"
#include "MatchThree/Messages/MsgPayload.h"

namespace MatchThree {

// One swap made by a skill.
struct SwapPiecesInfo {
  // Both pieces are recorded by identifier and cell, with no pointers, so a copied record does not
  // depend on the piece objects staying alive.
  uint64_t piecesAID = 0;
  uint64_t piecesBID = 0;
  CoordinateInt piecesAPos{};
  CoordinateInt piecesBPos{};
};

// MsgPayload.h only declares ItemVine, so a listener must include its full definition before it
// can use an entry's members or convert it to ItemBase.
class MsgSkillVineHandle final : public MsgOfType<Msg_SkillVineHandle> {
 public:
  void init(const std::vector<ItemVine*>* createdVineList) { this->createdVineList = createdVineList; }
  void Reset() override { createdVineList = nullptr; }

  const std::vector<ItemVine*>* createdVineList = nullptr;
  bool success = true;
};

class MsgSkillSnowUpgrade final : public MsgOfType<Msg_SkillSnowUpgradeHandle> {
 public:
  // The two lists are independent pointers of different types; nothing here checks that they have
  // matching lengths or pairs their entries by index.
  void init(const std::vector<ItemSnowCake*>* upgradeSnowList, const std::vector<Pieces*>* deletePiecesList) {
    this->upgradeSnowList = upgradeSnowList;
    this->deletePiecesList = deletePiecesList;
  }
  void Reset() override {
    upgradeSnowList = nullptr;
    deletePiecesList = nullptr;
  }

  bool success = true;
  const std::vector<ItemSnowCake*>* upgradeSnowList = nullptr;
  const std::vector<Pieces*>* deletePiecesList = nullptr;
};

// Reports created items together with the pieces deleted for the same result, so a listener can
// handle both within one delivery.
class MsgSkillChocolateCreate final : public MsgOfType<Msg_SkillChocolateCreateHandle> {
 public:
  void init(const std::vector<ItemChocolate*>* createdChocoalteList,
            const std::vector<Pieces*>* deletePiecesList) {
    this->createdChocoalteList = createdChocoalteList;
    this->deletePiecesList = deletePiecesList;
  }
  void Reset() override {
    createdChocoalteList = nullptr;
    deletePiecesList = nullptr;
  }

  bool success = true;
  const std::vector<ItemChocolate*>* createdChocoalteList = nullptr;
  const std::vector<Pieces*>* deletePiecesList = nullptr;
};

class MsgSkillColourStoneCreate final : public MsgOfType<Msg_SkillColourStoneCreatedHandle> {
 public:
  void init(const std::vector<ItemColourStone*>* createdColourStoneList,
            const std::vector<Pieces*>* deletePiecesList) {
    this->createdColourStoneList = createdColourStoneList;
    this->deletePiecesList = deletePiecesList;
  }
  // Both lists must be dropped together, or a cleared message would still point at one of the
  // poster's vectors.
  void Reset() override {
    createdColourStoneList = nullptr;
    deletePiecesList = nullptr;
  }

  bool success = true;
  const std::vector<ItemColourStone*>* createdColourStoneList = nullptr;
  const std::vector<Pieces*>* deletePiecesList = nullptr;
};

class MsgSkillMushroomUpgrade final : public MsgOfType<Msg_SkillMushroomUpgradeHandle> {
 public:
  void init(const std::vector<ItemMushroom*>* mushroomUpgradeList) {
    // The parameter and the field have different names here, so this-> is not needed to tell them
    // apart.
    upgradeMushroomList = mushroomUpgradeList;
  }
  void Reset() override { upgradeMushroomList = nullptr; }

  bool success = true;
  const std::vector<ItemMushroom*>* upgradeMushroomList = nullptr;
};

class MsgSkillHardStoneUpgrade final : public MsgOfType<Msg_SkillHardStoneUpgradeHandle> {
 public:
  void init(const std::vector<ItemHardStone*>* hardStoneUpgradeList) {
    upgradeHardStoneList = hardStoneUpgradeList;
  }
  void Reset() override { upgradeHardStoneList = nullptr; }

  bool success = true;
  const std::vector<ItemHardStone*>* upgradeHardStoneList = nullptr;
};

// Holds SwapPiecesInfo values, not pointers, so copying the vector is enough to keep the swaps
// after the delivery.
class MsgSkillCollectionSwap final : public MsgOfType<Msg_SkillCollectionSwap> {
 public:
  void init(const std::vector<SwapPiecesInfo>* swapPiecesInfoList) {
    this->swapPiecesInfoList = swapPiecesInfoList;
  }
  void Reset() override { swapPiecesInfoList = nullptr; }

  bool success = true;
  const std::vector<SwapPiecesInfo>* swapPiecesInfoList = nullptr;
};

class MsgSkillIceBrickUpgrade final : public MsgOfType<Msg_SkillIceBrickUpgradeHandle> {
 public:
  void init(const std::vector<ItemIceBrick*>* upgradeIceBrickList) {
    this->upgradeIceBrickList = upgradeIceBrickList;
  }
  void Reset() override { upgradeIceBrickList = nullptr; }

  bool success = true;
  const std::vector<ItemIceBrick*>* upgradeIceBrickList = nullptr;
};

class MsgSkillHoneyUpgrade final : public MsgOfType<Msg_SkillHoneyUpgradeHandle> {
 public:
  void init(const std::vector<ItemHoney*>* upgradeHoneyList) { this->upgradeHoneyList = upgradeHoneyList; }
  void Reset() override { upgradeHoneyList = nullptr; }

  bool success = true;
  const std::vector<ItemHoney*>* upgradeHoneyList = nullptr;
};

class MsgSkillStealPieces final : public MsgOfType<Msg_SkillStealPieces> {
 public:
  // Takes Pieces, not items, so listeners for the other upgrade skills cannot read this list in
  // the same way.
  void init(const std::vector<Pieces*>* stealPiecesList) { this->stealPiecesList = stealPiecesList; }
  void Reset() override { stealPiecesList = nullptr; }

  bool success = true;
  const std::vector<Pieces*>* stealPiecesList = nullptr;
};

class MsgSkillRepairFence final : public MsgOfType<Msg_SkillRepairFence> {
 public:
  void init(const std::vector<ItemFence*>* repairFenceList) { repairedFenceList = repairFenceList; }
  void Reset() override { repairedFenceList = nullptr; }

  bool success = true;
  const std::vector<ItemFence*>* repairedFenceList = nullptr;
};

class MsgSkillFreezeEgg final : public MsgOfType<Msg_SkillFreezeEgg> {
 public:
  void init(const std::vector<ItemEgg*>* freezeEggList) { this->freezeEggList = freezeEggList; }
  void Reset() override { freezeEggList = nullptr; }

  bool success = true;
  const std::vector<ItemEgg*>* freezeEggList = nullptr;
};

// The counterpart of MsgSkillFreezeEgg, with the same kind of list under its own dispatch type; a
// listener that reacts to the freeze needs this one to undo it.
class MsgRestoreFreezeEgg final : public MsgOfType<Msg_RestoreFreezeEgg> {
 public:
  void init(const std::vector<ItemEgg*>* restoreEggList) { this->restoreEggList = restoreEggList; }
  void Reset() override { restoreEggList = nullptr; }

  const std::vector<ItemEgg*>* restoreEggList = nullptr;
};

class MsgSkillLampUpgrade final : public MsgOfType<Msg_SkillLampUpgradeHandle> {
 public:
  void init(const std::vector<ItemLamp*>* upgradeLampList) { this->upgradeLampList = upgradeLampList; }
  void Reset() override { upgradeLampList = nullptr; }

  bool success = true;
  const std::vector<ItemLamp*>* upgradeLampList = nullptr;
};

class MsgSkillJamWipeOff final : public MsgOfType<Msg_SkillJamWipeOffHandle> {
 public:
  // The centre is copied while the list is only pointed to, which is why the centre can still be
  // read after Reset.
  void init(const std::vector<ItemJam*>* jamWipeOffList, MatchVec2 centerPos) {
    this->jamWipeOffList = jamWipeOffList;
    this->centerPos = centerPos;
  }
  // The centre stays after the post.
  void Reset() override { jamWipeOffList = nullptr; }

  bool success = true;
  const std::vector<ItemJam*>* jamWipeOffList = nullptr;
  MatchVec2 centerPos{};  // board units
};

// Pieces a skill turned into special pieces of one kind.
template <MsgDispatchType Type>
class MsgSkillCreateEffect : public MsgOfType<Type> {
 public:
  // Stores the list under the name changeToEffectPiecesList. The kind of special piece is not in
  // the payload; the dispatch type of the derived class gives it.
  void init(const std::vector<Pieces*>* createEffectList) { changeToEffectPiecesList = createEffectList; }
  void Reset() override { changeToEffectPiecesList = nullptr; }

  bool success = true;
  const std::vector<Pieces*>* changeToEffectPiecesList = nullptr;
};

// Five classes share one template, so a change to MsgSkillCreateEffect affects all of them at
// once.
class MsgSkillCreateHorVerEffect final : public MsgSkillCreateEffect<Msg_SkillCreateHorVerEffect> {};
class MsgSkillCreateBombEffect final : public MsgSkillCreateEffect<Msg_SkillCreateBombEffect> {};
class MsgSkillCreateColorEffect final : public MsgSkillCreateEffect<Msg_SkillCreateColorEffect> {};
class MsgSkillCreateBombLineEffect final : public MsgSkillCreateEffect<Msg_SkillCreateBombLineEffect> {};
class MsgSkillCreateFishEffect final : public MsgSkillCreateEffect<Msg_SkillCreateFishEffect> {};

class MsgUpdateSkillProgress final : public MsgOfType<Msg_UpdateSkillProgress> {
 public:
  void init(float progress) { this->progress = progress; }
  // Puts the progress back to 0, so a listener that wants the last charge must store it during
  // delivery; a later read gives 0.0.
  void Reset() override { progress = 0.0f; }

  float progress = 0.0f;           // the highest charge among the skill handlers
  int32_t collectPiecesCount = 0;  // never filled
};

}  // namespace MatchThree
