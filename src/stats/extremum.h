// Extrema as a scan from the front that takes an element only when it is strictly better than
// the running extreme: among equal candidates the first wins, and a NaN after element 0 is never
// taken. The lanes find the extreme value; the first position at which it occurs is then looked
// up, which also decides between +0.0 and -0.0.
#pragma once

#include <bit>

#include "kernels/lane_pair.h"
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
  const auto equal = [&](size_t at) {
    return magnitude(loadElements<kStep>(src + at)) == V(value);
  };
  size_t i = 0;
  // Four steps a round with one test of their joined masks, which costs a long scan less than a
  // test each; the step loop below then finds the first within those four.
  for (; len - i >= 4 * kStep; i += 4 * kStep)
    if (any((equal(i) | equal(i + kStep)) | (equal(i + 2 * kStep) | equal(i + 3 * kStep)))) break;
  for (; len - i >= kStep; i += kStep) {
    if (const unsigned found = topBits(equal(i))) return i + std::countr_zero(found);
  }
  const unsigned inside = (1u << (len - i)) - 1;
  const unsigned found = topBits(magnitude(loadPartial<kStep>(src + i, len - i)) == V(value));
  return i + std::countr_zero(found & inside);
}

struct Itself {
  template <class V>
  MOX_INLINE V operator()(V x) const {
    return x;
  }
};

// |x| saturated to the largest value of the type: 32767 for -32768.
struct SaturatedMagnitude {
  template <class V>
  MOX_INLINE V operator()(V x) const {
    return abs(max(x, Operand<V>(-highestOf<LaneOf<V>>)));
  }
};

// The least and the greatest value of the strict scans, in one pass over the magnitudes.
template <class T, class Magnitude>
LanePair<T> extremeValues(const T* src, size_t len, Magnitude magnitude) {
  using V = VecOf<T, defaultStep<T>>;
  const T first = magnitude(src[0]);
  if (isFloat<T> && isNaN(first)) return {first, first};
  const auto take = [magnitude](LanePair<V> r, V x) {
    const V m = magnitude(x);
    return LanePair<V>{Least::pick(m, r.first), Greatest::pick(m, r.second)};
  };
  const auto join = [](LanePair<V> r, LanePair<V> s) {
    return LanePair<V>{Least::pick(s.first, r.first), Greatest::pick(s.second, r.second)};
  };
  const LanePair<V> lanes =
      reduce<Padding::Repeats>(len, LanePair<V>{V(first), V(first)}, take, join, src);
  return {foldLanes(lanes.first, [](auto r, auto s) { return Least::pick(s, r); }),
          foldLanes(lanes.second, [](auto r, auto s) { return Greatest::pick(s, r); })};
}

// The value of the strict scan, with `magnitude` applied to each element first.
template <class Direction, class T, class Magnitude>
T extremeValue(const T* src, size_t len, Magnitude magnitude) {
  using V = VecOf<T, defaultStep<T>>;
  const T first = magnitude(src[0]);
  if (isFloat<T> && isNaN(first)) return first;
  const auto take = [magnitude](V r, V x) { return Direction::pick(magnitude(x), r); };
  const auto join = [](V r, V s) { return Direction::pick(s, r); };
  const V lanes = reduce<Padding::Repeats>(len, V(first), take, join, src);
  return foldLanes(lanes, [](auto r, auto s) { return Direction::pick(s, r); });
}

// The extreme and the position of its first occurrence.
template <class T>
struct Extreme {
  T value;
  size_t position;
};

// Where the scan's value occurs first, and its value there: of two zeros, the first.
template <class T, class Magnitude>
Extreme<T> firstOccurrence(const T* src, size_t len, T value, Magnitude magnitude) {
  if (isFloat<T> && isNaN(value)) return {value, 0};
  const size_t position = firstEqual(src, len, value, magnitude);
  return {magnitude(src[position]), position};
}

// Only zeros of both signs compare equal without being the same; any other value is final.
template <class T, class Magnitude>
T settledValue(const T* src, size_t len, T value, Magnitude magnitude) {
  if (!isFloat<T> || value != 0) return value;
  return firstOccurrence(src, len, value, magnitude).value;
}

template <class Direction, class T, class Magnitude = Itself>
T scanValue(const T* src, size_t len, Magnitude magnitude = {}) {
  return settledValue(src, len, extremeValue<Direction>(src, len, magnitude), magnitude);
}

template <class Direction, class T, class Magnitude = Itself>
Extreme<T> scanExtreme(const T* src, size_t len, Magnitude magnitude = {}) {
  return firstOccurrence(src, len, extremeValue<Direction>(src, len, magnitude), magnitude);
}

}  // namespace mox
