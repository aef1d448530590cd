// The mixed-radix transform of interleaved or split complex data: a first pass, then the twiddle
// stages from the last to stage 0, which writes the caller's output in natural order.
//
// A specialised first pass runs over the whole input in the order of its points; a generic one
// block by block through the offset table. Split data is read by the first pass and written by
// the last stage; all between is interleaved or blocked in the work buffer. Stages whose values
// do not fit in the second-level cache run their rows one at a time, so that the passes under them
// work on data that stays there; all others run breadth first, each over the whole transform,
// which spares the calls and loop starts of row after row. (Plans with a generic first pass keep
// the planner's shorter rows, which their offset table lists.)
#pragma once

#include <array>

#include "frame/core.h"
#include "transform/dft/generic_radix.h"
#include "transform/dft/mixed_radix_shape.h"
#include "transform/dft/roots.h"

namespace mox {

template <class T>
using StageFunction = void (*)(const T*, T*, int, int, const T*);
template <class T>
using InOrderFunction = void (*)(const T*, T*, int, const int*, const int*);
template <class T>
using SplitInOrderFunction = void (*)(const T*, const T*, T*, int, const int*, const int*);
template <class T>
using SplitLastStageFunction = void (*)(const T*, T*, T*, int, const T*);

// The radices that have a butterfly of their own.
using ButterflyRadices = std::integer_sequence<int, 2, 3, 4, 5, 6, 7, 8, 11, 13, 16>;

// The passes of the radices that have a butterfly, or null: tables indexed by the radix, so that
// a call finds its pass with one load.
template <class T, Direction D>
struct RadixPasses {
  static constexpr int kEntries = 17;

  // pass(std::integral_constant<int, R>()) for each radix R with a butterfly.
  template <class F, class Pass>
  static constexpr std::array<F, kEntries> table(Pass pass) {
    std::array<F, kEntries> passes{};
    [&]<int... R>(std::integer_sequence<int, R...>) {
      ((passes[R] = pass(std::integral_constant<int, R>())), ...);
    }
    (ButterflyRadices());
    return passes;
  }
  static constexpr auto kInOrder =
      table<InOrderFunction<T>>([](auto r) { return &firstPassInOrder<r, D, T>; });
  static constexpr auto kStages =
      table<StageFunction<T>>([](auto r) { return &twiddleStage<r, D, T>; });
  static constexpr auto kSplitInOrder =
      table<SplitInOrderFunction<T>>([](auto r) { return &splitFirstPassInOrder<r, D, T>; });
  static constexpr auto kSplitLast =
      table<SplitLastStageFunction<T>>([](auto r) { return &splitLastStage<r, D, T>; });

  static InOrderFunction<T> inOrder(int radix) {
    return radix < kEntries ? kInOrder[radix] : nullptr;
  }
  static StageFunction<T> stage(int radix) { return radix < kEntries ? kStages[radix] : nullptr; }
  static SplitInOrderFunction<T> splitInOrder(int radix) {
    return radix < kEntries ? kSplitInOrder[radix] : nullptr;
  }
  static SplitLastStageFunction<T> splitLast(int radix) {
    return radix < kEntries ? kSplitLast[radix] : nullptr;
  }
};

// A planned shape with its tables: one twiddle table per stage, the point tables of the generic
// radices (null for the others) and the first-pass offsets.
template <class T>
struct MixedRadixTables {
  const MixedRadixShape* shape;
  const T* const* twiddles;                // [stage]
  const Complex<T>* const* genericTables;  // [stage], then the first pass's
  const Mox32u* offsets;
};

namespace mixed_radix {

// Above this many bytes of values a stage's rows run depth first: the first-level cache for data
// in blocked order, the second-level cache for data in natural order. A blocked stage runs block
// by block, so rows that stay in the first-level cache cost it nothing and spare it the refills
// (64fc 4800 points 3 % faster); a natural-order stage fills its registers across blocks, which
// shorter rows leave partly empty (real 32f 44100 points 6-10 % slower at the smaller size).
constexpr int64_t kBlockedDepthFirstBytes = int64_t{1} << 15;
constexpr int64_t kDepthFirstBytes = int64_t{1} << 20;

// The depth-first threshold of the driver in values: `requested` (tests lower it) or, when that
// is 0, the cache of the data's order. A generic first pass runs block by block through the offset
// table, whose entries are the planner's blocks: it keeps the planner's threshold.
template <class T>
int depthFirstValues(const MixedRadixShape& shape, int requested) {
  if (isGenericRadix(shape.firstPassLen))
    return depthFirstThreshold(sizeof(T) == 4 ? Precision::Single : Precision::Double);
  if (requested > 0) return requested;
  const int n = shape.stages[0].radix * shape.stages[0].subLen;
  const int64_t bytes = groupOf<T>(n) != 0 ? kBlockedDepthFirstBytes : kDepthFirstBytes;
  return static_cast<int>(bytes / (2 * sizeof(T)));
}

template <class T, Direction D>
struct Driver {
  const MixedRadixShape& shape;
  const MixedRadixTables<T>& tables;
  int threshold;
  void* scratch;
  // The blocks of each stage's call under the threshold: those of the stage before times its
  // radix, or 1 below a stage that runs its rows one at a time (the planner's rule, which gives
  // the plan's own counts at the planner's threshold).
  int blocks[kMaxStages];

  Driver(const MixedRadixShape& planned, const MixedRadixTables<T>& planTables, int values,
         void* genericScratch)
      : shape(planned), tables(planTables), threshold(values), scratch(genericScratch) {
    blocks[0] = 1;
    for (int k = 1; k < shape.stageCount; ++k) {
      const StageShape& before = shape.stages[k - 1];
      blocks[k] = before.radix * before.subLen > threshold ? 1 : blocks[k - 1] * before.radix;
    }
  }

  void stage(int k, const T* in, T* out, int count) const {
    const StageShape& s = shape.stages[k];
    if (isGenericRadix(s.radix))
      genericStages(k, in, out, count);
    else
      RadixPasses<T, D>::stage(s.radix)(in, out, s.subLen, count, tables.twiddles[k]);
  }

  // Out of line, so that the calls of the specialised passes save no registers for it.
  [[gnu::noinline]] void genericStages(int k, const T* in, T* out, int count) const {
    const StageShape& s = shape.stages[k];
    const size_t span = 2 * size_t(s.radix) * s.subLen;
    for (int b = 0; b < std::max(count, 1); ++b)
      genericStage<D>(in + b * span, out + b * span, s.radix, s.subLen, tables.genericTables[k],
                      tables.twiddles[k], scratch);
  }

  // Leaves at `out` the r_k sub-transforms that stage k combines, for the block of stage k that
  // starts at `in` (a first-pass source, its points S_k apart). A specialised first pass has run
  // over the whole input before; a generic one runs here.
  template <class Source>
  void prepare(int k, const Source& in, T* out) const {
    const int last = shape.stageCount - 1;
    const StageShape& s = shape.stages[k];
    if (k < last && s.radix * s.subLen > threshold) {
      const size_t rowLength = 2 * size_t(s.subLen);
      for (int m = 0; m < s.radix; ++m) {
        T* row = out + m * rowLength;
        prepare(k + 1, in.from(size_t(m) * s.stride), row);
        stage(k + 1, row, row, 1);
      }
      return;
    }
    const StageShape& deepest = shape.stages[last];
    const int length = shape.firstPassLen;
    if (isGenericRadix(length)) {
      // A shape has 1 to kMaxStages stages, so blocks[last] is set.
      // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
      for (int b = 0; b < blocks[last]; ++b)
        genericFirstPass<D>(in.from(tables.offsets[b]), deepest.stride,
                            out + 2 * size_t(b) * deepest.radix * length, length, deepest.radix,
                            tables.genericTables[last + 1], static_cast<Complex<T>*>(scratch));
    }
    for (int j = last; j > k; --j) stage(j, out, out, blocks[j]);
  }
};

// The radices r_k and sub-lengths L_k of the stages, as the in-order first pass takes them.
struct StageDigits {
  int radices[kMaxStages], lengths[kMaxStages];

  explicit StageDigits(const MixedRadixShape& shape) {
    for (int k = 0; k < shape.stageCount; ++k)
      radices[k] = shape.stages[k].radix, lengths[k] = shape.stages[k].subLen;
  }
};

}  // namespace mixed_radix

// dst = the unscaled DFT of the n elements at src, as scalars; dst may be src. work has the
// plan's work size: n elements for an in-place call, then, from the next multiple of 64 bytes,
// the scratch of the generic radices. depthFirst: 0, or a lower threshold for tests.
template <class T, Direction D>
void mixedRadixTransform(int n, const MixedRadixTables<T>& tables, const T* src, T* dst, T* work,
                         int depthFirst = 0) {
  const MixedRadixShape& shape = *tables.shape;
  void* scratch = moxAlignPtr(work + 2 * size_t(n), 64);
  T* intermediate = src == dst ? work : dst;
  // A specialised first pass runs over the whole input at once, reading it in order.
  if (!isGenericRadix(shape.firstPassLen)) {
    const mixed_radix::StageDigits digits(shape);
    RadixPasses<T, D>::inOrder(shape.firstPassLen)(src, intermediate, shape.stageCount,
                                                   digits.radices, digits.lengths);
  }
  const mixed_radix::Driver<T, D> driver(
      shape, tables, mixed_radix::depthFirstValues<T>(shape, depthFirst), scratch);
  driver.prepare(0, butterfly::InterleavedSource<T>{src}, intermediate);
  const bool blocked = groupOf<T>(n) != 0;
  driver.stage(0, intermediate, dst, blocked ? 0 : 1);
  if (blocked && isGenericRadix(shape.stages[0].radix)) interleaveBlocks(dst, n);
}

// The same from the split arrays srcRe, srcIm to dstRe, dstIm, which may alias in any way: work
// holds all n intermediate elements, then, from the next multiple of 64 bytes, the scratch of the
// generic radices. Stage 0 is the last stage, which writes the split output.
template <class T, Direction D>
void splitMixedRadixTransform(int n, const MixedRadixTables<T>& tables, const T* srcRe,
                              const T* srcIm, T* dstRe, T* dstIm, T* work, int depthFirst = 0) {
  const MixedRadixShape& shape = *tables.shape;
  void* scratch = moxAlignPtr(work + 2 * size_t(n), 64);
  if (!isGenericRadix(shape.firstPassLen)) {
    const mixed_radix::StageDigits digits(shape);
    RadixPasses<T, D>::splitInOrder(shape.firstPassLen)(srcRe, srcIm, work, shape.stageCount,
                                                        digits.radices, digits.lengths);
  }
  const mixed_radix::Driver<T, D> driver(
      shape, tables, mixed_radix::depthFirstValues<T>(shape, depthFirst), scratch);
  driver.prepare(0, butterfly::SplitSource<T>{srcRe, srcIm}, work);
  const StageShape& last = shape.stages[0];
  if (isGenericRadix(last.radix))
    genericStageTo<D>(work, butterfly::SplitSink<T>{dstRe, dstIm}, last.radix, last.subLen,
                      tables.genericTables[0], tables.twiddles[0], scratch);
  else
    RadixPasses<T, D>::splitLast(last.radix)(work, dstRe, dstIm, last.subLen, tables.twiddles[0]);
}

// The tables of a shape from its length's root table: for each stage t(m, j) = roots[m S_k j],
// into twiddles[k], each 2 r_k L_k scalars; and the offsets, firstPassOffsetCount() entries.
// genericTables[k] receives the 2 r_k-element point table of each generic radix, and
// genericTables[last + 1] that of a generic first pass.
template <class T>
void fillMixedRadixTables(const MixedRadixShape& shape, const Complex<T>* roots, int rootCount,
                          int rootStep, T* const* twiddles, Complex<T>* const* genericTables,
                          Mox32u* offsets) {
  for (int k = 0; k < shape.stageCount; ++k) {
    const StageShape& s = shape.stages[k];
    fillStageTwiddles(s.radix, s.subLen, s.stride * rootStep, roots, twiddles[k]);
    if (isGenericRadix(s.radix)) fillPointTable(s.radix, roots, rootCount, genericTables[k]);
  }
  if (isGenericRadix(shape.firstPassLen))
    fillPointTable(shape.firstPassLen, roots, rootCount, genericTables[shape.stageCount]);
  fillFirstPassOffsets(shape, offsets);
}

}  // namespace mox
