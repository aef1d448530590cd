// Extrema as a scan from the front that takes an element only when it is strictly better than
// the running extreme: among equal candidates the first wins, and a NaN after element 0 is never
// taken. The lanes find the extreme value; the first position at which it occurs is then looked
// up, which also decides between +0.0 and -0.0.
#pragma once

#include <bit>

#include "kernels/loops.h"
#include "kernels/vec_math.h"

namespace mox {

struct Greatest {
  // x if it beats the running r, else r; a NaN x never beats.
  template <class V>
  MOX_INLINE static V pick(V x, Operand<V> r) {
    return max(x, r);
  }
};

struct Least {
  template <class V>
  MOX_INLINE static V pick(V x, Operand<V> r) {
    return min(x, r);
  }
};

// The position of the first element whose magnitude equals `value`, which one of them does.
template <class T, class Magnitude>
size_t firstEqual(const T* src, size_t len, T value, Magnitude magnitude) {
  constexpr int kStep = defaultStep<T>;
  using V = VecOf<T, kStep>;
  size_t i = 0;
  for (; len - i >= kStep; i += kStep) {
    if (const unsigned found = topBits(magnitude(loadElements<kStep>(src + i)) == V(value)))
      return i + std::countr_zero(found);
  }
  const unsigned inside = (1u << (len - i)) - 1;
  const unsigned found = topBits(magnitude(loadPartial<kStep>(src + i, len - i)) == V(value));
  return i + std::countr_zero(found & inside);
}

// The extreme value of the strict scan, with `magnitude` applied to each element first.
template <class Direction, class T, class Magnitude>
T extremeValue(const T* src, size_t len, Magnitude magnitude) {
  using V = VecOf<T, defaultStep<T>>;
  const T first = magnitude(src[0]);
  if (isFloat<T> && first != first) return first;
  const auto take = [magnitude](V r, V x) { return Direction::pick(magnitude(x), r); };
  const auto join = [](V r, V s) { return Direction::pick(s, r); };
  const V lanes = reduce<Padding::Repeats>(len, V(first), take, join, src);
  return foldLanes(lanes, [](auto r, auto s) { return Direction::pick(s, r); });
}

struct Itself {
  template <class V>
  MOX_INLINE V operator()(V x) const {
    return x;
  }
};

// The extreme and the position of its first occurrence.
template <class T>
struct Extreme {
  T value;
  size_t position;
};

template <class Direction, class T, class Magnitude = Itself>
Extreme<T> extremeOf(const T* src, size_t len, Magnitude magnitude = {}) {
  const T value = extremeValue<Direction>(src, len, magnitude);
  if (isFloat<T> && value != value) return {value, 0};
  const size_t position = firstEqual(src, len, value, magnitude);
  // Of two zeros, the first one is the scan's result.
  return {magnitude(src[position]), position};
}

}  // namespace mox
