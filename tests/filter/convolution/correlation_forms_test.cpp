// The complex and 16-bit autocorrelations, the caller-buffer correlations and their size queries.
#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <functional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <immintrin.h>

#include "mox/convolution.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using Exact = std::complex<long double>;

// Every allocation failing in turn: moxStatusAllocFailed, or success where the block was the
// transforms' optional work memory; nothing leaks.
void expectFailuresContained(const std::function<MoxStatus()>& run) {
  // Each round refuses one allocation, the first, then the second and so on, until the index
  // reaches the number that the call makes. That last round ran without a refusal and must
  // succeed, which also ends the loop.
  for (int failing = 0;; ++failing) {
    MoxStatus status;
    int attempts;
    {
      // The watch covers only this block, so its counts are read before it goes out of scope.
      const AllocationWatch watch(failing);
      status = run();
      attempts = watch.attempts();
      EXPECT_EQ(watch.liveBlocks(), 0) << failing;
    }
    if (failing >= attempts) {
      EXPECT_EQ(status, moxStatusOk);
      return;
    }
    // Both results are allowed while an allocation was refused, because a call that can do without
    // the block still succeeds.
    EXPECT_TRUE(status == moxStatusOk || status == moxStatusAllocFailed) << failing;
  }
}

// Widens a sample to a complex long double, with a zero imaginary part for real types. One set of
// complex references can then serve real and complex data alike.
template <class T>
Exact exact(const T& v) {
  if constexpr (std::is_arithmetic_v<T>)
    return {static_cast<long double>(v), 0};
  else
    return {static_cast<long double>(v.re), static_cast<long double>(v.im)};
}

template <class T>
Exact valueOf(const T& v) {
  return exact(v);
}

// r[k] = sum of x[j + k] * conj(x[j]), and the magnitude of its terms.
template <class T>
void referenceAuto(const std::vector<T>& x, int dstLen, std::vector<Exact>& r,
                   std::vector<long double>& magnitude) {
  // For the samples 1 and 2 the lags are r[0] = 1 + 4 = 5 and r[1] = 2 * 1 = 2. Lags from len
  // onwards have no terms and keep the zeros assigned here.
  const int len = static_cast<int>(x.size());
  r.assign(dstLen, 0);
  magnitude.assign(dstLen, 0);
  for (int k = 0; k < std::min(len, dstLen); ++k)
    for (int j = 0; j + k < len; ++j) {
      const Exact p = exact(x[j + k]) * std::conj(exact(x[j]));
      r[k] += p;
      magnitude[k] += std::abs(p);
    }
}

// What a normalisation does to lag k of srcLen samples.
long double normalised(long double v, int norm, int k, int srcLen, bool singleFactor) {
  // A factor rounded to single precision differs from 1 / srcLen by far more than the double
  // tolerance: for 3 samples it is 0.33333334 and not 0.33333333. The model must therefore know
  // which factor the call uses.
  if (norm == moxNormA)
    return v * (singleFactor ? static_cast<long double>(1.0f / static_cast<float>(srcLen))
                             : 1.0L / srcLen);
  // Lag k has srcLen - k terms, so the caller must keep k below srcLen, as expectAutoCorr does by
  // handling later lags first.
  if (norm == moxNormB) return v / (srcLen - k);
  return v;
}

// Compares the lags in y with the exact ones after normalisation. singleFactor matters for
// moxNormA only.
template <class T>
void expectAutoCorr(const std::vector<T>& x, const Guarded<T>& y, int norm, bool singleFactor,
                    long double epsilon) {
  const int dstLen = static_cast<int>(y.size()), len = static_cast<int>(x.size());
  std::vector<Exact> r;
  std::vector<long double> magnitude;
  referenceAuto(x, dstLen, r, magnitude);
  // The largest sum of magnitudes stands for the error that a transform carries into every lag,
  // however small. It needs at least one lag.
  const long double scale = *std::max_element(magnitude.begin(), magnitude.end());
  for (int k = 0; k < dstLen; ++k) {
    const Exact got = valueOf(y[k]);
    if (k >= len) {
      ASSERT_TRUE(got == Exact(0)) << k;  // exact zeros, never normalised
      continue;
    }
    // The tolerance adds the lag's own magnitude, growing with the logarithm of the length, to the
    // largest one. It is normalised like the value, since dividing a lag divides its error too.
    const long double tolerance =
        normalised(epsilon * (magnitude[k] * std::log2(len + 1.0L) + scale), norm, k, len, false);
    // Both parts are compared for real types as well, where the imaginary parts are zero on both
    // sides.
    ASSERT_NEAR(got.real(), normalised(r[k].real(), norm, k, len, singleFactor), tolerance) << k;
    ASSERT_NEAR(got.imag(), normalised(r[k].imag(), norm, k, len, singleFactor), tolerance) << k;
  }
}

// 1 -> 5, 3 -> 5 and 367 -> 400 ask for more lags than there are samples and so reach the zero
// tail. Neighbours such as 151 and 152 come close to a change of path from both sides.
constexpr struct {
  int srcLen, dstLen;
} kShapes[] = {{1, 1},     {1, 5},     {3, 5},     {17, 17},   {100, 40},  {151, 151},
               {152, 152}, {367, 400}, {368, 368}, {900, 856}, {1000, 300}};

// Gives the typed tests the functions, type code and tolerance of one element type. There is no
// general definition, so a type added to the test lists without its own specialisation does not
// compile.
template <class T>
struct Forms;
template <>
struct Forms<Mox32fc> {
  static constexpr auto plain = moxsAutoCorr_32fc;
  static constexpr auto a = moxsAutoCorr_NormA_32fc;
  static constexpr auto b = moxsAutoCorr_NormB_32fc;
  static constexpr auto buffered = moxsAutoCorrNorm_32fc;
  static constexpr MoxDataType kType = moxData32fc;
  // A little above the machine epsilon of float, 1.2e-7. The double value below stands in the same
  // relation to 2.2e-16.
  static constexpr long double kEpsilon = 2e-7L;
};
template <>
struct Forms<Mox64fc> {
  static constexpr auto plain = moxsAutoCorr_64fc;
  static constexpr auto a = moxsAutoCorr_NormA_64fc;
  static constexpr auto b = moxsAutoCorr_NormB_64fc;
  static constexpr auto buffered = moxsAutoCorrNorm_64fc;
  static constexpr MoxDataType kType = moxData64fc;
  static constexpr long double kEpsilon = 4e-16L;
};
// The real types name only the buffered form, because the tests that use the other members run on
// complex types alone.
template <>
struct Forms<Mox32f> {
  static constexpr auto buffered = moxsAutoCorrNorm_32f;
  static constexpr MoxDataType kType = moxData32f;
  static constexpr long double kEpsilon = 2e-7L;
};
template <>
struct Forms<Mox64f> {
  static constexpr auto buffered = moxsAutoCorrNorm_64f;
  static constexpr MoxDataType kType = moxData64f;
  static constexpr long double kEpsilon = 4e-16L;
};

template <class T>
class ComplexAutoCorr : public testing::Test {};
using ComplexTypes = testing::Types<Mox32fc, Mox64fc>;
TYPED_TEST_SUITE(ComplexAutoCorr, ComplexTypes);

// The older forms on both paths (the thresholds lie among the shapes), with the zeros beyond
// srcLen and the single-precision NormA factor.
TYPED_TEST(ComplexAutoCorr, MatchesTheExactLags) {
  using T = TypeParam;
  using F = Forms<T>;
  for (const auto& shape : kShapes) {
    SCOPED_TRACE(testing::Message() << shape.srcLen << " -> " << shape.dstLen);
    const auto x = randomSignal<T>(shape.srcLen, 3);
    const Guarded<T> src(x);
    // Three separate outputs, so that no form can pass on values left by another.
    Guarded<T> plain(shape.dstLen), a(shape.dstLen), b(shape.dstLen);
    ASSERT_EQ(F::plain(src, shape.srcLen, plain, shape.dstLen), moxStatusOk);
    ASSERT_EQ(F::a(src, shape.srcLen, a, shape.dstLen), moxStatusOk);
    ASSERT_EQ(F::b(src, shape.srcLen, b, shape.dstLen), moxStatusOk);
    expectAutoCorr(x, plain, moxNormNone, true, F::kEpsilon);
    // The factor is the single-precision one for 64fc too in this form, unlike in the buffered
    // form of the same type.
    expectAutoCorr(x, a, moxNormA, true, F::kEpsilon);
    expectAutoCorr(x, b, moxNormB, true, F::kEpsilon);
    // Lag 0 sums x[j] * conj(x[j]), whose imaginary parts cancel exactly in direct sums.
    // Transforms leave rounding noise there, so only short inputs are held to it.
    if (shape.srcLen < 100) {
      EXPECT_EQ(plain[0].im, 0) << "lag 0 of the direct path is real";
    }
  }
  const Guarded<T> src(randomSignal<T>(4, 1));
  Guarded<T> y(4);
  EXPECT_EQ(F::plain(nullptr, 4, y, 4), moxStatusNullPointer);
  EXPECT_EQ(F::a(src, 0, y, 4), moxStatusBadLength);
  EXPECT_EQ(F::b(src, 4, y, -1), moxStatusBadLength);
  EXPECT_TRUE(y.untouched());
  Guarded<T> wide(400);
  // src holds 4 samples while the call claims 2^28 + 1, so the order must be refused before any of
  // them is read.
  EXPECT_EQ(F::plain(src, (1 << 28) + 1, wide, 400), moxStatusBadFFTOrder);
  EXPECT_TRUE(wide.untouched());
  const Guarded<T> longer(randomSignal<T>(400, 2));
  // 400 samples and 400 lags are used here, since a call that allocates nothing would end the loop
  // in its first round.
  expectFailuresContained([&] { return F::b(longer, 400, wide, 400); });
}

template <class T>
class BufferedAutoCorr : public testing::Test {};
using AllTypes = testing::Types<Mox32f, Mox32fc, Mox64f, Mox64fc>;
TYPED_TEST_SUITE(BufferedAutoCorr, AllTypes);

// Every path and normalisation in a buffer of exactly the reported size, at two alignments.
TYPED_TEST(BufferedAutoCorr, WorksInTheReportedBuffer) {
  using T = TypeParam;
  using F = Forms<T>;
  // Only the buffered 64fc form multiplies by a double-precision 1 / srcLen. The other three types
  // use the single-precision factor.
  constexpr bool kDoubleFactor = std::is_same_v<T, Mox64fc>;
  for (const auto& shape : kShapes)
    for (const int alg : {moxAlgAuto, moxAlgDirect, moxAlgFFT})
      for (const int norm : {moxNormNone, moxNormA, moxNormB}) {
        SCOPED_TRACE(testing::Message() << shape.srcLen << " -> " << shape.dstLen << ", alg " << alg
                                        << ", norm " << norm);
        const auto x = randomSignal<T>(shape.srcLen, 4);
        const Guarded<T> src(x);
        int size = -1;
        // The extra bit 0x10000 goes to the query only and must not change its answer: the buffer
        // of that size then serves the call without the bit.
        ASSERT_EQ(moxsAutoCorrNormGetBufferSize(shape.srcLen, shape.dstLen, F::kType,
                                                alg | norm | 0x10000, &size),
                  moxStatusOk);
        // The direct path asks for 64 bytes whatever the lengths and the normalisation.
        if (alg == moxAlgDirect) {
          EXPECT_EQ(size, 64);
        }
        // Buffer and output move together, once to the default place and once to the start of
        // their block with a gap of 4.
        for (const Placement at : {Placement{}, Placement{Placement::AtStart, 4}}) {
          Guarded<Mox8u> buffer(size, at);
          Guarded<T> y(shape.dstLen, at);
          ASSERT_EQ(F::buffered(src, shape.srcLen, y, shape.dstLen, alg | norm, buffer),
                    moxStatusOk);
          expectAutoCorr(x, y, norm, !kDoubleFactor, Forms<T>::kEpsilon);
        }
      }
}

TYPED_TEST(BufferedAutoCorr, ChecksInOrder) {
  using T = TypeParam;
  using F = Forms<T>;
  const auto x = randomSignal<T>(20, 5);
  const Guarded<T> src(x);
  Guarded<Mox8u> buffer(64);
  Guarded<T> y(20);
  // The buffer must not be null even for the direct path, and this is found before the lengths are
  // looked at.
  EXPECT_EQ(F::buffered(src, 20, y, 20, moxAlgDirect, nullptr), moxStatusNullPointer);
  EXPECT_EQ(F::buffered(src, 0, y, 20, moxAlgDirect, buffer), moxStatusBadLength);
  EXPECT_EQ(F::buffered(src, 20, y, 20, 3, buffer), moxStatusBadAlgType);
  EXPECT_TRUE(y.untouched());
  // A bad normalisation code is found after the plain lags are written.
  ASSERT_EQ(F::buffered(src, 20, y, 20, 0x300, buffer), moxStatusBadAlgType);
  expectAutoCorr(x, y, moxNormNone, true, F::kEpsilon);
  Guarded<T> untouched(900);
  // The call claims 2^29 samples where src holds 20, so the order has to be refused before the
  // data is read.
  EXPECT_EQ(F::buffered(src, 1 << 29, untouched, 900, moxAlgAuto, buffer), moxStatusBadFFTOrder);
  EXPECT_TRUE(untouched.untouched());

  // The query rejects the bad normalisation code at once, where the call above had already written
  // its lags. The value 7 shows which failures leave the result alone.
  int size = 7;
  EXPECT_EQ(moxsAutoCorrNormGetBufferSize(10, 10, F::kType, 0x300, &size), moxStatusBadAlgType);
  EXPECT_EQ(moxsAutoCorrNormGetBufferSize(10, 10, F::kType, 3, &size), moxStatusBadAlgType);
  EXPECT_EQ(moxsAutoCorrNormGetBufferSize(0, 10, F::kType, 0, &size), moxStatusBadLength);
  EXPECT_EQ(size, 7);
  EXPECT_EQ(moxsAutoCorrNormGetBufferSize(10, 10, F::kType, 0, nullptr), moxStatusNullPointer);
  // An unknown data type is found after the result has been set to 0, and so is an order that is
  // too large, below.
  EXPECT_EQ(moxsAutoCorrNormGetBufferSize(10, 10, static_cast<MoxDataType>(21), 0, &size),
            moxStatusBadDataType);
  EXPECT_EQ(size, 0);
  size = 7;
  EXPECT_EQ(moxsAutoCorrNormGetBufferSize(1 << 29, 900, F::kType, 0, &size), moxStatusBadFFTOrder);
  EXPECT_EQ(size, 0);
}

// The 32f and 64f factor of moxNormA is the single-precision 1/srcLen.
TEST(BufferedAutoCorr, NormAFactors) {
  // Lag 0 of 1, 0, 0 is exactly 1, so the normalised output is the factor itself.
  const Guarded<Mox64f> one(std::vector<Mox64f>{1, 0, 0});
  const Guarded<Mox64fc> oneC(std::vector<Mox64fc>{{1, 0}, {0, 0}, {0, 0}});
  Guarded<Mox8u> buffer(64);
  Guarded<Mox64f> y(1);
  Guarded<Mox64fc> yc(1);
  ASSERT_EQ(moxsAutoCorrNorm_64f(one, 3, y, 1, int{moxAlgDirect} | moxNormA, buffer), moxStatusOk);
  // This is 1.0f / 3.0f written as a double, too far from 1.0 / 3 to be taken for it.
  EXPECT_EQ(y[0], 0.3333333432674408);
  ASSERT_EQ(moxsAutoCorrNorm_64fc(oneC, 3, yc, 1, int{moxAlgDirect} | moxNormA, buffer),
            moxStatusOk);
  EXPECT_EQ(yc[0].re, 1.0 / 3);
  ASSERT_EQ(moxsAutoCorr_NormA_64fc(oneC, 3, yc, 1), moxStatusOk);
  // The older 64fc form gives the single-precision factor for the same data where the buffered
  // form gave the double one.
  EXPECT_EQ(yc[0].re, 0.3333333432674408);
}

// The processor's reciprocal estimate of d after one Newton step, r1 = (r0 + r0) - (r0 d) r0, each
// operation rounded.
Mox32f refinedReciprocalOf(Mox32f d) {
  // The estimate has only about 12 good bits and may differ between processors, so the test asks
  // the processor it runs on and stores no expected constants.
  const Mox32f r0 = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d)));
  // The product r0 * d comes before the second factor r0. Another order of these products can
  // round differently and change the last bit.
  const Mox32f twice = r0 + r0, product = r0 * d, correction = product * r0;
  return twice - correction;
}

// moxNormB of single-precision data: products with the refined reciprocal in the first blocks of
// 16 lags, wherever pDst lies, exact quotients after them.
TEST(BufferedAutoCorr, NormBBlocksStartAtTheFirstLag) {
  // 64 bytes are enough because every call in this test takes the direct path.
  Guarded<Mox8u> buffer(64);
  const int norm = int{moxAlgDirect} | moxNormB;
  // Divisors of many bits, for most of which the order of the Newton step shows in the last bit.
  for (const int len : {60, 104887}) {
    SCOPED_TRACE(len);
    const Guarded<Mox32f> src(randomSignal<Mox32f>(len, 7));
    const Guarded<Mox32fc> srcC(randomSignal<Mox32fc>(len, 8));
    // The lag at which the blocks begin must not depend on the destination's address, so several
    // gaps are tried with the same expectation.
    for (const size_t gap : {0, 4, 28, 1}) {
      SCOPED_TRACE(gap);
      const Placement at{Placement::AtStart, gap};
      Guarded<Mox32f> plain(40, at), divided(40, at);
      // The plain lags come from the same path and placement, so they are the very values that the
      // normalisation started from and the products can be compared exactly.
      ASSERT_EQ(moxsAutoCorrNorm_32f(src, len, plain, 40, moxAlgDirect, buffer), moxStatusOk);
      ASSERT_EQ(moxsAutoCorrNorm_32f(src, len, divided, 40, norm, buffer), moxStatusOk);
      for (int k = 0; k < 40; ++k) {
        const Mox32f d = static_cast<Mox32f>(len - k);
        // Of the 40 lags, 32 fill two blocks of 16 and use the reciprocal. The last 8 are true
        // divisions.
        if (k >= 32)
          EXPECT_EQ(divided[k], plain[k] / d) << k;
        else
          EXPECT_EQ(divided[k], plain[k] * refinedReciprocalOf(d)) << k;
      }
    }
    Guarded<Mox32fc> plain(20), divided(20);
    ASSERT_EQ(moxsAutoCorrNorm_32fc(srcC, len, plain, 20, moxAlgDirect, buffer), moxStatusOk);
    ASSERT_EQ(moxsAutoCorrNorm_32fc(srcC, len, divided, 20, norm, buffer), moxStatusOk);
    for (int k = 0; k < 20; ++k) {
      const Mox32f d = static_cast<Mox32f>(len - k);
      const Mox32f r1 = refinedReciprocalOf(d);
      // Complex data follows the same rule counted in complex lags: of 20, the first 16 use the
      // reciprocal and the last 4 are divided.
      if (k >= 16)
        EXPECT_TRUE(divided[k].re == plain[k].re / d && divided[k].im == plain[k].im / d) << k;
      else
        EXPECT_TRUE(divided[k].re == plain[k].re * r1 && divided[k].im == plain[k].im * r1) << k;
    }
  }
}

// 16-bit samples: the exact lags, scaled, rounded to even and saturated; the pair sums of the
// direct path hold 2^31.
TEST(AutoCorr16s, ScalesTheExactLags) {
  Random random(9);
  for (const auto& shape : kShapes)
    for (const int scaleFactor : {-1, 0, 3}) {
      SCOPED_TRACE(testing::Message()
                   << shape.srcLen << " -> " << shape.dstLen << ", sf " << scaleFactor);
      std::vector<Mox16s> x(shape.srcLen);
      // Samples from -64 to 64 have products of at most 4096. The longest input, 1000 samples,
      // gives at most 4096000, below 2^24, so a float holds each lag exactly.
      for (auto& v : x) v = static_cast<Mox16s>(static_cast<int>(random.below(129)) - 64);
      const Guarded<Mox16s> src(x);
      Guarded<Mox16s> plain(shape.dstLen), a(shape.dstLen), b(shape.dstLen);
      ASSERT_EQ(moxsAutoCorr_16s_Sfs(src, shape.srcLen, plain, shape.dstLen, scaleFactor),
                moxStatusOk);
      ASSERT_EQ(moxsAutoCorr_NormA_16s_Sfs(src, shape.srcLen, a, shape.dstLen, scaleFactor),
                moxStatusOk);
      ASSERT_EQ(moxsAutoCorr_NormB_16s_Sfs(src, shape.srcLen, b, shape.dstLen, scaleFactor),
                moxStatusOk);
      // Below 856 on the shorter side the sums are direct and must match exactly. From there on
      // the transforms are allowed a difference of one.
      const bool exact = std::min(shape.srcLen, shape.dstLen) < 856;  // sums below 2^24
      for (int k = 0; k < shape.dstLen; ++k) {
        // For lags from srcLen onwards the loop has no terms and the expected value is 0.
        int64_t sum = 0;
        for (int j = 0; j + k < shape.srcLen; ++j) sum += int64_t{x[j]} * x[j + k];
        // Scales first, then rounds, then saturates. A factor of -1 doubles the value and 3
        // divides it by 8.
        const auto expect = [&](double v) {
          return std::clamp(std::nearbyint(std::ldexp(v, -scaleFactor)), -32768.0, 32767.0);
        };
        const double tolerance = exact ? 0 : 1;
        ASSERT_NEAR(plain[k], expect(static_cast<double>(sum)), tolerance) << k;
        // At k = srcLen the divisor of the second normalisation would be zero, so the tail is
        // checked and left before the quotients are formed.
        if (k >= shape.srcLen) {
          ASSERT_TRUE(a[k] == 0 && b[k] == 0) << k;
          continue;
        }
        // The model works in single precision here, where the quotient is itself rounded. A value
        // near a half can then round to the other neighbour, hence one more unit of tolerance.
        const float fa = static_cast<float>(sum) * (1.0f / static_cast<float>(shape.srcLen));
        const float fb = static_cast<float>(sum) / static_cast<float>(shape.srcLen - k);
        ASSERT_NEAR(a[k], expect(fa), tolerance + 1) << k;
        ASSERT_NEAR(b[k], expect(fb), tolerance + 1) << k;
      }
    }
  // {1, 2}: lags 5 and 2, halved with ties to even.
  const Guarded<Mox16s> two(std::vector<Mox16s>{1, 2});
  Guarded<Mox16s> halves(2);
  ASSERT_EQ(moxsAutoCorr_16s_Sfs(two, 2, halves, 2, 1), moxStatusOk);
  // 5 / 2 = 2.5 goes to the even 2, and 2 / 2 = 1 is exact.
  EXPECT_EQ(halves.values(), (std::vector<Mox16s>{2, 1}));
  // Each product is 2^30, so already two of them reach 2^31, one more than a signed 32-bit integer
  // holds.
  const Guarded<Mox16s> loud(std::vector<Mox16s>(8, -32768));
  Guarded<Mox16s> y(8);
  // Lag k is (8 - k) * 2^30, and dividing by 2^27 leaves 8 * (8 - k): 64 for lag 0 and 8 for lag
  // 7.
  ASSERT_EQ(moxsAutoCorr_16s_Sfs(loud, 8, y, 8, 27), moxStatusOk);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(y[k], 8 * (8 - k)) << k;  // (8 - k) 2^30 exactly
  // Without scaling lag 0 is 2^33 and must saturate, not wrap.
  ASSERT_EQ(moxsAutoCorr_16s_Sfs(loud, 8, y, 8, 0), moxStatusOk);
  EXPECT_EQ(y[0], 32767);

  // Failures: the plain form zeroes its tail whatever happens, the others leave pDst alone.
  Guarded<Mox16s> tail(900);
  // The length check comes before the tail is cleared, so a bad length leaves even the tail as it
  // was.
  EXPECT_EQ(moxsAutoCorr_16s_Sfs(loud, 0, tail, 900, 0), moxStatusBadLength);
  EXPECT_TRUE(tail.untouched());
  // 860 samples are above the 856 at which the transforms, and with them the allocations, begin.
  // 900 lags leave 40 beyond the data.
  const Guarded<Mox16s> longer(std::vector<Mox16s>(860, 3));
  expectFailuresContained([&] {
    Guarded<Mox16s> out(900);
    const MoxStatus status = moxsAutoCorr_16s_Sfs(longer, 860, out, 900, 0);
    // These lags must be zero after a refused allocation as well as after success, so the check
    // does not look at the status.
    for (int k = 860; k < 900; ++k) EXPECT_EQ(out[k], 0);
    return status;
  });
  expectFailuresContained([&] {
    Guarded<Mox16s> out(900);
    const MoxStatus status = moxsAutoCorr_NormB_16s_Sfs(longer, 860, out, 900, 0);
    // The normalised form has to finish its fallible work before it writes, so a failure leaves
    // all 900 elements untouched.
    if (status != moxStatusOk) {
      EXPECT_TRUE(out.untouched());
    }
    return status;
  });
}

// ---- Cross-correlation ----

template <class T>
std::vector<Exact> referenceCross(const std::vector<T>& a, const std::vector<T>& b, int dstLen,
                                  int64_t lowLag, std::vector<long double>& magnitude) {
  // Output n is the lag lowLag + n, the sum of conj(a[m]) * b[m + lag]. With 3 and 5 samples and
  // lowLag = -3, output 0 has no terms and output 1 has the single term conj(a[2]) * b[0].
  std::vector<Exact> r(dstLen, 0);
  magnitude.assign(dstLen, 0);
  for (int n = 0; n < dstLen; ++n)
    for (int64_t m = 0; m < static_cast<int64_t>(a.size()); ++m) {
      // The index is formed in 64 bits, since m is, so a lowLag near the limits of int does not
      // overflow here.
      const int64_t j = m + lowLag + n;
      if (j < 0 || j >= static_cast<int64_t>(b.size())) continue;
      const Exact p = std::conj(exact(a[m])) * exact(b[j]);
      r[n] += p;
      magnitude[n] += std::abs(p);
    }
  return r;
}

// Pairs the older and the buffered cross-correlation of one type. As with Forms, a type without a
// specialisation does not compile.
template <class T>
struct Cross;
template <>
struct Cross<Mox32f> {
  static constexpr auto older = moxsCrossCorr_32f;
  static constexpr auto buffered = moxsCrossCorrNorm_32f;
  static constexpr MoxDataType kType = moxData32f;
  static constexpr long double kEpsilon = 3e-7L;
};
template <>
struct Cross<Mox32fc> {
  static constexpr auto older = moxsCrossCorr_32fc;
  static constexpr auto buffered = moxsCrossCorrNorm_32fc;
  static constexpr MoxDataType kType = moxData32fc;
  static constexpr long double kEpsilon = 3e-7L;
};
template <>
struct Cross<Mox64f> {
  static constexpr auto older = moxsCrossCorr_64f;
  static constexpr auto buffered = moxsCrossCorrNorm_64f;
  static constexpr MoxDataType kType = moxData64f;
  static constexpr long double kEpsilon = 6e-16L;
};
template <>
struct Cross<Mox64fc> {
  static constexpr auto older = moxsCrossCorr_64fc;
  static constexpr auto buffered = moxsCrossCorrNorm_64fc;
  static constexpr MoxDataType kType = moxData64fc;
  static constexpr long double kEpsilon = 6e-16L;
};

template <class T>
class CrossCorrForms : public testing::Test {};
// Uses the same four element types as the buffered autocorrelation tests.
TYPED_TEST_SUITE(CrossCorrForms, AllTypes);

// Lags from -(len1 - 1) to len2 - 1 have terms. 5 x 3 from -6 therefore starts with two empty lags
// before -4, 512 x 512 covers all 1023, and 3 x 5 from 50 lies wholly outside. The pairs of 700
// and 3000 put the shorter operand on either side.
constexpr struct {
  int len1, len2, dstLen, lowLag;
} kWindows[] = {
    {1, 1, 3, -1},           {3, 5, 9, -3},
    {5, 3, 9, -6},           {40, 300, 400, -60},
    {300, 40, 400, -320},    {255, 255, 255, 0},
    {256, 256, 256, 0},      {512, 512, 1023, -511},
    {700, 3000, 3699, -699}, {3000, 700, 3699, -2999},
    {700, 3000, 1500, 900},  {3000, 700, 2500, -2699},
    {3, 5, 4, 50},
};

// Both interfaces on every path, every normalisation, either operand the shorter; buffers of
// exactly the reported size.
TYPED_TEST(CrossCorrForms, MatchTheExactSums) {
  using T = TypeParam;
  using F = Cross<T>;
  for (const auto& c : kWindows) {
    const auto a = randomSignal<T>(c.len1, 12), b = randomSignal<T>(c.len2, 13);
    const Guarded<T> ga(a), gb(b);
    std::vector<long double> magnitude;
    // One reference serves both interfaces, all paths and all normalisations, with the divisor
    // applied when comparing.
    const auto r = referenceCross(a, b, c.dstLen, c.lowLag, magnitude);
    const long double scale = *std::max_element(magnitude.begin(), magnitude.end());
    // Checks one output array against the reference under the given normalisation. A lag without
    // terms must be exactly zero, since a transform's noise is not accepted there.
    const auto expectNear = [&](const Guarded<T>& y, int norm) {
      const int shorter = std::min(c.len1, c.len2);
      for (int n = 0; n < c.dstLen; ++n) {
        const Exact got = valueOf(y[n]);
        if (magnitude[n] == 0) {
          ASSERT_TRUE(got == Exact(0)) << n;
          continue;
        }
        // k counts lags from the first one that has a term, so k = 0 is lag -(len1 - 1).
        const int64_t k = int64_t{c.lowLag} + c.len1 - 1 + n;
        // The number of terms rises from 1, stays at the shorter length and falls back to 1. For 3
        // x 5 and k = 0 to 6 it is 1, 2, 3, 3, 3, 2, 1.
        const long double terms =
            std::min<int64_t>({k + 1, shorter, int64_t{c.len1} + c.len2 - 1 - k});
        // moxNormA divides by the shorter length at every lag, and moxNormB by the lag's own
        // number of terms.
        const long double divisor = norm == moxNormA ? shorter : norm == moxNormB ? terms : 1;
        const long double tolerance =
            F::kEpsilon * (magnitude[n] * std::log2(c.len1 + c.len2 + 1.0L) + scale) / divisor;
        ASSERT_NEAR(got.real(), r[n].real() / divisor, tolerance) << n;
        ASSERT_NEAR(got.imag(), r[n].imag() / divisor, tolerance) << n;
      }
    };
    SCOPED_TRACE(testing::Message()
                 << c.len1 << " x " << c.len2 << ", " << c.dstLen << " from " << c.lowLag);
    Guarded<T> y(c.dstLen);
    ASSERT_EQ(F::older(ga, c.len1, gb, c.len2, y, c.dstLen, c.lowLag), moxStatusOk);
    expectNear(y, moxNormNone);
    for (const int alg : {moxAlgAuto, moxAlgDirect, moxAlgFFT})
      for (const int norm : {moxNormNone, moxNormA, moxNormB}) {
        SCOPED_TRACE(testing::Message() << "alg " << alg << ", norm " << norm);
        int size = -1;
        ASSERT_EQ(moxsCrossCorrNormGetBufferSize(c.len1, c.len2, c.dstLen, c.lowLag, F::kType,
                                                 alg | norm, &size),
                  moxStatusOk);
        // The direct path needs no buffer and reports 0, not the 64 of the autocorrelation query.
        // The call below therefore passes a null pointer.
        if (alg == moxAlgDirect) {
          EXPECT_EQ(size, 0);
        }
        Guarded<Mox8u> buffer(size, {Placement::AtStart, 8});
        Guarded<T> z(c.dstLen);
        ASSERT_EQ(F::buffered(ga, c.len1, gb, c.len2, z, c.dstLen, c.lowLag, alg | norm,
                              size ? buffer.data() : nullptr),
                  moxStatusOk);
        expectNear(z, norm);
      }
  }
}

// The older forms take the direct path up to the threshold of the metric and the transform pair
// from the next value on, bit for bit as the buffered forms do when told so.
TYPED_TEST(CrossCorrForms, OlderFormsChangePathAtTheThreshold) {
  using T = TypeParam;
  using F = Cross<T>;
  // The first number of lags at which the older form of each type leaves the direct path, with
  // both operands of that same length.
  const int first = std::is_same_v<T, Mox32f> ? 384 : std::is_same_v<T, Mox32fc> ? 256 : 512;
  const Guarded<T> ga(randomSignal<T>(first, 14)), gb(randomSignal<T>(first, 15));
  for (const int lags : {first - 1, first}) {
    SCOPED_TRACE(lags);
    // The buffered form is told which path to take, so equal bits prove that the older form chose
    // it by itself.
    const int alg = lags < first ? moxAlgDirect : moxAlgFFT;
    int size = -1;
    ASSERT_EQ(moxsCrossCorrNormGetBufferSize(first, first, lags, 0, F::kType, alg, &size),
              moxStatusOk);
    Guarded<Mox8u> buffer(size);
    Guarded<T> y(lags), z(lags);
    ASSERT_EQ(F::older(ga, first, gb, first, y, lags, 0), moxStatusOk);
    ASSERT_EQ(F::buffered(ga, first, gb, first, z, lags, 0, alg, size ? buffer.data() : nullptr),
              moxStatusOk);
    // A tolerance would accept the other path too, which is why the comparison is exact.
    EXPECT_TRUE(sameValues(y, z.values()));
  }
}

// The normalisations act on the plain lags part by part: moxNormA multiplies by 1/min(N1, N2) in
// the precision of the type, moxNormB divides by the number of terms, except that the lags with
// min(N1, N2) terms take that reciprocal too.
TYPED_TEST(CrossCorrForms, NormalisationsScaleThePlainLags) {
  using T = TypeParam;
  using F = Cross<T>;
  using Part = PartOf<T>;
  // Complex values are handled as two parts and real ones as one, so the scaling below is written
  // once for both.
  constexpr int kParts = partCount<T>;
  for (const auto& c : kWindows) {
    SCOPED_TRACE(testing::Message()
                 << c.len1 << " x " << c.len2 << ", " << c.dstLen << " from " << c.lowLag);
    const Guarded<T> ga(randomSignal<T>(c.len1, 16)), gb(randomSignal<T>(c.len2, 17));
    Guarded<T> plain(c.dstLen), a(c.dstLen), b(c.dstLen);
    // All three runs force the direct path, so they start from the same plain lags and differ in
    // the normalisation only.
    const auto run = [&](Guarded<T>& y, int norm) {
      return F::buffered(ga, c.len1, gb, c.len2, y, c.dstLen, c.lowLag, moxAlgDirect | norm,
                         nullptr);
    };
    ASSERT_EQ(run(plain, moxNormNone), moxStatusOk);
    ASSERT_EQ(run(a, moxNormA), moxStatusOk);
    ASSERT_EQ(run(b, moxNormB), moxStatusOk);
    const int64_t shorter = std::min(c.len1, c.len2), longer = std::max(c.len1, c.len2);
    // Computed once in the type's own precision. Multiplying by it and dividing by the length can
    // differ in the last bit, so the model keeps to the operation that the code under test uses.
    const Part reciprocal = Part{1} / static_cast<Part>(shorter);
    std::vector<T> expectA(c.dstLen), expectB(c.dstLen);
    for (int n = 0; n < c.dstLen; ++n) {
      const int64_t k = int64_t{c.lowLag} + c.len1 - 1 + n;
      for (int p = 0; p < kParts; ++p) {
        const Part v = partsOf(&plain[n])[p];
        // Lags without terms stay zero and are not scaled. This also keeps k + 1 and the falling
        // count from reaching zero as divisors.
        const bool outside = k < 0 || k > int64_t{c.len1} + c.len2 - 2;
        partsOf(&expectA[n])[p] = outside ? v : v * reciprocal;
        // For 3 x 5, k = 0 and 1 are divided by 1 and 2, k = 2 to 4 are multiplied by 1/3, and k =
        // 5 and 6 are divided by 2 and 1.
        partsOf(&expectB[n])[p] = outside           ? v
                                  : k < shorter - 1 ? v / static_cast<Part>(k + 1)
                                  : k < longer      ? v * reciprocal
                                               : v / static_cast<Part>(c.len1 + c.len2 - 1 - k);
      }
    }
    EXPECT_TRUE(sameValues(a, expectA));
    EXPECT_TRUE(sameValues(b, expectB));
  }
}

TYPED_TEST(CrossCorrForms, ChecksInOrder) {
  using T = TypeParam;
  using F = Cross<T>;
  const auto a = randomSignal<T>(10, 1);
  const Guarded<T> ga(a);
  // The calls below break one rule at a time and pass a null buffer, which is not an error before
  // a path needs it.
  Guarded<T> y(4);
  EXPECT_EQ(F::older(ga, 10, nullptr, 10, y, 4, 0), moxStatusNullPointer);
  EXPECT_EQ(F::buffered(ga, 10, ga, 10, nullptr, 4, 0, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(F::buffered(ga, 10, ga, 0, y, 4, 0, 0, nullptr), moxStatusBadLength);
  EXPECT_EQ(F::buffered(ga, 10, ga, 10, y, 4, 0, 3, nullptr), moxStatusBadAlgType);
  EXPECT_TRUE(y.untouched());
  // Every lag outside the overlap: zeros and status 0, whatever the normalisation and buffer.
  for (const int lowLag : {INT_MIN, 10, INT_MAX}) {
    // 0x302 asks for a path that needs the buffer and carries a bad normalisation code, but with
    // no lag to compute neither is looked at. At INT_MAX the later lags exceed an int, and they
    // still have to count as outside.
    ASSERT_EQ(F::buffered(ga, 10, ga, 10, y, 4, lowLag, 0x302, nullptr), moxStatusOk);
    ASSERT_EQ(F::older(ga, 10, ga, 10, y, 4, lowLag), moxStatusOk);
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(valueOf(y[n]) == Exact(0)) << lowLag;
  }
  // The FFT path needs its buffer, after the zeros are written; a bad normalisation code is
  // reported after the lags.
  Guarded<T> z(12);
  // The window runs from lag -10 to 1 and the overlap begins at -9, so z[0] is one of the zeros
  // written before the missing buffer is noticed.
  ASSERT_EQ(F::buffered(ga, 10, ga, 10, z, 12, -10, moxAlgFFT, nullptr), moxStatusNullPointer);
  EXPECT_TRUE(valueOf(z[0]) == Exact(0));
  // The path is valid and the normalisation code is not, so the lags are in place when the status
  // is returned.
  ASSERT_EQ(F::buffered(ga, 10, ga, 10, z, 12, -10, int{moxAlgDirect} | 0x300, nullptr),
            moxStatusBadAlgType);
  std::vector<long double> magnitude;
  const auto r = referenceCross(a, a, 12, -10, magnitude);
  // z[10] is lag 0, the sum of the squared magnitudes of a.
  EXPECT_NEAR(valueOf(z[10]).real(), r[10].real(), 1e-5L * magnitude[10]);
  int size = 5;
  // The query refuses the same code before it writes, so size keeps its 5. The failures after it
  // set size to 0.
  EXPECT_EQ(moxsCrossCorrNormGetBufferSize(10, 10, 4, 0, F::kType, 0x300, &size),
            moxStatusBadAlgType);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(moxsCrossCorrNormGetBufferSize(10, 10, 4, 0, static_cast<MoxDataType>(15), 0, &size),
            moxStatusBadDataType);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(
      moxsCrossCorrNormGetBufferSize((1 << 28) + 1, (1 << 28) + 1, 600, 0, F::kType, 0, &size),
      moxStatusBadFFTOrder);
  Guarded<T> wide(600);
  // ga holds 10 elements and the lengths claim 2^28 + 1, so the order must be refused before the
  // operands are read or the output is cleared.
  EXPECT_EQ(F::older(ga, (1 << 28) + 1, ga, (1 << 28) + 1, wide, 600, 0), moxStatusBadFFTOrder);
  EXPECT_TRUE(wide.untouched());
}

// The worked sizes: 1000 x 100 convolutions aside, the thresholds of the metric.
TEST(CrossCorrNormGetBufferSize, FollowsTheMetric) {
  int size = -1;
  // 383 lags of 384 x 384 stay direct and need no buffer, and one lag more changes to the
  // transforms. Complex data changes at 256 already.
  ASSERT_EQ(moxsCrossCorrNormGetBufferSize(384, 384, 383, 0, moxData32f, 0, &size), moxStatusOk);
  EXPECT_EQ(size, 0);
  ASSERT_EQ(moxsCrossCorrNormGetBufferSize(384, 384, 384, 0, moxData32f, 0, &size), moxStatusOk);
  EXPECT_GT(size, 0);
  ASSERT_EQ(moxsCrossCorrNormGetBufferSize(256, 256, 255, 0, moxData32fc, 0, &size), moxStatusOk);
  EXPECT_EQ(size, 0);
  ASSERT_EQ(moxsCrossCorrNormGetBufferSize(256, 256, 256, 0, moxData32fc, 0, &size), moxStatusOk);
  EXPECT_GT(size, 0);
  // The overlap of 10 x 10 ends at lag 9 and this window starts at 40. The query still sizes the
  // requested path, although a call with these arguments would only write zeros.
  ASSERT_EQ(moxsCrossCorrNormGetBufferSize(10, 10, 4, 40, moxData64f, moxAlgFFT, &size),
            moxStatusOk);
  EXPECT_GT(size, 0);  // no lag inside the overlap, but the FFT is asked for
}

}  // namespace
}  // namespace mox::test
