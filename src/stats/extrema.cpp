// Maxima and minima, of the elements or of their magnitudes, with and without positions.
#include "frame/checks.h"
#include "mox/stats.h"
#include "stats/extremum.h"

using namespace mox;

namespace {

// scanValue finds the value in one pass over the lanes. A float result of zero costs a second
// search, which fetches the sign of the first zero: the greatest of {-0.0, +0.0, -1} is -0.0.
template <class Direction, class Magnitude = Itself, class T>
MoxStatus extremeOnly(const T* src, int len, T* extreme) {
  // Must come before the scan, which reads src[0] without looking at len.
  if (const auto error = checkArrays(len, src, extreme)) return error;
  *extreme = scanValue<Direction>(src, len, Magnitude());
  return moxStatusOk;
}

// The position is optional.
template <class Direction, class Magnitude = Itself, class T>
MoxStatus extremeAndPosition(const T* src, int len, T* extreme, int* position) {
  // Without a position to report, the plain form does the whole job, its own argument checks
  // included, and integers are spared the search for the place.
  if (position == nullptr) return extremeOnly<Direction, Magnitude>(src, len, extreme);
  if (const auto error = checkArrays(len, src, extreme)) return error;
  // The position is the zero-based index of the first element that reaches the extreme: the
  // greatest of {4, 9, 9, 2} is 9 at 1. A NaN in element 0 is itself the result, at position 0.
  // The index is below len, so the cast to int further down loses nothing.
  const Extreme<T> found = scanExtreme<Direction>(src, len, Magnitude());
  *extreme = found.value;
  *position = static_cast<int>(found.position);
  return moxStatusOk;
}

// With both cells at one place, the minimum stays there, except for 32f, whose maximum does.
template <class T>
MoxStatus leastAndGreatest(const T* src, int len, T* least, T* greatest) {
  // Both cells are required here; neither is optional as the position above is.
  if (const auto error = checkArrays(len, src, least, greatest)) return error;
  // One pass yields both values. Each lane starts from element 0, so a NaN there becomes both
  // results, while a later one is passed over: {5, NaN, 2} gives 2 and 5. The sign of a zero is
  // not settled yet.
  const auto [low, high] = extremeValues(src, len, Itself());
  // Both values are settled before either cell is written, so a cell that lies inside src cannot
  // disturb the searches.
  const T settledLow = settledValue(src, len, low, Itself());
  // Where both extremes are zero they get the same sign, that of the first zero: {-0.0, +0.0}
  // gives -0.0 twice.
  const T settledHigh = settledValue(src, len, high, Itself());
  // The order of the stores matters when least and greatest point to the same cell, because the
  // later store wins: for {2, 7} the cell ends as 7 for Mox32f and as 2 for the other types.
  if constexpr (std::is_same_v<T, Mox32f>) {
    *least = settledLow;
    *greatest = settledHigh;
  } else {
    *greatest = settledHigh;
    *least = settledLow;
  }
  return moxStatusOk;
}

// The extremes go to their cells first, maximum then minimum, and the positions are those of
// the values read back from the cells.
template <class T>
MoxStatus leastAndGreatestWithPositions(const T* src, int len, T* least, int* leastPosition,
                                        T* greatest, int* greatestPosition) {
  // Unlike in extremeAndPosition, the position pointers must not be null. A null pointer is
  // reported ahead of a bad length.
  if (anyNull(src, least, greatest, leastPosition, greatestPosition)) return moxStatusNullPointer;
  // Refuses negative lengths as well as 0. It has to precede extremeValues, which reads src[0] and
  // takes its length as size_t, where a negative int would become a huge count.
  if (len < 1) return moxStatusBadLength;
  const auto [low, high] = extremeValues(src, len, Itself());
  *greatest = settledValue(src, len, high, Itself());
  *least = settledValue(src, len, low, Itself());
  // The lookup starts again from the front, so equal elements give the lowest index: in {4, 1, 4,
  // 1} the minimum is at 1 and the maximum at 0. If both value cells are one, it holds the minimum
  // by now and both positions are the minimum's: {3, 1, 2} gives 1 and 1.
  const size_t first = firstOccurrence(src, len, *least, Itself()).position;
  // Despite its name, last is the first place of the maximum, not its final one. Neither position
  // is stored until both searches are over.
  const size_t last = firstOccurrence(src, len, *greatest, Itself()).position;
  *leastPosition = static_cast<int>(first);
  *greatestPosition = static_cast<int>(last);
  return moxStatusOk;
}

}  // namespace

// For integers settledValue returns at once, so the lane pass is the whole cost.
MoxStatus MOX_CALL moxsMax_16s(const Mox16s* src, int len, Mox16s* max) {
  return extremeOnly<Greatest>(src, len, max);
}
MoxStatus MOX_CALL moxsMax_32s(const Mox32s* src, int len, Mox32s* max) {
  return extremeOnly<Greatest>(src, len, max);
}
// A NaN counts if it is element 0: {NaN, 8} gives NaN, {8, NaN} gives 8.
MoxStatus MOX_CALL moxsMax_32f(const Mox32f* src, int len, Mox32f* max) {
  return extremeOnly<Greatest>(src, len, max);
}
MoxStatus MOX_CALL moxsMax_64f(const Mox64f* src, int len, Mox64f* max) {
  return extremeOnly<Greatest>(src, len, max);
}
MoxStatus MOX_CALL moxsMin_16s(const Mox16s* src, int len, Mox16s* min) {
  return extremeOnly<Least>(src, len, min);
}
MoxStatus MOX_CALL moxsMin_32s(const Mox32s* src, int len, Mox32s* min) {
  return extremeOnly<Least>(src, len, min);
}
MoxStatus MOX_CALL moxsMin_32f(const Mox32f* src, int len, Mox32f* min) {
  return extremeOnly<Least>(src, len, min);
}
MoxStatus MOX_CALL moxsMin_64f(const Mox64f* src, int len, Mox64f* min) {
  return extremeOnly<Least>(src, len, min);
}

MoxStatus MOX_CALL moxsMaxIndx_16s(const Mox16s* src, int len, Mox16s* max, int* index) {
  return extremeAndPosition<Greatest>(src, len, max, index);
}
MoxStatus MOX_CALL moxsMaxIndx_32s(const Mox32s* src, int len, Mox32s* max, int* index) {
  return extremeAndPosition<Greatest>(src, len, max, index);
}
MoxStatus MOX_CALL moxsMaxIndx_32f(const Mox32f* src, int len, Mox32f* max, int* index) {
  return extremeAndPosition<Greatest>(src, len, max, index);
}
MoxStatus MOX_CALL moxsMaxIndx_64f(const Mox64f* src, int len, Mox64f* max, int* index) {
  return extremeAndPosition<Greatest>(src, len, max, index);
}
MoxStatus MOX_CALL moxsMinIndx_16s(const Mox16s* src, int len, Mox16s* min, int* index) {
  return extremeAndPosition<Least>(src, len, min, index);
}
MoxStatus MOX_CALL moxsMinIndx_32s(const Mox32s* src, int len, Mox32s* min, int* index) {
  return extremeAndPosition<Least>(src, len, min, index);
}
MoxStatus MOX_CALL moxsMinIndx_32f(const Mox32f* src, int len, Mox32f* min, int* index) {
  return extremeAndPosition<Least>(src, len, min, index);
}
MoxStatus MOX_CALL moxsMinIndx_64f(const Mox64f* src, int len, Mox64f* min, int* index) {
  return extremeAndPosition<Least>(src, len, min, index);
}

// The result always fits Mox16s because -32768 counts as 32767.
MoxStatus MOX_CALL moxsMaxAbs_16s(const Mox16s* src, int len, Mox16s* maxAbs) {
  return extremeOnly<Greatest, SaturatedMagnitude>(src, len, maxAbs);
}
MoxStatus MOX_CALL moxsMaxAbs_32s(const Mox32s* src, int len, Mox32s* maxAbs) {
  return extremeOnly<Greatest, SaturatedMagnitude>(src, len, maxAbs);
}
// Stores the magnitude, not the element: {-7, -3, 5} gives 3.
MoxStatus MOX_CALL moxsMinAbs_16s(const Mox16s* src, int len, Mox16s* minAbs) {
  return extremeOnly<Least, SaturatedMagnitude>(src, len, minAbs);
}
MoxStatus MOX_CALL moxsMinAbs_32s(const Mox32s* src, int len, Mox32s* minAbs) {
  return extremeOnly<Least, SaturatedMagnitude>(src, len, minAbs);
}
// Saturation can create ties, and the first one wins: {-32768, 32767} gives 32767 at index 0.
MoxStatus MOX_CALL moxsMaxAbsIndx_16s(const Mox16s* src, int len, Mox16s* maxAbs, int* index) {
  return extremeAndPosition<Greatest, SaturatedMagnitude>(src, len, maxAbs, index);
}
MoxStatus MOX_CALL moxsMaxAbsIndx_32s(const Mox32s* src, int len, Mox32s* maxAbs, int* index) {
  return extremeAndPosition<Greatest, SaturatedMagnitude>(src, len, maxAbs, index);
}
MoxStatus MOX_CALL moxsMinAbsIndx_16s(const Mox16s* src, int len, Mox16s* minAbs, int* index) {
  return extremeAndPosition<Least, SaturatedMagnitude>(src, len, minAbs, index);
}
MoxStatus MOX_CALL moxsMinAbsIndx_32s(const Mox32s* src, int len, Mox32s* minAbs, int* index) {
  return extremeAndPosition<Least, SaturatedMagnitude>(src, len, minAbs, index);
}

MoxStatus MOX_CALL moxsMinMax_8u(const Mox8u* src, int len, Mox8u* min, Mox8u* max) {
  return leastAndGreatest(src, len, min, max);
}
MoxStatus MOX_CALL moxsMinMax_16s(const Mox16s* src, int len, Mox16s* min, Mox16s* max) {
  return leastAndGreatest(src, len, min, max);
}
MoxStatus MOX_CALL moxsMinMax_16u(const Mox16u* src, int len, Mox16u* min, Mox16u* max) {
  return leastAndGreatest(src, len, min, max);
}
MoxStatus MOX_CALL moxsMinMax_32s(const Mox32s* src, int len, Mox32s* min, Mox32s* max) {
  return leastAndGreatest(src, len, min, max);
}
MoxStatus MOX_CALL moxsMinMax_32u(const Mox32u* src, int len, Mox32u* min, Mox32u* max) {
  return leastAndGreatest(src, len, min, max);
}
MoxStatus MOX_CALL moxsMinMax_32f(const Mox32f* src, int len, Mox32f* min, Mox32f* max) {
  return leastAndGreatest(src, len, min, max);
}
MoxStatus MOX_CALL moxsMinMax_64f(const Mox64f* src, int len, Mox64f* min, Mox64f* max) {
  return leastAndGreatest(src, len, min, max);
}

// Each value pointer is followed by its own index pointer. The two pairs have the same types, so
// exchanging them would still compile.
MoxStatus MOX_CALL moxsMinMaxIndx_8u(const Mox8u* src, int len, Mox8u* min, int* minIndex,
                                     Mox8u* max, int* maxIndex) {
  return leastAndGreatestWithPositions(src, len, min, minIndex, max, maxIndex);
}
MoxStatus MOX_CALL moxsMinMaxIndx_16s(const Mox16s* src, int len, Mox16s* min, int* minIndex,
                                      Mox16s* max, int* maxIndex) {
  return leastAndGreatestWithPositions(src, len, min, minIndex, max, maxIndex);
}
MoxStatus MOX_CALL moxsMinMaxIndx_16u(const Mox16u* src, int len, Mox16u* min, int* minIndex,
                                      Mox16u* max, int* maxIndex) {
  return leastAndGreatestWithPositions(src, len, min, minIndex, max, maxIndex);
}
MoxStatus MOX_CALL moxsMinMaxIndx_32s(const Mox32s* src, int len, Mox32s* min, int* minIndex,
                                      Mox32s* max, int* maxIndex) {
  return leastAndGreatestWithPositions(src, len, min, minIndex, max, maxIndex);
}
MoxStatus MOX_CALL moxsMinMaxIndx_32u(const Mox32u* src, int len, Mox32u* min, int* minIndex,
                                      Mox32u* max, int* maxIndex) {
  return leastAndGreatestWithPositions(src, len, min, minIndex, max, maxIndex);
}
// {NaN, 1, 2} gives NaN at 0 for both extremes; {1, NaN, 2} gives 1 at 0 and 2 at 2.
MoxStatus MOX_CALL moxsMinMaxIndx_32f(const Mox32f* src, int len, Mox32f* min, int* minIndex,
                                      Mox32f* max, int* maxIndex) {
  return leastAndGreatestWithPositions(src, len, min, minIndex, max, maxIndex);
}
MoxStatus MOX_CALL moxsMinMaxIndx_64f(const Mox64f* src, int len, Mox64f* min, int* minIndex,
                                      Mox64f* max, int* maxIndex) {
  return leastAndGreatestWithPositions(src, len, min, minIndex, max, maxIndex);
}
