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

// Where the factor of a scaled kernel applies: interleaved kernels scale their inputs, split ones
// their outputs.
enum class KernelScaling { None, Inputs, Outputs };

namespace detail {

// cos and -sin of 2 pi m / n, to the nearest.
template <class T>
constexpr Complex<T> forwardRoot(int m, int n) {
  const long double angle = 6.283185307179586476925286766559L * m / n;
  return {static_cast<T>(foldedCos(angle)), static_cast<T>(-foldedSin(angle))};
}

template <class T, int R>
using Column = Vec<T, R>;

// exp(-2 pi i c k1 / 8R) for row k1 and lane c.
template <class T, int R>
struct RowTwiddles {
  alignas(32) T re[R][8] = {}, im[R][8] = {};

  constexpr RowTwiddles() {
#pragma GCC unroll 16
    for (int k1 = 0; k1 < R; ++k1)
#pragma GCC unroll 16
      for (int c = 0; c < 8; ++c) {
        const Complex<T> w = forwardRoot<T>(c * k1, 8 * R);
        re[k1][c] = w.re, im[k1][c] = w.im;
      }
  }
};

template <class T, int R>
inline constexpr RowTwiddles<T, R> kRowTwiddles{};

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
template <class T, int R, KernelScaling S, class Load, class Store>
MOX_INLINE void rowsByEight(Load load, Store store, T factor) {
  using Row = Complex<Vec<T, 8>>;
  using Col = Complex<detail::Column<T, R>>;
  constexpr CodeletPolicy kPlain{};
  Row rows[R], down[R];
#pragma GCC unroll 16
  for (int r = 0; r < R; ++r) {
    rows[r] = load(r);
    if constexpr (S == KernelScaling::Inputs) rows[r] = rows[r] * Vec<T, 8>(factor);
  }
  smallDft<Vec<T, 8>, R>(rows, down, Scaling<Vec<T, 8>, kPlain>{});
#pragma GCC unroll 16
  for (int k1 = 1; k1 < R; ++k1) {
    const auto& twiddles = detail::kRowTwiddles<T, R>;
    const Row w = {Vec<T, 8>::load(twiddles.re[k1]), Vec<T, 8>::load(twiddles.im[k1])};
    down[k1] = down[k1] * w;
  }
  Vec<T, 8> re[R], im[R];
#pragma GCC unroll 16
  for (int k1 = 0; k1 < R; ++k1) re[k1] = down[k1].re, im[k1] = down[k1].im;
  detail::Column<T, R> columnsRe[8], columnsIm[8];
  detail::transposeRows<T, R>(re, columnsRe);
  detail::transposeRows<T, R>(im, columnsIm);
  Col columns[8], across[8];
#pragma GCC unroll 16
  for (int c = 0; c < 8; ++c) columns[c] = {columnsRe[c], columnsIm[c]};
  smallDft<detail::Column<T, R>, 8>(columns, across, Scaling<detail::Column<T, R>, kPlain>{});
#pragma GCC unroll 16
  for (int k2 = 0; k2 < 8; ++k2) {
    if constexpr (S == KernelScaling::Outputs)
      across[k2] = across[k2] * detail::Column<T, R>(factor);
    store(k2, across[k2]);
  }
}

// 2^Order points (5 or 6) on interleaved values.
template <class T, int Order, Direction D, bool Scaled>
MOX_INLINE void interleavedKernel(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  constexpr int R = 1 << (Order - 3);
  constexpr auto kScaling = Scaled ? KernelScaling::Inputs : KernelScaling::None;
  const T* in = partsOf(src);
  T* out = partsOf(dst);
  rowsByEight<T, R, kScaling>(
      [&](int r) { return oriented<D>(deinterleave(Vec<T, 16>::load(in + 16 * r))); },
      [&](int k2, auto z) { interleave(oriented<D>(z)).store(out + 2 * R * k2); }, factor);
}

// The same on split arrays.
template <class T, int Order, Direction D, bool Scaled>
MOX_INLINE void splitKernel(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
  constexpr int R = 1 << (Order - 3);
  constexpr auto kScaling = Scaled ? KernelScaling::Outputs : KernelScaling::None;
  if constexpr (D == Direction::Inv) {
    std::swap(srcRe, srcIm);
    std::swap(dstRe, dstIm);
  }
  rowsByEight<T, R, kScaling>(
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
  constexpr auto kScaling = Scaled ? KernelScaling::Inputs : KernelScaling::None;
  T out[64];
  rowsByEight<T, 4, kScaling>(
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
  constexpr auto kScaling = Scaled ? KernelScaling::Inputs : KernelScaling::None;
  alignas(32) T spectrum[64];
  spectrum[0] = src[0], spectrum[1] = 0, spectrum[32] = src[1], spectrum[33] = 0;
#pragma GCC unroll 16
  for (int k = 1; k < 16; ++k) {
    spectrum[2 * k] = spectrum[64 - 2 * k] = src[2 * k];
    spectrum[2 * k + 1] = src[2 * k + 1];
    spectrum[65 - 2 * k] = -src[2 * k + 1];
  }
  T out[32];
  rowsByEight<T, 4, kScaling>(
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
