// The doubled delay line of single-sample filtering: 2 * tapsLen samples and an index in
// [0, tapsLen). A new sample goes to line[index] and line[index + tapsLen], the index advances and
// wraps to 0, and the tapsLen newest samples then lie oldest first from line[index]. Records and
// the stateless forms step it alike.
#pragma once

#include "filter/fir/direct_kernel.h"
#include "filter/fir/single_rate_run.h"

namespace mox {

// Stores x and returns the window of the step.
template <class Sample>
MOX_INLINE const Sample* stepDoubledLine(Sample* line, int& index, int tapsLen, Sample x) {
  line[index] = x;
  line[index + tapsLen] = x;
  index = index + 1 < tapsLen ? index + 1 : 0;
  return line + index;
}

// Writes the tapsLen samples `newest` (oldest first, anywhere in the line or outside it) as a ring
// whose oldest element sits at `index`, in both halves.
template <class Sample>
void refillLine(Sample* line, int tapsLen, int index, const Sample* newest) {
  Sample* upper = line + tapsLen;
  if (newest != upper) moveSamples(upper, newest, tapsLen);
  const int wrap = tapsLen - index;
  ownsCopy_8u(upper, line + index, wrap * sizeof(Sample));
  ownsCopy_8u(upper + wrap, line, index * sizeof(Sample));
  ownsCopy_8u(line, upper, tapsLen * sizeof(Sample));
}

// One output from its window, in the precision of Form, with vectors of partial sums. The grouping
// depends on tapsLen alone: kStep-wide blocks go round four partial sums, which are joined as
// (s0 + s1) + (s2 + s3); their lanes are added in order, and the last products one by one.
template <class Form, class Tap, class Sample>
[[gnu::flatten]] auto dotWindow(TapsView<Tap> rev, const Sample* window, int tapsLen) {
  // Narrow samples come at least 16 bytes at a time.
  constexpr int kStep = std::max<int>(Form::kStep, 16 / sizeof(Sample)), kWays = 4;
  using V = VecOf<typename Form::Sum, kStep>;
  using SumPart = LaneOf<V>;
  const auto tapsAt = [&](int k) {
    if (rev.step > 0) return loadElements<kStep>(rev.first + k);
    return reverse<partCount<Tap>>(loadElements<kStep>(rev.first - k - (kStep - 1)));
  };
  const auto product = [&](int k) {
    const auto x = convert<PartOf<Tap>>(loadElements<kStep>(window + k));
    const auto t = tapsAt(k);
    if constexpr (Form::kComplexTaps)
      return convert<SumPart>(multiplyInterleaved(t, x));
    else if constexpr (isComplex<Sample>)
      return convert<SumPart>(interleave(t, t) * x);
    else
      return convert<SumPart>(t * x);
  };
  V sums[kWays];
  unroll<kWays>([&](int w) { sums[w] = V(SumPart(0)); });
  int k = 0;
  for (; tapsLen - k >= kWays * kStep; k += kWays * kStep)
    unroll<kWays>([&](int w) { sums[w] += product(k + w * kStep); });
  for (; tapsLen - k >= kStep; k += kStep) sums[0] += product(k);
  const V joined = (sums[0] + sums[1]) + (sums[2] + sums[3]);
  SumPart lanes[V::kLanes];
  joined.store(lanes);
  Number<typename Form::Sum> sum{};
  for (int lane = 0; lane < V::kLanes; lane += partCount<Sample>) {
    if constexpr (isComplex<Sample>)
      sum += Complex<SumPart>{lanes[lane], lanes[lane + 1]};
    else
      sum += lanes[lane];
  }
  for (; k < tapsLen; ++k) sum += Form::product(rev[k], window[k]);
  return Form::output(sum);
}

}  // namespace mox
