// The order of the largest magnitude: its number of significant bits, or its binary exponent.
#include <bit>
#include <functional>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/lane_pair.h"
#include "kernels/loops.h"
#include "kernels/vec_math.h"
#include "mox/stats.h"

using namespace mox;

namespace {

// The OR of all magnitudes |x| read as unsigned, 32768 for -32768: its width is that of the
// largest.
template <class T>
int integerOrder(const T* src, size_t len) {
  using V = VecOf<T, defaultStep<T>>;
  const auto take = [](V total, V x) { return total | abs(x); };
  const V lanes = reduce<Padding::Zeros>(len, V(T{0}), take, std::bit_or(), src);
  const T bits = foldLanes(lanes, std::bit_or());
  return std::bit_width(static_cast<UnsignedOfSize<sizeof(T)>>(bits));
}

// The largest magnitude of the finite elements, by their bits, and whether any element is
// infinite or NaN. No floating-point operation touches the data, so no flag is raised.
template <class T>
LanePair<SignedOfSize<sizeof(T)>> finiteMaximum(const T* src, size_t len) {
  using Bits = SignedOfSize<sizeof(T)>;
  using V = Vec<Bits, 16 / sizeof(T)>;
  constexpr Bits kMagnitude = highestOf<Bits>;
  constexpr Bits kInfinity = std::bit_cast<Bits>(std::numeric_limits<T>::infinity());
  const auto take = [](LanePair<V> total, V x) {
    const V magnitude = x & kMagnitude;
    const V finite = magnitude < V(kInfinity);
    return LanePair<V>{max(total.first, magnitude & finite), total.second | ~finite};
  };
  const auto join = [](LanePair<V> a, LanePair<V> b) {
    return LanePair<V>{max(a.first, b.first), a.second | b.second};
  };
  const Bits* bits = reinterpret_cast<const Bits*>(src);
  const LanePair<V> zero = {Bits{0}, Bits{0}};
  const LanePair<V> lanes = reduce<Padding::Zeros>(len, zero, take, join, bits);
  return {foldLanes(lanes.first, [](auto a, auto b) { return max(a, b); }),
          any(lanes.second) ? Bits{1} : Bits{0}};
}

// floor(log2 M) + 1 for a normal M, from the exponent field; 0 for M = 0. A subnormal M has the
// order of the smallest exponent, except a double below 2^-1042, whose upper 32 bits are zero.
int floatOrder(Mox32s bits) { return bits == 0 ? 0 : (bits >> 23) - 126; }
int floatOrder(Mox64s bits) { return (bits >> 32) == 0 ? 0 : static_cast<int>(bits >> 52) - 1022; }

template <class T>
MoxStatus maxOrder(const T* src, int len, int* order) {
  if (len < 1) return moxStatusBadLength;
  if (anyNull(src, order)) return moxStatusNullPointer;
  if constexpr (isFloat<T>) {
    const auto [largest, nonFinite] = finiteMaximum(src, len);
    *order = floatOrder(largest);
    // The invalid flag is left clear, whoever raised it.
    ownSetMxcsrMasked(0, mxcsr::kInvalidFlag);
    return nonFinite ? moxStatusWarnNonFinite : moxStatusOk;
  } else {
    *order = integerOrder(src, len);
    return moxStatusOk;
  }
}

}  // namespace

MoxStatus MOX_CALL moxsMaxOrder_16s(const Mox16s* src, int len, int* order) {
  return maxOrder(src, len, order);
}
MoxStatus MOX_CALL moxsMaxOrder_32s(const Mox32s* src, int len, int* order) {
  return maxOrder(src, len, order);
}
MoxStatus MOX_CALL moxsMaxOrder_32f(const Mox32f* src, int len, int* order) {
  return maxOrder(src, len, order);
}
MoxStatus MOX_CALL moxsMaxOrder_64f(const Mox64f* src, int len, int* order) {
  return maxOrder(src, len, order);
}
