/*
 * Runs the pattern fill with streaming stores for patterns of 1 to 16 bytes and compares every
 * repeat with the pattern. A second test calls fill, zero, copy and move with a count of zero.
 */
#include "vector/basics/bytes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/guarded.h"

namespace mox::test {
namespace {

template <size_t Size>
void expectStreamedFills() {
  uint8_t pattern[Size];
  for (size_t i = 0; i < Size; ++i) pattern[i] = static_cast<uint8_t>(0x31 + i);
  // Dividing by Size keeps the byte totals alike: Size 16 gives 1, 5, 62 and 256 repeats, and the
  // second count spans 64 + Size bytes.
  for (const size_t count : {size_t{1}, 64 / Size + 1, 1000 / Size, 4099 / Size}) {
    for (const size_t gap : {0, 1, 8, 31, 33, 63}) {
      const Guarded<uint8_t> dst(count * Size, {Placement::AtStart, gap});
      ownsSet<Size>(pattern, dst, count, Stores::Streaming);
      for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(std::memcmp(dst + i * Size, pattern, Size), 0) << i << " of " << count;
      }
    }
  }
}

TEST(Fill, StreamingStoresGiveTheSameResult) {
  expectStreamedFills<1>();
  expectStreamedFills<2>();
  expectStreamedFills<4>();
  expectStreamedFills<8>();
  expectStreamedFills<16>();
}

TEST(Fill, CountOfZeroWritesNothing) {
  const Guarded<uint8_t> dst(0);
  const uint8_t pattern[16] = {1};
  ownsSet<16>(pattern, dst, 0);
  ownsZero_8u(dst, 0);
  ownsCopy_8u(pattern, dst, 0);
  ownsMove_8u(pattern, dst, 0);
}

}  // namespace
}  // namespace mox::test
