// Where the real bins and the pairs of a packed real spectrum lie, and the conjugate of a value.
#pragma once

#include "kernels/complex.h"
#include "kernels/vec_math.h"

namespace mox {

enum class PackedLayout { Pack, Perm };

// Indices count values of the real type.
struct PackedBins {
  size_t firstPair;
  size_t pairCount;
  size_t lastRealBin;  // for even lengths only: the bin len/2
};

// Which is which follows from the length alone: for odd lengths both layouts are the same.
template <PackedLayout Layout>
constexpr PackedBins packedBins(size_t len) {
  if (len % 2) return {1, (len - 1) / 2, 0};
  if (Layout == PackedLayout::Pack) return {1, (len - 2) / 2, len - 1};
  return {2, (len - 2) / 2, 1};
}

// Interleaved complex parts with each imaginary one negated: 16-bit parts with saturation, floating
// ones by their sign bit.
struct Conjugate {
  template <Vector V>
  MOX_INLINE V operator()(V z) const {
    if constexpr (isFloat<LaneOf<V>>)
      return conjInterleaved(z);
    else
      return blendEvenOdd(z, subtractSaturated(V(0), z));
  }
  template <class T>
  requires isComplex<T> MOX_INLINE T operator()(T z) const {
    if constexpr (isFloat<PartOf<T>>)
      return {z.re, -z.im};
    else
      return {z.re, z.im == lowestOf<PartOf<T>> ? highestOf<PartOf<T>> : PartOf<T>(-z.im)};
  }
};

}  // namespace mox
