#include <cmath>
#include <numbers>
#include <vector>

#include "mox/fir.h"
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
        const long double d = std::fabs(i - (len - 1) / 2.0L);
        const auto s = [&](double f) { return std::sin(2 * kPi * f * d); };
        long double expected = 0;
        if (d == 0) {
          expected = shape == Shape::Lowpass    ? 2 * fL
                     : shape == Shape::Highpass ? 1 - 2 * fL
                     : shape == Shape::Bandpass ? 2 * (fH - fL)
                                                : 1 - 2 * (fH - fL);
        } else {
          switch (shape) {
            case Shape::Lowpass: expected = s(fL); break;
            case Shape::Highpass:
              expected = odd ? -s(fL) : std::cos(2 * kPi * fL * d) * (i < h ? 1 : -1);
              break;
            case Shape::Bandpass: expected = s(fH) - s(fL); break;
            case Shape::Bandstop:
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
      EXPECT_NEAR(std::abs(responseAt(taps, 0.2)), 1, 1e-13);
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
  std::vector<Mox64f> below(21), above(21);
  ASSERT_EQ(moxsFIRGenLowpass_64f(std::nextafter(0.25, 0.0), below.data(), 21, moxWinHann, 0),
            moxStatusOk);
  ASSERT_EQ(moxsFIRGenLowpass_64f(0.25, above.data(), 21, moxWinHann, 0), moxStatusOk);
  EXPECT_TRUE(nearValues(below, above, 1e-15));
}

TEST(FirDesign, RefusesBadArgumentsAndWritesNothing) {
  const Guarded<Mox64f> taps(8);
  EXPECT_EQ(moxsFIRGenLowpass_64f(0.2, nullptr, 0, moxWinHann, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRGenLowpass_64f(0.2, taps, 4, moxWinHann, 0), moxStatusBadLength);
  for (const double f : {0.0, 0.5, -0.1, 0.7, double(NAN)}) {
    EXPECT_EQ(moxsFIRGenLowpass_64f(f, taps, 8, moxWinHann, 0), moxStatusBadLength);
    EXPECT_EQ(moxsFIRGenHighpass_64f(f, taps, 8, moxWinHann, 0), moxStatusBadLength);
    EXPECT_EQ(moxsFIRGenBandpass_64f(f, 0.3, taps, 8, moxWinHann, 0), moxStatusBadLength);
    EXPECT_EQ(moxsFIRGenBandstop_64f(0.1, f, taps, 8, moxWinHann, 0), moxStatusBadLength);
  }
  EXPECT_EQ(moxsFIRGenBandpass_64f(0.2, 0.2, taps, 8, moxWinHann, 0), moxStatusBadLength);
  EXPECT_EQ(moxsFIRGenBandstop_64f(0.3, 0.2, taps, 8, moxWinHann, 0), moxStatusBadLength);
  EXPECT_TRUE(taps.untouched());
}

}  // namespace
}  // namespace mox::test
