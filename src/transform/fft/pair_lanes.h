// Vectors of complex values as interleaved arrays hold them, and the small DFTs of the FFT's first
// pass on such vectors, lane by lane: a product by -i exchanges the parts of each value and negates
// one, at the cost of one shuffle, where deinterleaving the source would take more.
#pragma once

#include "kernels/vec_shuffle.h"
#include "transform/codelets/small_dft.h"

namespace mox {

template <class T>
constexpr int kPairLanes = 32 / sizeof(T);
template <class T>
using PairVec = Vec<T, kPairLanes<T>>;

// Registers of complex values as interleaved arrays hold them, the real parts in the even lanes,
// or in the odd ones when Exchanged. Sums and differences are those of the values, lane by lane.
template <class T, bool Exchanged>
struct PairLanes {
  using V = PairVec<T>;
  struct Masks {
    alignas(32) T re[kPairLanes<T>] = {}, im[kPairLanes<T>] = {};
    constexpr Masks() {
#pragma GCC unroll 16
      for (int j = 0; j < kPairLanes<T>; ++j) (j % 2 == Exchanged ? re : im)[j] = T(-0.0);
    }
  };
  static constexpr Masks kMasks{};

  // The sign bits of the real parts, or of the imaginary parts.
  MOX_INLINE static V reSigns() { return V::load(kMasks.re); }
  MOX_INLINE static V imSigns() { return V::load(kMasks.im); }
  // -i z: the parts exchanged, the new imaginary part negated.
  MOX_INLINE static V timesMinusI(V z) { return swapPairs(z) ^ imSigns(); }
};

// smallDft's DFTs of 4 and 8 points on PairLanes values, operation for operation.
template <class T, bool Exchanged, int N>
MOX_INLINE void pairLanesDft(const PairVec<T>* x, PairVec<T>* X) {
  using P = PairLanes<T, Exchanged>;
  using V = PairVec<T>;
  if constexpr (N == 4) {
    const V a0 = x[0] + x[2], a1 = x[1] + x[3], b0 = x[0] - x[2];
    const V b1 = P::timesMinusI(x[1] - x[3]);
    X[0] = a0 + a1, X[2] = a0 - a1, X[1] = b0 + b1, X[3] = b0 - b1;
  } else {
    constexpr T h = SixteenthRoots<T>::kCos2;
    V a[4], b[4];
#pragma GCC unroll 16
    for (int n = 0; n < 4; ++n) a[n] = x[n] + x[n + 4], b[n] = x[n] - x[n + 4];
    const V a02 = a[0] + a[2], a13 = a[1] + a[3], d02 = a[0] - a[2];
    const V d13 = P::timesMinusI(a[1] - a[3]);
    X[0] = a02 + a13, X[4] = a02 - a13, X[2] = d02 + d13, X[6] = d02 - d13;
    const V b2 = P::timesMinusI(b[2]), b3 = P::timesMinusI(b[3]);
    const V u = b[0] + b2, v = b[1] + b3, u2 = b[0] - b2, v2 = b[1] - b3;
    // h (v.re + v.im, v.im - v.re) and (h (v2.im - v2.re), -h (v2.re + v2.im)).
    const V p = V(h) * (v + P::timesMinusI(v));
    const V q = (V(h) * (swapPairs(v2) + (v2 ^ P::reSigns()))) ^ P::imSigns();
    X[1] = u + p, X[5] = u - p, X[3] = u2 + q, X[7] = u2 - q;
  }
}

}  // namespace mox
