// How a length splits into mixed-radix stages, and which algorithm a plan takes for a length.
//
// A mixed-radix plan of length L is a twiddle-free first pass of length F and stages k = 0 .. last
// of radix r_k, each combining r_k sub-transforms of length L_k = L / (r_0 ... r_k) that lie S_k =
// r_0 ... r_(k-1) apart in the input. These functions decide the shape only; the plan builder
// makes the tables that it names.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "mox/types.h"

namespace mox {

enum class Precision { Single, Double };

// The stage records of a plan: twenty, the first pass's included.
constexpr int kMaxStages = 19;

// Both are zero when value-initialised (`MixedRadixShape shape{};`); a transform's copy of a plan's
// shape is left unset and fills only the stages that it has, which saves clearing the rest on
// every call.
struct StageShape {
  int radix;
  int subLen;  // L_k
  int stride;  // S_k
  int blocks;  // transforms of r_k L_k values in one call of the stage, under the planner's rows
};

struct MixedRadixShape {
  int stageCount;  // last + 1
  int firstPassLen;
  StageShape stages[kMaxStages];
  int genericScratch;  // G: complex elements of scratch for the generic members
  bool outOfOrder;
};

// The planner's rows: above this many values a stage's rows run depth first, one at a time. The
// blocks and the offset table follow them; the in-order driver keeps them only for a generic first
// pass and otherwise runs breadth first up to the second-level cache.
constexpr int depthFirstThreshold(Precision precision) {
  return precision == Precision::Single ? 2000 : 500;
}

// Radices without a butterfly of their own.
constexpr bool isGenericRadix(int radix) { return radix % 2 == 1 && radix > 13; }

namespace shape_rules {

// The longest prime factor that trial division looks for, and the longest prime first pass.
constexpr int divisorLimit(Precision precision) { return precision == Precision::Single ? 50 : 90; }

constexpr int remainderLimit(int length, Precision precision, bool outOfOrder) {
  if (outOfOrder) return divisorLimit(precision);
  if (precision == Precision::Single) return length % 4 == 0 ? 150 : 50;
  return length % 2 == 0 ? 150 : 90;
}

constexpr bool isEvenFirstPass(int radix) {
  return radix == 2 || radix == 4 || radix == 6 || radix == 8 || radix == 16;
}

}  // namespace shape_rules

// The factor list of `length` in the order found (2 or 6 first, then the 4s, then odd factors
// ascending) with the prime remainder as first pass, or false when the length has none within the
// divisor and remainder limits of the precision. Out-of-order plans keep 2 and 3 apart and limit
// the remainder as the divisors.
constexpr bool factorise(int length, Precision precision, bool outOfOrder, MixedRadixShape& shape) {
  int factors[kMaxStages + 1];
  int count = 0, rest = length;
  auto append = [&](int factor) {
    if (count == kMaxStages) return false;
    factors[count++] = factor;
    return true;
  };
  if (length % 4 == 0)
    while (rest % 4 == 0) {
      rest /= 4;
      if (!append(4)) return false;
    }
  if (rest % 2 == 0) {
    // The list holds only 4s: one more, and the first becomes the single 2.
    rest /= 2;
    if (!append(4)) return false;
    factors[0] = 2;
  }
  if (rest >= 9)
    for (int d = 3; rest >= d * d;) {
      if (rest % d == 0) {
        if (!append(d)) return false;
        rest /= d;
        // 2 x 3 becomes one radix 6 when nothing stands between them.
        if (!outOfOrder && d == 3 && count == 2 && factors[0] == 2) factors[0] = 6, count = 1;
      } else if ((d += 2) > shape_rules::divisorLimit(precision)) {
        return false;
      }
    }
  if (count == 0 || rest > shape_rules::remainderLimit(length, precision, outOfOrder)) return false;
  shape = MixedRadixShape();
  shape.stageCount = count;
  shape.firstPassLen = rest;
  shape.outOfOrder = outOfOrder;
  for (int k = 0; k < count; ++k) shape.stages[k].radix = factors[k];
  return true;
}

// Completes a factor list: in-order plans move the even factor into the first pass (merging a
// leading 2 x 4 or 4 x 4 into 8 or 16); then strides, sub-lengths, block counts and scratch.
constexpr void planStages(int length, Precision precision, MixedRadixShape& shape) {
  StageShape* stages = shape.stages;
  if (!shape.outOfOrder) {
    // The radices with the first pass as one more entry.
    int radices[kMaxStages + 1];
    int count = shape.stageCount;
    for (int k = 0; k < count; ++k) radices[k] = stages[k].radix;
    radices[count] = shape.firstPassLen;
    if (radices[1] == 4 && radices[0] != 6) {
      radices[0] *= 4;
      std::copy(radices + 2, radices + count + 1, radices + 1);
      --count;
      std::swap(radices[0], radices[count]);
    } else if (radices[1] == 4 || shape_rules::isEvenFirstPass(radices[0])) {
      std::swap(radices[0], radices[count]);
    }
    shape.stageCount = count;
    shape.firstPassLen = radices[count];
    for (int k = 0; k < kMaxStages; ++k)
      stages[k] = StageShape{k < count ? radices[k] : 0, 0, 0, 0};
  }
  const int last = shape.stageCount - 1;
  const int threshold = depthFirstThreshold(precision);
  const int blockedGroup = precision == Precision::Single ? 4 : 2;
  int stride = 1, generic = 0;
  for (int k = 0; k <= last; ++k) {
    StageShape& stage = stages[k];
    stage.stride = stride;
    stride *= stage.radix;
    stage.subLen = length / stride;
    if (k == 0 || shape.outOfOrder || stages[k - 1].radix * stages[k - 1].subLen > threshold)
      stage.blocks = 1;
    else
      stage.blocks = stages[k - 1].blocks * stages[k - 1].radix;
    if (isGenericRadix(stage.radix)) {
      generic = std::max(generic, stage.radix);
      if (!shape.outOfOrder && stage.subLen % blockedGroup == 0)
        generic = std::max(generic, blockedGroup * stage.radix);
    }
  }
  if (isGenericRadix(shape.firstPassLen)) generic = std::max(generic, shape.firstPassLen);
  shape.genericScratch = generic;
  if (shape.outOfOrder) {
    // The product of the radices after a stage, counted while the radices up to them stay within
    // the threshold; stage 1 always counts.
    int blocks = 1, product = length / shape.firstPassLen;
    for (int k = last; k >= 0; --k) {
      stages[k].blocks = blocks;
      if (product <= threshold || k == 1) blocks *= stages[k].radix;
      product /= stages[k].radix;
    }
  }
}

// factorise() and planStages(), or false. All three are constexpr: the short plans take their
// shapes from them when the library is built.
constexpr bool mixedRadixShape(int length, Precision precision, bool outOfOrder,
                               MixedRadixShape& shape) {
  if (!factorise(length, precision, outOfOrder, shape)) return false;
  planStages(length, precision, shape);
  return true;
}

// Bytes of work buffer of the plan: L + G elements and 128 bytes (G elements and 128 out of order,
// or none without generic radices).
int64_t mixedRadixWorkBytes(int length, Precision precision, const MixedRadixShape& shape);

// Entries of the first-pass offset table: the block count of the last stage.
inline int firstPassOffsetCount(const MixedRadixShape& shape) {
  return shape.stages[shape.stageCount - 1].blocks;
}

// The element offset of each first-pass block from the first pass's input.
void fillFirstPassOffsets(const MixedRadixShape& shape, Mox32u* offsets);

enum class DftPath { Codelet, Fft, MixedRadix, Direct, Bluestein, TooLong };

// The algorithm of a complex plan of length n >= 1, and its shape when mixed radix.
DftPath complexDftPath(int n, Precision precision, MixedRadixShape& shape);

// Out-of-order plans take their own factorisation from this length on (2000 single, 5000 double).
constexpr int outOfOrderThreshold(Precision precision) {
  return precision == Precision::Single ? 2000 : 5000;
}

// Whether an out-of-order plan of length n tries the out-of-order factorisation: from the
// threshold, not a power of two, and short enough for any plan.
bool usesOutOfOrderRule(int n, Precision precision);

// The algorithm of an out-of-order plan of length n >= 1: that of a complex plan, except that the
// lengths of usesOutOfOrderRule() take the out-of-order shape or else the chirp-z transform.
DftPath outOfOrderDftPath(int n, Precision precision, MixedRadixShape& shape);

// The same for a real plan. An even n that is neither short nor a power of two runs the complex
// transform of n / 2, whose path goes to `half`; the result is then that path.
DftPath realDftPath(int n, Precision precision, MixedRadixShape& shape, bool& half);

}  // namespace mox
