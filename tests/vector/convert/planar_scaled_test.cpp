/*
 * Checks the conversions between interleaved 16-bit or 24-bit integers and one float plane per
 * channel. Splitting maps an integer x to (2x + 1) / (2^bits - 1), so the lowest and highest
 * integers become exactly -1 and 1, and joining must bring the integers back. The tests cover the
 * channel order, special float values, round trips over the integer range, and the refusal of bad
 * arguments before anything is written.
 */
#include <xmmintrin.h>

#include <cmath>

#include "mox/convert.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

TEST(PlanarScaled, SplitsAndJoinsChannels) {
  // Three channels of two samples.
  const Mox16s interleaved[6] = {-32768, 0, 32767, -1, 1, 100};
  Guarded<Mox32f> a(2), b(2), c(2);
  Mox32f* planes[3] = {a, b, c};
  ASSERT_EQ(moxsSplitScaled_16s32f_D2L(interleaved, planes, 3, 2), moxStatusOk);
  EXPECT_EQ(a[0], -1.0f);
  EXPECT_EQ(b[0], 1.5259022e-5f);
  EXPECT_EQ(c[0], 1.0f);
  EXPECT_EQ(a[1], -1.5259022e-5f);
  Guarded<Mox16s> back(6);
  const Mox32f* sources[3] = {a, b, c};
  ASSERT_EQ(moxsJoinScaled_32f16s_D2L(sources, 3, 2, back), moxStatusOk);
  EXPECT_EQ(std::memcmp(back.data(), interleaved, sizeof interleaved), 0);
  // The fixed points of the join.
  const Mox32f edges[] = {1.0f, -1.0f, 0.0f, 0.5f,     -0.5f,    -1e-6f,
                          2.0f, -2.0f, NAN,  INFINITY, -INFINITY};
  // These values agree with the floor of v * 32767.5, held to the 16-bit range: 0.5 gives 16383.75
  // and so 16383, -0.5 gives -16384, and -1e-6 gives -1. NaN goes to the maximum.
  const Mox16s joined16[] = {32767, -32768, 0,     16383, -16384, -1,
                             32767, -32768, 32767, 32767, -32768};
  const Mox32f* one[1] = {edges};
  Mox16s to16[11];
  Mox8u to24[33];
  const unsigned entry = _mm_getcsr();
  // Sets the rounding field to toward zero. The joins must give the same results under it and
  // leave the field as they found it.
  _mm_setcsr(entry | 0x6000);
  const MoxStatus status16 = moxsJoinScaled_32f16s_D2L(one, 1, 11, to16);
  const MoxStatus status24 = moxsJoinScaled_32f24s_D2L(one, 1, 11, to24);
  const unsigned after = _mm_getcsr();
  // Restored before the assertions, since a failing ASSERT returns from the test and would leave
  // the changed rounding mode behind.
  _mm_setcsr(entry);
  ASSERT_EQ(status16, moxStatusOk);
  ASSERT_EQ(status24, moxStatusOk);
  EXPECT_EQ(after & 0x6000, 0x6000u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(to16[i], joined16[i]) << edges[i];
  // Low byte first: 1.0 gives 0x7FFFFF and -1.0 gives 0x800000.
  EXPECT_EQ(std::memcmp(to24, "\xFF\xFF\x7F\x00\x00\x80", 6), 0);
  EXPECT_EQ(std::memcmp(to24 + 24, "\xFF\xFF\x7F", 3), 0);  // NaN
}

TEST(PlanarScaled, EveryIntegerComesBack) {
  std::vector<Mox16s> all(65536);
  for (int i = 0; i < 65536; ++i) all[i] = static_cast<Mox16s>(i - 32768);
  std::vector<Mox32f> left(32768), right(32768);
  Mox32f* planes[2] = {left.data(), right.data()};
  ASSERT_EQ(moxsSplitScaled_16s32f_D2L(all.data(), planes, 2, 32768), moxStatusOk);
  // The factors are 2 / 65535 and 1 / 65535; the left plane holds the even elements.
  for (int n = 0; n < 32768; ++n) ASSERT_EQ(left[n], all[2 * n] * 3.0518044e-5f + 1.5259022e-5f);
  std::vector<Mox16s> back(65536);
  const Mox32f* sources[2] = {left.data(), right.data()};
  ASSERT_EQ(moxsJoinScaled_32f16s_D2L(sources, 2, 32768, back.data()), moxStatusOk);
  ASSERT_EQ(back, all);

  // 24 bits, in strides that the emulated processor manages quickly.
  const int step = kEmulated ? 97 : 1, count = (1 << 24) / step;
  std::vector<Mox8u> bytes(3 * size_t(count)), again(bytes.size());
  for (int i = 0; i < count; ++i) {
    const int x = i * step - (1 << 23);
    bytes[3 * i] = Mox8u(x), bytes[3 * i + 1] = Mox8u(x >> 8), bytes[3 * i + 2] = Mox8u(x >> 16);
  }
  std::vector<Mox32f> plane(count);
  Mox32f* one[1] = {plane.data()};
  ASSERT_EQ(moxsSplitScaled_24s32f_D2L(bytes.data(), one, 1, count), moxStatusOk);
  EXPECT_EQ(plane[0], -1.0f);
  for (int i = 0; i < count; i += 1001) {
    const int x = i * step - (1 << 23);
    ASSERT_EQ(plane[i], Mox32f(x * 1.19209296656209e-7 + 5.96046483281045e-8)) << x;
  }
  const Mox32f* from[1] = {plane.data()};
  ASSERT_EQ(moxsJoinScaled_32f24s_D2L(from, 1, count, again.data()), moxStatusOk);
  // Near 1 and -1 adjacent floats lie 2^-24 apart and adjacent 24-bit values about 2^-23, so the
  // round trip leaves little room for rounding error.
  ASSERT_EQ(again, bytes);
}

TEST(PlanarScaled, RefusesBeforeWriting) {
  Mox16s interleaved[4] = {1, 2, 3, 4};
  Guarded<Mox32f> first(2);
  Mox32f* planes[2] = {first, nullptr};
  const Mox32f* sources[2] = {first, nullptr};
  EXPECT_EQ(moxsSplitScaled_16s32f_D2L(interleaved, planes, 2, 2), moxStatusNullPointer);
  // The null second plane must be found before the first plane is filled.
  EXPECT_TRUE(first.untouched());
  EXPECT_EQ(moxsSplitScaled_16s32f_D2L(nullptr, nullptr, 0, 2), moxStatusNullPointer);
  // With a valid source, a channel count of 0 is reported ahead of the null plane array; with 2
  // channels the same null array gives the pointer error.
  EXPECT_EQ(moxsSplitScaled_24s32f_D2L(reinterpret_cast<Mox8u*>(interleaved), nullptr, 0, 2),
            moxStatusBadLength);
  EXPECT_EQ(moxsSplitScaled_16s32f_D2L(interleaved, nullptr, 2, 2), moxStatusNullPointer);
  EXPECT_EQ(moxsJoinScaled_32f16s_D2L(sources, 2, 2, interleaved), moxStatusNullPointer);
  // A length of 0 is reported ahead of the null entry in sources.
  EXPECT_EQ(moxsJoinScaled_32f16s_D2L(sources, 2, 0, interleaved), moxStatusBadLength);
  EXPECT_EQ(moxsJoinScaled_32f24s_D2L(sources, 1, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(interleaved[0], 1);
}

}  // namespace
}  // namespace mox::test
