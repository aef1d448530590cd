// The mixed-radix transform of real data of odd length: every intermediate result is a set of real
// sub-transforms, each kept as its packed half spectrum R0, R1, I1, ..., Rh, Ih (h = (L - 1) / 2),
// so the work stays on N real values throughout.
//
// A stage of radix r and sub-length L makes, for each column k <= h, the r bins k + qL of the
// spectrum of length rL from bin k of the r sub-spectra (times w^(tk), w = exp(-2 pi i / rL)); a
// bin above (rL - 1) / 2 is stored as the conjugate of its mirror. The inverse stage undoes that,
// times r. The first pass is the stage of sub-length 1 on the gathered input, the inverse last
// pass its mirror.
//
// The lanes of a vector hold consecutive columns of a block where the sub-length allows, else the
// same column of consecutive blocks, moved between memory and lanes by transposing whole vectors.
// The first and the last pass run over the signal in its own order, a column per lane.
#pragma once

#include "transform/butterflies/passes.h"
#include "transform/codelets/direction.h"
#include "transform/dft/generic_radix.h"
#include "transform/dft/mixed_radix_shape.h"

namespace mox {

namespace real_mixed_radix {

// The largest radix of a plan; generic radices are odd and below 150.
constexpr int kMaxRadix = 150;

// Bin k of a packed half spectrum of odd length, of scalars or of vectors.
template <class E>
MOX_INLINE Complex<E> bin(const E* spectrum, int k) {
  return k == 0 ? Complex<E>{spectrum[0], E(LaneOf<E>(0))}
                : Complex<E>{spectrum[2 * k - 1], spectrum[2 * k]};
}
template <class E>
MOX_INLINE void setBin(E* spectrum, int k, Complex<E> z) {
  if (k == 0) {
    spectrum[0] = z.re;
  } else {
    spectrum[2 * k - 1] = z.re;
    spectrum[2 * k] = z.im;
  }
}

// Calls f(std::integral_constant<int, R>()) with R = r for a radix with a butterfly of its own
// (3, 5, 7, 11, 13), else with R = 0.
template <class F>
void withRealRadix(int r, F f) {
  bool done = false;
  [&]<int... R>(std::integer_sequence<int, R...>) {
    ((r == R ? (f(std::integral_constant<int, R>()), done = true) : false), ...);
  }
  (std::integer_sequence<int, 3, 5, 7, 11, 13>());
  if (!done) f(std::integral_constant<int, 0>());
}

// cos and sin of 2 pi j / R from the butterfly's constants.
template <class T, int R, int J>
constexpr T kFoldedCos = RootsOfUnity<T, R>::kCos[2 * (J % R) < R ? J % R : R - J % R];
template <class T, int R, int J>
constexpr T kFoldedSin = 2 * (J % R) < R ? RootsOfUnity<T, R>::kSin[J % R]
                                         : -RootsOfUnity<T, R>::kSin[R - J % R];

// e times the constant c, and +0: a real value or vector, or both parts of a complex one.
template <class E, class T>
MOX_INLINE E scaled(E e, T c) {
  if constexpr (requires { e.re; })
    return {e.re * decltype(e.re)(c), e.im * decltype(e.im)(c)};
  else
    return e * E(c);
}
template <class E>
MOX_INLINE E zero() {
  if constexpr (requires(E e) { e.re; }) {
    using P = decltype(E::re);
    return {P(LaneOf<P>(0)), P(LaneOf<P>(0))};
  } else {
    return E(LaneOf<E>(0));
  }
}

// a = centre + sum of u_k cos(2 pi km / r) and b = sum of v_k (-sin(2 pi km / r)), k = 1 ..
// (r - 1) / 2, from the point table, each one running sum in increasing k. b starts from the first
// product when SineFromFirst, else from +0.
template <bool SineFromFirst, class T, class E>
MOX_INLINE void tableSums(int r, int m, const Complex<T>* table, const E* u, const E* v, E centre,
                          E& a, E& b) {
  const int half = (r - 1) / 2;
  a = centre + scaled(u[1], table[m].re);
  b = scaled(v[1], table[m].im);
  if constexpr (!SineFromFirst) b = zero<E>() + b;
  int index = m;
  for (int k = 2; k <= half; ++k) {
    index += m;
    index -= index >= r ? r : 0;
    a += scaled(u[k], table[index].re);
    b += scaled(v[k], table[index].im);
  }
}

// The real family's butterfly: X = the r-point DFT of the complex x, one column per lane, with
// the sine sums T over the products by -sin, signed: X_m = (A.re - T.im, A.im + T.re) and X_(r-m)
// = (A.re + T.im, A.im - T.re), or its conjugate (A.re + T.im, T.re - A.im) when ConjugatedUpper.
// The radices with a butterfly of their own take it; the others the sums on the point table, x_0
// first, T from +0 or from its first product.
template <int R, bool ConjugatedUpper, bool SineFromFirst, class V, class T>
MOX_INLINE void realFamilyDft(int radix, const Complex<T>* table, const Complex<V>* x,
                              Complex<V>* X) {
  if constexpr (R > 0) {
    constexpr ButterflyForm kForm{
        .negatedRe = true, .negatedIm = true, .folded = true, .conjugatedUpper = ConjugatedUpper};
    radixDft<R, kForm, V>(x, X);
  } else {
    const int r = radix, half = (r - 1) / 2;
    Complex<V> s[kMaxRadix / 2 + 1], d[kMaxRadix / 2 + 1];
    Complex<V> total = x[0];
    for (int k = 1; k <= half; ++k) {
      s[k] = x[k] + x[r - k];
      d[k] = x[k] - x[r - k];
      total += s[k];
    }
    X[0] = total;
    for (int m = 1; m <= half; ++m) {
      Complex<V> a, t;
      tableSums<SineFromFirst>(r, m, table, s, d, x[0], a, t);
      X[m] = {a.re - t.im, a.im + t.re};
      X[r - m] = {a.re + t.im, ConjugatedUpper ? t.re - a.im : a.im - t.re};
    }
  }
}

// The real family's column transform in direction D: the inverse on exchanged parts, where its
// stated sums are those of the forward form; forward, the upper outputs as their conjugates.
template <Direction D, int R, class V, class T>
MOX_INLINE void radixTransform(int r, const Complex<T>* table, Complex<V>* x, Complex<V>* X) {
  constexpr bool kForward = D == Direction::Fwd;
#pragma GCC unroll 16
  for (int t = 0; t < r; ++t) x[t] = oriented<D>(x[t]);
    // The sums read x[0 .. r - 1], all set by the caller; GCC cannot see that r bounds them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
  realFamilyDft<R, kForward, !kForward && sizeof(T) == 8>(r, table, x, X);
#pragma GCC diagnostic pop
#pragma GCC unroll 16
  for (int q = 0; q < r; ++q) X[q] = oriented<D>(X[q]);
}

// The half spectrum R0, R1, I1, ... of the real r-point sequence x at out: with s_k = x_k +
// x_(r-k) and d_k = x_k - x_(r-k), R0 = x_0 + sum s_k, R_m = x_0 + sum s_k cos(2 pi km / r) and
// I_m = sum d_k (-sin(2 pi km / r)), k from 1 upward. The butterflies add x_0 last, the table
// sums of other radices first.
template <int R, class V, class T>
MOX_INLINE void realForward(int radix, const Complex<T>* table, const V* x, V* out) {
  if constexpr (R > 0) {
    constexpr int kPairs = (R - 1) / 2;
    V s[kPairs + 1], d[kPairs + 1];
    unroll<kPairs>([&](auto i) MOX_INLINE_LAMBDA {
      constexpr int k = i + 1;
      s[k] = x[k] + x[R - k];
      d[k] = x[k] - x[R - k];
    });
    V total = s[1];
    unroll<kPairs - 1>([&](auto i) MOX_INLINE_LAMBDA { total += s[i + 2]; });
    out[0] = x[0] + total;
    unroll<kPairs>([&](auto i) MOX_INLINE_LAMBDA {
      constexpr int m = i + 1;
      V p = s[1] * V(kFoldedCos<T, R, m>), q = d[1] * V(-kFoldedSin<T, R, m>);
      unroll<kPairs - 1>([&](auto j) MOX_INLINE_LAMBDA {
        constexpr int k = j + 2;
        p += s[k] * V(kFoldedCos<T, R, k * m>);
        q += d[k] * V(-kFoldedSin<T, R, k * m>);
      });
      out[2 * m - 1] = x[0] + p;
      out[2 * m] = q;
    });
  } else {
    const int r = radix, half = (r - 1) / 2;
    V s[kMaxRadix / 2 + 1], d[kMaxRadix / 2 + 1];
    V total = x[0];
    for (int k = 1; k <= half; ++k) {
      s[k] = x[k] + x[r - k];
      d[k] = x[k] - x[r - k];
      total += s[k];
    }
    out[0] = total;
    for (int m = 1; m <= half; ++m)
      tableSums<false>(r, m, table, s, d, x[0], out[2 * m - 1], out[2 * m]);
  }
}

// The r samples y of the half spectrum at in, times r: with d_k = R_k + R_k and e_k = I_k + I_k,
// y_0 = x_0 + sum d_k, y_m and y_(r-m) = A_m +- B_m, A_m = x_0 + sum d_k cos(2 pi km / r) and B_m =
// sum e_k (-sin(2 pi km / r)), k from 1 upward. The butterflies add x_0 to the first term when
// CentreFirst and to the finished sum otherwise; the table sums always take it first.
template <int R, bool CentreFirst, class V, class T>
MOX_INLINE void realInverse(int radix, const Complex<T>* table, const V* in, V* y) {
  const V x0 = in[0];
  if constexpr (R > 0) {
    constexpr int kPairs = (R - 1) / 2;
    V d[kPairs + 1], e[kPairs + 1];
    unroll<kPairs>([&](auto i) MOX_INLINE_LAMBDA {
      constexpr int k = i + 1;
      d[k] = in[2 * k - 1] + in[2 * k - 1];
      e[k] = in[2 * k] + in[2 * k];
    });
    V total = CentreFirst ? x0 + d[1] : d[1];
    unroll<kPairs - 1>([&](auto i) MOX_INLINE_LAMBDA { total += d[i + 2]; });
    y[0] = CentreFirst ? total : x0 + total;
    unroll<kPairs>([&](auto i) MOX_INLINE_LAMBDA {
      constexpr int m = i + 1;
      V a = d[1] * V(kFoldedCos<T, R, m>), b = e[1] * V(-kFoldedSin<T, R, m>);
      if constexpr (CentreFirst) a = x0 + a;
      unroll<kPairs - 1>([&](auto j) MOX_INLINE_LAMBDA {
        constexpr int k = j + 2;
        a += d[k] * V(kFoldedCos<T, R, k * m>);
        b += e[k] * V(-kFoldedSin<T, R, k * m>);
      });
      if constexpr (!CentreFirst) a = x0 + a;
      y[m] = a + b;
      y[R - m] = a - b;
    });
  } else {
    const int r = radix, half = (r - 1) / 2;
    V d[kMaxRadix / 2 + 1], e[kMaxRadix / 2 + 1];
    V total = x0;
    for (int k = 1; k <= half; ++k) {
      d[k] = in[2 * k - 1] + in[2 * k - 1];
      e[k] = in[2 * k] + in[2 * k];
      total += d[k];
    }
    y[0] = total;
    for (int m = 1; m <= half; ++m) {
      V a, b;
      // Double precision starts the sine sums from their first products, single from +0.
      tableSums<sizeof(T) == 8>(r, m, table, d, e, x0, a, b);
      y[m] = a + b;
      y[r - m] = a - b;
    }
  }
}

// The widest vectors: the columns of a pass go through them one per lane.
template <class T>
using Wide = Vec<T, 32 / sizeof(T)>;
template <class T>
constexpr int kLanes = laneCount<Wide<T>>;

// Loads and stores of the (re, im) pairs of kLanes consecutive columns or bins.
template <class T>
MOX_INLINE Complex<Wide<T>> loadPairs(const T* at) {
  const auto both = Vec<T, 2 * kLanes<T>>::load(at);
  return {evenLanes(both), oddLanes(both)};
}
template <class T>
MOX_INLINE void storePairs(T* at, Complex<Wide<T>> z) {
  interleave(z.re, z.im).store(at);
}

// The first Count values from `at` in the low lanes, fewer than a vector holds; the others 0.
template <int Count, class T>
MOX_INLINE Wide<T> loadShort(const T* at) {
  static_assert(Count > 0 && Count < kLanes<T>);
  if constexpr (sizeof(T) == 4) {
    auto few = [](const float* p, auto n) MOX_INLINE_LAMBDA {
      if constexpr (n == 0) return _mm_setzero_ps();
      const __m128 one = _mm_load_ss(p + n - 1);
      if constexpr (n == 1) return one;
      const __m128 two = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(p)));
      if constexpr (n == 2) return two;
      if constexpr (n == 3) return _mm_movelh_ps(two, one);
    };
    using Rest = std::integral_constant<int, Count % 4>;
    if constexpr (Count >= 4)
      return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(at)), few(at + 4, Rest()), 1);
    else
      return _mm256_insertf128_ps(_mm256_setzero_ps(), few(at, Rest()), 0);
  } else {
    const __m128d low = Count >= 2 ? _mm_loadu_pd(at) : _mm_load_sd(at);
    const __m128d high = Count == 3 ? _mm_load_sd(at + 2) : _mm_setzero_pd();
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
  }
}
template <int Count, class T>
MOX_INLINE void storeShort(T* at, Wide<T> v) {
  static_assert(Count > 0 && Count < kLanes<T>);
  if constexpr (sizeof(T) == 4) {
    auto few = [](float* p, __m128 part, auto n) MOX_INLINE_LAMBDA {
      if constexpr (n >= 2) _mm_store_sd(reinterpret_cast<double*>(p), _mm_castps_pd(part));
      if constexpr (n == 1) _mm_store_ss(p, part);
      if constexpr (n == 3) _mm_store_ss(p + 2, _mm_movehl_ps(part, part));
    };
    using Rest = std::integral_constant<int, Count % 4>;
    if constexpr (Count >= 4) {
      _mm_storeu_ps(at, _mm256_castps256_ps128(v));
      few(at + 4, _mm256_extractf128_ps(v, 1), Rest());
    } else {
      few(at, _mm256_castps256_ps128(v), Rest());
    }
  } else {
    if constexpr (Count >= 2)
      _mm_storeu_pd(at, _mm256_castpd256_pd128(v));
    else
      _mm_store_sd(at, _mm256_castpd256_pd128(v));
    if constexpr (Count == 3) _mm_store_sd(at + 2, _mm256_extractf128_pd(v, 1));
  }
}

// The transpose of a square of vectors in registers: lane l of vector i becomes lane i of
// vector l.
template <class T>
MOX_INLINE void transposeInRegisters(Wide<T>* square) {
  if constexpr (sizeof(T) == 4) {
    __m256 r[8], t[8], u[8];
    unroll<8>([&](auto i) MOX_INLINE_LAMBDA { r[i] = square[i]; });
    unroll<4>([&](auto i) MOX_INLINE_LAMBDA {
      t[2 * i] = _mm256_unpacklo_ps(r[2 * i], r[2 * i + 1]);
      t[2 * i + 1] = _mm256_unpackhi_ps(r[2 * i], r[2 * i + 1]);
    });
    unroll<2>([&](auto i) MOX_INLINE_LAMBDA {
      u[4 * i] = _mm256_shuffle_ps(t[4 * i], t[4 * i + 2], 0x44);
      u[4 * i + 1] = _mm256_shuffle_ps(t[4 * i], t[4 * i + 2], 0xEE);
      u[4 * i + 2] = _mm256_shuffle_ps(t[4 * i + 1], t[4 * i + 3], 0x44);
      u[4 * i + 3] = _mm256_shuffle_ps(t[4 * i + 1], t[4 * i + 3], 0xEE);
    });
    unroll<4>([&](auto i) MOX_INLINE_LAMBDA {
      square[i] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x20);
      square[i + 4] = _mm256_permute2f128_ps(u[i], u[i + 4], 0x31);
    });
  } else {
    const __m256d a = square[0], b = square[1], c = square[2], d = square[3];
    const __m256d t0 = _mm256_unpacklo_pd(a, b), t1 = _mm256_unpackhi_pd(a, b);
    const __m256d t2 = _mm256_unpacklo_pd(c, d), t3 = _mm256_unpackhi_pd(c, d);
    square[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    square[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    square[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    square[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
  }
}

// rows[i] = value i of the runs from base + at[l], one run per lane, for i < count: Count values,
// or for Count = 0 at least a vector's worth. The last square of a longer run ends at its end.
template <int Count, class V, class T>
MOX_INLINE void loadRuns(const T* base, const size_t* at, int count, V* rows) {
  constexpr int kW = kLanes<T>;
  if constexpr (laneCount<V> == 1) {
    for (int i = 0; i < count; ++i) rows[i] = base[at[0] + i];
  } else if constexpr (Count > 0 && Count < kW) {
    V square[kW];
    unroll<kW>([&](auto l) MOX_INLINE_LAMBDA { square[l] = loadShort<Count>(base + at[l]); });
    transposeInRegisters<T>(square);
    unroll<Count>([&](auto i) MOX_INLINE_LAMBDA { rows[i] = square[i]; });
  } else {
    auto square = [&](int first) MOX_INLINE_LAMBDA {
      V values[kW];
      unroll<kW>([&](auto l) MOX_INLINE_LAMBDA { values[l] = V::load(base + at[l] + first); });
      transposeInRegisters<T>(values);
      unroll<kW>([&](auto i) MOX_INLINE_LAMBDA { rows[first + i] = values[i]; });
    };
    int i = 0;
    for (; i + kW <= count; i += kW) square(i);
    if (i < count) square(count - kW);
  }
}
template <int Count, class V, class T>
MOX_INLINE void storeRuns(const V* rows, int count, T* base, const size_t* at) {
  constexpr int kW = kLanes<T>;
  if constexpr (laneCount<V> == 1) {
    for (int i = 0; i < count; ++i) base[at[0] + i] = rows[i];
  } else if constexpr (Count > 0 && Count < kW) {
    V square[kW];
    unroll<kW>([&](auto i) MOX_INLINE_LAMBDA { square[i] = i < Count ? rows[i] : V(T(0)); });
    transposeInRegisters<T>(square);
    unroll<kW>([&](auto l) MOX_INLINE_LAMBDA { storeShort<Count>(base + at[l], square[l]); });
  } else {
    auto square = [&](int first) MOX_INLINE_LAMBDA {
      V values[kW];
      unroll<kW>([&](auto i) MOX_INLINE_LAMBDA { values[i] = rows[first + i]; });
      transposeInRegisters<T>(values);
      unroll<kW>([&](auto l) MOX_INLINE_LAMBDA { values[l].store(base + at[l] + first); });
    };
    int i = 0;
    for (; i + kW <= count; i += kW) square(i);
    if (i < count) square(count - kW);
  }
}

// Stages whose blocks are at most this long and whose half sub-length is below twice the lane
// count put a block in each lane, transposed through two tiles of this many rows. Their radix has
// a butterfly: the sub-lengths under a generic radix are 17 or more.
constexpr int kMaxTileRows = 256;

}  // namespace real_mixed_radix

// The twiddles of a stage of radix r and sub-length L of an odd real plan: w^(tk) =
// roots[t step k] for the columns k = 1 .. (L - 1) / 2, r values from t = 0 for each. Column k
// takes the r elements from r (k - 1); the full groups of lanes from column 1 keep, for each t,
// the real parts of their columns and then the imaginary parts, the rest (re, im) pairs.
template <class T>
void fillRealStageTwiddles(int r, int length, int step, const Complex<T>* roots, int rootCount,
                           T* table) {
  constexpr int kW = real_mixed_radix::kLanes<T>;
  const int half = (length - 1) / 2, grouped = half / kW * kW;
  for (int k = 1; k <= half; ++k)
    for (int t = 0; t < r; ++t) {
      const Complex<T> w = roots[int64_t{t} * step * k % rootCount];
      T* column = table + 2 * size_t(r) * (k - 1);
      if (k - 1 < grouped) {
        T* group = table + 2 * size_t(r) * ((k - 1) / kW * kW) + 2 * kW * t + (k - 1) % kW;
        group[0] = w.re, group[kW] = w.im;
      } else {
        column[2 * t] = w.re, column[2 * t + 1] = w.im;
      }
    }
}

// w^(tk) of column k from that table.
template <class T>
MOX_INLINE Complex<T> realStageTwiddle(const T* table, int r, int length, int k, int t) {
  constexpr int kW = real_mixed_radix::kLanes<T>;
  const int grouped = (length - 1) / 2 / kW * kW;
  if (k - 1 < grouped) {
    const T* group = table + 2 * size_t(r) * ((k - 1) / kW * kW) + 2 * kW * t + (k - 1) % kW;
    return {group[0], group[kW]};
  }
  const T* column = table + 2 * size_t(r) * (k - 1);
  return {column[2 * t], column[2 * t + 1]};
}

namespace real_mixed_radix {

// Sub-problems above this many values run their rows one at a time, so that the passes under
// them work in cache: 32 KiB.
template <class T>
constexpr int kDepthFirstValues = 32768 / sizeof(T);

template <class T>
struct Driver {
  const MixedRadixShape& shape;
  const T* const* twiddles;         // [stage], in the layout of fillRealStageTwiddles()
  const Complex<T>* const* tables;  // [stage], then the first pass's: point tables or null
  T* copy;                          // room for the largest block, so that stages can work in place
  int threshold;                    // values of a sub-problem above which its rows run one by one

  int last() const { return shape.stageCount - 1; }

  // The twiddles w^(tk) of the columns from `first`, one per lane, in the layout of
  // fillRealStageTwiddles(). The inverse multiplies by their conjugates.
  template <class V>
  MOX_INLINE static Complex<V> factors(const T* tw, int r, int length, int first, int t) {
    Complex<V> w;
    if ((first - 1) % kLanes<T> == 0 && first - 1 < (length - 1) / 2 / kLanes<T> * kLanes<T>) {
      const T* group = tw + 2 * size_t(r) * (first - 1) + 2 * kLanes<T> * t;
      w = {V::load(group), V::load(group + kLanes<T>)};
    } else {
      // The last vector of a block, which ends at the last column.
      alignas(32) T re[kLanes<T>], im[kLanes<T>];
      for (int l = 0; l < kLanes<T>; ++l) {
        const Complex<T> z = realStageTwiddle(tw, r, length, first + l, t);
        re[l] = z.re, im[l] = z.im;
      }
      w = {V::load(re), V::load(im)};
    }
    return w;
  }

  // Columns first .. first + lanes - 1 (first >= 1) of a stage block, one per lane, read from and
  // written to memory a vector at a time: the spectrum of length r L at out from the r sub-spectra
  // of length L at in. A vector of bins lies wholly below the middle of the spectrum or wholly
  // above it, where the butterfly gives the conjugates, stored reversed.
  template <class V, int R>
  MOX_INLINE void forwardColumns(int radix, int length, const T* tw, const Complex<T>* table,
                                 const T* in, T* out, int first) const {
    constexpr int kCount = laneCount<V>;
    const int r = R > 0 ? R : radix;
    const int top = (r * length - 1) / 2;
    constexpr int kSize = R > 0 ? R : kMaxRadix;
    Complex<V> x[kSize], X[kSize];
#pragma GCC unroll 16
    for (int t = 0; t < r; ++t) {
      x[t] = loadPairs(in + size_t(t) * length + 2 * first - 1);
      if (t > 0) x[t] = x[t] * factors<V>(tw, r, length, first, t);
    }
    radixTransform<Direction::Fwd, R>(r, table, x, X);
#pragma GCC unroll 16
    for (int q = 0; q < r; ++q) {
      const int K = first + q * length;
      if (K <= top)
        storePairs(out + 2 * K - 1, X[q]);
      else
        storePairs(out + 2 * (r * length - K - (kCount - 1)) - 1,
                   {reverse(X[q].re), reverse(X[q].im)});
    }
  }

  // The inverse: the r sub-spectra of length L at out, times r, from the spectrum at in.
  template <class V, int R>
  MOX_INLINE void inverseColumns(int radix, int length, const T* tw, const Complex<T>* table,
                                 const T* in, T* out, int first) const {
    constexpr int kCount = laneCount<V>;
    const int r = R > 0 ? R : radix;
    const int top = (r * length - 1) / 2;
    constexpr int kSize = R > 0 ? R : kMaxRadix;
    Complex<V> x[kSize], X[kSize];
#pragma GCC unroll 16
    for (int q = 0; q < r; ++q) {
      const int K = first + q * length;
      if (K <= top) {
        x[q] = loadPairs(in + 2 * K - 1);
      } else {
        const Complex<V> z = loadPairs(in + 2 * (r * length - K - (kCount - 1)) - 1);
        x[q] = {reverse(z.re), -reverse(z.im)};
      }
    }
    radixTransform<Direction::Inv, R>(r, table, x, X);
#pragma GCC unroll 16
    for (int t = 0; t < r; ++t) {
      if (t > 0) X[t] = multiplyConj(X[t], factors<V>(tw, r, length, first, t));
      storePairs(out + size_t(t) * length + 2 * first - 1, X[t]);
    }
  }

  // Column k of a block of elements E: scalars, or vectors that hold a block in each lane. Column
  // 0 is the real transform of the bins 0; the others take their twiddles, forward before the
  // butterfly and inverse after it.
  template <Direction D, int R, class E>
  MOX_INLINE static void column(int radix, int length, const T* tw, const Complex<T>* table,
                                const E* in, E* out, int k) {
    const int r = R > 0 ? R : radix, top = (r * length - 1) / 2, half = (r - 1) / 2;
    constexpr int kSize = R > 0 ? R : kMaxRadix;
    if (k == 0) {
      E values[kSize], spectrum[kSize];
      if constexpr (D == Direction::Fwd) {
        values[0] = in[0];
#pragma GCC unroll 16
        for (int t = 1; t < r; ++t) values[t] = in[size_t(t) * length];
        realForward<R>(r, table, values, spectrum);
        out[0] = spectrum[0];
#pragma GCC unroll 16
        for (int q = 1; q <= half; ++q) setBin(out, q * length, bin(spectrum, q));
      } else {
        spectrum[0] = in[0];
#pragma GCC unroll 16
        for (int q = 1; q <= half; ++q) setBin(spectrum, q, bin(in, q * length));
        // The butterflies take x_0 with the first term in column 0 of a stage.
        realInverse<R, true>(r, table, spectrum, values);
#pragma GCC unroll 16
        for (int t = 0; t < r; ++t) out[size_t(t) * length] = values[t];
      }
      return;
    }
    auto factor = [&](int t) {
      const Complex<T> w = realStageTwiddle(tw, r, length, k, t);
      return Complex<E>{E(w.re), E(w.im)};
    };
    Complex<E> x[kSize], X[kSize];
#pragma GCC unroll 16
    for (int u = 0; u < r; ++u) {
      if constexpr (D == Direction::Fwd) {
        x[u] = bin(in + size_t(u) * length, k);
        if (u > 0) x[u] = x[u] * factor(u);
      } else {
        const int K = k + u * length;
        x[u] = K <= top ? bin(in, K) : conj(bin(in, r * length - K));
      }
    }
    radixTransform<D, R>(r, table, x, X);
#pragma GCC unroll 16
    for (int u = 0; u < r; ++u) {
      if constexpr (D == Direction::Fwd) {
        const int K = k + u * length;
        if (K <= top)
          setBin(out, K, X[u]);
        else
          setBin(out, r * length - K, X[u]);
      } else {
        if (u > 0) X[u] = multiplyConj(X[u], factor(u));
        setBin(out + size_t(u) * length, k, X[u]);
      }
    }
  }

  // One block in memory: column 0, then the columns up to (L - 1) / 2 a vector at a time, the
  // last vector ending at the last column, or one by one when they fill no vector.
  template <Direction D>
  void block(int r, int length, const T* tw, const Complex<T>* table, const T* in, T* out) const {
    const int half = (length - 1) / 2;
    withRealRadix(r, [&](auto radix) {
      constexpr int R = radix;
      column<D, R>(r, length, tw, table, in, out, 0);
      if (half < kLanes<T>) {
        for (int k = 1; k <= half; ++k) column<D, R>(r, length, tw, table, in, out, k);
        return;
      }
      auto columns = [&](int first) {
        if constexpr (D == Direction::Fwd)
          forwardColumns<Wide<T>, R>(r, length, tw, table, in, out, first);
        else
          inverseColumns<Wide<T>, R>(r, length, tw, table, in, out, first);
      };
      int k = 1;
      for (; k + kLanes<T> - 1 <= half; k += kLanes<T>) columns(k);
      if (k <= half) columns(half - kLanes<T> + 1);
    });
  }

  // Stage k over `blocks` blocks (at least one); in may be out. Short sub-lengths with enough
  // blocks put a block in each lane, longer ones a column.
  template <Direction D>
  void stage(int k, const T* in, T* out, int blocks) const {
    const StageShape& s = shape.stages[k];
    const int span = s.radix * s.subLen;
    const int count = std::max(blocks, 1), half = (s.subLen - 1) / 2;
    if (half < 2 * kLanes<T> && count >= kLanes<T> && span <= kMaxTileRows &&
        !isGenericRadix(s.radix)) {
      withRealRadix(s.radix, [&](auto radix) {
        constexpr int R = radix;
        if constexpr (R > 0) {
          using V = Wide<T>;
          V from[kMaxTileRows], to[kMaxTileRows];
          // Every lane is read before any is written, so in may be out; the last group repeats
          // the last block in its spare lanes.
          for (int b = 0; b < count; b += kLanes<T>) {
            size_t at[kLanes<T>];
            for (int l = 0; l < kLanes<T>; ++l) at[l] = size_t(std::min(b + l, count - 1)) * span;
            loadRuns<0>(in, at, span, from);
            for (int c = 0; c <= half; ++c)
              column<D, R>(s.radix, s.subLen, twiddles[k], tables[k], from, to, c);
            storeRuns<0>(to, span, out, at);
          }
        }
      });
      return;
    }
    for (int b = 0; b < count; ++b) {
      const T* from = in + size_t(b) * span;
      if (from == out + size_t(b) * span) {
        std::copy(from, from + span, copy);
        from = copy;
      }
      block<D>(s.radix, s.subLen, twiddles[k], tables[k], from, out + size_t(b) * span);
    }
  }

  // Calls f<V>(n, at) for the columns of the first pass, column n having its points at n + t N / p:
  // a vector's worth of consecutive columns at a time, the last group ending at the last column,
  // or one at a time with V = T when there are fewer than a vector's worth. at[l] is where the
  // spectrum of column n + l lies: sum d_k L_k over its digits d_k by r_0, r_1, ....
  template <class F>
  void firstPassColumns(F f) const {
    const int n = shape.stages[0].radix * shape.stages[0].subLen;
    const int columns = n / shape.firstPassLen;
    int digit[kMaxStages] = {};
    size_t position = 0;
    auto next = [&] {
      const size_t at = position;
      for (int k = 0; k <= last(); ++k) {
        const StageShape& s = shape.stages[k];
        position += s.subLen;
        if (++digit[k] < s.radix) break;
        digit[k] = 0;
        position -= size_t(s.radix) * s.subLen;
      }
      return at;
    };
    constexpr int kW = kLanes<T>;
    size_t at[kW];
    int c = 0;
    for (; c + kW <= columns; c += kW) {
      for (size_t& lane : at) lane = next();
      f.template operator()<Wide<T>>(c, at);
    }
    if (c == columns) return;
    if (c == 0) {
      for (; c < columns; ++c) {
        size_t one = next();
        f.template operator()<T>(c, &one);
      }
      return;
    }
    // The group of the last kW columns: the previous group's last ones, then the new ones.
    const int fresh = columns - c;
    for (int l = 0; l < kW - fresh; ++l) at[l] = at[l + fresh];
    for (int l = kW - fresh; l < kW; ++l) at[l] = next();
    f.template operator()<Wide<T>>(columns - kW, at);
  }

  // The first pass over the whole input, the spectra of its columns of p points into out; or the
  // inverse last pass, the samples of those spectra at in, times p, to their places in out.
  template <Direction D>
  void outerPass(const T* in, T* out) const {
    const size_t step = size_t(shape.stages[0].radix) * shape.stages[0].subLen / shape.firstPassLen;
    withRealRadix(shape.firstPassLen, [&](auto radix) {
      constexpr int R = radix;
      constexpr int kSize = R > 0 ? R : kMaxRadix;
      const int p = R > 0 ? R : shape.firstPassLen;
      firstPassColumns([&]<class V>(int n, const size_t* at) {
        V samples[kSize], spectrum[kSize];
        if constexpr (D == Direction::Fwd) {
#pragma GCC unroll 16
          for (int t = 0; t < p; ++t) samples[t] = load<V>(in + n + t * step);
          realForward<R>(p, tables[last() + 1], samples, spectrum);
          storeRuns<R>(spectrum, p, out, at);
        } else {
          loadRuns<R>(in, at, p, spectrum);
          // The butterflies add x_0 last here.
          realInverse<R, false>(p, tables[last() + 1], spectrum, samples);
#pragma GCC unroll 16
          for (int t = 0; t < p; ++t) store(out + n + t * step, samples[t]);
        }
      });
    });
  }

  // The blocks of stage j within the sub-problem of stage k < j.
  int blocksWithin(int k, int j) const {
    const StageShape &outer = shape.stages[k], &inner = shape.stages[j];
    return outer.radix * outer.subLen / (inner.radix * inner.subLen);
  }

  // Stages last .. k + 1 on the sub-problem of stage k at data, which the first pass filled: one
  // row after the other while a sub-problem holds more than `threshold` values.
  void prepare(int k, T* data) const {
    const StageShape& s = shape.stages[k];
    if (k < last() && s.radix * s.subLen > threshold) {
      for (int m = 0; m < s.radix; ++m) {
        T* row = data + size_t(m) * s.subLen;
        prepare(k + 1, row);
        stage<Direction::Fwd>(k + 1, row, row, 1);
      }
      return;
    }
    for (int j = last(); j > k; --j) stage<Direction::Fwd>(j, data, data, blocksWithin(k, j));
  }

  // The inverse stages k + 1 .. last on the sub-spectra that stage k left at data.
  void finish(int k, T* data) const {
    const StageShape& s = shape.stages[k];
    if (k < last() && s.radix * s.subLen > threshold) {
      for (int m = 0; m < s.radix; ++m) {
        T* row = data + size_t(m) * s.subLen;
        stage<Direction::Inv>(k + 1, row, row, 1);
        finish(k + 1, row);
      }
      return;
    }
    for (int j = k + 1; j <= last(); ++j) stage<Direction::Inv>(j, data, data, blocksWithin(k, j));
  }
};

}  // namespace real_mixed_radix

// dst = the odd-length Perm spectrum of the n samples at src (forward), or n times the samples
// of the Perm spectrum at src (inverse); dst may be src. work holds n values, apart from the
// driver's copy.
template <Direction D, class T>
void realMixedRadixTransform(const real_mixed_radix::Driver<T>& driver, const T* src, T* dst,
                             T* work) {
  if constexpr (D == Direction::Fwd) {
    driver.template outerPass<Direction::Fwd>(src, work);
    driver.prepare(0, work);
    driver.template stage<Direction::Fwd>(0, work, dst, 1);
  } else {
    driver.template stage<Direction::Inv>(0, src, work, 1);
    driver.finish(0, work);
    driver.template outerPass<Direction::Inv>(work, dst);
  }
}

}  // namespace mox
