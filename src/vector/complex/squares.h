// Loops over complex values given as one interleaved array or as planes of their parts, and the
// sums of squares that magnitudes and power spectra begin with.
#pragma once

#include "frame/checks.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"

namespace mox {

// dst[i] = operation(re, im) of element i, with re and im as Vecs of parts.
template <class Dst, class Part, class Operation>
MoxStatus eachOfPlanes(const Part* srcRe, const Part* srcIm, Dst* dst, int len,
                       Operation operation) {
  if (const auto error = checkArrays(len, srcRe, srcIm, dst)) return error;
  map(dst, len, operation, srcRe, srcIm);
  return moxStatusOk;
}

template <class Dst, class C, class Operation>
MoxStatus eachOfElements(const C* src, Dst* dst, int len, Operation operation) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  map(
      dst, len,
      [operation](auto z) {
        const auto parts = deinterleave(z);
        return operation(parts.re, parts.im);
      },
      src);
  return moxStatusOk;
}

// re * re + im * im, each product and the sum rounded.
struct RoundedSquares {
  template <class V>
  MOX_INLINE V operator()(V re, V im) const {
    return re * re + im * im;
  }
};

// The exact sum of the squares of 16-bit parts, from 0 to 2^31, which arrives as -2^31.
struct ExactSquares {
  template <class V>
  MOX_INLINE auto operator()(V re, V im) const {
    const auto z = interleave(re, im);
    return multiplyAddPairs(z, z);
  }
};

// The exact sum of 16-bit squares rounded once, by the caller's mode.
struct SquaresRoundedOnce {
  template <class V>
  MOX_INLINE auto operator()(V re, V im) const {
    return abs(convert<Mox32f>(ExactSquares{}(re, im)));
  }
};

}  // namespace mox
