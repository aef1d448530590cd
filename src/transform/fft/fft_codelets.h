// The FFT kernels of 32 and 64 points: R x 8 with R = 4 or 8, held in registers.
//
// The input is R rows of 8 values. An R-point DFT runs down the columns, one column per lane, the
// products exp(-2 pi i c k1 / 8R) follow, and after a transpose an 8-point DFT runs along the rows,
// so that output k1 + R k2 lands in lane k1 of vector k2, in natural order.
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
// sin(2 pi 3 / 64) lie one unit in the last place below the nearest values, as the stored sine
// table has them; all other values are the nearest.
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

// The factors exp(-2 pi i p u / 8R) of row u and lane p, as (c, p, q).
template <class T, int R, KernelPolicy P>
struct RowTwiddles {
  alignas(32) T c[R][8] = {}, p[R][8] = {}, q[R][8] = {};

  constexpr RowTwiddles() {
    for (int u = 0; u < R; ++u)
      for (int lane = 0; lane < 8; ++lane) {
        const Root<T> w = rootOf<T>(lane * u, 8 * R);
        c[u][lane] = w.cos;
        p[u][lane] = w.sin == 0 ? (P.negativeZeroP ? T(-0.0) : T(0)) : w.sin;
        q[u][lane] = w.sin == 0 ? (P.negativeZeroQ ? T(-0.0) : T(0)) : -w.sin;
      }
  }
};

template <class T, int R, KernelPolicy P>
inline constexpr RowTwiddles<T, R, P> kRowTwiddles{};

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

template <class V>
MOX_INLINE Complex<V> twiddle(Complex<V> z, V c, V p, V q) {
  return {z.re * c + z.im * p, z.im * c + z.re * q};
}

// The 8-point DFT of a[0..7] into A[0..7], forward, in the form F; `scale` takes the eight values
// of its first step (the sums, the differences, and the two odd differences after their products by
// sqrt(1/2)).
template <EightPointForm F, class V, class Scale>
MOX_INLINE void eightPoint(const Complex<V>* a, Complex<V>* A, Scale scale) {
  using C = Complex<V>;
  const V h(static_cast<LaneOf<V>>(0.707106781186547524400844362104849L));
  constexpr bool kReflected = F == EightPointForm::Reflected;
  C s[4], d[4];
#pragma GCC unroll 4
  for (int t = 0; t < 4; ++t) s[t] = scale(a[t] + a[t + 4]);
  d[0] = scale(a[0] - a[4]);
  d[1] = scale((a[1] - a[5]) * h);
  d[2] = scale(kReflected ? a[6] - a[2] : a[2] - a[6]);
  d[3] = scale((kReflected ? a[7] - a[3] : a[3] - a[7]) * h);
  const C e0 = s[0] + s[2], e2 = s[0] - s[2], e1 = s[1] + s[3];
  A[0] = e0 + e1, A[4] = e0 - e1;
  if constexpr (kReflected) {
    const C e3 = s[3] - s[1];
    A[2] = e2 - timesMinusI(e3), A[6] = e2 + timesMinusI(e3);
    const C o1 = d[1] + d[3], o3 = d[3] - d[1];
    const C b0 = d[0] + o1, b1 = d[0] - o1, c0 = d[2] + o3, c1 = o3 - d[2];
    A[1] = b0 - timesMinusI(c0), A[7] = b0 + timesMinusI(c0);
    A[3] = b1 - timesMinusI(c1), A[5] = b1 + timesMinusI(c1);
  } else {
    const C e3 = s[1] - s[3];
    A[2] = e2 + timesMinusI(e3), A[6] = e2 - timesMinusI(e3);
    const C p = d[1] - d[3], q = d[1] + d[3];
    const C v1 = d[0] + p, v2 = d[0] - p, t1 = d[2] + q;
    A[1] = v1 + timesMinusI(t1), A[7] = v1 - timesMinusI(t1);
    if constexpr (F == EightPointForm::Straight) {
      const C t2 = q - d[2];
      A[3] = v2 + timesMinusI(t2), A[5] = v2 - timesMinusI(t2);
    } else {
      const C t2 = d[2] - q;
      A[3] = v2 - timesMinusI(t2), A[5] = v2 + timesMinusI(t2);
    }
  }
}

// The 4-point DFT of a[0..3], forward.
template <class V>
MOX_INLINE void fourPointOf(const Complex<V>* a, Complex<V>* A) {
  const Complex<V> s0 = a[0] + a[2], d0 = a[0] - a[2], s1 = a[1] + a[3], d1 = a[1] - a[3];
  A[0] = s0 + s1, A[2] = s0 - s1;
  A[1] = d0 + timesMinusI(d1), A[3] = d0 - timesMinusI(d1);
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
template <class T, int R, KernelPolicy P, class Load, class Store>
MOX_INLINE void rowsByEight(Load load, Store store, T factor) {
  using V = Vec<T, 8>;
  using Row = Complex<V>;
  using Col = Complex<detail::Column<T, R>>;
  constexpr KernelScaling S = P.scaling;
  auto unscaled = [](auto z) { return z; };
  Row rows[R], down[R];
#pragma GCC unroll 16
  for (int r = 0; r < R; ++r) {
    rows[r] = load(r);
    if constexpr (S == KernelScaling::Inputs) rows[r] = rows[r] * V(factor);
  }
  if constexpr (R == 4)
    detail::fourPointOf(rows, down);
  else
    detail::eightPoint<P.butterfly>(rows, down, unscaled);
  const auto& twiddles = detail::kRowTwiddles<T, R, P>;
  auto twiddled = [&](int u, Row z) {
    return detail::twiddle(z, V::load(twiddles.c[u]), V::load(twiddles.p[u]),
                           V::load(twiddles.q[u]));
  };
#pragma GCC unroll 16
  for (int u = 1; u < R; ++u) {
    const Row product = twiddled(u, down[u]);
    if constexpr (R == 8 && P.unit != UnitTwiddles::RowsFromOne)
      down[u] = {detail::blendLanes<1>(product.re, down[u].re),
                 detail::blendLanes<1>(product.im, down[u].im)};
    else
      down[u] = product;
  }
  if constexpr (R == 8 && P.unit != UnitTwiddles::RowsFromOne) {
    constexpr unsigned kKeep = P.unit == UnitTwiddles::RowZero ? 0x01 : 0xF1;
    const Row product = twiddled(0, down[0]);
    down[0] = {detail::blendLanes<kKeep>(product.re, down[0].re),
               detail::blendLanes<kKeep>(product.im, down[0].im)};
  }
  V re[R], im[R];
#pragma GCC unroll 16
  for (int k1 = 0; k1 < R; ++k1) re[k1] = down[k1].re, im[k1] = down[k1].im;
  detail::Column<T, R> columnsRe[8], columnsIm[8];
  detail::transposeRows<T, R>(re, columnsRe);
  detail::transposeRows<T, R>(im, columnsIm);
  Col columns[8], across[8];
#pragma GCC unroll 16
  for (int c = 0; c < 8; ++c) columns[c] = {columnsRe[c], columnsIm[c]};
  if constexpr (S == KernelScaling::LastButterflies) {
    const detail::Column<T, R> f(factor);
    detail::eightPoint<P.butterfly>(columns, across, [&](Col z) { return z * f; });
  } else {
    detail::eightPoint<P.butterfly>(columns, across, unscaled);
  }
#pragma GCC unroll 16
  for (int k2 = 0; k2 < 8; ++k2) {
    if constexpr (S == KernelScaling::Outputs)
      across[k2] = across[k2] * detail::Column<T, R>(factor);
    store(k2, across[k2]);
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

// 2^Order points (5 or 6) on interleaved values.
template <class T, int Order, Direction D, bool Scaled>
MOX_INLINE void interleavedKernel(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  constexpr int R = 1 << (Order - 3);
  constexpr KernelPolicy kPolicy = kernelPolicy<T, true, D, Scaled>();
  const T* in = partsOf(src);
  T* out = partsOf(dst);
  rowsByEight<T, R, kPolicy>(
      [&](int r) { return oriented<D>(deinterleave(Vec<T, 16>::load(in + 16 * r))); },
      [&](int k2, auto z) { interleave(oriented<D>(z)).store(out + 2 * R * k2); }, factor);
}

// The same on split arrays.
template <class T, int Order, Direction D, bool Scaled>
MOX_INLINE void splitKernel(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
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

// The real transform of 32 points between samples and a Perm spectrum, as the complex one on values
// with zero imaginary parts (inverse: on the whole conjugate-symmetric spectrum).
template <class T, bool Scaled>
MOX_INLINE void realForwardKernel(const T* src, T* dst, T factor) {
  constexpr KernelPolicy kPolicy = kernelPolicy<T, true, Direction::Fwd, Scaled>();
  T out[64];
  rowsByEight<T, 4, kPolicy>(
      [&](int r) {
        return Complex<Vec<T, 8>>{Vec<T, 8>::load(src + 8 * r), Vec<T, 8>(T(0))};
      },
      [&](int k2, auto z) { interleave(z).store(out + 8 * k2); }, factor);
  dst[0] = out[0], dst[1] = out[32];
#pragma GCC unroll 16
  for (int k = 1; k < 16; ++k) dst[2 * k] = out[2 * k], dst[2 * k + 1] = out[2 * k + 1];
}

template <class T, bool Scaled>
MOX_INLINE void realInverseKernel(const T* src, T* dst, T factor) {
  constexpr KernelPolicy kPolicy = kernelPolicy<T, true, Direction::Inv, Scaled>();
  alignas(32) T spectrum[64];
  spectrum[0] = src[0], spectrum[1] = 0, spectrum[32] = src[1], spectrum[33] = 0;
#pragma GCC unroll 16
  for (int k = 1; k < 16; ++k) {
    spectrum[2 * k] = spectrum[64 - 2 * k] = src[2 * k];
    spectrum[2 * k + 1] = src[2 * k + 1];
    spectrum[65 - 2 * k] = -src[2 * k + 1];
  }
  T out[32];
  rowsByEight<T, 4, kPolicy>(
      [&](int r) {
        return oriented<Direction::Inv>(deinterleave(Vec<T, 16>::load(spectrum + 16 * r)));
      },
      [&](int k2, auto z) { oriented<Direction::Inv>(z).re.store(out + 4 * k2); }, factor);
#pragma GCC unroll 16
  for (int n = 0; n < 32; ++n) dst[n] = out[n];
}

// The real kernels of 32 points: no transform selects them, since real transforms of order 5 run
// the complex kernel of 16 points and the split step.
template <class T>
void ownsFFTCodelet_RToPerm_N32(const T* src, T* dst) {
  realForwardKernel<T, false>(src, dst, T(1));
}
template <class T>
void ownsFFTCodelet_RToPerm_N32(const T* src, T* dst, T factor) {
  realForwardKernel<T, true>(src, dst, factor);
}
template <class T>
void ownsFFTCodelet_PermToR_N32(const T* src, T* dst) {
  realInverseKernel<T, false>(src, dst, T(1));
}
template <class T>
void ownsFFTCodelet_PermToR_N32(const T* src, T* dst, T factor) {
  realInverseKernel<T, true>(src, dst, factor);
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
