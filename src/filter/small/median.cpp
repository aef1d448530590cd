// Median filters: one template over the element type. Masks 3 to 9 run min/max networks over
// vector lanes; longer masks slide a sorted copy of the window along the signal. Every output is
// one of the inputs, so all types are filtered exactly in their own type.
#include <algorithm>
#include <cmath>

#include "frame/block.h"
#include "frame/checks.h"
#include "kernels/vec_math.h"
#include "mox/small_filters.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// The order of the sorted window: NaN after every number, so that it holds a place like any value.
template <class T>
MOX_INLINE bool before(T a, T b) {
  if constexpr (isFloat<T>)
    return a < b || (!std::isnan(a) && std::isnan(b));
  else
    return a < b;
}

// The first window, ascending; n log n, so that a long mask costs no more than its slides.
template <class T>
void ownsFilterMedianSort(T* window, int n) {
  std::sort(window, window + n, before<T>);
}

// Selection networks: after these exchanges (the smaller value to the first place) the middle
// place holds the median; each was checked on every window of zeros and ones.
struct Exchange {
  int low, high;
};
constexpr Exchange kMedian3[] = {{0, 1}, {1, 2}, {0, 1}};
constexpr Exchange kMedian5[] = {{0, 1}, {3, 4}, {0, 3}, {1, 4}, {1, 2}, {2, 3}, {1, 2}};
constexpr Exchange kMedian7[] = {{0, 5}, {0, 3}, {1, 6}, {2, 4}, {0, 1}, {3, 5}, {2, 6},
                                 {2, 3}, {3, 6}, {4, 5}, {1, 4}, {1, 3}, {3, 4}};
constexpr Exchange kMedian9[] = {{1, 2}, {4, 5}, {7, 8}, {0, 1}, {3, 4}, {6, 7}, {1, 2},
                                 {4, 5}, {7, 8}, {0, 3}, {5, 8}, {4, 7}, {3, 6}, {1, 4},
                                 {2, 5}, {4, 7}, {4, 2}, {6, 4}, {4, 2}};

template <int H>
constexpr const auto& medianNetwork() {
  if constexpr (H == 1)
    return kMedian3;
  else if constexpr (H == 2)
    return kMedian5;
  else if constexpr (H == 3)
    return kMedian7;
  else
    return kMedian9;
}

// The median of v[0 .. 2H], lane by lane, with min and max only.
template <int H, class V>
MOX_INLINE V medianOf(V (&v)[2 * H + 1]) {
#pragma GCC unroll 32
  for (const Exchange e : medianNetwork<H>()) {
    const V low = min(v[e.low], v[e.high]);
    v[e.high] = max(v[e.low], v[e.high]);
    v[e.low] = low;
  }
  return v[H];
}

// Mask 2H + 1 of 3 to 9, in place, len >= 3. The window of each output is read from a staging
// buffer that holds the inputs k - H .. k + kBlock + H - 1 (indices clamped to the vector), so that
// no output is taken from outputs already written.
template <int H, class T>
void ownsFilterMedian(T* x, int len) {
  using V = Vec<T>;
  constexpr int kLanes = V::kLanes, kBlock = 4 * kLanes, kMask = 2 * H + 1;
  T staged[kBlock + 2 * H];
  const auto input = [&](int64_t i) { return x[std::clamp<int64_t>(i, 0, len - 1)]; };
  for (int i = 0; i < 2 * H; ++i) staged[i] = input(i - H);
  for (int k = 0; k < len; k += kBlock) {
    const int count = std::min(kBlock, len - k);
    if (int64_t{k} + H + kBlock <= len)
      std::copy(x + k + H, x + k + H + kBlock, staged + 2 * H);
    else
      for (int i = 0; i < kBlock; ++i) staged[2 * H + i] = input(int64_t{k} + H + i);
    T out[kBlock];
    for (int lane = 0; lane < kBlock; lane += kLanes) {
      V window[kMask];
      for (int j = 0; j < kMask; ++j) window[j] = V::load(staged + lane + j);
      medianOf<H>(window).store(out + lane);
    }
    std::copy(out, out + count, x + k);
    std::copy(staged + kBlock, staged + kBlock + 2 * H, staged);
  }
}

// Mask m >= 11 (any m for 32s), in place, len >= 1. W is the window in order, R the same values
// in arrival order with the oldest at r; each step takes the oldest out of W at the first equal
// place, moves the new sample into its place and writes the middle of W. The median of an even m
// is the upper one.
template <class T>
MoxStatus ownsFilterMedianSlide(T* x, int len, int m) {
  // A window wider than 2 len + 1 only adds copies of the border samples to both sides: the same
  // outputs from a block that fits.
  m = static_cast<int>(std::min<int64_t>(m, 2 * int64_t{len} + m % 2));
  const int64_t padded = (int64_t{m} + 7) / 8 * 8;
  Block<T> block(2 * padded);
  if (!block) return moxStatusAllocFailed;
  T* sorted = block.data();
  T* ring = sorted + padded;
  const int h = m / 2;
  int next = 0;
  for (int i = 0; i < m; ++i) {
    ring[i] = i < h ? x[0] : x[std::min(next++, len - 1)];
    sorted[i] = ring[i];
  }
  next = std::min(next, len);
  ownsFilterMedianSort(sorted, m);
  const T last = x[len - 1];
  for (int out = 1, r = 0; out < len - 1; ++out) {
    const T v = next < len ? x[next++] : last;
    const T old = ring[r];
    int j = 0;
    while (j < m - 1 && (before(sorted[j], old) || before(old, sorted[j]))) ++j;
    if (before(v, sorted[j])) {
      for (; j > 0 && before(v, sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
    } else {
      for (; j + 1 < m && before(sorted[j + 1], v); ++j) sorted[j] = sorted[j + 1];
    }
    sorted[j] = v;
    ring[r] = v;
    r = r + 1 == m ? 0 : r + 1;
    x[out] = sorted[h];
  }
  return moxStatusOk;
}

// Even masks are reduced by one with a warning, except where 32s slides an even window.
template <class T>
MoxStatus medianInPlace(T* x, int len, int maskSize) {
  if (const auto error = checkArrays(len, x)) return error;
  if (maskSize < 1) return moxStatusBadLength;
  if (std::is_same_v<T, Mox32s> && maskSize >= 11) return ownsFilterMedianSlide(x, len, maskSize);
  const MoxStatus status = maskSize % 2 ? moxStatusOk : moxStatusWarnEvenMaskReduced;
  const int m = maskSize - 1 + maskSize % 2;
  if (m == 1 || len < 3) return status;
  switch (m) {
    case 3: ownsFilterMedian<1>(x, len); break;
    case 5: ownsFilterMedian<2>(x, len); break;
    case 7: ownsFilterMedian<3>(x, len); break;
    case 9: ownsFilterMedian<4>(x, len); break;
    default:
      if (const auto error = ownsFilterMedianSlide(x, len, m)) return error;
  }
  return status;
}

// A copy, then the in-place filter.
template <class T>
MoxStatus median(const T* src, T* dst, int len, int maskSize) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (maskSize < 1) return moxStatusBadLength;
  if (src != dst) ownsCopy_8u(src, dst, size_t(len) * sizeof(T));
  return medianInPlace(dst, len, maskSize);
}

}  // namespace

MoxStatus MOX_CALL moxsFilterMedian_8u(const Mox8u* src, Mox8u* dst, int len, int maskSize) {
  return median(src, dst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_8u_I(Mox8u* srcDst, int len, int maskSize) {
  return medianInPlace(srcDst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_16s(const Mox16s* src, Mox16s* dst, int len, int maskSize) {
  return median(src, dst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_16s_I(Mox16s* srcDst, int len, int maskSize) {
  return medianInPlace(srcDst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_32s(const Mox32s* src, Mox32s* dst, int len, int maskSize) {
  return median(src, dst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_32s_I(Mox32s* srcDst, int len, int maskSize) {
  return medianInPlace(srcDst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_32f(const Mox32f* src, Mox32f* dst, int len, int maskSize) {
  return median(src, dst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_32f_I(Mox32f* srcDst, int len, int maskSize) {
  return medianInPlace(srcDst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_64f(const Mox64f* src, Mox64f* dst, int len, int maskSize) {
  return median(src, dst, len, maskSize);
}
MoxStatus MOX_CALL moxsFilterMedian_64f_I(Mox64f* srcDst, int len, int maskSize) {
  return medianInPlace(srcDst, len, maskSize);
}
