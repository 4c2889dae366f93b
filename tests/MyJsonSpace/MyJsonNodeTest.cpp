/*
 * Checks JSON nodes once they exist: number conversions, the operations each kind supports or
 * refuses, editing of lists and maps, the ordered dictionary, and lookup by path. Most trees come
 * from the parser, while others are built by hand to isolate one kind. Containers own their
 * children through unique pointers, so moving a node between trees means removing it from one and
 * handing it to the other. Unsupported operations, wrong value kinds, positions outside a list and
 * malformed paths each have their own exception type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "MyJsonSpace/MyJson.h"

using MyJsonSpace::JsonNotImplementedError;
using MyJsonSpace::JsonValueTypeError;
using MyJsonSpace::MyJson;

namespace {

using Number = MyJson::JsonNode_ValueNumber;
using String = MyJson::JsonNode_ValueString;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr uint64_t kUlongMax = std::numeric_limits<uint64_t>::max();

TEST(MyJsonNumber, IntegerConversionsTruncateAndSaturate) {
  struct Case {
    double value;
    int32_t asInt;
    uint64_t asUlong;
    uint32_t asUint;
  };
  // Fractions are cut toward zero, then out-of-range values clamp: 1e10 gives the largest int32_t
  // but still fits in 64 bits. Negative values reach the unsigned forms through the signed type,
  // so -2.9 becomes -2 and then 2^64 - 2, and -1e30 clamps to the lowest int64_t, whose bits read
  // as 2^63. NaN gives 0.
  for (const Case& c :
       {Case{2.9, 2, 2, 2}, Case{-2.9, -2, uint64_t(-2), uint32_t(-2)}, Case{-0.5, 0, 0, 0},
        Case{-1, -1, 18446744073709551615u, 4294967295u}, Case{1e10, kIntMax, 10000000000u, 4294967295u},
        Case{-1e10, kIntMin, uint64_t(-10000000000), uint32_t(kIntMin)},
        Case{1e30, kIntMax, kUlongMax, 4294967295u},
        Case{-1e30, kIntMin, uint64_t(1) << 63, uint32_t(kIntMin)},
        Case{kInf, kIntMax, kUlongMax, 4294967295u},
        Case{-kInf, kIntMin, uint64_t(1) << 63, uint32_t(kIntMin)}, Case{std::nan(""), 0, 0, 0},
        Case{2147483647.5, kIntMax, 2147483647u, 2147483647u}}) {
    Number node(c.value);
    EXPECT_EQ(node.AsInt(), c.asInt) << c.value;
    EXPECT_EQ(node.AsUlong(), c.asUlong) << c.value;
    EXPECT_EQ(static_cast<int32_t>(node), c.asInt) << c.value;
    EXPECT_EQ(static_cast<uint32_t>(node), c.asUint) << c.value;
  }
}

TEST(MyJsonNumber, FlagsAndNullsConvertByTheirMarks) {
  auto tree = MyJson::Parse("[true, false, null, 0.5, 1.5, -1]");
  auto& trueFlag = tree->GetArrayItem(0);
  auto& falseFlag = tree->GetArrayItem(1);
  auto& null = tree->GetArrayItem(2);
  // True, false and null all answer -1 and 1 here, so these accessors reveal nothing about which
  // mark a node carries.
  for (auto* node : {&trueFlag, &falseFlag, &null}) {
    EXPECT_EQ(node->AsInt(), -1);
    EXPECT_EQ(node->AsUlong(), 1u);
    try {
      node->AsDouble();
      ADD_FAILURE() << "AsDouble of a flag or null";
    } catch (const JsonValueTypeError& e) {
      EXPECT_STREQ(e.what(), "Value type 不同");
    }
  }
  EXPECT_TRUE(trueFlag.AsBool());
  EXPECT_FALSE(falseFlag.AsBool());
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(trueFlag.IsNull());
  // AsBool accepts only nodes marked as flags; null and the plain number 0.5 are both refused.
  EXPECT_THROW(null.AsBool(), JsonValueTypeError);
  EXPECT_THROW(tree->GetArrayItem(3).AsBool(), JsonValueTypeError);
  // Conversions without kind checks use the value itself.
  EXPECT_EQ(static_cast<int32_t>(dynamic_cast<Number&>(trueFlag)), 1);
  // The cast gives false for 0.5 but true for 1.5 and -1, which fits cutting the fraction off
  // before testing for zero.
  EXPECT_FALSE(static_cast<bool>(dynamic_cast<Number&>(tree->GetArrayItem(3))));
  EXPECT_TRUE(static_cast<bool>(dynamic_cast<Number&>(tree->GetArrayItem(4))));
  EXPECT_TRUE(static_cast<bool>(dynamic_cast<Number&>(tree->GetArrayItem(5))));
  EXPECT_FALSE(static_cast<bool>(Number(std::nan(""))));
}

TEST(MyJsonString, IsNullWhenBlankOrTheWordNull) {
  // White space around the text and letter case do not matter, but the remaining text must be
  // empty or exactly the word, so "null x" is not null.
  for (const char* text : {"", "   ", " Null ", "\tnull\n", "NULL"})
    EXPECT_TRUE(String(text).IsNull()) << text;
  for (const char* text : {"nul", "x", "null x", "0"}) EXPECT_FALSE(String(text).IsNull()) << text;
}

// Operations a kind does not have fail; a representative of each row of the kind table.
TEST(MyJsonNode, OperationsAKindLacksFail) {
  Number number(1.0);
  String string("s");
  MyJson::JsonNode_Array array;
  MyJson::JsonNode_Object object;
  // Each call sits in its own function, so one throw does not keep the later cases from running,
  // and the index in the message names the failing one.
  std::vector<std::function<void()>> lacking = {
      [&] { number.GetArrayItem(0); },
      [&] { number.GetDictItem("a"); },
      [&] { number.AddArrayValue(1); },
      [&] { number.SetDictValue("a", 1); },
      [&] { number.SetValue("x"); },
      [&] { number.AsString(); },
      [&] { number.AsList(); },
      [&] { number.GetListCount(); },
      [&] { string.AsDouble(); },
      [&] { string.AsInt(); },
      [&] { string.SetValue(1.0); },
      [&] { string.HaveDictItem("a"); },
      [&] { array.GetDictItem("a"); },
      [&] { array.SetDictValue("a", true); },
      [&] { array.SetValue(true); },
      [&] { array.asDict(); },
      [&] { array.AsBool(); },
      [&] { object.GetArrayItem(0); },
      [&] { object.AddArrayValue("x"); },
      [&] { object.SetArrayValue(0, 1.0); },
      [&] { object.GetListCount(); },
      [&] { object.AsUlong(); },
  };
  for (std::size_t i = 0; i < lacking.size(); ++i) {
    EXPECT_THROW(lacking[i](), JsonNotImplementedError) << "case " << i;
  }
  // Asking whether a container is null is supported, and an empty one still answers false.
  EXPECT_FALSE(array.IsNull());
  EXPECT_FALSE(object.IsNull());
}

TEST(MyJsonNode, CheckedAccessFailsOutsideTheList) {
  auto tree = MyJson::Parse("{\"a\":[1,2]}");
  auto& list = tree->GetDictItem("a");
  EXPECT_EQ(list.GetArrayItem(1).AsInt(), 2);
  EXPECT_THROW(list.GetArrayItem(2), std::out_of_range);
  // A negative index is refused; it does not count from the end.
  EXPECT_THROW(list.GetArrayItem(-1), std::out_of_range);
  EXPECT_THROW(list.SetArrayValue(2, 5), std::out_of_range);
  // GetDictItem throws for a missing key, so callers unsure of a key ask HaveDictItem first, which
  // only answers false.
  EXPECT_THROW(tree->GetDictItem("b"), std::out_of_range);
  EXPECT_TRUE(tree->HaveDictItem("a"));
  EXPECT_FALSE(tree->HaveDictItem("b"));
  // An empty pointer is rejected, so this call cannot put a missing child into the list.
  EXPECT_THROW(list.AddArrayValue(MyJson::NodePtr()), std::invalid_argument);
}

TEST(MyJsonNode, ValueFormsMakeTheRightKinds) {
  MyJson::JsonNode_Array array;
  array.AddArrayValue("text");  // a string, not a flag
  array.AddArrayValue(std::string("s"));
  array.AddArrayValue(7);
  array.AddArrayValue(2.5);
  array.AddArrayValue(true);
  array.AddArrayValue(std::make_unique<MyJson::JsonNode_Object>());
  EXPECT_EQ(array.ToString(), "[\"text\",\"s\",7,2.5,true,{}]");
  // Setting replaces the entry at that position even with another kind: the string at 0 becomes a
  // flag, and the neighbours stay put.
  array.SetArrayValue(0, false);
  array.SetArrayValue(1, "t");
  array.SetArrayValue(2, -3);
  EXPECT_EQ(array.ToString(), "[false,\"t\",-3,2.5,true,{}]");
  String string;
  string.SetValue("new");
  EXPECT_EQ(string.AsString(), "new");
}

TEST(MyJsonNode, ListsAndMapsAreTheNodesOwn) {
  auto tree = MyJson::Parse("{\"list\":[1],\"map\":{\"k\":2}}");
  // AsList gives the node's own list by reference, so the pushed node appears in the tree.
  tree->GetDictItem("list").AsList().push_back(std::make_unique<Number>(3.0));
  EXPECT_EQ(tree->GetDictItem("list").GetListCount(), 2);
  // A node moves from one tree to another.
  auto moved = tree->GetDictItem("map").asDict().remove("k");
  // Removal hands ownership to the caller; the check comes before the move because a null pointer
  // could not be added below.
  ASSERT_TRUE(moved);
  tree->GetDictItem("list").AddArrayValue(std::move(moved));
  // The 3 was pushed before the moved 2 arrived, so the list reads 1, 3, 2.
  EXPECT_EQ(tree->ToString(), "{\"list\":[1,3,2],\"map\":{}}");
  std::string keys;
  for (const auto& entry : tree->asDict()) keys += entry.key + ";";
  EXPECT_EQ(keys, "list;map;");
}

TEST(MyJsonDict, KeepsOrderAndLookupsThroughGrowthAndRemoval) {
  MyJson::JsonDict dict;
  for (int i = 0; i < 300; ++i) dict.set("k" + std::to_string(i), std::make_unique<Number>(double(i)));
  dict.set("k5", std::make_unique<Number>(-5.0));  // replaced in place
  // Unlike set, insert refuses a key that is already present.
  EXPECT_FALSE(dict.insert("k7", std::make_unique<Number>(0.0)));
  EXPECT_TRUE(dict.remove("k0"));
  EXPECT_EQ(dict.remove("missing"), nullptr);
  // 300 entries less the removed k0 make 299; replacing k5 and the refused k7 added none.
  ASSERT_EQ(dict.size(), 299u);
  int expected = 1;
  for (const auto& entry : dict) {
    EXPECT_EQ(entry.key, "k" + std::to_string(expected));
    // Lookups must agree with iteration after the front entry has gone; positions left over from
    // before the removal would find the wrong entry.
    EXPECT_EQ(dict.find(entry.key), entry.value.get());
    ++expected;
  }
  EXPECT_EQ(dict.at("k5").AsInt(), -5);
  EXPECT_FALSE(dict.contains("k0"));
  EXPECT_THROW(dict.at("k0"), std::out_of_range);
}

class MyJsonPath : public testing::Test {
 protected:
  // The parser drops members with an empty key, so the 9 never enters this tree and the empty path
  // cannot reach it.
  MyJson::NodePtr tree = MyJson::Parse("{\"a\":{\"b\":[10,20,{\"k\":5}]},\"sp ace\":{\"x\":1},\"\":9}");
};

TEST_F(MyJsonPath, FindsNodesByPath) {
  struct Case {
    const char* path;
    int value;  // -100 for no node
  };
  // Dots and brackets both step into a child, quotes around a name are optional, and doubled
  // brackets and leading dots are tolerated. A stray name before an index is skipped in
  // "a.b.xyz[2]", but "b xyz" is one key and finds nothing. An index too large for 64 bits also
  // finds nothing and does not throw.
  for (const Case& c : {Case{"a.b[1]", 20},
                        Case{"a.b[2][k]", 5},
                        Case{"a[b][2].k", 5},
                        Case{"a[\"b\"][2].k", 5},
                        Case{"a.b[2][\"k\"]", 5},
                        Case{"\"a\".b[0]", 10},
                        Case{" ..a.b[0]", 10},
                        Case{"a.b[ +1 ]", 20},
                        Case{"a.b[[1]]", 20},
                        Case{"a[[b]][0]", 10},
                        Case{"sp ace.x", 1},
                        Case{"a.b.xyz[2].k", 5},
                        Case{"a.b xyz[2].k", -100},
                        Case{"a.c", -100},
                        Case{"a.b[3]", -100},
                        Case{"a.b[-1]", -100},
                        Case{"a.b[99999999999999999999]", -100},
                        Case{"a.b[1", -100},
                        Case{"a.b.x", -100},
                        Case{"a.b[0].x", -100},
                        Case{"q", -100}}) {
    const MyJson::IJsonNode* node = tree->Get(c.path);
    if (c.value == -100) {
      EXPECT_EQ(node, nullptr) << c.path;
    } else {
      ASSERT_NE(node, nullptr) << c.path;
      EXPECT_EQ(node->AsInt(), c.value) << c.path;
    }
  }
  // An empty path names the node it is called on, even for a plain number as below.
  EXPECT_EQ(tree->Get(""), tree.get());
  EXPECT_EQ(tree->Get("a.b")->type(), MyJson::Array);
  Number number(1.0);
  EXPECT_EQ(number.Get(""), &number);
  EXPECT_EQ(number.Get("x"), nullptr);
}

TEST_F(MyJsonPath, MalformedPathsFail) {
  // Bad syntax throws, while a well-formed path to nothing gives a null pointer. An unclosed name
  // such as "a[b" throws, yet the unclosed index "a.b[1" above merely finds no node.
  for (const char* path : {"a.b[x]", "a.b[]", "a[\"b", "a[b", "\"a", "a[[b]"}) {
    EXPECT_THROW(tree->Get(path), std::invalid_argument) << path;
  }
}

}  // namespace
