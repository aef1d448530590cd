// Integers divided by 2^count with a chosen rounding, exactly and without a wider type.
#pragma once

#include "kernels/scale.h"
#include "kernels/vec.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

namespace mox {

// x / 2^count, for 1 <= count < the width of a lane. The floor plus an increment of 0 or 1, which
// the bits shifted out decide: they fit in a non-negative lane, so nothing overflows.
template <Rounding Mode, class V>
MOX_INLINE V shiftRightRounded(V x, int count) {
  using T = LaneOf<V>;
  const V floor = x >> count;
  if constexpr (Mode == Rounding::Down) {
    return floor;
  } else {
    const T half = T{1} << (count - 1);
    const V fraction = x & V(T(half + (half - 1)));
    if constexpr (Mode == Rounding::TowardZero) {
      if constexpr (std::is_unsigned_v<T>)
        return floor;
      else
        return floor + select((x < T{0}) & (fraction != T{0}), V(T{1}), V(T{0}));
    } else {
      const auto tieGoesUp = Mode == Rounding::NearestEven ? (floor & T{1}) != T{0} : x >= T{0};
      return floor + select((fraction > half) | ((fraction == half) & tieGoesUp), V(T{1}), V(T{0}));
    }
  }
}

template <class Dst, Rounding Mode>
struct RoundedDown {
  int count;

  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    return saturate<Dst>(shiftRightRounded<Mode>(exact, count));
  }
};

// As withScale, with the rounding of Mode: work(policy) for results of type Dst. A positive
// scaleFactor acts as at most maxShift, which must be below the width of the exact lanes.
template <class Dst, Rounding Mode, class Work>
MOX_INLINE auto withRoundedScale(int scaleFactor, int maxShift, Work work) {
  if (scaleFactor == 0) return work(Unscaled<Dst>{});
  if (scaleFactor < 0) return work(ScaledUp<Dst>{-std::max(scaleFactor, -bitsOf<Dst>)});
  return work(RoundedDown<Dst, Mode>{std::min(scaleFactor, maxShift)});
}

// Calls work.template operator()<Mode>() for the rndMode of an integer conversion: 0 toward zero,
// 1 to nearest even, any other value ties away.
template <class Work>
MOX_INLINE auto withRounding(int rndMode, Work work) {
  if (rndMode == moxRoundZero) return work.template operator()<Rounding::TowardZero>();
  if (rndMode == moxRoundNearestEven) return work.template operator()<Rounding::NearestEven>();
  return work.template operator()<Rounding::NearestAway>();
}

}  // namespace mox
