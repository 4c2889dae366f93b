// The "element" grid and the keys that place portals and curtains by coordinates.
#include <cstdint>
#include <string>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/Items/ItemWall.h"

namespace MatchThree {

using MyJsonSpace::MyJson;

// Turns the element grid into an ordered list of cell operations, and the portal and curtain keys
// into lists of their own. The grid is walked row by row; each cell is a flat run of records, and
// parseElementRecord consumes one record and moves the shared position past it. The option counts
// given here fix the record lengths, so one wrong count would shift the rest of its cell. The
// board size and the version in d_ must be set beforehand. In listing mode the grid is still
// walked record by record, but only kinds are noted.
int32_t LevelDataReader::getElementOptionPropertyCount(MyElement kind, int32_t version) {
  switch (kind) {
    case Ele_Vine:
      // The version decides the record length: reading an option from a vine older than version 4
      // would swallow the kind of the next record.
      return version >= 4 ? 1 : 0;
    case Ele_ColourStone:
    case Ele_BearBottomIce:
    case Ele_MagicStone:
    case Ele_RocketShell:
    case Ele_RoadLine:
    case Ele_Fence:
    case Ele_CatNest:
    case Ele_CupHolder:
    case Ele_IceCrusher:
    case Ele_PenguinHouse:
    case Ele_PenguinPos:
    case Ele_MetalTube:
    case Ele_Soil:
    case Ele_LightBulb:
    case Ele_GummyMaker:
    case Ele_GummyPackagePos:
    case Ele_GummyPackage:
    case Ele_SlotMachine:
    case Ele_Magnet:
      return 1;
    case Ele_TransBoard:
    case Ele_MagneticLine:
    case Ele_ConveyorBeltJam:
    case Ele_TeslaCoil:
    case Ele_CandyCane:
      return 2;
    case Ele_TreasureMap:
      return 3;
    case Ele_Potion:
    case Ele_Drill:
      // Four is also the size of the options array in parseElementRecord, so a kind with more
      // options needs both changed.
      return 4;
    default:
      // A kind that carries options must have a case above, or its first option would be read as
      // the kind of a new record.
      return 0;
  }
}

namespace {

// The covers that keep the piece under them out of chains.
bool isCoverOverPiece(MyElement kind) {
  return kind == Ele_Fly || kind == Ele_IceBrick || kind == Ele_Honey || kind == Ele_Butter ||
         kind == Ele_RoofTile;
}

}  // namespace

// The outer index is the row and the inner one the column. A grid smaller than the board is
// accepted; a larger one fails at its first surplus row or cell.
void LevelDataReader::parseElementData(const Node& node) {
  const Path path = Path::named("element");
  const auto& rows = asArray(node, path);
  if (rows.size() > static_cast<std::size_t>(d_.rows)) {
    // The size test guarantees that this index exists: on a board of 9 rows, a tenth row is
    // reported at index 9.
    fail(path.child(static_cast<std::size_t>(d_.rows)), rows[static_cast<std::size_t>(d_.rows)].get(),
         "row off the " + std::to_string(d_.rows) + "-row board");
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Path rowPath = path.child(r);
    const auto& cells = asArray(*rows[r], rowPath);
    if (cells.size() > static_cast<std::size_t>(d_.columns)) {
      fail(rowPath.child(static_cast<std::size_t>(d_.columns)),
           cells[static_cast<std::size_t>(d_.columns)].get(),
           "cell off the " + std::to_string(d_.columns) + "-column board");
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const Path cellPath = rowPath.child(c);
      const auto& cell = asArray(*cells[c], cellPath);
      std::size_t at = 0;
      int32_t records = 0;
      // The loop ends because a record moves the position on by at least 2.
      while (at < cell.size()) {
        if (++records > kMaxRecordsPerCell) {
          fail(cellPath.child(at), records, "more than " + std::to_string(kMaxRecordsPerCell) + " records");
        }
        parseElementRecord(cell, at, static_cast<int32_t>(c), static_cast<int32_t>(r), cellPath);
      }
    }
  }
}

// Reads the record that starts at the given position. A piece has three values, or four if its
// effect is the dice; other kinds have a kind, a second value and their options, so a drill takes
// 2 + 4 = 6 values.
void LevelDataReader::parseElementRecord(const std::vector<MyJson::NodePtr>& cell, std::size_t& at,
                                         int32_t column, int32_t row, const Path& path) {
  // Kept because at has moved past the record by the time the checks need a path to its start.
  const std::size_t start = at;
  const int32_t kind = intAt(cell, at, path);
  const int32_t second = intAt(cell, at + 1, path);
  if (kind == Ele_Pieces) {
    const int32_t effect = intAt(cell, at + 2, path);
    int32_t level = 1;
    if (effect == PiecesEffect_Dice) {
      level = intAt(cell, at + 3, path);
      // The position moves before the mode is tested, so the listing walk advances just like the
      // full one.
      at += 4;
    } else {
      at += 3;
    }
    if (only_) {
      addElementTypeWithEffectType(effect);
    } else {
      loadPieces(column, row, second, effect, level, "element");
    }
    return;
  }
  const MyElement element = static_cast<MyElement>(kind);
  const int32_t optionCount = getElementOptionPropertyCount(element, d_.version);
  std::array<int32_t, 4> options{0, 0, 0, 0};
  for (int32_t k = 0; k < optionCount; ++k) {
    options[static_cast<std::size_t>(k)] = intAt(cell, at + 2 + static_cast<std::size_t>(k), path);
  }
  at += 2 + static_cast<std::size_t>(optionCount);
  // Listing stops here, ahead of the option and level checks, so it does not judge them.
  if (only_) {
    list(element);
    return;
  }
  // The checks come before the push, so a record that fails them leaves no operation behind.
  checkElementOptions(element, options, column, row, path.child(start));
  if (isCoverOverPiece(element)) {
    // A cover at level 0 is one already on its way off: it takes no hit and holds the chains under it,
    // so the piece it covers would never match.
    checkRange(second, 1, INT32_MAX, path.child(start + 1), "a cover's level");
  } else if (element == Ele_IceCrusher || element == Ele_MetalTube) {
    // The level is the line's ice: a line of none would be done before play and left in the indexes.
    checkRange(second, 1, INT32_MAX, path.child(start + 1), "a line's ice count");
  }

  LevelCellOp op;
  op.kind = LevelCellOp::CreateElement;
  op.column = column;
  op.row = row;
  op.element = element;
  // Spawners of the first format drop pieces, collectables, liquorice and chameleon pieces.
  op.level = (d_.version < 2 && element == Ele_ItemExit)
                 ? DropElementType_Pieces + DropElementType_Collect + DropElementType_Liquorice +
                       DropElementType_ChameleonPieces
                 : second;
  op.options = options;
  d_.cellOps.push_back(op);

  // A lump of level 2 yields two operations on one cell, the lump first and then a net of level 1.
  // The copy keeps the cell but must clear the options, which belong to the lump.
  if (element == Ele_Marshmallow_Lump && second == 2) {
    LevelCellOp net = op;
    net.element = Ele_Marshmallow_Net;
    net.level = 1;
    net.options = {0, 0, 0, 0};
    d_.cellOps.push_back(net);
  } else if (element == Ele_ConveyorBeltJam) {
    // The belt also puts a jar of level 2 on its own cell, queued after the belt itself.
    LevelCellOp jar = op;
    jar.element = Ele_PackedJamJar;
    jar.level = 2;
    jar.options = {0, 0, 0, 0};
    d_.cellOps.push_back(jar);
  }
}

// The area runs right from the column and toward row 0 from the row. With 9 columns, a cell at
// column 6 and row 2 allows a width of up to 9 - 6 = 3 and a height of up to 2 + 1 = 3. The cell
// itself must already be on the board, or the limits fall apart.
void LevelDataReader::checkArea(int32_t column, int32_t row, int32_t width, int32_t height,
                                const Path& widthPath, const Path& heightPath) const {
  checkRange(width, 1, d_.columns - column, widthPath, "the width");
  checkRange(height, 1, row + 1, heightPath, "the height");
}

void LevelDataReader::checkElementOptions(MyElement kind, const std::array<int32_t, 4>& options,
                                          int32_t column, int32_t row, const Path& path) const {
  // Options that name cells or sizes; the item classes judge the others.
  const Path option1 = path.child("option1");
  const Path option2 = path.child("option2");
  const Path option3 = path.child("option3");
  switch (kind) {
    case Ele_TransBoard:
      // The first two options are the column and row of another cell.
      checkCell(options[0], options[1], option1);
      break;
    case Ele_MagneticLine:
    case Ele_CandyCane:
      checkCellKey(options[0], option1, true);
      checkCellKey(options[1], option2, true);
      break;
    case Ele_ConveyorBeltJam:
      checkCellKey(options[1], option2, false);
      break;
    case Ele_TreasureMap:
      // The map's own cell is the corner of the area; the second and third options are its width
      // and height.
      checkArea(column, row, options[1], options[2], option2, option3);
      break;
    case Ele_GummyPackage:
      // A package lies across two cells, side by side or one above the other.
      checkRange(options[0], Place_Horizontal, Place_Vertical, option1, "a place type");
      break;
    case Ele_Wall:
      // The band reaches right across the board and up from the wall's cell.
      if (column != 0 || row > d_.rows - ItemWall::BandRows) {
        throw LevelDataError(path.text(), "(" + std::to_string(column) + ", " + std::to_string(row) + ")",
                             "a wall's band of " + std::to_string(d_.columns) + " x " +
                                 std::to_string(ItemWall::BandRows) + " cells leaves the " +
                                 std::to_string(d_.columns) + " x " + std::to_string(d_.rows) + " board");
      }
      break;
    default:
      break;
  }
}

// Reads each portal as the column and row of its entrance, then of its exit, with an optional
// fifth value for its visibility.
void LevelDataReader::parseTransmitData(const Node& node) {
  const Path path = Path::named("transmit");
  const auto& records = asArray(node, path);
  // Both kinds are listed as soon as the key holds an array, whatever its records say.
  if (only_) {
    list(Ele_Transmit_In);
    list(Ele_Transmit_Out);
    return;
  }
  checkCount(records.size(), static_cast<std::size_t>(cellCount()), path);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Path recordPath = path.child(i);
    const auto& values = asArray(*records[i], recordPath);
    // Records with fewer than four values are skipped without an error.
    if (values.size() <= 3) continue;
    LevelTransmit t;
    t.in = CoordinateInt(intAt(values, 0, recordPath), intAt(values, 1, recordPath));
    t.out = CoordinateInt(intAt(values, 2, recordPath), intAt(values, 3, recordPath));
    checkCell(t.in.column, t.in.row, recordPath.child("in"));
    checkCell(t.out.column, t.out.row, recordPath.child("out"));
    // Without a fifth value the default of LevelTransmit stands; a value other than 1 means
    // hidden.
    if (values.size() > 4) t.isShowOnChessboard = intAt(values, 4, recordPath) == 1;
    d_.transmits.push_back(t);
  }
}

void LevelDataReader::parseCurtainData(const Node& node) {
  const Path path = Path::named("curtain");
  const auto& objects = asArray(node, path);
  if (only_) {
    list(Ele_Curtain);
    return;
  }
  checkCount(objects.size(), static_cast<std::size_t>(cellCount()), path);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Path objectPath = path.child(i);
    const Node& object = *objects[i];
    asObject(object, objectPath);
    LevelCurtain c;
    c.x = intKey(object, "x", objectPath);
    c.y = intKey(object, "y", objectPath);
    c.w = intKey(object, "w", objectPath);
    c.h = intKey(object, "h", objectPath);
    c.collectType = intKey(object, "t", objectPath);
    c.collectCount = intKey(object, "c", objectPath);
    // Must come before checkArea, which derives its limits from x and y.
    checkCell(c.x, c.y, objectPath);
    checkArea(c.x, c.y, c.w, c.h, objectPath.child("w"), objectPath.child("h"));
    checkRange(c.collectCount, 0, INT32_MAX, objectPath.child("c"), "a count");
    d_.curtains.push_back(c);
  }
}

}  // namespace MatchThree
