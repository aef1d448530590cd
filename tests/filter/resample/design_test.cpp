// The pieces that both resamplers share: the I0 series, the filter design, the 16-bit rounding,
// and the fixed resampler's 16-bit dot products.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "filter/resample/away_from_zero.h"
#include "filter/resample/dot_products.h"
#include "filter/resample/kaiser_sinc.h"
#include "kaiser_reference.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The values are compared as ratios, since I0 grows so fast that one absolute tolerance could not
// suit both 0.5 and 700.
TEST(ResampleDesign, BesselI0FollowsItsSeriesAndReportsOverflow) {
  EXPECT_EQ(ownsBesselI0_64f(0), 1.0);
  for (const double x : {0.5, 1.0, 3.75, 10.0, 50.0, 300.0, 700.0})
    EXPECT_NEAR(ownsBesselI0_64f(x) / double(besselI0(x)), 1.0, 1e-14) << x;
  // I0 leaves the doubles near 713.98: the series stops at infinity instead of running on.
  EXPECT_TRUE(std::isfinite(ownsBesselI0_64f(713)));
  EXPECT_FALSE(std::isfinite(ownsBesselI0_64f(715)));
  EXPECT_FALSE(std::isfinite(ownsBesselI0_64f(1e300)));
  // NaN has to come out as NaN, which also means that the series must end although no comparison
  // with NaN holds.
  EXPECT_TRUE(std::isnan(ownsBesselI0_64f(std::numeric_limits<double>::quiet_NaN())));
  // The lower limit 1 is itself accepted. At the upper end 715 is refused, where I0 is no longer
  // finite, as checked above.
  EXPECT_TRUE(isKaiserAlpha(1.0f));
  EXPECT_TRUE(isKaiserAlpha(700.0f));
  for (const float alpha : {0.999f, 0.0f, -2.0f, 715.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()})
    EXPECT_FALSE(isKaiserAlpha(alpha)) << alpha;
}

// The table against the formula, at any address, and with the whole-sample points summing to 1
// in either grouping.
TEST(ResampleDesign, KaiserTableMatchesTheFormula) {
  struct Case {
    int64_t period, last;
    float rollOff, alpha;
  };
  // In {5, 4} and {7, 0} the table ends before the first full period, so its centre entry alone
  // has to be 1. In {64, 1000} the end is no multiple of the period, and the last whole-sample
  // point is 960.
  const Case cases[] = {{1, 2, 1.0f, 1.0f},    {2, 8, 0.9f, 5.0f},     {3, 24, 0.95f, 9.0f},
                        {160, 1920, 0.9f, 10}, {64, 1000, 0.5f, 1.5f}, {5, 4, 0.7f, 3.0f},
                        {7, 0, 0.8f, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << " last " << c.last);
    const auto expected = kaiserSinc(c.period, c.last, c.rollOff, c.alpha);
    for (const auto sum : {WholeSampleSum::Doubled, WholeSampleSum::AddedTwice}) {
      // 4 bytes off an 8-byte boundary, as in the fixed resampler's record.
      Guarded<Mox8u> bytes(8 * (c.last + 1) + 4, {Placement::AtStart, 4});
      // The buffer has 8 bytes for each entry 0 .. last, plus the 4 skipped here.
      auto* table = reinterpret_cast<Mox64f*>(bytes.data() + 4);
      ownsResampleKaiserTable_64f(c.period, c.last, c.rollOff, c.alpha, table, sum);
      for (int64_t k = 0; k <= c.last; ++k)
        EXPECT_NEAR(table[k], double(expected[k]), 1e-14) << "k " << k;
      // The table holds one half of a symmetric filter, so entries other than the centre count
      // twice. For period 2 and last 8 the sum is table[0] + 2 (table[2] + table[4] + table[6] +
      // table[8]).
      double whole = table[0];
      for (int64_t k = c.period; k <= c.last; k += c.period) whole += 2 * table[k];
      EXPECT_NEAR(whole, 1.0, 1e-14);
    }
  }
}

// Halves move outward, 2.5 to 3 and -2.5 to -3. 32767.6 would round to 32768 and is held at 32767,
// and NaN gives 0.
TEST(ResampleDesign, SixteenBitRoundingGoesAwayFromZeroAndSaturates) {
  const struct {
    double x;
    Mox16s expected;
  } cases[] = {{32767.4, 32767},   {32767.6, 32767}, {1e300, 32767},   {-32768.4, -32768},
               {-32768.6, -32768}, {-1e300, -32768}, {2.5, 3},         {-2.5, -3},
               {0.49, 0},          {-0.4, 0},        {-0.5, -1},       {0.5, 1},
               {16384, 16384},     {-0.0, 0},        {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(awayFromZero16s(c.x), c.expected) << c.x;
}

TEST(ResampleDesign, SixteenBitDotProductsSumExactlyButForThePairWrap) {
  for (const int len : kLengths) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    const Guarded<Mox16s> src(randomSignal<Mox16s>(len, len)), taps(randomSignal<Mox16s>(len, 7));
    const auto floatTaps = uniformSignal<Mox32f>(len, -1, 1, len + 3);
    const Guarded<Mox32f> realTaps(floatTaps, {Placement::AtStart, 1});
    long double products = 0;
    // For len 7 the products 0 .. 3 are rounded to float before they are added, and 4 .. 6 are
    // not.
    for (int k = 0; k < len; ++k) {
      // The first 4 floor(len / 4) products in single precision, the others exact.
      products += k < (len & ~3)
                      ? static_cast<long double>(static_cast<float>(src[k]) * realTaps[k])
                      : static_cast<long double>(src[k]) * realTaps[k];
    }
    Mox64s sum = 0;
    ownsResampleDotProd_16s64s(src, taps, &sum, len);
    long long wrapped = 0;
    // Two neighbouring products are added modulo 2^32 and only then widened to 64 bits. The wrap
    // shows just when all four factors are -32768, since any other pair stays below 2^31. An odd
    // last product is added unwrapped.
    for (int k = 0; k + 1 < len; k += 2)
      wrapped += static_cast<int32_t>(static_cast<uint32_t>(src[k] * taps[k]) +
                                      static_cast<uint32_t>(src[k + 1] * taps[k + 1]));
    if (len % 2) wrapped += static_cast<long long>(src[len - 1]) * taps[len - 1];
    EXPECT_EQ(sum, wrapped);
    Mox64f real = 0;
    ownsResampleDotProd_16s32f64f(src, realTaps, len, &real);
    // The taps lie within -1 .. 1, so a product is at most 32768 in size, and the tolerance grows
    // with that bound and with len.
    EXPECT_NEAR(real, double(products), 1e-15 * 32768 * len);
  }
  // Random input is unlikely to hit the pair wrap, so it is forced here: one product is 2^30, two
  // become -2^31 instead of 2^31, and the third is added outside the pair.
  const Guarded<Mox16s> lowest(std::vector<Mox16s>(3, -32768));
  Mox64s sum = 0;
  ownsResampleDotProd_16s64s(lowest, lowest, &sum, 1);
  EXPECT_EQ(sum, 1 << 30);
  ownsResampleDotProd_16s64s(lowest, lowest, &sum, 2);
  EXPECT_EQ(sum, -(int64_t{1} << 31));
  ownsResampleDotProd_16s64s(lowest, lowest, &sum, 3);
  EXPECT_EQ(sum, -(int64_t{1} << 31) + (1 << 30));
}

}  // namespace
}  // namespace mox::test
