/*
 * Checks the ramp generators for eight element types against a reference that works out each
 * element afresh from its index, so no rounding error carries from one element to the next.
 * expectRamps builds the expected vector with rampAt, has the library fill a Guarded buffer for
 * each length and placement, and compares the two. Literal values and refused arguments are tested
 * apart from the reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "mox/generators.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// offset + slope * n in single precision, then rounded as the type asks and saturated.
template <class T>
T rampAt(int n, float offset, float slope) {
  // The product is rounded to float before the sum, and the sum is rounded to float again before
  // widening. Doing either step in double could change the last bits and so the rounded integer.
  const float product = slope * static_cast<float>(n);
  const double v = static_cast<float>(offset + product);
  if constexpr (isFloat<T>) return static_cast<T>(v);
  // NaN arises even without a NaN argument: slope -inf at n = 0 gives -inf * 0.
  if (std::isnan(v)) return lowestOf<T>;
  long double r;
  // Adding half away from zero and then truncating sends ties outward: 2.5 gives 3, and -2.5 gives
  // -3 for signed types. The clamp must precede the cast, since converting an out-of-range value
  // to an integer is undefined.
  if constexpr (std::is_signed_v<T>)
    r = v > 0 ? v + 0.5 : v - 0.5;
  else
    r = v <= 0 ? 0 : v + 0.5;
  return static_cast<T>(std::trunc(std::clamp<long double>(r, lowestOf<T>, highestOf<T>)));
}

template <class T>
void expectRamps(MoxStatus(MOX_CALL* ramp)(T*, int, float, float)) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, float> lines[] = {
      {0.5f, 1},     {-3, 2},  {-0.5f, -0.25f}, {1e5f, -1234.5f},   {3e9f, 1e7f},
      {-2.5f, 0.1f}, {inf, 1}, {0, -inf},       {std::nanf(""), 1}, {1e-3f, 3e38f}};
  for (const auto& [offset, slope] : lines) {
    for (const int len : kLengths) {
      for (const Placement placement : kPlacements) {
        SCOPED_TRACE(testing::Message() << "offset " << offset << ", slope " << slope << ", len "
                                        << len << ", " << placement);
        std::vector<T> expected;
        for (int n = 0; n < len; ++n) expected.push_back(rampAt<T>(n, offset, slope));
        Guarded<T> dst(len, placement);
        ASSERT_EQ(ramp(dst, len, offset, slope), moxStatusOk);
        ASSERT_TRUE(sameValues(dst, expected));
      }
    }
  }
}

TEST(Ramp, IsTheSinglePrecisionLineRoundedAndSaturated) {
  expectRamps<Mox8u>(moxsVectorRamp_8u);
  expectRamps<Mox8s>(moxsVectorRamp_8s);
  expectRamps<Mox16u>(moxsVectorRamp_16u);
  expectRamps<Mox16s>(moxsVectorRamp_16s);
  expectRamps<Mox32u>(moxsVectorRamp_32u);
  expectRamps<Mox32s>(moxsVectorRamp_32s);
  expectRamps<Mox32f>(moxsVectorRamp_32f);
  expectRamps<Mox64f>(moxsVectorRamp_64f);
}

TEST(Ramp, KnownValues) {
  Mox16s s[4];
  ASSERT_EQ(moxsVectorRamp_16s(s, 4, 0.5f, 1), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(s, s + 4), (std::vector<Mox16s>{1, 2, 3, 4}));
  Mox8u u[5];
  // The line runs -3, -1, 1, 3, 5, and the negative elements saturate to 0.
  ASSERT_EQ(moxsVectorRamp_8u(u, 5, -3, 2), moxStatusOk);
  EXPECT_EQ(std::vector<Mox8u>(u, u + 5), (std::vector<Mox8u>{0, 0, 1, 3, 5}));
  Mox64f d[1];
  ASSERT_EQ(moxsVectorRamp_64f(d, 1, 0.1f, 0), moxStatusOk);
  EXPECT_EQ(d[0], double(0.1f));
  Mox32u w[2];
  // Element 1 would be 5e9, beyond the 32-bit range, so it takes the maximum.
  ASSERT_EQ(moxsVectorRamp_32u(w, 2, 3e9f, 2e9f), moxStatusOk);
  EXPECT_EQ(w[0], 3000000000u);
  EXPECT_EQ(w[1], 4294967295u);
}

TEST(Ramp, RefusesNullAndEmpty) {
  Guarded<Mox32s> dst(1);
  EXPECT_EQ(moxsVectorRamp_32s(nullptr, 1, 0, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsVectorRamp_32s(dst, 0, 0, 1), moxStatusBadLength);
  // Both arguments are bad here, which pins that the null pointer is reported before the length.
  EXPECT_EQ(moxsVectorRamp_8u(nullptr, -1, 0, 1), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
}

}  // namespace
}  // namespace mox::test
