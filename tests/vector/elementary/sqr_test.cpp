/*
 * Checks the squaring functions, out of place and in place, against references computed one
 * element at a time. Integer results are formed exactly in long double and then scaled and
 * narrowed by scaledExactly, while float references use the element's own type so that each
 * rounding matches. The last test compares two complex kernels with the exported functions on the
 * same input.
 */
#include <cmath>

#include "mox/elementary.h"
#include "support/elementwise.h"
#include "support/reference.h"
#include "vector/elementary/sqr.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

template <class T>
void expectScaledSquares(auto square, auto squareInPlace) {
  auto values = randomSignal<T>(kCount, 1);
  // 181 and 182 lie on either side of the 16-bit signed limit: 181 * 181 = 32761 fits, and 182 *
  // 182 = 33124 does not.
  for (const T extreme : {lowestOf<T>, highestOf<T>, T(0), T(1), T(3), T(181), T(182)})
    values.push_back(extreme);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    // The leading 1.0L moves the product to long double. In int, 65535 * 65535 = 4294836225 would
    // overflow.
    const auto reference = [s](T x) { return scaledExactly<T>(1.0L * x * x, s); };
    expectMap<T>(withLast(square, s), reference, values);
    expectMapInPlace<T>(withLast(squareInPlace, s), reference, values);
  }
}

TEST(Sqr, IntegersFollowTheScaleFactorRule) {
  expectScaledSquares<Mox8u>(moxsSqr_8u_Sfs, moxsSqr_8u_ISfs);
  expectScaledSquares<Mox16u>(moxsSqr_16u_Sfs, moxsSqr_16u_ISfs);
  expectScaledSquares<Mox16s>(moxsSqr_16s_Sfs, moxsSqr_16s_ISfs);
}

TEST(Sqr, ComplexIntegersScaleEachExactPart) {
  auto values = randomSignal<Mox16sc>(kCount, 1);
  // The first value has a real part of 0 and an imaginary part of 2 * 2^30 = 2^31, one more than a
  // signed 32-bit integer holds. {3, 4} gives -7 and 24, one part of each sign.
  for (const Mox16sc z : {Mox16sc{-32768, -32768}, Mox16sc{-32768, 0}, Mox16sc{3, 4}, Mox16sc{1, 2},
                          Mox16sc{200, 100}, Mox16sc{3, -3}, Mox16sc{0, 5}})
    values.push_back(z);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto reference = [s](Mox16sc z) {
      const long double re = z.re, im = z.im;
      return Mox16sc{scaledExactly<Mox16s>(re * re - im * im, s),
                     scaledExactly<Mox16s>(2 * re * im, s)};
    };
    expectMap<Mox16sc>(withLast(moxsSqr_16sc_Sfs, s), reference, values);
    expectMapInPlace<Mox16sc>(withLast(moxsSqr_16sc_ISfs, s), reference, values);
  }
}

template <class T>
void expectFloatSquares(auto square, auto squareInPlace) {
  const auto values = randomSignal<T>(kCount, 2);
  const auto reference = [](T x) -> T {
    if constexpr (isComplex<T>) {
      // The cross product is rounded once and then doubled, which adds no second rounding short of
      // overflow.
      const auto product = x.re * x.im;
      return {x.re * x.re - x.im * x.im, product + product};
    } else {
      return x * x;
    }
  };
  expectMap<T>(square, reference, values);
  expectMapInPlace<T>(squareInPlace, reference, values);
}

TEST(Sqr, FloatsRoundEachProduct) {
  expectFloatSquares<Mox32f>(moxsSqr_32f, moxsSqr_32f_I);
  expectFloatSquares<Mox64f>(moxsSqr_64f, moxsSqr_64f_I);
  expectFloatSquares<Mox32fc>(moxsSqr_32fc, moxsSqr_32fc_I);
  expectFloatSquares<Mox64fc>(moxsSqr_64fc, moxsSqr_64fc_I);
  // The infinite element gives 0 - inf = -inf for the real part, but 0 * inf = NaN for the
  // imaginary part.
  const Mox32fc z[] = {{0, INFINITY}, {3, 4}};
  Mox32fc w[2];
  ASSERT_EQ(moxsSqr_32fc(z, w, 2), moxStatusOk);
  EXPECT_EQ(w[0].re, -INFINITY);
  EXPECT_TRUE(std::isnan(w[0].im));
  EXPECT_EQ(w[1].re, -7);
  EXPECT_EQ(w[1].im, 24);
}

// The kernels of their own, which no export calls.
TEST(Sqr, ComplexKernelsSquareLikeTheExports) {
  const auto single = randomSignal<Mox32fc>(kCount, 3);
  const auto wide = randomSignal<Mox64fc>(kCount, 4);
  std::vector<Mox32fc> y32(kCount), z32(kCount);
  std::vector<Mox64fc> y64(kCount), z64(kCount);
  ownsSqr_32fc(single.data(), y32.data(), kCount);
  ownsSqr_64fc(wide.data(), y64.data(), kCount);
  ASSERT_EQ(moxsSqr_32fc(single.data(), z32.data(), kCount), moxStatusOk);
  ASSERT_EQ(moxsSqr_64fc(wide.data(), z64.data(), kCount), moxStatusOk);
  // The parts must be equal, not merely close, so kernel and export have to round alike.
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(y32[i].re, z32[i].re);
    EXPECT_EQ(y32[i].im, z32[i].im);
    EXPECT_EQ(y64[i].re, z64[i].re);
    EXPECT_EQ(y64[i].im, z64[i].im);
  }
}

}  // namespace
}  // namespace mox::test
