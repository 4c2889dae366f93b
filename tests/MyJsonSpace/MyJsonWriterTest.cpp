/*
 * Pins the exact text that the JSON writers produce for numbers, flags, nulls, strings, keys and
 * whole trees. Cases build a node by hand or with MyJson::Parse, write it and compare complete
 * strings, so one changed digit, space or line break fails a test. Most go through Compact; the
 * indented form and the PHP-style array dump call their own writer methods directly. The last test
 * closes the loop by parsing written text again.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "MyJsonSpace/MyJson.h"

using MyJsonSpace::MyJson;

namespace {

using Number = MyJson::JsonNode_ValueNumber;
using String = MyJson::JsonNode_ValueString;

// Starts from an empty string, so the result holds this node's text and nothing else.
std::string Compact(const MyJson::IJsonNode& node) {
  std::string sb;
  node.ConvertToString(sb);
  return sb;
}

TEST(MyJsonWriter, NumbersInFifteenDigitGeneralForm) {
  struct Case {
    double value;
    const char* text;
  };
  // Fifteen significant digits decide both rounding and form. 1234567890123456 has sixteen, so it
  // rounds to 1.23456789012346E+15, and 1e15 - 0.5 rounds up to 1E+15. 0.0001 is still written
  // plainly, while 0.00001 is the first here to switch to an exponent, which has at least two
  // digits. Negative zero keeps its sign.
  for (const Case& c :
       {Case{0.1, "0.1"}, Case{1.0 / 3, "0.333333333333333"}, Case{1e15, "1E+15"}, Case{0.00001, "1E-05"},
        Case{0.0001, "0.0001"}, Case{2.5, "2.5"}, Case{3, "3"}, Case{-0.0, "-0"}, Case{0, "0"},
        Case{-1.5, "-1.5"}, Case{123456789012345, "123456789012345"},
        Case{999999999999999, "999999999999999"}, Case{-999999999999999, "-999999999999999"},
        Case{1e15 - 0.5, "1E+15"}, Case{-42, "-42"}, Case{1234567890123456, "1.23456789012346E+15"},
        Case{1e100, "1E+100"}, Case{DBL_MAX, "1.79769313486232E+308"},
        Case{5e-324, "4.94065645841247E-324"}}) {
    EXPECT_EQ(Compact(Number(c.value)), c.text) << c.value;
  }
}

// The writer matches "%.15G" in the C locale on a spread of values.
TEST(MyJsonWriter, NumbersMatchPrintfInTheCLocale) {
  // A fixed seed gives the same sequence on each run, so a failing value can be reproduced.
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Random bit patterns include infinities and NaN; their spelling is covered by the next test.
    if (!std::isfinite(v)) continue;
    // A third of the values are short decimals: the remainder 0 to 2000000 becomes -1000.000 to
    // 1000.000 in steps of 0.001.
    if (i % 3 == 0) v = static_cast<double>(static_cast<int64_t>(bits % 2000001) - 1000000) / 1000.0;
    // Another third are integers of up to 53 bits, which a double holds exactly, divided by a
    // power of two up to 2^63 and negated for odd i. The remaining third keep their raw bit
    // pattern and so reach extreme exponents.
    if (i % 3 == 1)
      v = std::ldexp(static_cast<double>(static_cast<int64_t>(bits >> 11)), -(i % 64)) * (i % 2 ? -1 : 1);
    char expected[64];
    // The longest result, such as -1.79769313486232E+308, has 22 characters, so 64 bytes cannot
    // cut it short.
    std::snprintf(expected, sizeof expected, "%.15G", v);
    ASSERT_EQ(Compact(Number(v)), expected) << std::hexfloat << v;
  }
}

TEST(MyJsonWriter, NonFiniteValuesSetByHandUsePrintfSpelling) {
  EXPECT_EQ(Compact(Number(std::numeric_limits<double>::infinity())), "INF");
  EXPECT_EQ(Compact(Number(-std::numeric_limits<double>::infinity())), "-INF");
  EXPECT_EQ(Compact(Number(std::nan(""))), "NAN");
}

TEST(MyJsonWriter, FlagsAndNulls) {
  EXPECT_EQ(Compact(Number(true)), "true");
  EXPECT_EQ(Compact(Number(false)), "false");
  Number node;
  node.SetNull();
  EXPECT_EQ(Compact(node), "null");
  node.SetBool(true);  // the flag mark wins in the writer; the null mark stays
  EXPECT_EQ(Compact(node), "true");
  EXPECT_TRUE(node.IsNull());
  // SetValue clears the null mark that SetBool left in place.
  node.SetValue(true);
  EXPECT_FALSE(node.IsNull());
  // A number must also drop the flag mark; if it stayed, the writer would print a flag instead of
  // 2.5.
  node.SetValue(2.5);
  EXPECT_EQ(Compact(node), "2.5");
  EXPECT_FALSE(node.isBool);
}

TEST(MyJsonWriter, StringsEscapeOnlyBackslashAndQuote) {
  EXPECT_EQ(Compact(String("a\\b\"c")), "\"a\\\\b\\\"c\"");
  // The two characters backslash and quote become four. Escaping quotes first and backslashes in a
  // second pass would double the backslash just added and fail here.
  EXPECT_EQ(Compact(String("\\\"")), "\"\\\\\\\"\"");
  // A line break, a tab and the control character 1 pass through as raw bytes.
  EXPECT_EQ(Compact(String("line\nbreak\t\x01")), "\"line\nbreak\t\x01\"");
  EXPECT_EQ(Compact(String()), "\"\"");
  EXPECT_EQ(String("a\"b").ToString(), "a\"b");  // raw text
}

TEST(MyJsonWriter, KeysAreWrittenUnchanged) {
  MyJson::JsonNode_Object object;
  object.SetDictValue("a\"b", 1);
  EXPECT_EQ(Compact(object), "{\"a\"b\":1}");
  // So such a key does not read back: the key ends at its inner quote.
  EXPECT_THROW(MyJson::Parse(Compact(object)), MyJsonSpace::JsonParseError);
}

TEST(MyJsonWriter, CompactAndArrayDumpForms) {
  auto node = MyJson::Parse("{\"a\" : [1, \"x\", true, null], \"b\" : {\"c\" : {}}, \"d\" : []}");
  ASSERT_TRUE(node);
  EXPECT_EQ(Compact(*node), "{\"a\":[1,\"x\",true,null],\"b\":{\"c\":{}},\"d\":[]}");
  EXPECT_EQ(node->ToString(), Compact(*node));
  std::string php;
  node->ConvertToStringPhp(php);
  // Objects and arrays both become Array(...), and only the => after a key tells them apart.
  EXPECT_EQ(php, "Array(\"a\"=>Array(1,\"x\",true,null),\"b\"=>Array(\"c\"=>Array()),\"d\"=>Array())");
}

TEST(MyJsonWriter, IndentedSixLineSample) {
  auto node = MyJson::Parse("{\"a\":[1,2]}");
  std::string sb;
  // The number is the indent of the outermost node. A nested container gets four more than its
  // parent, and its entries and its closing bracket both stand at that indent. Here the array sits
  // at 4, so 1, 2 and ] line up, while the key "a" stays at 0.
  node->ConvertToStringWithFormat(sb, 0);
  EXPECT_EQ(sb,
            "{\n"
            "\"a\":[\n"
            "    1,\n"
            "    2\n"
            "    ]\n"
            "}");
}

TEST(MyJsonWriter, IndentedNestingAndArrayDump) {
  auto node = MyJson::Parse("{\"a\":{\"b\":[1]},\"c\":\"s\",\"e\":[]}");
  std::string sb;
  node->ConvertToStringWithFormat(sb, 0);
  EXPECT_EQ(sb,
            "{\n"
            "\"a\":{\n"
            "    \"b\":[\n"
            "        1\n"
            "        ]\n"
            "    },\n"
            "\"c\":\"s\",\n"
            "\"e\":[\n"
            "    ]\n"
            "}");
  std::string php;
  node->ConvertToStringPhpWithFormat(php, 0);
  EXPECT_EQ(php,
            "Array(\n"
            "\"a\"=>Array(\n"
            "    \"b\"=>Array(\n"
            "        1\n"
            "        )\n"
            "    ),\n"
            "\"c\"=>\"s\",\n"
            "\"e\"=>Array(\n"
            "    )\n"
            ")");
  // Writing the inner object alone from indent 4 gives the same text it has inside the whole tree.
  // The opening brace gets no indent, because it normally follows a key on the same line.
  std::string fromFour;
  node->GetDictItem("a").ConvertToStringWithFormat(fromFour, 4);
  EXPECT_EQ(fromFour, "{\n    \"b\":[\n        1\n        ]\n    }");
}

TEST(MyJsonWriter, EditedTreesKeepEntryOrder) {
  auto node = MyJson::Parse("{\"x\":1,\"y\":2,\"z\":3}");
  // Replacing an existing key keeps its place even when the value changes type; a new key goes to
  // the end.
  node->SetDictValue("y", "two");
  node->SetDictValue("w", false);
  EXPECT_EQ(Compact(*node), "{\"x\":1,\"y\":\"two\",\"z\":3,\"w\":false}");
  // A null element pushed into the list by hand is written as null rather than dereferenced.
  MyJson::JsonNode_Array array;
  array.AsList().push_back(nullptr);
  EXPECT_EQ(Compact(array), "[null]");
}

// Reading what the writers wrote gives the same tree (compared by its compact text).
TEST(MyJsonWriter, ParseWriteParseIsStable) {
  // Gathers awkward input: mixed-case words, negative zero, escapes, empty containers, a number
  // beyond the double range and the smallest positive double.
  const char* text =
      "{\"eVersion\":5,\"column\":9,\"row\":9,\"color\":[[1,2,3],[0.1,-0,1e300]],"
      "\"s\":\"q\\\"b\\\\s\\n\",\"f\":[TRUE,false,Null],\"o\":{\"k\":{\"l\":[]}},\"big\":1e999,\"tiny\":5e-"
      "324}";
  auto first = MyJson::Parse(text);
  const std::string once = Compact(*first);
  // Form 0 reads back the compact text and form 1 the indented text. Both must lead to the same
  // compact text.
  for (int form = 0; form < 2; ++form) {
    std::string written;
    if (form == 0) {
      written = once;
    } else {
      first->ConvertToStringWithFormat(written, 0);
    }
    auto second = MyJson::Parse(written);
    ASSERT_TRUE(second);
    EXPECT_EQ(Compact(*second), once);
  }
}

}  // namespace
