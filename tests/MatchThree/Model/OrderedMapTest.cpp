#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {
namespace {

// Every key lands on the same home slot, so each lookup and erase walks a probe run.
struct CollidingHash {
  std::size_t operator()(int32_t) const { return 7; }
};

template <class Map>
void expectSameAs(const Map& map, const std::vector<std::pair<int32_t, int32_t>>& expected) {
  ASSERT_EQ(map.size(), expected.size());
  EXPECT_TRUE(std::equal(map.begin(), map.end(), expected.begin()));
  for (const auto& [key, value] : expected) {
    const int32_t* found = map.tryGet(key);
    ASSERT_NE(found, nullptr) << key;
    EXPECT_EQ(*found, value);
    EXPECT_EQ(map.find(key)->second, value);
  }
}

// Random inserts, updates, erases and clears against a plain list of pairs in insertion order.
template <class Map>
void playAgainstList(uint32_t seed, int32_t keyRange) {
  std::mt19937 random(seed);
  Map map;
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int step = 0; step < 4000; ++step) {
    const int32_t key = static_cast<int32_t>(random() % static_cast<uint32_t>(keyRange)) - keyRange / 4;
    const auto listed =
        std::find_if(expected.begin(), expected.end(),
                     [key](const std::pair<int32_t, int32_t>& entry) { return entry.first == key; });
    const uint32_t action = random() % 100;
    if (action < 55) {
      map[key] += step;
      if (listed == expected.end()) {
        expected.emplace_back(key, step);
      } else {
        listed->second += step;
      }
    } else if (action < 97) {
      EXPECT_EQ(map.erase(key), listed != expected.end());
      EXPECT_EQ(map.tryGet(key), nullptr);
      if (listed != expected.end()) expected.erase(listed);
    } else if (action < 98) {
      map.clear();
      expected.clear();
    } else {
      EXPECT_EQ(map.contains(key), listed != expected.end());
    }
    // Reserving re-lays the index of a filled map; lookups and order must survive it.
    if (step % 500 == 250) map.reserve(map.size() + static_cast<std::size_t>(step % 300));
    if (step % 97 == 0) expectSameAs(map, expected);
  }
  expectSameAs(map, expected);
}

TEST(OrderedMapTest, KeepsInsertionOrderAndLookupsThroughInsertsErasesAndClears) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    playAgainstList<OrderedMap<int32_t, int32_t>>(seed, 64);
    playAgainstList<OrderedMap<int32_t, int32_t>>(seed, 5000);
    playAgainstList<OrderedMap<int32_t, int32_t, CollidingHash>>(seed, 40);
  }
}

TEST(OrderedMapTest, EraseKeepsTheOrderOfTheRestAndAbsentKeysAreRefused) {
  OrderedMap<uint64_t, std::unique_ptr<int>> map;
  for (uint64_t key : {40u, 3u, 17u, 8u}) map[key] = std::make_unique<int>(static_cast<int>(key));
  EXPECT_FALSE(map.erase(99));
  EXPECT_TRUE(map.erase(3));
  EXPECT_FALSE(map.erase(3));
  std::vector<uint64_t> order;
  for (const auto& entry : map) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<uint64_t>{40, 17, 8}));
  EXPECT_EQ(**map.tryGet(8), 8);

  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.tryGet(40), nullptr);
  EXPECT_FALSE(map.erase(40));
  map[5] = std::make_unique<int>(5);
  EXPECT_EQ(map.begin()->first, 5u);
}

TEST(OrderedMapTest, ErasedRoomIsReusedWithoutGrowingAndKeepsTheOrder) {
  OrderedMap<int32_t, int32_t> map;
  map.reserve(8);
  const std::size_t capacity = map.capacity();
  for (int32_t key = 0; key < 8; ++key) map[key] = key * 10;
  // Erased from the middle and the front: walks pass over them, lookups miss them.
  for (int32_t key : {1, 4, 0}) EXPECT_TRUE(map.erase(key));
  EXPECT_EQ(map.size(), 5u);
  expectSameAs(map, {{2, 20}, {3, 30}, {5, 50}, {6, 60}, {7, 70}});
  // The vector is full: new keys take the room of the erased ones, still walked last.
  for (int32_t key : {4, 9, 1}) map[key] = key;
  EXPECT_EQ(map.capacity(), capacity);
  expectSameAs(map, {{2, 20}, {3, 30}, {5, 50}, {6, 60}, {7, 70}, {4, 4}, {9, 9}, {1, 1}});
  // Erasing from the back and then everything leaves an empty map that fills again in order.
  for (int32_t key : {1, 9, 2, 3, 5, 6, 7, 4}) EXPECT_TRUE(map.erase(key));
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.begin(), map.end());
  map[11] = 1;
  map[12] = 2;
  expectSameAs(map, {{11, 1}, {12, 2}});
}

}  // namespace
}  // namespace MatchThree
