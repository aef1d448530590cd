// The direct form of a FIR filter: out[i] = sum over k < tapsLen of rev[k] * src[i + k], where
// rev[k] is the tap that meets the k-th oldest sample of the window (the caller's tap
// tapsLen - 1 - k). Every record, stateless form and run of the library computes its direct-form
// outputs here.
//
// Each product is rounded in the taps' precision (narrower samples are widened exactly first),
// widened to the precision of the sum, and added to it in ascending k, starting from zero. The
// value of an output thus depends on its window alone, never on its position or on an address.
// Complex products are tr * xr - ti * xi and tr * xi + ti * xr.
#pragma once

#include <cstddef>

#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"

namespace mox {

// The taps in the order in which the kernel meets them: stored reversed, as in a record (step 1),
// or the caller's in natural order, read from the last (step -1).
template <class Tap>
struct TapsView {
  const Tap* first;
  ptrdiff_t step;

  static TapsView stored(const Tap* reversed) { return {reversed, 1}; }
  static TapsView natural(const Tap* taps, int tapsLen) { return {taps + tapsLen - 1, -1}; }

  MOX_INLINE Tap operator[](ptrdiff_t k) const { return first[k * step]; }
};

// How sums become outputs: by the processor's conversion, or, for real outputs narrower than the
// sums, first limited to the largest finite output, so that a sum beyond the range comes out as
// that bound with its sign and NaN stays NaN.
enum class Narrowing { Plain, Limited };

// The arithmetic of one form: taps of Tap, samples of Sample (or, read from a record's history, of
// the taps' precision), sums with parts of SumPart, outputs
// of Dst (rounded to it in the current rounding mode).
template <class Tap, class Sample, class Dst, class SumPart = PartOf<Tap>,
          Narrowing kNarrowing = Narrowing::Plain>
struct DirectForm {
  using Part = PartOf<Tap>;
  static_assert(isComplex<Sample> == isComplex<Dst>);
  static constexpr bool kComplexTaps = isComplex<Tap>;

  // Samples per vector: one register of sums, or two where single products go into double sums.
  static constexpr int kStep = registerLanes<Part> / partCount<Sample>;
  // Vectors of sums kept in registers.
  static constexpr int kWays = sizeof(SumPart) > sizeof(Part) ? 4 : 8;
  static constexpr int kGroup = kStep * kWays;

  using Sum = WithPart<Sample, SumPart>;

  // rev[k] * x, for one sample or a vector of interleaved samples, widened to the sum.
  template <class X>
  MOX_INLINE static auto product(Tap tap, X x) {
    if constexpr (Vector<X>) {
      const auto wide = convert<Part>(x);
      using W = decltype(wide);
      if constexpr (kComplexTaps)
        return convert<SumPart>(subtractAdd(wide * W(tap.re), swapPairs(wide) * W(tap.im)));
      else
        return convert<SumPart>(wide * W(tap));
    } else if constexpr (kComplexTaps) {
      const Complex<Part> t{tap.re, tap.im}, wide{Part(x.re), Part(x.im)};
      const Complex<Part> p = t * wide;
      return Complex<SumPart>{SumPart(p.re), SumPart(p.im)};
    } else if constexpr (isComplex<X>) {
      return Complex<SumPart>{SumPart(tap * Part(x.re)), SumPart(tap * Part(x.im))};
    } else {
      return SumPart(tap * Part(x));
    }
  }

  // The sums limited as kNarrowing asks; comparisons let NaN through.
  template <class S>
  MOX_INLINE static S limited(S sum) {
    if constexpr (kNarrowing == Narrowing::Limited) {
      static_assert(!isComplex<Dst> && sizeof(SumPart) > sizeof(Dst));
      constexpr SumPart kBound = highestOf<Dst>;
      if constexpr (Vector<S>)
        return select(sum > S(kBound), S(kBound), select(sum < S(-kBound), S(-kBound), sum));
      else
        return sum > kBound ? kBound : sum < -kBound ? -kBound : sum;
    } else {
      return sum;
    }
  }

  MOX_INLINE static Dst output(Number<Sum> sum) {
    sum = limited(sum);
    if constexpr (isComplex<Dst>)
      return {static_cast<PartOf<Dst>>(sum.re), static_cast<PartOf<Dst>>(sum.im)};
    else
      return static_cast<Dst>(sum);
  }

  // One output from its window.
  template <class X>
  MOX_INLINE static Dst one(TapsView<Tap> rev, const X* window, int tapsLen) {
    Number<Sum> sum{};
    for (int k = 0; k < tapsLen; ++k) sum += product(rev[k], window[k]);
    return output(sum);
  }

  // Ways * kStep consecutive outputs, held in registers until every tap has been added.
  template <int Ways, class X>
  MOX_INLINE static void group(TapsView<Tap> rev, const X* src, Dst* dst, int tapsLen) {
    using V = VecOf<Sum, kStep>;
    V sums[Ways];
    unroll<Ways>([&](int w) { sums[w] = V(SumPart(0)); });
    for (int k = 0; k < tapsLen; ++k) {
      const Tap tap = rev[k];
      unroll<Ways>(
          [&](int w) { sums[w] += product(tap, loadElements<kStep>(src + k + w * kStep)); });
    }
    unroll<Ways>(
        [&](int w) { convert<PartOf<Dst>>(limited(sums[w])).store(partsOf(dst + w * kStep)); });
  }
};

// out[0 .. count) from src[0 .. count + tapsLen - 1), which dst must not overlap.
template <class Form, class Tap, class Sample, class Dst>
[[gnu::flatten]] void firDirect(TapsView<Tap> rev, const Sample* src, Dst* dst, size_t count,
                                int tapsLen) {
  constexpr size_t kGroup = Form::kGroup, kStep = Form::kStep;
  size_t i = 0;
  for (; count - i >= kGroup; i += kGroup)
    Form::template group<Form::kWays>(rev, src + i, dst + i, tapsLen);
  for (; count - i >= kStep; i += kStep) Form::template group<1>(rev, src + i, dst + i, tapsLen);
  for (; i < count; ++i) dst[i] = Form::one(rev, src + i, tapsLen);
}

}  // namespace mox
