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

auto scaledSum(int scaleFactor) {
  return [=](int a, int b) { return scaledExactly<Mox16s>(a + b, scaleFactor); };
}

TEST(Add, FloatsTakeOneRoundedAddition) {
  expectSums<Mox32f>(moxsAdd_32f, moxsAdd_32f_I, std::plus());
  expectSums<Mox64f>(moxsAdd_64f, moxsAdd_64f_I, std::plus());
  expectSums<Mox32fc>(moxsAdd_32fc, moxsAdd_32fc_I, std::plus());
  expectSums<Mox64fc>(moxsAdd_64fc, moxsAdd_64fc_I, std::plus());
}

TEST(Sub, FloatsTakeOneRoundedSubtraction) {
  const auto difference = [](auto a, auto b) { return b - a; };
  expectSums<Mox32f>(moxsSub_32f, moxsSub_32f_I, difference);
  expectSums<Mox64f>(moxsSub_64f, moxsSub_64f_I, difference);
  expectSums<Mox32fc>(moxsSub_32fc, moxsSub_32fc_I, difference);
  expectSums<Mox64fc>(moxsSub_64fc, moxsSub_64fc_I, difference);
}

TEST(Sub, SpecialValuesFollowIeee) {
  constexpr double kInf = INFINITY;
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
  for (const float difference : minuend) ASSERT_EQ(std::bit_cast<int>(difference), 0x7FC00001);
}

TEST(Add, WideningFormsAreExact) {
  const auto a = randomSignal<Mox16s>(kCount, 1), b = randomSignal<Mox16s>(kCount, 2);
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

TEST(Add, TwoNaNsGiveTheFirst) {
  if (kEmulated) GTEST_SKIP();
  const std::vector first(kCount, std::bit_cast<float>(0x7F800001));
  std::vector second(kCount, std::bit_cast<float>(0x7FC00002));
  ASSERT_EQ(moxsAdd_32f_I(first.data(), second.data(), kCount), moxStatusOk);
  for (const float sum : second) ASSERT_EQ(std::bit_cast<int>(sum), 0x7FC00001);
}

TEST(Add, IntegersAreScaledAndSaturated) {
  expectSums<Mox16s>(moxsAdd_16s, moxsAdd_16s_I, scaledSum(0));
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    expectSums<Mox16s>(withLast(moxsAdd_16s_Sfs, s), withLast(moxsAdd_16s_ISfs, s), scaledSum(s));
    expectSums<Mox16sc>(withLast(moxsAdd_16sc_Sfs, s), withLast(moxsAdd_16sc_ISfs, s),
                        scaledSum(s));
  }
}

TEST(Add, OnlyComplexFormsTestTheLengthFirst) {
  Mox32fc z = {};
  EXPECT_EQ(moxsAdd_32f(nullptr, nullptr, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsAdd_32f(&z.re, &z.re, &z.re, -1), moxStatusBadLength);
  EXPECT_EQ(moxsAdd_32fc(nullptr, nullptr, nullptr, 0), moxStatusBadLength);
  EXPECT_EQ(moxsAdd_16sc_Sfs(nullptr, nullptr, nullptr, 0, 1), moxStatusBadLength);
  EXPECT_EQ(moxsAdd_32fc(&z, &z, nullptr, 1 << 30), moxStatusNullPointer);
  EXPECT_EQ(moxsAdd_32fc(&z, &z, &z, 1 << 30), moxStatusBadLength);
  EXPECT_EQ(moxsSub_64fc(nullptr, nullptr, nullptr, -1), moxStatusBadLength);
  EXPECT_EQ(moxsSub_32fc_I(&z, nullptr, 1), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test
