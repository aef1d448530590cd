// The mixed-radix transforms of the short lengths whose whole plan is known when the library is
// built: every 5-smooth length from 17 to 128 but the powers of two (18, 20, 24, 25, 27, 30, ...,
// 120, 125), as the planner makes its plan: in natural order, of radices 2 to 6, 8 and 16. The
// lengths with a factor 7, 11 or 13 are left out for code size: they would take more than twice
// the code of these. Double precision adds the longer plans of a first pass of four points, up to
// its depth-first threshold (180, 300, 324 and 500, the halves of real 360, 600, 648 and 1000):
// their buffer in quads (below) takes a third less time than the general driver's pairs.
//
// Each runs the passes of its plan with the members' own column kernels, inline and with every
// length, block count and offset a constant, through one buffer on the stack: the same operations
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
// The longest double-precision plan in quads that runs as a short plan: no longer, its stages'
// block counts restart (which the short plans do not follow).
constexpr int kQuadPlanLast = depthFirstThreshold(Precision::Double);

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
// ones, or false. Each precision, direction and range compiles in a unit of its own
// (short_mixed_radix_64f_fwd.cpp, short_mixed_radix_64f_longer_fwd.cpp, ...), which keeps each
// quick to build under the sanitizers.
template <Direction D, class T>
bool runShort(const DftRecord<T>& record, int n, const T* src, T* dst);
template <Direction D, class T>
bool runLonger(const DftRecord<T>& record, int n, const T* src, T* dst);

extern template bool runShort<Direction::Fwd, Mox32f>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                      Mox32f*);
extern template bool runShort<Direction::Inv, Mox32f>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                      Mox32f*);
extern template bool runShort<Direction::Fwd, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                      Mox64f*);
extern template bool runShort<Direction::Inv, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                      Mox64f*);
extern template bool runLonger<Direction::Fwd, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                       Mox64f*);
extern template bool runLonger<Direction::Inv, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                       Mox64f*);

}  // namespace short_plan

// dst = the unscaled transform of the n elements at src, as scalars (dst may be src), when the
// record's plan is one of the short plans; otherwise false, with nothing written.
template <Direction D, class T>
bool shortMixedRadix(const DftRecord<T>& record, int n, const T* src, T* dst) {
  if (n >= kShortPlanFirst && n <= kShortPlanLast)
    return short_plan::runShort<D>(record, n, src, dst);
  if constexpr (sizeof(T) == 8)
    if (n > kShortPlanLast && n <= kQuadPlanLast)
      return short_plan::runLonger<D>(record, n, src, dst);
  return false;
}

}  // namespace mox::dft_engine
