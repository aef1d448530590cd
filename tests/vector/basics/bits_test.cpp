/*
 * Checks copying of bit runs between arbitrary bit offsets, and packing of variable-width values
 * into a bit string. BitOrder reads and writes one bit at a time and serves as the slow reference
 * for both. Each expected buffer starts as a copy of the old destination, so a comparison of whole
 * buffers also shows whether the bits around the run were kept. Guarded buffers cut to the exact
 * size are used for the copies, and small literal cases pin the order of bits within a byte.
 */
#include <gtest/gtest.h>

#include "mox/basics.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using CopyBits = MoxStatus(MOX_CALL*)(const Mox8u*, int, Mox8u*, int, int);

// Bit k of a string, in either order.
struct BitOrder {
  bool mostSignificantFirst;
  // Bit 9 is the second bit of its byte: its shift is 6 when the most significant bit comes first
  // and 1 when the least significant does.
  int shift(size_t k) const { return mostSignificantFirst ? 7 - k % 8 : k % 8; }
  bool get(const std::vector<Mox8u>& bytes, size_t k) const { return bytes[k / 8] >> shift(k) & 1; }
  void set(std::vector<Mox8u>& bytes, size_t k, bool bit) const {
    // Clears the bit before setting it, so that a zero can overwrite a one and the other seven
    // bits stay.
    bytes[k / 8] = static_cast<Mox8u>((bytes[k / 8] & ~(1 << shift(k))) | bit << shift(k));
  }
};

constexpr BitOrder kMsbFirst{true}, kLsbFirst{false};

// Rounds up to whole bytes: 8 bits take 1 byte, 9 take 2 and 0 take none.
size_t bytesFor(size_t bits) { return (bits + 7) / 8; }

// Strings of exactly the bytes that hold the runs, so that a touch of any other shows.
void expectBitCopy(CopyBits copy, BitOrder order, int s, int d, size_t len) {
  const auto source = randomSignal<Mox8u>(bytesFor(s + len), len);
  // Another seed than the source's, so that bits left uncopied do not match by default.
  const auto before = randomSignal<Mox8u>(bytesFor(d + len), len + 1);
  auto expected = before;
  // Only the run is changed in the expected bytes. With d = 3, the first three bits of byte 0 must
  // keep their old values.
  for (size_t k = 0; k < len; ++k) order.set(expected, d + k, order.get(source, s + k));
  const Guarded<Mox8u> src(source, {Placement::AtEnd, 0});
  const Guarded<Mox8u> dst(before, {Placement::AtStart, 0});
  ASSERT_EQ(copy(src, s, dst, d, static_cast<int>(len)), moxStatusOk);
  ASSERT_TRUE(dst.values() == expected) << len << " bits from " << s << " to " << d;
  ASSERT_TRUE(src.values() == source);
}

// Many counts sit on either side of a multiple of 8, 64, 128 or 512, where a copy by bytes or
// wider words would change from its main loop to the remainder. The last one is a long, odd run.
constexpr size_t kBitCounts[] = {1,   2,   3,   5,   7,   8,   9,   15,  16,  17,   23,    24,
                                 31,  32,  47,  48,  49,  63,  64,  65,  71,  72,   73,    127,
                                 128, 129, 130, 136, 137, 200, 511, 512, 513, 1000, 100003};

TEST(CopyBits, EveryOffsetPairAndLengthInBothOrders) {
  // The table decides the order, not the names: the LE function goes with the most significant bit
  // first, as the plain one does, and the BE function with the least significant first.
  const std::pair<CopyBits, BitOrder> functions[] = {
      {moxsCopy_1u, kMsbFirst}, {moxsCopyLE_1u, kMsbFirst}, {moxsCopyBE_1u, kLsbFirst}};
  for (const auto& [copy, order] : functions) {
    for (const size_t len : kBitCounts) {
      for (int s = 0; s < 8; ++s) {
        for (int d = 0; d < 8; ++d) expectBitCopy(copy, order, s, d, len);
      }
    }
  }
}

TEST(CopyBits, OffsetsCountModulo8) {
  const auto source = randomSignal<Mox8u>(8, 1);
  for (const CopyBits copy : {moxsCopy_1u, moxsCopyLE_1u, moxsCopyBE_1u}) {
    auto far = randomSignal<Mox8u>(8, 2), near = far;
    // Offsets 16 and 9 act as 0 and 1. They do not move on by whole bytes, so a caller has to
    // advance the pointer itself.
    ASSERT_EQ(copy(source.data(), 16, far.data(), 9, 40), moxStatusOk);
    ASSERT_EQ(copy(source.data(), 0, near.data(), 1, 40), moxStatusOk);
    EXPECT_EQ(far, near);
  }
}

TEST(CopyBits, OneBitLandsWhereItsOrderSays) {
  // Both end bits are set, so bit 0 is a one in either order and only its destination differs.
  // Position 7 is 0x80 with the least significant bit first and 0x01 with the most significant
  // first.
  const Mox8u src = 0x81;
  Mox8u dst = 0;
  ASSERT_EQ(moxsCopyBE_1u(&src, 0, &dst, 7, 1), moxStatusOk);
  EXPECT_EQ(dst, 0x80);
  dst = 0;
  ASSERT_EQ(moxsCopy_1u(&src, 0, &dst, 7, 1), moxStatusOk);
  EXPECT_EQ(dst, 0x01);
}

TEST(CopyBits, RefusesNullsThenBadLengthsAndOffsets) {
  const Mox8u src = 1;
  Mox8u dst = 2;
  for (const CopyBits copy : {moxsCopy_1u, moxsCopyLE_1u, moxsCopyBE_1u}) {
    // The null wins over the negative offset and the zero length passed with it.
    EXPECT_EQ(copy(nullptr, -1, &dst, 0, 0), moxStatusNullPointer);
    EXPECT_EQ(copy(&src, 0, nullptr, 0, 1), moxStatusNullPointer);
    EXPECT_EQ(copy(&src, 0, &dst, 0, 0), moxStatusBadLength);
    EXPECT_EQ(copy(&src, -1, &dst, 0, 1), moxStatusBadLength);
    // A negative offset is refused even when it is a multiple of 8, so the modulo rule covers only
    // offsets from zero up.
    EXPECT_EQ(copy(&src, 0, &dst, -8, 1), moxStatusBadLength);
  }
  EXPECT_EQ(dst, 2);
}

// The string that packing should give, from the bits before the run in the first byte.
struct Packed {
  std::vector<Mox8u> bytes;
  // Counts the packed bits alone, without the offset before them.
  int bits = 0;
};

Packed packed(const std::vector<Mox32u>& values, const std::vector<int>& widths, int d,
              std::vector<Mox8u> bytes) {
  size_t k = d;
  for (size_t i = 0; i < values.size(); ++i) {
    // Widths outside 0 to 32 are clamped, so the shift below stays under 32 and a width of zero
    // adds no bits.
    const int width = std::clamp(widths[i], 0, 32);
    // Runs from bit width - 1 down to 0: the value 5 with width 3 puts 1, 0, 1 at positions k, k +
    // 1 and k + 2. Bits of the value above the width are ignored.
    for (int bit = width - 1; bit >= 0; --bit) kMsbFirst.set(bytes, k++, values[i] >> bit & 1);
  }
  return {bytes, static_cast<int>(k - d)};
}

TEST(PackBits, PacksTheLowBitsOfEachValueMostSignificantFirst) {
  Random random(3);
  for (const int count : {1, 2, 3, 7, 8, 33, 100}) {
    for (const int offset : {0, 1, 3, 7, 8, 11}) {
      std::vector<Mox32u> values(count);
      std::vector<int> widths(count);
      int total = 0;
      for (int i = 0; i < count; ++i) {
        values[i] = static_cast<Mox32u>(random.bits());
        // Stores the width and adds that same width to the total, which sizes the buffer below.
        total += widths[i] = random.below(33);
      }
      // Offsets 8 and 11 must act as 0 and 3. The function receives the full offset, the reference
      // the reduced one.
      const int d = offset % 8;
      // At least one byte, because the widths can add up to zero and the destination should still
      // be a real buffer.
      const auto before = randomSignal<Mox8u>(std::max<size_t>(bytesFor(d + total), 1), count);
      const Packed expected = packed(values, widths, d, before);
      const Guarded<Mox8u> dst(before);
      // Starts at a value that no count can take, so a call that left it unwritten would show.
      int bits = -1;
      ASSERT_EQ(moxsPackBits_32u8u(values.data(), widths.data(), count, dst, offset, &bits),
                moxStatusOk);
      ASSERT_TRUE(dst.values() == expected.bytes) << count << " values at offset " << offset;
      EXPECT_EQ(bits, expected.bits);
    }
  }
}

TEST(PackBits, Examples) {
  struct Case {
    std::vector<Mox32u> values;
    std::vector<int> widths;
    int offset;
    std::vector<Mox8u> before, after;
    int bits;
    MoxStatus status;
  };
  // In the first case 101 and 11111 join to 10111111, which is 0xBF. In the second, 101 at offset
  // 3 turns 11111111 into 11110111, or 0xF7. In the third, width 40 becomes 32 and -2 becomes 0,
  // so 32 bits are written along with a warning. In the last, zero widths leave the byte as it was
  // and report 0 bits.
  const Case cases[] = {
      {{0b101, 0b11111}, {3, 5}, 0, {0x00}, {0xBF}, 8, moxStatusOk},
      {{0b101}, {3}, 3, {0xFF}, {0xF7}, 3, moxStatusOk},
      {{0xFFFFFFFF, 7},
       {40, -2},
       0,
       {0, 0, 0, 0},
       {0xFF, 0xFF, 0xFF, 0xFF},
       32,
       moxStatusWarnBitWidthClamped},
      {{1, 2, 3}, {0, 0, 0}, 5, {0x5A}, {0x5A}, 0, moxStatusOk},
  };
  for (const Case& c : cases) {
    const Guarded<Mox8u> dst(c.before);
    int bits = -1;
    EXPECT_EQ(moxsPackBits_32u8u(c.values.data(), c.widths.data(),
                                 static_cast<int>(c.values.size()), dst, c.offset, &bits),
              c.status);
    EXPECT_TRUE(dst.values() == c.after);
    EXPECT_EQ(bits, c.bits);
  }
}

TEST(PackBits, RefusesNullsThenBadLengthsAndOffsets) {
  const Mox32u value = 1;
  const int width = 1;
  Mox8u dst = 0x33;
  int bits = 7;
  // A null pointer is reported even when the count is zero as well.
  EXPECT_EQ(moxsPackBits_32u8u(nullptr, &width, 0, &dst, 0, &bits), moxStatusNullPointer);
  EXPECT_EQ(moxsPackBits_32u8u(&value, nullptr, 1, &dst, 0, &bits), moxStatusNullPointer);
  EXPECT_EQ(moxsPackBits_32u8u(&value, &width, 1, nullptr, 0, &bits), moxStatusNullPointer);
  EXPECT_EQ(moxsPackBits_32u8u(&value, &width, 1, &dst, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsPackBits_32u8u(&value, &width, 0, &dst, 0, &bits), moxStatusBadLength);
  EXPECT_EQ(moxsPackBits_32u8u(&value, &width, 1, &dst, -1, &bits), moxStatusBadLength);
  // A refused call must leave both outputs, the bytes and the bit count, as they were.
  EXPECT_EQ(dst, 0x33);
  EXPECT_EQ(bits, 7);
}

}  // namespace
}  // namespace mox::test
