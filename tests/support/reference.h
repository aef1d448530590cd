// Plain definitions, written apart from the library's kernels.
#pragma once

#include <algorithm>
#include <cmath>

#include "kernels/element.h"

namespace mox::test {

template <class Dst>
Dst saturated(long double value) {
  return static_cast<Dst>(std::clamp<long double>(value, lowestOf<Dst>, highestOf<Dst>));
}

// exact * 2^-scaleFactor, ties to even, saturated. A long double holds 64 significant bits.
template <class Dst>
Dst scaledExactly(long double exact, int scaleFactor) {
  return saturated<Dst>(std::nearbyint(std::ldexp(exact, -std::clamp(scaleFactor, -4000, 4000))));
}

// Turns a function on real values into one that treats re and im of complex elements alike.
template <class Dst, class Function>
auto partByPart(Function function) {
  return [function](auto... elements) -> Dst {
    if constexpr (isComplex<Dst>)
      return {function(elements.re...), function(elements.im...)};
    else
      return function(elements...);
  };
}

}  // namespace mox::test
