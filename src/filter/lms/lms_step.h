// The float LMS step, which the records and the single-sample forms share, over windows of Mox32f
// samples or of Mox16s samples taken as floats.
#pragma once

#include <functional>

#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

namespace mox {

// sum of taps[i] w[i] in single precision: eight lanes in four accumulators, in a grouping that
// only tapsLen decides.
template <class Sample>
Mox32f lmsOutput(const Mox32f* taps, const Sample* w, int tapsLen) {
  using V = Vec<Mox32f, 8>;
  const auto accumulate = [](V total, V t, auto x) { return total + t * convert<Mox32f>(x); };
  return sumOfLanes(reduce<Padding::Zeros, 8>(tapsLen, V(0.0f), accumulate, std::plus(), taps, w));
}

// taps[i] += step w[i], the product rounded first.
template <class Sample>
void lmsAdapt(Mox32f* taps, const Sample* w, int tapsLen, Mox32f step) {
  map<8>(
      taps, tapsLen, [step](auto t, auto x) { return t + convert<Mox32f>(x) * step; }, taps, w);
}

template <class Out>
MOX_INLINE Out lmsOutputAs(Mox32f y) {
  if constexpr (isFloat<Out>)
    return y;
  else
    return roundTo<Out, Rounding::NearestEven>(y);
}

// len steps; the window of output n is window[n .. n + tapsLen - 1]. ref[n] is read before dst[n]
// is written, so dst may be ref.
template <class Sample, class Ref, class Out>
void lmsRun(Mox32f* taps, int tapsLen, const Sample* window, const Ref* ref, Out* dst, int len,
            Mox32f twoMu) {
  for (int n = 0; n < len; ++n) {
    const Mox32f y = lmsOutput(taps, window + n, tapsLen);
    const Mox32f step = twoMu * (static_cast<Mox32f>(ref[n]) - y);
    dst[n] = lmsOutputAs<Out>(y);
    lmsAdapt(taps, window + n, tapsLen, step);
  }
}

// Stores x at positions k and tapsLen + k of a doubled line, k = *index, advances the index and
// returns the window that starts there.
template <class Sample>
MOX_INLINE const Sample* pushDoubled(Sample x, Sample* line, int* index, int tapsLen) {
  const int k = *index;
  line[k] = line[k + tapsLen] = x;
  *index = k + 1 == tapsLen ? 0 : k + 1;
  return line + *index;
}

}  // namespace mox
