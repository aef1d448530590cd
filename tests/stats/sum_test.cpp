#include <bit>
#include <cmath>
#include <numeric>

#include "frame/fp_control.h"
#include "mox/stats.h"
#include "stats/float_sum_models.h"
#include "stats/reduction.h"
#include "support/compare.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

template <class T>
ExactComplex exactSum(const T* src, size_t len) {
  ExactComplex sum = 0;
  for (size_t i = 0; i < len; ++i) {
    if constexpr (isComplex<T>)
      sum += ExactComplex(src[i].re, src[i].im);
    else
      sum += src[i];
  }
  return sum;
}

TEST(Sum, IntegerSumsAreExactThenScaled) {
  const auto a = randomSignal<Mox16s>(70000, 1);
  const auto c = randomSignal<Mox16sc>(300, 2);
  const auto w = randomSignal<Mox32s>(300, 3);
  for (const int len : {1, 7, 17, 131, 70000}) {
    const long double s16 = exactSum(a.data(), len).real();
    const ExactComplex sc = exactSum(c.data(), std::min(len, 300));
    const long double s32 = exactSum(w.data(), std::min(len, 300)).real();
    for (const int s : kScaleFactors) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", scale factor " << s);
      Mox32s r32 = 0;
      Mox16s r16 = 0;
      Mox32sc c32 = {};
      Mox16sc c16 = {};
      ASSERT_EQ(moxsSum_16s32s_Sfs(a.data(), len, &r32, s), moxStatusOk);
      EXPECT_EQ(r32, scaledExactly<Mox32s>(s16, s));
      ASSERT_EQ(moxsSum_16s_Sfs(a.data(), len, &r16, s), moxStatusOk);
      EXPECT_EQ(r16, saturated<Mox16s>(scaledExactly<Mox32s>(s16, s)));
      ASSERT_EQ(moxsSum_16sc32sc_Sfs(c.data(), std::min(len, 300), &c32, s), moxStatusOk);
      EXPECT_EQ(c32.re, scaledExactly<Mox32s>(sc.real(), s));
      EXPECT_EQ(c32.im, scaledExactly<Mox32s>(sc.imag(), s));
      ASSERT_EQ(moxsSum_16sc_Sfs(c.data(), std::min(len, 300), &c16, s), moxStatusOk);
      EXPECT_EQ(c16.im, saturated<Mox16s>(scaledExactly<Mox32s>(sc.imag(), s)));
      ASSERT_EQ(moxsSum_32s_Sfs(w.data(), std::min(len, 300), &r32, s), moxStatusOk);
      EXPECT_EQ(r32, scaledExactly<Mox32s>(s32, s));
    }
  }
}

TEST(Sum, SixteenBitSumsFollowTheCallersRounding) {
  const std::vector<Mox16s> x = {1, 2};
  Mox32s sum = 0;
  const uint32_t saved = ownSetMxcsrRounding(mxcsr::kUp);
  ASSERT_EQ(moxsSum_16s32s_Sfs(x.data(), 2, &sum, 2), moxStatusOk);  // 0.75
  ownRestoreMxcsr(saved);
  EXPECT_EQ(sum, 1);
  const std::vector<Mox16s> zeros = {5, -5};
  for (const int s : {INT_MIN, -2000, 2000, INT_MAX}) {
    ASSERT_EQ(moxsSum_16s32s_Sfs(zeros.data(), 2, &sum, s), moxStatusOk);
    EXPECT_EQ(sum, 0);
  }
}

TEST(Mean, IntegerMeansRoundAsStated) {
  struct Case {
    std::vector<Mox32s> data;
    int scaleFactor;
    Mox32s mean;
  };
  const Case cases[] = {
      {{1, 2}, 0, 2},
      {{1, 4}, 0, 2},
      {{-1, -2}, 0, -2},
      {{1, 1, 1, 0}, 1, 1},
      {{2, 2}, 2, 1},
      {{5, 6}, 40, 0},
      {{0, 1}, -40, 0},
      {{1, 2}, -40, INT_MAX},
      {{-1, -2}, -40, INT_MIN},
      {{1, 2}, -2, 6},
      {{1, 2, 2}, -1, 3},
      {{INT_MAX, INT_MAX}, -1, INT_MAX},
      {{INT_MIN, INT_MIN}, 0, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale factor " << c.scaleFactor);
    Mox32s mean = 0;
    ASSERT_EQ(moxsMean_32s_Sfs(c.data.data(), c.data.size(), &mean, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(mean, c.mean);
  }
  const std::vector<Mox16s> x = {1, 2}, y = {1, 4}, lows = {-32768, -32768};
  Mox16s mean16 = 0;
  moxsMean_16s_Sfs(x.data(), 2, &mean16, 0);
  EXPECT_EQ(mean16, 2);
  moxsMean_16s_Sfs(y.data(), 2, &mean16, 0);
  EXPECT_EQ(mean16, 2);
  moxsMean_16s_Sfs(lows.data(), 2, &mean16, -1);
  EXPECT_EQ(mean16, -32768);
  const std::vector<Mox16sc> z = {{1, -1}, {2, -4}};
  Mox16sc meanc = {};
  moxsMean_16sc_Sfs(z.data(), 2, &meanc, 0);
  EXPECT_EQ(meanc.re, 2);
  EXPECT_EQ(meanc.im, -2);
  moxsMean_16sc_Sfs(z.data(), 2, &meanc, -20);
  EXPECT_EQ(meanc.re, 32767);
  EXPECT_EQ(meanc.im, -32768);
}

// A floating-point sum within a few roundings of the exact one, with the same bits at every
// address that is a multiple of the element size (the others may take another precision).
template <class T, class Call>
void expectFloatSum(Call call, double epsilon, bool mean = false) {
  const auto signal = randomSignal<T>(9000, 4);
  for (const int len : {1, 3, 8, 17, 31, 33, 131, 8191, 8200, 9000}) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    std::vector<T> results;
    for (const Placement placement : kPlacements) {
      const Guarded<T> x(signal.data(), len, placement);
      T result = {};
      ASSERT_EQ(call(x.data(), len, &result), moxStatusOk);
      const ExactComplex exact = exactSum(signal.data(), len) / ExactComplex(mean ? len : 1);
      if constexpr (isComplex<T>)
        EXPECT_TRUE(nearValues(std::vector{result}, std::vector{exact}, epsilon * len));
      else
        EXPECT_TRUE(nearValues(std::vector{result}, std::vector{exact.real()}, epsilon * len));
      if (reinterpret_cast<uintptr_t>(x.data()) % sizeof(PartOf<T>) == 0) results.push_back(result);
    }
    for (const T& r : results) EXPECT_TRUE(sameValues(std::vector{r}, std::vector{results[0]}));
  }
}

TEST(Sum, FloatingPointSumsKeepTheirPrecision) {
  for (const MoxHint hint : {moxHintNone, moxHintFast, moxHintAccurate}) {
    SCOPED_TRACE(testing::Message() << "hint " << hint);
    const double single = hint == moxHintFast ? 0x1p-22 : 0x1p-24;
    expectFloatSum<Mox32f>(withLast(moxsSum_32f, hint), single);
    expectFloatSum<Mox32fc>(withLast(moxsSum_32fc, hint), single);
    expectFloatSum<Mox32f>(withLast(moxsMean_32f, hint), single, true);
    expectFloatSum<Mox32fc>(withLast(moxsMean_32fc, hint), single, true);
  }
  expectFloatSum<Mox64f>(moxsSum_64f, 0x1p-50);
  expectFloatSum<Mox64fc>(moxsSum_64fc, 0x1p-50);
  expectFloatSum<Mox64f>(moxsMean_64f, 0x1p-50, true);
  expectFloatSum<Mox64fc>(moxsMean_64fc, 0x1p-50, true);
}

// Bit for bit as the models lay the sums out, on data where another grouping rounds otherwise:
// below and above 16 elements, every tail, and past a block of 8192, at every placement.
TEST(Sum, SinglePrecisionSumsFollowTheirGrouping) {
  std::vector<int> lengths = {63, 64, 100, 8191, 8192, 8200, 8231, 20000};
  for (int len = 1; len <= 40; ++len) lengths.push_back(len);
  const auto x = models::cancellingSignal(20000, 5);
  for (const int len : lengths) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      const Guarded<Mox32f> src(x.data(), len, placement);
      const models::Moments<double> fast = models::fastLanes(x.data(), len);
      Mox32f sum = 0, mean = 0;
      ASSERT_EQ(moxsSum_32f(src, len, &sum, moxHintNone), moxStatusOk);
      ASSERT_EQ(moxsMean_32f(src, len, &mean, moxHintNone), moxStatusOk);
      EXPECT_EQ(models::bits(sum), models::bits(Mox32f(models::accurateSum(x.data(), len))));
      EXPECT_EQ(models::bits(mean), models::bits(Mox32f(models::accurateSum(x.data(), len) / len)));
      // Floats that do not lie at a multiple of 4 bytes take the accurate path.
      const bool inSingles = reinterpret_cast<uintptr_t>(src.data()) % sizeof(Mox32f) == 0;
      const double wanted =
          inSingles ? models::neighbours(fast.sum) : models::accurateSum(x.data(), len);
      ASSERT_EQ(moxsSum_32f(src, len, &sum, moxHintFast), moxStatusOk);
      EXPECT_EQ(models::bits(sum), models::bits(Mox32f(wanted)));
      if (len % 2 || !inSingles) continue;
      // The same floats as len / 2 complex elements: lanes 0 and 2 hold real parts.
      const auto* complex = reinterpret_cast<const Mox32fc*>(src.data());
      Mox32fc pair = {};
      ASSERT_EQ(moxsSum_32fc(complex, len / 2, &pair, moxHintFast), moxStatusOk);
      EXPECT_EQ(models::bits(pair.re), models::bits(Mox32f(fast.sum[0] + fast.sum[2])));
      EXPECT_EQ(models::bits(pair.im), models::bits(Mox32f(fast.sum[1] + fast.sum[3])));
    }
  }
}

// The double sums, and the accurate complex float sums, which add the parts in double in the
// same layout: (E0 + E1) + (E2 + E3), or E0 + E2 and E1 + E3 for the two parts.
TEST(Sum, DoubleSumsFollowTheirGrouping) {
  std::vector<int> lengths = {63, 64, 100, 1000, 1001};
  for (int len = 1; len <= 40; ++len) lengths.push_back(len);
  const auto doubles = models::cancellingDoubles(1001, 7);
  std::vector<Mox32f> floats;
  for (const Mox64f v : models::cancellingDoubles(1001, 9)) floats.push_back(Mox32f(v));
  const auto same = [](double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  };
  for (const int len : lengths) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      const Guarded<Mox64f> src(doubles.data(), len, placement);
      const auto e = models::pairedDoubles(doubles.data(), len);
      Mox64f sum = 0, mean = 0;
      ASSERT_EQ(moxsSum_64f(src, len, &sum), moxStatusOk);
      ASSERT_EQ(moxsMean_64f(src, len, &mean), moxStatusOk);
      EXPECT_TRUE(same(sum, (e[0] + e[1]) + (e[2] + e[3])));
      EXPECT_TRUE(same(mean, ((e[0] + e[1]) + (e[2] + e[3])) / len));
      if (len % 2) continue;
      // The same doubles as len / 2 complex elements.
      const int pairs = len / 2;
      Mox64fc pair = {}, meanPair = {};
      const auto* complex = reinterpret_cast<const Mox64fc*>(src.data());
      ASSERT_EQ(moxsSum_64fc(complex, pairs, &pair), moxStatusOk);
      ASSERT_EQ(moxsMean_64fc(complex, pairs, &meanPair), moxStatusOk);
      EXPECT_TRUE(same(pair.re, e[0] + e[2]));
      EXPECT_TRUE(same(pair.im, e[1] + e[3]));
      const double reciprocal = 1.0 / pairs;
      EXPECT_TRUE(same(meanPair.re, (e[0] + e[2]) * reciprocal));
      EXPECT_TRUE(same(meanPair.im, (e[1] + e[3]) * reciprocal));
      // Floats as complex elements, widened part by part.
      const Guarded<Mox32f> parts(floats.data(), len, placement);
      const auto w = models::pairedDoubles(floats.data(), len);
      Mox32fc floatPair = {};
      ASSERT_EQ(moxsSum_32fc(reinterpret_cast<const Mox32fc*>(parts.data()), len / 2, &floatPair,
                             moxHintNone),
                moxStatusOk);
      EXPECT_EQ(models::bits(floatPair.re), models::bits(Mox32f(w[0] + w[2])));
      EXPECT_EQ(models::bits(floatPair.im), models::bits(Mox32f(w[1] + w[3])));
    }
  }
}

TEST(Sum, OnlyTheFastHintAddsInSinglePrecision) {
  // 2^24 + 1 + 1 ...: single precision loses the ones that double keeps.
  std::vector<Mox32f> x(64, 1.0f);
  x[0] = 0x1p24f;
  Mox32f accurate = 0, fast = 0, other = 0;
  moxsSum_32f(x.data(), 64, &accurate, moxHintNone);
  moxsSum_32f(x.data(), 64, &other, MoxHint(7));
  moxsSum_32f(x.data(), 64, &fast, moxHintFast);
  EXPECT_EQ(accurate, 0x1p24f + 63);
  EXPECT_EQ(other, accurate);
  EXPECT_LT(fast, accurate);
  // Floats that do not lie at a multiple of 4 bytes are added in double whatever the hint.
  Guarded<char> bytes(64 * sizeof(Mox32f) + 1, {Placement::AtStart, 0});
  std::memcpy(bytes.data() + 1, x.data(), 64 * sizeof(Mox32f));
  const Mox32f* shifted = reinterpret_cast<const Mox32f*>(bytes.data() + 1);
  moxsSum_32f(shifted, 64, &fast, moxHintFast);
  EXPECT_EQ(fast, accurate);
}

TEST(Mean, ComplexDoubleMeanMultipliesByTheReciprocal) {
  const auto x = randomSignal<Mox64fc>(3, 5);
  Mox64fc sum = {}, mean = {};
  ASSERT_EQ(moxsSum_64fc(x.data(), 3, &sum), moxStatusOk);
  ASSERT_EQ(moxsMean_64fc(x.data(), 3, &mean), moxStatusOk);
  EXPECT_EQ(mean.re, sum.re * (1.0 / 3));
  EXPECT_EQ(mean.im, sum.im * (1.0 / 3));
  Mox64f mean64 = 0, sum64 = 0;
  const std::vector<Mox64f> y = {0.1, 0.7, 0.3};
  moxsMean_64f(y.data(), 3, &mean64);
  moxsSum_64f(y.data(), 3, &sum64);
  EXPECT_EQ(mean64, sum64 / 3);
}

TEST(Sum, BadArgumentsWriteNothing) {
  const Mox16s x = 1;
  Mox32s sum = 7;
  Mox64fc sumc = {7, 7};
  EXPECT_EQ(moxsSum_16s32s_Sfs(nullptr, 1, &sum, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsSum_16s32s_Sfs(&x, 1, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsSum_16s32s_Sfs(&x, 0, &sum, 0), moxStatusBadLength);
  EXPECT_EQ(moxsMean_64fc(nullptr, 0, &sumc), moxStatusNullPointer);
  EXPECT_EQ(moxsMean_64fc(reinterpret_cast<const Mox64fc*>(&x), -5, &sumc), moxStatusBadLength);
  EXPECT_EQ(sum, 7);
  EXPECT_EQ(sumc.re, 7);
}

}  // namespace
}  // namespace mox::test
