// The Haar transforms: one level, a low and a high band, each pair of samples on its own.
//
// Integer results are the exact t * 2^-e of the scale-factor rule, with t a sum or difference of
// two samples in lanes twice as wide (64-bit samples in Exact65), so that one template serves all
// types, both directions and every scale factor. The plain forms are scale factor 0.
#include "mox/wavelet.h"

#include <algorithm>
#include <cstring>

#include "frame/checks.h"
#include "kernels/scale.h"
#include "kernels/vec_shuffle.h"

using namespace mox;

namespace {

// Taken as a template argument, so the pair types and the exponent in withPair settle the
// direction at compile time and the loops carry no branch for it.
enum class Direction { Fwd, Inv };

// Elements at any byte address.
template <class T>
MOX_INLINE T loadAt(const T* array, size_t i) {
  T value;
  // A fixed-size memcpy is defined for a misaligned address, where reading array[i] directly would
  // not be.
  std::memcpy(&value, array + i, sizeof value);
  return value;
}

template <class T>
MOX_INLINE void storeAt(T* array, size_t i, T value) {
  std::memcpy(array + i, &value, sizeof value);
}

// Samples as exact values, and their exact sums and differences.
template <class V>
MOX_INLINE auto widened(V x) {
  // Vectors widen lane by lane and scalars by type, so one pair body serves both the block loops
  // and the scalar tails.
  if constexpr (Vector<V>)
    return convert<Wider<LaneOf<V>>>(x);
  else
    return Wider<V>(x);
}
// The high word repeats the sign (0 or -1) and the low word keeps the bits: -1 becomes {-1, 2^64 -
// 1}, which is -2^64 + 2^64 - 1.
MOX_INLINE Exact65 widened(Mox64s x) { return {x >> 63, uint64_t(x)}; }

template <class V>
MOX_INLINE auto exactPlus(V a, V b) {
  return widened(a) + widened(b);
}
MOX_INLINE Exact65 exactPlus(Mox64s a, Mox64s b) { return exactSum(a, b); }

template <class V>
MOX_INLINE auto exactMinus(V a, V b) {
  return widened(a) - widened(b);
}
// The low words subtract modulo 2^64, and the unsigned comparison supplies the borrow for the high
// word. For INT64_MIN - INT64_MAX, low is 1 with no borrow and high is -1, giving the exact -2^64
// + 1, which 64 bits cannot hold.
MOX_INLINE Exact65 exactMinus(Mox64s a, Mox64s b) {
  const uint64_t low = uint64_t(a) - uint64_t(b);
  return {(a >> 63) - (b >> 63) - (uint64_t(a) < uint64_t(b)), low};
}

template <class V>
struct TwoOf {
  V first, second;
};

// Forward: (x0, x1) gives (low, high). Inverse: (low, high) gives (x0, x1). A lone value is the
// last sample of an odd length, forward, or the last low value, inverse.
template <Direction D, class Scale>
struct IntegerPair {
  Scale scale;

  // The high band is the second sample minus the first, and the inverse relies on that sign. At
  // scale factor 0, (4, 10) gives low 14 / 2 = 7 and high 6 / 2 = 3; back, 7 - 3 = 4 and 7 + 3 =
  // 10.
  template <class V>
  MOX_INLINE TwoOf<V> operator()(V a, V b) const {
    if constexpr (D == Direction::Fwd)
      return {V(scale(exactPlus(a, b))), V(scale(exactMinus(b, a)))};
    else
      return {V(scale(exactMinus(a, b))), V(scale(exactPlus(a, b)))};
  }

  template <class T>
  MOX_INLINE T lone(T x) const {
    // The forward exponent already contains the halving, so the sample is doubled to cancel it: 7
    // at scale factor 0 is 14 / 2 = 7. The inverse exponent has no such extra 1, so there the
    // sample is only widened.
    if constexpr (D == Direction::Fwd)
      return scale(exactPlus(x, x));
    else
      return scale(widened(x));
  }
};

// high = (x1 - x0) * 0.5 and low = x0 + high, which cannot overflow where x0 + x1 would.
template <Direction D>
struct FloatPair {
  template <class V>
  MOX_INLINE TwoOf<V> operator()(V a, V b) const {
    if constexpr (D == Direction::Fwd) {
      // The low value is built from the already rounded high, so its last bit can differ from (a +
      // b) * 0.5. For (1, 4), high is 1.5 and low 2.5.
      const V high = (b - a) * LaneOf<V>(0.5);
      return {a + high, high};
    } else {
      return {a - b, a + b};
    }
  }

  // Equals a pair of two equal samples, whose high value is 0 and whose low value is the sample,
  // so neither direction changes it.
  template <class T>
  MOX_INLINE T lone(T x) const {
    return x;
  }
};

template <class T, class Pair>
void forward(const T* src, size_t len, T* low, T* high, Pair pair) {
  constexpr int kStep = registerLanes<T>;
  const size_t pairs = len / 2;
  size_t k = 0;
  // 64-bit integers go through Exact65 one pair at a time, so they skip the blocks; doubles do
  // not.
  if constexpr (sizeof(T) < 8 || isFloat<T>) {
    // k never exceeds pairs, so the unsigned difference cannot wrap. A block reads up to src[2k +
    // 2 * kStep - 1], which stays within the whole pairs and leaves an odd last sample alone.
    for (; pairs - k >= kStep; k += kStep) {
      const auto x = Vec<T, 2 * kStep>::load(src + 2 * k);
      // Even lanes are the first samples of the pairs and odd lanes the second. Both results exist
      // before either store.
      const auto [l, h] = pair(evenLanes(x), oddLanes(x));
      l.store(low + k);
      h.store(high + k);
    }
  }
  for (; k < pairs; ++k) {
    const auto [l, h] = pair(loadAt(src, 2 * k), loadAt(src, 2 * k + 1));
    storeAt(low, k, l);
    storeAt(high, k, h);
  }
  // An odd length gives low one value more than high: for len 5, low gets 3 values, the last from
  // src[4], and high gets 2.
  if (len % 2) storeAt(low, pairs, pair.lone(loadAt(src, len - 1)));
}

// len counts the samples of dst, not of a band. Outputs advance twice as fast as inputs, so dst
// must not overlap low or high: the first pair already writes dst[1] before low[1] is read.
template <class T, class Pair>
void inverse(const T* low, const T* high, T* dst, size_t len, Pair pair) {
  constexpr int kStep = registerLanes<T>;
  const size_t pairs = len / 2;
  size_t k = 0;
  if constexpr (sizeof(T) < 8 || isFloat<T>) {
    for (; pairs - k >= kStep; k += kStep) {
      const auto [x0, x1] = pair(Vec<T, kStep>::load(low + k), Vec<T, kStep>::load(high + k));
      // Puts x0 and x1 back in alternation, undoing the even and odd split of forward.
      interleave(x0, x1).store(dst + 2 * k);
    }
  }
  for (; k < pairs; ++k) {
    const auto [x0, x1] = pair(loadAt(low, k), loadAt(high, k));
    storeAt(dst, 2 * k, x0);
    storeAt(dst, 2 * k + 1, x1);
  }
  // For len 5, pairs is 2, so dst[4] comes from low[2], and high is read only up to high[1].
  if (len % 2) storeAt(dst, len - 1, pair.lone(loadAt(low, pairs)));
}

// Runs pair with the scale of exponent e: scaleFactor + 1 forward, where the exact value is half
// of t, and scaleFactor inverse. The clamp keeps every case and cannot overflow.
template <Direction D, class T, class Work>
MOX_INLINE void withPair(int scaleFactor, Work work) {
  // Floating-point types take no scaling, so scaleFactor has no effect on them.
  if constexpr (isFloat<T>) {
    work(FloatPair<D>{});
  } else {
    constexpr int kBits = bitsOf<T> + 1;
    // The clamp comes before the 1 is added, since INT_MAX + 1 would overflow. For 8-bit samples
    // kBits is 9 and |t| is at most 256: at the forward limits, e = 10 leaves at most 0.25, and e
    // = -8 takes any nonzero t to 256 or more, beyond the type.
    const int e = std::clamp(scaleFactor, -kBits, kBits) + (D == Direction::Fwd);
    // The scale reaches the lambda as a type of its own, so the whole loop is instantiated for it
    // rather than choosing a scale per pair.
    withScale<T, kBits>(e, [&](auto scale) { work(IntegerPair<D, decltype(scale)>{scale}); });
  }
}

template <class T>
MoxStatus haarForward(const T* src, int len, T* low, T* high, int scaleFactor = 0) {
  // The check precedes the cast of len to size_t, which would turn a negative length into a huge
  // count.
  if (const auto error = checkArrays(len, src, low, high)) return error;
  withPair<Direction::Fwd, T>(scaleFactor,
                              [&](auto pair) { forward(src, size_t(len), low, high, pair); });
  return moxStatusOk;
}

template <class T>
MoxStatus haarInverse(const T* low, const T* high, T* dst, int len, int scaleFactor = 0) {
  if (const auto error = checkArrays(len, low, high, dst)) return error;
  withPair<Direction::Inv, T>(scaleFactor,
                              [&](auto pair) { inverse(low, high, dst, size_t(len), pair); });
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsWTHaarFwd_8s(const Mox8s* src, int len, Mox8s* dstLow, Mox8s* dstHigh) {
  return haarForward(src, len, dstLow, dstHigh);
}
MoxStatus MOX_CALL moxsWTHaarFwd_16s(const Mox16s* src, int len, Mox16s* dstLow, Mox16s* dstHigh) {
  return haarForward(src, len, dstLow, dstHigh);
}
MoxStatus MOX_CALL moxsWTHaarFwd_32s(const Mox32s* src, int len, Mox32s* dstLow, Mox32s* dstHigh) {
  return haarForward(src, len, dstLow, dstHigh);
}
MoxStatus MOX_CALL moxsWTHaarFwd_64s(const Mox64s* src, int len, Mox64s* dstLow, Mox64s* dstHigh) {
  return haarForward(src, len, dstLow, dstHigh);
}
MoxStatus MOX_CALL moxsWTHaarFwd_32f(const Mox32f* src, int len, Mox32f* dstLow, Mox32f* dstHigh) {
  return haarForward(src, len, dstLow, dstHigh);
}
MoxStatus MOX_CALL moxsWTHaarFwd_64f(const Mox64f* src, int len, Mox64f* dstLow, Mox64f* dstHigh) {
  return haarForward(src, len, dstLow, dstHigh);
}
// A positive scale factor shrinks the results further: with 1, the pair (4, 12) gives low 16 / 4 =
// 4 and high 8 / 4 = 2.
MoxStatus MOX_CALL moxsWTHaarFwd_8s_Sfs(const Mox8s* src, int len, Mox8s* dstLow, Mox8s* dstHigh,
                                        int scaleFactor) {
  return haarForward(src, len, dstLow, dstHigh, scaleFactor);
}
MoxStatus MOX_CALL moxsWTHaarFwd_16s_Sfs(const Mox16s* src, int len, Mox16s* dstLow,
                                         Mox16s* dstHigh, int scaleFactor) {
  return haarForward(src, len, dstLow, dstHigh, scaleFactor);
}
MoxStatus MOX_CALL moxsWTHaarFwd_32s_Sfs(const Mox32s* src, int len, Mox32s* dstLow,
                                         Mox32s* dstHigh, int scaleFactor) {
  return haarForward(src, len, dstLow, dstHigh, scaleFactor);
}
MoxStatus MOX_CALL moxsWTHaarFwd_64s_Sfs(const Mox64s* src, int len, Mox64s* dstLow,
                                         Mox64s* dstHigh, int scaleFactor) {
  return haarForward(src, len, dstLow, dstHigh, scaleFactor);
}

// srcLow must hold (len + 1) / 2 values and srcHigh len / 2.
MoxStatus MOX_CALL moxsWTHaarInv_8s(const Mox8s* srcLow, const Mox8s* srcHigh, Mox8s* dst,
                                    int len) {
  return haarInverse(srcLow, srcHigh, dst, len);
}
MoxStatus MOX_CALL moxsWTHaarInv_16s(const Mox16s* srcLow, const Mox16s* srcHigh, Mox16s* dst,
                                     int len) {
  return haarInverse(srcLow, srcHigh, dst, len);
}
MoxStatus MOX_CALL moxsWTHaarInv_32s(const Mox32s* srcLow, const Mox32s* srcHigh, Mox32s* dst,
                                     int len) {
  return haarInverse(srcLow, srcHigh, dst, len);
}
MoxStatus MOX_CALL moxsWTHaarInv_64s(const Mox64s* srcLow, const Mox64s* srcHigh, Mox64s* dst,
                                     int len) {
  return haarInverse(srcLow, srcHigh, dst, len);
}
MoxStatus MOX_CALL moxsWTHaarInv_32f(const Mox32f* srcLow, const Mox32f* srcHigh, Mox32f* dst,
                                     int len) {
  return haarInverse(srcLow, srcHigh, dst, len);
}
MoxStatus MOX_CALL moxsWTHaarInv_64f(const Mox64f* srcLow, const Mox64f* srcHigh, Mox64f* dst,
                                     int len) {
  return haarInverse(srcLow, srcHigh, dst, len);
}
// Undoing a scaled forward call takes the negated factor, apart from rounding and range: low 4 and
// high 2, made with factor 1, give (4 - 2) * 2 = 4 and (4 + 2) * 2 = 12 with factor -1.
MoxStatus MOX_CALL moxsWTHaarInv_8s_Sfs(const Mox8s* srcLow, const Mox8s* srcHigh, Mox8s* dst,
                                        int len, int scaleFactor) {
  return haarInverse(srcLow, srcHigh, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsWTHaarInv_16s_Sfs(const Mox16s* srcLow, const Mox16s* srcHigh, Mox16s* dst,
                                         int len, int scaleFactor) {
  return haarInverse(srcLow, srcHigh, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsWTHaarInv_32s_Sfs(const Mox32s* srcLow, const Mox32s* srcHigh, Mox32s* dst,
                                         int len, int scaleFactor) {
  return haarInverse(srcLow, srcHigh, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsWTHaarInv_64s_Sfs(const Mox64s* srcLow, const Mox64s* srcHigh, Mox64s* dst,
                                         int len, int scaleFactor) {
  return haarInverse(srcLow, srcHigh, dst, len, scaleFactor);
}
