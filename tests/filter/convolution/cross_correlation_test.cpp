/*
 * Checks the moxsCrossCorr functions against plain double loops in which output n is the sum of
 * a[m] * b[m + lowLag + n] over the indices that fall inside b. Integer sums are computed exactly
 * in 64 bits, float and complex ones in long double and compared within a tolerance. Calls with
 * bad arguments share a destination that must still be untouched after them, so no successful call
 * may write to it before that check.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "mox/convolution.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Lags with no overlap keep their initial 0. With lengths 3 and 4 and lowLag -5, r[0] to r[2] stay
// 0 and r[3], at lag -2, is a[2] * b[0]. The lag is 64-bit so that lowLag + n cannot wrap near
// INT_MAX.
std::vector<Mox64s> exactCorrelation(const std::vector<Mox16s>& a, const std::vector<Mox16s>& b,
                                     int dstLen, int64_t lowLag) {
  std::vector<Mox64s> r(dstLen, 0);
  for (int n = 0; n < dstLen; ++n)
    for (int64_t m = 0; m < static_cast<int64_t>(a.size()); ++m) {
      const int64_t j = m + lowLag + n;
      // The accumulation needs 64 bits: 300 products of (-32768)^2 = 2^30 add up to about 3.2e11.
      if (j >= 0 && j < static_cast<int64_t>(b.size())) r[n] += Mox64s{a[m]} * b[j];
    }
  return r;
}

TEST(CrossCorr16s64s, SumsEveryLagExactly) {
  // The overlap runs from lag -(len1 - 1) to len2 - 1. For 5 x 9 that is -4 to 8, so 20 lags from
  // -8 give four zeros, 13 sums and three zeros. The two 10 x 10 windows, 10 to 14 and -14 to -10,
  // miss the overlap on either side.
  const struct {
    int len1, len2, dstLen, lowLag;
  } kCases[] = {
      {1, 1, 1, 0},       {300, 300, 599, -299}, {5, 9, 20, -8},   {9, 5, 20, -12},
      {40, 700, 100, 50}, {700, 40, 30, -650},   {10, 10, 5, 10},  {10, 10, 5, -14},
      {3, 4, 6, -5},      {64, 64, 3, 62},       {1, 500, 500, 0}, {500, 1, 500, -499},
  };
  for (const auto& c : kCases)
    for (const bool extreme : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.len1 << " x " << c.len2 << ", " << c.dstLen << " from "
                                      << c.lowLag << (extreme ? ", extreme" : ""));
      const auto a =
          extreme ? std::vector<Mox16s>(c.len1, -32768) : randomSignal<Mox16s>(c.len1, 1);
      const auto b =
          extreme ? std::vector<Mox16s>(c.len2, -32768) : randomSignal<Mox16s>(c.len2, 2);
      const Guarded<Mox16s> ga(a), gb(b);
      Guarded<Mox64s> y(c.dstLen);
      ASSERT_EQ(moxsCrossCorr_16s64s(ga, c.len1, gb, c.len2, y, c.dstLen, c.lowLag), moxStatusOk);
      EXPECT_EQ(y.values(), exactCorrelation(a, b, c.dstLen, c.lowLag));
    }
}

// Lags near either end of the 32-bit range lie outside the overlap: zeros, status 0.
TEST(CrossCorr16s64s, AnyLowLagIsValid) {
  const Guarded<Mox16s> a(randomSignal<Mox16s>(8, 3)), b(randomSignal<Mox16s>(8, 4));
  // The overlap is -7 to 7, so the four outputs must be zero. From INT_MAX - 2 the fourth lag is
  // INT_MAX + 1, which makes the window cross the end of the 32-bit range part way through.
  for (const int lowLag : {INT_MIN, INT_MIN + 3, INT_MAX, INT_MAX - 2}) {
    Guarded<Mox64s> y(4);
    ASSERT_EQ(moxsCrossCorr_16s64s(a, 8, b, 8, y, 4, lowLag), moxStatusOk);
    EXPECT_EQ(y.values(), std::vector<Mox64s>(4, 0)) << lowLag;
  }
  Guarded<Mox64s> y(4);
  EXPECT_EQ(moxsCrossCorr_16s64s(nullptr, 8, b, 8, y, 4, 0), moxStatusNullPointer);
  // Both the destination and its length are bad here; the null pointer must take precedence over
  // the length.
  EXPECT_EQ(moxsCrossCorr_16s64s(a, 8, b, 8, nullptr, 0, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_16s64s(a, 0, b, 8, y, 4, 0), moxStatusBadLength);
  EXPECT_EQ(moxsCrossCorr_16s64s(a, 8, b, 8, y, 0, 0), moxStatusBadLength);
  EXPECT_TRUE(y.untouched());
}

// The correlation over the window of lags in long double, and per lag the sum of the magnitudes of
// its products.
struct Reference {
  // The magnitude sets the tolerance for its lag, and a magnitude of 0 is taken to mean that the
  // lag has no products.
  std::vector<long double> value, magnitude;
};

template <class T>
Reference referenceCorrelation(const std::vector<T>& a, const std::vector<T>& b, int dstLen,
                               int64_t lowLag) {
  Reference r{std::vector<long double>(dstLen, 0), std::vector<long double>(dstLen, 0)};
  for (int n = 0; n < dstLen; ++n)
    for (int64_t m = 0; m < static_cast<int64_t>(a.size()); ++m) {
      const int64_t j = m + lowLag + n;
      if (j < 0 || j >= static_cast<int64_t>(b.size())) continue;
      // Converting before the multiplication keeps the product of two floats exact, since two
      // 24-bit significands need at most 48 bits. Rounding is thus left to the additions.
      const long double p = static_cast<long double>(a[m]) * b[j];
      r.value[n] += p;
      r.magnitude[n] += std::fabs(p);
    }
  return r;
}

// Windows that cover each region of lags and each path: the direct regions (rising, full, falling)
// for either operand longer, one transform pair, and blocks with either operand the shorter.
TEST(CrossCorr32f, MatchesTheExactSumsOnEveryPath) {
  // Some windows match the overlap exactly, such as 3 x 5 with lags -2 to 4; others stick out of
  // it. For 40 x 700, 800 lags from -60 give 21 zeros, the 739 overlapping lags and 40 more zeros.
  const struct {
    int len1, len2, dstLen, lowLag;
  } kCases[] = {
      {1, 1, 1, 0},
      {1, 1, 3, -1},
      {3, 5, 7, -2},
      {5, 3, 9, -6},
      {40, 700, 800, -60},
      {700, 40, 800, -720},
      {64, 64, 127, -63},
      {17, 300, 12, 100},
      {383, 383, 383, 0},
      {384, 384, 384, 0},
      {384, 384, 767, -383},
      {1000, 5000, 5999, -999},
      {5000, 1000, 5999, -4999},
      {1000, 5000, 2999, 2001},
      {1000, 5000, 3000, -999},
      {5000, 1000, 3000, -2000},
      {600, 4000, 4000, 700},
      {5000, 1000, 4000, -4499},
      {1000, 5000, 4000, -700},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.len1 << " x " << c.len2 << ", " << c.dstLen << " from " << c.lowLag);
    const auto a = randomSignal<Mox32f>(c.len1, 7), b = randomSignal<Mox32f>(c.len2, 8);
    const Guarded<Mox32f> ga(a), gb(b);
    Guarded<Mox32f> y(c.dstLen);
    ASSERT_EQ(moxsCrossCorr_32f(ga, c.len1, gb, c.len2, y, c.dstLen, c.lowLag), moxStatusOk);
    const auto ref = referenceCorrelation(a, b, c.dstLen, c.lowLag);
    // A transform spreads rounding error over its whole block, so a lag with few products can
    // carry error that comes from much larger sums. The largest magnitude in the window bounds
    // that share.
    const long double scale = *std::max_element(ref.magnitude.begin(), ref.magnitude.end());
    for (int n = 0; n < c.dstLen; ++n) {
      if (ref.magnitude[n] == 0) {
        EXPECT_EQ(y[n], 0.0f) << n;  // outside the overlap: exact zeros
        continue;
      }
      // The first term follows the lag's own products and grows with the logarithm of the lengths:
      // for 384 x 384 it is about 9.6e-6 of the magnitude. The second keeps lags at the edges of
      // the overlap from being held to a bound near zero.
      const long double tolerance =
          1e-6L * ref.magnitude[n] * std::log2(c.len1 + c.len2 + 1.0L) + 2e-6L * scale;
      ASSERT_NEAR(y[n], ref.value[n], tolerance) << n;
    }
  }
}

// Lags far outside the overlap give zeros with any lowLag; bad arguments write nothing.
TEST(CrossCorr32f, WindowsAndStatuses) {
  const Guarded<Mox32f> ga(randomSignal<Mox32f>(50, 9)), gb(randomSignal<Mox32f>(90, 10));
  // The last overlapping lag is 89, so 90 is the nearest window above the overlap.
  for (const int lowLag : {INT_MIN, INT_MIN + 3, 90, INT_MAX - 2, INT_MAX}) {
    Guarded<Mox32f> y(4);
    ASSERT_EQ(moxsCrossCorr_32f(ga, 50, gb, 90, y, 4, lowLag), moxStatusOk);
    EXPECT_EQ(y.values(), std::vector<Mox32f>(4, 0.0f)) << lowLag;
  }
  Guarded<Mox32f> y(4);
  EXPECT_EQ(moxsCrossCorr_32f(nullptr, 50, gb, 90, y, 4, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_32f(ga, 50, nullptr, 90, y, 4, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_32f(ga, 50, gb, 90, nullptr, 4, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_32f(ga, 0, gb, 90, y, 4, 0), moxStatusBadLength);
  EXPECT_EQ(moxsCrossCorr_32f(ga, 50, gb, -1, y, 4, 0), moxStatusBadLength);
  EXPECT_EQ(moxsCrossCorr_32f(ga, 50, gb, 90, y, 0, 0), moxStatusBadLength);
  EXPECT_TRUE(y.untouched());
  // 384 lags of two operands of 2^28 + 1 samples need a transform of order 30: refused before
  // anything is read, and no lag lies outside the overlap.
  Guarded<Mox32f> wide(384);
  // The sources hold just 50 and 90 samples, so the refusal has to follow from the lengths alone.
  EXPECT_EQ(moxsCrossCorr_32f(ga, (1 << 28) + 1, gb, (1 << 28) + 1, wide, 384, 0),
            moxStatusBadFFTOrder);
  EXPECT_TRUE(wide.untouched());
}

// Small samples keep every sum exact in single precision, so the direct path gives the exact sums
// scaled and rounded; the transforms may be off by one unit of the scaled result.
TEST(CrossCorr16sSfs, ScalesTheSumsOnBothPaths) {
  const struct {
    int len1, len2, dstLen, lowLag, scaleFactor;
    bool exact;
  } kCases[] = {
      {5, 9, 20, -8, 0, true},
      {9, 5, 20, -12, 2, true},
      {40, 700, 800, -60, 3, true},
      {700, 40, 30, -650, -2, true},
      {384, 384, 384, 0, 4, false},
      {1000, 5000, 5999, -999, 5, false},
      {5000, 1000, 3000, -2000, 5, false},
  };
  // One generator runs through the whole table, so adding or reordering cases changes the samples
  // of those after them. With samples of magnitude up to 64, a product is at most 4096 and 1000 of
  // them stay below 2^24, the limit for exact integers in a float.
  Random random(11);
  const auto small = [&](int count) {
    std::vector<Mox16s> v(count);
    for (auto& e : v) e = static_cast<Mox16s>(static_cast<int>(random.below(129)) - 64);
    return v;
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.len1 << " x " << c.len2 << ", " << c.dstLen << " from " << c.lowLag);
    const auto a = small(c.len1), b = small(c.len2);
    const Guarded<Mox16s> ga(a), gb(b);
    Guarded<Mox16s> y(c.dstLen);
    ASSERT_EQ(moxsCrossCorr_16s_Sfs(ga, c.len1, gb, c.len2, y, c.dstLen, c.lowLag, c.scaleFactor),
              moxStatusOk);
    const auto sums = exactCorrelation(a, b, c.dstLen, c.lowLag);
    for (int n = 0; n < c.dstLen; ++n) {
      // A positive factor divides and a negative one multiplies: 3 divides by 8, -2 multiplies by
      // 4. Rounding comes before saturation, and in the default rounding mode a sum of 20 at
      // factor 3 gives 2.5 and then 2.
      const double scaled = std::ldexp(static_cast<double>(sums[n]), -c.scaleFactor);
      const double expected = std::clamp(std::nearbyint(scaled), -32768.0, 32767.0);
      if (c.exact)
        ASSERT_EQ(y[n], expected) << n;
      else
        ASSERT_NEAR(y[n], expected, 1.0) << n;
    }
  }
  // Saturation and ties to even.
  const Guarded<Mox16s> one(std::vector<Mox16s>{1}), ties(std::vector<Mox16s>{3, 5, -3, -5, 1});
  Guarded<Mox16s> halves(6);
  // Correlating with a single 1 copies the second operand, and factor 1 halves it: 1.5 and 2.5
  // both go to 2, -1.5 and -2.5 to -2, and 0.5 to 0. The sixth lag is past the overlap.
  ASSERT_EQ(moxsCrossCorr_16s_Sfs(one, 1, ties, 5, halves, 6, 0, 1), moxStatusOk);
  EXPECT_EQ(halves.values(), (std::vector<Mox16s>{2, 2, -2, -2, 0, 0}));
  const Guarded<Mox16s> loud(std::vector<Mox16s>(4, 32767));
  Guarded<Mox16s> saturated(3);
  // Lags -1, 0 and 1 sum three, four and three products of about 2^30, all far above 32767.
  ASSERT_EQ(moxsCrossCorr_16s_Sfs(loud, 4, loud, 4, saturated, 3, -1, 0), moxStatusOk);
  EXPECT_EQ(saturated.values(), (std::vector<Mox16s>{32767, 32767, 32767}));

  Guarded<Mox16s> untouched(4);
  EXPECT_EQ(moxsCrossCorr_16s_Sfs(nullptr, 4, loud, 4, untouched, 4, 0, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_16s_Sfs(loud, 4, loud, 4, untouched, 0, 0, 0), moxStatusBadLength);
  EXPECT_EQ(moxsCrossCorr_16s_Sfs(loud, 4, loud, 0, untouched, 4, 0, 0), moxStatusBadLength);
  EXPECT_TRUE(untouched.untouched());
  // Any overlap of these positive samples would give a non-zero result, so zeros show that no
  // product was included.
  for (const int lowLag : {INT_MIN, INT_MAX}) {
    Guarded<Mox16s> y(4);
    ASSERT_EQ(moxsCrossCorr_16s_Sfs(loud, 4, loud, 4, y, 4, lowLag, 0), moxStatusOk);
    EXPECT_EQ(y.values(), std::vector<Mox16s>(4, 0)) << lowLag;
  }
}

// Complex data: pSrc1 is conjugated; the direct sums and both FFT shapes, with either operand the
// shorter, against long double sums.
TEST(CrossCorr64fc, MatchesTheExactSumsOnEveryPath) {
  const struct {
    int len1, len2, dstLen, lowLag;
  } kCases[] = {
      {1, 1, 3, -1},           {3, 5, 9, -3},
      {5, 3, 9, -6},           {40, 300, 400, -60},
      {300, 40, 400, -320},    {511, 511, 511, 0},
      {512, 512, 512, 0},      {512, 512, 1023, -511},
      {700, 3000, 3699, -699}, {3000, 700, 3699, -2999},
      {700, 3000, 1500, 900},  {3000, 700, 2500, -2699},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.len1 << " x " << c.len2 << ", " << c.dstLen << " from " << c.lowLag);
    const auto a = randomSignal<Mox64fc>(c.len1, 12), b = randomSignal<Mox64fc>(c.len2, 13);
    const Guarded<Mox64fc> ga(a), gb(b);
    Guarded<Mox64fc> y(c.dstLen);
    ASSERT_EQ(moxsCrossCorr_64fc(ga, c.len1, gb, c.len2, y, c.dstLen, c.lowLag), moxStatusOk);
    for (int n = 0; n < c.dstLen; ++n) {
      long double re = 0, im = 0, magnitude = 0;
      for (int64_t m = 0; m < c.len1; ++m) {
        // m is 64-bit and comes first, so the whole sum is evaluated in 64 bits.
        const int64_t j = m + c.lowLag + n;
        if (j < 0 || j >= c.len2) continue;
        const long double xr = a[m].re, xi = a[m].im, yr = b[j].re, yi = b[j].im;
        // This is conj(x) * y: for x = 1 + 2i and y = 3 + 4i it adds 11 to re and -2 to im.
        // Swapping the operands would flip the sign of im.
        re += xr * yr + xi * yi;
        im += xr * yi - xi * yr;
        // Here the magnitude merely marks that the lag has products; the tolerance does not use
        // it.
        magnitude += 2;
      }
      if (magnitude == 0) {
        EXPECT_TRUE(y[n].re == 0 && y[n].im == 0) << n;
        continue;
      }
      // The bound is absolute and grows with the longer operand: 3e-11 for 3000 samples.
      const long double tolerance = 1e-14L * std::max<long double>(c.len1, c.len2);
      ASSERT_NEAR(y[n].re, re, tolerance) << n;
      ASSERT_NEAR(y[n].im, im, tolerance) << n;
    }
  }
  const Guarded<Mox64fc> a(randomSignal<Mox64fc>(4, 14));
  Guarded<Mox64fc> y(4);
  EXPECT_EQ(moxsCrossCorr_64fc(a, 4, nullptr, 4, y, 4, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_64fc(a, 4, a, 4, y, -3, 0), moxStatusBadLength);
  EXPECT_TRUE(y.untouched());
  // These calls succeed and write to y, so they must come after the untouched check.
  for (const int lowLag : {INT_MIN, INT_MAX}) {
    ASSERT_EQ(moxsCrossCorr_64fc(a, 4, a, 4, y, 4, lowLag), moxStatusOk);
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(y[n].re == 0 && y[n].im == 0) << lowLag;
  }
  // Operands of 2^26 + 1 samples need a transform of order 28, beyond the complex record's limit.
  Guarded<Mox64fc> wide(512);
  EXPECT_EQ(moxsCrossCorr_64fc(a, (1 << 26) + 1, a, (1 << 26) + 1, wide, 512, 0),
            moxStatusBadFFTOrder);
  EXPECT_TRUE(wide.untouched());
}

}  // namespace
}  // namespace mox::test
