/*
 * Checks the standard deviation, alone and together with the mean, of float, double and 16-bit
 * data. One kind of test allows a tolerance around exactDeviation, which follows the definition in
 * long double. The grouping tests instead rebuild the sum S and the sum of squares Q in a fixed
 * order of additions and demand equal bits, since another order rounds differently; a change of
 * grouping in the library therefore needs the same change in the model here. Integer results are
 * compared with values worked out by hand, and the last test covers refused arguments.
 */
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "mox/stats.h"
#include "stats/float_sum_models.h"
#include "stats/reduction.h"
#include "support/compare.h"
#include "support/reference.h"

namespace mox::test {
namespace {

// Takes two passes, first the mean and then the squared distances from it, which avoids the
// cancellation in n * Q - S * S. The divisor is one less than the length, so x needs at least two
// elements.
template <class T>
long double exactDeviation(const std::vector<T>& x) {
  long double sum = 0;
  for (const T v : x) sum += v;
  const long double mean = sum / x.size();
  long double squares = 0;
  for (const T v : x) squares += (v - mean) * (v - mean);
  return std::sqrt(squares / (x.size() - 1));
}

TEST(StdDev, FloatingPointDeviationsAreNearTheDefinition) {
  for (const int len : {2, 3, 17, 131, 8200}) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    const auto x = uniformSignal<Mox32f>(len, 1, 3, len);
    const auto y = uniformSignal<Mox64f>(len, 1, 3, len);
    const long double dx = exactDeviation(x), dy = exactDeviation(y);
    Mox32f d32 = 0, m32 = 0;
    Mox64f d64 = 0, m64 = 0;
    for (const MoxHint hint : {moxHintNone, moxHintFast}) {
      ASSERT_EQ(moxsStdDev_32f(x.data(), len, &d32, hint), moxStatusOk);
      // The comparison counts as 0 or 1, so the fast hint alone earns an extra absolute error of
      // 1e-3. The form that also returns the mean is held to the tight bound under both hints.
      EXPECT_NEAR(d32, dx, 2e-5 * dx + 1e-3 * (hint == moxHintFast));
      ASSERT_EQ(moxsMeanStdDev_32f(x.data(), len, &m32, &d32, hint), moxStatusOk);
      EXPECT_NEAR(d32, dx, 2e-5 * dx);
    }
    ASSERT_EQ(moxsStdDev_64f(y.data(), len, &d64), moxStatusOk);
    EXPECT_NEAR(d64, dy, 1e-10 * dy);
    ASSERT_EQ(moxsMeanStdDev_64f(y.data(), len, &m64, &d64), moxStatusOk);
    EXPECT_NEAR(d64, dy, 1e-10 * dy);
    long double sum = 0;
    for (const Mox64f v : y) sum += v;
    EXPECT_NEAR(m64, sum / len, 1e-14);
  }
  // The mean of 1 and 3 is 2, the squared distances add up to 2, and dividing by 2 - 1 leaves the
  // square root of 2.
  const std::vector<Mox64f> pair = {1, 3};
  Mox64f d = 0, m = 0;
  moxsMeanStdDev_64f(pair.data(), 2, &m, &d);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(d, std::sqrt(2.0));
}

// S and Q of moxsMeanStdDev_32f: two double sums each over groups of four, elements 0 and 2 into
// the first, joined before the last elements, which follow one at a time.
models::Moments<double> twoLaneMoments(const Mox32f* x, size_t n) {
  models::Moments<double> m;
  size_t i = 0;
  // For n = 7, elements 0 and 2 go to sum 0 and elements 1 and 3 to sum 1; the sums are then
  // joined, and elements 4, 5 and 6 follow into sum 0. Joining after the tail instead could round
  // differently.
  for (; n - i >= 4; i += 4)
    for (int j = 0; j < 4; ++j) m.add(j % 2, x[i + j]);
  m.sum[0] += m.sum[1];
  m.squares[0] += m.squares[1];
  for (; i < n; ++i) m.add(0, x[i]);
  return m;
}

// Bit for bit as the models lay the sums out, on data where another grouping rounds otherwise.
TEST(StdDev, SinglePrecisionDeviationsFollowTheirGrouping) {
  std::vector<int> lengths = {63, 64, 100, 8191, 8192, 8200, 8231, 20000};
  // A run of 39 consecutive lengths leaves every possible remainder for blocks of up to 32
  // elements, so the code for leftovers is covered.
  for (int len = 2; len <= 40; ++len) lengths.push_back(len);
  const auto x = models::cancellingSignal(20000, 8);
  for (const int len : lengths) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      // The library reads this copy, whose address depends on the placement, while the models read
      // x, since their sums don't depend on an address.
      const Guarded<Mox32f> src(x.data(), len, placement);
      const auto fast = models::fastLanes(x.data(), len);
      const auto accurate = models::paired<double, 4>(x.data(), len);
      Mox32f deviation = 0, mean = 0;
      // The value wanted without the fast hint, and with it where the address rules out the path
      // in singles.
      const Mox32f inDouble = models::deviation(models::neighbours(accurate.sum),
                                                models::neighbours(accurate.squares), len);
      // Floats that do not lie at a multiple of 4 bytes take the accurate path.
      const bool inSingles = reinterpret_cast<uintptr_t>(src.data()) % sizeof(Mox32f) == 0;
      const Mox32f inSingle =
          models::deviation(models::neighbours(fast.sum), models::neighbours(fast.squares), len);
      ASSERT_EQ(moxsStdDev_32f(src, len, &deviation, moxHintFast), moxStatusOk);
      // Bits are compared so that a difference in the last place, or in the sign of a zero, fails.
      EXPECT_EQ(models::bits(deviation), models::bits(inSingles ? inSingle : inDouble));
      ASSERT_EQ(moxsStdDev_32f(src, len, &deviation, moxHintNone), moxStatusOk);
      EXPECT_EQ(models::bits(deviation), models::bits(inDouble));
      // The form with the mean has its own grouping, so its deviation may differ in the last bits
      // from the one just checked.
      const auto two = twoLaneMoments(x.data(), len);
      ASSERT_EQ(moxsMeanStdDev_32f(src, len, &mean, &deviation, moxHintNone), moxStatusOk);
      // The division is done in double and narrowed once; narrowing the sum first would round
      // twice.
      EXPECT_EQ(models::bits(mean), models::bits(Mox32f(two.sum[0] / len)));
      EXPECT_EQ(models::bits(deviation),
                models::bits(models::deviation(two.sum[0], two.squares[0], len)));
    }
  }
}

// S and Q of doubles as moxsStdDev_64f and moxsMeanStdDev_64f lay them out: SA, SB, QA and QB of
// two lanes; a group of 8 adds g[0..1] and g[4..5] to SA, g[2..3] and g[6..7] to SB, the squares
// of g[0..1] plus those of g[2..3] to QA and of g[4..5] plus g[6..7] to QB; then 4 elements into
// both, 2 and 1 into SA and QA; then (A0 + B0) + (A1 + B1).
std::pair<double, double> doubleMoments(const double* x, size_t n) {
  // A remainder below 8 is taken as 4, 2 and 1: n = 15 runs one group of 8 and then each of the
  // smaller pieces once.
  double sa[2] = {}, sb[2] = {}, qa[2] = {}, qb[2] = {};
  const auto square = [x](size_t i) { return x[i] * x[i]; };
  size_t i = 0;
  for (; n - i >= 8; i += 8)
    for (int j = 0; j < 2; ++j) {
      // The order of these four additions matters: elements enter the sums one at a time, j first
      // and j + 4 after it.
      sa[j] += x[i + j];
      sb[j] += x[i + 2 + j];
      sa[j] += x[i + 4 + j];
      sb[j] += x[i + 6 + j];
      // The two squares are added to each other before they join the running sum, unlike the
      // elements above, and that changes the rounding.
      qa[j] += square(i + j) + square(i + 2 + j);
      qb[j] += square(i + 4 + j) + square(i + 6 + j);
    }
  if (n - i >= 4) {
    for (int j = 0; j < 2; ++j) {
      sa[j] += x[i + j];
      sb[j] += x[i + 2 + j];
      // In a piece of 4 the second pair of squares goes to QB, whereas in a group of 8 it goes to
      // QA.
      qa[j] += square(i + j);
      qb[j] += square(i + 2 + j);
    }
    i += 4;
  }
  // A piece of 2 fills both lanes and a single last element only lane 0. For n = 11, elements 8
  // and 9 go to lanes 0 and 1, and element 10 to lane 0.
  for (const size_t piece : {2, 1}) {
    if (n - i < piece) continue;
    for (size_t j = 0; j < piece; ++j) {
      sa[j] += x[i + j];
      qa[j] += square(i + j);
    }
    i += piece;
  }
  // A and B are joined within each lane first and the two lanes last.
  return {(sa[0] + sb[0]) + (sa[1] + sb[1]), (qa[0] + qb[0]) + (qa[1] + qb[1])};
}

TEST(StdDev, DoublePrecisionDeviationsFollowTheirGrouping) {
  std::vector<int> lengths = {63, 64, 100, 1000, 1001};
  for (int len = 2; len <= 40; ++len) lengths.push_back(len);
  // Full significands, whose sums round differently in any other grouping.
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> uniform(-1, 1);
  std::vector<Mox64f> x(1001);
  for (Mox64f& v : x) v = uniform(random);
  // Comparing the bits tells 0 from -0 and lets a NaN equal itself, neither of which == does.
  const auto same = [](double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  };
  for (const int len : lengths) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      const Guarded<Mox64f> src(x.data(), len, placement);
      const auto [s, q] = doubleMoments(x.data(), len);
      // The variance comes from the sums alone: for 1 and 3, s = 4 and q = 10 give (2 * 10 - 16) /
      // (2 * 1) = 2.
      const double n = len, variance = (n * q - s * s) / (n * (n - 1));
      // On nearly constant data rounding can push the variance below zero, so it is clamped before
      // the root. A NaN fails the comparison and passes through.
      const double wanted = std::sqrt(variance <= 0 ? 0 : variance);
      Mox64f deviation = 0, mean = 0;
      ASSERT_EQ(moxsStdDev_64f(src, len, &deviation), moxStatusOk);
      EXPECT_TRUE(same(deviation, wanted));
      ASSERT_EQ(moxsMeanStdDev_64f(src, len, &mean, &deviation), moxStatusOk);
      EXPECT_TRUE(same(deviation, wanted));
      EXPECT_TRUE(same(mean, s / n));
    }
  }
}

TEST(StdDev, ConstantDataGivesZeroAndNonFiniteDataNaN) {
  // 0.5 and its square are exact in binary, so S = 500 and Q = 250 carry no error and 1000 * 250 -
  // 500 * 500 is exactly 0.
  const std::vector<Mox32f> halves(1000, 0.5f);
  // The squares overflow to infinity, and infinity minus infinity is NaN.
  const std::vector<Mox64f> huge = {1e200, 2e200};
  const std::vector<Mox32f> infinite = {1, std::numeric_limits<Mox32f>::infinity()};
  // The deviations start at -1, so a result of 0 has to come from the call.
  Mox32f d32 = -1, m32 = 0;
  Mox64f d64 = -1, m64 = 0;
  for (const MoxHint hint : {moxHintNone, moxHintFast}) {
    moxsStdDev_32f(halves.data(), 1000, &d32, hint);
    EXPECT_EQ(d32, 0);
  }
  moxsMeanStdDev_32f(halves.data(), 1000, &m32, &d32, moxHintNone);
  EXPECT_EQ(d32, 0);
  EXPECT_EQ(m32, 0.5f);
  moxsStdDev_64f(huge.data(), 2, &d64);
  EXPECT_TRUE(std::isnan(d64));
  moxsMeanStdDev_64f(huge.data(), 2, &m64, &d64);
  EXPECT_TRUE(std::isnan(d64));
  moxsStdDev_32f(infinite.data(), 2, &d32, moxHintNone);
  EXPECT_TRUE(std::isnan(d32));
  moxsMeanStdDev_32f(infinite.data(), 2, &m32, &d32, moxHintNone);
  EXPECT_TRUE(std::isnan(d32));
  // The mean needs no squares or difference, so it stays infinite while the deviation is NaN.
  EXPECT_EQ(m32, std::numeric_limits<Mox32f>::infinity());
}

TEST(StdDev, SixteenBitDeviationsAreScaledAndSaturated) {
  // The expected values are those of the 32-bit forms; the 16-bit forms are checked against the
  // same numbers after saturation.
  struct Case {
    std::vector<Mox16s> data;
    int scaleFactor;
    Mox32s mean, deviation;
  };
  // Results are multiplied by 2^-scaleFactor, then rounded with ties to even. For 1 and 3 the
  // deviation 1.41 gives 1, and with factor -1 it is 2.83 and gives 3. For 1 and 2 the mean 1.5
  // gives 2, and with factor 1 it is 0.75 and gives 1. The 16-bit extremes have mean -0.5, which
  // goes to 0, and deviation 65535 / sqrt(2) = 46340.4. Huge negative factors saturate anything
  // but zero, and huge positive ones give 0.
  const Case cases[] = {
      {{1, 3}, 0, 2, 1},
      {{1, 3}, -1, 4, 3},
      {{1, 2}, 0, 2, 1},
      {{1, 2}, 1, 1, 0},
      {{-1, 1}, -20000, 0, 2147483647},
      {{-32768, 32767}, 0, 0, 46340},
      {{5, 5}, INT_MIN, 2147483647, 0},
      {{100, 200}, 2000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.data[0] << ", scale factor " << c.scaleFactor);
    Mox32s mean = 0, deviation = 0;
    const int len = c.data.size();
    ASSERT_EQ(moxsMeanStdDev_16s32s_Sfs(c.data.data(), len, &mean, &deviation, c.scaleFactor),
              moxStatusOk);
    EXPECT_EQ(mean, c.mean);
    EXPECT_EQ(deviation, c.deviation);
    ASSERT_EQ(moxsStdDev_16s32s_Sfs(c.data.data(), len, &deviation, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(deviation, c.deviation);
    Mox16s mean16 = 0, deviation16 = 0;
    ASSERT_EQ(moxsMeanStdDev_16s_Sfs(c.data.data(), len, &mean16, &deviation16, c.scaleFactor),
              moxStatusOk);
    EXPECT_EQ(mean16, saturated<Mox16s>(c.mean));
    // The deviation 46340 of the extremes fits 32 bits but becomes 32767 here.
    EXPECT_EQ(deviation16, saturated<Mox16s>(c.deviation));
    ASSERT_EQ(moxsStdDev_16s_Sfs(c.data.data(), len, &deviation16, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(deviation16, saturated<Mox16s>(c.deviation));
  }
  // Long vectors of the extremes, whose squares fill the unsigned pair sums.
  const std::vector<Mox16s> lows(70000, -32768);
  // The squares add up to 70000 * 2^30, about 7.5e13, so 32-bit totals would overflow. n * Q and S
  // * S are both about 5.3e18, and their difference must be exactly 0.
  Mox32s mean = 0, deviation = -1;
  moxsMeanStdDev_16s32s_Sfs(lows.data(), 70000, &mean, &deviation, 0);
  EXPECT_EQ(mean, -32768);
  EXPECT_EQ(deviation, 0);
  const auto x = randomSignal<Mox16s>(5000, 9);
  moxsStdDev_16s32s_Sfs(x.data(), 5000, &deviation, -4);
  // Scale factor -4 multiplies by 16 before rounding, so the reference is scaled first and rounded
  // once.
  EXPECT_EQ(deviation, static_cast<Mox32s>(std::nearbyint(16 * exactDeviation(x))));
}

TEST(StdDev, OneElementIsTooFew) {
  const Mox64f x = 1;
  Mox64f mean = 7, deviation = 7;
  const Mox16s s = 1;
  Mox16s m16 = 7;
  // One element would make the divisor n - 1 zero, so the shortest accepted length is 2.
  EXPECT_EQ(moxsMeanStdDev_64f(&x, 1, &mean, &deviation), moxStatusBadLength);
  // Only one element exists behind &x, so the null result pointer has to be noticed before any
  // data is read.
  EXPECT_EQ(moxsMeanStdDev_64f(&x, 2, &mean, nullptr), moxStatusNullPointer);
  // Both the pointer and the length are bad here, and the pointer is the one reported.
  EXPECT_EQ(moxsMeanStdDev_16s_Sfs(nullptr, 1, &m16, &m16, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsStdDev_16s_Sfs(&s, 1, &m16, 0), moxStatusBadLength);
  // The refused calls must leave the 7s in place.
  EXPECT_EQ(mean, 7);
  EXPECT_EQ(deviation, 7);
  EXPECT_EQ(m16, 7);
}

}  // namespace
}  // namespace mox::test
