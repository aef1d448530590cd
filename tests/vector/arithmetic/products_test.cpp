/*
 * Checks element-wise products of two vectors and of a vector with a constant, both into a
 * separate destination and in place. Product holds the plain formula, and the expect helpers feed
 * the same random operands to a function and to that formula. Real constants one and zero have
 * tests of their own, because they copy bits and fill with plus zero instead of multiplying.
 * Complex constants have no such shortcuts, but their reference first passes the constant through
 * an extra step that changes infinities and negative zeros.
 */
#include <xmmintrin.h>

#include <bit>
#include <cmath>

#include "mox/multiply.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;
constexpr float kInf = INFINITY;

// The defining formulas, one rounded operation at a time.
struct Product {
  template <class T>
  T operator()(T x, T y) const {
    if constexpr (isComplex<T>) {
      // Four products, then one difference and one sum, with no special case for infinities. For
      // (1, 2) times (3, 4), rr is 3, ii is 8, ri is 4 and ir is 6, which gives (-5, 10).
      const auto rr = x.re * y.re, ii = x.im * y.im, ri = x.re * y.im, ir = x.im * y.re;
      return {rr - ii, ri + ir};
    } else {
      return x * y;
    }
  }
};

template <class T>
void expectProducts(auto multiply, auto multiplyInPlace) {
  // Different seeds keep the operands apart; with equal ones a function that squared one operand
  // would pass.
  const auto a = randomSignal<T>(kCount, 1), b = randomSignal<T>(kCount, 2);
  expectMap<T>(multiply, Product(), a, b);
  expectMapInPlace<T>(multiplyInPlace, Product(), a, b);
}

// Binds the constant of a MulC export.
template <class T>
auto byConstant(auto multiply, T val) {
  return [=](const T* src, T* dst, int len) { return multiply(src, val, dst, len); };
}
// The in-place exports take the constant first and the buffer second, unlike the form above, where
// the constant follows the source.
template <class T>
auto byConstantInPlace(auto multiply, T val) {
  return [=](T* srcDst, int len) { return multiply(val, srcDst, len); };
}

// The reference is passed in rather than built from Product, because a complex constant has to be
// altered before it is multiplied.
template <class T>
void expectProductsByConstant(auto multiply, auto multiplyInPlace, T val, auto reference) {
  const auto src = randomSignal<T>(kCount, 3);
  expectMap<T>(byConstant(multiply, val), reference, src);
  expectMapInPlace<T>(byConstantInPlace(multiplyInPlace, val), reference, src);
}

TEST(Mul, VectorsGiveRoundedProducts) {
  expectProducts<Mox32f>(moxsMul_32f, moxsMul_32f_I);
  expectProducts<Mox64f>(moxsMul_64f, moxsMul_64f_I);
  expectProducts<Mox32fc>(moxsMul_32fc, moxsMul_32fc_I);
  expectProducts<Mox64fc>(moxsMul_64fc, moxsMul_64fc_I);
}

// (inf, 0) times (1, 0) has the imaginary part inf * 0 + 0 * 1, which is NaN. The plain formula is
// expected to stand, with no recovery of an infinite result as in C's complex multiplication.
TEST(Mul, ComplexProductsTakeNoCareOfInfinities) {
  const Mox32fc infinite = {kInf, 0}, one = {1, 0};
  Mox32fc dst;
  ASSERT_EQ(moxsMul_32fc(&infinite, &one, &dst, 1), moxStatusOk);
  EXPECT_EQ(dst.re, kInf);
  EXPECT_TRUE(std::isnan(dst.im));
  const Mox32f zero = 0, minusZero = -0.0f, five = 5;
  Mox32f real;
  ASSERT_EQ(moxsMul_32f(&minusZero, &five, &real, 1), moxStatusOk);
  EXPECT_TRUE(std::signbit(real) && real == 0);
  ASSERT_EQ(moxsMul_32f(&zero, &kInf, &real, 1), moxStatusOk);
  EXPECT_TRUE(std::isnan(real));
}

TEST(Mul, RealFactorsScaleBothParts) {
  const auto real = randomSignal<Mox32f>(kCount, 4);
  const auto complex = randomSignal<Mox32fc>(kCount, 5);
  const auto reference = [](Mox32f r, Mox32fc z) { return Mox32fc{r * z.re, r * z.im}; };
  expectMap<Mox32fc>(moxsMul_32f32fc, reference, real, complex);
  expectMapInPlace<Mox32fc>(moxsMul_32f32fc_I, reference, real, complex);

  // A real factor must not be widened to a complex one with a zero imaginary part. For the last
  // pair, 2 times (inf, NaN) keeps an infinite real part, whereas (2, 0) would add the term 0 *
  // NaN and make it NaN. In the second pair, -1 times zero gives minus zero in both parts.
  const Mox32f factors[] = {0, -1, 2};
  Mox32fc z[] = {{kInf, 1}, {0, 0}, {kInf, NAN}};
  ASSERT_EQ(moxsMul_32f32fc_I(factors, z, 3), moxStatusOk);
  EXPECT_TRUE(std::isnan(z[0].re) && z[0].im == 0);
  EXPECT_TRUE(std::signbit(z[1].re) && std::signbit(z[1].im));
  EXPECT_TRUE(z[2].re == kInf && std::isnan(z[2].im));
}

TEST(MulC, RealConstantsGiveRoundedProducts) {
  for (const float val : {0.75f, -3.0f, NAN, 1e30f}) {
    expectProductsByConstant<Mox32f>(moxsMulC_32f, moxsMulC_32f_I, val,
                                     [=](Mox32f s) { return val * s; });
    // The float constant widens exactly, so both precisions multiply by the same value.
    expectProductsByConstant<Mox64f>(moxsMulC_64f, moxsMulC_64f_I, double{val},
                                     [=](Mox64f s) { return val * s; });
  }
  const float largest = 0x1.fffffep127f;
  Mox32f dst;
  ASSERT_EQ(moxsMulC_32f(&largest, 2, &dst, 1), moxStatusOk);
  EXPECT_EQ(dst, kInf);
}

TEST(MulC, OneCopiesTheBits) {
  // Signalling NaNs and subnormals, which a product would change under flush-to-zero.
  std::vector<Mox32f> src(kCount);
  // The step runs through several classes of bits: signalling NaNs for i below 64, quiet NaNs up
  // to 127, negative subnormals from 128 to 255, and small negative normals after that. Element 7
  // is then replaced by a positive subnormal.
  for (int i = 0; i < kCount; ++i) src[i] = std::bit_cast<Mox32f>(0x7F800001u + i * 0x10001u);
  src[7] = 0x1p-140f;
  const auto identity = [](auto s) { return s; };
  const uint32_t saved = _mm_getcsr();
  // Sets flush-to-zero (0x8000) and denormals-are-zero (0x40), under which a real multiplication
  // by one would turn subnormals into zeros.
  _mm_setcsr(saved | 0x8040);
  expectMap<Mox32f>(byConstant(moxsMulC_32f, 1.0f), identity, src);
  Guarded<Mox32f> dst(kCount);
  ASSERT_EQ(moxsMulC_32f(src.data(), 1, dst, kCount), moxStatusOk);
  // Compares bytes, because in this mode a float comparison takes a subnormal for zero, and NaNs
  // do not compare equal to themselves.
  EXPECT_EQ(std::memcmp(dst, src.data(), sizeof(Mox32f) * kCount), 0);
  const std::vector<Mox64f> wide(kCount, 0x1p-1060);
  expectMap<Mox64f>(byConstant(moxsMulC_64f, 1.0), identity, wide);
  _mm_setcsr(saved);

  // Multiplying by one in place has nothing to change, so the buffer must still hold its initial
  // contents.
  Guarded<Mox64f> untouched(kCount);
  ASSERT_EQ(moxsMulC_64f_I(1.0, untouched, kCount), moxStatusOk);
  EXPECT_TRUE(untouched.untouched());
}

TEST(MulC, ZeroOfEitherSignFillsWithPlusZero) {
  std::vector<Mox32f> src = randomSignal<Mox32f>(kCount, 6);
  // A true product with zero would give NaN for the first two and a zero with a minus sign for -1
  // * 0.0f. The fill gives plus zero for each of them.
  src[0] = -kInf, src[1] = NAN, src[2] = -1;
  const auto plusZero = [](auto) { return 0.0f; };
  for (const float zero : {0.0f, -0.0f}) {
    expectMap<Mox32f>(byConstant(moxsMulC_32f, zero), plusZero, src);
    expectMapInPlace<Mox32f>(byConstantInPlace(moxsMulC_32f_I, zero), plusZero, src);
    Guarded<Mox64f> dst(3);
    const Mox64f wide[] = {-kInf, NAN, -1};
    ASSERT_EQ(moxsMulC_64f(wide, zero, dst, 3), moxStatusOk);
    // Compares bits, since -0.0 == 0.0 would hide a wrong sign.
    for (const Mox64f d : dst) EXPECT_EQ(std::bit_cast<uint64_t>(d), 0u);
  }
}

TEST(MulC, ComplexConstantsAreMultipliedLikeVectors) {
  const auto expect = [](auto val) {
    using T = decltype(val);
    using Part = PartOf<T>;
    // Adding val.im * 0 makes the real part NaN when the imaginary part is infinite, and adding 0
    // turns an imaginary -0 into +0. So (0, inf) becomes (NaN, inf), and (2, -0) becomes (2, +0).
    const T w = {val.re + val.im * Part{0}, Part{0} + val.im};
    const auto reference = [w](T s) { return Product()(w, s); };
    // The size of one part selects the export. The branch must be constexpr, because the call for
    // the other precision would not compile with this T.
    if constexpr (sizeof(Part) == 4)
      expectProductsByConstant<T>(moxsMulC_32fc, moxsMulC_32fc_I, val, reference);
    else
      expectProductsByConstant<T>(moxsMulC_64fc, moxsMulC_64fc_I, val, reference);
  };
  for (const Mox32fc val : {Mox32fc{1, 0}, Mox32fc{0, 0}, Mox32fc{-0.5f, 3}, Mox32fc{2, -0.0f}}) {
    expect(val);
    expect(Mox64fc{val.re, val.im});
  }

  // (1, 0) is not special, and an infinite imaginary part spoils every result.
  Mox32fc z[] = {{kInf, 0}, {1, 0}};
  ASSERT_EQ(moxsMulC_32fc_I({1, 0}, z, 1), moxStatusOk);
  EXPECT_TRUE(z[0].re == kInf && std::isnan(z[0].im));
  // The constant has become (NaN, inf), so both parts of the result are NaN. Multiplied as
  // written, (0, inf) times (1, 0) would have kept an infinite imaginary part.
  ASSERT_EQ(moxsMulC_32fc_I({0, kInf}, z + 1, 1), moxStatusOk);
  EXPECT_TRUE(std::isnan(z[1].re) && std::isnan(z[1].im));
}

// With a null pointer and a zero length together, the pointer is reported. A zero constant does
// not bypass the length check either.
TEST(MulC, PointersAreTestedBeforeTheLength) {
  Mox32f x = 1;
  EXPECT_EQ(moxsMulC_32f(nullptr, 1, &x, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsMulC_32f(&x, 1, &x, 0), moxStatusBadLength);
  EXPECT_EQ(moxsMulC_32f_I(0, &x, 0), moxStatusBadLength);
  EXPECT_EQ(moxsMul_32f(&x, nullptr, &x, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsMul_32f(&x, &x, &x, 0), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
