// How a length splits into mixed-radix stages, and which algorithm a plan takes for a length.
//
// A mixed-radix plan of length L is a twiddle-free first pass of length F and stages k = 0 .. last
// of radix r_k, each combining r_k sub-transforms of length L_k = L / (r_0 ... r_k) that lie S_k =
// r_0 ... r_(k-1) apart in the input. These functions decide the shape only; the plan builder
// makes the tables that it names.
#pragma once

#include <cstddef>
#include <cstdint>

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
  int blocks;  // transforms of r_k L_k values in one call of the stage
};

struct MixedRadixShape {
  int stageCount;  // last + 1
  int firstPassLen;
  StageShape stages[kMaxStages];
  int genericScratch;  // G: complex elements of scratch for the generic members
  bool outOfOrder;
};

// Above this many values a stage's rows run depth first, one at a time.
constexpr int depthFirstThreshold(Precision precision) {
  return precision == Precision::Single ? 2000 : 500;
}

// Radices without a butterfly of their own.
constexpr bool isGenericRadix(int radix) { return radix % 2 == 1 && radix > 13; }

// The factor list of `length` in the order found (2 or 6 first, then the 4s, then odd factors
// ascending) with the prime remainder as first pass, or false when the length has none within the
// divisor and remainder limits of the precision. Out-of-order plans keep 2 and 3 apart and limit
// the remainder as the divisors.
bool factorise(int length, Precision precision, bool outOfOrder, MixedRadixShape& shape);

// Completes a factor list: in-order plans move the even factor into the first pass (merging a
// leading 2 x 4 or 4 x 4 into 8 or 16); then strides, sub-lengths, block counts and scratch.
void planStages(int length, Precision precision, MixedRadixShape& shape);

// factorise() and planStages(), or false.
bool mixedRadixShape(int length, Precision precision, bool outOfOrder, MixedRadixShape& shape);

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
