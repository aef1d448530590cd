// The small DFTs of the mixed-radix passes, forward, on complex values whose parts are scalars or
// Vecs: one lane is one column, and every lane goes through the same operations in the same order,
// so a column gives the same bits whichever lanes it shares. Radix 4, 8 and 16 and the paired
// forms also run on InterleavedColumns, a register of whole values of consecutive columns, with
// the same operations on every part.
//
// Five schemes serve the specialised radices: symmetric pairs for the odd ones (3, 5, 7, 11, 13),
// the 4-point transform, 6 as 3 x 2 without twiddles, 8 as 2 x 4 and 16 as 4 x 4 with inner
// twiddles. The inverse comes from oriented() where the passes load and store.
#pragma once

#include "transform/butterflies/pair_form.h"
#include "transform/codelets/small_dft.h"

namespace mox {

template <int R>
constexpr bool kSpecialisedRadix = R == 2 || R == 3 || R == 4 || R == 5 || R == 6 || R == 7 ||
                                   R == 8 || R == 11 || R == 13 || R == 16;

namespace butterfly {

// The complex values of half a register's lanes of columns, interleaved as they lie in memory: re
// and im of one column, then of the next, so that loading and storing them takes no shuffles.
// Sums and products by real constants work on both parts at once; -i z and i z exchange the parts
// of each value and negate one, and a product by a complex constant pairs the exchanged parts.
template <class T>
using InterleavedColumns = InRegister<Vec<T>, InterleavedValues>;

// z times the constant root (c, s), four products then one subtraction and one addition. Done for
// every root, 1 and -i too, so that infinities and NaNs spread as a full product spreads them.
template <class V, class T>
MOX_INLINE Complex<V> rotated(Complex<V> z, T c, T s) {
  return {z.re * V(c) - z.im * V(s), z.im * V(c) + z.re * V(s)};
}
// The same products of interleaved values, (re c, im c) and (im s, re s), then the difference of
// the re and the sum of the im.
template <class T>
MOX_INLINE InterleavedColumns<T> rotated(InterleavedColumns<T> z, T c, T s) {
  using Register = Vec<T>;
  const Register a = z.v * Register(c), b = z.exchanged().v * Register(s);
  if constexpr (sizeof(T) == 4)
    return {Register(_mm256_addsub_ps(a, b))};
  else
    return {Register(_mm256_addsub_pd(a, b))};
}

}  // namespace butterfly

// How a butterfly forms the terms that the passes state in different ways. The results differ
// only in the signs of zeros that cancel and, under directed rounding, in the last bits.
//
// Odd radices: with d_k the pair differences, the sine sums of output m run over the products of
// d_k by the sines sin(2 pi k m / r) from k = 1 upward: S by their magnitudes s_n, T by -s_n, each
// product added or subtracted by the sign of its sine; folded, the product by the signed constant
// is always added. With P_m the cosine sum and x_0, negatedRe gives X_m.re = P.re - T.im and
// X_(r-m).re = T.im + P.re, else S.im + P.re and P.re - S.im; negatedIm gives X_m.im = T.re +
// P.im and X_(r-m).im = P.im - T.re, else P.im - S.re and S.re + P.im; conjugatedUpper gives
// X_(r-m) as its conjugate, whose imaginary part is T.re - P.im.
// Radix 8 and 16: exchangedInverse multiplies values whose parts are exchanged by the inner
// twiddles of the inverse, (c, s) with s = +sin and s = +0 for the unit, as (re c + im s,
// im c - re s): the product (O.re c - O.im s, O.im c + O.re s) of the values as they were, with the
// same products in every rounding mode.
// Radix 4, 8 and 16: exchangedPoints transforms the points with their parts exchanged, as the
// inverse by exchanged parts takes them, by exchanging the 4-point sums and differences instead:
// the same results with fewer shuffles.
struct ButterflyForm {
  bool negatedRe = false;
  bool negatedIm = false;
  bool folded = false;
  bool conjugatedUpper = false;
  bool exchangedInverse = false;
  bool exchangedPoints = false;
};

// X_m = P_m - i S_m, X_(r-m) = P_m + i S_m.
inline constexpr ButterflyForm kMinusISines{};
// The sine products of interleaved data: V = (S.im, T.re), X_m = V + P, X_(r-m) = P - V.
inline constexpr ButterflyForm kInterleavedSines{.negatedIm = true};
// Separate vectors of real and of imaginary parts, both times -s.
inline constexpr ButterflyForm kBlockSines{.negatedRe = true, .negatedIm = true};
// The inverse of interleaved data, X_m = P - V and X_(r-m) = P + V, as seen on exchanged parts.
inline constexpr ButterflyForm kReversedSines{.negatedRe = true};

namespace butterfly {

// Symmetric pairs, odd R: X_0 = x_0 + (s_1 + ... + s_h), X_m and X_(R-m) from P_m = sum of
// cos(2 pi m k / R) s_k and the sine sums of the form F over d_k, k from 1 upward; put(k, X_k)
// takes each result. Streamed, for a caller that stores each result as it comes, forms the sine
// sums of all outputs first, both parts term by term, and then output by output x_0 + P_m and
// the results, whose registers are then free early; otherwise output by output P_m and the sine
// sums of one part, then of the other. The orders differ in nothing but the schedule.
template <int R, ButterflyForm F, bool Streamed, class V, class Put>
MOX_INLINE void oddRadix(const Complex<V>* x, Put put) {
  using T = LaneOf<V>;
  using Roots = RootsOfUnity<T, R>;
  constexpr int kPairs = (R - 1) / 2;
  Complex<V> sum[kPairs + 1], difference[kPairs + 1];
  unroll<kPairs>([&](auto i) MOX_INLINE_LAMBDA {
    constexpr int k = i + 1;
    sum[k] = x[k] + x[R - k];
    difference[k] = x[k] - x[R - k];
  });
  Complex<V> total = sum[1];
  unroll<kPairs - 1>([&](auto i) MOX_INLINE_LAMBDA { total += sum[i + 2]; });
  put(0, x[0] + total);
  // Term k of the sine sum of output m: acc plus or minus part times s_n, or -s_n when negated.
  auto sineTerm = [&](auto m, auto k, V& acc, V part, auto negated) MOX_INLINE_LAMBDA {
    constexpr int r = k * m % R;
    constexpr bool kPositive = 2 * r < R;
    constexpr T kMagnitude = Roots::kSin[kPositive ? r : R - r];
    constexpr T constant = decltype(negated)::value ? -kMagnitude : kMagnitude;
    if constexpr (F.folded) {
      const V product = part * V(kPositive ? constant : -constant);
      if constexpr (k == 1)
        acc = product;
      else
        acc += product;
    } else {
      const V product = part * V(constant);
      if constexpr (k == 1)
        acc = product;  // the first sine, of 2 pi m / R, is positive
      else if constexpr (kPositive)
        acc += product;
      else
        acc -= product;
    }
  };
  // overIm[m] from the im parts of the differences, overRe[m] from their re parts, or both.
  constexpr std::true_type kYes;
  constexpr std::false_type kNo;
  V overIm[kPairs + 1], overRe[kPairs + 1];
  auto sines = [&](auto m, auto ofIm, auto ofRe) MOX_INLINE_LAMBDA {
    unroll<kPairs>([&](auto j) MOX_INLINE_LAMBDA {
      constexpr auto k = std::integral_constant<int, j + 1>();
      if constexpr (decltype(ofIm)::value)
        sineTerm(m, k, overIm[m], difference[k].im, std::bool_constant<F.negatedRe>());
      if constexpr (decltype(ofRe)::value)
        sineTerm(m, k, overRe[m], difference[k].re, std::bool_constant<F.negatedIm>());
    });
  };
  auto cosineSide = [&](auto m) MOX_INLINE_LAMBDA {
    Complex<V> p;
    unroll<kPairs>([&](auto j) MOX_INLINE_LAMBDA {
      constexpr int k = j + 1, r = k * m % R;
      const V cosine(Roots::kCos[2 * r < R ? r : R - r]);
      if constexpr (k == 1)
        p = sum[k] * cosine;
      else
        p += sum[k] * cosine;
    });
    return x[0] + p;
  };
  auto re = [&](auto m, Complex<V> a, Complex<V>& upper, Complex<V>& lower) MOX_INLINE_LAMBDA {
    const V t = overIm[m];
    if constexpr (F.negatedRe) {
      upper.re = a.re - t;
      lower.re = t + a.re;
    } else {
      upper.re = t + a.re;
      lower.re = a.re - t;
    }
  };
  auto im = [&](auto m, Complex<V> a, Complex<V>& upper, Complex<V>& lower) MOX_INLINE_LAMBDA {
    const V u = overRe[m];
    if constexpr (F.negatedIm) {
      upper.im = u + a.im;
      lower.im = F.conjugatedUpper ? u - a.im : a.im - u;
    } else {
      static_assert(!F.conjugatedUpper);
      upper.im = a.im - u;
      lower.im = u + a.im;
    }
  };
  if constexpr (Streamed)
    unroll<kPairs>(
        [&](auto i) MOX_INLINE_LAMBDA { sines(std::integral_constant<int, i + 1>(), kYes, kYes); });
  unroll<kPairs>([&](auto i) MOX_INLINE_LAMBDA {
    constexpr auto m = std::integral_constant<int, i + 1>();
    const Complex<V> a = cosineSide(m);
    Complex<V> upper, lower;
    if constexpr (!Streamed) sines(m, kYes, kNo);
    re(m, a, upper, lower);
    if constexpr (!Streamed) sines(m, kNo, kYes);
    im(m, a, upper, lower);
    put(m, upper);
    put(R - m, lower);
  });
}

// Exchanged: the transform of the points with their parts exchanged, whose sums and differences
// are exchanged in place of the points: they commute, and the exchange inside -i (b - d) cancels.
template <bool Exchanged = false, class C>
MOX_INLINE void radix4(C a, C b, C c, C d, C* X, int step = 1) {
  auto in = [](C z) MOX_INLINE_LAMBDA {
    if constexpr (Exchanged)
      return z.exchanged();
    else
      return z;
  };
  const C t0 = in(a + c), t1 = in(a - c), t2 = in(b + d), t3 = timesMinusI(in(b - d));
  X[0] = t0 + t2;
  X[2 * step] = t0 - t2;
  X[step] = t1 + t3;
  X[3 * step] = t1 - t3;
}

}  // namespace butterfly

namespace butterfly {

// z times the inner twiddle (c, s) of radix 8 and 16, given as the forward root, in the form F.
template <ButterflyForm F, class C, class T>
MOX_INLINE C innerTwiddled(C z, T c, T s) {
  if constexpr (F.exchangedInverse) {
    using V = LanesOf<C>;
    const T sine = s == 0 ? T(0) : -s;
    return {z.re * V(c) + z.im * V(sine), z.im * V(c) - z.re * V(sine)};
  } else {
    return rotated(z, c, s);
  }
}

// X_k = sum of x_m exp(-2 pi i m k / R), k = 0 .. R - 1, unscaled, in the form F: the body of
// radixDft(), which radix 4, 8 and 16 also run on InterleavedColumns.
template <int R, ButterflyForm F, class C>
MOX_INLINE void valuesDft(const C* x, C* X) {
  using T = LaneOf<LanesOf<C>>;
  if constexpr (R == 2) {
    X[0] = x[0] + x[1];
    X[1] = x[0] - x[1];
  } else if constexpr (R == 4) {
    radix4<F.exchangedPoints>(x[0], x[1], x[2], x[3], X);
  } else if constexpr (R == 6) {
    C e[3], o[3];
    const C even[] = {x[0], x[2], x[4]}, odd[] = {x[3], x[5], x[1]};
    oddRadix<3, F, false>(even, [&](int k, C y) MOX_INLINE_LAMBDA { e[k] = y; });
    oddRadix<3, F, false>(odd, [&](int k, C y) MOX_INLINE_LAMBDA { o[k] = y; });
    X[0] = e[0] + o[0], X[1] = e[1] - o[1], X[2] = e[2] + o[2];
    X[3] = e[0] - o[0], X[4] = e[1] + o[1], X[5] = e[2] - o[2];
  } else if constexpr (R == 8) {
    constexpr T c = SixteenthRoots<T>::kCos2;
    constexpr T kRe[] = {1, c, 0, -c}, kIm[] = {0, -c, -1, -c};
    C e[4], o[4];
    radix4<F.exchangedPoints>(x[0], x[2], x[4], x[6], e);
    radix4<F.exchangedPoints>(x[1], x[3], x[5], x[7], o);
    unroll<4>([&](auto k) MOX_INLINE_LAMBDA {
      const C t = innerTwiddled<F>(o[k], kRe[k], kIm[k]);
      X[k] = e[k] + t;
      X[k + 4] = e[k] - t;
    });
  } else if constexpr (R == 16) {
    using Roots = SixteenthRoots<T>;
    // exp(-2 pi i j / 16) for j = 0 .. 9.
    constexpr T kRe[] = {1, Roots::kCos1, Roots::kCos2, Roots::kCos3, 0, 0, -Roots::kCos2, 0,
                         0, -Roots::kCos1};
    constexpr T kIm[] = {0, -Roots::kCos3, -Roots::kCos2, -Roots::kCos1, -1, 0, -Roots::kCos2, 0,
                         0, Roots::kCos3};
    C g[4][4];  // [g][k]
    unroll<4>([&](auto q) MOX_INLINE_LAMBDA {
      radix4<F.exchangedPoints>(x[q], x[q + 4], x[q + 8], x[q + 12], g[q]);
    });
    unroll<4>([&](auto k) MOX_INLINE_LAMBDA {
      const C a = g[0][k], b = innerTwiddled<F>(g[1][k], kRe[k], kIm[k]);
      const C c = innerTwiddled<F>(g[2][k], kRe[2 * k], kIm[2 * k]);
      const C d = innerTwiddled<F>(g[3][k], kRe[3 * k], kIm[3 * k]);
      radix4(a, b, c, d, X + k, 4);
    });
  } else {
    static_assert(R == 3 || R == 5 || R == 7 || R == 11 || R == 13);
    oddRadix<R, F, false>(x, [&](int k, C y) MOX_INLINE_LAMBDA { X[k] = y; });
  }
}

// The same, put(k, X_k) taking the results: odd radices hand each over as soon as it is formed.
template <int R, ButterflyForm F, class C, class Put>
MOX_INLINE void valuesDftTo(const C* x, Put put) {
  if constexpr (R % 2 == 1) {
    oddRadix<R, F, true>(x, put);
  } else {
    C X[R];
    valuesDft<R, F>(x, X);
    unroll<R>([&](auto k) MOX_INLINE_LAMBDA { put(k, X[k]); });
  }
}

}  // namespace butterfly

template <int R, ButterflyForm F = kMinusISines, class V>
MOX_INLINE void radixDft(const Complex<V>* x, Complex<V>* X) {
  butterfly::valuesDft<R, F>(x, X);
}
template <int R, ButterflyForm F = kMinusISines, class V, class Put>
MOX_INLINE void radixDftTo(const Complex<V>* x, Put put) {
  butterfly::valuesDftTo<R, F>(x, put);
}

// The interleaved double-precision first passes of radix 8 and 16 evaluate the columns that they
// take in pairs by forms of their own, which multiply by the real constants only, and the inverse
// ones have their own forms for the lone last column too; the results differ from the schemes
// above in the last bits. x and y in natural orientation, y_k = sum of x_m exp(-+2 pi i m k / R).
namespace butterfly {

template <class V>
MOX_INLINE Complex<V> timesI(Complex<V> z) {
  return {-z.im, z.re};
}

// (a re - b im) + i (b re + a im), the products formed first.
template <class V, class T>
MOX_INLINE Complex<V> turned(Complex<V> z, T a, T b) {
  return {V(a) * z.re - V(b) * z.im, V(b) * z.re + V(a) * z.im};
}
template <class T>
MOX_INLINE InterleavedColumns<T> turned(InterleavedColumns<T> z, T a, T b) {
  using Register = Vec<T>;
  const InterleavedColumns<T> p{Register(a) * z.v}, q{Register(b) * z.exchanged().v};
  return reFromImFrom(p - q, q + p);
}

// The inverse 4-point transform of (a, b, c, d) into y[0], y[step], y[2 step], y[3 step].
template <class C>
MOX_INLINE void inverse4(C a, C b, C c, C d, C* y, int step) {
  const C s = a + c, t = b + d, u = a - c, v = timesI(b - d);
  y[0] = s + t;
  y[2 * step] = s - t;
  y[step] = u + v;
  y[3 * step] = u - v;
}

template <class C>
MOX_INLINE void pairedForward8(const C* x, C* X) {
  using V = LanesOf<C>;
  using T = LaneOf<V>;
  const V c(SixteenthRoots<T>::kCos2);
  const C s26 = x[2] + x[6], d62 = x[6] - x[2], s04 = x[0] + x[4], d04 = x[0] - x[4];
  const C s15 = x[1] + x[5], d15 = x[1] - x[5], s37 = x[3] + x[7], d73 = x[7] - x[3];
  const C e0 = s04 + s26, e2 = s04 - s26, o0 = s15 + s37, t = timesMinusI(s37 - s15);
  X[0] = e0 + o0, X[4] = e0 - o0, X[2] = e2 - t, X[6] = e2 + t;
  const C p = d15 * c, q = d73 * c, u = p + q, v = q - p;
  const C a = d04 + u, b = d04 - u, g = timesMinusI(d62 + v), h = timesMinusI(v - d62);
  X[1] = a - g, X[7] = a + g, X[3] = b - h, X[5] = b + h;
}

// The paired forward radix 16 in two halves: the even outputs from the sums x_k + x_(k+8), the odd
// ones from the differences. point(k) gives x_k, so that each half can load its points itself.
template <class C, class Point>
MOX_INLINE void pairedForward16Even(Point point, C* X) {
  using V = LanesOf<C>;
  using T = LaneOf<V>;
  const V c2(SixteenthRoots<T>::kCos2);
  C a[8];
  unroll<8>([&](auto k) MOX_INLINE_LAMBDA { a[k] = point(k) + point(k + 8); });
  const C s0 = a[0] + a[4], s1s = a[1] + a[5], s2 = a[2] + a[6], s3 = a[3] + a[7];
  X[0] = (s0 + s2) + (s1s + s3), X[8] = (s0 + s2) - (s1s + s3);
  const C p = s0 - s2, q = s3 - s1s;
  X[4] = p - timesMinusI(q), X[12] = p + timesMinusI(q);
  const C m1 = (a[1] - a[5]) * c2, m3 = (a[3] - a[7]) * c2;
  const C u = (a[0] - a[4]) + (m1 - m3), v = (a[2] - a[6]) + (m1 + m3);
  X[2] = u + timesMinusI(v), X[14] = u - timesMinusI(v);
  const C u2 = (a[0] - a[4]) - (m1 - m3), v2 = (a[2] - a[6]) - (m1 + m3);
  X[6] = u2 - timesMinusI(v2), X[10] = u2 + timesMinusI(v2);
}

template <class C, class Point>
MOX_INLINE void pairedForward16Odd(Point point, C* X) {
  using V = LanesOf<C>;
  using T = LaneOf<V>;
  using Roots = SixteenthRoots<T>;
  const V c1(Roots::kCos1), s1(Roots::kCos3), c2(Roots::kCos2);
  C b[4], e[8];
  unroll<4>([&](auto k) MOX_INLINE_LAMBDA { b[k] = point(k) - point(k + 8); });
  unroll<4>([&](auto k) MOX_INLINE_LAMBDA { e[k + 4] = point(k + 12) - point(k + 4); });
  const C b1 = b[2] * c2 + e[6] * c2, b2 = e[6] * c2 - b[2] * c2;
  const C cc1 = b[1] * c1 + e[5] * s1, cc3 = b[3] * s1 + e[7] * c1;
  const C d1 = e[5] * c1 - b[1] * s1, d3 = e[7] * s1 - b[3] * c1;
  const C f = (b[0] + b1) + (cc1 + cc3), h = (e[4] + b2) + (d1 + d3);
  X[1] = f - timesMinusI(h), X[15] = f + timesMinusI(h);
  const C f1 = (b[0] + b1) - (cc1 + cc3), h1 = (d1 + d3) - (e[4] + b2);
  X[9] = f1 + timesMinusI(h1), X[7] = f1 - timesMinusI(h1);
  const C f2 = (b[0] - b1) - (d1 - d3), h2 = (cc3 - cc1) - (e[4] - b2);
  X[3] = f2 - timesMinusI(h2), X[13] = f2 + timesMinusI(h2);
  const C f3 = (b[0] - b1) + (d1 - d3), h3 = (e[4] - b2) + (cc3 - cc1);
  X[5] = f3 - timesMinusI(h3), X[11] = f3 + timesMinusI(h3);
}

template <class C>
MOX_INLINE void pairedForward16(const C* x, C* X) {
  auto point = [&](int k) MOX_INLINE_LAMBDA { return x[k]; };
  pairedForward16Even(point, X);
  pairedForward16Odd(point, X);
}

// (P.re - Q.im, Q.re + P.im) and (P.re + Q.im, P.im - Q.re): the outputs m and 16 - m of the
// paired inverse radix 16 from its cosine sums P and sine sums Q.
template <class V>
MOX_INLINE void crossed(Complex<V> p, Complex<V> q, Complex<V>& up, Complex<V>& down) {
  up = {p.re - q.im, q.re + p.im};
  down = {p.re + q.im, p.im - q.re};
}
// Of interleaved values: the re of y_m and the im of y_(16-m) lie in the difference P - iQ with
// its parts exchanged, the others in the sum.
template <class T>
MOX_INLINE void crossedParts(InterleavedColumns<T> p, InterleavedColumns<T> q,
                             InterleavedColumns<T>& difference, InterleavedColumns<T>& sum) {
  const InterleavedColumns<T> e = q.exchanged();
  difference = p - e;
  sum = e + p;
}
template <class T>
MOX_INLINE void crossed(InterleavedColumns<T> p, InterleavedColumns<T> q, InterleavedColumns<T>& up,
                        InterleavedColumns<T>& down) {
  InterleavedColumns<T> difference, sum;
  crossedParts(p, q, difference, sum);
  up = reFromImFrom(difference, sum);
  down = reFromImFrom(sum, difference);
}

// The inverse forms of radix 8 and 16, paired or lone.
template <bool Paired, class C>
MOX_INLINE void inverse8(const C* x, C* y) {
  using V = LanesOf<C>;
  using T = LaneOf<V>;
  const T h = SixteenthRoots<T>::kCos2;
  C g[4], d[4];
  unroll<4>([&](auto n) MOX_INLINE_LAMBDA {
    g[n] = x[n] + x[n + 4];
    d[n] = x[n] - x[n + 4];
  });
  inverse4(g[0], g[1], g[2], g[3], y, 2);
  if constexpr (Paired) {
    const V hv(h);
    const C m = d[1] * hv - d[3] * hv, n = d[1] * hv + d[3] * hv;
    const C p = d[0] + m, q = d[2] + n, p2 = d[0] - m, q2 = d[2] - n;
    y[1] = p + timesI(q), y[7] = p - timesI(q), y[5] = p2 + timesI(q2), y[3] = p2 - timesI(q2);
  } else {
    const C e = d[0] + timesI(d[2]), f = d[1] + timesI(d[3]);
    const C e2 = d[0] - timesI(d[2]), f2 = d[1] - timesI(d[3]);
    const C vf = turned(f, h, h), v3f = turned(f2, -h, h);
    y[1] = e + vf, y[5] = e - vf, y[3] = e2 + v3f, y[7] = e2 - v3f;
  }
}

// The paired inverse radix 16 in two halves, as pairedForward16Even() and pairedForward16Odd():
// the even outputs as the paired radix 8 of the sums x_n + x_(n+8), the odd ones from the
// differences.
template <class C, class Point>
MOX_INLINE void pairedInverse16Even(Point point, C* y) {
  C g[8], even[8];
  unroll<8>([&](auto n) MOX_INLINE_LAMBDA { g[n] = point(n) + point(n + 8); });
  inverse8<true>(g, even);
  unroll<8>([&](auto k) MOX_INLINE_LAMBDA { y[2 * k] = even[k]; });
}

// The odd outputs by pairs from their cosine sums P and sine sums Q: put(m, P, Q) for m = 1, 3, 5,
// 7 takes y_m and y_(16-m) as crossed() forms them.
template <class C, class Point, class Put>
MOX_INLINE void pairedInverse16OddSums(Point point, Put put) {
  using V = LanesOf<C>;
  using T = LaneOf<V>;
  using Roots = SixteenthRoots<T>;
  constexpr T c1 = Roots::kCos1, s1 = Roots::kCos3, h = Roots::kCos2;
  C d[8];
  unroll<8>([&](auto n) MOX_INLINE_LAMBDA { d[n] = point(n) - point(n + 8); });
  // cos and sin of q pi / 8.
  constexpr T kCos[] = {1, c1, h, s1, 0, -s1, -h, -c1, -1, -c1, -h, -s1, 0, s1, h, c1};
  constexpr T kSin[] = {0, s1, h, c1, 1, c1, h, s1, 0, -s1, -h, -c1, -1, -c1, -h, -s1};
  unroll<4>([&](auto i) MOX_INLINE_LAMBDA {
    constexpr int m = 2 * i + 1;
    // (q04 + q26) + (q15 + q37) of both parts of d against one table; the factor of d_0 or d_4
    // that is +-1 gives its term exactly.
    auto sum = [&](const T* table) MOX_INLINE_LAMBDA {
      auto term = [&](int n) MOX_INLINE_LAMBDA { return d[n] * V(table[n * m % 16]); };
      const C q04 = table[0] != 0 ? d[0] * V(table[0]) : d[4] * V(table[4 * m % 16]);
      return (q04 + (term(2) + term(6))) + ((term(1) + term(5)) + (term(3) + term(7)));
    };
    put(m, sum(kCos), sum(kSin));
  });
}

template <class C, class Point>
MOX_INLINE void pairedInverse16Odd(Point point, C* y) {
  pairedInverse16OddSums<C>(
      point, [&](int m, C p, C q) MOX_INLINE_LAMBDA { crossed(p, q, y[m], y[16 - m]); });
}

template <bool Paired, class C>
MOX_INLINE void inverse16(const C* x, C* y) {
  using V = LanesOf<C>;
  using T = LaneOf<V>;
  using Roots = SixteenthRoots<T>;
  constexpr T c1 = Roots::kCos1, s1 = Roots::kCos3, h = Roots::kCos2;
  if constexpr (Paired) {
    auto point = [&](int k) MOX_INLINE_LAMBDA { return x[k]; };
    pairedInverse16Even(point, y);
    pairedInverse16Odd(point, y);
  } else {
    C g[8], d[8];
    unroll<8>([&](auto n) MOX_INLINE_LAMBDA {
      g[n] = x[n] + x[n + 8];
      d[n] = x[n] - x[n + 8];
    });
    C gg[4], e[4];
    unroll<4>([&](auto n) MOX_INLINE_LAMBDA {
      gg[n] = g[n] + g[n + 4];
      e[n] = g[n] - g[n + 4];
    });
    inverse4(gg[0], gg[1], gg[2], gg[3], y, 4);
    const C ee = e[0] + timesI(e[2]), ee2 = e[0] - timesI(e[2]);
    const C p = turned(e[1], h, h) + turned(e[3], -h, h);
    const C p2 = turned(e[1], -h, h) + turned(e[3], h, h);
    y[2] = ee + p, y[10] = ee - p, y[6] = ee2 + p2, y[14] = ee2 - p2;
    C f[4], f2[4];
    unroll<4>([&](auto n) MOX_INLINE_LAMBDA {
      f[n] = d[n] + timesI(d[n + 4]);
      f2[n] = d[n] - timesI(d[n + 4]);
    });
    f[1] = turned(f[1], c1, s1), f[2] = turned(f[2], h, h), f[3] = turned(f[3], s1, c1);
    f2[1] = turned(f2[1], s1, c1), f2[2] = turned(f2[2], -h, h), f2[3] = turned(f2[3], -c1, -s1);
    inverse4(f[0], f[1], f[2], f[3], y + 1, 4);
    inverse4(f2[0], f2[1], f2[2], f2[3], y + 3, 4);
  }
}

}  // namespace butterfly

}  // namespace mox
