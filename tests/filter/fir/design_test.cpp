/*
 * Checks the FIR design functions for the four filter shapes, calling them mostly through
 * designed, which picks the function for a shape. Unwindowed taps are compared with the closed
 * formulas within a tolerance, and then bit for bit with a reconstruction from the library's tone
 * generator. Normalised taps are judged by their frequency response, computed by responseAt. The
 * last tests make allocations fail or pass bad arguments, and expect an error status and an
 * untouched output.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "mox/fir.h"
#include "mox/generators.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace mox::test {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// The response of the taps at frequency f, as a complex number.
ExactComplex responseAt(const std::vector<Mox64f>& taps, long double f) {
  ExactComplex sum = 0;
  for (size_t i = 0; i < taps.size(); ++i)
    sum += (long double)taps[i] * std::polar(1.0L, -2 * kPi * f * i);
  return sum;
}

enum class Shape { Lowpass, Highpass, Bandpass, Bandstop };

// The window is a plain int so that tests can loop over values or pass one that selects no window.
// Lowpass and highpass ignore high.
MoxStatus designed(Shape shape, double low, double high, Mox64f* taps, int len, int window,
                   int normal) {
  const auto type = static_cast<MoxWinType>(window);
  switch (shape) {
    case Shape::Lowpass: return moxsFIRGenLowpass_64f(low, taps, len, type, normal);
    case Shape::Highpass: return moxsFIRGenHighpass_64f(low, taps, len, type, normal);
    case Shape::Bandpass: return moxsFIRGenBandpass_64f(low, high, taps, len, type, normal);
    default: return moxsFIRGenBandstop_64f(low, high, taps, len, type, normal);
  }
}

// Without a window the taps are the ideal response itself.
TEST(FirDesign, IdealResponsesWithoutAWindow) {
  const double fL = 0.1, fH = 0.3;
  for (const int len : {5, 6, 31, 32}) {
    const int h = len / 2;
    const bool odd = len % 2;
    for (const Shape shape : {Shape::Lowpass, Shape::Highpass, Shape::Bandpass, Shape::Bandstop}) {
      Guarded<Mox64f> taps(len);
      ASSERT_EQ(designed(shape, fL, fH, taps, len, 4, 0), moxStatusOk);
      for (int i = 0; i < len; ++i) {
        // Distance from the centre of symmetry: whole numbers for odd lengths, halves for even
        // ones.
        const long double d = std::fabs(i - (len - 1) / 2.0L);
        const auto s = [&](double f) { return std::sin(2 * kPi * f * d); };
        long double expected = 0;
        // Only the middle tap of an odd length gets here. It takes the limit of sin(2 pi f d) /
        // (pi d) for d towards 0, which is 2 f: 0.2 for the lowpass, 0.8 for the highpass.
        if (d == 0) {
          expected = shape == Shape::Lowpass    ? 2 * fL
                     : shape == Shape::Highpass ? 1 - 2 * fL
                     : shape == Shape::Bandpass ? 2 * (fH - fL)
                                                : 1 - 2 * (fH - fL);
        } else {
          switch (shape) {
            case Shape::Lowpass: expected = s(fL); break;
            case Shape::Highpass:
              // A highpass is the full band minus a lowpass. For whole d the full band's sin(pi d)
              // is zero, which leaves -s(fL). Even lengths use a cosine that changes sign at the
              // centre, so those taps are antisymmetric.
              expected = odd ? -s(fL) : std::cos(2 * kPi * fL * d) * (i < h ? 1 : -1);
              break;
            case Shape::Bandpass: expected = s(fH) - s(fL); break;
            case Shape::Bandstop:
              // For even lengths sin(pi d) is not zero but alternates: 1 at d = 0.5, -1 at d =
              // 1.5. The taps stay symmetric, unlike the highpass.
              expected = (odd ? 0 : (int(d - 0.5L) % 2 ? -1 : 1)) + s(fL) - s(fH);
              break;
          }
          expected /= kPi * d;
        }
        EXPECT_NEAR(taps[i], expected, 1e-15) << len << " taps, tap " << i;
      }
    }
  }
}

// Normalised designs have unit gain where their shape passes, with the sign of their sum.
TEST(FirDesign, NormalisedGainIsOne) {
  for (const int len : {5, 8, 33, 64}) {
    for (const int window : {0, 1, 2, 3, 4}) {
      std::vector<Mox64f> taps(len);
      ASSERT_EQ(designed(Shape::Lowpass, 0.2, 0, taps.data(), len, window, 1), moxStatusOk);
      EXPECT_NEAR(std::abs(responseAt(taps, 0)), 1, 1e-13);
      ASSERT_EQ(designed(Shape::Bandstop, 0.1, 0.3, taps.data(), len, window, 1), moxStatusOk);
      EXPECT_NEAR(std::abs(responseAt(taps, 0)), 1, 1e-13);
      ASSERT_EQ(designed(Shape::Bandpass, 0.1, 0.3, taps.data(), len, window, 1), moxStatusOk);
      // 0.2 is the middle of the band from 0.1 to 0.3.
      EXPECT_NEAR(std::abs(responseAt(taps, 0.2)), 1, 1e-13);
      // Must stay the last design of the loop: the symmetry and end checks below read these taps,
      // and an even length is antisymmetric only for the highpass.
      ASSERT_EQ(designed(Shape::Highpass, 0.2, 0, taps.data(), len, window, 1), moxStatusOk);
      if (len % 2) {
        EXPECT_NEAR(std::abs(responseAt(taps, 0.5)), 1, 1e-13);
      }
      for (int i = 0; i < len / 2; ++i)
        EXPECT_EQ(taps[len - 1 - i], len % 2 ? taps[i] : -taps[i]) << len;
      if (window == 0) {
        EXPECT_EQ(taps[0], 0);
        EXPECT_EQ(taps[len - 1], 0);
      }
    }
  }
}

// Both forms of the start phase about 0.25 give the same taps.
TEST(FirDesign, CutOffsAboutAQuarterAgree) {
  // The cut-offs are neighbouring doubles whose ideal taps differ by far less than the tolerance,
  // so a larger gap comes from the way the phase is formed.
  std::vector<Mox64f> below(21), above(21);
  ASSERT_EQ(moxsFIRGenLowpass_64f(std::nextafter(0.25, 0.0), below.data(), 21, moxWinHann, 0),
            moxStatusOk);
  ASSERT_EQ(moxsFIRGenLowpass_64f(0.25, above.data(), 21, moxWinHann, 0), moxStatusOk);
  EXPECT_TRUE(nearValues(below, above, 1e-15));
}

// Without a window or normalisation each tap is, bit for bit, a tone of the generator's accurate
// path over pi times its distance from the centre, that product formed by running sums.
TEST(FirDesign, TakesItsSinesFromTheToneGenerator) {
  const double pi = std::numbers::pi, twoPi = 2 * pi;
  // phi is taken by value because the generator is handed its address; the caller's phase stays as
  // it was.
  const auto tones = [&](double f, double phi, int count) {
    std::vector<Mox64f> t(count);
    EXPECT_EQ(moxsTone_Direct_64f(t.data(), count, 1.0, f, &phi, moxHintAccurate), moxStatusOk);
    return t;
  };
  const double fL = 0.1, fH = 0.3;
  for (const int len : {5, 6, 7, 31, 32, 65}) {
    const int h = len / 2;
    const bool odd = len % 2;
    // Sample n of a tone belongs to distance n + 1 for odd lengths and n + 0.5 for even ones. A
    // cosine started three quarters of a turn late is a sine, and a quarter turn gives its
    // negative. For odd lengths fL lies below 0.25 and adds 0.75 of a turn, while fH lies above
    // and subtracts 0.25, which keeps both phases within one turn.
    const double sinePhaseL = odd ? twoPi * (fL + 0.75) : pi * (fL + 1.5);
    const double sinePhaseH = odd ? twoPi * (fH - 0.25) : pi * (fH + 1.5);
    const double negativePhaseL = odd ? twoPi * (fL + 0.25) : pi * (fL + 0.5);
    const double negativePhaseH = odd ? twoPi * (fH + 0.25) : pi * (fH + 0.5);
    for (const Shape shape : {Shape::Lowpass, Shape::Highpass, Shape::Bandpass, Shape::Bandstop}) {
      std::vector<Mox64f> numerator(h);
      const auto sineL = tones(fL, sinePhaseL, h + 1), negativeL = tones(fL, negativePhaseL, h + 1);
      const auto sineH = tones(fH, sinePhaseH, h + 1), negativeH = tones(fH, negativePhaseH, h + 1);
      const auto cosineL = tones(fL, pi * fL, h + 1);
      for (int n = 0; n < h; ++n) {
        switch (shape) {
          case Shape::Lowpass: numerator[n] = sineL[n]; break;
          case Shape::Highpass: numerator[n] = odd ? negativeL[n] : cosineL[n]; break;
          case Shape::Bandpass: numerator[n] = negativeL[n] + sineH[n]; break;
          case Shape::Bandstop:
            // The order of these operations is part of the check, as regrouping them could change
            // the last bit.
            numerator[n] =
                odd ? sineL[n] + negativeH[n] : ((n % 2 ? -1.0 : 1.0) - negativeL[n]) - sineH[n];
            break;
        }
      }
      Guarded<Mox64f> taps(len);
      ASSERT_EQ(designed(shape, fL, fH, taps, len, -1, 0), moxStatusOk);
      // The divisors are pi, 2 pi, 3 pi, ... for odd lengths and pi/2, 3 pi/2, 5 pi/2, ... for
      // even ones. They must be built by these additions, since pi * (n + 1) may round
      // differently.
      double running = odd ? pi : pi / 2;
      for (int n = 0; n < h; ++n) {
        const double divisor = n % 2 ? pi + running : running;
        if (n % 2) running += twoPi;
        const double tap = numerator[n] / divisor;
        // Works outwards from the centre: with 7 taps, n = 0 checks taps 2 and 4. The middle tap
        // of an odd length is not compared here.
        EXPECT_EQ(taps[h - 1 - n], tap) << len << " taps, tap " << h - 1 - n;
        EXPECT_EQ(taps[len - h + n], shape == Shape::Highpass && !odd ? -tap : tap);
      }
    }
  }
  Mox64f taps[7];
  ASSERT_EQ(moxsFIRGenLowpass_64f(0.1, taps, 7, static_cast<MoxWinType>(4), 0), moxStatusOk);
  // Tap 0 of 7 lies 3 from the centre: sin(0.6 pi) / (3 pi).
  EXPECT_EQ(taps[0], 0.10091023048542097);
  // Just below a quarter the sine's phase rounds to a whole turn, and the taps stay the sines.
  const double nearQuarter = std::nextafter(0.25, 0.0);
  ASSERT_EQ(moxsFIRGenLowpass_64f(nearQuarter, taps, 7, static_cast<MoxWinType>(4), 0),
            moxStatusOk);
  // Expected are 1 / pi, 0 and -1 / (3 pi) for taps 2, 1 and 0. Using 0.25 itself in the formula
  // shifts them by much less than the tolerance.
  for (int n = 0; n < 3; ++n)
    EXPECT_NEAR(taps[2 - n], std::sin(2 * kPi * 0.25L * (n + 1)) / (kPi * (n + 1)), 1e-15);
}

// A work array that cannot be had is reported as a null pointer, with nothing written or leaked.
TEST(FirDesign, AWorkArrayThatFailsGivesTheNullPointerStatus) {
  for (const int failing : {0, 1}) {
    const Guarded<Mox64f> taps(9);
    {
      // The inner block ends the watch before the taps are examined.
      const AllocationWatch watch(failing);
      EXPECT_EQ(moxsFIRGenBandpass_64f(0.1, 0.3, taps, 9, moxWinHann, 1), moxStatusNullPointer);
      EXPECT_EQ(watch.liveBlocks(), 0);
    }
    EXPECT_TRUE(taps.untouched());
  }
  const Guarded<Mox64f> taps(9);
  const AllocationWatch watch(0);
  EXPECT_EQ(moxsFIRGenLowpass_64f(0.1, taps, 9, moxWinHann, 1), moxStatusNullPointer);
  EXPECT_TRUE(taps.untouched());
}

TEST(FirDesign, RefusesBadArgumentsAndWritesNothing) {
  const Guarded<Mox64f> taps(8);
  // The length is bad as well, so this also fixes that the null pointer is reported first.
  EXPECT_EQ(moxsFIRGenLowpass_64f(0.2, nullptr, 0, moxWinHann, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRGenLowpass_64f(0.2, taps, 4, moxWinHann, 0), moxStatusBadLength);
  // Both ends of the range are refused. NaN is listed because a test such as f <= 0 || f >= 0.5 is
  // false for it and would let it through.
  for (const double f : {0.0, 0.5, -0.1, 0.7, double(NAN)}) {
    EXPECT_EQ(moxsFIRGenLowpass_64f(f, taps, 8, moxWinHann, 0), moxStatusBadLength);
    EXPECT_EQ(moxsFIRGenHighpass_64f(f, taps, 8, moxWinHann, 0), moxStatusBadLength);
    EXPECT_EQ(moxsFIRGenBandpass_64f(f, 0.3, taps, 8, moxWinHann, 0), moxStatusBadLength);
    EXPECT_EQ(moxsFIRGenBandstop_64f(0.1, f, taps, 8, moxWinHann, 0), moxStatusBadLength);
  }
  // The cut-offs must rise strictly: equal ones are refused as well as reversed ones.
  EXPECT_EQ(moxsFIRGenBandpass_64f(0.2, 0.2, taps, 8, moxWinHann, 0), moxStatusBadLength);
  EXPECT_EQ(moxsFIRGenBandstop_64f(0.3, 0.2, taps, 8, moxWinHann, 0), moxStatusBadLength);
  // All calls share one buffer, so this single check covers each refusal above.
  EXPECT_TRUE(taps.untouched());
}

}  // namespace
}  // namespace mox::test
