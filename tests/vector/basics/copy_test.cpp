#include <cstdlib>
#include <cstring>

#include "mox/basics.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

// About the widths of the pieces and loops of the byte copy, and its cut-offs; placed at every
// offset from the 64-byte lines that its loops align their stores to.
constexpr size_t kByteCounts[] = {1,    2,    3,     4,     5,     7,     8,     9,     15,
                                  16,   17,   31,    32,    33,    63,    64,    65,    127,
                                  128,  129,  159,   160,   161,   255,   256,   257,   999,
                                  2048, 2049, 16383, 16384, 32767, 32768, 32769, 100003};

TEST(Copy, CopiesEveryCountAtEveryAlignment) {
  for (const size_t n : kByteCounts) {
    const auto bytes = randomSignal<Mox8u>(n, n);
    for (size_t dstGap = 0; dstGap < 64; ++dstGap) {
      for (const size_t srcGap : {0, 1, 8, 17}) {
        const Guarded<Mox8u> src(bytes, {Placement::AtEnd, srcGap});
        const Guarded<Mox8u> dst(n, {Placement::AtStart, dstGap});
        ASSERT_EQ(moxsCopy_8u(src, dst, static_cast<int>(n)), moxStatusOk);
        ASSERT_TRUE(dst.values() == bytes) << n << " bytes, " << dstGap << " and " << srcGap;
      }
    }
  }
}

// Within one buffer, by `shift` bytes up or down, against a move through a separate buffer, with
// the buffer's end at several offsets from a 64-byte line.
TEST(Move, OverlappingArraysGiveTheSeparateResult) {
  for (const size_t n : kByteCounts) {
    for (const int shift : {-65, -33, -32, -31, -2, -1, 0, 1, 2, 31, 32, 33, 65}) {
      const auto bytes = randomSignal<Mox8u>(n + std::abs(shift), n);
      for (const size_t gap : {size_t{0}, n % 29 + 1, size_t{32}, size_t{47}}) {
        const Guarded<Mox8u> buffer(bytes, {Placement::AtStart, gap});
        const size_t from = shift < 0 ? -shift : 0, to = shift > 0 ? shift : 0;
        auto expected = bytes;
        const std::vector<Mox8u> moved(bytes.begin() + from, bytes.begin() + from + n);
        std::copy(moved.begin(), moved.end(), expected.begin() + to);
        ASSERT_EQ(moxsMove_8u(buffer + from, buffer + to, static_cast<int>(n)), moxStatusOk);
        ASSERT_TRUE(buffer.values() == expected) << n << " bytes by " << shift << " at " << gap;
      }
    }
  }
}

// A delay line's move: 4-byte elements by every whole number of elements up to 70 either way, so
// that the distance falls at every place of the loops' chunks, lines and groups, with the array
// starting on a line and off it. The bytes are compared as bytes.
TEST(Move, ShiftsByEveryFewElementsEitherWay) {
  for (const size_t len : {1, 2, 7, 15, 16, 17, 31, 63, 64, 65, 127, 129, 255, 257, 1001, 2048}) {
    for (int shift = -70; shift <= 70; ++shift) {
      const size_t from = shift < 0 ? -shift : 0, to = shift > 0 ? shift : 0;
      const auto values = randomSignal<Mox32s>(len + std::abs(shift), len);
      auto expected = values;
      std::copy(values.begin() + from, values.begin() + from + len, expected.begin() + to);
      for (const size_t gap : {0, 4, 60}) {
        const Guarded<Mox32s> buffer(values, {Placement::AtStart, gap});
        const auto base = reinterpret_cast<Mox32f*>(buffer.data());
        ASSERT_EQ(moxsMove_32f(base + from, base + to, static_cast<int>(len)), moxStatusOk);
        ASSERT_EQ(std::memcmp(buffer.data(), expected.data(), expected.size() * sizeof(Mox32s)), 0)
            << len << " elements by " << shift << " at " << gap;
      }
    }
  }
}

template <class T>
void expectCopies(auto copy, auto move) {
  const auto signal = randomSignal<T>(300, sizeof(T));
  const auto same = [](T element) { return element; };
  expectMap<T>(copy, same, signal);
  expectMap<T>(move, same, signal);
  EXPECT_EQ(copy(nullptr, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(move(signal.data(), nullptr, -1), moxStatusNullPointer);
}

TEST(Copy, EveryTypeCopiesItsElementsWhole) {
  expectCopies<Mox8u>(moxsCopy_8u, moxsMove_8u);
  expectCopies<Mox16s>(moxsCopy_16s, moxsMove_16s);
  expectCopies<Mox16sc>(moxsCopy_16sc, moxsMove_16sc);
  expectCopies<Mox32f>(moxsCopy_32f, moxsMove_32f);
  expectCopies<Mox32s>(moxsCopy_32s, moxsMove_32s);
  expectCopies<Mox32fc>(moxsCopy_32fc, moxsMove_32fc);
  expectCopies<Mox32sc>(moxsCopy_32sc, moxsMove_32sc);
  expectCopies<Mox64f>(moxsCopy_64f, moxsMove_64f);
  expectCopies<Mox64s>(moxsCopy_64s, moxsMove_64s);
  expectCopies<Mox64fc>(moxsCopy_64fc, moxsMove_64fc);
  expectCopies<Mox64sc>(moxsCopy_64sc, moxsMove_64sc);
}

}  // namespace
}  // namespace mox::test
