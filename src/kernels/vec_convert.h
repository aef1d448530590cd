// Changing the type of lanes while keeping their number. All of it takes scalars too.
#pragma once

#include "kernels/vec.h"
#include "kernels/vec_math.h"
#include "kernels/vec_shuffle.h"

namespace mox {

template <class To, Arithmetic From>
MOX_INLINE To convert(From value) {
  return static_cast<To>(value);
}

// static_cast for each lane: integers wrap, and floating-point lanes, which must be in range, are
// truncated.
template <class To, class From, int N>
MOX_INLINE Vec<To, N> convert(Vec<From, N> v);

namespace detail {

template <class To, class From, int N>
MOX_INLINE Vec<To, N> convertInteger(Vec<From, N> v) {
  if constexpr (sizeof(To) == sizeof(From)) {
    return bitCast<To>(v);
  } else if constexpr (sizeof(To) > sizeof(From)) {
    const Vec<From, N> zero = From{0};
    return convert<To>(
        bitCast<Wider<From>>(interleave(v, std::is_signed_v<From> ? v < zero : zero)));
  } else {
    return convert<To>(evenLanes(bitCast<UnsignedOfSize<sizeof(From) / 2>>(v)));
  }
}

// The emulator of the Win32 tests reads 32 bytes for the 16-byte memory operand of vcvtdq2pd, which
// faults at the end of an array: a value that passes through here is loaded on its own.
template <class V>
MOX_INLINE V inRegister(V v) {
  asm("" : "+x"(v.raw));
  return v;
}

// Between Mox32s, Mox32f and Mox64f, where the processor has instructions.
template <class To, class From, int N>
MOX_INLINE Vec<To, N> convertDirectly(Vec<From, N> v) {
  constexpr bool kHasDoubles = sizeof(To) == 8 || sizeof(From) == 8;
  if constexpr (N > (kHasDoubles ? 4 : 8)) {
    return join(convertDirectly<To>(lowHalf(v)), convertDirectly<To>(highHalf(v)));
  } else if constexpr (sizeof(To) == 8) {
    if constexpr (isFloat<From>)
      return _mm256_cvtps_pd(v);
    else
      return _mm256_cvtepi32_pd(inRegister(v));
  } else if constexpr (sizeof(From) == 8) {
    if constexpr (isFloat<To>)
      return _mm256_cvtpd_ps(v);
    else
      return _mm256_cvttpd_epi32(v);
  } else if constexpr (isFloat<To>) {
    if constexpr (N == 4)
      return _mm_cvtepi32_ps(v);
    else
      return _mm256_cvtepi32_ps(_mm256_set_m128i(v.hi, v.lo));
  } else {
    if constexpr (N == 4)
      return _mm_cvttps_epi32(v);
    else
      return bitCast<To>(Vec<From, N>::fromRaw(_mm256_cvttps_epi32(v)));
  }
}

// Like convertDirectly<Mox32s>, but in the current rounding mode.
template <class From, int N>
MOX_INLINE Vec<Mox32s, N> roundDirectly(Vec<From, N> v) {
  if constexpr (Vec<From, N>::kIsPair)
    return {roundDirectly(v.lo), roundDirectly(v.hi)};
  else if constexpr (sizeof(From) == 8)
    return _mm256_cvtpd_epi32(v);
  else if constexpr (N == 4)
    return _mm_cvtps_epi32(v);
  else
    return bitCast<Mox32s>(Vec<From, N>::fromRaw(_mm256_cvtps_epi32(v)));
}

template <class T>
constexpr bool convertsDirectly = isFloat<T> || std::is_same_v<T, Mox32s>;

// Narrows signed 16- or 32-bit lanes by half, with saturation.
template <class To, class From, int N>
MOX_INLINE Vec<To, N> pack(Vec<From, N> v) {
  constexpr bool kSigned = std::is_signed_v<To>;
  if constexpr (Vec<To, N>::kIsPair)
    return {pack<To>(v.lo), pack<To>(v.hi)};
  else if constexpr (sizeof(To) == 1)
    return kSigned ? _mm_packs_epi16(v.lo, v.hi) : _mm_packus_epi16(v.lo, v.hi);
  else
    return kSigned ? _mm_packs_epi32(v.lo, v.hi) : _mm_packus_epi32(v.lo, v.hi);
}

}  // namespace detail

template <class To, class From, int N>
MOX_INLINE Vec<To, N> convert(Vec<From, N> v) {
  if constexpr (std::is_same_v<To, From>) {
    return v;
  } else if constexpr (!isFloat<To> && !isFloat<From>) {
    return detail::convertInteger<To>(v);
  } else if constexpr (sizeof(To) < 4 || sizeof(From) < 4) {
    return convert<To>(convert<Mox32s>(v));
  } else if constexpr (detail::convertsDirectly<To> && detail::convertsDirectly<From>) {
    return detail::convertDirectly<To>(v);
  } else {
    return generate<Vec<To, N>>([v](int lane) { return v[lane]; });
  }
}

// Integer lanes, clamped to the range of To.
template <class To, class V>
MOX_INLINE auto saturate(V value) {
  using From = LaneOf<V>;
  static_assert(!isFloat<From>, "use roundTo");
  if constexpr (Vector<V> && std::is_signed_v<From> && sizeof(To) < sizeof(From) &&
                sizeof(From) <= 4) {
    if constexpr (2 * sizeof(To) == sizeof(From))
      return detail::pack<To>(value);
    else
      return detail::pack<To>(detail::pack<Mox16s>(value));
  } else {
    if constexpr (std::cmp_less(lowestOf<From>, lowestOf<To>))
      value = max(value, From{lowestOf<To>});
    if constexpr (std::cmp_greater(highestOf<From>, highestOf<To>))
      value = min(value, From{highestOf<To>});
    return convert<To>(value);
  }
}

// Floating-point lanes, rounded and saturated to Mox32s or a narrower integer. NaN gives the lowest
// value of To.
template <class To, Rounding Mode = Rounding::Current, class V>
MOX_INLINE auto roundTo(V value) {
  using From = LaneOf<V>;
  static_assert(sizeof(To) < 4 || std::is_same_v<To, Mox32s>);
  if constexpr (!Vector<V>) {
    const Vec<From, 4> inRange =
        clamp<From>(value, static_cast<From>(lowestOf<To>), static_cast<From>(highestOf<To>));
    return static_cast<To>(roundTo<Mox32s, Mode>(inRange)[0]);
  } else {
    // The instructions give -2^31 for NaN and for all that is out of range.
    const auto toInt32 = [](V x) {
      if constexpr (Mode == Rounding::Current)
        return detail::roundDirectly(x);
      else if constexpr (Mode == Rounding::TowardZero)
        return convert<Mox32s>(x);
      else
        return convert<Mox32s>(round<Mode>(x));
    };
    if constexpr (sizeof(To) == 4 && sizeof(From) == 4 && V::kLanes == 8) {
      // As below, with the flip in the register that the conversion fills: AVX has no 256-bit
      // integer operations.
      V bits;
      if constexpr (Mode == Rounding::Current)
        bits = V::fromRaw(_mm256_cvtps_epi32(value));
      else if constexpr (Mode == Rounding::TowardZero)
        bits = V::fromRaw(_mm256_cvttps_epi32(value));
      else
        bits = V::fromRaw(_mm256_cvttps_epi32(round<Mode>(value)));
      return bitCast<Mox32s>(bits ^ (value >= 0x1p31f));
    } else if constexpr (sizeof(To) == 4 && sizeof(From) == 4) {
      // No float equals 2^31 - 1, so clamping cannot reach it: flip the bits of -2^31 instead.
      return toInt32(value) ^ bitCast<Mox32s>(value >= 0x1p31f);
    } else {
      return saturate<To>(toInt32(clamp(value, From{lowestOf<To>}, From{highestOf<To>})));
    }
  }
}

}  // namespace mox
