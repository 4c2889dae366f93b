#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/LevelCounts.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchVec2.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class BaseControl;
class ItemBase;
class MatchDataPool;
class LevelDataLoader;
class MatchItem;
class Pieces;
class MatchChain;
class MatchSwap;
class ItemSpreadControl;
class ScoreControl;

class MatchControl;
class DropControlBase;
class MissionControl;
class ItemControl;
class TileControl;
class ItemFenceControl;
class StepClearControl;
class TaskControl;
class SkillManager;
class PropHintControl;
class SwapTipsControl;
class MoveLineTipsControl;
class AutoPlayAiControl;
class TimeControl;
class OverSizeChessboardControl;
class PiecesOperateControl;
class CollectPiecesControl;
class ProfitItemControl;
class CustomMarkControl;

class MarshmallowControl;
class ItemCurtainControl;
class TreasureMapControl;
class BlackCandyControl;
class EggControl;
class BearInHoneyControl;
class JellyBombControl;
class JellyCakeControl;
class BearBottomIceControl;
class ChocolateControl;
class MushroomControl;
class LampControl;
class CatControl;
class MailBoxControl;
class DogFoodControl;
class UFOLauncherControl;
class CauldronControl;
class MagicHatControl;
class CollectionCreatorControl;
class PenguinHouseControl;
class DrillControl;
class CupHolderControl;
class IceCrusherControl;
class MetalTubeControl;
class GopherControl;
class BushControl;
class FlowerPotControl;
class GemPouchControl;
class SeedBoxControl;
class DynamiteBoxControl;
class SoilControl;
class LightBulbControl;
class LanternControl;
class BowtieControl;
class FrogControl;
class GummyMakerControl;
class GummyPackageControl;
class ButterPotControl;
class IceCubeBearControl;
class SlotMachineResetControl;
class SlotMachineSpreadControl;
class MagnetControl;
class ConveyorBeltJamControl;
class FireworksControl;
class TeslaCoilControl;
class CandyCaneControl;
class NewMushroomControl;
class NewMushroomSpreadControl;

class ItemBlackCandy;
class ItemCupHolder;
class ItemConveyorBeltJam;
class ItemPackedJamJar;
class ItemSoil;

// The engine's facade and the owner of one game: the board store, the level loader and every control.
// The presentation takes the single director, loads a level, starts it and ticks it once per frame.
class GameDirector {
 public:
  using IntoNextStateHandler = std::function<void()>;
  // The store's mission targets and progress, and the per-zone shares of a multi-zone board.
  using MissionTargetMap = OrderedMap<MissionTypeEnum, int32_t>;
  using MissionDictionary = MissionCounts;
  using ElementTypeDictionary = ElementTypeCounts;
  using EffectTypeList = std::vector<std::pair<PiecesEffectType, bool>>;

  // The single director, made on first use. Throws std::logic_error "MatchConfig.HadSetConfig == false"
  // while no rules configuration is loaded, on every call.
  static GameDirector* getInstance() {
    // Asked many times a frame: the usual answer here, the checks and the making out of line.
    if (MatchConfig::HadSetConfig && s_GameDirector) return s_GameDirector.get();
    return makeInstance();
  }
  // Whether a director exists; never creates one.
  static bool hasInstance() { return s_GameDirector != nullptr; }

  ~GameDirector();
  GameDirector(const GameDirector&) = delete;
  GameDirector& operator=(const GameDirector&) = delete;

  // Tears the game down and ends the instance. Called during a tick, it takes effect when the tick ends.
  void exitGame();

  // ---- level set-up ----
  void setChessBoardSeed(uint64_t seed, bool fixedSeed);
  void setMoveAiSeed(uint64_t seed);
  void setScreenRecording(bool val);
  void setSwapEnableInMatching(bool enable);
  void setMsgDispatchLimit(std::shared_ptr<MsgDispatch::DispatchLimit> msgDispatchLimit);
  void setInfiniteStep();
  void setCustomMarkInfo(float createProbability);
  void resetStarScore(int32_t star1, int32_t star2, int32_t star3);
  void resetStepLimit(int32_t step);
  // Cells no fish may target for the rest of the level.
  void increasePosNeverBeFishTarget(const std::vector<CoordinateInt>& posList);
  void loadLevelData(const std::string& dataString, const MatchVec2& centerPos);
  void gameStart();
  void loadElementTypeWithData(const std::string& dataString, ElementTypeDictionary& elementTypeList);
  MissionDictionary& loadMissionWithData(const std::string& dataString);

  // ---- level skills: nothing attaches a skill, so these accept their arguments and do nothing ----
  void increaseSkill(SkillTypeEnum skillType, int32_t roundStep, int32_t affectCount,
                     const std::vector<int32_t>& paramList);
  void increaseSkill(SkillTypeEnum skillType, PiecesType collectPiecesType, int32_t collectPiecesCount,
                     const std::vector<int32_t>& paramList);

  // ---- state machine and frame loop ----
  GameState MatchState() const { return m_MatchState; }
  void setMatchState(GameState value);
  void intoDelayToNextState(GameState nextState, float delayTime, IntoNextStateHandler handler);
  void matchGameLoop(float dTime);
  void setCurrentStateTime(float time) { stateKeepTime = time; }
  void increaseCurrentStateTime(float time) { stateKeepTime += time; }
  void increaseAllCompleteTime(float time);
  float getStateKeepTime() const { return stateKeepTime; }

  // ---- player moves (each returns at once; the move unfolds over the following ticks) ----
  bool trySwapPieces(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow);
  bool tryClickEffectPiecesMatch(int32_t column, int32_t row);
  // One move chosen by the autoplay, made like the player's; nothing while no gesture is accepted.
  void operateWithAI();
  // The presentation's flight and turn times of one flying fish, by its flight id.
  void setFishFlyWaitTime(uint64_t uuid, float duration);
  void setFishChangeGoalWaitTime(uint64_t uuid, float duration);
  // A swap that uses no step and stays without a match; only in WaitSwap.
  void useForceSwapItem(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow);
  // Possible swaps of the last search; none of these changes the game.
  MatchSwap* randomSwapOnce();
  MatchSwap* randomSwapOnceAI();
  MatchSwap* fixedMatchSwap(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB) const;
  std::vector<MatchSwap*>& getAllSwapEnableData();
  std::vector<MatchChain*>& getMatchChainOfSwap(MatchSwap* swap);

  // ---- hints and tips ----
  int32_t findPosToCompleteMission();
  void getSwapMatchInfoMsg();
  void startMoveLineTips();
  bool isMoveWithMultiDirection();

  // ---- boosters used on the board: only in WaitSwap on a target that passes its test; no step used ----
  bool checkUseHammerEnable(int32_t column, int32_t row) const;
  bool checkUseCrossMatchEnable(int32_t column, int32_t row) const;
  bool checkBombPropEnableAtColumnRow(int32_t column, int32_t row) const;
  bool checkUseHorPropEnableAtRow(int32_t row) const;
  bool checkUseVerPropEnableAtColumn(int32_t column) const;
  void useHammerItem(int32_t column, int32_t row);
  void useCrossMatchItem(int32_t column, int32_t row);
  void useBombPropAtColumnRow(int32_t column, int32_t row);
  void useHorPropAtRow(int32_t row);
  void useVerPropAtColumn(int32_t column, bool upward);
  // Matching at once and the cells chosen for the four strikes, in their order; none outside WaitSwap.
  std::optional<std::vector<CoordinateInt>> useRandomMatchProp();
  // The piece a hammer on the cell would hit; null when refused or when an item of the cell takes it.
  Pieces* checkHammerItemMatchPieces(int32_t column, int32_t row) const;
  void useShuffleItem();
  void useDoubleFishProp();
  void setSuperLightBall(bool value);

  // ---- boosters placed into the board ----
  using ProfitItemList = std::vector<std::pair<ProfitItemEnum, int32_t>>;
  void useProfitItem(const ProfitItemList& profitItemList, bool needPutInAtOnce,
                     const std::string& putInfoName);
  void useProfitItemFixedPosList(const ProfitItemList& profitItemList,
                                 const std::vector<CoordinateInt>* fixedPosList, bool needPutInAtOnce,
                                 const std::string& putInfoName);
  void addProfieItemFixedPos(const std::vector<CoordinateInt>* fixedPosList);
  void addDisableProfitItemPos(int32_t column, int32_t row);
  void addDisableProfitItemPosList(const std::vector<CoordinateInt>* disablePosList);
  void clearDisableProfitItemPos();
  void setPutInProfitItemWaitTime(float waitTime);
  int32_t getCouldChangeToEffectPiecesCount() const;

  // ---- continuing after a loss (no state test; after a reported loss the state is None) ----
  bool checkHaveRebornCondition() const { return !missionImpossible; }
  void reborn(const ProfitItemList& profitItemList);
  void increaseStepToContinue(int32_t step);
  void increaseTimeToContinue(int32_t time);
  void increaseStep(int32_t step);
  void increaseTime(int32_t time);

  // ---- durations fed back by the presentation ----
  void setSpreadFlyDuration(uint64_t itemId, float durationTime);
  void manualSpreadReach(uint64_t itemId);
  void completeCurtainDestroy(uint64_t curtainId);
  void completeTreasureMapDestroy(uint64_t treasureMapId);
  void drillStartStrike(uint64_t drillID);

  // ---- step clearing of a level about to be won ----
  void setStepFixedChangeToFly(bool value);
  void setStepFixedChangeToLine(bool value);
  void setStepChangeFirstPiecesType(PiecesType type);

  // A remove-all mission's target grew (a new item of its kind appeared): the level's and the zone's.
  void addMissionTargetNum(MissionTypeEnum eleType, int32_t count);

  // ---- turn and level end ----
  void handleAfterMatchRunning();
  bool checkMatchComplete();
  bool triggerAfterHandleComplete();
  void intoShowTime();
  void onGameOver(const EffectTypeList* remainPiecesTypeList);
  // Whether every mission is complete; once true it stays true until the next level load.
  bool checkAllMissionComplete();
  // Uses one step: the store's counters, then every listed control's hook.
  void consumeStep();
  // Called by the drop control right after it moved items: collectables now on exits are marked.
  void updatePiecesMoveComplete();
  // A move strikes: a step is used unless the swap was forced, and WaitSwap becomes Matching.
  void operatePiecesStrikeMatch(bool forceSwap);
  // A booster placed on the board is waiting to be put in.
  bool isNeedPutInProfitItem() const;
  // Pieces matched in a chain, and one piece matched alone: the level skill, curtains and drills count them.
  void completeMatchCollectPiecesWithChain(MatchChain* chain);
  void completeMatchCollectPieces(Pieces* pieces);
  bool checkHandleElementFunction();
  bool checkHandleElementWhenCompleteMissionOrBeforeChangeFocus();
  bool checkHandleSkill();
  bool checkExistCouldSwaps();
  bool tryChessBoardShuffle();
  void completeCurrentTurn();
  bool checkCompleteMissionPossible();
  bool checkStepOrTimeUseUp();
  void intoNextTurn();
  void intoMissionAllComplete();
  // The presentation skips the rest of the end-of-level show: the result is reported at once.
  void skipShowTime();
  // Every mission progress has reached its target but the score is below the one-star score.
  bool checkCompleteButOneStarScore() const;

  // ---- getters of stored values ----
  MatchVec2 getCenterPos() const;
  int32_t getRemainStep() const;
  int32_t getMoveStep() const;
  int32_t getCurrentScore() const;
  int32_t getOneStarScore() const;
  int32_t getTwoStarScore() const;
  int32_t getThreeStarScore() const;
  int32_t getTimeLimit() const;
  int32_t getStepLimit() const;
  float getRemainTime() const;
  MissionLimitTypeEnum getMissionLimitType() const;
  const MissionTargetMap& getMissionTarget() const;
  const MissionTargetMap& getMissionProgress() const;
  float getTileWidth(int32_t column) const;
  float getTileHeight(int32_t row) const;
  int32_t getChessboardRows() const;
  int32_t getChessboardColumns() const;
  bool isSuperLightBall() const;
  bool isWallSubZone() const;
  const std::vector<MyElement>& getAllElementTypeList() const { return recordAllElementTypeList; }
  int32_t getSkillID() const { return skillID; }
  int32_t getSkillCollectPiecesType() const { return skillCollectPiecesType; }
  int32_t getSkillCollectPiecesCount() const { return skillCollectPiecesCount; }
  int32_t getSkillPiecesCollectedCount() const;

  // ---- control getters (null when the control was not created) ----
  MatchDataPool* getDataPool() const { return _level.get(); }
  MatchControl* getMatchControl() const { return _matchControler; }
  DropControlBase* getDropControl() const { return _dropControler; }
  ItemFenceControl* getItemFenceControl() const { return _itemFenceControler; }
  ScoreControl* getScoreControl() const { return _scoreControler.get(); }
  MissionControl* getMissionControl() const { return _missionControl; }
  TimeControl* getTimeControl() const { return _timeControl; }
  TaskControl* getTaskControl() const { return _taskControl; }
  TileControl* getTileControl() const { return _tileControler; }
  SwapTipsControl* getSwapTipsControl() const { return _swapTipsControl.get(); }
  PropHintControl* getPropHintControl() const { return _propHintControl.get(); }
  MoveLineTipsControl* getMoveLineTipsControl() const { return _moveLineTipsControl.get(); }
  // Made by the first autoplay request of the game; null before.
  AutoPlayAiControl* getAutoPlayAiControl() const { return _autoPlayAiControl.get(); }
  CustomMarkControl* getCustomMarkControl() const { return _customMarkControl; }
  JellyBombControl* getJellyBombControl() const { return _jellyBombControl; }
  MailBoxControl* getMailBoxControl() const { return _mailBoxControl; }
  DogFoodControl* getDogFoodControl() const { return _dogFoodControl; }
  UFOLauncherControl* getUFOLauncherControl() const { return _ufoLauncherControl; }
  JellyCakeControl* getJellyCakeControl() const { return _jellyCakeControl; }
  DrillControl* getDrillControl() const { return _drillControl; }
  BushControl* getBushControl() const { return _bushControl; }
  FlowerPotControl* getFlowerPotControl() const { return _flowerPotControl; }
  GemPouchControl* getGemPouchControl() const { return _gemPouchControl; }
  DynamiteBoxControl* getDynamiteBoxControl() const { return _dynamiteBoxControl; }
  SoilControl* getSoilControl() const { return _soilControl; }
  TreasureMapControl* getTreasureMapControl() const { return _treasureMapControl; }
  ButterPotControl* getButterPotControl() const { return _butterPotControl; }
  FireworksControl* getFireworksControl() const { return _fireworksControl; }
  TeslaCoilControl* getTeslaCoilControl() const { return _teslaCoilControl; }
  NewMushroomControl* getNewMushroomControl() const { return _newMushroomControl; }
  NewMushroomSpreadControl* getNewMushroomSpreadControl() const { return _newMushroomSpreadControl; }
  OverSizeChessboardControl* getOverSizeChessboardControl() const { return _overSizeChessboardControl; }
  PiecesOperateControl* getPiecesOperateControl() const { return _piecesOperateControl; }
  SkillManager* getSkillControl() const { return _skillControler; }
  StepClearControl* getStepClearControl() const { return _stepClearControl; }
  ProfitItemControl* getProfitItemControl() const { return _profitItemControl; }
  ItemControl* getItemControl() const { return _itemControler; }
  // The update list, in update order.
  const std::vector<BaseControl*>& getControlerList() const { return controlerList; }
  const std::vector<ItemSpreadControl*>& getSpreadControlList() const { return spreadControlList; }

  // ---- queries: cells and items ----
  bool isValidColumnRow(int32_t column, int32_t row) const;
  bool tilesExistAtColumnRow(int32_t column, int32_t row) const;
  ItemBase* getMidItemAtColumnRow(int32_t column, int32_t row) const;
  Pieces* getPiecesAtColumnRow(int32_t column, int32_t row) const;
  MatchItem* itemsAtColumnRow(int32_t column, int32_t row) const;
  ItemBase* getClickRespondItemAtColumnRow(int32_t column, int32_t row) const;
  Pieces* getPiecesWithID(uint64_t piecesID) const;
  ItemBase* getFixedElement(MyElement eleType, int32_t column, int32_t row) const;
  bool isExistFixedElement(MyElement eleType, int32_t column, int32_t row, int32_t minLevel) const;
  const std::vector<ItemBase*>* getElementList(MyElement elementType) const;
  bool isExistFixedElementWholeChessboard(MyElement eleType) const;
  bool isExistFixedElementDrop(MyElement eleType) const;
  void getTransBoardList(std::vector<ItemBase*>& transBoardList) const;
  CoordinateInt getMoveDiretionAtTile(int32_t column, int32_t row) const;
  MatchVec2 pointForColumnRow(int32_t column, int32_t row) const;
  CoordinateInt columnRowForPoint(const MatchVec2& point) const;
  bool isMatchZoneColumnRow(int32_t column, int32_t row) const;
  int32_t getCurChessboardTileCount() const;

  // ---- queries: moves ----
  bool isCurrrentSwapPiecesEnable() const;
  bool isCurrentSwapHandling() const;
  bool isExistSwapEnablePieces(int32_t column, int32_t row) const;
  bool checkPiecesCouldSwap(ItemBase* pieces) const;
  bool isPiecesCouldDoubleClickMatch(int32_t column, int32_t row) const;

  // ---- queries: missions and zones ----
  int32_t getMissionRemain() const;
  const MissionTargetMap* getCurrentZoneMissionTarget() const;
  int32_t getCurrentZoneMissionRemain() const;
  const MissionTargetMap* getSpecifiedZoneMissionTarget(int32_t zoneIndex) const;
  bool isOverSizeChessboard() const;
  bool isLastWallSubZone() const;
  bool isWallMission() const;
  std::vector<CoordinateInt> getOverSizeChessboardFocusData() const;
  MatchVec2 getOverSizeSubZoneCenterPos(int32_t index) const;

  // ---- queries: element controls ----
  const std::vector<std::pair<ItemBlackCandy*, ItemBlackCandy*>>* getTwinBlackCandyList();
  const OrderedMap<int32_t, std::vector<ItemCupHolder*>>* getAllCupHolders() const;
  const OrderedMap<int32_t, std::vector<ItemConveyorBeltJam*>>* getAllConveyorBeltJam() const;
  const OrderedMap<int32_t, std::vector<ItemPackedJamJar*>>* getAllPackedJamJar() const;
  const OrderedMap<int32_t, std::vector<ItemSoil*>>* getAllItemSoil() const;
  int32_t getMagneticLinePos(uint64_t magnetId, std::vector<CoordinateInt>& linePosList) const;

 private:
  // Sizes every control's reused lists for the loaded board, so that frames allocate nothing.
  void reserveForLevel();
  GameDirector();

  template <class T>
  T* createControl(T*& field, bool spread);
  template <class T>
  T* appendControl(T* control);
  void recordAllElementType(MyElement eleType);
  void createControlWithExistedElement();
  void createControlWithElement(MyElement eleType);
  // Runs hook on every listed control, re-reading the list's length after each call.
  template <class Hook>
  void forEachControl(Hook hook) {
    for (size_t i = 0; i < controlerList.size(); ++i) {
      if (BaseControl* control = controlerList[i]) hook(control);
    }
  }
  void tearDown();

  static std::unique_ptr<GameDirector> s_GameDirector;
  static GameDirector* makeInstance();

  // Declared first so that it outlives every control holding it.
  std::unique_ptr<MatchDataPool> _level;
  // Owns every control that derives from BaseControl; the fields below and the lists only point to them.
  std::vector<std::unique_ptr<BaseControl>> ownedControls;

  std::vector<BaseControl*> controlerList;
  std::vector<ItemSpreadControl*> spreadControlList;
  std::unique_ptr<LevelDataLoader> _levelDataLoader;
  MatchControl* _matchControler = nullptr;
  DropControlBase* _dropControler = nullptr;
  MissionControl* _missionControl = nullptr;
  ItemControl* _itemControler = nullptr;
  TileControl* _tileControler = nullptr;
  ItemFenceControl* _itemFenceControler = nullptr;
  StepClearControl* _stepClearControl = nullptr;
  TaskControl* _taskControl = nullptr;
  SkillManager* _skillControler = nullptr;
  MarshmallowControl* _marshmallowControler = nullptr;
  std::unique_ptr<ScoreControl> _scoreControler;
  ItemCurtainControl* _itemCurtainControl = nullptr;
  TreasureMapControl* _treasureMapControl = nullptr;
  BlackCandyControl* _blackCandyControler = nullptr;
  EggControl* _eggControl = nullptr;
  std::unique_ptr<PropHintControl> _propHintControl;
  std::unique_ptr<SwapTipsControl> _swapTipsControl;
  std::unique_ptr<MoveLineTipsControl> _moveLineTipsControl;
  std::unique_ptr<AutoPlayAiControl> _autoPlayAiControl;
  TimeControl* _timeControl = nullptr;
  BearInHoneyControl* _bearInHoneyControl = nullptr;
  JellyBombControl* _jellyBombControl = nullptr;
  JellyCakeControl* _jellyCakeControl = nullptr;
  BearBottomIceControl* _bearBottomIceControl = nullptr;
  OverSizeChessboardControl* _overSizeChessboardControl = nullptr;
  PiecesOperateControl* _piecesOperateControl = nullptr;
  CollectPiecesControl* _collectPiecesControl = nullptr;
  ChocolateControl* _chocolateControl = nullptr;
  MushroomControl* _mushroomControl = nullptr;
  LampControl* _lampControl = nullptr;
  CatControl* _catControl = nullptr;
  MailBoxControl* _mailBoxControl = nullptr;
  DogFoodControl* _dogFoodControl = nullptr;
  UFOLauncherControl* _ufoLauncherControl = nullptr;
  CauldronControl* _cauldronControl = nullptr;
  MagicHatControl* _magicHatControl = nullptr;
  ProfitItemControl* _profitItemControl = nullptr;
  CustomMarkControl* _customMarkControl = nullptr;
  CollectionCreatorControl* _collectionCreatorControl = nullptr;
  PenguinHouseControl* _penguinHouseControl = nullptr;
  DrillControl* _drillControl = nullptr;
  CupHolderControl* _cupHolderControl = nullptr;
  IceCrusherControl* _iceCrusherControl = nullptr;
  MetalTubeControl* _metalTubeControl = nullptr;
  GopherControl* _gopherControl = nullptr;
  BushControl* _bushControl = nullptr;
  FlowerPotControl* _flowerPotControl = nullptr;
  GemPouchControl* _gemPouchControl = nullptr;
  SeedBoxControl* _seedBoxControl = nullptr;
  DynamiteBoxControl* _dynamiteBoxControl = nullptr;
  SoilControl* _soilControl = nullptr;
  LightBulbControl* _lightBulbControl = nullptr;
  LanternControl* _lanternControl = nullptr;
  BowtieControl* _bowtieControl = nullptr;
  FrogControl* _frogControl = nullptr;
  GummyMakerControl* _gummyMakerControl = nullptr;
  GummyPackageControl* _gummyPackageControl = nullptr;
  ButterPotControl* _butterPotControl = nullptr;
  IceCubeBearControl* _iceCubeBearControl = nullptr;
  SlotMachineResetControl* _slotMachineResetControl = nullptr;
  SlotMachineSpreadControl* _slotMachineSpreadControl = nullptr;
  MagnetControl* _magnetControl = nullptr;
  ConveyorBeltJamControl* _conveyorBeltJamControl = nullptr;
  FireworksControl* _fireworksControl = nullptr;
  TeslaCoilControl* _teslaCoilControl = nullptr;
  CandyCaneControl* _candyCaneControl = nullptr;
  NewMushroomControl* _newMushroomControl = nullptr;
  NewMushroomSpreadControl* _newMushroomSpreadControl = nullptr;

  float stateKeepTime = 0.0f;
  bool haveConsumeStepThisTurn = false;
  bool hadHandleTransBoard = false;
  bool hadHandleFlyJump = false;
  bool hadSkillHandle = false;
  bool hadSkillRestore = false;
  int32_t flagHandleElementFunctionOnce = 0;
  int32_t sectionForShowTime = 0;
  bool skipShowTimeEnable = false;
  MissionDictionary missionList;
  EffectTypeList skipGetEffectTypeList;
  bool allMissionHadComplete = false;
  bool missionImpossible = false;
  int32_t skillID = 0;
  int32_t skillCollectPiecesType = 0;
  int32_t skillCollectPiecesCount = 0;
  GameState m_MatchState = GameState_None;
  GameState m_MatchNextState = GameState_None;
  IntoNextStateHandler _intoNextStateHandler;
  std::vector<MyElement> recordAllElementTypeList;
  // The statistics of a tick in message form; reused so that the tick allocates nothing once warm.
  std::vector<std::pair<StatisticTypeEnum, int32_t>> statisticReport;

  // Operations that post messages run inside a scope. A receiver that calls exitGame inside one only asks
  // for the teardown, which the outermost scope performs as it closes, so no operation goes on running on a
  // torn-down director.
  class OperationScope {
   public:
    explicit OperationScope(GameDirector& director) : director_(director) { ++director_.operationDepth; }
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

   private:
    GameDirector& director_;
  };
  int32_t operationDepth = 0;
  bool exitRequested = false;
  bool tearingDown = false;
};

}  // namespace MatchThree
