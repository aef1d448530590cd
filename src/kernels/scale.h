// The rule of the _Sfs functions: an exact integer times 2^-scaleFactor, rounded to nearest with
// ties to even, and saturated.
//
// withScale chooses the case once per call and hands the work a policy: a function from exact
// values, a Vec or a scalar of any integer type, to results.
#pragma once

#include <algorithm>

#include "kernels/vec.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

namespace mox {

// t / 2^count, ties to even, for |t| <= 2^Bits and 1 <= count <= Bits.
template <int Bits, class V>
MOX_INLINE V shiftRightEven(V t, int count) {
  using T = LaneOf<V>;
  static_assert(Bits <= std::numeric_limits<T>::digits);
  const T belowHalf = (T{1} << (count - 1)) - 1;
  if constexpr (Bits < std::numeric_limits<T>::digits) {
    return (t + belowHalf + ((t >> count) & T{1})) >> count;
  } else {
    // There is no room to add the half, so look at the bits that are shifted out.
    const V halves = t >> (count - 1);
    const V pastHalf = ((t & belowHalf) + belowHalf) >> (count - 1);
    const V floor = halves >> 1;
    return floor + (halves & (floor | pastHalf) & T{1});
  }
}

template <class Dst>
struct Unscaled {
  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    return saturate<Dst>(exact);
  }
};

template <class Dst, int Bits>
struct ScaledDown {
  int count;

  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    return saturate<Dst>(shiftRightEven<Bits>(exact, count));
  }
};

// Saturating first changes nothing, and lets the shift run on the narrower lanes.
template <class Dst>
struct ScaledUp {
  int count;

  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    using Result = decltype(saturate<Dst>(exact));
    // From this count on, all but 0 saturates.
    const int shift = std::min(count, bitsOf<Dst> - 1);
    const Dst largest = count < bitsOf<Dst> ? highestOf<Dst> >> shift : 0;
    const Result value = saturate<Dst>(exact);
    const Result shifted = max(value, Dst(lowestOf<Dst> >> shift)) << shift;
    return select(value > largest, Result(highestOf<Dst>), shifted);
  }
};

template <class Dst>
struct ScaledToZero {
  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    return decltype(saturate<Dst>(exact))(Dst{0});
  }
};

// Calls work(policy) for results of type Dst from exact values of magnitude at most 2^Bits.
// Every scaleFactor is valid.
template <class Dst, int Bits, class Work>
MOX_INLINE auto withScale(int scaleFactor, Work work) {
  if (scaleFactor == 0) return work(Unscaled<Dst>{});
  if (scaleFactor < 0) return work(ScaledUp<Dst>{-std::max(scaleFactor, -bitsOf<Dst>)});
  if (scaleFactor <= Bits) return work(ScaledDown<Dst, Bits>{scaleFactor});
  return work(ScaledToZero<Dst>{});
}

// The rule for a single value.
template <class Dst, std::integral Exact>
Dst scaled(Exact exact, int scaleFactor) {
  return withScale<Dst, std::numeric_limits<Exact>::digits>(
      scaleFactor, [exact](auto scale) { return scale(exact); });
}

// 2^exponent: exact down to the subnormals, then 0, and infinity beyond the largest power.
template <std::floating_point T>
MOX_INLINE T powerOfTwo(int64_t exponent) {
  using Limits = std::numeric_limits<T>;
  using Bits = UnsignedOfSize<sizeof(T)>;
  constexpr int kFractionBits = Limits::digits - 1;
  const int64_t biased = exponent + Limits::max_exponent - 1;
  if (exponent >= Limits::max_exponent) return Limits::infinity();
  if (biased > 0) return std::bit_cast<T>(Bits(biased) << kFractionBits);
  return biased > -kFractionBits ? std::bit_cast<T>(Bits{1} << (kFractionBits - 1 + biased)) : T{0};
}

}  // namespace mox
