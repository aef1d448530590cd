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

// The operations of the first passes of 4 and 8 points on PairLanes values: sums and differences
// lane by lane, -i z by an exchange and a sign, and a real factor on both parts.
template <class T, bool Exchanged>
struct PairLanesOps {
  using P = PairLanes<T, Exchanged>;
  using V = PairVec<T>;
  MOX_INLINE static V rot(V z) { return P::timesMinusI(z); }
  MOX_INLINE static V scaled(T h, V z) { return V(h) * z; }
};

}  // namespace mox
