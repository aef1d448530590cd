/*
 * Checks the integer division functions against references computed in wider floating point, over
 * random operands, all pairs of bytes and hand-worked edge cases. Most comparisons go through
 * quotientOf, while complex numbers and 16-bit constants have references of their own that follow
 * the way those functions scale. Divisors come before dividends throughout, in the calls as in the
 * references. Several tests change the rounding field of MXCSR, a state shared by the whole
 * thread, and put the saved word back before later checks depend on it.
 */
#include <xmmintrin.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>

#include "frame/fp_control.h"
#include "mox/multiply.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 200;

// Tests cast MoxRoundMode straight to this type, so the enumerators must keep the same values as
// the library's modes.
enum class Round { Zero, NearestEven, NearestAway };

// dividend / divisor * 2^-scaleFactor, exact enough for 16-bit operands in a long double, and in
// double precision for 32-bit ones, as the library defines them.
template <class Dst>
auto quotientOf(int scaleFactor, Round mode = Round::NearestEven) {
  return [=](auto divisor, auto dividend) -> Dst {
    // A zero divisor is settled before scaling and rounding: the result depends only on the sign
    // of the dividend, and 0 / 0 gives 0.
    if (divisor == 0) return dividend > 0 ? highestOf<Dst> : dividend < 0 ? lowestOf<Dst> : 0;
    // The clamp keeps -s from overflowing for INT_MIN. It changes no result, because at 200 either
    // way every nonzero quotient of these operands has long since saturated or rounded to 0.
    const int s = std::clamp(scaleFactor, -200, 200);
    // The dividend is scaled before the division, so a 32-bit quotient is rounded to 53 bits once
    // and then to an integer. A power of two only moves the exponent here and loses no bits.
    long double q = sizeof(dividend) == 4 ? std::ldexp(double(dividend), -s) / double(divisor)
                                          : std::ldexp((long double)dividend, -s) / divisor;
    if (mode == Round::Zero) q = std::trunc(q);
    // nearbyint follows the rounding direction in force, so this closure must run under the
    // default one to give ties to even. For 5 / 2 = 2.5 the modes Zero, NearestEven and
    // NearestAway give 2, 2 and 3.
    if (mode == Round::NearestEven) q = std::nearbyint(q);
    if (mode == Round::NearestAway) q = std::round(q);
    return saturated<Dst>(q);
  };
}

template <class Divisor, class Dividend, class Dst>
void expectQuotients(auto divide, auto divideInPlace) {
  const auto d = randomSignal<Divisor>(kCount, 1);
  const auto n = randomSignal<Dividend>(kCount, 2);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    expectMap<Dst>(withLast(divide, s), quotientOf<Dst>(s), d, n);
    // The mixed 32-bit by 16-bit division passes nullptr, which removes the in-place comparison at
    // compile time.
    if constexpr (!std::is_same_v<decltype(divideInPlace), std::nullptr_t>)
      expectMapInPlace<Dst>(withLast(divideInPlace, s), quotientOf<Dst>(s), d, n);
  }
}

TEST(Div, IntegerQuotientsAreRoundedOnce) {
  expectQuotients<Mox8u, Mox8u, Mox8u>(moxsDiv_8u_Sfs, moxsDiv_8u_ISfs);
  expectQuotients<Mox16u, Mox16u, Mox16u>(moxsDiv_16u_Sfs, moxsDiv_16u_ISfs);
  expectQuotients<Mox16s, Mox16s, Mox16s>(moxsDiv_16s_Sfs, moxsDiv_16s_ISfs);
  expectQuotients<Mox32s, Mox32s, Mox32s>(moxsDiv_32s_Sfs, moxsDiv_32s_ISfs);
  expectQuotients<Mox16s, Mox32s, Mox16s>(moxsDiv_32s16s_Sfs, nullptr);
}

TEST(Div, ZeroDivisorsWarnAfterAllTheWork) {
  const Mox16s d[] = {2, 0, 0, 0, -7}, n[] = {5, 7, -7, 0, 3};
  Mox16s q[5] = {};
  // The scale factor must not matter where the divisor is 0, so the same three values are expected
  // at each of these.
  for (const int s : {0, 16, -31}) {
    ASSERT_EQ(moxsDiv_16s_Sfs(d, n, q, 5, s), moxStatusWarnDivByZero);
    EXPECT_EQ(q[1], 32767);
    EXPECT_EQ(q[2], -32768);
    EXPECT_EQ(q[3], 0);
  }
  // This is left from the last pass, at -31: 3 / -7 is scaled far below the range. It shows that
  // elements after the zero divisors are still computed.
  EXPECT_EQ(q[4], -32768);
  // With length 1 the zero divisors lie outside the range, so there is no warning, and 5 / 2 = 2.5
  // rounds to the even 2.
  EXPECT_EQ(moxsDiv_16s_Sfs(d, n, q, 1, 0), moxStatusOk);
  EXPECT_EQ(q[0], 2);
}

// Runs `work` under the caller's rounding toward zero.
void towardZero(auto work) {
  const uint32_t saved = _mm_getcsr();
  _mm_setcsr((saved & ~mxcsr::kRounding) | mxcsr::kTowardZero);
  // An ASSERT that fails inside a lambda passed as `work` returns only from that lambda, so the
  // saved word is still restored.
  work();
  _mm_setcsr(saved);
}

TEST(Div, ConversionsFollowTheCallersRounding) {
  const Mox16s d[] = {2, 2, 2}, n[] = {5, -5, 7};
  Mox16s q[3];
  towardZero([&] { ASSERT_EQ(moxsDiv_16s_Sfs(d, n, q, 3, 0), moxStatusOk); });
  // The last element tells the roundings apart: 7 / 2 = 3.5 is cut to 3, where rounding half to
  // even would give 4.
  EXPECT_TRUE(sameValues(q, std::vector<Mox16s>{2, -2, 3}));
  // Constant complex divisors round half to even by themselves below the scale factor -16.
  const Mox16sc x[] = {{4, 0}, {2, 0}};
  Mox16sc z[2];
  towardZero([&] {
    // Both calls have the same exact quotient, 4 * 2^16 / 30000 = 2 * 2^17 / 30000, about 8.74. At
    // -16 the caller's rounding cuts it to 8; at -17 it is rounded to nearest and gives 9.
    ASSERT_EQ(moxsDivC_16sc_Sfs(x, {30000, 0}, z, 1, -16), moxStatusOk);
    ASSERT_EQ(moxsDivC_16sc_Sfs(x + 1, {30000, 0}, z + 1, 1, -17), moxStatusOk);
  });
  EXPECT_EQ(z[0].re, 8);
  EXPECT_EQ(z[1].re, 9);
}

TEST(Div, RoundingModesAreChosen) {
  const auto d16 = randomSignal<Mox16s>(kCount, 3), n16 = randomSignal<Mox16s>(kCount, 4);
  const auto d16u = randomSignal<Mox16u>(kCount, 5), n16u = randomSignal<Mox16u>(kCount, 6);
  const auto d8 = randomSignal<Mox8u>(kCount, 7), n8 = randomSignal<Mox8u>(kCount, 8);
  const MoxRoundMode modes[] = {moxRoundZero, moxRoundNearestEven, moxRoundNearestAway};
  for (const int s : kScaleFactors) {
    for (const MoxRoundMode mode : modes) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s << ", mode " << mode);
      const auto round = static_cast<Round>(mode);
      expectMap<Mox16s>(withLast(moxsDiv_Round_16s_Sfs, mode, s), quotientOf<Mox16s>(s, round), d16,
                        n16);
      expectMapInPlace<Mox16s>(withLast(moxsDiv_Round_16s_ISfs, mode, s),
                               quotientOf<Mox16s>(s, round), d16, n16);
      expectMap<Mox16u>(withLast(moxsDiv_Round_16u_Sfs, mode, s), quotientOf<Mox16u>(s, round),
                        d16u, n16u);
      expectMapInPlace<Mox16u>(withLast(moxsDiv_Round_16u_ISfs, mode, s),
                               quotientOf<Mox16u>(s, round), d16u, n16u);
      expectMap<Mox8u>(withLast(moxsDiv_Round_8u_Sfs, mode, s), quotientOf<Mox8u>(s, round), d8,
                       n8);
      expectMapInPlace<Mox8u>(withLast(moxsDiv_Round_8u_ISfs, mode, s), quotientOf<Mox8u>(s, round),
                              d8, n8);
    }
  }
}

// Every pair of bytes, in every rounding: the place where a rounding of the quotient could show.
TEST(Div, EveryQuotientOfBytes) {
  // The pairs are laid out as two parallel arrays of 65536 elements. The first 256 have the
  // divisor 0, which is why each call on the whole set returns the warning.
  std::vector<Mox8u> d, n;
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j) {
      d.push_back(static_cast<Mox8u>(i));
      n.push_back(static_cast<Mox8u>(j));
    }
  const int len = static_cast<int>(d.size());
  std::vector<Mox8u> q(len);
  for (const int s : {-17, -16, -9, -1, 0, 1, 2, 5, 7, 8, 9}) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    for (const MoxRoundMode mode : {moxRoundZero, moxRoundNearestEven, moxRoundNearestAway}) {
      ASSERT_EQ(moxsDiv_Round_8u_Sfs(d.data(), n.data(), q.data(), len, mode, s),
                moxStatusWarnDivByZero);
      const auto reference = quotientOf<Mox8u>(s, static_cast<Round>(mode));
      for (int i = 0; i < len; ++i) ASSERT_EQ(q[i], reference(d[i], n[i])) << n[i] << " / " << d[i];
    }
    // The plain form rounds as MXCSR says; above scale factor 8 every quotient gives 0.
    const uint32_t saved = ownGetMxcsr();
    for (const uint32_t field : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero}) {
      // The changed rounding lasts for the call alone. The old word has to be back before the
      // reference uses nearbyint, and before an ASSERT that could leave the test.
      ownRestoreMxcsr((saved & ~mxcsr::kRounding) | field);
      const MoxStatus status = moxsDiv_8u_Sfs(d.data(), n.data(), q.data(), len, s);
      ownRestoreMxcsr(saved);
      ASSERT_EQ(status, moxStatusWarnDivByZero);
      for (int i = 0; i < len; ++i) {
        if (d[i] == 0) continue;
        // At -17 even the smallest nonzero quotient, 1 / 255, becomes about 514 and saturates, so
        // the scale needs to go no lower.
        const long double exact = std::ldexp((long double)n[i], -std::max(s, -17)) / d[i];
        const long double whole = field == mxcsr::kDown         ? std::floor(exact)
                                  : field == mxcsr::kUp         ? std::ceil(exact)
                                  : field == mxcsr::kTowardZero ? std::trunc(exact)
                                                                : std::nearbyint(exact);
        // The cut above 8 has to override the rounding: at 9 the quotient 255 / 1 becomes about
        // 0.498, which rounding up would turn into 1, yet 0 is expected. At 8 the same quotient is
        // about 0.996 and is still rounded by the field.
        ASSERT_EQ(q[i], s > 8 ? 0 : saturated<Mox8u>(whole))
            << n[i] << " / " << d[i] << ", field " << field;
      }
    }
  }
}

TEST(Div, RoundingModesCheckTheModeLast) {
  Guarded<Mox16s> x(4);
  // The invalid mode 3 is passed in all three calls on x, and it is reported only once the
  // pointers and the length are good. The guarded array then confirms that a rejected call writes
  // nothing.
  EXPECT_EQ(moxsDiv_Round_16s_Sfs(x, nullptr, x, 4, MoxRoundMode(3), 0), moxStatusNullPointer);
  EXPECT_EQ(moxsDiv_Round_16s_Sfs(x, x, x, 0, MoxRoundMode(3), 0), moxStatusBadLength);
  EXPECT_EQ(moxsDiv_Round_16s_ISfs(x, x, 4, MoxRoundMode(3), 0), moxStatusBadRoundMode);
  EXPECT_EQ(moxsDiv_Round_8u_ISfs(nullptr, nullptr, 4, MoxRoundMode(-1), 0), moxStatusNullPointer);
  EXPECT_TRUE(x.untouched());
}

// Modes 0 and 1 set the rounding field and load the saved word back only where they changed it.
TEST(Div, RoundingModesPutMxcsrBack) {
  const uint32_t saved = _mm_getcsr();
  const Mox16s d[] = {3, 3}, n[] = {1, 2};
  Mox16s q[2];
  // The caller starts with rounding toward zero and clear flags, so that both a rounding field
  // left changed and a leaked flag would show.
  _mm_setcsr((saved & ~(mxcsr::kRounding | mxcsr::kFlags)) | mxcsr::kTowardZero);
  ASSERT_EQ(moxsDiv_Round_16s_Sfs(d, n, q, 2, moxRoundNearestEven, 0), moxStatusOk);
  // Both quotients are inexact, but loading the saved word back also drops the flags they raised.
  EXPECT_EQ(_mm_getcsr() & (mxcsr::kRounding | mxcsr::kFlags), mxcsr::kTowardZero);
  // 2 / 3 rounds to 1 only if the requested mode was in force; the caller's own rounding would
  // give 0.
  EXPECT_EQ(q[1], 1);
  // A cleared rounding field already means nearest even, so the function has nothing to change or
  // put back, and the inexact flag of its divisions stays visible to the caller.
  _mm_setcsr(saved & ~(mxcsr::kRounding | mxcsr::kFlags));
  ASSERT_EQ(moxsDiv_Round_16s_Sfs(d, n, q, 2, moxRoundNearestEven, 0), moxStatusOk);
  EXPECT_NE(_mm_getcsr() & mxcsr::kFlags, 0u);
  _mm_setcsr(saved);
}

// Below the scale factors that divide, every mode saturates without a division: MXCSR keeps its
// word, with no inexact flag. Divisors {3, 0, -7, 3} (unsigned 7) over {5, 0, -3, 0} (unsigned 3).
template <class T>
std::array<int, 4> saturatedCase(auto divide, MoxRoundMode mode, int scaleFactor,
                                 MoxStatus& status) {
  const T divisors[] = {3, 0, T(std::is_signed_v<T> ? -7 : 7), 3};
  // The dividends are not const because the in-place form writes its results over them.
  T dividends[] = {5, 0, T(std::is_signed_v<T> ? -3 : 3), 0}, q[4];
  // The form is recognized by whether a call with a separate destination compiles; the in-place
  // form takes one pointer fewer, and its results are copied to q so that both end alike.
  if constexpr (requires { divide(divisors, dividends, q, 4, mode, scaleFactor); }) {
    status = divide(divisors, dividends, q, 4, mode, scaleFactor);
  } else {
    status = divide(divisors, dividends, 4, mode, scaleFactor);
    std::copy(dividends, dividends + 4, q);
  }
  // Widening to int gives the element types one result type, so a single table can hold them all.
  return {q[0], q[1], q[2], q[3]};
}

TEST(Div, SaturatedRoundingModesLeaveMxcsrAlone) {
  const uint32_t saved = _mm_getcsr();
  using Call = std::function<std::array<int, 4>(MoxRoundMode, int, MoxStatus&)>;
  // The tag's value is unused; it only carries the element type, and std::function hides the
  // differing signatures behind one.
  const auto of = [](auto divide, auto tag) -> Call {
    using T = decltype(tag);
    return [divide](MoxRoundMode m, int s, MoxStatus& status) {
      return saturatedCase<T>(divide, m, s, status);
    };
  };
  // At these scale factors even the smallest nonzero quotient leaves the range: 2^31 / 32768 =
  // 65536 for signed words, 2^32 / 65535, about 65537, for unsigned ones, and 2^16 / 255 = 257 for
  // bytes. The expected pattern is therefore high, 0, high, 0, as -3 / -7 is positive too.
  const struct {
    const char* name;
    Call call;
    int scaleFactor, high;
  } cases[] = {
      {"16s", of(moxsDiv_Round_16s_Sfs, Mox16s{}), -31, 32767},
      {"16s_I", of(moxsDiv_Round_16s_ISfs, Mox16s{}), -40, 32767},
      {"16u", of(moxsDiv_Round_16u_Sfs, Mox16u{}), -32, 65535},
      {"16u_I", of(moxsDiv_Round_16u_ISfs, Mox16u{}), -32, 65535},
      {"8u", of(moxsDiv_Round_8u_Sfs, Mox8u{}), -16, 255},
      {"8u_I", of(moxsDiv_Round_8u_ISfs, Mox8u{}), -100, 255},
  };
  for (const auto& c : cases) {
    for (const MoxRoundMode mode : {moxRoundZero, moxRoundNearestEven, moxRoundNearestAway}) {
      MoxStatus status;
      _mm_setcsr(0x1F80);
      const auto got = c.call(mode, c.scaleFactor, status);
      // The word is read and the saved one put back before any EXPECT runs, so the checks
      // themselves cannot disturb what is compared.
      const uint32_t after = _mm_getcsr();
      _mm_setcsr(saved);
      EXPECT_EQ(status, moxStatusWarnDivByZero) << c.name;
      EXPECT_EQ(after, 0x1F80u) << c.name << ", mode " << mode;
      EXPECT_EQ(got, (std::array<int, 4>{c.high, 0, c.high, 0})) << c.name << ", mode " << mode;
    }
  }
  // A negative quotient and a negative dividend over zero take the lowest value.
  const Mox16s d2[] = {-3, 0}, n2[] = {5, -5};
  Mox16s q2[2];
  ASSERT_EQ(moxsDiv_Round_16s_Sfs(d2, n2, q2, 2, moxRoundZero, -31), moxStatusWarnDivByZero);
  EXPECT_EQ(q2[0], -32768);
  EXPECT_EQ(q2[1], -32768);
}

TEST(Div, ComplexQuotientsScaleExactNumerators) {
  const auto d = randomSignal<Mox16sc>(kCount, 9), n = randomSignal<Mox16sc>(kCount, 10);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    // The quotient x / y is formed as x times the conjugate of y over |y|^2. The numerators and
    // the squared modulus are sums of two products of at most 2^30, hence exact in a double; only
    // the scale and the final product round.
    const auto reference = [=](Mox16sc y, Mox16sc x) -> Mox16sc {
      const double m = double(y.re) * y.re + double(y.im) * y.im;
      if (m == 0 || s > 32) return {0, 0};
      // The scale is computed even when s is below -32 and part ignores it; the clamp keeps the
      // negation of INT_MIN from overflowing.
      const double scale = std::ldexp(1.0, -std::max(s, -46)) / m;
      // Below -32 every nonzero part saturates by its sign.
      const auto part = [=](double numerator) {
        if (s < -32) return Mox16s(numerator == 0 ? 0 : numerator > 0 ? 32767 : -32768);
        return saturated<Mox16s>(std::nearbyint(std::clamp(numerator * scale, -32768.0, 32767.0)));
      };
      return {part(double(x.re) * y.re + double(x.im) * y.im),
              part(double(x.im) * y.re - double(x.re) * y.im)};
    };
    expectMap<Mox16sc>(withLast(moxsDiv_16sc_Sfs, s), reference, d, n);
    expectMapInPlace<Mox16sc>(withLast(moxsDiv_16sc_ISfs, s), reference, d, n);
  }
  // Below the scale factor -32 small parts saturate too; a zero divisor gives (0, 0).
  const Mox16sc y = {32767, 32766}, x = {1, -1};
  Mox16sc q;
  // The numerators are 32767 - 32766 = 1 and -32767 - 32766 = -65533. At -33 the real part would
  // come to only about 4 by arithmetic, but below -32 the sign alone decides, so 32767 is
  // expected.
  for (const int s : {-33, -40, -46, INT_MIN}) {
    ASSERT_EQ(moxsDiv_16sc_Sfs(&y, &x, &q, 1, s), moxStatusOk);
    EXPECT_EQ(q.re, 32767) << s;
    EXPECT_EQ(q.im, -32768) << s;
  }
  ASSERT_EQ(moxsDiv_16sc_Sfs(&y, &x, &q, 1, -32), moxStatusOk);
  EXPECT_EQ(q.re, 2);  // 2^32 / 2147287045, rounded
  const Mox16sc zero = {0, 0}, divisors[] = {{0, 0}, {3, 0}}, dividends[] = {{5, 5}, {0, -2}};
  Mox16sc quotients[2];
  // The second pair has the numerators 0 and -6: a zero part stays 0 while the other takes the
  // lowest value. A zero divisor in the first pair does not keep the second from being computed.
  EXPECT_EQ(moxsDiv_16sc_Sfs(divisors, dividends, quotients, 2, -33), moxStatusWarnDivByZero);
  EXPECT_EQ(quotients[0].re, 0);
  EXPECT_EQ(quotients[0].im, 0);
  EXPECT_EQ(quotients[1].re, 0);
  EXPECT_EQ(quotients[1].im, -32768);
  // The warning is due even at a scale factor where the results would be 0 anyway.
  EXPECT_EQ(moxsDiv_16sc_Sfs(&zero, &x, &q, 1, 40), moxStatusWarnDivByZero);
}

TEST(DivC, IntegerConstantsMultiplyByOneFactor) {
  const auto s16 = randomSignal<Mox16s>(kCount, 11);
  const auto s16u = randomSignal<Mox16u>(kCount, 12);
  for (const int s : kScaleFactors) {
    for (const int val : {3, -7, 1, 32767, -32768, 61956}) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s << ", constant " << val);
      // Gives the single float factor 2^-s / val. Above `highest` the results are 0, as 32768 /
      // 2^16 = 0.5 ties to 0 for signed words. Below `lowest` the factor stops changing, since
      // 2^31 / 32768 = 65536 has already saturated.
      const auto factorOf = [&](int lowest, int highest) {
        return s > highest ? 0.0f : std::ldexp(1.0f, -std::max(s, lowest - 1)) / float(val);
      };
      // The constant 61956 does not fit a signed word and would change value in the cast, so it is
      // left to the unsigned form; negative constants are likewise kept from that one.
      if (val >= -32768 && val <= 32767 && val != 0) {
        const float k = factorOf(-30, 15);
        const auto reference = [k](Mox16s x) { return saturated<Mox16s>(std::nearbyint(x * k)); };
        const auto v = static_cast<Mox16s>(val);
        expectMap<Mox16s>(
            [=](const Mox16s* x, Mox16s* d, int n) { return moxsDivC_16s_Sfs(x, v, d, n, s); },
            reference, s16);
        expectMapInPlace<Mox16s>([=](Mox16s* x, int n) { return moxsDivC_16s_ISfs(v, x, n, s); },
                                 reference, s16);
      }
      if (val > 0) {
        const float k = factorOf(-31, 16);
        const auto v = static_cast<Mox16u>(val);
        const auto reference = [=](Mox16u x) {
          // Division by 1 is pure scaling, so the expected value comes from the exact rule instead
          // of the float factor.
          return val == 1 ? scaledExactly<Mox16u>(x, s) : saturated<Mox16u>(std::nearbyint(x * k));
        };
        expectMap<Mox16u>(
            [=](const Mox16u* x, Mox16u* d, int n) { return moxsDivC_16u_Sfs(x, v, d, n, s); },
            reference, s16u);
        expectMapInPlace<Mox16u>([=](Mox16u* x, int n) { return moxsDivC_16u_ISfs(v, x, n, s); },
                                 reference, s16u);
      }
    }
  }
  const Mox16u element = 46467;
  Mox16u q;
  // The exact value is 46467 / 61956 * 2 = 1.5, and that tie would go to 2. The rounded float
  // factor puts the product just below the tie, so 1 is expected: a correctly rounded division
  // would fail here.
  ASSERT_EQ(moxsDivC_16u_Sfs(&element, 61956, &q, 1, -1), moxStatusOk);
  EXPECT_EQ(q, 1);
}

TEST(DivC, BytesAndComplexConstantsDivideExactly) {
  const auto src = randomSignal<Mox8u>(kCount, 13);
  const auto complex = randomSignal<Mox16sc>(kCount, 14);
  for (const int s : kScaleFactors) {
    for (const int val : {1, 14, 61, 255}) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s << ", constant " << val);
      const auto v = static_cast<Mox8u>(val);
      const auto reference = [=](Mox8u x) { return quotientOf<Mox8u>(s)(v, x); };
      expectMap<Mox8u>(
          [=](const Mox8u* x, Mox8u* d, int n) { return moxsDivC_8u_Sfs(x, v, d, n, s); },
          reference, src);
      expectMapInPlace<Mox8u>([=](Mox8u* x, int n) { return moxsDivC_8u_ISfs(v, x, n, s); },
                              reference, src);
    }
    for (const Mox16sc v : {Mox16sc{0, 1}, Mox16sc{-32768, -32768}, Mox16sc{3, -5}}) {
      SCOPED_TRACE(testing::Message()
                   << "scale factor " << s << ", constant " << v.re << ", " << v.im);
      const auto reference = [=](Mox16sc x) -> Mox16sc {
        // At 16 the largest part, 32768 from the constant {0, 1}, becomes 0.5 and ties to 0, so
        // everything from there on is 0.
        if (s > 15) return {0, 0};
        // The largest squared modulus is 2^31, from {-32768, -32768}, so at -46 a numerator of 1
        // already gives 2^15 and saturates. Lower scale factors change nothing, and this form
        // needs no separate rule by sign.
        const double scale =
            std::ldexp(1.0, -std::max(s, -46)) / (double(v.re) * v.re + double(v.im) * v.im);
        const auto part = [=](double numerator) {
          return saturated<Mox16s>(
              std::nearbyint(std::clamp(numerator * scale, -32768.0, 32767.0)));
        };
        return {part(double(x.re) * v.re + double(x.im) * v.im),
                part(double(x.im) * v.re - double(x.re) * v.im)};
      };
      expectMap<Mox16sc>(
          [=](const Mox16sc* x, Mox16sc* d, int n) { return moxsDivC_16sc_Sfs(x, v, d, n, s); },
          reference, complex);
      expectMapInPlace<Mox16sc>([=](Mox16sc* x, int n) { return moxsDivC_16sc_ISfs(v, x, n, s); },
                                reference, complex);
    }
  }
  const Mox8u byte = 91;
  Mox8u q;
  // 91 / 14 is exactly 6.5, a tie that must go to the even 6.
  ASSERT_EQ(moxsDivC_8u_Sfs(&byte, 14, &q, 1, 0), moxStatusOk);
  EXPECT_EQ(q, 6);
  Guarded<Mox8u> untouched(3);
  // For bytes and 16-bit complex values a zero constant is an error that stops the call before it
  // writes, not a warning as with zero elements. Null pointers are reported ahead of it.
  EXPECT_EQ(moxsDivC_8u_ISfs(0, untouched, 3, 0), moxStatusDivByZero);
  EXPECT_EQ(moxsDivC_16sc_ISfs({0, 0}, reinterpret_cast<Mox16sc*>(&q), 1, 0), moxStatusDivByZero);
  EXPECT_EQ(moxsDivC_16s_Sfs(nullptr, 0, nullptr, 0, 0), moxStatusNullPointer);
  EXPECT_TRUE(untouched.untouched());
}

TEST(DivC, SixtyFourBitConstantsUseTheRoundedReciprocal) {
  // 3 / 2 and 5 / 2 are ties that both go to 2. INT64_MIN / -1 and 2^62 * 2 reach 2^63, one past
  // the range, and saturate. Zero stays 0 at the extreme scale factors.
  const struct {
    Mox64s val, x;
    int scaleFactor;
    Mox64s expected;
  } cases[] = {
      {2, 3, 0, 2},
      {2, 5, 0, 2},
      {2, -3, 0, -2},
      {-1, INT64_MIN, 0, INT64_MAX},
      {1, 1LL << 62, -1, INT64_MAX},
      {1, -(1LL << 62) - 1, -1, INT64_MIN},
      {3, 0, INT_MAX, 0},
      {3, 0, INT_MIN, 0},
  };
  for (const auto& c : cases) {
    // The call overwrites its operand, so it works on a copy and c.x stays available for the
    // failure message.
    Mox64s x = c.x;
    ASSERT_EQ(moxsDivC_64s_ISfs(c.val, &x, 1, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(x, c.expected) << c.x << " / " << c.val << " at " << c.scaleFactor;
  }
  Mox64s data[] = {5, -5, 0};
  // Unlike the byte form, this one accepts a zero constant: it warns and saturates each element by
  // its sign.
  ASSERT_EQ(moxsDivC_64s_ISfs(0, data, 3, 7), moxStatusWarnDivByZero);
  EXPECT_TRUE(sameValues(data, std::vector<Mox64s>{INT64_MAX, INT64_MIN, 0}));
  EXPECT_EQ(moxsDivC_64s_ISfs(0, data, 0, 7), moxStatusBadLength);
}

TEST(DivCRev, ConstantsAreDividedByEachElement) {
  const auto src = randomSignal<Mox16u>(kCount, 15);
  for (const Mox16u val : {Mox16u{65535}, Mox16u{10}, Mox16u{0}, Mox16u{40000}}) {
    SCOPED_TRACE(testing::Message() << "constant " << val);
    // The roles are swapped here: the element is the divisor and the constant the dividend, so a
    // zero element meets the zero-divisor rule, and the constant 0 over it gives 0.
    const auto reference = [=](Mox16u x) { return quotientOf<Mox16u>(0)(x, val); };
    expectMap<Mox16u>(
        [=](const Mox16u* x, Mox16u* d, int n) { return moxsDivCRev_16u(x, val, d, n); }, reference,
        src);
    expectMapInPlace<Mox16u>([=](Mox16u* x, int n) { return moxsDivCRev_16u_I(val, x, n); },
                             reference, src);
  }
  const Mox16u x[] = {2, 1, 0};
  Mox16u q[3];
  // Length 2 stops before the zero element, so there is no warning; 65535 / 2 = 32767.5 goes to
  // the even 32768.
  EXPECT_EQ(moxsDivCRev_16u(x, 65535, q, 2), moxStatusOk);
  EXPECT_EQ(q[0], 32768);
  EXPECT_EQ(moxsDivCRev_16u(x, 10, q, 3), moxStatusWarnDivByZero);
  EXPECT_EQ(q[2], 65535);
}

}  // namespace
}  // namespace mox::test
