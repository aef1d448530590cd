/*
 * Checks absolute values, out of place and in place, against a fabs reference on random input,
 * then bit by bit on special floats, and finally for the statuses of bad arguments.
 */
#include <bit>
#include <cmath>

#include "mox/add.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

template <class T>
void expectMagnitudes(auto abs, auto absInPlace) {
  const auto src = randomSignal<T>(kCount);
  // Integers go through long double so that the magnitude of the lowest value exists before it is
  // narrowed: -32768 becomes 32768, then saturates to 32767.
  const auto magnitude = [](T x) -> T {
    if constexpr (isFloat<T>)
      return std::fabs(x);
    else
      return saturated<T>(std::fabs(static_cast<long double>(x)));
  };
  expectMap<T>(abs, magnitude, src);
  expectMapInPlace<T>(absInPlace, magnitude, src);
}

TEST(Abs, GivesMagnitudes) {
  expectMagnitudes<Mox16s>(moxsAbs_16s, moxsAbs_16s_I);
  expectMagnitudes<Mox32s>(moxsAbs_32s, moxsAbs_32s_I);
  expectMagnitudes<Mox32f>(moxsAbs_32f, moxsAbs_32f_I);
  expectMagnitudes<Mox64f>(moxsAbs_64f, moxsAbs_64f_I);
}

TEST(Abs, FloatsLoseOnlyTheSignBit) {
  // Negative zero, infinity, quiet and signalling NaNs and a subnormal; they are compared as
  // integers because NaN never equals itself and -0 equals +0.
  std::vector<Mox32u> bits = {0x80000000, 0xFF800000, 0xFFC00001, 0xFF800001, 0x80000001};
  std::vector<float> values;
  for (const Mox32u pattern : bits) values.push_back(std::bit_cast<float>(pattern));
  ASSERT_EQ(moxsAbs_32f_I(values.data(), int(values.size())), moxStatusOk);
  for (size_t i = 0; i < bits.size(); ++i)
    EXPECT_EQ(std::bit_cast<Mox32u>(values[i]), bits[i] & 0x7FFFFFFF);
  const double negative = std::bit_cast<double>(0xFFF0000000000001);
  double magnitude = 0;
  ASSERT_EQ(moxsAbs_64f(&negative, &magnitude, 1), moxStatusOk);
  EXPECT_EQ(std::bit_cast<Mox64u>(magnitude), 0x7FF0000000000001u);
}

TEST(Abs, NullPointersComeFirst) {
  Mox16s x = 0;
  EXPECT_EQ(moxsAbs_16s(nullptr, &x, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsAbs_32f_I(nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsAbs_16s_I(&x, 0), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
