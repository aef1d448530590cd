// The arithmetic of FIR filters with integer taps on 16-bit samples: dot products whose products
// and sums wrap modulo 2^32 (so that their order never matters and every result is exact), and
// the one rule that turns such a sum into an output: sum * 2^shift, the shift clamped to
// [-31, 31], rounded and saturated to 16 bits.
//
// A dot product runs over 16-bit elements: real samples, or the parts of complex ones. Its factors
// are rows of 16-bit taps (multiplied and added in pairs, eight products a step) or 32-bit taps,
// read in stored order or from the end of the caller's natural order.
#pragma once

#include <algorithm>
#include <cstdint>

#include "filter/fir/direct_kernel.h"
#include "kernels/rounded_shift.h"
#include "kernels/vec_shuffle.h"

namespace mox {

using Samples16 = Vec<Mox16s, 8>;
using Sums32 = Vec<Mox32s, 4>;

// 16-bit factors: a row as the kernels meet it, element k against window element k, stored in
// that order or, Natural, the caller's taps in natural order read from their end.
template <bool Natural = false>
struct Row16 {
  const Mox16s* first;  // element 0

  static Row16 of(const Mox16s* taps, int tapsLen) { return {taps + (Natural ? tapsLen - 1 : 0)}; }

  MOX_INLINE Sums32 chunk(int k, Samples16 x) const {
    const Samples16 t =
        Natural ? reverse(Samples16::load(first - k - 7)) : Samples16::load(first + k);
    return multiplyAddPairs(t, x);
  }
  MOX_INLINE uint32_t one(int k, Mox16s x) const {
    return uint32_t(int32_t{first[Natural ? -k : k]} * x);
  }
};

// The caller's 32-bit real taps in natural order, read from their end; each product is kept to its
// low 32 bits.
struct Row32 {
  const Mox32s* last;

  static Row32 of(const Mox32s* taps, int tapsLen) { return {taps + tapsLen - 1}; }

  MOX_INLINE Sums32 chunk(int k, Samples16 x) const {
    using Taps = Vec<Mox32s, 8>;
    const Taps p = reverse(Taps::load(last - k - 7)) * convert<Mox32s>(x);
    return p.lo + p.hi;
  }
  MOX_INLINE uint32_t one(int k, Mox16s x) const { return uint32_t(last[-k]) * uint32_t(x); }
};

// The caller's 32-bit complex taps in natural order, read from their end, against the parts of
// complex samples: the real part of the products (Imaginary false: tr, -ti against each sample's
// re, im) or the imaginary part (ti, tr).
template <bool Imaginary>
struct ComplexRow32 {
  const Mox32sc* last;

  static ComplexRow32 of(const Mox32sc* taps, int tapsLen) { return {taps + tapsLen - 1}; }

  MOX_INLINE Sums32 chunk(int k, Samples16 x) const {
    using Taps = Vec<Mox32s, 8>;
    const auto* parts = reinterpret_cast<const Mox32s*>(last - k / 2 - 3);
    Taps t = reverse<2>(Taps::load(parts));
    if constexpr (Imaginary)
      t = swapPairs(t);
    else
      t = t * Taps(generate<Taps>([](int lane) { return lane % 2 ? -1 : 1; }));
    const Taps p = t * convert<Mox32s>(x);
    return p.lo + p.hi;
  }
  MOX_INLINE uint32_t one(int k, Mox16s x) const {
    const Mox32sc t = last[-(k / 2)];
    const uint32_t factor =
        Imaginary ? uint32_t(k % 2 ? t.re : t.im) : (k % 2 ? 0u - uint32_t(t.im) : uint32_t(t.re));
    return factor * uint32_t(x);
  }
};

// sum over k < count of factors[k] * window[k], modulo 2^32.
template <class Factors>
MOX_INLINE uint32_t dotWrapped(const Factors& factors, const Mox16s* window, int count) {
  Sums32 sums[2] = {Sums32(0), Sums32(0)};
  int k = 0;
  for (; count - k >= 16; k += 16) {
    sums[0] += factors.chunk(k, Samples16::load(window + k));
    sums[1] += factors.chunk(k + 8, Samples16::load(window + k + 8));
  }
  for (; count - k >= 8; k += 8) sums[0] += factors.chunk(k, Samples16::load(window + k));
  uint32_t sum = uint32_t(sumOfLanes(sums[0] + sums[1]));
  for (; k < count; ++k) sum += factors.one(k, window[k]);
  return sum;
}

// Eight sums at once: sum j of the result is the dot product of factorsOf(j) with the window at
// windowOf(j). Each step of eight elements reads the factors once for all eight.
template <class FactorsOf, class WindowOf>
MOX_INLINE Vec<Mox32s, 8> dotEight(FactorsOf factorsOf, WindowOf windowOf, int count) {
  Sums32 sums[8];
  unroll<8>([&](int j) { sums[j] = Sums32(0); });
  int k = 0;
  for (; count - k >= 8; k += 8)
    unroll<8>([&](int j) { sums[j] += factorsOf(j).chunk(k, Samples16::load(windowOf(j) + k)); });
  const auto joined = [&](int first) {
    const Sums32 a = _mm_hadd_epi32(sums[first], sums[first + 1]);
    const Sums32 b = _mm_hadd_epi32(sums[first + 2], sums[first + 3]);
    return Sums32(_mm_hadd_epi32(a, b));
  };
  Vec<Mox32s, 8> result{joined(0), joined(4)};
  if (k < count) {
    Mox32s tails[8];
    unroll<8>([&](int j) {
      uint32_t tail = 0;
      const auto& factors = factorsOf(j);
      const Mox16s* window = windowOf(j);
      for (int t = k; t < count; ++t) tail += factors.one(t, window[t]);
      tails[j] = Mox32s(tail);
    });
    result = result + Vec<Mox32s, 8>::load(tails);
  }
  return result;
}

// Calls work(scale) with the policy that takes wrapped sums (Vec<Mox32s, 8>) to outputs: the sum
// times 2^shift, the exponent clamped to [-31, 31]; a right shift rounds by Mode (ties to even,
// toward minus infinity or ties away), and the result saturates to 16 bits. Nothing wraps: a left
// shift saturates the true value, and the rounding cannot overflow.
template <Rounding Mode = Rounding::NearestEven, class Work>
MOX_INLINE auto withTapsShift(int64_t shift, Work work) {
  const int down = static_cast<int>(std::clamp<int64_t>(-shift, -31, 31));
  return withRoundedScale<Mox16s, Mode>(down, 31, work);
}

// One sum through such a policy, or the two parts of a complex one.
template <class Scale>
MOX_INLINE Mox16s scaledSum(const Scale& scale, uint32_t sum) {
  return scale(Vec<Mox32s, 8>(Mox32s(sum)))[0];
}
template <class Scale, class Sum>
requires isComplex<Sum> MOX_INLINE Mox16sc scaledSum(const Scale& scale, Sum sum) {
  return {scaledSum(scale, sum.re), scaledSum(scale, sum.im)};
}

// The form of the single-rate run (firDirect) for integer taps. The taps it is given describe the
// rows of 16-bit taps (complex: the row of (tr, -ti) pairs and the row of (ti, tr) pairs, 2L
// elements each) and the policy of the outputs.
template <class Scale, bool Complex, class Row = Row16<>>
struct IntegerTaps {
  Row rows[Complex ? 2 : 1];
  int count;  // elements of a window
  Scale scale;
};

template <class Scale, bool Complex, class Row = Row16<>>
struct IntegerForm {
  using Taps = IntegerTaps<Scale, Complex, Row>;
  static constexpr int kStep = Complex ? 4 : 8, kWays = 1, kGroup = kStep;

  template <int Ways, class X>
  MOX_INLINE static void group(TapsView<Taps> view, const X* src, X* dst, int) {
    const Taps& taps = *view.first;
    const auto* parts = reinterpret_cast<const Mox16s*>(src);
    Vec<Mox32s, 8> sums;
    if constexpr (Complex) {
      sums = dotEight([&](int j) -> const Row& { return taps.rows[j % 2]; },
                      [&](int j) { return parts + 2 * (j / 2); }, taps.count);
    } else {
      sums = dotEight([&](int) -> const Row& { return taps.rows[0]; },
                      [&](int j) { return parts + j; }, taps.count);
    }
    taps.scale(sums).store(reinterpret_cast<Mox16s*>(dst));
  }

  template <class X>
  MOX_INLINE static X one(TapsView<Taps> view, const X* window, int) {
    const Taps& taps = *view.first;
    const auto* parts = reinterpret_cast<const Mox16s*>(window);
    if constexpr (Complex)
      return {scaledSum(taps.scale, dotWrapped(taps.rows[0], parts, taps.count)),
              scaledSum(taps.scale, dotWrapped(taps.rows[1], parts, taps.count))};
    else
      return scaledSum(taps.scale, dotWrapped(taps.rows[0], parts, taps.count));
  }
};

}  // namespace mox
