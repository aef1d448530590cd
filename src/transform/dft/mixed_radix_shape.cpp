#include "transform/dft/mixed_radix_shape.h"

#include <algorithm>
#include <utility>

namespace mox {
namespace {

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The longest prime factor that trial division looks for, and the longest prime first pass.
int divisorLimit(Precision precision) { return precision == Precision::Single ? 50 : 90; }

int remainderLimit(int length, Precision precision, bool outOfOrder) {
  if (outOfOrder) return divisorLimit(precision);
  if (precision == Precision::Single) return length % 4 == 0 ? 150 : 50;
  return length % 2 == 0 ? 150 : 90;
}

// The longest direct transform, and the lengths from which none but a power of two has a plan.
int directLimit(Precision precision) { return divisorLimit(precision); }
int tooLong(Precision precision) { return precision == Precision::Single ? 1 << 27 : 1 << 26; }
int bluesteinLimit(Precision precision) { return tooLong(precision) / 2; }

bool isEvenFirstPass(int radix) {
  return radix == 2 || radix == 4 || radix == 6 || radix == 8 || radix == 16;
}

}  // namespace

bool factorise(int length, Precision precision, bool outOfOrder, MixedRadixShape& shape) {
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
      } else if ((d += 2) > divisorLimit(precision)) {
        return false;
      }
    }
  if (count == 0 || rest > remainderLimit(length, precision, outOfOrder)) return false;
  shape = MixedRadixShape();
  shape.stageCount = count;
  shape.firstPassLen = rest;
  shape.outOfOrder = outOfOrder;
  for (int k = 0; k < count; ++k) shape.stages[k].radix = factors[k];
  return true;
}

void planStages(int length, Precision precision, MixedRadixShape& shape) {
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
    } else if (radices[1] == 4 || isEvenFirstPass(radices[0])) {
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

bool mixedRadixShape(int length, Precision precision, bool outOfOrder, MixedRadixShape& shape) {
  if (!factorise(length, precision, outOfOrder, shape)) return false;
  planStages(length, precision, shape);
  return true;
}

int64_t mixedRadixWorkBytes(int length, Precision precision, const MixedRadixShape& shape) {
  const int64_t element = precision == Precision::Single ? 8 : 16;
  if (shape.outOfOrder) return shape.genericScratch == 0 ? 0 : shape.genericScratch * element + 128;
  return (int64_t{length} + shape.genericScratch) * element + 128;
}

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
  if (n >= tooLong(precision)) return DftPath::TooLong;
  if (mixedRadixShape(n, precision, false, shape)) return DftPath::MixedRadix;
  if (n <= directLimit(precision)) return DftPath::Direct;
  if (n < bluesteinLimit(precision)) return DftPath::Bluestein;
  return DftPath::TooLong;
}

bool usesOutOfOrderRule(int n, Precision precision) {
  return n >= outOfOrderThreshold(precision) && !isPowerOfTwo(n) && n < tooLong(precision);
}

DftPath outOfOrderDftPath(int n, Precision precision, MixedRadixShape& shape) {
  if (!usesOutOfOrderRule(n, precision)) return complexDftPath(n, precision, shape);
  if (mixedRadixShape(n, precision, true, shape)) return DftPath::MixedRadix;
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
  return DftPath::Bluestein;
}

}  // namespace mox
