/*
 * Compares the Goertzel functions, which compute one or two frequency bins of a signal, with a
 * direct long double DFT. Samples of any type are first turned into one complex type, from which
 * both the reference and the tolerance are built. The families differ in what they return: the
 * single precision real forms add a small imaginary offset to samples, the double forms turn the
 * sum by a phase that depends on the length, and the 16-bit forms scale, round and saturate.
 * Further tests cover exact values, the caller's rounding mode and which error wins.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "frame/fp_control.h"
#include "mox/small_filters.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using Exact = std::complex<long double>;
constexpr long double kTwoPi = 2 * std::numbers::pi_v<long double>;

Exact partsOf(Mox32f x) { return {x, 0}; }
Exact partsOf(Mox64f x) { return {x, 0}; }
Exact partsOf(Mox16s x) { return {static_cast<long double>(x), 0}; }
template <class C>
Exact partsOf(const C& z) {
  return {static_cast<long double>(z.re), static_cast<long double>(z.im)};
}

// The sum of x[n] e^(-j 2 pi f n), with the offset of the real forms on the samples `offset` picks.
template <class T>
Exact dft(const std::vector<T>& x, long double f, auto offset) {
  Exact sum = 0;
  for (size_t n = 0; n < x.size(); ++n)
    sum += (partsOf(x[n]) + Exact(0, offset(int(n)) ? 1e-7f : 0)) *
           std::polar(1.0L, -kTwoPi * f * static_cast<long double>(n));
  return sum;
}

// No bin can exceed this sum, since each factor of the DFT has magnitude 1, which makes it the
// natural scale for the allowed error.
long double magnitudeSum(const auto& x) {
  long double sum = 0;
  for (const auto& v : x) sum += std::abs(partsOf(v));
  return sum;
}

void expectNear(Exact actual, Exact expected, long double tolerance) {
  EXPECT_NEAR(actual.real(), expected.real(), tolerance);
  EXPECT_NEAR(actual.imag(), expected.imag(), tolerance);
}

constexpr int kLengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 100, 1001};
// The last value is the largest float below 1, the open end of the accepted range [0, 1).
constexpr float kFrequencies[] = {0.0f, 0.1f, 0.25f, 0.7f, 0.99999994f};

TEST(Goertz, SinglePrecisionSumsTheSpectrum) {
  for (const int len : kLengths) {
    for (const float f : kFrequencies) {
      SCOPED_TRACE(testing::Message() << "len " << len << " f " << f);
      const auto real = randomSignal<Mox32f>(len, len);
      const auto complex = randomSignal<Mox32fc>(len, len + 1);
      const Guarded<Mox32f> realSrc(real);
      const Guarded<Mox32fc> complexSrc(complex);
      Guarded<Mox32fc> val(1), two(2);
      // The float rotations err by about 1e-7 rad, which the recursion repeats len / 4 times.
      const long double tolerance = (1e-6L + 2e-8L * len) * magnitudeSum(complex) + 1e-6L;
      // The offset goes on every sample but the first of an odd length: none for length 1, samples
      // 1 and 2 for length 3, all for length 4.
      const auto realOffset = [len](int n) { return !(n == 0 && len % 2); };
      ASSERT_EQ(moxsGoertz_32f(realSrc, len, val, f), moxStatusOk);
      expectNear(partsOf(val[0]), dft(real, f, realOffset), tolerance);
      ASSERT_EQ(moxsGoertz_32fc(complexSrc, len, val, f), moxStatusOk);
      expectNear(partsOf(val[0]), dft(complex, f, [](int) { return false; }), tolerance);
      const Mox32f pair[2] = {f, 0.3f};
      ASSERT_EQ(moxsGoertzTwo_32fc(complexSrc, len, two, pair), moxStatusOk);
      expectNear(partsOf(two[0]), dft(complex, f, [](int) { return false; }), tolerance);
      expectNear(partsOf(two[1]), dft(complex, 0.3L, [](int) { return false; }), tolerance);
      ASSERT_EQ(moxsGoertzTwo_32f(realSrc, len, two, pair), moxStatusOk);
      expectNear(partsOf(two[1]), dft(real, 0.3L, realOffset), tolerance);
    }
  }
}

TEST(Goertz, DoublePrecisionCarriesThePhaseOfTheLength) {
  for (const int len : kLengths) {
    for (const double f : {0.0, 0.1, 0.375, 0.9}) {
      SCOPED_TRACE(testing::Message() << "len " << len << " f " << f);
      const auto real = randomSignal<Mox64f>(len, len);
      const auto complex = randomSignal<Mox64fc>(len, len + 2);
      // Multiplying by this turns e^(-j 2 pi f n) into e^(j 2 pi f (len - n)), so the result is
      // the plain DFT only where f * len is a whole number.
      const Exact phase = std::polar(1.0L, kTwoPi * f * len);
      const long double tolerance = 1e-12L * len * len + 1e-14L;
      Guarded<Mox64fc> val(1), two(2);
      const auto none = [](int) { return false; };
      // The temporary Guarded lives until the end of the full expression, so its memory outlasts
      // the call.
      ASSERT_EQ(moxsGoertz_64f(Guarded<Mox64f>(real), len, val, f), moxStatusOk);
      expectNear(partsOf(val[0]), phase * dft(real, f, none), tolerance);
      ASSERT_EQ(moxsGoertz_64fc(Guarded<Mox64fc>(complex), len, val, f), moxStatusOk);
      expectNear(partsOf(val[0]), phase * dft(complex, f, none), tolerance);
      const Mox64f pair[2] = {0.2, f};
      ASSERT_EQ(moxsGoertzTwo_64fc(Guarded<Mox64fc>(complex), len, two, pair), moxStatusOk);
      expectNear(partsOf(two[1]), phase * dft(complex, f, none), tolerance);
      ASSERT_EQ(moxsGoertzTwo_64f(Guarded<Mox64f>(real), len, two, pair), moxStatusOk);
      expectNear(partsOf(two[0]), std::polar(1.0L, kTwoPi * 0.2L * len) * dft(real, 0.2L, none),
                 tolerance);
    }
  }
}

TEST(Goertz, KnownValues) {
  const Mox64f pulse[2] = {1, 0};
  Mox64fc wide;
  ASSERT_EQ(moxsGoertz_64f(pulse, 2, &wide, 0.1), moxStatusOk);
  // The pulse has a DFT of 1, so what remains is the phase: 2 pi * 0.1 * 2 = 0.4 pi.
  EXPECT_NEAR(wide.re, std::cos(0.4 * std::numbers::pi), 1e-15);
  EXPECT_NEAR(wide.im, std::sin(0.4 * std::numbers::pi), 1e-15);
  const Mox32f floatPulse[2] = {1, 0};
  Mox32fc narrow;
  ASSERT_EQ(moxsGoertz_32f(floatPulse, 2, &narrow, 0.1f), moxStatusOk);
  // The offset of sample 1 also adds 1e-7 * sin(0.2 pi), about 5.88e-8, to the real part. That is
  // under half a float step above 1 (5.96e-8), so the rounded result is exactly 1.
  EXPECT_EQ(narrow.re, 1.0f);
  EXPECT_NEAR(narrow.im, 1e-7 * (1 + std::cos(0.2 * std::numbers::pi)), 1e-13);
  const std::vector<Mox32f> ones(8, 1.0f);
  ASSERT_EQ(moxsGoertz_32f(ones.data(), 8, &narrow, 0), moxStatusOk);
  EXPECT_EQ(narrow.re, 8.0f);
  EXPECT_NEAR(narrow.im, 8e-7, 1e-12);
  const std::vector<Mox32fc> complexOnes(8, Mox32fc{1, 0});
  ASSERT_EQ(moxsGoertz_32fc(complexOnes.data(), 8, &narrow, 0), moxStatusOk);
  EXPECT_EQ(narrow.re, 8.0f);
  EXPECT_EQ(narrow.im, 0.0f);
  const std::vector<Mox16s> shortOnes(8, 1);
  Mox16sc result;
  ASSERT_EQ(moxsGoertz_16s_Sfs(shortOnes.data(), 8, &result, 0, 0), moxStatusOk);
  EXPECT_EQ(result.re, 8);
  EXPECT_EQ(result.im, 0);
}

TEST(Goertz, SixteenBitResults) {
  for (const int len : kLengths) {
    for (const int scaleFactor : {0, 3}) {
      SCOPED_TRACE(testing::Message() << "len " << len << " scale factor " << scaleFactor);
      std::vector<Mox16s> real(len);
      std::vector<Mox16sc> complex(len);
      Random random(len);
      for (int n = 0; n < len; ++n) {
        real[n] = static_cast<Mox16s>(random.below(2001) - 1000);
        complex[n] = {static_cast<Mox16s>(random.below(2001) - 1000),
                      static_cast<Mox16s>(random.below(2001) - 1000)};
      }
      // Scales by 2^-scaleFactor, rounds ties to even in the default mode, then clamps to 16 bits:
      // 20 at scale factor 3 is 2.5 and becomes 2.
      const auto expected = [&](Exact y) {
        const auto part = [&](long double v) {
          return std::clamp<long double>(std::nearbyint(std::ldexp(v, -scaleFactor)), -32768,
                                         32767);
        };
        return Exact(part(y.real()), part(y.imag()));
      };
      const auto none = [](int) { return false; };
      // The 1 covers a result that falls on the other side of a rounding boundary; the rest is the
      // single precision error, scaled like the result.
      const long double tolerance =
          1 + (1e-6L + 2e-8L * len) * std::ldexp(magnitudeSum(complex), -scaleFactor);
      Mox16sc val, two[2];
      ASSERT_EQ(moxsGoertz_16s_Sfs(real.data(), len, &val, 0.15f, scaleFactor), moxStatusOk);
      // The reference gets the same float 0.15f, not 0.15L, so that the rounding of the constant
      // does not count as error.
      expectNear(partsOf(val), expected(dft(real, 0.15f, none)), tolerance);
      ASSERT_EQ(moxsGoertz_16sc_Sfs(complex.data(), len, &val, 0.15f, scaleFactor), moxStatusOk);
      expectNear(partsOf(val), expected(dft(complex, 0.15f, none)), tolerance);
      // Q15 frequencies are in units of 1/32768: 8192 is 0.25, and 32767 below is
      // 0.999969482421875.
      ASSERT_EQ(moxsGoertzQ15_16sc_Sfs(complex.data(), len, &val, 8192, scaleFactor), moxStatusOk);
      expectNear(partsOf(val), expected(dft(complex, 0.25L, none)), tolerance);
      const Mox16s q15[2] = {0, 32767};
      ASSERT_EQ(moxsGoertzTwoQ15_16sc_Sfs(complex.data(), len, two, q15, scaleFactor), moxStatusOk);
      expectNear(partsOf(two[0]), expected(dft(complex, 0, none)), tolerance);
      expectNear(partsOf(two[1]), expected(dft(complex, 0.999969482421875L, none)), tolerance);
    }
  }
}

TEST(Goertz, SixteenBitRoundingIgnoresTheCallersMode) {
  const Mox16sc halves[1] = {{5, 7}}, large[1] = {{20000, -20000}}, one[1] = {{1, -1}};
  Mox16sc val;
  // Rounding up would turn 2.5 into 3, so the expected 2 shows that the function rounds ties to
  // even whatever the caller has set.
  const uint32_t saved = ownSetMxcsrRounding(mxcsr::kUp);
  ASSERT_EQ(moxsGoertz_16sc_Sfs(halves, 1, &val, 0, 1), moxStatusOk);
  // Has to be read before the restore: the call must hand back the mode it found.
  EXPECT_EQ(ownGetMxcsr() & mxcsr::kRounding, mxcsr::kUp);
  ownRestoreMxcsr(saved);
  EXPECT_EQ(val.re, 2);  // 2.5
  EXPECT_EQ(val.im, 4);  // 3.5
  ASSERT_EQ(moxsGoertz_16sc_Sfs(large, 1, &val, 0, -1), moxStatusOk);
  EXPECT_EQ(val.re, 32767);
  EXPECT_EQ(val.im, -32768);
  // 2^200 is past the float range, yet the result must still saturate by sign, and 2^-200 below
  // must bring 20000 down to 0.
  ASSERT_EQ(moxsGoertz_16sc_Sfs(one, 1, &val, 0, -200), moxStatusOk);
  EXPECT_EQ(val.re, 32767);
  EXPECT_EQ(val.im, -32768);
  ASSERT_EQ(moxsGoertz_16sc_Sfs(large, 1, &val, 0, 200), moxStatusOk);
  EXPECT_EQ(val.re, 0);
  // A NaN is neither below 0 nor at least 1; it is accepted here, and both parts come out at the
  // upper limit.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ASSERT_EQ(moxsGoertz_16sc_Sfs(one, 1, &val, nan, 0), moxStatusOk);
  EXPECT_EQ(val.re, 32767);
  EXPECT_EQ(val.im, 32767);
}

TEST(Goertz, Refusals) {
  const Mox32f x[4] = {1, 2, 3, 4};
  Guarded<Mox32fc> val(2);
  EXPECT_EQ(moxsGoertz_32f(nullptr, 4, val, 0.1f), moxStatusNullPointer);
  EXPECT_EQ(moxsGoertz_32f(x, 4, nullptr, 0.1f), moxStatusNullPointer);
  EXPECT_EQ(moxsGoertz_32f(x, 0, val, 0.1f), moxStatusBadLength);
  EXPECT_EQ(moxsGoertz_32f(x, 4, val, 1.0f), moxStatusBadRelFreq);
  EXPECT_EQ(moxsGoertz_32f(x, 4, val, -1e-30f), moxStatusBadRelFreq);
  const Mox32f secondBad[2] = {0.5f, 2.0f};
  EXPECT_EQ(moxsGoertzTwo_32f(x, 4, val, secondBad), moxStatusBadRelFreq);
  EXPECT_EQ(moxsGoertzTwo_32f(x, 4, val, nullptr), moxStatusNullPointer);
  // Has to come before the next call, which succeeds and may write to val.
  EXPECT_TRUE(val.untouched());
  // -0.0f equals 0 and counts as in range, unlike the tiny negative -1e-30f above.
  EXPECT_EQ(moxsGoertz_32f(x, 4, val, -0.0f), moxStatusOk);
  Mox64fc wide;
  // With several bad arguments, these forms report a null pointer before a bad frequency or
  // length.
  EXPECT_EQ(moxsGoertz_64fc(nullptr, 1, &wide, 1.0), moxStatusNullPointer);
  EXPECT_EQ(moxsGoertz_64f(nullptr, 0, &wide, 0.5), moxStatusNullPointer);
  // The Q15 forms check the frequency first, ahead of null signal pointers and the length.
  EXPECT_EQ(moxsGoertzQ15_16sc_Sfs(nullptr, 0, nullptr, -1, 0), moxStatusBadRelFreq);
  EXPECT_EQ(moxsGoertzQ15_16sc_Sfs(nullptr, 1, nullptr, 1, 0), moxStatusNullPointer);
  const Mox16s negative[2] = {3, -1};
  // The frequency array must be readable before its values can be checked, so its own null pointer
  // is reported first.
  EXPECT_EQ(moxsGoertzTwoQ15_16sc_Sfs(nullptr, 0, nullptr, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsGoertzTwoQ15_16sc_Sfs(nullptr, 0, nullptr, negative, 0), moxStatusBadRelFreq);
}

}  // namespace
}  // namespace mox::test
