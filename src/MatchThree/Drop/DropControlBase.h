#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemBase;
class ItemPiecesCreate;

// A timed refill lock on one cell.
class LockPosTime {
 public:
  LockPosTime(CoordinateInt pos, float time) : pos(pos), time(time) {}

  CoordinateInt pos;
  float time;  // seconds left
};

// Gravity and refill, shared by both drop models: what a spawner creates when its cell needs an item,
// how many more items of each rule-driven kind may still be created, and the cell questions the models
// ask before moving anything.
class DropControlBase : public BaseControl {
 public:
  // The order in which rule-driven kinds are offered to a spawner. Plain pieces are never made by rule;
  // chameleons, ice boxes and boosters are decided at the colour step; a fireworks rule is counted but
  // never offered.
  static constexpr std::array<DropElementTypeEnum, 16> RandomDropOrderList{
      DropElementType_Collect,  DropElementType_Liquorice, DropElementType_Walnut,
      DropElementType_JadeRock, DropElementType_EasterEgg, DropElementType_Vase,
      DropElementType_Shell,    DropElementType_DuckSoap,  DropElementType_FlowerPot,
      DropElementType_GemPouch, DropElementType_Lantern,   DropElementType_Bowtie,
      DropElementType_Coin,     DropElementType_Frog,      DropElementType_TreasureBottle,
      DropElementType_ButterPot};

  explicit DropControlBase(MatchDataPool* level);

  // Collects the rule kinds of the level.
  void initData() override;
  // Sizes the landing and refill lists for a board of cells cells.
  void reserveForLevel(std::size_t cells) override;

  // Asked only by the presentation.
  virtual bool isDropComplete() { return handleComplete(); }
  // The cell is empty, open and not held: an item may be moved or created into it now.
  virtual bool isNeedFillColumnRow(int32_t column, int32_t row);
  // The item may start a fall out of its cell now.
  virtual bool piecesCouldDropDown(ItemBase* pieces);
  // An item may slide past or through the cell.
  virtual bool isCouldPassPieces(int32_t column, int32_t row);
  virtual void piecesStartingMove(ItemBase* pieces, CoordinateInt moveDirection, bool newCreate);
  virtual void itemIntoDropping(ItemBase* pieces, DropType dropType, bool transDrop, bool checkFollowBefore);
  virtual void onItemCreateNew(ItemBase* newItem);

  // One refill pass over spawners whose cells need an item now; each is served once, in an order drawn
  // from the board stream. The list is emptied.
  void piecesCreateNew(std::vector<ItemBase*>& piecesCreateList);

  // ---- remaining counts of the rule kinds ----
  void updateRemainDropNum();
  int32_t calculateRemainDropNum(DropElementTypeEnum dropType);
  // The items of the element still waiting in every spawner's fixed queue; an endless entry counts 999.
  int32_t getFixedDropElementNum(MyElement eleType) const;
  // 0 for a kind without an entry.
  int32_t getRemainDropNum(DropElementTypeEnum dropType) const;
  void decreaseRemainDropNum(DropElementTypeEnum dropType);

  // ---- per-spawner gate ----
  bool checkCreateElement(ItemPiecesCreate* itemDrop, DropElementTypeEnum dropType, int32_t& createLevel);
  bool getCreateElementLevel(int32_t posEncode, DropElementTypeEnum dropType, int32_t& createLevel);
  bool isDropElementHadToMax(ItemPiecesCreate* itemDrop, DropElementTypeEnum dropType) const;
  int32_t getCreateElementInterval(ItemPiecesCreate* itemDrop, DropElementTypeEnum dropType);

  // 1 here, 2 or 3 once a model's constructor has run; decides how a new item enters the board.
  int32_t DropVersionCode = 1;
  // Seconds of settle wait left after the latest landing.
  float moveOverWaitTime = 0.0f;
  // Items that landed in the latest update; their MovedOverJust flag is cleared at the next one.
  std::vector<ItemBase*> recordMovedOverJustList;
  OrderedMap<DropElementTypeEnum, int32_t> remainDropCreateElementNum;
  std::vector<DropElementTypeEnum> existDropInfoElementList;
  // The rule kinds charged for the item the current spawner makes.
  std::vector<DropElementTypeEnum> recordCreatedDropElement;

 protected:
  // Shared by both models' movement.
  static constexpr float kDiagonalDivisor = 1.4142135f;
  static constexpr float kNewItemSpeedFactor = 0.82f;
  static constexpr float kCarriedSpeedThreshold = 0.01f;
  static constexpr float kLandingChainMatchWait = 0.032f;
  static constexpr float kSettleCountDownThreshold = 0.0001f;
  static constexpr float kSettleCompleteThreshold = 0.001f;

  ItemPiecesCreate* spawnerAt(int32_t column, int32_t row) const;
  // The item may leave its cell now, falling or not.
  bool canLeaveCell(ItemBase* pieces);
  // The start speed of a fall; a new item on a spawner that handed on a speed starts at a share of it.
  float startSpeedAt(int32_t column, int32_t row, bool newCreate) const;
  // Accelerates a falling item up to the maximum (when asked) and moves its drawn position one frame
  // along its direction; the length moved.
  float moveDrawnPosition(ItemBase* item, float dTime, bool accelerate);
  // Both ways round the corner between two diagonal cells are closed by fences.
  bool isSlantBlockedByFences(CoordinateInt source, CoordinateInt target) const;
  // A neighbour that feeds the cell could still pass an item into it, so a spawner there waits.
  bool isFedBySource(int32_t column, int32_t row);
  // The cells that feed this one into sourcePosList, less a portal entrance that the cell's own way down
  // leads back to: an item passed round that loop would circulate for ever.
  void findFeedingSources(int32_t column, int32_t row);
  // Whether an item leaving from could come to target, by next cells, slants and portals.
  bool leadsBackTo(CoordinateInt from, CoordinateInt target);
  // The end of a fall: at rest, flagged as just landed, the settle wait restarted.
  void settleLandedItem(ItemBase* item, bool matched);
  void resumePiecesMovedOverJust();
  // Spawners forget the speed they would hand on.
  void resetSpawnerMoveSpeed();

  std::vector<CoordinateInt> sourcePosList;  // scratch
  std::vector<char> reachedCells;            // scratch of leadsBackTo, one mark per cell
  std::vector<CoordinateInt> walkStack;      // scratch of leadsBackTo

 private:
  // Serves one spawner of a refill pass.
  void createAtSpawner(ItemPiecesCreate* spawner);
  // The first rule kind that yields an element at the spawner, or Ele_None.
  MyElement drawRuleElement(ItemPiecesCreate* spawner, int32_t& createLevel);
  // Counts the creation on the spawner and charges the recorded kinds.
  void chargeCreation(ItemPiecesCreate* spawner);
};

}  // namespace MatchThree
