/*
 * Compares byte swaps of 16-, 32- and 64-bit elements with the compiler's builtins, out of place
 * and in place. The 24-bit elements have no integer type, so they are handled as triples of bytes
 * with a reference built by hand.
 */
#include "mox/basics.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

TEST(SwapBytes, ReversesTwoFourAndEightByteElements) {
  const auto u16 = randomSignal<Mox16u>(kCount);
  const auto u32 = randomSignal<Mox32u>(kCount);
  const auto u64 = randomSignal<Mox64u>(kCount);
  // Lambdas, because the builtins can only be called directly and not passed as functions.
  const auto swap16 = [](Mox16u x) { return __builtin_bswap16(x); };
  const auto swap32 = [](Mox32u x) { return __builtin_bswap32(x); };
  const auto swap64 = [](Mox64u x) { return __builtin_bswap64(x); };
  expectMap<Mox16u>(moxsSwapBytes_16u, swap16, u16);
  expectMapInPlace<Mox16u>(moxsSwapBytes_16u_I, swap16, u16);
  expectMap<Mox32u>(moxsSwapBytes_32u, swap32, u32);
  expectMapInPlace<Mox32u>(moxsSwapBytes_32u_I, swap32, u32);
  expectMap<Mox64u>(moxsSwapBytes_64u, swap64, u64);
  expectMapInPlace<Mox64u>(moxsSwapBytes_64u_I, swap64, u64);
}

TEST(SwapBytes, ExchangesTheOuterBytesOf24BitElements) {
  // Lengths 1 to 40 one by one, then 77, 114, 151 and 188.
  for (int len = 1; len < 200; len += len < 40 ? 1 : 37) {
    const auto bytes = randomSignal<Mox8u>(3 * len, len);
    auto expected = bytes;
    for (int i = 0; i < len; ++i) std::swap(expected[3 * i], expected[3 * i + 2]);
    const Guarded<Mox8u> src(bytes), dst(3 * len, {Placement::AtStart, 1});
    ASSERT_EQ(moxsSwapBytes_24u(src, dst, len), moxStatusOk);
    ASSERT_TRUE(dst.values() == expected) << len << " elements";
    // This overwrites src, so it has to follow the out-of-place call that reads it.
    ASSERT_EQ(moxsSwapBytes_24u_I(src, len), moxStatusOk);
    ASSERT_TRUE(src.values() == expected) << len << " elements in place";
  }
  const Mox8u one[] = {1, 2, 3};
  Mox8u swapped[3] = {};
  ASSERT_EQ(moxsSwapBytes_24u(one, swapped, 1), moxStatusOk);
  EXPECT_EQ(swapped[0], 3);
  EXPECT_EQ(swapped[2], 1);

  // Null is reported before a length of 0, and the refused calls leave swapped as it was.
  EXPECT_EQ(moxsSwapBytes_24u(one, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsSwapBytes_24u_I(nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsSwapBytes_24u_I(swapped, 0), moxStatusBadLength);
  EXPECT_EQ(swapped[0], 3);
}

}  // namespace
}  // namespace mox::test
