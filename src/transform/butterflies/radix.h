// The small DFTs of the mixed-radix passes, forward, on complex values whose parts are scalars or
// Vecs: one lane is one column, and every lane goes through the same operations in the same order,
// so a column gives the same bits whichever lanes it shares.
//
// Five schemes serve the specialised radices: symmetric pairs for the odd ones (3, 5, 7, 11, 13),
// the 4-point transform, 6 as 3 x 2 without twiddles, 8 as 2 x 4 and 16 as 4 x 4 with inner
// twiddles. The inverse comes from oriented() where the passes load and store.
#pragma once

#include "transform/codelets/small_dft.h"

namespace mox {

template <int R>
constexpr bool kSpecialisedRadix = R == 2 || R == 3 || R == 4 || R == 5 || R == 6 || R == 7 ||
                                   R == 8 || R == 11 || R == 13 || R == 16;

namespace butterfly {

// z times the constant root (c, s), four products then one subtraction and one addition. Done for
// every root, 1 and -i too, so that infinities and NaNs spread as a full product spreads them.
template <class V, class T>
MOX_INLINE Complex<V> rotated(Complex<V> z, T c, T s) {
  return {z.re * V(c) - z.im * V(s), z.im * V(c) + z.re * V(s)};
}

// Symmetric pairs, odd R: X_0 = x_0 + (s_1 + ... + s_h), X_m and X_(R-m) = x_0 + P_m +- Q_m, where
// P_m sums cos(2 pi m k / R) s_k and Q_m sums sin(2 pi m k / R) (-i d_k) from k = 1 upward.
template <int R, class V>
MOX_INLINE void oddRadix(const Complex<V>* x, Complex<V>* X) {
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
  X[0] = x[0] + total;
  unroll<kPairs>([&](auto i) MOX_INLINE_LAMBDA {
    constexpr int m = i + 1;
    auto cosine = [&](auto k) MOX_INLINE_LAMBDA {
      constexpr int r = k * m % R;
      return V(Roots::kCos[2 * r < R ? r : R - r]);
    };
    auto sine = [&](auto k) MOX_INLINE_LAMBDA {
      constexpr int r = k * m % R;
      return V(2 * r < R ? Roots::kSin[r] : -Roots::kSin[R - r]);
    };
    using One = std::integral_constant<int, 1>;
    Complex<V> p = sum[1] * cosine(One()), q = difference[1] * sine(One());
    unroll<kPairs - 1>([&](auto j) MOX_INLINE_LAMBDA {
      constexpr int k = j + 2;
      p += sum[k] * cosine(std::integral_constant<int, k>());
      q += difference[k] * sine(std::integral_constant<int, k>());
    });
    const Complex<V> a = x[0] + p, b = timesMinusI(q);
    X[m] = a + b;
    X[R - m] = a - b;
  });
}

template <class V>
MOX_INLINE void radix4(Complex<V> a, Complex<V> b, Complex<V> c, Complex<V> d, Complex<V>* X,
                       int step = 1) {
  const Complex<V> t0 = a + c, t1 = a - c, t2 = b + d, t3 = timesMinusI(b - d);
  X[0] = t0 + t2;
  X[2 * step] = t0 - t2;
  X[step] = t1 + t3;
  X[3 * step] = t1 - t3;
}

}  // namespace butterfly

// X_k = sum of x_m exp(-2 pi i m k / R), k = 0 .. R - 1, unscaled.
template <int R, class V>
MOX_INLINE void radixDft(const Complex<V>* x, Complex<V>* X) {
  using namespace butterfly;
  using T = LaneOf<V>;
  if constexpr (R == 2) {
    X[0] = x[0] + x[1];
    X[1] = x[0] - x[1];
  } else if constexpr (R == 4) {
    radix4(x[0], x[1], x[2], x[3], X);
  } else if constexpr (R == 6) {
    Complex<V> e[3], o[3];
    const Complex<V> even[] = {x[0], x[2], x[4]}, odd[] = {x[3], x[5], x[1]};
    oddRadix<3>(even, e);
    oddRadix<3>(odd, o);
    X[0] = e[0] + o[0], X[1] = e[1] - o[1], X[2] = e[2] + o[2];
    X[3] = e[0] - o[0], X[4] = e[1] + o[1], X[5] = e[2] - o[2];
  } else if constexpr (R == 8) {
    constexpr T c = SixteenthRoots<T>::kCos2;
    constexpr T kRe[] = {1, c, 0, -c}, kIm[] = {0, -c, -1, -c};
    Complex<V> e[4], o[4];
    radix4(x[0], x[2], x[4], x[6], e);
    radix4(x[1], x[3], x[5], x[7], o);
    unroll<4>([&](auto k) MOX_INLINE_LAMBDA {
      const Complex<V> t = rotated(o[k], kRe[k], kIm[k]);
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
    Complex<V> g[4][4];  // [g][k]
    unroll<4>([&](auto q) MOX_INLINE_LAMBDA { radix4(x[q], x[q + 4], x[q + 8], x[q + 12], g[q]); });
    unroll<4>([&](auto k) MOX_INLINE_LAMBDA {
      const Complex<V> a = g[0][k], b = rotated(g[1][k], kRe[k], kIm[k]);
      const Complex<V> c = rotated(g[2][k], kRe[2 * k], kIm[2 * k]);
      const Complex<V> d = rotated(g[3][k], kRe[3 * k], kIm[3 * k]);
      radix4(a, b, c, d, X + k, 4);
    });
  } else {
    static_assert(R == 3 || R == 5 || R == 7 || R == 11 || R == 13);
    oddRadix<R>(x, X);
  }
}

// How the pair-form sums associate, which the callers fix by precision and layout.
struct PairSums {
  bool twoPartials = false;  // the terms of odd and of even j in two sums, added at the end
  bool centreFirst = true;   // A starts from x_0, or x_0 is added to the finished sum
};

// The direct DFT of odd length r by symmetric pairs, for radices without a scheme of their own.
// roots[m] = exp(-2 pi i m / r) as (cos, -sin); pairs holds r - 1 values. X_0 = x_0 + S_1 + S_2
// ..., and X_k, X_(r-k) = A +- iB with A = x_0 + sum c_j S_j and B = sum s_j D_j, (c_j, s_j) = root
// jk. load(n) gives x_n and store(k, X_k) takes the results; every input is read before the first
// output is written, so the two may share an array.
template <PairSums P, class V, class T, class Load, class Store>
MOX_INLINE void pairFormSums(Load load, Store store, int r, const Complex<T>* roots,
                             Complex<V>* pairs) {
  const int half = (r - 1) / 2;
  // S_j at pairs[j - 1], D_j at pairs[half + j - 1].
  auto sum = [&](int j) -> Complex<V>& { return pairs[j - 1]; };
  auto difference = [&](int j) -> Complex<V>& { return pairs[half + j - 1]; };
  const Complex<V> centre = load(0);
  Complex<V> total = centre;
  for (int j = 1; j <= half; ++j) {
    const Complex<V> x = load(j), y = load(r - j);
    sum(j) = x + y;
    difference(j) = x - y;
    total += sum(j);
  }
  store(0, total);
  for (int k = 1; k <= half; ++k) {
    auto term = [&](Complex<V>& a, Complex<V>& b, int j, int index) {
      a += sum(j) * V(roots[index].re);
      b += difference(j) * V(roots[index].im);
    };
    const Complex<V> zero{V(T(0)), V(T(0))};
    Complex<V> a = P.centreFirst ? centre : zero, b = zero;
    int index = k;
    int j = 1;
    if constexpr (P.twoPartials) {
      Complex<V> a2 = zero, b2 = zero;
      for (; j + 1 <= half; j += 2) {
        int next = index + k;
        next -= next >= r ? r : 0;
        term(a, b, j, index);
        term(a2, b2, j + 1, next);
        index = next + k;
        index -= index >= r ? r : 0;
      }
      a += a2, b += b2;
    }
    for (; j <= half; ++j) {
      term(a, b, j, index);
      index += k;
      index -= index >= r ? r : 0;
    }
    if constexpr (!P.centreFirst) a = centre + a;
    const Complex<V> ib{-b.im, b.re};
    store(k, a + ib);
    store(r - k, a - ib);
  }
}

// The same on arrays of Complex values.
template <PairSums P, class V, class T>
MOX_INLINE void pairFormDft(const Complex<V>* x, Complex<V>* X, int r, const Complex<T>* roots,
                            Complex<V>* pairs) {
  pairFormSums<P, V>([&](int n) { return x[n]; }, [&](int k, Complex<V> z) { X[k] = z; }, r, roots,
                     pairs);
}

}  // namespace mox
