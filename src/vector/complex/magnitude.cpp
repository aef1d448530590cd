// Magnitudes, squared magnitudes and power spectra of complex values.
#include "kernels/rounded_shift.h"
#include "kernels/scale.h"
#include "mox/complex.h"
#include "vector/complex/squares.h"

using namespace mox;

namespace {

// The square root of what Sum gives, rounded once.
template <class Sum>
struct RootOf {
  template <class V>
  MOX_INLINE auto operator()(V re, V im) const {
    // Sum is built anew for each call, so it has to be a type without state.
    return sqrt(Sum{}(re, im));
  }
};

// Parts widened exactly to Part first.
template <class Part, class Operation>
struct Widened {
  template <class V>
  MOX_INLINE auto operator()(V re, V im) const {
    return Operation{}(convert<Part>(re), convert<Part>(im));
  }
};

// The magnitude of 32-bit parts in double precision, times 2^-scaleFactor: ties to even for
// positive scale factors and upward for the others, saturated.
struct ScaledRoot {
  double factor;
  bool tiesToEven;

  template <class V>
  MOX_INLINE auto operator()(V re, V im) const {
    // Double holds every 32-bit integer exactly, so the conversion of the parts loses nothing.
    const auto root = sqrt(RoundedSquares{}(convert<Mox64f>(re), convert<Mox64f>(im)));
    const auto scaled = root * factor;
    // The parts (3, 4) at scale factor 1 give 5 * 0.5 = 2.5, which goes to 2 here and would go to
    // 3 by the other rule. Adding 0.5 and cutting off rounds correctly only because a root is
    // never negative.
    const auto whole = tiesToEven ? round<Rounding::NearestEven>(scaled)
                                  : round<Rounding::TowardZero>(scaled + 0.5);
    // The limit has to come before the conversion: two parts of -2^31 at scale factor 0 give about
    // 3037000500, which Mox32s cannot hold. A lower limit is not needed for a root.
    return convert<Mox32s>(min(whole, decltype(whole)(2147483647.0)));
  }
};

// Every result is the highest value but those of (0, 0).
struct Saturated {
  template <class V>
  MOX_INLINE V operator()(V re, V im) const {
    // The OR of both parts is zero only if both are, so one comparison decides.
    return select((re | im) == 0, V(0), V(highestOf<LaneOf<V>>));
  }
};

// The 16-bit magnitude, rounded exactly: a double root of an exact integer is close enough to
// never cross a half that the true root does not.
struct Root16s {
  double factor;

  template <class V>
  MOX_INLINE auto operator()(V re, V im) const {
    const auto sum = ExactSquares{}(re, im);
    // Two parts of -32768 sum to 2^31, which as a signed 32-bit value reads -2^31. The absolute
    // value brings back 2^31, and no other sum is negative.
    const auto root = sqrt(abs(convert<Mox64f>(sum)));
    return roundAndSaturate16(root * factor);
  }
  template <class V>
  MOX_INLINE static auto roundAndSaturate16(V value) {
    // The limit comes first because a root scaled by up to 2^40 would not fit the 32-bit
    // conversion. Afterwards the value is at most 32767, so the narrowing changes nothing.
    return saturate<Mox16s>(convert<Mox32s>(round<Rounding::NearestEven>(min(value, V(32767.0)))));
  }
};

// Settles the scaling once and passes the finished operation to work, which knows whether the
// input is two planes or interleaved elements.
template <class Work>
MoxStatus magnitude16s(int scaleFactor, Work work) {
  // The bounds change no result: at 40 the largest root, about 46341, already rounds to 0, and at
  // -40 the smallest nonzero root, 1, already saturates. Clamping before the negation also keeps
  // the lowest int from overflowing.
  return work(Root16s{powerOfTwo<double>(-std::clamp(scaleFactor, -40, 40))});
}

// s * 2^-scaleFactor of the exact sum s, truncated and saturated to 16 bits.
template <class Work>
MoxStatus truncatedPower16s(int scaleFactor, Work work) {
  // The largest sum is 2^31, so a shift by 32 or more leaves 0, while 31 can still give 1.
  if (scaleFactor > 31) return work([](auto re, auto) { return decltype(re)(0); });
  return withRoundedScale<Mox16s, Rounding::Down>(scaleFactor, 31, [&](auto scale) {
    // The sum is reread as unsigned because 2^31, from two parts of -32768, would otherwise count
    // as negative. At scale factor 31 it gives 1 this way.
    return work(
        [scale](auto re, auto im) { return scale(bitCast<Mox32u>(ExactSquares{}(re, im))); });
  });
}

}  // namespace

MoxStatus MOX_CALL moxsMagnitude_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dst,
                                     int len) {
  return eachOfPlanes(srcRe, srcIm, dst, len, RootOf<RoundedSquares>{});
}

MoxStatus MOX_CALL moxsMagnitude_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dst,
                                     int len) {
  return eachOfPlanes(srcRe, srcIm, dst, len, RootOf<RoundedSquares>{});
}

MoxStatus MOX_CALL moxsMagnitude_32fc(const Mox32fc* src, Mox32f* dst, int len) {
  return eachOfElements(src, dst, len, RootOf<RoundedSquares>{});
}

MoxStatus MOX_CALL moxsMagnitude_64fc(const Mox64fc* src, Mox64f* dst, int len) {
  return eachOfElements(src, dst, len, RootOf<RoundedSquares>{});
}

MoxStatus MOX_CALL moxsMagnitude_16s32f(const Mox16s* srcRe, const Mox16s* srcIm, Mox32f* dst,
                                        int len) {
  return eachOfPlanes(srcRe, srcIm, dst, len, Widened<Mox32f, RootOf<RoundedSquares>>{});
}

MoxStatus MOX_CALL moxsMagnitude_16sc32f(const Mox16sc* src, Mox32f* dst, int len) {
  // This takes its sum from another operation than the planar form above, so the two need not
  // agree to the last bit.
  return eachOfElements(src, dst, len, RootOf<SquaresRoundedOnce>{});
}

MoxStatus MOX_CALL moxsMagnitude_32sc_Sfs(const Mox32sc* src, Mox32s* dst, int len,
                                          int scaleFactor) {
  // The smallest nonzero magnitude is 1, and 1 * 2^31 already exceeds 2147483647, so only zero
  // elements stay below the limit.
  if (scaleFactor <= -31) return eachOfElements(src, dst, len, Saturated{});
  // Capping at 40 changes nothing, as the largest root is below 2^32 and rounds to 0 there. The
  // branch above bounds the factor from the other side.
  return eachOfElements(
      src, dst, len, ScaledRoot{powerOfTwo<double>(-std::min(scaleFactor, 40)), scaleFactor > 0});
}

MoxStatus MOX_CALL moxsMagnitude_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dst,
                                         int len, int scaleFactor) {
  return magnitude16s(scaleFactor,
                      [&](auto root) { return eachOfPlanes(srcRe, srcIm, dst, len, root); });
}

MoxStatus MOX_CALL moxsMagnitude_16sc_Sfs(const Mox16sc* src, Mox16s* dst, int len,
                                          int scaleFactor) {
  return magnitude16s(scaleFactor, [&](auto root) { return eachOfElements(src, dst, len, root); });
}

MoxStatus MOX_CALL moxsPowerSpectr_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dst,
                                       int len) {
  return eachOfPlanes(srcRe, srcIm, dst, len, RoundedSquares{});
}

MoxStatus MOX_CALL moxsPowerSpectr_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dst,
                                       int len) {
  return eachOfPlanes(srcRe, srcIm, dst, len, RoundedSquares{});
}

MoxStatus MOX_CALL moxsPowerSpectr_32fc(const Mox32fc* src, Mox32f* dst, int len) {
  return eachOfElements(src, dst, len, RoundedSquares{});
}

MoxStatus MOX_CALL moxsPowerSpectr_64fc(const Mox64fc* src, Mox64f* dst, int len) {
  return eachOfElements(src, dst, len, RoundedSquares{});
}

MoxStatus MOX_CALL moxsPowerSpectr_16s32f(const Mox16s* srcRe, const Mox16s* srcIm, Mox32f* dst,
                                          int len) {
  return eachOfPlanes(srcRe, srcIm, dst, len, SquaresRoundedOnce{});
}

MoxStatus MOX_CALL moxsPowerSpectr_16sc32f(const Mox16sc* src, Mox32f* dst, int len) {
  return eachOfElements(src, dst, len, SquaresRoundedOnce{});
}

MoxStatus MOX_CALL moxsPowerSpectr_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dst,
                                           int len, int scaleFactor) {
  return truncatedPower16s(scaleFactor,
                           [&](auto power) { return eachOfPlanes(srcRe, srcIm, dst, len, power); });
}

MoxStatus MOX_CALL moxsPowerSpectr_16sc_Sfs(const Mox16sc* src, Mox16s* dst, int len,
                                            int scaleFactor) {
  return truncatedPower16s(scaleFactor,
                           [&](auto power) { return eachOfElements(src, dst, len, power); });
}

MoxStatus MOX_CALL moxsMagSquared_32fc64f(const Mox32fc* src, Mox64f* dst, int len) {
  // Widening first keeps the squares exact, since 24-bit significands give at most 48 bits and
  // double has 53. It also extends the range: 1e30 squared overflows Mox32f but not Mox64f.
  return eachOfElements(src, dst, len, Widened<Mox64f, RoundedSquares>{});
}

MoxStatus MOX_CALL moxsMagSquared_32sc32s_Sfs(const Mox32sc* src, Mox32s* dst, int len,
                                              int scaleFactor) {
  // The largest sum is 2^63, from two parts of -2^31. Scale factor 63 can still give 1, but 64
  // gives at most 0.5, which truncates to 0.
  if (scaleFactor > 63)
    return eachOfElements(src, dst, len, [](auto re, auto) { return decltype(re)(0); });
  // A nonzero sum is at least 1, so it saturates from a factor of 2^31 on, just as the magnitude
  // does.
  if (scaleFactor <= -31) return eachOfElements(src, dst, len, Saturated{});
  // The tail loop below reads src directly, so the check has to stand before it and before len is
  // split.
  if (const auto error = checkArrays(len, src, dst)) return error;
  const double factor = powerOfTwo<double>(-scaleFactor);
  // Generic so that the groups and the single elements share one limit and conversion.
  const auto truncated = [](auto v) { return convert<Mox32s>(min(v, decltype(v)(2147483647.0))); };
  // Groups of four, in double precision.
  const size_t whole = len - len % 4;
  map(
      dst, whole,
      [=](auto z) {
        const auto parts = deinterleave(z);
        return truncated(RoundedSquares{}(convert<Mox64f>(parts.re), convert<Mox64f>(parts.im)) *
                         factor);
      },
      src);
  // The rest as the x87 unit does it, whose precision control differs between the targets.
  for (size_t i = whole; i < size_t(len); ++i) {
    // The sum can need 63 bits, more than the 53 of a double. Where long double is wider, it is
    // rounded only by the cast below, so an element here can differ from the same one in a group,
    // and the loops are not interchangeable.
    const long double re = src[i].re, im = src[i].im;
    dst[i] = truncated(static_cast<Mox64f>(re * re + im * im) * factor);
  }
  return moxStatusOk;
}
