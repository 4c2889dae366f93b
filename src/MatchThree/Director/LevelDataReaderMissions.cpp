// Missions, limits and the per-level settings of particular mechanics, and the two prescans.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

using MyJsonSpace::MyJson;

// Reads missions, focus zones, random placements and the settings of single mechanics into d_,
// then offers two prescans that fill counts owned by the caller. Where a parser has a listing
// branch, only_ makes it note element kinds and leave d_ without new settings. Parsers with
// indexed lists take a flat array in groups or an array of arrays, and check values before storing
// them. The mission prescan parses the document text itself and uses the element prescan for a
// tally of the board, because some targets depend on what the board holds.
void LevelDataReader::parseChameleon(const Node& doc) {
  const Path top;
  if (const Node* v = find(doc, "chameleon")) {
    // In listing mode the key alone is enough to list the chameleon; its step and number are not
    // read.
    if (only_) {
      list(Ele_Chameleon);
    } else {
      const Path path = top.child("chameleon");
      const auto& values = asArray(*v, path);
      d_.chameleonStep =
          checkRange(intAt(values, 0, path), 0, INT32_MAX, path.child(std::size_t{0}), "a step");
      d_.chameleonNum = checkCountValue(intAt(values, 1, path), path.child(std::size_t{1}));
    }
  }
  // The egg number names no element kind, so the listing pass has nothing to take from it.
  if (only_) return;
  if (const Node* v = find(doc, "eggNum")) {
    const Path path = top.child("eggNum");
    d_.eggNum = checkCountValue(asInt(*v, path), path);
  }
}

// Reads pairs of mission type and target. The listing pass maps the four mission types tied to one
// element kind to that kind and hands over the target; other types are passed over.
void LevelDataReader::parseMissionData(const Node& node) {
  const Path path = Path::named("mission");
  const auto& pairs = groups(node, 2, kMaxListItems, path);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const int32_t type = intAt(pairs, i, path);
    const int32_t target = intAt(pairs, i + 1, path);
    if (only_) {
      switch (type) {
        case Mission_CollectA:
          setListed(Ele_CollectA, target);
          break;
        case Mission_CollectB:
          setListed(Ele_CollectB, target);
          break;
        case Mission_BearBottomIce:
          setListed(Ele_BearBottomIce, target);
          break;
        case Mission_BearInHoney:
          setListed(Ele_BearInHoney, target);
          break;
        default:
          break;
      }
      // Leaves before the range check, so the listing pass does not judge targets.
      continue;
    }
    checkRange(target, 0, INT32_MAX, path.child(i + 1), "a mission target");
    d_.missions.emplace_back(static_cast<MissionTypeEnum>(type), target);
  }
}

// Each pair names the centre cell of a sub-zone, from which the rectangle around it is worked out.
void LevelDataReader::parseFocusData(const Node& node) {
  const Path path = Path::named("focus");
  const auto& pairs = groups(node, 2, static_cast<std::size_t>(kMaxBoardSide), path);
  // Half sizes by integer division: if Cof_ColumnNum were 9, h would be 4 and a centre at column 4
  // would span columns 0 to 8.
  const int32_t h = MatchConfig::Cof_ColumnNum / 2;
  const int32_t v = MatchConfig::Cof_RowNum / 2;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const int32_t column = intAt(pairs, i, path);
    const int32_t row = intAt(pairs, i + 1, path);
    const Path cellPath = path.child(i);
    checkCell(column, row, cellPath);
    // The sub-zone becomes the match zone, so all of it must be board.
    const std::array<int32_t, 4> rect{column - h, column + h, row - v, row + v};
    // Two opposite corners are enough: if both are on a rectangular board, so is the whole
    // rectangle.
    if (!onBoard(rect[0], rect[2]) || !onBoard(rect[1], rect[3])) {
      throw LevelDataError(cellPath.text(), "(" + std::to_string(column) + ", " + std::to_string(row) + ")",
                           "the sub-zone of columns " + std::to_string(rect[0]) + ".." +
                               std::to_string(rect[1]) + " and rows " + std::to_string(rect[2]) + ".." +
                               std::to_string(rect[3]) + " leaves the board");
    }
    // The two lists grow together, so equal indexes describe the same zone.
    d_.focusCells.emplace_back(column, row);
    d_.focusRects.push_back(rect);
  }
}

// Reads pairs of element code and count, and translates the four codes that stand for piece
// effects.
void LevelDataReader::parseRandomElementData(const Node& node) {
  const Path path = Path::named("randomElement");
  const auto& pairs = groups(node, 2, kMaxListItems, path);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const int32_t code = intAt(pairs, i, path);
    const int32_t count = intAt(pairs, i + 1, path);
    PiecesEffectType effect = PiecesEffect_None;
    switch (code) {
      case Ele_Horizontal:
        effect = PiecesEffect_Horizontal;
        break;
      case Ele_Vectical:
        effect = PiecesEffect_Vertical;
        break;
      case Ele_Bomb:
        effect = PiecesEffect_Bomb;
        break;
      case Ele_Color:
        effect = PiecesEffect_Color;
        break;
      default:
        // Continues the for loop, not the switch: a pair with another code is dropped before its
        // count is checked.
        continue;
    }
    checkCountValue(count, path.child(i + 1));
    d_.randomAddEffectList.emplace_back(effect, count);
  }
}

// Numbers the expected amounts from step 1, so [5, 8] becomes (1, 5) and (2, 8). The caller looks
// up collectMin and may pass null.
void LevelDataReader::parseCollectExpectData(const Node& node, const Node* collectMin) {
  const Path top;
  const Path path = top.child("collectExpect");
  const auto& steps = asArray(node, path);
  checkCount(steps.size(), kMaxListItems, path);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    d_.collectExpectList.emplace_back(static_cast<int32_t>(i + 1), intAt(steps, i, path));
  }
  const Path minPath = top.child("collectMin");
  // The minimum is required once the steps are given. The next line dereferences the pointer, so
  // fail must not return.
  if (collectMin == nullptr) fail(minPath, nullptr, "key missing: \"collectExpect\" needs it");
  d_.collectMinNum = checkCountValue(asInt(*collectMin, minPath), minPath);
}

void LevelDataReader::parseGiftRandomData(const Node& node) {
  const Path path = Path::named("giftRandomEle");
  const auto& triples = groups(node, 3, kMaxListItems, path);
  for (std::size_t i = 0; i < triples.size(); i += 3) {
    const int32_t element = intAt(triples, i, path);
    const int32_t level = intAt(triples, i + 1, path);
    const int32_t probability = intAt(triples, i + 2, path);
    // Listing comes before the fish rule below, so a fish is listed whatever the match setting is.
    if (only_) {
      list(static_cast<MyElement>(element));
      continue;
    }
    // A fish is kept only if Cof_MatchSquare is 2; otherwise its whole triple is dropped, and the
    // weights of the others stay as written.
    if (element == Ele_Fish && MatchConfig::Cof_MatchSquare != 2) continue;
    checkRange(probability, 0, INT32_MAX, path.child(i + 2), "a weight");
    d_.giftRandomDataList.emplace_back(static_cast<MyElement>(element), level, probability);
  }
}

// Reads one list of element, level and count triples per board, where the position in the outer
// array is the board index.
void LevelDataReader::parseMultiRandomElementData(const Node& node) {
  const Path path = Path::named("multiCBRandomEle");
  const auto& boards = asArray(node, path);
  checkCount(boards.size(), static_cast<std::size_t>(kMaxBoardSide), path);
  // Built aside and moved into d_ at the end, so an error halfway through leaves the old
  // configuration in place.
  std::vector<std::vector<MultiCBRandomEle>> lists;
  for (std::size_t b = 0; b < boards.size(); ++b) {
    const Path boardPath = path.child(b);
    const auto& triples = asArray(*boards[b], boardPath);
    checkCount(triples.size(), kMaxListItems, boardPath);
    std::vector<MultiCBRandomEle> entries;
    for (std::size_t i = 0; i < triples.size(); ++i) {
      const Path triplePath = boardPath.child(i);
      const auto& triple = asArray(*triples[i], triplePath);
      const int32_t element = intAt(triple, 0, triplePath);
      const int32_t level = intAt(triple, 1, triplePath);
      const int32_t count = checkCountValue(intAt(triple, 2, triplePath), triplePath.child(std::size_t{2}));
      // A count of 0 is checked but not stored.
      if (count != 0) entries.emplace_back(static_cast<MyElement>(element), level, count);
    }
    // Pushed even if it is empty, so that later boards keep their index.
    lists.push_back(std::move(entries));
  }
  d_.multiCBRandomElementConfigList = std::move(lists);
}

void LevelDataReader::parseRandomBearData(const Node& node) {
  const Path path = Path::named("randomBear");
  // Listing needs just the key, so the pairs are not read in that mode.
  if (only_) {
    list(Ele_BearBottomIce);
    return;
  }
  const auto& pairs = groups(node, 2, kMaxListItems, path);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const int32_t count = checkCountValue(intAt(pairs, i, path), path.child(i));
    const int32_t rotate = intAt(pairs, i + 1, path);
    d_.randomBearDataList.emplace_back(count, rotate);
  }
}

// Reads pairs of element and priority, then orders them from the lowest priority number to the
// highest.
void LevelDataReader::parseMagicboxPriorityData(const Node& node) {
  const Path path = Path::named("magicboxPriority");
  const auto& pairs = groups(node, 2, kMaxListItems, path);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    d_.magicboxMatchPriorityList.emplace_back(static_cast<MyElement>(intAt(pairs, i, path)),
                                              intAt(pairs, i + 1, path));
  }
  // The stable sort keeps the file order among equal priorities: (A, 2), (B, 1), (C, 2) becomes B,
  // A, C.
  std::stable_sort(d_.magicboxMatchPriorityList.begin(), d_.magicboxMatchPriorityList.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
}

void LevelDataReader::parseMagicboxAndFenceSettings(const Node& doc) {
  const Path top;
  if (const Node* v = find(doc, "magicboxMatchNum")) {
    const Path p = top.child("magicboxMatchNum");
    d_.magicboxMatchNum = checkCountValue(asInt(*v, p), p);
  }
  // Three outcomes: 1 sets true, 2 sets false, and an absent key or another number leaves the
  // optional as it was.
  auto flag = [&](const char* key, std::optional<bool>& out) {
    if (const Node* v = find(doc, key)) {
      const int32_t value = asInt(*v, top.child(key));
      if (value == 1) out = true;
      if (value == 2) out = false;
    }
  };
  flag("fenceMatchEnable", d_.fenceMatchEnable);
  flag("fenceBreakMatch", d_.fenceBreakMatch);
  if (const Node* v = find(doc, "misMaxPrio")) {
    d_.missionMaxPriority = static_cast<MissionTypeEnum>(asInt(*v, top.child("misMaxPrio")));
  }
  if (const Node* v = find(doc, "misMinPrio")) {
    d_.missionMinPriority = static_cast<MissionTypeEnum>(asInt(*v, top.child("misMinPrio")));
  }
}

void LevelDataReader::parseLightBulbChangeColorData(const Node& node) {
  const Path path = Path::named("lightBulb");
  const auto& values = asArray(node, path);
  checkCount(values.size(), kMaxListItems, path);
  // An empty array counts as no setting at all, so the optional is not filled with an empty list.
  if (values.empty()) return;
  std::vector<PiecesType> colours;
  for (std::size_t i = 0; i < values.size(); ++i)
    colours.push_back(static_cast<PiecesType>(intAt(values, i, path)));
  d_.lightBulbChangeColorEnable = std::move(colours);
}

// Reads exactly five values; further ones are ignored. They are gathered in a local array, so an
// error on one of them leaves d_ without a half-filled limit.
void LevelDataReader::parseMissionLimitData(const Node& node) {
  const Path path = Path::named("missionLimit");
  const auto& values = asArray(node, path);
  std::array<int32_t, 5> limit{};
  for (std::size_t i = 0; i < limit.size(); ++i) limit[i] = intAt(values, i, path);
  d_.missionLimit = limit;
}

// Reads pairs of column and row in file order. Each cell must be on the board, and a repeated cell
// is kept.
void LevelDataReader::parseSkillFixedReleasePos(const Node& node) {
  const Path path = Path::named("skillFixedPos");
  const auto& pairs = groups(node, 2, static_cast<std::size_t>(cellCount()), path);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const int32_t column = intAt(pairs, i, path);
    const int32_t row = intAt(pairs, i + 1, path);
    checkCell(column, row, path.child(i));
    d_.skillLaunchAtFixedPos.emplace_back(column, row);
  }
}

// ---- Prescans ----

void LevelDataReader::loadElementCountOnChessBoardWithData(const Node& element, ElementTypeCounts& counts,
                                                           int32_t version) {
  // Counts the elements of a grid without building a level. The board size is not known here, so
  // the sides are held to kMaxBoardSide, and the version comes in as a parameter because it
  // decides the record lengths.
  const Path path = Path::named("element");
  const auto& rows = asArray(element, path);
  checkCount(rows.size(), static_cast<std::size_t>(kMaxBoardSide), path);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Path rowPath = path.child(r);
    const auto& cells = asArray(*rows[r], rowPath);
    checkCount(cells.size(), static_cast<std::size_t>(kMaxBoardSide), rowPath);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const Path cellPath = rowPath.child(c);
      const auto& cell = asArray(*cells[c], cellPath);
      std::size_t at = 0;
      int32_t records = 0;
      while (at < cell.size()) {
        if (++records > kMaxRecordsPerCell) {
          fail(cellPath.child(at), records, "more than " + std::to_string(kMaxRecordsPerCell) + " records");
        }
        const int32_t kind = intAt(cell, at, cellPath);
        intAt(cell, at + 1, cellPath);
        // A kind and its second value; options add to this.
        std::size_t length = 2;
        if (kind == Ele_Pieces) {
          // Pieces change the record length but are not counted.
          length = intAt(cell, at + 2, cellPath) == PiecesEffect_Dice ? 4 : 3;
        } else {
          // The same table as in parseElementRecord, so both walks cut a cell into the same
          // records.
          length +=
              static_cast<std::size_t>(getElementOptionPropertyCount(static_cast<MyElement>(kind), version));
          addCount(counts, static_cast<MyElement>(kind), 1);
        }
        // Nothing is kept from these reads; they put the remaining values through intAt, as the
        // full parse does, so a record cut short is met here and not stepped over.
        for (std::size_t k = 2; k < length; ++k) intAt(cell, at + k, cellPath);
        at += length;
      }
    }
  }
}

// Adds the mission targets of a level text to missionList, adjusting some of them by what lies on
// the board. An empty result or a JSON null leaves the list as it was.
void LevelDataReader::loadMissionWithData(std::string_view text, MissionCounts& missionList) {
  MyJson::NodePtr doc = parseText(text);
  if (doc == nullptr || doc->IsNull()) return;
  const Node& top = root(doc);
  const Path topPath;

  // Stays empty if the document has no "element" key, so board counts then come out as none.
  // Inside this function the name hides the onBoard method.
  ElementTypeCounts onBoard;
  if (const Node* element = find(top, "element")) {
    const int32_t version = intKey(top, "eVersion", topPath);
    loadElementCountOnChessBoardWithData(*element, onBoard, version);
  }
  const Node* mission = find(top, "mission");
  const Path path = topPath.child("mission");
  if (mission == nullptr) fail(path, nullptr, "key missing");
  const auto& pairs = groups(*mission, 2, kMaxListItems, path);

  // All changes go to a copy that replaces the caller's list at the end, so an error on a later
  // pair leaves that list whole.
  MissionCounts result = missionList;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const MissionTypeEnum type = static_cast<MissionTypeEnum>(intAt(pairs, i, path));
    const int32_t target = intAt(pairs, i + 1, path);
    // The target is added to what the list already holds for the type; the cases below then
    // correct the total.
    addCount(result, type, target);
    if (type == Mission_Chocolate && target == kRemoveAllTarget) {
      // Remove-all means both chocolate kinds on the board, and set replaces the total including
      // the marker just added. Three plain and two white give 5. The sum is unsigned because
      // signed overflow would be undefined.
      result.set(type, static_cast<int32_t>(static_cast<uint32_t>(countOf(onBoard, Ele_Chocolate)) +
                                            static_cast<uint32_t>(countOf(onBoard, Ele_WhiteChoc))));
    } else if (type == Mission_Marshmallow && target == kRemoveAllTarget) {
      const int32_t lumps = countOf(onBoard, Ele_Marshmallow_Lump);
      // Without a lump the mission would have a target of nothing, so it is refused.
      if (lumps <= 0) {
        fail(path.child(i + 1), target,
             "a remove-all marshmallow mission needs a marshmallow lump on the board");
      }
      result.set(type, lumps);
    } else if (type == Mission_Jam && countOf(onBoard, Ele_Jam) > 0) {
      // Jam already on the board is taken off the target: 40 wanted with 12 lying there adds 28.
      addCount(result, type, -countOf(onBoard, Ele_Jam));
    }
  }
  missionList = std::move(result);
}

}  // namespace MatchThree
