/*
 * Checks which controls a GameDirector builds for a level text and in what order, and what
 * survives a failed load, a reload or a teardown. Most tests fill a LevelText, hand it to the
 * fixture's load and compare the runtime types in the director's control list with an expected
 * list. The director is a single instance that exitGame ends, so a pointer taken before that call
 * must be replaced by the one the next load returns. Settings in MatchConfig are static and sit
 * outside the director, so they have to be written before the load that depends on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Director/ProfitItemControl.h"
#include "MatchThree/Director/SkillManager.h"
#include "MatchThree/Director/TaskControl.h"
#include "MatchThree/Director/TileControl.h"
#include "MatchThree/Drop/DropControlV2.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Elements/BearBottomIceControl.h"
#include "MatchThree/Elements/ChocolateControl.h"
#include "MatchThree/Elements/CollectPiecesControl.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Elements/EggControl.h"
#include "MatchThree/Elements/GemPouchControl.h"
#include "MatchThree/Elements/GiftPiecesControl.h"
#include "MatchThree/Elements/GummyMakerControl.h"
#include "MatchThree/Elements/GummyPackageControl.h"
#include "MatchThree/Elements/ItemControl.h"
#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Elements/LanternControl.h"
#include "MatchThree/Elements/MagicBoxControl.h"
#include "MatchThree/Elements/RocketShellControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "support/MessageRecorder.h"
#include "tests/MatchThree/Director/DirectorFixture.h"

namespace {

using namespace MatchThree;
using directortest::DirectorTest;
using directortest::LevelText;

// Reads the runtime type of each control by applying typeid to the object, not to the pointer, and
// keeps the list order. Comparing two such vectors therefore checks number, kind and order at
// once. A null entry would end the test with std::bad_typeid.
std::vector<std::type_index> controlTypes(const GameDirector& director) {
  std::vector<std::type_index> types;
  for (BaseControl* control : director.getControlerList()) types.emplace_back(typeid(*control));
  return types;
}

// The order is part of the expectation, because the result is compared as a vector. Only the sixth
// entry, the drop control, depends on the argument.
std::vector<std::type_index> coreTypes(bool dropV3) {
  return {typeid(TaskControl),
          typeid(TileControl),
          typeid(PiecesOperateControl),
          typeid(MatchControl),
          typeid(ItemFenceControl),
          dropV3 ? std::type_index(typeid(DropControlV3)) : std::type_index(typeid(DropControlV2)),
          typeid(ItemControl),
          typeid(CollectPiecesControl),
          typeid(GiftPiecesControl),
          typeid(MagicBoxControl),
          typeid(RocketShellControl),
          typeid(SkillManager),
          typeid(MissionControl),
          typeid(ProfitItemControl)};
}

// The core list followed by the given element controls.
std::vector<std::type_index> coreThen(std::vector<std::type_index> tail) {
  // Passing false selects DropControlV2, so lists built here fit only levels loaded with a drop
  // model other than 3.
  std::vector<std::type_index> types = coreTypes(false);
  types.insert(types.end(), tail.begin(), tail.end());
  return types;
}

TEST_F(DirectorTest, GetInstanceWithoutConfigurationFailsOnEveryCallAndCreatesNothing) {
  MatchConfig::resetToDefaults();
  // The second call shows that the first failure left no half-made instance behind that a later
  // call could return.
  for (int call = 0; call < 2; ++call) {
    try {
      GameDirector::getInstance();
      // FAIL records the failure and returns from the test, so the catch clause below does not
      // swallow it.
      FAIL() << "getInstance succeeded without a configuration";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "MatchConfig.HadSetConfig == false");
    }
    EXPECT_FALSE(GameDirector::hasInstance());
  }
}

TEST_F(DirectorTest, PlainLevelGetsExactlyTheFourteenCoreControlsInOrder) {
  for (int dropModel : {2, 3}) {
    SCOPED_TRACE(dropModel);
    // Must be written before load, because the drop control has already been chosen when load
    // returns.
    MatchConfig::Cof_DropModel = dropModel;
    GameDirector* director = load(LevelText{});
    EXPECT_EQ(controlTypes(*director), coreTypes(dropModel == 3));
    EXPECT_EQ(director->MatchState(), GameState_None);
    EXPECT_EQ(director->getOverSizeChessboardControl(), nullptr);
    EXPECT_TRUE(director->getSpreadControlList().empty());
    // Ends the instance so that the next round builds its controls anew. A load on a living
    // director keeps the controls it has, and the round for model 3 would still find
    // DropControlV2.
    director->exitGame();
  }
}

TEST_F(DirectorTest, ElementControlsFollowTheBoardKindsThenDropRulesThenFixedDrops) {
  LevelText level;
  level.elements[{0, 0}] = "31,1";  // white chocolate
  level.elements[{1, 0}] = "25,1";  // egg
  level.elements[{2, 1}] = "22,1";  // chocolate: same control as white chocolate
  // Neither of these kinds stands on the board. Kind 23 comes from a drop rule and accounts for
  // the lantern control, kind 86 comes from a fixed drop and accounts for the gem pouch control.
  level.extra = R"(,"eleDrop":[{"t":23,"n":1,"ig":1,"xg":2,"ml":0}],"fixedDropV5":{"2":[86,1,3]})";
  GameDirector* director = load(level);

  EXPECT_EQ(controlTypes(*director), coreThen({typeid(ChocolateControl), typeid(EggControl),
                                               typeid(LanternControl), typeid(GemPouchControl)}));
  // The kind list keeps the two chocolates apart although they share a control: five kinds here
  // against four element controls above.
  EXPECT_EQ(director->getAllElementTypeList(),
            (std::vector<MyElement>{Ele_WhiteChoc, Ele_Egg, Ele_Chocolate, Ele_Lantern, Ele_GemPouch}));
  EXPECT_NE(director->getGemPouchControl(), nullptr);
  EXPECT_EQ(director->getJellyCakeControl(), nullptr);

  // A second load on the same director keeps its controls and creates none twice.
  director->loadLevelData(level.str(), MatchVec2());
  // 14 core controls plus the 4 element controls give 18; a load that created them again would
  // give more.
  EXPECT_EQ(director->getControlerList().size(), 18u);
}

TEST_F(DirectorTest, EitherGummyKindCreatesBothGummyControlsMakerFirst) {
  LevelText level;
  // Kind 97 is the only gummy kind in this level, yet both controls are expected.
  level.extra = R"(,"fixedDropV5":{"2":[97,1,1]})";
  GameDirector* director = load(level);
  EXPECT_EQ(controlTypes(*director), coreThen({typeid(GummyMakerControl), typeid(GummyPackageControl)}));
  // An assert, not an expect, because the next line reads index 0. The two gummy controls are
  // listed as spread controls as well as in the main list.
  ASSERT_EQ(director->getSpreadControlList().size(), 2u);
  EXPECT_EQ(typeid(*director->getSpreadControlList()[0]), typeid(GummyMakerControl));
}

TEST_F(DirectorTest, RandomBearsWithoutABearOnTheBoardAddTheBearControlLast) {
  LevelText level;
  // The chocolate supplies an ordinary element control, so the test can see that the bear control
  // comes after it.
  level.elements[{0, 0}] = "22,1";
  level.extra = R"(,"randomBear":[1,0])";
  GameDirector* director = load(level);
  EXPECT_EQ(controlTypes(*director), coreThen({typeid(ChocolateControl), typeid(BearBottomIceControl)}));
}

TEST_F(DirectorTest, AWallOnAOneZoneBoardAddsTheMultiZoneControlAfterTheElementControls) {
  LevelText level;
  level.rows = 14;
  level.elements[{0, 0}] = "22,1";
  level.elements[{0, 1}] = "107,1";
  GameDirector* director = load(level);
  EXPECT_EQ(controlTypes(*director), coreThen({typeid(ChocolateControl), typeid(OverSizeChessboardControl)}));
  // The getter returns the very object that closes the list, not a second one. On a plain level it
  // returns null.
  EXPECT_EQ(director->getControlerList().back(), director->getOverSizeChessboardControl());
}

TEST_F(DirectorTest, ALevelTextThatFailsPassesTheErrorOnAndExitGameDiscardsTheDirector) {
  GameDirector* director = GameDirector::getInstance();
  LevelText bad;
  // A limit of two numbers is refused; the levels that load in these tests give five.
  bad.extra = R"(,"missionLimit":[0,20])";
  EXPECT_THROW(director->loadLevelData(bad.str(), MatchVec2()), LevelDataError);
  EXPECT_EQ(director->MatchState(), GameState_None);
  director->exitGame();
  EXPECT_FALSE(GameDirector::hasInstance());
  // Takes a fresh pointer, since the old one died with exitGame. The bare core list shows that the
  // failed load left nothing for the new director.
  director = load(LevelText{});
  EXPECT_EQ(controlTypes(*director), coreTypes(false));
}

TEST_F(DirectorTest, ARefusedLevelTextLeavesTheDirectorAsItWas) {
  GameDirector* director = load(LevelText{});
  director->gameStart();
  const MatchVec2 centre = director->getCenterPos();
  // Reading the counter uses up an identifier. Two refused loads that neither reset it nor draw
  // from it leave the next call at nextId + 1.
  const uint64_t nextId = MatchUUIDCreator::getInstance().getUUID();
  LevelText bad;
  bad.extra = R"(,"missionLimit":[0,20])";
  // Drops the last character, so this text breaks off early, while bad is a whole text with an
  // unacceptable value. The loop covers both ways of failing.
  const std::string cutOff = LevelText{}.str().substr(0, LevelText{}.str().size() - 1);
  for (const std::string& text : {bad.str(), cutOff}) {
    testsupport::MessageRecorder recorder;
    // The offset differs from a default MatchVec2, so a load that stored it before refusing the
    // text would show up as a moved centre.
    EXPECT_THROW(director->loadLevelData(text, MatchVec2(40.0f, -7.0f)), LevelDataError);
    EXPECT_EQ(recorder.count(Msg_GameStateChange), 0);
    EXPECT_EQ(director->MatchState(), GameState_Matching);
    EXPECT_EQ(director->getCenterPos(), centre);
  }
  // The identifier counter went on from where it was, so no new item takes an identifier in use.
  EXPECT_EQ(MatchUUIDCreator::getInstance().getUUID(), nextId + 1);
  // A piece of the first load can still be found, so the refused loads did not clear the board.
  EXPECT_NE(director->getPiecesWithID(1), nullptr);
}

TEST_F(DirectorTest, AReloadDropsTheTasksOfTheLevelBefore) {
  GameDirector* director = load(LevelText{});
  // No tick runs before the reload, so this task is still waiting out its half second when the new
  // level is loaded.
  director->getTaskControl()->addTaskChangeState(0.5f, 1, 1, ChessBoardState_ForbidFill, false);
  director->loadLevelData(LevelText{}.str(), MatchVec2());
  EXPECT_TRUE(director->getTaskControl()->getChangeStateTaskList().empty());
}

TEST_F(DirectorTest, CustomMarkControlIsMadeOnceAndTakesEachProbability) {
  GameDirector* director = load(LevelText{});
  director->setCustomMarkInfo(0.25f);
  CustomMarkControl* control = director->getCustomMarkControl();
  ASSERT_NE(control, nullptr);
  director->setCustomMarkInfo(0.5f);
  EXPECT_EQ(director->getCustomMarkControl(), control);
  // 14 core controls plus the mark control. A second control made by the second call would give
  // 16.
  EXPECT_EQ(director->getControlerList().size(), 15u);
  EXPECT_EQ(director->getControlerList().back(), control);
  EXPECT_FLOAT_EQ(control->customMarkInfo.createProbability, 0.5f);
}

TEST_F(DirectorTest, SettersWriteTheirTargets) {
  GameDirector* director = load(LevelText{});
  director->setSwapEnableInMatching(true);
  // The switch is stored as a number: 2 for enabled and 1 for disabled, not 1 and 0.
  EXPECT_EQ(MatchConfig::Cof_SwapInMatching, 2);
  director->setSwapEnableInMatching(false);
  EXPECT_EQ(MatchConfig::Cof_SwapInMatching, 1);
  director->setScreenRecording(true);
  EXPECT_TRUE(MatchConfig::Cof_ScreenRecording);
  director->setScreenRecording(false);
  director->resetStarScore(10, 20, 30);
  director->resetStepLimit(7);
  EXPECT_EQ(director->getOneStarScore(), 10);
  EXPECT_EQ(director->getTwoStarScore(), 20);
  EXPECT_EQ(director->getThreeStarScore(), 30);
  EXPECT_EQ(director->getStepLimit(), 7);
  // resetStepLimit sets the steps remaining along with the limit, so a call in mid-level also
  // refills the player's steps.
  EXPECT_EQ(director->getRemainStep(), 7);
  director->setInfiniteStep();
  EXPECT_TRUE(director->getDataPool()->InfiniteStep);
  // Loading clears the flag again, so it only holds when set after the load.
  director->loadLevelData(LevelText{}.str(), MatchVec2());
  EXPECT_FALSE(director->getDataPool()->InfiniteStep);
}

TEST_F(DirectorTest, LoadMissionWithDataReturnsTheSameDictionaryEmptiedFirst) {
  GameDirector* director = GameDirector::getInstance();
  LevelText first;
  first.extra = R"(,"mission":[1,10])";
  LevelText second;
  second.extra = R"(,"mission":[2,5])";
  GameDirector::MissionDictionary& a = director->loadMissionWithData(first.str());
  EXPECT_EQ(a.size(), 1u);
  GameDirector::MissionDictionary& b = director->loadMissionWithData(second.str());
  // Both calls return a reference to one dictionary, so the second call also replaces what a
  // shows. A caller that needs the first result later must copy it.
  EXPECT_EQ(&a, &b);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b.begin()->first, static_cast<MissionTypeEnum>(2));
  EXPECT_EQ(b.begin()->second, 5);
}

TEST_F(DirectorTest, ExitGameEmptiesTheWhitelistAndEndsTheInstance) {
  GameDirector* director = load(LevelText{});
  auto limit = std::make_shared<MsgDispatch::DispatchLimit>(
      MsgDispatch::DispatchLimit{Msg_GameStateChange, Msg_GameOver});
  // The test keeps its own share of the list, so it can still read it after the director is gone.
  // exitGame has to empty the list itself, not just let go of it.
  director->setMsgDispatchLimit(limit);
  director->exitGame();
  EXPECT_TRUE(limit->empty());
  EXPECT_FALSE(GameDirector::hasInstance());
}

TEST_F(DirectorTest, LoadExitAndLoadAgainLeavesNoTraceOfTheFirstLevel) {
  LevelText first;
  first.elements[{0, 0}] = "22,1";
  first.extra = R"(,"mission":[11,4],"missionLimit":[0,20,100,200,300])";
  GameDirector* director = load(first);
  director->gameStart();
  director->setCustomMarkInfo(0.5f);
  // 14 core controls, the chocolate control and the custom mark control make 16, so there is
  // something to lose on exit.
  ASSERT_EQ(director->getControlerList().size(), 16u);
  director->exitGame();

  director = load(LevelText{});
  EXPECT_EQ(controlTypes(*director), coreTypes(false));
  EXPECT_TRUE(director->getAllElementTypeList().empty());
  EXPECT_EQ(director->getCustomMarkControl(), nullptr);
  EXPECT_TRUE(director->getMissionTarget().empty());
  EXPECT_EQ(director->getStepLimit(), 0);
  EXPECT_EQ(director->MatchState(), GameState_None);
  // A kind with no element on the board yields a null pointer here, not an empty list, so callers
  // must test it before use.
  EXPECT_EQ(director->getElementList(Ele_Chocolate), nullptr);
  // Identifiers restart with the level: the nine pieces of the new board hold 1 to 9.
  EXPECT_NE(director->getPiecesWithID(1), nullptr);
  EXPECT_EQ(director->getPiecesWithID(10), nullptr);
}

TEST_F(DirectorTest, IncreaseSkillAttachesNothingAndTheSkillGettersReadZero) {
  GameDirector* director = load(LevelText{});
  director->increaseSkill(SkillType_Create_Vine, 3, 2, {1, 2});
  director->increaseSkill(SkillType_Create_BombEffect, PiecesType_A, 10, {});
  SkillManager* skills = director->getSkillControl();
  // Both calls are accepted without an error but register no handler, which is why the getters
  // below read zero.
  EXPECT_TRUE(skills->getSkillHandlerList().empty());
  EXPECT_EQ(director->getSkillID(), 0);
  EXPECT_EQ(director->getSkillCollectPiecesType(), 0);
  EXPECT_EQ(director->getSkillCollectPiecesCount(), 0);
  EXPECT_EQ(director->getSkillPiecesCollectedCount(), 0);
}

}  // namespace
