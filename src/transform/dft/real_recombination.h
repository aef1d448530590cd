// The even-length real DFT through the complex DFT of half the length m: the forward
// recombination of the half-length spectrum Z into the Perm spectrum X, and the inverse
// preparation of twice the half-length spectrum from X.
//
// With a = Z_k, b = Z_(m-k) and the forward entry (t1, t2) = (cos / 2, 1/2 - sin / 2) of pair k:
// D = a - conj(b), Q = (t2 - i t1) D, X_k = conj(b) + Q and X_(m-k) = conj(a - Q). The inverse
// with the root (t1, t2) = w^k: S = a + conj(b), D = a - conj(b), P = (t2 + i t1) D, Y_k = S + P,
// Y_(m-k) = conj(S - P). The middle element of an even m is the pair formula when 4 divides m
// (the back element's write last) and the conjugate, times 2 inverse, otherwise.
//
// Each formula is written once, on split values: scalars, or vectors that hold the real parts and
// the imaginary parts of a window of pairs. A window is two registers of front elements
// k, k + 1, ... and two of back elements m - k, m - k - 1, ..., its lanes in the order that the
// shuffles within 128-bit halves give (the same order for the table entries); every window reads
// all its elements before it writes any. Double-precision short plans in quads may leave Z split
// instead, its real parts in one array and its imaginary parts in another, where the windows
// read their lanes in natural order.
#pragma once

#include "kernels/complex.h"
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"
#include "transform/butterflies/passes.h"

namespace mox {

namespace real_recombination {

// The forward pair: a = Z_k and b = Z_(m-k) become X_k and X_(m-k).
template <class E>
MOX_INLINE void forwardPair(Complex<E>& a, Complex<E>& b, Complex<E> t) {
  const E dr = a.re - b.re, di = a.im + b.im;
  const E qr = t.im * dr + t.re * di, qi = t.im * di - t.re * dr;
  const Complex<E> front{b.re + qr, qi - b.im};
  b = {a.re - qr, qi - a.im};
  a = front;
}

// The inverse pair: a = X_k and b = X_(m-k) become Y_k and Y_(m-k).
template <class E>
MOX_INLINE void inversePair(Complex<E>& a, Complex<E>& b, Complex<E> t) {
  const E sr = a.re + b.re, si = a.im - b.im, dr = a.re - b.re, di = a.im + b.im;
  const E pr = t.im * dr - t.re * di, pi = t.re * dr + t.im * di;
  a = {sr + pr, si + pi};
  b = {sr - pr, pi - si};
}

// A window's registers: 256 bits, or 128 for single-precision lengths with fewer than eight pairs.
template <class T>
using Wide = Vec<T, 32 / sizeof(T)>;
template <class T>
using Narrow = Vec<T, 16 / sizeof(T)>;
// Pairs in a window: the lanes of one register.
template <class V>
constexpr int kWindowPairs = laneCount<V>;

// A register loaded or stored with its 128-bit halves exchanged, as two 16-byte pieces: the store
// takes no shuffle at all, and the load leaves the shuffle units to the other steps.
template <class V>
MOX_INLINE V loadExchanged(const LaneOf<V>* at) {
  if constexpr (sizeof(V) == 32)
    return butterfly::loadHalves(at + laneCount<V> / 2, at);
  else
    return V::load(at);
}
template <class V>
MOX_INLINE void storeExchanged(LaneOf<V>* at, V v) {
  if constexpr (sizeof(V) == 32)
    butterfly::storeHalves(at + laneCount<V> / 2, at, v);
  else
    v.store(at);
}

namespace detail {

// Single precision, within each 128-bit half (two complex elements of each operand): the real
// parts (Odd 0) or imaginary parts (Odd 1) of a1 a0 b1 b0, from the halves-exchanged back
// registers; and the other way, the complex elements of lanes 1 and 0 (First 0) or 3 and 2
// (First 2) of the split values.
template <int Odd>
constexpr int backParts(int i, int n) {
  return (i % 4 < 2 ? 0 : n) + i / 4 * 4 + (i % 2 == 0 ? 2 : 0) + Odd;
}
template <int First>
constexpr int backElements(int i, int n) {
  return (i % 2 == 0 ? 0 : n) + i / 4 * 4 + First + (i % 4 < 2 ? 1 : 0);
}

}  // namespace detail

// The split values of the window's front elements from `at`, and back.
template <class V>
MOX_INLINE Complex<V> loadFront(const LaneOf<V>* at) {
  const V a0 = V::load(at), a1 = V::load(at + laneCount<V>);
  if constexpr (sizeof(LaneOf<V>) == 4)
    return {unzipEven(a0, a1), unzipOdd(a0, a1)};
  else
    return {zipLow(a0, a1), zipHigh(a0, a1)};
}
template <class V>
MOX_INLINE void storeFront(LaneOf<V>* at, Complex<V> z) {
  zipLow(z.re, z.im).store(at);
  zipHigh(z.re, z.im).store(at + laneCount<V>);
}

// The split values of the window's back elements, which start at `at` (the last one first), and
// back.
template <class V>
MOX_INLINE Complex<V> loadBack(const LaneOf<V>* at) {
  const V c0 = loadExchanged<V>(at), c1 = loadExchanged<V>(at + laneCount<V>);
  if constexpr (sizeof(LaneOf<V>) == 4)
    return {shuffleBy<detail::backParts<0>>(c1, c0), shuffleBy<detail::backParts<1>>(c1, c0)};
  else
    return {zipLow(c1, c0), zipHigh(c1, c0)};
}
template <class V>
MOX_INLINE void storeBack(LaneOf<V>* at, Complex<V> z) {
  if constexpr (sizeof(LaneOf<V>) == 4) {
    storeExchanged(at, shuffleBy<detail::backElements<2>>(z.re, z.im));
    storeExchanged(at + laneCount<V>, shuffleBy<detail::backElements<0>>(z.re, z.im));
  } else {
    storeExchanged(at, zipHigh(z.re, z.im));
    storeExchanged(at + laneCount<V>, zipLow(z.re, z.im));
  }
}

// Entry e of a recombination table, which holds its entries in order as pairs (t1, t2), as the
// complex elements lie.
template <class T>
MOX_INLINE Complex<T> entry(const T* table, int e) {
  return {table[2 * e], table[2 * e + 1]};
}
template <class T>
MOX_INLINE void setEntry(T* table, int64_t e, T t1, T t2) {
  table[2 * e] = t1, table[2 * e + 1] = t2;
}

// The entries e, e + 1, ... of a window, in its lanes' order: from any e, as front elements.
template <class V>
MOX_INLINE Complex<V> loadEntries(const LaneOf<V>* table, int e) {
  return loadFront<V>(table + 2 * e);
}

// Calls window(k) for windows of pairs k .. k + kWindowPairs<V> - 1 that together cover the pairs
// 1 .. (m - 1) / 2, at least one window's worth: whole windows from pair 1, and when they leave
// pairs over, one more that ends at the last pair. window(k) reads its elements and returns the
// store of its results; the last window reads first and stores last, so that the pairs it shares
// with the one before it get the same values from the same inputs.
template <class V, class Window>
MOX_INLINE void coverPairs(int m, Window window) {
  constexpr int kPairs = kWindowPairs<V>;
  const int pairs = (m - 1) / 2, whole = pairs / kPairs * kPairs;
  if (whole == pairs) {
    for (int k = 1; k <= whole; k += kPairs) window(k)();
    return;
  }
  const auto last = window(pairs - kPairs + 1);
  for (int k = 1; k <= whole; k += kPairs) window(k)();
  last();
}

// Calls pairs.template operator()<V>() with the widest registers V whose window the pairs of m
// fill, or returns false when they fill none.
template <class T, class Pairs>
MOX_INLINE bool withWindows(int m, Pairs pairs) {
  const int count = (m - 1) / 2;
  if (count >= kWindowPairs<Wide<T>>) {
    pairs.template operator()<Wide<T>>();
    return true;
  }
  if constexpr (sizeof(T) == 4)
    if (count >= kWindowPairs<Narrow<T>>) {
      pairs.template operator()<Narrow<T>>();
      return true;
    }
  return false;
}

// Where the forward recombination reads the half-length spectrum Z. Each gives scalar element k,
// the split values of a window of front elements from pair k and of its back elements, and the
// window's table entries and stores to the Perm spectrum, in the lane order that its loads give.
//
// InPlace: Z as complex elements in the Perm array itself, lanes in shuffle order.
template <class T>
struct InPlace {
  T* data;
  int m;
  MOX_INLINE Complex<T> value(int k) const { return reinterpret_cast<const Complex<T>*>(data)[k]; }
  template <class V>
  MOX_INLINE T* backAt(int k) const {
    return data + 2 * (m - k - (kWindowPairs<V> - 1));
  }
  template <class V>
  MOX_INLINE Complex<V> front(int k) const {
    return loadFront<V>(data + 2 * k);
  }
  template <class V>
  MOX_INLINE Complex<V> back(int k) const {
    return loadBack<V>(backAt<V>(k));
  }
  template <class V>
  MOX_INLINE static Complex<V> entries(const T* table, int e) {
    return loadEntries<V>(table, e);
  }
  template <class V>
  MOX_INLINE void store(T*, int k, Complex<V> a, Complex<V> b) const {
    storeFront(data + 2 * k, a);
    storeBack(backAt<V>(k), b);
  }
};

// Split: double precision, the real parts of Z in one array and the imaginary parts in another,
// as a short plan in quads leaves them; lanes in natural order, so that the front elements take
// one shuffle of pairs a register, the back ones and the table entries one shuffle a register,
// and the results go out as halves.
template <class T>
struct Split {
  static_assert(sizeof(T) == 8);
  const T* re;
  const T* im;
  int m;
  MOX_INLINE Complex<T> value(int k) const { return {re[k], im[k]}; }
  // Elements k .. k + 3 of a window, which starts at an odd k (these plans' m is 2 mod 4): from
  // the pairs (k - 1, k) .. (k + 3, k + 4), each within one of stage 0's 32-byte stores, which
  // start at even elements and so forward them all, where a 32-byte load from k spans two stores
  // and waits until they reach the cache.
  template <class V>
  MOX_INLINE static V oddWindow(const T* at) {
    return shuffle<1, 4, 3, 6>(V(butterfly::loadHalves(at - 1, at + 1)),
                               V(butterfly::loadHalves(at + 1, at + 3)));
  }
  template <class V>
  MOX_INLINE Complex<V> front(int k) const {
    return {oddWindow<V>(re + k), oddWindow<V>(im + k)};
  }
  // Elements m - k, m - k - 1, ...: the halves (m - k - 1, m - k) and (m - k - 3, m - k - 2),
  // each swapped.
  template <class V>
  MOX_INLINE Complex<V> back(int k) const {
    const int at = m - k - 1;
    return {swapPairs(V(butterfly::loadHalves(re + at, re + at - 2))),
            swapPairs(V(butterfly::loadHalves(im + at, im + at - 2)))};
  }
  // Entries (e, e + 2) and (e + 1, e + 3) as pairs, zipped.
  template <class V>
  MOX_INLINE static Complex<V> entries(const T* table, int e) {
    const V a = butterfly::loadHalves(table + 2 * e, table + 2 * e + 4),
            b = butterfly::loadHalves(table + 2 * e + 2, table + 2 * e + 6);
    return {zipLow(a, b), zipHigh(a, b)};
  }
  // Zipped, lanes 0 and 2 give elements k and k + 2, lanes 1 and 3 elements k + 1 and k + 3 (the
  // back ones counting down).
  template <class V>
  MOX_INLINE void store(T* data, int k, Complex<V> a, Complex<V> b) const {
    const int back = m - k;
    butterfly::storeHalves(data + 2 * k, data + 2 * k + 4, zipLow(a.re, a.im));
    butterfly::storeHalves(data + 2 * k + 2, data + 2 * k + 6, zipHigh(a.re, a.im));
    butterfly::storeHalves(data + 2 * back, data + 2 * back - 4, zipLow(b.re, b.im));
    butterfly::storeHalves(data + 2 * back - 2, data + 2 * back - 6, zipHigh(b.re, b.im));
  }
};

// data: the Perm spectrum of 2m values out, from the m complex values Z that `half` reads.
template <class T, class Half>
MOX_INLINE void realRecombineForwardFrom(Half half, T* data, int m, const T* table) {
  auto* z = reinterpret_cast<Complex<T>*>(data);
  const Complex<T> zero = half.value(0);
  data[0] = zero.re + zero.im;
  data[1] = zero.re - zero.im;
  const bool vectors = withWindows<T>(m, [&]<class V>() MOX_INLINE_LAMBDA {
    coverPairs<V>(m, [&](int k) MOX_INLINE_LAMBDA {
      Complex<V> a = half.template front<V>(k), b = half.template back<V>(k);
      forwardPair(a, b, Half::template entries<V>(table, k - 1));
      return [=]() MOX_INLINE_LAMBDA { half.store(data, k, a, b); };
    });
  });
  if (!vectors)
    for (int k = 1; 2 * k < m; ++k) {
      Complex<T> a = half.value(k), b = half.value(m - k);
      forwardPair(a, b, entry(table, k - 1));
      z[k] = a, z[m - k] = b;
    }
  if (m % 2 == 0) {
    const int k = m / 2;
    const Complex<T> middle = half.value(k);
    if (m % 4 != 0) {
      z[k] = {middle.re, -middle.im};
    } else {
      Complex<T> a = middle, b = middle;
      forwardPair(a, b, entry(table, k - 1));
      z[k] = b;
    }
  }
}

}  // namespace real_recombination

// Entry e of a recombination table.
template <class T>
MOX_INLINE Complex<T> realTableEntry(const T* table, int e) {
  return real_recombination::entry(table, e);
}

// data: the m complex values Z in, the Perm spectrum of 2m values out.
template <class T>
void realRecombineForward(T* data, int m, const T* table) {
  real_recombination::realRecombineForwardFrom(real_recombination::InPlace<T>{data, m}, data, m,
                                               table);
}

// dst = the m complex values Y from the Perm spectrum at src; dst may be src.
template <class T>
void realPrepareInverse(const T* src, T* dst, int m, const T* table) {
  using namespace real_recombination;
  const auto* x = reinterpret_cast<const Complex<T>*>(src);
  auto* y = reinterpret_cast<Complex<T>*>(dst);
  const T r0 = src[0], rm = src[1];
  dst[0] = r0 + rm;
  dst[1] = r0 - rm;
  const bool vectors = withWindows<T>(m, [&]<class V>() MOX_INLINE_LAMBDA {
    coverPairs<V>(m, [&](int k) MOX_INLINE_LAMBDA {
      const int front = 2 * k, back = 2 * (m - k - (kWindowPairs<V> - 1));
      Complex<V> a = loadFront<V>(src + front), b = loadBack<V>(src + back);
      inversePair(a, b, loadEntries<V>(table, k - 1));
      return [=]() MOX_INLINE_LAMBDA {
        storeFront(dst + front, a);
        storeBack(dst + back, b);
      };
    });
  });
  if (!vectors)
    for (int k = 1; 2 * k < m; ++k) {
      Complex<T> a = x[k], b = x[m - k];
      inversePair(a, b, entry(table, k - 1));
      y[k] = a, y[m - k] = b;
    }
  if (m % 2 == 0) {
    const int k = m / 2;
    const Complex<T> a = x[k];
    if (m % 4 != 0) {
      y[k] = {T(2) * a.re, T(-2) * a.im};
    } else {
      Complex<T> front = a, back = a;
      inversePair(front, back, entry(table, k - 1));
      y[k] = back;
    }
  }
}

}  // namespace mox
