#include <cmath>

#include "mox/stats.h"
#include "stats/reduction.h"
#include "support/compare.h"

namespace mox::test {
namespace {

// The three norms of the elements, or of the differences, from long double arithmetic.
struct Norms {
  long double inf = 0, l1 = 0, l2 = 0;
};

template <class T>
Norms exactNorms(const T* a, const T* b, size_t len) {
  Norms norms;
  for (size_t i = 0; i < len; ++i) {
    long double magnitude;
    if constexpr (isComplex<T>) {
      const long double re = b ? PartOf<T>(a[i].re - b[i].re) : a[i].re;
      const long double im = b ? PartOf<T>(a[i].im - b[i].im) : a[i].im;
      magnitude = std::sqrt(re * re + im * im);
    } else if constexpr (isFloat<T>) {
      magnitude = std::fabs(b ? static_cast<long double>(T(a[i] - b[i])) : a[i]);
    } else {
      magnitude = std::fabs(static_cast<long double>(a[i]) - (b ? b[i] : 0));
    }
    norms.inf = std::max(norms.inf, magnitude);
    norms.l1 += magnitude;
    norms.l2 += magnitude * magnitude;
  }
  norms.l2 = std::sqrt(norms.l2);
  return norms;
}

// The L1 and L2 forms give doubles; the Inf forms the type Result.
template <class T, class Result>
void expectFloatNorms(auto inf, auto l1, auto l2, auto infDiff, auto l1Diff, auto l2Diff,
                      double epsilon) {
  forEachPlacement(
      [&](const Guarded<T>& x, const Guarded<T>& y) {
        const int len = x.size();
        const Norms plain = exactNorms<T>(x, nullptr, len), diff = exactNorms<T>(x, y, len);
        Result infinity = -1;
        Mox64f norm = -1;
        ASSERT_EQ(inf(x, len, &infinity), moxStatusOk);
        EXPECT_NEAR(infinity, plain.inf, epsilon * plain.inf);
        ASSERT_EQ(l1(x, len, &norm), moxStatusOk);
        EXPECT_NEAR(norm, plain.l1, epsilon * len * plain.l1);
        ASSERT_EQ(l2(x, len, &norm), moxStatusOk);
        EXPECT_NEAR(norm, plain.l2, epsilon * len * plain.l2);
        ASSERT_EQ(infDiff(x, y, len, &infinity), moxStatusOk);
        EXPECT_NEAR(infinity, diff.inf, epsilon * diff.inf);
        ASSERT_EQ(l1Diff(x, y, len, &norm), moxStatusOk);
        EXPECT_NEAR(norm, diff.l1, epsilon * len * diff.l1);
        ASSERT_EQ(l2Diff(x, y, len, &norm), moxStatusOk);
        EXPECT_NEAR(norm, diff.l2, epsilon * len * diff.l2);
      },
      randomSignal<T>(131, 1), randomSignal<T>(131, 2));
}

// The real forms, whose results have the element type, through forms of one signature.
template <class T, auto Inf, auto L1, auto L2, auto InfDiff, auto L1Diff, auto L2Diff>
void expectRealNorms(double epsilon) {
  expectFloatNorms<T, T>(
      Inf,
      [](const T* x, int len, Mox64f* norm) {
        T value = 0;
        const MoxStatus status = L1(x, len, &value);
        *norm = value;
        return status;
      },
      [](const T* x, int len, Mox64f* norm) {
        T value = 0;
        const MoxStatus status = L2(x, len, &value);
        *norm = value;
        return status;
      },
      InfDiff,
      [](const T* x, const T* y, int len, Mox64f* norm) {
        T value = 0;
        const MoxStatus status = L1Diff(x, y, len, &value);
        *norm = value;
        return status;
      },
      [](const T* x, const T* y, int len, Mox64f* norm) {
        T value = 0;
        const MoxStatus status = L2Diff(x, y, len, &value);
        *norm = value;
        return status;
      },
      epsilon);
}

TEST(Norm, FloatingPointNormsKeepTheirPrecision) {
  expectRealNorms<Mox32f, moxsNorm_Inf_32f, moxsNorm_L1_32f, moxsNorm_L2_32f, moxsNormDiff_Inf_32f,
                  moxsNormDiff_L1_32f, moxsNormDiff_L2_32f>(0x1p-22);
  expectRealNorms<Mox64f, moxsNorm_Inf_64f, moxsNorm_L1_64f, moxsNorm_L2_64f, moxsNormDiff_Inf_64f,
                  moxsNormDiff_L1_64f, moxsNormDiff_L2_64f>(0x1p-50);
  expectFloatNorms<Mox32fc, Mox32f>(moxsNorm_Inf_32fc32f, moxsNorm_L1_32fc64f, moxsNorm_L2_32fc64f,
                                    moxsNormDiff_Inf_32fc32f, moxsNormDiff_L1_32fc64f,
                                    moxsNormDiff_L2_32fc64f, 0x1p-22);
  expectFloatNorms<Mox64fc, Mox64f>(moxsNorm_Inf_64fc64f, moxsNorm_L1_64fc64f, moxsNorm_L2_64fc64f,
                                    moxsNormDiff_Inf_64fc64f, moxsNormDiff_L1_64fc64f,
                                    moxsNormDiff_L2_64fc64f, 0x1p-50);
}

TEST(Norm, SmallAndHugeComplexMagnitudesAreExactRoots) {
  const std::vector<Mox32fc> tiny = {{1e-20f, 0}, {0, 3e-21f}, {4e-21f, 0}, {0, 1e-20f}, {0, 0}};
  const std::vector<Mox32fc> z = {{3, 4}, {3, 4}, {3, 4}, {0, 0}};
  Mox64f norm = 0;
  ASSERT_EQ(moxsNorm_L1_32fc64f(tiny.data(), 5, &norm), moxStatusOk);
  EXPECT_NEAR(norm, 2.7e-20, 1e-25);  // the squares are subnormal
  ASSERT_EQ(moxsNormDiff_L1_32fc64f(tiny.data(), z.data(), 4, &norm), moxStatusOk);
  EXPECT_NEAR(norm, 15, 1e-5);
  ASSERT_EQ(moxsNorm_L1_32fc64f(z.data(), 4, &norm), moxStatusOk);
  EXPECT_EQ(norm, 15);
  const Mox64fc big = {3e200, 4e200};
  ASSERT_EQ(moxsNorm_L1_64fc64f(&big, 1, &norm), moxStatusOk);
  EXPECT_TRUE(std::isinf(norm));  // the squares overflow, as double arithmetic says
  const Mox32fc w[] = {{3, 4}, {1, 0}};
  Mox32f inf = 0;
  ASSERT_EQ(moxsNorm_Inf_32fc32f(w, 2, &inf), moxStatusOk);
  EXPECT_EQ(inf, 5);
}

// The exact 16-bit norms and their truncating scale factors.
TEST(Norm, SixteenBitNormsAreExactAndTruncated) {
  const auto a = randomSignal<Mox16s>(70000, 3), b = randomSignal<Mox16s>(70000, 4);
  for (const int len : {1, 9, 131, 65536, 65537, 70000}) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    const Norms plain = exactNorms<Mox16s>(a.data(), nullptr, len);
    const Norms diff = exactNorms<Mox16s>(a.data(), b.data(), len);
    long double squares = 0, diffSquares = 0;
    for (int i = 0; i < len; ++i) {
      const long double x = a[i], d = x - b[i];
      squares += x * x;
      diffSquares += d * d;
    }
    for (const int s : {-70, -40, -31, -16, -1, 0, 1, 3, 16, 31, 40, 64, 1000}) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s);
      const auto truncated = [s](long double v, long double largest) {
        return std::min(std::trunc(std::ldexp(v, -s)), largest);
      };
      Mox32s n32 = -1;
      Mox64s n64 = -1;
      ASSERT_EQ(moxsNorm_Inf_16s32s_Sfs(a.data(), len, &n32, s), moxStatusOk);
      EXPECT_EQ(n32, truncated(plain.inf, INT32_MAX));
      ASSERT_EQ(moxsNormDiff_Inf_16s32s_Sfs(a.data(), b.data(), len, &n32, s), moxStatusOk);
      EXPECT_EQ(n32, truncated(diff.inf, INT32_MAX));
      ASSERT_EQ(moxsNorm_L1_16s32s_Sfs(a.data(), len, &n32, s), moxStatusOk);
      EXPECT_EQ(n32, truncated(plain.l1, INT32_MAX));
      ASSERT_EQ(moxsNormDiff_L1_16s64s_Sfs(a.data(), b.data(), len, &n64, s), moxStatusOk);
      EXPECT_EQ(n64, truncated(diff.l1, INT64_MAX));
      ASSERT_EQ(moxsNorm_L2Sqr_16s64s_Sfs(a.data(), len, &n64, s), moxStatusOk);
      EXPECT_EQ(n64, truncated(squares, INT64_MAX));
      ASSERT_EQ(moxsNormDiff_L2Sqr_16s64s_Sfs(a.data(), b.data(), len, &n64, s), moxStatusOk);
      EXPECT_EQ(n64, truncated(diffSquares, INT64_MAX));
      ASSERT_EQ(moxsNorm_L2_16s32s_Sfs(a.data(), len, &n32, s), moxStatusOk);
      EXPECT_EQ(n32, truncated(std::sqrt(double(squares)), INT32_MAX));
    }
    Mox32f f = 0;
    ASSERT_EQ(moxsNorm_L1_16s32f(a.data(), len, &f), moxStatusOk);
    EXPECT_EQ(f, static_cast<Mox32f>(plain.l1));
    ASSERT_EQ(moxsNormDiff_L2_16s32f(a.data(), b.data(), len, &f), moxStatusOk);
    EXPECT_EQ(f, static_cast<Mox32f>(std::sqrt(static_cast<double>(diffSquares))));
    ASSERT_EQ(moxsNormDiff_Inf_16s32f(a.data(), b.data(), len, &f), moxStatusOk);
    EXPECT_EQ(f, static_cast<Mox32f>(diff.inf));
  }
  const Mox16s low = -32768, high = 32767, three = 3;
  Mox32s n = 0;
  moxsNorm_Inf_16s32s_Sfs(&low, 1, &n, 0);
  EXPECT_EQ(n, 32768);
  moxsNorm_Inf_16s32s_Sfs(&three, 1, &n, 1);
  EXPECT_EQ(n, 1);
  Mox32f f = 0;
  moxsNormDiff_Inf_16s32f(&high, &low, 1, &f);
  EXPECT_EQ(f, 65535);
}

TEST(Norm, BadArgumentsWriteNothing) {
  const Mox32f x = 1;
  Mox32f norm = 7;
  EXPECT_EQ(moxsNorm_L2_32f(nullptr, 1, &norm), moxStatusNullPointer);
  EXPECT_EQ(moxsNormDiff_L2_32f(&x, nullptr, 1, &norm), moxStatusNullPointer);
  EXPECT_EQ(moxsNormDiff_L2_32f(&x, &x, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsNorm_Inf_32f(&x, 0, &norm), moxStatusBadLength);
  EXPECT_EQ(norm, 7);
}

}  // namespace
}  // namespace mox::test
