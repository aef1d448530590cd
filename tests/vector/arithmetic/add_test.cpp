/*
 * Checks sums and differences of two arrays for floats, complex values and integers. expectSums is
 * given a reference on single parts and expectScaled builds one for each scale factor; partByPart
 * extends both to complex values. A difference is the second source minus the first, and in place
 * the second array is also the destination, so the references compute b - a. Fixed cases then
 * cover which NaN survives, the 33-bit limits of 32-bit sums and the order of argument checks.
 */
#include "mox/add.h"

#include <bit>

#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

template <class T>
void expectSums(auto add, auto addInPlace, auto sumOfParts) {
  const auto a = randomSignal<T>(kCount, 1), b = randomSignal<T>(kCount, 2);
  expectMap<T>(add, partByPart<T>(sumOfParts), a, b);
  expectMapInPlace<T>(addInPlace, partByPart<T>(sumOfParts), a, b);
}

// The scale-factor rule on an exact sum or difference of two parts.
template <class T>
auto scaledBy(int scaleFactor, auto exact) {
  // The formulas accept mixed types, so casting a alone makes the whole operation long double, and
  // the 33-bit results of 32-bit parts stay exact.
  return partByPart<T>([=](auto a, auto b) {
    return scaledExactly<PartOf<T>>(exact(static_cast<long double>(a), b), scaleFactor);
  });
}

template <class T>
void expectScaled(auto add, auto addInPlace, auto sub, auto subInPlace) {
  const auto a = randomSignal<T>(kCount, 1), b = randomSignal<T>(kCount, 2);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto sum = scaledBy<T>(s, std::plus());
    const auto difference = scaledBy<T>(s, [](auto x, auto y) { return y - x; });
    expectMap<T>(withLast(add, s), sum, a, b);
    expectMapInPlace<T>(withLast(addInPlace, s), sum, a, b);
    expectMap<T>(withLast(sub, s), difference, a, b);
    expectMapInPlace<T>(withLast(subInPlace, s), difference, a, b);
  }
}

TEST(Add, FloatsTakeOneRoundedAddition) {
  expectSums<Mox32f>(moxsAdd_32f, moxsAdd_32f_I, std::plus());
  expectSums<Mox64f>(moxsAdd_64f, moxsAdd_64f_I, std::plus());
  expectSums<Mox32fc>(moxsAdd_32fc, moxsAdd_32fc_I, std::plus());
  expectSums<Mox64fc>(moxsAdd_64fc, moxsAdd_64fc_I, std::plus());
}

TEST(Sub, FloatsTakeOneRoundedSubtraction) {
  // The same helper serves both operations; the swapped order makes the second array the minuend.
  const auto difference = [](auto a, auto b) { return b - a; };
  expectSums<Mox32f>(moxsSub_32f, moxsSub_32f_I, difference);
  expectSums<Mox64f>(moxsSub_64f, moxsSub_64f_I, difference);
  expectSums<Mox32fc>(moxsSub_32fc, moxsSub_32fc_I, difference);
  expectSums<Mox64fc>(moxsSub_64fc, moxsSub_64fc_I, difference);
}

TEST(Sub, SpecialValuesFollowIeee) {
  constexpr double kInf = INFINITY;
  // Second minus first gives 3.5 - 1 = 2.5, infinity - infinity = NaN, -infinity - 2 = -infinity
  // and 0.5 - 0.5 = 0.
  const std::vector<double> src1 = {1, kInf, 2, 0.5}, src2 = {3.5, kInf, -kInf, 0.5};
  std::vector<double> dst(4);
  ASSERT_EQ(moxsSub_64f(src1.data(), src2.data(), dst.data(), 4), moxStatusOk);
  EXPECT_TRUE(sameValues(dst, std::vector<double>{2.5, NAN, -kInf, 0.0}));
}

TEST(Sub, TwoNaNsGiveTheMinuend) {
  if (kEmulated) GTEST_SKIP();
  const std::vector subtrahend(kCount, std::bit_cast<float>(0x7FC00002));
  std::vector minuend(kCount, std::bit_cast<float>(0x7F800001));
  ASSERT_EQ(moxsSub_32f_I(subtrahend.data(), minuend.data(), kCount), moxStatusOk);
  // The result is the minuend's 0x7F800001 with its quiet bit set, not the subtrahend's
  // 0x7FC00002; the bits are compared because NaN never equals itself.
  for (const float difference : minuend) ASSERT_EQ(std::bit_cast<int>(difference), 0x7FC00001);
}

TEST(Add, WideningFormsAreExact) {
  const auto a = randomSignal<Mox16s>(kCount, 1), b = randomSignal<Mox16s>(kCount, 2);
  // A sum or difference of two 16-bit values needs 17 bits and a float holds 24, so no rounding
  // occurs; the extremes below give -65536 and -32768 - 32767 = -65535.
  expectMap<Mox32f>(
      moxsAdd_16s32f, [](int x, int y) { return float(x + y); }, a, b);
  expectMap<Mox32f>(
      moxsSub_16s32f, [](int x, int y) { return float(y - x); }, a, b);
  const Mox16s low = -32768, high = 32767;
  float sum = 0;
  EXPECT_EQ(moxsAdd_16s32f(&low, &low, &sum, 1), moxStatusOk);
  EXPECT_EQ(sum, -65536.0f);
  EXPECT_EQ(moxsSub_16s32f(&high, &low, &sum, 1), moxStatusOk);
  EXPECT_EQ(sum, -65535.0f);
}

TEST(Add, WideningAndUnsignedFormsSaturate) {
  const auto bytes1 = randomSignal<Mox8u>(kCount, 1), bytes2 = randomSignal<Mox8u>(kCount, 2);
  expectMap<Mox16u>(
      moxsAdd_8u16u, [](int x, int y) { return Mox16u(x + y); }, bytes1, bytes2);
  const auto shorts = randomSignal<Mox16s>(kCount, 3);
  const auto words = randomSignal<Mox32s>(kCount, 4);
  // Long double holds INT32_MAX + 1, which int could not, until saturated brings it back into
  // range.
  expectMapInPlace<Mox32s>(
      moxsAdd_16s32s_I, [](long double x, long double y) { return saturated<Mox32s>(x + y); },
      shorts, words);
  const auto u1 = randomSignal<Mox32u>(kCount, 5), u2 = randomSignal<Mox32u>(kCount, 6);
  expectMap<Mox32u>(
      moxsAdd_32u, [](long double x, long double y) { return saturated<Mox32u>(x + y); }, u1, u2);
  Mox32u u = 0;
  EXPECT_EQ(moxsAdd_32u(&u, nullptr, &u, 0), moxStatusNullPointer);
}

TEST(Add, TwoNaNsGiveTheFirst) {
  if (kEmulated) GTEST_SKIP();
  const std::vector first(kCount, std::bit_cast<float>(0x7F800001));
  std::vector second(kCount, std::bit_cast<float>(0x7FC00002));
  ASSERT_EQ(moxsAdd_32f_I(first.data(), second.data(), kCount), moxStatusOk);
  // The first array's payload is kept even though the second is the destination: 0x7F800001 turns
  // quiet as 0x7FC00001.
  for (const float sum : second) ASSERT_EQ(std::bit_cast<int>(sum), 0x7FC00001);
}

TEST(Add, IntegersAreSaturated) {
  // Scale factor 0 divides by 1, so the rule comes down to saturation: 30000 + 10000 gives 32767.
  const auto sum = scaledBy<Mox16s>(0, std::plus());
  const auto difference = scaledBy<Mox16s>(0, [](auto x, auto y) { return y - x; });
  expectSums<Mox16s>(moxsAdd_16s, moxsAdd_16s_I, sum);
  expectSums<Mox16s>(moxsSub_16s, moxsSub_16s_I, difference);
  const auto a = randomSignal<Mox16u>(kCount, 1), b = randomSignal<Mox16u>(kCount, 2);
  expectMap<Mox16u>(moxsAdd_16u, scaledBy<Mox16u>(0, std::plus()), a, b);
}

TEST(Add, IntegersFollowTheScaleFactorRule) {
  expectScaled<Mox8u>(moxsAdd_8u_Sfs, moxsAdd_8u_ISfs, moxsSub_8u_Sfs, moxsSub_8u_ISfs);
  expectScaled<Mox16u>(moxsAdd_16u_Sfs, moxsAdd_16u_ISfs, moxsSub_16u_Sfs, moxsSub_16u_ISfs);
  expectScaled<Mox16s>(moxsAdd_16s_Sfs, moxsAdd_16s_ISfs, moxsSub_16s_Sfs, moxsSub_16s_ISfs);
  expectScaled<Mox16sc>(moxsAdd_16sc_Sfs, moxsAdd_16sc_ISfs, moxsSub_16sc_Sfs, moxsSub_16sc_ISfs);
  expectScaled<Mox32s>(moxsAdd_32s_Sfs, moxsAdd_32s_ISfs, moxsSub_32s_Sfs, moxsSub_32s_ISfs);
  expectScaled<Mox32sc>(moxsAdd_32sc_Sfs, moxsAdd_32sc_ISfs, moxsSub_32sc_Sfs, moxsSub_32sc_ISfs);
}

// The ends of the 33-bit sums and differences of 32-bit integers.
TEST(Add, WordCases) {
  struct Case {
    Mox32s a, b;
    int scaleFactor;
    Mox32s sum, difference;  // a + b and b - a
  };
  constexpr Mox32s kMax = INT32_MAX, kMin = INT32_MIN;
  // Ties go to even: 3 / 2 = 1.5 gives 2 and 2^31 / 2^32 = 0.5 gives 0. The two results can differ
  // in saturation: 2^30 at scale factor -1 makes 2^31, which saturates to kMax, while -2^31 is
  // kMin itself.
  const Case cases[] = {
      {kMax, 1, 0, kMax, 1 - kMax},
      {kMin, -1, 0, kMin, kMax},
      {kMax, kMin, 0, -1, kMin},
      {3, 0, 1, 2, -2},
      {-3, 0, 1, -2, 2},
      {kMax, kMax, 1, kMax, 0},
      {kMin, kMax, 1, 0, kMax},
      {7, 7, 2, 4, 0},
      {kMin, kMin, 32, -1, 0},
      {kMax, 1, 32, 0, 0},
      {kMax, kMax, 32, 1, 0},
      {kMin, kMax, 32, 0, 1},
      {kMin, kMin, 33, 0, 0},
      {1 << 30, 0, -1, kMax, kMin},
      {(1 << 30) - 1, 0, -1, kMax - 1, kMin + 2},
      {1, 1, -30, kMax, 0},
      {-1, -1, -30, kMin, 0},
      {kMax, 1, -31, kMax, kMin},
      {5, -5, INT_MIN, 0, kMin},
  };
  for (const Case& c : cases) {
    // No case expects 7, so an unwritten destination shows even where the result is 0.
    Mox32s sum = 7, difference = 7;
    ASSERT_EQ(moxsAdd_32s_Sfs(&c.a, &c.b, &sum, 1, c.scaleFactor), moxStatusOk);
    ASSERT_EQ(moxsSub_32s_Sfs(&c.a, &c.b, &difference, 1, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(sum, c.sum) << c.a << " + " << c.b << ", scale factor " << c.scaleFactor;
    EXPECT_EQ(difference, c.difference)
        << c.b << " - " << c.a << ", scale factor " << c.scaleFactor;
  }
}

// Unlike a sum, a difference saturates at scale factor 1: 65535 / 2 rounds to 32768.
TEST(Sub, CanSaturateAtScaleFactorOne) {
  const Mox16s low = -32768, high = 32767;
  Mox16s dst = 0;
  ASSERT_EQ(moxsSub_16s_Sfs(&low, &high, &dst, 1, 1), moxStatusOk);
  EXPECT_EQ(dst, 32767);
  // Half of 2^32 - 1 rounds to 2^31 and saturates; with the operands swapped, -2^31 fits exactly.
  // The largest sum, 2^32 - 2, halves to INT32_MAX, so sums have no such case.
  const Mox32s lowest = INT32_MIN, highest = INT32_MAX;
  Mox32s wide = 0;
  ASSERT_EQ(moxsSub_32s_Sfs(&lowest, &highest, &wide, 1, 1), moxStatusOk);
  EXPECT_EQ(wide, INT32_MAX);
  ASSERT_EQ(moxsSub_32s_Sfs(&highest, &lowest, &wide, 1, 1), moxStatusOk);
  EXPECT_EQ(wide, INT32_MIN);
}

TEST(Add, OnlyComplexFormsTestTheLengthFirst) {
  Mox32fc z = {};
  EXPECT_EQ(moxsAdd_32f(nullptr, nullptr, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsAdd_32f(&z.re, &z.re, &z.re, -1), moxStatusBadLength);
  // Complex forms report a length below 1 even when the pointers are null, unlike the real form
  // above.
  EXPECT_EQ(moxsAdd_32fc(nullptr, nullptr, nullptr, 0), moxStatusBadLength);
  EXPECT_EQ(moxsAdd_16sc_Sfs(nullptr, nullptr, nullptr, 0, 1), moxStatusBadLength);
  // A null pointer still comes before the upper limit: 2^30 complex values have 2^31 parts, one
  // more than an int can count. With valid pointers that length must be refused before anything
  // past z, a single element, is touched.
  EXPECT_EQ(moxsAdd_32fc(&z, &z, nullptr, 1 << 30), moxStatusNullPointer);
  EXPECT_EQ(moxsAdd_32fc(&z, &z, &z, 1 << 30), moxStatusBadLength);
  EXPECT_EQ(moxsSub_64fc(nullptr, nullptr, nullptr, -1), moxStatusBadLength);
  EXPECT_EQ(moxsSub_32fc_I(&z, nullptr, 1), moxStatusNullPointer);
  Mox32sc w = {};
  EXPECT_EQ(moxsSub_32sc_Sfs(nullptr, nullptr, nullptr, 0, 3), moxStatusBadLength);
  EXPECT_EQ(moxsAdd_32sc_ISfs(&w, &w, 1 << 30, 3), moxStatusBadLength);
  // The scaled real form tests its pointers first, even with a zero length.
  EXPECT_EQ(moxsAdd_32s_Sfs(nullptr, &w.re, &w.re, 0, 40), moxStatusNullPointer);
  const Mox16u u = 0;
  EXPECT_EQ(moxsSub_16u_Sfs(&u, &u, nullptr, 1, 20), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test
