// The pair-form DFT of odd length r on a table of its r roots, for the radices and lengths without
// a scheme of their own. The inputs are first combined in pairs, S_j = x_j + x_(r-j) and
// D_j = x_j - x_(r-j); then X_0 = x_0 + S_1 + S_2 ..., and X_k, X_(r-k) = A +- iB with
// A = x_0 + sum c_j S_j and B = sum s_j D_j, where (c_j, s_j) is root jk mod r, (cos, -sin).
//
// One column at a time, a pair-step goes through the lanes of one vector operation: the record
// (S.re, D.re, S.im, D.im) of complex data, or (S, D) of real data, times (c, s) repeated over it,
// and with two partial sums the records of j and j + 1 side by side. Several outputs are formed
// together, which hides the latency of the additions; every lane still adds its terms in the order
// that PairSums fixes. Many columns at a time (vectors of columns) take one column per lane.
#pragma once

#include <algorithm>
#include <type_traits>

#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_shuffle.h"

namespace mox {

// How the pair-form sums associate, which the callers fix by precision and layout.
struct PairSums {
  bool twoPartials = false;  // the terms of odd and of even j in two sums, added at the end
  bool centreFirst = true;   // A starts from x_0, or x_0 is added to the finished sum
};

namespace pair_form {

// The lanes of one record of Width values: a register of at least 128 bits, its upper lanes unused
// when the record is shorter.
template <class T, int Width>
using Part = Vec<T, std::max(Width, int(16 / sizeof(T)))>;

// The records of the partial sums side by side.
template <class T, int Width, int Partials>
using Step = std::conditional_t<Partials == 1, Part<T, Width>, Vec<T, Width * Partials>>;

// One record of Width values from `at`, reading no further.
template <int Width, class T>
MOX_INLINE Part<T, Width> loadPart(const T* at) {
  if constexpr (Part<T, Width>::kLanes == Width)
    return Part<T, Width>::load(at);
  else
    return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(at)));
}

// The root at `at` as (c, s) repeated over the Width lanes of a record.
template <int Width, class T>
MOX_INLINE Part<T, Width> rootPart(const T* at) {
  if constexpr (sizeof(T) == 4) {
    const auto* both = reinterpret_cast<const double*>(at);
    return _mm_castpd_ps(Width == 4 ? _mm_loaddup_pd(both) : _mm_load_sd(both));
  } else if constexpr (Width == 4) {
    return _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(at));
  } else {
    return _mm_loadu_pd(at);
  }
}

// Root a over the lanes of the first partial sum and root b over those of the second.
template <int Width, int Partials, class T>
MOX_INLINE Step<T, Width, Partials> rootStep(const T* a, const T* b) {
  using S = Step<T, Width, Partials>;
  if constexpr (Partials == 1) {
    return rootPart<Width>(a);
  } else if constexpr (sizeof(T) == 4 && Width == 4) {
    return _mm256_blend_ps(
        _mm256_castpd_ps(_mm256_broadcast_sd(reinterpret_cast<const double*>(a))),
        _mm256_castpd_ps(_mm256_broadcast_sd(reinterpret_cast<const double*>(b))), 0xf0);
  } else if constexpr (sizeof(T) == 4) {
    return _mm_castpd_ps(_mm_loadh_pd(_mm_load_sd(reinterpret_cast<const double*>(a)),
                                      reinterpret_cast<const double*>(b)));
  } else if constexpr (Width == 4) {
    return S{rootPart<4>(a), rootPart<4>(b)};
  } else {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(a)), _mm_loadu_pd(b), 1);
  }
}

// The walk over the roots jk mod r of one output k as j goes up. A position counts scalars, twice
// the root's number; the table's second part, 2 (t mod r) at t for t < 2r, gives the next one by
// one read, without division or branch.
template <class T>
struct RootWalk {
  const T* roots;
  const char* next;  // next + 2 position: the entry of position / 2 + step

  MOX_INLINE RootWalk(const Complex<T>* table, int r, int step)
      : roots(reinterpret_cast<const T*>(table)),
        next(reinterpret_cast<const char*>(reinterpret_cast<const int32_t*>(table + r) + step)) {}
  // The next position of a walk whose step is `further` more, which one walk can serve for the
  // outputs next to its own.
  MOX_INLINE ptrdiff_t after(ptrdiff_t position, int further = 0) const {
    return reinterpret_cast<const int32_t*>(next + 2 * position)[further];
  }
  MOX_INLINE const T* root(ptrdiff_t position) const { return roots + position; }
};

// A record's lanes as the first partial sum, the second zero.
template <int Width, int Partials, class T>
MOX_INLINE Step<T, Width, Partials> widen(Part<T, Width> first) {
  if constexpr (Step<T, Width, Partials>::kLanes == Part<T, Width>::kLanes)
    return first;  // the upper lanes of `first` are zero
  else
    return join(first, Part<T, Width>(T(0)));
}

// The first partial sum plus the second.
template <int Width, int Partials, class T>
MOX_INLINE Part<T, Width> joined(Step<T, Width, Partials> sums) {
  if constexpr (Partials == 1)
    return sums;
  else if constexpr (Step<T, Width, Partials>::kLanes == 2 * Part<T, Width>::kLanes)
    return lowHalf(sums) + highHalf(sums);
  else
    return sums + Part<T, Width>(_mm_movehl_ps(sums, sums));
}

// For the K outputs k = first ..: the sums over j of record j times the lanes of root jk mod r, in
// the order P fixes, from `start` (x_0 in the lanes of A, zero in those of B). finish(k, lanes)
// takes each.
template <PairSums P, int Width, int K, class T, class Finish>
MOX_INLINE void stepsOf(const T* records, int half, int r, const Complex<T>* roots, int first,
                        Part<T, Width> start, Part<T, Width> lateStart, Finish& finish) {
  constexpr int kPartials = P.twoPartials ? 2 : 1;
  using S = Step<T, Width, kPartials>;
  const S initial = P.centreFirst ? widen<Width, kPartials>(start) : S(T(0));
  // Two partial sums walk the odd and the even j apart, each by 2k.
  S sum[K];
  ptrdiff_t odd[K], even[K];
  unroll<K>([&](auto i) MOX_INLINE_LAMBDA {
    sum[i] = initial;
    odd[i] = 2 * (first + i);
    even[i] = 4 * (first + i);
  });
  const RootWalk<T> w(roots, r, kPartials * first);
  int j = 1;
  for (; j + kPartials - 1 <= half; j += kPartials) {
    const S record = S::load(records + Width * (j - 1));
    unroll<K>([&](auto i) MOX_INLINE_LAMBDA {
      sum[i] += record * rootStep<Width, kPartials>(w.root(odd[i]), w.root(even[i]));
      odd[i] = w.after(odd[i], kPartials * i);
      if constexpr (kPartials == 2) even[i] = w.after(even[i], kPartials * i);
    });
  }
  unroll<K>([&](auto i) MOX_INLINE_LAMBDA {
    Part<T, Width> total = joined<Width, kPartials, T>(sum[i]);
    if (j <= half)
      total += loadPart<Width>(records + Width * (j - 1)) * rootPart<Width>(w.root(odd[i]));
    if constexpr (!P.centreFirst) total = lateStart + total;
    finish(first + i, total);
  });
}

// All outputs k = 1 .. half; lateStart is start with -0 for the zeros, which adds x_0 to A and
// leaves B as it is.
template <PairSums P, int Width, class T, class Finish>
MOX_INLINE void steps(const T* records, int half, int r, const Complex<T>* roots,
                      Part<T, Width> start, Part<T, Width> lateStart, Finish finish) {
  constexpr int kGroup = 4;
  int k = 1;
  for (; k + kGroup - 1 <= half; k += kGroup)
    stepsOf<P, Width, kGroup>(records, half, r, roots, k, start, lateStart, finish);
  for (; k <= half; ++k) stepsOf<P, Width, 1>(records, half, r, roots, k, start, lateStart, finish);
}

// Many columns, one per lane of V: the real and the imaginary parts of a sum or difference side by
// side in one vector, times the root's c or s in every lane. pairs holds S_j at j - 1 and D_j at
// half + j - 1. finish(k, X_k, X_(r-k)) takes the results.
template <PairSums P, int K, class V, class T, class Finish>
MOX_INLINE void columnsOf(const Complex<V>* pairs, int half, int r, const Complex<T>* roots,
                          int first, Complex<V> centre, Finish& finish) {
  using W = Vec<T, 2 * laneCount<V>>;
  constexpr int kPartials = P.twoPartials ? 2 : 1;
  const W initial = P.centreFirst ? join(centre.re, centre.im) : W(T(0));
  W a[K][kPartials], b[K][kPartials];
  ptrdiff_t position[K][kPartials];
  unroll<K>([&](auto i) MOX_INLINE_LAMBDA {
    unroll<kPartials>([&](auto p) MOX_INLINE_LAMBDA {
      a[i][p] = p == 0 ? initial : W(T(0));
      b[i][p] = W(T(0));
      position[i][p] = 2 * (p + 1) * (first + i);
    });
  });
  auto sumAt = [&](int j)
                   MOX_INLINE_LAMBDA { return W::load(reinterpret_cast<const T*>(pairs + j - 1)); };
  auto differenceAt = [&](int j) MOX_INLINE_LAMBDA {
    return W::load(reinterpret_cast<const T*>(pairs + half + j - 1));
  };
  // Two partial sums walk the odd and the even j apart, each by 2k.
  const RootWalk<T> w(roots, r, kPartials * first);
  auto term = [&](W& sumA, W& sumB, W s, W d, ptrdiff_t& at, int i) MOX_INLINE_LAMBDA {
    const T* root = w.root(at);
    sumA += s * W(root[0]);
    sumB += d * W(root[1]);
    at = w.after(at, kPartials * i);
  };
  int j = 1;
  for (; j + kPartials - 1 <= half; j += kPartials) {
    unroll<kPartials>([&](auto p) MOX_INLINE_LAMBDA {
      const W s = sumAt(j + p), d = differenceAt(j + p);
      unroll<K>([&](auto i) MOX_INLINE_LAMBDA { term(a[i][p], b[i][p], s, d, position[i][p], i); });
    });
  }
  unroll<K>([&](auto i) MOX_INLINE_LAMBDA {
    W sumA = a[i][0], sumB = b[i][0];
    if constexpr (kPartials == 2) sumA += a[i][1], sumB += b[i][1];
    if (j <= half) term(sumA, sumB, sumAt(j), differenceAt(j), position[i][0], i);
    Complex<V> A{lowHalf(sumA), highHalf(sumA)};
    const Complex<V> B{lowHalf(sumB), highHalf(sumB)};
    if constexpr (!P.centreFirst) A = centre + A;
    const Complex<V> iB{-B.im, B.re};
    finish(first + i, A + iB, A - iB);
  });
}

template <PairSums P, class V, class T, class Finish>
MOX_INLINE void columns(const Complex<V>* pairs, int half, int r, const Complex<T>* roots,
                        Complex<V> centre, Finish finish) {
  // Eight sums in registers.
  constexpr int kGroup = std::max(1, 4 / (P.twoPartials ? 2 : 1) / (sizeof(V) > 16 ? 2 : 1));
  int k = 1;
  for (; k + kGroup - 1 <= half; k += kGroup)
    columnsOf<P, kGroup>(pairs, half, r, roots, k, centre, finish);
  for (; k <= half; ++k) columnsOf<P, 1>(pairs, half, r, roots, k, centre, finish);
}

}  // namespace pair_form

// The pair-form DFT in direction Fwd. roots is the r-point table: roots[m] = exp(-2 pi i m / r) as
// (cos, -sin), then the 2r 32-bit entries 2 (t mod r). pairs holds r - 1 values. load(n) gives x_n
// and store(k, X_k) takes the results; every input is read before the first output is written, so
// the two may share an array. V is the lane type: one column of scalars, or one column per lane of
// a Vec.
template <PairSums P, class V, class T, class Load, class Store>
MOX_INLINE void pairFormSums(Load load, Store store, int r, const Complex<T>* roots,
                             Complex<V>* pairs) {
  const int half = (r - 1) / 2;
  const Complex<V> centre = load(0);
  if constexpr (std::is_same_v<V, T>) {
    // Records (S.re, D.re, S.im, D.im); the sums come back as (A.re, B.re, A.im, B.im).
    T* records = reinterpret_cast<T*>(pairs);
    Complex<T> total = centre;
    for (int j = 1; j <= half; ++j) {
      const Complex<T> x = load(j), y = load(r - j), s = x + y, d = x - y;
      total += s;
      T* at = records + 4 * (j - 1);
      at[0] = s.re, at[1] = d.re, at[2] = s.im, at[3] = d.im;
    }
    store(0, total);
    using Lanes = pair_form::Part<T, 4>;
    const T minusZero = -T(0);
    const Lanes start = generate<Lanes>([&](int lane) {
      return lane == 0 ? centre.re : lane == 2 ? centre.im : T(0);
    });
    const Lanes lateStart = generate<Lanes>([&](int lane) {
      return lane == 0 ? centre.re : lane == 2 ? centre.im : minusZero;
    });
    pair_form::steps<P, 4>(records, half, r, roots, start, lateStart, [&](int k, Lanes sums) {
      const T aRe = sums[0], bRe = sums[1], aIm = sums[2], bIm = sums[3];
      store(k, Complex<T>{aRe - bIm, aIm + bRe});
      store(r - k, Complex<T>{aRe + bIm, aIm - bRe});
    });
  } else {
    // S_j at pairs[j - 1], D_j at pairs[half + j - 1].
    auto sum = [&](int j) -> Complex<V>& { return pairs[j - 1]; };
    auto difference = [&](int j) -> Complex<V>& { return pairs[half + j - 1]; };
    Complex<V> total = centre;
    for (int j = 1; j <= half; ++j) {
      const Complex<V> x = load(j), y = load(r - j);
      sum(j) = x + y;
      difference(j) = x - y;
      total += sum(j);
    }
    store(0, total);
    pair_form::columns<P>(pairs, half, r, roots, centre,
                          [&](int k, Complex<V> upper, Complex<V> lower) {
                            store(k, upper);
                            store(r - k, lower);
                          });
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
