// Moving lanes about.
#pragma once

#include "kernels/vec.h"

namespace mox {

// Lane i of the result is lane Index[i] of the register `a`, followed by `b`. Under AVX a shuffle
// is cheap only if it stays within 128-bit halves or moves whole halves.
template <int... Index, Vector V>
MOX_INLINE V shuffle(V a, V b) {
  return V::fromRaw(__builtin_shufflevector(a.raw, b.raw, Index...));
}
template <int... Index, Vector V>
MOX_INLINE V shuffle(V a) {
  return shuffle<Index...>(a, a);
}

namespace detail {

template <auto SourceOf, Vector V, int... Lane>
MOX_INLINE V shuffleBy(V a, V b, std::integer_sequence<int, Lane...>) {
  return shuffle<SourceOf(Lane, V::kLanes)...>(a, b);
}

// Patterns: the source of lane i of n, where the second operand's lanes count from n.
constexpr int swappedPairs(int i, int) { return i ^ 1; }
constexpr int evenTwice(int i, int) { return i & ~1; }
constexpr int oddTwice(int i, int) { return i | 1; }
constexpr int evenThenOdd(int i, int n) { return i % 2 * n + i; }
template <int Count>
constexpr int rotated(int i, int n) {
  return (i + Count) % n;
}
template <int Group>
constexpr int reversed(int i, int n) {
  return n - Group - i / Group * Group + i % Group;
}

// These two act on each 128-bit half, of H lanes, as the instructions do.
template <int H, int Upper>
constexpr int zipped(int i, int n) {
  return i % 2 * n + i / H * H + Upper * H / 2 + i % H / 2;
}
template <int H, int Odd>
constexpr int unzipped(int i, int n) {
  return i % H / (H / 2) * n + i / H * H + i % (H / 2) * 2 + Odd;
}

}  // namespace detail

// A shuffle by the constexpr function SourceOf(lane, laneCount), within each register.
template <auto SourceOf, Vector V>
MOX_INLINE V shuffleBy(V a, V b) {
  if constexpr (V::kIsPair)
    return {shuffleBy<SourceOf>(a.lo, b.lo), shuffleBy<SourceOf>(a.hi, b.hi)};
  else
    return detail::shuffleBy<SourceOf>(a, b, std::make_integer_sequence<int, V::kLanes>());
}

// v1 v0 v3 v2 ...
template <Vector V>
MOX_INLINE V swapPairs(V v) {
  return shuffleBy<detail::swappedPairs>(v, v);
}

// v0 v0 v2 v2 ...
template <Vector V>
MOX_INLINE V duplicateEven(V v) {
  return shuffleBy<detail::evenTwice>(v, v);
}

// v1 v1 v3 v3 ...
template <Vector V>
MOX_INLINE V duplicateOdd(V v) {
  return shuffleBy<detail::oddTwice>(v, v);
}

// a0 b1 a2 b3 ...
template <Vector V>
MOX_INLINE V blendEvenOdd(V a, V b) {
  return shuffleBy<detail::evenThenOdd>(a, b);
}

// Lane i of one register gets lane i + Count, round the end.
template <int Count, Vector V>
requires(!V::kIsPair) MOX_INLINE V rotateLanes(V v) {
  return shuffleBy<detail::rotated<Count>>(v, v);
}

// The groups of Group lanes in reverse order; 2 reverses complex elements.
template <int Group = 1, Vector V>
MOX_INLINE V reverse(V v) {
  if constexpr (V::kIsPair)
    return {reverse<Group>(v.hi), reverse<Group>(v.lo)};
  else
    return shuffleBy<detail::reversed<Group>>(v, v);
}

// The lower and the upper 128-bit halves of two 256-bit registers.
template <Vector V>
MOX_INLINE V lowHalves(V a, V b) {
  if constexpr (sizeof(LaneOf<V>) == 4)
    return _mm256_insertf128_ps(a, lowHalf(b), 1);
  else
    return _mm256_insertf128_pd(a, lowHalf(b), 1);
}
template <Vector V>
MOX_INLINE V highHalves(V a, V b) {
  if constexpr (sizeof(LaneOf<V>) == 4)
    return _mm256_permute2f128_ps(a, b, 0x31);
  else
    return _mm256_permute2f128_pd(a, b, 0x31);
}

// Within each 128-bit half: a0 b0 a1 b1 of the lower or the upper lanes.
template <Vector V>
MOX_INLINE V zipLow(V a, V b) {
  return shuffleBy<detail::zipped<16 / sizeof(LaneOf<V>), 0>>(a, b);
}
template <Vector V>
MOX_INLINE V zipHigh(V a, V b) {
  return shuffleBy<detail::zipped<16 / sizeof(LaneOf<V>), 1>>(a, b);
}

// Within each 128-bit half: a0 a2 b0 b2, or a1 a3 b1 b3.
template <Vector V>
MOX_INLINE V unzipEven(V a, V b) {
  return shuffleBy<detail::unzipped<16 / sizeof(LaneOf<V>), 0>>(a, b);
}
template <Vector V>
MOX_INLINE V unzipOdd(V a, V b) {
  return shuffleBy<detail::unzipped<16 / sizeof(LaneOf<V>), 1>>(a, b);
}

// a0 b0 a1 b1 ...
template <class T, int N>
MOX_INLINE Vec<T, 2 * N> interleave(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (Vec<T, N>::kIsPair) {
    return {interleave(a.lo, b.lo), interleave(a.hi, b.hi)};
  } else {
    const auto low = zipLow(a, b), high = zipHigh(a, b);
    if constexpr (sizeof a == 16)
      return join(low, high);
    else
      return {lowHalves(low, high), highHalves(low, high)};
  }
}

// v0 v2 v4 ...
template <class T, int N>
MOX_INLINE Vec<T, N / 2> evenLanes(Vec<T, N> v) {
  if constexpr (Vec<T, N / 2>::kIsPair)
    return {evenLanes(v.lo), evenLanes(v.hi)};
  else if constexpr (sizeof v == 32)
    return unzipEven(lowHalf(v), highHalf(v));
  else
    return unzipEven(lowHalves(v.lo, v.hi), highHalves(v.lo, v.hi));
}

// v1 v3 v5 ...
template <class T, int N>
MOX_INLINE Vec<T, N / 2> oddLanes(Vec<T, N> v) {
  if constexpr (Vec<T, N / 2>::kIsPair)
    return {oddLanes(v.lo), oddLanes(v.hi)};
  else if constexpr (sizeof v == 32)
    return unzipOdd(lowHalf(v), highHalf(v));
  else
    return unzipOdd(lowHalves(v.lo, v.hi), highHalves(v.lo, v.hi));
}

}  // namespace mox
