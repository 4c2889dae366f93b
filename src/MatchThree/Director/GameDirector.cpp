/*
 * Owns the board store and the controls of the match-three engine and takes them through loading,
 * start and teardown. The constructor makes the controls needed by any level, and
 * createControlWithExistedElement adds those that the loaded level's element kinds call for. They
 * share one MatchDataPool; ownedControls keeps the BaseControl objects alive, while controlerList
 * holds plain pointers to those that take part in the phase calls, in registration order. The
 * configuration must be set before makeInstance, and loadLevelData comes before gameStart. An exit
 * asked for during an operation waits until the outermost OperationScope closes.
 */
#include "MatchThree/Director/GameDirector.h"

#include <algorithm>
#include <stdexcept>

#include "MatchThree/Director/AutoPlayAiControl.h"
#include "MatchThree/Director/CommonScoreControl.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/MoveLineTipsControl.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Director/ProfitItemControl.h"
#include "MatchThree/Director/PropHintControl.h"
#include "MatchThree/Director/SkillManager.h"
#include "MatchThree/Director/StepClearControl.h"
#include "MatchThree/Director/SwapTipsControl.h"
#include "MatchThree/Director/TaskControl.h"
#include "MatchThree/Director/TileControl.h"
#include "MatchThree/Director/TimeControl.h"
#include "MatchThree/Drop/DropControlV2.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Elements/BearBottomIceControl.h"
#include "MatchThree/Elements/BearInHoneyControl.h"
#include "MatchThree/Elements/BlackCandyControl.h"
#include "MatchThree/Elements/BowtieControl.h"
#include "MatchThree/Elements/BushControl.h"
#include "MatchThree/Elements/ButterPotControl.h"
#include "MatchThree/Elements/CandyCaneControl.h"
#include "MatchThree/Elements/CatControl.h"
#include "MatchThree/Elements/CauldronControl.h"
#include "MatchThree/Elements/ChocolateControl.h"
#include "MatchThree/Elements/CollectPiecesControl.h"
#include "MatchThree/Elements/CollectionCreatorControl.h"
#include "MatchThree/Elements/ConveyorBeltJamControl.h"
#include "MatchThree/Elements/CupHolderControl.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Elements/DogFoodControl.h"
#include "MatchThree/Elements/DrillControl.h"
#include "MatchThree/Elements/DynamiteBoxControl.h"
#include "MatchThree/Elements/EggControl.h"
#include "MatchThree/Elements/FireworksControl.h"
#include "MatchThree/Elements/FlowerPotControl.h"
#include "MatchThree/Elements/FrogControl.h"
#include "MatchThree/Elements/GemPouchControl.h"
#include "MatchThree/Elements/GiftPiecesControl.h"
#include "MatchThree/Elements/GopherControl.h"
#include "MatchThree/Elements/GummyMakerControl.h"
#include "MatchThree/Elements/GummyPackageControl.h"
#include "MatchThree/Elements/IceCrusherControl.h"
#include "MatchThree/Elements/IceCubeBearControl.h"
#include "MatchThree/Elements/ItemControl.h"
#include "MatchThree/Elements/ItemCurtainControl.h"
#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Elements/JellyBombControl.h"
#include "MatchThree/Elements/JellyCakeControl.h"
#include "MatchThree/Elements/LampControl.h"
#include "MatchThree/Elements/LanternControl.h"
#include "MatchThree/Elements/LightBulbControl.h"
#include "MatchThree/Elements/MagicBoxControl.h"
#include "MatchThree/Elements/MagicHatControl.h"
#include "MatchThree/Elements/MagnetControl.h"
#include "MatchThree/Elements/MailBoxControl.h"
#include "MatchThree/Elements/MarshmallowControl.h"
#include "MatchThree/Elements/MetalTubeControl.h"
#include "MatchThree/Elements/MushroomControl.h"
#include "MatchThree/Elements/NewMushroomControl.h"
#include "MatchThree/Elements/NewMushroomSpreadControl.h"
#include "MatchThree/Elements/PenguinHouseControl.h"
#include "MatchThree/Elements/RocketShellControl.h"
#include "MatchThree/Elements/SeedBoxControl.h"
#include "MatchThree/Elements/SlotMachineResetControl.h"
#include "MatchThree/Elements/SlotMachineSpreadControl.h"
#include "MatchThree/Elements/SoilControl.h"
#include "MatchThree/Elements/TeslaCoilControl.h"
#include "MatchThree/Elements/TreasureMapControl.h"
#include "MatchThree/Elements/UFOLauncherControl.h"
#include "MatchThree/Match/FishControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

// The sole owner of the director. tearDown resets it, which deletes the instance, so pointers
// returned by makeInstance end there.
std::unique_ptr<GameDirector> GameDirector::s_GameDirector;

// Makes the instance on the first call and returns the same one until tearDown has ended it; the
// next call then builds a new one. The configuration has to be set first because the constructor
// picks the drop control from it.
GameDirector* GameDirector::makeInstance() {
  if (!MatchConfig::HadSetConfig) throw std::logic_error("MatchConfig.HadSetConfig == false");
  if (!s_GameDirector) s_GameDirector.reset(new GameDirector());
  return s_GameDirector.get();
}

// Registers without taking ownership: the control must already be held in ownedControls. The
// position in the list matters, since tearDown calls deleteData in this order.
template <class T>
T* GameDirector::appendControl(T* control) {
  controlerList.push_back(control);
  return control;
}

// Makes a control at most once per field. Several kinds may share a field, and a later load may
// meet the same kind again; both get the existing control. The spread flag counts only for types
// derived from ItemSpreadControl, and the compile-time test keeps the push_back from being
// compiled for other types.
template <class T>
T* GameDirector::createControl(T*& field, bool spread) {
  if (field) return field;
  auto owned = std::make_unique<T>(_level.get());
  field = owned.get();
  ownedControls.push_back(std::move(owned));
  appendControl(field);
  if constexpr (std::is_base_of_v<ItemSpreadControl, T>) {
    if (spread) spreadControlList.push_back(field);
  } else {
    (void)spread;
  }
  return field;
}

namespace {

// Stores the control in the owning list and returns a plain pointer, which stays valid when the
// vector grows because the object itself does not move. It does not register the control; that
// takes a separate appendControl.
template <class T>
T* makeOwned(std::vector<std::unique_ptr<BaseControl>>& owned, MatchDataPool* level) {
  auto control = std::make_unique<T>(level);
  T* raw = control.get();
  owned.push_back(std::move(control));
  return raw;
}

}  // namespace

// The pool comes first because each control is given a pointer to it. Creating and registering are
// separate steps, so the order of the phase calls is set by the appendControl calls below and not
// by the order of creation.
GameDirector::GameDirector() {
  _level = std::make_unique<MatchDataPool>();
  _levelDataLoader = std::make_unique<LevelDataLoader>(_level.get());

  MatchDataPool* level = _level.get();
  _matchControler = makeOwned<MatchControl>(ownedControls, level);
  _itemControler = makeOwned<ItemControl>(ownedControls, level);
  _itemFenceControler = makeOwned<ItemFenceControl>(ownedControls, level);
  _stepClearControl = makeOwned<StepClearControl>(ownedControls, level);
  _scoreControler = std::make_unique<CommonScoreControl>(level);
  _skillControler = makeOwned<SkillManager>(ownedControls, level);
  // Takes the match control's pointer, so it has to be made after _matchControler is set.
  _swapTipsControl = std::make_unique<SwapTipsControl>(level, _matchControler);
  _moveLineTipsControl = std::make_unique<MoveLineTipsControl>(level);
  _timeControl = makeOwned<TimeControl>(ownedControls, level);
  _piecesOperateControl = makeOwned<PiecesOperateControl>(ownedControls, level);
  _collectPiecesControl = makeOwned<CollectPiecesControl>(ownedControls, level);
  _missionControl = makeOwned<MissionControl>(ownedControls, level);
  _taskControl = makeOwned<TaskControl>(ownedControls, level);
  _tileControler = makeOwned<TileControl>(ownedControls, level);
  _profitItemControl = makeOwned<ProfitItemControl>(ownedControls, level);
  _propHintControl = std::make_unique<PropHintControl>(level);

  // _stepClearControl and _timeControl are owned but not registered here, so walks over
  // controlerList pass them by and they need calls of their own.
  appendControl(_taskControl);
  appendControl(_tileControler);
  appendControl(_piecesOperateControl);
  appendControl(_matchControler);
  appendControl(_itemFenceControler);
  // Read once per instance: a change of the drop model takes effect only with the next director.
  // Any value other than 3 selects DropControlV2.
  if (MatchConfig::Cof_DropModel == 3) {
    _dropControler = appendControl(makeOwned<DropControlV3>(ownedControls, level));
  } else {
    _dropControler = appendControl(makeOwned<DropControlV2>(ownedControls, level));
  }
  appendControl(_itemControler);
  appendControl(_collectPiecesControl);
  appendControl(makeOwned<GiftPiecesControl>(ownedControls, level));
  appendControl(makeOwned<MagicBoxControl>(ownedControls, level));
  appendControl(makeOwned<RocketShellControl>(ownedControls, level));
  appendControl(_skillControler);
  appendControl(_missionControl);
  appendControl(_profitItemControl);
}

// Defined here, where the includes make the control types complete; deleting through a unique_ptr
// needs the complete type.
GameDirector::~GameDirector() = default;

// ---- teardown ----

GameDirector::OperationScope::~OperationScope() {
  // Only the outermost scope acts: closing a nested one lowers the depth from 2 to 1 and leaves
  // the request standing. The flag is cleared before tearDown because the director may no longer
  // exist afterwards.
  if (--director_.operationDepth == 0 && director_.exitRequested) {
    director_.exitRequested = false;
    director_.tearDown();  // ends the instance; the operation that opened this scope touches nothing after it
  }
}

// Ends the game at once when no operation is running. Otherwise it only notes the request, so the
// code further up the call stack does not lose the director it is still using.
void GameDirector::exitGame() {
  if (tearingDown) return;  // a control's deleteData asking again
  if (operationDepth > 0) {
    exitRequested = true;
    return;
  }
  tearDown();
}

// Setting the flag first makes an exitGame call from within the steps below return without effect.
void GameDirector::tearDown() {
  tearingDown = true;
  // Every observable step runs in order first; the objects are freed together when the instance goes,
  // so no control's deleteData meets a store that is already gone.
  _level->deleteData();
  // Walked by index with the size read on each round, so a deleteData that appends a control does
  // not break the loop. An entry is nulled once its control is done; the object itself lives on in
  // ownedControls.
  for (size_t i = 0; i < controlerList.size(); ++i) {
    if (BaseControl* control = controlerList[i]) control->deleteData();
    controlerList[i] = nullptr;
  }
  controlerList.clear();
  spreadControlList.clear();
  _intoNextStateHandler = nullptr;
  // The dispatcher is reached through its own instance and outlives this director, so its limit
  // has to be lifted explicitly.
  MsgDispatch::getInstance()->clearMsgDispatchLimit();
  // Deletes this object, so it must stay the last statement, with no member touched after it. The
  // comparison keeps a director that is not the current instance from deleting the one that is.
  if (s_GameDirector.get() == this) s_GameDirector.reset();
}

// ---- level set-up ----

void GameDirector::setChessBoardSeed(uint64_t seed, bool fixedSeed) {
  // Both values go through static functions of the pool, so they belong to no particular director
  // or level.
  MatchDataPool::setChessBoardSeed(seed);
  MatchDataPool::setFixedSeed(fixedSeed);
}

void GameDirector::setMoveAiSeed(uint64_t seed) { MatchDataPool::setMoveAiSeed(seed); }

void GameDirector::setScreenRecording(bool val) { MatchConfig::Cof_ScreenRecording = val; }

// The setting is a number and not a flag: 2 allows swaps during matching, 1 does not.
void GameDirector::setSwapEnableInMatching(bool enable) { MatchConfig::Cof_SwapInMatching = enable ? 2 : 1; }

// The limit stays with the dispatcher until it is replaced or tearDown clears it.
void GameDirector::setMsgDispatchLimit(std::shared_ptr<MsgDispatch::DispatchLimit> msgDispatchLimit) {
  MsgDispatch::getInstance()->setMsgDispatchLimit(std::move(msgDispatchLimit));
}

void GameDirector::setInfiniteStep() { _level->InfiniteStep = true; }

// The one control here that is made on request and not from an element kind. Call this before
// loadLevelData if the control is to take part in that load's phases; later calls only pass on the
// new probability.
void GameDirector::setCustomMarkInfo(float createProbability) {
  if (!_customMarkControl) {
    _customMarkControl = makeOwned<CustomMarkControl>(ownedControls, _level.get());
    appendControl(_customMarkControl);
  }
  _customMarkControl->setCustomMarkInfo(createProbability);
}

void GameDirector::resetStarScore(int32_t star1, int32_t star2, int32_t star3) {
  _level->OneStarScore = Zorvin::SafeInt(star1);
  _level->TwoStarScore = Zorvin::SafeInt(star2);
  _level->ThreeStarScore = Zorvin::SafeInt(star3);
}

// Sets limit and remainder together, so steps already spent are handed back: with limit 20 and 5
// left, a reset to 25 leaves 25 of 25. MoveStep keeps its count.
void GameDirector::resetStepLimit(int32_t step) {
  _level->StepLimit = Zorvin::SafeInt(step);
  _level->RemainStep = Zorvin::SafeInt(step);
}

void GameDirector::increasePosNeverBeFishTarget(const std::vector<CoordinateInt>& posList) {
  if (_matchControler != nullptr) _matchControler->getFishControl()->increasePosNeverBeFishTarget(posList);
}

// Loads a level in phases whose order matters: data first, then the controls it calls for, then
// their initData, then the pieces. The scope delays an exitGame raised by any of these steps until
// the load has finished.
void GameDirector::loadLevelData(const std::string& dataString, const MatchVec2& centerPos) {
  OperationScope scope(*this);
  // The text is read and checked before anything changes, so a refused text leaves the director as it was.
  const LevelData data = _levelDataLoader->checkLevelFromDataString(dataString, centerPos);
  setMatchState(GameState_None);
  MatchUUIDCreator::getInstance().clearUUID();
  _level->CenterPos = centerPos;
  _levelDataLoader->loadCheckedLevel(data);
  _level->preHandleDataAfterLevelDataLoaded();
  // Needs the loaded data to know the element kinds, and must run before the phase calls below so
  // that newly made controls receive all of them.
  createControlWithExistedElement();
  forEachControl([](BaseControl* control) { control->initData(); });
  _stepClearControl->initData();  // not listed, but holds pieces of the level before
  // Also outside controlerList, so it is reset by hand.
  _moveLineTipsControl->initData();
  _level->initGameStart();
  // The pieces are made between the two ready phases: the first call sees the board before
  // initPieces, the second sees it with pieces placed, items attached and processTransBoard done.
  forEachControl([](BaseControl* control) { control->readyBeforeInitChessBoard(); });
  _matchControler->initPieces();
  _itemControler->setItemAttachWithPieces();
  _itemControler->processTransBoard();
  forEachControl([](BaseControl* control) { control->readyAfterInitChessBoard(); });
  // The director is reused from level to level, so the progress flags of the previous one are
  // cleared here.
  allMissionHadComplete = false;
  missionImpossible = false;
  haveConsumeStepThisTurn = false;
  hadHandleTransBoard = false;
  hadHandleFlyJump = false;
  hadSkillHandle = false;
  hadSkillRestore = false;
  flagHandleElementFunctionOnce = 0;
  skipShowTimeEnable = false;
  sectionForShowTime = 0;
  // Comes last because it depends on the board size and on the controls made for this level.
  reserveForLevel();
}

// Passes the cell count to whatever keeps buffers: a board of 9 by 9 gives 81. Raising each count
// to at least 1 before the cast keeps a negative one from turning into a huge unsigned size.
void GameDirector::reserveForLevel() {
  // Every cell of the board, however large (the loader caps the board), so that no board size makes a
  // warm frame allocate.
  const auto cells = static_cast<std::size_t>(std::max(1, MatchDataPool::TotalNumColumns)) *
                     static_cast<std::size_t>(std::max(1, MatchDataPool::TotalNumRows));
  _level->reserveForLevel(cells);
  // Walks the owning list and not controlerList, so controls that are owned but not registered get
  // their room too.
  for (const std::unique_ptr<BaseControl>& control : ownedControls)
    if (control) control->reserveForLevel(cells);
  _swapTipsControl->reserveForLevel(cells);
  // Made here rather than at the first autoplayed gesture, so that the gesture's frame allocates nothing.
  if (!_autoPlayAiControl)
    _autoPlayAiControl = std::make_unique<AutoPlayAiControl>(_level.get(), _missionControl);
  _autoPlayAiControl->reserveForLevel(cells);
  // Uses the capacity and not the size, as the list may still grow that far. The pool's own
  // reserve has to come before this.
  statisticReport.reserve(_level->statisticList.capacity());
}

// The scope holds back an exitGame raised while the state changes, so the director lives until the
// change is complete.
void GameDirector::gameStart() {
  OperationScope scope(*this);
  setMatchState(GameState_Matching);
}

void GameDirector::loadElementTypeWithData(const std::string& dataString,
                                           ElementTypeDictionary& elementTypeList) {
  _levelDataLoader->loadElementTypeWithData(dataString, elementTypeList);
}

// Returns the member itself, whose entries are replaced by the next call; copy them to keep them
// longer.
GameDirector::MissionDictionary& GameDirector::loadMissionWithData(const std::string& dataString) {
  missionList.clear();
  _levelDataLoader->loadMissionWithData(dataString, missionList);
  return missionList;
}

void GameDirector::increaseSkill(SkillTypeEnum skillType, int32_t roundStep, int32_t affectCount,
                                 const std::vector<int32_t>& paramList) {
  (void)skillType;
  (void)roundStep;
  (void)affectCount;
  (void)paramList;
}

void GameDirector::increaseSkill(SkillTypeEnum skillType, PiecesType collectPiecesType,
                                 int32_t collectPiecesCount, const std::vector<int32_t>& paramList) {
  (void)skillType;
  (void)collectPiecesType;
  (void)collectPiecesCount;
  (void)paramList;
}

// ---- element controls ----

void GameDirector::recordAllElementType(MyElement eleType) {
  // Keeps the kinds unique and in the order first seen, which is also the order in which their
  // controls are made and registered.
  if (std::find(recordAllElementTypeList.begin(), recordAllElementTypeList.end(), eleType) ==
      recordAllElementTypeList.end()) {
    recordAllElementTypeList.push_back(eleType);
  }
}

// Collects the kinds standing on the board and those that can arrive later through drops, gifts or
// random placement, so that their controls exist before the first such element appears. Kinds
// recorded by an earlier load do no harm: createControl finds their field already filled.
void GameDirector::createControlWithExistedElement() {
  // Borrowed from the pool and handed back below; the pointer must not be used after
  // despawnElementTypeList.
  std::vector<MyElement>* onBoard = _level->spawnElementTypeList();
  _level->getRecordedElementTypeList(*onBoard);
  for (MyElement eleType : *onBoard) recordAllElementType(eleType);
  _level->despawnElementTypeList(onBoard);

  // The keys of this map are drop types, which have to be converted to element kinds before they
  // are recorded.
  for (const auto& entry : _level->elementDropControlInfoMap) {
    recordAllElementType(MatchDefine::ConvertDropTypeToEleType(entry.first));
  }
  for (const auto& entry : _level->fixedDropOutDataList) {
    for (const FixedDropNode& node : entry.second) recordAllElementType(node.type);
  }
  for (const GiftPiecesRandomEle& gift : _level->giftRandomDataList) recordAllElementType(gift.type);
  for (const auto& list : _level->multiCBRandomElementConfigList) {
    for (const MultiCBRandomEle& ele : list) recordAllElementType(ele.type);
  }
  // Random bears come from a data list of their own, so the kind is recorded from that list even
  // if the board's kinds do not include it.
  if (!_level->randomBearDataList.empty()) recordAllElementType(Ele_BearBottomIce);

  // Creating a control adds no kind, but the walk is by index all the same.
  for (size_t i = 0; i < recordAllElementTypeList.size(); ++i) {
    createControlWithElement(recordAllElementTypeList[i]);
  }

  // Depends on the board's size as well as on walls, which is why it is decided here and Ele_Wall
  // has no case in createControlWithElement.
  if (!_overSizeChessboardControl &&
      (_level->isOverSizeChessboard() || _level->getElementCount(Ele_Wall, false) > 0)) {
    _overSizeChessboardControl = makeOwned<OverSizeChessboardControl>(ownedControls, _level.get());
    appendControl(_overSizeChessboardControl);
  }
}

// Maps an element kind to its control or controls. The second argument true also enters the
// control in spreadControlList. A new kind that needs a control must get a case here, or it falls
// to the default and nothing is made.
void GameDirector::createControlWithElement(MyElement eleType) {
  switch (eleType) {
    // Three kinds share one control: whichever is met first makes it, and the others find the
    // field filled.
    case Ele_Chocolate:
    case Ele_ChocMachine:
    case Ele_WhiteChoc:
      createControl(_chocolateControl, false);
      break;
    case Ele_Lantern:
      createControl(_lanternControl, false);
      break;
    case Ele_Egg:
      createControl(_eggControl, false);
      break;
    case Ele_BearBottomIce:
      createControl(_bearBottomIceControl, false);
      break;
    case Ele_JellyCake:
      createControl(_jellyCakeControl, false);
      break;
    case Ele_Marshmallow_Lump:
    case Ele_Marshmallow_Net:
      createControl(_marshmallowControler, false);
      break;
    case Ele_Honey:
    case Ele_BearInHoney:
      createControl(_bearInHoneyControl, false);
      break;
    case Ele_BlackCandy:
      createControl(_blackCandyControler, false);
      break;
    case Ele_Lamp:
      createControl(_lampControl, false);
      break;
    case Ele_Mushroom:
      createControl(_mushroomControl, false);
      break;
    case Ele_JellyBomb:
      createControl(_jellyBombControl, false);
      break;
    case Ele_CatNest:
    case Ele_Cat:
      createControl(_catControl, false);
      break;
    case Ele_MailBox:
      createControl(_mailBoxControl, false);
      break;
    case Ele_CollectionCreator:
      createControl(_collectionCreatorControl, true);
      break;
    case Ele_Drill:
      createControl(_drillControl, false);
      break;
    case Ele_CupHolder:
      createControl(_cupHolderControl, false);
      break;
    case Ele_DogFood:
      createControl(_dogFoodControl, false);
      break;
    case Ele_IceCrusher:
      createControl(_iceCrusherControl, false);
      break;
    case Ele_Gopher:
      createControl(_gopherControl, false);
      break;
    case Ele_PenguinHouse:
      createControl(_penguinHouseControl, true);
      break;
    case Ele_MetalTube:
      createControl(_metalTubeControl, false);
      break;
    case Ele_Bush:
      createControl(_bushControl, false);
      break;
    case Ele_MagicHat:
      createControl(_magicHatControl, true);
      break;
    case Ele_FlowerPot:
      createControl(_flowerPotControl, false);
      break;
    case Ele_GemPouch:
      createControl(_gemPouchControl, false);
      break;
    case Ele_SeedBox:
      createControl(_seedBoxControl, true);
      break;
    case Ele_UFOLauncher:
      createControl(_ufoLauncherControl, false);
      break;
    case Ele_Cauldron:
      createControl(_cauldronControl, true);
      break;
    case Ele_DynamiteBox:
      createControl(_dynamiteBoxControl, false);
      break;
    case Ele_Soil:
      createControl(_soilControl, false);
      break;
    case Ele_LightBulb:
      createControl(_lightBulbControl, false);
      break;
    case Ele_Frog:
      createControl(_frogControl, false);
      break;
    case Ele_Bowtie:
      createControl(_bowtieControl, false);
      break;
    // Either kind brings in both controls, with the maker registered before the package.
    case Ele_GummyMaker:
    case Ele_GummyPackage:
      createControl(_gummyMakerControl, true);
      createControl(_gummyPackageControl, true);
      break;
    case Ele_TreasureMap:
      createControl(_treasureMapControl, false);
      break;
    case Ele_ButterPot:
      createControl(_butterPotControl, false);
      break;
    case Ele_IceCubeBear:
      createControl(_iceCubeBearControl, false);
      break;
    // Two controls serve this kind, and only the second enters spreadControlList.
    case Ele_SlotMachine:
      createControl(_slotMachineResetControl, false);
      createControl(_slotMachineSpreadControl, true);
      break;
    case Ele_Magnet:
      createControl(_magnetControl, false);
      break;
    case Ele_ConveyorBeltJam:
      createControl(_conveyorBeltJamControl, false);
      break;
    case Ele_Fireworks:
      createControl(_fireworksControl, false);
      break;
    case Ele_TeslaCoil:
      createControl(_teslaCoilControl, false);
      break;
    case Ele_CandyCaneMachine:
      createControl(_candyCaneControl, false);
      break;
    // Both controls are registered for the phase calls, but with false neither enters
    // spreadControlList.
    case Ele_NewMushroomGround:
      createControl(_newMushroomControl, false);
      createControl(_newMushroomSpreadControl, false);
      break;
    case Ele_Curtain:
      createControl(_itemCurtainControl, false);
      break;
    // Kinds without a case need nothing made here; some are served by controls the constructor
    // makes for any level.
    default:
      break;
  }
}

// ---- getters ----

MatchVec2 GameDirector::getCenterPos() const { return _level->CenterPos; }
// The pool keeps these numbers in wrapper objects, and GetValue returns the plain value.
int32_t GameDirector::getRemainStep() const { return _level->RemainStep.GetValue(); }
int32_t GameDirector::getMoveStep() const { return _level->MoveStep.GetValue(); }
int32_t GameDirector::getCurrentScore() const { return _level->CurrentScore.GetValue(); }
int32_t GameDirector::getOneStarScore() const { return _level->OneStarScore.GetValue(); }
int32_t GameDirector::getTwoStarScore() const { return _level->TwoStarScore.GetValue(); }
int32_t GameDirector::getThreeStarScore() const { return _level->ThreeStarScore.GetValue(); }
int32_t GameDirector::getTimeLimit() const { return _level->TimeLimit.GetValue(); }
int32_t GameDirector::getStepLimit() const { return _level->StepLimit.GetValue(); }
float GameDirector::getRemainTime() const { return _level->RemainTime.GetValue(); }
MissionLimitTypeEnum GameDirector::getMissionLimitType() const { return _level->MissionLimitType; }
// A reference to the pool's own map, not a snapshot: it shows later changes and is valid only
// while the director lives.
const GameDirector::MissionTargetMap& GameDirector::getMissionTarget() const {
  return _level->missionTargetList;
}
const GameDirector::MissionTargetMap& GameDirector::getMissionProgress() const {
  return _level->missionProgressList;
}
// One configured width holds for the whole board, so the column does not matter.
float GameDirector::getTileWidth(int32_t column) const {
  (void)column;
  return MatchConfig::Cof_TileWidth;
}
float GameDirector::getTileHeight(int32_t row) const {
  (void)row;
  return MatchConfig::Cof_TileHeight;
}
// Both bounds are inclusive, hence the + 1: rows 2 to 10 make 9. This counts the MZ range, whereas
// reserveForLevel uses the total row and column numbers.
int32_t GameDirector::getChessboardRows() const {
  return MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1;
}
int32_t GameDirector::getChessboardColumns() const {
  return MatchDataPool::MZ_EndColumn - MatchDataPool::MZ_StartColumn + 1;
}
bool GameDirector::isSuperLightBall() const { return _level->IsSuperLightBall; }
bool GameDirector::isWallSubZone() const { return _level->IsWallSubZone; }
int32_t GameDirector::getSkillPiecesCollectedCount() const { return 0; }

}  // namespace MatchThree
