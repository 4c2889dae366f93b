/*
 * Builds a permanent item whose hits never change its level: above 0 they start a recover and are
 * accepted, otherwise they are refused.
 */
#include "MatchThree/Model/Items/ItemMailBox.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMailBox::ItemMailBox(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_MailBox), ItemType_MailBox, level) {
  isPermanent = true;
}

bool ItemMailBox::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  if (itemLevel <= 0) return false;
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
