/*
 * Fills and zeroes vectors of every element type and compares the stored bytes, not the numeric
 * values. The shared template sweeps sizes and destination offsets, setting and then clearing the
 * same buffer, and ends with the refused arguments. Separate tests pin down the byte order of a
 * complex value and run set, zero and move on vectors large enough to strain the byte counts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "mox/basics.h"
#include "support/guarded.h"

namespace mox::test {
namespace {

// Byte counts about the pieces and loops of the fill, and offsets of the destination from a
// 64-byte boundary.
constexpr size_t kByteCounts[] = {1,   2,   3,    4,    8,     15,    16,    17,    31,   32,
                                  33,  48,  63,   64,   65,    96,    127,   128,   129,  255,
                                  256, 257, 1000, 4099, 16383, 16384, 32767, 32768, 32769};
constexpr size_t kGaps[] = {0, 1, 2, 3, 4, 5, 8, 12, 16, 24, 31, 32, 33, 40, 63};

// memcmp is needed because the values include NaNs, which never equal themselves, and -0.0, which
// equals 0.0 despite different bits. The failure names the first wrong element.
template <class T>
testing::AssertionResult holds(const Guarded<T>& dst, const T& value) {
  for (size_t i = 0; i < dst.size(); ++i) {
    if (std::memcmp(&dst[i], &value, sizeof(T)) != 0)
      return testing::AssertionFailure() << "element " << i << " of " << dst.size();
  }
  return testing::AssertionSuccess();
}

template <class T>
void expectFills(MoxStatus(MOX_CALL* set)(T, T*, int), MoxStatus(MOX_CALL* zero)(T*, int),
                 T value) {
  SCOPED_TRACE(testing::Message() << sizeof(T) << "-byte elements");
  const T zeros = {};
  for (const size_t bytes : kByteCounts) {
    const size_t count = bytes / sizeof(T);
    // One byte holds no whole 8-byte element, and a length of 0 is an error here, not an empty
    // fill.
    if (count == 0) continue;
    for (const size_t gap : kGaps) {
      const Guarded<T> dst(count, {Placement::AtStart, gap});
      ASSERT_EQ(set(value, dst, static_cast<int>(count)), moxStatusOk);
      ASSERT_TRUE(holds(dst, value)) << gap << " bytes from a page";
      // Zeroing runs on the buffer just filled, so an element it misses still holds the value and
      // shows.
      ASSERT_EQ(zero(dst, static_cast<int>(count)), moxStatusOk);
      ASSERT_TRUE(holds(dst, zeros)) << gap << " bytes from a page";
    }
  }
  // A fresh buffer, so that untouched() speaks for the refused calls alone. A null pointer is
  // reported ahead of a bad length.
  const Guarded<T> dst(1);
  EXPECT_EQ(set(value, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(set(value, dst, 0), moxStatusBadLength);
  EXPECT_EQ(set(value, dst, -1), moxStatusBadLength);
  EXPECT_EQ(zero(nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(zero(dst, 0), moxStatusBadLength);
  EXPECT_TRUE(dst.untouched());
}

// Every byte of a value differs, so that a pattern out of phase shows.
template <class T>
T distinctBytes(uint8_t first) {
  T value;
  auto* bytes = reinterpret_cast<uint8_t*>(&value);
  // Multiples of 17 repeat modulo 256 only after 256 steps, so even 16 bytes all differ. A first
  // of 1 gives 0x01, 0x12, 0x23 and so on.
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(first + 17 * i);
  return value;
}

TEST(Set, StoresTheBitsOfTheValueAndZeroClearsThem) {
  expectFills<Mox8u>(moxsSet_8u, moxsZero_8u, 0x5A);
  expectFills<Mox16s>(moxsSet_16s, moxsZero_16s, distinctBytes<Mox16s>(1));
  expectFills<Mox16sc>(moxsSet_16sc, moxsZero_16sc, distinctBytes<Mox16sc>(2));
  // The bits are those of a signalling NaN. Passing it through an operation that quiets NaNs would
  // set the top fraction bit, and the comparison of bytes would fail.
  expectFills<Mox32f>(moxsSet_32f, moxsZero_32f, std::bit_cast<Mox32f>(0x7F800123));
  expectFills<Mox32s>(moxsSet_32s, moxsZero_32s, distinctBytes<Mox32s>(3));
  expectFills<Mox32fc>(moxsSet_32fc, moxsZero_32fc, {-0.0f, std::bit_cast<Mox32f>(0xFF800001)});
  expectFills<Mox32sc>(moxsSet_32sc, moxsZero_32sc, distinctBytes<Mox32sc>(4));
  expectFills<Mox64f>(moxsSet_64f, moxsZero_64f, std::bit_cast<Mox64f>(0x7FF0000000000001));
  expectFills<Mox64s>(moxsSet_64s, moxsZero_64s, distinctBytes<Mox64s>(5));
  expectFills<Mox64fc>(moxsSet_64fc, moxsZero_64fc, distinctBytes<Mox64fc>(6));
  expectFills<Mox64sc>(moxsSet_64sc, moxsZero_64sc, distinctBytes<Mox64sc>(7));
}

TEST(Set, ComplexValueIsRealPartFirst) {
  Mox16sc dst[2];
  ASSERT_EQ(moxsSet_16sc({1, -1}, dst, 2), moxStatusOk);
  // Little-endian 16-bit parts: 1 is 01 00 and -1 is FF FF, so swapped parts would show at once.
  const Mox8u expected[] = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(dst, expected, sizeof expected), 0);
}

// Beyond 2 MiB a fill may stream past the caches, and beyond 2^31 bytes a 32-bit count wraps.
TEST(Set, LargeVectorsAreDoneWhole) {
  // 196609 elements of 16 bytes, which is 3 MiB and one element more, leaving a tail after any
  // power-of-two block.
  const Guarded<Mox64fc> large((3 << 20) / 16 + 1, {Placement::AtStart, 8});
  const Mox64fc value = distinctBytes<Mox64fc>(9);
  ASSERT_EQ(moxsSet_64fc(value, large, static_cast<int>(large.size())), moxStatusOk);
  EXPECT_TRUE(holds(large, value));
  ASSERT_EQ(moxsZero_64fc(large, static_cast<int>(large.size())), moxStatusOk);
  EXPECT_TRUE(holds(large, Mox64fc{}));

  if (sizeof(void*) < 8) GTEST_SKIP() << "no such vector fits";
  constexpr size_t kLen = (size_t{1} << 29) + 3;  // 2 GiB + 12 bytes of Mox32s
  // The free deleter releases the block on each way out, including a failed ASSERT, which returns
  // from the test.
  const std::unique_ptr<Mox32s, decltype(&std::free)> huge(
      static_cast<Mox32s*>(std::malloc(kLen * sizeof(Mox32s))), &std::free);
  if (!huge) GTEST_SKIP() << "no memory";
  Mox32s* const p = huge.get();
  constexpr int kCount = static_cast<int>(kLen);
  ASSERT_EQ(moxsSet_32s(7, p, kCount), moxStatusOk);
  EXPECT_EQ(p[0], 7);
  EXPECT_EQ(p[kLen / 2], 7);
  EXPECT_EQ(p[kLen - 1], 7);
  // A marker in the last element: moving everything down by one must bring it to kLen - 2. The
  // move covers 2^31 + 8 bytes, and its source and destination overlap.
  p[kLen - 1] = 9;
  ASSERT_EQ(moxsMove_32s(p + 1, p, kCount - 1), moxStatusOk);
  EXPECT_EQ(p[kLen - 2], 9);
  EXPECT_EQ(p[0], 7);
  // The same bytes seen as 16-bit elements: 2 * kCount is 2^30 + 6, which still fits an int.
  ASSERT_EQ(moxsZero_16s(reinterpret_cast<Mox16s*>(p), 2 * kCount), moxStatusOk);
  EXPECT_EQ(p[kLen - 1], 0);
  EXPECT_EQ(p[kLen / 2], 0);
}

}  // namespace
}  // namespace mox::test
