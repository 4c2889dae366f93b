// Drop rules: the drop-out counts of both formats, fixed drop queues, forbidden drops, element drops,
// booster drops and the gem pouch weights.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

using MyJsonSpace::MyJson;

// Turns the drop rules of a level document into drop control records, fixed queues, forbidden
// lists and pouch weights, all kept in d_. The count rules, the element drops and the booster
// drops meet in putDropControl, which files a record under its own drop type. The version in d_
// picks between formats, and cell keys are split by d_.rows, so both must be set before these
// parsers run. The forbidden drops also look up spawners in d_.cellOps, so the element grid has to
// be parsed first. With only_ set, the count, queue and element parsers list the kinds they meet
// instead of storing rules.
void LevelDataReader::putDropControl(ElementDropControlData data) {
  const DropElementTypeEnum type = data.dropType;
  // The type was copied out first because data is moved from here, and the order in which call
  // arguments are evaluated is not fixed.
  d_.elementDropControlInfoMap.set(type, std::move(data));
}

void LevelDataReader::parseDropOutCounts(const Node& doc) {
  const Path top;
  // An absent key returns false and leaves out as it was, so the value a caller starts with is its
  // default.
  auto optionalInt = [&](const char* key, int32_t& out) {
    const Node* v = find(doc, key);
    if (v == nullptr) return false;
    out = asInt(*v, top.child(key));
    return true;
  };

  if (d_.version < 3) {
    int32_t value = 0;
    if (optionalInt("PO_MinNum", value)) {
      if (only_) {
        // In listing mode the presence of the key is enough; its value is not judged.
        list(Ele_Liquorice);
      } else {
        checkCountValue(value, top.child("PO_MinNum"));
        ElementDropControlData data(DropElementType_Liquorice);
        data.minNumOnChessboard = value;
        // The kind has one level here, so the count doubles as the weight of level 1: a PO_MinNum
        // of 5 gives a minimum of 5 and the weights {(1, 5)}.
        data.defaultExitData.levelProbability.emplace_back(1, value);
        putDropControl(std::move(data));
      }
    }
    // Level k of the kind comes with the count of its key.
    auto leveledCounts = [&](std::initializer_list<const char*> keys, DropElementTypeEnum type,
                             MyElement kind) {
      // Each present key gives a (level, count) pair, and the counts add up to the minimum on the
      // board. With walnutMinNum_1 = 2, walnutMinNum_3 = 3 and the second key absent, the weights
      // are {(1, 2), (3, 3)} and the minimum is 5.
      std::vector<std::pair<int32_t, int32_t>> weights;
      int32_t sum = 0;
      int32_t level = 0;
      for (const char* key : keys) {
        // Counted before the key is looked up, so an absent key still uses up its level number.
        ++level;
        int32_t v = 0;
        if (!optionalInt(key, v)) continue;
        if (!only_) {
          checkCountValue(v, top.child(key));
          sum += v;
          // The running sum is held to the same check as a single count, after each addition,
          // because it becomes the minimum of the whole kind.
          checkCountValue(sum, top.child(key));
        }
        weights.emplace_back(level, v);
      }
      // With none of the keys present no record is filed, which differs from a present key with a
      // count of 0.
      if (weights.empty()) return;
      if (only_) {
        list(kind);
        return;
      }
      ElementDropControlData data(type);
      data.minNumOnChessboard = sum;
      data.defaultExitData.levelProbability = std::move(weights);
      putDropControl(std::move(data));
    };
    leveledCounts({"walnutMinNum_1", "walnutMinNum_2", "walnutMinNum_3"}, DropElementType_Walnut, Ele_Walnut);
    leveledCounts({"iceBoxMinNum_1", "iceBoxMinNum_2"}, DropElementType_IceBox, Ele_IceBox);
    // Below version 3 the keys that follow are not looked at, even if the document holds them.
    return;
  }

  // From version 3 on: a count with its gaps, and per-level weights where the kind has levels.
  auto group = [&](const char* countKey, const char* minGapKey, const char* maxGapKey,
                   std::initializer_list<const char*> weightKeys, DropElementTypeEnum type, MyElement kind) {
    int32_t count = 0;
    // The count key decides whether the rule exists; without it the gap and weight keys are
    // ignored.
    if (!optionalInt(countKey, count)) return;
    if (only_) {
      list(kind);
      return;
    }
    int32_t minGap = 0;
    int32_t maxGap = 0;
    // The results are dropped on purpose: a missing gap stays 0.
    optionalInt(minGapKey, minGap);
    optionalInt(maxGapKey, maxGap);
    checkCountValue(count, top.child(countKey));
    checkGaps(minGap, maxGap, top.child(minGapKey), top.child(maxGapKey));
    std::vector<std::pair<int32_t, int32_t>> weights;
    // A kind without weight keys gets level 1 as its sole choice.
    if (weightKeys.size() == 0) {
      weights.emplace_back(1, 100);
    } else {
      int32_t level = 0;
      for (const char* key : weightKeys) {
        ++level;
        int32_t w = 0;
        // Absent, zero and negative weights are left out, but the level numbers stay tied to the
        // key positions: 0, 30 and 70 for the walnut keys give {(2, 30), (3, 70)}.
        if (optionalInt(key, w) && w > 0) weights.emplace_back(level, w);
      }
    }
    ElementDropControlData data(type);
    data.minNumOnChessboard = count;
    data.defaultExitData.minCreateGap = minGap;
    data.defaultExitData.maxCreateGap = maxGap;
    data.defaultExitData.levelProbability = std::move(weights);
    putDropControl(std::move(data));
  };
  group("liqMinCount", "liqMinGap", "liqMaxGap", {}, DropElementType_Liquorice, Ele_Liquorice);
  group("walMinCount", "walMinGap", "walMaxGap", {"walPro_1", "walPro_2", "walPro_3"}, DropElementType_Walnut,
        Ele_Walnut);
  group("iBoxMinCount", "iBoxMinGap", "iBoxMaxGap", {"iBoxPro_1", "iBoxPro_2"}, DropElementType_IceBox,
        Ele_IceBox);
  group("coinMinCount", "coinMinGap", "coinMaxGap", {}, DropElementType_Coin, Ele_Coin);
}

// Builds one queue of drops per cell key. Up to version 4 an entry is an array of pairs led by a
// colour, and equal neighbours are folded into runs; later versions use one flat array of element,
// level and count.
void LevelDataReader::parseFixedDropData(const Node& node, const Path& path) {
  const auto& entries = asObject(node, path);
  const bool colourRuns = d_.version <= 4;
  // The colour-run form names no element kinds, and the listing mode keeps its hands off the queues.
  if (only_ && colourRuns) return;
  // Creates the list even if the object has no entries, so an empty object can be told from an
  // absent key. It also discards a list read earlier.
  if (!only_) d_.fixedDropOutDataList.emplace();
  for (const auto& entry : entries) {
    const int32_t key = parseCellKeyText(entry.key, path);
    const Path valuePath = path.child(entry.key);
    std::vector<FixedDropNode> nodes;
    if (colourRuns) {
      const auto& pairs = asArray(*entry.value, valuePath);
      checkCount(pairs.size(), kMaxListItems, valuePath);
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Path pairPath = valuePath.child(i);
        const auto& pair = asArray(*pairs[i], pairPath);
        const int32_t colour = intAt(pair, 0, pairPath);
        intAt(pair, 1, pairPath);  // read and ignored
        // Colours from PiecesType_A to PiecesType_F map to the element 3 higher. Another colour
        // becomes Ele_None and still takes its place in the queue, so the drops after it keep
        // their order.
        const MyElement element = (colour >= PiecesType_A && colour <= PiecesType_F)
                                      ? static_cast<MyElement>(colour + 3)
                                      : Ele_None;
        // Folds only neighbours: the colours A, A, B, A become three nodes with counts 2, 1 and 1.
        if (!nodes.empty() && nodes.back().type == element) {
          ++nodes.back().count;
        } else {
          nodes.emplace_back(element, 1, 1);
        }
      }
    } else {
      const auto& triples = groups(*entry.value, 3, kMaxListItems, valuePath);
      // The index runs over the flat array in steps of three, so i + 2 is also the position of the
      // count that an error path names.
      for (std::size_t i = 0; i < triples.size(); i += 3) {
        const int32_t element = intAt(triples, i, valuePath);
        if (only_) {
          list(static_cast<MyElement>(element));
          continue;
        }
        const int32_t level = intAt(triples, i + 1, valuePath);
        const int32_t count = intAt(triples, i + 2, valuePath);
        checkRange(count, 1, INT32_MAX, valuePath.child(i + 2), "a drop count");
        nodes.emplace_back(static_cast<MyElement>(element), level, count);
      }
    }
    // In listing mode the list was not created above, so the dereference below must not be
    // reached.
    if (only_) continue;
    // Two spellings of one cell key name one queue.
    std::vector<LevelFixedDrop>& queues = *d_.fixedDropOutDataList;
    LevelFixedDrop* queue = nullptr;
    for (auto& q : queues) {
      if (q.cellKey == key) queue = &q;
    }
    if (queue == nullptr) {
      queues.push_back(LevelFixedDrop{key, {}});
      // Taken after push_back, since growing the vector may move its elements and leave older
      // pointers dangling.
      queue = &queues.back();
    }
    // A repeated cell key replaces the queue in the colour form but extends it in the triple form.
    if (colourRuns) {
      queue->nodes = std::move(nodes);
    } else {
      // The limit covers the joined queue, so splitting it over two spellings of a key does not
      // get past it.
      checkCount(queue->nodes.size() + nodes.size(), kMaxListItems, valuePath);
      queue->nodes.insert(queue->nodes.end(), nodes.begin(), nodes.end());
    }
  }
}

// Stores, for each listed spawner cell, the elements it must not drop. An entry for a cell without
// a spawner stops the load with an error.
void LevelDataReader::parseForbidDropData(const Node& node) {
  const Path path = Path::named("forbidDrop");
  const auto& entries = asObject(node, path);
  // The spawner cells, collected once so that every entry is checked in constant time.
  std::vector<bool> spawnerAt(static_cast<std::size_t>(cellCount()), false);
  for (const LevelCellOp& op : d_.cellOps) {
    // The board test comes before the index is formed, so an operation off the board cannot write
    // outside the vector.
    if (op.kind == LevelCellOp::CreateElement && op.element == Ele_ItemExit && onBoard(op.column, op.row)) {
      // Same numbering as the cell keys, column times rows plus row. On a board of 9 rows, column
      // 2 and row 4 give 22, which splits back into 22 / 9 = 2 and 22 % 9 = 4.
      spawnerAt[static_cast<std::size_t>(op.column) * static_cast<std::size_t>(d_.rows) +
                static_cast<std::size_t>(op.row)] = true;
    }
  }
  for (const auto& entry : entries) {
    const int32_t key = parseCellKeyText(entry.key, path);
    const Path valuePath = path.child(entry.key);
    LevelForbidDrop forbid;
    forbid.cellKey = key;
    forbid.cell = CoordinateInt(key / d_.rows, key % d_.rows);
    // The index is not tested here, so parseCellKeyText has to return keys from 0 up to, but not
    // including, cellCount().
    const bool spawner = spawnerAt[static_cast<std::size_t>(key)];
    if (!spawner) throw LevelDataError(valuePath.text(), entry.key, "the cell holds no spawner");
    const auto& kinds = asArray(*entry.value, valuePath);
    checkCount(kinds.size(), kMaxListItems, valuePath);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      forbid.elements.push_back(static_cast<MyElement>(intAt(kinds, i, valuePath)));
    }
    d_.forbidDrops.push_back(std::move(forbid));
  }
}

void LevelDataReader::parseElementDropData(const Node& node) {
  const Path path = Path::named("eleDrop");
  const auto& objects = asArray(node, path);
  checkCount(objects.size(), kMaxListItems, path);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Path objectPath = path.child(i);
    const Node& object = *objects[i];
    asObject(object, objectPath);
    // These five keys are read before the mode is looked at, so the listing pass goes through them
    // too, although it uses just "t".
    const int32_t t = intKey(object, "t", objectPath);
    const int32_t n = intKey(object, "n", objectPath);
    const int32_t ig = intKey(object, "ig", objectPath);
    const int32_t xg = intKey(object, "xg", objectPath);
    const int32_t ml = intKey(object, "ml", objectPath);
    if (only_) {
      list(static_cast<MyElement>(t));
      continue;
    }
    const DropElementTypeEnum type = MatchDefine::ConvertEleTypeToDropType(static_cast<MyElement>(t));
    // Kinds that have no drop type are passed over before their count, gaps and weights are
    // checked.
    if (type == DropElementType_None) continue;
    checkCountValue(n, objectPath.child("n"));
    checkGaps(ig, xg, objectPath.child("ig"), objectPath.child("xg"));
    std::vector<std::pair<int32_t, int32_t>> weights;
    // The weights are optional; without "lw" the list stays empty. The array [1, 70, 2, 30] gives
    // {(1, 70), (2, 30)}, and a weight of 0 is kept.
    if (const Node* lw = find(object, "lw")) {
      const Path lwPath = objectPath.child("lw");
      const auto& pairs = groups(*lw, 2, kMaxListItems, lwPath);
      for (std::size_t k = 0; k < pairs.size(); k += 2) {
        const int32_t level = intAt(pairs, k, lwPath);
        const int32_t weight = intAt(pairs, k + 1, lwPath);
        checkRange(weight, 0, INT32_MAX, lwPath.child(k + 1), "a weight");
        weights.emplace_back(level, weight);
      }
    }
    ElementDropControlData data(type);
    data.minNumOnChessboard = n;
    // A value other than 1 leaves the limit off.
    data.missionLimit = ml == 1;
    data.defaultExitData.minCreateGap = ig;
    data.defaultExitData.maxCreateGap = xg;
    data.defaultExitData.levelProbability = std::move(weights);
    putDropControl(std::move(data));
  }
}

// Gathers all cells into a single booster record, with the exit data of each cell under its cell
// key.
void LevelDataReader::parseEffectDropData(const Node& node) {
  const Path path = Path::named("dropEffect");
  const auto& entries = asObject(node, path);
  ElementDropControlData booster(DropElementType_Booster);
  // The order is part of the format: the weight at position i belongs to the effect at position i.
  static constexpr PiecesEffectType kEffects[5] = {PiecesEffect_Horizontal, PiecesEffect_Vertical,
                                                   PiecesEffect_Bomb, PiecesEffect_Color, PiecesEffect_Fish};
  for (const auto& entry : entries) {
    const int32_t key = parseCellKeyText(entry.key, path);
    const Path valuePath = path.child(entry.key);
    const auto& values = asArray(*entry.value, valuePath);
    // A shorter entry is skipped without an error, and values after the eighth are ignored. The
    // entry [10, 10, 5, 0, 5, 2, 4, 3] means five weights, gaps of 2 to 4 and a maxCreateNum of 3.
    if (values.size() < 8) continue;
    ElementDropExitData exit;
    for (std::size_t i = 0; i < 5; ++i) {
      const int32_t weight =
          checkRange(intAt(values, i, valuePath), 0, INT32_MAX, valuePath.child(i), "a weight");
      exit.levelProbability.emplace_back(kEffects[i], weight);
    }
    exit.minCreateGap = intAt(values, 5, valuePath);
    exit.maxCreateGap = intAt(values, 6, valuePath);
    exit.maxCreateNum = intAt(values, 7, valuePath);
    checkGaps(exit.minCreateGap, exit.maxCreateGap, valuePath.child(std::size_t{5}),
              valuePath.child(std::size_t{6}));
    checkRange(exit.maxCreateNum, 0, INT32_MAX, valuePath.child(std::size_t{7}), "a count");
    // A second spelling of the same cell key replaces the exit data of the first.
    booster.fixedExitData[key] = std::move(exit);
  }
  // Filed even if no entry was usable, in which case the record has no fixed exits.
  putDropControl(std::move(booster));
}

void LevelDataReader::parseGemPouchWeightData(const Node& node) {
  const Path path = Path::named("gemPouch");
  asObject(node, path);
  // An absent key leaves its optional untouched, so a weight that was not given stays distinct
  // from a weight of 0.
  auto weight = [&](const char* key, std::optional<int32_t>& out) {
    if (const Node* v = find(node, key)) {
      const Path p = path.child(key);
      out = checkRange(asInt(*v, p), 0, INT32_MAX, p, "a weight");
    }
  };
  weight("h", d_.gemPouchWeightLineH);
  weight("v", d_.gemPouchWeightLineV);
  weight("b", d_.gemPouchWeightBomb);
  weight("f", d_.gemPouchWeightFish);
  weight("c", d_.gemPouchWeightColor);
}

}  // namespace MatchThree
