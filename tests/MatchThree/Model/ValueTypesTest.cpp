/*
 * Checks the small value types of the match model: integer coordinates, float vectors, and
 * integers and floats stored masked with a random offset. The masked types draw their offsets from
 * one shared generator, which the fixture seeds before each of its tests so that runs repeat.
 * Floats are compared by bit pattern wherever a plain comparison would hide a difference, and
 * several cases sit at the ends of the integer range.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "MatchThree/Model/CommonMethod.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchVec2.h"
#include "MatchThree/Model/SafeFloat.h"
#include "MatchThree/Model/SafeInt.h"

using MatchThree::CoordinateInt;
using MatchThree::MatchVec2;
using Zorvin::MaskRandom;
using Zorvin::SafeFloat;
using Zorvin::SafeInt;

namespace {

// The generator is static state, so it is seeded before each test and reset afterwards; the same
// draws then occur whatever order the tests run in.
class MaskedValues : public ::testing::Test {
 protected:
  void SetUp() override { MaskRandom::reset(20261227u); }
  void TearDown() override { MaskRandom::reset(); }
};

}  // namespace

TEST(CoordinateInt, NullNormalizeSlant) {
  // Only the pair (-1, -1) counts as null. One negative component is not enough, and the default
  // value (0, 0) is an ordinary coordinate.
  EXPECT_TRUE(CoordinateInt(-1, -1).isNull());
  EXPECT_FALSE(CoordinateInt(-1, 5).isNull());
  EXPECT_FALSE(CoordinateInt(5, -1).isNull());
  EXPECT_FALSE(CoordinateInt().isNull());

  struct Case {
    CoordinateInt in, sign;
    bool slant;
  };
  // Each component is reduced to its sign, so INT_MIN becomes -1. A slant needs both components to
  // be non-zero: (0, 1) is straight, (-3, 7) is slanted.
  const std::vector<Case> cases = {
      {{0, 0}, {0, 0}, false},  {{-3, 7}, {-1, 1}, true},       {{0, 1}, {0, 1}, false},
      {{1, -1}, {1, -1}, true}, {{INT_MIN, 0}, {-1, 0}, false}, {{INT_MAX, INT_MIN}, {1, -1}, true},
  };
  for (const auto& c : cases) {
    // The copy shows that normalize returns its result and leaves the operand unchanged.
    const CoordinateInt before = c.in;
    EXPECT_EQ(c.in.normalize(), c.sign) << c.in.column << "," << c.in.row;
    EXPECT_EQ(c.in, before);
    EXPECT_EQ(c.in.isSlant(), c.slant) << c.in.column << "," << c.in.row;
  }
}

TEST(CoordinateInt, ArithmeticAndDistance) {
  const CoordinateInt a(2, 3), b(5, 7);
  // The differences are 3 and 4, so the squared distance is 9 + 16 = 25, and it is the same from
  // either end.
  EXPECT_EQ(a.distanceSquare(b), 25);
  EXPECT_EQ(b.distanceSquare(a), 25);
  EXPECT_EQ(a + b, CoordinateInt(7, 10));
  EXPECT_EQ(b - a, CoordinateInt(3, 4));
  EXPECT_TRUE(a.equal(2, 3));
  EXPECT_TRUE(a != b);
  // Extreme values wrap instead of overflowing.
  EXPECT_EQ(CoordinateInt(INT_MAX, 0) + CoordinateInt(1, 0), CoordinateInt(INT_MIN, 0));
  EXPECT_EQ(CoordinateInt(INT_MIN, 0) - CoordinateInt(1, 0), CoordinateInt(INT_MAX, 0));
  (void)CoordinateInt(INT_MIN, INT_MIN).distanceSquare(CoordinateInt(INT_MAX, INT_MAX));
}

TEST(MatchVec2, EqualityIsStrictlyBelowOneHundredThousandth) {
  EXPECT_EQ(MatchVec2(0, 0), MatchVec2(0.000009f, 0));
  EXPECT_NE(MatchVec2(0, 0), MatchVec2(0.00001f, 0));
  // The tolerance applies to the size of the difference, so -0.00001 in Y is as unequal as
  // +0.00001 in X.
  EXPECT_NE(MatchVec2(0, 0), MatchVec2(0, -0.00001f));
  EXPECT_TRUE(MatchVec2(1, 2).Equals(MatchVec2(1.000001f, 1.999999f)));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A comparison with NaN is false, so a vector holding one does not even equal itself.
  EXPECT_NE(MatchVec2(nan, 0), MatchVec2(nan, 0));
  // Positive and negative zero compare equal but have different bits, so a hash of the raw bits
  // would split equal vectors.
  EXPECT_EQ(MatchVec2(0.0f, 1).GetHashCode(), MatchVec2(-0.0f, 1).GetHashCode());
}

TEST(MatchVec2, Arithmetic) {
  MatchVec2 v(1, 2);
  v.add({3, 4});
  EXPECT_EQ(v, MatchVec2(4, 6));
  // The steps run (4, 6) to (3, 5), then (6, 10), then (-6, -10).
  v.subtract({1, 1});
  v.scale(2);
  v.negate();
  EXPECT_EQ(v, MatchVec2(-6, -10));
  v.set(3, 4);
  EXPECT_FLOAT_EQ(v.X(), 3);
  EXPECT_FLOAT_EQ(v.Y(), 4);
  EXPECT_FLOAT_EQ(v.distance(MatchVec2()), 5);
  EXPECT_EQ(v * 2.0f, 2.0f * v);
  EXPECT_EQ((v + v) / 2.0f, v);
  EXPECT_EQ(v - v, MatchVec2());
}

TEST_F(MaskedValues, SafeIntReadsBackEveryValue) {
  // The extremes show that masking loses nothing at either end of the 32-bit range.
  for (int32_t value : {INT_MIN, INT_MIN + 1, -100000, -1, 0, 1, 99999, INT_MAX - 1, INT_MAX}) {
    const SafeInt s(value);
    EXPECT_EQ(s.GetValue(), value);
    EXPECT_EQ(s.Value(), value);
    EXPECT_GE(s.m_EncryptKey, 100);
    EXPECT_LE(s.m_EncryptKey, 99999);
  }
  EXPECT_EQ(SafeInt().GetValue(), 0);
}

TEST_F(MaskedValues, SafeIntEqualityAndArithmeticUseDecodedValues) {
  SafeInt a(7), b(7);
  while (b.m_EncryptKey == a.m_EncryptKey) b.SetValue(7);
  // The loop above rewrites b until its key differs from a's, so the two stored forms of 7 differ
  // and the equality below must come from the decoded values.
  EXPECT_NE(a.m_Value, b.m_Value);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_TRUE(a != SafeInt(8));

  EXPECT_EQ((a + b).GetValue(), 14);
  EXPECT_EQ((a - 10).GetValue(), -3);
  EXPECT_EQ((10 - a).GetValue(), 3);
  EXPECT_EQ((1 + a).GetValue(), 8);
  // Wrap-around at the ends of the range.
  EXPECT_EQ((SafeInt(INT_MAX) + 1).GetValue(), INT_MIN);
  EXPECT_EQ((SafeInt(INT_MIN) - SafeInt(1)).GetValue(), INT_MAX);
  // Negating INT_MIN would give 2147483648, one more than an int32_t holds, so the result wraps
  // back to INT_MIN.
  EXPECT_EQ((0 - SafeInt(INT_MIN)).GetValue(), INT_MIN);
}

TEST_F(MaskedValues, OffsetsStayInRangeAndFollowTheSeed) {
  std::vector<int32_t> first;
  for (int i = 0; i < 2000; ++i) first.push_back(MaskRandom::nextOffset());
  // Reseeding with the fixture's value must replay the sequence just recorded, draw for draw.
  MaskRandom::reset(20261227u);
  std::set<int32_t> distinct;
  for (int i = 0; i < 2000; ++i) {
    const int32_t offset = MaskRandom::nextOffset();
    EXPECT_EQ(offset, first[static_cast<size_t>(i)]);
    EXPECT_GE(offset, 100);
    EXPECT_LE(offset, 99999);
    distinct.insert(offset);
  }
  // With 99900 possible offsets, about 20 repeats are expected in 2000 fair draws, so the limit
  // leaves room for chance but catches a generator that cycles.
  EXPECT_GT(distinct.size(), 1900u);
}

TEST_F(MaskedValues, SafeFloatRewrittenTenThousandTimesReadsBackBitIdentical) {
  // These are the values a lossy mask would damage first: signed zeros, the smallest denormal, the
  // largest magnitudes, infinities and NaNs with particular payloads.
  const float specials[] = {0.0f,
                            -0.0f,
                            0.3f,
                            59.999f,
                            -1.5f,
                            65536.7f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::bit_cast<float>(0xFFFFFFFFu),
                            std::bit_cast<float>(0x7F800001u)};
  std::mt19937 patterns(7u);
  SafeFloat s;
  std::set<int32_t> offsets;
  for (int i = 0; i < 10000; ++i) {
    // The first 14 writes use the specials; the rest are arbitrary 32-bit patterns from a fixed
    // seed, which can include further NaNs.
    const float value = i < static_cast<int>(std::size(specials))
                            ? specials[i]
                            : std::bit_cast<float>(static_cast<uint32_t>(patterns()));
    const int32_t previousKey = s.m_EncryptKey;
    s.SetValue(value);
    // A draw can repeat the previous key by chance, so one more write is allowed before the
    // assertion demands a change.
    if (s.m_EncryptKey == previousKey) s.SetValue(value);
    ASSERT_NE(s.m_EncryptKey, previousKey);
    // Bits are compared because NaN never equals itself and -0.0 equals 0.0.
    ASSERT_EQ(std::bit_cast<uint32_t>(s.GetValue()), std::bit_cast<uint32_t>(value)) << "write " << i;
    offsets.insert(s.m_EncryptKey);
  }
  // About 9500 distinct keys are expected from 10000 even draws over 99900 values.
  EXPECT_GT(offsets.size(), 9000u);
  EXPECT_EQ(std::bit_cast<uint32_t>(SafeFloat().GetValue()), 0u);
}

TEST_F(MaskedValues, SafeFloatIsExactAtBothOffsetEnds) {
  // The same number masked with the smallest and the largest offset decodes identically.
  SafeFloat low, high;
  for (SafeFloat* s : {&low, &high}) s->SetValue(0.3f);
  // The fields are set by hand to the stored form, the float's bits plus the key, so reading must
  // subtract the key as an integer. Subtracting it as a float would round.
  low.m_EncryptKey = 100;
  low.m_Value = std::bit_cast<uint32_t>(0.3f) + 100u;
  high.m_EncryptKey = 99999;
  high.m_Value = std::bit_cast<uint32_t>(0.3f) + 99999u;
  EXPECT_EQ(low.GetValue(), 0.3f);
  EXPECT_EQ(high.GetValue(), 0.3f);
  EXPECT_TRUE(low == high);
  EXPECT_EQ(low.GetHashCode(), high.GetHashCode());
}

TEST_F(MaskedValues, SafeFloatEqualityAndArithmetic) {
  // Equality has the same kind of tolerance as the vectors: a gap of 0.000009 is equal, a gap of
  // 0.00001 is not.
  EXPECT_TRUE(SafeFloat(2.0f) == SafeFloat(2.000009f));
  EXPECT_TRUE(SafeFloat(0.0f) != SafeFloat(0.00001f));
  EXPECT_TRUE(SafeFloat(1.0f).Equals(SafeFloat(1.0f)));

  const SafeFloat a(1.5f), b(0.25f);
  // These operands and results are exact in binary, so the checks need no tolerance.
  EXPECT_EQ((a + b).GetValue(), 1.75f);
  EXPECT_EQ((a - b).GetValue(), 1.25f);
  EXPECT_EQ((a + 1.0f).GetValue(), 2.5f);
  EXPECT_EQ((1.0f + a).GetValue(), 2.5f);
  EXPECT_EQ((a - 1.0f).GetValue(), 0.5f);
  EXPECT_EQ((1.0f - a).GetValue(), -0.5f);

  // A countdown by a fixed frame time matches the same countdown in a plain float, step for step.
  SafeFloat remaining(60.0f);
  // 1/60 has no exact float form, so both countdowns drift over the 3600 frames. Matching bits at
  // each step show that masking adds no rounding of its own.
  float plain = 60.0f;
  for (int frame = 0; frame < 3600; ++frame) {
    remaining = remaining - (1.0f / 60.0f);
    plain = plain - (1.0f / 60.0f);
    ASSERT_EQ(std::bit_cast<uint32_t>(remaining.GetValue()), std::bit_cast<uint32_t>(plain)) << frame;
  }
}

TEST(CommonMethod, SwapExchangesValues) {
  int a = 1, b = 2;
  Zorvin::CommonMethod::Swap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  MatchThree::PlaceTypeEnum p = MatchThree::Place_Horizontal, q = MatchThree::Place_Vertical;
  Zorvin::CommonMethod::Swap(p, q);
  EXPECT_EQ(p, MatchThree::Place_Vertical);
}
