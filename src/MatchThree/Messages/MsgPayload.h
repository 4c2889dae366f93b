#pragma once

// Types carried by messages. Board objects and pooled records are only pointed to (they belong to the
// poster), so a declaration is enough here.

#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchVec2.h"

namespace MatchThree {

class ItemBase;
class Pieces;
class MatchChain;
class MatchSwap;
class MatchTile;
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
class RecordMission;
struct FishFlyInfo;
struct RecordColorMatch;
struct RecordScore;

}  // namespace MatchThree
