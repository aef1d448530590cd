// The direction of a transform, and the identity that lets one body serve both.
//
// The inverse transform of x is the forward transform of x with its real and imaginary parts
// exchanged, with the parts of the result exchanged again: every product by -i becomes one by +i
// and every product by a twiddle its conjugate, with the same operations in the same order. The
// kernels are written forward and take the inverse by exchanging parts where they load and store.
#pragma once

#include "kernels/complex.h"

namespace mox {

enum class Direction { Fwd, Inv };

// -i z, exact: the parts exchange and one changes sign.
template <class V>
MOX_INLINE Complex<V> timesMinusI(Complex<V> z) {
  return {z.im, -z.re};
}

// z, or z with its parts exchanged for the inverse direction.
template <Direction D, class V>
MOX_INLINE Complex<V> oriented(Complex<V> z) {
  if constexpr (D == Direction::Fwd)
    return z;
  else
    return {z.im, z.re};
}

}  // namespace mox
