/*
 * Compares square roots of integer, real and complex arrays with references worked out separately:
 * a scaled and rounded long double root, std::sqrt, tables of expected results, and a step-by-step
 * model of the double complex root. Integer tests send generated values through expectMap at many
 * scale factors, and handle negative elements apart because these change the returned status.
 * Complex tests check closeness to the true root, exact bits against the model, and agreement
 * between long calls and short ones. The real-valued test alters the processor's MXCSR register
 * and has to restore it before later checks run.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>

#include "frame/fp_control.h"
#include "mox/elementary.h"
#include "support/elementwise.h"
#include "support/reference.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

// round(sqrt(x) 2^-s), ties to even, saturated; 0 for x < 0.
template <class Dst>
Dst scaledRoot(long double x, int s) {
  // Zero and negative inputs leave here, so std::sqrt gets no negative value. The clamp keeps -s
  // from overflowing and changes no integer result: the roots lie between 1 and 2^32, so a shift
  // by 200 already gives 0 or saturates. With x = 25 and s = 1, 2.5 goes to the even 2.
  if (x <= 0) return 0;
  return saturated<Dst>(std::nearbyint(std::ldexp(std::sqrt(x), -std::clamp(s, -200, 200))));
}

template <class Src, class Dst>
void expectRoots(auto root, const std::vector<int>& scaleFactors) {
  auto values = randomSignal<Src>(kCount, 1);
  // At a scale factor of 1 the odd squares 1, 9, 25 and 49 give exact halves, 0.5, 1.5, 2.5 and
  // 3.5, which must become 0, 2, 2 and 4; rounding halves upwards would fail on the first and
  // third.
  for (const Src x : {Src(0), Src(1), Src(9), Src(25), Src(49), highestOf<Src>, lowestOf<Src>})
    values.push_back(x);
  for (const int s : scaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    expectMap<Dst>(
        withLast(root, s), [s](Src x) { return scaledRoot<Dst>(x, s); }, values);
  }
}

template <class T>
int warningOf(auto root, std::vector<T> values, int s) {
  std::vector<T> dst(values.size());
  return root(values.data(), dst.data(), static_cast<int>(values.size()), s);
}

TEST(Sqrt, IntegersFollowTheScaleFactorRule) {
  const std::vector<int> all(std::begin(kScaleFactors), std::end(kScaleFactors));
  expectRoots<Mox8u, Mox8u>(moxsSqrt_8u_Sfs, all);
  expectRoots<Mox16u, Mox16u>(moxsSqrt_16u_Sfs, all);
  // The negative element stands in the middle, so y[2] shows that work goes on past it and the
  // warning stops nothing. At s = 8 the root of 32767, about 181.02, becomes 0.707 and rounds to
  // 1; at 9 it rounds to 0.
  for (const int s : {-15, -14, -8, -1, 0, 1, 8, 9}) {
    SCOPED_TRACE(s);
    const std::vector<Mox16s> x = {4, -5, 32767};
    std::vector<Mox16s> y(3);
    EXPECT_EQ(moxsSqrt_16s_Sfs(x.data(), y.data(), 3, s), moxStatusWarnSqrtNegative);
    EXPECT_EQ(y[1], 0);
    EXPECT_EQ(y[2], scaledRoot<Mox16s>(32767, s));
    std::vector<Mox32s> wide = {4, -5, 2147483647};
    EXPECT_EQ(moxsSqrt_32s16s_Sfs(wide.data(), y.data(), 3, s), moxStatusWarnSqrtNegative);
    EXPECT_EQ(y[1], 0);
    EXPECT_EQ(y[2], scaledRoot<Mox16s>(2147483647, s));
  }
  // Negative elements give 0 and a warning; the reference's 0 stands for them.
  const auto positive = [](auto values) {
    // Adding 1 before negating maps -1 to 0 and the lowest value to the highest, where a plain -x
    // would overflow for the wide types.
    for (auto& x : values) x = x < 0 ? -(x + 1) : x;
    return values;
  };
  for (const int s : all) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto x16 = positive(randomSignal<Mox16s>(kCount, 2));
    expectMap<Mox16s>(
        withLast(moxsSqrt_16s_Sfs, s), [s](Mox16s x) { return scaledRoot<Mox16s>(x, s); }, x16);
    const auto x32 = positive(randomSignal<Mox32s>(kCount, 3));
    expectMap<Mox16s>(
        withLast(moxsSqrt_32s16s_Sfs, s), [s](Mox32s x) { return scaledRoot<Mox16s>(x, s); }, x32);
    const auto x64 = positive(randomSignal<Mox64s>(kCount, 4));
    expectMap<Mox16s>(
        withLast(moxsSqrt_64s16s_Sfs, s), [s](Mox64s x) { return scaledRoot<Mox16s>(x, s); }, x64);
    // A negative scale factor moves fraction bits of the root into the integer result. Full-range
    // 64-bit inputs have roots up to 2^31.5, so a large left shift would use up the reference's
    // own precision; smaller inputs cover those factors in the next test.
    if (s >= 0) {
      expectMap<Mox64s>(
          withLast(moxsSqrt_64s_Sfs, s), [s](Mox64s x) { return scaledRoot<Mox64s>(x, s); }, x64);
    }
  }
}

TEST(Sqrt, SixtyFourBitRootsAtEveryScale) {
  // Where a long double still has fraction bits to spare.
  auto small = randomSignal<Mox64s>(kCount, 5);
  // After the shift the inputs are below 2^33 and their roots below 2^16.5, so even s = -40 needs
  // at most 57 integer bits of the reference.
  for (auto& x : small) x = (x < 0 ? -(x + 1) : x) >> 30;
  for (const int s : {-1, -8, -21, -22, -31, -40}) {
    SCOPED_TRACE(s);
    expectMap<Mox64s>(
        withLast(moxsSqrt_64s_Sfs, s), [s](Mox64s x) { return scaledRoot<Mox64s>(x, s); }, small);
  }
  // These expected values don't depend on scaledRoot. They cover ties (25 at 1 is 2.5, giving 2),
  // saturation (1 at -63 is 2^63, one above INT64_MAX) and vanishing results (INT64_MAX at 33 is
  // about 0.35, giving 0).
  const struct {
    Mox64s x;
    int s;
    Mox64s root;
  } cases[] = {{INT64_MAX, 0, 3037000500},
               {99, 0, 10},
               {90, 0, 9},
               {9, 1, 2},
               {25, 1, 2},
               {49, 1, 4},
               {1, -31, 2147483648},
               {2, -31, 3037000500},
               {1, -62, int64_t{1} << 62},
               {2, -62, 6521908912666391106},
               {1, -63, INT64_MAX},
               {INT64_MAX, 33, 0},
               {int64_t{1} << 62, -1, int64_t{1} << 32},
               {INT64_MAX, -1, 6074001000}};
  for (const auto& c : cases) {
    Mox64s y = -1;
    EXPECT_EQ(moxsSqrt_64s_Sfs(&c.x, &y, 1, c.s), moxStatusOk);
    EXPECT_EQ(y, c.root) << c.x << " at " << c.s;
  }
  const Mox64s withNegative[] = {5, -1};
  Mox64s out[2];
  EXPECT_EQ(moxsSqrt_64s_Sfs(withNegative, out, 2, 40), moxStatusWarnSqrtNegative);
  EXPECT_EQ(out[1], 0);
  // Both elements of out are 0 by now: the root of 5 divided by 2^40 rounds to 0, and -1 gave 0.
  // Zero isn't negative, so the in-place call returns no warning.
  EXPECT_EQ(moxsSqrt_64s_ISfs(out, 2, 0), moxStatusOk);
}

TEST(Sqrt, ComplexIntegers) {
  // Each part is scaled, rounded to even and saturated on its own. The root of (3, 4) is (2, 1),
  // which at s = 1 becomes (1, 0.5) and so (1, 0). The root of (-32768, -32768) is about (82.4,
  // -198.9); at s = -20 its parts saturate at opposite ends, 32767 and -32768.
  const struct {
    Mox16sc z;
    int s;
    Mox16sc root;
  } cases[] = {
      {{0, 0}, 0, {0, 0}},
      {{-4, 0}, 0, {0, 2}},
      {{0, 2}, 0, {1, 1}},
      {{3, -4}, 0, {2, -1}},
      {{3, 4}, 0, {2, 1}},
      {{-32768, -32768}, 0, {82, -199}},
      {{3, 4}, 1, {1, 0}},
      {{-4, 0}, -1, {0, 4}},
      {{3, 4}, 9, {0, 0}},
      {{100, 0}, 2, {2, 0}},
      {{-32768, -32768}, -20, {32767, -32768}},
      {{0, -8}, -2, {8, -8}},
  };
  for (const auto& c : cases) {
    Mox16sc y{-1, -1};
    EXPECT_EQ(moxsSqrt_16sc_Sfs(&c.z, &y, 1, c.s), moxStatusOk);
    EXPECT_EQ(y.re, c.root.re) << c.z.re << "," << c.z.im << " at " << c.s;
    EXPECT_EQ(y.im, c.root.im) << c.z.re << "," << c.z.im << " at " << c.s;
  }
  // Groups of four are worked together; each element must come out as it does alone, also at the
  // ties of perfect squares that small parts give.
  auto many = randomSignal<Mox16sc>(kCount, 5);
  // This adds 6561 elements, for 6861 in all, so one element is left over after the groups of
  // four. Among them is (0, 18), whose root (3, 3) gives a tie of 1.5 in both parts at s = 1.
  for (int re = -40; re <= 40; ++re)
    for (int im = -40; im <= 40; ++im) many.push_back({Mox16s(re * 7), Mox16s(im * 3)});
  for (const int s : {0, 1, 2, 3, 5, 8}) {
    std::vector<Mox16sc> grouped(many.size());
    ASSERT_EQ(moxsSqrt_16sc_Sfs(many.data(), grouped.data(), int(many.size()), s), moxStatusOk);
    for (size_t i = 0; i < many.size(); ++i) {
      Mox16sc alone;
      ASSERT_EQ(moxsSqrt_16sc_Sfs(&many[i], &alone, 1, s), moxStatusOk);
      ASSERT_EQ(grouped[i].re, alone.re) << many[i].re << "," << many[i].im << " at " << s;
      ASSERT_EQ(grouped[i].im, alone.im) << many[i].re << "," << many[i].im << " at " << s;
    }
  }
  // Elsewhere near the true root, scaled.
  const auto values = randomSignal<Mox16sc>(kCount, 6);
  for (const int s : {-3, -1, 0, 1, 4}) {
    std::vector<Mox16sc> y(values.size());
    ASSERT_EQ(moxsSqrt_16sc_ISfs(y.data(), 0, s), moxStatusBadLength);
    ASSERT_EQ(moxsSqrt_16sc_Sfs(values.data(), y.data(), kCount, s), moxStatusOk);
    for (int i = 0; i < kCount; ++i) {
      const auto exact =
          std::sqrt(std::complex<double>(values[i].re, values[i].im)) * std::ldexp(1.0, -s);
      EXPECT_NEAR(y[i].re, exact.real(), 1.0);
      EXPECT_NEAR(y[i].im, exact.imag(), 1.0);
    }
  }
}

TEST(Sqrt, FloatsAreCorrectlyRounded) {
  const auto values = uniformSignal<Mox64f>(kCount, 0, 1e6, 7);
  const std::vector<Mox32f> floats(values.begin(), values.end());
  expectMap<Mox32f>(
      moxsSqrt_32f, [](Mox32f x) { return std::sqrt(x); }, floats);
  expectMapInPlace<Mox32f>(
      moxsSqrt_32f_I, [](Mox32f x) { return std::sqrt(x); }, floats);
  expectMap<Mox64f>(
      moxsSqrt_64f, [](Mox64f x) { return std::sqrt(x); }, values);
  expectMapInPlace<Mox64f>(
      moxsSqrt_64f_I, [](Mox64f x) { return std::sqrt(x); }, values);

  const Mox32f special[] = {4, -0.0f, NAN, INFINITY};
  Mox32f y[4];
  EXPECT_EQ(moxsSqrt_32f(special, y, 4), moxStatusOk);
  EXPECT_EQ(std::bit_cast<uint32_t>(y[1]), 0x80000000u);
  const Mox64f negative[] = {2, -4};
  Mox64f z[2];
  // With the invalid exception unmasked: no trap, and MXCSR as it was.
  const uint32_t saved = ownGetMxcsr();
  // The low six bits of MXCSR are the sticky exception flags, and bit 7 masks the invalid
  // exception. With that bit clear, a hardware square root of -4 would trap and end the test
  // program.
  ownRestoreMxcsr(saved & ~0x3Fu & ~0x0080u);
  EXPECT_EQ(moxsSqrt_64f(negative, z, 2), moxStatusWarnSqrtNegative);
  // The mask 0x3A leaves the denormal, overflow, underflow and precision flags out of the
  // comparison, since an inexact root such as that of 2 may raise precision. The invalid and
  // divide-by-zero flags must still be clear.
  EXPECT_EQ(ownGetMxcsr() & ~0x3Au, saved & ~0x3Fu & ~0x0080u);
  // Denormals-are-zero and flags raised before the call stay as they were.
  ownRestoreMxcsr(saved | mxcsr::kDenormalsAreZero | mxcsr::kInvalidFlag | 0x0004u);
  EXPECT_EQ(moxsSqrt_64f(negative, z, 2), moxStatusWarnSqrtNegative);
  EXPECT_EQ(ownGetMxcsr() & 0x0045u, 0x0045u);
  ownRestoreMxcsr(saved);
  EXPECT_EQ(moxsSqrt_32f(special, y, 4), moxStatusOk);
  EXPECT_EQ(ownGetMxcsr() & mxcsr::kInvalidFlag, saved & mxcsr::kInvalidFlag);
  ownRestoreMxcsr(saved);
  EXPECT_TRUE(std::isnan(z[1]));
}

template <class T>
void expectComplexRoots(auto root) {
  const T cases[] = {{0, 0},     {-4, 0},         {-4, -0.0},       {0, -8},
                     {3, 4},     {0, -2},         {1e-20f, 0},      {1e-25f, 0},
                     {1e20f, 0}, {3e38f, -3e38f}, {-1e-30f, 1e-38f}};
  for (const T z : cases) {
    T w{-1, -1};
    ASSERT_EQ(root(&z, &w, 1), moxStatusOk);
    const auto exact = std::sqrt(std::complex<long double>(z.re, z.im));
    const long double size = std::abs(exact);
    // The allowance is relative to the modulus of the root, not to the part, so a part far smaller
    // than the other is checked only loosely. For (0, 0) it is 0 and the result must be exact.
    EXPECT_NEAR(w.re, exact.real(), 1e-6 * size) << z.re << "," << z.im;
    EXPECT_NEAR(std::fabs(w.im), std::fabs(exact.imag()), 1e-6 * size) << z.re << "," << z.im;
    EXPECT_FALSE(std::signbit(w.re));
    EXPECT_EQ(std::signbit(w.im), z.im < 0);  // (-4, -0) gives (0, +2)
  }
}

// The stated steps of the double-precision complex root, literally: pairs share one division,
// a last element divides by its own t'.
std::vector<Mox64fc> modelComplexRoots(const std::vector<Mox64fc>& z) {
  struct Parts {
    double a, b, t, divisor;
  };
  // With a and b as half the parts and m their modulus, t is the larger part of the root and |b| /
  // t the other. For (3, 4): a = 1.5, b = 2, m = 2.5, w = 4, t = 2 and u = 1, giving (2, 1).
  // Adding |a| instead of a avoids cancellation when the real part is negative.
  const auto parts = [](Mox64fc v) {
    const double a = v.re * 0.5, b = v.im * 0.5, m = std::sqrt(a * a + b * b), w = std::fabs(a) + m;
    const double t = std::sqrt(w);
    return Parts{a, b, t, w == 0 ? 0.5 : t};
  };
  const auto root = [](Parts p, double inverse) {
    const double u = std::fabs(p.b) * inverse;
    // The negated test sends a NaN or -0.0 real part down the first branch. Likewise b < 0 is
    // false for -0.0, so (-4, -0.0) gives +2.
    Mox64fc r = !(p.a < 0) ? Mox64fc{p.t, u} : Mox64fc{u, p.t};
    if (p.b < 0) r.im = -r.im;
    return r;
  };
  std::vector<Mox64fc> roots(z.size());
  size_t i = 0;
  for (; i + 2 <= z.size(); i += 2) {
    const Parts p0 = parts(z[i]), p1 = parts(z[i + 1]);
    // One division serves both elements: 1 / t0 is taken as t1 * d. With divisors 2 and 4, d is
    // 1/8 and the inverses are 0.5 and 0.25. The extra roundings can change last bits, so the
    // result depends on which elements share a pair.
    const double d = 1 / (p0.divisor * p1.divisor);
    roots[i] = root(p0, p1.divisor * d);
    roots[i + 1] = root(p1, p0.divisor * d);
  }
  if (i < z.size()) {
    const Parts p = parts(z[i]);
    const double u = std::fabs(p.b) / p.divisor;
    roots[i] = !(p.a < 0) ? Mox64fc{p.t, u} : Mox64fc{u, p.t};
    if (p.b < 0) roots[i].im = -roots[i].im;
  }
  return roots;
}

TEST(Sqrt, ComplexDoublesTakeTheStatedStepsBitForBit) {
  Random random(21);
  std::vector<Mox64fc> z(67);
  for (Mox64fc& v : z) {
    const double modulus = std::pow(10.0, random.between(-3, 3));
    const double angle = random.between(-3.2, 3.2);
    v = {modulus * std::cos(angle), modulus * std::sin(angle)};
  }
  const Mox64fc stated[] = {{0, 0}, {-4, 0}, {-4, -0.0}, {0, -8}, {3, 4}, {-0.0, 2}, {1e-3, -0.0}};
  // The positions 3, 12, 21 up to 57 alternate between odd and even, so the stated values fall in
  // both places of a pair.
  for (size_t k = 0; k < std::size(stated); ++k) z[9 * k + 3] = stated[k];
  for (const int len : {1, 2, 7, 8, 9, 16, 64, 67}) {
    SCOPED_TRACE(len);
    const std::vector<Mox64fc> x(z.begin(), z.begin() + len);
    const auto expected = modelComplexRoots(x);
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(placement);
      const Guarded<Mox64fc> src(x, placement), dst(len, placement), both(x, placement);
      ASSERT_EQ(moxsSqrt_64fc(src, dst, len), moxStatusOk);
      ASSERT_EQ(moxsSqrt_64fc_I(both, len), moxStatusOk);
      EXPECT_EQ(std::memcmp(dst, expected.data(), len * sizeof(Mox64fc)), 0);
      EXPECT_EQ(std::memcmp(both, expected.data(), len * sizeof(Mox64fc)), 0);
    }
  }
  Mox64fc one;
  ASSERT_EQ(moxsSqrt_64fc(&stated[1], &one, 1), moxStatusOk);
  EXPECT_EQ(one.re, 0);
  EXPECT_EQ(one.im, 2);
}

TEST(Sqrt, ComplexFloatsGiveThePrincipalRootOfEveryFiniteValue) {
  expectComplexRoots<Mox32fc>(moxsSqrt_32fc);
  expectComplexRoots<Mox64fc>(moxsSqrt_64fc);
  const Mox64fc big[] = {{1e200, 0}, {1e-200, 0}, {-1e300, 1e300}, {NAN, 1}};
  Mox64fc w[4];
  ASSERT_EQ(moxsSqrt_64fc(big, w, 4), moxStatusOk);
  EXPECT_NEAR(w[0].re, 1e100, 1e86);
  EXPECT_NEAR(w[1].re, 1e-100, 1e-114);
  const auto exact = std::sqrt(std::complex<double>(-1e300, 1e300));
  EXPECT_NEAR(w[2].re, exact.real(), exact.real() * 1e-15);
  EXPECT_NEAR(w[2].im, exact.imag(), exact.imag() * 1e-15);
  EXPECT_TRUE(std::isnan(w[3].re));
  // Far from 1 the parts are rescaled; a part the rescaling would flush keeps its sign and size.
  const double tiny[] = {0, 5e-324, 2.6661285298578595e-166, 1e-300, 1.5, 1e150};
  const double huge[] = {2.510525458858888e+258, 1.7e308, 1e-310, 3e-160};
  for (const double big : huge)
    for (const double small : tiny)
      for (const int quadrant : {0, 1, 2, 3})
        for (const bool swapped : {false, true}) {
          // Bit 0 of quadrant negates the real part and bit 1 the imaginary part. Multiplying 0 by
          // -1 gives -0.0, so signed zeros are covered too.
          const double re = (quadrant & 1 ? -1 : 1) * (swapped ? small : big);
          const double im = (quadrant & 2 ? -1 : 1) * (swapped ? big : small);
          Mox64fc root{-1, -1};
          const Mox64fc z{re, im};
          ASSERT_EQ(moxsSqrt_64fc(&z, &root, 1), moxStatusOk);
          const auto exact = std::sqrt(std::complex<long double>(re, im));
          // Within 2^-50 of each part, or one unit of the subnormal range.
          const auto near = [](long double actual, long double expected) {
            return std::fabs(actual - expected) <= 0x1p-50L * std::fabs(expected) + 0x1p-1074L;
          };
          EXPECT_TRUE(near(root.re, exact.real())) << re << "," << im << ": " << root.re;
          EXPECT_TRUE(near(std::fabs(root.im), std::fabs(exact.imag())))
              << re << "," << im << ": " << root.im;
          EXPECT_FALSE(std::signbit(root.re));
          EXPECT_EQ(std::signbit(root.im), im < 0) << re << "," << im;
        }
  // The modulus equals |re| in double precision, so |z| + re would cancel to 0. The small part has
  // to come from |im| / (2 * sqrt(|re|)), about 2.67e-166 / 3.17e129 = 8.41e-296.
  const Mox64fc reported{-2.510525458858888e+258, -2.6661285298578595e-166};
  ASSERT_EQ(moxsSqrt_64fc(&reported, w, 1), moxStatusOk);
  EXPECT_NEAR(w[0].re, 8.41e-296, 0.01e-296);
  EXPECT_NEAR(w[0].im, -1.58446e129, 0.00001e129);
  // Near 1, a subnormal imaginary part with its last bit set keeps that bit, and the least one
  // its sign: the part of the root that it makes is not rounded once more through its half. In
  // groups of four and alone.
  const Mox64fc oddTails[] = {{0x1.8c8d3c3803302p-305, 0x0.00000081b3fc9p-1022},
                              {-0x1.728fd4b988ec4p+19, -0x0.0000000000001p-1022},
                              {-0x1.71122d24ac73dp-245, 0x0.000000038ef6dp-1022},
                              {-0x1.e5b4344da64fdp-341, -0x0.000000000000dp-1022},
                              {1.5, 0x0.0000000000003p-1022},
                              {-0x1.c2b38520ff21bp-213, -0x0.0000000006247p-1022}};
  Mox64fc tails[6];
  // Take 1.5 with an imaginary part of 3 subnormal units: the root's part is 3 / 2.449 = 1.22
  // units, which rounds to 1. Halving first would round 1.5 units to 2, and 2 / 1.2247 = 1.63
  // would then round to 2.
  ASSERT_EQ(moxsSqrt_64fc(oddTails, tails, 6), moxStatusOk);
  for (int i = 0; i < 6; ++i) {
    const auto exact = std::sqrt(std::complex<long double>(oddTails[i].re, oddTails[i].im));
    EXPECT_NEAR(tails[i].re, exact.real(), 0x1p-52L * std::fabs(exact.real()) + 0x1p-1074L) << i;
    EXPECT_NEAR(tails[i].im, exact.imag(), 0x1p-52L * std::fabs(exact.imag()) + 0x1p-1074L) << i;
    EXPECT_EQ(std::signbit(tails[i].im), oddTails[i].im < 0) << i;
  }
  // A pair with a NaN or an infinity divides each element on its own: its neighbour keeps its root.
  const Mox64fc pair[] = {{NAN, 1}, {4, 0}, {INFINITY, 0}, {0, 8}};
  // A shared division would spoil the neighbour: a NaN divisor makes d NaN, and an infinite one
  // makes d 0, so that the neighbour's inverse becomes infinity times 0, also NaN.
  ASSERT_EQ(moxsSqrt_64fc(pair, w, 4), moxStatusOk);
  EXPECT_EQ(w[1].re, 2);
  EXPECT_EQ(w[1].im, 0);
  EXPECT_EQ(w[3].re, 2);
  EXPECT_EQ(w[3].im, 2);
  // Groups are worked together unless one needs scaling or its shared divisions leave the normal
  // range; each pair comes out as it does alone, and a last element as alone.
  auto mixed = uniformSignal<Mox64fc>(kCount + 1, -1e3, 1e3, 9);
  const Mox64fc odd[] = {{0, 0},       {-0.0, -0.0},  {NAN, 1},     {1, NAN},    {INFINITY, 2},
                         {-4, -0.0},   {1e200, 3},    {0, -1e-300}, {-2, NAN},   {1e-160, 0},
                         {0x1p500, 0}, {0x1p-500, 1}, {-3, 4},      {5e-324, 0}, {-INFINITY, 0}};
  // Steps of 5 place the special values at each of the four positions within a group of four.
  for (size_t k = 0; k < std::size(odd); ++k) mixed[k * 5 % kCount] = odd[k];
  std::vector<Mox64fc> grouped(kCount + 1);
  ASSERT_EQ(moxsSqrt_64fc(mixed.data(), grouped.data(), kCount + 1), moxStatusOk);
  for (int i = 0; i < kCount + 1; i += 2) {
    Mox64fc alone[2];
    const int count = std::min(2, kCount + 1 - i);
    // The comparison is with pairs, not single elements, because the shared division lets a
    // partner affect the last bits. The total is odd, so the final round has count 1 and checks
    // the leftover element.
    ASSERT_EQ(moxsSqrt_64fc(&mixed[i], alone, count), moxStatusOk);
    EXPECT_EQ(std::memcmp(&grouped[i], alone, count * sizeof alone[0]), 0)
        << mixed[i].re << "," << mixed[i].im;
  }
  const auto values = randomSignal<Mox32fc>(kCount, 8);
  std::vector<Mox32fc> apart(kCount), together = values;
  ASSERT_EQ(moxsSqrt_32fc(values.data(), apart.data(), kCount), moxStatusOk);
  ASSERT_EQ(moxsSqrt_32fc_I(together.data(), kCount), moxStatusOk);
  for (int i = 0; i < kCount; ++i) {
    const auto exactRoot = std::sqrt(std::complex<double>(values[i].re, values[i].im));
    EXPECT_NEAR(apart[i].re, exactRoot.real(), 1e-6 * std::abs(exactRoot));
    EXPECT_NEAR(apart[i].im, exactRoot.imag(), 1e-6 * std::abs(exactRoot));
    EXPECT_EQ(apart[i].re, together[i].re);
  }
}

}  // namespace
}  // namespace mox::test
