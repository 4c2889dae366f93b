// Reads a level text into LevelData: every key in the loader's fixed order, with every cell, size,
// cell key and count checked. Nothing outside the returned value is changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MatchThree/Director/LevelCounts.h"
#include "MatchThree/Director/LevelData.h"
#include "MyJsonSpace/MyJson.h"

namespace MatchThree {

class LevelDataReader {
 public:
  using Node = MyJsonSpace::MyJson::IJsonNode;

  // What a text may leave out and take from the previous load instead.
  struct Carry {
    int32_t version = 0;
    int32_t columns = 9;
    int32_t rows = 9;
    // The listing mode goes on from these counts (null: from none).
    const ElementTypeCounts* listed = nullptr;
  };

  static constexpr int32_t kMaxBoardSide = 128;
  // Records (pieces and elements) on one cell of "element".
  static constexpr int32_t kMaxRecordsPerCell = 32;
  // Entries of a list that the board does not bound (missions, weights, queues, steps).
  static constexpr std::size_t kMaxListItems = 4096;
  // Drops between two creations of one kind.
  static constexpr int32_t kMaxGap = 1000000;
  // A fixed drop count that never runs out.
  static constexpr int32_t kEndlessDropCount = 999;
  // A mission target that stands for every object of its kind on the board.
  static constexpr int32_t kRemoveAllTarget = 999;

  // The full load (onlyLoadType false) or the listing mode (true; only the keys that mode reads, and
  // the kinds gathered in elementTypeList). Throws LevelDataError.
  static LevelData read(std::string_view text, bool onlyLoadType, const Carry& carry);

  // The element-type prescan: the listing mode plus the chocolate rule.
  static ElementTypeCounts listElementTypes(std::string_view text, const Carry& carry);

  // The mission prescan: adds the text's mission targets to missionList as they will count in play.
  // missionList is changed only when the whole text passes.
  static void loadMissionWithData(std::string_view text, MissionCounts& missionList);

  // Counts the element records of an "element" grid by kind (piece records are not counted).
  static void loadElementCountOnChessBoardWithData(const Node& element, ElementTypeCounts& counts,
                                                   int32_t version);

  // Option values that follow an element record's kind and level.
  static int32_t getElementOptionPropertyCount(MyElement kind, int32_t version);

  // The movable collectable of a "color" cell code 8..18, or Ele_Init for any other code.
  static MyElement colorCodeElement(int32_t code);

 private:
  // A key path, built into text only when an error names it.
  struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    int32_t index = -1;  // used when key is empty

    // A top-level key: no parent, so the path never points at a temporary.
    static Path named(std::string_view k) { return Path{nullptr, k, -1}; }
    Path child(std::string_view k) const { return Path{this, k, -1}; }
    Path child(std::size_t i) const { return Path{this, {}, static_cast<int32_t>(i)}; }
    std::string text() const;
  };

  LevelDataReader(bool onlyLoadType, LevelData& data) : only_(onlyLoadType), d_(data) {}

  [[noreturn]] static void fail(const Path& path, const Node* value, const std::string& reason);
  [[noreturn]] static void fail(const Path& path, int64_t value, const std::string& reason);
  static std::string describe(const Node& node);

  // The text's root value; a text that does not parse, or whose root object is never closed, fails.
  static MyJsonSpace::MyJson::NodePtr parseText(std::string_view text);
  static const Node& root(const MyJsonSpace::MyJson::NodePtr& doc);
  static const Node* find(const Node& object, std::string_view key);
  static int32_t asInt(const Node& node, const Path& path);
  static const std::vector<MyJsonSpace::MyJson::NodePtr>& asArray(const Node& node, const Path& path);
  static const MyJsonSpace::MyJson::JsonDict& asObject(const Node& node, const Path& path);
  // The integer at index i of a list; a list that ends before i fails naming the missing value.
  static int32_t intAt(const std::vector<MyJsonSpace::MyJson::NodePtr>& list, std::size_t i,
                       const Path& path);
  // The value of a mandatory key of an object.
  static int32_t intKey(const Node& object, std::string_view key, const Path& path);
  // A flat list whose length must be a multiple of `group` and at most `maxGroups` groups.
  static const std::vector<MyJsonSpace::MyJson::NodePtr>& groups(const Node& node, std::size_t group,
                                                                 std::size_t maxGroups, const Path& path);
  static void checkCount(std::size_t count, std::size_t max, const Path& path);
  static int32_t checkRange(int32_t value, int32_t lo, int32_t hi, const Path& path, const char* what);

  // Board checks against the size this text loads.
  int32_t cellCount() const { return d_.columns * d_.rows; }
  bool onBoard(int32_t column, int32_t row) const {
    return column >= 0 && column < d_.columns && row >= 0 && row < d_.rows;
  }
  void checkCell(int32_t column, int32_t row, const Path& path) const;
  int32_t checkCellKey(int32_t key, const Path& path, bool allowNone) const;
  int32_t parseCellKeyText(const std::string& key, const Path& path) const;
  int32_t checkCountValue(int32_t value, const Path& path) const;
  void checkGaps(int32_t minGap, int32_t maxGap, const Path& minPath, const Path& maxPath) const;

  void list(MyElement kind, int32_t count = 1) { addCount(d_.elementTypeList, kind, count); }
  void setListed(MyElement kind, int32_t count) { d_.elementTypeList.set(kind, count); }

  void readAll(const Node& doc, const Carry& carry);

  // Board and cells.
  void parseBoardSize(const Node& doc, const Carry& carry);
  void parseColorEnable(const Node& node);
  void parseColorData(const Node& node);
  void parseColorProbability(const Node& node);
  void parseFishFixedTargetData(const Node& node);
  void loadPieces(int32_t column, int32_t row, int32_t piecesType, int32_t effectType, int32_t level,
                  const char* source);
  void addElementTypeWithEffectType(int32_t effect);

  // Elements.
  void parseElementData(const Node& node);
  void parseElementRecord(const std::vector<MyJsonSpace::MyJson::NodePtr>& cell, std::size_t& at,
                          int32_t column, int32_t row, const Path& path);
  void checkElementOptions(MyElement kind, const std::array<int32_t, 4>& options, int32_t column, int32_t row,
                           const Path& path) const;
  // An area reaches `width` columns rightward and `height` rows downward from its cell; every cell it
  // covers must be on the board.
  void checkArea(int32_t column, int32_t row, int32_t width, int32_t height, const Path& widthPath,
                 const Path& heightPath) const;
  void parseTransmitData(const Node& node);
  void parseCurtainData(const Node& node);

  // Drop rules.
  void parseDropOutCounts(const Node& doc);
  void parseFixedDropData(const Node& node, const Path& path);
  void parseForbidDropData(const Node& node);
  void parseElementDropData(const Node& node);
  void parseEffectDropData(const Node& node);
  void parseGemPouchWeightData(const Node& node);
  void putDropControl(ElementDropControlData data);

  // Missions, limits and settings.
  void parseChameleon(const Node& doc);
  void parseMissionData(const Node& node);
  void parseFocusData(const Node& node);
  void parseRandomElementData(const Node& node);
  void parseCollectExpectData(const Node& node, const Node* collectMin);
  void parseGiftRandomData(const Node& node);
  void parseMultiRandomElementData(const Node& node);
  void parseRandomBearData(const Node& node);
  void parseMagicboxPriorityData(const Node& node);
  void parseMagicboxAndFenceSettings(const Node& doc);
  void parseLightBulbChangeColorData(const Node& node);
  void parseMissionLimitData(const Node& node);
  void parseSkillFixedReleasePos(const Node& node);

  bool only_;
  LevelData& d_;
};

}  // namespace MatchThree
