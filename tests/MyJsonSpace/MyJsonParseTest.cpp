/*
 * Pins down the lenient JSON dialect the parser accepts, mostly by parsing a text, writing the
 * tree back compactly and comparing the two strings. One parameterised test serves tables for
 * top-level values, arrays, numbers, objects and strings. Further tests look at what a compact
 * dump cannot show: stored text, failure messages and nested causes, the depth limit, and where
 * the scanning cursor stops. The last test switches the process locale and must restore it, since
 * that state is shared with the tests that follow.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <string>

#include "MyJsonSpace/MyJson.h"

using MyJsonSpace::JsonParseError;
using MyJsonSpace::MyJson;

namespace {

// Dumped strings carry quotes, so no parsed text can be mistaken for this marker.
constexpr const char* kFails = "<fails>";

std::string Dump(const MyJson::NodePtr& node) {
  // No tree at all differs from a tree holding a null value, which dumps as null without the
  // brackets.
  if (!node) return "<null>";
  std::string text;
  node->ConvertToString(text);
  return text;
}

// The compact text of the parsed tree, "<null>" for no tree, or kFails.
std::string ParseDump(std::string_view text) {
  // Only parse errors become the marker; another exception type escapes and fails the test.
  try {
    return Dump(MyJson::Parse(text));
  } catch (const JsonParseError&) {
    return kFails;
  }
}

struct DialectCase {
  const char* text;
  const char* expected;
};

// GoogleTest finds this by argument lookup and uses it to print the case. Without it the struct
// would appear as raw bytes, pointer values included.
void PrintTo(const DialectCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class MyJsonDialect : public testing::TestWithParam<DialectCase> {};

TEST_P(MyJsonDialect, ReadsAsTheDialectSays) {
  EXPECT_EQ(ParseDump(GetParam().text), GetParam().expected) << "text: " << GetParam().text;
}

// Blank text gives no tree, and anything after the first value is ignored. An unterminated string
// ends with the text, while a stray closing bracket or colon is read as a number and fails.
INSTANTIATE_TEST_SUITE_P(TopLevel, MyJsonDialect,
                         testing::Values(DialectCase{"", "<null>"}, DialectCase{" \n\r\t \n", "<null>"},
                                         DialectCase{"   {}", "{}"}, DialectCase{"{} x", "{}"},
                                         DialectCase{"42", "42"}, DialectCase{"-1.5e3", "-1500"},
                                         DialectCase{"TRUE", "true"}, DialectCase{"False", "false"},
                                         DialectCase{"NULL", "null"}, DialectCase{"\"abc", "\"abc\""},
                                         DialectCase{"]", kFails}, DialectCase{"}", kFails},
                                         DialectCase{":", kFails}, DialectCase{"1 2", "1"}));

// A line break inside a number is dropped, so 1 and 2 join into 12, but a space separates them.
// Empty positions between commas are skipped, and the end of the text closes every open container.
// A brace inside an array is not a closer but a bad number.
INSTANTIATE_TEST_SUITE_P(Arrays, MyJsonDialect,
                         testing::Values(DialectCase{"[1\n2]", "[12]"}, DialectCase{"[1,\n2]", "[1,2]"},
                                         DialectCase{"[1 2]", "[1,2]"}, DialectCase{"[,1,,2,]", "[1,2]"},
                                         DialectCase{"[]", "[]"}, DialectCase{"[,]", "[]"},
                                         DialectCase{"[\"a\"\"b\"]", "[\"a\",\"b\"]"},
                                         DialectCase{"[[1][2]]", "[[1],[2]]"}, DialectCase{"[abc]", kFails},
                                         DialectCase{"[-]", kFails}, DialectCase{"[1,}]", kFails},
                                         DialectCase{"[1, 2", "[1,2]"}, DialectCase{"[1, 2 ", "[1,2]"},
                                         DialectCase{"[1,[2,{\"a\":[3", "[1,[2,{\"a\":[3]}]]"}));

// A token may end in a tab or carriage return, but a vertical tab spoils it. Words match in any
// letter case, yet inf, NaN and hexadecimal are refused. A zero mantissa stays zero however large
// its exponent.
INSTANTIATE_TEST_SUITE_P(
    NumberTokens, MyJsonDialect,
    testing::Values(DialectCase{"[1\t]", "[1]"}, DialectCase{"[\t1\r]", "[1]"}, DialectCase{"[1\v]", kFails},
                    DialectCase{"[1:2]", kFails}, DialectCase{"[+5]", "[5]"},
                    DialectCase{"[.5,5.]", "[0.5,5]"}, DialectCase{"[1E2]", "[100]"},
                    DialectCase{"[1e+2,1e-2]", "[100,0.01]"}, DialectCase{"[1e]", kFails},
                    DialectCase{"[.]", kFails}, DialectCase{"[+]", kFails}, DialectCase{"[1.2.3]", kFails},
                    DialectCase{"[inf]", kFails}, DialectCase{"[NaN]", kFails}, DialectCase{"[0x10]", kFails},
                    DialectCase{"[1,5]", "[1,5]"}, DialectCase{"[tRuE,fALSE,nUlL]", "[true,false,null]"},
                    DialectCase{"[true1]", kFails}, DialectCase{"[-0]", "[-0]"},
                    // Out of range: saturate to the largest finite double or to zero, keeping the sign.
                    DialectCase{"[1e999,-1e999]", "[1.79769313486232E+308,-1.79769313486232E+308]"},
                    DialectCase{"[1e-999,-1e-999]", "[0,-0]"},
                    DialectCase{"[1e99999999999999999999999]", "[1.79769313486232E+308]"},
                    DialectCase{"[0.000000e99999]", "[0]"}));

// A repeated key fails only within one object; nested objects may reuse it. Members whose key is
// empty or the word null are dropped. Colons and commas are interchangeable or may be absent, and
// a key with no value disappears. Keys do not follow the rules of string values: a closing brace
// inside one ends the object, and a backslash is kept as written.
INSTANTIATE_TEST_SUITE_P(
    Objects, MyJsonDialect,
    testing::Values(DialectCase{"{\"a\":1,\"a\":2}", kFails},
                    DialectCase{"{\"a\":{\"a\":1},\"b\":{\"a\":2}}", "{\"a\":{\"a\":1},\"b\":{\"a\":2}}"},
                    DialectCase{"{\"\":1,\"NULL\":2,\"b\":3}", "{\"b\":3}"},
                    DialectCase{"{\"null\":1,\"Null\":2}", "{}"}, DialectCase{"{\"a\":1}", "{\"a\":1}"},
                    DialectCase{"{\"a\"1}", "{\"a\":1}"}, DialectCase{"{\"a\"::1}", "{\"a\":1}"},
                    DialectCase{"{\"a\",1}", "{\"a\":1}"}, DialectCase{"{\"a\" \n: 1}", "{\"a\":1}"},
                    DialectCase{"{\"a\"}", "{}"}, DialectCase{"{\"a\":1 7 \"b\":2}", "{\"a\":1,\"b\":2}"},
                    DialectCase{"{7}", "{}"}, DialectCase{"{[1,2] \"a\":1}", "{\"a\":1}"},
                    DialectCase{"{\"a}b\":1}", "{}"}, DialectCase{"{\"a\\b\":1}", "{\"a\\b\":1}"},
                    DialectCase{"{\"a\\\"b\":1}", kFails}, DialectCase{"{\"a\" ]}", kFails},
                    DialectCase{"{\"a\":1,\"b", "{\"a\":1}"}, DialectCase{"{\"a\":1,\"b\":", "{\"a\":1}"},
                    DialectCase{"{\"a\":[1,2", "{\"a\":[1,2]}"}));

INSTANTIATE_TEST_SUITE_P(
    Strings, MyJsonDialect,
    testing::Values(DialectCase{"\"x\\\"y\"", "\"x\\\"y\""}, DialectCase{"\"a\\nb\"", "\"anb\""},
                    DialectCase{"\"\\u0041\"", "\"u0041\""}, DialectCase{"\"a\\\\b\"", "\"a\\\\b\""},
                    DialectCase{"\"line\nbreak\"", "\"line\nbreak\""}, DialectCase{"\"ab\\", kFails},
                    DialectCase{"[\"ab\\", kFails}, DialectCase{"\"\"", "\"\""}));

TEST(MyJsonParse, StringEscapesReadLiterally) {
  auto node = MyJson::Parse("[\"x\\\"y\", \"a\\nb\", \"\\u0041\"]");
  ASSERT_TRUE(node);
  // The stored text is compared here, so the escaping added when writing plays no part.
  EXPECT_EQ(node->GetArrayItem(0).AsString(), "x\"y");
  EXPECT_EQ(node->GetArrayItem(1).AsString(), "anb");
  EXPECT_EQ(node->GetArrayItem(2).AsString(), "u0041");
}

TEST(MyJsonParse, TopLevelKindsAndMarks) {
  auto flag = MyJson::Parse("TRUE");
  // Flags and nulls share the number node type and differ only by their marks; true also stores
  // the value 1.
  auto& number = dynamic_cast<MyJson::JsonNode_ValueNumber&>(*flag);
  EXPECT_TRUE(number.isBool);
  EXPECT_EQ(number.value, 1);
  auto null = MyJson::Parse("NULL");
  auto& nullNumber = dynamic_cast<MyJson::JsonNode_ValueNumber&>(*null);
  EXPECT_TRUE(nullNumber.isNull);
  EXPECT_FALSE(nullNumber.isBool);
  EXPECT_EQ(MyJson::Parse("-1.5e3")->AsDouble(), -1500);
  EXPECT_EQ(MyJson::Parse("{}")->type(), MyJson::Object);
}

// Every failure is "parse err:" followed by the whole text, with the reader's failure nested in it.
TEST(MyJsonParse, FailureCarriesTheTextAndTheCause) {
  for (const char* text : {"[abc]", "{\"a\":1,\"a\":2}", "\"ab\\", "[1,}]"}) {
    try {
      MyJson::Parse(text);
      ADD_FAILURE() << "no failure for " << text;
    } catch (const JsonParseError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("parse err:") + text);
      bool hasCause = false;
      try {
        // This does nothing when no exception is nested, so hasCause stays false and the check
        // below fails.
        std::rethrow_if_nested(e);
      } catch (const std::exception&) {
        hasCause = true;
      }
      EXPECT_TRUE(hasCause) << text;
    }
  }
}

TEST(MyJsonParse, NullTextFailsWithTheBarePrefix) {
  // Both a missing optional and a null pointer fail, unlike empty text, which parses to no tree.
  for (int form = 0; form < 2; ++form) {
    try {
      if (form == 0) {
        MyJson::Parse(std::optional<std::string>());
      } else {
        MyJson::Parse(static_cast<const char*>(nullptr));
      }
      ADD_FAILURE() << "no failure";
    } catch (const JsonParseError& e) {
      EXPECT_STREQ(e.what(), "parse err:");
    }
  }
}

std::string Nested(int depth, char open, char close) {
  std::string text;
  // A depth of 2 with braces gives {"k":{"k":1}}; with square brackets it gives [[1]].
  for (int i = 0; i < depth; ++i) text += open == '{' ? "{\"k\":" : std::string(1, open);
  text += "1";
  text.append(static_cast<std::size_t>(depth), close);
  return text;
}

TEST(MyJsonParse, NestingDeeperThan512Fails) {
  for (char open : {'[', '{'}) {
    const char close = open == '[' ? ']' : '}';
    // The limit is inclusive: 512 open containers parse and the 513th fails, for arrays and
    // objects alike.
    EXPECT_NE(ParseDump(Nested(512, open, close)), kFails) << open;
    EXPECT_EQ(ParseDump(Nested(513, open, close)), kFails) << open;
  }
  // Far deeper input, closed or not, fails cleanly instead of exhausting the stack.
  EXPECT_EQ(ParseDump(std::string(200000, '[')), kFails);
  std::string mixed;
  // Each round opens an array and an object, 200000 levels in all. Unclosed text is otherwise
  // accepted, so the failure must come from the depth.
  for (int i = 0; i < 100000; ++i) mixed += "[{\"a\":";
  EXPECT_EQ(ParseDump(mixed), kFails);
  // Depth counts open containers only: many siblings are fine.
  std::string wide = "[";
  // The nesting here never exceeds three levels. A counter that was not lowered when a container
  // closes would pass 512 and fail.
  for (int i = 0; i < 10000; ++i) wide += "[[1]],";
  wide += "]";
  EXPECT_NE(ParseDump(wide), kFails);
}

TEST(MyJsonParse, LargeObjectFindsRepeatedKeys) {
  std::string text = "{";
  // The trailing comma is harmless before the closing brace and lets the last check append one
  // more member to the same text.
  for (int i = 0; i < 5000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  auto node = MyJson::Parse(text + "}");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->asDict().size(), 5000u);
  EXPECT_EQ(node->GetDictItem("k4321").AsInt(), 4321);
  // The repeated k2500 comes after 5000 other members, so the duplicate check must still work once
  // the object is large.
  EXPECT_EQ(ParseDump(text + "\"k2500\":0}"), kFails);
}

TEST(MyJsonScan, LeavesTheCursorAfterTheValue) {
  struct Case {
    const char* text;
    std::size_t seed;
    std::size_t after;
  };
  // The cursor stops just past a closing bracket or quote, but before the comma that ends a
  // number: "  12,3" stops at 4. In "12\n3" the line break belongs to the token, so all four
  // characters are consumed.
  for (const Case& c :
       {Case{"[1,2] x", 0, 5}, Case{"  12,3", 0, 4}, Case{"\"ab\"c", 0, 4}, Case{"{\"a\":1}]", 0, 7},
        Case{"[1, 2", 0, 5}, Case{"x [7]", 1, 5}, Case{"12\n3", 0, 4}, Case{"   ", 0, 3}}) {
    MyJson::ScanObj scan{c.text, c.seed};
    MyJson::Scan(scan);
    EXPECT_EQ(scan.seed, c.after) << c.text;
  }
  // A cursor already past the text reads nothing.
  MyJson::JsonNode_Array array;
  // The start is the largest size value, where adding one would wrap to 0 and read the text after
  // all. The cursor is instead brought back to the text's length, 3.
  MyJson::ScanObj past{"[1]", std::string_view::npos};
  array.Scan(past);
  EXPECT_EQ(past.seed, 3u);
  EXPECT_EQ(array.GetListCount(), 0);
}

TEST(MyJsonScan, FirstCharacterGivesTheKind) {
  for (char c : {' ', '\t', '\n', '\r'}) EXPECT_EQ(MyJson::ScanFirst(c), nullptr);
  EXPECT_EQ(MyJson::ScanFirst('"')->type(), MyJson::Value_String);
  EXPECT_EQ(MyJson::ScanFirst('[')->type(), MyJson::Array);
  EXPECT_EQ(MyJson::ScanFirst('{')->type(), MyJson::Object);
  // Every other character starts a number, even a closing bracket; such tokens are refused only
  // when the number itself is read.
  for (char c : {'1', '-', 't', ']', '}', ',', ':', '\v'}) {
    EXPECT_EQ(MyJson::ScanFirst(c)->type(), MyJson::Value_Number) << c;
  }
}

// Switches the whole process to a decimal-comma locale for one test.
class DecimalCommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    // A null name only queries the current locale. The answer is copied into a string because
    // later setlocale calls may overwrite the buffer it points to.
    saved_ = std::setlocale(LC_ALL, nullptr);
    savedGlobal_ = std::locale();
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
      // The C call reports an unknown name by returning null, so it is tried first; constructing
      // std::locale from such a name would throw.
      if (std::setlocale(LC_ALL, name) != nullptr) {
        std::locale::global(std::locale(name));
        active_ = true;
        break;
      }
    }
    // Skipping leaves active_ false, and TearDown, which still runs, then changes nothing.
    if (!active_) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/install-deps makes it)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    // A locale of the right name that still wrote a full stop would let the test pass without
    // proving anything.
    ASSERT_STREQ(probe, "0,5") << "the locale does not use a decimal comma";
  }
  void TearDown() override {
    if (!active_) return;
    // Setting a named global C++ locale also sets the C locale, so the saved C locale is restored
    // last to have the final say.
    std::locale::global(savedGlobal_);
    std::setlocale(LC_ALL, saved_.c_str());
  }

 private:
  std::string saved_;
  std::locale savedGlobal_;
  bool active_ = false;
};

TEST_F(DecimalCommaLocale, NumbersReadAndWriteWithAFullStop) {
  // The final 0,5 is two items even in this locale, which makes five in all.
  auto node = MyJson::Parse("[0.5, 1234.25, 1e-05, 0,5]");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetArrayItem(0).AsDouble(), 0.5);
  EXPECT_EQ(node->GetArrayItem(1).AsDouble(), 1234.25);
  EXPECT_EQ(node->GetListCount(), 5);  // the comma still separates
  EXPECT_EQ(node->ToString(), "[0.5,1234.25,1E-05,0,5]");
  std::string indented;
  node->ConvertToStringWithFormat(indented, 0);
  EXPECT_NE(indented.find("0.5"), std::string::npos);
}

}  // namespace
