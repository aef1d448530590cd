/*
 * Compares sums of natural logarithms with a long double sum and, bit for bit, with a model of the
 * computation. The model splits each value into significand and exponent, multiplies significands
 * in separate lanes, adds exponents as integers, and takes one logarithm per chunk of 512 elements
 * from a table and a polynomial. Because rounding depends on grouping, the order of its
 * multiplications and additions is part of what is tested. Zeros, negatives, NaNs and infinities
 * lie outside the model and have a test of their own, which checks status and result bits.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "gtest/gtest.h"
#include "mox/elementary.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "vector/elementary/exp_ln_tables.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

template <class T>
long double exactSum(const std::vector<T>& x) {
  long double sum = 0;
  for (const T v : x) sum += std::log(static_cast<long double>(v));
  return sum;
}

TEST(SumLn, AddsTheLogarithmsOfEveryBlock) {
  // Lengths 511, 512 and 513 lie around the chunk boundary, and 2000 needs several chunks with a
  // partial one at the end.
  for (const int len : {1, 7, 511, 512, 513, 2000}) {
    SCOPED_TRACE(len);
    const auto wide = uniformSignal<Mox64f>(len, 1e-3, 1e3, len);
    const std::vector<Mox32f> narrow(wide.begin(), wide.end());
    const Guarded<Mox64f> src64(wide);
    const Guarded<Mox32f> src32(narrow);
    Mox64f sum64 = 0, sum32f64f = 0;
    Mox32f sum32 = 0;
    ASSERT_EQ(moxsSumLn_64f(src64, len, &sum64), moxStatusOk);
    ASSERT_EQ(moxsSumLn_32f64f(src32, len, &sum32f64f), moxStatusOk);
    ASSERT_EQ(moxsSumLn_32f(src32, len, &sum32), moxStatusOk);
    const long double exact64 = exactSum(wide), exact32 = exactSum(narrow);
    // The allowance grows with the square root of the length. The constant term covers sums near
    // zero, where logarithms of values below and above 1 cancel and a purely relative bound would
    // be too strict.
    EXPECT_NEAR(sum64, exact64, 4e-16 * std::sqrt(len) * std::fabs(exact64) + 2e-15);
    EXPECT_NEAR(sum32f64f, exact32, 4e-16 * std::sqrt(len) * std::fabs(exact32) + 2e-15);
    // Its blocks multiply pairs of significands in single precision.
    EXPECT_NEAR(sum32, exact32, 6e-8 * std::fabs(exact32) + 1e-6 * std::sqrt(len));
    std::vector<Mox16s> shorts(len);
    for (int i = 0; i < len; ++i) shorts[i] = static_cast<Mox16s>(1 + (i * 7919) % 32767);
    Mox32f sum16 = 0;
    ASSERT_EQ(moxsSumLn_16s32f(shorts.data(), len, &sum16), moxStatusOk);
    EXPECT_EQ(sum16, static_cast<float>(exactSum(shorts)));
  }
}

// The stated steps, literally, for positive normal elements of an array at a 64-byte boundary:
// per chunk of 512, single elements into lane 0 (Mox16s: lane after lane) and blocks paired as
// each form states, then the logarithm of the product from the table.
double modelLnOfProduct(double p, int64_t exponents) {
  // p must be positive and normal: the shift takes the exponent field with no mask for the sign,
  // and a subnormal would have no implicit leading 1. For p = 3 and exponents = 0, eTotal is 1 and
  // m is 1.5.
  const auto bits = std::bit_cast<uint64_t>(p);
  const double eTotal = static_cast<double>(static_cast<int64_t>(bits >> 52) - 1023 + exponents);
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  // The sum lies just above 2^42, where doubles are 2^-10 apart, so its low 16 bits count steps of
  // 1/1024. For m = 1.5 they hold 522, and j is 522 / 16 = 32. As m nears 2, j reaches 64, so the
  // table needs 65 rows.
  const int n = static_cast<int>(std::bit_cast<uint64_t>(m + 4398046511103.0098) & 0xFFFF);
  const int j = n / 16;
  const double c = kLnTable4096[j][0], lHead = kLnTable4096[j][1], lTail = kLnTable4096[j][2];
  // Clearing the low 21 bits splits m exactly into two pieces. Their products with c are kept
  // apart so that the rounding error of the large piece is not mixed into the small one before the
  // final additions.
  const double mHigh = std::bit_cast<double>(std::bit_cast<uint64_t>(m) & ~uint64_t{0x1FFFFF});
  const double mLow = m - mHigh, rHigh = mHigh * c - 1, rLow = mLow * c, r = rLow + rHigh;
  double head = (lHead + rHigh) + eTotal * kLn2Head, tail = lTail + eTotal * kLn2Tail;
  // This holds in two cases: j = 0 with eTotal = 0, just above 1, and j = 64 with eTotal = -1,
  // just below 1. There the logarithm is close to 0, and rLow goes into the head rather than the
  // tail; the choice changes the last bits.
  if (16 * j + 1024 * eTotal == 0)
    head += rLow;
  else
    tail += rLow;
  const double r5 = ((r * r) * (r * r)) * r;
  const double p0 = ((0.142870907231137 * r + -0.166680014614922) * r + 0.199999999499556) * r5;
  const double p1 = ((-0.25 * r + 0.333333333333333) * r + -0.5) * (r * r);
  return ((p0 + p1) + tail) + head;
}

template <class T, class Sum>
double modelSumLn(const std::vector<T>& x) {
  struct Split {
    double m;
    int e;
  };
  // Both branches satisfy v = m * 2^e but normalise differently: doubles to [1, 2), floats and
  // shorts to [0.5, 1). As a float, 6 splits into 0.75 and 3; as a double, into 1.5 and 2. Signs
  // and subnormals are not handled.
  const auto split = [](auto v) {
    if constexpr (sizeof(v) == 8) {
      const auto bits = std::bit_cast<uint64_t>(v);
      return Split{std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u),
                   static_cast<int>(bits >> 52) - 1023};
    } else {
      const auto bits = std::bit_cast<uint32_t>(static_cast<float>(v));
      return Split{std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F000000u),
                   static_cast<int>(bits >> 23) - 126};
    }
  };
  constexpr int kBlock = std::is_same_v<T, Mox64f> ? 4 : std::is_same_v<T, Mox16s> ? 16 : 8;
  const int len = static_cast<int>(x.size());
  double total = 0;
  // The chunk length bounds the products: 512 factors in [1, 2) stay below 2^512 and 512 factors
  // in [0.5, 1) stay at or above 2^-512, so p remains a normal double. Each chunk's logarithm is
  // then added to total in order.
  for (int start = 0; start < len; start += 512) {
    const int count = std::min(512, len - start);
    const T* b = x.data() + start;
    double lane[2] = {1, 1};
    float short16[4] = {1, 1, 1, 1};
    int64_t e = 0;
    int i = 0;
    for (; count - i >= kBlock; i += kBlock, b += kBlock) {
      double m[8];
      for (int k = 0; k < kBlock && k < 8; ++k) m[k] = split(b[k]).m;
      // Shorts are left out here because their exponents are taken from the product of four
      // elements below; counting them here as well would add them twice.
      for (int k = 0; k < kBlock && !std::is_same_v<T, Mox16s>; ++k) e += split(b[k]).e;
      if constexpr (std::is_same_v<T, Mox64f>) {
        lane[0] *= m[0] * m[2];
        lane[1] *= m[1] * m[3];
      } else if constexpr (std::is_same_v<T, Mox16s>) {
        for (int l = 0; l < 4; ++l) {
          // Each lane takes four elements; lane 0 takes b[0], b[8], b[1] and b[9]. Two shorts
          // multiply exactly in 32 bits, since 32767 squared is below 2^31, and rounding starts
          // with the conversion to float.
          const float four = static_cast<float>(int32_t{b[2 * l]} * b[2 * l + 8]) *
                             static_cast<float>(int32_t{b[2 * l + 1]} * b[2 * l + 9]);
          short16[l] *= static_cast<float>(split(four).m);
          e += split(four).e;
        }
      } else if constexpr (sizeof(Sum) == 4) {
        float q[4];
        for (int l = 0; l < 4; ++l) q[l] = static_cast<float>(m[l]) * static_cast<float>(m[l + 4]);
        // The pair products are rounded to single precision, but the lanes accumulate in double,
        // one factor at a time. Multiplying q[0] by q[2] first could round differently.
        lane[0] = (lane[0] * q[0]) * q[2];
        lane[1] = (lane[1] * q[1]) * q[3];
      } else {
        lane[0] *= (m[0] * m[2]) * (m[4] * m[6]);
        lane[1] *= (m[1] * m[3]) * (m[5] * m[7]);
      }
    }
    for (int t = 0; i < count; ++i, ++t, ++b) {
      if constexpr (std::is_same_v<T, Mox16s>)
        short16[t % 4] *= static_cast<float>(split(*b).m);
      else
        lane[0] *= split(*b).m;
      e += split(*b).e;
    }
    const double p = std::is_same_v<T, Mox16s>
                         ? (double{short16[0]} * short16[2]) * (double{short16[1]} * short16[3])
                         : lane[0] * lane[1];
    total += modelLnOfProduct(p, e);
  }
  return total;
}

TEST(SumLn, TakesTheStatedStepsBitForBit) {
  const std::vector<Mox64f> four = {5.2, 2.8, 9.2, 9.7};
  Mox64f sum = 0;
  ASSERT_EQ(moxsSumLn_64f(four.data(), 4, &sum), moxStatusOk);
  EXPECT_EQ(sum, 7.169607412332868);
  const std::vector<Mox32f> eight = {6.4f, 6.6f, 3.4f, 4.1f, 3.9f, 3.3f, 6.2f, 9.4f};
  ASSERT_EQ(moxsSumLn_32f64f(eight.data(), 8, &sum), moxStatusOk);
  EXPECT_EQ(sum, 12.998287991563863);
  const std::vector<Mox32f> sixteen = {1.5f, 5.6f, 5.7f, 3.4f, 2.2f, 1.2f, 4.5f, 4.4f,
                                       1.2f, 3.1f, 8.1f, 6.6f, 9.8f, 8.8f, 6.7f, 2.7f};
  Mox32f single = 0;
  ASSERT_EQ(moxsSumLn_32f(sixteen.data(), 16, &single), moxStatusOk);
  EXPECT_EQ(single, 21.694086f);

  // Near 1 the sums stay small, so that the roundings of the products show in their last bits.
  const auto wide = uniformSignal<Mox64f>(1300, 0.8, 1.25, 11);
  const std::vector<Mox32f> narrow(wide.begin(), wide.end());
  for (const int len : {1, 3, 4, 7, 8, 15, 16, 17, 31, 100, 511, 512, 515, 1029, 1300}) {
    SCOPED_TRACE(len);
    const std::vector<Mox64f> x64(wide.begin(), wide.begin() + len);
    const std::vector<Mox32f> x32(narrow.begin(), narrow.begin() + len);
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(placement);
      const Guarded<Mox64f> src64(x64, placement);
      const Guarded<Mox32f> src32(x32, placement);
      ASSERT_EQ(moxsSumLn_64f(src64, len, &sum), moxStatusOk);
      EXPECT_EQ(sum, (modelSumLn<Mox64f, Mox64f>(x64)));
      ASSERT_EQ(moxsSumLn_32f64f(src32, len, &sum), moxStatusOk);
      EXPECT_EQ(sum, (modelSumLn<Mox32f, Mox64f>(x32)));
      ASSERT_EQ(moxsSumLn_32f(src32, len, &single), moxStatusOk);
      EXPECT_EQ(single, static_cast<float>(modelSumLn<Mox32f, Mox32f>(x32)));
    }
  }
  // Sums of integers round to single precision far above the rounding of their products: many
  // short arrays, some of whose sums lie near a rounding boundary.
  const auto shorts = uniformSignal<Mox16s>(60000, 1, 32767, 12);
  int differing = 0;
  for (size_t start = 0; start + 40 <= shorts.size(); start += 40) {
    // Length 13 uses single elements alone, 16 is exactly one block, and 40 is two blocks with
    // eight elements left over. Mismatches are counted over 4500 sums and reported once.
    for (const int len : {13, 16, 40}) {
      const std::vector<Mox16s> x(shorts.begin() + start, shorts.begin() + start + len);
      ASSERT_EQ(moxsSumLn_16s32f(x.data(), len, &single), moxStatusOk);
      differing += single != static_cast<float>(modelSumLn<Mox16s, Mox32f>(x));
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(SumLn, SpotValuesAndExtremes) {
  const struct {
    std::vector<Mox64f> x;
    double sum;
  } cases[] = {{{1}, 0},
               {{2}, 0.693147180559945},
               {{0.5, 0.5}, -1.38629436111989},
               {{10}, 2.302585092994045},
               {{3, 3, 3}, 3.2958368660043282},
               {{0x1p-1074, 0x1p-1030}, -2104 * 0.6931471805599453}};
  for (const auto& c : cases) {
    Mox64f sum = 0;
    ASSERT_EQ(moxsSumLn_64f(c.x.data(), static_cast<int>(c.x.size()), &sum), moxStatusOk);
    EXPECT_NEAR(sum, c.sum, 2e-15 * std::max(1.0, std::fabs(c.sum)));
  }
  // ln 2 is its head plus its tail, three units in the last place below the rounded ln 2.
  const Mox64f two = 2;
  Mox64f lnTwo = 0;
  ASSERT_EQ(moxsSumLn_64f(&two, 1, &lnTwo), moxStatusOk);
  EXPECT_EQ(lnTwo, 0.69314718055989 + 5.49792301870837e-14);
  // The plain product of either array would leave the range of double, and two of the large floats
  // already overflow single precision, so these sums depend on exponents being added apart from
  // significands.
  const std::vector<Mox64f> tiny(512, 1e-300);
  const std::vector<Mox32f> huge(512, 1.7e38f);
  Mox64f sum64 = 0;
  Mox32f sum32 = 0;
  ASSERT_EQ(moxsSumLn_64f(tiny.data(), 512, &sum64), moxStatusOk);
  // The stated ln 2 lies 3.3e-16 below ln 2, once for each of the 510,000 powers of two.
  EXPECT_NEAR(sum64, 512 * std::log(1e-300), 2e-10);
  ASSERT_EQ(moxsSumLn_32f(huge.data(), 512, &sum32), moxStatusOk);
  EXPECT_NEAR(sum32, 512 * std::log(1.7e38), 1e-2);
  const Mox32f four[] = {1, 2, 4};
  ASSERT_EQ(moxsSumLn_32f(four, 3, &sum32), moxStatusOk);
  EXPECT_EQ(sum32, 2.0794415f);
  const Mox16s two3[] = {2, 3};
  ASSERT_EQ(moxsSumLn_16s32f(two3, 2, &sum32), moxStatusOk);
  EXPECT_EQ(sum32, static_cast<float>(std::log(6.0)));
}

TEST(SumLn, TheFirstSpecialElementDecides) {
  constexpr double kInf = INFINITY, kNaN = NAN;
  const double signalling = std::bit_cast<double>(0x7FF0000000000001u);
  // The first zero, negative or NaN settles both result and status. An infinity doesn't: after it
  // a zero still gives minus infinity with a warning, and a NaN still gives NaN. -0.0 counts as
  // negative, not as zero. A NaN input yields a positive quiet NaN with no payload, while a
  // negative element yields one with the sign bit set.
  const struct {
    std::vector<Mox64f> x;
    MoxStatus status;
    uint64_t bits;
  } cases[] = {
      {{1, 0, -1}, moxStatusWarnLogOfZero, 0xFFF0000000000000u},
      {{1, -1, 0}, moxStatusWarnLogOfNegative, 0xFFF8000000000000u},
      {{kNaN, 0}, moxStatusOk, 0x7FF8000000000000u},
      {{signalling, -1}, moxStatusOk, 0x7FF8000000000000u},
      {{-0.0}, moxStatusWarnLogOfNegative, 0xFFF8000000000000u},
      {{2, kInf, 3}, moxStatusOk, 0x7FF0000000000000u},
      {{kInf, 0}, moxStatusWarnLogOfZero, 0xFFF0000000000000u},
      {{kInf, kNaN}, moxStatusOk, 0x7FF8000000000000u},
  };
  for (const auto& c : cases) {
    Mox64f sum = 1;
    EXPECT_EQ(moxsSumLn_64f(c.x.data(), static_cast<int>(c.x.size()), &sum), c.status);
    EXPECT_EQ(std::bit_cast<uint64_t>(sum), c.bits);
    // Narrowing turns the signalling NaN into a quiet one, so the single-precision call sees a
    // quiet NaN in that case. Widening its result keeps sign and kind, which lets both calls share
    // the expected bits.
    const std::vector<Mox32f> narrow(c.x.begin(), c.x.end());
    Mox32f sum32 = 1;
    EXPECT_EQ(moxsSumLn_32f(narrow.data(), static_cast<int>(narrow.size()), &sum32), c.status);
    EXPECT_EQ(std::bit_cast<uint64_t>(static_cast<double>(sum32)), c.bits);
  }
  const Mox16s withZero[] = {5, 0}, negative[] = {-3};
  Mox32f sum = 1;
  EXPECT_EQ(moxsSumLn_16s32f(withZero, 2, &sum), moxStatusWarnLogOfZero);
  EXPECT_EQ(sum, -INFINITY);
  EXPECT_EQ(moxsSumLn_16s32f(negative, 1, &sum), moxStatusWarnLogOfNegative);
  EXPECT_EQ(moxsSumLn_16s32f(nullptr, 1, &sum), moxStatusNullPointer);
  // With both a null pointer and a zero length, the pointer error is the one reported.
  EXPECT_EQ(moxsSumLn_16s32f(negative, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsSumLn_16s32f(negative, 0, &sum), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
