// The straight-line DFTs of 1 to 16 points: one scheme per length, written forward on complex
// values in local arrays, for every form, precision and scaling.
//
// Look-alike members round differently, and those differences are the Policy: where the factor of
// a scaled member applies, and how some sums associate. Each choice changes rounding only.
#pragma once

#include "kernels/loops.h"
#include "kernels/vec.h"
#include "transform/codelets/direction.h"

namespace mox {

enum class CodeletForm { Split, Interleaved, Real };

// Where a scaled member multiplies by its factor, each value at that stage once.
enum class ScalePlace {
  None,
  Inputs,      // every input, before anything else
  FirstStage,  // the centre and every pair sum and difference of the first small transforms
  Middle,      // the results of the first small transforms, before the last sums (6, 10, 14)
  Outputs,     // every output, after its last addition
};

struct CodeletPolicy {
  ScalePlace scale = ScalePlace::None;
  // Symmetric pairs: the centre enters first, (x0 + c1 A1) + c2 A2, or last, x0 + (c1 A1 + c2 A2).
  bool centreFirst = true;
  // The same for the odd half of 10 points, which scaled split members associate the other way.
  bool oddHalfCentreFirst = true;
  // 8 points: h (v.re + v.im), one product per part, or h v.re + h v.im, two.
  bool productOfSum = true;
  // 16 points: column 0 of the twiddle stage is multiplied by 1 too, as are all rows 1 to 3.
  bool multipliesColumnZero = true;
};

template <class T, int N, CodeletForm F, bool Scaled>
constexpr CodeletPolicy codeletPolicy() {
  constexpr bool kSingle = sizeof(T) == 4;
  CodeletPolicy policy;
  policy.centreFirst = F != CodeletForm::Interleaved;
  policy.oddHalfCentreFirst = F == CodeletForm::Real || (F == CodeletForm::Split && !Scaled);
  policy.productOfSum = kSingle;
  policy.multipliesColumnZero = kSingle || F != CodeletForm::Interleaved;
  if (!Scaled)
    policy.scale = ScalePlace::None;
  else if (N <= 2)
    policy.scale = ScalePlace::Outputs;
  else if (F == CodeletForm::Real)
    policy.scale = ScalePlace::FirstStage;
  else if (F == CodeletForm::Split)
    policy.scale = N == 8 || (N == 16 && kSingle) ? ScalePlace::Outputs : ScalePlace::FirstStage;
  else if (kSingle)
    policy.scale = N == 6 || N == 10 || N == 14 ? ScalePlace::Middle : ScalePlace::Outputs;
  else
    policy.scale = N == 8 || N == 16 ? ScalePlace::Inputs : ScalePlace::Outputs;
  return policy;
}

// Multiplies by the factor at one place of the policy, and elsewhere passes values on.
template <class T, CodeletPolicy P>
struct Scaling {
  T factor;

  template <ScalePlace Here, class C>
  MOX_INLINE C at(C z) const {
    if constexpr (P.scale == Here)
      return z * factor;
    else
      return z;
  }
  template <class C>
  MOX_INLINE C first(C z) const {
    return at<ScalePlace::FirstStage>(z);
  }
};

template <Direction D, class T>
MOX_INLINE PackedComplex<T> oriented(PackedComplex<T> z) {
  if constexpr (D == Direction::Fwd)
    return z;
  else
    return z.exchanged();
}

// The lane type of a codelet's values.
template <class C>
using CodeletLane = LaneOf<LanesOf<C>>;

// cos and sin of 2 pi j / P for j = 1 .. (P - 1) / 2, as the members store them. Some 64-bit values
// of 5, 7, 11 and 13 points are those of the rounded angle, a few units in the last place off.
template <class T, int P>
struct RootsOfUnity;

template <>
struct RootsOfUnity<Mox32f, 3> {
  static constexpr Mox32f kCos[] = {1, -0.5f}, kSin[] = {0, 0.8660254f};
};
template <>
struct RootsOfUnity<Mox64f, 3> {
  static constexpr Mox64f kCos[] = {1, -0.5}, kSin[] = {0, 0.8660254037844386};
};
template <>
struct RootsOfUnity<Mox32f, 5> {
  static constexpr Mox32f kCos[] = {1, 0.309017f, -0.809017f};
  static constexpr Mox32f kSin[] = {0, 0.95105654f, 0.58778524f};
};
template <>
struct RootsOfUnity<Mox64f, 5> {
  static constexpr Mox64f kCos[] = {1, 0.30901699437494745, -0.8090169943749473};
  static constexpr Mox64f kSin[] = {0, 0.9510565162951535, 0.5877852522924732};
};
template <>
struct RootsOfUnity<Mox32f, 7> {
  static constexpr Mox32f kCos[] = {1, 0.6234898f, -0.22252093f, -0.90096885f};
  static constexpr Mox32f kSin[] = {0, 0.7818315f, 0.9749279f, 0.43388373f};
};
template <>
struct RootsOfUnity<Mox64f, 7> {
  static constexpr Mox64f kCos[] = {1, 0.6234898018587336, -0.22252093395631434,
                                    -0.900968867902419};
  static constexpr Mox64f kSin[] = {0, 0.7818314824680298, 0.9749279121818236, 0.43388373911755823};
};
template <>
struct RootsOfUnity<Mox32f, 11> {
  static constexpr Mox32f kCos[] = {1,         0.8412535f, 0.41541502f, -0.14231484f, -0.65486073f,
                                    -0.959493f};
  static constexpr Mox32f kSin[] = {0,           0.54064083f, 0.90963197f,
                                    0.98982143f, 0.7557496f,  0.28173256f};
};
template <>
struct RootsOfUnity<Mox64f, 11> {
  static constexpr Mox64f kCos[] = {1,
                                    0.8412535328311812,
                                    0.41541501300188644,
                                    -0.142314838273285,
                                    -0.654860733945285,
                                    -0.9594929736144974};
  static constexpr Mox64f kSin[] = {0,
                                    0.5406408174555976,
                                    0.9096319953545183,
                                    0.9898214418809328,
                                    0.7557495743542583,
                                    0.28173255684142967};
};
template <>
struct RootsOfUnity<Mox32f, 13> {
  static constexpr Mox32f kCos[] = {1,           0.885456f,   0.56806475f, 0.12053668f,
                                    -0.3546049f, -0.7485108f, -0.97094184f};
  static constexpr Mox32f kSin[] = {0,          0.46472317f, 0.82298386f, 0.99270886f,
                                    0.9350162f, 0.66312265f, 0.23931566f};
};
template <>
struct RootsOfUnity<Mox64f, 13> {
  static constexpr Mox64f kCos[] = {1,
                                    0.8854560256532099,
                                    0.5680647467311559,
                                    0.120536680255323,
                                    -0.35460488704253545,
                                    -0.7485107481711012,
                                    -0.970941817426052};
  static constexpr Mox64f kSin[] = {0,
                                    0.4647231720437685,
                                    0.8229838658936564,
                                    0.992708874098054,
                                    0.9350162426854148,
                                    0.6631226582407952,
                                    0.23931566428755768};
};

// The twiddles of 9 points: cos and sin of 2 pi j / 9 for j = 1, 2, 4.
template <class T>
struct NinthRoots {
  static constexpr bool kSingle = sizeof(T) == 4;
  static constexpr T kCos1 = kSingle ? 0.76604444f : 0.766044443118978;
  static constexpr T kSin1 = kSingle ? 0.64278764f : 0.6427876096865394;
  static constexpr T kCos2 = kSingle ? 0.17364818f : 0.17364817766693036;
  static constexpr T kSin2 = kSingle ? 0.9848077f : 0.984807753012208;
  static constexpr T kCos4 = kSingle ? -0.9396926f : -0.9396926207859084;
  static constexpr T kSin4 = kSingle ? 0.34202015f : 0.3420201433256687;
};

// cos(pi/8), sqrt(2)/2 and sin(pi/8), correctly rounded.
template <class T>
struct SixteenthRoots {
  static constexpr bool kSingle = sizeof(T) == 4;
  static constexpr T kCos1 =
      kSingle ? std::bit_cast<float>(0x3F6C835E) : std::bit_cast<double>(0x3FED906BCF328D46);
  static constexpr T kCos2 =
      kSingle ? std::bit_cast<float>(0x3F3504F3) : std::bit_cast<double>(0x3FE6A09E667F3BCD);
  static constexpr T kCos3 =
      kSingle ? std::bit_cast<float>(0x3EC3EF15) : std::bit_cast<double>(0x3FD87DE2A6AEA963);
};

// z times exp(-2 pi i j / M) given as (c, s): each product rounded before the sum.
template <class T>
MOX_INLINE Complex<T> twiddled(Complex<T> z, LaneOf<T> c, LaneOf<T> s) {
  return {z.re * c + z.im * s, z.im * c - z.re * s};
}

// The symmetric-pair DFT of odd length P on y[0], y[Stride], ..., into out[0 .. P - 1].
template <int P, bool CentreFirst, class C, class Scale>
MOX_INLINE void symmetricPairs(const C* y, int stride, C* out, Scale scale) {
  constexpr int kPairs = (P - 1) / 2;
  using Lane = CodeletLane<C>;
  using Roots = RootsOfUnity<Lane, P>;
  C sum[kPairs + 1], difference[kPairs + 1];
  const C centre = scale.first(y[0]);
  unroll<kPairs>([&](auto i) {
    constexpr int j = i + 1;
    sum[j] = scale.first(y[j * stride] + y[(P - j) * stride]);
    difference[j] = scale.first(y[j * stride] - y[(P - j) * stride]);
  });
  // Accumulates terms 1 .. kPairs of `term` with the centre first or last.
  auto withCentre = [&](auto term) {
    C total;
    if constexpr (CentreFirst) {
      total = centre;
      unroll<kPairs>([&](auto i) { total += term(std::integral_constant<int, i + 1>()); });
    } else {
      total = term(std::integral_constant<int, 1>());
      unroll<kPairs - 1>([&](auto i) { total += term(std::integral_constant<int, i + 2>()); });
      total = centre + total;
    }
    return total;
  };
  out[0] = withCentre([&](auto j) { return sum[j]; });
  unroll<kPairs>([&](auto i) {
    constexpr int k = i + 1;
    const C cosines = withCentre([&](auto j) {
      constexpr int r = j * k % P;
      constexpr Lane cosine = Roots::kCos[r <= kPairs ? r : P - r];
      return sum[j] * cosine;
    });
    auto sineTerm = [&](auto j) {
      constexpr int r = j * k % P;
      constexpr Lane sine = r <= kPairs ? Roots::kSin[r] : -Roots::kSin[P - r];
      return difference[j] * sine;
    };
    C sines = sineTerm(std::integral_constant<int, 1>());
    unroll<kPairs - 1>([&](auto i2) { sines += sineTerm(std::integral_constant<int, i2 + 2>()); });
    out[k] = cosines + timesMinusI(sines);
    out[P - k] = cosines - timesMinusI(sines);
  });
}

// The 4-point DFT of y[0], y[Stride], ...; the first sums and differences take the factor.
template <class C, class Scale>
MOX_INLINE void fourPoint(const C* y, int stride, C* out, Scale scale) {
  const C a0 = scale.first(y[0] + y[2 * stride]), a1 = scale.first(y[stride] + y[3 * stride]);
  const C b0 = scale.first(y[0] - y[2 * stride]), b1 = scale.first(y[stride] - y[3 * stride]);
  out[0] = a0 + a1;
  out[2] = a0 - a1;
  out[1] = b0 + timesMinusI(b1);
  out[3] = b0 - timesMinusI(b1);
}

// No scaling inside a second-stage transform.
template <class T>
struct Unscaled {
  template <class C>
  MOX_INLINE C first(C z) const {
    return z;
  }
};

// The lengths whose schemes take no part of a value alone, which PackedComplex can run.
template <int N>
constexpr bool kPacksValues = N != 8 && N != 9 && N != 16;

// The forward DFT of N points from x into X, both in local arrays. C is Complex<T>, or
// PackedComplex<T> where kPacksValues<N>.
template <class T, int N, CodeletPolicy P, class C>
MOX_INLINE void smallDft(const C* x, C* X, Scaling<T, P> scale) {
  if constexpr (N == 1) {
    X[0] = x[0];
  } else if constexpr (N == 2) {
    X[0] = x[0] + x[1];
    X[1] = x[0] - x[1];
  } else if constexpr (N == 3 || N == 5 || N == 7 || N == 11 || N == 13) {
    symmetricPairs<N, P.centreFirst>(x, 1, X, scale);
  } else if constexpr (N == 4) {
    fourPoint(x, 1, X, scale);
  } else if constexpr (N == 6) {
    C y[3], z[3];
    const C even[] = {x[0], x[2], x[4]}, odd[] = {x[3], x[5], x[1]};
    symmetricPairs<3, true>(even, 1, y, scale);
    symmetricPairs<3, true>(odd, 1, z, scale);
#pragma GCC unroll 16
    for (int k = 0; k < 3; ++k) {
      y[k] = scale.template at<ScalePlace::Middle>(y[k]);
      z[k] = scale.template at<ScalePlace::Middle>(z[k]);
    }
    X[0] = y[0] + z[0], X[3] = y[0] - z[0];
    X[4] = y[1] + z[1], X[1] = y[1] - z[1];
    X[2] = y[2] + z[2], X[5] = y[2] - z[2];
  } else if constexpr (N == 8) {
    constexpr LaneOf<T> h = SixteenthRoots<LaneOf<T>>::kCos2;
    C a[4], b[4];
#pragma GCC unroll 16
    for (int n = 0; n < 4; ++n) {
      a[n] = scale.first(x[n] + x[n + 4]);
      b[n] = scale.first(x[n] - x[n + 4]);
    }
    const C a02 = a[0] + a[2], a13 = a[1] + a[3], d02 = a[0] - a[2], d13 = a[1] - a[3];
    X[0] = a02 + a13, X[4] = a02 - a13;
    X[2] = d02 + timesMinusI(d13), X[6] = d02 - timesMinusI(d13);
    const C u = b[0] + timesMinusI(b[2]), v = b[1] + timesMinusI(b[3]);
    const C u2 = b[0] - timesMinusI(b[2]), v2 = b[1] - timesMinusI(b[3]);
    C p, q;  // exp(-i pi/4) v and exp(-3i pi/4) v2
    if constexpr (P.productOfSum) {
      p = {h * (v.re + v.im), h * (v.im - v.re)};
      q = {h * (v2.im - v2.re), -(h * (v2.re + v2.im))};
    } else {
      p = {h * v.re + h * v.im, h * v.im - h * v.re};
      q = {h * v2.im - h * v2.re, -(h * v2.re) - h * v2.im};
    }
    X[1] = u + p, X[5] = u - p, X[3] = u2 + q, X[7] = u2 - q;
  } else if constexpr (N == 9) {
    using W = NinthRoots<LaneOf<T>>;
    C g[3][3];
#pragma GCC unroll 16
    for (int m = 0; m < 3; ++m) symmetricPairs<3, true>(x + m, 3, g[m], scale);
    g[1][1] = twiddled(g[1][1], W::kCos1, W::kSin1);
    g[1][2] = twiddled(g[1][2], W::kCos2, W::kSin2);
    g[2][1] = twiddled(g[2][1], W::kCos2, W::kSin2);
    g[2][2] = twiddled(g[2][2], W::kCos4, W::kSin4);
#pragma GCC unroll 16
    for (int r = 0; r < 3; ++r) {
      const C column[] = {g[0][r], g[1][r], g[2][r]};
      C y[3];
      symmetricPairs<3, true>(column, 1, y, Unscaled<T>());
      X[r] = y[0], X[r + 3] = y[1], X[r + 6] = y[2];
    }
  } else if constexpr (N == 10) {
    C e[5], o[5];
    const C even[] = {x[0], x[2], x[4], x[6], x[8]}, odd[] = {x[5], x[7], x[9], x[1], x[3]};
    symmetricPairs<5, P.centreFirst>(even, 1, e, scale);
    symmetricPairs<5, P.oddHalfCentreFirst>(odd, 1, o, scale);
#pragma GCC unroll 16
    for (int k = 0; k < 5; ++k) {
      e[k] = scale.template at<ScalePlace::Middle>(e[k]);
      o[k] = scale.template at<ScalePlace::Middle>(o[k]);
    }
#pragma GCC unroll 16
    for (int k = 0; k < 5; ++k) {
      const int plus = k % 2 == 0 ? k : k + 5;  // the even one of k and k + 5
      X[plus] = e[k] + o[k];
      X[(plus + 5) % 10] = e[k] - o[k];
    }
  } else if constexpr (N == 12) {
    C g[4][3];
#pragma GCC unroll 16
    for (int group = 0; group < 4; ++group) {
      const C triple[] = {x[3 * group], x[(3 * group + 4) % 12], x[(3 * group + 8) % 12]};
      symmetricPairs<3, true>(triple, 1, g[group], scale);
    }
#pragma GCC unroll 16
    for (int r = 0; r < 3; ++r) {
      const C column[] = {g[0][r], g[1][r], g[2][r], g[3][r]};
      C y[4];
      fourPoint(column, 1, y, Unscaled<T>());
// Output t of this row is the k with k mod 3 = r and k mod 4 = t.
#pragma GCC unroll 16
      for (int t = 0; t < 4; ++t) X[(4 * r + 9 * t) % 12] = y[t];
    }
  } else if constexpr (N == 14) {
    C e[7], o[7], even[7], odd[7];
#pragma GCC unroll 16
    for (int m = 0; m < 7; ++m) even[m] = x[2 * m], odd[m] = x[(2 * m + 7) % 14];
    symmetricPairs<7, P.centreFirst>(even, 1, e, scale);
    symmetricPairs<7, P.centreFirst>(odd, 1, o, scale);
#pragma GCC unroll 16
    for (int q = 0; q < 7; ++q) {
      e[q] = scale.template at<ScalePlace::Middle>(e[q]);
      o[q] = scale.template at<ScalePlace::Middle>(o[q]);
    }
#pragma GCC unroll 16
    for (int q = 0; q < 7; ++q) {
      const int plus = q % 2 == 0 ? q : q + 7;
      X[plus] = e[q] + o[q];
      X[(plus + 7) % 14] = e[q] - o[q];
    }
  } else if constexpr (N == 15) {
    C g[3][5];
#pragma GCC unroll 16
    for (int r = 0; r < 3; ++r) {
      C sequence[5];
#pragma GCC unroll 16
      for (int m = 0; m < 5; ++m) sequence[m] = x[(5 * r + 3 * m) % 15];
      symmetricPairs<5, P.centreFirst>(sequence, 1, g[r], scale);
    }
#pragma GCC unroll 16
    for (int q = 0; q < 5; ++q) {
      const C column[] = {g[0][q], g[1][q], g[2][q]};
      C t[3];
      symmetricPairs<3, true>(column, 1, t, Unscaled<T>());
// T_t goes to the k with k mod 5 = q and k mod 3 = t.
#pragma GCC unroll 16
      for (int i = 0; i < 3; ++i) X[(6 * q + 10 * i) % 15] = t[i];
    }
  } else if constexpr (N == 16) {
    using Lane = LaneOf<T>;
    using R = SixteenthRoots<Lane>;
    // (c, s) of exp(-2 pi i e / 16) for e = 0 .. 9.
    constexpr Lane kC[] = {1, R::kCos1, R::kCos2, R::kCos3, 0, 0, -R::kCos2, 0, 0, -R::kCos1};
    constexpr Lane kS[] = {0, R::kCos3, R::kCos2, R::kCos1, 1, 0, R::kCos2, 0, 0, -R::kCos3};
    C z[4][4];  // [row k1][column j]
#pragma GCC unroll 16
    for (int j = 0; j < 4; ++j) {
      const C t0 = scale.first(x[j] + x[j + 8]), t1 = scale.first(x[j] - x[j + 8]);
      const C t2 = scale.first(x[j + 4] + x[j + 12]), t3 = scale.first(x[j + 4] - x[j + 12]);
      const C r = timesMinusI(t3);
      z[0][j] = t0 + t2, z[2][j] = t0 - t2, z[1][j] = t1 + r, z[3][j] = t1 - r;
    }
    if constexpr (!P.multipliesColumnZero) z[0][1] = twiddled(z[0][1], kC[0], kS[0]);
#pragma GCC unroll 16
    for (int k1 = 1; k1 < 4; ++k1)
#pragma GCC unroll 16
      for (int j = P.multipliesColumnZero ? 0 : 1; j < 4; ++j)
        z[k1][j] = twiddled(z[k1][j], kC[j * k1], kS[j * k1]);
#pragma GCC unroll 16
    for (int k1 = 0; k1 < 4; ++k1) {
      const C* b = z[k1];
      const C p0 = b[0] + b[2], p1 = b[0] - b[2], p2 = b[1] + b[3], p3 = b[1] - b[3];
      const C q = timesMinusI(p3);
      X[k1] = p0 + p2, X[k1 + 8] = p0 - p2, X[k1 + 4] = p1 + q, X[k1 + 12] = p1 - q;
    }
  }
}

// A whole member: loads, orients for the direction, transforms and stores. Load(n) gives input n
// and Store(k, value) takes output k.
template <class T, int N, Direction D, CodeletPolicy P, class C = Complex<T>, class Load,
          class Store>
MOX_INLINE void runCodelet(Load load, Store store, T factor) {
  const Scaling<T, P> scale{factor};
  C x[N], X[N];
#pragma GCC unroll 16
  for (int n = 0; n < N; ++n) x[n] = scale.template at<ScalePlace::Inputs>(oriented<D>(load(n)));
  smallDft<T, N>(x, X, scale);
#pragma GCC unroll 16
  for (int k = 0; k < N; ++k) store(k, oriented<D>(scale.template at<ScalePlace::Outputs>(X[k])));
}

}  // namespace mox
