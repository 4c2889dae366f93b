/*
 * Renders a board as text by reading the store without changing it. dumpBoard walks the cells and
 * puts together one entry for each: the hole, piece or empty mark first, with pieceText giving the
 * piece, then the other items through itemText, which falls back on elementShortName. The level's
 * effect presets follow after the grid.
 */
#include "support/BoardDump.h"

#include <string>

#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/PiecesLegend.h"

namespace testsupport {

using namespace MatchThree;

namespace {

std::string pieceText(const Pieces& pieces) {
  std::string text;
  const int32_t type = pieces.PiecesType;
  text += piecesColourLetter(type);
  // A zero character from the legend means the effect has no letter, and nothing is added.
  if (const char e = piecesEffectLetter(pieces.EffectType)) text += e;
  if (pieces.ItemLevel() != 1) text += ":" + std::to_string(pieces.ItemLevel());
  return text;
}

// Portals and curtains are picked out by class before the general case, because their partner cell
// or size is shown in place of a level.
std::string itemText(const ItemBase& item) {
  if (const auto* portal = dynamic_cast<const ItemTransmit*>(&item)) {
    const char* arrow = portal->TransmitType == TransmitType_In ? "in>" : "out<";
    return arrow + std::to_string(portal->PartnerColumn) + "/" + std::to_string(portal->PartnerRow);
  }
  if (const auto* curtain = dynamic_cast<const ItemCurtain*>(&item)) {
    return "curtain" + std::to_string(curtain->Width) + "x" + std::to_string(curtain->Height);
  }
  // An unnamed kind 57 at level 2 gives "e57_2", where "e572" could be read as another kind.
  // "exit" also starts with 'e' but has no digit next, so it stays "exit1".
  const std::string name = elementShortName(item.ElementType());
  // A number-only name keeps its level apart.
  return name + (name[0] == 'e' && name[1] >= '0' && name[1] <= '9' ? "_" : "") +
         std::to_string(item.ItemLevel());
}

}  // namespace

std::string elementShortName(MyElement kind) {
  switch (kind) {
    case Ele_ItemExit:
      return "exit";
    case Ele_Ice:
      return "ice";
    case Ele_Snow:
      return "snow";
    case Ele_Vine:
      return "vine";
    case Ele_CollectA:
      return "collectA";
    case Ele_CollectB:
      return "collectB";
    case Ele_CollectOut:
      return "collectOut";
    case Ele_Liquorice:
      return "liquorice";
    case Ele_Chocolate:
      return "choc";
    case Ele_Fly:
      return "fly";
    case Ele_ChocMachine:
      return "chocMachine";
    case Ele_Jam:
      return "jam";
    case Ele_HardStone:
      return "stone";
    case Ele_Walnut:
      return "walnut";
    case Ele_Fence:
      return "fence";
    case Ele_IceBox:
      return "iceBox";
    case Ele_Coin:
      return "coin";
    case Ele_WoodBox:
      return "woodBox";
    case Ele_Wall:
      return "wall";
    case Ele_Marshmallow_Lump:
      return "lump";
    case Ele_Marshmallow_Net:
      return "net";
    case Ele_ConveyorBeltJam:
      return "belt";
    case Ele_PackedJamJar:
      return "jar";
    // Kinds without a name still show their number, so a new element appears in dumps before it
    // gets a name here.
    default:
      return "e" + std::to_string(static_cast<int32_t>(kind));
  }
}

std::string dumpBoard(const MatchDataPool& store) {
  std::string out;
  const int32_t columns = store.gridColumns();
  const int32_t rows = store.gridRows();
  // Row 0 is the bottom of the board, so counting down puts the top row first.
  for (int32_t row = rows - 1; row >= 0; --row) {
    for (int32_t column = 0; column < columns; ++column) {
      if (column > 0) out += ' ';
      if (store.getTile(column, row) == nullptr) {
        out += '#';
      } else if (const Pieces* pieces = store.getPieces(column, row)) {
        out += pieceText(*pieces);
      } else {
        out += '.';
      }
      // Read for holes too, so every cell of the grid needs its MatchItem, and items left on a
      // hole show up as "#[...]".
      MatchItem* cell = store.getMatchItem(column, row);
      std::string items;
      for (const ItemBase* item : cell->getCommonItems()) {
        // The piece was already written in front of the brackets, and layers may be empty.
        if (item == nullptr || item->IsPieces) continue;
        items += (items.empty() ? "" : ",") + itemText(*item);
      }
      for (const ItemBase* item : cell->getOtherItems()) {
        if (item == nullptr) continue;
        items += (items.empty() ? "" : ",") + itemText(*item);
      }
      if (!items.empty()) out += "[" + items + "]";
    }
    out += '\n';
  }
  for (const RecordPiecesEffect& preset : store.recordAddEffectList) {
    out += "preset " + std::to_string(preset.column) + "," + std::to_string(preset.row) + " effect " +
           std::to_string(preset.effectType) + " level " + std::to_string(preset.level) + "\n";
  }
  return out;
}

}  // namespace testsupport
