/*
 * Turns a seed into one JSON level text. LevelDraw picks a board size, lets its place methods
 * append number records to the cells of a shared grid, then renders the grid, portals, curtain and
 * missions. Walls come first because later steps ask inWall which rows are taken, and render comes
 * last because it reads the missions gathered while placing. The steps share one random stream, so
 * adding, dropping or moving a draw changes the levels that existing seeds give.
 */
#include "apps/soak/RandomLevel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/LevelDataReader.h"

namespace soak {

namespace {

// Element kinds that sit in a cell record, and the mission that counts them, 0 for none.
struct Kind {
  int32_t element;
  int32_t mission;
};

// Elements 1 and 107 are left out because placeSpawners and placeWalls write those records
// themselves. Several elements may share a mission, as 10 and 11 share 12, which is why the
// missions are gathered in a set.
constexpr Kind kKinds[] = {
    {2, 0},   {3, 0},    {10, 12},  {11, 12},  {12, 13},  {13, 14},  {14, 9},   {15, 10}, {16, 0},  {17, 7},
    {18, 8},  {19, 0},   {20, 30},  {21, 0},   {22, 11},  {23, 69},  {24, 22},  {25, 0},  {26, 11}, {27, 23},
    {28, 24}, {29, 0},   {30, 0},   {31, 11},  {32, 0},   {33, 0},   {34, 25},  {35, 0},  {36, 0},  {37, 0},
    {38, 26}, {39, 27},  {40, 0},   {41, 28},  {42, 0},   {43, 29},  {44, 0},   {45, 0},  {46, 0},  {47, 0},
    {48, 31}, {49, 0},   {50, 32},  {51, 33},  {52, 0},   {53, 0},   {54, 0},   {55, 38}, {56, 39}, {57, 40},
    {58, 41}, {59, 42},  {60, 43},  {61, 44},  {62, 0},   {63, 0},   {64, 0},   {65, 45}, {66, 46}, {67, 47},
    {68, 48}, {69, 49},  {70, 50},  {71, 51},  {72, 52},  {73, 53},  {74, 54},  {75, 55}, {76, 0},  {77, 0},
    {78, 56}, {79, 57},  {80, 58},  {81, 59},  {82, 60},  {83, 61},  {84, 0},   {85, 62}, {86, 0},  {87, 0},
    {88, 63}, {89, 38},  {90, 64},  {91, 65},  {92, 66},  {93, 67},  {94, 68},  {95, 70}, {96, 0},  {97, 0},
    {99, 71}, {100, 0},  {101, 72}, {102, 73}, {103, 74}, {104, 75}, {105, 76}, {106, 0}, {108, 0}, {109, 77},
    {110, 0}, {111, 78}, {112, 0},  {113, 25}, {114, 0},  {115, 79}, {116, 0},
};

class Draw {
 public:
  explicit Draw(uint64_t seed) : rng_(seed) {}
  // A whole number from lo to hi, both included.
  int32_t in(int32_t lo, int32_t hi) {
    // Needs hi >= lo, or the modulus becomes zero. The standard fixes the output of mt19937_64 but
    // not that of its distributions, so a plain remainder keeps a seed's numbers independent of
    // the library. For in(4, 9) the remainder is 0 to 5 and the result 4 to 9.
    return lo + static_cast<int32_t>(rng_() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True in percent cases out of 100; it uses up one draw whatever the outcome.
  bool chance(int32_t percent) { return in(1, 100) <= percent; }

 private:
  std::mt19937_64 rng_;
};

struct Cell {
  std::vector<int32_t> values;  // the records, one after another
};

class LevelDraw {
 public:
  explicit LevelDraw(uint64_t seed) : draw_(seed) {}

  // Call once per object: the walls, portals and missions are appended to and not cleared here.
  std::string text() {
    const bool tall = draw_.chance(15);
    columns_ = draw_.in(4, 9);
    rows_ = tall ? draw_.in(15, 40) : draw_.in(4, 9);
    grid_.assign(static_cast<std::size_t>(columns_ * rows_), Cell{});
    if (tall) placeWalls();
    placeElements();
    placeBelts();
    placeCanes();
    placeSpecials();
    placeSpawners();
    return render();
  }

 private:
  // The grid is stored row by row, unlike the loader's key. With 4 columns and 6 rows, column 2,
  // row 3 is grid index 14 but key 15.
  Cell& at(int32_t column, int32_t row) { return grid_[static_cast<std::size_t>(row * columns_ + column)]; }
  // The key the loader reads for a cell: column * rows + row.
  int32_t key(int32_t column, int32_t row) const { return column * rows_ + row; }
  void add(int32_t column, int32_t row, std::initializer_list<int32_t> record) {
    Cell& cell = at(column, row);
    cell.values.insert(cell.values.end(), record.begin(), record.end());
  }

  void placeWalls() {
    // Walls from the bottom up, each with at least one free row above and below it.
    int32_t row = draw_.in(1, 6);
    // A wall takes 13 rows and needs one more above it, so with 15 rows a start at 1 fits (14 <
    // 15) and a start at 2 gives no wall at all. The next start is at least 14 rows on, which
    // leaves a free row between two walls.
    while (row + 13 < rows_ && walls_.size() < 3) {
      add(0, row, {107, 1});
      walls_.push_back(row);
      row += 13 + draw_.in(1, 8);
    }
  }
  // Takes no column, because a wall blocks its rows over the full width. A wall at row 1 covers
  // rows 1 to 13.
  bool inWall(int32_t row) const {
    for (int32_t wall : walls_)
      if (row >= wall && row < wall + 13) return true;
    return false;
  }

  void placeElements() {
    const int32_t density = draw_.in(3, 30);
    const int32_t kindsInLevel = draw_.in(1, 5);
    std::vector<const Kind*> kinds;
    // Kinds are drawn with repeats, so a level may hold fewer different kinds than kindsInLevel.
    // The pointers stay valid because the table is static.
    for (int32_t i = 0; i < kindsInLevel; ++i)
      kinds.push_back(&kKinds[draw_.in(0, static_cast<int32_t>(std::size(kKinds)) - 1)]);
    for (int32_t column = 0; column < columns_; ++column) {
      for (int32_t row = 0; row < rows_; ++row) {
        if (inWall(row) || !draw_.chance(density)) continue;
        int32_t records = draw_.chance(20) ? 2 : 1;
        for (int32_t r = 0; r < records; ++r) record(column, row, *kinds[draw_.in(0, kindsInLevel - 1)]);
      }
    }
    // Portals: an entrance above its exit in the same column over hole cells, now and then any two cells.
    const int32_t portals = draw_.chance(25) ? draw_.in(1, columns_) : 0;
    for (int32_t i = 0; i < portals; ++i) {
      const int32_t column = draw_.in(0, columns_ - 1);
      if (draw_.chance(80) && rows_ >= 4) {
        const int32_t out = draw_.in(0, rows_ - 4);
        // Row numbers grow upwards. The gap is limited so that the entrance stays on the board:
        // with 9 rows and an exit at row 5 it is at most 2, which puts the entrance at row 8, the
        // top one.
        const int32_t gap = draw_.in(1, std::min(3, rows_ - out - 2));
        const int32_t in = out + gap + 1;
        if (inWall(in) || inWall(out)) continue;
        // Assigns instead of appending, so a hole replaces whatever records the cell had already
        // been given.
        for (int32_t row = out + 1; row < in; ++row)
          if (!inWall(row)) at(column, row).values = {2, 1};
        transmits_.push_back({column, in, column, out});
      } else {
        transmits_.push_back(
            {column, draw_.in(0, rows_ - 1), draw_.in(0, columns_ - 1), draw_.in(0, rows_ - 1)});
      }
    }
    if (draw_.chance(10)) {
      const int32_t x = draw_.in(0, columns_ - 1);
      const int32_t y = draw_.in(0, rows_ - 1);
      // The area reaches right and down from its corner: at y = 3 it can be up to 4 rows high,
      // down to row 0. The braces also fix the order of the draws, since their elements are
      // evaluated from left to right.
      curtain_ = {x, y, draw_.in(1, columns_ - x), draw_.in(1, y + 1), draw_.in(1, 5), draw_.in(1, 10)};
    }
  }

  void record(int32_t column, int32_t row, const Kind& kind) {
    const int32_t level = draw_.chance(70) ? 1 : draw_.in(0, 4);
    std::vector<int32_t> values{kind.element, level};
    // The loader's own reader says how many options follow the level, so the record has the length
    // expected when it is read back.
    const int32_t options = MatchThree::LevelDataReader::getElementOptionPropertyCount(
        static_cast<MatchThree::MyElement>(kind.element), 5);
    for (int32_t k = 0; k < options; ++k) values.push_back(option(kind.element, k, column, row));
    Cell& cell = at(column, row);
    cell.values.insert(cell.values.end(), values.begin(), values.end());
    if (kind.mission > 0) missions_.insert(kind.mission);
  }

  int32_t option(int32_t element, int32_t index, int32_t column, int32_t row) {
    switch (element) {
      case 30:  // transfer board: the cell it hands on to
        return index == 0 ? draw_.in(0, columns_ - 1) : draw_.in(0, rows_ - 1);
      case 106:
      case 114:  // links to two cells, or none
        return draw_.chance(20) ? -1 : neighbourKey(column, row);
      case 111:
        // The second range covers every cell key, as the last one is (columns_ - 1) * rows_ +
        // rows_ - 1, or columns_ * rows_ - 1.
        return index == 0 ? draw_.in(0, 3) : draw_.in(0, columns_ * rows_ - 1);
      case 99:  // treasure map: a kind, then an area reaching right and down
        return index == 0 ? draw_.in(0, 3)
                          : (index == 1 ? draw_.in(1, columns_ - column) : draw_.in(1, row + 1));
      case 45:  // a road: the direction of the tile
        return draw_.in(0, 9);
      case 49:  // a fence side
        return draw_.in(0, 5);
      default:
        return draw_.in(0, 6);
    }
  }
  int32_t neighbourKey(int32_t column, int32_t row) {
    const std::array<std::pair<int32_t, int32_t>, 4> around{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
    const auto [dc, dr] = around[static_cast<std::size_t>(draw_.in(0, 3))];
    // At an edge the clamp can give back the starting cell: from row 0, a step down stays at row
    // 0, and the key is the cell's own.
    const int32_t c = std::clamp(column + dc, 0, columns_ - 1);
    const int32_t r = std::clamp(row + dr, 0, rows_ - 1);
    return key(c, r);
  }

  // Belt loops round 2x2 squares, and now and then a short open chain.
  void placeBelts() {
    if (!draw_.chance(12) || columns_ < 2 || rows_ < 2) return;
    const int32_t c = draw_.in(0, columns_ - 2);
    const int32_t r = draw_.in(0, rows_ - 2);
    if (inWall(r) || inWall(r + 1)) return;
    const std::array<std::pair<int32_t, int32_t>, 4> loop{{{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}};
    // With length 4 the last tile names the first again and closes the loop. A shorter chain still
    // names the next corner of the square, though no belt record is added there.
    const int32_t length = draw_.chance(70) ? 4 : draw_.in(1, 3);
    for (int32_t i = 0; i < length; ++i) {
      const auto [column, row] = loop[static_cast<std::size_t>(i)];
      const auto [nc, nr] = loop[static_cast<std::size_t>((i + 1) % 4)];
      add(column, row, {109, 1, draw_.in(0, 3), key(nc, nr)});
    }
    // Records written through add do not register a mission, so the one paired with element 109 in
    // kKinds is entered by hand.
    missions_.insert(77);
  }

  // A machine with a cane running away from it along the bottom row.
  void placeCanes() {
    if (!draw_.chance(8) || columns_ < 3) return;
    // Without walls the row can be anywhere on the board; with walls it is one of the top three.
    const int32_t row = walls_.empty() ? draw_.in(0, rows_ - 1) : rows_ - 1 - draw_.in(0, 2);
    if (inWall(row)) return;
    add(0, row, {113, 1});
    const int32_t length = draw_.in(1, columns_ - 1);
    for (int32_t c = 1; c <= length; ++c) {
      // Each piece stores the keys of the cells before and after it. With length 2, the piece in
      // column 1 names columns 0 and 2, and the one in column 2 names column 1 and then -1 as the
      // end.
      const int32_t next = c < length ? key(c + 1, row) : -1;
      add(c, row, {114, 1, key(c - 1, row), next});
    }
    missions_.insert(25);
  }

  // Preset pieces: a colour and an effect (a die carries its level).
  void placeSpecials() {
    const int32_t count = draw_.chance(40) ? draw_.in(1, 6) : 0;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t column = draw_.in(0, columns_ - 1);
      const int32_t row = draw_.in(0, rows_ - 1);
      if (inWall(row)) continue;
      const int32_t effect = draw_.in(0, 8);
      if (effect == 8) {
        // Effect 8 is the only one whose record has a fourth value.
        add(column, row, {-1, draw_.in(0, 6), 8, draw_.in(1, 6)});
      } else {
        add(column, row, {-1, draw_.in(0, 6), effect});
      }
    }
  }

  void placeSpawners() {
    for (int32_t column = 0; column < columns_; ++column) {
      if (draw_.chance(10)) continue;
      // A bit mask in which bit 0 is always set; one time in four a second bit joins it, so a draw
      // of 3 gives 1 | 8 = 9.
      const int32_t drops = draw_.chance(75) ? 1 : 1 | (1 << draw_.in(1, 20));
      // The top row needs no inWall check, since placeWalls keeps at least one free row above each
      // wall.
      add(column, rows_ - 1, {1, drops});
    }
  }

  std::string render() {
    std::string t =
        "{\"eVersion\":5,\"column\":" + std::to_string(columns_) + ",\"row\":" + std::to_string(rows_);
    const int32_t colours = draw_.in(3, 6);
    t += ",\"colorEnable\":[";
    // The first colours entries are switched on: 4 gives 1,1,1,1,0,0. The colour mission below is
    // drawn from the same range, so it stays within the enabled ones.
    for (int32_t i = 0; i < 6; ++i) t += std::string(i ? "," : "") + (i < colours ? "1" : "0");
    t += "],\"element\":[";
    for (int32_t row = 0; row < rows_; ++row) {
      t += row ? ",[" : "[";
      for (int32_t column = 0; column < columns_; ++column) {
        t += column ? ",[" : "[";
        const Cell& cell = at(column, row);
        for (std::size_t i = 0; i < cell.values.size(); ++i)
          t += (i ? "," : "") + std::to_string(cell.values[i]);
        t += "]";
      }
      t += "]";
    }
    t += "]";
    if (!transmits_.empty()) {
      t += ",\"transmit\":[";
      for (std::size_t i = 0; i < transmits_.size(); ++i) {
        const auto& p = transmits_[i];
        t += std::string(i ? "," : "") + "[" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
             std::to_string(p[2]) + "," + std::to_string(p[3]) + "]";
      }
      t += "]";
    }
    if (!curtain_.empty()) {
      t += ",\"curtain\":[{\"x\":" + std::to_string(curtain_[0]) + ",\"y\":" + std::to_string(curtain_[1]) +
           ",\"w\":" + std::to_string(curtain_[2]) + ",\"h\":" + std::to_string(curtain_[3]) +
           ",\"t\":" + std::to_string(curtain_[4]) + ",\"c\":" + std::to_string(curtain_[5]) + "}]";
    }
    // A colour mission, and up to two for what the level holds.
    t += ",\"mission\":[" + std::to_string(draw_.in(1, colours)) + "," + std::to_string(draw_.in(5, 30));
    // The set yields its missions in ascending order, so a pick depends on the seed alone. Erasing
    // each pick keeps a mission from being listed twice.
    std::vector<int32_t> held(missions_.begin(), missions_.end());
    for (int32_t i = 0; i < 2 && !held.empty(); ++i) {
      const std::size_t pick = static_cast<std::size_t>(draw_.in(0, static_cast<int32_t>(held.size()) - 1));
      t += "," + std::to_string(held[pick]) + "," + std::to_string(draw_.in(1, 10));
      held.erase(held.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    t += "],\"missionLimit\":[0," + std::to_string(draw_.in(8, 30)) + ",1000,3000,6000]}";
    return t;
  }

  Draw draw_;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  std::vector<Cell> grid_;
  std::vector<int32_t> walls_;
  std::vector<std::array<int32_t, 4>> transmits_;
  std::vector<int32_t> curtain_;
  std::set<int32_t> missions_;
};

}  // namespace

std::string randomLevelText(uint64_t seed) { return LevelDraw(seed).text(); }

}  // namespace soak
