// The radix driver: a decimation-in-time FFT of 2^order points over octets, G complex values held
// as one vector of real parts and one of imaginary parts (G = 8 in single, 4 in double precision).
//
// The first pass gathers the source in bit-reversed order: the inputs of G blocks lie in rows of
// the source, so their first levels run lane by lane and a transpose turns lanes into blocks.
// Radix-4 levels follow, each one pass over the
// data with the factors of the radix twiddle table. The layout of the caller's arrays matters only
// at the first load and the last store: interleaved data runs as octets in the destination itself.
// The inverse is the forward transform with real and imaginary parts exchanged (direction.h).
#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

#include "kernels/vec_convert.h"
#include "kernels/vec_shuffle.h"
#include "transform/codelets/small_dft.h"
#include "transform/fft/pair_lanes.h"
#include "transform/fft/transpose.h"

namespace mox {

// Complex values in one octet.
template <class T>
constexpr int kOctet = 32 / sizeof(T);
template <class T>
using Lanes = Vec<T, kOctet<T>>;
template <class T>
using Octet = Complex<Lanes<T>>;

// Separate arrays of real and imaginary parts. Index i counts complex values.
template <class Pointer>
struct SplitArrays {
  using T = std::remove_const_t<std::remove_pointer_t<Pointer>>;
  Pointer re, im;

  MOX_INLINE Octet<T> load(size_t i) const {
    return {Lanes<T>::load(re + i), Lanes<T>::load(im + i)};
  }
  MOX_INLINE void store(size_t i, Octet<T> z) const {
    z.re.store(re + i);
    z.im.store(im + i);
  }
  SplitArrays shifted(size_t i) const { return {re + i, im + i}; }
};

// An interleaved array used as octets: values i .. i + G - 1 as G real parts, then G imaginary.
template <class T>
struct OctetArray {
  T* parts;

  MOX_INLINE Octet<T> load(size_t i) const {
    return {Lanes<T>::load(parts + 2 * i), Lanes<T>::load(parts + 2 * i + kOctet<T>)};
  }
  MOX_INLINE void store(size_t i, Octet<T> z) const {
    z.re.store(parts + 2 * i);
    z.im.store(parts + 2 * i + kOctet<T>);
  }
  OctetArray shifted(size_t i) const { return {parts + 2 * i}; }
};

// Interleaved complex values, with the parts exchanged in the inverse direction.
template <Direction D, class Pointer>
struct InterleavedArray {
  using T = std::remove_const_t<std::remove_pointer_t<Pointer>>;
  Pointer parts;

  MOX_INLINE Octet<T> load(size_t i) const {
    return oriented<D>(deinterleave(Vec<T, 2 * kOctet<T>>::load(parts + 2 * i)));
  }
  MOX_INLINE void store(size_t i, Octet<T> z) const {
    interleave(oriented<D>(z)).store(parts + 2 * i);
  }
  InterleavedArray shifted(size_t i) const { return {parts + 2 * i}; }
};

// Stores through Out, multiplied by a factor on the way: one rounded product per part.
template <class T, class Out>
struct ScaledStore {
  Out out;
  T factor;

  MOX_INLINE void store(size_t i, Octet<T> z) const { out.store(i, z * Lanes<T>(factor)); }
};

namespace detail {

template <class T>
constexpr T cosineOfSixteenth(int m) {
  using R = SixteenthRoots<T>;
  constexpr T kCos[] = {1, R::kCos1, R::kCos2, R::kCos3, 0, -R::kCos3, -R::kCos2, -R::kCos1, -1};
  return m <= 8 ? kCos[m] : kCos[16 - m];
}

}  // namespace detail

// exp(-2 pi i j / L) for L = 2, 4, 8 or 16, from the correctly rounded cos(pi/8), sqrt(1/2) and
// sin(pi/8).
template <class T>
constexpr Complex<T> rootOfUnity(int j, int length) {
  const int m = j * (16 / length) % 16;
  return {detail::cosineOfSixteenth<T>(m), -detail::cosineOfSixteenth<T>((m + 12) % 16)};
}

template <class T>
constexpr int kLog2Octet = kOctet<T> == 8 ? 3 : 2;

// i reversed over `bits` bits.
constexpr size_t reversedBits(size_t i, int bits) {
  size_t reversed = 0;
#pragma GCC unroll 16
  for (int b = 0; b < bits; ++b) reversed |= (i >> b & 1) << (bits - 1 - b);
  return reversed;
}

// The butterflies of the engine's small DFTs: plain, and without products by 1.
inline constexpr CodeletPolicy kEnginePolicy = {.multipliesColumnZero = false};

// Transposes the G x G blocks of P vectors in place: vector K, lane i becomes vector i of block
// K / G, lane K mod G.
template <class T, int P>
MOX_INLINE void transposeBlocks(Octet<T>* values) {
  constexpr int kG = kOctet<T>;
#pragma GCC unroll 16
  for (int block = 0; block < P / kG; ++block) {
    Lanes<T> re[kG], im[kG];
#pragma GCC unroll 16
    for (int i = 0; i < kG; ++i)
      re[i] = values[block * kG + i].re, im[i] = values[block * kG + i].im;
    transposeSquare(re);
    transposeSquare(im);
#pragma GCC unroll 16
    for (int i = 0; i < kG; ++i) values[block * kG + i] = {re[i], im[i]};
  }
}

// The 2G-point DFT from the G-point DFTs of its even (a) and odd (b) inputs.
template <class T>
MOX_INLINE void octetPairLevel(Octet<T>& a, Octet<T>& b) {
  struct Factors {
    alignas(32) T re[kOctet<T>] = {}, im[kOctet<T>] = {};
    constexpr Factors() {
#pragma GCC unroll 16
      for (int j = 0; j < kOctet<T>; ++j) {
        const Complex<T> w = rootOfUnity<T>(j, 2 * kOctet<T>);
        re[j] = w.re, im[j] = w.im;
      }
    }
  };
  static constexpr Factors kFactors{};
  const Octet<T> t = b * Octet<T>{Lanes<T>::load(kFactors.re), Lanes<T>::load(kFactors.im)};
  b = a - t;
  a = a + t;
}

// The first G-point DFTs of G blocks, lane by lane, and the transpose that turns lanes into
// blocks: y_m of block r0 + i lies at m N/G + r0 + i in the source.
template <class T, class Source>
MOX_INLINE void firstBlocks(Source source, size_t r0, size_t slice, Octet<T>* x) {
  constexpr int kG = kOctet<T>;
  Octet<T> y[kG];
#pragma GCC unroll 16
  for (int m = 0; m < kG; ++m) y[m] = source.load(m * slice + r0);
  smallDft<Lanes<T>, kG>(y, x, Scaling<Lanes<T>, kEnginePolicy>{});
  transposeBlocks<T, kG>(x);
}

// The same from interleaved values: the DFTs run on the vectors as loaded, two per row, and the
// transpose of each half gives the real and imaginary parts of G/2 blocks.
template <class T, Direction D, class Pointer>
MOX_INLINE void firstBlocks(InterleavedArray<D, Pointer> source, size_t r0, size_t slice,
                            Octet<T>* x) {
  constexpr int kG = kOctet<T>;
  constexpr bool kExchanged = D == Direction::Inv;
#pragma GCC unroll 2
  for (int half = 0; half < 2; ++half) {
    Lanes<T> y[kG], z[kG];
#pragma GCC unroll 16
    for (int m = 0; m < kG; ++m)
      y[m] = Lanes<T>::load(source.parts + 2 * (m * slice + r0) + half * kG);
    pairLanesDft<T, kExchanged, kG>(y, z);
    transposeSquare(z);
#pragma GCC unroll 16
    for (int i = 0; i < kG / 2; ++i)
      x[half * kG / 2 + i] =
          kExchanged ? Octet<T>{z[2 * i + 1], z[2 * i]} : Octet<T>{z[2 * i], z[2 * i + 1]};
  }
}

// The first pass: bit reversal from the source and the first log2(G) levels, and one more when
// the levels left over would be odd. G blocks at a time: their inputs y_m, m < G, lie at
// m N/G + r in the source for G consecutive r, so one DFT of G points runs lane by lane and a
// transpose turns its lanes into blocks. Block b + 1 of a pair is rev(r + N/2G) when block b is
// rev(r). Returns the order of the transforms that it leaves.
template <class T, class Source, class Work>
int radixFirstPass(Source source, Work work, int order, const Mox32s* bitReverse) {
  constexpr int kG = kOctet<T>;
  const size_t n = size_t{1} << order, slice = n / kG;
  const bool paired = (order - kLog2Octet<T>) % 2 == 1;
  // Entry i of the bit-reverse table is twice i reversed over order - 2 bits.
  auto blockOf = [&](size_t r) {
    return static_cast<size_t>(bitReverse[r << (kLog2Octet<T> - 2)]) / 2 * kG;
  };
  for (size_t r0 = 0; r0 < (paired ? slice / 2 : slice); r0 += kG) {
    Octet<T> even[kG];
    firstBlocks<T>(source, r0, slice, even);
    if (!paired) {
#pragma GCC unroll 16
      for (int i = 0; i < kG; ++i) work.store(blockOf(r0 + i), even[i]);
      continue;
    }
    Octet<T> odd[kG];
    firstBlocks<T>(source, r0 + slice / 2, slice, odd);
#pragma GCC unroll 16
    for (int i = 0; i < kG; ++i) {
      octetPairLevel<T>(even[i], odd[i]);
      work.store(blockOf(r0 + i), even[i]);
      work.store(blockOf(r0 + i) + kG, odd[i]);
    }
  }
  return kLog2Octet<T> + paired;
}

// Radix-4 levels of size 4 * 2^fromOrder up to 2^order, in place; the last one stores through
// `out`, which names the same memory as `work`. `twiddles` holds the levels from size 2^level0.
template <class T, class Work, class Out>
void radixLevels(Work work, Out out, int order, int fromOrder, const T* twiddles, int level0) {
  constexpr int kG = kOctet<T>;
  const size_t n = size_t{1} << order;
  const T* factors = twiddles;
  for (int v = level0; v < fromOrder + 2; v += 2) factors += 6 * (size_t{1} << v) / 4;
  for (int v = fromOrder + 2; v <= order; v += 2) {
    const size_t length = size_t{1} << v, quarter = length / 4;
    const bool last = v == order;
    for (size_t group = 0; group < n; group += length) {
      const T* w = factors;
      for (size_t j = group; j < group + quarter; j += kG, w += 6 * kG) {
        // Each factor and input is loaded once: as memory operands, the compiler loads most twice.
        auto loaded = [](Octet<T> z) MOX_INLINE_LAMBDA {
          return Octet<T>{detail::inRegister(z.re), detail::inRegister(z.im)};
        };
        auto factor = [&](int m) MOX_INLINE_LAMBDA {
          return loaded({Lanes<T>::load(w + 2 * m * kG), Lanes<T>::load(w + (2 * m + 1) * kG)});
        };
        // Quarters 1 and 2 hold the sub-transforms of the inputs 2 and 1 modulo 4.
        const Octet<T> t[] = {loaded(work.load(j)), loaded(work.load(j + 2 * quarter)) * factor(0),
                              loaded(work.load(j + quarter)) * factor(1),
                              loaded(work.load(j + 3 * quarter)) * factor(2)};
        Octet<T> x[4];
        fourPoint(t, 1, x, Unscaled<Lanes<T>>());
#pragma GCC unroll 16
        for (int m = 0; m < 4; ++m) {
          if (last)
            out.store(j + m * quarter, x[m]);
          else
            work.store(j + m * quarter, x[m]);
        }
      }
    }
    factors += 6 * quarter;
  }
}

// The first level size that the radix twiddle table of an order holds: 16 or 32.
constexpr int firstTableLevel(int order) { return (order & 1) + 4; }

// The whole transform of 2^order points from `source` into `work`, stored last through `out`,
// times `factor` unless it is null.
template <class T, class Source, class Work, class Out>
void radixTransform(Source source, Work work, Out out, int order, const T* twiddles,
                    const Mox32s* bitReverse, const T* factor) {
  const int done = radixFirstPass<T>(source, work, order, bitReverse);
  if (factor)
    radixLevels<T>(work, ScaledStore<T, Out>{out, *factor}, order, done, twiddles,
                   firstTableLevel(order));
  else
    radixLevels<T>(work, out, order, done, twiddles, firstTableLevel(order));
}

// The radix driver on interleaved arrays; work holds 2^order values when src is dst. A factor,
// unless null, multiplies the results.
template <Direction D, class T>
void ownsFFTRadix_C(const ComplexOf<T>* src, ComplexOf<T>* dst, int order, const T* twiddles,
                    const Mox32s* bitReverse, Mox8u* work, const T* factor) {
  const size_t n = size_t{1} << order;
  if (src == dst) {
    std::memcpy(work, src, n * sizeof *src);
    src = reinterpret_cast<const ComplexOf<T>*>(work);
  }
  radixTransform<T>(InterleavedArray<D, const T*>{partsOf(src)}, OctetArray<T>{partsOf(dst)},
                    InterleavedArray<D, T*>{partsOf(dst)}, order, twiddles, bitReverse, factor);
}

// The radix driver on split arrays; work holds 2^order values when the source is the destination.
template <Direction D, class T>
void ownsFFTRadix_C(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, int order,
                    const T* twiddles, const Mox32s* bitReverse, Mox8u* work, const T* factor) {
  if constexpr (D == Direction::Inv) {
    std::swap(srcRe, srcIm);
    std::swap(dstRe, dstIm);
  }
  const size_t n = size_t{1} << order;
  if (srcRe == dstRe || srcIm == dstIm) {
    T* copy = reinterpret_cast<T*>(work);
    std::memcpy(copy, srcRe, n * sizeof(T));
    std::memcpy(copy + n, srcIm, n * sizeof(T));
    srcRe = copy, srcIm = copy + n;
  }
  const SplitArrays<T*> destination{dstRe, dstIm};
  radixTransform<T>(SplitArrays<const T*>{srcRe, srcIm}, destination, destination, order, twiddles,
                    bitReverse, factor);
}

}  // namespace mox
