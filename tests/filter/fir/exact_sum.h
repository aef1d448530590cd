// The exact sum of tap * sample products of a FIR output, with the sum of their magnitudes, which
// bounds the error of a sum formed in floating point.
#pragma once

#include <cmath>

#include "kernels/element.h"

namespace mox::test {

template <class Tap, class Data>
struct ExactSum {
  long double re = 0, im = 0, magnitude = 0;

  void add(Tap tap, Data sample) {
    if constexpr (isComplex<Data>) {
      const long double tr = tap.re, ti = tap.im, sr = sample.re, si = sample.im;
      re += tr * sr - ti * si;
      im += tr * si + ti * sr;
      magnitude += (std::fabs(tr) + std::fabs(ti)) * (std::fabs(sr) + std::fabs(si));
    } else {
      const long double product = static_cast<long double>(tap) * sample;
      re += product;
      magnitude += std::fabs(product);
    }
  }
};

}  // namespace mox::test
