// Filters of 16-bit taps on 16-bit samples that read the reversed taps as one plain row: a block
// run over a delay line with room behind its history, and a single step over a doubled line.
// Nothing in the library calls them, since its records keep 16-bit taps in shifted rows; they keep
// the shape for a caller that holds a plain row.
//
// Each sum wraps modulo 2^32 and becomes sum * 2^(tapsFactor - scaleFactor) by the one rule of
// integer_dot.h: ties to even, saturated, and no step wraps.
#pragma once

#include <algorithm>

#include "filter/fir/integer_dot.h"
#include "vector/basics/bytes.h"

namespace mox {

// What the kernels read and advance.
struct PlainRowFilter {
  // Block run: the history at index + 1 .. index + L - 1, then room for L rounded up to a
  // multiple of 4 new samples. Single steps: the doubled line of 2L samples.
  Mox16s* line;
  int tapsLen;
  int tapsFactor;
  const Mox16s* row;  // taps[L - 1] first
  int index;
};

// numIters outputs of numIters samples; afterwards positions 1 .. L - 1 of the line hold the
// history and the index is 0. Outputs whose windows start in the history come from the line,
// the others straight from src, eight at a time.
inline void plainRowBlock(PlainRowFilter& filter, const Mox16s* src, Mox16s* dst, int numIters,
                          int scaleFactor) {
  const int L = filter.tapsLen, first = filter.index;
  const int fromLine = std::min(numIters, (L + 3) & ~3);
  Mox16s* history = filter.line + first;
  ownsCopy_8u(src, history + L, size_t(fromLine) * sizeof(Mox16s));
  const Row16<> row{filter.row};
  withTapsShift(int64_t{filter.tapsFactor} - scaleFactor, [&](auto scale) {
    // Output m reads the L samples that end with src[m].
    const auto window = [&](int m) { return m < fromLine ? history + m + 1 : src + m - L + 1; };
    int m = 0;
    for (; m < fromLine; ++m) dst[m] = scaledSum(scale, dotWrapped(row, window(m), L));
    for (; numIters - m >= 8; m += 8) {
      const auto sums = dotEight([&](int) -> const Row16<>& { return row; },
                                 [&](int j) { return window(m + j); }, L);
      const auto outputs = scale(sums);
      for (int j = 0; j < 8; ++j) dst[m + j] = outputs[j];
    }
    for (; m < numIters; ++m) dst[m] = scaledSum(scale, dotWrapped(row, window(m), L));
  });
  if (numIters < L)
    ownsMove_8u(history + numIters, filter.line, size_t(L) * sizeof(Mox16s));
  else
    ownsCopy_8u(src + numIters - L, filter.line, size_t(L) * sizeof(Mox16s));
  filter.index = 0;
}

// One sample into the doubled line, and the output of the L samples that end with it.
inline Mox16s plainRowOne(PlainRowFilter& filter, Mox16s sample, int scaleFactor) {
  const int L = filter.tapsLen;
  filter.line[filter.index] = filter.line[filter.index + L] = sample;
  if (++filter.index == L) filter.index = 0;
  const Row16<> row{filter.row};
  return withTapsShift(int64_t{filter.tapsFactor} - scaleFactor, [&](auto scale) {
    return scaledSum(scale, dotWrapped(row, filter.line + filter.index, L));
  });
}

}  // namespace mox
