// Floating-point values to integers: scaled exactly, rounded by a mode that ignores the caller's,
// saturated. The members differ only in the value that a NaN gives.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "frame/checks.h"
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

// y rounded by Mode to Mox32s, where the conversion meets no lane out of its range.
template <Rounding Mode, class V>
MOX_INLINE auto roundWithinRange(V y) {
  if constexpr (Mode == Rounding::Current)
    return detail::roundDirectly(y);
  else if constexpr (Mode == Rounding::TowardZero)
    return convert<Mox32s>(y);
  else
    return convert<Mox32s>(round<Mode>(y));
}

// y rounded by Mode and saturated to Dst of 8 to 32 bits, clamped as the kernels state, so that
// the conversion meets a value out of its range (and raises the invalid flag) just where theirs
// does: below -2^31 for 8 and 16 bits, never from doubles to 16 bits, only for a NaN from doubles
// to Mox32s but when rounding ties away, and at or above 2^31 to Mox16u.
template <class Dst, Rounding Mode, class V>
MOX_INLINE auto roundAndSaturate(V y) {
  using T = LaneOf<V>;
  const auto toInt32 = [](V bounded) { return roundWithinRange<Mode>(bounded); };
  if constexpr (sizeof(Dst) == 4 && sizeof(T) == 4) {
    return roundTo<Dst, Mode>(y);
  } else if constexpr (std::is_same_v<Dst, Mox16u>) {
    // Bounded below only: from 2^31 on the conversion gives -2^31, which the bias turns into
    // 65535, as everything above 65535 saturates to it.
    const auto v = toInt32(max(y, V(T(0))));
    return bitCast<Mox16u>(saturate<Mox16s>(v + Mox32s(-32768)) ^ Mox16s(-32768));
  } else {
    // A NaN passes the bound as the second operand. Doubles are bounded below too, but where they
    // round ties away to Mox32s.
    V bounded = min(V(T(highestOf<Dst>)), y);
    if constexpr (sizeof(T) == 8 && (sizeof(Dst) == 2 || Mode != Rounding::NearestAway))
      bounded = max(V(T(lowestOf<Dst>)), bounded);
    return saturate<Dst>(toInt32(bounded));
  }
}

// Whether every lane is known to be a number below 2^31 in magnitude once scaled: then neither
// the NaN rule nor the bound of the 32-bit conversion has work to do, and the results are the same.
enum class Lanes { Any, InRange };

// x scaled, rounded by Mode and saturated to Dst of 8 to 32 bits.
template <class Dst, NaNGives Rule, Rounding Mode, class Scale, Lanes Known = Lanes::Any>
struct ToInteger {
  Scale scale;

  template <class V>
  MOX_INLINE auto operator()(V x) const {
    using T = LaneOf<V>;
    const V y = scale(x);
    if constexpr (Known == Lanes::InRange && sizeof(Dst) == 4 && sizeof(T) == 4) {
      return roundWithinRange<Mode>(y);
    } else if constexpr (Known == Lanes::InRange) {
      return roundAndSaturate<Dst, Mode>(y);
    } else if constexpr (sizeof(Dst) == 4 &&
                         (Rule == NaNGives::Lowest || (Rule == NaNGives::Zero && sizeof(T) == 4))) {
      // Nothing bounds a NaN before this conversion, which gives it the lowest value and raises
      // the invalid flag, as stated; where it gives 0 instead, that replaces the result after.
      const auto v = roundAndSaturate<Dst, Mode>(y);
      if constexpr (Rule == NaNGives::Lowest)
        return v;
      else
        return bitCast<Mox32s>(select(isNaN(y), V(T(0)), bitCast<Mox32f>(v)));
    } else {
      return roundAndSaturate<Dst, Mode>(replaceNaN<Dst, Rule>(y));
    }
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

// `value` as GCC holds it in a vector register. Bits it has formed in a general register it would
// broadcast through the stack, in a frame aligned for it; from a vector register a broadcast is a
// shuffle and an insert.
template <class T>
MOX_INLINE T inVectorRegister(T value) {
  asm("" : "+x"(value));
  return value;
}

// The exponent of each lane as a power of two (0 for zeros and subnormals, infinity for NaN):
// compared with a power of two in its place, it tells the same, but raises no flag, not even for a
// signalling NaN or a subnormal.
template <class V>
MOX_INLINE V exponentOf(V x) {
  using T = LaneOf<V>;
  constexpr T kInfinity = std::numeric_limits<T>::infinity();
  // The mask of doubles GCC builds in a general register.
  if constexpr (sizeof(T) == 8)
    return x & V(inVectorRegister(kInfinity));
  else
    return x & V(kInfinity);
}

// Lanes on which these instructions may raise the invalid flag: NaN, infinite, or of magnitude
// 2^31 or more, after the product with a normal factor.
template <class V>
MOX_INLINE V mayRaiseInvalid(V y) {
  return notBelow(exponentOf(y), V(LaneOf<V>(0x1p31)));
}

// Up to this length the instructions check or note the lanes on which they may raise the invalid
// flag, which costs less than reading the word and then the flag back (each read waits for the
// instructions before it, some 10 ns for the two); beyond it, less than checking.
constexpr size_t kShortConversion = 256;

// Whether these instructions may raise the invalid flag on some element of src: whether one is NaN
// or, in magnitude, reaches the power of two that the factor scales to 2^31 (infinity where none
// does, and 0 below the subnormals, where every element counts). Scaling up is exact until it
// overflows, so that the products need not be formed. The exponents tell, which hold no NaN or
// subnormal on which a comparison or maximum would raise a flag: first that of the elements OR-ed
// together, which is at least the largest, and where that reaches the bound the largest itself.
template <class Dst, Padding Pad, class Src>
MOX_INLINE bool mayRaiseInvalidAnywhere(const Src* src, size_t len, int scaleFactor) {
  constexpr int kStep = defaultStep<Dst, Src>;
  using V = VecOf<Src, kStep>;
  // A subnormal bound counts as 0: the exponents would miss the subnormals at or above it.
  const Src least = powerOfTwo<Src>(31 + int64_t{scaleFactor});
  const V bound = least < std::numeric_limits<Src>::min() ? Src(0) : least;
  const auto either = [](V a, V b) MOX_INLINE_LAMBDA { return a | b; };
  const V bits = reduce<Pad, kStep, 4>(len, V(Src(0)), either, either, src);
  if (!any(notBelow(exponentOf(bits), bound))) return false;
  const auto largest = [](V a, V b) MOX_INLINE_LAMBDA { return max(a, b); };
  const V exponent = reduce<Pad, kStep, 2>(
      len, V(Src(0)), [](V total, V x) MOX_INLINE_LAMBDA { return max(total, exponentOf(x)); },
      largest, src);
  return any(notBelow(exponent, bound));
}

// The loop of lanes in range, a call of its own, which the choice of mode and scale reaches by a
// jump: it needs no frame then. Its fixed cost is what a short conversion pays for most.
template <class To, class Operation, class Src>
[[gnu::noinline, gnu::flatten]] void mapInRange(To* to, size_t len, Operation operation,
                                                const Src* src) {
  if (len <= kShortConversion)
    map<0, 2, Tail::OutOfLine>(to, len, operation, src);
  else
    map<0, 4, Tail::OutOfLine>(to, len, operation, src);
}

// Calls run(to, operation) with the destination as the loop stores it and the operation that
// converts x by Mode, with what a NaN gives by Rule.
template <class Dst, NaNGives Rule, Rounding Mode, Lanes Known, class Src, class Scale, class Run>
MOX_INLINE auto withConversion(Dst* dst, Scale scale, Run run) {
  const ToInteger<Dst, Rule, Mode, Scale, Known> toInteger{scale};
  if constexpr (sizeof(Dst) == 8)
    return run(dst, To64s<Rule, Mode, Scale>{scale});
  else if constexpr (sizeof(Dst) == 4 && sizeof(Src) == 4)
    // Stored as the bits of floats, so that each register of results is one 256-bit store.
    return run(reinterpret_cast<Mox32f*>(dst),
               [toInteger](auto x) { return bitCast<Mox32f>(toInteger(x)); });
  else
    return run(dst, toInteger);
}

// Converts len elements, rounded by Mode, with what a NaN gives by Rule. Returns whether the
// instructions may have raised the invalid flag.
template <class Dst, NaNGives Rule, Rounding Mode, Lanes Known, class Src>
MOX_INLINE bool convertBy(const Src* src, Dst* dst, size_t len, int scaleFactor) {
  return withExactScale<Src>(scaleFactor, [=](auto scale) {
    return withConversion<Dst, Rule, Mode, Known, Src>(dst, scale, [=](auto* to, auto operation) {
      if constexpr (Known == Lanes::InRange) {
        mapInRange(to, len, operation, src);
        return false;
      } else {
        if (len > kShortConversion) {
          map(to, len, operation, src);
          return true;
        }
        // The lanes noted over the same loads, the padding of the last step included.
        VecOf<Src, defaultStep<Dst, Src>> noted = Src(0);
        map(
            to, len,
            [&noted, operation, scale](auto x) MOX_INLINE_LAMBDA {
              noted = noted | mayRaiseInvalid(scale(x));
              return operation(x);
            },
            src);
        return topBits(noted) != 0;
      }
    });
  });
}

constexpr size_t kLongConversion = 1024;

// Converts len elements by rndMode as the float-to-integer exports take it: 0 toward zero, 1 to
// nearest even (or by the caller's mode, with NearestEven = Rounding::Current), others ties away.
// `callerNearest` tells whether the caller rounds to nearest; the word is left as these
// instructions leave it, and the result tells whether they may have raised the invalid flag.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven, Lanes Known,
          class Src>
MOX_INLINE bool convertFloatBy(const Src* src, Dst* dst, size_t len, int rndMode, int scaleFactor,
                               bool callerNearest) {
  constexpr bool kToNearest = NearestEven == Rounding::NearestEven;
  if (rndMode == moxRoundZero)
    return convertBy<Dst, NaNOtherwise, Rounding::TowardZero, Known>(src, dst, len, scaleFactor);
  if (rndMode == moxRoundNearestEven && kToNearest && callerNearest)
    // The caller already rounds to nearest: the conversion in the current mode is the quickest.
    return convertBy<Dst, NaNOtherwise, Rounding::Current, Known>(src, dst, len, scaleFactor);
  if (rndMode == moxRoundNearestEven && kToNearest && len >= kLongConversion)
    // The conversion in the current mode saves a rounding per register, once the cost of
    // setting the mode has been met.
    return withRounding(mxcsr::kNearest, [=] {
      return convertBy<Dst, NaNOtherwise, Rounding::Current, Known>(src, dst, len, scaleFactor);
    });
  if (rndMode == moxRoundNearestEven)
    return convertBy<Dst, NaNOtherwise, NearestEven, Known>(src, dst, len, scaleFactor);
  return convertBy<Dst, NaNTiesAway, Rounding::NearestAway, Known>(src, dst, len, scaleFactor);
}

// The MXCSR as the stated kernels leave it.
//
// Single precision (and ties away from doubles to Mox32s): when the kernel has changed the
// rounding field (mode 1 sets nearest, ties away to Mox32s toward zero) or raised the invalid flag
// while it was clear at entry, the entry word comes back with denormals-are-zero cleared, and the
// flags raised go with it; otherwise the word stays with the flags raised. Ties away to 8 and 16
// bits run under truncation that the export sets and takes back by OR-ing in its saved word, which
// keeps the caller's denormals-are-zero unless the caller truncates too. Doubles: only mode 1 to
// Mox16s sets a field, and puts the whole entry word back; a raised invalid flag stays. To Mox64s,
// modes 0 and 1 work on the x87 unit and leave the MXCSR as it was.
//
// These instructions raise the invalid flag wherever a stated kernel does, and elsewhere only on
// NaN or out-of-range data: when they have raised it, or where the stated factor is no normal
// power of two (a scale factor from 127 or to -128: infinite, zero or subnormal), the source is
// read again by the stated steps to tell.
enum class ExitRule { Single, Double, X87 };

template <class Src, class Dst>
constexpr ExitRule kExitRule = sizeof(Src) == 4   ? ExitRule::Single
                               : sizeof(Dst) == 8 ? ExitRule::X87
                                                  : ExitRule::Double;

struct StatedExit {
  bool fieldChanged;       // the kernel set another rounding field: `restore` comes back
  bool restoresOnInvalid;  // a raised invalid flag brings `restore` back, else it stays raised
  uint32_t restore;
  uint32_t kernel;  // the word under which the kernel scales and rounds
};

// The caller's rounding field that the stated kernel keeps: the one that it sets itself, or every
// field, or none.
constexpr uint32_t kEveryField = 1, kNoField = 2;

template <class Src, class Dst>
constexpr uint32_t statedFieldKept(bool tiesAway, int rndMode) {
  constexpr ExitRule kRule = kExitRule<Src, Dst>;
  if constexpr (kRule == ExitRule::Single) {
    if (!tiesAway) return rndMode == moxRoundZero ? kEveryField : mxcsr::kNearest;
    return sizeof(Dst) == 4 ? mxcsr::kTowardZero : kEveryField;
  } else if constexpr (kRule == ExitRule::X87) {
    return tiesAway ? kEveryField : kNoField;
  } else {
    const bool setsNearest = sizeof(Dst) == 2 && rndMode == moxRoundNearestEven;
    return setsNearest ? mxcsr::kNearest : kEveryField;
  }
}

// Only the rounding field of `entry` decides `fieldChanged`.
template <class Src, class Dst>
StatedExit statedExit(bool tiesAway, int rndMode, uint32_t entry) {
  const uint32_t field = entry & mxcsr::kRounding;
  const uint32_t cleared = entry & ~mxcsr::kDenormalsAreZero;
  const uint32_t kept = statedFieldKept<Src, Dst>(tiesAway, rndMode);
  const bool fieldChanged = kept != kEveryField && field != kept;
  constexpr ExitRule kRule = kExitRule<Src, Dst>;
  if constexpr (kRule == ExitRule::Single) {
    if (tiesAway && sizeof(Dst) < 4)
      return {false, true, field == mxcsr::kTowardZero ? cleared : entry,
              entry | mxcsr::kTowardZero};
    return {fieldChanged, true, cleared, entry};
  } else if constexpr (kRule == ExitRule::X87) {
    return {fieldChanged, false, entry, entry};
  } else {
    if (fieldChanged) return {true, false, entry, entry};
    return {false, tiesAway && sizeof(Dst) == 4, cleared, entry};
  }
}

// 2^-scaleFactor as the kernels form it, by halving or doubling 1.0 in single precision under the
// MXCSR in force; after 150 steps it no longer changes.
inline Mox32f statedFactor(int scaleFactor) {
  Mox32f factor = 1;
  const int64_t steps = std::min<int64_t>(std::abs(int64_t{scaleFactor}), 150);
  for (int64_t i = 0; i < steps; ++i) factor *= scaleFactor > 0 ? 0.5f : 2.0f;
  return factor;
}

template <class T>
bool isSignalling(T x) {
  using Bits = UnsignedOfSize<sizeof(T)>;
  constexpr Bits kQuiet = Bits{1} << (std::numeric_limits<T>::digits - 2);
  return isNaN(x) && !(std::bit_cast<Bits>(x) & kQuiet);
}

// Whether the stated kernel raises the invalid flag on x, run under its word: the product (zero
// times infinity, a signalling NaN), then the member's bounds and half-away step, and the
// conversion, which raises it for a NaN and for what lies outside the 32-bit range. The bounds
// are the processor's minimum and maximum, which raise it for a quiet NaN too; the sum of the
// half-away step meets a quiet NaN quietly.
template <class Dst, bool TiesAway, class T>
bool statedRaisesInvalid(T x, T factor, bool scaled) {
  constexpr T kBelow = -0x1p31, kAbove = 0x1p31;
  const T y = scaled ? x * factor : x;
  if (isSignalling(x) || (!isNaN(x) && isNaN(y))) return true;
  const bool nan = isNaN(y);
  const T bound = T(highestOf<Dst>);
  const auto withHalfAway = [](T v) { return std::copysign(std::fabs(v) + T(0.5), v); };
  if constexpr (sizeof(T) == 8 && sizeof(Dst) == 2) {
    return false;  // bounded on both sides
  } else if constexpr (sizeof(T) == 8) {
    if (!TiesAway) return nan;
    return nan || std::trunc(withHalfAway(std::min(y, bound))) < kBelow;
  } else if constexpr (std::is_same_v<Dst, Mox16u>) {
    return nan || (TiesAway ? std::max(y, T(0)) + T(0.5) : y) >= kAbove;
  } else if constexpr (sizeof(Dst) == 4) {
    const T v = TiesAway ? withHalfAway(y) : y;
    return nan || v >= kAbove || v < kBelow;
  } else {
    if (nan) return true;
    const T bounded = std::min(y, bound);
    const T v = !TiesAway                    ? bounded
                : std::is_same_v<Dst, Mox8u> ? bounded + T(0.5)
                                             : withHalfAway(bounded);
    return v < kBelow;
  }
}

template <class Dst, bool TiesAway, class Src>
[[gnu::noinline]] bool statedRaisesInvalidAnywhere(const Src* src, size_t len, int scaleFactor,
                                                   uint32_t kernel) {
  ownRestoreMxcsr(kernel | mxcsr::kExceptionMasks);
  const auto scan = [&] {
    // Doubles to Mox16s take an exact double factor, which raises nothing here.
    const Src factor = sizeof(Src) == 8 && sizeof(Dst) == 2
                           ? powerOfTwo<Src>(-scaleFactor)
                           : static_cast<Src>(statedFactor(scaleFactor));
    for (size_t i = 0; i < len; ++i)
      if (statedRaisesInvalid<Dst, TiesAway>(src[i], factor, scaleFactor != 0)) return true;
    return false;
  };
  return runInOrder(scan);
}

// Sets the invalid flag of `left`, the word these instructions left, as the stated kernel does.
template <class Dst, class Src>
[[gnu::noinline]] void settleInvalidFlag(const Src* src, size_t len, bool tiesAway, int scaleFactor,
                                         const StatedExit& exit, uint32_t left) {
  bool raised = false;
  if constexpr (kExitRule<Src, Dst> != ExitRule::X87) {
    raised = tiesAway ? statedRaisesInvalidAnywhere<Dst, true>(src, len, scaleFactor, exit.kernel)
                      : statedRaisesInvalidAnywhere<Dst, false>(src, len, scaleFactor, exit.kernel);
  }
  if (raised && exit.restoresOnInvalid)
    ownRestoreMxcsr(exit.restore);
  else
    ownRestoreMxcsr(raised ? left | mxcsr::kInvalidFlag : left & ~mxcsr::kInvalidFlag);
}

// Whether the stated factor is no normal power of two.
template <class Src, class Dst>
bool statedFactorIsExtreme(int scaleFactor) {
  constexpr bool kSingleFactor = sizeof(Src) == 4 || sizeof(Dst) == 4;
  return kSingleFactor && (scaleFactor >= 127 || scaleFactor <= -128);
}

constexpr bool tiesAwayBy(int rndMode) {
  return rndMode != moxRoundZero && rndMode != moxRoundNearestEven;
}

// Sets the MXCSR as the stated kernel leaves it, after these instructions have converted the
// source under the caller's word `entry`.
template <class Dst, class Src>
MOX_INLINE void leaveAsStated(const Src* src, size_t len, int rndMode, int scaleFactor,
                              uint32_t entry, bool mayHaveRaised) {
  const bool tiesAway = tiesAwayBy(rndMode);
  const StatedExit exit = statedExit<Src, Dst>(tiesAway, rndMode, entry);
  if (exit.fieldChanged) return ownRestoreMxcsr(exit.restore);
  // Set at entry, the flag cannot differ.
  if (entry & mxcsr::kInvalidFlag) return;
  const bool extreme = statedFactorIsExtreme<Src, Dst>(scaleFactor);
  if (!mayHaveRaised && !extreme) return;
  const uint32_t left = ownGetMxcsr();
  // The bounds of 8- and 16-bit results from singles, and of ties away from doubles to Mox32s,
  // raise the flag on a NaN, which these instructions replace without raising it.
  const bool boundsRaiseOnNaN =
      (sizeof(Src) == 4 && sizeof(Dst) < 4) || (sizeof(Src) == 8 && sizeof(Dst) == 4 && tiesAway);
  if ((left & mxcsr::kInvalidFlag) || extreme || boundsRaiseOnNaN)
    settleInvalidFlag<Dst>(src, len, tiesAway, scaleFactor, exit, left);
}

// Converts under the caller's word `entry`, and leaves the word as stated. A call of its own, since
// compilers move arithmetic across a write of the word before it.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven, class Src>
[[gnu::noinline, gnu::flatten]] void convertFloatUnder(uint32_t entry, const Src* src, Dst* dst,
                                                       size_t len, int rndMode, int scaleFactor) {
  const bool mayHaveRaised =
      convertFloatBy<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Lanes::Any>(
          src, dst, len, rndMode, scaleFactor, (entry & mxcsr::kRounding) == mxcsr::kNearest);
  leaveAsStated<Dst>(src, len, rndMode, scaleFactor, entry, mayHaveRaised);
}

// Converts after reading the caller's word, and leaves the word as stated.
//
// A long conversion first takes every lane as in range, where the stated kernel keeps the caller's
// field and factor and the invalid flag is clear and masked (unmasked, the first pass would trap
// where the stated kernel raises nothing): on a NaN, or a lane whose rounded value lies
// outside the 32-bit range, these instructions raise that flag, and only there do their results
// differ. If they have not raised it, results and word are as stated; if they have, the entry word
// comes back and the source is converted again. That needs a source that the results have not
// overwritten.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven, class Src>
[[gnu::noinline, gnu::flatten]] MoxStatus convertFloatByTheWord(const Src* src, Dst* dst,
                                                                size_t len, int rndMode,
                                                                int scaleFactor) {
  const uint32_t entry = ownGetMxcsr();
  if (sizeof(Dst) <= 4 && len > kShortConversion && !(entry & mxcsr::kInvalidFlag) &&
      (entry & mxcsr::kInvalidMask) &&
      !statedExit<Src, Dst>(tiesAwayBy(rndMode), rndMode, entry).fieldChanged &&
      !statedFactorIsExtreme<Src, Dst>(scaleFactor) &&
      !overlap(src, len * sizeof(Src), dst, len * sizeof(Dst))) {
    // The work is in calls of their own: mapInRange.
    convertFloatBy<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Lanes::InRange>(
        src, dst, len, rndMode, scaleFactor, (entry & mxcsr::kRounding) == mxcsr::kNearest);
    if (!(ownGetMxcsr() & mxcsr::kInvalidFlag)) return moxStatusOk;
    ownRestoreMxcsr(entry);
  }
  // A stated kernel of singles that sets its own rounding field clears denormals-are-zero with it,
  // for the whole conversion: a subnormal source counts, as the entry word it leaves is without.
  if (kExitRule<Src, Dst> == ExitRule::Single && (entry & mxcsr::kDenormalsAreZero) &&
      statedExit<Src, Dst>(tiesAwayBy(rndMode), rndMode, entry).fieldChanged)
    ownRestoreMxcsr(entry & ~mxcsr::kDenormalsAreZero);
  convertFloatUnder<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(entry, src, dst, len, rndMode,
                                                                 scaleFactor);
  return moxStatusOk;
}

// Whether a short conversion raises no invalid flag, where the stated kernel keeps the caller's
// rounding field and factor: then it leaves the word as these instructions do. This needs not read
// the word, which waits for every instruction before it, and reads the rounding field only where
// the stated kernel keeps just one. `callerNearest` tells whether that field is to nearest.
template <class Dst, Padding Pad, class Src>
MOX_INLINE bool shortAndInRange(const Src* src, size_t len, int rndMode, int scaleFactor,
                                bool& callerNearest) {
  const uint32_t kept = statedFieldKept<Src, Dst>(tiesAwayBy(rndMode), rndMode);
  if (kept == kNoField || statedFactorIsExtreme<Src, Dst>(scaleFactor)) return false;
  if (kept != kEveryField && ownMxcsrRounding() != kept) return false;
  // Where every field is kept, mode 1 does not round by the field.
  callerNearest = kept == mxcsr::kNearest;
  return !mayRaiseInvalidAnywhere<Dst, Pad>(src, len, scaleFactor);
}

template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven, class Src>
MOX_INLINE void convertInRange(const Src* src, Dst* dst, size_t len, int rndMode, int scaleFactor,
                               bool callerNearest) {
  convertFloatBy<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Lanes::InRange>(
      src, dst, len, rndMode, scaleFactor, callerNearest);
}

// Fewer elements than a step, a call of its own, so that the longer paths carry none of it.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven, class Src>
[[gnu::noinline, gnu::flatten]] MoxStatus convertFew(const Src* src, Dst* dst, size_t len,
                                                     int rndMode, int scaleFactor) {
  bool callerNearest;
  if (shortAndInRange<Dst, Padding::Repeats>(src, len, rndMode, scaleFactor, callerNearest)) {
    convertInRange<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode, scaleFactor,
                                                                callerNearest);
    return moxStatusOk;
  }
  return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode,
                                                                            scaleFactor);
}

// 2^-126 to 2^127, then infinities: loaded into every lane as they stand, which costs a short
// conversion less than building them in a register and spreading them over the lanes.
inline constexpr auto kPowersOfTwo = [] {
  std::array<Mox32f, 284> powers{};
  for (uint32_t i = 0; i < powers.size(); ++i)
    powers[i] = std::bit_cast<Mox32f>(std::min(i + 1, 255u) << 23);
  return powers;
}();

// For the short conversions of singles, whose stated factor is no extreme (a scale factor from
// -127 to 126): the power of two that the factor 2^-scaleFactor scales to 2^31, infinity from
// 2^128 on.
MOX_INLINE const Mox32f& shortBound(int scaleFactor) { return kPowersOfTwo[157 + scaleFactor]; }

// For each power of two of kPowersOfTwo, the exponent bits from the highest that its own exponent
// field has set, up: elements whose OR has none of them lie below that power of two and are no
// NaN. One test of the OR tells so for most arrays that lie below it; the rest are compared. Held
// as the bits of singles, which load into every lane as they stand.
inline constexpr auto kFieldBitsFromTop = [] {
  std::array<Mox32f, kPowersOfTwo.size()> masks{};
  for (uint32_t i = 0; i < masks.size(); ++i) {
    const uint32_t field = std::bit_cast<uint32_t>(kPowersOfTwo[i]) >> 23;
    masks[i] = std::bit_cast<Mox32f>(((0xFFu << (std::bit_width(field) - 1)) & 0xFFu) << 23);
  }
  return masks;
}();

// For each scale factor from -157 to 126, the factor 2^-scaleFactor and the mask of the bound
// that it scales to 2^31, side by side: one address and the scale factor reach both, with no
// arithmetic on the index.
inline constexpr auto kShortScales = [] {
  std::array<std::array<Mox32f, 2>, kPowersOfTwo.size()> scales{};
  for (size_t i = 0; i < scales.size(); ++i)
    scales[i] = {kPowersOfTwo[kPowersOfTwo.size() - 1 - i], kFieldBitsFromTop[i]};
  return scales;
}();

MOX_INLINE const Mox32f& shortQuickMask(int scaleFactor) {
  return kShortScales[157 + scaleFactor][1];
}

MOX_INLINE const Mox32f& shortFactor(int scaleFactor) { return kShortScales[157 + scaleFactor][0]; }

// Whether some lane of `bits` has a bit of `mask`, the same in every lane: one test.
template <class V>
MOX_INLINE bool anyBitOf(V bits, LaneOf<V> mask) {
  if constexpr (V::kIsPair) {
    return anyBitOf(bits.lo | bits.hi, mask);
  } else {
    const V masks = mask;
    if constexpr (sizeof(V) == 32)
      return !_mm256_testz_si256(_mm256_castps_si256(bits), _mm256_castps_si256(masks));
    else
      return !_mm_testz_si128(_mm_castps_si128(bits), _mm_castps_si128(masks));
  }
}

// `lanes` in the first four lanes of a register of V, the others clear.
template <class V>
MOX_INLINE V inFirstLanes(__m128 lanes) {
  if constexpr (V::kIsPair)
    return {inFirstLanes<decltype(V::lo)>(lanes), LaneOf<V>(0)};
  else if constexpr (sizeof(V) == 32)
    return V(_mm256_zextps128_ps256(lanes));
  else
    return V(lanes);
}

// The steps of src folded, from a step to kShortConversion elements: start(the last whole step),
// then the steps before it by pointer, the last of them maybe overlapping it, into two totals.
template <class Dst, class Src, class Start, class Fold>
MOX_INLINE auto foldShort(const Src* src, size_t len, Start start, Fold fold) {
  constexpr int kStep = defaultStep<Dst, Src>;
  using V = VecOf<Src, kStep>;
  const Src* const last = src + len - kStep;
  V first = start(V::load(last)), second = Src(0);
  for (; src + kStep < last; src += 2 * kStep) {
    first = fold(first, V::load(src));
    second = fold(second, V::load(src + kStep));
  }
  if (src < last) first = fold(first, V::load(src));
  return fold(first, second);
}

// Whether these instructions may raise the invalid flag on some element of src, from a step to
// kShortConversion elements, as mayRaiseInvalidAnywhere tells it: by the exponents OR-ed together,
// or by the largest, which the OR-ed ones exceed where they hold a bit that the largest lacks.
enum class ShortCheck { Ored, Largest };

template <class Dst, ShortCheck Check, class Src>
MOX_INLINE bool shortMayRaiseInvalid(const Src* src, size_t len, Src bound) {
  using V = VecOf<Src, defaultStep<Dst, Src>>;
  if constexpr (Check == ShortCheck::Ored) {
    const auto itself = [](V x) MOX_INLINE_LAMBDA { return x; };
    const auto either = [](V a, V b) MOX_INLINE_LAMBDA { return a | b; };
    return any(notBelow(exponentOf(foldShort<Dst>(src, len, itself, either)), V(bound)));
  } else {
    // Exponents hold no NaN or subnormal, on which a maximum would raise a flag, and that of an
    // exponent is itself.
    const auto largest = [](V a, V b) MOX_INLINE_LAMBDA { return max(a, exponentOf(b)); };
    const auto first = [](V x) MOX_INLINE_LAMBDA { return exponentOf(x); };
    return any(notBelow(foldShort<Dst>(src, len, first, largest), V(bound)));
  }
}

// Lanes of all ones where the caller's rounding field is not to nearest, the others clear: 1.5 and
// -1.5, rounded by it with the precision exception suppressed, are 2 and -2 only then. Unlike
// reading the word, it raises no flag and waits for no earlier instruction.
MOX_INLINE __m128 roundingOffNearestLanes() {
  alignas(16) static constexpr Mox32f kHalves[4] = {1.5f, -1.5f, 0, 0};
  __m128 rounded;
  // Written out, so that the compiler neither rounds it in its own mode nor moves it.
  asm volatile("vroundps $12, %1, %0" : "=x"(rounded) : "m"(kHalves));
  return _mm_cmpneq_ps(rounded, _mm_setr_ps(2, -2, 0, 0));
}

// Told by a test of the lanes' signs, which needs no general register.
MOX_INLINE bool roundingOffNearest() {
  const __m128 lanes = roundingOffNearestLanes();
  return !_mm_testz_ps(lanes, lanes);
}

// Singles rounded by the caller's field, which must be to nearest, as mode 1 states: the short
// kernels tell whether it is themselves, beside their look at the lanes.
template <class Src, Rounding Mode>
constexpr bool kProbesField = sizeof(Src) == 4 && Mode == Rounding::Current;

// A short conversion by one mode and scale, a call of its own that the choice of both reaches by
// a jump: neither needs a frame. Where no lane may raise the invalid flag it converts the lanes as
// in range; where one may, it hands the whole conversion on to the word's path, before writing.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven,
          Rounding Mode, bool Scaled, ShortCheck Check = ShortCheck::Ored, class Src>
[[gnu::noinline, gnu::flatten]] MoxStatus convertShort(const Src* src, Dst* dst, size_t len,
                                                       int rndMode, int scaleFactor) {
  if constexpr (kProbesField<Src, Mode> && Check == ShortCheck::Ored) {
    if (roundingOffNearest())
      return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(
          src, dst, len, rndMode, scaleFactor);
  }
  if constexpr (sizeof(Src) == 4) {
    if (shortMayRaiseInvalid<Dst, Check>(src, len, shortBound(scaleFactor))) {
      // The largest exponent tells in a call of its own, reached by a jump as this one is.
      if constexpr (Check == ShortCheck::Ored)
        return convertShort<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled,
                            ShortCheck::Largest>(src, dst, len, rndMode, scaleFactor);
      return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(
          src, dst, len, rndMode, scaleFactor);
    }
  } else if (mayRaiseInvalidAnywhere<Dst, Padding::Overlaps>(src, len, scaleFactor)) {
    return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len,
                                                                              rndMode, scaleFactor);
  }
  const auto run = [=](auto* to, auto operation) {
    using To = std::remove_pointer_t<decltype(to)>;
    constexpr int kStep = defaultStep<To, Src>;
    const size_t rest = len % kStep;
    if (rest == 0 || overlap(src, len * sizeof(Src), dst, len * sizeof(Dst))) [[likely]]
      return map<0, 2, Tail::OutOfLine>(to, len, operation, src);
    // Then the last whole step again, over elements that the steps before have converted to the
    // same values, in place of a partial step.
    map<0, 2, Tail::OutOfLine>(to, len - rest, operation, src);
    const size_t at = len - kStep;
    VecOf<To, kStep>(operation(loadElements<kStep>(src + at))).store(partsOf(to + at));
  };
  if constexpr (!Scaled)
    withConversion<Dst, NaNOtherwise, Mode, Lanes::InRange, Src>(dst, NoScale{}, run);
  else if constexpr (sizeof(Src) == 4)
    withConversion<Dst, NaNOtherwise, Mode, Lanes::InRange, Src>(
        dst, OnePowerOfTwoScale<Src>{shortFactor(scaleFactor)}, run);
  else
    withExactScale<Src>(scaleFactor, [=](auto scale) {
      withConversion<Dst, NaNOtherwise, Mode, Lanes::InRange, Src>(dst, scale, run);
    });
  return moxStatusOk;
}

// Up to this many singles a short conversion holds its whole source in registers, half of them:
// it reads each element once, looks at all of them, and only then converts. Converting first
// would not do: the flags that the in-range steps raise could not be taken back where a later
// element brings the entry word back, which only a read of the word before converting tells (a
// read that waits for every instruction before it).
constexpr size_t kHeldSingles = sizeof(void*) == 8 ? 64 : 32;

// values[0] op ... op values[Count - 1], pairwise.
template <int Count, class V, class Op>
MOX_INLINE V foldPairwise(const V* values, Op op) {
  if constexpr (Count == 1)
    return values[0];
  else
    return op(foldPairwise<Count / 2>(values, op),
              foldPairwise<Count - Count / 2>(values + Count / 2, op));
}

// A conversion of Steps / 2 to Steps steps of singles, held in registers, by one mode and scale, a
// call of its own as convertShort is. The first half of the steps lies at the start, the second
// half ends at the end, overlapping the first where there are fewer than Steps: elements of the
// overlap are converted twice from the same values, and since every load comes before the first
// store, dst may be src. It starts a cache line: where its hot path lies in the lines is then its
// own matter, not that of the code before it.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven,
          Rounding Mode, bool Scaled, int Steps, class Src>
[[gnu::noinline, gnu::flatten, gnu::aligned(64)]] MoxStatus convertHeld(const Src* src, Dst* dst,
                                                                        size_t len, int rndMode,
                                                                        int scaleFactor) {
  constexpr int kStep = defaultStep<Dst, Src>;
  using V = VecOf<Src, kStep>;
  // Step i of an array. Where the second half has several steps, they are addressed from the end
  // of the array, which the compiler is kept from folding into the length: then each step's offset
  // lies in its instruction, and the length and the mode stay in their registers for the paths by
  // the word. A single last step is addressed by the length, in its instruction.
  const auto at = [len](auto* array, int i) MOX_INLINE_LAMBDA {
    if (i < Steps / 2) return array + size_t(i) * kStep;
    if constexpr (Steps == 2) {
      return array + (len - kStep);
    } else {
      auto* end = array + len;
      asm("" : "+r"(end));
      return end - size_t(Steps - i) * kStep;
    }
  };
  V x[Steps];
  unroll<Steps>([&](auto i) MOX_INLINE_LAMBDA { x[i] = loadElements<kStep>(at(src, i)); });
  // The elements OR-ed together, and where they may reach the bound, as shortMayRaiseInvalid tells
  // it: their exponent, then the largest. A field other than nearest counts as an element that
  // reaches the bound.
  const auto either = [](V a, V b) MOX_INLINE_LAMBDA { return a | b; };
  V ored = foldPairwise<Steps>(x, either);
  if constexpr (kProbesField<Src, Mode>) {
    // The lanes of the field join last, after the elements: the compiler would otherwise take them
    // in early, and the test, which waits for their longer chain, would wait for more ORs after.
    if constexpr (!V::kIsPair) asm("" : "+x"(ored.raw));
    ored = ored | inFirstLanes<V>(roundingOffNearestLanes());
  }
  if (anyBitOf(ored, shortQuickMask(scaleFactor))) [[unlikely]] {
    if (kProbesField<Src, Mode> && roundingOffNearest())
      return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(
          src, dst, len, rndMode, scaleFactor);
    const V bound = shortBound(scaleFactor);
    if (any(notBelow(exponentOf(ored), bound))) {
      V exponents[Steps];
      unroll<Steps>([&](auto i) MOX_INLINE_LAMBDA { exponents[i] = exponentOf(x[i]); });
      const auto largest = [](V a, V b) MOX_INLINE_LAMBDA { return max(a, b); };
      if (any(notBelow(foldPairwise<Steps>(exponents, largest), bound)))
        return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(
            src, dst, len, rndMode, scaleFactor);
    }
  }
  const auto run = [&](auto* to, auto operation) MOX_INLINE_LAMBDA {
    using To = std::remove_pointer_t<decltype(to)>;
    unroll<Steps>([&](auto i) MOX_INLINE_LAMBDA {
      VecOf<To, kStep>(operation(x[i])).store(partsOf(at(to, i)));
    });
  };
  if constexpr (Scaled)
    withConversion<Dst, NaNOtherwise, Mode, Lanes::InRange, Src>(
        dst, OnePowerOfTwoScale<Src>{shortFactor(scaleFactor)}, run);
  else
    withConversion<Dst, NaNOtherwise, Mode, Lanes::InRange, Src>(dst, NoScale{}, run);
  return moxStatusOk;
}

// A short conversion by one mode and scale: held in registers where it fits.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven,
          Rounding Mode, bool Scaled, class Src>
MOX_INLINE MoxStatus convertShortAs(const Src* src, Dst* dst, size_t len, int rndMode,
                                    int scaleFactor) {
  constexpr size_t kStep = defaultStep<Dst, Src>;
  if constexpr (sizeof(Src) == 4) {
    if (len <= 2 * kStep)
      return convertHeld<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled, 2>(
          src, dst, len, rndMode, scaleFactor);
    if constexpr (4 * kStep <= kHeldSingles) {
      if (len <= 4 * kStep)
        return convertHeld<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled, 4>(
            src, dst, len, rndMode, scaleFactor);
    }
    if constexpr (8 * kStep <= kHeldSingles) {
      if (len <= 8 * kStep)
        return convertHeld<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled, 8>(
            src, dst, len, rndMode, scaleFactor);
    }
  }
  return convertShort<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled>(
      src, dst, len, rndMode, scaleFactor);
}

// From a step to kShortConversion elements: the mode and the scale are chosen here, once, and
// the rounding field is looked at only where the stated kernel keeps just one.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven, class Src>
MOX_INLINE MoxStatus convertShortBy(const Src* src, Dst* dst, size_t len, int rndMode,
                                    int scaleFactor) {
  const auto by = [=]<Rounding Mode>() MOX_INLINE_LAMBDA {
    if (scaleFactor == 0)
      return convertShortAs<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, false>(
          src, dst, len, rndMode, scaleFactor);
    return convertShortAs<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, true>(
        src, dst, len, rndMode, scaleFactor);
  };
  constexpr bool kToNearest = NearestEven == Rounding::NearestEven;
  if constexpr (sizeof(Src) == 4 && kToNearest) {
    // Mode 1 first, the exit conversion of the 16-bit paths: from singles the stated kernel keeps
    // a caller's field of nearest, in which the conversion rounds as it should.
    if (rndMode == moxRoundNearestEven) [[likely]] {
      // The kernels that it reaches look at the field themselves.
      if (!statedFactorIsExtreme<Src, Dst>(scaleFactor)) [[likely]]
        return by.template operator()<Rounding::Current>();
      return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(
          src, dst, len, rndMode, scaleFactor);
    }
  }
  const uint32_t kept = statedFieldKept<Src, Dst>(tiesAwayBy(rndMode), rndMode);
  if (kept != kNoField && !statedFactorIsExtreme<Src, Dst>(scaleFactor) &&
      (kept == kEveryField || ownMxcsrRounding() == kept)) {
    // Where every field is kept, mode 1 does not round by the field.
    const bool callerNearest = kept == mxcsr::kNearest;
    if (rndMode == moxRoundZero) return by.template operator()<Rounding::TowardZero>();
    if (rndMode == moxRoundNearestEven && kToNearest && callerNearest)
      return by.template operator()<Rounding::Current>();
    if (rndMode == moxRoundNearestEven) return by.template operator()<NearestEven>();
    return by.template operator()<Rounding::NearestAway>();
  }
  return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode,
                                                                            scaleFactor);
}

// Whether a call from singles takes the commonest short road, mode 1 by a stated factor that is no
// extreme, on arrays that registers hold: told in few tests, before the arrays are checked, which
// these tests imply. The longer road makes the same choice by more tests.
template <class Dst, Rounding NearestEven, class Src>
MOX_INLINE bool takesHeldRoad(const Src* src, const Dst* dst, int64_t len, int rndMode,
                              int scaleFactor) {
  constexpr int64_t kStep = defaultStep<Dst, Src>;
  if constexpr (NearestEven == Rounding::NearestEven) {
    // Each test expected to pass, so that the road runs straight to the kernel's jump.
    const auto passes = [](bool test) MOX_INLINE_LAMBDA { return __builtin_expect(test, 1); };
    return passes(src) && passes(dst) && passes(rndMode == moxRoundNearestEven) &&
           passes(uint64_t(len - kStep) <= uint64_t{kHeldSingles - kStep}) &&
           passes(!statedFactorIsExtreme<Src, Dst>(scaleFactor));
  } else {
    return false;
  }
}

// A conversion of a step to kHeldSingles singles, held in registers, by one mode and scale: in as
// few steps as hold them, as convertShortAs chooses them, but the most first, each test a jump
// only to fewer steps. For the other modes convertShortAs keeps the fewest first, which costs their
// calls of one or two steps less.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven,
          Rounding Mode, bool Scaled, class Src>
MOX_INLINE MoxStatus convertHeldSteps(const Src* src, Dst* dst, size_t len, int rndMode,
                                      int scaleFactor) {
  constexpr size_t kStep = defaultStep<Dst, Src>;
  static_assert(kHeldSingles == 2 * kStep || kHeldSingles == 4 * kStep ||
                kHeldSingles == 8 * kStep);
  if constexpr (kHeldSingles == 8 * kStep) {
    if (len > 4 * kStep) [[likely]]
      return convertHeld<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled, 8>(
          src, dst, len, rndMode, scaleFactor);
  }
  if constexpr (kHeldSingles >= 4 * kStep) {
    if (len > 2 * kStep) [[likely]]
      return convertHeld<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled, 4>(
          src, dst, len, rndMode, scaleFactor);
  }
  return convertHeld<Dst, NaNTiesAway, NaNOtherwise, NearestEven, Mode, Scaled, 2>(
      src, dst, len, rndMode, scaleFactor);
}

template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise, Rounding NearestEven, class Src>
MOX_INLINE MoxStatus convertHeldRoad(const Src* src, Dst* dst, size_t len, int rndMode,
                                     int scaleFactor) {
  constexpr Rounding kMode = Rounding::Current;
  if (scaleFactor != 0) [[likely]]
    return convertHeldSteps<Dst, NaNTiesAway, NaNOtherwise, NearestEven, kMode, true>(
        src, dst, len, rndMode, scaleFactor);
  return convertHeldSteps<Dst, NaNTiesAway, NaNOtherwise, NearestEven, kMode, false>(
      src, dst, len, rndMode, scaleFactor);
}

template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise,
          Rounding NearestEven = Rounding::NearestEven, class Src>
MOX_INLINE MoxStatus convertFloat(const Src* src, Dst* dst, size_t len, int rndMode,
                                  int scaleFactor) {
  if (len < size_t{defaultStep<Dst, Src>})
    return convertFew<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode,
                                                                   scaleFactor);
  if (len <= kShortConversion)
    return convertShortBy<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode,
                                                                       scaleFactor);
  return convertFloatByTheWord<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode,
                                                                            scaleFactor);
}

// A conversion from floating-point values to integers: each export is one instance. The exports
// lie in three units, by source and destination type, which keeps each unit moderate to build.
template <class Dst, NaNGives NaNTiesAway, NaNGives NaNOtherwise,
          Rounding NearestEven = Rounding::NearestEven, class Src>
MOX_INLINE MoxStatus convertToInteger(const Src* src, Dst* dst, int64_t len, int rndMode,
                                      int scaleFactor) {
  if constexpr (sizeof(Src) == 4) {
    if (takesHeldRoad<Dst, NearestEven>(src, dst, len, rndMode, scaleFactor)) [[likely]]
      return convertHeldRoad<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode,
                                                                          scaleFactor);
  }
  if (const auto error = checkArrays(len, src, dst)) return error;
  return convertFloat<Dst, NaNTiesAway, NaNOtherwise, NearestEven>(src, dst, len, rndMode,
                                                                   scaleFactor);
}

}  // namespace mox
