// The passes of the mixed-radix DFT: one small DFT of radix R per column, in two frames.
//
//   first pass     N/p columns of length p straight from the caller's input, no twiddles;
//   twiddle stage  r sub-transforms of length L combined into one of length r L, each point of
//                  column j of sub-transform m first multiplied by its twiddle T(m, j).
//
// The frames load through a source (interleaved input, or the two arrays of split input) and store
// through a sink (the work array, or the split output of the last stage of a split transform); the
// arithmetic is the same for all, and so are the results.
//
// The work array between passes is in natural order (re, im of each element) or blocked in groups
// of G elements (G re, then G im), by groupOf() of the length of its blocks. A first pass blocks
// its output when G divides R; a twiddle stage keeps the order it reads, except that blocks = 0
// runs one blocked block and stores it in natural order, the last stage of a blocked transform.
#pragma once

#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#include "kernels/vec_convert.h"
#include "transform/butterflies/radix.h"
#include "transform/fft/transpose.h"

namespace mox {

// Elements per group of the blocked order of an array of blocks `length` elements long (first-pass
// columns of R points, stage sub-transforms of L), or 0 for natural order. A register's lanes
// where they divide the length (eight in single precision, quads of four in double), so that a
// register holds one group's re or im and a step of a register's columns moves no value between
// lanes or across the halves of a register. Else half as many where they divide it: single
// precision groups of four where L % 8 = 4 (all through a transform whose N % 8 = 4), whose steps
// of eight columns take two groups; double precision pairs where L % 4 = 2 (all through a
// transform whose N % 4 = 2), faster than natural order.
template <class T>
constexpr int groupOf(int length) {
  constexpr int kLanes = 32 / sizeof(T);
  return length % kLanes == 0 ? kLanes : length % (kLanes / 2) == 0 ? kLanes / 2 : 0;
}

// f(std::integral_constant<int, G>()) with G = groupOf<T>(length), for a length that is blocked.
template <class T, class F>
MOX_INLINE void withGroupOf(int length, F f) {
  constexpr int kLanes = 32 / sizeof(T);
  if (groupOf<T>(length) == kLanes)
    f(std::integral_constant<int, kLanes>());
  else
    f(std::integral_constant<int, kLanes / 2>());
}

namespace butterfly {

// Element i of an array in natural order (G = 0) or blocked by G, as scalars.
template <int G>
MOX_INLINE size_t reAt(size_t i) {
  if constexpr (G > 0)
    return 2 * i - i % G;
  else
    return 2 * i;
}
template <int G>
constexpr size_t kImOffset = G > 0 ? G : 1;

template <int G, class T>
MOX_INLINE Complex<T> loadElement(const T* data, size_t i) {
  const size_t at = reAt<G>(i);
  return {data[at], data[at + kImOffset<G>]};
}
template <int G, class T>
MOX_INLINE void storeElement(T* data, size_t i, Complex<T> z) {
  const size_t at = reAt<G>(i);
  data[at] = z.re;
  data[at + kImOffset<G>] = z.im;
}

// Moving a register's worth of columns between memory and lanes. Wide<T> is one 256-bit register:
// 8 columns in single precision, 4 in double. A piece is 16 bytes, two complex floats or one
// complex double; lanes are filled from pieces, in order, and emptied into them.
template <class T>
using Wide = Vec<T, 32 / sizeof(T)>;

// Two 16-byte pieces as the halves of one register, and back. Double precision broadcasts both
// and blends them, which leaves the shuffle units to its butterflies.
template <class T>
MOX_INLINE Wide<T> loadHalves(const T* low, const T* high) {
  if constexpr (sizeof(T) == 4)
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
  else
    return _mm256_blend_pd(_mm256_broadcast_pd(reinterpret_cast<const __m128d*>(low)),
                           _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(high)), 0xC);
}
template <class T>
MOX_INLINE void storeHalves(T* low, T* high, Wide<T> v) {
  if constexpr (sizeof(T) == 4) {
    _mm_storeu_ps(low, _mm256_castps256_ps128(v));
    _mm_storeu_ps(high, _mm256_extractf128_ps(v, 1));
  } else {
    _mm_storeu_pd(low, _mm256_castpd256_pd128(v));
    _mm_storeu_pd(high, _mm256_extractf128_pd(v, 1));
  }
}

// Registers a = (p0 | p2) and b = (p1 | p3) of interleaved values split into parts, and back.
template <class T>
MOX_INLINE Complex<Wide<T>> splitParts(Wide<T> a, Wide<T> b) {
  if constexpr (sizeof(T) == 4)
    return {_mm256_shuffle_ps(a, b, 0x88), _mm256_shuffle_ps(a, b, 0xDD)};
  else
    return {_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b)};
}
template <class T>
MOX_INLINE void joinParts(Complex<Wide<T>> z, Wide<T>& a, Wide<T>& b) {
  if constexpr (sizeof(T) == 4)
    a = _mm256_unpacklo_ps(z.re, z.im), b = _mm256_unpackhi_ps(z.re, z.im);
  else
    a = _mm256_unpacklo_pd(z.re, z.im), b = _mm256_unpackhi_pd(z.re, z.im);
}

// The lanes of four pieces, and the pieces of the lanes.
template <class T>
MOX_INLINE Complex<Wide<T>> fromPieces(const T* p0, const T* p1, const T* p2, const T* p3) {
  return splitParts<T>(loadHalves(p0, p2), loadHalves(p1, p3));
}
template <class T>
MOX_INLINE void toPieces(Complex<Wide<T>> z, T* p0, T* p1, T* p2, T* p3) {
  Wide<T> a, b;
  joinParts(z, a, b);
  storeHalves(p0, p2, a);
  storeHalves(p1, p3, b);
}

// Wide<T>::kLanes interleaved complex values from `at` on, and back. S says how double precision
// stores them.
template <class T>
MOX_INLINE Complex<Wide<T>> loadInterleaved(const T* at) {
  constexpr int P = 16 / sizeof(T);
  return fromPieces(at, at + P, at + 2 * P, at + 3 * P);
}
template <RowStores S = RowStores::Whole, class T>
MOX_INLINE void storeInterleaved(T* at, Complex<Wide<T>> z) {
  Wide<T> a, b;
  joinParts(z, a, b);
  if constexpr (sizeof(T) == 8 && S == RowStores::Pieces) {
    // a = (p0 | p2), b = (p1 | p3) as four 16-byte pieces, no exchange of halves: faster where
    // the values stay in the first-level cache (the short plans), slower beyond it.
    storeHalves(at, at + 4, a);
    storeHalves(at + 2, at + 6, b);
  } else {
    // Whole registers: (p0 | p1) and (p2 | p3). In double precision two exchanges of halves, and
    // half as many stores as 16-byte pieces, which runs faster from the second-level cache on.
    lowHalves(a, b).store(at);
    highHalves(a, b).store(at + 2 * (16 / sizeof(T)));
  }
}

// Lane l from the complex value at base + at[l], at[] in scalars.
template <class T>
MOX_INLINE Complex<Wide<T>> gather(const T* base, const size_t* at) {
  if constexpr (sizeof(T) == 4) {
    auto piece = [&](int l) MOX_INLINE_LAMBDA {
      double low;
      std::memcpy(&low, base + at[l], sizeof low);
      return _mm_loadh_pi(_mm_castpd_ps(_mm_set_sd(low)),
                          reinterpret_cast<const __m64*>(base + at[l + 1]));
    };
    auto join = [](__m128 low, __m128 high) MOX_INLINE_LAMBDA {
      return Wide<T>(_mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1));
    };
    return splitParts<T>(join(piece(0), piece(4)), join(piece(2), piece(6)));
  } else {
    return fromPieces(base + at[0], base + at[1], base + at[2], base + at[3]);
  }
}
// Lane l to base + at[l], as gather() reads it, for the lanes below `lanes`; or to at + l step.
template <class T>
MOX_INLINE void scatter(T* base, const size_t* at, Complex<Wide<T>> z,
                        int lanes = Wide<T>::kLanes) {
  Wide<T> a, b;
  joinParts(z, a, b);
  if constexpr (sizeof(T) == 4) {
    auto pieces = [&](__m128 piece, int l) MOX_INLINE_LAMBDA {
      if (l < lanes) _mm_storel_pi(reinterpret_cast<__m64*>(base + at[l]), piece);
      if (l + 1 < lanes) _mm_storeh_pi(reinterpret_cast<__m64*>(base + at[l + 1]), piece);
    };
    pieces(_mm256_castps256_ps128(a), 0);
    pieces(_mm256_castps256_ps128(b), 2);
    pieces(_mm256_extractf128_ps(a, 1), 4);
    pieces(_mm256_extractf128_ps(b, 1), 6);
  } else if (lanes == Wide<T>::kLanes) {
    storeHalves(base + at[0], base + at[2], a);
    storeHalves(base + at[1], base + at[3], b);
  } else {
    auto piece = [&](__m128d value, int l) MOX_INLINE_LAMBDA {
      if (l < lanes) _mm_storeu_pd(base + at[l], value);
    };
    piece(_mm256_castpd256_pd128(a), 0);
    piece(_mm256_castpd256_pd128(b), 1);
    piece(_mm256_extractf128_pd(a, 1), 2);
    piece(_mm256_extractf128_pd(b, 1), 3);
  }
}
template <class T>
MOX_INLINE void scatter(T* at, size_t step, Complex<Wide<T>> z) {
  size_t offsets[Wide<T>::kLanes];
  for (int l = 0; l < Wide<T>::kLanes; ++l) offsets[l] = l * step;
  scatter(at, offsets, z);
}

// Where a first pass reads its points: interleaved complex values, or the two arrays of split
// data. A position counts kUnit per element: scalars of interleaved data, elements of split data.
template <class T>
struct InterleavedSource {
  static constexpr size_t kUnit = 2;
  const T* data;

  MOX_INLINE InterleavedSource from(size_t element) const { return {data + 2 * element}; }
  MOX_INLINE Complex<T> point(size_t at) const { return {data[at], data[at + 1]}; }
  // The values from at on in the lanes, lane l holding value order(l). Double precision splits
  // two whole registers into parts inside their halves, which spares the shuffles that put the
  // values in order.
  static constexpr int order(int l) { return sizeof(T) == 4 ? l : (l & 1) << 1 | (l & 2) >> 1; }
  MOX_INLINE Complex<Wide<T>> consecutive(size_t at) const {
    if constexpr (sizeof(T) == 4)
      return loadInterleaved(data + at);
    else
      return splitParts<T>(Wide<T>::load(data + at), Wide<T>::load(data + at + 4));
  }
  // Lane l from position at + offsets[l].
  MOX_INLINE Complex<Wide<T>> gathered(size_t at, const size_t* offsets) const {
    return gather(data + at, offsets);
  }
};

template <class T>
struct SplitSource {
  static constexpr size_t kUnit = 1;
  const T* re;
  const T* im;

  MOX_INLINE SplitSource from(size_t element) const { return {re + element, im + element}; }
  MOX_INLINE Complex<T> point(size_t at) const { return {re[at], im[at]}; }
  static constexpr int order(int l) { return l; }
  MOX_INLINE Complex<Wide<T>> consecutive(size_t at) const {
    return {Wide<T>::load(re + at), Wide<T>::load(im + at)};
  }
  MOX_INLINE Complex<Wide<T>> gathered(size_t at, const size_t* offsets) const {
    return {generate<Wide<T>>([&](int l) { return re[at + offsets[l]]; }),
            generate<Wide<T>>([&](int l) { return im[at + offsets[l]]; })};
  }
};

// Four registers of four doubles transposed: quads[l] holds lane l of a, b, c and d.
MOX_INLINE void transposed(Wide<Mox64f> a, Wide<Mox64f> b, Wide<Mox64f> c, Wide<Mox64f> d,
                           Wide<Mox64f>* quads) {
  const Wide<Mox64f> ab0 = zipLow(a, b), ab1 = zipHigh(a, b), cd0 = zipLow(c, d),
                     cd1 = zipHigh(c, d);
  quads[0] = lowHalves(ab0, cd0), quads[1] = lowHalves(ab1, cd1);
  quads[2] = highHalves(ab0, cd0), quads[3] = highHalves(ab1, cd1);
}

// Stores the R values X[k] of each lane's column from base + out[l] on, blocked by groupOf<T>(R):
// groups of re, then as many im; double-precision quads written as S says.
template <int R, RowStores S, class T>
MOX_INLINE void storeBlockedColumns(T* base, const size_t* out, const Complex<Wide<T>>* X) {
  constexpr int kG = groupOf<T>(R);
  if constexpr (sizeof(T) == 4) {
    // Four rows of 8 lanes become 8 columns of 4: a 4 x 4 transpose in each half, c[l] holding
    // column l in its low half and column l + 4 in its high half.
    auto transpose = [&](Wide<T> r0, Wide<T> r1, Wide<T> r2, Wide<T> r3, Wide<T>* c) {
      const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpacklo_ps(r2, r3);
      const __m256 t2 = _mm256_unpackhi_ps(r0, r1), t3 = _mm256_unpackhi_ps(r2, r3);
      c[0] = _mm256_shuffle_ps(t0, t1, 0x44), c[1] = _mm256_shuffle_ps(t0, t1, 0xEE);
      c[2] = _mm256_shuffle_ps(t2, t3, 0x44), c[3] = _mm256_shuffle_ps(t2, t3, 0xEE);
    };
    unroll<R / kG>([&](auto q) MOX_INLINE_LAMBDA {
      const Complex<Wide<T>>* x = X + q * kG;
      const size_t at = 2 * q * kG;
      Wide<T> re[4], im[4];
      transpose(x[0].re, x[1].re, x[2].re, x[3].re, re);
      transpose(x[0].im, x[1].im, x[2].im, x[3].im, im);
      if constexpr (kG == 4) {
        // Column l of the re rows and of the im rows make lane l's group, one register.
        unroll<4>([&](auto l) MOX_INLINE_LAMBDA {
          lowHalves(re[l], im[l]).store(base + out[l] + at);
          highHalves(re[l], im[l]).store(base + out[l + 4] + at);
        });
      } else {
        // Eight rows: the columns of rows 0 to 3 and of rows 4 to 7 make each lane's eight re,
        // one register, and as many im.
        Wide<T> re4[4], im4[4];
        transpose(x[4].re, x[5].re, x[6].re, x[7].re, re4);
        transpose(x[4].im, x[5].im, x[6].im, x[7].im, im4);
        unroll<4>([&](auto l) MOX_INLINE_LAMBDA {
          lowHalves(re[l], re4[l]).store(base + out[l] + at);
          lowHalves(im[l], im4[l]).store(base + out[l] + at + kG);
          highHalves(re[l], re4[l]).store(base + out[l + 4] + at);
          highHalves(im[l], im4[l]).store(base + out[l + 4] + at + kG);
        });
      }
    });
  } else if constexpr (kG == 4) {
    // Quads: lane l's four re and four im of each group, as two registers.
    unroll<R / kG>([&](auto q) MOX_INLINE_LAMBDA {
      const Complex<Wide<T>>* x = X + q * kG;
      // The addresses formed unrolled, so that they stay in registers: from a loop they went
      // through the stack, and the split 100-point transform took 1.6 times as long.
      T* re[4];
      T* im[4];
      unroll<4>([&](auto l) MOX_INLINE_LAMBDA {
        re[l] = base + out[l] + 2 * q * kG;
        im[l] = re[l] + kG;
      });
      storeTransposedSquare<S>(x[0].re, x[1].re, x[2].re, x[3].re, re);
      storeTransposedSquare<S>(x[0].im, x[1].im, x[2].im, x[3].im, im);
    });
  } else {
    unroll<R / kG>([&](auto q) MOX_INLINE_LAMBDA {
      const Complex<Wide<T>>* x = X + q * kG;
      // Pairs of lanes 0 and 2, and of lanes 1 and 3; then each lane's group as one register.
      const Wide<T> re02 = _mm256_unpacklo_pd(x[0].re, x[1].re);
      const Wide<T> re13 = _mm256_unpackhi_pd(x[0].re, x[1].re);
      const Wide<T> im02 = _mm256_unpacklo_pd(x[0].im, x[1].im);
      const Wide<T> im13 = _mm256_unpackhi_pd(x[0].im, x[1].im);
      const size_t at = 2 * q * kG;
      lowHalves(re02, im02).store(base + out[0] + at);
      highHalves(re02, im02).store(base + out[2] + at);
      lowHalves(re13, im13).store(base + out[1] + at);
      highHalves(re13, im13).store(base + out[3] + at);
    });
  }
}

// Stores the R values X[k] of each lane's column as R consecutive elements from base + out[l] on.
// Single precision joins results k and k + 1 of a lane into one 16-byte piece: half the stores
// of a lane's elements one at a time, for two more shuffles a pair.
template <int R, class T>
MOX_INLINE void storeColumnRows(T* base, const size_t* out, const Complex<Wide<T>>* X) {
  if constexpr (sizeof(T) == 4) {
    unroll<R / 2>([&](auto i) MOX_INLINE_LAMBDA {
      constexpr int k = 2 * i;
      // Lanes (0, 1 | 4, 5) and (2, 3 | 6, 7) of each result, then each lane's pair of results.
      Wide<T> a, b, c, d;
      joinParts(X[k], a, b);
      joinParts(X[k + 1], c, d);
      auto pairs = [&](Wide<T> u, Wide<T> v, int l) MOX_INLINE_LAMBDA {
        const __m256d p = _mm256_castps_pd(u), q = _mm256_castps_pd(v);
        storeHalves(base + out[l] + 2 * k, base + out[l + 4] + 2 * k,
                    Wide<T>(_mm256_castpd_ps(_mm256_unpacklo_pd(p, q))));
        storeHalves(base + out[l + 1] + 2 * k, base + out[l + 5] + 2 * k,
                    Wide<T>(_mm256_castpd_ps(_mm256_unpackhi_pd(p, q))));
      };
      pairs(a, c, 0);
      pairs(b, d, 2);
    });
    if constexpr (R % 2 == 1) scatter(base + 2 * (R - 1), out, X[R - 1]);
  } else {
    unroll<R>([&](auto k) MOX_INLINE_LAMBDA { scatter(base + 2 * k, out, X[k]); });
  }
}

// The butterfly forms of the passes. Split data: single precision takes the form -i S both ways,
// and the inverse first pass the inner twiddles of radix 8 and 16 as products by +sin of its
// unexchanged values; double precision takes the interleaved form forward and -i S inverse, as for
// interleaved data. Interleaved single precision: the interleaved form forward, its reverse
// inverse; forward stages on blocked data the block form, except the four-column steps of radix 5.
template <class T, Direction D, bool Split>
constexpr ButterflyForm firstPassForm() {
  if constexpr (sizeof(T) == 8)
    return D == Direction::Fwd ? kInterleavedSines : kMinusISines;
  else if constexpr (Split)
    return D == Direction::Fwd ? kMinusISines : ButterflyForm{.exchangedInverse = true};
  else
    return D == Direction::Fwd ? kInterleavedSines : kReversedSines;
}
template <int R, class T, Direction D, bool Split, bool Blocked, int Lanes>
constexpr ButterflyForm stageForm() {
  if constexpr (sizeof(T) == 8)
    return D == Direction::Fwd ? kInterleavedSines : kMinusISines;
  else if constexpr (Split)
    return kMinusISines;
  else if constexpr (D == Direction::Inv)
    return kReversedSines;
  else
    return Blocked && !(R == 5 && Lanes == 4) ? kBlockSines : kInterleavedSines;
}

// Double-precision first passes of radix 8 and 16 have forms of their own for the columns that they
// take in pairs, (j, j + 1) of a block, and the last column of an odd count alone.
template <int R, class T>
constexpr bool kPairedForms = sizeof(T) == 8 && (R == 8 || R == 16);

// X = the DFT of the column x in the direction D, by the form for paired or lone columns, or F.
template <int R, Direction D, bool Paired, ButterflyForm F, class V>
MOX_INLINE void columnDft(Complex<V>* x, Complex<V>* X) {
  if constexpr (!kPairedForms<R, LaneOf<V>> || (D == Direction::Fwd && !Paired)) {
    unroll<R>([&](auto m) MOX_INLINE_LAMBDA { x[m] = oriented<D>(x[m]); });
    radixDft<R, F>(x, X);
    unroll<R>([&](auto k) MOX_INLINE_LAMBDA { X[k] = oriented<D>(X[k]); });
  } else if constexpr (D == Direction::Fwd) {
    if constexpr (R == 8)
      pairedForward8(x, X);
    else
      pairedForward16(x, X);
  } else {
    if constexpr (R == 8)
      inverse8<Paired>(x, X);
    else
      inverse16<Paired>(x, X);
  }
}

// The radices whose first passes take consecutive columns of interleaved data as they lie in
// memory, half a register's lanes of columns to a register (InterleavedColumns).
template <int R>
constexpr bool kColumnsAsValues = R == 4 || R == 8 || R == 16;

// How the single-precision column registers of a first pass load their points: as memory operands
// of the sums, where the compiler places them, or each once into a register. (Double precision
// always loads into registers.)
enum class PointLoads { Operands, Registers };

// Consecutive columns of interleaved data, a register's worth, the same form for all: column c's
// points from scalar at + 2 c of src on, pointStep apart, its R results blocked from dst + out[c]
// on. The registers hold half as many columns as lanes, each value's re and im side by side; those
// whose columns all lie below `done` are skipped.
template <int R, Direction D, bool Lone, PointLoads P, class T>
MOX_INLINE void columnsAsValues(const T* src, size_t pointStep, T* dst, const size_t* out,
                                int done) {
  using C = InterleavedColumns<T>;
  using W = Wide<T>;
  constexpr int kColumns = W::kLanes / 2;
  // The forms of their own take values in natural orientation; the forward kernel takes the
  // inverse by exchanged parts, which the stores exchange back.
  constexpr bool kOwnForms = kPairedForms<R, T> && (!Lone || D == Direction::Inv);
  constexpr bool kExchanged = D == Direction::Inv && !kOwnForms;
  // The values of a 16-point transform overflow the registers: the paired forms park their even
  // outputs on the stack and load their points again for the odd ones. (Parked in the columns'
  // output, whose lines are not yet in the first-level cache, the 4800-point pass ran 1-2 %
  // slower.)
  constexpr bool kParked = kOwnForms && !Lone && R == 16;
  // Double precision loads each point once, into a register: as memory operands of the sums the
  // compiler loads most twice. The single-precision inverse exchanges them as it loads them.
  constexpr bool kInRegister = sizeof(T) == 8 || (P == PointLoads::Registers && !kExchanged);
  auto loaded = [](const T* at) MOX_INLINE_LAMBDA {
    if constexpr (kInRegister)
      return detail::inRegister(W::load(at));
    else
      return W::load(at);
  };
  // A register at a time, which keeps the points of radix 8 in registers.
  for (int q = 0; q < W::kLanes; q += kColumns) {
    if (q + kColumns <= done) continue;
    C X[R];
    [[maybe_unused]] C imOf[R];
    [[maybe_unused]] alignas(32) T parked[kParked ? 2 * R : 1];
    if constexpr (kParked) {
      // Point m from the base of its quarter, m / 4, plus 0 to 3 steps: four bases and the steps
      // once and three times fold into the addresses of all sixteen loads.
      const T* const first = src + 2 * q;
      const T* const quarter[4] = {first, first + 4 * pointStep, first + 8 * pointStep,
                                   first + 12 * pointStep};
      auto point = [&](int m) MOX_INLINE_LAMBDA {
        return C{W::load(quarter[m / 4] + (m % 4) * pointStep)};
      };
      if constexpr (D == Direction::Fwd) {
        // The even outputs of quad g, X_4g and X_4g+2, parked as the halves of each column:
        // (X_4g | X_4g+2) of column 0, then of column 1. The odd ones join them below with one
        // exchange of halves and one unpack each: the shuffles of a transpose of the quad, half
        // of them done before the odd outputs are formed (the pass 4-5 % faster at 4800 points).
        pairedForward16Even(point, X);
        unroll<R / 4>([&](auto g) MOX_INLINE_LAMBDA {
          lowHalves(X[4 * g].v, X[4 * g + 2].v).store(parked + 8 * g);
          highHalves(X[4 * g].v, X[4 * g + 2].v).store(parked + 8 * g + 4);
        });
        pairedForward16Odd(point, X);
      } else {
        pairedInverse16Even(point, X);
        unroll<R / 2>([&](auto g) MOX_INLINE_LAMBDA { X[2 * g].v.store(parked + 4 * g); });
        // The odd outputs' re in X and their im in imOf, as the sums and differences that the
        // transpose below takes its lanes from: no blends.
        pairedInverse16OddSums<C>(point, [&](int m, C cosines, C sines) MOX_INLINE_LAMBDA {
          crossedParts(cosines, sines, X[m], imOf[m]);
          X[R - m] = imOf[m], imOf[R - m] = X[m];
        });
      }
    } else {
      // The single-precision inverses of radix 4 and 8 leave the exchange of their points to the
      // kernel, which exchanges its first sums instead: fewer shuffles (radix 16 runs faster as it
      // is).
      constexpr bool kKernelExchanges = kExchanged && sizeof(T) == 4 && (R == 4 || R == 8);
      C x[R];
      unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
        x[m] = {loaded(src + m * pointStep + 2 * q)};
        if constexpr (kExchanged && !kKernelExchanges) x[m] = x[m].exchanged();
      });
      constexpr ButterflyForm kForm = firstPassForm<T, D, false>();
      constexpr ButterflyForm kKernelForm = [&] {
        ButterflyForm form = kForm;
        form.exchangedPoints = kKernelExchanges;
        return form;
      }();
      if constexpr (!kOwnForms)
        valuesDft<R, kKernelForm>(x, X);
      else if constexpr (D == Direction::Fwd)
        pairedForward8(x, X);
      else if constexpr (R == 8)
        inverse8<!Lone>(x, X);
      else
        inverse16<!Lone>(x, X);
    }
    if constexpr (sizeof(T) == 8) {
      // Quads X_4g .. X_4g+3: the transpose of their values (re, im of column 0, then of column 1)
      // gives each column's re and im. The parked values of quad g lie from parked + 8 g on.
      unroll<R / 4>([&](auto g) MOX_INLINE_LAMBDA {
        auto value = [&](int k) MOX_INLINE_LAMBDA {
          return kParked && k % 2 == 0 ? W::load(parked + 8 * g + 2 * k) : X[4 * g + k].v;
        };
        // parts: re, im of column 0, then of column 1.
        T* parts[4];
        for (int c = 0; c < 2; ++c) {
          parts[2 * c] = dst + out[q + c] + 8 * g + (kExchanged ? 4 : 0);
          parts[2 * c + 1] = dst + out[q + c] + 8 * g + (kExchanged ? 0 : 4);
        }
        if constexpr (kParked && D == Direction::Fwd) {
          // Column c's re and im of the quad: the lanes of (X_4g | X_4g+2) and (X_4g+1 |
          // X_4g+3) of column c, unpacked.
          const W oddLow = lowHalves(X[4 * g + 1].v, X[4 * g + 3].v);
          const W oddHigh = highHalves(X[4 * g + 1].v, X[4 * g + 3].v);
          const W evenLow = W::load(parked + 8 * g), evenHigh = W::load(parked + 8 * g + 4);
          W(_mm256_unpacklo_pd(evenLow, oddLow)).store(parts[0]);
          W(_mm256_unpackhi_pd(evenLow, oddLow)).store(parts[1]);
          W(_mm256_unpacklo_pd(evenHigh, oddHigh)).store(parts[2]);
          W(_mm256_unpackhi_pd(evenHigh, oddHigh)).store(parts[3]);
        } else if constexpr (kParked && D == Direction::Inv) {
          const W even0 = value(0), even2 = value(2);
          storeTransposedSquare(even0, value(1), even2, value(3), even0, imOf[4 * g + 1].v, even2,
                                imOf[4 * g + 3].v, parts);
        } else {
          storeTransposedSquare(value(0), value(1), value(2), value(3), parts);
        }
      });
    } else {
      // Each column's groups of groupOf<T>(R) re, then as many im. From X_4g .. X_4g+3: the
      // values of columns 0 and 2, then of 1 and 3, paired across the four registers, then their
      // re and their im, (re of column c | re of column c + 2) for c = 0, 1, and as many im.
      constexpr int kG = groupOf<T>(R);
      auto quarter = [&](int g, int c, W& re, W& im) MOX_INLINE_LAMBDA {
        auto pd = [&](int k) MOX_INLINE_LAMBDA { return _mm256_castps_pd(X[4 * g + k].v); };
        const __m256d s =
            c == 0 ? _mm256_unpacklo_pd(pd(0), pd(1)) : _mm256_unpackhi_pd(pd(0), pd(1));
        const __m256d t =
            c == 0 ? _mm256_unpacklo_pd(pd(2), pd(3)) : _mm256_unpackhi_pd(pd(2), pd(3));
        const __m256 u = _mm256_castpd_ps(s), v = _mm256_castpd_ps(t);
        re = _mm256_shuffle_ps(u, v, 0x88), im = _mm256_shuffle_ps(u, v, 0xDD);
        if constexpr (kExchanged) std::swap(re, im);
      };
      unroll<R / kG>([&](auto h) MOX_INLINE_LAMBDA {
        unroll<2>([&](auto c) MOX_INLINE_LAMBDA {
          T* const low = dst + out[q + c] + 2 * h * kG;
          T* const high = dst + out[q + c + kColumns / 2] + 2 * h * kG;
          W re, im;
          quarter(kG / 4 * h, c, re, im);
          if constexpr (kG == 4) {
            // One group of four of each column: its re and im, one register.
            lowHalves(re, im).store(low);
            highHalves(re, im).store(high);
          } else {
            // A group of eight: the quarters of X_8h .. X_8h+3 and of X_8h+4 .. X_8h+7.
            W re4, im4;
            quarter(2 * h + 1, c, re4, im4);
            lowHalves(re, re4).store(low);
            lowHalves(im, im4).store(low + kG);
            highHalves(re, re4).store(high);
            highHalves(im, im4).store(high + kG);
          }
        });
      });
    }
  }
}

// One column per lane, lane l reading its points from position at[l] of src on, pointStep apart,
// and writing its R results from dst + out[l] on, blocked when the group size divides R. Bit l of
// `lone` marks a lone column for kPairedForms. Contiguous: the columns' points are consecutive
// from at[0] on, column c's output and bit at out[c] and bit c, and the lanes take the columns in
// the source's order, or columnsAsValues() takes them; the columns below `done` have been stored
// already, with the same values, and may be left out.
template <int R, Direction D, bool Contiguous, RowStores S = RowStores::Whole,
          PointLoads P = PointLoads::Operands, class Source, class T>
MOX_INLINE void firstPassColumns(const Source& src, const size_t* at, size_t pointStep, T* dst,
                                 const size_t* columnOut, unsigned columnLone, int done = 0) {
  using V = Wide<T>;
  constexpr bool kBlocked = groupOf<T>(R) != 0;
  constexpr int kLanes = V::kLanes;
  constexpr ButterflyForm kForm = firstPassForm<T, D, std::is_same_v<Source, SplitSource<T>>>();
  if constexpr (Contiguous && kColumnsAsValues<R> && std::is_same_v<Source, InterleavedSource<T>>) {
    if (!kPairedForms<R, T> || columnLone == 0) {
      columnsAsValues<R, D, false, P>(src.data + at[0], pointStep, dst, columnOut, done);
      return;
    }
    if (columnLone == (1u << kLanes) - 1) {
      columnsAsValues<R, D, true, P>(src.data + at[0], pointStep, dst, columnOut, done);
      return;
    }
  }
  size_t laneOut[kLanes];
  const size_t* out = columnOut;
  unsigned lone = columnLone;
  if constexpr (Contiguous && Source::order(1) != 1) {
    lone = 0;
    unroll<kLanes>([&](auto l) MOX_INLINE_LAMBDA {
      laneOut[l] = columnOut[Source::order(l)];
      lone |= (columnLone >> Source::order(l) & 1) << l;
    });
    out = laneOut;
  }
  Complex<V> x[R], X[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    if constexpr (Contiguous)
      x[m] = src.consecutive(at[0] + m * pointStep);
    else
      x[m] = src.gathered(m * pointStep, at);
  });
  if constexpr (kPairedForms<R, T>) {
    constexpr unsigned kAll = (1u << kLanes) - 1;
    if (lone == 0) {
      columnDft<R, D, true, kForm>(x, X);
    } else if (lone == kAll) {
      columnDft<R, D, false, kForm>(x, X);
    } else {
      // Both forms, each lane taking its own.
      Complex<V> y[R], Y[R];
      unroll<R>([&](auto m) MOX_INLINE_LAMBDA { y[m] = x[m]; });
      columnDft<R, D, true, kForm>(x, X);
      columnDft<R, D, false, kForm>(y, Y);
      T bits[kLanes];
      for (int l = 0; l < kLanes; ++l) bits[l] = std::bit_cast<T>(lone >> l & 1 ? ~0ull : 0ull);
      const V mask = V::load(bits);
      unroll<R>([&](auto k) MOX_INLINE_LAMBDA {
        X[k] = {select(mask, Y[k].re, X[k].re), select(mask, Y[k].im, X[k].im)};
      });
    }
  } else {
    columnDft<R, D, true, kForm>(x, X);
  }
  if constexpr (kBlocked)
    storeBlockedColumns<R, S>(dst, out, X);
  else
    storeColumnRows<R>(dst, out, X);
}

// Columns whose lanes come one at a time from next(at, out, lone), a register's worth a call; the
// last few through a buffer of whole lanes, the spare lanes repeating the last column.
template <int R, Direction D, class Source, class T, class Next>
MOX_INLINE void firstPassLanes(const Source& src, size_t pointStep, T* dst, int columns,
                               Next next) {
  constexpr int kLanes = Wide<T>::kLanes;
  int c = 0;
  for (; c + kLanes <= columns; c += kLanes) {
    size_t at[kLanes], out[kLanes];
    unsigned lone = 0;
    for (int l = 0; l < kLanes; ++l) {
      bool alone;
      next(at[l], out[l], alone);
      lone |= unsigned(alone) << l;
    }
    firstPassColumns<R, D, false>(src, at, pointStep, dst, out, lone);
  }
  if (c >= columns) return;
  const int rest = columns - c;
  size_t at[kLanes], out[kLanes], spare[kLanes];
  unsigned lone = 0;
  for (int l = 0; l < kLanes; ++l) {
    bool alone = lone >> (rest - 1) & 1;
    if (l < rest)
      next(at[l], out[l], alone);
    else
      at[l] = at[rest - 1];
    lone |= unsigned(alone) << l;
    spare[l] = 2 * size_t(l) * R;
  }
  alignas(32) T tail[2 * R * kLanes];
  firstPassColumns<R, D, false>(src, at, pointStep, tail, spare, lone);
  for (int l = 0; l < rest; ++l) std::memcpy(dst + out[l], tail + spare[l], sizeof(T) * 2 * R);
}

// Block b, column j reads element offsets[b] + j stride + m count stride of src, m = 0 .. R - 1,
// and writes its R results at dst[(b count + j) R ..]: blocked when the group size divides R.
template <int R, Direction D, class Source, class T>
MOX_INLINE void firstPassFrom(const Source& src, int stride, T* dst, int count, int blocks,
                              const Mox32u* offsets) {
  // The columns of all blocks in a row; the last column of a block is lone when the count is odd.
  constexpr size_t kUnit = Source::kUnit;
  const int lastPaired = count % 2 == 1 ? count - 1 : count;
  int b = 0, j = 0;
  size_t column = 0;
  firstPassLanes<R, D>(src, kUnit * size_t(stride) * count, dst, count * blocks,
                       [&](size_t& at, size_t& out, bool& lone) {
                         at = kUnit * (size_t(offsets[b]) + size_t(j) * stride);
                         out = 2 * R * column++;
                         lone = j >= lastPaired;
                         if (++j == count) j = 0, ++b;
                       });
}

}  // namespace butterfly

// The first pass of interleaved complex src, as scalars, or of the split arrays re and im. dst is
// interleaved complex, as scalars, and overlaps no input.
template <int R, Direction D, class T>
[[gnu::flatten]] void firstPass(const T* src, int stride, T* dst, int count, int blocks,
                                const Mox32u* offsets) {
  butterfly::firstPassFrom<R, D>(butterfly::InterleavedSource<T>{src}, stride, dst, count, blocks,
                                 offsets);
}
template <int R, Direction D, class T>
[[gnu::flatten]] void splitFirstPass(const T* re, const T* im, int stride, T* dst, int count,
                                     int blocks, const Mox32u* offsets) {
  butterfly::firstPassFrom<R, D>(butterfly::SplitSource<T>{re, im}, stride, dst, count, blocks,
                                 offsets);
}

namespace butterfly {

// Up to this many columns an in-order first pass may fill its registers across the top digits.
constexpr int kFlatColumns = 256;

// The first pass of the whole transform in the order of its input: column n = d_0 + r_0 (d_1 +
// r_1 (... + r_(last-1) d_last)) of the count = N / R columns, its points count apart, goes to
// element d_0 L_0 + ... + d_last L_last of dst, where the stages expect it (L_last = R). radices
// and lengths: r_k and L_k of stages 0 .. last.
template <int R, Direction D, PointLoads P = PointLoads::Operands, class Source, class T>
MOX_INLINE void firstPassInOrderFrom(const Source& src, T* dst, int stageCount, const int* radices,
                                     const int* lengths) {
  constexpr int kLanes = Wide<T>::kLanes;
  constexpr int kMaxDigits = 32;
  constexpr size_t kUnit = Source::kUnit;
  const int last = stageCount - 1;
  int count = 1;
  for (int k = 0; k <= last; ++k) count *= radices[k];
  const size_t pointStep = kUnit * size_t(count);
  // Columns n + d S, S = count / r_last, for a register of consecutive n below S and each top
  // digit d in turn, so that each lane writes its r_last columns one after another. position:
  // the output element of column n, d = 0, from the digits of n.
  const int top = radices[last], low = count / top;
  int digit[kMaxDigits];
  for (int k = 0; k < last; ++k) digit[k] = 0;
  size_t position = 0;
  auto advance = [&] {
    for (int k = 0; k < last; ++k) {
      position += lengths[k];
      if (++digit[k] < radices[k]) return;
      digit[k] = 0;
      position -= size_t(radices[k]) * lengths[k];
    }
  };
  // A column is lone when it is the last of an odd count of its first-pass block: d = r_last - 1.
  const int loneDigit = top % 2 == 1 ? top - 1 : top;
  constexpr unsigned kAllLone = (1u << kLanes) - 1;
  const size_t topStep = 2 * size_t(lengths[last]);
  const auto registers = [](int columns) { return (columns + kLanes - 1) / kLanes; };
  if (!kPairedForms<R, T> && count >= kLanes && count <= kFlatColumns &&
      (low < kLanes || registers(count) < top * registers(low))) {
    // Few columns, which registers of columns n alone would fill less well: registers of
    // consecutive columns n + d S across the top digits, the last register ending at the last
    // column and redoing some of the one before. (Paired forms keep one form to a register.)
    size_t base[kFlatColumns / 2];
    for (int i = 0; i < low; ++i) base[i] = 2 * position, advance();
    // The register from column `first` on, whose columns below first + done are stored.
    auto columnsFrom = [&](int first, int done) MOX_INLINE_LAMBDA {
      size_t out[kLanes];
      unsigned lone = 0;
      for (int l = 0, i = first % low, d = first / low; l < kLanes; ++l) {
        out[l] = base[i] + d * topStep;
        lone |= unsigned(d >= loneDigit) << l;
        if (++i == low) i = 0, ++d;
      }
      const size_t at = kUnit * size_t(first);
      firstPassColumns<R, D, true>(src, &at, pointStep, dst, out, lone, done);
    };
    int c = 0;
    for (; c + kLanes <= count; c += kLanes) columnsFrom(c, 0);
    if (c < count) columnsFrom(count - kLanes, c - (count - kLanes));
    return;
  }
  // Radix 4 over this many columns is bound by its shuffles and sums: its quads go out in 16-byte
  // pieces (44100 points 5-6 % faster). Few columns, which the next stage reads back at once, run
  // faster with whole rows.
  constexpr RowStores kStores = R == 4 ? RowStores::Pieces : RowStores::Whole;
  size_t base[kLanes];
  int n = 0;
  for (; n + kLanes <= low; n += kLanes) {
    for (size_t& lane : base) lane = 2 * position, advance();
    // Each top digit d moves the outputs of every lane by the same d topStep.
    for (int d = 0; d < top; ++d) {
      const size_t at = kUnit * (size_t(n) + size_t(d) * low);
      firstPassColumns<R, D, true, kStores, P>(src, &at, pointStep, dst + d * topStep, base,
                                               d >= loneDigit ? kAllLone : 0);
    }
  }
  const int rest = low - n;
  if (rest == 0) return;
  if (n > 0) {
    // The last register of columns n ends at the last one and redoes some of the register before,
    // each column by the form it took there.
    size_t tail[kLanes];
    for (int l = 0; l < kLanes - rest; ++l) tail[l] = base[l + rest];
    for (int l = kLanes - rest; l < kLanes; ++l) tail[l] = 2 * position, advance();
    for (int d = 0; d < top; ++d) {
      const size_t at = kUnit * (size_t(low - kLanes) + size_t(d) * low);
      firstPassColumns<R, D, true, kStores, P>(src, &at, pointStep, dst + d * topStep, tail,
                                               d >= loneDigit ? kAllLone : 0, kLanes - rest);
    }
    return;
  }
  // Fewer columns than lanes in all, gathered.
  for (int i = 0; i < rest; ++i) base[i] = 2 * position, advance();
  int i = 0, d = 0;
  firstPassLanes<R, D>(src, pointStep, dst, rest * top, [&](size_t& at, size_t& out, bool& lone) {
    at = kUnit * (size_t(n + i) + size_t(d) * low);
    out = base[i] + d * topStep;
    lone = d >= loneDigit;
    if (++i == rest) i = 0, ++d;
  });
}

}  // namespace butterfly

// The in-order first pass of interleaved complex src, as scalars, or of the split arrays re and
// im, into dst, interleaved complex as scalars.
//
// The forward single-precision radix 16 over more columns than kFlatColumns spills fewer values
// with its points loaded into registers (4800 points: the pass 12 % faster). It runs out of line,
// so that the register allocation of the pass with memory operands, which the fewer columns run
// faster with (768 points: 24 % slower in registers, or in one function with the other), stays
// as it is.
template <int R, Direction D, class T>
[[gnu::flatten, gnu::noinline]] void firstPassInOrderInRegisters(const T* src, T* dst,
                                                                 int stageCount, const int* radices,
                                                                 const int* lengths) {
  butterfly::firstPassInOrderFrom<R, D, butterfly::PointLoads::Registers>(
      butterfly::InterleavedSource<T>{src}, dst, stageCount, radices, lengths);
}
template <int R, Direction D, class T>
[[gnu::flatten]] void firstPassInOrder(const T* src, T* dst, int stageCount, const int* radices,
                                       const int* lengths) {
  if constexpr (sizeof(T) == 4 && R == 16 && D == Direction::Fwd) {
    int count = 1;
    for (int k = 0; k < stageCount; ++k) count *= radices[k];
    if (count > butterfly::kFlatColumns) {
      firstPassInOrderInRegisters<R, D>(src, dst, stageCount, radices, lengths);
      return;
    }
  }
  butterfly::firstPassInOrderFrom<R, D>(butterfly::InterleavedSource<T>{src}, dst, stageCount,
                                        radices, lengths);
}
template <int R, Direction D, class T>
[[gnu::flatten]] void splitFirstPassInOrder(const T* re, const T* im, T* dst, int stageCount,
                                            const int* radices, const int* lengths) {
  butterfly::firstPassInOrderFrom<R, D>(butterfly::SplitSource<T>{re, im}, dst, stageCount, radices,
                                        lengths);
}

// The slot layout of a stage table, as the specialised stages read it. The unit whose first
// column is j0 starts at slot j0 (R - 1) and holds, for m = 1 .. R - 1, the factors of its columns.
//   blocked (G divides L)   units of a register's worth of columns and, where L leaves fewer,
//                           a last one of G: re of the unit's factors, then im, for each m;
//   32-bit, L % 4 = 2       units of 2 columns, two interleaved factors for each m;
//   32-bit, L odd           column 0 alone (never read), then units of 2 from column 1;
//   64-bit, L odd           units of 1 column.

namespace butterfly {

// Where a stage stores element i of its output, V holding elements i, i + 1, ... (one scalar, part
// of a group, a group or a register; i a multiple of the group size when V is a group or wider,
// of the lanes when part of one): the work array in natural or blocked order, or the two arrays
// of a split output.
template <class T, RowStores S = RowStores::Whole>
struct NaturalSink {
  T* data;

  MOX_INLINE NaturalSink from(size_t element) const { return {data + 2 * element}; }
  template <class V>
  MOX_INLINE void store(size_t i, Complex<V> y) const {
    T* at = data + 2 * i;
    if constexpr (std::is_same_v<V, T>)
      at[0] = y.re, at[1] = y.im;
    else if constexpr (laneCount<V> == Wide<T>::kLanes)
      storeInterleaved<S>(at, y);
    else
      interleave(y.re, y.im).store(at);
  }
};

template <class T, int G>
struct BlockedSink {
  T* data;

  MOX_INLINE BlockedSink from(size_t element) const { return {data + 2 * element}; }
  template <class V>
  MOX_INLINE void store(size_t i, Complex<V> y) const {
    constexpr int kG = G;
    // Lanes of part of a group (a generic stage's half group) start inside it.
    T* at = data + (laneCount<V> < kG ? reAt<G>(i) : 2 * i);
    if constexpr (std::is_same_v<V, T>) {
      storeElement<G>(data, i, y);
    } else if constexpr (laneCount<V> > kG) {
      // Each group's re and im as one register.
      lowHalves(y.re, y.im).store(at);
      highHalves(y.re, y.im).store(at + 2 * kG);
    } else if constexpr (sizeof(T) == 4 && laneCount<V> == 4 && kG == 4) {
      // A single-precision group whole, as the next stage loads it (blockPair()).
      Wide<T>(_mm256_insertf128_ps(_mm256_castps128_ps256(y.re), y.im, 1)).store(at);
    } else {
      y.re.store(at);
      y.im.store(at + kG);
    }
  }
};

template <class T>
struct SplitSink {
  T* re;
  T* im;

  MOX_INLINE SplitSink from(size_t element) const { return {re + element, im + element}; }
  template <class V>
  MOX_INLINE void store(size_t i, Complex<V> y) const {
    mox::store(re + i, y.re);
    mox::store(im + i, y.im);
  }
};

// The row that a step multiplies i-th, i = 1 .. R - 1: for an odd radix x_k and x_(R-k) one after
// the other, so that the sums of each pair can start while the others are multiplied.
template <int R>
constexpr int multipliedAs(int i) {
  return R % 2 == 0 ? i : i % 2 == 1 ? (i + 1) / 2 : R - i / 2;
}

// Columns j .. j + Lanes - 1 of one block of data blocked by G: x_m at element m L + j of src, y_k
// to element k L + j of dst. unit holds the factors of the columns, a unit of as many columns as
// lanes. The inverse exchanges the parts of the points, not of the factors: that conjugates them.
// All points are loaded first, then multiplied; each result is stored as soon as it is formed.
template <int R, Direction D, class V, int G, class Sink, class T>
MOX_INLINE void blockedColumns(const T* src, const Sink& dst, int length, const T* unit, int j) {
  constexpr int kG = G, kLanes = laneCount<V>;
  constexpr bool kTwoGroups = (kLanes > kG);
  // A step of whole groups loads each point and factor once, into a register: as memory operands
  // of the products the compiler loads most twice, and the loads bound the step.
  auto loaded = [](const T* at) MOX_INLINE_LAMBDA {
    if constexpr (!kTwoGroups)
      return detail::inRegister(V::load(at));
    else
      return V::load(at);
  };
  Complex<V> x[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    const T* at = src + 2 * (size_t(m) * length + j);
    if constexpr (kTwoGroups) {
      // Two whole groups, whose halves make the parts: in double precision two loads and two
      // shuffles, where filling halves from 16-byte pieces takes four loads and two blends.
      const V a = V::load(at), b = V::load(at + 2 * kG);
      x[m] = oriented<D>(Complex<V>{lowHalves(a, b), highHalves(a, b)});
    } else {
      x[m] = oriented<D>(Complex<V>{loaded(at), loaded(at + kG)});
    }
  });
  unroll<R - 1>([&](auto i) MOX_INLINE_LAMBDA {
    constexpr int m = multipliedAs<R>(i + 1);
    const T* w = unit + 2 * (m - 1) * kLanes;
    x[m] = x[m] * Complex<V>{loaded(w), loaded(w + kLanes)};
  });
  radixDftTo<R, stageForm<R, T, D, std::is_same_v<Sink, SplitSink<T>>, true, kLanes>()>(
      x, [&](int k, Complex<V> y)
             MOX_INLINE_LAMBDA { dst.store(size_t(k) * length + j, oriented<D>(y)); });
}

// The factor of column j for m >= 1 in the column layouts, and the columns j .. j + Lanes - 1 of
// one block of data in natural order: x_m at element m L + j, y_k to element k L + j.
template <class T>
MOX_INLINE const T* columnFactor(const T* table, int radix, int length, int j, int m) {
  if constexpr (sizeof(T) == 8) {
    return table + 2 * (size_t(j) * (radix - 1) + m - 1);
  } else {
    const int first = j - (j - length % 2) % 2;  // pairs of columns, from 1 when L is odd
    return table + 2 * (size_t(first) * (radix - 1) + 2 * (m - 1) + j - first);
  }
}

template <int R, Direction D, class V, class Sink, class T>
MOX_INLINE void naturalColumns(const T* src, const Sink& dst, int length, const T* table, int j) {
  // Column 0 of an odd L is combined unmultiplied; it comes here alone.
  const bool multiplied = length % 2 == 0 || j > 0;
  // Into the work array the columns take the lanes in the order of pieces (0, 2, 1, 3), a piece
  // one column in double precision and two in single (columns 0, 1, 4, 5, 2, 3, 6, 7): two whole
  // registers split into parts inside their halves, and joined back the same way, which spares
  // the shuffles across halves on every point and result (real 32f 44100 points: the stages of
  // a whole register 15-25 % faster). Each lane's arithmetic is the same in any order.
  constexpr bool kCrossed = !std::is_same_v<V, T> && std::is_same_v<Sink, NaturalSink<T>>;
  Complex<V> x[R], X[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    const T* at = src + 2 * (size_t(m) * length + j);
    if constexpr (std::is_same_v<V, T>) {
      x[m] = oriented<D>(Complex<T>{at[0], at[1]});
      if (m > 0 && multiplied) {
        const T* w = columnFactor(table, R, length, j, m);
        x[m] = x[m] * Complex<T>{w[0], w[1]};
      }
    } else if constexpr (kCrossed) {
      // Loaded on their own: the Win32 emulator misreads them as memory operands of the splits.
      constexpr int kHalf = V::kLanes;  // scalars in half the register's values
      x[m] = oriented<D>(
          splitParts<T>(detail::inRegister(V::load(at)), detail::inRegister(V::load(at + kHalf))));
      if constexpr (m > 0) {
        // Pieces of one factor (64f) or two (32f), lanes (0, 2, 1, 3) of pieces.
        constexpr int kStep = sizeof(T) == 4 ? 2 : 1;
        auto w = [&](int c)
                     MOX_INLINE_LAMBDA { return columnFactor(table, R, length, j + c * kStep, m); };
        x[m] = x[m] * fromPieces(w(0), w(2), w(1), w(3));
      }
    } else {
      x[m] = oriented<D>(loadInterleaved(at));
      if constexpr (m > 0) {
        // Pieces of two factors (32f) or one (64f).
        constexpr int kStep = sizeof(T) == 4 ? 2 : 1;
        auto w = [&](int l)
                     MOX_INLINE_LAMBDA { return columnFactor(table, R, length, j + l * kStep, m); };
        x[m] = x[m] * fromPieces(w(0), w(1), w(2), w(3));
      }
    }
  });
  radixDft<R, stageForm<R, T, D, std::is_same_v<Sink, SplitSink<T>>, false, 1>()>(x, X);
  unroll<R>([&](auto k) MOX_INLINE_LAMBDA {
    if constexpr (kCrossed) {
      V a, b;
      joinParts(oriented<D>(X[k]), a, b);
      T* at = dst.data + 2 * (size_t(k) * length + j);
      a.store(at);
      b.store(at + V::kLanes);
    } else {
      dst.store(size_t(k) * length + j, oriented<D>(X[k]));
    }
  });
}

// One column alone, kept out of line: GCC 12 vectorises a loop of these across columns with loads
// past the last one.
template <int R, Direction D, class Sink, class T>
[[gnu::noinline]] void naturalColumn(const T* src, Sink dst, int length, const T* table, int j) {
  naturalColumns<R, D, T>(src, dst, length, table, j);
}

// Columns j .. j + H - 1 of one block of data in natural order, H half a register's lanes, as
// naturalColumns() takes a register's worth; j starts a unit of the factor layout.
template <int R, Direction D, class Sink, class T>
[[gnu::noinline]] void naturalHalfColumns(const T* src, Sink dst, int length, const T* table,
                                          int j) {
  using W = Wide<T>;
  using H = Vec<T, W::kLanes / 2>;
  constexpr int kStep = sizeof(T) == 4 ? 2 : 1;  // columns of a piece of factors
  Complex<H> x[R], X[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    x[m] = oriented<D>(deinterleave(W::load(src + 2 * (size_t(m) * length + j))));
    if constexpr (m > 0) {
      const W w = loadHalves(columnFactor(table, R, length, j, m),
                             columnFactor(table, R, length, j + kStep, m));
      x[m] = x[m] * deinterleave(w);
    }
  });
  radixDft<R, stageForm<R, T, D, std::is_same_v<Sink, SplitSink<T>>, false, 1>()>(x, X);
  unroll<R>([&](auto k)
                MOX_INLINE_LAMBDA { dst.store(size_t(k) * length + j, oriented<D>(X[k])); });
}

// One block read in the order of G (0: natural).
template <int R, Direction D, int G, class Sink, class T>
MOX_INLINE void stageBlock(const T* src, const Sink& dst, int length, const T* table) {
  using W = Wide<T>;
  int j = 0;
  if constexpr (G > 0) {
    using Group = Vec<T, G>;
    for (; j + W::kLanes <= length; j += W::kLanes)
      blockedColumns<R, D, W, G>(src, dst, length, table + j * (R - 1) * 2, j);
    if constexpr (G < W::kLanes)
      for (; j < length; j += Group::kLanes)
        blockedColumns<R, D, Group, G>(src, dst, length, table + j * (R - 1) * 2, j);
  } else {
    if (length % 2 == 1) naturalColumn<R, D>(src, dst, length, table, j++);
    for (; j + W::kLanes <= length; j += W::kLanes)
      naturalColumns<R, D, W>(src, dst, length, table, j);
    if (j + W::kLanes / 2 <= length) {
      naturalHalfColumns<R, D>(src, dst, length, table, j);
      j += W::kLanes / 2;
    }
    for (; j < length; ++j) naturalColumn<R, D>(src, dst, length, table, j);
  }
}

// Column j of `lanes` consecutive blocks, span scalars apart, one block per lane: the columns
// that a block of natural order cannot fill a register with. The blocks share the factors of
// column j, so each is broadcast; column 0 of an odd L is combined unmultiplied. Spare lanes
// repeat the last block and are not stored.
template <int R, Direction D, bool Multiplied, class T>
MOX_INLINE void acrossBlocks(const T* src, T* dst, size_t span, int lanes, int length,
                             const T* table, int j) {
  using W = Wide<T>;
  constexpr int kLanes = W::kLanes;
  size_t at[kLanes];
  for (int l = 0; l < kLanes; ++l) at[l] = size_t(l < lanes ? l : lanes - 1) * span;
  Complex<W> x[R], X[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    x[m] = oriented<D>(gather(src + 2 * (size_t(m) * length + j), at));
    if constexpr (Multiplied && m > 0) {
      const T* w = columnFactor(table, R, length, j, m);
      x[m] = x[m] * Complex<W>{W(w[0]), W(w[1])};
    }
  });
  radixDft<R, stageForm<R, T, D, false, false, 1>()>(x, X);
  unroll<R>([&](auto k) MOX_INLINE_LAMBDA {
    scatter(dst + 2 * (size_t(k) * length + j), at, oriented<D>(X[k]), lanes);
  });
}

// Single precision: columns j and j + 1 of `lanes` consecutive blocks (1 to 4), span scalars
// apart, two lanes a block. Each block's pair is one 16-byte piece of its points and results,
// and of the factors, which the blocks share: half the loads and stores of a lane at a time.
// Spare lanes repeat the last block and are not stored.
template <int R, Direction D, class T>
MOX_INLINE void pairAcrossBlocks(const T* src, T* dst, size_t span, int lanes, int length,
                                 const T* table, int j) {
  using W = Wide<T>;
  size_t at[4];
  for (int q = 0; q < 4; ++q) at[q] = size_t(q < lanes ? q : lanes - 1) * span;
  Complex<W> x[R], X[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    const T* p = src + 2 * (size_t(m) * length + j);
    x[m] = oriented<D>(fromPieces(p + at[0], p + at[1], p + at[2], p + at[3]));
    if constexpr (m > 0) {
      const T* w = columnFactor(table, R, length, j, m);
      x[m] = x[m] * fromPieces(w, w, w, w);
    }
  });
  radixDft<R, stageForm<R, T, D, false, false, 1>()>(x, X);
  unroll<R>([&](auto k) MOX_INLINE_LAMBDA {
    T* p = dst + 2 * (size_t(k) * length + j);
    W a, b;
    joinParts(oriented<D>(X[k]), a, b);
    if (lanes == 4) {
      storeHalves(p + at[0], p + at[2], a);
      storeHalves(p + at[1], p + at[3], b);
      return;
    }
    _mm_storeu_ps(p + at[0], _mm256_castps256_ps128(a));
    if (lanes > 1) _mm_storeu_ps(p + at[1], _mm256_castps256_ps128(b));
    if (lanes > 2) _mm_storeu_ps(p + at[2], _mm256_extractf128_ps(a, 1));
  });
}

// The blocks of a stage in natural order, a register's worth of blocks at a time: the columns
// that fill registers block by block, then the rest across the blocks (in single precision by
// pairs of columns, four blocks a register); a last block alone as stageBlock takes it.
template <int R, Direction D, class T>
MOX_INLINE void naturalStage(const T* src, T* dst, int length, int blocks, const T* table) {
  using W = Wide<T>;
  constexpr int kLanes = W::kLanes;
  const size_t span = 2 * size_t(R) * length;
  const int first = length % 2, whole = first + (length - first) / kLanes * kLanes;
  for (int b = 0; b < blocks; b += kLanes) {
    const int lanes = blocks - b < kLanes ? blocks - b : kLanes;
    const T* in = src + b * span;
    T* out = dst + b * span;
    if (lanes == 1) {
      stageBlock<R, D, 0>(in, NaturalSink<T>{out}, length, table);
      continue;
    }
    for (int i = 0; i < lanes; ++i)
      for (int j = first; j < whole; j += kLanes)
        naturalColumns<R, D, W>(in + i * span, NaturalSink<T>{out + i * span}, length, table, j);
    if (first == 1) acrossBlocks<R, D, false>(in, out, span, lanes, length, table, 0);
    if constexpr (sizeof(T) == 4) {
      // The columns left pair up: L - whole is even, from an odd column when L is odd.
      for (int q = 0; q < lanes; q += 4)
        for (int j = whole; j < length; j += 2)
          pairAcrossBlocks<R, D>(in + q * span, out + q * span, span, lanes - q < 4 ? lanes - q : 4,
                                 length, table, j);
    } else {
      for (int j = whole; j < length; ++j)
        acrossBlocks<R, D, true>(in, out, span, lanes, length, table, j);
    }
  }
}

// Blocks b and b + 1 of data blocked by G whose L is G, half a register: the lanes of block b,
// then those of block b + 1, as blockedColumns() takes each block alone, in the form of its steps
// of a group. The two blocks share their factors. All points are read before any is stored, so
// dst may be src.
template <int R, Direction D, int G, class T>
MOX_INLINE void blockPair(const T* src, T* dst, size_t span, const T* unit) {
  using W = Wide<T>;
  constexpr int kG = G;
  Complex<W> x[R], X[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    const T* at = src + 2 * kG * m;
    x[m] = oriented<D>(
        Complex<W>{W(loadHalves(at, at + span)), W(loadHalves(at + kG, at + span + kG))});
    if constexpr (m > 0) {
      const T* w = unit + 2 * (m - 1) * kG;
      x[m] = x[m] * Complex<W>{W(loadHalves(w, w)), W(loadHalves(w + kG, w + kG))};
    }
  });
  radixDft<R, stageForm<R, T, D, false, true, kG>()>(x, X);
  unroll<R>([&](auto k) MOX_INLINE_LAMBDA {
    const Complex<W> y = oriented<D>(X[k]);
    T* at = dst + 2 * kG * k;
    if constexpr (sizeof(T) == 4) {
      // Each block's group whole, re then im, as the next stage loads it: a 32-byte load cannot
      // take its data from two 16-byte stores.
      lowHalves(y.re, y.im).store(at);
      highHalves(y.re, y.im).store(at + span);
    } else {
      storeHalves(at, at + span, y.re);
      storeHalves(at + kG, at + span + kG, y.im);
    }
  });
}

// The blocks of a stage blocked by G, one by one, or two at a time where L is G, half a register.
template <int R, Direction D, int G, class T>
MOX_INLINE void blockedStage(const T* src, T* dst, int length, int blocks, const T* twiddles) {
  const size_t span = 2 * size_t(R) * length;
  int b = 0;
  if (2 * G == Wide<T>::kLanes && length == G)
    for (; b + 2 <= blocks; b += 2)
      blockPair<R, D, G>(src + b * span, dst + b * span, span, twiddles);
  for (; b < blocks; ++b)
    stageBlock<R, D, G>(src + b * span, BlockedSink<T, G>{dst + b * span}, length, twiddles);
}

// The stages of radices 11 and 13 are built in parts, each a function of its own, and the blocked
// parts in a unit of their own: as one flattened function, a stage of radix 13 takes over a minute
// to compile with the sanitizers. A stage calls one part, once.
template <int R>
constexpr bool kStageInParts = R == 11 || R == 13;

// The parts: the last block of a blocked transform, stored in natural order; the blocks of a stage
// in natural order; the blocks of a stage blocked by G.
template <int R, Direction D, int G, class T>
[[gnu::flatten, gnu::noinline]] void lastBlockPart(const T* src, T* dst, int length,
                                                   const T* twiddles) {
  stageBlock<R, D, G>(src, NaturalSink<T>{dst}, length, twiddles);
}
template <int R, Direction D, class T>
[[gnu::flatten, gnu::noinline]] void naturalStagePart(const T* src, T* dst, int length, int blocks,
                                                      const T* twiddles) {
  naturalStage<R, D>(src, dst, length, blocks, twiddles);
}
template <int R, Direction D, int G, class T>
[[gnu::flatten, gnu::noinline]] void blockedStagePart(const T* src, T* dst, int length, int blocks,
                                                      const T* twiddles) {
  blockedStage<R, D, G>(src, dst, length, blocks, twiddles);
}

// The body of twiddleStage(), for the passes that run it inline; InParts calls the parts above.
// S: how the last block of a blocked transform stores its values in natural order.
template <int R, Direction D, bool InParts = false, RowStores S = RowStores::Whole, class T>
MOX_INLINE void twiddleStageFrom(const T* src, T* dst, int length, int blocks, const T* twiddles) {
  if (blocks == 0) {
    withGroupOf<T>(length, [&](auto group) MOX_INLINE_LAMBDA {
      if constexpr (InParts)
        lastBlockPart<R, D, group>(src, dst, length, twiddles);
      else
        stageBlock<R, D, group>(src, NaturalSink<T, S>{dst}, length, twiddles);
    });
    return;
  }
  if (groupOf<T>(length) == 0) {
    if constexpr (InParts)
      naturalStagePart<R, D>(src, dst, length, blocks, twiddles);
    else
      naturalStage<R, D>(src, dst, length, blocks, twiddles);
    return;
  }
  withGroupOf<T>(length, [&](auto group) MOX_INLINE_LAMBDA {
    if constexpr (InParts)
      blockedStagePart<R, D, group>(src, dst, length, blocks, twiddles);
    else
      blockedStage<R, D, group>(src, dst, length, blocks, twiddles);
  });
}

}  // namespace butterfly

// Output element k L + j of block b is y_k = sum of x_m T(m, j) exp(-2 pi i m k / R) over the
// points x_m = element m L + j of its input, conjugate factors and roots for the inverse. Blocks
// lie R L elements apart; blocks = 0 runs one blocked block that is stored in natural order. src
// may be dst.
template <int R, Direction D, class T>
[[gnu::flatten]] void twiddleStage(const T* src, T* dst, int length, int blocks,
                                   const T* twiddles) {
  butterfly::twiddleStageFrom<R, D, butterfly::kStageInParts<R>>(src, dst, length, blocks,
                                                                 twiddles);
}

// The last stage of a split transform: one block, as a twiddle stage reads it, with element
// k L + j to re[k L + j] and im[k L + j]. The output arrays may be any arrays but src.
template <int R, Direction D, class T>
[[gnu::flatten]] void splitLastStage(const T* src, T* re, T* im, int length, const T* twiddles) {
  using namespace butterfly;
  const SplitSink<T> sink{re, im};
  if (groupOf<T>(length) != 0)
    withGroupOf<T>(length, [&](auto group) MOX_INLINE_LAMBDA {
      stageBlock<R, D, group>(src, sink, length, twiddles);
    });
  else
    stageBlock<R, D, 0>(src, sink, length, twiddles);
}

// Each pass is compiled once, in a file named for its kind, its radices, its type and its direction
// (twiddle_stages_16_64f_fwd.cpp), small enough to build quickly; the blocked parts of a stage
// built in parts, in a file of their own (twiddle_stage_blocks_13_64f_fwd.cpp). The macros'
// arguments are a keyword and types, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MOX_FIRST_PASS(Prefix, T, R, D)                                                           \
  Prefix template void firstPass<R, Direction::D, T>(const T*, int, T*, int, int, const Mox32u*); \
  Prefix template void firstPassInOrder<R, Direction::D, T>(const T*, T*, int, const int*,        \
                                                            const int*);
#define MOX_FIRST_PASSES(Prefix, T, R) \
  MOX_FIRST_PASS(Prefix, T, R, Fwd)    \
  MOX_FIRST_PASS(Prefix, T, R, Inv)
#define MOX_SPLIT_FIRST_PASS(Prefix, T, R, D)                                                    \
  Prefix template void splitFirstPass<R, Direction::D, T>(const T*, const T*, int, T*, int, int, \
                                                          const Mox32u*);                        \
  Prefix template void splitFirstPassInOrder<R, Direction::D, T>(const T*, const T*, T*, int,    \
                                                                 const int*, const int*);
#define MOX_SPLIT_FIRST_PASSES(Prefix, T, R) \
  MOX_SPLIT_FIRST_PASS(Prefix, T, R, Fwd)    \
  MOX_SPLIT_FIRST_PASS(Prefix, T, R, Inv)
#define MOX_TWIDDLE_STAGE(Prefix, T, R, D) \
  Prefix template void twiddleStage<R, Direction::D, T>(const T*, T*, int, int, const T*);
#define MOX_TWIDDLE_STAGES(Prefix, T, R) \
  MOX_TWIDDLE_STAGE(Prefix, T, R, Fwd)   \
  MOX_TWIDDLE_STAGE(Prefix, T, R, Inv)
// The parts of a stage built in parts, by the order that they read: natural, or blocked in groups
// of a register's lanes (Whole) or of half of them (Half).
#define MOX_NATURAL_STAGE_PART(Prefix, T, R, D)                                                \
  Prefix template void butterfly::naturalStagePart<R, Direction::D, T>(const T*, T*, int, int, \
                                                                       const T*);
#define MOX_BLOCKED_STAGE_PARTS(Prefix, T, R, D, G)                                               \
  Prefix template void butterfly::lastBlockPart<R, Direction::D, G, T>(const T*, T*, int,         \
                                                                       const T*);                 \
  Prefix template void butterfly::blockedStagePart<R, Direction::D, G, T>(const T*, T*, int, int, \
                                                                          const T*);
#define MOX_WHOLE_GROUP_STAGE_PARTS(Prefix, T, R, D) \
  MOX_BLOCKED_STAGE_PARTS(Prefix, T, R, D, butterfly::Wide<T>::kLanes)
#define MOX_HALF_GROUP_STAGE_PARTS(Prefix, T, R, D) \
  MOX_BLOCKED_STAGE_PARTS(Prefix, T, R, D, butterfly::Wide<T>::kLanes / 2)
#define MOX_STAGE_PARTS(Prefix, T, R, D)       \
  MOX_NATURAL_STAGE_PART(Prefix, T, R, D)      \
  MOX_WHOLE_GROUP_STAGE_PARTS(Prefix, T, R, D) \
  MOX_HALF_GROUP_STAGE_PARTS(Prefix, T, R, D)
#define MOX_STAGE_PARTS_OF_RADIX(Prefix, T, R) \
  MOX_STAGE_PARTS(Prefix, T, R, Fwd)           \
  MOX_STAGE_PARTS(Prefix, T, R, Inv)
#define MOX_SPLIT_LAST_STAGE(Prefix, T, R, D) \
  Prefix template void splitLastStage<R, Direction::D, T>(const T*, T*, T*, int, const T*);
#define MOX_SPLIT_LAST_STAGES(Prefix, T, R) \
  MOX_SPLIT_LAST_STAGE(Prefix, T, R, Fwd)   \
  MOX_SPLIT_LAST_STAGE(Prefix, T, R, Inv)
#define MOX_PASSES_OF_RADIX(Prefix, T, R) \
  MOX_FIRST_PASSES(Prefix, T, R)          \
  MOX_SPLIT_FIRST_PASSES(Prefix, T, R)    \
  MOX_TWIDDLE_STAGES(Prefix, T, R)        \
  MOX_SPLIT_LAST_STAGES(Prefix, T, R)
// The radices that have passes of their own, each as M(Prefix, T, R): the one list that the
// instantiations here and the tests of the passes expand.
// clang-format off
#define MOX_EACH_PASS_RADIX(M, Prefix, T) \
  M(Prefix, T, 2)                         \
  M(Prefix, T, 3)                         \
  M(Prefix, T, 4)                         \
  M(Prefix, T, 5)                         \
  M(Prefix, T, 6)                         \
  M(Prefix, T, 7)                         \
  M(Prefix, T, 8)                         \
  M(Prefix, T, 11)                        \
  M(Prefix, T, 13)                        \
  M(Prefix, T, 16)
// clang-format on
#define MOX_PASSES(Prefix, T) MOX_EACH_PASS_RADIX(MOX_PASSES_OF_RADIX, Prefix, T)
// NOLINTEND(bugprone-macro-parentheses)

MOX_PASSES(extern, Mox32f)
MOX_PASSES(extern, Mox64f)
// The radices whose stages are built in parts (kStageInParts).
MOX_STAGE_PARTS_OF_RADIX(extern, Mox32f, 11)
MOX_STAGE_PARTS_OF_RADIX(extern, Mox32f, 13)
MOX_STAGE_PARTS_OF_RADIX(extern, Mox64f, 11)
MOX_STAGE_PARTS_OF_RADIX(extern, Mox64f, 13)

}  // namespace mox
