/*
 * Checks element-wise division, division by a constant and division of a constant by each element.
 * Vector calls take the divisors first and the dividends second, and in place the dividends are
 * overwritten. A zero divisor inside a vector still yields a fixed value and turns the status into
 * a warning, while a zero constant divisor is an error that leaves the output alone. The reference
 * functions reproduce both the rounding steps and those fixed values. Further tests use extreme
 * magnitudes, where a reciprocal overflows, underflows or loses digits.
 */
#include <bit>
#include <cmath>
#include <limits>

#include "mox/multiply.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

constexpr int kCount = 200;

template <class T>
constexpr T kInf = std::numeric_limits<T>::infinity();

// Divisors with zeros of both signs among them.
template <class T>
std::vector<T> divisors(uint64_t seed) {
  // Elements 0, 37, 74, 111, 148 and 185 become zero, plus zero at even indices and minus zero at
  // odd ones. A complex element gets the same zero in both parts.
  auto d = randomSignal<T>(kCount, seed);
  for (int i = 0; i < kCount; i += 37) {
    for (int part = 0; part < partCount<T>; ++part) partsOf(&d[i])[part] = i % 2 ? -0.0 : 0.0;
  }
  return d;
}

// IEEE division, and the fixed values of a zero divisor.
template <class T>
T quotientOf(T d, T x) {
  if (d != 0) return x / d;
  // Zero over zero and NaN over zero are both NaN. This needs its own line, because copysign below
  // would make an infinity of them.
  if (x == 0 || std::isnan(x)) return std::numeric_limits<T>::quiet_NaN();
  // Only the dividend's sign counts: 3 over -0 is plus infinity here, where IEEE division gives
  // minus infinity.
  return std::copysign(kInf<T>, x);
}

template <class T>
T complexQuotientOf(T d, T x) {
  using Part = PartOf<T>;
  // The quotient is x times the conjugate of d, over the squared magnitude m. For d = (1, -1) and
  // x = (1, 0), m is 2 and the result is (0.5, 0.5). The zero test looks at m, so a nonzero
  // divisor whose squares underflow also gives NaN.
  const Part m = d.re * d.re + d.im * d.im;
  if (m == 0) return {NAN, NAN};
  return {(d.re * x.re + x.im * d.im) / m, (d.re * x.im - d.im * x.re) / m};
}

// Single precision: one division, for the reciprocal of m.
Mox32fc complexQuotientByReciprocal(Mox32fc d, Mox32fc x) {
  const Mox32f m = d.re * d.re + d.im * d.im;
  if (m == 0) return {NAN, NAN};
  // Rounding the reciprocal and then the product can differ in the last bit from a direct
  // division, so single precision needs this separate reference.
  const Mox32f i = 1 / m;
  return {(d.re * x.re + x.im * d.im) * i, (d.re * x.im - d.im * x.re) * i};
}

template <class T>
void expectQuotients(auto divide, auto divideInPlace, auto reference) {
  const auto d = divisors<T>(1), x = randomSignal<T>(kCount, 2);
  expectMap<T>(divide, reference, d, x);
  expectMapInPlace<T>(divideInPlace, reference, d, x);
  std::vector<T> dst(kCount);
  // The planted zeros must raise the warning, though every element is still computed.
  EXPECT_EQ(divide(d.data(), x.data(), dst.data(), kCount), moxStatusWarnDivByZero);
  // Uses 30 elements of the dividend signal, shifted by one, as divisors. The plain status relies
  // on that signal having no zero among them.
  EXPECT_EQ(divide(x.data() + 1, x.data(), dst.data(), 30), moxStatusOk);
}

TEST(Div, FloatsTakeOneDivisionEach) {
  expectQuotients<Mox32f>(moxsDiv_32f, moxsDiv_32f_I, quotientOf<Mox32f>);
  expectQuotients<Mox64f>(moxsDiv_64f, moxsDiv_64f_I, quotientOf<Mox64f>);
  expectQuotients<Mox32fc>(moxsDiv_32fc, moxsDiv_32fc_I, complexQuotientByReciprocal);
  expectQuotients<Mox64fc>(moxsDiv_64fc, moxsDiv_64fc_I, complexQuotientOf<Mox64fc>);
}

// A zero divisor in the last element alone, which a closing step shares with the one before, and
// none at all: the warning follows the real elements, also in place.
template <class T>
void expectWarningForTheLastDivisor(auto divide, auto divideInPlace, auto reference) {
  // The lengths mix multiples of 4 and 8 with lengths that leave a remainder, so the last divisor
  // falls in different places of a step.
  for (const int len : {1, 3, 4, 5, 8, 9, 13, 32, 37}) {
    const auto x = randomSignal<T>(len, 9);
    std::vector<T> d(len), expected(len);
    for (T& divisor : d) {
      // Real divisors are 1 and complex ones (1, -1). Then m is 2 and its reciprocal 0.5 is exact,
      // so dividing by m and multiplying by its reciprocal agree, and one complex reference serves
      // both precisions.
      for (int part = 0; part < partCount<T>; ++part) partsOf(&divisor)[part] = part ? -1 : 1;
    }
    for (int i = 0; i < len; ++i) expected[i] = reference(d[i], x[i]);
    // The order false, true matters: the second pass zeroes the last divisor for good, and the
    // first needs it nonzero.
    for (const bool zeroLast : {false, true}) {
      if (zeroLast) {
        d.back() = T{};
        expected.back() = reference(d.back(), x.back());
      }
      const MoxStatus wanted = zeroLast ? moxStatusWarnDivByZero : moxStatusOk;
      // The in-place buffer starts as a fresh copy of x in each pass, since the call overwrites
      // it.
      std::vector<T> dst(len), srcDst(x);
      ASSERT_EQ(divide(d.data(), x.data(), dst.data(), len), wanted) << len;
      ASSERT_EQ(divideInPlace(d.data(), srcDst.data(), len), wanted) << len;
      EXPECT_TRUE(sameValues(dst, expected)) << len;
      EXPECT_TRUE(sameValues(srcDst, expected)) << len;
    }
  }
}

TEST(Div, ComplexWarningsComeFromRealElements) {
  expectWarningForTheLastDivisor<Mox32fc>(moxsDiv_32fc, moxsDiv_32fc_I, complexQuotientOf<Mox32fc>);
  expectWarningForTheLastDivisor<Mox64fc>(moxsDiv_64fc, moxsDiv_64fc_I, complexQuotientOf<Mox64fc>);
}

TEST(Div, RealWarningsComeFromRealElements) {
  expectWarningForTheLastDivisor<Mox32f>(moxsDiv_32f, moxsDiv_32f_I, quotientOf<Mox32f>);
  expectWarningForTheLastDivisor<Mox64f>(moxsDiv_64f, moxsDiv_64f_I, quotientOf<Mox64f>);
}

TEST(Div, ZeroDivisorsGiveFixedValues) {
  const Mox32f d[] = {0.0f, -0.0f, 0.0f, -0.0f, 0.0f, 0.0f};
  const Mox32f x[] = {3.0f, -2.0f, -0.0f, NAN, -kInf<Mox32f>, 0.0f};
  Mox32f q[6];
  ASSERT_EQ(moxsDiv_32f(d, x, q, 6), moxStatusWarnDivByZero);
  EXPECT_TRUE(sameValues(
      q, std::vector<Mox32f>{kInf<Mox32f>, -kInf<Mox32f>, NAN, NAN, -kInf<Mox32f>, NAN}));
  // sameValues accepted these as NAN, so their exact pattern is checked by bits. Double precision
  // below has another one, the usual quiet NaN.
  for (const int i : {2, 3, 5}) EXPECT_EQ(std::bit_cast<uint32_t>(q[i]), 0x7FBFFFFFu);

  Mox64f wide[] = {1, -1, 0};
  const Mox64f zeros[] = {0, -0.0, 0};
  ASSERT_EQ(moxsDiv_64f_I(zeros, wide, 3), moxStatusWarnDivByZero);
  EXPECT_EQ(wide[0], kInf<Mox64f>);
  EXPECT_EQ(wide[1], -kInf<Mox64f>);  // the sign of the dividend alone
  EXPECT_EQ(std::bit_cast<uint64_t>(wide[2]), 0x7FF8000000000000u);
}

// Where estimates of reciprocals, or reciprocals shared by neighbours, went wrong.
TEST(Div, QuotientsDependOnTheirOperandsAlone) {
  // The reciprocal of 1e38f is subnormal and loses digits, that of 1e-40f overflows to infinity,
  // and that of infinity is zero. Yet 1e-40f / 1e-40f must still be 1, and infinity / 3 must be
  // infinity.
  const Mox32f d[] = {1e38f, kInf<Mox32f>, 1e-40f, 3.0f, 1.0f, 7.0f, 1e38f, 5.0f};
  const Mox32f x[] = {1e38f, 1.0f, 1e-40f, kInf<Mox32f>, 0.1f, 7.0f, 2e38f, 1.0f};
  Mox32f q[8];
  ASSERT_EQ(moxsDiv_32f(d, x, q, 8), moxStatusOk);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q[i], x[i] / d[i]) << i;

  std::vector<Mox64f> divisor(16, 1e150), dividend(16, 1.0);
  // The product of these two divisors is 1e-320, a subnormal with few digits left, so a reciprocal
  // shared between them would spoil both quotients.
  divisor[0] = divisor[2] = 1e-160;
  std::vector<Mox64f> wide(16);
  ASSERT_EQ(moxsDiv_64f(divisor.data(), dividend.data(), wide.data(), 16), moxStatusOk);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(wide[i], 1.0 / divisor[i]) << i;

  // Each squared magnitude is 1e200, which fits, but the product of the two is 1e400 and
  // overflows. Each element therefore needs a division of its own.
  const Mox64fc big[] = {{1e100, 0}, {1e100, 0}}, one[] = {{1, 0}, {1, 0}};
  Mox64fc z[2];
  ASSERT_EQ(moxsDiv_64fc(big, one, z, 2), moxStatusOk);
  EXPECT_EQ(z[0].re, 1e-100);
  EXPECT_EQ(z[1].re, 1e-100);
  // m is 2e38, just within single precision, but its reciprocal 5e-39 is subnormal. The lost
  // digits are why the comparison below allows a few units in the last place.
  const Mox32fc large[] = {{1e19f, 1e19f}}, unit[] = {{1e19f, 0}};
  Mox32fc w;
  ASSERT_EQ(moxsDiv_32fc(large, unit, &w, 1), moxStatusOk);
  EXPECT_FLOAT_EQ(w.re, 0.5f);
  EXPECT_FLOAT_EQ(w.im, -0.5f);
}

// The single-precision complex quotient's one reciprocal overflows below divisors of about 2^-64,
// where two quotients would not.
TEST(Div, SingleComplexReciprocalsOverflowForTinyDivisors) {
  // For 2^-70, m is 2^-140 and its reciprocal overflows, so a nonzero numerator gives infinity and
  // a zero one gives NaN, although the true quotient 2^70 fits a float. For 2^-63, m is 2^-126,
  // the reciprocal 2^126 is finite, and 2^-63 * 2^126 gives 2^63.
  const Mox32fc d[] = {{0x1p-70f, 0}, {0x1p-70f, 0}, {0, 0x1p-63f}};
  const Mox32fc x[] = {{1, 1}, {1, 0}, {1, 1}};
  Mox32fc q[3];
  ASSERT_EQ(moxsDiv_32fc(d, x, q, 3), moxStatusOk);
  EXPECT_EQ(q[0].re, kInf<Mox32f>);
  EXPECT_EQ(q[0].im, kInf<Mox32f>);
  EXPECT_EQ(q[1].re, kInf<Mox32f>);
  EXPECT_TRUE(std::isnan(q[1].im));
  EXPECT_EQ(q[2].re, 0x1p63f);
  EXPECT_EQ(q[2].im, -0x1p63f);
}

TEST(DivC, ConstantsMultiplyByTheirReciprocal) {
  const auto src = randomSignal<Mox32f>(kCount, 3);
  for (const Mox32f val : {3.0f, -0.7f, NAN, kInf<Mox32f>, 1.0f}) {
    const Mox32f k = 1.0f / val;
    // An infinite divisor has a zero reciprocal, and the result is then plus zero whatever the
    // element holds, even its sign.
    const auto reference = [k](Mox32f x) { return k == 0 ? 0.0f : x * k; };
    expectMap<Mox32f>([=](const Mox32f* s, Mox32f* d, int n) { return moxsDivC_32f(s, val, d, n); },
                      reference, src);
    expectMapInPlace<Mox32f>([=](Mox32f* s, int n) { return moxsDivC_32f_I(val, s, n); }, reference,
                             src);
  }
  const auto wide = randomSignal<Mox64f>(kCount, 4);
  const auto byThree = [](Mox64f x) { return x * (1.0 / 3.0); };
  expectMap<Mox64f>([](const Mox64f* s, Mox64f* d, int n) { return moxsDivC_64f(s, 3, d, n); },
                    byThree, wide);
  expectMapInPlace<Mox64f>([](Mox64f* s, int n) { return moxsDivC_64f_I(3, s, n); }, byThree, wide);

  const auto complex = randomSignal<Mox32fc>(kCount, 5);
  const Mox32fc val = {0.5f, -2.0f};
  const float i = 1.0f / (val.re * val.re + val.im * val.im);
  // The constant is inverted once, as its conjugate over its squared magnitude: 0.25 + 4 is 4.25,
  // so w is about (0.118, 0.471). Each element is then a plain complex product with w.
  const Mox32fc w = {val.re * i, -(i * val.im)};
  const auto byComplex = [w](Mox32fc x) {
    return Mox32fc{w.re * x.re - w.im * x.im, w.re * x.im + w.im * x.re};
  };
  expectMap<Mox32fc>(
      [=](const Mox32fc* s, Mox32fc* d, int n) { return moxsDivC_32fc(s, val, d, n); }, byComplex,
      complex);
  expectMapInPlace<Mox32fc>([=](Mox32fc* s, int n) { return moxsDivC_32fc_I(val, s, n); },
                            byComplex, complex);
}

// Null pointers are reported first, then a bad length, then a zero divisor. A complex constant is
// judged by its squared magnitude: 1e-30f squared underflows to zero in single precision and is
// refused, while 1e-60 fits a double and is accepted.
TEST(DivC, ZeroConstantsAreRefused) {
  Guarded<Mox32f> dst(4);
  Guarded<Mox32fc> complex(4);
  Guarded<Mox64fc> wide(4);
  EXPECT_EQ(moxsDivC_32f(dst, -0.0f, dst, 4), moxStatusDivByZero);
  EXPECT_EQ(moxsDivC_64f_I(0.0, nullptr, 4), moxStatusNullPointer);
  EXPECT_EQ(moxsDivC_32f_I(0.0f, dst, 0), moxStatusBadLength);
  EXPECT_EQ(moxsDivC_32fc(complex, {1e-30f, 0}, complex, 4), moxStatusDivByZero);
  EXPECT_EQ(moxsDivC_64fc_I({0, 0}, wide, 4), moxStatusDivByZero);
  EXPECT_EQ(moxsDivC_64fc_I({1e-30, 0}, wide, 4), moxStatusOk);
  // The buffer named wide is left out, because the accepted call above writes to it.
  EXPECT_TRUE(dst.untouched());
  EXPECT_TRUE(complex.untouched());
}

TEST(DivCRev, ConstantsAreDividedByEachElement) {
  const auto d = divisors<Mox32f>(6);
  for (const Mox32f val : {1.0f, -2.0f, 0.0f}) {
    const auto reference = [val](Mox32f x) {
      if (x != 0) return val / x;
      // As in Div, the sign comes from the dividend alone, here the constant, so 1 over -0 is plus
      // infinity.
      return val == 0 ? NAN : std::copysign(kInf<Mox32f>, val);
    };
    expectMap<Mox32f>(
        [=](const Mox32f* s, Mox32f* dst, int n) { return moxsDivCRev_32f(s, val, dst, n); },
        reference, d);
    expectMapInPlace<Mox32f>([=](Mox32f* s, int n) { return moxsDivCRev_32f_I(val, s, n); },
                             reference, d);
  }
  const Mox32f zero = -0.0f;
  Mox32f q;
  EXPECT_EQ(moxsDivCRev_32f(&zero, 1, &q, 1), moxStatusWarnDivByZero);
  EXPECT_EQ(q, kInf<Mox32f>);
  EXPECT_EQ(moxsDivCRev_32f(&zero, 0, &q, 1), moxStatusWarnDivByZero);
  // Zero over zero gives the usual quiet NaN here, not the pattern that moxsDiv_32f gives.
  EXPECT_EQ(std::bit_cast<uint32_t>(q), 0x7FC00000u);
  EXPECT_EQ(moxsDivCRev_32f(&zero, 1, &q, 0), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
