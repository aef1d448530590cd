// Zero crossings: how often neighbouring samples change sign, by one of three measures.
#include <functional>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "mox/stats.h"

using namespace mox;

namespace {

// Masks as counts: a true lane of a mask is -1.
template <class V>
MOX_INLINE Vec<Mox32s, laneCount<V>> countOf(V mask) {
  if constexpr (isFloat<LaneOf<V>>)
    return Vec<Mox32s, laneCount<V>>(0) - bitCast<Mox32s>(mask);
  else
    return Vec<Mox32s, laneCount<V>>(0) - convert<Mox32s>(mask);
}

// sgn(x) as a lane of Mox32s: 1, -1, or 0 for zeros of either sign and NaN.
template <class V>
MOX_INLINE Vec<Mox32s, laneCount<V>> signOf(V x) {
  return countOf(x > LaneOf<V>(0)) - countOf(x < LaneOf<V>(0));
}

// Pairs with a negative product; for floats the single-precision product, so that one that
// underflows, or a NaN, does not count.
struct NegativeProduct {
  template <class V>
  MOX_INLINE auto operator()(V x, V y) const {
    using T = LaneOf<V>;
    if constexpr (isFloat<T>)
      return countOf(x * y < T(0));
    else
      return countOf(((x < T(0)) & (y > T(0))) | ((x > T(0)) & (y < T(0))));
  }
};

// Pairs whose sign bits differ.
struct SignBitChange {
  template <class V>
  MOX_INLINE auto operator()(V x, V y) const {
    using Bits = SignedOfSize<sizeof(LaneOf<V>)>;
    return countOf(bitCast<Bits>(x ^ y) < Bits(0));
  }
};

// |sgn(y) - sgn(x)|: 2 for a step across zero, 1 for a step into or out of it.
struct SignStep {
  template <class V>
  MOX_INLINE auto operator()(V x, V y) const {
    return abs(signOf(y) - signOf(x));
  }
};

// The total of measure(x[n], x[n + 1]) over the len - 1 pairs.
template <class Measure, class T>
Mox64s pairTotal(const T* src, size_t len, Measure measure) {
  using Counts = Vec<Mox32s, defaultStep<T>>;
  const auto take = [measure](Counts total, auto x, auto y) { return total + measure(x, y); };
  const Counts lanes = reduce<Padding::Zeros>(len - 1, Counts(0), take, std::plus(), src, src + 1);
  Mox64s total = 0;
  for (int lane = 0; lane < Counts::kLanes; ++lane) total += lanes[lane];
  return total;
}

template <class T>
MoxStatus zeroCrossing(const T* src, int len, Mox32f* value, int type) {
  if (anyNull(src, value)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  if (type < 0 || type > 2) return moxStatusBadCrossingType;
  Mox64s count = 0;
  if (len > 1) {
    if (type == 0) count = pairTotal(src, len, NegativeProduct());
    if (type == 1) count = pairTotal(src, len, SignBitChange());
    if (type == 2) count = pairTotal(src, len, SignStep());
  }
  // Type 2 halves its sum: 16-bit data drops the half, floats keep it.
  if (type == 2 && !isFloat<T>) count >>= 1;
  *value = static_cast<Mox32f>(count);
  if (type == 2 && isFloat<T>) *value *= 0.5f;
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsZeroCrossing_16s32f(const Mox16s* src, int len, Mox32f* valZC, int zcType) {
  return zeroCrossing(src, len, valZC, zcType);
}

MoxStatus MOX_CALL moxsZeroCrossing_32f(const Mox32f* src, int len, Mox32f* valZC, int zcType) {
  return zeroCrossing(src, len, valZC, zcType);
}
