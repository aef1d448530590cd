/*
 * Checks adding products into a destination, d + a * b, for floats, complex values and scaled
 * integers. The random tests pass a reference formula to expectMapInPlace, which hands it the
 * sources first and the old destination last. Separate cases show that floats round the product
 * before the sum, that 32-bit integers compute in double, and that their rounding ignores the
 * caller's mode.
 */
#include <xmmintrin.h>

#include <cmath>

#include "mox/add.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

template <class T>
T productPlus(T a, T b, T d) {
  if constexpr (isComplex<T>) {
    return {d.re + (a.re * b.re - a.im * b.im), d.im + (a.im * b.re + a.re * b.im)};
  } else {
    return d + a * b;
  }
}

template <class T>
void expectProducts(auto addProduct) {
  const auto a = randomSignal<T>(kCount, 1), b = randomSignal<T>(kCount, 2),
             d = randomSignal<T>(kCount, 3);
  expectMapInPlace<T>(addProduct, productPlus<T>, a, b, d);
}

TEST(AddProduct, FloatsRoundTheProductFirst) {
  expectProducts<Mox32f>(moxsAddProduct_32f);
  expectProducts<Mox64f>(moxsAddProduct_64f);
  expectProducts<Mox32fc>(moxsAddProduct_32fc);
  expectProducts<Mox64fc>(moxsAddProduct_64fc);
}

TEST(AddProduct, IsNotFused) {
  // The square of a is 1 + 2^-11 + 2^-24, a tie that float rounds to 1 + 2^-11, so adding d leaves
  // 0; a fused operation would leave 2^-24.
  const float a = 1 + 0x1p-12f;
  float d = -(1 + 0x1p-11f);
  ASSERT_EQ(moxsAddProduct_32f(&a, &a, &d, 1), moxStatusOk);
  EXPECT_EQ(d, 0.0f);
  const Mox32fc x = {1, 2}, y = {3, 4};
  Mox32fc z = {10, 20};
  ASSERT_EQ(moxsAddProduct_32fc(&x, &y, &z, 1), moxStatusOk);
  EXPECT_TRUE(z.re == 5 && z.im == 30);
}

TEST(AddProduct, WithAConstant) {
  const auto src = randomSignal<Mox32f>(kCount, 4), d = randomSignal<Mox32f>(kCount, 5);
  for (const float val : {0.75f, 0.0f, -3.0f}) {
    expectMapInPlace<Mox32f>(
        [val](Mox32f* s, Mox32f* sd, int n) { return moxsAddProductC_32f(s, val, sd, n); },
        [val](float x, float y) { return y + val * x; }, src, d);
  }
  // Infinity times 0 is NaN, so a zero constant must not skip the multiplication.
  const float infinite = INFINITY;
  float sum = 1;
  ASSERT_EQ(moxsAddProductC_32f(&infinite, 0, &sum, 1), moxStatusOk);
  EXPECT_TRUE(std::isnan(sum));
}

TEST(AddProduct, ShortIntegersFollowTheScaleFactorRule) {
  const auto a = randomSignal<Mox16s>(kCount, 1), b = randomSignal<Mox16s>(kCount, 2);
  const auto d = randomSignal<Mox16s>(kCount, 3);
  const auto wide = randomSignal<Mox32s>(kCount, 4);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto rule = [s](auto dst) {
      return [s](long double x, long double y, long double z) {
        return scaledExactly<decltype(dst)>(z + x * y, s);
      };
    };
    expectMapInPlace<Mox16s>(withLast(moxsAddProduct_16s_Sfs, s), rule(Mox16s{}), a, b, d);
    expectMapInPlace<Mox32s>(withLast(moxsAddProduct_16s32s_Sfs, s), rule(Mox32s{}), a, b, wide);
  }
}

// The double-precision arithmetic of positive scale factors, exact while products stay below 2^53.
Mox32s inDouble(double a, double b, double d, int scaleFactor) {
  // From 63 on the result is 0 by rule: the largest sum, 2^62 + 2^31 - 1, is just over half of
  // 2^63 and would otherwise round to 1.
  if (scaleFactor >= 63) return 0;
  if (scaleFactor <= 0)
    return scaledExactly<Mox32s>(static_cast<long double>(a) * b + d, scaleFactor);
  const double y = (a * b + d) * std::ldexp(1.0, -scaleFactor);
  // Clamping comes before the conversion, since converting a double outside the int range is
  // undefined.
  return Mox32s(std::nearbyint(std::clamp(y, -0x1p31, 0x1p31 - 1)));
}

TEST(AddProduct, WideIntegersComputeInDouble) {
  const auto a = randomSignal<Mox32s>(kCount, 1), b = randomSignal<Mox32s>(kCount, 2);
  const auto d = randomSignal<Mox32s>(kCount, 3);
  std::vector<Mox32s> small;
  // Shifting by 7 keeps magnitudes within 2^24 and products within 2^48, which double holds
  // exactly, so these inputs also match the exact rule.
  for (const Mox32s x : a) small.push_back(x >> 7);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    expectMapInPlace<Mox32s>(
        withLast(moxsAddProduct_32s_Sfs, s),
        [s](double x, double y, double z) { return inDouble(x, y, z, s); }, a, b, d);
    if (s < 63) {
      expectMapInPlace<Mox32s>(
          withLast(moxsAddProduct_32s_Sfs, s),
          [s](long double x, long double y, long double z) {
            return scaledExactly<Mox32s>(z + x * y, s);
          },
          small, small, d);
    }
  }
}

TEST(AddProduct, WideIntegersRoundToNearestWhateverTheMode) {
  const unsigned saved = _mm_getcsr();
  // Selects rounding toward zero, under which 3 / 2 would give 1 instead of the 2 expected below.
  _mm_setcsr((saved & ~0x6000u) | 0x6000u);
  const Mox32s zero = 0, lowest = INT32_MIN;
  Mox32s three = 3, tie = 0;
  const MoxStatus status = moxsAddProduct_32s_Sfs(&zero, &zero, &three, 1, 1);
  const MoxStatus last = moxsAddProduct_32s_Sfs(&lowest, &lowest, &tie, 1, 62);
  // Read before the restore, to see that the calls kept the caller's mode; restoring ahead of the
  // checks keeps the changed mode out of them.
  const unsigned after = _mm_getcsr();
  _mm_setcsr(saved);
  EXPECT_EQ(status, moxStatusOk);
  EXPECT_EQ(three, 2);
  EXPECT_EQ(last, moxStatusOk);
  EXPECT_EQ(tie, 1);
  EXPECT_EQ(after & 0x6000u, 0x6000u);
}

}  // namespace
}  // namespace mox::test
