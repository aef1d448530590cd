// Floating-point values to integers: scaled exactly, rounded by a mode that ignores the caller's,
// saturated. The members differ only in the value that a NaN gives.
#pragma once

#include <algorithm>
#include <type_traits>

#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

namespace mox {

// x * 2^-scaleFactor as the product of two normal powers of two. Where the rounded result depends
// on it, the product is exact: scaling up is exact until it overflows, and a product that loses
// bits on the way down is far below one half.
template <class T>
struct PowerOfTwoScale {
  T first, second;

  template <class V>
  MOX_INLINE V operator()(V x) const {
    return x * first * second;
  }
};

// x * 2^-scaleFactor where that power of two is normal: the same results as the two factors.
template <class T>
struct OnePowerOfTwoScale {
  T factor;

  template <class V>
  MOX_INLINE V operator()(V x) const {
    return x * factor;
  }
};

struct NoScale {
  template <class V>
  MOX_INLINE V operator()(V x) const {
    return x;
  }
};

// Calls work(scale) with a scale policy for elements of type T. Every scaleFactor is valid.
template <std::floating_point T, class Work>
MOX_INLINE auto withExactScale(int scaleFactor, Work work) {
  if (scaleFactor == 0) return work(NoScale{});
  // Beyond this every non-zero value saturates, or every finite one scales below one half, and
  // both halves of the exponent stay normal.
  constexpr int kLimit = 2 * (std::numeric_limits<T>::max_exponent - 3);
  const int exponent = -std::clamp(scaleFactor, -kLimit, kLimit);
  // One normal factor: a product it makes subnormal is below one half, as with two.
  constexpr int kNormal = std::numeric_limits<T>::max_exponent - 1;
  if (exponent >= 1 - kNormal && exponent <= kNormal)
    return work(OnePowerOfTwoScale<T>{powerOfTwo<T>(exponent)});
  return work(
      PowerOfTwoScale<T>{powerOfTwo<T>(exponent / 2), powerOfTwo<T>(exponent - exponent / 2)});
}

// What a NaN gives.
enum class NaNGives { Zero, Lowest, Highest, BoundOfSign };

// The floating-point value that converts to what a NaN gives.
template <class Dst, NaNGives Rule, class V>
MOX_INLINE V replaceNaN(V y) {
  using T = LaneOf<V>;
  const auto nan = isNaN(y);
  if constexpr (Rule == NaNGives::Zero)
    return select(nan, V(T(0)), y);
  else if constexpr (Rule == NaNGives::Lowest)
    return select(nan, V(-std::numeric_limits<T>::infinity()), y);
  else if constexpr (Rule == NaNGives::Highest)
    return select(nan, V(std::numeric_limits<T>::infinity()), y);
  else
    return select(nan, copySign(V(std::numeric_limits<T>::infinity()), y), y);
}

// y, which is no NaN, rounded by Mode and saturated to Dst of 8 to 32 bits. Only the upper bound
// needs a test: the conversion gives -2^31 for all that lies below its range, which saturates.
template <class Dst, Rounding Mode, class V>
MOX_INLINE auto roundAndSaturate(V y) {
  using T = LaneOf<V>;
  if constexpr (sizeof(Dst) == 4 && sizeof(T) == 4) {
    return roundTo<Dst, Mode>(y);
  } else {
    const V bounded = min(y, V(T(highestOf<Dst>)));
    if constexpr (Mode == Rounding::Current)
      return saturate<Dst>(detail::roundDirectly(bounded));
    else if constexpr (Mode == Rounding::TowardZero)
      return saturate<Dst>(convert<Mox32s>(bounded));
    else
      return saturate<Dst>(convert<Mox32s>(round<Mode>(bounded)));
  }
}

// x scaled, rounded by Mode and saturated to Dst of 8 to 32 bits.
template <class Dst, NaNGives Rule, Rounding Mode, class Scale>
struct ToInteger {
  Scale scale;

  template <class V>
  MOX_INLINE auto operator()(V x) const {
    return roundAndSaturate<Dst, Mode>(replaceNaN<Dst, Rule>(scale(x)));
  }
};

// The same for 64-bit results, one lane at a time.
template <NaNGives Rule, Rounding Mode, class Scale>
struct To64s {
  Scale scale;

  template <class V>
  MOX_INLINE auto operator()(V x) const {
    const V y = replaceNaN<Mox64s, Rule>(scale(x));
    const V whole = round < Mode == Rounding::Current ? Rounding::NearestEven : Mode > (y);
    return generate<Vec<Mox64s, laneCount<V>>>([&](int lane) {
      const double value = whole[lane];
      if (value >= 0x1p63) return highestOf<Mox64s>;
      if (value <= -0x1p63) return lowestOf<Mox64s>;
      return static_cast<Mox64s>(value);
    });
  }
};

// Converts len elements, rounded by Mode, with what a NaN gives by Rule.
template <class Dst, NaNGives Rule, Rounding Mode, class Src>
MOX_INLINE void convertBy(const Src* src, Dst* dst, size_t len, int scaleFactor) {
  withExactScale<Src>(scaleFactor, [=](auto scale) {
    using Scale = decltype(scale);
    const ToInteger<Dst, Rule, Mode, Scale> toInteger{scale};
    if constexpr (sizeof(Dst) == 8) {
      map(dst, len, To64s<Rule, Mode, Scale>{scale}, src);
    } else if constexpr (sizeof(Dst) == 4 && sizeof(Src) == 4) {
      // Stored as the bits of floats, so that each register of results is one 256-bit store.
      map(
          reinterpret_cast<Mox32f*>(dst), len,
          [toInteger](auto x) { return bitCast<Mox32f>(toInteger(x)); }, src);
    } else {
      map(dst, len, toInteger, src);
    }
  });
}

constexpr size_t kLongConversion = 1024;

// Converts len elements by rndMode as the float-to-integer exports take it: 0 toward zero, 1 to
// nearest even (or by the caller's mode, with NearestEven = Rounding::Current), others ties away.
// On exit, where the conversion has left another rounding field (mode 1 sets nearest, and ties
// away from single to Mox32s toward zero) or invalid flag than the caller's word had, that word
// comes back with denormals-are-zero cleared, and the flags that the conversion raised go with
// it; otherwise the flags it raised stay.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise,
          Rounding NearestEven = Rounding::NearestEven, class Src>
[[gnu::flatten]] void convertFloat(const Src* src, Dst* dst, size_t len, int rndMode,
                                   int scaleFactor) {
  const uint32_t entry = ownGetMxcsr();
  const uint32_t field = entry & mxcsr::kRounding;
  const bool tiesAway = rndMode != moxRoundZero && rndMode != moxRoundNearestEven;
  constexpr bool kToNearest = NearestEven == Rounding::NearestEven;
  const bool setsField =
      (rndMode == moxRoundNearestEven && kToNearest && field != mxcsr::kNearest) ||
      (tiesAway && std::is_same_v<Src, Mox32f> && std::is_same_v<Dst, Mox32s> &&
       field != mxcsr::kTowardZero);
  if (rndMode == moxRoundZero)
    convertBy<Dst, NaNOtherwise, Rounding::TowardZero>(src, dst, len, scaleFactor);
  else if (rndMode == moxRoundNearestEven && kToNearest && field == mxcsr::kNearest)
    // The caller already rounds to nearest: the conversion in the current mode is the quickest.
    convertBy<Dst, NaNOtherwise, Rounding::Current>(src, dst, len, scaleFactor);
  else if (rndMode == moxRoundNearestEven && kToNearest && len >= kLongConversion)
    // The conversion in the current mode saves a rounding per register, once the cost of
    // setting the mode has been met.
    withRounding(mxcsr::kNearest, [=] {
      convertBy<Dst, NaNOtherwise, Rounding::Current>(src, dst, len, scaleFactor);
    });
  else if (rndMode == moxRoundNearestEven)
    convertBy<Dst, NaNOtherwise, NearestEven>(src, dst, len, scaleFactor);
  else
    convertBy<Dst, NaNTiesAway, Rounding::NearestAway>(src, dst, len, scaleFactor);
  const uint32_t left = ownGetMxcsr();
  if (setsField || ((left ^ entry) & mxcsr::kInvalidFlag))
    ownRestoreMxcsr(entry & ~mxcsr::kDenormalsAreZero);
}

}  // namespace mox
