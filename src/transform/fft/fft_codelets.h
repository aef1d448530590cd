// The FFT kernels of orders 3 to 6, held in registers.
//
// 32 and 64 points are R x 8 with R = 4 or 8: the input is R rows of 8 values, an R-point DFT runs
// down the columns (the column index p = n mod 8 in the lanes), the twiddles exp(-2 pi i p u / 8R)
// follow, and after a transpose an 8-point DFT runs along the rows, so that output u + R w comes
// out in natural order. Each form and direction has its own arithmetic (KernelPolicy): the way
// the 8-point butterfly takes its differences, which unit twiddles it multiplies, the signs of the
// zero sines and where a scaled kernel applies its factor. Mox64fc runs on pairs of complex values
// as they lie in memory.
//
// 8 and 16 points are the codelets' arithmetic (small_dft.h, the same policy) laid out in vectors.
#pragma once

#include <cmath>

#include "kernels/folded_trig.h"
#include "transform/codelets/small_dft.h"
#include "transform/fft/transpose.h"

namespace mox {

// Where the factor of a scaled kernel applies: to every input, to the eight values of the first
// step of each last-stage 8-point butterfly, or to every output.
enum class KernelScaling { None, Inputs, LastButterflies, Outputs };

// The ways of taking the differences inside the 8-point butterfly. They give the same values and
// differ only in the signs of exact zeros:
//   Reflected  a6 - a2, a7 - a3 and s3 - s1; the odd pair o1 = g1 + g3, o3 = g3 - g1
//   Straight   a2 - a6, a3 - a7 and s1 - s3; P = u1 - u3, Q = u1 + u3, the last pair Q - D2
//   LastTurned as Straight, the last pair D2 - Q
enum class EightPointForm { Reflected, Straight, LastTurned };

// Which twiddle products with the factor 1 the 64-point kernels form, besides every product of
// rows u >= 1 on columns p >= 1: all of row u >= 1 and none of row 0 (where the form leaves them
// free), columns 1 to 3 of row 0 (not column 0), or columns 1 to 7 of row 0 (not column 0).
enum class UnitTwiddles { RowsFromOne, FirstHalfOfRowZero, RowZero };

// The arithmetic of one kernel. A twiddle product is re = z.re c + z.im p, im = z.im c + z.re q, on
// the values that the kernel holds (the inverse kernels hold them with their parts exchanged); p
// and q are sin and -sin, and where the sine is zero, the zeros of the signs given here.
struct KernelPolicy {
  EightPointForm butterfly = EightPointForm::Straight;
  KernelScaling scaling = KernelScaling::None;
  UnitTwiddles unit = UnitTwiddles::RowsFromOne;
  bool negativeZeroP = false, negativeZeroQ = false;
};

namespace detail {

// cos and sin of 2 pi m / n (n dividing 64) as the kernels store them: first-octant values,
// carried to the other octants by symmetry. In double precision sin(2 pi / 32) and
// sin(2 pi 3 / 64) lie one unit in the last place below the nearest values, those of the sines of
// the rounded angles; all other values are the nearest.
template <class T>
constexpr T firstOctant(bool sine, int k) {  // 2 pi k / 64, k = 0 .. 8
  if (k == 0) return sine ? T(0) : T(1);
  if (k == 8) return static_cast<T>(0.707106781186547524400844362104849L);
  const long double angle = 6.283185307179586476925286766559L * k / 64;
  const T value = static_cast<T>(sine ? foldedSin(angle) : foldedCos(angle));
  if constexpr (sizeof(T) == 8) {
    if (sine && (k == 2 || k == 3))
      return std::bit_cast<double>(std::bit_cast<unsigned long long>(value) - 1);
  }
  return value;
}

template <class T>
struct Root {
  T cos, sin;
};

template <class T>
constexpr Root<T> rootOf(int m, int n) {
  const int k = m * (64 / n) % 64;
  auto c = [](int j) { return firstOctant<T>(false, j); };
  auto s = [](int j) { return firstOctant<T>(true, j); };
  if (k <= 8) return {c(k), s(k)};
  if (k <= 16) return {s(16 - k), c(16 - k)};
  if (k <= 24) return {-s(k - 16), c(k - 16)};
  if (k <= 32) return {-c(32 - k), s(32 - k)};
  const Root<T> mirror = rootOf<T>(64 - k, 64);
  return {mirror.cos, -mirror.sin};
}

// The column p of each lane: in order, or as one shuffle of two registers of interleaved values
// leaves them, 0, 1, 4, 5, 2, 3, 6, 7.
constexpr int columnOfLane(bool shuffled, int lane) {
  constexpr int kShuffled[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  return shuffled ? kShuffled[lane] : lane;
}

// The lanes whose column p satisfies keep(p), as a mask.
template <bool Shuffled, class Keep>
constexpr unsigned lanesWhere(Keep keep) {
  unsigned mask = 0;
  for (int lane = 0; lane < 8; ++lane) mask |= keep(columnOfLane(Shuffled, lane)) ? 1u << lane : 0;
  return mask;
}

// The factors exp(-2 pi i p u / 8R) of row u and column p, as (c, p, q), by lane.
template <class T, int R, KernelPolicy P, bool Shuffled = false>
struct RowTwiddles {
  alignas(32) T c[R][8] = {}, p[R][8] = {}, q[R][8] = {};

  constexpr RowTwiddles() {
    for (int u = 0; u < R; ++u)
      for (int lane = 0; lane < 8; ++lane) {
        const Root<T> w = rootOf<T>(columnOfLane(Shuffled, lane) * u, 8 * R);
        c[u][lane] = w.cos;
        p[u][lane] = w.sin == 0 ? (P.negativeZeroP ? T(-0.0) : T(0)) : w.sin;
        q[u][lane] = w.sin == 0 ? (P.negativeZeroQ ? T(-0.0) : T(0)) : -w.sin;
      }
  }
};

template <class T, int R, KernelPolicy P, bool Shuffled = false>
inline constexpr RowTwiddles<T, R, P, Shuffled> kRowTwiddles{};

template <class T, int R>
using Column = Vec<T, R>;

// Lanes whose bit is set in Keep come from `original`, the others from `changed`.
template <unsigned Keep, class T, int N>
MOX_INLINE Vec<T, N> blendLanes(Vec<T, N> changed, Vec<T, N> original) {
  if constexpr (Vec<T, N>::kIsPair) {
    return {blendLanes<Keep&((1u << N / 2) - 1)>(changed.lo, original.lo),
            blendLanes<(Keep >> N / 2)>(changed.hi, original.hi)};
  } else {
    return [&]<int... Lane>(std::integer_sequence<int, Lane...>) {
      return shuffle<((Keep >> Lane) & 1 ? N + Lane : Lane)...>(changed, original);
    }
    (std::make_integer_sequence<int, N>());
  }
}

// Four complex values of single precision: their real parts in lanes 0 to 3, their imaginary
// parts in lanes 4 to 7.
struct Halves {};
using PackedHalves = InRegister<Vec<float, 8>, Halves>;

// Two complex values of double precision as they lie in memory, in a transform of direction D.
template <Direction D>
using ComplexPair = InRegister<Vec<double, 4>, std::integral_constant<Direction, D>>;

// The rotation inside the butterflies: -i z, exactly; for a pair, that of its direction, +i z in
// the inverse.
template <class V>
MOX_INLINE Complex<V> rotated(Complex<V> z) {
  return timesMinusI(z);
}
MOX_INLINE PackedHalves rotated(PackedHalves z) {
  using Lanes = Vec<float, 8>;
  const Lanes exchanged = _mm256_permute2f128_ps(z.v, z.v, 1);
  return {exchanged ^ Lanes(_mm256_setr_ps(0, 0, 0, 0, -0.0f, -0.0f, -0.0f, -0.0f))};
}
template <Direction D>
MOX_INLINE ComplexPair<D> rotated(ComplexPair<D> z) {
  using Lanes = Vec<double, 4>;
  const Lanes exchanged = _mm256_permute_pd(z.v, 0x5);
  if constexpr (D == Direction::Fwd)
    return {exchanged ^ Lanes(_mm256_setr_pd(0, -0.0, 0, -0.0))};
  else
    return {exchanged ^ Lanes(_mm256_setr_pd(-0.0, 0, -0.0, 0))};
}

// The 8-point DFT of in(0) .. in(7) into A[0..7], forward, in the form F; if Scaled, the eight
// values of its first step (the sums, the differences, and the two odd differences after their
// products by sqrt(1/2)) are multiplied by the factor. in(t) takes t as a std::integral_constant.
// Each pair of inputs is asked for where its sum and difference are formed, which keeps the values
// that wait in registers few: GCC allocates them in about the order of the source.
template <EightPointForm F, bool Scaled = false, class C, class V = LanesOf<C>, class Input>
MOX_INLINE void eightPointOf(Input in, C* A, V factor = V()) {
  // sqrt(1/2) to the nearest, fixed when the library is built: converted at run time, it went
  // through the x87 unit and memory and took that unit's rounding mode.
  constexpr LaneOf<V> kHalfRoot = static_cast<LaneOf<V>>(0.707106781186547524400844362104849L);
  const V h(kHalfRoot);
  constexpr bool kReflected = F == EightPointForm::Reflected;
  auto scale = [&](C z) { return Scaled ? z * factor : z; };
  C s[4], d[4];
  mox::unroll<4>([&](auto pair) {
    constexpr int t = pair;
    const C a = in(std::integral_constant<int, t>());
    const C b = in(std::integral_constant<int, t + 4>());
    s[t] = scale(a + b);
    const C difference = kReflected && t >= 2 ? b - a : a - b;
    d[t] = scale(t % 2 ? difference * h : difference);
  });
  const C e0 = s[0] + s[2], e2 = s[0] - s[2], e1 = s[1] + s[3];
  A[0] = e0 + e1, A[4] = e0 - e1;
  if constexpr (kReflected) {
    const C e3 = s[3] - s[1];
    A[2] = e2 - rotated(e3), A[6] = e2 + rotated(e3);
    const C o1 = d[1] + d[3], o3 = d[3] - d[1];
    const C b0 = d[0] + o1, b1 = d[0] - o1, c0 = d[2] + o3, c1 = o3 - d[2];
    A[1] = b0 - rotated(c0), A[7] = b0 + rotated(c0);
    A[3] = b1 - rotated(c1), A[5] = b1 + rotated(c1);
  } else {
    const C e3 = s[1] - s[3];
    A[2] = e2 + rotated(e3), A[6] = e2 - rotated(e3);
    const C p = d[1] - d[3], q = d[1] + d[3];
    const C v1 = d[0] + p, v2 = d[0] - p, t1 = d[2] + q;
    A[1] = v1 + rotated(t1), A[7] = v1 - rotated(t1);
    if constexpr (F == EightPointForm::Straight) {
      const C t2 = q - d[2];
      A[3] = v2 + rotated(t2), A[5] = v2 - rotated(t2);
    } else {
      const C t2 = d[2] - q;
      A[3] = v2 - rotated(t2), A[5] = v2 + rotated(t2);
    }
  }
}

// The same on a[0..7].
template <EightPointForm F, bool Scaled = false, class C, class V = LanesOf<C>>
MOX_INLINE void eightPoint(const C* a, C* A, V factor = V()) {
  eightPointOf<F, Scaled>([&](int t) { return a[t]; }, A, factor);
}

// The 4-point DFT of a[0..3], forward (for a pair, in its direction).
template <class C>
MOX_INLINE void fourPointOf(const C* a, C* A) {
  const C s0 = a[0] + a[2], d0 = a[0] - a[2], s1 = a[1] + a[3], d1 = a[1] - a[3];
  A[0] = s0 + s1, A[2] = s0 - s1;
  A[1] = d0 + rotated(d1), A[3] = d0 - rotated(d1);
}

// Columns c of R rows of 8 lanes, each column a vector of R lanes.
template <class T, int R>
MOX_INLINE void transposeRows(const Vec<T, 8>* rows, Column<T, R>* columns) {
  if constexpr (R == 8 && sizeof(T) == 4) {
#pragma GCC unroll 16
    for (int i = 0; i < 8; ++i) columns[i] = rows[i];
    transposeSquare(columns);
    return;
  }
#pragma GCC unroll 16
  for (int half = 0; half < 2; ++half) {
    Vec<T, 4> blocks[R / 4][4];
    for (int rowBlock = 0; rowBlock < R / 4; ++rowBlock) {
#pragma GCC unroll 16
      for (int i = 0; i < 4; ++i) {
        const Vec<T, 8> row = rows[4 * rowBlock + i];
        blocks[rowBlock][i] = half ? highHalf(row) : lowHalf(row);
      }
      transposeSquare(blocks[rowBlock]);
    }
#pragma GCC unroll 16
    for (int i = 0; i < 4; ++i) {
      if constexpr (R == 4)
        columns[4 * half + i] = blocks[0][i];
      else
        columns[4 * half + i] = join(blocks[0][i], blocks[1][i]);
    }
  }
}

}  // namespace detail

// The forward transform of 8R points; load(r) gives row r (values 8r .. 8r + 7) and store(k2, z)
// takes outputs R k2 .. R k2 + R - 1.
// With Shuffled, the lanes of the rows hold the columns in the order of columnOfLane, and for
// R = 8 the outputs that store(k2, z) takes hold u = 0, 1, 4, 5, 2, 3, 6, 7 in their lanes.
template <class T, int R, KernelPolicy P, bool Shuffled = false, class Load, class Store>
MOX_INLINE void rowsByEight(Load load, Store store, T factor) {
  using V = Vec<T, 8>;
  using Row = Complex<V>;
  using Col = Complex<detail::Column<T, R>>;
  constexpr KernelScaling S = P.scaling;
  auto row = [&](int r) MOX_INLINE_LAMBDA {
    const Row z = load(r);
    return S == KernelScaling::Inputs ? z * V(factor) : z;
  };
  Row down[R];
  if constexpr (R == 4) {
    Row rows[R];
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r) rows[r] = row(r);
    detail::fourPointOf(rows, down);
  } else {
    // Each row loaded where the butterflies take it.
    detail::eightPointOf<P.butterfly>(row, down);
  }
  const auto& twiddles = detail::kRowTwiddles<T, R, P, Shuffled>;
  // Rows 1 and up, and in some forms some lanes of row 0 with the factor 1; the lanes that stay
  // unmultiplied are blended back.
  constexpr unsigned kKeepColumnZero = R == 8 && P.unit != UnitTwiddles::RowsFromOne ? 1 : 0;
  constexpr unsigned kKeepOfRowZero = detail::lanesWhere<Shuffled>(
      [](int p) { return p == 0 || (P.unit != UnitTwiddles::RowZero && p >= 4); });
  constexpr int kFirstRow = R == 8 && P.unit != UnitTwiddles::RowsFromOne ? 0 : 1;
#pragma GCC unroll 16
  for (int u = kFirstRow; u < R; ++u) {
    const V c = V::load(twiddles.c[u]), p = V::load(twiddles.p[u]), q = V::load(twiddles.q[u]);
    const V re = down[u].re * c + down[u].im * p, im = down[u].im * c + down[u].re * q;
    if (u == 0) {
      down[u].re = detail::blendLanes<kKeepOfRowZero>(re, down[u].re);
      down[u].im = detail::blendLanes<kKeepOfRowZero>(im, down[u].im);
    } else if constexpr (kKeepColumnZero != 0) {
      down[u].re = detail::blendLanes<kKeepColumnZero>(re, down[u].re);
      down[u].im = detail::blendLanes<kKeepColumnZero>(im, down[u].im);
    } else {
      down[u].re = re, down[u].im = im;
    }
  }
  constexpr bool kScaleLast = S == KernelScaling::LastButterflies;
  if constexpr (R == 4 && sizeof(T) == 4) {
    // Four rows of single precision: after an 8 x 8 transpose of their real and imaginary parts,
    // each column is one register of four complex values, and the last butterflies run at full
    // width.
    using Packed = detail::PackedHalves;
    V parts[8] = {down[0].re, down[1].re, down[2].re, down[3].re,
                  down[0].im, down[1].im, down[2].im, down[3].im};
    transposeSquare(parts);
    Packed columns[8], across[8];
#pragma GCC unroll 16
    for (int c = 0; c < 8; ++c) columns[detail::columnOfLane(Shuffled, c)] = {parts[c]};
    detail::eightPoint<P.butterfly, kScaleLast>(columns, across, V(factor));
#pragma GCC unroll 16
    for (int k2 = 0; k2 < 8; ++k2) {
      if constexpr (S == KernelScaling::Outputs) across[k2] = across[k2] * V(factor);
      store(k2, Col{lowHalf(across[k2].v), highHalf(across[k2].v)});
    }
  } else {
    // Shuffled, the rows enter the transpose in the order of the columns, so that the outputs
    // hold u in that order too.
    static_assert(!Shuffled || (R == 8 && sizeof(T) == 4));
    V re[R], im[R];
#pragma GCC unroll 16
    for (int k1 = 0; k1 < R; ++k1) {
      const int u = Shuffled ? detail::columnOfLane(true, k1) : k1;
      re[k1] = down[u].re, im[k1] = down[u].im;
    }
    detail::Column<T, R> columnsRe[8], columnsIm[8];
    detail::transposeRows<T, R>(re, columnsRe);
    detail::transposeRows<T, R>(im, columnsIm);
    Col columns[8], across[8];
#pragma GCC unroll 16
    for (int c = 0; c < 8; ++c)
      columns[detail::columnOfLane(Shuffled, c)] = {columnsRe[c], columnsIm[c]};
    detail::eightPoint<P.butterfly, kScaleLast>(columns, across, detail::Column<T, R>(factor));
#pragma GCC unroll 16
    for (int k2 = 0; k2 < 8; ++k2) {
      if constexpr (S == KernelScaling::Outputs)
        across[k2] = across[k2] * detail::Column<T, R>(factor);
      store(k2, across[k2]);
    }
  }
}

// The arithmetic of each form and direction. The interleaved kernels scale their inputs, the split
// ones of single precision inside their last butterflies, those of double precision their outputs.
// Where the zeros' signs and the unit twiddles are free, the cheaper choice stands.
template <class T, bool Interleaved, Direction D, bool Scaled>
constexpr KernelPolicy kernelPolicy() {
  constexpr bool kSingle = sizeof(T) == 4, kFwd = D == Direction::Fwd;
  KernelPolicy policy;
  if (Interleaved) {
    policy.butterfly = kSingle ? EightPointForm::Reflected : EightPointForm::Straight;
    policy.unit = kSingle ? UnitTwiddles::FirstHalfOfRowZero : UnitTwiddles::RowsFromOne;
    // Forward the sine pairs of the unit factor are (+0, +0); the inverse subtracts them.
    policy.negativeZeroP = policy.negativeZeroQ = kSingle && !kFwd;
    policy.scaling = KernelScaling::Inputs;
  } else if (kFwd) {
    policy.butterfly = kSingle ? EightPointForm::LastTurned : EightPointForm::Straight;
    policy.unit = kSingle ? UnitTwiddles::RowZero : UnitTwiddles::FirstHalfOfRowZero;
    policy.negativeZeroP = true;  // re c - im (-0)
    policy.scaling = kSingle ? KernelScaling::LastButterflies : KernelScaling::Outputs;
  } else {
    policy.butterfly = EightPointForm::Reflected;
    policy.scaling = kSingle ? KernelScaling::LastButterflies : KernelScaling::Outputs;
  }
  if (!Scaled) policy.scaling = KernelScaling::None;
  return policy;
}

namespace detail {

// The factors exp(-2 pi i j u / 8R) of row u for the columns j = 2 cp and 2 cp + 1, as the pairs
// (c, c, c', c') and (s, -s, s', -s').
template <int R>
struct PairTwiddles {
  alignas(32) double c[R][4][4] = {}, s[R][4][4] = {};

  constexpr PairTwiddles() {
    for (int u = 0; u < R; ++u)
      for (int cp = 0; cp < 4; ++cp)
        for (int lane = 0; lane < 2; ++lane) {
          const Root<double> w = rootOf<double>((2 * cp + lane) * u, 8 * R);
          c[u][cp][2 * lane] = c[u][cp][2 * lane + 1] = w.cos;
          s[u][cp][2 * lane] = w.sin, s[u][cp][2 * lane + 1] = -w.sin;
        }
  }
};

template <int R>
inline constexpr PairTwiddles<R> kPairTwiddles{};

}  // namespace detail

// 2^Order points (5 or 6) of Mox64fc, two columns in a register as they lie in memory: the first
// pass on pairs of columns, the twiddles, a transpose of 2 x 2 blocks and the second pass on pairs
// of rows, whose results are adjacent outputs.
template <int Order, Direction D, bool Scaled>
MOX_INLINE void interleavedPairKernel(const Mox64fc* src, Mox64fc* dst, double factor) {
  constexpr int R = 1 << (Order - 3);
  constexpr EightPointForm kForm = kernelPolicy<double, true, D, Scaled>().butterfly;
  using Z = detail::ComplexPair<D>;
  using V = Vec<double, 4>;
  const double* in = partsOf(src);
  double* out = partsOf(dst);
  const auto& twiddles = detail::kPairTwiddles<R>;
  Z y[R][4];  // [row u][column pair]
#pragma GCC unroll 4
  for (int cp = 0; cp < 4; ++cp) {
    Z a[R], A[R];
#pragma GCC unroll 8
    for (int q = 0; q < R; ++q) {
      a[q] = {V::load(in + 16 * q + 4 * cp)};
      if constexpr (Scaled) a[q] = a[q] * V(factor);
    }
    if constexpr (R == 4)
      detail::fourPointOf(a, A);
    else
      detail::eightPoint<kForm>(a, A);
    y[0][cp] = A[0];
#pragma GCC unroll 8
    for (int u = 1; u < R; ++u) {
      const V c = V::load(twiddles.c[u][cp]), s = V::load(twiddles.s[u][cp]);
      const V product = A[u].v * c, cross = V(_mm256_permute_pd(A[u].v, 0x5)) * s;
      y[u][cp] = {D == Direction::Fwd ? product + cross : product - cross};
    }
  }
#pragma GCC unroll 4
  for (int up = 0; up < R / 2; ++up) {
    Z t[8], o[8];
#pragma GCC unroll 4
    for (int cp = 0; cp < 4; ++cp) {
      const V upper = y[2 * up][cp].v, lower = y[2 * up + 1][cp].v;
      t[2 * cp] = {V(_mm256_permute2f128_pd(upper, lower, 0x20))};
      t[2 * cp + 1] = {V(_mm256_permute2f128_pd(upper, lower, 0x31))};
    }
    detail::eightPoint<kForm>(t, o);
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) o[r].v.store(out + 2 * (2 * up + R * r));
  }
}

// 2^Order points (5 or 6) on interleaved values; Mox64fc on pairs of complex values.
template <class T, int Order, Direction D, bool Scaled>
MOX_INLINE void interleavedKernel(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  if constexpr (sizeof(T) == 8) {
    interleavedPairKernel<Order, D, Scaled>(src, dst, factor);
  } else {
    constexpr int R = 1 << (Order - 3);
    constexpr KernelPolicy kPolicy = kernelPolicy<T, true, D, Scaled>();
    const T* in = partsOf(src);
    T* out = partsOf(dst);
    using V = Vec<float, 8>;
    // One shuffle of the two registers of a row gives its real or its imaginary parts, with the
    // columns in the order 0, 1, 4, 5, 2, 3, 6, 7.
    auto load = [&](int r) {
      const V a = V::load(in + 16 * r), b = V::load(in + 16 * r + 8);
      return oriented<D>(Complex<V>{_mm256_shuffle_ps(a, b, 0x88), _mm256_shuffle_ps(a, b, 0xDD)});
    };
    if constexpr (R == 8) {
      // Outputs with u = 0, 1, 4, 5, 2, 3, 6, 7 in their lanes: the interleaves within halves put
      // them in memory order.
      rowsByEight<T, R, kPolicy, true>(
          load,
          [&](int k2, auto z) {
            const Complex<V> w = oriented<D>(z);
            V(_mm256_unpacklo_ps(w.re, w.im)).store(out + 16 * k2);
            V(_mm256_unpackhi_ps(w.re, w.im)).store(out + 16 * k2 + 8);
          },
          factor);
    } else {
      rowsByEight<T, R, kPolicy, true>(
          load, [&](int k2, auto z) { interleave(oriented<D>(z)).store(out + 2 * R * k2); },
          factor);
    }
  }
}

// 64 points of split Mox64f in two halves of four columns: the first pass on each half, the
// twiddles, 4 x 4 transposes, and the second pass on each group of four rows. This keeps the
// working set of each pass near the sixteen registers.
template <Direction D, bool Scaled>
MOX_INLINE void splitHalvesKernel(const double* srcRe, const double* srcIm, double* dstRe,
                                  double* dstIm, double factor) {
  constexpr KernelPolicy P = kernelPolicy<double, false, D, Scaled>();
  using V = Vec<double, 4>;
  using C = Complex<V>;
  if constexpr (D == Direction::Inv) {
    std::swap(srcRe, srcIm);
    std::swap(dstRe, dstIm);
  }
  const auto& twiddles = detail::kRowTwiddles<double, 8, P>;
  C y[2][8];  // [half h][row u], lanes r = 4h .. 4h + 3
#pragma GCC unroll 2
  for (int h = 0; h < 2; ++h) {
    C a[8];
#pragma GCC unroll 8
    for (int q = 0; q < 8; ++q)
      a[q] = {V::load(srcRe + 8 * q + 4 * h), V::load(srcIm + 8 * q + 4 * h)};
    detail::eightPoint<P.butterfly>(a, y[h]);
#pragma GCC unroll 8
    for (int u = 0; u < 8; ++u) {
      // Which lanes stay unmultiplied: row 0 outside the form's unit twiddles, column 0.
      const bool none = u == 0 && (P.unit == UnitTwiddles::RowsFromOne ||
                                   (P.unit == UnitTwiddles::FirstHalfOfRowZero && h == 1));
      if (none) continue;
      const bool keepColumnZero = h == 0 && (u == 0 || P.unit != UnitTwiddles::RowsFromOne);
      const V c = V::load(twiddles.c[u] + 4 * h), p = V::load(twiddles.p[u] + 4 * h),
              q = V::load(twiddles.q[u] + 4 * h);
      const C z = y[h][u];
      const V re = z.re * c + z.im * p, im = z.im * c + z.re * q;
      y[h][u] = keepColumnZero ? C{detail::blendLanes<1>(re, z.re), detail::blendLanes<1>(im, z.im)}
                               : C{re, im};
    }
  }
#pragma GCC unroll 2
  for (int g = 0; g < 2; ++g) {
    C columns[8], across[8];
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
      V re[4], im[4];
#pragma GCC unroll 4
      for (int i = 0; i < 4; ++i) re[i] = y[h][4 * g + i].re, im[i] = y[h][4 * g + i].im;
      transposeSquare(re);
      transposeSquare(im);
#pragma GCC unroll 4
      for (int i = 0; i < 4; ++i) columns[4 * h + i] = {re[i], im[i]};
    }
    detail::eightPoint<P.butterfly>(columns, across);
#pragma GCC unroll 8
    for (int k2 = 0; k2 < 8; ++k2) {
      if constexpr (P.scaling == KernelScaling::Outputs) across[k2] = across[k2] * V(factor);
      across[k2].re.store(dstRe + 8 * k2 + 4 * g);
      across[k2].im.store(dstIm + 8 * k2 + 4 * g);
    }
  }
}

// The same on split arrays.
template <class T, int Order, Direction D, bool Scaled>
MOX_INLINE void splitKernel(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
  if constexpr (sizeof(T) == 8 && Order == 6) {
    splitHalvesKernel<D, Scaled>(srcRe, srcIm, dstRe, dstIm, factor);
    return;
  }
  constexpr int R = 1 << (Order - 3);
  constexpr KernelPolicy kPolicy = kernelPolicy<T, false, D, Scaled>();
  if constexpr (D == Direction::Inv) {
    std::swap(srcRe, srcIm);
    std::swap(dstRe, dstIm);
  }
  rowsByEight<T, R, kPolicy>(
      [&](int r) {
        return Complex<Vec<T, 8>>{Vec<T, 8>::load(srcRe + 8 * r), Vec<T, 8>::load(srcIm + 8 * r)};
      },
      [&](int k2, auto z) {
        z.re.store(dstRe + R * k2);
        z.im.store(dstIm + R * k2);
      },
      factor);
}

namespace detail {

// (c, s) of exp(-2 pi i j k1 / 16) for row k1 and lane j, as the 16-point codelet stores them.
template <class T>
struct SixteenTwiddles {
  alignas(32) T c[4][4] = {}, s[4][4] = {};

  constexpr SixteenTwiddles() {
    using R = SixteenthRoots<T>;
    const T kC[] = {1, R::kCos1, R::kCos2, R::kCos3, 0, 0, -R::kCos2, 0, 0, -R::kCos1};
    const T kS[] = {0, R::kCos3, R::kCos2, R::kCos1, 1, 0, R::kCos2, 0, 0, -R::kCos3};
    for (int k1 = 0; k1 < 4; ++k1)
      for (int j = 0; j < 4; ++j) c[k1][j] = kC[j * k1], s[k1][j] = kS[j * k1];
  }
};

template <class T>
inline constexpr SixteenTwiddles<T> kSixteenTwiddles{};

}  // namespace detail

// The 16-point codelet in vectors, with the codelet's own arithmetic (its policy P for the form,
// precision and scaling): load(m) gives inputs 4m .. 4m + 3 and store(k2, z) takes outputs
// 4 k2 .. 4 k2 + 3. Its four columns j run in the lanes, so that the first radix-4 stage, the
// twiddles of column j and, after a transpose, the second stage are whole-vector operations.
template <class T, Direction D, CodeletPolicy P, class Load, class Store>
MOX_INLINE void sixteenPoint(Load load, Store store, T factor) {
  using V = Vec<T, 4>;
  using C = Complex<V>;
  const auto& twiddles = detail::kSixteenTwiddles<T>;
  auto at = [&]<ScalePlace Here>(C z) { return P.scale == Here ? z * V(factor) : z; };
  C x[4];
#pragma GCC unroll 4
  for (int m = 0; m < 4; ++m)
    x[m] = at.template operator()<ScalePlace::Inputs>(oriented<D>(load(m)));
  auto first = [&](C z) { return at.template operator()<ScalePlace::FirstStage>(z); };
  const C t0 = first(x[0] + x[2]), t1 = first(x[0] - x[2]);
  const C t2 = first(x[1] + x[3]), t3 = first(x[1] - x[3]);
  const C r = timesMinusI(t3);
  C z[4] = {t0 + t2, t1 + r, t0 - t2, t1 - r};  // [row k1], lanes j
  auto twiddled = [](C v, V c, V s) -> C { return {v.re * c + v.im * s, v.im * c - v.re * s}; };
#pragma GCC unroll 4
  for (int k1 = 1; k1 < 4; ++k1) {
    const C product = twiddled(z[k1], V::load(twiddles.c[k1]), V::load(twiddles.s[k1]));
    if constexpr (P.multipliesColumnZero)
      z[k1] = product;
    else
      z[k1] = {detail::blendLanes<1>(product.re, z[k1].re),
               detail::blendLanes<1>(product.im, z[k1].im)};
  }
  if constexpr (!P.multipliesColumnZero) {
    const C product = twiddled(z[0], V(T(1)), V(T(0)));
    z[0] = {detail::blendLanes<0xD>(product.re, z[0].re),
            detail::blendLanes<0xD>(product.im, z[0].im)};
  }
  V re[4] = {z[0].re, z[1].re, z[2].re, z[3].re}, im[4] = {z[0].im, z[1].im, z[2].im, z[3].im};
  transposeSquare(re);
  transposeSquare(im);
  const C b[4] = {{re[0], im[0]}, {re[1], im[1]}, {re[2], im[2]}, {re[3], im[3]}};
  const C p0 = b[0] + b[2], p1 = b[0] - b[2], p2 = b[1] + b[3], p3 = b[1] - b[3];
  const C q = timesMinusI(p3);
  const C X[4] = {p0 + p2, p1 + q, p0 - p2, p1 - q};
#pragma GCC unroll 4
  for (int k2 = 0; k2 < 4; ++k2)
    store(k2, oriented<D>(at.template operator()<ScalePlace::Outputs>(X[k2])));
}

template <class T, Direction D, bool Scaled>
void interleavedSixteen(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, 16, CodeletForm::Interleaved, Scaled>();
  const T* in = partsOf(src);
  T* out = partsOf(dst);
  sixteenPoint<T, D, kPolicy>([&](int m) { return deinterleave(Vec<T, 8>::load(in + 8 * m)); },
                              [&](int k2, auto z) { interleave(z).store(out + 8 * k2); }, factor);
}

template <class T, Direction D, bool Scaled>
void splitSixteen(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, 16, CodeletForm::Split, Scaled>();
  sixteenPoint<T, D, kPolicy>(
      [&](int m) {
        return Complex<Vec<T, 4>>{Vec<T, 4>::load(srcRe + 4 * m), Vec<T, 4>::load(srcIm + 4 * m)};
      },
      [&](int k2, auto z) {
        z.re.store(dstRe + 4 * k2);
        z.im.store(dstIm + 4 * k2);
      },
      factor);
}

// The 8- and 16-point codelets of Mox64fc on pairs of complex values as they lie in memory, with
// the codelets' own arithmetic: the inverse exchanges the parts of each value where it loads and
// stores, as the codelets do.
template <Direction D, CodeletPolicy P>
struct CodeletPairs {
  using Z = detail::ComplexPair<Direction::Fwd>;
  using V = Vec<double, 4>;
  double factor;

  MOX_INLINE static V exchanged(V v) { return _mm256_permute_pd(v, 0x5); }
  template <ScalePlace Here>
  MOX_INLINE Z at(Z z) const {
    return P.scale == Here ? z * V(factor) : z;
  }
  MOX_INLINE Z load(const double* from) const {
    const V v = V::load(from);
    return at<ScalePlace::Inputs>({D == Direction::Inv ? exchanged(v) : v});
  }
  MOX_INLINE void store(double* to, Z z) const {
    const V v = at<ScalePlace::Outputs>(z).v;
    (D == Direction::Inv ? exchanged(v) : v).store(to);
  }
};

// The lower values of a and b, or the upper ones, as one pair.
MOX_INLINE Vec<double, 4> lowerOfBoth(Vec<double, 4> a, Vec<double, 4> b) {
  return _mm256_permute2f128_pd(a, b, 0x20);
}
MOX_INLINE Vec<double, 4> upperOfBoth(Vec<double, 4> a, Vec<double, 4> b) {
  return _mm256_permute2f128_pd(a, b, 0x31);
}
MOX_INLINE Vec<double, 4> exchangedHalves(Vec<double, 4> a) {
  return _mm256_permute2f128_pd(a, a, 0x01);
}

template <Direction D, bool Scaled>
void interleavedEightPairs(const Mox64fc* src, Mox64fc* dst, double factor) {
  constexpr auto kPolicy = codeletPolicy<double, 8, CodeletForm::Interleaved, Scaled>();
  static_assert(!kPolicy.productOfSum);
  using Pairs = CodeletPairs<D, kPolicy>;
  using Z = typename Pairs::Z;
  using V = Vec<double, 4>;
  const Pairs io{factor};
  const double* in = partsOf(src);
  double* out = partsOf(dst);
  const Z x01 = io.load(in), x23 = io.load(in + 4), x45 = io.load(in + 8), x67 = io.load(in + 12);
  auto first = [&](Z z) { return io.template at<ScalePlace::FirstStage>(z); };
  const Z a01 = first(x01 + x45), a23 = first(x23 + x67);
  const Z b01 = first(x01 - x45), b23 = first(x23 - x67);
  const Z s = a01 + a23, d = a01 - a23;  // (a0 + a2, a1 + a3), (a0 - a2, a1 - a3)
  const Z sx = {exchangedHalves(s.v)}, dx = detail::rotated(Z{exchangedHalves(d.v)});
  const Z uv = b01 + detail::rotated(b23), uv2 = b01 - detail::rotated(b23);
  const V h(SixteenthRoots<double>::kCos2);
  const Z w = uv * h, w2 = uv2 * h;
  // p = (h v.re + h v.im, h v.im - h v.re) and q = (h v2.im - h v2.re, -(h v2.re) - h v2.im) in the
  // upper halves, brought down.
  const Z p = {exchangedHalves((w + detail::rotated(w)).v)};
  const Z q = {exchangedHalves((detail::rotated(w2) - w2).v)};
  const Z X0 = s + sx, X4 = s - sx, X2 = d + dx, X6 = d - dx;
  const Z X1 = uv + p, X5 = uv - p, X3 = uv2 + q, X7 = uv2 - q;
  io.store(out, {lowerOfBoth(X0.v, X1.v)});
  io.store(out + 4, {lowerOfBoth(X2.v, X3.v)});
  io.store(out + 8, {lowerOfBoth(X4.v, X5.v)});
  io.store(out + 12, {lowerOfBoth(X6.v, X7.v)});
}

template <Direction D, bool Scaled>
void interleavedSixteenPairs(const Mox64fc* src, Mox64fc* dst, double factor) {
  constexpr auto kPolicy = codeletPolicy<double, 16, CodeletForm::Interleaved, Scaled>();
  using Pairs = CodeletPairs<D, kPolicy>;
  using Z = typename Pairs::Z;
  using V = Vec<double, 4>;
  const Pairs io{factor};
  const double* in = partsOf(src);
  double* out = partsOf(dst);
  const auto& twiddles = detail::kSixteenTwiddles<double>;
  auto first = [&](Z z) { return io.template at<ScalePlace::FirstStage>(z); };
  Z z[4][2];  // [row k1][column pair]
#pragma GCC unroll 2
  for (int jp = 0; jp < 2; ++jp) {
    Z x[4];
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) x[m] = io.load(in + 8 * m + 4 * jp);
    const Z t0 = first(x[0] + x[2]), t1 = first(x[0] - x[2]);
    const Z t2 = first(x[1] + x[3]), t3 = first(x[1] - x[3]);
    const Z r = detail::rotated(t3);
    z[0][jp] = t0 + t2, z[1][jp] = t1 + r, z[2][jp] = t0 - t2, z[3][jp] = t1 - r;
  }
  // (re c + im s, im c - re s) for the lanes of the codelet's twiddles.
  auto twiddled = [&](Z v, int k1, int jp) -> Z {
    const double* c = twiddles.c[k1] + 2 * jp;
    const double* sn = twiddles.s[k1] + 2 * jp;
    const V cs = _mm256_setr_pd(c[0], c[0], c[1], c[1]);
    const V ss = _mm256_setr_pd(sn[0], -sn[0], sn[1], -sn[1]);
    return {v.v * cs + Pairs::exchanged(v.v) * ss};
  };
#pragma GCC unroll 4
  for (int k1 = 1; k1 < 4; ++k1) {
    z[k1][1] = twiddled(z[k1][1], k1, 1);
    const Z product = twiddled(z[k1][0], k1, 0);
    z[k1][0] =
        kPolicy.multipliesColumnZero ? product : Z{_mm256_blend_pd(product.v, z[k1][0].v, 0x3)};
  }
  if constexpr (!kPolicy.multipliesColumnZero) {
    const Z product = twiddled(z[0][0], 0, 0);
    z[0][0] = {_mm256_blend_pd(product.v, z[0][0].v, 0x3)};
  }
#pragma GCC unroll 2
  for (int kp = 0; kp < 2; ++kp) {
    const Z b[4] = {{lowerOfBoth(z[2 * kp][0].v, z[2 * kp + 1][0].v)},
                    {upperOfBoth(z[2 * kp][0].v, z[2 * kp + 1][0].v)},
                    {lowerOfBoth(z[2 * kp][1].v, z[2 * kp + 1][1].v)},
                    {upperOfBoth(z[2 * kp][1].v, z[2 * kp + 1][1].v)}};
    Z X[4];
    detail::fourPointOf(b, X);
#pragma GCC unroll 4
    for (int k2 = 0; k2 < 4; ++k2) io.store(out + 4 * kp + 8 * k2, X[k2]);
  }
}

// The real codelets of 16 points in vectors: the complex codelet's arithmetic on the values with
// zero imaginary parts (inverse: on the whole conjugate-symmetric spectrum, keeping the real
// parts), as the real codelets compute. bin(k) gives bin k of the spectrum for k = 0 .. 15.
template <class T, bool Scaled>
MOX_INLINE void realForwardSixteen(const T* src, T* dst, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, 16, CodeletForm::Real, Scaled>();
  using V = Vec<T, 4>;
  T r8 = 0;
  sixteenPoint<T, Direction::Fwd, kPolicy>(
      [&](int m) {
        return Complex<V>{V::load(src + 4 * m), V(T(0))};
      },
      [&](int k2, auto z) {
        if (k2 < 2) interleave(z).store(dst + 8 * k2);
        if (k2 == 2) r8 = z.re[0];
      },
      factor);
  dst[1] = r8;
}

template <class T, bool Scaled, class Bin>
MOX_INLINE void realInverseSixteen(Bin bin, T* dst, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, 16, CodeletForm::Real, Scaled>();
  using V = Vec<T, 4>;
  Complex<T> bins[16];
#pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) bins[k] = bin(k);
  sixteenPoint<T, Direction::Inv, kPolicy>(
      [&](int m) {
        return Complex<V>{generate<V>([&](int j) { return bins[4 * m + j].re; }),
                          generate<V>([&](int j) { return bins[4 * m + j].im; })};
      },
      [&](int k2, auto z) { z.re.store(dst + 4 * k2); }, factor);
}

// Bin k of a Perm spectrum of 16 points.
template <class T>
MOX_INLINE Complex<T> permBinOfSixteen(const T* src, int k) {
  if (k == 0) return {src[0], 0};
  if (k == 8) return {src[1], 0};
  if (k < 8) return {src[2 * k], src[2 * k + 1]};
  return {src[32 - 2 * k], -src[33 - 2 * k]};
}

template <class T>
void ownsFFTCodelet_RToPerm_N16(const T* src, T* dst) {
  realForwardSixteen<T, false>(src, dst, T(1));
}
template <class T>
void ownsFFTCodelet_RToPerm_N16(const T* src, T* dst, T factor) {
  realForwardSixteen<T, true>(src, dst, factor);
}
template <class T>
void ownsFFTCodelet_PermToR_N16(const T* src, T* dst) {
  realInverseSixteen<T, false>([&](int k) { return permBinOfSixteen(src, k); }, dst, T(1));
}
template <class T>
void ownsFFTCodelet_PermToR_N16(const T* src, T* dst, T factor) {
  realInverseSixteen<T, true>([&](int k) { return permBinOfSixteen(src, k); }, dst, factor);
}

// The FFT's members of order 4: the 16-point codelets, in vectors.
template <class T, Direction D>
void ownsFFTCodelet_CToC_N16(const ComplexOf<T>* src, ComplexOf<T>* dst) {
  if constexpr (sizeof(T) == 8)
    interleavedSixteenPairs<D, false>(src, dst, 1);
  else
    interleavedSixteen<T, D, false>(src, dst, T(1));
}
template <class T, Direction D>
void ownsFFTCodelet_CToC_N16(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  if constexpr (sizeof(T) == 8)
    interleavedSixteenPairs<D, true>(src, dst, factor);
  else
    interleavedSixteen<T, D, true>(src, dst, factor);
}
// Order 3 of Mox64fc.
template <Direction D>
void ownsFFTCodelet_CToC_N8(const Mox64fc* src, Mox64fc* dst) {
  interleavedEightPairs<D, false>(src, dst, 1);
}
template <Direction D>
void ownsFFTCodelet_CToC_N8(const Mox64fc* src, Mox64fc* dst, double factor) {
  interleavedEightPairs<D, true>(src, dst, factor);
}
template <class T, Direction D>
void ownsFFTCodelet_CToC_N16(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm) {
  splitSixteen<T, D, false>(srcRe, srcIm, dstRe, dstIm, T(1));
}
template <class T, Direction D>
void ownsFFTCodelet_CToC_N16(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
  splitSixteen<T, D, true>(srcRe, srcIm, dstRe, dstIm, factor);
}

// The members of the FFT kernel tables at orders 5 and 6, with the argument lists of the codelets.
template <class T, int Order, Direction D>
void ownsFFTCodelet_CToC(const ComplexOf<T>* src, ComplexOf<T>* dst) {
  interleavedKernel<T, Order, D, false>(src, dst, T(1));
}
template <class T, int Order, Direction D>
void ownsFFTCodelet_CToC(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  interleavedKernel<T, Order, D, true>(src, dst, factor);
}
template <class T, int Order, Direction D>
void ownsFFTCodelet_CToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm) {
  splitKernel<T, Order, D, false>(srcRe, srcIm, dstRe, dstIm, T(1));
}
template <class T, int Order, Direction D>
void ownsFFTCodelet_CToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
  splitKernel<T, Order, D, true>(srcRe, srcIm, dstRe, dstIm, factor);
}

}  // namespace mox
