/*
 * Pins the Base64 codec that the scrambler builds on: standard vectors both ways, then what the
 * decoder tolerates and what it rejects with Base64FormatError.
 */
#include <gtest/gtest.h>

#include <string>

#include "Aot/Encrypt/Base64.h"

using velmora::game::aot::Base64;
using velmora::game::aot::Base64FormatError;

// The strings holding a zero byte are given a length, or they would end there. FB FF 00 splits
// into the values 62, 63, 60 and 0, which covers both symbols of the alphabet.
TEST(Base64, StandardVectorsBothWays) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\x00", 3), "+/8A"},
      {std::string("\x00", 1), "AA=="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.text;
    EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, WhiteSpaceIsIgnoredAnywhere) {
  EXPECT_EQ(Base64::Decode("Zm9v\n"), "foo");
  EXPECT_EQ(Base64::Decode("Zm9v\r\n"), "foo");
  EXPECT_EQ(Base64::Decode(" Z m\t9v YmE = "), "fooba");
  EXPECT_EQ(Base64::Decode("Zg=\n="), "f");
  EXPECT_EQ(Base64::Decode(" \r\n\t"), "");
}

// In "Zh==" the h is 100001: its top two bits finish the byte and the low four are dropped, so it
// decodes like "Zg==".
TEST(Base64, UnusedLowBitsAreNotChecked) {
  EXPECT_EQ(Base64::Decode("Zh=="), "f");
  EXPECT_EQ(Base64::Decode("Zm9="), "fo");
}

TEST(Base64, MalformedTextFails) {
  const char* const cases[] = {
      "Z",         // length not a multiple of 4
      "Zm9",       //
      "Zm9vY",     //
      "Zg===",     // three padding characters
      "Z===",      //
      "====",      //
      "Zg==Zm9v",  // data after padding
      "Z=g=",      // padding inside a group
      "Zm9v=",     // padding alone in a group
      "Zm-v",      // outside the alphabet
      "Zm9v\v",    // vertical tab is not skipped
      "Zm\"v",     //
  };
  for (const char* text : cases) EXPECT_THROW(Base64::Decode(text), Base64FormatError) << text;
  // The length of 8 carries the zero byte into the decoder; cut at that byte, the text would be
  // the valid "Zm9v".
  EXPECT_THROW(Base64::Decode(std::string("Zm9v\0AAA", 8)), Base64FormatError);
}
