// The mixed-radix transforms of the short lengths whose whole plan is known when the library is
// built: every 5-smooth length from 17 to 128 but the powers of two (18, 20, 24, 25, 27, 30, ...,
// 120, 125), as the planner makes its plan: in natural order, of radices 2 to 6, 8 and 16. The
// lengths with a factor 7, 11 or 13 are left out for code size: they would take more than twice
// the code of these. Double precision adds the longer plans in quads (below, inQuads()) up to 1024
// points, a first pass of 4, 8 or 16 points and stages of odd radices (144, 180, 200, 216, 240,
// 300, 324, 360, 400, 432, 500, 540, 600, 648, 720, 900, 972 and 1000, and the real transforms of
// twice these), whose buffer is in quads, as the general driver's work array is for them.
//
// Each runs the passes of its plan with the members' own column kernels, inline (but for the
// 16-point first passes of the longer plans, each a function of its own) and with every length,
// block count and offset a constant, through one buffer: the same operations on every element as
// the general driver, without its dispatch and index arithmetic. Where the lengths allow, a plan
// also fills its registers or lays out its buffer in its own way: groups of four elements in double
// precision, a first pass of two points inside the stage after it, short columns in pieces of two.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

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

// Whether the short plan of n points in this precision keeps its quads crossed: double precision
// with a first pass of four points, whose every stage length is then a multiple of four. Each
// quad holds its elements in the lanes (0, 2, 1, 3), from the first pass, which leaves them so at
// no cost, to stage 0, whose unpacks of the parts are then pairs of elements in natural order,
// stored whole: no exchanges of halves. The stages read their factors in the same lanes, from
// tables that crossQuads() lays out so when the record is made.
constexpr bool inCrossedQuads(int n, Precision precision) {
  MixedRadixShape shape{};
  return precision == Precision::Double && hasShortPlan(n, precision) &&
         mixedRadixShape(n, precision, false, shape) && shape.firstPassLen == 4;
}

// Lanes 1 and 2 of each group of four scalars of a stage's factors exchanged, for the units of
// four columns of its layout (re of the unit's factors, then im, for each m); applied twice, the
// table is as it was.
template <class T>
void crossQuadLanes(T* table, size_t scalars) {
  for (size_t i = 0; i + 4 <= scalars; i += 4) std::swap(table[i + 1], table[i + 2]);
}

// The factor tables of an interleaved record of a plan in crossed quads, laid out for it. Only the
// short plan reads them: the record's calls all take it (holdsShortPlan(), Shape::plans()).
template <class T>
void crossQuads(DftRecord<T>& record) {
  for (int k = 0; k <= record.lastStage; ++k) {
    const DftStageRecord<T>& stage = record.stages[k];
    crossQuadLanes(stage.twiddles.get(), 2 * size_t(stage.subLen) * (stage.radix - 1));
  }
}

// The lengths up to kShortPlanLast points that have a short plan, by length.
template <class T>
constexpr auto kShortLengths = [] {
  std::array<bool, kShortPlanLast + 1> lengths{};
  for (int n = kShortPlanFirst; n <= kShortPlanLast; ++n)
    lengths[n] = hasShortPlan(n, sizeof(T) == 4 ? Precision::Single : Precision::Double);
  return lengths;
}();

// Whether a record's plan of n points is the short plan of its length up to kShortPlanLast
// points, so that its calls run the plan without comparing its stages: the planner gives every
// mixed-radix record of a length one shape in natural order, except the odd real records, which
// run their own drivers, and the out-of-order factorisations.
template <class T>
bool holdsShortPlan(const DftRecord<T>& record, int n) {
  return record.useMixedRadix && !record.realMixedRadix && !record.outOfOrder &&
         n >= kShortPlanFirst && n <= kShortPlanLast && kShortLengths<T>[n];
}

namespace short_plan {

// The plans in parts, of the lengths above kParts<T>[P] up to kParts<T>[P + 1]. Each precision,
// direction and part compiles in a unit of its own (short_mixed_radix_32f_64_fwd.cpp,
// short_mixed_radix_64f_216_fwd.cpp, ...), which keeps each under a minute and 1 GB to build
// under the sanitizers; above kShortPlanLast points most parts hold one plan.
template <class T>
constexpr auto kParts = [] {
  if constexpr (sizeof(T) == 4) {
    return std::array{kShortPlanFirst - 1, 40, 64, 96, kShortPlanLast};
  } else {
    // clang-format off
    return std::array{kShortPlanFirst - 1, 45, 50, 72, 80, 100, kShortPlanLast, 144, 180, 216,
                      240, 300, 360, 400, 432, 600, 648, 720, kQuadPlanLast};
    // clang-format on
  }
}();

// The plan of n points of part P, or false. Defined in the part's unit, one explicit instance
// each.
template <Direction D, class T, int P>
bool runPart(const DftRecord<T>& record, int n, const T* src, T* dst, T* work);

template <Direction D, class T, int... P>
bool runParts(const DftRecord<T>& record, int n, const T* src, T* dst, T* work,
              std::integer_sequence<int, P...>) {
  return (
      (n > kParts<T>[P] && n <= kParts<T>[P + 1] && runPart<D, T, P>(record, n, src, dst, work)) ||
      ...);
}

}  // namespace short_plan

// dst = the unscaled transform of the n elements at src, as scalars (dst may be src), when the
// record's plan is one of the short plans; otherwise false, with nothing written. work: the
// plan's work buffer, which holds n elements: the buffer of the plans above kShortPlanLast points
// (the stack would take up to 16 KiB).
template <Direction D, class T>
bool shortMixedRadix(const DftRecord<T>& record, int n, const T* src, T* dst, T* work) {
  constexpr int kPartCount = static_cast<int>(short_plan::kParts<T>.size()) - 1;
  return short_plan::runParts<D>(record, n, src, dst, work,
                                 std::make_integer_sequence<int, kPartCount>());
}

// The real forward transform of 2m samples at src into the Perm spectrum at dst, unscaled, when
// the record's half-length plan is a short plan whose last stage the recombination reads as it
// leaves its values (short_mixed_radix_64f_real_fwd.cpp); otherwise false, with nothing written.
bool shortRealForward(const DftRecord<Mox64f>& record, int m, const Mox64f* src, Mox64f* dst);

}  // namespace mox::dft_engine
