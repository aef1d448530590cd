/*
 * Compares the Butterworth and Chebyshev designs with taps derived independently from the closed
 * form of the poles, in long double. The denominator is expanded from the mapped poles, and the
 * numerator follows from it through the binomial pattern and the gain at one end of the band. Two
 * more tests fix small designs by number, and the order in which bad arguments are reported
 * without a write to the taps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "mox/iir.h"
#include "support/guarded.h"

namespace mox::test {
namespace {

using Z = std::complex<long double>;

// The denominator of the closed form: the analog prototype poles p moved to the cut-off (u p, or
// u / p for the high-pass) and mapped by z = (1 + s/4) / (1 - s/4), expanded in long double.
std::vector<long double> closedFormDenominator(double freq, double ripple, int n, bool chebyshev,
                                               bool highpass) {
  const long double pi = std::numbers::pi_v<long double>;
  // The tangent makes up for the frequency warping of the bilinear map. At freq 0.25 it gives u =
  // 4, which moves the pole -1 of order 1 to s = -4 and so to z = 0.
  const long double u = 4 * std::tan(pi * freq);
  long double mu = 0;
  // The Chebyshev poles lie on an ellipse whose half axes are sinh(mu) and cosh(mu). For a ripple
  // of 3 dB the inner square root is about 0.998.
  if (chebyshev) mu = std::asinh(1 / std::sqrt(std::pow(10.0L, ripple / 10) - 1)) / n;
  std::vector<Z> d = {1};
  for (int k = 0; k < n; ++k) {
    // The angles lie strictly between pi/2 and 3 pi/2, in the left half plane, so the filter is
    // stable. For n = 1 the angle is pi and the Butterworth pole is -1.
    const long double angle = pi * (2 * k + 1) / (2 * n) + pi / 2;
    const Z p = chebyshev ? Z(std::sinh(mu) * std::cos(angle), std::cosh(mu) * std::sin(angle))
                          : Z(std::cos(angle), std::sin(angle));
    const Z s = highpass ? u / p : u * p, z = (1.0L + s / 4.0L) / (1.0L - s / 4.0L);
    d.push_back(0);
    // Multiplies the polynomial by (1 - z q), q being the delay. i has to fall, since d[i] needs
    // d[i - 1] from before this factor.
    for (size_t i = d.size() - 1; i > 0; --i) d[i] -= z * d[i - 1];
  }
  std::vector<long double> real;
  // The poles come in conjugate pairs or are real, so the imaginary parts cancel up to rounding.
  for (const Z& c : d) real.push_back(c.real());
  return real;
}

long double binomial(int n, int k) {
  long double c = 1;
  // Multiplying before dividing keeps c a whole number: for 4 over 2 it goes 1, 3, then 3 * 4 / 2
  // = 6.
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

TEST(IIRDesign, MatchesTheClosedForm) {
  for (const bool highpass : {false, true})
    for (const bool chebyshev : {false, true})
      for (const double freq : {0.02, 0.1, 0.25, 0.37, 0.48})
        for (int n = 1; n <= 12; ++n) {
          // Butterworth designs get a ripple of -1, which a Chebyshev design would refuse, to show
          // that they ignore it.
          const double ripple = chebyshev ? 3 : -1;
          const auto design = highpass ? moxsIIRGenHighpass_64f : moxsIIRGenLowpass_64f;
          Guarded<Mox64f> taps(2 * n + 2);
          ASSERT_EQ(design(freq, ripple, n, taps, chebyshev ? moxIIRChebyshev1 : moxIIRButterworth),
                    moxStatusOk);
          const auto expected = closedFormDenominator(freq, ripple, n, chebyshev, highpass);
          EXPECT_EQ(taps[n + 1], 1.0);
          for (int k = 1; k <= n; ++k)
            ASSERT_NEAR(taps[n + 1 + k], expected[k], 1e-9 * binomial(n, n / 2))
                << highpass << chebyshev << " " << freq << " order " << n << " a" << k;
          // The numerator: (alternating) binomial coefficients, scaled to the stated gain.
          if (freq < 0.05 && n > 8) continue;
          // Its scale is the sum of the denominator, which loses what cancels in it.
          long double sumA = 0, magnitudes = 0;
          for (int k = 0; k <= n; ++k) {
            // The value of the denominator at z = 1 for a low-pass and at z = -1 for a high-pass,
            // where the numerator is b0 * 2^n. At order 1 and freq 0.25 the sum is 1, so b0 is
            // 0.5.
            sumA += (highpass && k % 2 ? -1 : 1) * expected[k];
            magnitudes += std::fabs(expected[k]);
          }
          // A Chebyshev filter of even order starts at the bottom of its ripple: 3 dB down is
          // 10^(-3/20) = 10^(-0.15). Otherwise the gain there is 1.
          const long double gain = chebyshev && n % 2 == 0 ? std::pow(10.0L, -0.15L) : 1;
          const long double b0 = gain * sumA / std::pow(2.0L, n);
          for (int k = 0; k <= n; ++k)
            ASSERT_NEAR(taps[k], (highpass && k % 2 ? -1 : 1) * binomial(n, k) * b0,
                        1e-12 * std::fabs(b0) * binomial(n, n / 2) * magnitudes / std::fabs(sumA))
                << highpass << chebyshev << " " << freq << " order " << n << " b" << k;
        }
}

TEST(IIRDesign, SmallCases) {
  Mox64f taps[6];
  ASSERT_EQ(moxsIIRGenLowpass_64f(0.25, 0, 1, taps, moxIIRButterworth), moxStatusOk);
  EXPECT_NEAR(taps[0], 0.5, 1e-15);
  EXPECT_NEAR(taps[1], 0.5, 1e-15);
  EXPECT_NEAR(taps[3], 0, 1e-15);
  ASSERT_EQ(moxsIIRGenHighpass_64f(0.25, 0, 1, taps, moxIIRButterworth), moxStatusOk);
  EXPECT_NEAR(taps[0], 0.5, 1e-15);
  EXPECT_NEAR(taps[1], -0.5, 1e-15);
  ASSERT_EQ(moxsIIRGenLowpass_64f(0.25, 0, 2, taps, moxIIRButterworth), moxStatusOk);
  // b0 is 1 / (2 + sqrt(2)) and a2 is (2 - sqrt(2)) / (2 + sqrt(2)); the pole pair lies on the
  // imaginary axis, so a1 is 0.
  const double expected[] = {0.2928932188, 0.5857864376, 0.2928932188, 1, 0, 0.1715728753};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(taps[i], expected[i], 1e-9) << i;
}

TEST(IIRDesign, BadArgumentsWriteNothing) {
  // Rows with two bad arguments fix the order of the checks: the frequency comes before the order
  // and the type, and the type before the ripple.
  struct Case {
    double freq, ripple;
    int order, type;
    MoxStatus status;
  } cases[] = {
      {0.6, 1, 0, 0, moxStatusBadCutoffFreq},  // frequency before order
      {0, 1, 4, 0, moxStatusBadCutoffFreq},
      {0.5, 1, 4, 0, moxStatusBadCutoffFreq},
      {NAN, 1, 4, 1, moxStatusBadCutoffFreq},
      {0.2, 1, 0, 1, moxStatusBadIIRGenOrder},
      {0.2, 1, 13, 1, moxStatusBadIIRGenOrder},
      {0.2, 29.0000001, 4, 1, moxStatusBadRipple},
      {0.2, 0, 4, 1, moxStatusBadRipple},
      {0.2, -1, 4, 1, moxStatusBadRipple},
      {0.2, NAN, 4, 1, moxStatusBadRipple},
      {0.2, 1e-17, 4, 1, moxStatusBadRipple},  // 10^(ripple/10) is 1
      {0.2, NAN, 4, 2, moxStatusBadArgument},
      {0.2, 1, 4, -1, moxStatusBadArgument},
      {0.6, 1, 4, 2, moxStatusBadCutoffFreq},
  };
  for (const Case& c : cases)
    for (const auto design : {moxsIIRGenLowpass_64f, moxsIIRGenHighpass_64f}) {
      // 28 is 2 * 13 + 2, room for the refused order 13 as well.
      Guarded<Mox64f> taps(28);
      EXPECT_EQ(design(c.freq, c.ripple, c.order, taps, MoxIIRFilterType(c.type)), c.status)
          << c.freq << " " << c.ripple << " " << c.order;
      EXPECT_TRUE(taps.untouched());
    }
  // The null pointer is reported ahead of the bad frequency and order.
  EXPECT_EQ(moxsIIRGenLowpass_64f(0.6, 1, 0, nullptr, moxIIRButterworth), moxStatusNullPointer);
  Mox64f taps[28];
  // The upper limits themselves, ripple 29 and order 12, are valid, and a Butterworth design
  // accepts a ripple of 100.
  EXPECT_EQ(moxsIIRGenLowpass_64f(0.2, 29, 12, taps, moxIIRChebyshev1), moxStatusOk);
  EXPECT_EQ(moxsIIRGenHighpass_64f(0.2, 100, 12, taps, moxIIRButterworth), moxStatusOk);
}

}  // namespace
}  // namespace mox::test
