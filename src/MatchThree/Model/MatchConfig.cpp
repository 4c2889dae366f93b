/*
 * Loads the match settings from YAML text and defines how their numbers and flags are read. A file
 * or stream is read whole, checked for unclosed quotes, parsed, and read into a Staging object
 * that starts from the scalar values in force. Staging is moved into MatchConfig's static fields
 * after validation, so a load refused before that leaves the old settings untouched. Missing keys
 * and wrong structure throw ConfigError, while an unreadable number or flag becomes 0 or false.
 * M3_MATCH_CONFIG_SCALARS lists the scalar settings once and is expanded to declare, copy, read,
 * commit and reset them.
 */
#include "MatchThree/Model/MatchConfig.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cstddef>
#include <fstream>
#include <ios>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace MatchThree {

namespace {

// Tells which mapping holds a setting: the chosen model's section, that section for model A alone,
// or the root.
enum class Where { Model, ModelA, Root };

constexpr const char* kGameModelKey = "Option_GameModel";
constexpr const char* kModelAKey = "Option_Model_A";
constexpr const char* kModelBKey = "Option_Model_B";
constexpr const char* kExcludeKey = "ExcludePiecesType";
constexpr const char* kBombRangeKey = "Match_Bomb_Range";
constexpr const char* kBombWithBombRangeKey = "Match_BombWithBomb_Range";
constexpr const char* kMissionDelayKey = "CompleteMissionDelayTimeInfo";

// The white space a number or flag may carry around it: tab, line feed, vertical tab, form feed,
// carriage return and space.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's text, so it must not outlive that text. Text of white
// space alone comes back empty.
std::string_view trimSpace(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Removes one leading sign; true when it was a minus.
bool takeSign(std::string_view& text) {
  // A plus sign and no sign both give false. One sign at most is removed, so "--5" leaves "-5",
  // which the number parsers then read as 0.
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

constexpr std::size_t kMaxValueText = 80;

// Flow-style text of a node, stopped once it is longer than an error message shows.
void renderNode(const YAML::Node& node, std::string& out) {
  // Also checked on each nested call, which keeps a deep or heavily aliased node from being
  // rendered in full for one message.
  if (out.size() > kMaxValueText) return;
  switch (node.Type()) {
    case YAML::NodeType::Scalar:
      // Fills the text to 81 bytes at most, one over the limit, so that describe can tell a cut
      // value from one that just fits.
      out.append(node.Scalar(), 0, kMaxValueText + 1 - out.size());
      break;
    case YAML::NodeType::Sequence: {
      out += '[';
      bool first = true;
      for (const YAML::Node& item : node) {
        if (out.size() > kMaxValueText) break;
        if (!first) out += ", ";
        first = false;
        renderNode(item, out);
      }
      out += ']';
      break;
    }
    case YAML::NodeType::Map: {
      out += '{';
      bool first = true;
      for (auto it = node.begin(); it != node.end(); ++it) {
        if (out.size() > kMaxValueText) break;
        if (!first) out += ", ";
        first = false;
        renderNode(it->first, out);
        out += ": ";
        renderNode(it->second, out);
      }
      out += '}';
      break;
    }
    case YAML::NodeType::Null:
      out += '~';
      break;
    case YAML::NodeType::Undefined:
      break;
  }
}

// The offending value as an error names it: short, cut with "..." when long.
std::string describe(const YAML::Node& node) {
  std::string out;
  renderNode(node, out);
  // A scalar of 200 bytes arrives here as 81, is cut to 80 and gets the dots; one of exactly 80
  // stays whole.
  if (out.size() > kMaxValueText) {
    out.resize(kMaxValueText);
    out += "...";
  }
  return out;
}

// The scalar keys of one mapping, by their exact text. A listed key given twice is refused when read,
// since either value could be meant.
class KeyIndex {
 public:
  KeyIndex(const YAML::Node& map, std::string sectionName) : section_(std::move(sectionName)) {
    for (auto it = map.begin(); it != map.end(); ++it) {
      // A key that is itself a mapping or sequence cannot match a setting's name, so it is left
      // out.
      if (!it->first.IsScalar()) continue;
      const std::string& text = it->first.Scalar();
      // emplace keeps the first value and reports the repeat. Nothing is thrown yet, so a repeated
      // key that the loader does not ask for does no harm.
      if (!nodes_.emplace(text, it->second).second) duplicates_.emplace(text, it->second);
    }
  }

  // Gives the value of a key that must occur exactly once in this mapping; the error names the
  // section it was sought in.
  YAML::Node require(const char* key) const {
    auto it = nodes_.find(key);
    if (it == nodes_.end()) throw ConfigError(key, "", "missing" + place());
    auto again = duplicates_.find(key);
    if (again != duplicates_.end()) {
      throw ConfigError(key, describe(again->second), "given more than once" + place());
    }
    return it->second;
  }

 private:
  std::string place() const { return section_.empty() ? std::string() : " in \"" + section_ + "\""; }

  // Empty for the root mapping, whose errors then name no section.
  std::string section_;
  std::unordered_map<std::string, YAML::Node> nodes_;
  std::unordered_map<std::string, YAML::Node> duplicates_;  // the later value of a key given again
};

// The text of a value node; a null value reads as empty text.
std::string scalarText(const YAML::Node& node, const char* key, const char* what) {
  // Through the parsers, a key with no value therefore ends up as 0 or false, not as an error.
  if (node.IsNull()) return std::string();
  if (node.IsScalar()) return node.Scalar();
  throw ConfigError(key, describe(node), std::string(what) + " is a mapping or a sequence, not a value");
}

// The field's own type picks the overload, which lets one macro expansion read settings of all
// three types.
void parseInto(int32_t& field, std::string_view text) { field = MatchConfig::intParse(text); }
void parseInto(float& field, std::string_view text) { field = MatchConfig::floatParse(text); }
void parseInto(bool& field, std::string_view text) { field = MatchConfig::boolParse(text); }

std::string ringText(const std::vector<int32_t>& ring) {
  std::string text = "[";
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (i != 0) text += ", ";
    text += std::to_string(ring[i]);
  }
  return text + "]";
}

// Everything one load produces, committed to MatchConfig as a whole.
struct Staging {
// Each list entry becomes a member with the same name as its MatchConfig field; the take and
// commit expansions below rely on that match.
#define M3_STAGING_FIELD(where, key, field, type, fallback) type field;
  M3_MATCH_CONFIG_SCALARS(M3_STAGING_FIELD)
#undef M3_STAGING_FIELD
  std::vector<int32_t> excludePiecesType;
  // The collections are not copied by takeCurrent, because each load reads or rebuilds them
  // whatever the model.
  std::vector<std::vector<int32_t>> bombRange;
  std::vector<std::vector<int32_t>> bombWithBombRange;
  MatchConfigOrderedMap<int32_t, float> missionDelay;
  MatchConfigOrderedMap<int32_t, int32_t> stepToEffectWeight;

  // Starts from the values in force: keys that a model does not read keep them.
  void takeCurrent() {
#define M3_STAGING_TAKE(where, key, field, type, fallback) field = MatchConfig::field;
    M3_MATCH_CONFIG_SCALARS(M3_STAGING_TAKE)
#undef M3_STAGING_TAKE
  }

  // Call this last, after readInto and validate: from here on the live settings change one at a
  // time.
  void commit() {
#define M3_STAGING_COMMIT(where, key, field, type, fallback) MatchConfig::field = field;
    M3_MATCH_CONFIG_SCALARS(M3_STAGING_COMMIT)
#undef M3_STAGING_COMMIT
    // Move-assignment keeps each collection object, so references to it stay valid.
    MatchConfig::Cof_ExcludePiecesType = std::move(excludePiecesType);
    MatchConfig::Cof_Match_Bomb_Range = std::move(bombRange);
    MatchConfig::Cof_Match_BombWithBomb_Range = std::move(bombWithBombRange);
    MatchConfig::Cof_CompleteMissionDelayTimeInfo = std::move(missionDelay);
    MatchConfig::Cof_StepToEffectWeight = std::move(stepToEffectWeight);
    MatchConfig::HadSetConfig = true;
  }
};

std::vector<int32_t> readIntSequence(const YAML::Node& node, const char* key) {
  if (!node.IsSequence()) throw ConfigError(key, describe(node), "not a sequence");
  // Checked before reserve, so an oversized list is refused before memory is set aside for it.
  if (node.size() > MatchConfig::MaxListItems) {
    throw ConfigError(key, describe(node),
                      "more than " + std::to_string(MatchConfig::MaxListItems) + " items");
  }
  std::vector<int32_t> values;
  values.reserve(node.size());
  for (const YAML::Node& item : node)
    values.push_back(MatchConfig::intParse(scalarText(item, key, "an item")));
  return values;
}

std::vector<std::vector<int32_t>> readRings(const YAML::Node& node, const char* key) {
  if (!node.IsSequence()) throw ConfigError(key, describe(node), "not a sequence of rings");
  // Every ring and every integer counts against the cap, so aliases cannot multiply the work unbounded.
  std::size_t budget = MatchConfig::MaxRangeIntegers;
  // The comparison comes before the subtraction because the budget is unsigned and would wrap
  // round to a huge value.
  auto spend = [&](std::size_t n) {
    if (n > budget) {
      throw ConfigError(key, describe(node),
                        "more than " + std::to_string(MatchConfig::MaxRangeIntegers) + " rings and offsets");
    }
    budget -= n;
  };
  std::vector<std::vector<int32_t>> rings;
  for (const YAML::Node& ringNode : node) {
    if (!ringNode.IsSequence()) throw ConfigError(key, describe(ringNode), "a ring that is not a sequence");
    // A ring of 4 offsets costs 5 and an empty ring costs 1, so a long list of empty rings also
    // runs into the cap.
    spend(1 + ringNode.size());
    std::vector<int32_t> ring;
    ring.reserve(ringNode.size());
    for (const YAML::Node& item : ringNode) {
      ring.push_back(MatchConfig::intParse(scalarText(item, key, "a ring item")));
    }
    rings.push_back(std::move(ring));
  }
  return rings;
}

MatchConfigOrderedMap<int32_t, float> readMissionDelays(const YAML::Node& node) {
  const char* key = kMissionDelayKey;
  if (!node.IsMap()) throw ConfigError(key, describe(node), "not a mapping");
  if (node.size() > MatchConfig::MaxListItems) {
    throw ConfigError(key, describe(node),
                      "more than " + std::to_string(MatchConfig::MaxListItems) + " entries");
  }
  MatchConfigOrderedMap<int32_t, float> delays;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string missionText = scalarText(it->first, key, "a mission number");
    const float delay = MatchConfig::floatParse(scalarText(it->second, key, "a delay"));
    // Repeats are judged by the parsed number, so "1" and "+01" clash. Two keys that are not
    // numbers clash as well, since both read as 0.
    if (!delays.add(MatchConfig::intParse(missionText), delay)) {
      throw ConfigError(key, missionText, "the same mission number given twice");
    }
  }
  return delays;
}

void checkTwoWayMode(const char* key, int32_t value, const char* meaning) {
  if (value != 0 && value != 1)
    throw ConfigError(key, std::to_string(value), std::string("must be ") + meaning);
}

// Rings are read in (column, row) pairs. A ring-by-ring blast needs a ring to take, unless the second
// match model builds the rings itself.
void checkRings(const char* key, const std::vector<std::vector<int32_t>>& rings, bool needsRings) {
  for (std::size_t i = 0; i < rings.size(); ++i) {
    // An empty ring has an even size and passes this check.
    if (rings[i].size() % 2 != 0) {
      throw ConfigError(
          key, ringText(rings[i]),
          "ring " + std::to_string(i) + " has an odd number of offsets; a ring is (column, row) pairs");
    }
  }
  if (needsRings && rings.empty()) {
    throw ConfigError(key, "[]", "no ring, but a ring-by-ring blast needs at least one");
  }
}

// Checks rules on the finished staging that parsing alone cannot: allowed modes, and rings against
// the modes that use them.
void validate(const Staging& s) {
  const char* ringMode = "0 (ring by ring) or 1 (all at once)";
  checkTwoWayMode("Option_BombMatchHandleType", s.Cof_BombMatchHandleType, ringMode);
  checkTwoWayMode("Option_BombPropMatchHandleType", s.Cof_BombPropMatchHandleType, ringMode);
  checkTwoWayMode("Option_BombWithBombHandleType", s.Cof_BombWithBombHandleType, ringMode);
  checkTwoWayMode("Option_VerticalMatchUnlock", s.Cof_VerticalMatchUnlockType,
                  "0 (one cell per arm per step) or 1 (all at once)");
  // Match model 2 lifts only the need for at least one ring; rings that are given must still be
  // made of pairs.
  const bool ringsBuilt = s.Cof_MatchModel == 2;
  checkRings(kBombRangeKey, s.bombRange, !ringsBuilt && s.Cof_BombMatchHandleType == 0);
  checkRings(kBombWithBombRangeKey, s.bombWithBombRange, !ringsBuilt && s.Cof_BombWithBombHandleType == 0);
}

// Finds a quoted value whose closing quote never comes: the reader would take the rest of the text into it.
class QuoteCheck : public YAML::EventHandler {
 public:
  // Keeps a view, so the text must outlive the check, and it must be the same text the parser
  // reads for the marks to fit.
  explicit QuoteCheck(std::string_view text) : text_(text) {}

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  // Keys arrive here as scalars too, so a quoted key is checked like a quoted value.
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string&) override {
    check(mark);
  }
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
  }
  void OnMapEnd() override {}

 private:
  void check(const YAML::Mark& mark) const {
    // A mark outside the text points at no character to inspect.
    if (mark.pos < 0 || static_cast<std::size_t>(mark.pos) >= text_.size()) return;
    const std::size_t open = static_cast<std::size_t>(mark.pos);
    const char quote = text_[open];
    // A scalar that does not open with a quote has no closing one to look for.
    if (quote != '\'' && quote != '"') return;
    for (std::size_t i = open + 1; i < text_.size(); ++i) {
      const char c = text_[i];
      // A backslash escapes the next character in double quotes only; in single quotes it is
      // ordinary text.
      if (quote == '"' && c == '\\') {
        ++i;
      } else if (c == quote) {
        // In 'it''s' the second quote is followed by another, so both are passed over and the last
        // one closes the value.
        if (quote == '"' || i + 1 >= text_.size() || text_[i + 1] != '\'') return;
        ++i;  // '' stands for one quote
      }
    }
    // The marks count lines and columns from 0, hence the added 1.
    throw ConfigError("", "",
                      "the text is not valid YAML: a quoted value opened at line " +
                          std::to_string(mark.line + 1) + ", column " + std::to_string(mark.column + 1) +
                          " is never closed");
  }

  std::string_view text_;
};

void readInto(Staging& s, std::string_view text) {
  // A byte order mark is the reader's to drop; the quote check then sees what the reader sees.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  {
    // A first pass over the events runs the quote check before the tree is built. It handles one
    // document, as the load below does.
    std::istringstream events{std::string(text)};
    YAML::Parser parser(events);
    QuoteCheck check(text);
    parser.HandleNextDocument(check);
  }
  const YAML::Node root = YAML::Load(std::string(text));
  // Empty text loads as a null node and is refused here.
  if (!root.IsMap()) throw ConfigError("", describe(root), "the text holds no mapping at its root");
  const KeyIndex rootKeys(root, "");

  // The model is read first because it decides which section the other settings come from. Every
  // number but 1 selects section B, including the 0 that unreadable text gives.
  const int32_t gameModel =
      MatchConfig::intParse(scalarText(rootKeys.require(kGameModelKey), kGameModelKey, "it"));
  const bool modelA = gameModel == 1;
  const char* sectionKey = modelA ? kModelAKey : kModelBKey;
  const YAML::Node sectionNode = rootKeys.require(sectionKey);
  if (!sectionNode.IsMap()) throw ConfigError(sectionKey, describe(sectionNode), "not a mapping");
  const KeyIndex sectionKeys(sectionNode, sectionKey);

  auto readScalar = [&](Where where, const char* key, auto& field) {
    // The field keeps the value from takeCurrent, and the key may be absent from the other model's
    // section.
    if (where == Where::ModelA && !modelA) return;
    const KeyIndex& keys = where == Where::Root ? rootKeys : sectionKeys;
    parseInto(field, scalarText(keys.require(key), key, "it"));
  };
#define M3_READ_SCALAR(where, key, field, type, fallback) readScalar(Where::where, key, s.field);
  M3_MATCH_CONFIG_SCALARS(M3_READ_SCALAR)
#undef M3_READ_SCALAR

  s.excludePiecesType = readIntSequence(rootKeys.require(kExcludeKey), kExcludeKey);
  s.bombRange = readRings(rootKeys.require(kBombRangeKey), kBombRangeKey);
  s.bombWithBombRange = readRings(rootKeys.require(kBombWithBombRangeKey), kBombWithBombRangeKey);
  s.missionDelay = readMissionDelays(rootKeys.require(kMissionDelayKey));

  // Has to follow the scalar reads, or the weights would be built from the old values. The keys 1
  // to 4 are the effect types that Cof_SetEffectCreateRatio takes.
  s.stepToEffectWeight.clear();
  s.stepToEffectWeight.add(1, s.Cof_StepToEffectFish);
  s.stepToEffectWeight.add(2, s.Cof_StepToEffectVertical);
  s.stepToEffectWeight.add(3, s.Cof_StepToEffectHorizontal);
  s.stepToEffectWeight.add(4, s.Cof_StepToEffectBomb);
}

// Puts a stream's exception setting back; the state it is in after the read does not throw here.
void restoreExceptions(std::istream& input, std::ios_base::iostate throwsOn) {
  // Setting the mask makes the stream check its state at once, and a read to the end leaves the
  // end and fail bits set. The mask is already stored when that throws, so the exception can be
  // dropped.
  try {
    input.exceptions(throwsOn);
  } catch (const std::ios_base::failure&) {
  }
}

// The whole text of a stream; a stream that fails while read changes nothing.
std::string readWhole(std::istream& input, const std::string& name) {
  std::string text;
  // Reaching the end of the text is no failure, even for a stream told to throw when a read falls short:
  // only a read error counts. The stream gets its own setting back afterwards.
  const std::ios_base::iostate throwsOn = input.exceptions();
  try {
    // Keeps the bad bit only if the caller had asked for it; other streams are tested with bad()
    // after the loop.
    input.exceptions(throwsOn & std::ios_base::badbit);
    char buffer[16384];
    // A short last read fails but still delivers bytes, which gcount reveals. Text of 20000 bytes
    // comes as 16384, then 3616, then 0, which ends the loop.
    while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(input.gcount()));
    }
  } catch (const std::ios_base::failure& e) {
    restoreExceptions(input, throwsOn);
    throw ConfigError("", name, std::string("the text cannot be read: ") + e.what());
  }
  restoreExceptions(input, throwsOn);
  if (input.bad()) throw ConfigError("", name, "the text cannot be read");
  return text;
}

void loadText(std::string_view text) {
  Staging staging;
  staging.takeCurrent();
  try {
    readInto(staging, text);
  } catch (const YAML::Exception& e) {
    // Parser errors are rethrown as ConfigError, so callers meet them in the same form as a bad
    // setting.
    throw ConfigError("", "", std::string("the text is not valid YAML: ") + e.what());
  }
  // Has to stay before commit, since a throw after it could not bring back the old settings.
  validate(staging);
  staging.commit();
}

}  // namespace

// A stream has no path, so its read errors carry an empty name.
void MatchConfig::Cof_SetConfigData(std::istream& input) { loadText(readWhole(input, std::string())); }

void MatchConfig::Cof_SetConfigData(const std::filesystem::path& path) {
  // The error_code form reports a failed lookup without throwing, so the caller gets a ConfigError
  // with the path instead of a filesystem exception.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    throw ConfigError("", path.string(), "the file cannot be opened");
  }
  // Refused before opening, because on some systems a directory opens as a stream and fails only
  // when read.
  if (!std::filesystem::is_regular_file(status)) throw ConfigError("", path.string(), "not a regular file");
  std::ifstream input(path, std::ios::binary);
  if (!input) throw ConfigError("", path.string(), "the file cannot be opened");
  loadText(readWhole(input, path.string()));
}

void MatchConfig::Cof_SetEffectCreateRatio(int32_t effectType, int32_t weight) {
  // The next load rebuilds this table from the step settings, so the weight lasts until then or
  // until resetToDefaults.
  Cof_StepToEffectWeight.set(effectType, weight);
}

// Reads a whole decimal number with an optional sign: " -12 " gives -12, while "12a", "1.5" and a
// lone sign give 0.
int32_t MatchConfig::intParse(std::string_view value) {
  std::string_view text = trimSpace(value);
  const bool negative = takeSign(text);
  if (text.empty()) return 0;
  int64_t magnitude = 0;
  for (char c : text) {
    if (!isDigit(c)) return 0;
    magnitude = magnitude * 10 + (c - '0');
    // Tested after each digit, so the 64-bit total cannot overflow however long the text. The
    // extra 1 lets 2147483648 through for the negative case.
    if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
  }
  const int64_t result = negative ? -magnitude : magnitude;
  // Only a positive 2147483648 is caught here; with a minus sign it is the lowest int32_t and is
  // kept.
  if (result > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(result);
}

// True only for the word "true" in any letter case, with white space around it allowed; "1" and
// "yes" give false.
bool MatchConfig::boolParse(std::string_view value) {
  const std::string_view text = trimSpace(value);
  constexpr std::string_view kTrue = "true";
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kTrue[i]) return false;
  }
  return true;
}

// The form is checked by hand before the conversion, because from_chars would also accept words
// such as inf. For example, "-2.5e1" gives -25.
float MatchConfig::floatParse(std::string_view value) {
  std::string_view text = trimSpace(value);
  const bool negative = takeSign(text);
  // Only decimal digits with an optional point and exponent: no words (nan, inf), no hex, no grouping.
  std::size_t i = 0;
  // Counts digits on both sides of the point, so "5." and ".5" are numbers but "." alone is not.
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0f;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++expDigits;
    // Without this "1e" would be cut short by from_chars; the whole text is refused instead.
    if (expDigits == 0) return 0.0f;
  }
  if (i != text.size()) return 0.0f;
  float result = 0.0f;
  // from_chars ignores the locale, so the decimal sign is a point everywhere. It accepts no
  // leading plus, which takeSign has already removed.
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
  // Out of the float range (too large, or too small to keep) reads as 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0.0f;
  return negative ? -result : result;
}

// Puts each scalar back to its listed fallback and empties the collections. The effect weights
// stay empty too, until a load or Cof_SetEffectCreateRatio fills them.
void MatchConfig::resetToDefaults() {
#define M3_RESET_FIELD(where, key, field, type, fallback) field = fallback;
  M3_MATCH_CONFIG_SCALARS(M3_RESET_FIELD)
#undef M3_RESET_FIELD
  Cof_ScreenRecording = false;
  Cof_ExcludePiecesType.clear();
  Cof_Match_Bomb_Range.clear();
  Cof_Match_BombWithBomb_Range.clear();
  Cof_CompleteMissionDelayTimeInfo.clear();
  Cof_StepToEffectWeight.clear();
  HadSetConfig = false;
}

}  // namespace MatchThree
