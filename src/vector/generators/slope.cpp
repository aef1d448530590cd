#include "mox/generators.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"

namespace mox {
namespace {

// The precision of the line: double for the 32-bit integers and Mox64f, else single.
template <class T>
using SlopeReal =
    std::conditional_t<sizeof(T) == 8 || (sizeof(T) == 4 && !isFloat<T>), Mox64f, Mox32f>;

// The kernel's lanes as elements: floating point as it is, integers rounded in the current mode
// and saturated. The unsigned 16- and 32-bit lines run shifted down by half their range, through
// the signed conversion.
template <class T>
constexpr double slopeShift = std::is_same_v<T, Mox16u>   ? -32768.0
                              : std::is_same_v<T, Mox32u> ? -0x1p31
                                                          : 0.0;

template <class T, class V>
MOX_INLINE auto slopeElement(V value) {
  if constexpr (isFloat<T>) {
    return value;
  } else if constexpr (slopeShift<T> != 0) {
    const auto shifted = roundTo<SignedOfSize<sizeof(T)>>(value);
    return bitCast<T>(shifted ^ lowestOf<SignedOfSize<sizeof(T)>>);
  } else {
    return roundTo<T>(value);
  }
}

// Lanes of 16 bytes of the line's values, one slope apart.
template <class Real>
using LaneStarts = Real[16 / sizeof(Real)];

// `count` elements from lane 0 of `lanes`, every lane moving on by a slope each.
template <class T, class Real>
MOX_INLINE void stepByStep(T* dst, size_t count, Real slope, LaneStarts<Real>& lanes);

// The line by repeated additions from `lanes`, which carry their rounding. A block holds four
// groups of lanes; the groups start one group's width of slopes apart and every lane moves on by
// a block's width per block. The tail continues from the first lane one slope at a time. The
// grouping depends on nothing but the index, not on where dst lies.
template <class T, class Real>
void slopeLine(T* dst, size_t len, const LaneStarts<Real>& lanesFrom, Real slope) {
  constexpr int kGroup = 16 / sizeof(Real);
  constexpr int kBlock = 4 * kGroup;
  using Lanes = Vec<Real, kBlock>;
  Real start[kBlock];
  for (int j = 0; j < kGroup; ++j) start[j] = lanesFrom[j];
  for (int j = kGroup; j < kBlock; ++j) start[j] = start[j - kGroup] + Real(kGroup) * slope;
  Lanes lanes = Lanes::load(start);
  const Real blockStep = Real(kBlock) * slope;
  size_t i = 0;
  for (; len - i >= kBlock; i += kBlock) {
    slopeElement<T>(lanes).store(dst + i);
    lanes += blockStep;
  }
  if (i < len) {
    LaneStarts<Real> next = {lanes[0]};
    stepByStep(dst + i, len - i, slope, next);
  }
}

template <class T, class Real>
MOX_INLINE void stepByStep(T* dst, size_t count, Real slope, LaneStarts<Real>& lanes) {
  constexpr int kBlock = 64 / sizeof(Real);
  Real values[kBlock] = {};
  values[0] = lanes[0];
  for (size_t j = 1; j < count; ++j) values[j] = values[j - 1] + slope;
  storePartial(dst, slopeElement<T>(Vec<Real, kBlock>::load(values)), count);
  for (Real& lane : lanes)
    for (size_t j = 0; j < count; ++j) lane += slope;
}

// Rare: a line that restarts off a 16-byte boundary.
template <class T, class Real>
[[gnu::noinline]] void leadingElements(T* dst, size_t count, Real slope, LaneStarts<Real>& lanes) {
  stepByStep(dst, count, slope, lanes);
}

// The line from element `first` of an array on. Its leading elements, those up to the 16-byte
// boundary they would reach in an array that starts on one, come one at a time from the first
// lane, every lane moving on by a slope each.
template <class T, class Real>
void slopeKernel(T* dst, size_t len, Real offset, Real slope, size_t first = 0) {
  offset += Real(slopeShift<T>);
  LaneStarts<Real> lanes;
  for (size_t j = 0; j < std::size(lanes); ++j) lanes[j] = Real(j) * slope + offset;
  const size_t lead = std::min((16 - first * sizeof(T) % 16) % 16 / sizeof(T), len);
  if (lead > 0) leadingElements(dst, lead, slope, lanes);
  slopeLine(dst + lead, len - lead, lanes, slope);
}

// The first index at or past a crossing: `at` is 1 + (limit - offset) / slope. NaN gives 0.
template <class Real>
size_t crossingIndex(Real at) {
  if (at >= Real(0x1p31)) return INT_MAX;
  if (!(at >= 0)) return 0;
  return static_cast<size_t>(at);
}

template <class T, class Real>
void integerSlope(T* dst, size_t count, Real offset, Real slope) {
  constexpr Real kLow = lowestOf<T>, kHigh = highestOf<T>;
  if (slope == 0) {
    // A flat line rounds halves away from zero.
    const Real rounded = offset > 0 ? offset + Real(0.5) : offset < 0 ? offset - Real(0.5) : 0;
    std::fill_n(dst, count, static_cast<T>(std::clamp(rounded, kLow, kHigh)));
    return;
  }
  // The line lies beyond one limit before nLow or nHigh and beyond the other from the other on.
  // Those runs are filled, and only the rest computed.
  // The 32-bit forms find them in double precision from a single-precision reciprocal, and round
  // them to single precision.
  const auto single = [](Real v) { return sizeof(T) == 4 ? Real(static_cast<float>(v)) : v; };
  const Real inverse = single(Real(1) / slope);
  const size_t nLow = crossingIndex(single(Real(1) + (kLow - offset) * inverse));
  const size_t nHigh = crossingIndex(single(Real(1) + (kHigh - offset) * inverse));
  size_t end = count, begin = 0;
  const auto fillRuns = [&](size_t nFar, T farLimit, size_t nNear, T nearLimit) {
    if (0 < nFar && nFar < count) {
      std::fill_n(dst + nFar, count - nFar, farLimit);
      end = nFar;
    }
    if (nNear > 0) {
      begin = std::min(nNear, end);
      std::fill_n(dst, begin, nearLimit);
    }
  };
  if (slope > 0) fillRuns(nHigh, highestOf<T>, nLow, lowestOf<T>);
  if (slope < 0) fillRuns(nLow, lowestOf<T>, nHigh, highestOf<T>);
  if (end > begin) {
    const Real start = begin > 0 ? offset + Real(begin) * slope : offset;
    slopeKernel(dst + begin, end - begin, start, slope, begin);
  }
}

template <class T, class Real = SlopeReal<T>>
MoxStatus slope(T* dst, int len, Real offset, Real slope) {
  if (const auto error = checkArrays(len, dst)) return error;
  if constexpr (isFloat<T>) {
    slopeKernel(dst, len, offset, slope);
  } else if constexpr (sizeof(T) == 4) {
    // These leave MXCSR as they found it, flags included.
    const uint32_t saved = ownGetMxcsr();
    const auto work = [&] { integerSlope(dst, len, offset, slope); };
    runInOrder(work);
    ownRestoreMxcsr(saved);
  } else {
    integerSlope(dst, len, offset, slope);
  }
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsVectorSlope_8u(Mox8u* dst, int len, Mox32f offset, Mox32f slope) {
  return mox::slope(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorSlope_8s(Mox8s* dst, int len, Mox32f offset, Mox32f slope) {
  return mox::slope(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorSlope_16u(Mox16u* dst, int len, Mox32f offset, Mox32f slope) {
  return mox::slope(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorSlope_16s(Mox16s* dst, int len, Mox32f offset, Mox32f slope) {
  return mox::slope(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorSlope_32f(Mox32f* dst, int len, Mox32f offset, Mox32f slope) {
  return mox::slope(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorSlope_32u(Mox32u* dst, int len, Mox64f offset, Mox64f slope) {
  return mox::slope(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorSlope_32s(Mox32s* dst, int len, Mox64f offset, Mox64f slope) {
  return mox::slope(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorSlope_64f(Mox64f* dst, int len, Mox64f offset, Mox64f slope) {
  return mox::slope(dst, len, offset, slope);
}
