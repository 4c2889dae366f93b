/*
 * Builds the launcher and answers every hit by starting its recover and returning true, whatever
 * the decrease or the match information.
 */
#include "MatchThree/Model/Items/ItemUFOLauncher.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemUFOLauncher::ItemUFOLauncher(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_UFOLauncher), ItemType_UFOLauncher, level) {}

bool ItemUFOLauncher::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
