// The rule of the _Sfs functions: an exact integer times 2^-scaleFactor, rounded to nearest with
// ties to even, and saturated.
//
// withScale chooses the case once per call and hands the work a policy: a function from exact
// values, a Vec or a scalar of any integer type, to results. Exact values may also come in double
// lanes, which hold every integer of up to 53 bits and scale by powers of two without error.
#pragma once

#include <algorithm>

#include "kernels/vec.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

namespace mox {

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

namespace detail {

// The nearest whole number, ties to even, whatever MXCSR says, and without the inexact flag.
template <class V>
MOX_INLINE V roundEvenQuietly(V value) {
  constexpr int kMode = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
  if constexpr (!Vector<V>)
    return _mm_cvtsd_f64(_mm_round_sd(_mm_setzero_pd(), _mm_set_sd(value), kMode));
  else if constexpr (V::kIsPair)
    return {roundEvenQuietly(value.lo), roundEvenQuietly(value.hi)};
  else if constexpr (V::kLanes == 4)
    return _mm256_round_pd(value, kMode);
  else
    return _mm_round_pd(value, kMode);
}

}  // namespace detail

// Exact integer lanes, or whole numbers in double lanes, clamped to the range of Dst.
template <class Dst, class V>
MOX_INLINE auto saturateExact(V exact) {
  if constexpr (isFloat<LaneOf<V>>) {
    static_assert(sizeof(LaneOf<V>) == 8 && sizeof(Dst) <= 4);
    return convert<Dst>(clamp(exact, double{lowestOf<Dst>}, double{highestOf<Dst>}));
  } else {
    return saturate<Dst>(exact);
  }
}

template <class Dst>
struct Unscaled {
  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    return saturateExact<Dst>(exact);
  }
};

template <class Dst, int Bits>
struct ScaledDown {
  int count;

  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    if constexpr (isFloat<LaneOf<V>>) {
      const double factor = powerOfTwo<double>(-count);
      return saturateExact<Dst>(detail::roundEvenQuietly(exact * factor));
    } else {
      return saturate<Dst>(shiftRightEven<Bits>(exact, count));
    }
  }
};

// Saturating first changes nothing, and lets the shift run on the narrower lanes.
template <class Dst>
struct ScaledUp {
  int count;

  template <class V>
  MOX_INLINE auto operator()(V exact) const {
    if constexpr (isFloat<LaneOf<V>>) {
      return saturateExact<Dst>(exact * powerOfTwo<double>(count));
    } else {
      return shifted(exact);
    }
  }

 private:
  template <class V>
  MOX_INLINE auto shifted(V exact) const {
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
    return decltype(saturateExact<Dst>(exact))(Dst{0});
  }
};

// The exact sum of two 64-bit integers needs 65 bits, and the 32-bit build has no wider integer:
// it is held as high * 2^64 + low, high being -1, 0 or 1.
struct Exact65 {
  int64_t high;
  uint64_t low;
};

template <class T>
requires(sizeof(T) == 8 && std::is_integral_v<T>) MOX_INLINE Exact65 exactSum(T a, T b) {
  const uint64_t low = uint64_t(a) + uint64_t(b);
  const int64_t carry = low < uint64_t(a);
  if constexpr (std::is_signed_v<T>)
    return {(a >> 63) + (b >> 63) + carry, low};
  else
    return {carry, low};
}

// t clamped to the range of Dst.
template <class Dst>
requires(sizeof(Dst) == 8) MOX_INLINE Dst saturate(Exact65 t) {
  if constexpr (std::is_signed_v<Dst>) {
    if (t.high == int64_t(t.low) >> 63) return Dst(t.low);
    return t.high < 0 ? lowestOf<Dst> : highestOf<Dst>;
  } else {
    return t.high ? highestOf<Dst> : t.low;
  }
}

// t / 2^count rounded by Mode (TowardZero, NearestEven or NearestAway), for 1 <= count <= 65. The
// quotient of a sum of two 64-bit integers always fits them again.
template <Rounding Mode>
MOX_INLINE Exact65 shiftRight(Exact65 t, int count) {
  constexpr uint64_t kTop = uint64_t{1} << 63;
  const bool negative = t.high < 0;
  // The remainder is compared with one half as rest with kTop, or at 65 as bit 64 and the rest.
  uint64_t floor, rest;
  bool aboveHalf, atHalf;
  if (count < 65) {
    floor = count < 64 ? t.low >> count | uint64_t(t.high) << (64 - count) : uint64_t(t.high);
    rest = t.low << (64 - count) % 64;
    aboveHalf = rest > kTop;
    atHalf = rest == kTop;
  } else {
    const bool bit64 = t.high & 1;
    floor = uint64_t(t.high >> 1);
    rest = t.low | bit64;
    aboveHalf = bit64 && t.low != 0;
    atHalf = bit64 && t.low == 0;
  }
  bool up;
  if constexpr (Mode == Rounding::TowardZero)
    up = negative && rest != 0;
  else if constexpr (Mode == Rounding::NearestEven)
    up = aboveHalf || (atHalf && (floor & 1));
  else
    up = aboveHalf || (atHalf && !negative);
  const uint64_t quotient = floor + up;
  return {negative ? int64_t(quotient) >> 63 : 0, quotient};
}

template <int Bits>
MOX_INLINE Exact65 shiftRightEven(Exact65 t, int count) {
  return shiftRight<Rounding::NearestEven>(t, count);
}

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

}  // namespace mox
