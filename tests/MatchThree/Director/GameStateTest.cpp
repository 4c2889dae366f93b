/*
 * Steps the director's state machine one tick at a time and checks the order of states and
 * messages, the time used by waits, clocks, timers and tasks, and an exitGame called while an
 * operation is running. MessageRecorder writes each state change as "from->to", where 0 is None, 1
 * WaitSwap, 2 Matching, 3 DelayToNext and 7 GameOver. MessageHook runs test code while a message
 * is being delivered, which lets a test act in the middle of a tick or a gesture. After an
 * exitGame the director pointer is dead, so those tests ask only hasInstance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/TaskControl.h"
#include "MatchThree/Director/TimeControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/MessageRecorder.h"
#include "tests/MatchThree/Director/DirectorFixture.h"

namespace {

using namespace MatchThree;
using directortest::DirectorTest;
using directortest::LevelText;
using testsupport::MessageRecorder;

// Calls a function for every message of one type, while it lives.
class MessageHook : public MsgDispatchDelegate {
 public:
  MessageHook(MsgDispatchType type, std::function<void(MsgBase*)> action)
      : type(type), action(std::move(action)) {
    // The action usually captures locals of the test by reference, so a hook must be declared
    // after them and be destroyed first. The destructor then ends the calls in time.
    MsgDispatch::getInstance()->registMsgReceive(this);
  }
  ~MessageHook() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  void receiveMsg(MsgDispatchType msg, MsgBase* msgData) override {
    if (msg == type) action(msgData);
  }

 private:
  MsgDispatchType type;
  std::function<void(MsgBase*)> action;
};

class GameStateTest : public DirectorTest {
 protected:
  // A step level whose mission is far from done, so a settled turn opens the next one.
  static LevelText playable(const char* limit = R"(,"missionLimit":[0,25,100,200,300])") {
    LevelText level;
    // Each piece begins with its own comma because it is spliced into the level text behind other
    // entries.
    level.extra = std::string(R"(,"mission":[1,99])") + limit;
    return level;
  }
  GameDirector* director = nullptr;
  // Loading alone leaves the state at None; gameStart moves it to Matching, and the first tick on
  // an idle board then reaches WaitSwap.
  void start(const LevelText& level = playable()) {
    director = load(level);
    director->gameStart();
  }
  void tick(float dTime) { director->matchGameLoop(dTime); }
};

TEST_F(GameStateTest, WritingTheSameStateTwicePostsOneMessage) {
  director = load(LevelText{});
  MessageRecorder recorder;
  director->setMatchState(GameState_WaitSwap);
  director->setMatchState(GameState_WaitSwap);
  // The second write finds the state unchanged and posts nothing, so receivers can take each
  // message as a real change.
  EXPECT_EQ(recorder.fieldsOf(Msg_GameStateChange), (std::vector<std::string>{"0->1"}));
}

TEST_F(GameStateTest, StateChangesOfATickSequence) {
  director = load(playable());
  MessageRecorder recorder;
  // The value -1 shows that the continuation has not run, since a real count cannot be negative.
  int stateChangesSeenByContinuation = -1;
  GameState stateSeenByContinuation = GameState_None;

  director->matchGameLoop(0.016f);  // None: nothing at all
  EXPECT_TRUE(recorder.entries().empty());

  director->gameStart();  // 0->2
  tick(0.016f);           // the idle board settles: 2->1
  EXPECT_TRUE(testsupport::isSettledBoard(*director->getDataPool()));
  director->intoDelayToNextState(GameState_Matching, 0.01f, [&] {
    stateSeenByContinuation = director->MatchState();
    stateChangesSeenByContinuation = recorder.count(Msg_GameStateChange);
  });  // 1->3
  // Queuing the wait must not run the continuation at once.
  EXPECT_EQ(stateChangesSeenByContinuation, -1);
  tick(0.016f);  // 3->2, then the continuation
  EXPECT_EQ(stateSeenByContinuation, GameState_Matching);
  // The four changes are 0->2, 2->1, 1->3 and 3->2. The continuation thus runs after the new state
  // is set and its message posted.
  EXPECT_EQ(stateChangesSeenByContinuation, 4);
  tick(0.016f);                                 // 2->1
  director->setMatchState(GameState_GameOver);  // 1->7
  tick(0.016f);                                 // result, then 7->0
  // Two more ticks in None, to show that the result is not posted again.
  tick(0.016f);
  tick(0.016f);

  EXPECT_EQ(recorder.fieldsOf(Msg_GameStateChange),
            (std::vector<std::string>{"0->2", "2->1", "1->3", "3->2", "2->1", "1->7", "7->0"}));
  EXPECT_EQ(recorder.fieldsOf(Msg_GameOver), (std::vector<std::string>{"loss stars=0 score=0 steps=0"}));
  const auto& entries = recorder.entries();
  ASSERT_GE(entries.size(), 2u);
  // The result goes out while the state is still GameOver, and the return to None follows it.
  // Receivers of the result rely on this order.
  EXPECT_EQ(entries[entries.size() - 2].type, Msg_GameOver);
  EXPECT_EQ(entries.back().fields, "7->0");
  EXPECT_EQ(director->MatchState(), GameState_None);
}

TEST_F(GameStateTest, AWaitEndsOnALaterTickNeverInTheTickThatStartedIt) {
  start();
  tick(0.016f);
  ASSERT_EQ(director->MatchState(), GameState_WaitSwap);
  struct Case {
    float wait;
    int ticksToEnd;
  };
  // With ticks of 0.016, a wait of 0.02 ends on the second (0.032) and a wait of 0.05 on the
  // fourth, since three reach only 0.048. A wait of 0 still takes one tick.
  for (const Case& c : {Case{0.0f, 1}, Case{0.01f, 1}, Case{0.02f, 2}, Case{0.05f, 4}}) {
    SCOPED_TRACE(c.wait);
    director->intoDelayToNextState(GameState_WaitSwap, c.wait, nullptr);
    int ticks = 0;
    // The limit of 10 keeps a wait that never ends from hanging the test.
    while (director->MatchState() == GameState_DelayToNext && ticks < 10) {
      tick(0.016f);
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticksToEnd);
    // The time kept must return to 0, or it would shorten the next wait.
    EXPECT_FLOAT_EQ(director->getStateKeepTime(), 0.0f);
  }
}

TEST_F(GameStateTest, AContinuationThatQueuesAnotherKeepsIt) {
  start();
  tick(0.016f);
  int second = 0;
  director->intoDelayToNextState(GameState_WaitSwap, 0.0f, [&] {
    // Queued while the outer continuation is still running. A director that cleared its stored
    // continuation after the call, not before it, would lose this one.
    director->intoDelayToNextState(GameState_WaitSwap, 0.0f, [&] { ++second; });
  });
  tick(0.016f);
  EXPECT_EQ(director->MatchState(), GameState_DelayToNext);
  tick(0.016f);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
}

TEST_F(GameStateTest, AContinueMadeByAGameOverReceiverHolds) {
  start();
  tick(0.016f);
  director->setMatchState(GameState_GameOver);
  // The receiver changes the state in the middle of the tick that would otherwise go on to None.
  // That tick must respect the new state.
  MessageHook hook(Msg_GameOver, [&](MsgBase*) { director->setMatchState(GameState_WaitSwap); });
  tick(0.016f);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
}

TEST_F(GameStateTest, ReportsOfTheGameOverTickFollowTheResult) {
  start();
  tick(0.016f);
  director->setMatchState(GameState_GameOver);
  MessageRecorder recorder;
  // A record made inside the tick is reported in it; one made outside is dropped by the next tick.
  director->getDataPool()->scoreRecordList.push_back(RecordScore{});
  MessageHook hook(Msg_GameOver,
                   [&](MsgBase*) { director->getDataPool()->scoreRecordList.push_back(RecordScore{}); });
  tick(0.016f);
  // The score report comes last in the tick, so it includes records that receivers of the result
  // add.
  EXPECT_EQ(recorder.types(),
            (std::vector<MsgDispatchType>{Msg_GameOver, Msg_GameStateChange, Msg_ScoreUpdate}));
  // Two records were made but one is reported: the one from the hook. The list is empty
  // afterwards, so it is not reported twice.
  EXPECT_EQ(recorder.fieldsOf(Msg_ScoreUpdate), (std::vector<std::string>{"score=0 records=1"}));
  EXPECT_TRUE(director->getDataPool()->scoreRecordList.empty());
}

TEST_F(GameStateTest, ExitGameDuringATickTakesEffectAfterIt) {
  start();
  tick(0.016f);
  director->setMatchState(GameState_GameOver);
  MessageRecorder recorder;
  // Called while the tick is still using the director, so destroying it at once would leave the
  // rest of the tick on a dead object.
  MessageHook hook(Msg_GameOver, [&](MsgBase*) { GameDirector::getInstance()->exitGame(); });
  tick(0.016f);
  // The tick ran to its end: the state still went back to None before the teardown.
  EXPECT_EQ(recorder.fieldsOf(Msg_GameStateChange), (std::vector<std::string>{"7->0"}));
  EXPECT_FALSE(GameDirector::hasInstance());
}

TEST_F(GameStateTest, ExitGameFromAReceiverOutsideATickWaitsForTheOperationToEnd) {
  // A receiver of the state change that gameStart, skipShowTime or a delayed state posts may end the game;
  // the operation still runs to its end on a live director, and the teardown follows it.
  const std::vector<std::function<void(GameDirector*)>> operations = {
      [](GameDirector* d) { d->gameStart(); },
      [](GameDirector* d) { d->intoDelayToNextState(GameState_Matching, 0.5f, nullptr); },
      [](GameDirector* d) { d->setMatchState(GameState_WaitSwap); },
  };
  for (size_t i = 0; i < operations.size(); ++i) {
    SCOPED_TRACE(i);
    // Each operation ends the director, so each round needs a newly loaded one.
    director = load(playable());
    int calls = 0;
    // Made after the load, so only messages of the operation itself can trigger the exit.
    MessageHook hook(Msg_GameStateChange, [&](MsgBase*) {
      ++calls;
      GameDirector::getInstance()->exitGame();
    });
    operations[i](director);
    EXPECT_GE(calls, 1);
    EXPECT_FALSE(GameDirector::hasInstance());
  }
}

TEST_F(GameStateTest, ExitGameFromAReceiverOfAPlayersGestureWaitsForTheGestureToEnd) {
  struct Case {
    const char* name;
    MsgDispatchType posted;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    bool (*gesture)(GameDirector*);
  };
  const Case cases[] = {
      {"swap", Msg_SwapPieces, [](GameDirector* d) { return d->trySwapPieces(0, 0, 1, 0); }},
      {"tap", Msg_ChessBoardWillChange, [](GameDirector* d) { return d->tryClickEffectPiecesMatch(0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    tick(0.016f);
    ASSERT_EQ(director->MatchState(), GameState_WaitSwap);
    // Gives the tap an effect piece to set off at the cell that both gestures use.
    director->getPiecesAtColumnRow(0, 0)->EffectType = PiecesEffect_Bomb;
    int calls = 0;
    MessageHook hook(c.posted, [&](MsgBase*) {
      ++calls;
      GameDirector::getInstance()->exitGame();
    });
    // The gesture still reports success, although a receiver asked for the exit halfway through
    // it.
    EXPECT_TRUE(c.gesture(director));
    EXPECT_GE(calls, 1);
    EXPECT_FALSE(GameDirector::hasInstance());
  }
}

TEST_F(GameStateTest, TimeLevelLosesTimeWhileResolvingAndEndsFromWaitSwap) {
  // The first number of the limit is the time in seconds: of the 2 seconds, 1 is left after the
  // tick of 1.0 below.
  start(playable(R"(,"missionLimit":[2,0,0,0,0])"));
  ASSERT_EQ(director->getMissionLimitType(), MissionLimit_Time);
  MessageRecorder recorder;
  tick(1.0f);  // Matching: the clock runs, the board settles
  EXPECT_FLOAT_EQ(director->getRemainTime(), 1.0f);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  tick(1.5f);  // clamped at 0; no swap in flight, so the game is over in this tick
  EXPECT_FLOAT_EQ(director->getRemainTime(), 0.0f);
  EXPECT_EQ(director->MatchState(), GameState_GameOver);
  tick(0.016f);
  EXPECT_EQ(director->MatchState(), GameState_None);
  EXPECT_EQ(recorder.fieldsOf(Msg_GameStateChange), (std::vector<std::string>{"2->1", "1->7", "7->0"}));
}

TEST_F(GameStateTest, TimersRunInEveryStateButNone) {
  director = load(playable());
  TimeControl* timers = director->getTimeControl();
  timers->addTimeDuration("show", 1.0f);
  // This tick must not count. The three ticks after gameStart do, which leaves 1.0 - 3 * 0.25 =
  // 0.25.
  tick(0.25f);  // None
  EXPECT_FLOAT_EQ(timers->getTimeDuration("show"), 1.0f);
  director->gameStart();
  tick(0.25f);  // Matching, then WaitSwap
  tick(0.25f);  // WaitSwap
  director->intoDelayToNextState(GameState_WaitSwap, 1.0f, nullptr);
  tick(0.25f);  // DelayToNext
  EXPECT_FLOAT_EQ(timers->getTimeDuration("show"), 0.25f);
}

TEST_F(GameStateTest, ATaskOfHalfASecondFiresOnTheThirdTickOfAFifthAndHoldsTheTurnUntilThen) {
  start();
  MatchDataPool* level = director->getDataPool();
  // Sets the cell state that the task below is to take away again, so its end can be seen on the
  // board.
  level->increaseStateAtColumnRow(1, 1, ChessBoardState_SingleMatch, 1);
  director->getTaskControl()->addTaskChangeState(0.5f, 1, 1, ChessBoardState_SingleMatch, true);
  // Two ticks reach 0.4, short of the 0.5 delay, and the third reaches 0.6.
  testsupport::FrameStepper stepper(0.2f);
  for (int i = 1; i <= 2; ++i) {
    stepper.run(1, [&](float dt) { tick(dt); });
    EXPECT_EQ(director->MatchState(), GameState_Matching) << "tick " << i;
    EXPECT_TRUE(level->getExistStateAtColumnRow(1, 1, ChessBoardState_SingleMatch));
    // The pending task keeps handleComplete false, and this holds the director in Matching
    // although the board is idle.
    EXPECT_FALSE(director->getTaskControl()->handleComplete());
  }
  stepper.run(1, [&](float dt) { tick(dt); });
  EXPECT_FALSE(level->getExistStateAtColumnRow(1, 1, ChessBoardState_SingleMatch));
  // The turn settles in the same tick in which the task fires, without an extra one.
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  EXPECT_TRUE(testsupport::isSettledBoard(*level));
}

TEST_F(GameStateTest, TaskControlRunsOnlyInMatching) {
  start();
  tick(0.016f);
  ASSERT_EQ(director->MatchState(), GameState_WaitSwap);
  director->getTaskControl()->addTaskChangeState(0.1f, 0, 0, ChessBoardState_ForbidFill, false);
  // Five times the delay, yet in WaitSwap the task neither fires nor loses any of its 0.1 seconds.
  tick(0.5f);
  EXPECT_EQ(director->getTaskControl()->getChangeStateTaskList().size(), 1u);
  EXPECT_FLOAT_EQ(director->getTaskControl()->getChangeStateTaskList()[0].delay, 0.1f);
}

}  // namespace
