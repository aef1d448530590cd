// The short-length DFT codelets: straight-line transforms of exactly 1 to 16 points, for the DFT,
// the out-of-order DFT, the DCT and the FFT. This is the header through which they reach them.
//
// Forward X_k = sum of x_n exp(-2 pi i n k / N), inverse with +i, unnormalised; a scaled member
// multiplies every output by `factor`, at a point of its computation that depends on the length
// and form (small_dft.h) and so changes rounding only. Every member reads all of its input before
// it stores, so the destination may be the source; no member depends on alignment.
//
//   split        (srcRe, srcIm, dstRe, dstIm[, factor])   N elements in each array
//   interleaved  (src, dst[, factor])                      N complex elements
//   real         (src, dst[, factor])                      N reals to or from a Perm spectrum
#pragma once

#include "transform/codelets/small_dft.h"

namespace mox {

// Each value whole in a register, from and to its two arrays, where the length allows it.
template <class T, int N, Direction D, bool Scaled>
MOX_INLINE void splitCodelet(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, N, CodeletForm::Split, Scaled>();
  if constexpr (!kPacksValues<N>) {
    runCodelet<T, N, D, kPolicy>(
        [&](int n) {
          return Complex<T>{srcRe[n], srcIm[n]};
        },
        [&](int k, Complex<T> z) { dstRe[k] = z.re, dstIm[k] = z.im; }, factor);
  } else {
    runCodelet<T, N, D, kPolicy, PackedComplex<T>>(
        [&](int n) { return PackedComplex<T>::fromParts(srcRe + n, srcIm + n); },
        [&](int k, PackedComplex<T> z) { z.toParts(dstRe + k, dstIm + k); }, factor);
  }
}

template <class T, int N, Direction D>
void ownsDFTCodelet_CToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T factor) {
  if constexpr (D == Direction::Inv) {
    // The exchange of parts is an exchange of arrays.
    ownsDFTCodelet_CToC<T, N, Direction::Fwd>(srcIm, srcRe, dstIm, dstRe, factor);
  } else {
    splitCodelet<T, N, D, true>(srcRe, srcIm, dstRe, dstIm, factor);
  }
}

template <class T, int N, Direction D>
void ownsDFTCodelet_CToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm) {
  if constexpr (D == Direction::Inv) {
    ownsDFTCodelet_CToC<T, N, Direction::Fwd>(srcIm, srcRe, dstIm, dstRe);
  } else {
    splitCodelet<T, N, D, false>(srcRe, srcIm, dstRe, dstIm, T(1));
  }
}

// Each value whole in a register, where the length allows it.
template <class T, int N, Direction D, bool Scaled>
MOX_INLINE void interleavedCodelet(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, N, CodeletForm::Interleaved, Scaled>();
  if constexpr (!kPacksValues<N>) {
    runCodelet<T, N, D, kPolicy>(
        [&](int n) {
          return Complex<T>{src[n].re, src[n].im};
        },
        [&](int k, Complex<T> z) {
          dst[k] = {z.re, z.im};
        },
        factor);
  } else {
    runCodelet<T, N, D, kPolicy, PackedComplex<T>>(
        [&](int n) { return PackedComplex<T>::load(&src[n].re); },
        [&](int k, PackedComplex<T> z) { z.store(&dst[k].re); }, factor);
  }
}

template <class T, int N, Direction D>
void ownsDFTCodelet_CToC(const ComplexOf<T>* src, ComplexOf<T>* dst, T factor) {
  interleavedCodelet<T, N, D, true>(src, dst, factor);
}

template <class T, int N, Direction D>
void ownsDFTCodelet_CToC(const ComplexOf<T>* src, ComplexOf<T>* dst) {
  interleavedCodelet<T, N, D, false>(src, dst, T(1));
}

// Real N to Perm: R_0, R_(N/2) for even N, then R_k, I_k for 0 < k < N/2.
template <class T, int N, bool Scaled>
MOX_INLINE void realForwardCodelet(const T* src, T* dst, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, N, CodeletForm::Real, Scaled>();
  constexpr int kFirstPair = N % 2 == 0 ? 2 : 1;  // where R_1 stands
  runCodelet<T, N, Direction::Fwd, kPolicy>(
      [&](int n) {
        return Complex<T>{src[n], 0};
      },
      [&](int k, Complex<T> z) {
        if (k == 0) {
          dst[0] = z.re;
        } else if (2 * k == N) {
          dst[1] = z.re;
        } else if (2 * k < N) {
          dst[kFirstPair + 2 * (k - 1)] = z.re;
          dst[kFirstPair + 2 * (k - 1) + 1] = z.im;
        }
      },
      factor);
}

// Perm to N reals: the full spectrum is the Perm half and its conjugate.
template <class T, int N, bool Scaled>
MOX_INLINE void realInverseCodelet(const T* src, T* dst, T factor) {
  constexpr auto kPolicy = codeletPolicy<T, N, CodeletForm::Real, Scaled>();
  constexpr int kFirstPair = N % 2 == 0 ? 2 : 1;
  auto bin = [&](int k) -> Complex<T> {
    if (k == 0) return {src[0], 0};
    if (2 * k == N) return {src[1], 0};
    if (2 * k < N) return {src[kFirstPair + 2 * (k - 1)], src[kFirstPair + 2 * (k - 1) + 1]};
    const int mirror = N - k;
    return {src[kFirstPair + 2 * (mirror - 1)], -src[kFirstPair + 2 * (mirror - 1) + 1]};
  };
  runCodelet<T, N, Direction::Inv, kPolicy>(
      bin, [&](int n, Complex<T> z) { dst[n] = z.re; }, factor);
}

template <class T, int N>
void ownsDFTCodelet_RToPerm(const T* src, T* dst, T factor) {
  realForwardCodelet<T, N, true>(src, dst, factor);
}
template <class T, int N>
void ownsDFTCodelet_RToPerm(const T* src, T* dst) {
  realForwardCodelet<T, N, false>(src, dst, T(1));
}
template <class T, int N>
void ownsDFTCodelet_PermToR(const T* src, T* dst, T factor) {
  realInverseCodelet<T, N, true>(src, dst, factor);
}
template <class T, int N>
void ownsDFTCodelet_PermToR(const T* src, T* dst) {
  realInverseCodelet<T, N, false>(src, dst, T(1));
}

template <class T>
using SplitCodelet = void (*)(const T*, const T*, T*, T*);
template <class T>
using SplitScaledCodelet = void (*)(const T*, const T*, T*, T*, T);
template <class T>
using InterleavedCodelet = void (*)(const ComplexOf<T>*, ComplexOf<T>*);
template <class T>
using InterleavedScaledCodelet = void (*)(const ComplexOf<T>*, ComplexOf<T>*, T);
template <class T>
using RealCodelet = void (*)(const T*, T*);
template <class T>
using RealScaledCodelet = void (*)(const T*, T*, T);

// The codelets of one precision and direction, by length: entry N - 1 is that of N points. The
// inverse rows hold the forward members at 1 and 2 points, which are the same transforms. `real`
// is RToPerm forward and PermToR inverse.
//
// Rows of the dispatch tables, which their callers select by form and scaling:
//   ownsDFTCodeletTable_Fwd<T>    complex DFT, forward; real DFT to CCS, Pack and Perm (the three
//                                 real groups are one: `real`, `realScaled`, `interleaved`)
//   ownsDFTCodeletTable_Inv<T>    complex DFT, inverse; real DFT from CCS, Pack and Perm; its
//                                 out-of-order rows are the `interleaved` rows
//   the out-of-order DFT          forward: ownsDFTCodeletTable_Fwd<T>.interleaved(Scaled),
//                                 inverse: ownsDFTCodeletTable_Inv<T>.interleaved(Scaled)
template <class T>
struct CodeletTable {
  SplitCodelet<T> split[16];
  SplitScaledCodelet<T> splitScaled[16];
  InterleavedCodelet<T> interleaved[16];
  InterleavedScaledCodelet<T> interleavedScaled[16];
  RealCodelet<T> real[16];
  RealScaledCodelet<T> realScaled[16];
};

// Defined for Mox32f and Mox64f, each in a file of its own.
template <class T>
struct CodeletTables {
  static const CodeletTable<T> kFwd, kInv;
};
extern template struct CodeletTables<Mox32f>;
extern template struct CodeletTables<Mox64f>;

template <class T>
inline constexpr const CodeletTable<T>& ownsDFTCodeletTable_Fwd = CodeletTables<T>::kFwd;
template <class T>
inline constexpr const CodeletTable<T>& ownsDFTCodeletTable_Inv = CodeletTables<T>::kInv;

}  // namespace mox
