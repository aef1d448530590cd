// The direct form of a FIR filter: out[i] = sum over k < tapsLen of rev[k] * src[i + k], where
// rev[k] is the tap that meets the k-th oldest sample of the window (the caller's tap
// tapsLen - 1 - k). Every record, stateless form and run of the library computes its direct-form
// outputs here.
//
// Each product is rounded in the taps' precision (narrower samples are widened exactly first),
// widened to the precision of the sum, and added in the order of the form's grouping policy. The
// value of an output thus depends on its window and on its place in the call, never on an
// address. Complex products are tr * xr - ti * xi and tr * xi + ti * xr.
#pragma once

#include <algorithm>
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

// How an output groups its products p(k) = rev[k] x[k]. TapQuads and SplitQuads take the taps in
// groups of four from k = 0, the last holding the 1 to 3 left over, and give
// y = ((G0 + G1) + G2) + ... from the groups' values G.
namespace direct_sums {
// One running sum from +0 in ascending k.
struct InOrder {};
// G = (p0 + p1) + (p2 + p3), (p0 + p1) + p2, p0 + p1 or p0.
struct TapQuads {};
// Complex taps: G = (the group's direct terms R = (tr xr, tr xi)) + (its cross terms
// C = (-ti xi, ti xr)), each summed in k order, except that the last count mod 4 outputs of a call
// sum four of them as (R0 + R1) + (R2 + R3).
struct SplitQuads {};
// Complex taps, with A(j) and B(j) the direct and cross terms of position j: up to 4 taps
// A0 + B0, (A0 + B0) + (A1 + B1), (A0 + A1) + ((A2 + B0) + (B1 + B2)) or
// ((A0 + A1) + (A2 + A3)) + ((B0 + B1) + (B2 + B3)); from 5, S = 0, and each group of four adds
// S = (S + ((A0 + A1) + (A2 + A3))) + ((B0 + B1) + (B2 + B3)), the 3, 2 or 1 left over
// (S + (B1 + B2)) + ((A0 + A1) + (A2 + B0)), S + ((A0 + A1) + (B0 + B1)) or S + (A0 + B0).
struct PairedTerms {};
}  // namespace direct_sums

// The arithmetic of one form: taps of Tap, samples of Sample (or, read from a record's history, of
// the taps' precision), sums with parts of SumPart, outputs of Dst (rounded to it in the current
// rounding mode, after kNarrowing), products grouped by Sums.
template <class Tap, class Sample, class Dst, class SumPart = PartOf<Tap>,
          class Sums = direct_sums::InOrder, Narrowing kNarrowing = Narrowing::Plain>
struct DirectForm {
  using Part = PartOf<Tap>;
  static_assert(isComplex<Sample> == isComplex<Dst>);
  static constexpr bool kComplexTaps = isComplex<Tap>;
  static constexpr bool kInOrder = std::is_same_v<Sums, direct_sums::InOrder>;
  static_assert(kInOrder || std::is_same_v<SumPart, Part>);
  static_assert(kComplexTaps || !(std::is_same_v<Sums, direct_sums::SplitQuads> ||
                                  std::is_same_v<Sums, direct_sums::PairedTerms>));
  static constexpr bool kPaired = std::is_same_v<Sums, direct_sums::PairedTerms>;
  using Grouping = Sums;

  // Samples per vector: one register of sums, or two where single products go into double sums.
  static constexpr int kStep = registerLanes<Part> / partCount<Sample>;
  // Vectors of sums kept in registers.
  static constexpr int kWays = sizeof(SumPart) > sizeof(Part) || !kInOrder ? 4 : 8;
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

  // The direct and the cross term of a complex tap.
  template <class X>
  MOX_INLINE static auto directTerm(Tap tap, X x) {
    if constexpr (Vector<X>) {
      const auto wide = convert<Part>(x);
      return wide * decltype(wide)(tap.re);
    } else {
      return Complex<Part>{tap.re * Part(x.re), tap.re * Part(x.im)};
    }
  }
  template <class X>
  MOX_INLINE static auto crossTerm(Tap tap, X x) {
    if constexpr (Vector<X>) {
      const auto wide = convert<Part>(x);
      using W = decltype(wide);
      // (-ti, ti, ...): the product of a negated factor is the negated product.
      const W signed_ =
          generate<W>([&](int i) MOX_INLINE_LAMBDA { return i % 2 ? tap.im : -tap.im; });
      return swapPairs(wide) * signed_;
    } else {
      return Complex<Part>{-tap.im * Part(x.im), tap.im * Part(x.re)};
    }
  }

  // The value G of the group of Size taps from k, for one sample or a vector of them; Tail marks
  // the last outputs of a call.
  template <int Size, bool Tail, class Load>
  MOX_INLINE static auto groupValue(TapsView<Tap> rev, int k, Load load) {
    if constexpr (std::is_same_v<Sums, direct_sums::TapQuads>) {
      const auto p = [&](int j) MOX_INLINE_LAMBDA { return product(rev[k + j], load(k + j)); };
      if constexpr (Size == 1) return p(0);
      if constexpr (Size == 2) return p(0) + p(1);
      if constexpr (Size == 3) return (p(0) + p(1)) + p(2);
      if constexpr (Size == 4) return (p(0) + p(1)) + (p(2) + p(3));
    } else {
      const auto r = [&](int j) MOX_INLINE_LAMBDA { return directTerm(rev[k + j], load(k + j)); };
      const auto c = [&](int j) MOX_INLINE_LAMBDA { return crossTerm(rev[k + j], load(k + j)); };
      if constexpr (Size == 1) return r(0) + c(0);
      if constexpr (Size == 2) return (r(0) + r(1)) + (c(0) + c(1));
      if constexpr (Size == 3) return ((r(0) + r(1)) + r(2)) + ((c(0) + c(1)) + c(2));
      if constexpr (Size == 4 && Tail)
        return ((r(0) + r(1)) + (r(2) + r(3))) + ((c(0) + c(1)) + (c(2) + c(3)));
      if constexpr (Size == 4 && !Tail)
        return (((r(0) + r(1)) + r(2)) + r(3)) + (((c(0) + c(1)) + c(2)) + c(3));
    }
  }

  // Calls body(value of the group) for each group of four taps from k = 0 in order, and then for
  // the 1 to 3 left over.
  template <bool Tail, class Load, class Body>
  MOX_INLINE static void forGroups(TapsView<Tap> rev, int tapsLen, Load load, Body body) {
    int k = 0;
    for (; tapsLen - k >= 4; k += 4) body(k, groupValue<4, Tail>(rev, k, load));
    switch (tapsLen - k) {
      case 1: body(k, groupValue<1, Tail>(rev, k, load)); break;
      case 2: body(k, groupValue<2, Tail>(rev, k, load)); break;
      case 3: body(k, groupValue<3, Tail>(rev, k, load)); break;
      default: break;
    }
  }

  // One step of PairedTerms from 5 taps: the sum after the group of Size taps from g.
  template <int Size, class S, class Load>
  MOX_INLINE static S pairedGroup(S sum, TapsView<Tap> rev, int g, Load load) {
    const auto a = [&](int j) MOX_INLINE_LAMBDA { return directTerm(rev[g + j], load(g + j)); };
    const auto b = [&](int j) MOX_INLINE_LAMBDA { return crossTerm(rev[g + j], load(g + j)); };
    if constexpr (Size == 4)
      return (sum + ((a(0) + a(1)) + (a(2) + a(3)))) + ((b(0) + b(1)) + (b(2) + b(3)));
    if constexpr (Size == 3) return (sum + (b(1) + b(2))) + ((a(0) + a(1)) + (a(2) + b(0)));
    if constexpr (Size == 2) return sum + ((a(0) + a(1)) + (b(0) + b(1)));
    if constexpr (Size == 1) return sum + (a(0) + b(0));
  }

  // The sum of PairedTerms for up to 4 taps.
  template <class Load>
  MOX_INLINE static auto pairedShort(TapsView<Tap> rev, int tapsLen, Load load) {
    const auto a = [&](int j) MOX_INLINE_LAMBDA { return directTerm(rev[j], load(j)); };
    const auto b = [&](int j) MOX_INLINE_LAMBDA { return crossTerm(rev[j], load(j)); };
    switch (tapsLen) {
      case 1: return a(0) + b(0);
      case 2: return (a(0) + b(0)) + (a(1) + b(1));
      case 3: return (a(0) + a(1)) + ((a(2) + b(0)) + (b(1) + b(2)));
      default: return ((a(0) + a(1)) + (a(2) + a(3))) + ((b(0) + b(1)) + (b(2) + b(3)));
    }
  }

  // The sum of PairedTerms, for one sample or a vector of them.
  template <class Load>
  MOX_INLINE static auto pairedSum(TapsView<Tap> rev, int tapsLen, Load load) {
    using S = decltype(directTerm(rev[0], load(0)));
    if (tapsLen <= 4) return pairedShort(rev, tapsLen, load);
    S sum;
    if constexpr (Vector<S>)
      sum = S(Part(0));
    else
      sum = S{Part(0), Part(0)};
    int g = 0;
    for (; tapsLen - g >= 4; g += 4) sum = pairedGroup<4>(sum, rev, g, load);
    switch (tapsLen - g) {
      case 3: return pairedGroup<3>(sum, rev, g, load);
      case 2: return pairedGroup<2>(sum, rev, g, load);
      case 1: return pairedGroup<1>(sum, rev, g, load);
      default: return sum;
    }
  }

  // Position by position, (S + A(j)) + B(j) from S = 0: the odd last output of a paired call.
  template <class X>
  MOX_INLINE static Dst oneByTerms(TapsView<Tap> rev, const X* window, int tapsLen) {
    Complex<Part> sum{Part(0), Part(0)};
    for (int j = 0; j < tapsLen; ++j)
      sum = (sum + directTerm(rev[j], window[j])) + crossTerm(rev[j], window[j]);
    return output(sum);
  }

  // The sum of the groups, for one sample or a vector of them.
  template <bool Tail, class Load>
  MOX_INLINE static auto groupedSum(TapsView<Tap> rev, int tapsLen, Load load) {
    if constexpr (kPaired) {
      return pairedSum(rev, tapsLen, load);
    } else {
      decltype(groupValue<1, Tail>(rev, 0, load)) sum{};
      forGroups<Tail>(rev, tapsLen, load,
                      [&](int k, auto value) MOX_INLINE_LAMBDA { sum = k ? value + sum : value; });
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
  template <bool Tail = false, class X>
  MOX_INLINE static Dst one(TapsView<Tap> rev, const X* window, int tapsLen) {
    if constexpr (kInOrder) {
      Number<Sum> sum{};
      for (int k = 0; k < tapsLen; ++k) sum += product(rev[k], window[k]);
      return output(sum);
    } else {
      return output(
          groupedSum<Tail>(rev, tapsLen, [&](int k) MOX_INLINE_LAMBDA { return window[k]; }));
    }
  }

  // Ways * kStep consecutive outputs, held in registers until every tap has been added.
  template <int Ways, bool Tail = false, class X>
  MOX_INLINE static void group(TapsView<Tap> rev, const X* src, Dst* dst, int tapsLen) {
    using V = VecOf<Sum, kStep>;
    V sums[Ways];
    if constexpr (kInOrder) {
      unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sums[w] = V(SumPart(0)); });
      for (int k = 0; k < tapsLen; ++k) {
        const Tap tap = rev[k];
        unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
          sums[w] += product(tap, loadElements<kStep>(src + k + w * kStep));
        });
      }
    } else if constexpr (kPaired) {
      const auto loadOf = [&](int w) MOX_INLINE_LAMBDA {
        return [=](int at) MOX_INLINE_LAMBDA { return loadElements<kStep>(src + at + w * kStep); };
      };
      if (tapsLen <= 4) {
        unroll<Ways>([&](int w)
                         MOX_INLINE_LAMBDA { sums[w] = pairedShort(rev, tapsLen, loadOf(w)); });
      } else {
        unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sums[w] = V(SumPart(0)); });
        int g = 0;
        for (; tapsLen - g >= 4; g += 4)
          unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
            sums[w] = pairedGroup<4>(sums[w], rev, g, loadOf(w));
          });
        const auto last = [&]<int Size>() MOX_INLINE_LAMBDA {
          unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
            sums[w] = pairedGroup<Size>(sums[w], rev, g, loadOf(w));
          });
        };
        switch (tapsLen - g) {
          case 3: last.template operator()<3>(); break;
          case 2: last.template operator()<2>(); break;
          case 1: last.template operator()<1>(); break;
          default: break;
        }
      }
    } else {
      // Group by group, all Ways vectors of each before the next.
      const auto add = [&]<int Size>(int k) MOX_INLINE_LAMBDA {
        unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
          const auto load = [&](int at) MOX_INLINE_LAMBDA {
            return loadElements<kStep>(src + at + w * kStep);
          };
          const V value = groupValue<Size, Tail>(rev, k, load);
          sums[w] = k ? value + sums[w] : value;
        });
      };
      unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sums[w] = V(SumPart(0)); });
      int k = 0;
      for (; tapsLen - k >= 4; k += 4) add.template operator()<4>(k);
      switch (tapsLen - k) {
        case 1: add.template operator()<1>(k); break;
        case 2: add.template operator()<2>(k); break;
        case 3: add.template operator()<3>(k); break;
        default: break;
      }
    }
    unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
      convert<PartOf<Dst>>(limited(sums[w])).store(partsOf(dst + w * kStep));
    });
  }
};

// The grouping of the direct kernels of a kind of taps: four taps at a time for Mox64f and Mox64fc,
// in order for the others.
template <class Tap>
using DirectSumsOf =
    std::conditional_t<std::is_same_v<Tap, Mox64f>, direct_sums::TapQuads,
                       std::conditional_t<std::is_same_v<Tap, Mox64fc>, direct_sums::SplitQuads,
                                          direct_sums::InOrder>>;

// out[0 .. count) from src[0 .. count + tapsLen - 1), which dst must not overlap. The outputs are
// outputs first .. first + count - 1 of a call of callLength (0: count) outputs, whose last ones
// some groupings sum their own way.
template <class Form, class Tap, class Sample, class Dst>
[[gnu::flatten]] void firDirect(TapsView<Tap> rev, const Sample* src, Dst* dst, size_t count,
                                int tapsLen, size_t first = 0, size_t callLength = 0) {
  constexpr size_t kGroup = Form::kGroup, kStep = Form::kStep;
  constexpr bool kTail = [] {
    if constexpr (requires { typename Form::Grouping; })
      return std::is_same_v<typename Form::Grouping, direct_sums::SplitQuads>;
    return false;
  }();
  size_t body = count;
  if constexpr (kTail) {
    static_assert(4 % kStep == 0);
    const size_t length = callLength ? callLength : count, tailStart = length & ~size_t{3};
    body = std::min(count, tailStart > first ? tailStart - first : 0);
  }
  size_t i = 0;
  for (; body - i >= kGroup; i += kGroup)
    Form::template group<Form::kWays>(rev, src + i, dst + i, tapsLen);
  for (; body - i >= kStep; i += kStep) Form::template group<1>(rev, src + i, dst + i, tapsLen);
  for (; i < body; ++i) dst[i] = Form::one(rev, src + i, tapsLen);
  if constexpr (kTail) {
    for (; count - i >= kStep; i += kStep)
      Form::template group<1, true>(rev, src + i, dst + i, tapsLen);
    for (; i < count; ++i) dst[i] = Form::template one<true>(rev, src + i, tapsLen);
  }
}

// A call of the double kernels whose destination lies `offset` elements past a 64-byte boundary:
// the outputs before its next 32-byte (complex: 64-byte) boundary are summed tap by tap from +0,
// in order (real) or each direct term and then each cross term (complex); the rest as the form
// groups them, as a call of their own.
template <class Form, class Tap, class Sample, class Dst>
void firDirectPeeled(TapsView<Tap> rev, const Sample* src, Dst* dst, size_t count, int tapsLen,
                     size_t offset) {
  const size_t lead = std::min(count, (4 - offset % 4) % 4);
  for (size_t i = 0; i < lead; ++i) {
    if constexpr (isComplex<Tap>)
      dst[i] = Form::oneByTerms(rev, src + i, tapsLen);
    else
      dst[i] = DirectForm<Tap, Sample, Dst>::one(rev, src + i, tapsLen);
  }
  firDirect<Form>(rev, src + lead, dst + lead, count - lead, tapsLen);
}

}  // namespace mox
