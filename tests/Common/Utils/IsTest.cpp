/*
 * Pins down the edges of small yes-or-no checks on text, pointers, containers and ranges. Missing
 * values are accepted as input throughout: they count as blank, null or empty, but not as numbers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Utils/Is.h"

using Match3::Util::Is;

TEST(Is, NumberTexts) {
  // The text must fit a signed 32-bit integer, so 2147483647 passes and 2147483648 fails. Blanks
  // are allowed around the number but not inside it.
  for (const char* yes : {"0", " -12 ", "+7", "2147483647", "-2147483648", "\t5\n"})
    EXPECT_TRUE(Is::Integer(yes)) << yes;
  for (const char* no :
       {"", " ", "-", "2147483648", "-2147483649", "1.0", "1 2", "0x10", "99999999999999999999"})
    EXPECT_FALSE(Is::Integer(no)) << no;
  EXPECT_FALSE(Is::Integer(std::optional<std::string>()));

  // Only the form counts, not the range: 1e99 passes although it exceeds the largest float. Commas
  // may group digits but can't come first.
  for (const char* yes : {"1", "-1.5", " .5 ", "5.", "1e10", "1E-3", "1,000.25", "nan", "-Infinity", "1e99"})
    EXPECT_TRUE(Is::Float(yes)) << yes;
  for (const char* no : {"", ".", "e5", "1e", "1.2.3", ",1", "abc", "1 e5"})
    EXPECT_FALSE(Is::Float(no)) << no;
  EXPECT_FALSE(Is::Float(std::optional<std::string>()));
}

TEST(Is, BlankNullAndEmpty) {
  EXPECT_TRUE(Is::Blank("   "));
  EXPECT_TRUE(Is::Blank(""));
  EXPECT_TRUE(Is::Blank(std::optional<std::string>()));
  EXPECT_FALSE(Is::Blank(" x "));
  EXPECT_TRUE(Is::NotBlank(std::optional<std::string>("x")));

  int value = 1;
  EXPECT_TRUE(Is::Null(static_cast<int*>(nullptr)));
  EXPECT_TRUE(Is::NotNull(&value));
  EXPECT_TRUE(Is::Null(std::shared_ptr<int>()));
  EXPECT_TRUE(Is::Null(std::optional<int>()));

  const std::vector<int>* none = nullptr;
  const std::vector<int> empty;
  const std::vector<int> one{1};
  // A null pointer to a container counts as empty, so callers need no separate null check.
  EXPECT_TRUE(Is::Empty(none));
  EXPECT_TRUE(Is::Empty(empty));
  EXPECT_TRUE(Is::Empty(&empty));
  EXPECT_TRUE(Is::NotEmpty(one));
  EXPECT_TRUE(Is::Empty(std::optional<std::vector<int>>()));
}

TEST(Is, Between) {
  // By default the start belongs to the range and the end doesn't. The fourth argument includes
  // the start and the fifth the end.
  EXPECT_TRUE(Is::Between(5, 5, 10));
  EXPECT_FALSE(Is::Between(10, 5, 10));
  EXPECT_TRUE(Is::Between(10, 5, 10, true, true));
  EXPECT_FALSE(Is::Between(5, 5, 10, false));
  EXPECT_TRUE(Is::NotBetween(4.9, 5.0, 10.0));
  // NaN lies in no range, whatever the ends.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (bool start : {false, true}) {
    for (bool end : {false, true}) {
      // Comparisons with NaN are false, so a check that merely looks for values outside the ends
      // would let NaN through.
      EXPECT_FALSE(Is::Between(nan, 0.0, 1.0, start, end));
      EXPECT_FALSE(Is::Between(0.5, nan, 1.0, start, end));
      EXPECT_FALSE(Is::Between(0.5, 0.0, nan, start, end));
      EXPECT_TRUE(Is::NotBetween(nan, 0.0, 1.0, start, end));
    }
  }
}
