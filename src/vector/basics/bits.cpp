#include "mox/basics.h"

#include <algorithm>
#include <cstdint>

#include "frame/checks.h"
#include "vector/basics/bitwise.h"

using namespace mox;

namespace {

// Where bit k of a string lies in its byte k / 8. "Position" p of a byte is its bit p in the order;
// a byte value below keeps its bits as they lie in memory.
struct MostSignificantFirst {
  // The bits of positions [from, from + count).
  static unsigned positions(int from, int count) {
    return 0xFFu >> from & ~(0xFFu >> (from + count));
  }
  // Moves every bit `count` positions further.
  static unsigned later(unsigned byte, int count) { return byte >> count; }
  // Positions 0..7 of the result are positions t..t+7 of `first` followed by `next`, 0 < t < 8.
  static unsigned shifted(unsigned first, unsigned next, int t) {
    return (first << t | next >> (8 - t)) & 0xFF;
  }
  // The same for every lane of byte vectors.
  template <Vector V>
  static V shifted(V first, V next, int t) {
    return ShiftLeft::apply(first, t) | ShiftRight::apply(next, 8 - t);
  }
};

struct LeastSignificantFirst {
  static unsigned positions(int from, int count) { return ((1u << count) - 1) << from; }
  static unsigned later(unsigned byte, int count) { return byte << count & 0xFF; }
  static unsigned shifted(unsigned first, unsigned next, int t) {
    return (first >> t | next << (8 - t)) & 0xFF;
  }
  template <Vector V>
  static V shifted(V first, V next, int t) {
    return ShiftRight::apply(first, t) | ShiftLeft::apply(next, 8 - t);
  }
};

// `count` bits, 1 to 8, from position `at` of src[0] on, at positions 0..count-1 of the result.
// src[1] is read only if the bits reach into it.
template <class Order>
unsigned take(const Mox8u* src, int at, int count) {
  if (at == 0) return src[0];
  return Order::shifted(src[0], at + count > 8 ? src[1] : 0, at);
}

void merge(Mox8u& to, unsigned bits, unsigned mask) {
  to = static_cast<Mox8u>((to & ~mask) | (bits & mask));
}

// The first destination byte is completed bit-exactly, then whole bytes follow, from the byte copy
// where the source is aligned too, and last a partial byte.
template <class Order>
void copyBits(const Mox8u* src, int s, Mox8u* dst, int d, size_t len) {
  if (d != 0) {
    const int count = static_cast<int>(std::min<size_t>(len, 8 - d));
    merge(dst[0], Order::later(take<Order>(src, s, count), d), Order::positions(d, count));
    src += (s + count) / 8;
    s = (s + count) % 8;
    len -= count;
    ++dst;
  }
  const size_t whole = len / 8;
  if (s == 0) {
    ownsCopy_8u(src, dst, whole);
  } else {
    // Output byte i takes bits from source bytes i and i + 1, all of the run.
    const auto join = [s](auto first, auto next) { return Order::shifted(first, next, s); };
    map(dst, whole, join, src, src + 1);
  }
  if (const int rest = len % 8) {
    merge(dst[whole], take<Order>(src + whole, s, rest), Order::positions(0, rest));
  }
}

template <class Order>
MoxStatus copyBitString(const Mox8u* src, int srcBitOffset, Mox8u* dst, int dstBitOffset, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (srcBitOffset < 0 || dstBitOffset < 0) return moxStatusBadLength;
  copyBits<Order>(src, srcBitOffset % 8, dst, dstBitOffset % 8, static_cast<size_t>(len));
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsCopy_1u(const Mox8u* src, int srcBitOffset, Mox8u* dst, int dstBitOffset,
                               int len) {
  return copyBitString<MostSignificantFirst>(src, srcBitOffset, dst, dstBitOffset, len);
}

MoxStatus MOX_CALL moxsCopyLE_1u(const Mox8u* src, int srcBitOffset, Mox8u* dst, int dstBitOffset,
                                 int len) {
  return copyBitString<MostSignificantFirst>(src, srcBitOffset, dst, dstBitOffset, len);
}

MoxStatus MOX_CALL moxsCopyBE_1u(const Mox8u* src, int srcBitOffset, Mox8u* dst, int dstBitOffset,
                                 int len) {
  return copyBitString<LeastSignificantFirst>(src, srcBitOffset, dst, dstBitOffset, len);
}

// The bits not yet written gather in a word, the latest lowest, and leave it a whole byte at a
// time; a last partial byte keeps its other bits.
MoxStatus MOX_CALL moxsPackBits_32u8u(const Mox32u* src, const int* srcBitsLen, int srcLen,
                                      Mox8u* dst, int dstBitOffset, int* dstLenBits) {
  if (anyNull(src, srcBitsLen, dst, dstLenBits)) return moxStatusNullPointer;
  if (srcLen < 1 || dstBitOffset < 0) return moxStatusBadLength;
  const int d = dstBitOffset % 8;
  uint64_t pending = d ? dst[0] >> (8 - d) : 0;
  int held = d;
  int64_t total = 0;
  bool clamped = false;
  for (int i = 0; i < srcLen; ++i) {
    const int width = std::clamp(srcBitsLen[i], 0, 32);
    clamped |= width != srcBitsLen[i];
    pending = pending << width | (src[i] & ((uint64_t{1} << width) - 1));
    held += width;
    total += width;
    for (; held >= 8; held -= 8) *dst++ = static_cast<Mox8u>(pending >> (held - 8));
  }
  if (held > 0 && total > 0) {
    const unsigned kept = 0xFFu >> held;
    *dst = static_cast<Mox8u>((pending << (8 - held) & ~kept) | (*dst & kept));
  }
  *dstLenBits = static_cast<int>(total);
  return clamped ? moxStatusWarnBitWidthClamped : moxStatusOk;
}
