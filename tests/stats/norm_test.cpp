/*
 * Checks the Inf, L1 and L2 norms of vectors and of differences of vectors in three ways. The
 * accuracy tests hold the floating-point forms to exactNorms within a tolerance. The grouping
 * tests compare them with scalar models that add in the same lanes and join them in the same
 * order, because rounding and the fate of NaNs depend on that. The 16-bit tests scale, truncate
 * and cap exact sums. Throughout the helpers a null second operand selects the plain norm and any
 * other the norm of the difference.
 */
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
      // The difference is rounded to the precision of the element before it is widened, so that
      // the reference includes the rounding of a subtraction done in that type. Only the steps
      // after it gain from long double.
      const long double re = b ? PartOf<T>(a[i].re - b[i].re) : a[i].re;
      const long double im = b ? PartOf<T>(a[i].im - b[i].im) : a[i].im;
      magnitude = std::sqrt(re * re + im * im);
    } else if constexpr (isFloat<T>) {
      magnitude = std::fabs(b ? static_cast<long double>(T(a[i] - b[i])) : a[i]);
    } else {
      // Integers are widened before the subtraction, so 32767 - (-32768) gives 65535 and does not
      // wrap.
      magnitude = std::fabs(static_cast<long double>(a[i]) - (b ? b[i] : 0));
    }
    norms.inf = std::max(norms.inf, magnitude);
    norms.l1 += magnitude;
    norms.l2 += magnitude * magnitude;
  }
  // Until here l2 holds the sum of the squares.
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
        // No norm is negative, so a result that stays at -1 fails the comparison.
        Result infinity = -1;
        Mox64f norm = -1;
        ASSERT_EQ(inf(x, len, &infinity), moxStatusOk);
        EXPECT_NEAR(infinity, plain.inf, epsilon * plain.inf);
        ASSERT_EQ(l1(x, len, &norm), moxStatusOk);
        // The tolerance of the L1 and L2 norms grows with len because each addition may round once
        // more. The Inf norm selects one magnitude and adds nothing up, so its bound has no such
        // factor.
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
        // L1 and the other functions are template arguments, so these lambdas can name them
        // without a capture. Each one widens the result to Mox64f, which is exact for float and
        // double, and passes the status on for expectFloatNorms to check.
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
  // The tolerances are small multiples of the machine epsilon: 2^-22 is twice that of float, 2^-50
  // four times that of double.
  expectRealNorms<Mox32f, moxsNorm_Inf_32f, moxsNorm_L1_32f, moxsNorm_L2_32f, moxsNormDiff_Inf_32f,
                  moxsNormDiff_L1_32f, moxsNormDiff_L2_32f>(0x1p-22);
  expectRealNorms<Mox64f, moxsNorm_Inf_64f, moxsNorm_L1_64f, moxsNorm_L2_64f, moxsNormDiff_Inf_64f,
                  moxsNormDiff_L1_64f, moxsNormDiff_L2_64f>(0x1p-50);
  // The L1 and L2 results are doubles here, yet the float tolerance applies, as the elements and
  // the lane sums of the models have single precision.
  expectFloatNorms<Mox32fc, Mox32f>(moxsNorm_Inf_32fc32f, moxsNorm_L1_32fc64f, moxsNorm_L2_32fc64f,
                                    moxsNormDiff_Inf_32fc32f, moxsNormDiff_L1_32fc64f,
                                    moxsNormDiff_L2_32fc64f, 0x1p-22);
  expectFloatNorms<Mox64fc, Mox64f>(moxsNorm_Inf_64fc64f, moxsNorm_L1_64fc64f, moxsNorm_L2_64fc64f,
                                    moxsNormDiff_Inf_64fc64f, moxsNormDiff_L1_64fc64f,
                                    moxsNormDiff_L2_64fc64f, 0x1p-50);
}

// ---- The groupings of the floating-point norms, written out element by element ----

template <class T>
T runningMax(T d, T s) {
  // Yields s whenever either operand is a NaN: (NaN, 1) gives 1 and (1, NaN) gives NaN. A lane
  // thus forgets a NaN at its next number, and swapping the operands would change the results.
  return d > s ? d : s;
}
template <class T>
T runningSum(T d, T s) {
  return d + s;
}

// Element n, or the difference of element n, in the element's precision.
template <class T>
T element(const T* a, const T* b, size_t n) {
  if constexpr (isComplex<T>)
    return b ? T{a[n].re - b[n].re, a[n].im - b[n].im} : a[n];
  else
    return b ? T(a[n] - b[n]) : a[n];
}

// A and B of 16 bytes take groups in turn, the rest goes into A as a group, a pair and a single
// element, the lanes they leave taking +0; L = A op B.
template <class T>
T realModel(const T* a, const T* b, size_t len, T (*f)(T), T (*op)(T, T)) {
  // The lanes in 16 bytes: 4 floats or 2 doubles.
  constexpr int k = 16 / sizeof(T);
  T lanesA[k] = {}, lanesB[k] = {};
  const auto group = [&](T* lanes, size_t at, int count) {
    // Lanes past count still go through op with +0. In a sum that changes no number, but in a
    // running maximum it turns a lane that holds a NaN into 0, so the step cannot be left out.
    for (int j = 0; j < k; ++j)
      lanes[j] = op(lanes[j], j < count ? f(element(a, b, at + j)) : T(0));
  };
  size_t i = 0;
  // For 15 floats, elements 0 to 3 go into A and 4 to 7 into B, then 8 to 11 into A, 12 and 13
  // into its lanes 0 and 1, and 14 into lane 0. Doubles have k = 2, so a pair is already a whole
  // group and the separate pair step is skipped.
  for (; len - i >= 2 * k; i += 2 * k) group(lanesA, i, k), group(lanesB, i + k, k);
  if (len - i >= k) group(lanesA, i, k), i += k;
  if (k == 4 && len - i >= 2) group(lanesA, i, 2), i += 2;
  if (i < len) group(lanesA, i, 1);
  T l[k];
  for (int j = 0; j < k; ++j) l[j] = op(lanesA[j], lanesB[j]);
  // The operand order counts as well as the grouping: runningMax returns its second operand when a
  // NaN is involved, so the odd lanes must come first for floats and lane 0 first for doubles.
  return k == 4 ? op(op(l[1], l[3]), op(l[0], l[2])) : op(l[0], l[1]);
}

template <class T>
T magnitude(T x) {
  return std::fabs(x);
}
template <class T>
T square(T x) {
  return x * x;
}

template <class T>
PartOf<T> squaredMagnitude(T z) {
  return z.re * z.re + z.im * z.im;
}

// 32fc: L[j] takes element 4g + j, the rest go into L[0] alone.
Mox32f complexInfModel(const Mox32fc* a, const Mox32fc* b, size_t len) {
  // The lanes hold squared magnitudes and one root is taken at the end. With len 7, elements 0 to
  // 3 fill the four lanes and 4 to 6 all go into lane 0.
  Mox32f l[4] = {};
  for (size_t n = 0; n < len; ++n)
    l[n < len - len % 4 ? n % 4 : 0] =
        runningMax(l[n < len - len % 4 ? n % 4 : 0], squaredMagnitude(element(a, b, n)));
  return std::sqrt(runningMax(runningMax(l[3], l[1]), runningMax(l[2], l[0])));
}

Mox64f joinedInDouble(const Mox32f* l) {
  // The lanes are summed in single precision and widened before they meet, so the joining
  // additions round in double only.
  return (Mox64f{l[1]} + Mox64f{l[3]}) + (Mox64f{l[0]} + Mox64f{l[2]});
}

// Unlike the Inf model, this one takes the root of each element, in single precision, before
// adding it to its lane. The tail goes into lane 0 in the same way.
Mox64f complexL1Model(const Mox32fc* a, const Mox32fc* b, size_t len) {
  Mox32f l[4] = {};
  for (size_t n = 0; n < len; ++n)
    l[n < len - len % 4 ? n % 4 : 0] += std::sqrt(squaredMagnitude(element(a, b, n)));
  return joinedInDouble(l);
}

// The norm: X and Y take the squared parts of elements 4g, 4g + 1 and of 4g + 2, 4g + 3; the rest
// adds re^2 to X[0] and im^2 to Y[0]. The difference: T takes those of 4g + 2 and 4g, and of
// 4g + 3 and 4g + 1, in one sum each, and the rest adds re^2 + im^2 into T[0].
Mox64f complexL2Model(const Mox32fc* a, const Mox32fc* b, size_t len) {
  Mox32f x[4] = {}, y[4] = {}, t[4] = {};
  const size_t whole = len - len % 4;
  for (size_t g = 0; g < whole; g += 4) {
    // Squares in memory order, re before im: sq[0] to sq[3] belong to elements g and g + 1, sq[4]
    // to sq[7] to g + 2 and g + 3.
    Mox32f sq[8];
    for (int j = 0; j < 4; ++j) {
      const Mox32fc z = element(a, b, g + j);
      sq[2 * j] = z.re * z.re;
      sq[2 * j + 1] = z.im * z.im;
    }
    for (int j = 0; j < 4; ++j) {
      x[j] += sq[j];
      y[j] += sq[j + 4];
      // The two squares are added to each other before they join the lane, which rounds
      // differently from X and Y kept apart. With 2^24 in the lane and two squares of 1, T reaches
      // 2^24 + 2, whereas X stays at 2^24, Y becomes 1 and their float sum rounds back to 2^24.
      t[j] += sq[j + 4] + sq[j];
    }
  }
  for (size_t n = whole; n < len; ++n) {
    const Mox32fc z = element(a, b, n);
    x[0] += z.re * z.re;
    y[0] += z.im * z.im;
    t[0] += squaredMagnitude(z);
  }
  // The plain norm discards the T gathered above and takes Y + X, still in single precision, so
  // that both cases end in the same join.
  if (!b)
    for (int j = 0; j < 4; ++j) t[j] = y[j] + x[j];
  return std::sqrt(joinedInDouble(t));
}

// 64fc: lane n mod 2, an odd last element into L[0] and +0 into L[1]; then L1 op L0.
Mox64f doubleComplexModel(const Mox64fc* a, const Mox64fc* b, size_t len, Mox64f (*f)(Mox64f),
                          Mox64f (*op)(Mox64f, Mox64f)) {
  // f is root for the Inf and L1 norms, which work on magnitudes. For L2 it is same, which keeps
  // the squares, and the caller takes the root of the total.
  Mox64f l[2] = {};
  for (size_t n = 0; n < len; ++n) l[n % 2] = op(l[n % 2], f(squaredMagnitude(element(a, b, n))));
  // The +0 matters for the maximum: if L[1] holds a NaN, runningMax(NaN, 0) makes it 0, and the
  // NaN does not reach the final join.
  if (len % 2) l[1] = op(l[1], 0);
  return op(l[1], l[0]);
}

Mox64f root(Mox64f x) { return std::sqrt(x); }
Mox64f same(Mox64f x) { return x; }

// Parts of every size and sign, with NaNs that the running maxima meet in chosen lanes.
template <class T>
std::vector<T> normSignal(uint64_t seed) {
  auto signal = cancellingSignal<T>(131, seed);
  // Index n * partCount - 1 is the last part of element n - 1, so the NaNs land in elements 5, 36,
  // 69 and 126. A sum that meets one stays NaN, while a running maximum may drop it again,
  // depending on what its lane takes afterwards.
  for (const int n : {6, 37, 70, 127}) partsOf(signal.data())[n * partCount<T> - 1] = NAN;
  return signal;
}

template <class T>
void expectRealGroupings(auto inf, auto l1, auto l2, auto infDiff, auto l1Diff, auto l2Diff) {
  forEachPlacement(
      [&](const Guarded<T>& x, const Guarded<T>& y) {
        const int len = x.size();
        // The first pass, with null, runs the plain norms and the second the differences; the
        // models take the same pointer and so follow the same choice.
        for (const T* other : {static_cast<const T*>(nullptr), static_cast<const T*>(y.data())}) {
          SCOPED_TRACE(other ? "difference" : "norm");
          T norm[3] = {};
          ASSERT_EQ(other ? infDiff(x, other, len, norm) : inf(x, len, norm), moxStatusOk);
          ASSERT_EQ(other ? l1Diff(x, other, len, norm + 1) : l1(x, len, norm + 1), moxStatusOk);
          ASSERT_EQ(other ? l2Diff(x, other, len, norm + 2) : l2(x, len, norm + 2), moxStatusOk);
          // In the order of norm: Inf, L1, L2. The model for L2 returns the sum of the squares, so
          // its root is taken here.
          const std::vector<T> model = {realModel<T>(x, other, len, magnitude, runningMax),
                                        realModel<T>(x, other, len, magnitude, runningSum),
                                        std::sqrt(realModel<T>(x, other, len, square, runningSum))};
          EXPECT_TRUE(sameValues(std::vector<T>(norm, norm + 3), model));
        }
      },
      normSignal<T>(31), normSignal<T>(32));
}

TEST(Norm, FloatingPointNormsFollowTheirGroupingsAtEveryAddress) {
  expectRealGroupings<Mox32f>(moxsNorm_Inf_32f, moxsNorm_L1_32f, moxsNorm_L2_32f,
                              moxsNormDiff_Inf_32f, moxsNormDiff_L1_32f, moxsNormDiff_L2_32f);
  expectRealGroupings<Mox64f>(moxsNorm_Inf_64f, moxsNorm_L1_64f, moxsNorm_L2_64f,
                              moxsNormDiff_Inf_64f, moxsNormDiff_L1_64f, moxsNormDiff_L2_64f);
  forEachPlacement(
      [](const Guarded<Mox32fc>& x, const Guarded<Mox32fc>& y, const Guarded<Mox64fc>& u,
         const Guarded<Mox64fc>& v) {
        const int len = x.size();
        Mox32f inf[2] = {};
        // Even slots take the plain norms and odd ones the differences. The list of models below
        // must keep this order, since the two are compared as whole vectors.
        Mox64f norms[10] = {};
        ASSERT_EQ(moxsNorm_Inf_32fc32f(x, len, inf), moxStatusOk);
        ASSERT_EQ(moxsNormDiff_Inf_32fc32f(x, y, len, inf + 1), moxStatusOk);
        EXPECT_TRUE(
            sameValues(std::vector(inf, inf + 2),
                       std::vector{complexInfModel(x, nullptr, len), complexInfModel(x, y, len)}));
        ASSERT_EQ(moxsNorm_L1_32fc64f(x, len, norms), moxStatusOk);
        ASSERT_EQ(moxsNormDiff_L1_32fc64f(x, y, len, norms + 1), moxStatusOk);
        ASSERT_EQ(moxsNorm_L2_32fc64f(x, len, norms + 2), moxStatusOk);
        ASSERT_EQ(moxsNormDiff_L2_32fc64f(x, y, len, norms + 3), moxStatusOk);
        ASSERT_EQ(moxsNorm_Inf_64fc64f(u, len, norms + 4), moxStatusOk);
        ASSERT_EQ(moxsNormDiff_Inf_64fc64f(u, v, len, norms + 5), moxStatusOk);
        ASSERT_EQ(moxsNorm_L1_64fc64f(u, len, norms + 6), moxStatusOk);
        ASSERT_EQ(moxsNormDiff_L1_64fc64f(u, v, len, norms + 7), moxStatusOk);
        ASSERT_EQ(moxsNorm_L2_64fc64f(u, len, norms + 8), moxStatusOk);
        ASSERT_EQ(moxsNormDiff_L2_64fc64f(u, v, len, norms + 9), moxStatusOk);
        const std::vector<Mox64f> model = {
            complexL1Model(x, nullptr, len),
            complexL1Model(x, y, len),
            complexL2Model(x, nullptr, len),
            complexL2Model(x, y, len),
            doubleComplexModel(u, nullptr, len, root, runningMax),
            doubleComplexModel(u, v, len, root, runningMax),
            doubleComplexModel(u, nullptr, len, root, runningSum),
            doubleComplexModel(u, v, len, root, runningSum),
            std::sqrt(doubleComplexModel(u, nullptr, len, same, runningSum)),
            std::sqrt(doubleComplexModel(u, v, len, same, runningSum))};
        EXPECT_TRUE(sameValues(std::vector(norms, norms + 10), model));
      },
      normSignal<Mox32fc>(33), cancellingSignal<Mox32fc>(131, 34), normSignal<Mox64fc>(35),
      cancellingSignal<Mox64fc>(131, 36));
}

TEST(Norm, LastPairsJoinTheFirstAccumulator) {
  // A takes {1, 0} and B {2^53, 0}; the last pair then goes into A and makes it {2, 0}, and 2 +
  // 2^53 is exact. Were that pair added to B, 2^53 + 1 would round back to 2^53, and A's 1 would
  // be lost in the same way.
  const Mox64f x[] = {1, 0, 0x1p53, 0, 1, 0};
  Mox64f norm = 0;
  ASSERT_EQ(moxsNorm_L1_64f(x, 6, &norm), moxStatusOk);
  EXPECT_EQ(norm, 0x1p53 + 2);
}

TEST(Norm, SmallAndHugeComplexMagnitudesAreExactRoots) {
  // The squares, about 1e-40 and less, lie below the smallest normal float. If they were flushed
  // to zero, the sum would be 0 instead of 2.7e-20.
  const std::vector<Mox32fc> tiny = {{1e-20f, 0}, {0, 3e-21f}, {4e-21f, 0}, {0, 1e-20f}, {0, 0}};
  const std::vector<Mox32fc> z = {{3, 4}, {3, 4}, {3, 4}, {0, 0}};
  Mox64f norm = 0;
  ASSERT_EQ(moxsNorm_L1_32fc64f(tiny.data(), 5, &norm), moxStatusOk);
  EXPECT_NEAR(norm, 2.7e-20, 1e-25);  // the squares are subnormal
  // Next to 3 and 4 the tiny parts vanish, so three magnitudes of 5 remain, and the fourth
  // difference, against {0, 0}, adds only 1e-20.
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
    // These sums are exact: a squared difference is below 2^32 and 70000 of them stay below 2^49,
    // which even a double holds without rounding.
    long double squares = 0, diffSquares = 0;
    for (int i = 0; i < len; ++i) {
      const long double x = a[i], d = x - b[i];
      squares += x * x;
      diffSquares += d * d;
    }
    // A positive factor divides by 2^s until nothing but 0 remains, a negative one multiplies
    // until the result reaches its cap. The far ends, -70 and 1000, go beyond the width of both
    // result types.
    for (const int s : {-70, -40, -31, -16, -1, 0, 1, 3, 16, 31, 40, 64, 1000}) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s);
      // Scales by 2^-s, drops the fraction and caps at the largest value of the result type. 3
      // with s = 1 gives 1.5 and then 1; 3 with s = -31 gives 6442450944, which a Mox32s caps at
      // 2147483647.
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
      // The root is taken in double from the exact sum, and only then scaled and truncated.
      EXPECT_EQ(n32, truncated(std::sqrt(double(squares)), INT32_MAX));
    }
    Mox32f f = 0;
    ASSERT_EQ(moxsNorm_L1_16s32f(a.data(), len, &f), moxStatusOk);
    EXPECT_EQ(f, static_cast<Mox32f>(plain.l1));
    ASSERT_EQ(moxsNormDiff_L2_16s32f(a.data(), b.data(), len, &f), moxStatusOk);
    // Rounded twice, as the expected result is: the root to double, then to float.
    EXPECT_EQ(f, static_cast<Mox32f>(std::sqrt(static_cast<double>(diffSquares))));
    ASSERT_EQ(moxsNormDiff_Inf_16s32f(a.data(), b.data(), len, &f), moxStatusOk);
    EXPECT_EQ(f, static_cast<Mox32f>(diff.inf));
  }
  // The magnitude of -32768 is 32768 and is not held to the 16-bit range. 3 halved truncates to 1
  // and does not round to 2. The widest difference, 32767 - (-32768), gives 65535.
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
  // The 7 must survive each refused call, which the last check confirms.
  Mox32f norm = 7;
  EXPECT_EQ(moxsNorm_L2_32f(nullptr, 1, &norm), moxStatusNullPointer);
  EXPECT_EQ(moxsNormDiff_L2_32f(&x, nullptr, 1, &norm), moxStatusNullPointer);
  EXPECT_EQ(moxsNormDiff_L2_32f(&x, &x, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsNorm_Inf_32f(&x, 0, &norm), moxStatusBadLength);
  EXPECT_EQ(norm, 7);
}

}  // namespace
}  // namespace mox::test
