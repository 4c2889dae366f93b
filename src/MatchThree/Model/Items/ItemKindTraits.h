#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree {

// When one of an item's rule hooks says yes.
enum class HitWhen : uint8_t {
  Never,
  Always,
  LevelAbove0,      // ItemLevel() > 0
  LevelAbove1,      // ItemLevel() > 1
  LevelBelow2,      // ItemLevel() < 2
  Idle,             // isMatchStateNone()
  IdleLevelAbove0,  // both of the above
};

// What one item kind answers without code of its own: its element and layer, the rule hooks, its
// removal and recover times and its score. Times and scores point at the rules configuration so they
// read the values in force. A kind whose rule depends on its own state overrides the hook in code.
struct ItemKindTraits {
  ItemTypeEnum itemType = ItemType_None;
  MyElement element = Ele_None;
  OrderTypeEnum layer = OrderType_None;
  HitWhen effect = HitWhen::Never;       // itemNeedEffectMatch
  HitWhen piecesRound = HitWhen::Never;  // itemNeedPiecesRoundMatch
  HitWhen effectRound = HitWhen::Never;  // itemNeedEffectRoundMatch
  bool effectRoundColourOnly = true;     // the side effect must be of MatchType_Color
  bool breakJam = false;                 // getBreakJamSpread
  HitWhen fishFirst = HitWhen::Never;    // isFishFirstMatchTarget
  const float* processTime = nullptr;    // null: 0
  const float* recoverTime = nullptr;    // null: 0
  bool recoverZeroInModel2 = true;       // recover is 0 while Cof_MatchModel is 2
  const int32_t* score = nullptr;        // null: fixedScore
  int32_t fixedScore = 0;

  static bool holds(HitWhen when, const ItemBase& item);
  bool effectHit(const ItemBase& item) const { return holds(effect, item); }
  bool piecesRoundHit(const ItemBase& item) const { return holds(piecesRound, item); }
  bool effectRoundHit(const ItemBase& item, const MatchRoundInfoDef& round) const;
  float matchProcessTime() const;
  float matchRecoverTime() const;
  int32_t baseScore() const;

  // The row of a kind, or null when no linked family files one.
  static const ItemKindTraits* find(ItemTypeEnum itemType);
  static const ItemKindTraits* findByElement(MyElement element);
  // The row of a kind; std::logic_error when there is none (a kind built without its row).
  static const ItemKindTraits& of(ItemTypeEnum itemType);
  // Every filed row, in filing order.
  static std::span<const ItemKindTraits* const> allRows();
};

// Files one family's rows into the lookup. Each family defines one at namespace scope in the source
// file that holds its rows, next to a function its item classes call (so the file is always linked):
//   const ItemKindTraits& itemTraitsFamilyN(ItemTypeEnum);
class ItemKindTraitsFamily {
 public:
  explicit ItemKindTraitsFamily(std::span<const ItemKindTraits> rows);
};

// An item whose element, layer, item type, score and rule hooks come from its kind's row.
template <class Base>
class ItemWithTraits : public Base {
 public:
  template <class... Args>
  explicit ItemWithTraits(const ItemKindTraits& traits, Args&&... baseArgs)
      : Base(std::forward<Args>(baseArgs)...), kindTraits(&traits) {
    this->ItemType = traits.itemType;
    this->setElementType(traits.element);
    this->setOrderType(traits.layer);
    this->MatchBaseScore = traits.baseScore();
  }

  const ItemKindTraits& traits() const { return *kindTraits; }

  bool itemNeedEffectMatch(MatchTypeEnum matchType) override {
    (void)matchType;
    return kindTraits->effectHit(*this);
  }
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override {
    (void)matchType;
    return kindTraits->piecesRoundHit(*this);
  }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override {
    return kindTraits->effectRoundHit(*this, matchRoundInfo);
  }
  bool getBreakJamSpread() const override { return kindTraits->breakJam; }
  bool isFishFirstMatchTarget() const override { return ItemKindTraits::holds(kindTraits->fishFirst, *this); }
  float itemMatchProcessTime() const override { return kindTraits->matchProcessTime(); }
  float itemMatchRecoverTime() const override { return kindTraits->matchRecoverTime(); }

 private:
  const ItemKindTraits* kindTraits;
};

}  // namespace MatchThree
