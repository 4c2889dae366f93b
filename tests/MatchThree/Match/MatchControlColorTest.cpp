// The colour special played through the director: whatever it is swapped with or however it fires, and
// under every colour option, the move ends on a settled board with every lock given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// Reads the level file whole; a file that cannot be opened gives an empty string.
std::string sampleLevel() {
  std::ifstream file(std::string(M3_SOURCE_DIR) + "/data/levels/plain.json");
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The board waits for the next move, or the level is over.
bool waiting(GameDirector* director) {
  // The wait state alone is not enough, because an accepted swap may still be in progress during
  // it.
  return director->MatchState() == GameState_None ||
         (director->MatchState() == GameState_WaitSwap && !director->isCurrentSwapHandling());
}

// The check comes before each frame, so a board that already waits runs no frame at all. When the
// frames run out it returns the last answer instead of looping on.
bool playUntilWaiting(GameDirector* director, int32_t maxFrames) {
  for (int32_t frame = 0; frame < maxFrames; ++frame) {
    if (waiting(director)) return true;
    director->matchGameLoop(1.0f / 60.0f);
  }
  return waiting(director);
}

struct Move {
  const char* name;
  PiecesEffectType partner;  // None: the plain piece next to it
  // For the two drags this decides which cell is passed first to trySwapPieces.
  enum Kind { ColourDragged, PartnerDragged, Tap } kind;
};

// Eleven moves under 2 x 2 x 2 option settings give 88 games, each loaded afresh so that no lock
// can carry over from the previous one.
TEST(MatchControlColorPlay, EveryColourMoveGivesEveryLockBackUnderEveryColourOption) {
  const Move moves[] = {
      {"plain, colour dragged", PiecesEffect_None, Move::ColourDragged},
      {"plain, plain dragged", PiecesEffect_None, Move::PartnerDragged},
      {"row, colour dragged", PiecesEffect_Horizontal, Move::ColourDragged},
      {"row, row dragged", PiecesEffect_Horizontal, Move::PartnerDragged},
      {"column, colour dragged", PiecesEffect_Vertical, Move::ColourDragged},
      {"column, column dragged", PiecesEffect_Vertical, Move::PartnerDragged},
      {"bomb, colour dragged", PiecesEffect_Bomb, Move::ColourDragged},
      {"bomb, bomb dragged", PiecesEffect_Bomb, Move::PartnerDragged},
      {"fish, colour dragged", PiecesEffect_Fish, Move::ColourDragged},
      {"fish, fish dragged", PiecesEffect_Fish, Move::PartnerDragged},
      {"tapped", PiecesEffect_None, Move::Tap},
  };
  const std::string level = sampleLevel();
  for (int32_t model : {1, 2}) {
    for (bool combine : {true, false}) {
      for (bool forbid : {true, false}) {
        for (const Move& move : moves) {
          SCOPED_TRACE(std::string("colour model ") + std::to_string(model) + (combine ? ", combine" : "") +
                       (forbid ? ", forbid" : "") + ", " + move.name);
          testsupport::ScopedStoreStatics statics;
          MatchConfig::Cof_SetConfigData(
              std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
          // The three options are set after the rules file, which would otherwise overwrite them.
          MatchConfig::Cof_ColorMatchModel = model;
          MatchConfig::Cof_ColorEffectMatchCombineEnable = combine;
          MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch = forbid;
          GameDirector* director = GameDirector::getInstance();
          // A fixed seed set before loading gives all games the same starting board, so the cells
          // (4, 3) and (5, 3) are comparable.
          director->setChessBoardSeed(3, true);
          director->loadLevelData(level, MatchVec2(0.0f, 0.0f));
          director->gameStart();
          // The opening has to settle first, since the pieces are changed and moved directly
          // afterwards.
          ASSERT_TRUE(playUntilWaiting(director, 2000));
          MatchDataPool* pool = director->getDataPool();
          Pieces* colour = pool->getMatchItem(4, 3)->getMidOrderPieces();
          Pieces* partner = pool->getMatchItem(5, 3)->getMidOrderPieces();
          ASSERT_NE(colour, nullptr);
          ASSERT_NE(partner, nullptr);
          // The id is kept because the piece leaves the board during the move, and its pointer
          // should not be used after that.
          const uint64_t colourId = colour->ObjUUID();
          colour->changePiecesEffect(PiecesEffect_Color);
          if (move.partner != PiecesEffect_None) partner->changePiecesEffect(move.partner);
          bool accepted = false;
          switch (move.kind) {
            case Move::ColourDragged:
              accepted = director->trySwapPieces(4, 3, 5, 3);
              break;
            case Move::PartnerDragged:
              accepted = director->trySwapPieces(5, 3, 4, 3);
              break;
            case Move::Tap:
              accepted = director->tryClickEffectPiecesMatch(4, 3);
              break;
          }
          ASSERT_TRUE(accepted);
          // One frame is forced because playUntilWaiting returns at once if the board still reads
          // as waiting just after the move was accepted.
          director->matchGameLoop(1.0f / 60.0f);
          // 6000 frames of a sixtieth of a second allow 100 seconds of play. A lock that is never
          // given back would show as a board that does not come to rest in that time.
          ASSERT_TRUE(playUntilWaiting(director, 6000));
          EXPECT_EQ(pool->getPiecesWithID(colourId), nullptr);
          EXPECT_TRUE(testsupport::isSettledBoard(*pool));
          director->exitGame();
          // Puts the options back before the next combination loads the rules again.
          MatchConfig::resetToDefaults();
        }
      }
    }
  }
}

}  // namespace
}  // namespace MatchThree
