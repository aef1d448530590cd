/*
 * Checks the dot products of real, complex and mixed operands. Integer forms must match exactDot,
 * after scaling, rounding and saturation where the form has them. Floating-point forms are
 * compared with models that repeat their additions element by element, because the order decides
 * the rounding, and are separately held within a bound of the exact sum. Calls are repeated at
 * several addresses, since the result must not depend on alignment. A form's grouping and its
 * model have to change together. One test switches the processor's rounding mode and puts it back
 * before its last checks.
 */
#include <cfenv>
#include <cmath>

#include "frame/fp_control.h"
#include "mox/stats.h"
#include "stats/reduction.h"
#include "support/compare.h"
#include "support/reference.h"

namespace mox::test {
namespace {

// Exact sums of products, re and im apart for complex operands, without conjugation.
template <class T1, class T2>
ExactComplex exactDot(const T1* a, const T2* b, size_t len) {
  ExactComplex sum = 0;
  // Lifts a real element to a complex one with a zero imaginary part, so one product formula
  // serves real, mixed and complex operands.
  const auto asComplex = [](auto x) {
    if constexpr (isComplex<decltype(x)>)
      return ExactComplex(x.re, x.im);
    else
      return ExactComplex(x, 0);
  };
  for (size_t i = 0; i < len; ++i) sum += asComplex(a[i]) * asComplex(b[i]);
  return sum;
}

// Callers pass sums of integer products, which are whole numbers, so the cast has no fraction to
// drop.
template <class T>
auto asInteger(long double value) {
  return static_cast<Mox64s>(value);
}

TEST(DotProduct, SixteenBitSumsAreExactEverywhere) {
  const auto a = randomSignal<Mox16s>(200, 1), b = randomSignal<Mox16s>(200, 2);
  const auto ac = randomSignal<Mox16sc>(200, 3), bc = randomSignal<Mox16sc>(200, 4);
  forEachPlacement(
      [](const Guarded<Mox16s>& x, const Guarded<Mox16s>& y, const Guarded<Mox16sc>& u,
         const Guarded<Mox16sc>& v) {
        // The length is taken from the operand handed in and not from the 200 elements of the
        // signals, so the callback fits whatever length it is given.
        const int len = x.size();
        Mox64s dp = 0;
        Mox64sc dpc = {};
        ASSERT_EQ(moxsDotProd_16s64s(x, y, len, &dp), moxStatusOk);
        EXPECT_EQ(dp, asInteger<Mox64s>(exactDot(x.data(), y.data(), len).real()));
        ASSERT_EQ(moxsDotProd_16s16sc64sc(x, v, len, &dpc), moxStatusOk);
        const ExactComplex mixed = exactDot(x.data(), v.data(), len);
        EXPECT_EQ(dpc.re, asInteger<Mox64s>(mixed.real()));
        EXPECT_EQ(dpc.im, asInteger<Mox64s>(mixed.imag()));
        ASSERT_EQ(moxsDotProd_16sc64sc(u, v, len, &dpc), moxStatusOk);
        const ExactComplex both = exactDot(u.data(), v.data(), len);
        EXPECT_EQ(dpc.re, asInteger<Mox64s>(both.real()));
        EXPECT_EQ(dpc.im, asInteger<Mox64s>(both.imag()));
      },
      a, b, ac, bc);
}

TEST(DotProduct, LargestPairSumsStayExact) {
  // The lengths lie on both sides of 16, and one is long. The product (-32768)(-32768) is 2^30, so
  // two of them make 2^31, one more than a signed 32-bit sum can hold.
  for (const int len : {1, 15, 16, 17, 65536}) {
    const std::vector<Mox16s> x(len, -32768);
    const std::vector<Mox16sc> z(len, {-32768, -32768});
    Mox64s dp = 0;
    Mox64sc dpc = {};
    ASSERT_EQ(moxsDotProd_16s64s(x.data(), x.data(), len, &dp), moxStatusOk);
    // For 65536 elements this is 2^46.
    EXPECT_EQ(dp, Mox64s{len} << 30);
    ASSERT_EQ(moxsDotProd_16sc64sc(z.data(), z.data(), len, &dpc), moxStatusOk);
    // In the real part 2^30 - 2^30 cancels, while in the imaginary part the two products add up to
    // 2^31 per element.
    EXPECT_EQ(dpc.re, 0);
    EXPECT_EQ(dpc.im, Mox64s{len} << 31);
    ASSERT_EQ(moxsDotProd_16s16sc64sc(x.data(), z.data(), len, &dpc), moxStatusOk);
    EXPECT_EQ(dpc.im, Mox64s{len} << 30);
    // The largest real part: (-32768)(-32768) - 32767 (-32768).
    const std::vector<Mox16sc> w(len, {-32768, 32767});
    ASSERT_EQ(moxsDotProd_16sc64sc(w.data(), z.data(), len, &dpc), moxStatusOk);
    // Per element this is 2^30 + 32767 * 32768 = 2^31 - 32768, close to the signed 32-bit limit.
    EXPECT_EQ(dpc.re, Mox64s{len} * ((Mox64s{1} << 31) - 32768));
    // Here 2^30 - 32767 * 32768 leaves 32768 per element.
    EXPECT_EQ(dpc.im, Mox64s{len} * 32768);
  }
}

TEST(DotProduct, SixteenBitSumsAreFinishedByTheRule) {
  const auto a = randomSignal<Mox16s>(67, 5), b = randomSignal<Mox16s>(67, 6);
  const auto ac = randomSignal<Mox16sc>(67, 7), bc = randomSignal<Mox16sc>(67, 8);
  const long double real = exactDot(a.data(), b.data(), 67).real();
  const ExactComplex mixed = exactDot(a.data(), bc.data(), 67);
  const ExactComplex both = exactDot(ac.data(), bc.data(), 67);
  Mox32f f = 0;
  Mox32fc fc = {};
  ASSERT_EQ(moxsDotProd_16s32f(a.data(), b.data(), 67, &f), moxStatusOk);
  // The exact integer sum is converted to float in one step, so it is rounded once; summing in
  // floats could round at each addition.
  EXPECT_EQ(f, static_cast<Mox32f>(asInteger<Mox64s>(real)));
  ASSERT_EQ(moxsDotProd_16s16sc32fc(a.data(), bc.data(), 67, &fc), moxStatusOk);
  EXPECT_EQ(fc.im, static_cast<Mox32f>(asInteger<Mox64s>(mixed.imag())));
  ASSERT_EQ(moxsDotProd_16sc32fc(ac.data(), bc.data(), 67, &fc), moxStatusOk);
  EXPECT_EQ(fc.re, static_cast<Mox32f>(asInteger<Mox64s>(both.real())));
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    Mox32s d32 = 0;
    Mox16s d16 = 0;
    Mox32sc c32 = {};
    Mox16sc c16 = {};
    ASSERT_EQ(moxsDotProd_16s32s_Sfs(a.data(), b.data(), 67, &d32, s), moxStatusOk);
    EXPECT_EQ(d32, scaledExactly<Mox32s>(real, s));
    ASSERT_EQ(moxsDotProd_16s_Sfs(a.data(), b.data(), 67, &d16, s), moxStatusOk);
    EXPECT_EQ(d16, scaledExactly<Mox16s>(real, s));
    ASSERT_EQ(moxsDotProd_16s16sc32sc_Sfs(a.data(), bc.data(), 67, &c32, s), moxStatusOk);
    EXPECT_EQ(c32.re, scaledExactly<Mox32s>(mixed.real(), s));
    ASSERT_EQ(moxsDotProd_16s16sc_Sfs(a.data(), bc.data(), 67, &c16, s), moxStatusOk);
    EXPECT_EQ(c16.im, scaledExactly<Mox16s>(mixed.imag(), s));
    ASSERT_EQ(moxsDotProd_16sc32sc_Sfs(ac.data(), bc.data(), 67, &c32, s), moxStatusOk);
    EXPECT_EQ(c32.im, scaledExactly<Mox32s>(both.imag(), s));
    ASSERT_EQ(moxsDotProd_16sc_Sfs(ac.data(), bc.data(), 67, &c16, s), moxStatusOk);
    EXPECT_EQ(c16.re, scaledExactly<Mox16s>(both.real(), s));
  }
  // Ties go to even; a lone unit saturates from the width of the result on.
  const Mox16s one = 1, minusOne = -1, three = 3, five = 5;
  Mox32s d32 = 0;
  Mox16s d16 = 0;
  // 3 / 2 = 1.5 goes up to 2, and 5 / 2 = 2.5 below goes down to 2, so rounding halves upward
  // would fail on the second.
  moxsDotProd_16s32s_Sfs(&one, &three, 1, &d32, 1);
  EXPECT_EQ(d32, 2);
  moxsDotProd_16s32s_Sfs(&five, &one, 1, &d32, 1);
  EXPECT_EQ(d32, 2);
  // -1 * 2^16 = -65536 lies below the 16-bit range. With factor -15 a single 1 becomes 32768, just
  // one too many, and must give 32767.
  moxsDotProd_16s_Sfs(&one, &minusOne, 1, &d16, -16);
  EXPECT_EQ(d16, -32768);
  moxsDotProd_16s_Sfs(&one, &one, 1, &d16, -15);
  EXPECT_EQ(d16, 32767);
}

TEST(DotProduct, ThirtyTwoBitFormsRoundToNearestInAnyMode) {
  // Products and sums of these magnitudes are exact in double.
  const auto a = uniformSignal<Mox32s>(131, -1 << 20, 1 << 20, 1);
  // A product is at most 2^40 and a complex part at most 2^41, so 131 terms stay below 2^49, well
  // within the 53 bits of a double.
  const auto b = uniformSignal<Mox32s>(131, -1 << 20, 1 << 20, 2);
  const auto bc = uniformSignal<Mox32sc>(131, -1 << 20, 1 << 20, 3);
  const auto a16 = randomSignal<Mox16s>(131, 4);
  const auto ac = uniformSignal<Mox32sc>(131, -1 << 20, 1 << 20, 5);
  // Rounding toward zero is set before the calls, which must still round their results to nearest.
  const uint32_t saved = ownSetMxcsrRounding(mxcsr::kTowardZero);
  // The factors run from -40, where even a sum of 1 saturates, to 1000, where every sum here
  // rounds to 0.
  for (const int s : {-40, -31, -3, 0, 1, 5, 20, 41, 93, 1000}) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    for (const int len : kLengths) {
      Mox32s d = 0;
      Mox32sc dc = {};
      ASSERT_EQ(moxsDotProd_32s_Sfs(a.data(), b.data(), len, &d, s), moxStatusOk);
      EXPECT_EQ(d, scaledExactly<Mox32s>(exactDot(a.data(), b.data(), len).real(), s));
      ASSERT_EQ(moxsDotProd_16s32s32s_Sfs(a16.data(), b.data(), len, &d, s), moxStatusOk);
      EXPECT_EQ(d, scaledExactly<Mox32s>(exactDot(a16.data(), b.data(), len).real(), s));
      ASSERT_EQ(moxsDotProd_32s32sc_Sfs(a.data(), bc.data(), len, &dc, s), moxStatusOk);
      EXPECT_EQ(dc.im, scaledExactly<Mox32s>(exactDot(a.data(), bc.data(), len).imag(), s));
      ASSERT_EQ(moxsDotProd_32sc_Sfs(ac.data(), bc.data(), len, &dc, s), moxStatusOk);
      const ExactComplex both = exactDot(ac.data(), bc.data(), len);
      EXPECT_EQ(dc.re, scaledExactly<Mox32s>(both.real(), s));
      EXPECT_EQ(dc.im, scaledExactly<Mox32s>(both.imag(), s));
    }
  }
  // The calls may change the mode while they work, but the caller's mode has to be back
  // afterwards.
  EXPECT_EQ(ownGetMxcsr() & mxcsr::kRounding, mxcsr::kTowardZero);
  // Restored here so that the checks below, and the tests that follow, run in the mode found at
  // the start.
  ownRestoreMxcsr(saved);
  const Mox32s five = 5, seven = 7, one = 1, big = 1 << 20;
  Mox32s d = 0;
  // 2.5 goes to 2 and 3.5 to 4, both ties to even. The last product, 2^40, saturates.
  moxsDotProd_32s_Sfs(&five, &one, 1, &d, 1);
  EXPECT_EQ(d, 2);
  moxsDotProd_32s_Sfs(&seven, &one, 1, &d, 1);
  EXPECT_EQ(d, 4);
  moxsDotProd_32s_Sfs(&big, &big, 1, &d, 0);
  EXPECT_EQ(d, 2147483647);
}

// The grouping of moxsDotProd_32f, written out element by element.
Mox32f groupedDot(const Mox32f* a, const Mox32f* b, size_t len) {
  // Short inputs use two running sums. A last unpaired element joins odd although its index is
  // even: for len = 3, even holds product 0 and odd holds products 1 and 2.
  if (len < 16) {
    Mox32f even = 0, odd = 0;
    size_t i = 0;
    for (; i + 1 < len; i += 2) {
      even += a[i] * b[i];
      odd += a[i + 1] * b[i + 1];
    }
    if (i < len) odd += a[i] * b[i];
    return odd + even;
  }
  // Four vectors of four lanes: product k of a block of 16 goes to vector k / 4, lane k % 4, so
  // product 6 goes to v[1][2].
  Mox32f v[4][4] = {};
  size_t i = 0;
  for (; len - i >= 16; i += 16)
    for (int k = 0; k < 16; ++k) v[k / 4][k % 4] += a[i + k] * b[i + k];
  // Leftovers go to the first vector alone. For len = 19, products 16 and 17 go to lanes 0 and 1,
  // and product 18 to lane 0.
  for (; len - i >= 2; i += 2) {
    v[0][0] += a[i] * b[i];
    v[0][1] += a[i + 1] * b[i + 1];
  }
  if (i < len) v[0][0] += a[i] * b[i];
  Mox32f t[4];
  // The vectors are joined lane by lane before the four lanes are added, odd lanes and even lanes
  // first among themselves.
  for (int j = 0; j < 4; ++j) t[j] = (v[0][j] + v[1][j]) + (v[2][j] + v[3][j]);
  return (t[1] + t[3]) + (t[0] + t[2]);
}

TEST(DotProduct, SinglePrecisionFollowsItsGroupingAtEveryAddress) {
  const auto a = randomSignal<Mox32f>(131, 1), b = randomSignal<Mox32f>(131, 2);
  forEachPlacement(
      [](const Guarded<Mox32f>& x, const Guarded<Mox32f>& y) {
        Mox32f dp = 0;
        ASSERT_EQ(moxsDotProd_32f(x, y, x.size(), &dp), moxStatusOk);
        EXPECT_EQ(dp, groupedDot(x.data(), y.data(), x.size()));
      },
      a, b);
  // The product is -0, but adding it to a sum that starts at +0 gives +0, so returning the bare
  // product would fail.
  const Mox32f minusZero = -0.0f, one = 1;
  Mox32f dp = -1;
  moxsDotProd_32f(&minusZero, &one, 1, &dp);
  EXPECT_FALSE(std::signbit(dp));
}

// The groupings of the other floating-point forms, written out element by element.
Mox64f groupedDot(const Mox64f* a, const Mox64f* b, size_t len) {
  // Follows the same plan as the long float form with two lanes per vector, and has no separate
  // path for short inputs. For len = 11, products 8 and 10 go to lane 0 and product 9 to lane 1.
  Mox64f v[4][2] = {};
  size_t i = 0;
  for (; len - i >= 8; i += 8)
    for (int k = 0; k < 8; ++k) v[k / 2][k % 2] += a[i + k] * b[i + k];
  for (; len - i >= 2; i += 2) {
    v[0][0] += a[i] * b[i];
    v[0][1] += a[i + 1] * b[i + 1];
  }
  if (i < len) v[0][0] += a[i] * b[i];
  Mox64f t[2];
  for (int j = 0; j < 2; ++j) t[j] = (v[0][j] + v[1][j]) + (v[2][j] + v[3][j]);
  return t[0] + t[1];
}

Mox64f groupedWideDot(const Mox32f* a, const Mox32f* b, size_t len) {
  Mox64f w[4][4] = {};
  // Adds four neighbouring products to one of the four sums. Widening before the multiplication
  // keeps the product exact, since two 24-bit significands need at most 48 of a double's 53 bits.
  const auto take = [&](int into, size_t at) {
    for (int j = 0; j < 4; ++j) w[into][j] += Mox64f{a[at + j]} * b[at + j];
  };
  size_t i = 0;
  for (; len - i >= 16; i += 16)
    for (int k = 0; k < 4; ++k) take(k, i + 4 * k);
  // Eight leftovers are split between W0 and W1, but a further four go to W0 alone. For len = 29
  // the steps take 16, 8, 4 and 1 elements, the last into lane 0 of W0.
  if (len - i >= 8) take(0, i), take(1, i + 4), i += 8;
  for (; len - i >= 4; i += 4) take(0, i);
  for (; i < len; ++i) w[0][0] += Mox64f{a[i]} * b[i];
  Mox64f t[4];
  // The sums are joined one after another, W0 + W2, then W3, then W1, and not in balanced pairs.
  for (int j = 0; j < 4; ++j) t[j] = w[1][j] + (w[3][j] + (w[0][j] + w[2][j]));
  return (t[0] + t[1]) + (t[2] + t[3]);
}

// P(k mod 4) for element k of each block of 12, the rest into P0.
Mox32fc groupedDot(const Mox32f* a, const Mox32fc* b, size_t len) {
  // Products 0, 4 and 8 of a block share P0. Up to 11 leftovers all go there as well, so P0 can
  // hold more terms than the others.
  Mox32fc p[4] = {};
  const auto add = [&](Mox32fc& to, size_t k) {
    to.re += a[k] * b[k].re;
    to.im += a[k] * b[k].im;
  };
  size_t i = 0;
  for (; len - i >= 12; i += 12)
    for (int k = 0; k < 12; ++k) add(p[k % 4], i + k);
  for (; i < len; ++i) add(p[0], i);
  // P0 pairs with P2 and P1 with P3, for re and im alike.
  return {(p[0].re + p[2].re) + (p[1].re + p[3].re), (p[0].im + p[2].im) + (p[1].im + p[3].im)};
}

// A takes elements 0 and 2 of each block of 4, B elements 1 and 3 and the rest.
Mox64fc groupedWideDot(const Mox32f* a, const Mox32fc* b, size_t len) {
  // s[0] is A and s[1] is B. For len = 6, A holds products 0 and 2, and B holds 1, 3, 4 and 5.
  Mox64fc s[2] = {};
  const auto add = [&](Mox64fc& to, size_t k) {
    to.re += Mox64f{a[k]} * b[k].re;
    to.im += Mox64f{a[k]} * b[k].im;
  };
  size_t i = 0;
  for (; len - i >= 4; i += 4)
    for (int k = 0; k < 4; ++k) add(s[k % 2], i + k);
  for (; i < len; ++i) add(s[1], i);
  return {s[0].re + s[1].re, s[0].im + s[1].im};
}

// Sk takes element k of each block of 4, S0 the rest.
Mox64fc groupedDot(const Mox64f* a, const Mox64fc* b, size_t len) {
  Mox64fc s[4] = {};
  const auto add = [&](Mox64fc& to, size_t k) {
    to.re += a[k] * b[k].re;
    to.im += a[k] * b[k].im;
  };
  size_t i = 0;
  for (; len - i >= 4; i += 4)
    for (int k = 0; k < 4; ++k) add(s[k], i + k);
  for (; i < len; ++i) add(s[0], i);
  // Neighbours are joined first here, unlike the float form above, which pairs P0 with P2.
  return {(s[0].re + s[1].re) + (s[2].re + s[3].re), (s[0].im + s[1].im) + (s[2].im + s[3].im)};
}

// One sum each of RR, RI, IR and II in index order.
template <class T>
Mox64fc orderedDot(const T* a, const T* b, size_t len) {
  // The four kinds of product are kept apart until the end, so the subtraction rr - ii happens
  // once; subtracting inside the loop would round differently.
  Mox64f rr = 0, ri = 0, ir = 0, ii = 0;
  for (size_t i = 0; i < len; ++i) {
    rr += Mox64f{a[i].re} * b[i].re;
    ri += Mox64f{a[i].re} * b[i].im;
    ir += Mox64f{a[i].im} * b[i].re;
    ii += Mox64f{a[i].im} * b[i].im;
  }
  return {rr - ii, ri + ir};
}

// The model's parameter type is fixed by the explicit Dst, T1 and T2, and that is what picks the
// right overload when the bare name groupedDot is passed.
template <class Dst, class T1, class T2, class Call>
void expectGrouping(Call call, Dst (*model)(const T1*, const T2*, size_t)) {
  forEachPlacement(
      [&](const Guarded<T1>& x, const Guarded<T2>& y) {
        Dst dp = {};
        ASSERT_EQ(call(x, y, x.size(), &dp), moxStatusOk);
        // Cancelling signals are used because their large terms vanish and leave the rounding
        // errors visible, so a wrong grouping shows in the result.
        EXPECT_TRUE(sameValues(std::vector{dp}, std::vector{model(x.data(), y.data(), x.size())}));
      },
      cancellingSignal<T1>(131, 21), cancellingSignal<T2>(131, 22));
}

TEST(DotProduct, FloatingPointFormsFollowTheirGroupingsAtEveryAddress) {
  expectGrouping<Mox64f, Mox64f, Mox64f>(moxsDotProd_64f, groupedDot);
  expectGrouping<Mox64f, Mox32f, Mox32f>(moxsDotProd_32f64f, groupedWideDot);
  expectGrouping<Mox32fc, Mox32f, Mox32fc>(moxsDotProd_32f32fc, groupedDot);
  expectGrouping<Mox64fc, Mox32f, Mox32fc>(moxsDotProd_32f32fc64fc, groupedWideDot);
  expectGrouping<Mox64fc, Mox64f, Mox64fc>(moxsDotProd_64f64fc, groupedDot);
  expectGrouping<Mox64fc, Mox32fc, Mox32fc>(moxsDotProd_32fc64fc, orderedDot<Mox32fc>);
  expectGrouping<Mox64fc, Mox64fc, Mox64fc>(moxsDotProd_64fc, orderedDot<Mox64fc>);
}

TEST(DotProduct, ShortCancellingSumsKeepTheirGrouping) {
  // 64fc: RR = 1e17 + 1 - 1e17 in index order is 0, II is 1.
  const Mox64fc a[3] = {{1e17, 1}, {1, 0}, {-1e17, 0}}, ones[3] = {{1, 1}, {1, 0}, {1, 0}};
  // Doubles near 1e17 are 16 apart, so 1e17 + 1 rounds back to 1e17 and RR ends at 0. Subtracting
  // II = 1 gives -1, whereas exact arithmetic would give 0.
  Mox64fc dpc = {};
  ASSERT_EQ(moxsDotProd_64fc(a, ones, 3, &dpc), moxStatusOk);
  EXPECT_EQ(dpc.re, -1);
  // 64f: 1e17 and 1 in V0, -1e17 and 1 in V0 lane by lane: T0 = 0, T1 = 2.
  const Mox64f x[6] = {1e17, 1, -1e17, 1, 1, 1}, unit[6] = {1, 1, 1, 1, 1, 1};
  // Only the first four elements are used. Adding them in index order would lose the first 1 and
  // give 1 instead of 2.
  Mox64f dp = 0;
  ASSERT_EQ(moxsDotProd_64f(x, unit, 4, &dp), moxStatusOk);
  EXPECT_EQ(dp, 2);
}

// Floating-point forms against exact sums; each bound is a few roundings of the sum of
// magnitudes, and every address gives the same bits.
template <class Dst, class T1, class T2, class Call>
void expectNearExact(Call call, double epsilon) {
  const auto a = randomSignal<T1>(131, 11);
  const auto b = randomSignal<T2>(131, 12);
  for (const int len : kLengths) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    const ExactComplex exact = exactDot(a.data(), b.data(), len);
    // Results are kept for each placement, so that the first can be checked against the exact sum
    // and the rest against the first.
    std::vector<Dst> results;
    for (const Placement placement : kPlacements) {
      const Guarded<T1> x(a.data(), len, placement);
      const Guarded<T2> y(b.data(), len, placement);
      Dst dp = {};
      ASSERT_EQ(call(x.data(), y.data(), len, &dp), moxStatusOk);
      results.push_back(dp);
    }
    // The bound grows with the number of terms: for single precision and len = 131 it is 16 * 131
    // / 2^24, about 1.25e-4.
    const double bound = 16 * epsilon * len;
    if constexpr (isComplex<Dst>) {
      EXPECT_TRUE(nearValues(std::vector{results[0]}, std::vector{exact}, bound));
    } else {
      // With real operands the imaginary part of the exact sum is zero, so the real part is
      // compared alone.
      EXPECT_TRUE(nearValues(std::vector{results[0]}, std::vector{exact.real()}, bound));
    }
    // Being close is not enough between addresses: the values must be the same.
    for (const Dst& dp : results) EXPECT_TRUE(sameValues(std::vector{dp}, std::vector{results[0]}));
  }
}

TEST(DotProduct, FloatingPointFormsKeepTheirPrecision) {
  // These are half the gap between 1 and the next larger value in each format, the largest
  // relative error of one rounding to nearest.
  constexpr double kSingle = 0x1p-24, kDouble = 0x1p-53;
  expectNearExact<Mox32fc, Mox32f, Mox32fc>(moxsDotProd_32f32fc, kSingle);
  // This form has no grouping model above, so the bound and the agreement between addresses are
  // what check its rounding.
  expectNearExact<Mox32fc, Mox32fc, Mox32fc>(moxsDotProd_32fc, kSingle);
  expectNearExact<Mox64f, Mox32f, Mox32f>(moxsDotProd_32f64f, kDouble);
  expectNearExact<Mox64fc, Mox32f, Mox32fc>(moxsDotProd_32f32fc64fc, kDouble);
  expectNearExact<Mox64fc, Mox32fc, Mox32fc>(moxsDotProd_32fc64fc, kDouble);
  expectNearExact<Mox64f, Mox64f, Mox64f>(moxsDotProd_64f, kDouble);
  expectNearExact<Mox64fc, Mox64f, Mox64fc>(moxsDotProd_64f64fc, kDouble);
  expectNearExact<Mox64fc, Mox64fc, Mox64fc>(moxsDotProd_64fc, kDouble);
}

// (1 + 2i)(3 + 4i) is 3 - 8 + (4 + 6)i = -5 + 10i; conjugating either operand would make the real
// part 11.
TEST(DotProduct, ComplexOperandsAreNotConjugated) {
  const Mox32fc a = {1, 2}, b = {3, 4};
  const Mox16sc p = {1, 2}, q = {3, 4};
  Mox32fc dp = {};
  Mox64sc exact = {};
  ASSERT_EQ(moxsDotProd_32fc(&a, &b, 1, &dp), moxStatusOk);
  EXPECT_EQ(dp.re, -5);
  EXPECT_EQ(dp.im, 10);
  ASSERT_EQ(moxsDotProd_16sc64sc(&p, &q, 1, &exact), moxStatusOk);
  EXPECT_EQ(exact.re, -5);
  EXPECT_EQ(exact.im, 10);
}

TEST(DotProduct, BadArgumentsWriteNothing) {
  const Mox32f x = 1;
  Mox32f dp = 7;
  Mox64s exact = 7;
  const Mox16s s = 1;
  EXPECT_EQ(moxsDotProd_32f(nullptr, &x, 1, &dp), moxStatusNullPointer);
  EXPECT_EQ(moxsDotProd_32f(&x, nullptr, 1, &dp), moxStatusNullPointer);
  // With a zero length and a null result pointer together, the pointer is the error reported.
  EXPECT_EQ(moxsDotProd_32f(&x, &x, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDotProd_32f(&x, &x, 0, &dp), moxStatusBadLength);
  EXPECT_EQ(moxsDotProd_16s64s(&s, &s, -1, &exact), moxStatusBadLength);
  // Both results still hold 7, so a refused call doesn't clear its output either.
  EXPECT_EQ(dp, 7);
  EXPECT_EQ(exact, 7);
}

}  // namespace
}  // namespace mox::test
