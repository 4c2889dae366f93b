/*
 * Checks a trie that keeps a list of values at the node where a key ends. Lookups by exact key, by
 * prefix and by substring start from different nodes, and the last two gather the values below
 * them. Expected lists are compared in order, so the order of the Insert calls matters to the
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/MapAndTree/Trie.h"

namespace {

using Strings = std::vector<std::string>;

// A value is its key with "#" in front, so a result shows which key it came from.
Trie<std::string> Fruits() {
  Trie<std::string> trie;
  for (const char* word : {"apple", "grape", "pineapple", "app-store", "grapefruit"}) {
    trie.Insert(word, std::string("#") + word);
  }
  return trie;
}

TEST(Trie, ExactSearch) {
  Trie<std::string> trie = Fruits();
  // Search returns a null pointer when there are no values, so this must stop the test before the
  // next line dereferences it.
  ASSERT_NE(trie.Search("apple"), nullptr);
  EXPECT_EQ(*trie.Search("apple"), Strings{"#apple"});
  EXPECT_EQ(trie.Search("app"), nullptr);      // a path without a value
  EXPECT_EQ(trie.Search("apricot"), nullptr);  // a path that breaks off
  EXPECT_EQ(trie.Search(""), nullptr);

  // Inserting an existing key appends to its list, even when the value is equal. The empty key
  // stores its value at the root.
  trie.Insert("apple", "#apple");
  trie.Insert("", "root");
  EXPECT_EQ(*trie.Search("apple"), (Strings{"#apple", "#apple"}));
  EXPECT_EQ(*trie.Search(""), Strings{"root"});
}

TEST(Trie, PrefixResultsAreDepthFirstInInsertionOrder) {
  Trie<std::string> trie = Fruits();
  trie.Insert("app", "#app");
  trie.Insert("apex", "#apex");
  struct Case {
    const char* prefix;
    Strings expected;
  };
  // Under "ap" the second "p" was made before the "e", so "#apex" comes last.
  for (const Case& c : {
           Case{"gr", {"#grape", "#grapefruit"}},
           // Own values first, then children in the order they were made: "l" before "-".
           Case{"app", {"#app", "#apple", "#app-store"}},
           Case{"ap", {"#app", "#apple", "#app-store", "#apex"}},
           Case{"x", {}},
           Case{"", {"#app", "#apple", "#app-store", "#apex", "#grape", "#grapefruit", "#pineapple"}},
       }) {
    EXPECT_EQ(trie.GetAllDataWithPrefix(c.prefix), c.expected) << c.prefix;
  }
}

TEST(Trie, SubstringResultsAreUniqueInOrderFound) {
  Trie<std::string> trie = Fruits();
  trie.Insert("apple", "#apple");  // a duplicate value is reported once
  struct Case {
    const char* word;
    Strings expected;
  };
  // For "e", the node ending grape also leads on to grapefruit, so "#grapefruit" is found before
  // "#pineapple".
  for (const Case& c : {
           // Starting nodes in creation order: the "a" of apple, then those inside grape and pineapple.
           Case{"app", {"#apple", "#app-store", "#pineapple"}},
           Case{"ap", {"#apple", "#app-store", "#grape", "#grapefruit", "#pineapple"}},
           Case{"fruit", {"#grapefruit"}},
           Case{"e", {"#apple", "#grape", "#grapefruit", "#pineapple", "#app-store"}},
           Case{"", {}},
           Case{"zz", {}},
       }) {
    EXPECT_EQ(trie.GetAllDataContainsWord(c.word), c.expected) << c.word;
  }
}

TEST(Trie, PointerValuesAndMultiByteKeys) {
  int a = 1, b = 2;
  Trie<int*> trie;
  trie.Insert("\xC3\xA9t\xC3\xA9", &a);  // été
  trie.Insert("th\xC3\xA9", &b);         // thé
  trie.Insert("th\xC3\xA9", &b);
  EXPECT_EQ(trie.GetAllDataContainsWord("\xC3\xA9"), (std::vector<int*>{&a, &b}));
  // In the second key an "h" stands between "t" and the accented letter, so only the first key
  // matches.
  EXPECT_EQ(trie.GetAllDataContainsWord("t\xC3\xA9"), (std::vector<int*>{&a}));
  EXPECT_EQ(trie.Search("th\xC3\xA9")->size(), 2u);
  // One "t" node per key: inserting the second key again reuses its path.
  EXPECT_EQ(trie.NodesWith('t').size(), 2u);
}

TEST(Trie, VeryLongKeysNeedNoRecursion) {
  Trie<int> trie;
  const std::string key(200000, 'a');
  trie.Insert(key, 1);
  trie.Insert(key.substr(0, 100000), 2);
  // The shorter key ends halfway down the same chain, so its value 2 is met before 1.
  EXPECT_EQ(trie.GetAllDataWithPrefix("a"), (std::vector<int>{2, 1}));
}

}  // namespace
