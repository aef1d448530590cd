/*
 * Checks adding a constant to an array, subtracting it, and subtracting the array from it, for
 * integer, float and complex elements. expectConstant runs one such form out of place and in place
 * on the same random signal; expectConstants and expectScaledConstants feed it the three forms
 * with the matching formulas. Both unpack six functions by position, so the exports must be listed
 * as sum, difference and reversed difference, each followed by its in-place twin. Later tests
 * cover what random data can hide: copied bits for a zero constant, NaN from an infinite imaginary
 * part, and the order of argument checks.
 */
#include <bit>
#include <cmath>

#include "mox/add.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

// The three constant forms of one element type, out of place and in place, against the
// defining formula.
template <class T, class Out, class In>
void expectConstant(Out out, In in, T val, auto reference) {
  const auto src = randomSignal<T>(kCount, 3);
  // The constant is the second argument out of place but the first in place; these wrappers hide
  // the difference from expectMap and expectMapInPlace.
  const auto call = [=](const T* s, T* d, int n) { return out(s, val, d, n); };
  const auto callInPlace = [=](T* sd, int n) { return in(val, sd, n); };
  const auto expected = [=](T x) -> T { return reference(x, val); };
  expectMap<T>(call, expected, src);
  expectMapInPlace<T>(callInPlace, expected, src);
}

// What the complex forms use for val.
template <class T>
T working(T val) {
  using Part = PartOf<T>;
  // Multiplying by 0 and 1 changes special values: {1, INFINITY} becomes {NaN, INFINITY}, because
  // infinity times 0 is NaN, and {-0, 0} becomes {+0, 0}, because -0 + 0 is +0. When both parts
  // are finite and non-zero they come through unchanged.
  return {val.re + val.im * Part{0}, Part{0} + val.im * Part{1}};
}

template <class T, class... Export>
void expectConstants(T val, Export... exports) {
  // The binding needs exactly six functions, so a missing one fails to compile, but two swapped
  // ones of the same type do not.
  const auto [addC, addCI, subC, subCI, subCRev, subCRevI] = std::tuple(exports...);
  if constexpr (isComplex<T>) {
    // The formulas use c and ignore their second parameter, since the raw val lacks the changes
    // that working makes.
    const auto c = working(val);
    expectConstant<T>(addC, addCI, val, [c](T x, T) { return T{c.re + x.re, c.im + x.im}; });
    expectConstant<T>(subC, subCI, val, [c](T x, T) { return T{x.re - c.re, x.im - c.im}; });
    expectConstant<T>(subCRev, subCRevI, val, [c](T x, T) { return T{c.re - x.re, c.im - x.im}; });
  } else {
    expectConstant<T>(addC, addCI, val, [](T x, T v) { return v + x; });
    expectConstant<T>(subC, subCI, val, [](T x, T v) { return x - v; });
    expectConstant<T>(subCRev, subCRevI, val, [](T x, T v) { return v - x; });
  }
}

// The three constant forms of an integer type, under the rule, for a few constants.
template <class T, class... Export>
void expectScaledConstants(std::initializer_list<T> constants, Export... exports) {
  const auto [addC, addCI, subC, subCI, subCRev, subCRevI] = std::tuple(exports...);
  for (const T val : constants) {
    for (const int s : kScaleFactors) {
      SCOPED_TRACE(testing::Message() << "scale factor " << s);
      // Wraps an exact formula so that its result is scaled, rounded and saturated for each part.
      // Casting x to long double takes v along, so INT32_MAX - INT32_MIN = 4294967295 is formed
      // without overflow.
      const auto rule = [s](auto exact) {
        return partByPart<T>([=](auto x, auto v) {
          return scaledExactly<PartOf<T>>(exact(static_cast<long double>(x), v), s);
        });
      };
      expectConstant<T>(withLast(addC, s), withLast(addCI, s), val,
                        rule([](auto x, auto v) { return x + v; }));
      expectConstant<T>(withLast(subC, s), withLast(subCI, s), val,
                        rule([](auto x, auto v) { return x - v; }));
      expectConstant<T>(withLast(subCRev, s), withLast(subCRevI, s), val,
                        rule([](auto x, auto v) { return v - x; }));
    }
  }
}

TEST(AddC, IntegersFollowTheScaleFactorRule) {
  // Large constants make both saturation and scaling visible: 200 + 100 is 300, which gives 255 at
  // scale factor 0 and 150 at 1.
  expectScaledConstants<Mox8u>({0, 1, 200, 255}, moxsAddC_8u_Sfs, moxsAddC_8u_ISfs, moxsSubC_8u_Sfs,
                               moxsSubC_8u_ISfs, moxsSubCRev_8u_Sfs, moxsSubCRev_8u_ISfs);
  expectScaledConstants<Mox16u>({0, 1, 40000, 65535}, moxsAddC_16u_Sfs, moxsAddC_16u_ISfs,
                                moxsSubC_16u_Sfs, moxsSubC_16u_ISfs, moxsSubCRev_16u_Sfs,
                                moxsSubCRev_16u_ISfs);
  expectScaledConstants<Mox16s>({0, -1, 12345, -32768}, moxsAddC_16s_Sfs, moxsAddC_16s_ISfs,
                                moxsSubC_16s_Sfs, moxsSubC_16s_ISfs, moxsSubCRev_16s_Sfs,
                                moxsSubCRev_16s_ISfs);
  expectScaledConstants<Mox16sc>({{0, 0}, {32767, -32768}, {-3, 5}}, moxsAddC_16sc_Sfs,
                                 moxsAddC_16sc_ISfs, moxsSubC_16sc_Sfs, moxsSubC_16sc_ISfs,
                                 moxsSubCRev_16sc_Sfs, moxsSubCRev_16sc_ISfs);
  expectScaledConstants<Mox32s>({0, 1, INT32_MIN, INT32_MAX}, moxsAddC_32s_Sfs, moxsAddC_32s_ISfs,
                                moxsSubC_32s_Sfs, moxsSubC_32s_ISfs, moxsSubCRev_32s_Sfs,
                                moxsSubCRev_32s_ISfs);
  expectScaledConstants<Mox32sc>({{0, 0}, {INT32_MAX, INT32_MIN}, {-7, 1 << 30}}, moxsAddC_32sc_Sfs,
                                 moxsAddC_32sc_ISfs, moxsSubC_32sc_Sfs, moxsSubC_32sc_ISfs,
                                 moxsSubCRev_32sc_Sfs, moxsSubCRev_32sc_ISfs);
}

TEST(AddC, UnscaledShortIntegersSaturate) {
  const auto src = randomSignal<Mox16s>(kCount, 3);
  // Subtracting -32768 adds 32768, which a signed 16-bit value cannot hold, so the constant cannot
  // simply be negated; the reference works in int.
  for (const Mox16s val : {0, 10000, -32768}) {
    expectMapInPlace<Mox16s>([val](Mox16s* x, int n) { return moxsAddC_16s_I(val, x, n); },
                             [val](int x) { return saturated<Mox16s>(x + val); }, src);
    expectMapInPlace<Mox16s>([val](Mox16s* x, int n) { return moxsSubC_16s_I(val, x, n); },
                             [val](int x) { return saturated<Mox16s>(x - val); }, src);
  }
}

TEST(AddC, FloatsTakeOneRoundedOperation) {
  // 1e-310 is subnormal as a double but becomes 0 as a float, so it tests a tiny constant in one
  // type and a zero one in the other.
  for (const double val : {0.375, -0.0, 0.0, double(NAN), double(INFINITY), 1e-310}) {
    SCOPED_TRACE(testing::Message() << "constant " << val);
    expectConstants<Mox32f>(val, moxsAddC_32f, moxsAddC_32f_I, moxsSubC_32f, moxsSubC_32f_I,
                            moxsSubCRev_32f, moxsSubCRev_32f_I);
    expectConstants<Mox64f>(val, moxsAddC_64f, moxsAddC_64f_I, moxsSubC_64f, moxsSubC_64f_I,
                            moxsSubCRev_64f, moxsSubCRev_64f_I);
  }
  for (const Mox64fc val : std::initializer_list<Mox64fc>{
           {0.375, -2.5}, {-0.0, 0.0}, {1, -0.0}, {1, INFINITY}, {NAN, 1}}) {
    SCOPED_TRACE(testing::Message() << "constant " << val.re << ", " << val.im);
    const Mox32fc single = {float(val.re), float(val.im)};
    expectConstants<Mox32fc>(single, moxsAddC_32fc, moxsAddC_32fc_I, moxsSubC_32fc, moxsSubC_32fc_I,
                             moxsSubCRev_32fc, moxsSubCRev_32fc_I);
    expectConstants<Mox64fc>(val, moxsAddC_64fc, moxsAddC_64fc_I, moxsSubC_64fc, moxsSubC_64fc_I,
                             moxsSubCRev_64fc, moxsSubCRev_64fc_I);
  }
}

// A real zero constant of a sum or of x - val copies every bit, and in place writes nothing.
TEST(AddC, ZeroConstantCopiesTheBits) {
  // Arithmetic would show: the signalling NaN 0x7F800001 would turn quiet as 0x7FC00001, and -0 +
  // 0 would be +0. Comparing with memcmp catches both, which == could not.
  const std::vector<Mox32u> bits = {0x80000000, 0x7F800001, 0x00000001, 0xFF800000, 0x3F800000};
  std::vector<float> src;
  for (const Mox32u pattern : bits) src.push_back(std::bit_cast<float>(pattern));
  for (const float zero : {0.0f, -0.0f}) {
    for (const auto copy : {moxsAddC_32f, moxsSubC_32f}) {
      Guarded<float> dst(src.size());
      ASSERT_EQ(copy(src.data(), zero, dst, int(src.size())), moxStatusOk);
      EXPECT_EQ(std::memcmp(dst.data(), src.data(), src.size() * sizeof(float)), 0);
    }
    for (const auto keep : {moxsAddC_32f_I, moxsSubC_32f_I}) {
      std::vector<float> srcDst = src;
      ASSERT_EQ(keep(zero, srcDst.data(), int(src.size())), moxStatusOk);
      EXPECT_EQ(std::memcmp(srcDst.data(), src.data(), src.size() * sizeof(float)), 0);
    }
  }
  const std::vector<double> wide = {-0.0, std::bit_cast<double>(0x7FF0000000000001)};
  std::vector<double> dst(2);
  ASSERT_EQ(moxsAddC_64f(wide.data(), -0.0, dst.data(), 2), moxStatusOk);
  EXPECT_EQ(std::memcmp(dst.data(), wide.data(), sizeof(double) * 2), 0);
  // The reversed form and the complex ones compute: 0 - (-0) is +0.
  ASSERT_EQ(moxsSubCRev_64f(wide.data(), 0.0, dst.data(), 1), moxStatusOk);
  EXPECT_FALSE(std::signbit(dst[0]));
  Mox32fc z = {-0.0f, -0.0f};
  ASSERT_EQ(moxsAddC_32fc_I({0, 0}, &z, 1), moxStatusOk);
  EXPECT_FALSE(std::signbit(z.re) || std::signbit(z.im));
}

TEST(AddC, ComplexConstantWithInfiniteImaginaryPartGivesNaNRealParts) {
  const Mox32fc src = {10, 20};
  Mox32fc dst;
  // The working constant is {1 + INFINITY * 0, INFINITY}, so the real part is NaN whatever src
  // holds. Further down, the finite {1, 2} stays as it is: 1 - 10 = -9 and 2 - 20 = -18.
  ASSERT_EQ(moxsAddC_32fc(&src, {1, INFINITY}, &dst, 1), moxStatusOk);
  EXPECT_TRUE(std::isnan(dst.re));
  EXPECT_EQ(dst.im, INFINITY);
  ASSERT_EQ(moxsSubCRev_32fc(&src, {1, 2}, &dst, 1), moxStatusOk);
  EXPECT_TRUE(dst.re == -9 && dst.im == -18);
}

TEST(AddC, NullPointersComeBeforeLengths) {
  float x = 0;
  Mox64fc z = {};
  // When the pointer and the length are both bad, the null pointer is reported, with a zero length
  // here and a negative one further down.
  EXPECT_EQ(moxsAddC_32f(nullptr, 0, &x, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsSubC_32f(&x, 0, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsSubC_32f(&x, 0, &x, 0), moxStatusBadLength);
  EXPECT_EQ(moxsSubCRev_64fc_I(z, nullptr, -1), moxStatusNullPointer);
  EXPECT_EQ(moxsSubCRev_64fc_I(z, &z, 0), moxStatusBadLength);
  Mox32sc w = {};
  EXPECT_EQ(moxsAddC_32sc_Sfs(&w, w, nullptr, 0, 40), moxStatusNullPointer);
  EXPECT_EQ(moxsAddC_32sc_Sfs(&w, w, &w, 0, 40), moxStatusBadLength);
  Mox16u u = 0;
  EXPECT_EQ(moxsAddC_16u_Sfs(nullptr, 1, &u, 1, -20), moxStatusNullPointer);
  EXPECT_EQ(moxsSubCRev_16u_ISfs(0, &u, 0, 0), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
