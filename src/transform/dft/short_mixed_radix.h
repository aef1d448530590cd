// The mixed-radix transforms of the short lengths whose whole plan is known when the library is
// built: every 5-smooth length from 17 to 128 but the powers of two (18, 20, 24, 25, 27, 30, ...,
// 120, 125), as the planner makes its plan: in natural order, of radices 2 to 6, 8 and 16. The
// lengths with a factor 7, 11 or 13 are left out for code size: they would take more than twice
// the code of these. Double precision adds the longer plans in quads (below, inQuads()) up to 1024
// points, a first pass of 4, 8 or 16 points and stages of odd radices (144, 180, 200, 216, 240,
// 300, 324, 360, 400, 432, 500, 540, 600, 648, 720, 900, 972 and 1000, and the real transforms of
// twice these): their buffer in quads takes a fifth to a third less time than the general
// driver's pairs.
//
// Each runs the passes of its plan with the members' own column kernels, inline and with every
// length, block count and offset a constant, through one buffer: the same operations
// on every element as the general driver, without its dispatch and index arithmetic. Where the
// lengths allow, a plan also fills its registers or lays out its buffer in its own way: groups of
// four elements in double precision, a first pass of two points inside the stage after it, short
// columns in pieces of two.
#pragma once

#include <initializer_list>

#include "transform/codelets/direction.h"
#include "transform/dft/dft_record.h"
#include "transform/dft/mixed_radix_shape.h"

namespace mox::dft_engine {

constexpr int kShortPlanFirst = 17, kShortPlanLast = 128;
// The longest double-precision plan in quads that runs as a short plan.
constexpr int kQuadPlanLast = 1024;

// Whether a double-precision plan keeps its buffer in quads of elements (four re, then four im):
// a first pass of 4, 8 or 16 points and stages of odd radices.
constexpr bool inQuads(const MixedRadixShape& shape) {
  if (shape.firstPassLen % 4 != 0) return false;
  for (int k = 0; k < shape.stageCount; ++k)
    if (shape.stages[k].radix % 2 == 0) return false;
  return true;
}

// Whether the plan of n points in this precision runs as a short plan.
constexpr bool hasShortPlan(int n, Precision precision) {
  int rest = n;
  for (const int p : {2, 3, 5})
    while (rest % p == 0) rest /= p;
  MixedRadixShape shape{};
  if (n < kShortPlanFirst || (n & (n - 1)) == 0 || rest != 1 ||
      !mixedRadixShape(n, precision, false, shape) || shape.outOfOrder)
    return false;
  return n <= kShortPlanLast ||
         (precision == Precision::Double && n <= kQuadPlanLast && inQuads(shape));
}

namespace short_plan {

// The plans of kShortPlanFirst to kShortPlanLast points, and in double precision of the longer
// ones in parts of lengths above kLongerParts[P] up to kLongerParts[P + 1], or false. Each
// precision, direction and part compiles in a unit of its own (short_mixed_radix_64f_fwd.cpp,
// short_mixed_radix_64f_longer_fwd.cpp, ...), which keeps each quick to build under the
// sanitizers.
constexpr int kLongerParts[] = {kShortPlanLast, 500, kQuadPlanLast};

template <Direction D, class T>
bool runShort(const DftRecord<T>& record, int n, const T* src, T* dst, T* work);
template <Direction D, class T, int P>
bool runLonger(const DftRecord<T>& record, int n, const T* src, T* dst, T* work);

extern template bool runShort<Direction::Fwd, Mox32f>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                      Mox32f*, Mox32f*);
extern template bool runShort<Direction::Inv, Mox32f>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                      Mox32f*, Mox32f*);
extern template bool runShort<Direction::Fwd, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                      Mox64f*, Mox64f*);
extern template bool runShort<Direction::Inv, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                      Mox64f*, Mox64f*);
extern template bool runLonger<Direction::Fwd, Mox64f, 0>(const DftRecord<Mox64f>&, int,
                                                          const Mox64f*, Mox64f*, Mox64f*);
extern template bool runLonger<Direction::Inv, Mox64f, 0>(const DftRecord<Mox64f>&, int,
                                                          const Mox64f*, Mox64f*, Mox64f*);
extern template bool runLonger<Direction::Fwd, Mox64f, 1>(const DftRecord<Mox64f>&, int,
                                                          const Mox64f*, Mox64f*, Mox64f*);
extern template bool runLonger<Direction::Inv, Mox64f, 1>(const DftRecord<Mox64f>&, int,
                                                          const Mox64f*, Mox64f*, Mox64f*);

}  // namespace short_plan

// dst = the unscaled transform of the n elements at src, as scalars (dst may be src), when the
// record's plan is one of the short plans; otherwise false, with nothing written. work: the
// plan's work buffer, which holds n elements: the buffer of the plans above kShortPlanLast points
// (the stack would take up to 16 KiB).
template <Direction D, class T>
bool shortMixedRadix(const DftRecord<T>& record, int n, const T* src, T* dst, T* work) {
  if (n >= kShortPlanFirst && n <= kShortPlanLast)
    return short_plan::runShort<D>(record, n, src, dst, work);
  if constexpr (sizeof(T) == 8) {
    using short_plan::kLongerParts;
    if (n > kLongerParts[0] && n <= kLongerParts[1])
      return short_plan::runLonger<D, T, 0>(record, n, src, dst, work);
    if (n > kLongerParts[1] && n <= kLongerParts[2])
      return short_plan::runLonger<D, T, 1>(record, n, src, dst, work);
  }
  return false;
}

}  // namespace mox::dft_engine
