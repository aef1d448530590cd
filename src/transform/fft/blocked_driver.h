// The cache-blocked driver for the largest orders: the same decimation in time as the radix
// driver, ordered so that each piece of work fits in cache.
//
// 1. The bit reversal moves tiles of 2^s x 2^s values to their partner tiles through copies in
//    the work buffer, and stores past the caches where it can.
// 2. The transform of order n is 2^a rows of 2^m points, m = n - a: each row is transformed in
//    place as by the radix driver, its first pass reading groups in bit-reversed order, and then
//    scaled; above the radix driver's limit a row is blocked once more, and its own rows are
//    scaled.
// 3. The a/2 radix-4 levels that join the rows run on groups of C columns gathered into the work
//    buffer, and the last of them, which derives the second half of its factors from the first,
//    stores in the caller's layout.
// Only a direct caller passes the radix driver's orders: the whole array is then bit-reversed by
// the block table and transformed as one row.
#pragma once

#include <immintrin.h>
#include <bit>
#include <cstdint>
#include <utility>

#include "frame/core.h"
#include "mox/fft.h"
#include "transform/fft/bit_reverse.h"
#include "transform/fft/float_record.h"
#include "transform/fft/radix_driver.h"

namespace mox {

// The first pass of a row whose input is already in bit-reversed order: G groups of P values at a
// time are turned so that the first transforms run lane by lane, on the inputs in natural order.
// Each piece is read from `source` and written to `work` at the same places; the two may name the
// same memory.
template <class T, class Source, class Work>
int rowFirstPass(Source source, Work work, int order, const T* twiddles) {
  constexpr int kG = kOctet<T>;
  const size_t n = size_t{1} << order;
  auto pass = [&]<int P>(std::integral_constant<int, P>) {
    constexpr int kPointBits = std::countr_zero(unsigned{P});
    for (size_t b0 = 0; b0 < n; b0 += P * kG) {
      Octet<T> held[P], x[P], y[P];
#pragma GCC unroll 16
      for (int i = 0; i < kG; ++i)
#pragma GCC unroll 16
        for (int half = 0; half < P / kG; ++half)
          held[half * kG + i] = source.load(b0 + i * P + half * kG);
      transposeBlocks<T, P>(held);
      // Position p of a group holds input rev(p).
#pragma GCC unroll 16
      for (int p = 0; p < P; ++p) x[p] = held[reversedBits(p, kPointBits)];
      firstTransforms<OctetOps<T>, P, OddDifferences::Reflected>(x, y, twiddles);
      transposeBlocks<T, P>(y);
#pragma GCC unroll 16
      for (int i = 0; i < kG; ++i)
#pragma GCC unroll 16
        for (int half = 0; half < P / kG; ++half)
          work.store(b0 + i * P + half * kG, y[half * kG + i]);
    }
    return kPointBits;
  };
  if (order % 2) return pass(std::integral_constant<int, 8>());
  return pass(std::integral_constant<int, firstPassPoints<T>(0)>());
}

// The transform of 2^order bit-reversed values: read from `source`, worked in `work` (which may
// be the same memory in another layout) and stored last through `out`, times the factor unless
// it is null. `twiddles` is the radix twiddle table of the order in natural lanes, as split records
// and the rows of blocked ones hold it.
template <class T, class Source, class Work, class Out>
void bitReversedTransform(Source source, Work work, Out out, int order, const T* twiddles,
                          const T* factor) {
  const int done = rowFirstPass<T>(source, work, order, twiddles);
  if (factor)
    radixLevels<T>(work, ScaledStore<T, Out>{out, *factor}, order, done, twiddles,
                   firstTableLevel(order));
  else
    radixLevels<T>(work, out, order, done, twiddles, firstTableLevel(order));
}

// Octets whose parts are exchanged back in the inverse direction, as a result to hand on.
template <Direction D, class T>
struct OrientedOctets {
  OctetArray<T> octets;

  MOX_INLINE void store(size_t i, Octet<T> z) const { octets.store(i, oriented<D>(z)); }
};

// The row transform of the blocked driver on n interleaved values in bit-reversed order, in
// place: worked in src, or in buf when src is not on a 32-byte boundary. With toInterleaved = 1
// the spectrum is stored as interleaved values, else as octets. Nothing is scaled.
template <Direction D, class T>
void ownsFFTBlockRow(ComplexOf<T>* src, int n, const T* twiddles, ComplexOf<T>* buf,
                     int toInterleaved) {
  const int order = std::countr_zero(static_cast<unsigned>(n));
  T* parts = partsOf(src);
  const OctetArray<T> work{reinterpret_cast<uintptr_t>(src) % 32 == 0 ? parts : partsOf(buf)};
  const InterleavedArray<D, const T*> source{parts};
  if (toInterleaved == 1)
    bitReversedTransform<T>(source, work, InterleavedArray<D, T*>{parts}, order, twiddles, nullptr);
  else
    bitReversedTransform<T>(source, work, OrientedOctets<D, T>{{parts}}, order, twiddles, nullptr);
}

// The row transform on split arrays, in place in them.
template <Direction D, class T>
void ownsFFTBlockRow(T* srcRe, T* srcIm, int n, const T* twiddles) {
  if constexpr (D == Direction::Inv) std::swap(srcRe, srcIm);
  const SplitArrays<T*> row{srcRe, srcIm};
  bitReversedTransform<T>(row, row, row, std::countr_zero(static_cast<unsigned>(n)), twiddles,
                          nullptr);
}

// Copies Count values, a whole number of vectors, with loads that may all be in flight at once:
// a string copy of one tile row waits for each of its lines in turn.
template <class T, size_t Count>
MOX_INLINE void copyValues(T* to, const T* from) {
  constexpr size_t kG = kOctet<T>;
  static_assert(Count % kG == 0);
#pragma GCC unroll 32
  for (size_t i = 0; i < Count; i += kG) Lanes<T>::load(from + i).store(to + i);
}

// Fetches the lines of `count` values from i of a destination that its stores will fill: the
// moves of arrays beyond kStreamedBytes that take their stores through the caches wait for those
// lines most. Streamed stores need no lines.
template <class T>
MOX_INLINE void fetchForStores(OctetArray<T> a, size_t i, size_t count) {
  for (size_t v = 0; v < 2 * count; v += 64 / sizeof(T))
    _mm_prefetch(a.parts + 2 * i + v, _MM_HINT_T0);
}
template <class T>
MOX_INLINE void fetchForStores(SplitArrays<T*> a, size_t i, size_t count) {
  for (size_t v = 0; v < count; v += 64 / sizeof(T)) {
    _mm_prefetch(a.re + i + v, _MM_HINT_T0);
    _mm_prefetch(a.im + i + v, _MM_HINT_T0);
  }
}
template <class Streamed>
MOX_INLINE void fetchForStores(Streamed, size_t, size_t) {}

// Moves tile `mid` of the source (value (hi, lo) at sourceIndex(hi, lo)) to its bit-reversed
// places in `dst`: value (hi, lo) goes to rev(lo) 2^(n - s) + rev(mid) 2^s + rev(hi).
template <class T, class Source, class IndexOf, class Dst>
void moveTile(Source source, IndexOf sourceIndex, Dst dst, int order, size_t mid, bool fetchAhead) {
  constexpr int kG = kOctet<T>;
  constexpr int kBits = FFTPrecision<T>::kTileBits;
  constexpr size_t kSide = size_t{1} << kBits;
  const int midBits = order - 2 * kBits;
  const size_t target = reversedBits(mid, midBits) << kBits;
  // Each group of G destination rows is written from start to end before the next, so that
  // every line is completed by consecutive stores. The rows lie far apart, where the hardware
  // fetches nothing ahead: with fetchAhead the lines of the next group are fetched while this one
  // is written.
  for (size_t a0 = 0; a0 < kSide; a0 += kG) {
    if (fetchAhead && a0 + kG < kSide)
      for (int l = 0; l < kG; ++l)
        fetchForStores(dst, (reversedBits(a0 + kG + l, kBits) << (order - kBits)) + target, kSide);
    for (size_t b0 = 0; b0 < kSide; b0 += kG) {
      Lanes<T> re[kG], im[kG];
      for (int i = 0; i < kG; ++i) {
        const Octet<T> row = source.load(sourceIndex(reversedBits(b0 + i, kBits), a0));
        re[i] = row.re, im[i] = row.im;
      }
      transposeSquare(re);
      transposeSquare(im);
      for (int l = 0; l < kG; ++l)
        dst.store((reversedBits(a0 + l, kBits) << (order - kBits)) + target + b0,
                  Octet<T>{re[l], im[l]});
    }
  }
}

// Lanes stored past the caches, at a 32-byte boundary. The bit reversal writes every line of
// the destination whole, and none of them is read again before the whole array has been written.
template <class T>
MOX_INLINE void streamLanes(T* to, Lanes<T> v) {
  if constexpr (sizeof(T) == 4)
    _mm256_stream_ps(to, v);
  else
    _mm256_stream_pd(to, v);
}
template <class T>
struct StreamedOctets {
  T* parts;

  MOX_INLINE void store(size_t i, Octet<T> z) const {
    streamLanes(parts + 2 * i, z.re);
    streamLanes(parts + 2 * i + kOctet<T>, z.im);
  }
};
template <class T>
struct StreamedSplit {
  T *re, *im;

  MOX_INLINE void store(size_t i, Octet<T> z) const {
    streamLanes(re + i, z.re);
    streamLanes(im + i, z.im);
  }
};
template <class T>
StreamedOctets<T> streamed(OctetArray<T> a) {
  return {a.parts};
}
template <class T>
StreamedSplit<T> streamed(SplitArrays<T*> a) {
  return {a.re, a.im};
}
template <class T>
bool streamable(OctetArray<T> a) {
  return reinterpret_cast<uintptr_t>(a.parts) % 64 == 0;
}
template <class T>
bool streamable(SplitArrays<T*> a) {
  return (reinterpret_cast<uintptr_t>(a.re) | reinterpret_cast<uintptr_t>(a.im)) % 64 == 0;
}

// Arrays beyond this size and beyond the largest cache are bit-reversed past the caches; smaller
// ones may stay in the last level of cache for the rows that read them next, which streamed
// stores would send back to memory.
constexpr size_t kStreamedBytes = size_t{4} << 20;

// Whether a destination of `bytes` takes streamed stores: also where the system does not tell the
// size of its caches, as before it was asked.
inline bool streamedBitReversal(size_t bytes) {
  if (bytes <= kStreamedBytes) return false;
  int cacheBytes = 0;
  return moxGetMaxCacheSizeB(&cacheBytes) != moxStatusOk || cacheBytes <= 0 ||
         bytes > static_cast<size_t>(cacheBytes);
}

// The bit reversal of 2^order values into `dst`. `copyTile(mid, at)` copies tile mid of the
// source to the work buffer, where `fromCopy(at)` reads it back: its rows lie 2^(order - s)
// values apart, in the same sets of the cache, and are read whole in the copy, which leaves the
// reversal itself within the first-level cache. In place, a tile and its partner are both copied
// before either is written.
template <class T, class Dst, class CopyTile, class FromCopy>
void blockedBitReverse(Dst dst, int order, CopyTile copyTile, FromCopy fromCopy) {
  constexpr int kBits = FFTPrecision<T>::kTileBits;
  constexpr size_t kTile = size_t{1} << 2 * kBits;
  const int midBits = order - 2 * kBits;
  auto inCopy = [](size_t hi, size_t lo) { return (hi << kBits) + lo; };
  const size_t bytes = size_t{2} * sizeof(T) << order;
  const bool fetchAhead = bytes > kStreamedBytes;
  auto reverse = [&](auto to) {
    for (size_t mid = 0; mid < size_t{1} << midBits; ++mid) {
      const size_t partner = reversedBits(mid, midBits);
      if (partner < mid) continue;
      copyTile(mid, 0);
      if (partner != mid) copyTile(partner, kTile);
      moveTile<T>(fromCopy(0), inCopy, to, order, mid, fetchAhead);
      if (partner != mid) moveTile<T>(fromCopy(kTile), inCopy, to, order, partner, fetchAhead);
    }
  };
  if (streamedBitReversal(bytes) && streamable(dst)) {
    reverse(streamed(dst));
    _mm_sfence();
  } else {
    reverse(dst);
  }
}

// The butterfly of the last column pass from the factors W of the input at offset 2 and A of the
// inputs at offsets 1 and 3: W A takes the place of the third power.
template <class T>
MOX_INLINE void compressedButterfly(const Octet<T>* x, Octet<T> a, Octet<T> w, Octet<T>* y) {
  const Octet<T> e = x[3] * a, f = x[1] * a;
  const Octet<T> p = (x[2] + e) * w, d = (x[2] - e) * w;
  const Octet<T> s = x[0] + f, t = x[0] - f;
  y[0] = s + p, y[2] = s - p, y[1] = t + timesMinusI(d), y[3] = t - timesMinusI(d);
}

// The radix-4 passes that join 2^a rows of 2^m points into one transform, on groups of C columns
// gathered into `tile`. Each group reads its own factors from `factors`: for a pass over several
// groups of rows w, w^2 and w^3 of every position, for the last pass w and w^2 of its first half,
// from which the second half takes w (1 - i) sqrt(1/2) and -i w^2. The last pass stores through
// `out`.
template <class T, class Work, class Out>
void blockedColumns(Work work, Out out, int order, const T* factors, T* tile) {
  constexpr int kG = kOctet<T>;
  constexpr size_t kC = kColumnGroup<T>;
  constexpr T h = SixteenthRoots<T>::kCos2;
  const int a = columnOrder<T>(order), m = order - a;
  const size_t rows = size_t{1} << a, rowLength = size_t{1} << m;
  const OctetArray<T> gathered{tile};
  auto factor = [](const T* at) MOX_INLINE_LAMBDA {
    return Octet<T>{Lanes<T>::load(at), Lanes<T>::load(at + kG)};
  };
  const T* f = factors;
  for (size_t j = 0; j < rowLength; j += kC) {
    for (size_t t = 0; t < rows; ++t)
      for (size_t c = 0; c < kC; c += kG)
        gathered.store(t * kC + c, work.load(t * rowLength + j + c));
    for (size_t quarter = 1; quarter < rows; quarter *= 4) {
      const size_t span = quarter * kC;
      if (quarter * 4 < rows) {
        for (size_t g = 0; g < rows * kC; g += 4 * span) {
          for (size_t k = 0; k < span; k += kG) {
            const T* w = f + 6 * k;
            const size_t at = g + k;
            const Octet<T> terms[] = {gathered.load(at), gathered.load(at + 2 * span) * factor(w),
                                      gathered.load(at + span) * factor(w + 2 * kG),
                                      gathered.load(at + 3 * span) * factor(w + 4 * kG)};
            Octet<T> x[4];
            fourPoint(terms, 1, x, Unscaled<Lanes<T>>());
#pragma GCC unroll 4
            for (int r = 0; r < 4; ++r) gathered.store(at + r * span, x[r]);
          }
        }
        f += 6 * span;
        continue;
      }
      auto butterfly = [&](size_t k, Octet<T> w2, Octet<T> w1) MOX_INLINE_LAMBDA {
        Octet<T> x[4], y[4];
#pragma GCC unroll 4
        for (int r = 0; r < 4; ++r) x[r] = gathered.load(k + r * span);
        compressedButterfly(x, w2, w1, y);
#pragma GCC unroll 4
        for (int r = 0; r < 4; ++r) {
          const size_t row = k / kC + r * quarter;
          out.store(row * rowLength + j + k % kC, y[r]);
        }
      };
      for (size_t k = 0; k < span / 2; k += kG) {
        const Octet<T> w1 = factor(f + 4 * k), w2 = factor(f + 4 * k + 2 * kG);
        butterfly(k, w2, w1);
        butterfly(k + span / 2, Octet<T>{w2.im, -w2.re},
                  Octet<T>{(w1.re + w1.im) * Lanes<T>(h), (w1.im - w1.re) * Lanes<T>(h)});
      }
      f += 2 * span;
    }
  }
}

// The transform of 2^order bit-reversed values in place in `work`, stored last through `out`.
// Each row of the deepest level is scaled by the factor after its transform, where not null.
template <class T, class Work, class Out>
void blockedLevels(const FloatFFTRecord<T>& record, Work work, Out out, int order, int level,
                   const T* factor, T* tile) {
  const int a = columnOrder<T>(order), m = order - a;
  const size_t rowLength = size_t{1} << m;
  for (size_t r = 0; r < size_t{1} << a; ++r) {
    const Work row = work.shifted(r * rowLength);
    if (m > FFTPrecision<T>::kRadixLimit)
      blockedLevels<T>(record, row, row, m, level + 1, factor, tile);
    else
      bitReversedTransform<T>(row, row, row, m, record.twiddles.get(), factor);
  }
  blockedColumns<T>(work, out, order, record.levelTwiddles[level].get(), tile);
}

// The blocked driver on interleaved arrays.
template <Direction D, class T>
void ownsFFTBlocked_C(const FloatFFTRecord<T>& record, const ComplexOf<T>* src, ComplexOf<T>* dst,
                      int order, Mox8u* workBuffer, const T* factor) {
  if (order <= FFTPrecision<T>::kRadixLimit) {
    // Below the tile threshold the whole array is bit-reversed at once, with the block table.
    const size_t n = size_t{1} << order;
    if (src == dst)
      bitReverseByTable(dst, n, record.bitReverse.get());
    else
      bitReverseByTable(src, dst, n, record.bitReverse.get());
    bitReversedTransform<T>(InterleavedArray<D, const T*>{partsOf(dst)},
                            OctetArray<T>{partsOf(dst)}, InterleavedArray<D, T*>{partsOf(dst)},
                            order, record.twiddles.get(), factor);
    return;
  }
  constexpr size_t kSide = size_t{1} << FFTPrecision<T>::kTileBits;
  T* work = reinterpret_cast<T*>(workBuffer);
  const T* in = partsOf(src);
  auto copyTile = [&](size_t mid, size_t at) {
    for (size_t hi = 0; hi < kSide; ++hi)
      copyValues<T, 2 * kSide>(
          work + 2 * (at + hi * kSide),
          in + 2 * ((hi << (order - FFTPrecision<T>::kTileBits)) + mid * kSide));
  };
  auto fromCopy = [&](size_t at) { return InterleavedArray<D, const T*>{work + 2 * at}; };
  const OctetArray<T> octets{partsOf(dst)};
  blockedBitReverse<T>(octets, order, copyTile, fromCopy);
  blockedLevels<T>(record, octets, InterleavedArray<D, T*>{partsOf(dst)}, order, 0, factor, work);
}

// The blocked driver on split arrays.
template <Direction D, class T>
void ownsFFTBlocked_C(const FloatFFTRecord<T>& record, const T* srcRe, const T* srcIm, T* dstRe,
                      T* dstIm, int order, Mox8u* workBuffer, const T* factor) {
  if constexpr (D == Direction::Inv) {
    std::swap(srcRe, srcIm);
    std::swap(dstRe, dstIm);
  }
  const SplitArrays<T*> destination{dstRe, dstIm};
  if (order <= FFTPrecision<T>::kRadixLimit) {
    // Below the tile threshold each array is bit-reversed at once, with the block table.
    const size_t n = size_t{1} << order;
    for (auto [from, to] : {std::pair{srcRe, dstRe}, std::pair{srcIm, dstIm}}) {
      if (from == to)
        bitReverseByTable(to, n, record.bitReverse.get());
      else
        bitReverseByTable(from, to, n, record.bitReverse.get());
    }
    bitReversedTransform<T>(destination, destination, destination, order, record.twiddles.get(),
                            factor);
    return;
  }
  constexpr int kBits = FFTPrecision<T>::kTileBits;
  constexpr size_t kSide = size_t{1} << kBits, kTile = kSide * kSide;
  T* work = reinterpret_cast<T*>(workBuffer);
  // Two tiles of real parts, then two of imaginary parts.
  auto copyTile = [&](size_t mid, size_t at) {
    for (size_t hi = 0; hi < kSide; ++hi) {
      const size_t from = (hi << (order - kBits)) + mid * kSide;
      copyValues<T, kSide>(work + at + hi * kSide, srcRe + from);
      copyValues<T, kSide>(work + 2 * kTile + at + hi * kSide, srcIm + from);
    }
  };
  auto fromCopy = [&](size_t at) {
    return SplitArrays<const T*>{work + at, work + 2 * kTile + at};
  };
  blockedBitReverse<T>(destination, order, copyTile, fromCopy);
  blockedLevels<T>(record, destination, destination, order, 0, factor, work);
}

// The radix-2 levels that join the n/L bit-reversed sub-spectra of L points in re, im into one
// spectrum of n points, unscaled. tw holds the n/4 pairs (cos, -sin) of 2 pi p / n. A level of
// half-length h takes its positions j < h/2 in groups of run/2, each group over every block, so
// that the group's factors, n/2h pairs apart, stay in cache; j + h/2 uses the same factors times
// -i. The inverse is the forward combination on exchanged parts.
template <Direction D, class T>
void ownsFFTRadix2Combine(T* re, T* im, int n, int length, const T* tw, int run) {
  using V = Lanes<T>;
  constexpr int kG = kOctet<T>;
  if constexpr (D == Direction::Inv) std::swap(re, im);
  const size_t points = static_cast<size_t>(n), group = static_cast<size_t>(run) / 2;
  // The butterflies of positions j .. j + width - 1 and their partners j + h/2, for U = T or V.
  auto butterflies = [&]<class U>(size_t o, size_t h, size_t j, Complex<U> w) {
    const size_t second = j + h / 2;
    auto at = [&](size_t i) { return Complex<U>{load<U>(re + i), load<U>(im + i)}; };
    auto put = [&](size_t i, Complex<U> z) {
      store(re + i, z.re);
      store(im + i, z.im);
    };
    const Complex<U> b1 = at(o + h + j), b2 = at(o + h + second);
    const Complex<U> t1 = b1 * w;
    const Complex<U> t2 = {b2.re * w.im + b2.im * w.re, b2.im * w.im - b2.re * w.re};
    const Complex<U> a1 = at(o + j), a2 = at(o + second);
    put(o + j, a1 + t1);
    put(o + h + j, a1 - t1);
    put(o + second, a2 + t2);
    put(o + h + second, a2 - t2);
  };
  for (size_t h = static_cast<size_t>(length); h < points; h *= 2) {
    const size_t stride = points / (2 * h);
    auto factor = [&](size_t j) { return Complex<T>{tw[2 * j * stride], tw[2 * j * stride + 1]}; };
    for (size_t g = 0; g < h / 2; g += group) {
      for (size_t o = 0; o < points; o += 2 * h) {
        size_t j = g;
        if (group >= kG) {
          for (; j < g + group; j += kG) {
            alignas(32) T wRe[kG], wIm[kG];
            for (int e = 0; e < kG; ++e) wRe[e] = factor(j + e).re, wIm[e] = factor(j + e).im;
            butterflies(o, h, j, Complex<V>{V::load(wRe), V::load(wIm)});
          }
        }
        for (; j < g + group; ++j) butterflies(o, h, j, factor(j));
      }
    }
  }
}

// The split inverse blocked driver under its own name: a state's order, source and destination
// arrays, and a work buffer of the state's size, aligned. Scales when the state's flag asks.
void ownsFFTBlocked_Inv_CToC_32f(const MoxsFFTState_C_32f* state, const Mox32f* srcRe,
                                 const Mox32f* srcIm, Mox32f* dstRe, Mox32f* dstIm, int order,
                                 Mox8u* work);
void ownsFFTBlocked_Inv_CToC_64f(const MoxsFFTState_C_64f* state, const Mox64f* srcRe,
                                 const Mox64f* srcIm, Mox64f* dstRe, Mox64f* dstIm, int order,
                                 Mox8u* work);
void ownsFFTRadix2Combine_Inv_32f(Mox32f* re, Mox32f* im, int n, int length, const Mox32f* tw,
                                  int run);
void ownsFFTRadix2Combine_Inv_64f(Mox64f* re, Mox64f* im, int n, int length, const Mox64f* tw,
                                  int run);

}  // namespace mox
