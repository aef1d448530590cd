// The radix driver: a decimation-in-time FFT of 2^order points over octets, G complex values held
// as one vector of real parts and one of imaginary parts (G = 8 in single, 4 in double precision).
//
// The first pass gathers the source in bit-reversed order: the inputs of G groups lie in rows of
// the source, so their first transforms (radix 4 at even orders, with the level of 16 points in
// single precision, radix 8 at odd orders) run lane by lane and a transpose turns lanes into
// blocks. Radix-4 levels follow, each one pass over the data with the factors of the radix twiddle
// table. The layout of the caller's arrays matters only at the first load and the last store:
// interleaved data runs as octets in the destination itself, or in the work buffer when it is the
// source, with the values of each octet in paired lanes (fft_tables.h), so that the last store
// joins the parts with two unpacks; the twiddle tables of interleaved records are laid out to
// match. Split data runs as octets in the work buffer, or at one order of double precision as split
// vectors in the destination arrays. The inverse is the forward transform with real and imaginary
// parts exchanged (direction.h).
//
// Double precision takes the level of 16 into its first pass too, from 2^12 points on. Split data
// of 2^8 doubles runs with the four blocks of 64 points in the lanes of its octets
// (quartersTransform).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "kernels/vec_convert.h"
#include "kernels/vec_shuffle.h"
#include "transform/codelets/small_dft.h"
#include "transform/fft/fft_tables.h"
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

// Interleaved complex values, with the parts exchanged in the inverse direction. The parts are
// separated with 16-byte loads into the vector halves, which leaves half the shuffles of
// whole-vector ones. Single precision joins them again with two exchanges of halves and whole
// stores, which issue fewer instructions than four 16-byte stores; double precision with 16-byte
// stores.
template <Direction D, class Pointer>
struct InterleavedArray {
  using T = std::remove_const_t<std::remove_pointer_t<Pointer>>;
  static constexpr Direction kDirection = D;
  Pointer parts;

  // Values i .. i + G/2 - 1 as the array holds them, for the first passes that run on them so.
  MOX_INLINE PairVec<T> loadPair(size_t i) const { return PairVec<T>::load(parts + 2 * i); }

  MOX_INLINE Octet<T> load(size_t i) const {
    const T* p = parts + 2 * i;
    if constexpr (sizeof(T) == 4) {
      // Values 0, 1 | 4, 5 and 2, 3 | 6, 7.
      const __m256 a =
          _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p)), _mm_loadu_ps(p + 8), 1);
      const __m256 b = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 4)),
                                            _mm_loadu_ps(p + 12), 1);
      return oriented<D>(Octet<T>{_mm256_shuffle_ps(a, b, 0x88), _mm256_shuffle_ps(a, b, 0xDD)});
    } else {
      // Values 0 | 2 and 1 | 3.
      const __m256d a =
          _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p)), _mm_loadu_pd(p + 4), 1);
      const __m256d b =
          _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p + 2)), _mm_loadu_pd(p + 6), 1);
      return oriented<D>(Octet<T>{_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b)});
    }
  }
  MOX_INLINE void store(size_t i, Octet<T> z) const {
    z = oriented<D>(z);
    T* p = parts + 2 * i;
    if constexpr (sizeof(T) == 4) {
      const __m256 low = _mm256_unpacklo_ps(z.re, z.im), high = _mm256_unpackhi_ps(z.re, z.im);
      _mm256_storeu_ps(p, _mm256_permute2f128_ps(low, high, 0x20));
      _mm256_storeu_ps(p + 8, _mm256_permute2f128_ps(low, high, 0x31));
    } else {
      const __m256d low = _mm256_unpacklo_pd(z.re, z.im), high = _mm256_unpackhi_pd(z.re, z.im);
      _mm_storeu_pd(p, _mm256_castpd256_pd128(low));
      _mm_storeu_pd(p + 2, _mm256_castpd256_pd128(high));
      _mm_storeu_pd(p + 4, _mm256_extractf128_pd(low, 1));
      _mm_storeu_pd(p + 6, _mm256_extractf128_pd(high, 1));
    }
  }
  InterleavedArray shifted(size_t i) const { return {parts + 2 * i}; }

  // Values i .. i + G - 1 from two whole-vector loads, in paired lanes: for transforms that run
  // lane by lane and place each lane's results where kPairedLanes says.
  MOX_INLINE Octet<T> loadLanesExchanged(size_t i) const {
    const T* p = parts + 2 * i;
    if constexpr (sizeof(T) == 4) {
      const __m256 a = _mm256_loadu_ps(p), b = _mm256_loadu_ps(p + 8);
      return oriented<D>(Octet<T>{_mm256_shuffle_ps(a, b, 0x88), _mm256_shuffle_ps(a, b, 0xDD)});
    } else {
      const __m256d a = _mm256_loadu_pd(p), b = _mm256_loadu_pd(p + 4);
      return oriented<D>(Octet<T>{_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b)});
    }
  }
};

// Interleaved complex values stored from octets in paired lanes: the two unpacks of the parts are
// the values in order, stored whole.
template <Direction D, class T>
struct PairedInterleavedArray {
  T* parts;

  MOX_INLINE void store(size_t i, Octet<T> z) const {
    z = oriented<D>(z);
    T* p = parts + 2 * i;
    if constexpr (sizeof(T) == 4) {
      _mm256_storeu_ps(p, _mm256_unpacklo_ps(z.re, z.im));
      _mm256_storeu_ps(p + 8, _mm256_unpackhi_ps(z.re, z.im));
    } else {
      _mm256_storeu_pd(p, _mm256_unpacklo_pd(z.re, z.im));
      _mm256_storeu_pd(p + 4, _mm256_unpackhi_pd(z.re, z.im));
    }
  }
};

// Stores through Out, multiplied by a factor on the way: one rounded product per part.
template <class T, class Out>
struct ScaledStore {
  Out out;
  T factor;

  MOX_INLINE void store(size_t i, Octet<T> z) const { out.store(i, z * Lanes<T>(factor)); }
};

template <class T>
constexpr int kLog2Octet = kOctet<T> == 8 ? 3 : 2;

// i reversed over `bits` bits.
constexpr size_t reversedBits(size_t i, int bits) {
  size_t reversed = 0;
#pragma GCC unroll 16
  for (int b = 0; b < bits; ++b) reversed |= (i >> b & 1) << (bits - 1 - b);
  return reversed;
}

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

// The operations of the first passes on octets, as PairLanesOps on interleaved vectors.
template <class T>
struct OctetOps {
  using C = Octet<T>;
  MOX_INLINE static C rot(C z) { return timesMinusI(z); }
  MOX_INLINE static C scaled(T h, C z) { return Lanes<T>(h) * z; }
  MOX_INLINE static C times(C z, T c, T s) { return z * C{Lanes<T>(c), Lanes<T>(s)}; }
};

// Where the radix-8 first pass takes its odd differences. Reflected: x6 - x2 and x7 - x3,
// joined as u + v (the interleaved and 64f drivers, the split inverse and every row of the blocked
// driver). Direct: x2 - x6 and x3 - x7, joined as d1 - d3 (the split 32f forward driver). The two
// differ only in the signs of exact zeros.
enum class OddDifferences { Reflected, Direct };

// The 4-point DFT of x[0], x[s], x[2s], x[3s]: (x0 + x2) + (x1 + x3), and so on.
template <class Ops, class C>
MOX_INLINE void fourPointFirst(const C* x, int s, C* y) {
  const C a = x[0] + x[2 * s], c = x[0] - x[2 * s], b = x[s] + x[3 * s], d = x[s] - x[3 * s];
  y[0] = a + b, y[2] = a - b, y[1] = c + Ops::rot(d), y[3] = c - Ops::rot(d);
}

// The 8-point DFT of x[0..7]; both odd differences are multiplied by sqrt(1/2) before they meet.
template <class Ops, OddDifferences F, class T, class C>
MOX_INLINE void eightPointFirst(const C* x, C* y) {
  constexpr T h = SixteenthRoots<T>::kCos2;
  if constexpr (F == OddDifferences::Reflected) {
    const C p04 = x[0] + x[4], m04 = x[0] - x[4], p26 = x[2] + x[6], m62 = x[6] - x[2];
    const C p15 = x[1] + x[5], m15 = x[1] - x[5], p37 = x[3] + x[7], m73 = x[7] - x[3];
    const C u = Ops::scaled(h, m15), v = Ops::scaled(h, m73);
    const C a0 = p04 + p26, a1 = p04 - p26, b0 = p15 + p37, b1 = p37 - p15;
    const C c = u + v, d = v - u, e = m04 + c, f = m04 - c, g = m62 + d, r = d - m62;
    y[0] = a0 + b0, y[4] = a0 - b0, y[2] = a1 - Ops::rot(b1), y[6] = a1 + Ops::rot(b1);
    y[1] = e - Ops::rot(g), y[7] = e + Ops::rot(g), y[3] = f - Ops::rot(r), y[5] = f + Ops::rot(r);
  } else {
    const C s0 = x[0] + x[4], s1 = x[1] + x[5], s2 = x[2] + x[6], s3 = x[3] + x[7];
    const C d0 = x[0] - x[4], d1 = Ops::scaled(h, x[1] - x[5]), d2 = x[2] - x[6];
    const C d3 = Ops::scaled(h, x[3] - x[7]);
    const C e0 = s0 + s2, e1 = s0 - s2, e2 = s1 + s3, e3 = s1 - s3, u = d1 - d3, v = d1 + d3;
    const C g0 = d0 + u, g1 = d0 - u, h0 = d2 + v, h1 = d2 - v;
    y[0] = e0 + e2, y[4] = e0 - e2, y[2] = e1 + Ops::rot(e3), y[6] = e1 - Ops::rot(e3);
    y[1] = g0 + Ops::rot(h0), y[7] = g0 - Ops::rot(h0), y[3] = g1 - Ops::rot(h1);
    y[5] = g1 + Ops::rot(h1);
  }
}

// The 16-point DFT of x[0..15] as the radix-4 first pass and the level of 16 points, whose
// factors w^k, w^2k, w^3k (k < 4) are the first 24 values of the twiddle table. The four
// 4-point blocks q hold the inputs of residue 0, 2, 1, 3.
// input(p) gives x[p]: each block loads its inputs just before it uses them, so that no loaded
// value waits in a register, or spilled, for a later block.
template <class Ops, class C, class Input>
MOX_INLINE void sixteenPointBlocks(Input input, C* q) {
  constexpr int kResidue[] = {0, 2, 1, 3};
#pragma GCC unroll 4
  for (int j = 0; j < 4; ++j) {
    C x[4];
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) x[m] = input(kResidue[j] + 4 * m);
    fourPointFirst<Ops>(x, 1, q + 4 * j);
  }
}

// Outputs k + 4m, m < 4, of the 16-point DFT from its blocks q. The factors of k stand at lane k
// of each group of four, or where kPairedLanes puts it in the tables of interleaved 64f records.
template <class Ops, GroupLanes L = GroupLanes::Natural, class T, class C>
MOX_INLINE void sixteenPointOutputs(const C* q, int k, const T* twiddles, C* out) {
  const int f = L == GroupLanes::Paired ? kPairedLanes<T>[k] : k;
  const C t[] = {q[k], Ops::times(q[8 + k], twiddles[f], twiddles[4 + f]),
                 Ops::times(q[4 + k], twiddles[8 + f], twiddles[12 + f]),
                 Ops::times(q[12 + k], twiddles[16 + f], twiddles[20 + f])};
  fourPointFirst<Ops>(t, 1, out);
}

template <class Ops, GroupLanes L = GroupLanes::Natural, class T, class C, class Input>
MOX_INLINE void sixteenPointFirst(Input input, C* y, const T* twiddles) {
  C q[16];
  sixteenPointBlocks<Ops>(input, q);
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    C out[4];
    sixteenPointOutputs<Ops, L>(q, k, twiddles, out);
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) y[k + 4 * m] = out[m];
  }
}

// The 32-point DFT of input(0 .. 31) as the radix-8 first pass and the level of 32, in double
// precision, whose factors for k < 8 stand in two columns of the twiddle table, k = 4c + t in
// column c at lane t, or where kPairedLanes puts it. Block j holds the 8-point transform of the
// inputs of residue j modulo 4.
template <class Ops, OddDifferences F, GroupLanes L, class T, class C, class Input>
MOX_INLINE void thirtyTwoPointFirst(Input input, C* y, const T* twiddles) {
  C q[32];
#pragma GCC unroll 4
  for (int j = 0; j < 4; ++j) {
    C x[8];
#pragma GCC unroll 8
    for (int m = 0; m < 8; ++m) x[m] = input(j + 4 * m);
    eightPointFirst<Ops, F, T>(x, q + 8 * j);
  }
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) {
    const T* w =
        twiddles + 24 * (k / 4) + (L == GroupLanes::Paired ? kPairedLanes<T>[k % 4] : k % 4);
    const C t[] = {q[k], Ops::times(q[8 + k], w[0], w[4]), Ops::times(q[16 + k], w[8], w[12]),
                   Ops::times(q[24 + k], w[16], w[20])};
    C out[4];
    fourPointFirst<Ops>(t, 1, out);
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) y[k + 8 * m] = out[m];
  }
}

// The points of the first transforms: 16 (radix 4 and the level of 16) at even orders in 32f, 4 at
// even orders in 64f, 8 at odd orders.
template <class T>
constexpr int firstPassPoints(int order) {
  return order % 2 ? 8 : kOctet<T> == 8 ? 16 : 4;
}

template <class Ops, int P, OddDifferences F, class T, class C>
MOX_INLINE void firstTransforms(const C* x, C* y, const T* twiddles) {
  if constexpr (P == 4)
    fourPointFirst<Ops>(x, 1, y);
  else if constexpr (P == 8)
    eightPointFirst<Ops, F, T>(x, y);
  else
    sixteenPointFirst<Ops>([&](int p) MOX_INLINE_LAMBDA { return x[p]; }, y, twiddles);
}

// Interleaved sources, InterleavedArray or others that load as it does, name their direction.
template <class Source>
constexpr bool kInterleavedSource = requires {
  Source::kDirection;
};

// Whether the first transforms of an even order in double precision take 16 points, the level of
// 16 in registers rather than as a pass of its own: from interleaved sources that load octets in
// paired lanes, from 2^12 points on. There a pass over memory costs more than the registers that
// the 16 points lack; below, the data stays in the first-level cache and the 4-point pass, with its
// level, is the faster. Split sources, which read from twice the rows, ran slower so.
template <class T, class Source>
constexpr bool kSixteenDoubles = sizeof(T) == 8 && requires(const Source& source) {
  source.loadLanesExchanged(0);
};
constexpr int kSixteenDoublesOrder = 12;
// Likewise 32 points at odd orders from 2^11 on, the level of 32 with the radix-8 transforms.
constexpr int kThirtyTwoDoublesOrder = 11;

// The direction of an interleaved source.
template <class Source>
constexpr Direction interleavedDirection = Direction::Fwd;
template <class Source>
requires kInterleavedSource<Source>
inline constexpr Direction interleavedDirection<Source> = Source::kDirection;

// Calls groups(r0) for r0 = 0, G, 2G, ... below `slice`, each group's P inputs a slice apart.
// Consecutive groups fill blocks a power of two apart, which share a set of the cache: beyond
// 64 KiB of values, the transforms of 4 points alternate between eight parts of the slice, whose
// blocks are neighbours. Those of 8 interleaved points in double precision do so from 32 KiB to
// 1 MiB, where their rows lie 4 KiB or more apart: taken in order, they ran at half the speed of a
// radix-4 level; beyond the second-level cache, in order is faster again. Split sources, which read
// from twice the rows, those of 8 points in single precision and those of 16 take the groups in
// order. The order of the groups changes no result.
template <class T, int P, bool Interleaved = false, class Groups>
MOX_INLINE void forEachGroupOctet(size_t slice, Groups groups) {
  constexpr size_t kG = kOctet<T>, kParts = 8, kTiled = 65536 / (2 * sizeof(T));
  constexpr bool kEightDoubles = Interleaved && P == 8 && sizeof(T) == 8;
  const size_t n = slice * P;
  if (kEightDoubles ? n < kTiled / 2 || n > 16 * kTiled : P != 4 || n < kTiled) {
    for (size_t r0 = 0; r0 < slice; r0 += kG) groups(r0);
    return;
  }
  const size_t part = slice / kParts;
  for (size_t b = 0; b < part; b += kG)
#pragma GCC unroll 8
    for (size_t a = 0; a < kParts; ++a) groups(a * part + b);
}

// The first transforms of P points on interleaved values, for the G groups from r0 of the first
// pass, their inputs row(p, half) as loaded: values r0 + half G/2 onwards of row p. They run on
// the vectors as loaded, G/2 values each; a transpose of each G outputs, in paired order, gives the
// parts of G/2 blocks, stored into `parts`. Single precision finds them from the block of r0 and
// the slice of the pass. Double precision stores the rows as S says.
template <class T, int P, OddDifferences F, bool Exchanged, RowStores S = RowStores::Whole,
          class Row>
MOX_INLINE void interleavedGroups(Row row, T* parts, size_t r0, size_t slice,
                                  const Mox32s* bitReverse, const T* twiddles) {
  constexpr int kG = kOctet<T>;
#pragma GCC unroll 2
  for (int half = 0; half < 2; ++half) {
    PairVec<T> x[P], y[P];
#pragma GCC unroll 16
    for (int p = 0; p < P; ++p) x[p] = row(p, half);
    firstTransforms<PairLanesOps<T, Exchanged>, P, F>(x, y, twiddles);
    T* block[kG / 2];
    if constexpr (sizeof(T) == 4) {
      const size_t first = static_cast<size_t>(bitReverse[r0 * P / 4]) / 2 * P;
#pragma GCC unroll 4
      for (int i = 0; i < kG / 2; ++i)
        block[i] = parts + 2 * (first + reversedBits(half * kG / 2 + i, 3) * (slice * P / kG));
    } else {
#pragma GCC unroll 4
      for (int i = 0; i < kG / 2; ++i)
        block[i] =
            parts + 2 * (static_cast<size_t>(bitReverse[(r0 + half * kG / 2 + i) * P / 4]) / 2 * P);
    }
#pragma GCC unroll 2
    for (int o = 0; o < P / kG; ++o) {
      PairVec<T> rows[kG];
#pragma GCC unroll 8
      for (int l = 0; l < kG; ++l) rows[l] = y[o * kG + kPairedLanes<T>[l]];
      // Row r holds the real parts of group r / 2 for even r, its imaginary parts for odd r;
      // the inverse exchanges them back.
      auto rowAt = [&](int r) MOX_INLINE_LAMBDA {
        return block[r / 2] + 2 * o * kG + ((r % 2) ^ Exchanged) * kG;
      };
      if constexpr (sizeof(T) == 8) {
        // The rows transposed into their places.
        T* to[kG];
        for (int r = 0; r < kG; ++r) to[r] = rowAt(r);
        storeTransposedSquare<S>(rows[0], rows[1], rows[2], rows[3], to);
      } else {
        transposeSquare(rows);
#pragma GCC unroll 8
        for (int r = 0; r < kG; ++r) rows[r].store(rowAt(r));
      }
    }
  }
}

// The blocks that the G lanes of group r0 of a P-point first pass fill, in scalars from the
// start of the parts: lane i fills block rev(r0 + i), or rev(r0 + kPairedLanes[i]) when Paired.
template <class T, int P, bool Paired, class Slice>
MOX_INLINE void groupBlocks(const Mox32s* bitReverse, size_t r0, Slice slice, size_t* at) {
  constexpr int kG = kOctet<T>;
  if constexpr (sizeof(T) == 4) {
    // r0 is a multiple of G, so rev(r0 + i) is rev(r0) plus i reversed over 3 bits and moved to
    // the top: one entry of the table a group.
    const size_t first = static_cast<size_t>(bitReverse[r0 * P / 4]) / 2 * P;
#pragma GCC unroll 8
    for (int i = 0; i < kG; ++i)
      at[i] = first + reversedBits(Paired ? kPairedLanes<T>[i] : i, 3) * (size_t{slice} * P / kG);
  } else {
#pragma GCC unroll 8
    for (int i = 0; i < kG; ++i)
      at[i] =
          static_cast<size_t>(bitReverse[(r0 + (Paired ? kPairedLanes<T>[i] : i)) * P / 4]) / 2 * P;
  }
}

// The largest order whose single-precision first pass has its slice as a constant.
inline constexpr int kConstantSliceOrder = 12;

// The first pass: the bit reversal from the source and the first transforms of P points. The
// group whose inputs lie at p N/P + r fills block rev(r), the points P rev(r) onwards: entry i of
// the bit-reverse table is twice i reversed over order - 2 bits, so entry r P/4 is twice rev(r).
// Returns the order of the transforms that it leaves.
template <class T, OddDifferences F, class Source, class Work>
int radixFirstPass(Source source, Work work, int order, const Mox32s* bitReverse,
                   const T* twiddles) {
  constexpr int kG = kOctet<T>;
  const size_t n = size_t{1} << order;
  // By value: stores through work could otherwise alias what a reference names. Each member is
  // named, kG too, in the order that the split rows were measured with: laid out otherwise, the
  // split 32f transform of 2^8 points ran 9% slower with the same instructions.
  auto pass = [work, source, bitReverse, twiddles, kG]<int P, class Slice>(
                  std::integral_constant<int, P>, Slice slice) {
    // The transposing passes of 4 and 8 points store through a local copy, which no store can
    // change, so that the stores need not load it again; the 16-point pass of a slice that is not
    // a constant, short of registers, and the interleaved passes run faster reading the closure's.
    const Work copy = work;
    const Work& into = P >= 16 && !std::is_empty_v<Slice> ? work : copy;
    if constexpr (P >= 16 || !kInterleavedSource<Source>) {
      // The transforms of separated parts, transposed straight into their blocks. Interleaved
      // values come from whole-vector loads, with the groups in the lanes in another order, which
      // the addresses of the blocks follow: no shuffle puts them back.
      forEachGroupOctet<T, P>(slice, [&](size_t r0) MOX_INLINE_LAMBDA {
        Octet<T> y[P];
        constexpr bool kExchangedLanes = kInterleavedSource<Source>;
        // The tables of interleaved 64f records hold the factors of the level of 16 in paired
        // lanes; those of 32f, whose groups there are half a vector, in order.
        constexpr GroupLanes kFactorLanes =
            kInterleavedSource<Source> && sizeof(T) == 8 ? GroupLanes::Paired : GroupLanes::Natural;
        // Interleaved doubles of 8 points never come here; the tests keep clang from compiling
        // loads that their sources lack.
        auto input = [&](int p) MOX_INLINE_LAMBDA {
          if constexpr (kExchangedLanes)
            return source.loadLanesExchanged(p * slice + r0);
          else if constexpr (!kInterleavedSource<Source>)
            return source.load(p * slice + r0);
        };
        if constexpr (P == 16) {
          sixteenPointFirst<OctetOps<T>, kFactorLanes>(input, y, twiddles);
        } else if constexpr (P == 32) {
          thirtyTwoPointFirst<OctetOps<T>, F, kFactorLanes>(input, y, twiddles);
        } else {
          Octet<T> x[P];
#pragma GCC unroll 16
          for (int p = 0; p < P; ++p) x[p] = input(p);
          firstTransforms<OctetOps<T>, P, F>(x, y, twiddles);
        }
        size_t at[kG];
        groupBlocks<T, P, kExchangedLanes>(bitReverse, r0, slice, at);
        // Interleaved data runs in paired lanes: row l of the transpose takes point
        // kPairedLanes[l].
        auto point = [](int l) MOX_INLINE_LAMBDA {
          return kInterleavedSource<Source> ? kPairedLanes<T>[l] : l;
        };
        auto transposeOut = [&](int o) MOX_INLINE_LAMBDA {
          Lanes<T> re[kG], im[kG];
#pragma GCC unroll 8
          for (int i = 0; i < kG; ++i)
            re[i] = y[o * kG + point(i)].re, im[i] = y[o * kG + point(i)].im;
          // Whole rows: the pass is bound by its loads and stores more than by its shuffles, so
          // eight stores of a vector beat sixteen of half vectors that save one exchange of halves.
          transposeSquare(re);
          transposeSquare(im);
#pragma GCC unroll 8
          for (int i = 0; i < kG; ++i) into.store(at[i] + o * kG, Octet<T>{re[i], im[i]});
        };
        if constexpr (kInterleavedSource<Source>) {
#pragma GCC unroll 2
          for (int o = 0; o < P / kG; ++o) transposeOut(o);
        } else {
          // Split sources transpose every octet of the group in straight code.
#pragma GCC unroll 4
          for (int o = 0; o < P / kG; ++o) transposeOut(o);
        }
      });
    } else if constexpr (kInterleavedSource<Source>) {
      // The transforms of 4 and 8 points on interleaved values, as loaded (the test keeps other
      // sources, which have no loadPair, from compiling the branch).
      constexpr bool kExchanged = interleavedDirection<Source> == Direction::Inv;
      // Sources that take the 16- and 32-point passes from 2^11 points run these only where the
      // values fit in the first-level cache. There the transforms of 8 points are bound by their
      // shuffles, and their rows go out in 16-byte pieces, which leave out the exchanges of
      // register halves. Those of 4 points ran faster storing whole rows, as all do beyond, where
      // their stores bind them.
      constexpr RowStores kRows =
          kSixteenDoubles<T, Source> && P == 8 ? RowStores::Pieces : RowStores::Whole;
      // Double precision reads the source and the table from locals, which no store can change:
      // from the closure, each group loaded them again behind the previous group's stores. Single
      // precision ran faster reading the closure's.
      const Source sourceCopy = source;
      const Mox32s* const tableCopy = bitReverse;
      const Source& from = sizeof(T) == 8 ? sourceCopy : source;
      const Mox32s* const& reversal = sizeof(T) == 8 ? tableCopy : bitReverse;
      forEachGroupOctet<T, P, true>(slice, [&](size_t r0) MOX_INLINE_LAMBDA {
        interleavedGroups<T, P, F, kExchanged, kRows>(
            [&](int p, int half)
                MOX_INLINE_LAMBDA { return from.loadPair(p * slice + r0 + half * kG / 2); },
            into.parts, r0, slice, reversal, twiddles);
      });
    }
    return std::countr_zero(unsigned{P});
  };
  if constexpr (sizeof(T) == 4) {
    // At the orders whose values fit in the first-level cache, the slice is a constant: the rows
    // and blocks are then displacements from one register each, where the address arithmetic
    // and its spills otherwise took a fifth of the pass's instructions.
    auto constant = [&]<int P>(std::integral_constant<int, P> points, auto self, auto order0) {
      constexpr int kOrder = decltype(order0)::value;
      if constexpr (kOrder > kConstantSliceOrder) {
        return pass(points, n / P);
      } else {
        if (order == kOrder)
          return pass(points, std::integral_constant<size_t, (size_t{1} << kOrder) / P>());
        return self(points, self, std::integral_constant<int, kOrder + 2>());
      }
    };
    if (order % 2)
      return constant(std::integral_constant<int, 8>(), constant, std::integral_constant<int, 7>());
    return constant(std::integral_constant<int, 16>(), constant, std::integral_constant<int, 8>());
  } else {
    if constexpr (kSixteenDoubles<T, Source>) {
      if (order % 2 && order >= kThirtyTwoDoublesOrder)
        return pass(std::integral_constant<int, 32>(), n / 32);
      if (order % 2 == 0 && order >= kSixteenDoublesOrder)
        return pass(std::integral_constant<int, 16>(), n / 16);
    }
    // Up to 2^10 points the slice is a constant, as in single precision.
    auto constant = [&]<int K>(std::integral_constant<int, K>) {
      constexpr int P = firstPassPoints<T>(K);
      return pass(std::integral_constant<int, P>(),
                  std::integral_constant<size_t, (size_t{1} << K) / P>());
    };
    switch (order) {
      case 7: return constant(std::integral_constant<int, 7>());
      case 8: return constant(std::integral_constant<int, 8>());
      case 9: return constant(std::integral_constant<int, 9>());
      case 10: return constant(std::integral_constant<int, 10>());
    }
    if (order % 2) return pass(std::integral_constant<int, 8>(), n / 8);
    return pass(std::integral_constant<int, firstPassPoints<T>(0)>(), n / firstPassPoints<T>(0));
  }
}

// Whether the values from i on, an octet's worth, are beyond those that `out` wants: outputs that
// name a count want only the values below it. The last level stores no others, which spares the
// sums that only they take.
template <class Out>
MOX_INLINE bool unwanted(const Out& out, size_t i) {
  if constexpr (requires { out.count; })
    return i >= out.count;
  else
    return false;
}

// How a radix-4 butterfly reads its factors: each once into a register, or as the memory operands
// of the products, which load each twice but leave out an instruction for each.
enum class FactorReads { Once, Operands };

// The radix-4 butterfly of a level on its points z[m] (m < 4) into x[m], where factor(m) gives the
// octet of w^((m + 1) k). Quarters 1 and 2 hold the sub-transforms of the inputs 2 and 1 modulo 4.
template <class T, FactorReads R = FactorReads::Once, class Factor>
MOX_INLINE void radixButterflyOf(const Octet<T>* z, Factor factor, Octet<T>* x) {
  // Each input is loaded once: as memory operands, the compiler loads most twice.
  auto loaded = [](Octet<T> v) MOX_INLINE_LAMBDA {
    return Octet<T>{detail::inRegister(v.re), detail::inRegister(v.im)};
  };
  auto f = [&](int m)
               MOX_INLINE_LAMBDA { return R == FactorReads::Once ? loaded(factor(m)) : factor(m); };
  const Octet<T> t[] = {loaded(z[0]), loaded(z[2]) * f(0), loaded(z[1]) * f(1),
                        loaded(z[3]) * f(2)};
  fourPoint(t, 1, x, Unscaled<Lanes<T>>());
}

// The same, with the column's factors at w.
template <class T, FactorReads R = FactorReads::Once>
MOX_INLINE void radixButterfly(const Octet<T>* z, const T* w, Octet<T>* x) {
  constexpr int kG = kOctet<T>;
  radixButterflyOf<T, R>(
      z,
      [w](int m) MOX_INLINE_LAMBDA {
        return Octet<T>{Lanes<T>::load(w + 2 * m * kG), Lanes<T>::load(w + (2 * m + 1) * kG)};
      },
      x);
}

// The radix-4 butterfly at j of a level whose quarters are `quarter` points: loads from `work`,
// stores through `out`.
template <class T, FactorReads R = FactorReads::Once, class Work, class Out>
MOX_INLINE void levelButterfly(Work work, Out out, size_t j, size_t quarter, const T* w) {
  const Octet<T> z[] = {work.load(j), work.load(j + quarter), work.load(j + 2 * quarter),
                        work.load(j + 3 * quarter)};
  Octet<T> x[4];
  radixButterfly<T, R>(z, w, x);
#pragma GCC unroll 16
  for (int m = 0; m < 4; ++m)
    if (!unwanted(out, j + m * quarter)) out.store(j + m * quarter, x[m]);
}

// One radix-4 level of 2^v points over the points [begin, end) of `work`, in place, or stored
// through `out`, which may name the same memory, since each step loads before it stores.
// `factors` is the level's part of the twiddle table.
template <class T, class Work, class Out>
MOX_INLINE void radixLevel(Work work, Out out, int v, size_t begin, size_t end, const T* factors) {
  constexpr int kG = kOctet<T>;
  const size_t length = size_t{1} << v, quarter = length / 4;
  // Quarters of one octet, the first level after the first pass: one loop over the groups.
  if (quarter == kG) {
    for (size_t group = begin; group < end; group += length)
      levelButterfly<T>(work, out, group, quarter, factors);
    return;
  }
  for (size_t group = begin; group < end; group += length) {
    const T* w = factors;
    for (size_t j = group; j < group + quarter; j += kG, w += 6 * kG)
      levelButterfly<T>(work, out, j, quarter, w);
  }
}

// The same level over all 2^K points, its sizes constants, kStep butterflies of a group a step in
// straight code (all of them when kStep is 0): their loads and stores are displacements from one
// register, where the loops above spend a tenth of the level's instructions on addresses and
// counts.
template <int V, int K, size_t kStep, class T, class Work, class Out>
MOX_INLINE void constantLevel(Work work, Out out, const T* factors) {
  constexpr size_t kG = kOctet<T>, kLength = size_t{1} << V, kQuarter = kLength / 4;
  constexpr size_t kColumns = kQuarter / kG, kButterflies = (size_t{1} << K) / 4 / kG;
  if constexpr (kStep == 0) {
    // The factors as memory operands: 123 ns against 126 at 2^7 on AMD Zen 3, where the
    // instructions bind the straight code as much as its sums.
    auto butterflies = [&]<size_t... I>(std::index_sequence<I...>) MOX_INLINE_LAMBDA {
      (levelButterfly<T, FactorReads::Operands>(work, out,
                                                I / kColumns * kLength + I % kColumns * kG,
                                                kQuarter, factors + 6 * kG * (I % kColumns)),
       ...);
    };
    butterflies(std::make_index_sequence<kButterflies>());
  } else if constexpr (kColumns == 1) {
    // One butterfly a group, all with the same factors.
#pragma GCC unroll 1
    for (size_t group = 0; group < kButterflies; group += kStep) {
      auto butterflies = [&]<size_t... I>(std::index_sequence<I...>) MOX_INLINE_LAMBDA {
        (levelButterfly<T>(work, out, (group + I) * kLength, kQuarter, factors), ...);
      };
      butterflies(std::make_index_sequence<kStep>());
    }
  } else {
#pragma GCC unroll 1
    for (size_t group = 0; group < (size_t{1} << K); group += kLength) {
#pragma GCC unroll 1
      for (size_t column = 0; column < kColumns; column += kStep) {
        auto butterflies = [&]<size_t... I>(std::index_sequence<I...>) MOX_INLINE_LAMBDA {
          (levelButterfly<T>(work, out, group + (column + I) * kG, kQuarter,
                             factors + 6 * kG * (column + I)),
           ...);
        };
        butterflies(std::make_index_sequence<kStep>());
      }
    }
  }
}

// The factors of radix-4 level v in a twiddle table that holds the levels from size 2^level0.
template <class T>
const T* levelFactors(const T* twiddles, int v, int level0) {
  return twiddles + 6 * (((size_t{1} << v) - (size_t{1} << level0)) / 12);
}

// The radix-4 levels of size 4 * 2^fromOrder up to 2^(order - 2), in place in `work`. `twiddles`
// holds the levels from size 2^level0. Blocks of more than 16 KiB are finished quarter by quarter,
// each before the next, so that the levels below run in cache; the order of the butterflies
// changes no result.
template <class T, class Work>
void radixInnerLevels(Work work, int order, int fromOrder, const T* twiddles, int level0) {
  constexpr int kBlockOrder = kOctet<T> == 8 ? 11 : 10;
  auto factorsOf = [=](int v) { return levelFactors(twiddles, v, level0); };
  const size_t n = size_t{1} << order;
  if (order <= kBlockOrder + 2) {
    for (int v = fromOrder + 2; v < order; v += 2) radixLevel<T>(work, work, v, 0, n, factorsOf(v));
    return;
  }
  // Every level of the block of 2^v points at begin.
  auto block = [=](auto& self, int v, size_t begin) -> void {
    const size_t length = size_t{1} << v;
    if (v > kBlockOrder) {
      for (size_t q = 0; q < 4; ++q) self(self, v - 2, begin + q * length / 4);
      radixLevel<T>(work, work, v, begin, begin + length, factorsOf(v));
      return;
    }
    for (int l = fromOrder + 2; l <= v; l += 2)
      radixLevel<T>(work, work, l, begin, begin + length, factorsOf(l));
  };
  for (size_t q = 0; q < 4; ++q) block(block, order - 2, q * n / 4);
}

// Whether the levels after the first pass of 2^7 to 2^11 points run as constantLevels(): those of
// interleaved double precision, stored last in paired lanes, scaled or not. On AMD Zen 3, 2^7 in
// straight code took 126 ns a transform against 134 in the loops; at 2^8, where the 48
// butterflies in straight code, or in steps of 4 or 8, ran far slower than the loops, steps of one
// or two took 272 ns against 283; 2^9 610 against 630, 2^10 1420-1460 against 1475-1500, 2^11
// 3870-3990 against 3980-4070.
template <class Out>
constexpr bool kPairedInterleavedOut = false;
template <Direction D, class T>
inline constexpr bool kPairedInterleavedOut<PairedInterleavedArray<D, T>> = true;
template <class T, class Out>
inline constexpr bool kPairedInterleavedOut<ScaledStore<T, Out>> = kPairedInterleavedOut<Out>;
template <class T, class Out>
constexpr bool kConstantLevels = sizeof(T) == 8 && kPairedInterleavedOut<Out>;

// The largest order whose levels run as constantLevels(); at 2^12 they ran no faster.
inline constexpr int kLastConstantOrder = 11;
// The order of the transforms that the first pass of 2^k points leaves.
constexpr int constantLevelsFrom(int k) {
  return k % 2 ? (k >= kThirtyTwoDoublesOrder ? 5 : 3) : (k >= kSixteenDoublesOrder ? 4 : 2);
}
// The levels after the first pass of 2^K points as constantLevel(), the last one stored through
// `out`. 2^7 runs in straight code. Above, levels of one column and the last run one butterfly a
// step, the others two: so each ran fastest.
template <int K, class T, class Work, class Out>
MOX_INLINE void constantLevels(Work work, Out out, const T* twiddles, int level0) {
  constexpr int kFirst = constantLevelsFrom(K) + 2;
  auto level = [&]<int V>(std::integral_constant<int, V>) MOX_INLINE_LAMBDA {
    constexpr size_t kColumns = (size_t{1} << V) / 4 / kOctet<T>;
    constexpr size_t kStep = K == 7 ? 0 : V == K || kColumns == 1 ? 1 : 2;
    const T* factors = levelFactors(twiddles, V, level0);
    if constexpr (V < K)
      constantLevel<V, K, kStep>(work, work, factors);
    else
      constantLevel<V, K, kStep>(work, out, factors);
  };
  auto all = [&]<int... L>(std::integer_sequence<int, L...>) MOX_INLINE_LAMBDA {
    (level(std::integral_constant<int, kFirst + 2 * L>()), ...);
  };
  all(std::make_integer_sequence<int, (K - kFirst) / 2 + 1>());
}

// The radix-4 levels of size 4 * 2^fromOrder up to 2^order, in place in `work`; the last one stores
// through `out`.
template <class T, class Work, class Out>
void radixLevels(Work work, Out out, int order, int fromOrder, const T* twiddles, int level0) {
  if constexpr (kConstantLevels<T, Out>) {
    if (order >= 7 && order <= kLastConstantOrder && fromOrder == constantLevelsFrom(order)) {
      auto levels = [&]<int K>(std::integral_constant<int, K>)
                        MOX_INLINE_LAMBDA { constantLevels<K>(work, out, twiddles, level0); };
      switch (order) {
        case 7: return levels(std::integral_constant<int, 7>());
        case 8: return levels(std::integral_constant<int, 8>());
        case 9: return levels(std::integral_constant<int, 9>());
        case 10: return levels(std::integral_constant<int, 10>());
        case 11: return levels(std::integral_constant<int, 11>());
      }
    }
  }
  radixInnerLevels<T>(work, order, fromOrder, twiddles, level0);
  radixLevel<T>(work, out, order, 0, size_t{1} << order, levelFactors(twiddles, order, level0));
}

// The first level size that the radix twiddle table of an order holds: 16 or 32.
constexpr int firstTableLevel(int order) { return (order & 1) + 4; }

// The whole transform of 2^order points from `source` into `work`, stored last through `out`,
// times `factor` unless it is null.
template <class T, OddDifferences F, class Source, class Work, class Out>
void radixTransform(Source source, Work work, Out out, int order, const T* twiddles,
                    const Mox32s* bitReverse, const T* factor) {
  const int done = radixFirstPass<T, F>(source, work, order, bitReverse, twiddles);
  if (factor)
    radixLevels<T>(work, ScaledStore<T, Out>{out, *factor}, order, done, twiddles,
                   firstTableLevel(order));
  else
    radixLevels<T>(work, out, order, done, twiddles, firstTableLevel(order));
}

// The radix driver on interleaved arrays, in paired lanes over a table laid out for them. The
// passes run in dst, or in work (2^order values) when src is dst. A factor, unless null,
// multiplies the results.
template <Direction D, class T>
void ownsFFTRadix_C(const ComplexOf<T>* src, ComplexOf<T>* dst, int order, const T* twiddles,
                    const Mox32s* bitReverse, Mox8u* work, const T* factor) {
  T* target = src == dst ? reinterpret_cast<T*>(work) : partsOf(dst);
  radixTransform<T, OddDifferences::Reflected>(
      InterleavedArray<D, const T*>{partsOf(src)}, OctetArray<T>{target},
      PairedInterleavedArray<D, T>{partsOf(dst)}, order, twiddles, bitReverse, factor);
}

// The split driver of 2^8 points in double precision, whose work holds the four blocks of 64
// points in the lanes of each octet: octet q holds point q of the blocks in the order 0, 2, 1, 3,
// the lanes of a first-pass group. The 16-point first pass then stores each output as it is, with
// no transpose to hold its outputs for, and the level of 64 runs lane by lane with broadcast
// factors; the transposes move to the loads of the last level, which has the registers for them.
// Every value takes the operations of the octet driver in the same order.
inline constexpr int kSplitQuartersOrder = 8;

// The first pass: group a of the 16-point transforms, whose lane i takes the inputs 4a + i + 16p,
// fills octets 16 rev(a) onwards, rev over two bits; lane i is block rev(i).
template <class T, class Source>
MOX_INLINE void quartersFirstPass(Source source, T* work, const T* twiddles) {
  constexpr int kG = kOctet<T>, kSlice = 16;
  const Source from = source;
  T* const into = work;
#pragma GCC unroll 1
  for (int a = 0; a < 4; ++a) {
    Octet<T> y[16];
    sixteenPointFirst<OctetOps<T>>(
        [&](int p) MOX_INLINE_LAMBDA { return from.load(p * kSlice + kG * a); }, y, twiddles);
    T* const points = into + 2 * kG * 16 * reversedBits(a, 2);
#pragma GCC unroll 16
    for (int p = 0; p < 16; ++p) OctetArray<T>{points}.store(kG * p, y[p]);
  }
}

// The level of 64 points, lane by lane: the factors of butterfly j broadcast from lane j mod G of
// its group of the table.
template <class T>
MOX_INLINE void quartersLevel64(T* work, const T* factors) {
  constexpr int kG = kOctet<T>;
  const OctetArray<T> octets{work};
#pragma GCC unroll 1
  for (int j = 0; j < 16; ++j) {
    const T* const f = factors + 6 * kG * (j / kG) + j % kG;
    const Octet<T> z[] = {octets.load(kG * j), octets.load(kG * (j + 16)),
                          octets.load(kG * (j + 32)), octets.load(kG * (j + 48))};
    Octet<T> x[4];
    radixButterflyOf<T>(
        z,
        [f](int m) MOX_INLINE_LAMBDA {
          return Octet<T>{Lanes<T>(f[2 * m * kG]), Lanes<T>(f[(2 * m + 1) * kG])};
        },
        x);
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) octets.store(kG * (j + 16 * m), x[m]);
  }
}

// The level of 256 points into `out`: the transposes of octets q .. q + 3 give point q onwards of
// the four blocks.
template <class T, class Out>
MOX_INLINE void quartersLastLevel(T* work, Out out, const T* factors) {
  constexpr int kG = kOctet<T>;
  const OctetArray<T> octets{work};
#pragma GCC unroll 1
  for (int q = 0; q < 64; q += kG) {
    Lanes<T> re[kG], im[kG];
#pragma GCC unroll 4
    for (int t = 0; t < kG; ++t) {
      const Octet<T> z = octets.load(kG * (q + t));
      re[t] = z.re, im[t] = z.im;
    }
    transposeSquare(re);
    transposeSquare(im);
    const Octet<T> z[] = {{re[0], im[0]}, {re[2], im[2]}, {re[1], im[1]}, {re[3], im[3]}};
    Octet<T> x[4];
    radixButterfly<T>(z, factors + 6 * q, x);
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) out.store(q + 64 * m, x[m]);
  }
}

template <class T, class Source, class Out>
void quartersTransform(Source source, T* work, Out out, const T* twiddles, const T* factor) {
  constexpr int kLevel0 = firstTableLevel(kSplitQuartersOrder);
  quartersFirstPass<T>(source, work, twiddles);
  quartersLevel64<T>(work, levelFactors(twiddles, 6, kLevel0));
  const T* const last = levelFactors(twiddles, 8, kLevel0);
  if (factor)
    quartersLastLevel<T>(work, ScaledStore<T, Out>{out, *factor}, last);
  else
    quartersLastLevel<T>(work, out, last);
}

// The order at which the split driver in double precision runs its passes in the destination
// itself, when it can: there the source, the destination and a work buffer outgrow the
// first-level cache, which the source and destination alone nearly fit. Below, everything fits and
// octets run faster; above, the split rows of the levels run slower than the traffic they save.
inline constexpr int kSplitInDestinationOrder = 10;

// Whether the passes can run in the destination: out of place, with both arrays on 32-byte
// boundaries, so that no vector of the passes spans two lines. Either way the results are the same.
template <class T>
bool splitInDestination(const T* srcRe, const T* srcIm, const T* dstRe, const T* dstIm) {
  const bool apart = dstRe != srcRe && dstRe != srcIm && dstIm != srcRe && dstIm != srcIm;
  return apart &&
         (reinterpret_cast<uintptr_t>(dstRe) | reinterpret_cast<uintptr_t>(dstIm)) % 32 == 0;
}

// The radix driver on split arrays; the passes run in work, 2^order values, or in the destination
// (above).
template <Direction D, class T>
void ownsFFTRadix_C(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, int order,
                    const T* twiddles, const Mox32s* bitReverse, Mox8u* work, const T* factor) {
  constexpr auto kForm =
      D == Direction::Fwd && sizeof(T) == 4 ? OddDifferences::Direct : OddDifferences::Reflected;
  if constexpr (D == Direction::Inv) {
    std::swap(srcRe, srcIm);
    std::swap(dstRe, dstIm);
  }
  const SplitArrays<const T*> source{srcRe, srcIm};
  const SplitArrays<T*> out{dstRe, dstIm};
  if constexpr (sizeof(T) == 8) {
    if (order == kSplitQuartersOrder) {
      quartersTransform<T>(source, reinterpret_cast<T*>(work), out, twiddles, factor);
      return;
    }
    if (order == kSplitInDestinationOrder && splitInDestination(srcRe, srcIm, dstRe, dstIm)) {
      radixTransform<T, kForm>(source, out, out, order, twiddles, bitReverse, factor);
      return;
    }
  }
  radixTransform<T, kForm>(source, OctetArray<T>{reinterpret_cast<T*>(work)}, out, order, twiddles,
                           bitReverse, factor);
}

}  // namespace mox
