/*
 * Strikes gem pouches laid along the middle row of a small board and checks which special piece
 * each turns into. The fixture starts a level from text and hits the pouches through the match
 * control, while a message tap records the effect and cell of every burst. A strike alone only
 * leaves the control incomplete; the burst is expected from the update that follows, so tests
 * strike first and then update. One test covers the weighted draw and its fallback, the other how
 * long the new special stays locked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/GemPouchControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

class GemPouchControlTest : public elementtest::BreakPlayTest {
 protected:
  // A 6x3 board with a pouch in each cell of the middle row, and the level's weights record if any.
  void startPouches(const std::string& weights) {
    directortest::LevelText text;
    text.columns = 6;
    text.rows = 3;
    text.pieces = false;
    for (int c = 0; c < 6; ++c) text.elements[{c, 1}] = std::to_string(Ele_GemPouch) + ",1";
    // The record is spliced in as raw JSON behind its own comma. An empty string leaves the key
    // out altogether, which is a different case from a record whose weights are all 0.
    if (!weights.empty()) text.extra = R"(,"gemPouch":)" + weights;
    start(text);
    recorder.clear();
  }
  void strikeAll() {
    // The list is copied, so the loop stays valid even if a strike changes the pool's own list.
    const std::vector<ItemBase*> pouches = *pool->getElementList(Ele_GemPouch);
    for (ItemBase* pouch : pouches)
      director->getMatchControl()->itemIntoMatchStart(pouch, MatchInfoDef(MatchType_Vertical));
  }

  std::vector<PiecesEffectType> effects;
  std::vector<CoordinateInt> cells;
  testsupport::MessageTap<MsgGemPouchBreak> tap{[this](const MsgGemPouchBreak& m) {
    auto* pieces = dynamic_cast<Pieces*>(m.targetItem);
    // A failed assertion here leaves only this handler. Nothing is recorded then, and the test's
    // count of effects comes out short as well.
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->getCell(), m.targetPos);
    effects.push_back(pieces->EffectType);
    cells.push_back(m.targetPos);
  }};
};

TEST_F(GemPouchControlTest, PouchesBurstIntoSpecialsDrawnFromTheLevelWeights) {
  struct Case {
    const char* name;
    std::string weights;
    std::set<PiecesEffectType> allowed;
    bool fallback;
  };
  const std::set<PiecesEffectType> plain = {PiecesEffect_Horizontal, PiecesEffect_Vertical, PiecesEffect_Bomb,
                                            PiecesEffect_Fish};
  const Case cases[] = {
      {"no weights record", "", plain, true},
      {"all weights 0", R"({"h":0,"v":0,"b":0,"f":0,"c":0})", plain, true},
      {"colour only", R"({"c":5})", {PiecesEffect_Color}, false},
      {"vertical only", R"({"v":3})", {PiecesEffect_Vertical}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startPouches(c.weights);
    effects.clear();
    cells.clear();
    strikeAll();
    director->getGemPouchControl()->update(0.0f);
    ASSERT_EQ(effects.size(), 6u);
    for (std::size_t i = 0; i < effects.size(); ++i) {
      EXPECT_TRUE(c.allowed.count(effects[i])) << effects[i];
      // Bursts come in the order of the columns: the third message, i = 2, must be for cell (2,1).
      EXPECT_EQ(cells[i], CoordinateInt(static_cast<int32_t>(i), 1));
    }
    if (c.fallback) {
      // The fallback holds for the rest of the level; the colour weight is left as it was.
      EXPECT_EQ(pool->GemPouchWeightLineH, GemPouchControl::FallbackWeight);
      EXPECT_EQ(pool->GemPouchWeightFish, GemPouchControl::FallbackWeight);
      EXPECT_EQ(pool->GemPouchWeightColor, 0);
    }
    director->setMatchState(GameState_Matching);
    ASSERT_TRUE(settle());
    EXPECT_EQ(pool->getElementCount(Ele_GemPouch), 0);
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

TEST_F(GemPouchControlTest, TheNewSpecialIsLockedForTheBreakTimeOnly) {
  struct Case {
    float lockTime;
    bool locked;
  };
  for (const Case& c : {Case{0.16f, true}, Case{0.001f, false}}) {
    SCOPED_TRACE(c.lockTime);
    startPouches(R"({"b":1})");
    // The break time is a static setting that outlives the level, so the value in force is kept
    // here and put back at the end of the case.
    const float rulesTime = MatchConfig::Cof_Time_GemPouchBreak;
    MatchConfig::Cof_Time_GemPouchBreak = c.lockTime;
    GemPouchControl* control = director->getGemPouchControl();
    ItemBase* pouch = pool->getElementList(Ele_GemPouch)->front();
    director->getMatchControl()->itemIntoMatchStart(pouch, MatchInfoDef(MatchType_Vertical));
    EXPECT_FALSE(control->handleComplete());
    control->update(0.0f);
    auto* special = dynamic_cast<Pieces*>(pool->getMatchItemSafe(0, 1)->getMidOrderItem());
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->EffectType, PiecesEffect_Bomb);
    EXPECT_EQ(special->isSwapLocked(), c.locked);
    EXPECT_EQ(special->isBeMatchLocked(), c.locked);
    EXPECT_EQ(control->handleComplete(), !c.locked);
    // With a break time of 0.16 the lock outlasts this step, as only 0.1 has passed, and is gone
    // after the next, at 0.2. With 0.001 the special is already free after the first update.
    control->update(0.1f);
    EXPECT_EQ(special->isBeMatchLocked(), c.locked);
    control->update(0.1f);
    EXPECT_FALSE(special->isSwapLocked());
    EXPECT_FALSE(special->isBeMatchLocked());
    EXPECT_TRUE(control->handleComplete());
    MatchConfig::Cof_Time_GemPouchBreak = rulesTime;
  }
}

}  // namespace
}  // namespace MatchThree
