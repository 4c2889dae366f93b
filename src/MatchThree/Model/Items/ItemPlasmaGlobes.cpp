/*
 * Reuses the common movable setup, then sets its own ItemType once the base is built.
 */
#include "MatchThree/Model/Items/ItemPlasmaGlobes.h"

namespace MatchThree {

ItemPlasmaGlobes::ItemPlasmaGlobes(int32_t level) : ItemMovableCommon(Ele_PlasmaGlobes, level) {
  ItemType = ItemType_PlasmaGlobes;
}

}  // namespace MatchThree
