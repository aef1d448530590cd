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
#include "kernels/vec_shuffle.h"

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
// As TapQuads, except that three taps left over after a whole group add as (S + p2) + (p0 + p1).
struct QuadsPairLast {};
// Real taps in four lanes, for whole groups of four outputs, an output's place j in its group being
// its place in the call modulo 4: in passes over the window positions j + k of 68p .. 68p + 67,
// four partial sums by position modulo 4, each in k order, give the pass value
// (P0 + P2) + (P1 + P3); the passes add in order, y = (V0 + V1) + .... The taps must be stored,
// with three zeros before them and eight after, and the samples readable for three beyond the
// last window.
struct LanePasses {};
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
  static constexpr bool kPairLast = std::is_same_v<Sums, direct_sums::QuadsPairLast>;
  static constexpr bool kQuads = std::is_same_v<Sums, direct_sums::TapQuads> || kPairLast;
  static constexpr bool kLanePasses = std::is_same_v<Sums, direct_sums::LanePasses>;
  static_assert(!kLanePasses || !(kComplexTaps || isComplex<Sample>));
  using Grouping = Sums;

  // Samples per vector: one register of sums, or two where single products go into double sums.
  static constexpr int kStep = registerLanes<Part> / partCount<Sample>;
  // Vectors of sums kept in registers.
  static constexpr int kWays = kLanePasses                                   ? 2
                               : sizeof(SumPart) > sizeof(Part) || !kInOrder ? 4
                                                                             : 8;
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
      using W = std::remove_const_t<decltype(wide)>;
      // (-ti, ti, ...): the product of a negated factor is the negated product.
      const W alternating =
          generate<W>([&](int i) MOX_INLINE_LAMBDA { return i % 2 ? tap.im : -tap.im; });
      return swapPairs(wide) * alternating;
    } else {
      return Complex<Part>{-tap.im * Part(x.im), tap.im * Part(x.re)};
    }
  }

  // The value G of the group of Size taps from k, for one sample or a vector of them; Tail marks
  // the last outputs of a call.
  template <int Size, bool Tail, class Load>
  MOX_INLINE static auto groupValue(TapsView<Tap> rev, int k, Load load) {
    if constexpr (kQuads) {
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

  // The sum after the group of Size taps from k, which is the first group where k is 0.
  template <int Size, bool Tail, class S, class Load>
  MOX_INLINE static S addGroup(S sum, TapsView<Tap> rev, int k, Load load) {
    if constexpr (kPairLast && Size == 3) {
      if (k) {
        const auto p = [&](int j) MOX_INLINE_LAMBDA { return product(rev[k + j], load(k + j)); };
        return (sum + p(2)) + (p(0) + p(1));
      }
    }
    const S value = groupValue<Size, Tail>(rev, k, load);
    return k ? value + sum : value;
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
      int k = 0;
      for (; tapsLen - k >= 4; k += 4) sum = addGroup<4, Tail>(sum, rev, k, load);
      switch (tapsLen - k) {
        case 1: return addGroup<1, Tail>(sum, rev, k, load);
        case 2: return addGroup<2, Tail>(sum, rev, k, load);
        case 3: return addGroup<3, Tail>(sum, rev, k, load);
        default: return sum;
      }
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

  // Ways * Step consecutive outputs, held in registers until every tap has been added.
  template <int Ways, bool Tail = false, int Step = kStep, class X>
  MOX_INLINE static void group(TapsView<Tap> rev, const X* src, Dst* dst, int tapsLen) {
    const X* from[Ways];
    Dst* to[Ways];
    unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
      from[w] = src + w * Step;
      to[w] = dst + w * Step;
    });
    groupsAt<Ways, Tail, Step>(rev, from, to, tapsLen);
  }

  // Ways vectors of Step consecutive outputs, vector w from the samples at src[w] into dst[w], so
  // that outputs far apart can share the taps' loads and overlap their chains.
  template <int Ways, bool Tail = false, int Step = kStep, class X>
  MOX_INLINE static void groupsAt(TapsView<Tap> rev, const X* const* src, Dst* const* dst,
                                  int tapsLen) {
    using V = VecOf<Sum, Step>;
    V sums[Ways];
    const auto loadAt = [&](int w) MOX_INLINE_LAMBDA {
      return [=, from = src[w]](int at) MOX_INLINE_LAMBDA { return loadElements<Step>(from + at); };
    };
    if constexpr (kLanePasses) {
      // Lane j of block c of the taps, rev[4c - j .. 4c - j + 3], meets samples 4c .. 4c + 3 of
      // the group, so that the four outputs of a group share every load; Step 8 takes two groups.
      using Q = Vec<Part, 4>;
      const auto lane = [&](int at) MOX_INLINE_LAMBDA {
        const Q q = Q::load(&rev.first[at]);
        if constexpr (Step == 8)
          return join(q, q);
        else
          return q;
      };
      // (P0 + P2) + (P1 + P3) of each of the four places, from their partial sums P.
      const auto joined = [](const V* p) MOX_INLINE_LAMBDA {
        // Within each half: (P0 + P2) of places 0 and 1, then (P1 + P3) of them; so for 2 and 3.
        const V first = zipLow(p[0], p[1]) + zipHigh(p[0], p[1]);
        const V second = zipLow(p[2], p[3]) + zipHigh(p[2], p[3]);
        constexpr auto even = [](int at, int n) { return at & 2 ? n + at - 2 : at; };
        constexpr auto odd = [](int at, int n) { return at & 2 ? n + at : at + 2; };
        return shuffleBy<even>(first, second) + shuffleBy<odd>(first, second);
      };
      constexpr int kPassBlocks = 17;
      const int blocks = ((tapsLen + 6) & ~3) / 4;
      unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sums[w] = V(SumPart(0)); });
      for (int pass = 0; pass < blocks; pass += kPassBlocks) {
        V parts[Ways][4];
        unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
          unroll<4>([&](int j) MOX_INLINE_LAMBDA { parts[w][j] = V(SumPart(0)); });
        });
#pragma GCC unroll 4
        for (int c = pass, end = std::min(blocks, pass + kPassBlocks); c < end; ++c) {
          V taps[4];
          unroll<4>([&](int j) MOX_INLINE_LAMBDA { taps[j] = lane(4 * c - j); });
          unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
            const V x = convert<Part>(loadAt(w)(4 * c));
            unroll<4>([&](int j) MOX_INLINE_LAMBDA { parts[w][j] += taps[j] * x; });
          });
        }
        unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
          const V value = joined(parts[w]);
          sums[w] = pass ? sums[w] + value : value;
        });
      }
    } else if constexpr (kInOrder) {
      unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sums[w] = V(SumPart(0)); });
      for (int k = 0; k < tapsLen; ++k) {
        const Tap tap = rev[k];
        unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sums[w] += product(tap, loadAt(w)(k)); });
      }
    } else if constexpr (kPaired) {
      const auto& loadOf = loadAt;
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
          sums[w] = addGroup<Size, Tail>(sums[w], rev, k, loadAt(w));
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
      convert<PartOf<Dst>>(limited(sums[w])).store(partsOf(dst[w]));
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
  // LanePasses: whole groups of four outputs only.
  constexpr bool kQuarters = [] {
    if constexpr (requires { Form::kLanePasses; }) return Form::kLanePasses;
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
  if constexpr (kQuarters) {
    static_assert(kStep % 4 == 0);
    for (; body - i >= 4; i += 4) Form::template group<1, false, 4>(rev, src + i, dst + i, tapsLen);
  } else {
    for (; i < body; ++i) dst[i] = Form::one(rev, src + i, tapsLen);
  }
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
