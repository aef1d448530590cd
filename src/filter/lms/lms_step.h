// The float LMS step, which the records and the single-sample forms share, over windows of Mox32f
// samples or of Mox16s samples taken as floats.
#pragma once

#include <functional>

#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

namespace mox {

// Whole vectors of eight, then single elements: a tail through memory would cost more than the
// short windows that it serves.
MOX_INLINE int wholeVectors(int tapsLen) { return tapsLen & ~7; }

// sum of taps[i] w[i] in single precision: eight lanes in four accumulators, then the last
// elements one by one, in a grouping that only tapsLen decides.
template <class Sample>
Mox32f lmsOutput(const Mox32f* taps, const Sample* w, int tapsLen) {
  using V = Vec<Mox32f, 8>;
  const auto accumulate = [](V total, V t, auto x) { return total + t * convert<Mox32f>(x); };
  const int whole = wholeVectors(tapsLen);
  Mox32f y = 0;
  if (whole)
    y = sumOfLanes(reduce<Padding::Zeros, 8>(whole, V(0.0f), accumulate, std::plus(), taps, w));
  for (int i = whole; i < tapsLen; ++i) y += taps[i] * static_cast<Mox32f>(w[i]);
  return y;
}

// taps[i] += step w[i], the product rounded first.
template <class Sample>
void lmsAdapt(Mox32f* taps, const Sample* w, int tapsLen, Mox32f step) {
  const int whole = wholeVectors(tapsLen);
  map<8>(
      taps, whole, [step](auto t, auto x) { return t + convert<Mox32f>(x) * step; }, taps, w);
  for (int i = whole; i < tapsLen; ++i) taps[i] += static_cast<Mox32f>(w[i]) * step;
}

template <class Out>
MOX_INLINE Out lmsOutputAs(Mox32f y) {
  if constexpr (isFloat<Out>)
    return y;
  else
    return roundTo<Out, Rounding::NearestEven>(y);
}

template <class Sample>
MOX_INLINE Vec<Mox32f, 8> samplesAt(const Sample* w, int count) {
  return convert<Mox32f>(count == 8 ? loadElements<8>(w) : loadPartial<8>(w, count));
}

// Windows of up to 8 Vectors elements, with the taps held in registers for the whole run:
// y = sum of the lanes of ((p0 + p1) + (p2 + p3)), p the products of each vector of eight taps.
// The last vector's lanes beyond tapsLen leave the products through a mask, so whatever they
// meet in the window or accumulate in the taps changes no output, and they are never stored.
template <int Vectors, class Sample, class Ref, class Out>
void lmsRunInRegisters(Mox32f* taps, int tapsLen, const Sample* window, const Ref* ref, Out* dst,
                       int len, Mox32f twoMu) {
  using V = Vec<Mox32f, 8>;
  constexpr int kLast = Vectors - 1;
  const int lastCount = tapsLen - 8 * kLast;
  const V inLastVector = generate<V>([](int lane) { return lane; }) < V(Mox32f(lastCount));
  // Until this output the last vector of the window loads whole without leaving the array.
  const int wholeUntil = len + tapsLen - 1 - 8 * Vectors;
  V t[Vectors];
  unroll<Vectors>([&](auto k) { t[k] = samplesAt(taps + 8 * k, k == kLast ? lastCount : 8); });
  for (int n = 0; n < len; ++n) {
    V x[Vectors], p[Vectors];
    unroll<Vectors>([&](auto k) {
      x[k] = samplesAt(window + n + 8 * k, k == kLast && n > wholeUntil ? lastCount : 8);
      p[k] = t[k] * x[k];
    });
    p[kLast] &= inLastVector;
    if constexpr (Vectors >= 3) {
      // Three vectors group as four whose last is zero.
      p[0] = p[0] + p[1];
      p[1] = p[2] + (Vectors == 4 ? p[kLast] : V(0.0f));
    }
    const Mox32f y = sumOfLanes(Vectors == 1 ? p[0] : p[0] + p[1]);
    const Mox32f step = twoMu * (static_cast<Mox32f>(ref[n]) - y);
    dst[n] = lmsOutputAs<Out>(y);
    unroll<Vectors>([&](auto k) { t[k] = t[k] + x[k] * step; });
  }
  unroll<Vectors - 1>([&](auto k) { t[k].store(taps + 8 * k); });
  if (lastCount == 8)
    t[kLast].store(taps + 8 * kLast);
  else
    storePartial(taps + 8 * kLast, t[kLast], lastCount);
}

// len steps; the window of output n is window[n .. n + tapsLen - 1]. ref[n] is read before dst[n]
// is written, so dst may be ref. Up to 32 taps stay in registers; longer taps go through memory
// between the two passes of every step.
template <class Sample, class Ref, class Out>
void lmsRun(Mox32f* taps, int tapsLen, const Sample* window, const Ref* ref, Out* dst, int len,
            Mox32f twoMu) {
  if (tapsLen <= 8) return lmsRunInRegisters<1>(taps, tapsLen, window, ref, dst, len, twoMu);
  if (tapsLen <= 16) return lmsRunInRegisters<2>(taps, tapsLen, window, ref, dst, len, twoMu);
  if (tapsLen <= 24) return lmsRunInRegisters<3>(taps, tapsLen, window, ref, dst, len, twoMu);
  if (tapsLen <= 32) return lmsRunInRegisters<4>(taps, tapsLen, window, ref, dst, len, twoMu);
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
