// The kernels of 32 and 64 points against a literal scalar model of their steps, bit for bit, and
// against a long double DFT.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "kernels/folded_trig.h"
#include "mox/fft.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"
#include "transform/fft/fft_kernels.h"
#include "transform/fft/fft_model.h"
#include "transform/fft/real_codelets.h"

namespace mox::test {
namespace {

// One IEEE operation per step, each rounded: these helpers name the steps of the model, on the
// drivers' model values.
template <class T>
using Z = model::Cx<T>;
template <class T>
Z<T> times(T r, Z<T> z) {
  return {z.re * r, z.im * r};
}
template <class T>
Z<T> minusI(Z<T> z) {  // -i z, exactly
  return {z.im, -z.re};
}
template <class T>
Z<T> plusI(Z<T> z) {  // +i z, exactly
  return {-z.im, z.re};
}

// The kernels' families of steps.
enum class Family {
  Interleaved32f,  // 32 and 64 points of Mox32fc
  Interleaved64f,  // 32 and 64 points of Mox64fc
  SplitFwd64f,     // forward, split Mox64f
  SplitFwd32f,     // forward, split Mox32f
  SplitInv,        // inverse, split Mox32f and Mox64f
};

// cos and sin of 2 pi m / n: the nearest values, exact zeros +0; in double precision the values of
// magnitude sin(pi / 16) and sin(3 pi / 32) one unit in the last place below. Computed while
// compiling, since a 32-bit Windows process rounds long double arithmetic to 53 bits.
template <class T>
constexpr T stored(long double exact) {
  if ((exact < 0 ? -exact : exact) < 1e-15L) return T(0);  // the rounded angle misses the zero
  T value = static_cast<T>(exact);
  if constexpr (sizeof(T) == 8) {
    const double magnitude = value < 0 ? -value : value, sign = value < 0 ? -1 : 1;
    if (magnitude == 0.19509032201612828) value = sign * 0.19509032201612825;
    if (magnitude == 0.2902846772544624) value = sign * 0.29028467725446233;
  }
  return value;
}
template <class T>
struct ModelRoots {
  T cos[64] = {}, sin[64] = {};
  constexpr ModelRoots() {
    for (int m = 0; m < 64; ++m) {
      const long double angle = 6.283185307179586476925286766559L * m / 64;
      cos[m] = stored<T>(foldedCos(angle)), sin[m] = stored<T>(foldedSin(angle));
    }
  }
};
template <class T>
constexpr ModelRoots<T> kModelRoots{};

template <class T>
T cosOf(int m, int n) {
  return kModelRoots<T>.cos[m * (64 / n) % 64];
}
template <class T>
T sinOf(int m, int n) {
  return kModelRoots<T>.sin[m * (64 / n) % 64];
}
// -sin, stored: an exact zero is +0.
template <class T>
T minusSinOf(int m, int n) {
  const T s = sinOf<T>(m, n);
  return s == 0 ? T(0) : -s;
}

template <class T>
constexpr T kHalfRoot = static_cast<T>(0.707106781186547524400844362104849L);

template <class T>
struct Model {
  Family family;
  int n;
  bool inverse;
  bool scaled;
  T factor;

  Z<T> scaleStep(Z<T> z) const { return scaled ? times(factor, z) : z; }

  // The 4-point butterfly of the first pass.
  void fourPoint(const Z<T>* a, Z<T>* y) const {
    const Z<T> s0 = a[0] + a[2], d0 = a[0] - a[2], s1 = a[1] + a[3], d1 = a[1] - a[3];
    y[0] = s0 + s1, y[2] = s0 - s1;
    switch (family) {
      case Family::Interleaved32f:  // Y1 = d0 + J(d1) forward, d0 - J(d1) inverse
        y[1] = inverse ? d0 - minusI(d1) : d0 + minusI(d1);
        y[3] = inverse ? d0 + minusI(d1) : d0 - minusI(d1);
        break;
      case Family::Interleaved64f:
      case Family::SplitFwd64f: {  // h + rot(v)
        const Z<T> r = inverse ? plusI(d1) : minusI(d1);
        y[1] = d0 + r, y[3] = d0 - r;
        break;
      }
      case Family::SplitFwd32f:  // c - i d: (c.re + d.im, c.im - d.re)
        y[1] = {d0.re + d1.im, d0.im - d1.re};
        y[3] = {d0.re - d1.im, d0.im + d1.re};
        break;
      case Family::SplitInv:  // t1 + i t3
        y[1] = d0 + plusI(d1), y[3] = d0 - plusI(d1);
        break;
    }
  }

  // The 8-point butterfly; `last` marks the last pass, where some families scale.
  void eightPoint(const Z<T>* a, Z<T>* y, bool last) const {
    const T r = kHalfRoot<T>;
    const bool scaleHere =
        last && (family == Family::SplitFwd32f || (family == Family::SplitInv && sizeof(T) == 4));
    auto sc = [&](Z<T> z) { return scaleHere ? scaleStep(z) : z; };
    switch (family) {
      case Family::Interleaved32f: {
        const Z<T> s0 = a[0] + a[4], d0 = a[0] - a[4], s1 = a[1] + a[5], d1 = a[1] - a[5];
        const Z<T> s2 = a[2] + a[6], d2 = a[6] - a[2], s3 = a[3] + a[7], d3 = a[7] - a[3];
        const Z<T> g1 = times(r, d1), g3 = times(r, d3);
        const Z<T> e0 = s0 + s2, e2 = s0 - s2, e1 = s1 + s3, e3 = s3 - s1;
        const Z<T> o1 = g1 + g3, o3 = g3 - g1;
        const Z<T> b0 = d0 + o1, b1 = d0 - o1, c0 = d2 + o3, c1 = o3 - d2;
        y[0] = e0 + e1, y[4] = e0 - e1;
        if (!inverse) {
          y[2] = e2 - minusI(e3), y[6] = e2 + minusI(e3), y[1] = b0 - minusI(c0);
          y[7] = b0 + minusI(c0), y[3] = b1 - minusI(c1), y[5] = b1 + minusI(c1);
        } else {
          y[2] = e2 + minusI(e3), y[6] = e2 - minusI(e3), y[1] = b0 + minusI(c0);
          y[7] = b0 - minusI(c0), y[3] = b1 + minusI(c1), y[5] = b1 - minusI(c1);
        }
        break;
      }
      case Family::Interleaved64f:
      case Family::SplitFwd64f: {
        Z<T> S[4], D[4];
        for (int t = 0; t < 4; ++t) S[t] = a[t] + a[t + 4], D[t] = a[t] - a[t + 4];
        const Z<T> E0 = S[0] + S[2], E2 = S[0] - S[2], E1 = S[1] + S[3], E3 = S[1] - S[3];
        const Z<T> u1 = times(r, D[1]), u3 = times(r, D[3]);
        const Z<T> P = u1 - u3, Q = u1 + u3;
        auto rot = [&](Z<T> z) { return inverse ? plusI(z) : minusI(z); };
        y[0] = E0 + E1, y[4] = E0 - E1, y[2] = E2 + rot(E3), y[6] = E2 - rot(E3);
        const Z<T> V1 = D[0] + P, V2 = D[0] - P, T1 = D[2] + Q, T2 = Q - D[2];
        y[1] = V1 + rot(T1), y[7] = V1 - rot(T1), y[3] = V2 + rot(T2), y[5] = V2 - rot(T2);
        break;
      }
      case Family::SplitFwd32f: {
        Z<T> s[4], d[4];
        for (int j = 0; j < 4; ++j) s[j] = a[j] + a[j + 4], d[j] = a[j] - a[j + 4];
        d[1] = times(r, d[1]), d[3] = times(r, d[3]);
        for (int j = 0; j < 4; ++j) s[j] = sc(s[j]), d[j] = sc(d[j]);
        const Z<T> e0 = s[0] + s[2], e1 = s[0] - s[2], e2 = s[1] + s[3], e3 = s[1] - s[3];
        const Z<T> u = d[1] - d[3], v = d[1] + d[3];
        const Z<T> g0 = d[0] + u, g1 = d[0] - u, h0 = d[2] + v, h1 = d[2] - v;
        y[0] = e0 + e2, y[4] = e0 - e2, y[2] = e1 + minusI(e3), y[6] = e1 + plusI(e3);
        y[1] = g0 + minusI(h0), y[7] = g0 + plusI(h0), y[3] = g1 + plusI(h1);
        y[5] = g1 + minusI(h1);
        break;
      }
      case Family::SplitInv: {
        const Z<T> s0 = sc(a[0] + a[4]), d0 = sc(a[0] - a[4]), s1 = sc(a[1] + a[5]);
        const Z<T> s2 = sc(a[2] + a[6]), s3 = sc(a[3] + a[7]), d2 = sc(a[6] - a[2]);
        const Z<T> p = sc(times(r, a[1] - a[5])), q = sc(times(r, a[7] - a[3]));
        const Z<T> e0 = s0 + s2, e1 = s0 - s2, e2 = s1 + s3, e3 = s3 - s1;
        const Z<T> f0 = p + q, f1 = q - p;
        y[0] = e0 + e2, y[4] = e0 - e2, y[2] = e1 - plusI(e3), y[6] = e1 + plusI(e3);
        const Z<T> g0 = d0 + f0, g1 = d0 - f0, h0 = f1 + d2, h1 = f1 - d2;
        y[1] = g0 - plusI(h0), y[7] = g0 + plusI(h0), y[3] = g1 - plusI(h1);
        y[5] = g1 + plusI(h1);
        break;
      }
    }
  }

  // Whether the value of column p, row u after the first pass is multiplied by its twiddle.
  bool multiplied(int p, int u) const {
    if (u == 0 && family == Family::SplitInv) return false;
    if (n == 32) return u >= 1 && (p >= 1 || family != Family::Interleaved64f);
    switch (family) {
      case Family::Interleaved32f:
      case Family::SplitFwd64f: return (p >= 1 && p <= 3) || (p >= 4 && u >= 1);
      case Family::Interleaved64f: return p >= 1 && u >= 1;
      case Family::SplitFwd32f: return p >= 1;
      case Family::SplitInv: return true;
    }
    return false;
  }

  Z<T> twiddle(Z<T> z, int m) const {
    const T c = cosOf<T>(m, n), s = sinOf<T>(m, n), ns = minusSinOf<T>(m, n);
    switch (family) {
      case Family::Interleaved32f:  // pairs (C, C) and (S, -S)
        if (!inverse) return {z.re * c + z.im * s, z.im * c + z.re * ns};
        return {z.re * c - z.im * s, z.im * c - z.re * ns};
      case Family::Interleaved64f:
        if (!inverse) return {z.re * c + z.im * s, z.im * c - z.re * s};
        return {z.re * c - z.im * s, z.im * c + z.re * s};
      case Family::SplitFwd64f: return {z.re * c - z.im * ns, z.re * ns + z.im * c};
      case Family::SplitFwd32f: return {z.re * c - z.im * ns, z.im * c + z.re * ns};
      case Family::SplitInv: return {z.re * c + z.im * ns, z.im * c - z.re * ns};
    }
    return z;
  }

  std::vector<Z<T>> run(std::vector<Z<T>> x) const {
    const int rows = n / 8;
    if (scaled && (family == Family::Interleaved32f || family == Family::Interleaved64f))
      for (auto& value : x) value = scaleStep(value);
    std::vector<Z<T>> y(n);  // y[u * 8 + p]
    for (int p = 0; p < 8; ++p) {
      Z<T> a[8], out[8];
      for (int q = 0; q < rows; ++q) a[q] = x[p + 8 * q];
      if (rows == 4)
        fourPoint(a, out);
      else
        eightPoint(a, out, false);
      for (int u = 0; u < rows; ++u)
        y[u * 8 + p] = multiplied(p, u) ? twiddle(out[u], p * u) : out[u];
    }
    std::vector<Z<T>> result(n);
    for (int u = 0; u < rows; ++u) {
      Z<T> out[8];
      eightPoint(&y[u * 8], out, true);
      for (int w = 0; w < 8; ++w) result[u + rows * w] = out[w];
    }
    const bool outputs =
        family == Family::SplitFwd64f || (family == Family::SplitInv && sizeof(T) == 8);
    if (scaled && outputs)
      for (auto& value : result) value = scaleStep(value);
    return result;
  }
};

// Random values with many exact cancellations and signed zeros among them; one call in three
// gives mostly signed zeros, whose sums keep their signs through whole passes.
template <class T>
std::vector<Z<T>> telling(int n, Random& random) {
  std::vector<Z<T>> x(n);
  const bool sparse = random.below(3) == 0;
  auto part = [&]() -> T {
    if (sparse && random.below(8) != 0) return random.below(2) ? T(0) : T(-0.0);
    switch (random.below(8)) {
      case 0: return T(0);
      case 1: return T(-0.0);
      case 2: return T(1);
      case 3: return T(-1);
      case 4: return T(0.5);
      default: return static_cast<T>(random.between(-1, 1));
    }
  };
  for (auto& value : x) value = {part(), part()};
  return x;
}

template <class T>
bool sameBits(T a, T b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(a) ==
         std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(b);
}

// Runs the library's kernel of the family's form at order 5 or 6, on arrays at a page boundary
// (the 32-byte body) or one element above it (the other body), as `placement` says.
template <class T>
std::vector<Z<T>> library(bool split, int order, bool inverse, bool scaled, T factor,
                          const std::vector<Z<T>>& x, int placement) {
  const int n = 1 << order;
  const FFTKernelTable<T>& table = inverse ? ownsFFTKernelTable_Inv<T> : ownsFFTKernelTable_Fwd<T>;
  const Placement at{Placement::AtStart, static_cast<size_t>(placement % 2)},
      out{Placement::AtStart, static_cast<size_t>(placement / 2 % 2)};
  std::vector<Z<T>> result(n);
  if (split) {
    Guarded<T> re(n, at), im(n, at), outRe(n, out), outIm(n, out);
    for (int i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
    if (scaled)
      table.splitScaled[order](re, im, outRe, outIm, factor);
    else
      table.split[order](re, im, outRe, outIm);
    for (int i = 0; i < n; ++i) result[i] = {outRe[i], outIm[i]};
  } else {
    Guarded<ComplexOf<T>> in(n, at), dst(n, out);
    for (int i = 0; i < n; ++i) in[i] = {x[i].re, x[i].im};
    if (scaled)
      table.interleavedScaled[order](in, dst, factor);
    else
      table.interleaved[order](in, dst);
    for (int i = 0; i < n; ++i) result[i] = {dst[i].re, dst[i].im};
  }
  return result;
}

template <class T>
Family familyOf(bool split, bool inverse) {
  const bool single = sizeof(T) == 4;
  if (!split) return single ? Family::Interleaved32f : Family::Interleaved64f;
  if (inverse) return Family::SplitInv;
  return single ? Family::SplitFwd32f : Family::SplitFwd64f;
}

// Every layout, length, direction and scaling, on inputs that tell groupings and zero signs apart.
// The interleaved 64f kernels leave the signs of zeros and which outputs are inf or NaN free.
template <class T>
void expectModel() {
  Random random(24);
  const T factor = static_cast<T>(0.3);
  for (bool split : {false, true})
    for (int order : {5, 6})
      for (bool inverse : {false, true})
        for (bool scaled : {false, true}) {
          const Family family = familyOf<T>(split, inverse);
          const Model<T> model{family, 1 << order, inverse, scaled, scaled ? factor : T(1)};
          const bool signsFree = family == Family::Interleaved64f;
          int differing = 0;
          for (int trial = 0; trial < 300; ++trial) {
            const auto x = telling<T>(1 << order, random);
            const auto want = model.run(x);
            const auto got = library(split, order, inverse, scaled, factor, x, trial % 4);
            for (int k = 0; k < (1 << order); ++k) {
              const bool same =
                  signsFree ? want[k].re == got[k].re && want[k].im == got[k].im
                            : sameBits(want[k].re, got[k].re) && sameBits(want[k].im, got[k].im);
              if (!same && differing < 3)
                ADD_FAILURE() << k << ": " << want[k].re << " " << want[k].im << " got "
                              << got[k].re << " " << got[k].im;
              differing += !same;
            }
          }
          EXPECT_EQ(differing, 0) << "split " << split << " order " << order << " inverse "
                                  << inverse << " scaled " << scaled;
        }
}

TEST(FFTCodelets, FollowTheModelBitForBit) {
  expectModel<Mox32f>();
  expectModel<Mox64f>();
}

// An infinite real part at point 0: the 64-point kernels of Mox32fc never multiply row 0 or
// column 0 of the second half, the 32-point ones multiply the unit twiddles of rows 1 to 3.
TEST(FFTCodelets, InfinityAtPointZero) {
  const Mox32f inf = std::numeric_limits<Mox32f>::infinity();
  for (bool inverse : {false, true})
    for (int order : {5, 6}) {
      const int n = 1 << order;
      std::vector<Z<Mox32f>> x(n, {0, 0});
      x[0] = {inf, 0};
      const auto got = library<Mox32f>(false, order, inverse, false, 1, x, 0);
      const auto want = Model<Mox32f>{Family::Interleaved32f, n, inverse, false, 1}.run(x);
      int nans = 0;
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(got[k].re, inf);
        nans += std::isnan(got[k].im);
        EXPECT_TRUE(sameBits(got[k].im, want[k].im)) << k;
      }
      EXPECT_EQ(nans, order == 5 ? 24 : 0);
    }
}

// The stored sines of 2 pi / 32 and 2 pi 3 / 64 through the exported transforms.
TEST(FFTCodelets, DoublePrecisionSines) {
  for (int order : {5, 6}) {
    const int n = 1 << order;
    MoxsFFTState_C_64fc* state = nullptr;
    ASSERT_EQ(moxsFFTInitAlloc_C_64fc(&state, order, moxFFTScaleNone, moxHintNone), moxStatusOk);
    std::vector<Mox64fc> x(n, {0, 0}), y(n);
    x[1] = {1, 0};
    ASSERT_EQ(moxsFFTInv_CToC_64fc(x.data(), y.data(), state, nullptr), moxStatusOk);
    if (order == 5)
      EXPECT_EQ(y[1].im, 0.19509032201612825);
    else
      EXPECT_EQ(y[3].im, 0.29028467725446233);
    moxsFFTFree_C_64fc(state);
  }
}

// Against the defining sum, with each scaled kernel's factor.
template <class T>
void expectNearDft() {
  Random random(7);
  for (bool split : {false, true})
    for (int order : {5, 6})
      for (bool inverse : {false, true}) {
        const int n = 1 << order;
        std::vector<ComplexOf<T>> x(n);
        std::vector<Z<T>> z(n);
        for (int i = 0; i < n; ++i) {
          z[i] = {static_cast<T>(random.between(-1, 1)), static_cast<T>(random.between(-1, 1))};
          x[i] = {z[i].re, z[i].im};
        }
        const T factor = T(1) / n;
        const auto got = library(split, order, inverse, true, factor, z, 1);
        const auto exact = exactDft(x, inverse ? 1 : -1, factor);
        std::vector<ComplexOf<T>> values(n);
        for (int k = 0; k < n; ++k) values[k] = {got[k].re, got[k].im};
        EXPECT_TRUE(nearPeak(values, exact, kTransformTolerance<T>)) << split << order;
      }
}

TEST(FFTCodelets, NearTheDft) {
  expectNearDft<Mox32f>();
  expectNearDft<Mox64f>();
}

// Real transforms of orders 6 and 7 run the interleaved kernels of half their length, scaled by the
// record's factor of the real length, with the split step after them or the unsplit step before.
template <class T>
void expectRealThroughTheKernels() {
  using State = std::conditional_t<sizeof(T) == 4, MoxsFFTState_R_32f, MoxsFFTState_R_64f>;
  Random random(67);
  for (const int order : {6, 7})
    for (const int flag : {moxFFTScaleNone, moxFFTScaleFwd, moxFFTScaleInv, moxFFTScaleSqrt}) {
      State* state = nullptr;
      if constexpr (sizeof(T) == 4)
        ASSERT_EQ(moxsFFTInitAlloc_R_32f(&state, order, flag, moxHintNone), moxStatusOk);
      else
        ASSERT_EQ(moxsFFTInitAlloc_R_64f(&state, order, flag, moxHintNone), moxStatusOk);
      const int n = 1 << order, m = n / 2;
      const T factor =
          flag == moxFFTScaleSqrt ? static_cast<T>(1 / std::sqrt(double(n))) : T(1) / n;
      const bool scaleFwd = flag == moxFFTScaleFwd || flag == moxFFTScaleSqrt;
      const bool scaleInv = flag == moxFFTScaleInv || flag == moxFFTScaleSqrt;
      const Family family = familyOf<T>(false, false);
      const model::Model<T> split(order, false);
      for (int trial = 0; trial < 40; ++trial) {
        const auto z = telling<T>(m, random);
        std::vector<T> values(n), got(n);
        for (int i = 0; i < m; ++i) values[2 * i] = z[i].re, values[2 * i + 1] = z[i].im;
        const auto perm = split.realSplit(Model<T>{family, m, false, scaleFwd, factor}.run(z));
        const auto signal = Model<T>{family, m, true, scaleInv, factor}.run(split.realUnsplit(z));
        auto expect = [&](const std::vector<Z<T>>& want, const char* what) {
          for (int i = 0; i < m; ++i) {
            // The 64f kernels leave the signs of zeros free.
            const bool same =
                sizeof(T) == 8
                    ? got[2 * i] == want[i].re && got[2 * i + 1] == want[i].im
                    : sameBits(got[2 * i], want[i].re) && sameBits(got[2 * i + 1], want[i].im);
            EXPECT_TRUE(same) << what << " order " << order << " flag " << flag << " at " << i;
          }
        };
        if constexpr (sizeof(T) == 4) {
          ASSERT_EQ(moxsFFTFwd_RToPerm_32f(values.data(), got.data(), state, nullptr), 0);
          expect(perm, "forward");
          ASSERT_EQ(moxsFFTInv_PermToR_32f(values.data(), got.data(), state, nullptr), 0);
          expect(signal, "inverse");
        } else {
          ASSERT_EQ(moxsFFTFwd_RToPerm_64f(values.data(), got.data(), state, nullptr), 0);
          expect(perm, "forward");
          ASSERT_EQ(moxsFFTInv_PermToR_64f(values.data(), got.data(), state, nullptr), 0);
          expect(signal, "inverse");
        }
      }
      if constexpr (sizeof(T) == 4)
        moxsFFTFree_R_32f(state);
      else
        moxsFFTFree_R_64f(state);
    }
}

TEST(FFTCodelets, RealTransformsOfOrders6And7) {
  expectRealThroughTheKernels<Mox32f>();
  expectRealThroughTheKernels<Mox64f>();
}

// The real kernels of 32 points scale the 32 values of their first level and nothing else: the
// rest of the transform on the first level made here gives their bits.
template <class T>
void expectRealFirstLevel() {
  Random random(32);
  for (T factor : {T(1), static_cast<T>(0.3), static_cast<T>(1.0 / 32)})
    for (int trial = 0; trial < 50; ++trial) {
      const auto x = telling<T>(16, random);  // 32 reals, a Perm spectrum when inverse
      std::vector<T> values(32);
      for (int i = 0; i < 16; ++i) values[2 * i] = x[i].re, values[2 * i + 1] = x[i].im;
      T level[32], want[32];
      Guarded<T> got(32), plain(32);
      for (int n = 0; n < 16; ++n) {
        level[n] = (values[n] + values[n + 16]) * factor;
        level[16 + n] = (values[n] - values[n + 16]) * factor;
      }
      realForward32FromFirstLevel(level, want);
      ownsFFTKernelTable_Fwd<T>.realScaled[5](values.data(), got, factor);
      for (int i = 0; i < 32; ++i) EXPECT_TRUE(sameBits(got[i], want[i])) << "forward " << i;
      if (factor == 1) {
        ownsFFTKernelTable_Fwd<T>.real[5](values.data(), plain);
        for (int i = 0; i < 32; ++i) EXPECT_TRUE(sameBits(got[i], plain[i]));
      }
      auto re = [&](int k) { return values[2 * k]; };
      auto im = [&](int k) { return values[2 * k + 1]; };
      level[0] = (values[0] + values[1]) * factor, level[1] = (values[0] - values[1]) * factor;
      level[2] = (re(8) + re(8)) * factor, level[3] = (im(8) + im(8)) * factor;
      for (int k = 1; k < 8; ++k) {
        level[3 + k] = (re(k) + re(16 - k)) * factor, level[10 + k] = (re(k) - re(16 - k)) * factor;
        level[17 + k] = (im(k) + im(16 - k)) * factor,
                   level[24 + k] = (im(k) - im(16 - k)) * factor;
      }
      realInverse32FromFirstLevel(level, want);
      ownsFFTKernelTable_Inv<T>.realScaled[5](values.data(), got, factor);
      for (int i = 0; i < 32; ++i) EXPECT_TRUE(sameBits(got[i], want[i])) << "inverse " << i;
      if (factor == 1) {
        ownsFFTKernelTable_Inv<T>.real[5](values.data(), plain);
        for (int i = 0; i < 32; ++i) EXPECT_TRUE(sameBits(got[i], plain[i]));
      }
    }
}

TEST(FFTCodelets, RealKernelsScaleTheirFirstLevel) {
  expectRealFirstLevel<Mox32f>();
  expectRealFirstLevel<Mox64f>();
}

// The exact cases: a constant, an impulse, and spectra of R0 or R16 alone; in place as well.
template <class T>
void expectRealExactCases() {
  const auto& forward = ownsFFTKernelTable_Fwd<T>.real[5];
  const auto& inverse = ownsFFTKernelTable_Inv<T>.real[5];
  std::vector<T> x(32, T(0.75)), y(32);
  forward(x.data(), x.data());
  EXPECT_EQ(x[0], 24);
  for (int i = 1; i < 32; ++i) EXPECT_EQ(x[i], 0) << i;
  std::fill(x.begin(), x.end(), T(0));
  x[0] = 1;
  forward(x.data(), y.data());
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(y[2 * k], 1) << k;
    EXPECT_EQ(y[2 * k + 1], k == 0 ? 1 : 0) << k;
  }
  for (int middle : {0, 1}) {
    std::fill(x.begin(), x.end(), T(0));
    x[middle] = T(2.5);
    inverse(x.data(), x.data());
    for (int n = 0; n < 32; ++n) EXPECT_EQ(x[n], middle && n % 2 ? T(-2.5) : T(2.5)) << n;
  }
}

TEST(FFTCodelets, RealKernelsExactCases) {
  expectRealExactCases<Mox32f>();
  expectRealExactCases<Mox64f>();
}

// Orders 3 and 4 run the 8- and 16-point codelets in vectors: bit for bit the codelets' own
// results.
template <class T>
void expectLikeTheCodelets(int order) {
  const int n = 1 << order;
  Random random(16);
  const T factor = static_cast<T>(0.3);
  const T inf = std::numeric_limits<T>::infinity();
  for (bool inverse : {false, true}) {
    const FFTKernelTable<T>& fft = inverse ? ownsFFTKernelTable_Inv<T> : ownsFFTKernelTable_Fwd<T>;
    const CodeletTable<T>& codelets =
        inverse ? ownsDFTCodeletTable_Inv<T> : ownsDFTCodeletTable_Fwd<T>;
    for (int trial = 0; trial < 200; ++trial) {
      auto x = telling<T>(n, random);
      if (trial == 0) x[0].re = inf;
      std::vector<ComplexOf<T>> in(n), got(n), want(n);
      std::vector<T> re(n), im(n), gotRe(n), gotIm(n), wantRe(n), wantIm(n);
      for (int i = 0; i < n; ++i) in[i] = {x[i].re, x[i].im}, re[i] = x[i].re, im[i] = x[i].im;
      auto expectSame = [&](const char* what) {
        for (int k = 0; k < n; ++k) {
          EXPECT_TRUE(sameBits(got[k].re, want[k].re) && sameBits(got[k].im, want[k].im))
              << what << " order " << order << " inverse " << inverse << " k " << k;
          EXPECT_TRUE(sameBits(gotRe[k], wantRe[k]) && sameBits(gotIm[k], wantIm[k]))
              << what << " split, order " << order << " inverse " << inverse << " k " << k;
        }
      };
      fft.interleaved[order](in.data(), got.data());
      codelets.interleaved[n - 1](in.data(), want.data());
      fft.split[order](re.data(), im.data(), gotRe.data(), gotIm.data());
      codelets.split[n - 1](re.data(), im.data(), wantRe.data(), wantIm.data());
      expectSame("plain");
      fft.interleavedScaled[order](in.data(), got.data(), factor);
      codelets.interleavedScaled[n - 1](in.data(), want.data(), factor);
      fft.splitScaled[order](re.data(), im.data(), gotRe.data(), gotIm.data(), factor);
      codelets.splitScaled[n - 1](re.data(), im.data(), wantRe.data(), wantIm.data(), factor);
      expectSame("scaled");
      // The real rows, forward from the real parts and inverse from them taken as Perm.
      for (bool scaled : {false, true}) {
        if (scaled) {
          fft.realScaled[order](re.data(), gotRe.data(), factor);
          codelets.realScaled[n - 1](re.data(), wantRe.data(), factor);
        } else {
          fft.real[order](re.data(), gotRe.data());
          codelets.real[n - 1](re.data(), wantRe.data());
        }
        for (int k = 0; k < n; ++k)
          EXPECT_TRUE(sameBits(gotRe[k], wantRe[k]))
              << "real, order " << order << " inverse " << inverse << " scaled " << scaled;
      }
    }
  }
}

TEST(FFTCodelets, SmallOrdersAsTheCodelets) {
  for (int order : {3, 4}) {
    expectLikeTheCodelets<Mox32f>(order);
    expectLikeTheCodelets<Mox64f>(order);
  }
}

// The real inverses of small orders read Pack and CCS spectra directly: bit for bit what they give
// on the same spectrum in Perm order, scaled or not.
template <class T, class State, class InitAlloc, class Free, class Inverse>
void expectLayoutsAlike(InitAlloc initAlloc, Free free, const Inverse (&inverse)[3]) {
  Random random(4);
  for (int flag : {moxFFTScaleNone, moxFFTScaleInv})
    for (int order = 0; order <= 6; ++order) {
      const int n = 1 << order;
      State* state = nullptr;
      ASSERT_EQ(initAlloc(&state, order, flag, moxHintNone), moxStatusOk);
      const auto z = telling<T>(n, random);
      std::vector<T> perm(n), pack(n), ccs(n + 2, T(0));
      for (int i = 0; i < n; ++i) perm[i] = i % 2 ? z[i / 2].im : z[i / 2].re;
      // Perm: R0, R(n/2), R1, I1, ...; Pack: R0, R1, I1, ..., R(n/2); CCS: R0, 0, R1, I1, ...
      pack[0] = ccs[0] = perm[0];
      if (n > 1) {
        for (int i = 2; i < n; ++i) pack[i - 1] = ccs[i] = perm[i];
        pack[n - 1] = ccs[n] = perm[1];
        ccs[1] = T(7), ccs[n + 1] = T(-7);  // not read
      }
      std::vector<T> want(n), got(n);
      ASSERT_EQ(inverse[0](perm.data(), want.data(), state, nullptr), moxStatusOk);
      ASSERT_EQ(inverse[1](pack.data(), got.data(), state, nullptr), moxStatusOk);
      for (int i = 0; i < n; ++i) EXPECT_TRUE(sameBits(got[i], want[i])) << "Pack " << order;
      ASSERT_EQ(inverse[2](ccs.data(), got.data(), state, nullptr), moxStatusOk);
      for (int i = 0; i < n; ++i) EXPECT_TRUE(sameBits(got[i], want[i])) << "CCS " << order;
      free(state);
    }
}

using Inverse32 = decltype(&moxsFFTInv_PermToR_32f);
using Inverse64 = decltype(&moxsFFTInv_PermToR_64f);
constexpr Inverse32 kInverse32[3] = {moxsFFTInv_PermToR_32f, moxsFFTInv_PackToR_32f,
                                     moxsFFTInv_CCSToR_32f};
constexpr Inverse64 kInverse64[3] = {moxsFFTInv_PermToR_64f, moxsFFTInv_PackToR_64f,
                                     moxsFFTInv_CCSToR_64f};

TEST(FFTCodelets, RealInversesReadEveryLayoutAlike) {
  expectLayoutsAlike<Mox32f, MoxsFFTState_R_32f>(moxsFFTInitAlloc_R_32f, moxsFFTFree_R_32f,
                                                 kInverse32);
  expectLayoutsAlike<Mox64f, MoxsFFTState_R_64f>(moxsFFTInitAlloc_R_64f, moxsFFTFree_R_64f,
                                                 kInverse64);
}

// Every kernel of orders 3 to 6 reads all of its input before it writes: in place gives the same
// bits as separate arrays.
template <class T>
void expectInPlaceAlike() {
  Random random(9);
  const T factor = static_cast<T>(0.3);
  for (bool inverse : {false, true}) {
    const FFTKernelTable<T>& table =
        inverse ? ownsFFTKernelTable_Inv<T> : ownsFFTKernelTable_Fwd<T>;
    for (int order = 3; order <= 6; ++order) {
      const int n = 1 << order;
      const auto x = telling<T>(n, random);
      std::vector<ComplexOf<T>> in(n), out(n), same(n);
      std::vector<T> re(n), im(n), outRe(n), outIm(n), real(n), realOut(n);
      for (int i = 0; i < n; ++i) in[i] = {x[i].re, x[i].im}, re[i] = x[i].re, im[i] = x[i].im;
      table.interleavedScaled[order](in.data(), out.data(), factor);
      same = in;
      table.interleavedScaled[order](same.data(), same.data(), factor);
      table.splitScaled[order](re.data(), im.data(), outRe.data(), outIm.data(), factor);
      auto sameRe = re, sameIm = im;
      table.splitScaled[order](sameRe.data(), sameIm.data(), sameRe.data(), sameIm.data(), factor);
      for (int k = 0; k < n; ++k) {
        EXPECT_TRUE(sameBits(out[k].re, same[k].re) && sameBits(out[k].im, same[k].im)) << order;
        EXPECT_TRUE(sameBits(outRe[k], sameRe[k]) && sameBits(outIm[k], sameIm[k])) << order;
      }
      if (order <= 5) {
        table.realScaled[order](re.data(), realOut.data(), factor);
        table.realScaled[order](re.data(), re.data(), factor);
        for (int k = 0; k < n; ++k) EXPECT_TRUE(sameBits(realOut[k], re[k])) << "real " << order;
      }
    }
  }
}

TEST(FFTCodelets, InPlaceAsApart) {
  expectInPlaceAlike<Mox32f>();
  expectInPlaceAlike<Mox64f>();
}

}  // namespace
}  // namespace mox::test
