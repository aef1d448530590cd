#include "transform/fft/bit_reverse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "transform/fft/fft_tables.h"
#include "transform/fft/fixed_point.h"

namespace mox::test {
namespace {

size_t reversed(size_t i, int bits) {
  size_t r = 0;
  for (int b = 0; b < bits; ++b) r |= (i >> b & 1) << (bits - 1 - b);
  return r;
}

// Elements whose words are distinct signalling NaNs, so that any computed move would show.
template <class Element>
std::vector<Element> pattern(size_t n) {
  std::vector<Element> values(n);
  for (size_t i = 0; i < n; ++i)
    for (size_t w = 0; w < sizeof(Element) / 4; ++w) {
      const uint32_t word = 0x7F800001u + static_cast<uint32_t>(4 * i + w);
      std::memcpy(reinterpret_cast<Mox8u*>(&values[i]) + 4 * w, &word, 4);
    }
  return values;
}

// dst[rev(i)] is src[i], bit for bit.
template <class Element>
bool isReversal(const Element* dst, const std::vector<Element>& src) {
  const int bits = std::countr_zero(src.size());
  for (size_t i = 0; i < src.size(); ++i)
    if (std::memcmp(&dst[reversed(i, bits)], &src[i], sizeof(Element)) != 0) return false;
  return true;
}

// In place and out of place, on arrays at every element offset of a 16-byte boundary. The copies
// in place also run twice, which restores the order.
template <class Element, class InPlace, class OutOfPlace>
void expectReversals(int bits, const Mox32s* table, InPlace inPlace, OutOfPlace outOfPlace) {
  const size_t n = size_t{1} << bits;
  const auto src = pattern<Element>(n);
  for (size_t shift = 0; shift < 16 / sizeof(Element) + (sizeof(Element) == 16); ++shift) {
    SCOPED_TRACE(testing::Message()
                 << n << " elements of " << sizeof(Element) << " bytes, shift " << shift);
    std::vector<Element> storage(n + 4);
    Element* data = storage.data() + shift;
    std::memcpy(data, src.data(), n * sizeof(Element));
    inPlace(data, static_cast<int>(n), table);
    EXPECT_TRUE(isReversal(data, src));
    inPlace(data, static_cast<int>(n), table);
    EXPECT_EQ(std::memcmp(data, src.data(), n * sizeof(Element)), 0);
    if constexpr (!std::is_same_v<OutOfPlace, std::nullptr_t>) {
      std::vector<Element> from(n + 4);
      std::memcpy(from.data() + (shift + 1) % 2, src.data(), n * sizeof(Element));
      outOfPlace(from.data() + (shift + 1) % 2, data, static_cast<int>(n), table);
      EXPECT_TRUE(isReversal(data, src));
    }
  }
}

TEST(BitReverse, BySwapPairListInPlaceAndOutOfPlace) {
  for (const int bits : {0, 1, 2, 3, 4, 5, 10, 12}) {
    std::vector<Mox32s> list((size_t{1} << bits) / 4 + 2, -1);
    ownsFFTInitSwapPairs(bits, list.data());
    // Below 4 values the in-place members read no list.
    const Mox32s* used = bits < 2 ? nullptr : list.data();
    expectReversals<Mox32f>(bits, used, ownsFFTBitRevByList_32f_I, ownsFFTBitRevByList_32f);
    expectReversals<Mox32fc>(bits, used, ownsFFTBitRevByList_32fc_I, ownsFFTBitRevByList_32fc);
    expectReversals<Mox64f>(bits, used, ownsFFTBitRevByList_64f_I, nullptr);
    expectReversals<Mox64fc>(bits, used, ownsFFTBitRevByList_64fc_I, nullptr);
  }
}

TEST(BitReverse, ByBlockTableInPlaceAndOutOfPlace) {
  // 8 values read no table; 65536 and 131072 4-byte values, 32768 and 65536 of the others, lie on
  // either side of the change from sequential reads to sequential writes.
  for (const int bits : {3, 4, 6, 7, 10, 15, 16, 17}) {
    std::vector<Mox32s> table((size_t{1} << bits) / 4 + 1);
    ownsFFTInitBitReverse(bits, table.data());
    const Mox32s* used = bits == 3 ? nullptr : table.data();
    expectReversals<Mox32f>(bits, used, ownsFFTBitRevByTable_32f_I, ownsFFTBitRevByTable_32f);
    if (bits == 17) continue;
    expectReversals<Mox32fc>(bits, used, ownsFFTBitRevByTable_32fc_I, ownsFFTBitRevByTable_32fc);
    expectReversals<Mox64f>(bits, used, ownsFFTBitRevByTable_64f_I, ownsFFTBitRevByTable_64f);
    expectReversals<Mox64fc>(bits, used, ownsFFTBitRevByTable_64fc_I, ownsFFTBitRevByTable_64fc);
  }
}

}  // namespace
}  // namespace mox::test
