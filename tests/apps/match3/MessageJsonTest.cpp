/*
 * Checks the names messageTypeName gives to message types and the JSON text appendMessageJson
 * writes for messages. The first test walks the range of types and collects the names in a set, so
 * a repeated name shows up as a failed insert. The second builds messages through MsgFactory,
 * writes them with frame number 7 and compares whole strings, so the order and spelling of the
 * fields count as well as their values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Pieces.h"
#include "apps/match3/MessageJson.h"
#include "apps/match3/MessageNames.h"

namespace match3app {
namespace {

using namespace MatchThree;

TEST(MessageJsonTest, EveryMessageTypeHasItsOwnName) {
  std::set<std::string> names;
  // The range is half open: Msg_MatchSystem_End is the bound and has no name itself, which the
  // last check of this test relies on.
  for (int32_t type = Msg_ChessBoardWillChange; type < Msg_MatchSystem_End; ++type) {
    const char* name = messageTypeName(static_cast<MsgDispatchType>(type));
    // Must be an ASSERT: the next line builds a std::string from the pointer, which is undefined
    // for null.
    ASSERT_NE(name, nullptr) << type;
    EXPECT_EQ(std::string(name).rfind("Msg_", 0), 0u) << name;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_STREQ(messageTypeName(Msg_SwapPieces), "Msg_SwapPieces");
  EXPECT_STREQ(messageTypeName(Msg_CustomMarkCollect), "Msg_CustomMarkCollect");
  EXPECT_EQ(messageTypeName(Msg_MatchSystem_End), nullptr);
}

TEST(MessageJsonTest, WritesFrameNameAndEveryFieldOfTheClass) {
  Pieces a;
  a.PiecesType = PiecesType_B;
  a.EffectType = PiecesEffect_Horizontal;
  a.setItemLevel(1);
  a.setColumnRow(2, 3);
  // The null entry checks that a list keeps its gaps: it is written as null in second place.
  std::vector<Pieces*> shuffled = {&a, nullptr};
  struct Case {
    MsgBase* msg;
    std::string json;
  };
  MsgSwapPieces* swap = MsgFactory::NewMsgSwapPieces(&a, nullptr, 2, 3, 3, 3);
  swap->swapBack = true;
  const std::vector<Case> cases = {
      {swap,
       "{\"f\":7,\"t\":\"Msg_SwapPieces\",\"piecesA\":{\"at\":[2,3],\"p\":[2,3,1]},\"piecesB\":null,"
       "\"posA\":[2,3],\"posB\":[3,3],\"swapBack\":true,\"swapWithEmptyTile\":false,"
       "\"swapColorWithNormalEffect\":false,\"forceSwap\":false,\"samePiecesType\":false}"},
      {MsgFactory::NewMsgShuffle(&shuffled, true),
       "{\"f\":7,\"t\":\"Msg_Shuffle\",\"shuffleList\":[{\"at\":[2,3],\"p\":[2,3,1]},null],\"useItem\":"
       "true}"},
      {MsgFactory::NewMsgGameStateChange(GameState_Matching, GameState_WaitSwap),
       "{\"f\":7,\"t\":\"Msg_GameStateChange\",\"lastState\":2,\"nowState\":1}"},
      {MsgFactory::NewMsgIntoNextTurn(), "{\"f\":7,\"t\":\"Msg_IntoNextTurn\"}"},
      {MsgFactory::NewMsgTransmitOver(42), "{\"f\":7,\"t\":\"Msg_TransmitOver\",\"id\":42}"},
  };
  for (const Case& c : cases) {
    std::string out;
    // The text is appended, so each case starts with its own empty string.
    appendMessageJson(out, 7, c.msg->MsgType, c.msg);
    EXPECT_EQ(out, c.json);
    c.msg->Reset();
  }
}

}  // namespace
}  // namespace match3app
