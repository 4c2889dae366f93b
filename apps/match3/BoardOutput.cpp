/*
 * Draws the board held by the data pool either as a padded text grid or as one JSON object.
 * boardText builds the text of every cell through cellText first and lays out the lines
 * afterwards, because the column width is known only at the end. boardJson appends to one string
 * in a single pass. Both get the items beside the piece from otherItems, which refills a scratch
 * vector that is handed down from cell to cell.
 */
#include "apps/match3/BoardOutput.h"

#include <algorithm>
#include <vector>

#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/PiecesLegend.h"
#include "apps/match3/JsonText.h"

namespace match3app {

using namespace MatchThree;

namespace {

// The cell's items other than its piece: the four layers from the bottom up, then the unlayered ones.
void otherItems(MatchItem& cell, std::vector<const ItemBase*>& out) {
  // The vector still holds the previous cell's items, so it is emptied before anything is added.
  out.clear();
  for (const ItemBase* item : cell.getCommonItems()) {
    // Empty layers are null. The piece is left out here because both outputs write it separately.
    if (item != nullptr && !item->IsPieces) out.push_back(item);
  }
  for (const ItemBase* item : cell.getOtherItems()) {
    if (item != nullptr) out.push_back(item);
  }
}

std::string cellText(const MatchDataPool& store, int32_t column, int32_t row,
                     std::vector<const ItemBase*>& items) {
  // Without a tile the cell is "#" alone, and its pieces and items are not looked at.
  if (store.getTile(column, row) == nullptr) return "#";
  std::string text;
  if (const Pieces* pieces = store.getPieces(column, row)) {
    const int32_t colour = pieces->PiecesType;
    text += piecesColourLetter(colour);
    // A zero effect letter means there is nothing to add, so such a piece shows only its colour.
    if (const char effect = piecesEffectLetter(pieces->EffectType)) text += effect;
  } else {
    text += '.';
  }
  MatchItem* cell = store.getMatchItem(column, row);
  if (cell == nullptr) return text;
  otherItems(*cell, items);
  // The topmost layered item shows; a cell with only unlayered features shows the first of them.
  const ItemBase* top = nullptr;
  // The layers run from the bottom up, so the last match overwrites earlier ones and is the
  // topmost.
  for (const ItemBase* item : cell->getCommonItems()) {
    if (item != nullptr && !item->IsPieces) top = item;
  }
  // With no layered item found, the list holds unlayered items only, so its front is the first of
  // those.
  if (top == nullptr && !items.empty()) top = items.front();
  if (top != nullptr) {
    text += '[';
    text += std::to_string(static_cast<int32_t>(top->ElementType()));
    text += ':';
    text += std::to_string(top->ItemLevel());
    text += ']';
  }
  return text;
}

}  // namespace

std::string boardText(const MatchDataPool& store) {
  const int32_t columns = store.gridColumns();
  const int32_t rows = store.gridRows();
  std::vector<std::string> cells;
  // The max keeps a negative product from turning into a huge size_t.
  cells.reserve(static_cast<size_t>(std::max(0, columns * rows)));
  std::vector<const ItemBase*> items;
  size_t width = 1;
  for (int32_t row = rows - 1; row >= 0; --row) {
    for (int32_t column = 0; column < columns; ++column) {
      cells.push_back(cellText(store, column, row, items));
      width = std::max(width, cells.back().size());
    }
  }
  std::string out;
  size_t index = 0;
  for (int32_t row = rows - 1; row >= 0; --row) {
    std::string line;
    for (int32_t column = 0; column < columns; ++column, ++index) {
      // The index follows the order of the first pass. With cells "A" and "B[3:1]" the width is 6,
      // so "A" gets five spaces of padding and then the separating one.
      if (column > 0) line += ' ';
      line += cells[index];
      line.append(width - cells[index].size(), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

std::string boardJson(const MatchDataPool& store, int32_t turn, int64_t frame, int32_t score, int32_t steps) {
  std::string out = "{\"turn\":";
  json::put(out, turn);
  json::field(out, "frame", frame);
  json::field(out, "score", score);
  json::field(out, "steps", steps);
  out += ",\"board\":[";
  std::vector<const ItemBase*> items;
  for (int32_t row = 0; row < store.gridRows(); ++row) {
    if (row > 0) out += ',';
    out += '[';
    for (int32_t column = 0; column < store.gridColumns(); ++column) {
      if (column > 0) out += ',';
      MatchItem* cell = store.getMatchItem(column, row);
      // This is stricter than the text grid, which still shows the piece or '.' when a tile has no
      // MatchItem.
      if (store.getTile(column, row) == nullptr || cell == nullptr) {
        out += "null";
        continue;
      }
      out += "{\"p\":";
      if (const Pieces* pieces = store.getPieces(column, row)) {
        out += '[';
        json::put(out, pieces->PiecesType);
        out += ',';
        json::put(out, pieces->EffectType);
        out += ',';
        json::put(out, pieces->ItemLevel());
        out += ']';
      } else {
        out += "null";
      }
      out += ",\"e\":[";
      otherItems(*cell, items);
      for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        json::put(out, items[i]->ElementType());
        out += ',';
        json::put(out, items[i]->ItemLevel());
        out += ']';
      }
      out += "]}";
    }
    out += ']';
  }
  out += "]}";
  return out;
}

}  // namespace match3app
