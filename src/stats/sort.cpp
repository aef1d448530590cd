// Comparison sorts and radix sorts, with and without positions.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "frame/checks.h"
#include "mox/sort.h"
#include "stats/quick_sort.h"
#include "stats/radix_sort.h"

using namespace mox;

namespace {

// Sorts arrays of bytes, integers and floats in either direction, and can report the original
// position of each element. Each exported function fixes the direction, lets the element type
// follow from its pointer, and hands over to one of four templates that check the arguments and
// choose the algorithm. Plain sorts switch from quickSort to counting or an in-place radix sort on
// long input, but for floats only after orderIsUnique has shown that the result cannot differ. The
// radix entries sort by key order whatever the length, through a buffer of the caller's. Nothing
// is kept between calls.
constexpr Direction kUp = Direction::Ascending, kDown = Direction::Descending;

// Bytes by counting: each value, in the order of the direction, as often as it occurs.
template <Direction Dir>
void countingSort(Mox8u* values, size_t len) {
  size_t counts[256] = {};
  // Equal bytes cannot be told apart, so the counts alone are enough to rebuild the array, and no
  // element has to be moved.
  for (size_t i = 0; i < len; ++i) ++counts[values[i]];
  for (int step = 0; step < 256; ++step) {
    // Descending walks the values from 255 down to 0.
    const int value = Dir == kUp ? step : 255 - step;
    // The counts add up to len, so the fills overwrite exactly the input: {3, 1, 3} has counts[1]
    // = 1 and counts[3] = 2 and becomes 1, 3, 3 ascending or 3, 3, 1 descending. A value that does
    // not occur writes nothing and leaves the pointer where it is.
    std::memset(values, value, counts[value]);
    values += counts[value];
  }
}

// Whether equal keys are equal bit for bit, so that every sort in the direction gives the same
// array and raises no flag: true for integers, and for floats without NaNs, zeros of both signs or
// subnormals (whose comparisons raise the denormal flag, and which compare equal to zero under
// denormals-are-zero).
template <class T>
bool orderIsUnique(const T* values, size_t len) {
  // Integers are settled at compile time, so they pay for no scan.
  if constexpr (!isFloat<T>) {
    return true;
  } else {
    using Bits = UnsignedOfSize<sizeof(T)>;
    // With the sign bit cleared, bit patterns order as magnitudes do, and those above the pattern
    // of infinity are the NaNs. For 32f, kInfinity is 0x7F800000.
    constexpr Bits kSign = Bits{1} << (bitsOf<T> - 1), kInfinity = std::bit_cast<Bits>(T(INFINITY));
    // For 32f this is 0x00800000, so the subnormal magnitudes are 1 to 0x007FFFFF. Less one they
    // are 0 to 0x007FFFFE, which is below kSmallestNormal - 1, while the smallest normal number
    // itself just fails the test.
    constexpr Bits kSmallestNormal = std::bit_cast<Bits>(std::numeric_limits<T>::min());
    bool nan = false, positiveZero = false, negativeZero = false, subnormal = false;
    for (size_t i = 0; i < len; ++i) {
      // The tests work on integers throughout, since a floating-point comparison could raise the
      // very flags that this scan is there to rule out.
      const Bits bits = std::bit_cast<Bits>(values[i]), magnitude = bits & ~kSign;
      nan |= magnitude > kInfinity;
      positiveZero |= bits == 0;
      negativeZero |= bits == kSign;
      // One comparison without a branch, which keeps the loop vectorised: zero wraps to the top.
      subnormal |= Bits(magnitude - 1) < kSmallestNormal - 1;
    }
    // Zeros of a single sign are harmless, as they are the same bit for bit; only a mixture could
    // come out in more than one order.
    return !nan && !(positiveZero && negativeZero) && !subnormal;
  }
}

// From this length on a radix sort in place is the quicker, where it gives what the steps of the
// comparison sort give.
constexpr int kRadixFrom = 128;

// In-place sort of values alone. Whichever route is taken, the result must be the one quickSort
// would give, so a new shortcut has to keep that property.
template <Direction Dir, class T>
MoxStatus sort(T* srcDst, int len) {
  // The pointer is tested before the length, so a null array of length 0 reports the null pointer.
  if (srcDst == nullptr) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  if constexpr (std::is_same_v<T, Mox8u>) {
    // Bytes need no orderIsUnique test, because equal bytes are identical.
    if (len >= 128) {
      countingSort<Dir>(srcDst, len);
      return moxStatusOk;
    }
  } else {
    // The length comes first, so that short arrays skip the scan: 127 elements go straight to
    // quickSort, 128 are examined. The radix sort in place is not stable, which cannot show when
    // equal keys have equal bits.
    if (len >= kRadixFrom && orderIsUnique(srcDst, len)) {
      sortByKeysInPlace<Dir>(srcDst, len);
      return moxStatusOk;
    }
  }
  // Also reached by float arrays of any length that hold NaNs, subnormals or zeros of both signs.
  quickSort<T, Dir, false>(srcDst, nullptr, len);
  return moxStatusOk;
}

// The index sorts keep the last of equal candidates in their selection.
template <Direction Dir, class T>
MoxStatus sortWithPositions(T* srcDst, int* positions, int len) {
  // There is no radix shortcut here: the positions would reveal the order among equal values,
  // which the plain sort may disregard.
  if (anyNull(srcDst, positions)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  // Starts from the identity, so that a position moved along with its value still names the place
  // the value came from.
  for (int k = 0; k < len; ++k) positions[k] = k;
  quickSort<T, Dir, true>(srcDst, positions, len);
  return moxStatusOk;
}

// Unlike sort, this needs no orderIsUnique test, since the key defines a total order of its own.
// Ascending, -0.0 comes before +0.0, NaNs with the sign bit set come before minus infinity and
// other NaNs after plus infinity; descending reverses this.
template <Direction Dir, class T>
MoxStatus radixSort(T* srcDst, T* tmp, int len) {
  // The byte path never touches tmp, yet a null tmp is refused for bytes too. For other types tmp
  // must hold len elements apart from srcDst, and its contents are overwritten.
  if (anyNull(srcDst, tmp)) return moxStatusNullPointer;
  // sortByKeys reads the first key to find digits that all keys share, so it needs at least one
  // element.
  if (len < 1) return moxStatusBadLength;
  if constexpr (std::is_same_v<T, Mox8u>)
    countingSort<Dir>(srcDst, len);
  else
    sortByKeys<Dir>(srcDst, tmp, len);
  return moxStatusOk;
}

// Leaves src as it is and writes only positions and tmp, each of len entries. Equal keys keep
// ascending positions in both directions: {5, 7, 5} descending gives 1, 0, 2.
template <Direction Dir, class T>
MoxStatus radixSortPositions(const T* src, Mox32u stride, int* positions, int* tmp, int len) {
  if (anyNull(src, positions, tmp)) return moxStatusNullPointer;
  // The stride is in bytes and may exceed the element, as when sorting records by one field; a
  // smaller one would make neighbouring elements overlap and is reported as a bad length.
  if (len < 1 || stride < sizeof(T)) return moxStatusBadLength;
  // The char pointer makes the stride count bytes: with a stride of 12, element 2 is read at byte
  // 24.
  sortPositionsByKeys<Dir, T>(reinterpret_cast<const char*>(src), stride, positions, tmp, len);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsSortAscend_8u_I(Mox8u* srcDst, int len) { return sort<kUp>(srcDst, len); }

// On the radix route the sign bit is flipped, so that -1 gets key 0x7FFF and 0 gets 0x8000.
MoxStatus MOX_CALL moxsSortAscend_16s_I(Mox16s* srcDst, int len) { return sort<kUp>(srcDst, len); }

MoxStatus MOX_CALL moxsSortAscend_16u_I(Mox16u* srcDst, int len) { return sort<kUp>(srcDst, len); }

MoxStatus MOX_CALL moxsSortAscend_32s_I(Mox32s* srcDst, int len) { return sort<kUp>(srcDst, len); }

MoxStatus MOX_CALL moxsSortAscend_32f_I(Mox32f* srcDst, int len) { return sort<kUp>(srcDst, len); }

MoxStatus MOX_CALL moxsSortAscend_64f_I(Mox64f* srcDst, int len) { return sort<kUp>(srcDst, len); }

MoxStatus MOX_CALL moxsSortDescend_8u_I(Mox8u* srcDst, int len) { return sort<kDown>(srcDst, len); }

// Descending complements those keys: 0 becomes 0x7FFF and -1 becomes 0x8000, so 0 comes first.
MoxStatus MOX_CALL moxsSortDescend_16s_I(Mox16s* srcDst, int len) {
  return sort<kDown>(srcDst, len);
}

MoxStatus MOX_CALL moxsSortDescend_16u_I(Mox16u* srcDst, int len) {
  return sort<kDown>(srcDst, len);
}

MoxStatus MOX_CALL moxsSortDescend_32s_I(Mox32s* srcDst, int len) {
  return sort<kDown>(srcDst, len);
}

MoxStatus MOX_CALL moxsSortDescend_32f_I(Mox32f* srcDst, int len) {
  return sort<kDown>(srcDst, len);
}

MoxStatus MOX_CALL moxsSortDescend_64f_I(Mox64f* srcDst, int len) {
  return sort<kDown>(srcDst, len);
}

// Sorts srcDst itself as well as filling dstIdx, unlike the strided radix forms, which only read
// their source.
MoxStatus MOX_CALL moxsSortIndexAscend_8u_I(Mox8u* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kUp>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexAscend_16s_I(Mox16s* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kUp>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexAscend_16u_I(Mox16u* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kUp>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexAscend_32s_I(Mox32s* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kUp>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexAscend_32f_I(Mox32f* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kUp>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexAscend_64f_I(Mox64f* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kUp>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexDescend_8u_I(Mox8u* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kDown>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexDescend_16s_I(Mox16s* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kDown>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexDescend_16u_I(Mox16u* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kDown>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexDescend_32s_I(Mox32s* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kDown>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexDescend_32f_I(Mox32f* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kDown>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortIndexDescend_64f_I(Mox64f* srcDst, int* dstIdx, int len) {
  return sortWithPositions<kDown>(srcDst, dstIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixAscend_8u_I(Mox8u* srcDst, Mox8u* tmp, int len) {
  return radixSort<kUp>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixAscend_16s_I(Mox16s* srcDst, Mox16s* tmp, int len) {
  return radixSort<kUp>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixAscend_16u_I(Mox16u* srcDst, Mox16u* tmp, int len) {
  return radixSort<kUp>(srcDst, tmp, len);
}

// Values all within 0 to 2047 differ only in the lowest 11 bits of the key, so at most one of the
// three passes runs; the keys then end in tmp and are decoded from there into srcDst.
MoxStatus MOX_CALL moxsSortRadixAscend_32s_I(Mox32s* srcDst, Mox32s* tmp, int len) {
  return radixSort<kUp>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixAscend_32u_I(Mox32u* srcDst, Mox32u* tmp, int len) {
  return radixSort<kUp>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixAscend_32f_I(Mox32f* srcDst, Mox32f* tmp, int len) {
  return radixSort<kUp>(srcDst, tmp, len);
}

// Takes up to six passes, with 40 KB of counters on the stack.
MoxStatus MOX_CALL moxsSortRadixAscend_64f_I(Mox64f* srcDst, Mox64f* tmp, int len) {
  return radixSort<kUp>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixDescend_8u_I(Mox8u* srcDst, Mox8u* tmp, int len) {
  return radixSort<kDown>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixDescend_16s_I(Mox16s* srcDst, Mox16s* tmp, int len) {
  return radixSort<kDown>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixDescend_16u_I(Mox16u* srcDst, Mox16u* tmp, int len) {
  return radixSort<kDown>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixDescend_32s_I(Mox32s* srcDst, Mox32s* tmp, int len) {
  return radixSort<kDown>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixDescend_32u_I(Mox32u* srcDst, Mox32u* tmp, int len) {
  return radixSort<kDown>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixDescend_32f_I(Mox32f* srcDst, Mox32f* tmp, int len) {
  return radixSort<kDown>(srcDst, tmp, len);
}

MoxStatus MOX_CALL moxsSortRadixDescend_64f_I(Mox64f* srcDst, Mox64f* tmp, int len) {
  return radixSort<kDown>(srcDst, tmp, len);
}

// One digit covers a byte, so the single pass writes straight to dstIdx and tmpIdx stays
// untouched, though it must not be null.
MoxStatus MOX_CALL moxsSortRadixIndexAscend_8u(const Mox8u* src, Mox32u srcStrideBytes, int* dstIdx,
                                               int* tmpIdx, int len) {
  return radixSortPositions<kUp>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

// Two digits: the first pass fills tmpIdx and the second ends in dstIdx.
MoxStatus MOX_CALL moxsSortRadixIndexAscend_16s(const Mox16s* src, Mox32u srcStrideBytes,
                                                int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kUp>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexAscend_16u(const Mox16u* src, Mox32u srcStrideBytes,
                                                int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kUp>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexAscend_32s(const Mox32s* src, Mox32u srcStrideBytes,
                                                int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kUp>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexAscend_32u(const Mox32u* src, Mox32u srcStrideBytes,
                                                int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kUp>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

// Three digits, so the passes write dstIdx, tmpIdx and dstIdx again. Keys are fetched from src
// through the positions in each pass, so src must not change or overlap either index array.
MoxStatus MOX_CALL moxsSortRadixIndexAscend_32f(const Mox32f* src, Mox32u srcStrideBytes,
                                                int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kUp>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexDescend_8u(const Mox8u* src, Mox32u srcStrideBytes,
                                                int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kDown>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexDescend_16s(const Mox16s* src, Mox32u srcStrideBytes,
                                                 int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kDown>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexDescend_16u(const Mox16u* src, Mox32u srcStrideBytes,
                                                 int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kDown>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexDescend_32s(const Mox32s* src, Mox32u srcStrideBytes,
                                                 int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kDown>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

MoxStatus MOX_CALL moxsSortRadixIndexDescend_32u(const Mox32u* src, Mox32u srcStrideBytes,
                                                 int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kDown>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}

// Floats with the sign bit clear get the smaller complemented keys, so positions of positive NaNs
// come first, then plus infinity.
MoxStatus MOX_CALL moxsSortRadixIndexDescend_32f(const Mox32f* src, Mox32u srcStrideBytes,
                                                 int* dstIdx, int* tmpIdx, int len) {
  return radixSortPositions<kDown>(src, srcStrideBytes, dstIdx, tmpIdx, len);
}
