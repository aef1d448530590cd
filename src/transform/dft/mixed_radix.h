// The mixed-radix transform of interleaved complex data: a first pass, then the twiddle stages
// from the last to stage 0, which writes the caller's output in natural order.
//
// Stages longer than the depth-first threshold run their rows one at a time, so that the passes
// under them work on data that stays in cache.
#pragma once

#include "transform/dft/mixed_radix_shape.h"
#include "transform/dft/roots.h"

namespace mox {

template <class T>
using FirstPassFunction = void (*)(const T*, int, T*, int, int, const Mox32u*);
template <class T>
using StageFunction = void (*)(const T*, T*, int, int, const T*);

// The passes of the radices that have a butterfly, or null.
template <class T, Direction D>
struct RadixPasses {
  template <int R>
  static constexpr FirstPassFunction<T> kFirst = &firstPass<R, D, T>;
  template <int R>
  static constexpr StageFunction<T> kStage = &twiddleStage<R, D, T>;

  static FirstPassFunction<T> first(int radix) {
    switch (radix) {
      case 2: return kFirst<2>;
      case 3: return kFirst<3>;
      case 4: return kFirst<4>;
      case 5: return kFirst<5>;
      case 6: return kFirst<6>;
      case 7: return kFirst<7>;
      case 8: return kFirst<8>;
      case 11: return kFirst<11>;
      case 13: return kFirst<13>;
      case 16: return kFirst<16>;
      default: return nullptr;
    }
  }
  static StageFunction<T> stage(int radix) {
    switch (radix) {
      case 2: return kStage<2>;
      case 3: return kStage<3>;
      case 4: return kStage<4>;
      case 5: return kStage<5>;
      case 6: return kStage<6>;
      case 7: return kStage<7>;
      case 8: return kStage<8>;
      case 11: return kStage<11>;
      case 13: return kStage<13>;
      case 16: return kStage<16>;
      default: return nullptr;
    }
  }
};

// A planned shape with its tables: one twiddle table per stage and the first-pass offsets.
template <class T>
struct MixedRadixTables {
  const MixedRadixShape* shape;
  const T* const* twiddles;  // [stage]
  const Mox32u* offsets;
};

namespace mixed_radix {

template <class T, Direction D>
struct Driver {
  const MixedRadixShape& shape;
  const MixedRadixTables<T>& tables;
  int threshold;

  void stage(int k, const T* in, T* out, int blocks) const {
    const StageShape& s = shape.stages[k];
    RadixPasses<T, D>::stage(s.radix)(in, out, s.subLen, blocks, tables.twiddles[k]);
  }

  // Leaves at `out` the r_k sub-transforms that stage k combines, for the block of stage k that
  // starts at `in` (its points S_k apart).
  void prepare(int k, const T* in, T* out) const {
    const int last = shape.stageCount - 1;
    const StageShape& s = shape.stages[k];
    if (k < last && s.radix * s.subLen > threshold) {
      const size_t rowLength = 2 * size_t(s.subLen);
      for (int m = 0; m < s.radix; ++m) {
        T* row = out + m * rowLength;
        prepare(k + 1, in + 2 * size_t(m) * s.stride, row);
        stage(k + 1, row, row, 1);
      }
      return;
    }
    const StageShape& deepest = shape.stages[last];
    RadixPasses<T, D>::first(shape.firstPassLen)(in, deepest.stride, out, deepest.radix,
                                                 deepest.blocks, tables.offsets);
    for (int j = last; j > k; --j) stage(j, out, out, shape.stages[j].blocks);
  }
};

}  // namespace mixed_radix

// Whether the driver has a butterfly for every pass of the shape.
inline bool hasButterflies(const MixedRadixShape& shape) {
  if (RadixPasses<Mox32f, Direction::Fwd>::first(shape.firstPassLen) == nullptr) return false;
  for (int k = 0; k < shape.stageCount; ++k)
    if (RadixPasses<Mox32f, Direction::Fwd>::stage(shape.stages[k].radix) == nullptr) return false;
  return true;
}

// dst = the unscaled DFT of the n elements at src, as scalars; dst may be src. work holds n
// elements and is used when it is.
template <class T, Direction D>
void mixedRadixTransform(int n, const MixedRadixTables<T>& tables, const T* src, T* dst, T* work) {
  const MixedRadixShape& shape = *tables.shape;
  const Precision precision = sizeof(T) == 4 ? Precision::Single : Precision::Double;
  const mixed_radix::Driver<T, D> driver{shape, tables, depthFirstThreshold(precision)};
  T* intermediate = src == dst ? work : dst;
  driver.prepare(0, src, intermediate);
  driver.stage(0, intermediate, dst, n % kGroup<T> == 0 ? 0 : 1);
}

// The tables of a shape from its length's root table: for each stage t(m, j) = roots[m S_k j],
// into twiddles[k], each 2 r_k L_k scalars; and the offsets, firstPassOffsetCount() entries.
template <class T>
void fillMixedRadixTables(const MixedRadixShape& shape, const Complex<T>* roots, int rootStep,
                          T* const* twiddles, Mox32u* offsets) {
  for (int k = 0; k < shape.stageCount; ++k) {
    const StageShape& s = shape.stages[k];
    fillStageTwiddles(s.radix, s.subLen, s.stride * rootStep, roots, twiddles[k]);
  }
  fillFirstPassOffsets(shape, offsets);
}

}  // namespace mox
