/*
 * Checks generated chirps, sine waves whose phase grows with the square of the index, against a
 * reference built from the formula and against short sequences written out in full. The reference
 * works in two passes, because unsigned forms need the minimum of the whole signal before any
 * sample can be shifted. Refused arguments are tested apart, including that they leave the
 * destination unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mox/generators.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The chirp from its definition. Unsigned forms take half the magnitude and are shifted up by the
// most negative value, with saturation.
template <class T>
std::vector<T> chirp(int len, T magn) {
  std::vector<T> values(len);
  if (len == 1) return values;
  const double factor = std::is_unsigned_v<T> ? 0.5 * double(magn) : double(magn);
  std::vector<long double> y(len);
  for (int n = 0; n < len; ++n) {
    // The phase is computed in double in exactly this grouping, which fixes its rounding. For len
    // = 4 and n = 2 it is pi / 2, the peak.
    y[n] = std::sin((n * (1.5707963267948966 / len)) * n) * factor;
    if constexpr (!isFloat<T>) y[n] = std::round(y[n]);
  }
  // The shift is zero or negative, so subtracting it leaves no unsigned sample below 0 and just
  // the upper end needs a limit. A signal running from -128 to 128 would reach 256 and is cut to
  // 255 for 8 bits.
  const long double shift =
      std::is_unsigned_v<T> ? std::min(0.0L, *std::min_element(y.begin(), y.end())) : 0;
  for (int n = 0; n < len; ++n) {
    if constexpr (isFloat<T>)
      values[n] = static_cast<T>(static_cast<double>(y[n]));
    else
      values[n] = static_cast<T>(std::min<long double>(y[n] - shift, highestOf<T>));
  }
  return values;
}

template <class T>
void expectChirps(MoxStatus(MOX_CALL* jaehne)(T*, int, T), std::vector<T> magnitudes) {
  for (const T magn : magnitudes) {
    for (const int len : {1, 2, 3, 4, 5, 8, 12, 16, 17, 100, 131, 1000}) {
      // The unary plus promotes 8-bit magnitudes to int, so the trace shows a number and not a
      // character.
      SCOPED_TRACE(testing::Message() << "magn " << +magn << ", len " << len);
      Guarded<T> dst(len, {Placement::AtStart, 1});
      ASSERT_EQ(jaehne(dst, len, magn), moxStatusOk);
      ASSERT_TRUE(sameValues(dst, chirp(len, magn)));
    }
  }
}

TEST(Jaehne, FollowsTheChirp) {
  expectChirps<Mox8u>(moxsVectorJaehne_8u, {0, 1, 100, 254, 255});
  expectChirps<Mox8s>(moxsVectorJaehne_8s, {0, 3, 127});
  expectChirps<Mox16u>(moxsVectorJaehne_16u, {7, 40000, 65535});
  expectChirps<Mox16s>(moxsVectorJaehne_16s, {100, 32767});
  expectChirps<Mox32u>(moxsVectorJaehne_32u, {1000, 3000000000u, 4294967295u});
  expectChirps<Mox32s>(moxsVectorJaehne_32s, {5, 2147483647});
  expectChirps<Mox32f>(moxsVectorJaehne_32f, {0.0f, 1.5f, 1e30f});
  expectChirps<Mox64f>(moxsVectorJaehne_64f, {1.0, 1e300});
}

TEST(Jaehne, KnownValues) {
  Mox16s s4[4], s8[8];
  ASSERT_EQ(moxsVectorJaehne_16s(s4, 4, 100), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(s4, s4 + 4), (std::vector<Mox16s>{0, 38, 100, -38}));
  ASSERT_EQ(moxsVectorJaehne_16s(s8, 8, 100), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(s8, s8 + 8), (std::vector<Mox16s>{0, 20, 71, 98, 0, -98, 71, -20}));
  Mox8u u8[8], u4[4];
  // Half of 100 gives 0, 10, 35, 49, 0, -49, 35, -10 after rounding; the minimum, -49, then lifts
  // each sample by 49.
  ASSERT_EQ(moxsVectorJaehne_8u(u8, 8, 100), moxStatusOk);
  EXPECT_EQ(std::vector<Mox8u>(u8, u8 + 8), (std::vector<Mox8u>{49, 59, 84, 98, 49, 0, 84, 39}));
  // The peak of 128 is not read back as -128: the chirp is shifted by -49 and saturates.
  ASSERT_EQ(moxsVectorJaehne_8u(u4, 4, 255), moxStatusOk);
  EXPECT_EQ(std::vector<Mox8u>(u4, u4 + 4), (std::vector<Mox8u>{49, 98, 177, 0}));
  Mox16u u16[4];
  ASSERT_EQ(moxsVectorJaehne_16u(u16, 4, 65535), moxStatusOk);
  EXPECT_EQ(u16[2], 32768 + 12540);
}

TEST(Jaehne, RefusesNegativeMagnitudesOfSignedForms) {
  Guarded<Mox16s> dst(1);
  EXPECT_EQ(moxsVectorJaehne_16s(dst, 1, -1), moxStatusNegativeMagnitude);
  EXPECT_EQ(moxsVectorJaehne_16s(nullptr, 1, -1), moxStatusNullPointer);
  // The magnitude is negative in this call and the one before, so the statuses show that pointer
  // and length errors take precedence over it.
  EXPECT_EQ(moxsVectorJaehne_16s(dst, 0, -1), moxStatusBadLength);
  Guarded<Mox64f> d(3);
  EXPECT_EQ(moxsVectorJaehne_64f(d, 3, -1e-300), moxStatusNegativeMagnitude);
  Guarded<Mox8s> b(2);
  EXPECT_EQ(moxsVectorJaehne_8s(b, 2, -128), moxStatusNegativeMagnitude);
  Guarded<Mox32f> f(1);
  EXPECT_EQ(moxsVectorJaehne_32f(f, 1, -0.5f), moxStatusNegativeMagnitude);
  EXPECT_TRUE(dst.untouched() && d.untouched() && b.untouched() && f.untouched());

  Guarded<Mox32f> one(1);
  ASSERT_EQ(moxsVectorJaehne_32f(one, 1, 5), moxStatusOk);
  EXPECT_EQ(one[0], 0);
}

}  // namespace
}  // namespace mox::test
