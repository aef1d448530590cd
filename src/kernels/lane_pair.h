// Two accumulators that a reduction carries side by side: a sum and a sum of squares, or the
// products of the real and of the imaginary parts of a complex operand.
#pragma once

#include "kernels/element.h"

namespace mox {

template <class V>
struct LanePair {
  V first, second;

  MOX_INLINE friend LanePair operator+(LanePair a, LanePair b) {
    return {a.first + b.first, a.second + b.second};
  }
};

}  // namespace mox
