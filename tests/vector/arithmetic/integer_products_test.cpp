/*
 * Compares the integer multiplication functions with a reference that forms the product in long
 * double and scales it once through scaledExactly. expectScaled covers products of two arrays and
 * expectScaledByConstants products with a constant; both repeat the comparison at the scale
 * factors in kScaleFactors, for the form with a separate destination and, where there is one, the
 * form that overwrites its operand. Two further tests pin down results worked out by hand for
 * complex extremes and the order in which bad arguments are reported.
 */
#include <climits>

#include "mox/multiply.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 200;
using Exact = long double;

// The exact product of two elements: parts of complex ones, or both parts by a real one.
template <class A, class B>
auto exactProduct(A a, B b) {
  if constexpr (isComplex<A> && isComplex<B>) {
    // With 32-bit parts a product reaches 2^62 and the sum of two 2^63, which the 64-bit
    // significand of an x87 long double still holds exactly. Squaring {-32768, -32768} gives 2^30
    // - 2^30 = 0 and 2^30 + 2^30 = 2^31.
    return std::pair<Exact, Exact>{Exact(a.re) * b.re - Exact(a.im) * b.im,
                                   Exact(a.re) * b.im + Exact(a.im) * b.re};
  } else if constexpr (isComplex<B>) {
    return std::pair<Exact, Exact>{Exact(a) * b.re, Exact(a) * b.im};
  } else {
    return Exact(a) * b;
  }
}

template <class Dst>
auto scaledProduct(int scaleFactor) {
  // The explicit Dst return type lets one closure serve both branches: the braces build a complex
  // value and the other branch returns a plain number.
  return [=](auto a, auto b) -> Dst {
    const auto exact = exactProduct(a, b);
    if constexpr (isComplex<Dst>)
      return {scaledExactly<PartOf<Dst>>(exact.first, scaleFactor),
              scaledExactly<PartOf<Dst>>(exact.second, scaleFactor)};
    else
      return scaledExactly<Dst>(exact, scaleFactor);
  };
}

// Both forms, at every interesting scale factor, on random operands with many extremes.
template <class Src1, class Src2, class Dst>
void expectScaled(auto multiply, auto multiplyInPlace) {
  const auto a = randomSignal<Src1>(kCount, 1);
  const auto b = randomSignal<Src2>(kCount, 2);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    expectMap<Dst>(withLast(multiply, s), scaledProduct<Dst>(s), a, b);
    // Passing nullptr means there is no in-place form; the branch is then discarded at compile
    // time, so withLast is not instantiated for it.
    if constexpr (!std::is_same_v<decltype(multiplyInPlace), std::nullptr_t>)
      expectMapInPlace<Dst>(withLast(multiplyInPlace, s), scaledProduct<Dst>(s), a, b);
  }
}

template <class T>
void expectScaledByConstants(auto multiply, auto multiplyInPlace) {
  const auto src = randomSignal<T>(kCount, 3);
  const auto constants = randomSignal<T>(6, 4);
  for (const T val : constants) {
    for (const int s : kScaleFactors) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s);
      const auto reference = [=](T x) { return scaledProduct<T>(s)(x, val); };
      // The constant follows the source here but comes first in the in-place form, so each needs
      // its own adapter.
      expectMap<T>([=](const T* x, T* dst, int len) { return multiply(x, val, dst, len, s); },
                   reference, src);
      expectMapInPlace<T>([=](T* x, int len) { return multiplyInPlace(val, x, len, s); }, reference,
                          src);
    }
  }
}

TEST(Mul, IntegerProductsFollowTheScaleFactorRule) {
  expectScaled<Mox8u, Mox8u, Mox8u>(moxsMul_8u_Sfs, moxsMul_8u_ISfs);
  expectScaled<Mox16s, Mox16s, Mox16s>(moxsMul_16s_Sfs, moxsMul_16s_ISfs);
  expectScaled<Mox16u, Mox16u, Mox16u>(moxsMul_16u_Sfs, moxsMul_16u_ISfs);
  expectScaled<Mox16u, Mox16s, Mox16s>(moxsMul_16u16s_Sfs, nullptr);
  expectScaled<Mox16sc, Mox16sc, Mox16sc>(moxsMul_16sc_Sfs, moxsMul_16sc_ISfs);
  expectScaled<Mox32sc, Mox32sc, Mox32sc>(moxsMul_32sc_Sfs, moxsMul_32sc_ISfs);
  expectScaled<Mox16s, Mox16s, Mox32s>(moxsMul_16s32s_Sfs, nullptr);
  expectScaled<Mox32s, Mox32sc, Mox32sc>(moxsMul_32s32sc_Sfs, moxsMul_32s32sc_ISfs);
}

TEST(Mul, UnscaledIntegerProductsSaturate) {
  const auto a = randomSignal<Mox16s>(kCount, 5), b = randomSignal<Mox16s>(kCount, 6);
  expectMap<Mox16s>(moxsMul_16s, scaledProduct<Mox16s>(0), a, b);
  expectMapInPlace<Mox16s>(moxsMul_16s_I, scaledProduct<Mox16s>(0), a, b);
  const auto c = randomSignal<Mox8u>(kCount, 7), d = randomSignal<Mox8u>(kCount, 8);
  expectMap<Mox16u>(moxsMul_8u16u, scaledProduct<Mox16u>(0), c, d);
}

TEST(MulC, IntegerProductsFollowTheScaleFactorRule) {
  expectScaledByConstants<Mox8u>(moxsMulC_8u_Sfs, moxsMulC_8u_ISfs);
  expectScaledByConstants<Mox16s>(moxsMulC_16s_Sfs, moxsMulC_16s_ISfs);
  expectScaledByConstants<Mox16u>(moxsMulC_16u_Sfs, moxsMulC_16u_ISfs);
  expectScaledByConstants<Mox32s>(moxsMulC_32s_Sfs, moxsMulC_32s_ISfs);
  expectScaledByConstants<Mox16sc>(moxsMulC_16sc_Sfs, moxsMulC_16sc_ISfs);
  expectScaledByConstants<Mox32sc>(moxsMulC_32sc_Sfs, moxsMulC_32sc_ISfs);
  const auto src = randomSignal<Mox16s>(kCount, 9);
  // At x = -1 the product is 32768, one more than 16 bits hold, and the expected value is 32767.
  const auto reference = [](Mox16s x) { return scaledExactly<Mox16s>(-32768.0L * x, 0); };
  expectMapInPlace<Mox16s>([](Mox16s* x, int len) { return moxsMulC_16s_I(-32768, x, len); },
                           reference, src);
}

// Where the complex parts leave the lanes of their products.
TEST(Mul, ComplexPartsAtTheLimits) {
  constexpr Mox32s kMin = INT32_MIN;
  // Squaring the lowest values gives a zero real part and an imaginary part of 2^31 for 16-bit
  // parts or 2^63 for 32-bit ones, one past the signed 32-bit and 64-bit ranges. At scale factor
  // 17 the first becomes 2^14 = 16384; at 32 it is 0.5, a tie that goes to the even 0. The second
  // is 2^30 at 33, and its tie comes at 64.
  const struct {
    int scaleFactor;
    Mox16sc expected16;
    Mox32sc expected32;
  } cases[] = {
      {0, {0, 32767}, {0, INT32_MAX}},
      {16, {0, 32767}, {0, INT32_MAX}},
      {17, {0, 16384}, {0, INT32_MAX}},
      {31, {0, 1}, {0, INT32_MAX}},
      {32, {0, 0}, {0, INT32_MAX}},
      {33, {0, 0}, {0, 1 << 30}},
      {63, {0, 0}, {0, 1}},
      {64, {0, 0}, {0, 0}},
      {-40, {0, 32767}, {0, INT32_MAX}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale factor " << c.scaleFactor);
    Mox16sc z16[9];
    std::fill(z16, z16 + 9, Mox16sc{-32768, -32768});
    ASSERT_EQ(moxsMulC_16sc_ISfs({-32768, -32768}, z16, 9, c.scaleFactor), moxStatusOk);
    EXPECT_TRUE(sameValues(std::vector(9, c.expected16), z16));
    Mox32sc z32[5];
    std::fill(z32, z32 + 5, Mox32sc{kMin, kMin});
    // Source and destination are the same array, so both operands of an element must be read
    // before its result is stored.
    ASSERT_EQ(moxsMul_32sc_ISfs(z32, z32, 5, c.scaleFactor), moxStatusOk);
    EXPECT_TRUE(sameValues(std::vector(5, c.expected32), z32));
  }
}

TEST(Mul, IntegerChecksComeInArgumentOrder) {
  Mox16s x = 0;
  Mox32sc z = {};
  // A null pointer outranks a bad length, and neither a large scale factor nor a zero constant may
  // return early ahead of these checks.
  EXPECT_EQ(moxsMul_16s_Sfs(&x, nullptr, &x, 0, 40), moxStatusNullPointer);
  EXPECT_EQ(moxsMul_16s_Sfs(&x, &x, &x, 0, 40), moxStatusBadLength);
  EXPECT_EQ(moxsMulC_16s_ISfs(0, &x, 0, 0), moxStatusBadLength);
  EXPECT_EQ(moxsMulC_32sc_Sfs(nullptr, {}, nullptr, 1, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsMulC_32sc_Sfs(&z, {}, &z, 0, 0), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
