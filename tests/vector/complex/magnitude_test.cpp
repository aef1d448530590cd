/*
 * Checks the complex magnitude and power functions against plain reference formulas. A shared
 * helper draws one random complex signal, gives it to a form that takes separate real and
 * imaginary arrays and to one that takes complex elements, and holds both to the same reference.
 * The references differ in the type they compute in and in where they round, and those choices are
 * part of the expected result. Fixed inputs next to the random ones pin overflow, saturation and
 * refused calls.
 */
#include <cmath>

#include "mox/complex.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

// T sets the arithmetic, because the arguments are converted before they are multiplied.
// squares<float> rounds each square and then the sum; squares<int64_t> keeps the sum of 16-bit
// parts exact, even 2^31 for two parts of -32768, which a 32-bit int cannot hold.
template <class T>
T squares(T re, T im) {
  const T a = re * re, b = im * im;
  return a + b;
}

// Calls of the planar form with the parts of the complex elements.
template <class C, class Dst>
void expectPlanarAndInterleaved(auto planar, auto interleaved, auto reference,
                                Tolerance tolerance = {}) {
  using T = PartOf<C>;
  const auto src = randomSignal<C>(kCount);
  std::vector<T> re, im;
  for (const C z : src) re.push_back(z.re), im.push_back(z.im);
  // A nullptr argument leaves that form out. The test is on the type, so the call is discarded at
  // compile time; a nullptr could not be called.
  if constexpr (!std::is_same_v<decltype(planar), std::nullptr_t>)
    expectMapNear<Dst>(tolerance, planar, reference, re, im);
  if constexpr (!std::is_same_v<decltype(interleaved), std::nullptr_t>)
    expectMapNear<Dst>(
        tolerance, interleaved, [&](C z) { return reference(z.re, z.im); }, src);
}

TEST(Magnitude, FloatsRoundTheSumAndTheRoot) {
  expectPlanarAndInterleaved<Mox32fc, Mox32f>(
      moxsMagnitude_32f, nullptr, [](float re, float im) { return std::sqrt(squares(re, im)); });
  expectPlanarAndInterleaved<Mox64fc, Mox64f>(
      moxsMagnitude_64f, moxsMagnitude_64fc,
      [](double re, double im) { return std::sqrt(squares(re, im)); });
  expectPlanarAndInterleaved<Mox32fc, Mox32f>(
      nullptr, moxsMagnitude_32fc, [](float re, float im) { return std::sqrt(squares(re, im)); },
      {0, 0x1p-21});
  // An infinite sum of squares gives infinity, and zeros give zero.
  const Mox32fc src[9] = {{3, 4},  {INFINITY, 0}, {1e30f, 1e30f}, {1, 1},    {0, 0},
                          {5, 12}, {8, 15},       {1, 0},         {0, -0.0f}};
  Mox32f dst[9];
  // The square of 1e30 is beyond the largest float, about 3.4e38, so the third result is infinite
  // although the true magnitude, about 1.4e30, would fit.
  ASSERT_EQ(moxsMagnitude_32fc(src, dst, 9), moxStatusOk);
  EXPECT_NEAR(dst[0], 5, 5e-6);
  EXPECT_EQ(dst[1], INFINITY);
  EXPECT_EQ(dst[2], INFINITY);
  EXPECT_EQ(dst[4], 0);
  EXPECT_EQ(dst[8], 0);
}

TEST(Magnitude, IntegerPartsToFloats) {
  // Each square rounded, or the exact sum rounded once.
  expectPlanarAndInterleaved<Mox16sc, Mox32f>(
      moxsMagnitude_16s32f, nullptr,
      [](Mox16s re, Mox16s im) { return std::sqrt(squares<float>(re, im)); });
  expectPlanarAndInterleaved<Mox16sc, Mox32f>(
      nullptr, moxsMagnitude_16sc32f,
      [](Mox16s re, Mox16s im) { return std::sqrt(float(squares<int64_t>(re, im))); });
  // 4097 squared is 16785409, which a float rounds to 16785408; adding 12321 then gives 16797728
  // after rounding. The exact sum is 16797730, and the two roots round to neighbouring floats.
  const Mox16sc odd = {4097, 111}, lowest = {-32768, -32768};
  const Mox16s re = odd.re, im = odd.im;
  Mox32f planar, interleaved;
  ASSERT_EQ(moxsMagnitude_16s32f(&re, &im, &planar, 1), moxStatusOk);
  ASSERT_EQ(moxsMagnitude_16sc32f(&odd, &interleaved, 1), moxStatusOk);
  EXPECT_NE(planar, interleaved);
  ASSERT_EQ(moxsMagnitude_16sc32f(&lowest, &interleaved, 1), moxStatusOk);
  EXPECT_EQ(interleaved, std::sqrt(0x1p31f));
}

TEST(Magnitude, ScaledIntegersRoundTheTrueRoot) {
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    expectPlanarAndInterleaved<Mox16sc, Mox16s>(
        withLast(moxsMagnitude_16s_Sfs, s), withLast(moxsMagnitude_16sc_Sfs, s),
        [s](Mox16s re, Mox16s im) {
          return scaledExactly<Mox16s>(std::sqrt((long double)squares<int64_t>(re, im)), s);
        });
    expectPlanarAndInterleaved<Mox32sc, Mox32s>(
        nullptr, withLast(moxsMagnitude_32sc_Sfs, s), [s](Mox32s re, Mox32s im) -> Mox32s {
          // The smallest nonzero magnitude is 1, and 1 * 2^31 already exceeds INT32_MAX, so only
          // zero escapes saturation.
          if (s <= -31) return re || im ? INT32_MAX : 0;
          // Magnitudes stay below 2^32, so a factor of 40 already leaves less than 2^-8, which
          // rounds to 0; capping s there changes no result.
          const double v = std::ldexp(std::sqrt(squares<double>(re, im)), -std::min(s, 40));
          // Positive factors round ties to even and the others round halves up: 2.5 gives 2 or 3.
          return saturated<Mox32s>(s > 0 ? std::nearbyint(v) : std::floor(v + 0.5));
        });
  }
}

TEST(PowerSpectrum, SumsOfSquares) {
  expectPlanarAndInterleaved<Mox32fc, Mox32f>(moxsPowerSpectr_32f, moxsPowerSpectr_32fc,
                                              squares<float>);
  expectPlanarAndInterleaved<Mox64fc, Mox64f>(moxsPowerSpectr_64f, moxsPowerSpectr_64fc,
                                              squares<double>);
  expectPlanarAndInterleaved<Mox16sc, Mox32f>(
      moxsPowerSpectr_16s32f, moxsPowerSpectr_16sc32f,
      [](Mox16s re, Mox16s im) { return float(squares<int64_t>(re, im)); });
  expectMap<Mox64f>(
      moxsMagSquared_32fc64f, [](Mox32fc z) { return squares<double>(z.re, z.im); },
      randomSignal<Mox32fc>(kCount));
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    expectPlanarAndInterleaved<Mox16sc, Mox16s>(
        withLast(moxsPowerSpectr_16s_Sfs, s), withLast(moxsPowerSpectr_16sc_Sfs, s),
        [s](Mox16s re, Mox16s im) {
          const long double exact = squares<int64_t>(re, im);
          // The sum rounds down, so 7 at factor 1 gives 3. Clamping is harmless, since sums of at
          // most 2^31 are 0 or saturated long before a factor of 100 either way.
          return saturated<Mox16s>(std::floor(std::ldexp(exact, -std::clamp(s, -100, 100))));
        });
  }
}

// The last len % 4 elements take their sums at the precision of long double.
TEST(PowerSpectrum, Scaled32BitSquares) {
  auto src = randomSignal<Mox32sc>(kCount);
  // 46341 is the first integer whose square, 2147488281, exceeds INT32_MAX.
  src[0] = {46341, 0};
  src[1] = {INT32_MIN, INT32_MIN};
  for (const int s : kScaleFactors) {
    for (const int len : kLengths) {
      std::vector<Mox32s> expected;
      for (int i = 0; i < len; ++i) {
        const Mox32s re = src[i].re, im = src[i].im;
        // The largest sum is 2^63, from two parts of INT32_MIN: factor 63 leaves 1 and factor 64
        // leaves 0.5, which truncates to 0. At -31 even a sum of 1 saturates.
        if (s > 63 || s <= -31) {
          expected.push_back(s <= -31 && (re || im) ? INT32_MAX : 0);
          continue;
        }
        // For len 7 the tail is elements 4 to 6.
        const bool tail = i >= len - len % 4;
        const double sum = tail ? double(squares<long double>(re, im)) : squares<double>(re, im);
        expected.push_back(saturated<Mox32s>(std::trunc(std::ldexp(sum, -s))));
      }
      Guarded<Mox32s> dst(len, kPlacements[len % 4]);
      ASSERT_EQ(moxsMagSquared_32sc32s_Sfs(Guarded<Mox32sc>(src.data(), len), dst, len, s),
                moxStatusOk);
      ASSERT_TRUE(sameValues(dst.values(), expected)) << "len " << len << ", sf " << s;
    }
  }
  // The 7 must survive both refused calls.
  Mox32s dst = 7;
  EXPECT_EQ(moxsMagSquared_32sc32s_Sfs(src.data(), &dst, 0, 100), moxStatusBadLength);
  EXPECT_EQ(moxsMagSquared_32sc32s_Sfs(nullptr, &dst, 1, 0), moxStatusNullPointer);
  EXPECT_EQ(dst, 7);
}

}  // namespace
}  // namespace mox::test
