#pragma once

// Types carried by messages. Board objects are only pointed to (they belong to the poster), so a
// declaration is enough for them.

#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/FishRecords.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/MatchVec2.h"
#include "MatchThree/Model/RecordMission.h"

namespace MatchThree {

class ItemBase;
class Pieces;
class MatchChain;
class MatchSwap;
class ItemBlackCandy;
class ItemCandyCane;
class ItemCat;
class ItemCatNest;
class ItemChocolate;
class ItemCollectionHole;
class ItemColourStone;
class ItemConveyorBeltJam;
class ItemEgg;
class ItemFence;
class ItemFly;
class ItemHardStone;
class ItemHoney;
class ItemIceBrick;
class ItemIceCrusher;
class ItemJam;
class ItemJellyBomb;
class ItemJellyCake;
class ItemLamp;
class ItemMagicBox;
class ItemMagicStone;
class ItemMagnet;
class ItemMetalTube;
class ItemMultiLink;
class ItemMushroom;
class ItemRocketShell;
class ItemSnowCake;
class ItemTeslaCoil;
class ItemTransBoard;
class ItemTransmit;
class ItemVine;

}  // namespace MatchThree
