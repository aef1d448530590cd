// Lane-wise arithmetic that operators cannot say.
#pragma once

#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"

namespace mox {

// a < b ? a : b, so b where either is NaN or both are zero.
template <class V>
MOX_INLINE V min(V a, Operand<V> b) {
  using T = LaneOf<V>;
  if constexpr (!Vector<V>)
    return a < b ? a : b;
  else if constexpr (V::kIsPair)
    return {min(a.lo, b.lo), min(a.hi, b.hi)};
  else if constexpr (!isFloat<T>)
    return V::fromRaw(a.raw < b.raw ? a.raw : b.raw);
  else if constexpr (sizeof(T) == 4 && V::kLanes == 8)
    return _mm256_min_ps(a, b);
  else if constexpr (sizeof(T) == 4)
    return _mm_min_ps(a, b);
  else if constexpr (V::kLanes == 4)
    return _mm256_min_pd(a, b);
  else
    return _mm_min_pd(a, b);
}

// a > b ? a : b, so b where either is NaN or both are zero.
template <class V>
MOX_INLINE V max(V a, Operand<V> b) {
  using T = LaneOf<V>;
  if constexpr (!Vector<V>)
    return a > b ? a : b;
  else if constexpr (V::kIsPair)
    return {max(a.lo, b.lo), max(a.hi, b.hi)};
  else if constexpr (!isFloat<T>)
    return V::fromRaw(a.raw > b.raw ? a.raw : b.raw);
  else if constexpr (sizeof(T) == 4 && V::kLanes == 8)
    return _mm256_max_ps(a, b);
  else if constexpr (sizeof(T) == 4)
    return _mm_max_ps(a, b);
  else if constexpr (V::kLanes == 4)
    return _mm256_max_pd(a, b);
  else
    return _mm_max_pd(a, b);
}

// NaN gives `low`.
template <class V>
MOX_INLINE V clamp(V value, Operand<V> low, Operand<V> high) {
  return min(max(value, low), high);
}

// The most negative integer stays as it is.
template <class V>
MOX_INLINE V abs(V value) {
  using T = LaneOf<V>;
  if constexpr (!Vector<V> && isFloat<T>)
    return std::fabs(value);
  else if constexpr (!Vector<V>)
    return value < 0 ? T(0 - UnsignedOfSize<sizeof(T)>(value)) : value;
  else if constexpr (V::kIsPair)
    return {abs(value.lo), abs(value.hi)};
  else if constexpr (isFloat<T>)
    return value & ~V(T(-0.0));
  else if constexpr (std::is_unsigned_v<T>)
    return value;
  else if constexpr (sizeof(T) == 1)
    return _mm_abs_epi8(value);
  else if constexpr (sizeof(T) == 2)
    return _mm_abs_epi16(value);
  else if constexpr (sizeof(T) == 4)
    return _mm_abs_epi32(value);
  else
    return select(value < T{0}, -value, value);
}

template <class V>
MOX_INLINE V copySign(V magnitude, Operand<V> sign) {
  if constexpr (Vector<V>)
    return abs(magnitude) | (sign & LaneOf<V>(-0.0));
  else
    return std::copysign(magnitude, sign);
}

// Lanes that are NaN or not below `bound`, by a quiet comparison, which raises no flag for a NaN.
template <class V>
MOX_INLINE V notBelow(V value, Operand<V> bound) {
  using T = LaneOf<V>;
  if constexpr (V::kIsPair)
    return {notBelow(value.lo, bound.lo), notBelow(value.hi, bound.hi)};
  else if constexpr (sizeof(T) == 4 && V::kLanes == 8)
    return _mm256_cmp_ps(value, bound, _CMP_NLT_UQ);
  else if constexpr (sizeof(T) == 4)
    return _mm_cmp_ps(value, bound, _CMP_NLT_UQ);
  else if constexpr (V::kLanes == 4)
    return _mm256_cmp_pd(value, bound, _CMP_NLT_UQ);
  else
    return _mm_cmp_pd(value, bound, _CMP_NLT_UQ);
}

template <class V>
MOX_INLINE auto isNaN(V value) {
  return value != value;  // NOLINT(misc-redundant-expression): false only for NaN
}

template <class V>
MOX_INLINE V sqrt(V value) {
  if constexpr (!Vector<V>)
    return std::sqrt(value);
  else if constexpr (V::kIsPair)
    return {sqrt(value.lo), sqrt(value.hi)};
  else if constexpr (sizeof(LaneOf<V>) == 4 && V::kLanes == 8)
    return _mm256_sqrt_ps(value);
  else if constexpr (sizeof(LaneOf<V>) == 4)
    return _mm_sqrt_ps(value);
  else if constexpr (V::kLanes == 4)
    return _mm256_sqrt_pd(value);
  else
    return _mm_sqrt_pd(value);
}

// All but `Current`, the mode of MXCSR, are independent of the caller's settings.
enum class Rounding {
  NearestEven = _MM_FROUND_TO_NEAREST_INT,
  Down = _MM_FROUND_TO_NEG_INF,
  Up = _MM_FROUND_TO_POS_INF,
  TowardZero = _MM_FROUND_TO_ZERO,
  Current = _MM_FROUND_CUR_DIRECTION,
  NearestAway,
};

// The whole number that `value` rounds to, still in floating point.
template <Rounding Mode, class V>
MOX_INLINE V round(V value) {
  using T = LaneOf<V>;
  [[maybe_unused]] constexpr int kMode = static_cast<int>(Mode);
  if constexpr (!Vector<V>) {
    return round<Mode>(Vec<T, 16 / sizeof(T)>(value))[0];
  } else if constexpr (V::kIsPair) {
    return {round<Mode>(value.lo), round<Mode>(value.hi)};
  } else if constexpr (Mode == Rounding::NearestAway) {
    // Adding a half would round; the fraction is exact.
    const V whole = round<Rounding::TowardZero>(value);
    return select(abs(value - whole) >= T(0.5), whole + copySign(V(T(1)), value), whole);
  } else if constexpr (sizeof(T) == 4) {
    if constexpr (V::kLanes == 8)
      return _mm256_round_ps(value, kMode);
    else
      return _mm_round_ps(value, kMode);
  } else {
    if constexpr (V::kLanes == 4)
      return _mm256_round_pd(value, kMode);
    else
      return _mm_round_pd(value, kMode);
  }
}

// a + b and a * b for floating-point lanes, where it matters that two NaNs give the first one. The
// compiler feels free to exchange the operands of the operators, and of the intrinsics too.

template <Vector V>
MOX_INLINE V addInOrder(V a, Operand<V> b) {
  if constexpr (V::kIsPair)
    return {addInOrder(a.lo, b.lo), addInOrder(a.hi, b.hi)};
  else if constexpr (sizeof(LaneOf<V>) == 4)
    asm("vaddps %2, %1, %0" : "=x"(a.raw) : "x"(a.raw), "xm"(b.raw));
  else
    asm("vaddpd %2, %1, %0" : "=x"(a.raw) : "x"(a.raw), "xm"(b.raw));
  return a;
}

template <Vector V>
MOX_INLINE V multiplyInOrder(V a, Operand<V> b) {
  if constexpr (V::kIsPair)
    return {multiplyInOrder(a.lo, b.lo), multiplyInOrder(a.hi, b.hi)};
  else if constexpr (sizeof(LaneOf<V>) == 4)
    asm("vmulps %2, %1, %0" : "=x"(a.raw) : "x"(a.raw), "xm"(b.raw));
  else
    asm("vmulpd %2, %1, %0" : "=x"(a.raw) : "x"(a.raw), "xm"(b.raw));
  return a;
}

// a - b in the even lanes, a + b in the odd ones.
template <Vector V>
MOX_INLINE V subtractAdd(V a, V b) {
  if constexpr (V::kIsPair)
    return {subtractAdd(a.lo, b.lo), subtractAdd(a.hi, b.hi)};
  else if constexpr (sizeof(LaneOf<V>) == 4 && V::kLanes == 8)
    return _mm256_addsub_ps(a, b);
  else if constexpr (sizeof(LaneOf<V>) == 4)
    return _mm_addsub_ps(a, b);
  else if constexpr (V::kLanes == 4)
    return _mm256_addsub_pd(a, b);
  else
    return _mm_addsub_pd(a, b);
}

// Saturating sums and differences of 8- and 16-bit lanes.

template <class T, int N>
requires(sizeof(T) <= 2) MOX_INLINE Vec<T, N> addSaturated(Vec<T, N> a, Operand<Vec<T, N>> b) {
  if constexpr (Vec<T, N>::kIsPair)
    return {addSaturated(a.lo, b.lo), addSaturated(a.hi, b.hi)};
  else if constexpr (sizeof(T) == 1)
    return std::is_signed_v<T> ? _mm_adds_epi8(a, b) : _mm_adds_epu8(a, b);
  else
    return std::is_signed_v<T> ? _mm_adds_epi16(a, b) : _mm_adds_epu16(a, b);
}

template <class T, int N>
requires(sizeof(T) <= 2) MOX_INLINE Vec<T, N> subtractSaturated(Vec<T, N> a, Operand<Vec<T, N>> b) {
  if constexpr (Vec<T, N>::kIsPair)
    return {subtractSaturated(a.lo, b.lo), subtractSaturated(a.hi, b.hi)};
  else if constexpr (sizeof(T) == 1)
    return std::is_signed_v<T> ? _mm_subs_epi8(a, b) : _mm_subs_epu8(a, b);
  else
    return std::is_signed_v<T> ? _mm_subs_epi16(a, b) : _mm_subs_epu16(a, b);
}

// The exact products of 16- or 32-bit lanes.
template <class T, int N>
MOX_INLINE Vec<Wider<T>, N> multiplyWide(Vec<T, N> a, Operand<Vec<T, N>> b) {
  if constexpr (Vec<T, N>::kIsPair) {
    return {multiplyWide(a.lo, b.lo), multiplyWide(a.hi, b.hi)};
  } else if constexpr (sizeof(T) == 2) {
    const Vec<T, N> high = std::is_signed_v<T> ? _mm_mulhi_epi16(a, b) : _mm_mulhi_epu16(a, b);
    return bitCast<Wider<T>>(interleave(a * b, high));
  } else {
    static_assert(sizeof(T) == 4);
    const auto x = interleave(a, a), y = interleave(b, b);
    if constexpr (std::is_signed_v<T>)
      return {_mm_mul_epi32(x.lo, y.lo), _mm_mul_epi32(x.hi, y.hi)};
    else
      return {_mm_mul_epu32(x.lo, y.lo), _mm_mul_epu32(x.hi, y.hi)};
  }
}

// a[2i] * b[2i] + a[2i+1] * b[2i+1]. Only four factors of -32768 wrap, to -2^31.
template <int N>
MOX_INLINE Vec<Mox32s, N / 2> multiplyAddPairs(Vec<Mox16s, N> a, Vec<Mox16s, N> b) {
  if constexpr (N > 8)
    return {multiplyAddPairs(a.lo, b.lo), multiplyAddPairs(a.hi, b.hi)};
  else
    return _mm_madd_epi16(a, b);
}

// Combines all lanes into one: the upper half onto the lower, again and again.
template <class T, int N, class Combine>
MOX_INLINE T foldLanes(Vec<T, N> v, Combine combine) {
  if constexpr (N * sizeof(T) > 16) {
    return foldLanes(combine(lowHalf(v), highHalf(v)), combine);
  } else {
    if constexpr (N >= 16) v = combine(v, rotateLanes<8>(v));
    if constexpr (N >= 8) v = combine(v, rotateLanes<4>(v));
    if constexpr (N >= 4) v = combine(v, rotateLanes<2>(v));
    return combine(v, rotateLanes<1>(v))[0];
  }
}

template <class T, int N>
MOX_INLINE T sumOfLanes(Vec<T, N> v) {
  return foldLanes(v, [](auto a, auto b) { return a + b; });
}

}  // namespace mox
