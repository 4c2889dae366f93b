/*
 * Exercises composite formatting: placeholders are replaced by the text of their arguments,
 * optionally padded to a width and shaped by a numeric format. The numeric tests run tables of
 * format, value and expected text, one for int64_t and one for double, with separate checks where
 * the argument's own type changes the result. The rest cover bad formats, a null format, and calls
 * that nest or run on two threads, none of which may leave text behind for another call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "Common/Utils/StringUtil.h"

using Match3::Util::FormatError;
using Match3::Util::StringUtil;

namespace {

// Its ToString result is what the formatter puts in place of the argument.
struct Named {
  std::string ToString() const { return "named"; }
};

enum Colour : int32_t { Red = 3 };

// A text form that itself formats, while the outer format is still being built.
struct Point {
  int x, y;
  std::string ToString() const { return StringUtil::Format("({0},{1})", x, y); }
};

}  // namespace

TEST(StringUtil, SubstitutesArgumentsOfAnyType) {
  EXPECT_EQ(StringUtil::Format("{0}", 42), "42");
  EXPECT_EQ(StringUtil::Format("{1}-{0}-{1}", "a", std::string("b")), "b-a-b");
  EXPECT_EQ(StringUtil::Format("{0} {1} {2}", true, false, 'x'), "True False x");
  // A null C string, an empty optional and a bare nullptr are three different argument types, and
  // each becomes empty text instead of an error.
  EXPECT_EQ(
      StringUtil::Format("[{0}][{1}][{2}]", static_cast<const char*>(nullptr), std::optional<int>(), nullptr),
      "[][][]");
  EXPECT_EQ(StringUtil::Format("{0}/{1}", Named{}, Red), "named/3");
  EXPECT_EQ(StringUtil::Format("{0}{1}{2}{3}{4}{5}", 1, 2, 3, 4, 5, 6), "123456");
  EXPECT_EQ(StringUtil::Format(std::optional<std::string>("<{0}>"), -7), "<-7>");
}

TEST(StringUtil, NestedFormatDoesNotDisturbTheOuterOne) {
  // Each Point calls Format again while the outer text is half built, so a single shared buffer
  // would lose or mix the part already written.
  EXPECT_EQ(StringUtil::Format("from {0} to {1}!", Point{1, 2}, Point{3, 4}), "from (1,2) to (3,4)!");
}

TEST(StringUtil, AlignmentPadsToWidth) {
  EXPECT_EQ(StringUtil::Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(StringUtil::Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(StringUtil::Format("[{0,2}]", "long"), "[long]");
  // Spaces around the comma are accepted. The number format applies first, 2.25 to 2.3, and the
  // negative width then pads those three characters on the right to six.
  EXPECT_EQ(StringUtil::Format("[{0 , -6:F1}]", 2.25), "[2.3   ]");
  // Width counts characters, not bytes.
  EXPECT_EQ(StringUtil::Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
}

TEST(StringUtil, DoubledBracesAreLiteral) {
  // Read from the left, the first two braces give a literal one, then {0} is the placeholder, and
  // the last two close as a literal.
  EXPECT_EQ(StringUtil::Format("{{{0}}}", 1), "{1}");
  EXPECT_EQ(StringUtil::Format("{{0}}", 1), "{0}");
  EXPECT_EQ(StringUtil::Format("}}{{", 1), "}{");
}

TEST(StringUtil, MalformedFormatsFail) {
  // With one argument passed, {1} is well formed but its index is out of range, which counts as a
  // format error too.
  for (const char* bad : {"{", "}", "{0", "{a}", "{1}", "{0,}", "{0,-}", "{0:x", "x}y", "{-1}", "{0:{}"}) {
    EXPECT_THROW(StringUtil::Format(bad, 1), FormatError) << bad;
  }
  EXPECT_THROW(StringUtil::Format("{0:Q}", 1), FormatError);
  EXPECT_THROW(StringUtil::Format("{0:D}", 1.5), FormatError);
  EXPECT_THROW(StringUtil::Format("{0:F100}", 1.5), FormatError);
  EXPECT_THROW(StringUtil::Format("{0:N99999999999}", 1), FormatError);
  // One digit, the point and 99 decimals make 101 characters. A precision of 99 is accepted where
  // 100 above is refused.
  EXPECT_EQ(StringUtil::Format("{0:F99}", 1.5).size(), 101u);
  // The next call starts from an empty builder.
  EXPECT_EQ(StringUtil::Format("ok {0}", 1), "ok 1");
}

TEST(StringUtil, NullFormatIsInvalid) {
  // Handlers are tried in order, so naming FormatError first keeps the two errors apart even if
  // one type derives from the other.
  try {
    StringUtil::Format(static_cast<const char*>(nullptr), 1);
    FAIL() << "no error";
  } catch (const FormatError&) {
    FAIL() << "a null format is not a format error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Format is invalid.");
  }
  EXPECT_THROW(StringUtil::Format(std::optional<std::string>(), 1), std::runtime_error);
}

TEST(StringUtil, IntegerFormats) {
  struct Case {
    const char* format;
    int64_t value;
    const char* text;
  };
  // In #,##0,K the comma after the last digit place divides by 1000, so 1234567 becomes 1234.567
  // and prints as 1,235K. G2 turns to exponent form for 12345 because its exponent 4 is not below
  // the precision 2. Sections separated by semicolons serve positive, negative and zero values,
  // and the negative one prints the magnitude without adding a sign.
  const Case cases[] = {
      {"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {"{0:D5}", -42, "-00042"},
      {"{0:X}", 255, "FF"},
      {"{0:x4}", 255, "00ff"},
      {"{0:X}", -1, "FFFFFFFFFFFFFFFF"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N}", -1234, "-1,234.00"},
      {"{0:F1}", 7, "7.0"},
      {"{0:E2}", 123456, "1.23E+005"},
      {"{0:P0}", 3, "300 %"},
      {"{0:G2}", 12345, "1.2E+04"},
      {"{0:000}", 7, "007"},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:#,##0,K}", 1234567, "1,235K"},
      {"{0:0;(0);zero}", -5, "(5)"},
      {"{0:0;(0);zero}", 0, "zero"},
      {"{0:G10}", 42, "42"},
      {"{0:G5}", -42, "-42"},
      {"{0:g2}", 42, "42"},
      {"{0:.0}", 12345, "12345.0"},
      {"{0:.00E+0}", 12345, ".12E+5"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::Format(c.format, c.value), c.text) << c.format;
  // Hex width follows the argument's type: an int32_t of -1 gives eight digits, where the int64_t
  // in the table gives sixteen.
  EXPECT_EQ(StringUtil::Format("{0:X}", int32_t{-1}), "FFFFFFFF");
  EXPECT_EQ(StringUtil::Format("{0:x}", uint8_t{200}), "c8");
}

TEST(StringUtil, FloatingFormats) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  // Without a format, exponent form starts at 1E+15 and at 1E-05, so the neighbouring rows hold
  // both sides of each limit. Percent scales before rounding: 0.0512 becomes 5.12 and then 05.1%.
  // With sections, -0.05 rounds to -0.1 and keeps the negative one, while -0.001 rounds to zero
  // and takes the third section, or the first when the third is absent or empty.
  const Case cases[] = {
      {"{0}", 0.1, "0.1"},
      {"{0}", 1.0 / 3.0, "0.3333333333333333"},
      {"{0}", 1e15, "1E+15"},
      {"{0}", 123456789012345.0, "123456789012345"},
      {"{0}", 0.0001, "0.0001"},
      {"{0}", 0.00001, "1E-05"},
      {"{0}", -0.0, "-0"},
      {"{0:F2}", 0.125, "0.13"},  // ties round away from zero
      {"{0:F2}", 2.675, "2.67"},  // the double lies below the tie
      {"{0:F0}", 2.5, "3"},
      {"{0:F0}", -2.5, "-3"},
      {"{0:F3}", 1e-10, "0.000"},
      {"{0:F2}", 999.999, "1000.00"},
      {"{0:N1}", 1234567.89, "1,234,567.9"},
      {"{0:E}", 1234.5678, "1.234568E+003"},
      {"{0:e1}", 0.000123, "1.2e-004"},
      {"{0:G3}", 1234.5, "1.23E+03"},
      {"{0:G3}", 0.5, "0.5"},
      {"{0:P1}", 0.1234, "12.3 %"},
      {"{0:0.00}", 3.14159, "3.14"},
      {"{0:0.##}", 3.1, "3.1"},
      {"{0:#.##}", 0.001, ""},
      {"{0:0.0#}", 2.0, "2.0"},
      {"{0:00.0%}", 0.0512, "05.1%"},
      {"{0:0‰}", 0.005, "5‰"},  // per mille scales by 1000
      {"{0:0.0‰;(0.0‰)}", -0.0125, "(12.5‰)"},
      {"{0:0.00E+00}", 12345.0, "1.23E+04"},
      {"{0:0.00}", -0.001, "0.00"},
      // With no integer placeholder the integer digits stand before the point.
      {"{0:.00}", 12.345, "12.35"},
      {"{0:.00}", 0.5, ".50"},
      {"{0:.#%}", 0.5, "50%"},
      {"{0:.00E+0}", 12345.0, ".12E+5"},
      // The section follows the rounded value.
      {"{0:0.0;(0.0);zero}", 0.001, "zero"},
      {"{0:0.0;(0.0);zero}", -0.001, "zero"},
      {"{0:0.0;(0.0);zero}", -0.05, "(0.1)"},
      {"{0:0.0;(0.0)}", -0.001, "0.0"},
      {"{0:0.0;(0.0);}", -0.001, "0.0"},
      {"{0:'#'0}", 5.0, "#5"},
      {"{0}", std::numeric_limits<double>::infinity(), "Infinity"},
      {"{0:F2}", -std::numeric_limits<double>::infinity(), "-Infinity"},
      {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::Format(c.format, c.value), c.text) << c.format;
  // Single precision keeps its own shortest form.
  EXPECT_EQ(StringUtil::Format("{0}", 0.1f), "0.1");
  // Widening the float to double first would print the extra digits of the double, so the type has
  // to survive into the formatter.
  EXPECT_EQ(StringUtil::Format("{0}", 1.0f / 3.0f), "0.33333334");
  EXPECT_EQ(StringUtil::Format("{0}", 1e8f), "1E+08");
  EXPECT_EQ(StringUtil::Format("{0:F1}", 0.25f), "0.3");
}

TEST(StringUtil, ThreadsKeepTheirOwnBuilder) {
  std::string other;
  std::thread t([&other] { other = StringUtil::Format("{0}-{1}", "thread", 2); });
  std::string mine = StringUtil::Format("{0}-{1}", "main", 1);
  // The join must come before other is read, because the thread writes it through a reference.
  t.join();
  EXPECT_EQ(mine, "main-1");
  EXPECT_EQ(other, "thread-2");
}
