/*
 * Checks conversions between Cartesian and polar form: angles of complex numbers, calls that give
 * magnitude and angle together, and the way back through sine and cosine. Random signals are
 * compared within tolerances against long double references, for separate arrays and for complex
 * elements. Fixed inputs then pin what a tolerance would hide, such as signed zeros, infinities,
 * rounding of ties, saturation and results that deviate from the exact value. They also pin which
 * status a refused call returns and what it leaves in its destinations.
 */
#include <cmath>

#include "mox/complex.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The arguments come in the order of a complex number, the reverse of atan2: angle(0, 5) is pi /
// 2.
long double angle(long double re, long double im) { return std::atan2(im, re); }

// The approximations lie within a few units in the last place of the true angle.
template <class C, class Dst>
void expectAngles(auto planar, auto interleaved, Tolerance tolerance, std::vector<C> src) {
  using T = PartOf<C>;
  std::vector<T> re, im;
  for (const C z : src) re.push_back(z.re), im.push_back(z.im);
  // The angle is computed in long double and rounded once to Dst, so the tolerance covers the
  // tested function and not the reference.
  const auto reference = [](T a, T b) { return static_cast<Dst>(angle(a, b)); };
  expectMapNear<Dst>(tolerance, planar, reference, re, im);
  expectMapNear<Dst>(
      tolerance, interleaved, [&](C z) { return reference(z.re, z.im); }, src);
}

TEST(Phase, ApproximatesTheTrueAngle) {
  auto floats = uniformSignal<Mox32fc>(kCount, -10, 10);
  // Subnormal and huge parts are divided.
  floats[3] = {1e-40f, 1e-40f};
  // The squares of these parts overflow a float, but their ratio is -1 and the angle 3 * pi / 4.
  floats[4] = {-3e38f, 3e38f};
  // This and the next element lie on the axes, with angles -pi / 2 and pi.
  floats[5] = {0, -2};
  floats[6] = {-7, 0};
  expectAngles<Mox32fc, Mox32f>(moxsPhase_32f, moxsPhase_32fc, {3e-7, 3e-7}, floats);
  expectAngles<Mox64fc, Mox64f>(moxsPhase_64f, moxsPhase_64fc, {1e-15, 2e-14},
                                uniformSignal<Mox64fc>(kCount, -1e3, 1e3));
  expectAngles<Mox16sc, Mox32f>(moxsPhase_16s32f, moxsPhase_16sc32f, {3e-7, 3e-7},
                                randomSignal<Mox16sc>(kCount));
}

TEST(Phase, SignedZerosInfinitiesAndNaNs) {
  const Mox32fc zeros[5] = {{0, 0}, {0, -0.0f}, {-0.0f, 0}, {-0.0f, -0.0f}, {INFINITY, 1}};
  Mox32f single[5];
  ASSERT_EQ(moxsPhase_32fc(zeros, single, 5), moxStatusOk);
  EXPECT_TRUE(sameValues(std::vector<Mox32f>(single, single + 4),
                         std::vector<Mox32f>{0, -0.0f, 3.14159274f, -3.14159274f}));
  // The single form gives NaN for {INFINITY, 1}, where atan2 gives 0; the double form below is
  // held to -0.0 for {INFINITY, -1}.
  EXPECT_TRUE(std::isnan(single[4]));
  // In the groups and in the tail alike.
  const Mox64fc specials[] = {{-0.0, -0.0},    {0.0, -0.0}, {INFINITY, -1},  {-INFINITY, INFINITY},
                              {INFINITY, NAN}, {0, 5},      {-INFINITY, -2}, {3, -INFINITY}};
  const Mox64f expected[] = {-kPi, 0, -0.0, 3 * kPi / 4, NAN, kPi / 2, -kPi, -kPi / 2};
  // Each special value visits eight positions among the 13, with {1, 1} as filler. The modulo
  // wraps the last ones to the front: element 7 at shift 6 lands at index 0.
  for (int shift = 0; shift < 8; ++shift) {
    Mox64fc src[13];
    for (int i = 0; i < 13; ++i) src[i] = {1, 1};
    for (int i = 0; i < 8; ++i) src[(i + shift) % 13] = specials[i];
    Mox64f dst[13];
    ASSERT_EQ(moxsPhase_64fc(src, dst, 13), moxStatusOk);
    for (int i = 0; i < 8; ++i) {
      const Mox64f got = dst[(i + shift) % 13];
      EXPECT_TRUE(sameValues(std::vector{got}, std::vector{expected[i]})) << i << " at " << shift;
    }
  }
  // A null pointer is reported ahead of the bad length. In the next call the pointers are not
  // null, so the zero length decides.
  EXPECT_EQ(moxsPhase_64f(nullptr, nullptr, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsPhase_16sc32f(reinterpret_cast<const Mox16sc*>(zeros), single, 0),
            moxStatusBadLength);
}

TEST(Phase, ScaledIntegers) {
  auto src = randomSignal<Mox16sc>(kCount);
  src[0] = {0, 0};
  src[1] = {0, -7};
  src[2] = {-32768, 0};
  for (const int s : {1, -1, -5, -14, -28, -29, -40, -200}) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto reference = [s](Mox16s re, Mox16s im) {
      // A negative factor scales up: at -5 the angle pi becomes 100.5, and at -14 it becomes
      // 51472, which saturates to 32767.
      const long double v = std::ldexp(angle(re, im), -s);
      // Ties go away from zero below -28 and to even otherwise; for the 32-bit form further down
      // the switch comes at -20. Results may still differ by one unit.
      return saturated<Mox16s>(s < -28 ? std::round(v) : std::nearbyint(v));
    };
    std::vector<Mox16s> re, im;
    for (const Mox16sc z : src) re.push_back(z.re), im.push_back(z.im);
    expectMapNear<Mox16s>({1}, withLast(moxsPhase_16s_Sfs, s), reference, re, im);
    expectMapNear<Mox16s>(
        {1}, withLast(moxsPhase_16sc_Sfs, s), [&](Mox16sc z) { return reference(z.re, z.im); },
        src);
    expectMapNear<Mox32s>(
        {1}, withLast(moxsPhase_32sc_Sfs, s),
        [s](Mox32sc z) {
          const long double v = std::ldexp(angle(z.re, z.im), -s);
          return saturated<Mox32s>(s < -20 ? std::round(v) : std::nearbyint(v));
        },
        randomSignal<Mox32sc>(kCount));
  }
  // Fixed cases; scale factor 0 takes a coarse angle in groups and the true one in the tail.
  const Mox16sc fixed[5] = {{-20, 14}, {1, 0}, {-1, 0}, {0, 5}, {-20, 14}};
  Mox16s dst[5];
  ASSERT_EQ(moxsPhase_16sc_Sfs(fixed, dst, 5, 0), moxStatusOk);
  // The true angle of {-20, 14} is 2.53, which rounds to 3. The same input stands first and last:
  // in the group of four the coarse angle gives 2, and as the tail element it gives 3.
  EXPECT_EQ(dst[0], 2);
  EXPECT_EQ(dst[1], 0);
  EXPECT_EQ(dst[2], 3);
  EXPECT_EQ(dst[3], 2);
  EXPECT_EQ(dst[4], 3);
  const Mox32sc axes[5] = {{0, -65536}, {0, 32768}, {0, 0}, {1, 1}, {0, -65536}};
  Mox32s wide[5];
  ASSERT_EQ(moxsPhase_32sc_Sfs(axes, wide, 5, 0), moxStatusOk);
  EXPECT_EQ(wide[0], -2);
  EXPECT_EQ(wide[1], 2);
  EXPECT_EQ(wide[2], 0);
  EXPECT_EQ(wide[4], -2);
  for (const int s : {2, 3, 100}) {
    ASSERT_EQ(moxsPhase_16sc_Sfs(fixed, dst, 5, s), moxStatusOk);
    // At factor 2 the angle pi becomes 0.785, which rounding to nearest would turn into 1; the
    // function is held to 0 from that factor on.
    EXPECT_EQ(dst[2], 0);
  }
  // A zero angle stays zero, however large the factor.
  ASSERT_EQ(moxsPhase_32sc_Sfs(axes + 2, wide, 1, -2000), moxStatusOk);
  EXPECT_EQ(wide[0], 0);
}

TEST(CartToPolar, CallsBoth) {
  const auto src = uniformSignal<Mox32fc>(33, -5, 5);
  std::vector<Mox32f> magnitude(33), phase(33), expectedMagnitude(33), expectedPhase(33);
  ASSERT_EQ(moxsCartToPolar_32fc(src.data(), magnitude.data(), phase.data(), 33), moxStatusOk);
  moxsMagnitude_32fc(src.data(), expectedMagnitude.data(), 33);
  moxsPhase_32fc(src.data(), expectedPhase.data(), 33);
  // Exact equality is meant here: the combined call must give the same values as the two separate
  // ones, without any tolerance.
  EXPECT_EQ(magnitude, expectedMagnitude);
  EXPECT_EQ(phase, expectedPhase);
  std::vector<Mox32f> re(33), im(33);
  for (int i = 0; i < 33; ++i) re[i] = src[i].re, im[i] = src[i].im;
  // Clearing the phases makes the next check meaningful: with a null magnitude the call reports
  // the null pointer, yet it must still write all the phases.
  std::fill(phase.begin(), phase.end(), 0);
  EXPECT_EQ(moxsCartToPolar_32f(re.data(), im.data(), nullptr, phase.data(), 33),
            moxStatusNullPointer);
  EXPECT_EQ(phase, expectedPhase);
  std::vector<Mox64f> re64(re.begin(), re.end()), im64(im.begin(), im.end()), m64(33), p64(33);
  EXPECT_EQ(moxsCartToPolar_64f(re64.data(), im64.data(), m64.data(), p64.data(), 33), moxStatusOk);
  EXPECT_NEAR(p64[7], std::atan2(im64[7], re64[7]), 1e-14);
  const Mox16sc three = {3, 4};
  Mox16s magnitude16 = 0, phase16 = 9;
  // Unlike the float form above, the scaled integer form leaves the phase untouched when the
  // magnitude pointer is null.
  EXPECT_EQ(moxsCartToPolar_16sc_Sfs(&three, nullptr, &phase16, 1, 0, 0), moxStatusNullPointer);
  EXPECT_EQ(phase16, 9);
  ASSERT_EQ(moxsCartToPolar_16sc_Sfs(&three, &magnitude16, &phase16, 1, 0, 0), moxStatusOk);
  EXPECT_EQ(magnitude16, 5);
  // The angle of {3, 4} is 0.927, which rounds to 1.
  EXPECT_EQ(phase16, 1);
}

// Holds both layouts to one reference. The complex form has one destination and fits
// expectMapNear; the planar form writes two arrays, so its lengths are run through by hand, with a
// guarded buffer of exactly len elements for each source and destination.
template <class T>
void expectPolar(auto planes, auto complex, Tolerance tolerance) {
  using C = ComplexOf<T>;
  auto magnitude = uniformSignal<T>(kCount, -10, 10, 1),
       phase = uniformSignal<T>(kCount, -40, 40, 2);
  phase[1] = 1e7;  // beyond the reduction
  // Chooses sine for the imaginary part and cosine for the real one. The product is formed in long
  // double and rounded once to T.
  const auto part = [](bool imaginary) {
    return [imaginary](T a, T x) {
      return static_cast<T>(a * (imaginary ? std::sin((long double)x) : std::cos((long double)x)));
    };
  };
  expectMapNear<C>(
      tolerance, complex,
      [&](T a, T x) {
        return C{part(false)(a, x), part(true)(a, x)};
      },
      magnitude, phase);
  for (const int len : kLengths) {
    Guarded<T> re(len, kPlacements[2]), im(len);
    ASSERT_EQ(planes(Guarded<T>(magnitude.data(), len), Guarded<T>(phase.data(), len), re, im, len),
              moxStatusOk);
    std::vector<T> wantRe, wantIm;
    for (int i = 0; i < len; ++i) {
      wantRe.push_back(part(false)(magnitude[i], phase[i]));
      wantIm.push_back(part(true)(magnitude[i], phase[i]));
    }
    ASSERT_TRUE(nearValues(re.values(), wantRe, tolerance.absolute, tolerance.relative));
    ASSERT_TRUE(nearValues(im.values(), wantIm, tolerance.absolute, tolerance.relative));
  }
}

TEST(PolarToCart, OwnSineAndCosine) {
  expectPolar<Mox32f>(moxsPolarToCart_32f, moxsPolarToCart_32fc, {4e-6, 1e-6});
  expectPolar<Mox64f>(moxsPolarToCart_64f, moxsPolarToCart_64fc, {1e-11, 1e-12});
  const Mox32f one = 1, zero = 0;
  Mox32f re, im;
  ASSERT_EQ(moxsPolarToCart_32f(&one, &zero, &re, &im, 1), moxStatusOk);
  // The cosine of 0 comes out as the largest float below 1, so this result must not be tightened
  // to 1.
  EXPECT_EQ(re, 0.99999994f);
  EXPECT_EQ(im, 0);
  const Mox64f unit = 1, pi = 3.141592653589793;
  Mox64fc z;
  ASSERT_EQ(moxsPolarToCart_64fc(&unit, &pi, &z, 1), moxStatusOk);
  // The cosine is off by about 2.5e-13, while the sine is the true one of the double nearest pi,
  // which is not exactly zero.
  EXPECT_EQ(z.re, -1.0000000000002465);
  EXPECT_EQ(z.im, 1.2246467991443223e-16);
  const Mox32f two = 2, minusInfinity = -INFINITY, nan = NAN;
  Mox32fc w;
  ASSERT_EQ(moxsPolarToCart_32fc(&two, &minusInfinity, &w, 1), moxStatusOk);
  // The standard cosine and sine of an infinity are NaN; this function is held to infinities of
  // opposite sign instead, and to NaN only for a NaN phase.
  EXPECT_EQ(w.re, INFINITY);
  EXPECT_EQ(w.im, -INFINITY);
  ASSERT_EQ(moxsPolarToCart_32fc(&two, &nan, &w, 1), moxStatusOk);
  EXPECT_TRUE(std::isnan(w.re) && std::isnan(w.im));
  EXPECT_EQ(moxsPolarToCart_32fc(&two, &nan, nullptr, 0), moxStatusNullPointer);
}

TEST(PolarToCart, IntegerForms) {
  const Mox16s magnitude = 1000, phase = 8192;
  Mox16sc z = {7, 7};
  // With 13 fraction bits the phase 8192 is 1 radian, so the parts are 540.3 and 841.5, given as
  // 540 and 841.
  ASSERT_EQ(moxsPolarToCart_16sc(&magnitude, &phase, 13, &z, 1), moxStatusOk);
  EXPECT_EQ(z.re, 540);
  EXPECT_EQ(z.im, 841);
  z = {7, 7};
  // Fraction bits out of range are reported as a bad length, and z keeps its 7.
  EXPECT_EQ(moxsPolarToCart_16sc(&magnitude, &phase, 16, &z, 1), moxStatusBadLength);
  EXPECT_EQ(moxsPolarToCart_16sc(&magnitude, &phase, -1, &z, 1), moxStatusBadLength);
  EXPECT_EQ(z.re, 7);
  const Mox32s lowest = INT32_MIN, zero = 0, halfTurn = 1686629713;  // pi * 2^29
  Mox32sc w;
  ASSERT_EQ(moxsPolarToCart_32sc(&lowest, &zero, 31, &w, 1), moxStatusOk);
  EXPECT_EQ(w.re, INT32_MIN);
  ASSERT_EQ(moxsPolarToCart_32sc(&lowest, &halfTurn, 29, &w, 1), moxStatusOk);
  // -2^31 times a cosine of -1 is 2^31, one more than the type holds, so it saturates.
  EXPECT_EQ(w.re, INT32_MAX);
  EXPECT_EQ(moxsPolarToCart_32sc(&lowest, &zero, 32, &w, 1), moxStatusBadLength);
  expectMapNear<Mox16sc>(
      {1}, withLast(moxsPolarToCart_16sc_Sfs, 1, -12),
      [](Mox16s a, Mox16s x) {
        // The factors 1 and -12 halve the magnitude and multiply the phase by 4096, so angles
        // reach 2^27 radians.
        const double angle = std::ldexp(double(x), 12), m = a * 0.5;
        const auto away = [](double v) { return saturated<Mox16s>(std::round(v)); };
        return Mox16sc{away(std::cos(angle) * m), away(m * std::sin(angle))};
      },
      randomSignal<Mox16s>(kCount, 1), randomSignal<Mox16s>(kCount, 2));
  // Halved, these are 2.5 and -2.5, and ties go away from zero; ties to even would give 2 and -2.
  const Mox16s five[2] = {5, -5}, phases[2] = {0, 0};
  Mox16sc rounded[2];
  ASSERT_EQ(moxsPolarToCart_16sc_Sfs(five, phases, rounded, 2, 1, 0), moxStatusOk);
  EXPECT_EQ(rounded[0].re, 3);
  EXPECT_EQ(rounded[1].re, -3);
  // Factor -1 doubles the magnitudes to 65534 and -65536, which saturate at both ends.
  const Mox16s extremes[2] = {32767, -32768};
  ASSERT_EQ(moxsPolarToCart_16sc_Sfs(extremes, phases, rounded, 2, -1, 0), moxStatusOk);
  EXPECT_EQ(rounded[0].re, 32767);
  EXPECT_EQ(rounded[1].re, -32768);
}

}  // namespace
}  // namespace mox::test
