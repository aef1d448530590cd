/*
 * Checks 64-bit sums that are divided by 2^scaleFactor, rounded and saturated, both for an array
 * plus a constant and for two arrays. Hand-worked tables pin the ties, the limits and the extreme
 * scale factors through one-element calls. Where the compiler has 128-bit integers, random signals
 * are then compared with ruleOn, which forms its result from the exact sum and leaves positive
 * scale factors to roundedQuotient. The two-array form takes no rounding mode and has its own
 * table.
 */
#include <climits>

#include "mox/add.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr Mox64s kMax = INT64_MAX, kMin = INT64_MIN;
constexpr Mox64u kMaxU = UINT64_MAX, kTop = Mox64u{1} << 63;

struct Case {
  Mox64s a, b;
  int scaleFactor;
  Mox64s expected[3];  // under rounding modes 0, 1 and 2
};

// The status is checked with EXPECT because ASSERT needs a function that returns void; a failed
// call therefore still returns dst, which starts at 0.
Mox64s addC(Mox64s x, Mox64s val, int scaleFactor, int mode) {
  Mox64s dst = 0;
  EXPECT_EQ(moxsAddC_64s_Sfs(&x, val, &dst, 1, scaleFactor, MoxRoundMode(mode)), moxStatusOk);
  return dst;
}

Mox64u addCU(Mox64u x, Mox64u val, int scaleFactor, int mode) {
  Mox64u dst = 0;
  EXPECT_EQ(moxsAddC_64u_Sfs(&x, val, &dst, 1, scaleFactor, MoxRoundMode(mode)), moxStatusOk);
  return dst;
}

TEST(AddC64, SignedCases) {
  // Mode 0 truncates, mode 1 rounds to nearest with ties to even and mode 2 rounds ties away from
  // zero: -3 at scale factor 1 is -1.5 and gives -1, -2, -2, while 5 gives 2.5 and 2, 2, 3. The
  // sum must keep its 65th bit, since kMin + kMin at 65 is exactly -0.5.
  const Case cases[] = {
      {kMax, 1, 0, {kMax, kMax, kMax}},
      {kMin, -1, 0, {kMin, kMin, kMin}},
      {kMax, kMin, 0, {-1, -1, -1}},
      {-3, 0, 1, {-1, -2, -2}},
      {5, 0, 1, {2, 2, 3}},
      {kMax, kMax, 1, {kMax, kMax, kMax}},
      {kMin, kMin, 1, {kMin, kMin, kMin}},
      {3, 0, 2, {0, 1, 1}},
      {2, 0, 2, {0, 0, 1}},
      {-2, 0, 2, {0, 0, -1}},
      {67, -587, 2, {-130, -130, -130}},
      {-4, 1, 2, {0, -1, -1}},
      {(Mox64s{1} << 62) + (Mox64s{1} << 61) - 1, 1, 62, {1, 2, 2}},
      {kMax, kMax, 62, {3, 4, 4}},
      {kMin, kMin, 63, {-2, -2, -2}},
      {Mox64s{1} << 62, 0, 63, {0, 0, 1}},
      {kMax, -(kMax >> 1), 63, {0, 0, 1}},
      {-1, -kMax, 64, {0, 0, -1}},
      {kMax, kMax, 64, {0, 1, 1}},
      {kMin, 0, 64, {0, 0, -1}},
      {kMin, kMin, 65, {0, 0, -1}},
      {kMax, kMax, 65, {0, 0, 0}},
      {kMin, kMin, 66, {0, 0, 0}},
      {3, 0, -61, {3 * (Mox64s{1} << 61), 3 * (Mox64s{1} << 61), 3 * (Mox64s{1} << 61)}},
      {4, 0, -61, {kMax, kMax, kMax}},
      {-4, 0, -61, {kMin, kMin, kMin}},
      {-5, 0, -61, {kMin, kMin, kMin}},
      {(Mox64s{1} << 62) - 1, 0, -1, {kMax - 1, kMax - 1, kMax - 1}},
      {-(Mox64s{1} << 62) + 1, 0, -1, {kMin + 2, kMin + 2, kMin + 2}},
      {1, 0, -63, {kMax, kMax, kMax}},
      {-1, 0, INT_MIN, {kMin, kMin, kMin}},
      {5, -5, -63, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 3; ++mode) {
      EXPECT_EQ(addC(c.a, c.b, c.scaleFactor, mode), c.expected[mode])
          << c.a << " + " << c.b << ", scale factor " << c.scaleFactor << ", mode " << mode;
    }
  }
  // Other modes: as 1 at scale factor 1, as 2 up to 64, and 0 at 65.
  EXPECT_EQ(addC(-3, 0, 1, 7), -2);
  EXPECT_EQ(addC(2, 0, 2, -1), 1);
  // The same tie of -0.5 gives -1 under mode 2 in the table, so an unknown mode parts from mode 2
  // here.
  EXPECT_EQ(addC(kMin, kMin, 65, 3), 0);
}

TEST(AddC64, UnsignedCases) {
  EXPECT_EQ(addCU(kMaxU, 1, 0, 1), kMaxU);
  EXPECT_EQ(addCU(kMaxU, kMaxU, 1, 1), kMaxU);
  for (int mode = 0; mode < 3; ++mode) {
    // The sums come to exactly 0.5, exactly 1.5, and for wide to just over 0.5 or just under 1.
    // With kTop = 2^63, 3 * 2^62 taken twice is 3 * 2^63, which over 2^64 is 1.5.
    const Mox64u half[] = {0, 0, 1}, above[] = {1, 2, 2}, wide[] = {0, 1, 1};
    EXPECT_EQ(addCU(0, kTop, 64, mode), half[mode]);
    EXPECT_EQ(addCU(kTop, 0, 64, mode), half[mode]);
    EXPECT_EQ(addCU(3 * (kTop >> 1), 3 * (kTop >> 1), 64, mode), above[mode]);
    EXPECT_EQ(addCU(kTop, kTop, 65, mode), half[mode]);
    EXPECT_EQ(addCU(kTop + 1, kTop, 65, mode), wide[mode]);
    EXPECT_EQ(addCU(kMaxU, kMaxU, 65, mode), wide[mode]);
  }
  EXPECT_EQ(addCU(kMaxU, kTop, -1, 1), kMaxU);
  EXPECT_EQ(addCU(kTop - 1, 0, -1, 1), kMaxU - 1);
  EXPECT_EQ(addCU(1, 0, -63, 1), kTop);
  EXPECT_EQ(addCU(0, 2, -63, 1), kMaxU);
  EXPECT_EQ(addCU(0, 1, -64, 1), kMaxU);
  EXPECT_EQ(addCU(0, 0, INT_MIN, 1), 0u);
  // An unknown mode rounds as the signed form does, and the destination is written.
  EXPECT_EQ(addCU(5, 0, 1, 9), 2u);
  EXPECT_EQ(addCU(2, 0, 2, 9), 1u);
  EXPECT_EQ(addCU(kMaxU, kMaxU, 65, 9), 0u);
}

TEST(Add64, SignedCases) {
  struct Pair {
    Mox64s a, b;
    int scaleFactor;
    Mox64s expected;
  };
  // Ties go to even: 10 / 4 = 2.5 gives 2 and 14 / 4 = 3.5 gives 4. At scale factor 64 kMin + kMin
  // would be exactly -1, yet 0 is expected.
  const Pair cases[] = {
      {kMax, 1, 0, kMax},
      {kMin, -1, 0, kMin},
      {kMax, kMin, 0, -1},
      {kMax, kMax, 1, kMax},
      {kMin, kMin, 1, kMin},
      {0, kMax, 1, Mox64s{1} << 62},
      {1, 2, 1, 2},
      {-1, -2, 1, -2},
      {-1, 7, 2, 2},
      {0, 10, 2, 2},
      {0, 14, 2, 4},
      {-6, 0, 2, -2},
      {kMin, kMin, 63, -2},
      {kMax, kMax, 63, 2},
      {kMin, 0, 63, -1},
      {Mox64s{1} << 62, 0, 63, 0},
      {(Mox64s{1} << 62) + 1, 0, 63, 1},
      {kMin, kMin, 64, 0},
      {kMax, kMax, 1000, 0},
      {1, 0, -63, kMax},
      {-1, 0, -63, kMin},
      {5, -5, -63, 0},
      {-1, -1, -62, kMin},
      {-1, 0, -62, -(Mox64s{1} << 62)},
      {1, 0, -62, Mox64s{1} << 62},
      {2, 0, -62, kMax},
  };
  for (const Pair& c : cases) {
    // No case expects 7, so a call that leaves the destination untouched is noticed even where 0
    // is expected.
    Mox64s dst = 7;
    ASSERT_EQ(moxsAdd_64s_Sfs(&c.a, &c.b, &dst, 1, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(dst, c.expected) << c.a << " + " << c.b << ", scale factor " << c.scaleFactor;
  }
}

#ifdef __SIZEOF_INT128__
// Against 128-bit integers, where the compiler has them.
using Wide = __int128;

// Division truncates, so a negative t is floored by hand and rest is never negative. For t = -3
// and shift 1, unit is 2, floor -2 and rest 1: a tie that mode 0 turns into -1 and modes 1 and 2
// into -2.
Wide roundedQuotient(Wide t, int shift, int mode) {
  const Wide unit = Wide{1} << shift, floor = t >= 0 ? t / unit : -((-t + unit - 1) / unit);
  const Wide rest = t - floor * unit, twice = 2 * rest;
  if (mode == 0) return floor + (t < 0 && rest != 0);
  if (twice > unit) return floor + 1;
  if (twice < unit) return floor;
  return mode == 1 ? floor + (floor & 1) : floor + (t >= 0);
}

template <class T>
T ruleOn(Wide t, int scaleFactor, int mode) {
  const Wide low = std::numeric_limits<T>::min(), high = std::numeric_limits<T>::max();
  Wide value;
  // A sum of two 64-bit values stays below 2^65 in magnitude, so over 2^67 it is under a quarter
  // and rounds to 0.
  if (scaleFactor > 66) {
    value = 0;
  } else if (scaleFactor > 0) {
    value = roundedQuotient(t, scaleFactor, mode);
  } else {
    // The cap is tested before the negation, which INT_MIN would overflow; a shift by 70 already
    // takes a non-zero sum past the limits of T.
    const int shift = scaleFactor < -70 ? 70 : -scaleFactor;
    // Comparing with the limit shifted right avoids overflowing Wide: for signed 64-bit values at
    // shift 61 the limit becomes 3, so 3 is shifted and 4 saturates.
    value = t == 0 ? 0
                   : (t > 0 ? (t > (high >> shift) ? high : t << shift)
                            : (t < -((-low) >> shift) ? low : t * (Wide{1} << shift)));
  }
  return T(std::clamp(value, low, high));
}

TEST(AddC64, MatchesWideIntegers) {
  const auto signedSrc = randomSignal<Mox64s>(100, 1);
  const auto unsignedSrc = randomSignal<Mox64u>(100, 2);
  for (const int s : kScaleFactors) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s << ", mode " << mode);
      for (const Mox64s val : {Mox64s{0}, kMin, kMax, Mox64s{-12345}}) {
        expectMap<Mox64s>(
            [=](const Mox64s* x, Mox64s* d, int n) {
              return moxsAddC_64s_Sfs(x, val, d, n, s, MoxRoundMode(mode));
            },
            [=](Mox64s x) { return ruleOn<Mox64s>(Wide{x} + val, s == 66 ? 67 : s, mode); },
            signedSrc);
      }
      for (const Mox64u val : {Mox64u{0}, kMaxU, kTop, Mox64u{12345}}) {
        expectMap<Mox64u>(
            [=](const Mox64u* x, Mox64u* d, int n) {
              return moxsAddC_64u_Sfs(x, val, d, n, s, MoxRoundMode(mode));
            },
            [=](Mox64u x) { return ruleOn<Mox64u>(Wide{x} + val, s, mode); }, unsignedSrc);
      }
    }
  }
  const auto a = randomSignal<Mox64s>(100, 3), b = randomSignal<Mox64s>(100, 4);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    // Passing 67 makes ruleOn return 0 from scale factor 64 on, and mode 1 supplies the ties to
    // even.
    expectMap<Mox64s>(
        withLast(moxsAdd_64s_Sfs, s),
        [=](Mox64s x, Mox64s y) { return ruleOn<Mox64s>(Wide{x} + y, s >= 64 ? 67 : s, 1); }, a, b);
  }
}
#endif

TEST(AddC64, ChecksPointersThenLength) {
  Mox64s x = 0;
  Mox64u u = 0;
  EXPECT_EQ(moxsAddC_64s_Sfs(nullptr, 0, &x, 0, 0, moxRoundZero), moxStatusNullPointer);
  EXPECT_EQ(moxsAddC_64s_Sfs(&x, 0, &x, 0, 0, moxRoundZero), moxStatusBadLength);
  EXPECT_EQ(moxsAddC_64u_Sfs(&u, 0, nullptr, 1, 0, moxRoundZero), moxStatusNullPointer);
  EXPECT_EQ(moxsAddC_64u_Sfs(&u, 0, &u, 0, 0, moxRoundZero), moxStatusBadLength);
  EXPECT_EQ(moxsAdd_64s_Sfs(&x, nullptr, &x, 0, 70), moxStatusNullPointer);
  EXPECT_EQ(moxsAdd_64s_Sfs(&x, &x, &x, 0, 70), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
