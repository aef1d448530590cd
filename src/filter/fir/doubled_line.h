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

// The taps and samples of one window, in the taps' precision: p(k) = rev[k] * window[k].
template <class Form, class Tap, class Sample>
struct WindowReader {
  using Part = PartOf<Tap>;
  using FormType = Form;
  using SampleType = Sample;
  TapsView<Tap> rev;
  const Sample* window;

  // Taps k .. k + N - 1 in k order, as a Vec of parts.
  template <int N>
  MOX_INLINE auto taps(int k) const {
    if (rev.step > 0) return loadElements<N>(rev.first + k);
    return reverse<partCount<Tap>>(loadElements<N>(rev.first - k - (N - 1)));
  }
  template <int N>
  MOX_INLINE auto samples(int k) const {
    return convert<Part>(loadElements<N>(window + k));
  }
  // The products of N real taps with their samples.
  template <int N>
  MOX_INLINE auto products(int k) const {
    return taps<N>(k) * samples<N>(k);
  }
  MOX_INLINE auto product(int k) const { return Form::product(rev[k], window[k]); }
  MOX_INLINE Complex<Part> tap(int k) const { return {rev[k].re, rev[k].im}; }
  MOX_INLINE Complex<Part> sample(int k) const { return {Part(window[k].re), Part(window[k].im)}; }
};

// How a single-sample step groups the products p(k) of its window. Each policy's sum(reader, L,
// offset) gives the sum; offset is the window's place in a line that starts on a 64-byte boundary.
namespace window_sums {

// One running sum from +0 in k order, each complex product formed first.
struct InOrder {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t) {
    decltype(r.product(0) + r.product(0)) total{};
    for (int k = 0; k < tapsLen; ++k) total += r.product(k);
    return total;
  }
};

// Real single precision: in order below From taps; from From, partial sums S(m): each whole group
// of 8 adds p(k0 + m) + p(k0 + m + 4) to S(m), then a group of 4 adds p(k0 + m), a group of 2 adds
// to S0 and S1, a last product to S0; the sum is (S0 + S2) + (S1 + S3). With `Lead`, the products
// before the window's first 16-byte boundary go into S0 one by one first.
template <int From, bool Lead = false>
struct FourLanes {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t offset) {
    using P = typename R::Part;
    if (tapsLen < From) return InOrder::sum(r, tapsLen, offset);
    alignas(16) P s[4] = {};
    int k = 0;
    if constexpr (Lead)
      for (const int lead = int(-offset & 3); k < lead; ++k) s[0] += r.product(k);
    auto lanes = Vec<P, 4>::load(s);
    for (; tapsLen - k >= 8; k += 8) {
      const auto p = r.template products<8>(k);
      lanes += lowHalf(p) + highHalf(p);
    }
    if (tapsLen - k >= 4) {
      lanes += r.template products<4>(k);
      k += 4;
    }
    lanes.store(s);
    if (tapsLen - k >= 2) {
      s[0] += r.product(k);
      s[1] += r.product(k + 1);
      k += 2;
    }
    if (k < tapsLen) s[0] += r.product(k);
    return (s[0] + s[2]) + (s[1] + s[3]);
  }
};

// Real double precision: partial sums E and O by the parity of k. Each whole group of 8 adds
// (p(k0 + m) + p(k0 + m + 2)) + (p(k0 + m + 4) + p(k0 + m + 6)), then a group of 4 adds
// p(k0 + m) + p(k0 + m + 2), a group of 2 adds p(k0 + m), with m 0 for E and 1 for O; a last
// product goes to E. The sum is E + O.
struct TwoLanes {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t) {
    using P = typename R::Part;
    Vec<P, 2> lanes(P(0));
    int k = 0;
    const auto pairs = [&](int at) MOX_INLINE_LAMBDA {
      const auto p = r.template products<4>(at);
      return lowHalf(p) + highHalf(p);
    };
    for (; tapsLen - k >= 8; k += 8) lanes += pairs(k) + pairs(k + 4);
    if (tapsLen - k >= 4) {
      lanes += pairs(k);
      k += 4;
    }
    if (tapsLen - k >= 2) {
      lanes += r.template products<2>(k);
      k += 2;
    }
    P even = lanes[0];
    if (k < tapsLen) even += r.product(k);
    return even + lanes[1];
  }
};

// Real double precision, as the taps lie in memory read from their end: a product alone where the
// taps have an odd length, then partial sums by position parity from there, joined at the end.
struct PairsAfterLead {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t) {
    using P = typename R::Part;
    P s[2] = {};
    int k = tapsLen % 2;
    if (k) s[0] += r.product(0);
    auto lanes = Vec<P, 2>::load(s);
    for (; tapsLen - k >= 4; k += 4) {
      const auto p = r.template products<4>(k);
      lanes += lowHalf(p);
      lanes += highHalf(p);
    }
    lanes.store(s);
    for (; k < tapsLen; k += 2) {
      s[0] += r.product(k);
      s[1] += r.product(k + 1);
    }
    return s[0] + s[1];
  }
};

// Complex single precision: the window as 2 L floats v, dotted with A = (tr, -ti, ...) for the
// real part and B = (ti, tr, ...) for the imaginary part, in four partial sums per part by float
// position modulo 4. Groups of 8 taps add their four 4-float products in two pairs, then groups of
// 2 taps, then a last tap; each part is (S0 + S2) + (S1 + S3).
struct FloatPositions {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t) {
    using P = typename R::Part;
    using V8 = Vec<P, 8>;
    using V4 = Vec<P, 4>;
    V4 re(P(0)), im(P(0));
    int k = 0;
    const auto add = [&](auto t, auto x) MOX_INLINE_LAMBDA {
      using V = decltype(t);
      const V a = t * generate<V>([](int i) { return i % 2 ? P(-1) : P(1); });
      const V b = swapPairs(t);
      if constexpr (std::is_same_v<V, V8>) {
        const V8 pa = a * x, pb = b * x;
        re += lowHalf(pa) + highHalf(pa);
        im += lowHalf(pb) + highHalf(pb);
      } else {
        re += a * x;
        im += b * x;
      }
    };
    for (; tapsLen - k >= 8; k += 8) {
      add(r.template taps<4>(k), r.template samples<4>(k));
      add(r.template taps<4>(k + 4), r.template samples<4>(k + 4));
    }
    for (; tapsLen - k >= 2; k += 2) add(r.template taps<2>(k), r.template samples<2>(k));
    alignas(16) P sr[4], si[4];
    re.store(sr);
    im.store(si);
    if (k < tapsLen) {
      const Complex<P> t = r.tap(k), x = r.sample(k);
      sr[0] += x.re * t.re;
      sr[1] += x.im * -t.im;
      si[0] += x.re * t.im;
      si[1] += x.im * t.re;
    }
    return Complex<P>{(sr[0] + sr[2]) + (sr[1] + sr[3]), (si[0] + si[2]) + (si[1] + si[3])};
  }
};

// Complex double precision: in order below From taps; from From, the four real sums tr xr, ti xi,
// tr xi and ti xr apart, in partial sums by tap position modulo 4 over the groups of 4, folded to
// even and odd positions, which groups of 2 and a last tap (to the even ones) continue. With
// `ByParity` re = (even rr - even ii) + (odd rr - odd ii), else re = (rr) - (ii) of the whole sums;
// im alike with ri + ir.
template <int From, bool ByParity>
struct SplitProducts {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t offset) {
    using P = typename R::Part;
    using V4 = Vec<P, 4>;
    using V2 = Vec<P, 2>;
    if (tapsLen < From) return InOrder::sum(r, tapsLen, offset);
    V4 rr(P(0)), ii(P(0)), ri(P(0)), ir(P(0));
    int k = 0;
    for (; tapsLen - k >= 4; k += 4) {
      const auto t = deinterleave(r.template taps<4>(k));
      const auto x = deinterleave(r.template samples<4>(k));
      rr += t.re * x.re;
      ii += t.im * x.im;
      ri += t.re * x.im;
      ir += t.im * x.re;
    }
    const auto fold = [](V4 v) { return lowHalf(v) + highHalf(v); };
    V2 rr2 = fold(rr), ii2 = fold(ii), ri2 = fold(ri), ir2 = fold(ir);
    if (tapsLen - k >= 2) {
      const auto t = deinterleave(r.template taps<2>(k));
      const auto x = deinterleave(r.template samples<2>(k));
      rr2 += t.re * x.re;
      ii2 += t.im * x.im;
      ri2 += t.re * x.im;
      ir2 += t.im * x.re;
      k += 2;
    }
    P s[4][2];
    rr2.store(s[0]);
    ii2.store(s[1]);
    ri2.store(s[2]);
    ir2.store(s[3]);
    if (k < tapsLen) {
      const Complex<P> t = r.tap(k), x = r.sample(k);
      s[0][0] += t.re * x.re;
      s[1][0] += t.im * x.im;
      s[2][0] += t.re * x.im;
      s[3][0] += t.im * x.re;
    }
    if constexpr (ByParity)
      return Complex<P>{(s[0][0] - s[1][0]) + (s[0][1] - s[1][1]),
                        (s[2][0] + s[3][0]) + (s[2][1] + s[3][1])};
    else
      return Complex<P>{(s[0][0] + s[0][1]) - (s[1][0] + s[1][1]),
                        (s[2][0] + s[2][1]) + (s[3][0] + s[3][1])};
  }
};

// Complex: four running sums A = xr tr, B = xi ti, C = xr ti, D = xi tr in k order; re = A - B,
// im = C + D. With `Grouped`, each group of 4 taps adds p0, then p1 + p2, then p3.
template <bool Grouped>
struct FourRunningSums {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t) {
    using P = typename R::Part;
    using V4 = Vec<P, 4>;
    const auto product = [&](int k) MOX_INLINE_LAMBDA {
      const Complex<P> t = r.tap(k), x = r.sample(k);
      const P xs[4] = {x.re, x.im, x.re, x.im}, ts[4] = {t.re, t.im, t.im, t.re};
      return V4::load(xs) * V4::load(ts);
    };
    V4 sums(P(0));
    int k = 0;
    if constexpr (Grouped)
      for (; tapsLen - k >= 4; k += 4)
        sums = ((sums + product(k)) + (product(k + 1) + product(k + 2))) + product(k + 3);
    for (; k < tapsLen; ++k) sums += product(k);
    return Complex<P>{sums[0] - sums[1], sums[2] + sums[3]};
  }
};

// Real single precision on 16-bit samples: in order below 16 taps, or where fewer than 16 follow
// the window's first 32-byte boundary; else the products before it in order into p, then blocks of
// 16 into two 8-lane sums, the first starting at (p, 0, ...), joined lane by lane into v, then
// w = v[0..3] + v[4..7] and s = (w0 + w2) + (w1 + w3), and the last products one by one.
struct TwoOctets {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t offset) {
    using P = typename R::Part;
    const int lead = int(-offset & 15);
    if (tapsLen < 16 || tapsLen < lead + 16) return InOrder::sum(r, tapsLen, offset);
    P first[8] = {};
    int k = 0;
    for (; k < lead; ++k) first[0] += r.product(k);
    Vec<P, 8> a = Vec<P, 8>::load(first), b(P(0));
    for (; tapsLen - k >= 16; k += 16) {
      a += r.template products<8>(k);
      b += r.template products<8>(k + 8);
    }
    const Vec<P, 8> v = a + b;
    const Vec<P, 4> w = lowHalf(v) + highHalf(v);
    P total = (w[0] + w[2]) + (w[1] + w[3]);
    for (; k < tapsLen; ++k) total += r.product(k);
    return total;
  }
};

// Real double precision on integer samples: in order below 16 taps; else blocks of 16 into four
// 4-lane sums (lane j of sum q takes k + 4q + j), A = (a0 + a1) + (a2 + a3) lane by lane,
// s = (A0 + A2) + (A1 + A3), and the last products one by one. With `Lead`, as for TwoOctets, the
// products before the window's first 32-byte boundary go first into the first sum's lane 0.
template <bool Lead>
struct FourQuads {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t offset) {
    using P = typename R::Part;
    using V4 = Vec<P, 4>;
    const int lead = Lead ? int(-offset & 7) : 0;
    if (tapsLen < 16 || (Lead && tapsLen < lead + 16)) return InOrder::sum(r, tapsLen, offset);
    P first[4] = {};
    int k = 0;
    for (; k < lead; ++k) first[0] += r.product(k);
    V4 q0 = V4::load(first), q1(P(0)), q2(P(0)), q3(P(0));
    for (; tapsLen - k >= 16; k += 16) {
      const auto low = r.template products<8>(k), high = r.template products<8>(k + 8);
      q0 += lowHalf(low);
      q1 += highHalf(low);
      q2 += lowHalf(high);
      q3 += highHalf(high);
    }
    const V4 a = (q0 + q1) + (q2 + q3);
    P total = (a[0] + a[2]) + (a[1] + a[3]);
    for (; k < tapsLen; ++k) total += r.product(k);
    return total;
  }
};

// Complex, each product formed first: with `Eight`, from 8 taps the first 8 floor(L / 8) positions
// in eight lanes per part (lane l takes the positions l mod 8), reduced as ((l0 + l4) + (l2 + l6))
// +
// ((l1 + l5) + (l3 + l7)); with `Four`, the next 4 floor(rest / 4) positions in four lanes, the sum
// so far (or zero) in lane 0, reduced as (l0 + l2) + (l1 + l3); the last positions one at a time.
template <bool Eight, bool Four>
struct ComplexLanes {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t) {
    using C = decltype(r.product(0) + r.product(0));
    C total{};
    int k = 0;
    if constexpr (Eight) {
      if (tapsLen >= 8) {
        C lanes[8] = {};
        for (; tapsLen - k >= 8; k += 8)
          for (int l = 0; l < 8; ++l) lanes[l] += r.product(k + l);
        total = ((lanes[0] + lanes[4]) + (lanes[2] + lanes[6])) +
                ((lanes[1] + lanes[5]) + (lanes[3] + lanes[7]));
      }
    }
    if constexpr (Four) {
      if (tapsLen - k >= 4) {
        C lanes[4] = {total, C{}, C{}, C{}};
        for (; tapsLen - k >= 4; k += 4)
          for (int l = 0; l < 4; ++l) lanes[l] += r.product(k + l);
        total = (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
      }
    }
    for (; k < tapsLen; ++k) total += r.product(k);
    return total;
  }
};

// Vectors of partial sums for the steps whose grouping is free: kStep-wide blocks go round four
// partial sums, which are joined as (s0 + s1) + (s2 + s3); their lanes are added in order, and the
// last products one by one.
struct FourWays {
  template <class R>
  MOX_INLINE static auto sum(const R& r, int tapsLen, ptrdiff_t) {
    using Form = typename R::FormType;
    using Sample = typename R::SampleType;
    // Narrow samples come at least 16 bytes at a time.
    constexpr int kStep = std::max<int>(Form::kStep, 16 / sizeof(Sample)), kWays = 4;
    using V = VecOf<typename Form::Sum, kStep>;
    using SumPart = LaneOf<V>;
    const auto product = [&](int k) MOX_INLINE_LAMBDA {
      const auto x = r.template samples<kStep>(k);
      const auto t = r.template taps<kStep>(k);
      if constexpr (Form::kComplexTaps)
        return convert<SumPart>(multiplyInterleaved(t, x));
      else if constexpr (isComplex<Sample>)
        return convert<SumPart>(interleave(t, t) * x);
      else
        return convert<SumPart>(t * x);
    };
    V sums[kWays];
    unroll<kWays>([&](int w) MOX_INLINE_LAMBDA { sums[w] = V(SumPart(0)); });
    int k = 0;
    for (; tapsLen - k >= kWays * kStep; k += kWays * kStep)
      unroll<kWays>([&](int w) MOX_INLINE_LAMBDA { sums[w] += product(k + w * kStep); });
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
    for (; k < tapsLen; ++k) sum += r.product(k);
    return sum;
  }
};

}  // namespace window_sums

// One output from its window, in the precision of Form, grouped by Sums. `offset` is the window's
// place in its delay line.
template <class Form, class Sums = window_sums::FourWays, class Tap, class Sample>
[[gnu::flatten]] auto dotWindow(TapsView<Tap> rev, const Sample* window, int tapsLen,
                                ptrdiff_t offset = 0) {
  const WindowReader<Form, Tap, Sample> reader{rev, window};
  return Form::output(Sums::sum(reader, tapsLen, offset));
}

}  // namespace mox
