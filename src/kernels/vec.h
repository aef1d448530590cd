// Vec<T, N>: N lanes of T, with operators.
//
// AVX has 256-bit registers for floating-point lanes but 128-bit ones for integers, and N defaults
// to one register. A longer Vec is a pair of halves, so that a change of lane type keeps the number
// of lanes and a formula reads the same at every width. No Vec is shorter than 128 bits.
//
// - Integer lanes wrap.
// - A scalar operand stands for all lanes: `v * 2.0f`.
// - A comparison gives a mask: a Vec of the same type with all bits set where it holds.
// - A Vec of one register converts to and from the type that intrinsics take.
//
// Most free functions also take plain scalars, so that one template can serve both.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cmath>

#include "kernels/element.h"

namespace mox {

template <class T>
constexpr int registerLanes = (isFloat<T> ? 32 : 16) / sizeof(T);

namespace detail {

template <class T, int Bytes>
struct Builtin {
  // The attributes apply to a typedef, not to an alias declaration.
  typedef T Type __attribute__((vector_size(Bytes)));  // NOLINT(modernize-use-using)
  typedef T Unaligned                                  // NOLINT(modernize-use-using)
      __attribute__((vector_size(Bytes), aligned(1), may_alias));
};

}  // namespace detail

// More than one register.
template <class T, int N = registerLanes<T>>
struct Vec {
  using Lane = T;
  using Half = Vec<T, N / 2>;
  static constexpr int kLanes = N;
  static constexpr bool kIsPair = true;

  Half lo, hi;

  Vec() = default;
  MOX_INLINE Vec(T value) : lo(value), hi(value) {}
  MOX_INLINE Vec(Half low, Half high) : lo(low), hi(high) {}

  MOX_INLINE static Vec load(const T* from) { return {Half::load(from), Half::load(from + N / 2)}; }
  MOX_INLINE void store(T* to) const {
    lo.store(to);
    hi.store(to + N / 2);
  }
  MOX_INLINE T operator[](int lane) const { return lane < N / 2 ? lo[lane] : hi[lane - N / 2]; }

  MOX_INLINE friend Vec operator-(Vec a) { return {-a.lo, -a.hi}; }
  MOX_INLINE friend Vec operator~(Vec a) { return {~a.lo, ~a.hi}; }
  MOX_INLINE friend Vec operator+(Vec a, Vec b) { return {a.lo + b.lo, a.hi + b.hi}; }
  MOX_INLINE friend Vec operator-(Vec a, Vec b) { return {a.lo - b.lo, a.hi - b.hi}; }
  MOX_INLINE friend Vec operator*(Vec a, Vec b) { return {a.lo * b.lo, a.hi * b.hi}; }
  MOX_INLINE friend Vec operator/(Vec a, Vec b) { return {a.lo / b.lo, a.hi / b.hi}; }
  MOX_INLINE friend Vec operator&(Vec a, Vec b) { return {a.lo & b.lo, a.hi & b.hi}; }
  MOX_INLINE friend Vec operator|(Vec a, Vec b) { return {a.lo | b.lo, a.hi | b.hi}; }
  MOX_INLINE friend Vec operator^(Vec a, Vec b) { return {a.lo ^ b.lo, a.hi ^ b.hi}; }
  MOX_INLINE friend Vec operator<<(Vec a, int count) { return {a.lo << count, a.hi << count}; }
  MOX_INLINE friend Vec operator>>(Vec a, int count) { return {a.lo >> count, a.hi >> count}; }
  MOX_INLINE friend Vec operator==(Vec a, Vec b) { return {a.lo == b.lo, a.hi == b.hi}; }
  MOX_INLINE friend Vec operator!=(Vec a, Vec b) { return {a.lo != b.lo, a.hi != b.hi}; }
  MOX_INLINE friend Vec operator<(Vec a, Vec b) { return {a.lo < b.lo, a.hi < b.hi}; }
  MOX_INLINE friend Vec operator<=(Vec a, Vec b) { return {a.lo <= b.lo, a.hi <= b.hi}; }
  MOX_INLINE friend Vec operator>(Vec a, Vec b) { return b < a; }
  MOX_INLINE friend Vec operator>=(Vec a, Vec b) { return b <= a; }
};

// One register.
template <class T, int N>
requires(N <= registerLanes<T>) struct Vec<T, N> {
  static constexpr int kBytes = N * sizeof(T);
  static_assert(kBytes == 16 || kBytes == 32, "use more lanes, as with map<8>");

  using Lane = T;
  using Raw = typename detail::Builtin<T, kBytes>::Type;
  using Intrinsic =
      typename detail::Builtin<std::conditional_t<isFloat<T>, T, long long>, kBytes>::Type;
  static constexpr int kLanes = N;
  static constexpr bool kIsPair = false;

  Raw raw;

  Vec() = default;
  MOX_INLINE Vec(T value) : raw(repeated(value, std::make_index_sequence<N>())) {}
  MOX_INLINE Vec(Intrinsic value) : raw(reinterpret_cast<Raw>(value)) {}
  MOX_INLINE operator Intrinsic() const { return reinterpret_cast<Intrinsic>(raw); }

  // From the bits of any of the compiler's vector types of this size.
  template <class Bits>
  MOX_INLINE static Vec fromRaw(Bits bits) {
    return reinterpret_cast<Intrinsic>(bits);
  }

  MOX_INLINE static Vec load(const T* from) {
    return fromRaw(*reinterpret_cast<const typename detail::Builtin<T, kBytes>::Unaligned*>(from));
  }
  MOX_INLINE void store(T* to) const {
    *reinterpret_cast<typename detail::Builtin<T, kBytes>::Unaligned*>(to) = raw;
  }
  MOX_INLINE T operator[](int lane) const { return raw[lane]; }

  MOX_INLINE friend Vec operator-(Vec a) { return fromRaw(-a.wrapping()); }
  MOX_INLINE friend Vec operator~(Vec a) { return fromRaw(~a.bits()); }
  MOX_INLINE friend Vec operator+(Vec a, Vec b) { return fromRaw(a.wrapping() + b.wrapping()); }
  MOX_INLINE friend Vec operator-(Vec a, Vec b) { return fromRaw(a.wrapping() - b.wrapping()); }
  MOX_INLINE friend Vec operator*(Vec a, Vec b) { return fromRaw(a.wrapping() * b.wrapping()); }
  MOX_INLINE friend Vec operator/(Vec a, Vec b) { return fromRaw(a.raw / b.raw); }
  MOX_INLINE friend Vec operator&(Vec a, Vec b) { return fromRaw(a.bits() & b.bits()); }
  MOX_INLINE friend Vec operator|(Vec a, Vec b) { return fromRaw(a.bits() | b.bits()); }
  MOX_INLINE friend Vec operator^(Vec a, Vec b) { return fromRaw(a.bits() ^ b.bits()); }
  // The count must be below the width of a lane.
  MOX_INLINE friend Vec operator<<(Vec a, int count) { return fromRaw(a.wrapping() << count); }
  MOX_INLINE friend Vec operator>>(Vec a, int count) { return fromRaw(a.raw >> count); }
  MOX_INLINE friend Vec operator==(Vec a, Vec b) { return fromRaw(a.raw == b.raw); }
  MOX_INLINE friend Vec operator!=(Vec a, Vec b) { return fromRaw(a.raw != b.raw); }
  MOX_INLINE friend Vec operator<(Vec a, Vec b) { return fromRaw(a.raw < b.raw); }
  MOX_INLINE friend Vec operator<=(Vec a, Vec b) { return fromRaw(a.raw <= b.raw); }
  MOX_INLINE friend Vec operator>(Vec a, Vec b) { return b < a; }
  MOX_INLINE friend Vec operator>=(Vec a, Vec b) { return b <= a; }

 private:
  template <size_t... Index>
  MOX_INLINE static Raw repeated(T value, std::index_sequence<Index...>) {
    return Raw{(void(Index), value)...};
  }
  MOX_INLINE auto bits() const {
    return reinterpret_cast<typename detail::Builtin<UnsignedOfSize<sizeof(T)>, kBytes>::Type>(raw);
  }
  MOX_INLINE auto wrapping() const {
    if constexpr (isFloat<T>)
      return raw;
    else
      return bits();
  }
};

template <class V>
concept Vector = requires {
  V::kLanes;
};

namespace detail {

template <class V>
struct Lanes {
  using Type = V;
  static constexpr int kCount = 1;
};
template <Vector V>
struct Lanes<V> {
  using Type = typename V::Lane;
  static constexpr int kCount = V::kLanes;
};

}  // namespace detail

// A scalar counts as one lane.
template <class V>
using LaneOf = typename detail::Lanes<std::remove_cv_t<V>>::Type;
template <class V>
constexpr int laneCount = detail::Lanes<std::remove_cv_t<V>>::kCount;

// Stands for V where an argument may be a scalar that is to be broadcast.
template <class V>
using Operand = std::type_identity_t<V>;

template <Vector V>
MOX_INLINE V& operator+=(V& a, Operand<V> b) {
  return a = a + b;
}
template <Vector V>
MOX_INLINE V& operator-=(V& a, Operand<V> b) {
  return a = a - b;
}
template <Vector V>
MOX_INLINE V& operator*=(V& a, Operand<V> b) {
  return a = a * b;
}
template <Vector V>
MOX_INLINE V& operator&=(V& a, Operand<V> b) {
  return a = a & b;
}
template <Vector V>
MOX_INLINE V& operator|=(V& a, Operand<V> b) {
  return a = a | b;
}

// Memory, at any alignment.

template <class V>
MOX_INLINE V load(const LaneOf<V>* from) {
  if constexpr (Vector<V>)
    return V::load(from);
  else
    return *from;
}

template <class V>
MOX_INLINE void store(LaneOf<V>* to, V value) {
  if constexpr (Vector<V>)
    value.store(to);
  else
    *to = value;
}

// The Vec whose lane i is laneValue(i).
template <Vector V, int First = 0, class Function>
MOX_INLINE V generate(Function laneValue) {
  if constexpr (V::kIsPair) {
    using Half = typename V::Half;
    return {generate<Half, First>(laneValue), generate<Half, First + Half::kLanes>(laneValue)};
  } else {
    return [&]<int... Index>(std::integer_sequence<int, Index...>) {
      return V::fromRaw(typename V::Raw{static_cast<LaneOf<V>>(laneValue(First + Index))...});
    }
    (std::make_integer_sequence<int, V::kLanes>());
  }
}

// Halves, of a pair or of a 256-bit register.

template <class T, int N>
MOX_INLINE Vec<T, N / 2> lowHalf(Vec<T, N> v) {
  if constexpr (Vec<T, N>::kIsPair)
    return v.lo;
  else if constexpr (sizeof(T) == 4)
    return _mm256_castps256_ps128(v);
  else
    return _mm256_castpd256_pd128(v);
}

template <class T, int N>
MOX_INLINE Vec<T, N / 2> highHalf(Vec<T, N> v) {
  if constexpr (Vec<T, N>::kIsPair)
    return v.hi;
  else if constexpr (sizeof(T) == 4)
    return _mm256_extractf128_ps(v, 1);
  else
    return _mm256_extractf128_pd(v, 1);
}

template <class T, int N>
MOX_INLINE Vec<T, 2 * N> join(Vec<T, N> low, Vec<T, N> high) {
  if constexpr (Vec<T, 2 * N>::kIsPair)
    return {low, high};
  else if constexpr (sizeof(T) == 4)
    return _mm256_set_m128(high, low);
  else
    return _mm256_set_m128d(high, low);
}

// The same bytes as lanes of another type.
template <class To, class T, int N>
MOX_INLINE auto bitCast(Vec<T, N> v) {
  using Result = Vec<To, N * sizeof(T) / sizeof(To)>;
  if constexpr (Vec<T, N>::kIsPair || Result::kIsPair) {
    return join(bitCast<To>(lowHalf(v)), bitCast<To>(highHalf(v)));
  } else {
    return Result::fromRaw(v.raw);
  }
}
template <class To, Arithmetic T>
MOX_INLINE To bitCast(T value) {
  return std::bit_cast<To>(value);
}

// Masks.

// mask ? a : b, lane by lane.
template <Vector V>
MOX_INLINE V select(V mask, Operand<V> a, Operand<V> b) {
  if constexpr (V::kIsPair)
    return {select(mask.lo, a.lo, b.lo), select(mask.hi, a.hi, b.hi)};
  else if constexpr (!isFloat<LaneOf<V>>)
    return _mm_blendv_epi8(b, a, mask);
  else
    return (mask & a) | (~mask & b);  // GCC 12 takes a 256-bit blend apart into branches.
}
template <Arithmetic T>
MOX_INLINE T select(bool condition, T a, Operand<T> b) {
  return condition ? a : b;
}

// Bit i is the top bit of lane i: the truth of a mask, or the sign of a number.
template <class T, int N>
MOX_INLINE unsigned topBits(Vec<T, N> v) {
  if constexpr (Vec<T, N>::kIsPair)
    return topBits(v.lo) | topBits(v.hi) << (N / 2);
  else if constexpr (sizeof(T) == 1)
    return _mm_movemask_epi8(v);
  else if constexpr (sizeof(T) == 2)
    return _mm_movemask_epi8(_mm_packs_epi16(v, __m128i{}));
  else if constexpr (sizeof(T) == 4 && N == 4)
    return _mm_movemask_ps(bitCast<float>(v));
  else if constexpr (sizeof(T) == 4)
    return _mm256_movemask_ps(v);
  else if constexpr (N == 2)
    return _mm_movemask_pd(bitCast<double>(v));
  else
    return _mm256_movemask_pd(v);
}

template <Vector V>
MOX_INLINE bool any(V mask) {
  if constexpr (V::kIsPair)
    return any(mask.lo | mask.hi);
  else
    return topBits(mask) != 0;
}

template <Vector V>
MOX_INLINE bool all(V mask) {
  if constexpr (V::kIsPair)
    return all(mask.lo & mask.hi);
  else
    return topBits(mask) == (1u << V::kLanes) - 1;
}

}  // namespace mox
