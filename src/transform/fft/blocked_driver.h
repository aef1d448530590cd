// The cache-blocked driver for the largest orders: the same decimation in time as the radix
// driver, ordered so that each piece of work fits in cache.
//
// 1. The bit reversal moves tiles of 2^s x 2^s values to their partner tiles, through the work
//    buffer when the source is the destination.
// 2. The transform of order n is 2^a rows of 2^m points, m = n - a: each row is transformed in
//    place as by the radix driver (or, above its limit, blocked once more) and then scaled.
// 3. The a/2 radix-4 levels that join the rows run on groups of C columns gathered into the work
//    buffer, and the last of them stores in the caller's layout.
#pragma once

#include <cstring>

#include "transform/fft/float_record.h"
#include "transform/fft/radix_driver.h"

namespace mox {

// The first levels of a radix transform whose input is already in bit-reversed order: G blocks
// of P values at a time are turned so that a DFT of P points runs lane by lane.
template <class T, class Work>
int radixFirstPassInPlace(Work work, int order) {
  constexpr int kG = kOctet<T>, kBits = kLog2Octet<T>;
  const size_t n = size_t{1} << order;
  auto pass = [&]<int P>(std::integral_constant<int, P>) {
    constexpr int kPointBits = P == kG ? kBits : kBits + 1;
    for (size_t b0 = 0; b0 < n; b0 += P * kG) {
      Octet<T> held[P], y[P], x[P];
      for (int i = 0; i < kG; ++i)
        for (int half = 0; half < P / kG; ++half)
          held[half * kG + i] = work.load(b0 + i * P + half * kG);
      transposeBlocks<T, P>(held);
      // Position p of a block holds input rev(p).
      for (int m = 0; m < P; ++m) y[m] = held[reversedBits(m, kPointBits)];
      smallDft<Lanes<T>, P>(y, x, Scaling<Lanes<T>, kEnginePolicy>{});
      transposeBlocks<T, P>(x);
      for (int i = 0; i < kG; ++i)
        for (int half = 0; half < P / kG; ++half)
          work.store(b0 + i * P + half * kG, x[half * kG + i]);
    }
  };
  if ((order - kBits) % 2 == 0) {
    pass(std::integral_constant<int, kG>());
    return kBits;
  }
  pass(std::integral_constant<int, 2 * kG>());
  return kBits + 1;
}

// Moves tile `mid` of the source (value (hi, lo) at sourceIndex(hi, lo)) to its bit-reversed
// places in `dst`: value (hi, lo) goes to rev(lo) 2^(n - s) + rev(mid) 2^s + rev(hi).
template <class T, class Source, class IndexOf, class Dst>
void moveTile(Source source, IndexOf sourceIndex, Dst dst, int order, size_t mid) {
  constexpr int kG = kOctet<T>;
  constexpr int kBits = FFTPrecision<T>::kTileBits;
  constexpr size_t kSide = size_t{1} << kBits;
  const int midBits = order - 2 * kBits;
  const size_t target = reversedBits(mid, midBits) << kBits;
  for (size_t b0 = 0; b0 < kSide; b0 += kG) {
    for (size_t a0 = 0; a0 < kSide; a0 += kG) {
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

// The bit reversal of 2^order values from `source` into `dst`. In place, `copyTile(mid, at)`
// copies tile mid of the source to the work buffer, where `fromCopy(at)` reads it back.
template <class T, class Source, class Dst, class CopyTile, class FromCopy>
void blockedBitReverse(Source source, Dst dst, int order, bool inPlace, CopyTile copyTile,
                       FromCopy fromCopy) {
  constexpr int kBits = FFTPrecision<T>::kTileBits;
  constexpr size_t kTile = size_t{1} << 2 * kBits;
  const int midBits = order - 2 * kBits;
  auto inSource = [&](size_t mid) {
    return [=](size_t hi, size_t lo) { return (hi << (order - kBits)) + (mid << kBits) + lo; };
  };
  auto inCopy = [](size_t hi, size_t lo) { return (hi << kBits) + lo; };
  for (size_t mid = 0; mid < size_t{1} << midBits; ++mid) {
    const size_t partner = reversedBits(mid, midBits);
    if (partner < mid) continue;
    if (!inPlace) {
      moveTile<T>(source, inSource(mid), dst, order, mid);
      if (partner != mid) moveTile<T>(source, inSource(partner), dst, order, partner);
      continue;
    }
    copyTile(mid, 0);
    if (partner != mid) copyTile(partner, kTile);
    moveTile<T>(fromCopy(0), inCopy, dst, order, mid);
    if (partner != mid) moveTile<T>(fromCopy(kTile), inCopy, dst, order, partner);
  }
}

// The radix-4 levels that join 2^a rows of 2^m points into one transform, on groups of C columns
// gathered into `tile`. The last level stores through `out`, times the factor where not null.
template <class T, class Work, class Out>
void blockedColumns(Work work, Out out, int order, const T* factors, T* tile) {
  constexpr int kG = kOctet<T>;
  constexpr size_t kC = kColumnGroup<T>;
  const int a = columnOrder<T>(order), m = order - a;
  const size_t rows = size_t{1} << a, rowLength = size_t{1} << m;
  const OctetArray<T> gathered{tile};
  for (size_t j = 0; j < rowLength; j += kC) {
    for (size_t t = 0; t < rows; ++t)
      for (size_t c = 0; c < kC; c += kG)
        gathered.store(t * kC + c, work.load(t * rowLength + j + c));
    const T* level = factors;
    for (size_t quarter = 1; quarter < rows; quarter *= 4) {
      const bool last = quarter * 4 == rows;
      for (size_t t0 = 0; t0 < rows; t0 += 4 * quarter) {
        for (size_t u = 0; u < quarter; ++u) {
          for (size_t c = 0; c < kC; c += kG) {
            const T* f = level + 2 * (u * rowLength + j + c);
            const Octet<T> w = {Lanes<T>::load(f), Lanes<T>::load(f + kG)};
            const Octet<T> w2 = w * w, w3 = w2 * w;
            const size_t at = (t0 + u) * kC + c, step = quarter * kC;
            const Octet<T> terms[] = {gathered.load(at), gathered.load(at + 2 * step) * w,
                                      gathered.load(at + step) * w2,
                                      gathered.load(at + 3 * step) * w3};
            Octet<T> x[4];
            fourPoint(terms, 1, x, Unscaled<Lanes<T>>());
            for (int r = 0; r < 4; ++r) {
              if (last) {
                const size_t row = t0 + u + r * quarter;
                out.store(row * rowLength + j + c, x[r]);
              } else {
                gathered.store(at + r * step, x[r]);
              }
            }
          }
        }
      }
      level += 2 * quarter * rowLength;
    }
  }
}

// The transform of 2^order bit-reversed values in place in `work`, stored last through `out`.
// Rows at the top level are scaled by the factor, where not null.
template <class T, class Work, class Out>
void blockedLevels(const FloatFFTRecord<T>& record, Work work, Out out, int order, int level,
                   const T* factor, T* tile) {
  const int a = columnOrder<T>(order), m = order - a;
  const size_t rowLength = size_t{1} << m;
  for (size_t r = 0; r < size_t{1} << a; ++r) {
    const Work row = work.shifted(r * rowLength);
    if (m > FFTPrecision<T>::kRadixLimit) {
      blockedLevels<T>(record, row, row, m, level + 1, nullptr, tile);
      if (factor)
        for (size_t i = 0; i < rowLength; i += kOctet<T>)
          row.store(i, row.load(i) * Lanes<T>(*factor));
      continue;
    }
    const int done = radixFirstPassInPlace<T>(row, m);
    if (factor)
      radixLevels<T>(row, ScaledStore<T, Work>{row, *factor}, m, done, record.twiddles.get(),
                     firstTableLevel(m));
    else
      radixLevels<T>(row, row, m, done, record.twiddles.get(), firstTableLevel(m));
  }
  blockedColumns<T>(work, out, order, record.levelTwiddles[level].get(), tile);
}

// The blocked driver on interleaved arrays.
template <Direction D, class T>
void ownsFFTBlocked_C(const FloatFFTRecord<T>& record, const ComplexOf<T>* src, ComplexOf<T>* dst,
                      int order, Mox8u* workBuffer, const T* factor) {
  constexpr size_t kSide = size_t{1} << FFTPrecision<T>::kTileBits;
  T* work = reinterpret_cast<T*>(workBuffer);
  const T* in = partsOf(src);
  auto copyTile = [&](size_t mid, size_t at) {
    for (size_t hi = 0; hi < kSide; ++hi)
      std::memcpy(work + 2 * (at + hi * kSide),
                  in + 2 * ((hi << (order - FFTPrecision<T>::kTileBits)) + mid * kSide),
                  kSide * 2 * sizeof(T));
  };
  auto fromCopy = [&](size_t at) { return InterleavedArray<D, const T*>{work + 2 * at}; };
  const OctetArray<T> octets{partsOf(dst)};
  blockedBitReverse<T>(InterleavedArray<D, const T*>{in}, octets, order, src == dst, copyTile,
                       fromCopy);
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
  constexpr int kBits = FFTPrecision<T>::kTileBits;
  constexpr size_t kSide = size_t{1} << kBits, kTile = kSide * kSide;
  T* work = reinterpret_cast<T*>(workBuffer);
  // Two tiles of real parts, then two of imaginary parts.
  auto copyTile = [&](size_t mid, size_t at) {
    for (size_t hi = 0; hi < kSide; ++hi) {
      const size_t from = (hi << (order - kBits)) + mid * kSide;
      std::memcpy(work + at + hi * kSide, srcRe + from, kSide * sizeof(T));
      std::memcpy(work + 2 * kTile + at + hi * kSide, srcIm + from, kSide * sizeof(T));
    }
  };
  auto fromCopy = [&](size_t at) {
    return SplitArrays<const T*>{work + at, work + 2 * kTile + at};
  };
  const SplitArrays<T*> destination{dstRe, dstIm};
  blockedBitReverse<T>(SplitArrays<const T*>{srcRe, srcIm}, destination, order,
                       srcRe == dstRe || srcIm == dstIm, copyTile, fromCopy);
  blockedLevels<T>(record, destination, destination, order, 0, factor, work);
}

}  // namespace mox
