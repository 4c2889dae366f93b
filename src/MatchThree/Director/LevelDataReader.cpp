// The order of the pass, the JSON reading helpers, the board size, the colours and the "color" grid.
#include "MatchThree/Director/LevelDataReader.h"

#include <algorithm>
#include <exception>
#include <string>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

using MyJsonSpace::MyJson;

namespace {

// Counts bytes of the quoted value, without the "..." that describe adds, so a cut value takes up
// to 83.
constexpr std::size_t kMaxValueText = 80;

}  // namespace

// ---- Paths and failures ----

std::string LevelDataReader::Path::text() const {
  // The links run from the innermost step up to the top, so they are gathered first and then
  // written in reverse. The parents are usually locals of the callers, so the text must be built
  // while those still live. Key "color", then index 3, then index 0 gives "color[3][0]". A path
  // with neither key nor index adds nothing, which is why top.child("row") reads "row" and not
  // ".row".
  std::vector<const Path*> chain;
  for (const Path* p = this; p != nullptr; p = p->parent) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Path& p = **it;
    if (!p.key.empty()) {
      if (!out.empty()) out += '.';
      out.append(p.key);
    } else if (p.index >= 0) {
      out += '[' + std::to_string(p.index) + ']';
    }
  }
  return out;
}

std::string LevelDataReader::describe(const Node& node) {
  std::string text = node.ToString();
  // A whole array or object may be passed here, so the cut keeps a large subtree out of the error.
  if (text.size() > kMaxValueText) {
    text.resize(kMaxValueText);
    text += "...";
  }
  return text;
}

// A null value means there is nothing to quote, as for a missing key or list entry; the error then
// carries an empty value text.
void LevelDataReader::fail(const Path& path, const Node* value, const std::string& reason) {
  throw LevelDataError(path.text(), value != nullptr ? describe(*value) : std::string(), reason);
}

void LevelDataReader::fail(const Path& path, int64_t value, const std::string& reason) {
  throw LevelDataError(path.text(), std::to_string(value), reason);
}

// ---- Reading helpers ----

const LevelDataReader::Node& LevelDataReader::root(const MyJson::NodePtr& doc) {
  // The caller must have dealt with a null doc before this. The reference returned belongs to doc,
  // which read keeps alive for the whole pass.
  if (doc->type() != MyJson::Object) fail(Path{}, doc.get(), "the level text is not an object");
  return *doc;
}

// Callers take a null result as an absent key: optional keys then keep their defaults, while
// intKey turns it into a failure.
const LevelDataReader::Node* LevelDataReader::find(const Node& object, std::string_view key) {
  return object.asDict().find(key);
}

int32_t LevelDataReader::asInt(const Node& node, const Path& path) {
  // The type is tested before the conversion, so a number written as a string is refused and not
  // converted.
  if (node.type() != MyJson::Value_Number) fail(path, &node, "not a number");
  return node.AsInt();
}

const std::vector<MyJson::NodePtr>& LevelDataReader::asArray(const Node& node, const Path& path) {
  if (node.type() != MyJson::Array) fail(path, &node, "not an array");
  return node.AsList();
}

const MyJson::JsonDict& LevelDataReader::asObject(const Node& node, const Path& path) {
  if (node.type() != MyJson::Object) fail(path, &node, "not an object");
  return node.asDict();
}

int32_t LevelDataReader::intAt(const std::vector<MyJson::NodePtr>& list, std::size_t i, const Path& path) {
  const Path item = path.child(i);
  // The length is tested before the entry is touched, so callers may ask for any index and leave
  // the check for short lists to this method.
  if (i >= list.size()) fail(item, nullptr, "value missing");
  return asInt(*list[i], item);
}

int32_t LevelDataReader::intKey(const Node& object, std::string_view key, const Path& path) {
  const Path item = path.child(key);
  const Node* value = find(object, key);
  if (value == nullptr) fail(item, nullptr, "key missing");
  return asInt(*value, item);
}

const std::vector<MyJson::NodePtr>& LevelDataReader::groups(const Node& node, std::size_t group,
                                                            std::size_t maxGroups, const Path& path) {
  const auto& list = asArray(node, path);
  // The remainder is tested first so that the division below is exact. Seven values in groups of
  // three leave one over, and the error names index 7, the first value missing. An empty list
  // passes as zero groups.
  if (list.size() % group != 0) {
    fail(path.child(list.size()), nullptr,
         "value missing: the list holds groups of " + std::to_string(group) + " values");
  }
  checkCount(list.size() / group, maxGroups, path);
  return list;
}

void LevelDataReader::checkCount(std::size_t count, std::size_t max, const Path& path) {
  if (count > max) {
    fail(path, static_cast<int64_t>(count), "more than " + std::to_string(max) + " entries");
  }
}

// Both bounds are allowed values. The value is handed back so that a check can wrap a read in one
// expression.
int32_t LevelDataReader::checkRange(int32_t value, int32_t lo, int32_t hi, const Path& path,
                                    const char* what) {
  if (value < lo || value > hi) {
    fail(path, value,
         std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  return value;
}

void LevelDataReader::checkCell(int32_t column, int32_t row, const Path& path) const {
  // The board size must be loaded before this runs. The error is thrown directly because it quotes
  // a pair of numbers, which neither fail overload takes.
  if (!onBoard(column, row)) {
    throw LevelDataError(
        path.text(), "(" + std::to_string(column) + ", " + std::to_string(row) + ")",
        "cell off the " + std::to_string(d_.columns) + " x " + std::to_string(d_.rows) + " board");
  }
}

int32_t LevelDataReader::checkCellKey(int32_t key, const Path& path, bool allowNone) const {
  // -1 stands for no cell and passes only where the caller allows it. Other keys run from 0 to one
  // below the cell count, so 0 to 80 on a 9 x 9 board.
  if (allowNone && key == -1) return key;
  return checkRange(key, 0, cellCount() - 1, path, "a cell key");
}

int32_t LevelDataReader::parseCellKeyText(const std::string& key, const Path& path) const {
  const Path item = path.child(key);
  // Decimal digits with an optional sign; anything else (space, fraction, exponent) is refused.
  std::size_t i = (!key.empty() && (key[0] == '-' || key[0] == '+')) ? 1 : 0;
  // This refuses an empty key and a lone sign, for which the index already equals the size. Ten
  // digits at most, leading zeros included, keep the sum below far inside 64 bits.
  if (i == key.size() || key.size() - i > 10) {
    throw LevelDataError(item.text(), key, "not a decimal cell key");
  }
  int64_t v = 0;
  for (; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') throw LevelDataError(item.text(), key, "not a decimal cell key");
    v = v * 10 + (key[i] - '0');
  }
  if (key[0] == '-') v = -v;
  // The range is tested on the 64-bit value, before narrowing: "4294967297" would turn into 1 as a
  // 32-bit number and pass. "-0" counts as 0.
  if (v < 0 || v >= cellCount()) {
    throw LevelDataError(item.text(), key, "a cell key must be from 0 to " + std::to_string(cellCount() - 1));
  }
  return static_cast<int32_t>(v);
}

int32_t LevelDataReader::checkCountValue(int32_t value, const Path& path) const {
  // The upper bound is the cell count itself, one more than the largest cell key, since a count
  // may cover the full board.
  return checkRange(value, 0, cellCount(), path, "a count");
}

void LevelDataReader::checkGaps(int32_t minGap, int32_t maxGap, const Path& minPath,
                                const Path& maxPath) const {
  // The smaller gap is checked first because it then serves as the lower bound for the larger.
  // Gaps 5 and 5 pass; 5 and 3 fail at maxPath.
  checkRange(minGap, 0, kMaxGap, minPath, "a gap");
  checkRange(maxGap, minGap, kMaxGap, maxPath, "the largest gap");
}

// ---- The pass ----

MyJson::NodePtr LevelDataReader::parseText(std::string_view text) {
  // The JSON reader ends whatever is still open when the text ends, so a cut-off text would read as a
  // smaller level. The text is read with one blank added: a closed root ends before the blank, a cut-off
  // one reaches it. What follows a closed root is not read, so the document is the same as without it.
  std::string padded;
  padded.reserve(text.size() + 1);
  padded.append(text);
  padded.push_back(' ');
  MyJson::ScanObj scan{padded, 0};
  MyJson::NodePtr doc;
  bool closed = true;
  try {
    doc = MyJson::Scan(scan);
    // The scan position tells the two cases apart. After a closed root it stands at the added
    // blank or earlier; when the scan ran through the blank looking for an end, it equals the
    // padded size.
    closed = scan.seed < padded.size();
  } catch (const std::exception&) {
    closed = false;  // the text as given reports its own error below, or it was cut off after all
  }
  // The unpadded text is parsed again so that the message describes what the caller passed,
  // without the extra blank.
  if (doc == nullptr && !closed) {
    try {
      doc = MyJson::Parse(text);
    } catch (const MyJsonSpace::JsonParseError& e) {
      throw LevelDataError("", "", e.what());
    }
  }
  // Other kinds of root pass through: read accepts a null root as an empty level, and root()
  // refuses the rest with its own message.
  if (doc != nullptr && !closed && doc->type() == MyJson::Object) {
    throw LevelDataError("", "", "the text ends before its root object is closed");
  }
  return doc;
}

LevelData LevelDataReader::read(std::string_view text, bool onlyLoadType, const Carry& carry) {
  MyJson::NodePtr doc = parseText(text);
  LevelData data;
  // The carried values go in before the null test, so a null level still returns the previous
  // version and board size.
  data.version = carry.version;
  data.columns = carry.columns;
  data.rows = carry.rows;
  // Listing adds to the carried counts, so kinds gathered from several texts can build up in one
  // list. A full load ignores them.
  if (onlyLoadType && carry.listed != nullptr) data.elementTypeList = *carry.listed;
  if (doc == nullptr || doc->IsNull()) {
    data.isNull = true;
    return data;
  }
  // The reader writes straight into data through a reference. If a check throws, data is dropped
  // with the call and the caller never gets a half-read level.
  LevelDataReader reader(onlyLoadType, data);
  reader.readAll(root(doc), carry);
  return data;
}

ElementTypeCounts LevelDataReader::listElementTypes(std::string_view text, const Carry& carry) {
  LevelData data = read(text, true, carry);
  ElementTypeCounts& list = data.elementTypeList;
  // The rule runs after the whole pass because several keys can add kinds. A chocolate count
  // already present is kept; otherwise it becomes 1.
  if (list.contains(Ele_ChocMachine) && !list.contains(Ele_Chocolate)) list.set(Ele_Chocolate, 1);
  // The name is a reference into data, so a plain return would copy the counts; the move avoids
  // that.
  return std::move(list);
}

// The order of these calls decides the order of the pass, not the order of keys in the text.
// Absent optional keys are skipped, and only_ leaves out the keys that listing does not need. A
// new key must go after whatever its checks rely on.
void LevelDataReader::readAll(const Node& doc, const Carry& carry) {
  const Path top;
  if (const Node* v = find(doc, "eVersion")) {
    d_.version = asInt(*v, top.child("eVersion"));
    // Tells a version given by the text from one carried over, since d_.version holds a value in
    // both cases.
    d_.hasVersion = true;
  }
  // Must come before the keys that name cells or counts, because their checks use the columns and
  // rows set here.
  parseBoardSize(doc, carry);
  if (!only_) {
    if (const Node* v = find(doc, "colorEnable")) parseColorEnable(*v);
  }
  if (const Node* v = find(doc, "color")) parseColorData(*v);
  if (!only_) {
    if (const Node* v = find(doc, "colorProbability")) parseColorProbability(*v);
    if (const Node* v = find(doc, "fishFixedTarget")) parseFishFixedTargetData(*v);
  }
  // This call and the next get the whole document and look up their own keys, so they run in both
  // modes whatever the text holds.
  parseDropOutCounts(doc);
  parseChameleon(doc);
  if (const Node* v = find(doc, "element")) parseElementData(*v);
  if (const Node* v = find(doc, "transmit")) parseTransmitData(*v);
  if (const Node* v = find(doc, "curtain")) parseCurtainData(*v);
  if (const Node* v = find(doc, "mission")) parseMissionData(*v);
  if (!only_) {
    if (const Node* v = find(doc, "focus")) parseFocusData(*v);
    if (const Node* v = find(doc, "randomElement")) parseRandomElementData(*v);
    // "collectMin" is handed over as a possibly null companion; without "collectExpect" it is not
    // looked up here.
    if (const Node* v = find(doc, "collectExpect")) parseCollectExpectData(*v, find(doc, "collectMin"));
  }
  if (const Node* v = find(doc, "giftRandomEle")) parseGiftRandomData(*v);
  if (!only_) {
    if (const Node* v = find(doc, "multiCBRandomEle")) parseMultiRandomElementData(*v);
  }
  if (const Node* v = find(doc, "randomBear")) parseRandomBearData(*v);
  if (!only_) {
    if (const Node* v = find(doc, "magicboxPriority")) parseMagicboxPriorityData(*v);
    parseMagicboxAndFenceSettings(doc);
  }
  // The second key replaces what the first filled.
  if (const Node* v = find(doc, "fixedDrop")) parseFixedDropData(*v, top.child("fixedDrop"));
  // Both keys share one parser, so the path goes along to let errors name the key that was read.
  if (const Node* v = find(doc, "fixedDropV5")) parseFixedDropData(*v, top.child("fixedDropV5"));
  if (!only_) {
    if (const Node* v = find(doc, "forbidDrop")) parseForbidDropData(*v);
  }
  if (const Node* v = find(doc, "eleDrop")) parseElementDropData(*v);
  if (only_) return;
  if (const Node* v = find(doc, "dropEffect")) parseEffectDropData(*v);
  if (const Node* v = find(doc, "gemPouch")) parseGemPouchWeightData(*v);
  if (const Node* v = find(doc, "lightBulb")) parseLightBulbChangeColorData(*v);
  if (const Node* v = find(doc, "missionLimit")) parseMissionLimitData(*v);
  if (const Node* v = find(doc, "skillStartCollectedPieces")) {
    d_.skillStartCollectedPieces = asInt(*v, top.child("skillStartCollectedPieces"));
  }
  if (const Node* v = find(doc, "skillFixedPos")) parseSkillFixedReleasePos(*v);
}

// ---- Board size and colours ----

void LevelDataReader::parseBoardSize(const Node& doc, const Carry& carry) {
  const Path top;
  // Each side falls back separately: a text with only "row" 7 over a carried 9 x 9 gives 9 columns
  // and 7 rows. Sides read from the text are 1 to 128, so cellCount() stays positive and far from
  // overflow.
  d_.columns = carry.columns;
  d_.rows = carry.rows;
  if (const Node* v = find(doc, "column")) {
    const Path p = top.child("column");
    d_.columns = checkRange(asInt(*v, p), 1, kMaxBoardSide, p, "the column count");
  }
  if (const Node* v = find(doc, "row")) {
    const Path p = top.child("row");
    d_.rows = checkRange(asInt(*v, p), 1, kMaxBoardSide, p, "the row count");
  }
}

void LevelDataReader::parseColorEnable(const Node& node) {
  const Path path = Path::named("colorEnable");
  const auto& list = asArray(node, path);
  std::vector<bool> flags;
  int32_t total = 0;
  // Entries after the sixth are neither read nor checked, and a shorter list gives fewer flags.
  // Just the value 1 switches a colour on: 1, 0, 2, 1 gives on, off, off, on and a total of 2.
  for (std::size_t i = 0; i < list.size() && i < 6; ++i) {
    const bool on = intAt(list, i, path) == 1;
    flags.push_back(on);
    if (on) ++total;
  }
  d_.colorEnable = std::move(flags);
  d_.totalColor = total;
}

// parseColorData takes Ele_Init as the sign that the code is a piece type, so no code here may map
// to it as an element.
MyElement LevelDataReader::colorCodeElement(int32_t code) {
  switch (code) {
    case 8:
      return Ele_CollectA;
    case 9:
      return Ele_CollectB;
    case 10:
      return Ele_Liquorice;
    case 11:
      return Ele_Walnut;
    case 12:
      return Ele_Pumpkin;
    case 13:
      return Ele_Shell;
    case 14:
      return Ele_Coin;
    case 15:
      return Ele_JadeRock;
    case 16:
      return Ele_EasterEgg;
    case 17:
      return Ele_Vase;
    case 18:
      return Ele_DuckSoap;
    default:
      return Ele_Init;
  }
}

void LevelDataReader::parseColorData(const Node& node) {
  const Path path = Path::named("color");
  const auto& rows = asArray(node, path);
  // Too many rows fail at the first one off the board. Fewer are accepted, and the rows left out
  // get no cell operation.
  if (rows.size() > static_cast<std::size_t>(d_.rows)) {
    fail(path.child(static_cast<std::size_t>(d_.rows)), rows[static_cast<std::size_t>(d_.rows)].get(),
         "row off the " + std::to_string(d_.rows) + "-row board");
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Path rowPath = path.child(r);
    const auto& values = asArray(*rows[r], rowPath);
    const int32_t row = static_cast<int32_t>(r);
    int32_t column = 0;
    // A row is a flat run of records, one per cell, of two or three values. The column moves on by
    // one per record, also after continue, while the body moves i by the record's length.
    for (std::size_t i = 0; i < values.size(); ++column) {
      // Tested for each record, because the length of the list alone does not tell how many cells
      // it fills.
      if (column >= d_.columns) {
        fail(rowPath.child(i), values[i].get(),
             "cell off the " + std::to_string(d_.columns) + "-column board");
      }
      const int32_t code = intAt(values, i, rowPath);
      const int32_t second = intAt(values, i + 1, rowPath);
      const MyElement element = colorCodeElement(code);
      int32_t level = 1;
      // Just a dice piece has a third value. With D as the dice effect, the row 1, D, 3, 2, 0
      // holds two cells: piece 1 as a level 3 dice, then piece 2 with effect 0. After an element
      // code the second value is a level, so even one equal to D takes no third.
      if (element == Ele_Init && second == PiecesEffect_Dice) {
        const int32_t third = intAt(values, i + 2, rowPath);
        level = third <= 0 ? 1 : third;
        i += 3;
      } else {
        i += 2;
      }
      if (element != Ele_Init) {
        if (only_) {
          // Listing counts the cell once, whatever its level.
          list(element);
          continue;
        }
        LevelCellOp op;
        op.kind = LevelCellOp::CreateElement;
        op.source = "color";
        op.column = column;
        op.row = row;
        op.element = element;
        op.level = second > 0 ? second : 1;
        d_.cellOps.push_back(op);
        continue;
      }
      if (only_) {
        // The piece type is not listed; a plain piece adds nothing.
        addElementTypeWithEffectType(second);
      } else {
        loadPieces(column, row, code, second, level, "color");
      }
    }
  }
}

// Lists the few effects that also have an element kind of their own; the others are ignored.
void LevelDataReader::addElementTypeWithEffectType(int32_t effect) {
  switch (effect) {
    case PiecesEffect_Chameleon:
      list(Ele_Chameleon);
      break;
    case PiecesEffect_Gift:
      list(Ele_Gift);
      break;
    case PiecesEffect_Dice:
      list(Ele_Dice);
      break;
    default:
      break;
  }
}

void LevelDataReader::loadPieces(int32_t column, int32_t row, int32_t piecesType, int32_t effectType,
                                 int32_t level, const char* source) {
  LevelCellOp op;
  op.source = source;
  op.column = column;
  op.row = row;
  op.piecesType = static_cast<PiecesType>(piecesType);
  op.effect = static_cast<PiecesEffectType>(effectType);
  op.level = level;
  // A given piece type is always created, with its effect and level. The cases below have no type,
  // so what happens depends on the effect alone.
  if (piecesType != PiecesType_None) {
    op.kind = LevelCellOp::CreatePieces;
    d_.cellOps.push_back(op);
    return;
  }
  if (effectType == PiecesEffect_None) return;  // board generation fills the cell
  // A range test on the enum: effects numbered between Fish and Bomb count too, so reordering the
  // enum changes which pieces are created.
  const bool lineOrBomb = effectType >= PiecesEffect_Fish && effectType <= PiecesEffect_Bomb;
  if ((lineOrBomb && MatchConfig::Cof_EffectWithColor == 2) || effectType == PiecesEffect_Color) {
    op.kind = LevelCellOp::CreatePieces;
  } else {
    // No piece is created for this cell; the operation just notes the effect and level.
    op.kind = LevelCellOp::RecordEffect;
  }
  op.wellSetPosition = true;
  d_.cellOps.push_back(op);
}

void LevelDataReader::parseColorProbability(const Node& node) {
  const Path path = Path::named("colorProbability");
  const auto& rows = asArray(node, path);
  checkCount(rows.size(), kMaxListItems, path);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Path rowPath = path.child(r);
    const auto& values = asArray(*rows[r], rowPath);
    // The colour draw reads the first step and one weight per colour.
    if (values.size() < 7) fail(rowPath.child(values.size()), nullptr, "value missing: a row holds 7 values");
    std::vector<int32_t> line;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int32_t v = intAt(values, i, rowPath);
      // The first value is the step and may be any integer. The six weights must not be negative;
      // values after the seventh are kept without a range check.
      if (i > 0 && i < 7) checkRange(v, 0, INT32_MAX, rowPath.child(i), "a weight");
      line.push_back(v);
    }
    d_.colorProbabilityList.push_back(std::move(line));
  }
  if (d_.colorProbabilityList.size() > 1) {
    // Puts the highest step first, so steps 0, 10, 5 become 10, 5, 0. Rows with equal steps keep
    // their order from the text. Reading the first value relies on the length check above.
    std::stable_sort(
        d_.colorProbabilityList.begin(), d_.colorProbabilityList.end(),
        [](const std::vector<int32_t>& a, const std::vector<int32_t>& b) { return a[0] > b[0]; });
  }
}

void LevelDataReader::parseFishFixedTargetData(const Node& node) {
  const Path path = Path::named("fishFixedTarget");
  const auto& pairs = asArray(node, path);
  // Limits the number of pairs to the number of cells, but does not stop two pairs from starting
  // at the same cell.
  checkCount(pairs.size(), static_cast<std::size_t>(cellCount()), path);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Path pairPath = path.child(i);
    const auto& pair = asArray(*pairs[i], pairPath);
    // intAt refuses a pair that is too short, and values after the second are ignored. Neither end
    // may be -1, so both are real cells on the board.
    const int32_t from = checkCellKey(intAt(pair, 0, pairPath), pairPath.child(std::size_t{0}), false);
    const int32_t to = checkCellKey(intAt(pair, 1, pairPath), pairPath.child(std::size_t{1}), false);
    d_.fishFixedTargetConfigList.emplace_back(from, to);
  }
}

}  // namespace MatchThree
