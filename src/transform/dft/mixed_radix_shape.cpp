/*
 * Picks the algorithm for a length and precision, and sizes the work buffer and first-pass offset
 * table of a mixed-radix plan. The path functions test their cases in a fixed order, and later
 * tests count on earlier ones having failed. The shape is written only when mixedRadixShape()
 * succeeds, so it may be read only after DftPath::MixedRadix.
 */
#include "transform/dft/mixed_radix_shape.h"

#include <algorithm>
#include <utility>

namespace mox {
namespace {

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The longest direct transform, and the lengths from which none but a power of two has a plan.
int directLimit(Precision precision) { return shape_rules::divisorLimit(precision); }
int tooLong(Precision precision) { return precision == Precision::Single ? 1 << 27 : 1 << 26; }
int bluesteinLimit(Precision precision) { return tooLong(precision) / 2; }

}  // namespace

int64_t mixedRadixWorkBytes(int length, Precision precision, const MixedRadixShape& shape) {
  const int64_t element = precision == Precision::Single ? 8 : 16;
  if (shape.outOfOrder) return shape.genericScratch == 0 ? 0 : shape.genericScratch * element + 128;
  return (int64_t{length} + shape.genericScratch) * element + 128;
}

// Works from the inner radices outwards: each multiplies the table's length until it reaches
// count, after which the outer ones only scale the offsets. Radices 3, 5, 7 with 15 blocks give 0
// to 4, then 0, 3, 6, 9, 12, 1, 4 and so on.
void fillFirstPassOffsets(const MixedRadixShape& shape, Mox32u* offsets) {
  const int count = firstPassOffsetCount(shape);
  offsets[0] = 0;
  int n = 1;
  for (int k = shape.stageCount - 2; k >= 0; --k) {
    const Mox32u radix = shape.stages[k].radix;
    if (n < count) {
      // Highest digit first, so that the entries it reads are not yet overwritten.
      for (int q = static_cast<int>(radix) - 1; q >= 0; --q)
        for (int i = n - 1; i >= 0; --i) offsets[q * n + i] = offsets[i] * radix + q;
      n *= static_cast<int>(radix);
    } else {
      for (int i = 0; i < n; ++i) offsets[i] *= radix;
    }
  }
}

DftPath complexDftPath(int n, Precision precision, MixedRadixShape& shape) {
  if (n <= 16) return DftPath::Codelet;
  if (isPowerOfTwo(n)) return DftPath::Fft;
  // Stands after the power-of-two test, so 1 << 27 in single precision still takes Fft.
  if (n >= tooLong(precision)) return DftPath::TooLong;
  if (mixedRadixShape(n, precision, false, shape)) return DftPath::MixedRadix;
  // In single precision the prime 47 ends here, while 53 goes on to Bluestein.
  if (n <= directLimit(precision)) return DftPath::Direct;
  if (n < bluesteinLimit(precision)) return DftPath::Bluestein;
  return DftPath::TooLong;
}

bool usesOutOfOrderRule(int n, Precision precision) {
  return n >= outOfOrderThreshold(precision) && !isPowerOfTwo(n) && n < tooLong(precision);
}

DftPath outOfOrderDftPath(int n, Precision precision, MixedRadixShape& shape) {
  // This fallback yields an in-order shape, with outOfOrder false.
  if (!usesOutOfOrderRule(n, precision)) return complexDftPath(n, precision, shape);
  if (mixedRadixShape(n, precision, true, shape)) return DftPath::MixedRadix;
  // Direct needs no test, as these lengths start far above directLimit().
  if (n < bluesteinLimit(precision)) return DftPath::Bluestein;
  return DftPath::TooLong;
}

DftPath realDftPath(int n, Precision precision, MixedRadixShape& shape, bool& half) {
  half = false;
  if (n <= 16) return DftPath::Codelet;
  if (isPowerOfTwo(n)) return DftPath::Fft;
  if (n >= tooLong(precision)) return DftPath::TooLong;
  if (n % 2 == 1) {
    if (mixedRadixShape(n, precision, false, shape)) return DftPath::MixedRadix;
    if (n <= directLimit(precision)) return DftPath::Direct;
    if (n < bluesteinLimit(precision)) return DftPath::Bluestein;
    return DftPath::TooLong;
  }
  half = true;
  const int h = n / 2;
  if (h <= 16) return DftPath::Codelet;
  if (mixedRadixShape(h, precision, false, shape)) return DftPath::MixedRadix;
  if (h <= directLimit(precision)) return DftPath::Direct;
  // Needs no limit test: n < tooLong() already puts h below bluesteinLimit().
  return DftPath::Bluestein;
}

}  // namespace mox
