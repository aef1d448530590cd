#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "mox/convolution.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Each lag in long double, and the sum of the magnitudes of its products.
struct Reference {
  std::vector<long double> value, magnitude;
};

template <class T>
Reference referenceAutoCorr(const std::vector<T>& x, int dstLen) {
  const int len = static_cast<int>(x.size());
  Reference r{std::vector<long double>(dstLen, 0), std::vector<long double>(dstLen, 0)};
  for (int k = 0; k < std::min(len, dstLen); ++k)
    for (int j = 0; j + k < len; ++j) {
      const long double p = static_cast<long double>(x[j]) * x[j + k];
      r.value[k] += p;
      r.magnitude[k] += std::fabs(p);
    }
  return r;
}

// The grouping of the direct path, in the type's own precision: partial sums by j mod 4 (single)
// or mod 2 (double), paired by the parity of the lag.
template <class T>
std::vector<T> groupedAutoCorr(const std::vector<T>& x, int n) {
  constexpr int kParts = sizeof(T) == 4 ? 4 : 2;
  const int len = static_cast<int>(x.size());
  std::vector<T> r(n);
  for (int k = 0; k < n; ++k) {
    T s[kParts] = {};
    for (int j = 0; j + k < len; ++j) s[j % kParts] += x[j] * x[j + k];
    if constexpr (kParts == 4)
      r[k] = k % 2 == 0 ? (s[0] + s[1]) + (s[2] + s[3]) : (s[3] + s[0]) + (s[1] + s[2]);
    else
      r[k] = s[0] + s[1];
  }
  return r;
}

constexpr struct {
  int srcLen, dstLen;
} kShapes[] = {
    {1, 1},    {1, 5},     {5, 3},     {3, 5},     {17, 17},     {100, 40},
    {40, 100}, {855, 855}, {856, 856}, {856, 855}, {1000, 2000}, {2000, 900},
};

template <class T>
void checkAutoCorr(MoxStatus(MOX_CALL* run)(const T*, int, T*, int), int norm) {
  for (const auto& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.srcLen << " -> " << c.dstLen);
    const auto x = randomSignal<T>(c.srcLen, c.srcLen + 7);
    const Guarded<T> src(x);
    Guarded<T> dst(c.dstLen);
    ASSERT_EQ(run(src, c.srcLen, dst, c.dstLen), moxStatusOk);
    const auto ref = referenceAutoCorr(x, c.dstLen);
    const int n = std::min(c.srcLen, c.dstLen);
    const bool fft = n >= 856;
    if (!fft && norm == 0) {
      auto head = dst.values();
      head.resize(n);
      EXPECT_EQ(head, groupedAutoCorr(x, n));
    }
    const long double eps = std::numeric_limits<T>::epsilon();
    for (int k = 0; k < c.dstLen; ++k) {
      if (k >= n) {
        EXPECT_EQ(dst[k], T(0)) << k;
        EXPECT_FALSE(std::signbit(dst[k])) << k;
        continue;
      }
      const long double divisor = norm == 1 ? c.srcLen : norm == 2 ? c.srcLen - k : 1;
      const long double bound =
          fft ? 64 * eps * ref.magnitude[0] : (c.srcLen - k + 2) * eps * ref.magnitude[k];
      // The NormA factor is a single-precision quotient for both types.
      const long double factorError = norm == 1 ? std::ldexp(1.0L, -24) : eps;
      EXPECT_NEAR(static_cast<long double>(dst[k]), ref.value[k] / divisor,
                  (bound + factorError * std::fabs(ref.value[k])) / divisor)
          << k;
    }
  }
}

TEST(AutoCorr, MatchesLongDoubleSumsOnBothPaths) {
  checkAutoCorr<Mox32f>(moxsAutoCorr_32f, 0);
  checkAutoCorr<Mox64f>(moxsAutoCorr_64f, 0);
  checkAutoCorr<Mox32f>(moxsAutoCorr_NormA_32f, 1);
  checkAutoCorr<Mox64f>(moxsAutoCorr_NormA_64f, 1);
  checkAutoCorr<Mox32f>(moxsAutoCorr_NormB_32f, 2);
  checkAutoCorr<Mox64f>(moxsAutoCorr_NormB_64f, 2);
}

// Four partial sums: (1 + 2^-24) + (2^-24 + 2^-24), where a sum in sequence would give 1.
TEST(AutoCorr, SingleLagKeepsItsPartialSums) {
  const float t = std::ldexp(1.0f, -12);
  const Guarded<Mox32f> src(std::vector<Mox32f>{1, t, t, t});
  Guarded<Mox32f> dst(1);
  ASSERT_EQ(moxsAutoCorr_32f(src, 4, dst, 1), moxStatusOk);
  EXPECT_EQ(dst[0], 1 + std::ldexp(1.0f, -23));
}

// The NormA factor of the double-precision form is the single-precision 1/srcLen; NormB divides
// the last lag of srcLen = dstLen by 1.
TEST(AutoCorr, NormalisationFactors) {
  const Guarded<Mox64f> src(std::vector<Mox64f>{1, 0, 0});
  Guarded<Mox64f> dst(4);
  ASSERT_EQ(moxsAutoCorr_NormA_64f(src, 3, dst, 4), moxStatusOk);
  EXPECT_EQ(dst.values(), (std::vector<Mox64f>{0.3333333432674408, 0, 0, 0}));
  const Guarded<Mox64f> ramp(std::vector<Mox64f>{2, 3, 5});
  Guarded<Mox64f> b(3);
  ASSERT_EQ(moxsAutoCorr_NormB_64f(ramp, 3, b, 3), moxStatusOk);
  EXPECT_EQ(b.values(), (std::vector<Mox64f>{38.0 / 3, 21.0 / 2, 10}));
}

template <class T>
void checkBadInput(MoxStatus(MOX_CALL* run)(const T*, int, T*, int)) {
  const Guarded<T> src(randomSignal<T>(8, 3));
  Guarded<T> dst(4);
  EXPECT_EQ(run(nullptr, 8, dst, 4), moxStatusNullPointer);
  EXPECT_EQ(run(src, 8, nullptr, 4), moxStatusNullPointer);
  EXPECT_EQ(run(nullptr, 0, dst, 0), moxStatusNullPointer);
  EXPECT_EQ(run(src, 0, dst, 4), moxStatusBadLength);
  EXPECT_EQ(run(src, 8, dst, 0), moxStatusBadLength);
  EXPECT_EQ(run(src, -1, dst, 4), moxStatusBadLength);
  EXPECT_TRUE(dst.untouched());
  // 2 srcLen is formed in 64 bits: orders beyond the record's limit are refused before anything
  // is read or written.
  Guarded<T> wide(856);
  for (const int len : {(1 << 28) + 1, 1 << 30, INT_MAX})
    EXPECT_EQ(run(src, len, wide, 856), moxStatusBadFFTOrder) << len;
  EXPECT_TRUE(wide.untouched());
}

TEST(AutoCorr, BadInputWritesNothing) {
  for (const auto run : {moxsAutoCorr_32f, moxsAutoCorr_NormA_32f, moxsAutoCorr_NormB_32f})
    checkBadInput<Mox32f>(run);
  for (const auto run : {moxsAutoCorr_64f, moxsAutoCorr_NormA_64f, moxsAutoCorr_NormB_64f})
    checkBadInput<Mox64f>(run);
}

// Every failed allocation gives moxStatusAllocFailed with pDst untouched (a NormB form then holds
// the plain lags), or, for the transform's work block, which is optional, the full result; none
// leaks.
template <class T>
void checkAllocations(MoxStatus(MOX_CALL* run)(const T*, int, T*, int),
                      MoxStatus(MOX_CALL* plain)(const T*, int, T*, int), bool normB) {
  const auto x = randomSignal<T>(900, 5);
  const Guarded<T> src(x);
  Guarded<T> expected(1000), plainLags(1000);
  ASSERT_EQ(run(src, 900, expected, 1000), moxStatusOk);
  ASSERT_EQ(plain(src, 900, plainLags, 1000), moxStatusOk);
  for (int failing = 0;; ++failing) {
    SCOPED_TRACE(failing);
    Guarded<T> dst(1000);
    MoxStatus status;
    int attempts;
    {
      const AllocationWatch watch(failing);
      status = run(src, 900, dst, 1000);
      attempts = watch.attempts();
      EXPECT_EQ(watch.liveBlocks(), 0);
    }
    if (failing >= attempts) {
      EXPECT_EQ(status, moxStatusOk);
      break;
    }
    if (status == moxStatusOk) {
      EXPECT_EQ(dst.values(), expected.values());
    } else {
      EXPECT_EQ(status, moxStatusAllocFailed);
      if (normB && !dst.untouched())
        EXPECT_EQ(dst.values(), plainLags.values());
      else
        EXPECT_TRUE(dst.untouched());
    }
  }
}

TEST(AutoCorr, AllocationFailuresLeaveNothing) {
  checkAllocations<Mox32f>(moxsAutoCorr_32f, moxsAutoCorr_32f, false);
  checkAllocations<Mox64f>(moxsAutoCorr_NormA_64f, moxsAutoCorr_64f, false);
  checkAllocations<Mox32f>(moxsAutoCorr_NormB_32f, moxsAutoCorr_32f, true);
  checkAllocations<Mox64f>(moxsAutoCorr_NormB_64f, moxsAutoCorr_64f, true);
}

}  // namespace
}  // namespace mox::test
