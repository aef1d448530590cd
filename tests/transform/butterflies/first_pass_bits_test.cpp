// The first passes of radix 8 and 16 against scalar references that evaluate their stated
// operations in their stated order: every bit, signed zeros included, in double precision for the
// paired columns and for the lone last column of an odd count, in single precision for the
// interleaved passes and the split inverse ones, forward and inverse, in every rounding mode:
// directed rounding tells a product by a negative constant from the negated product.
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "frame/fp_control.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/butterflies/pass_fixtures.h"
#include "transform/butterflies/passes.h"

namespace mox::test {
namespace {

struct Z {
  double re, im;
};
Z operator+(Z a, Z b) { return {a.re + b.re, a.im + b.im}; }
Z operator-(Z a, Z b) { return {a.re - b.re, a.im - b.im}; }
Z operator*(double c, Z z) { return {c * z.re, c * z.im}; }
Z minusI(Z z) { return {z.im, -z.re}; }
Z plusI(Z z) { return {-z.im, z.re}; }
// The full complex product by w: four products, one subtraction, one addition.
Z times(Z o, Z w) { return {o.re * w.re - o.im * w.im, o.im * w.re + o.re * w.im}; }
// (a re - b im) + i (b re + a im), the product by the root a + ib.
Z turned(Z z, double a, double b) { return {a * z.re - b * z.im, b * z.re + a * z.im}; }

constexpr double kC1 = 0.9238795325112867, kS1 = 0.3826834323650898, kH = 0.7071067811865476;
// cos(2 pi j / 16) and sin(2 pi j / 16).
constexpr double kCos16[16] = {1,  kC1,  kH,  kS1,  0, -kS1, -kH, -kC1,
                               -1, -kC1, -kH, -kS1, 0, kS1,  kH,  kC1};
double sin16(int j) { return kCos16[(j + 12) % 16]; }

// Forward 4-point transform of (a, b, c, d) into X[0], X[step], X[2 step], X[3 step].
void forward4(Z a, Z b, Z c, Z d, Z* X, int step) {
  const Z t0 = a + c, t1 = a - c, t2 = b + d, t3 = b - d;
  X[0] = t0 + t2, X[2 * step] = t0 - t2;
  X[step] = t1 + minusI(t3), X[3 * step] = t1 - minusI(t3);
}
void inverse4(Z a, Z b, Z c, Z d, Z* y, int step) {
  y[0] = (a + c) + (b + d), y[2 * step] = (a + c) - (b + d);
  y[step] = (a - c) + plusI(b - d), y[3 * step] = (a - c) - plusI(b - d);
}

void forward8Lone(const Z* x, Z* X) {
  Z E[4], O[4];
  forward4(x[0], x[2], x[4], x[6], E, 1);
  forward4(x[1], x[3], x[5], x[7], O, 1);
  const Z W[4] = {{1, +0.0}, {kH, -kH}, {+0.0, -1}, {-kH, -kH}};
  for (int k = 0; k < 4; ++k) {
    const Z T = times(O[k], W[k]);
    X[k] = E[k] + T, X[k + 4] = E[k] - T;
  }
}

void forward8Pair(const Z* x, Z* X) {
  const Z s26 = x[2] + x[6], d62 = x[6] - x[2], s04 = x[0] + x[4], d04 = x[0] - x[4];
  const Z s15 = x[1] + x[5], d15 = x[1] - x[5], s37 = x[3] + x[7], d73 = x[7] - x[3];
  const Z E0 = s04 + s26, E2 = s04 - s26, O0 = s15 + s37, t = minusI(s37 - s15);
  X[0] = E0 + O0, X[4] = E0 - O0, X[2] = E2 - t, X[6] = E2 + t;
  const Z p = kH * d15, q = kH * d73, u = p + q, v = q - p;
  const Z A = d04 + u, B = d04 - u, g = minusI(d62 + v), h = minusI(v - d62);
  X[1] = A - g, X[7] = A + g, X[3] = B - h, X[5] = B + h;
}

void forward16Lone(const Z* x, Z* X) {
  Z G[4][4];
  for (int g = 0; g < 4; ++g) forward4(x[g], x[g + 4], x[g + 8], x[g + 12], G[g], 1);
  auto w = [](int j) { return Z{kCos16[j], j == 0 ? +0.0 : -sin16(j)}; };
  for (int k = 0; k < 4; ++k) {
    const Z A = G[0][k], B = times(G[1][k], w(k)), C = times(G[2][k], w(2 * k));
    const Z D = times(G[3][k], w(3 * k));
    const Z u0 = A + C, u1 = A - C, u2 = B + D, u3 = B - D;
    X[k] = u0 + u2, X[k + 8] = u0 - u2, X[k + 4] = u1 + minusI(u3), X[k + 12] = u1 - minusI(u3);
  }
}

void forward16Pair(const Z* x, Z* X) {
  Z a[8], b[4], e[8];
  for (int k = 0; k < 8; ++k) a[k] = x[k] + x[k + 8];
  for (int k = 0; k < 4; ++k) b[k] = x[k] - x[k + 8];
  for (int k = 4; k < 8; ++k) e[k] = x[k + 8] - x[k];
  const Z S0 = a[0] + a[4], S1 = a[1] + a[5], S2 = a[2] + a[6], S3 = a[3] + a[7];
  X[0] = (S0 + S2) + (S1 + S3), X[8] = (S0 + S2) - (S1 + S3);
  const Z P = S0 - S2, Q = S3 - S1;
  X[4] = P - minusI(Q), X[12] = P + minusI(Q);
  const Z m1 = kH * (a[1] - a[5]), m3 = kH * (a[3] - a[7]);
  const Z U = (a[0] - a[4]) + (m1 - m3), V = (a[2] - a[6]) + (m1 + m3);
  X[2] = U + minusI(V), X[14] = U - minusI(V);
  const Z U1 = (a[0] - a[4]) - (m1 - m3), V1 = (a[2] - a[6]) - (m1 + m3);
  X[6] = U1 - minusI(V1), X[10] = U1 + minusI(V1);
  const Z B1 = kH * b[2] + kH * e[6], B2 = kH * e[6] - kH * b[2];
  const Z C1 = kC1 * b[1] + kS1 * e[5], C3 = kS1 * b[3] + kC1 * e[7];
  const Z D1 = kC1 * e[5] - kS1 * b[1], D3 = kS1 * e[7] - kC1 * b[3];
  const Z F = (b[0] + B1) + (C1 + C3), H = (e[4] + B2) + (D1 + D3);
  X[1] = F - minusI(H), X[15] = F + minusI(H);
  const Z F1 = (b[0] + B1) - (C1 + C3), H1 = (D1 + D3) - (e[4] + B2);
  X[9] = F1 + minusI(H1), X[7] = F1 - minusI(H1);
  const Z F2 = (b[0] - B1) - (D1 - D3), H2 = (C3 - C1) - (e[4] - B2);
  X[3] = F2 - minusI(H2), X[13] = F2 + minusI(H2);
  const Z F3 = (b[0] - B1) + (D1 - D3), H3 = (e[4] - B2) + (C3 - C1);
  X[5] = F3 - minusI(H3), X[11] = F3 + minusI(H3);
}

void inverse8(const Z* x, Z* y, bool paired) {
  Z g[4], d[4];
  for (int n = 0; n < 4; ++n) g[n] = x[n] + x[n + 4], d[n] = x[n] - x[n + 4];
  inverse4(g[0], g[1], g[2], g[3], y, 2);
  if (paired) {
    const Z P = d[0] + (kH * d[1] - kH * d[3]), Q = d[2] + (kH * d[1] + kH * d[3]);
    const Z P1 = d[0] - (kH * d[1] - kH * d[3]), Q1 = d[2] - (kH * d[1] + kH * d[3]);
    y[1] = P + plusI(Q), y[7] = P - plusI(Q), y[5] = P1 + plusI(Q1), y[3] = P1 - plusI(Q1);
  } else {
    const Z e = d[0] + plusI(d[2]), f = d[1] + plusI(d[3]);
    const Z e1 = d[0] - plusI(d[2]), f1 = d[1] - plusI(d[3]);
    const Z vf = turned(f, kH, kH), v3f = turned(f1, -kH, kH);
    y[1] = e + vf, y[5] = e - vf, y[3] = e1 + v3f, y[7] = e1 - v3f;
  }
}

void inverse16(const Z* x, Z* y, bool paired) {
  Z g[8], d[8];
  for (int n = 0; n < 8; ++n) g[n] = x[n] + x[n + 8], d[n] = x[n] - x[n + 8];
  if (paired) {
    Z even[8];
    inverse8(g, even, true);
    for (int k = 0; k < 8; ++k) y[2 * k] = even[k];
    for (int m = 1; m <= 7; m += 2) {
      // (q04 + q26) + (q15 + q37) of one part of d against cos or sin of 2 pi n m / 16.
      auto sum = [&](double Z::*part, bool sine) {
        auto f = [&](int n) { return sine ? sin16(n * m % 16) : kCos16[n * m % 16]; };
        auto q = [&](int n, int o) { return d[n].*part * f(n) + d[o].*part * f(o); };
        const double q04 = sine ? d[4].*part * f(4) : d[0].*part * f(0);
        return (q04 + q(2, 6)) + (q(1, 5) + q(3, 7));
      };
      const double R = sum(&Z::re, false), S = sum(&Z::im, true), T = sum(&Z::re, true);
      const double U = sum(&Z::im, false);
      y[m] = {R - S, T + U};
      y[16 - m] = {R + S, U - T};
    }
  } else {
    Z G[4], E[4];
    for (int n = 0; n < 4; ++n) G[n] = g[n] + g[n + 4], E[n] = g[n] - g[n + 4];
    inverse4(G[0], G[1], G[2], G[3], y, 4);
    const Z e = E[0] + plusI(E[2]), e1 = E[0] - plusI(E[2]);
    const Z p = turned(E[1], kH, kH) + turned(E[3], -kH, kH);
    const Z p1 = turned(E[1], -kH, kH) + turned(E[3], kH, kH);
    y[2] = e + p, y[10] = e - p, y[6] = e1 + p1, y[14] = e1 - p1;
    Z f[4], f1[4];
    for (int n = 0; n < 4; ++n) {
      const Z en = d[n] + plusI(d[n + 4]), en1 = d[n] - plusI(d[n + 4]);
      f[n] = n == 0 ? en : turned(en, kCos16[n], sin16(n));
      f1[n] = n == 0 ? en1 : turned(en1, kCos16[3 * n], sin16(3 * n));
    }
    inverse4(f[0], f[1], f[2], f[3], y + 1, 4);
    inverse4(f1[0], f1[1], f1[2], f1[3], y + 3, 4);
  }
}

template <int R, Direction D>
void reference(const Z* x, Z* X, bool paired) {
  if constexpr (D == Direction::Fwd && R == 8)
    paired ? forward8Pair(x, X) : forward8Lone(x, X);
  else if constexpr (D == Direction::Fwd)
    paired ? forward16Pair(x, X) : forward16Lone(x, X);
  else if constexpr (R == 8)
    inverse8(x, X, paired);
  else
    inverse16(x, X, paired);
}

// Parts that are +0, -0, small integers (so that sums cancel to zeros of either sign) or random;
// `zeros` in 8 of them are signed zeros, so that whole sums of zeros occur too (all of them at 8).
std::vector<Z> mixedSignal(size_t count, int zeros, uint64_t seed) {
  Random random(seed);
  auto part = [&]() {
    const int pick = random.below(8);
    if (pick < zeros) return pick % 2 ? -0.0 : +0.0;
    if (pick % 2) return double(random.below(5)) - 2;
    return random.between(-1, 1);
  };
  std::vector<Z> x(count);
  for (auto& z : x) z.re = part(), z.im = part();
  return x;
}

struct BitsCase {
  int count, stride;
  std::vector<Mox32u> offsets;
};

template <int R, Direction D>
void expectBits(const BitsCase& c, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << R << " points, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", count "
                                  << c.count << ", seed " << seed << ", rounding "
                                  << (rounding >> 13));
  const int blocks = static_cast<int>(c.offsets.size());
  size_t size = 0;
  for (const Mox32u offset : c.offsets)
    size = std::max<size_t>(size, offset + size_t(c.count) * c.stride * R);
  const auto x = mixedSignal(size, int(seed % 5) * 2, seed);
  std::vector<double> parts;
  for (const Z& z : x) parts.push_back(z.re), parts.push_back(z.im);
  Guarded<Mox64f> src(parts), dst(size_t(2) * R * c.count * blocks);
  withRounding(rounding, [&] {
    firstPass<R, D>(src.data(), c.stride, dst.data(), c.count, blocks, c.offsets.data());
  });
  int failures = 0;
  for (int b = 0; b < blocks; ++b)
    for (int j = 0; j < c.count; ++j) {
      const bool paired = c.count % 2 == 0 || j < c.count - 1;
      Z column[R], want[R];
      for (int m = 0; m < R; ++m)
        column[m] = x[c.offsets[b] + size_t(j) * c.stride + size_t(m) * c.count * c.stride];
      withRounding(rounding, [&] { reference<R, D>(column, want, paired); });
      // Quads: re(X_4g) .. re(X_4g+3), then their im.
      const double* out = dst.data() + size_t(2) * R * (size_t(b) * c.count + j);
      for (int k = 0; k < R; ++k) {
        const double got[2] = {out[8 * (k / 4) + k % 4], out[8 * (k / 4) + k % 4 + 4]};
        const double wanted[2] = {want[k].re, want[k].im};
        for (int p = 0; p < 2; ++p)
          if (std::bit_cast<uint64_t>(got[p]) != std::bit_cast<uint64_t>(wanted[p]) &&
              failures++ < 8)
            ADD_FAILURE() << "block " << b << ", column " << j << (paired ? " (paired)" : " (lone)")
                          << ", X_" << k << (p ? ".im " : ".re ") << got[p] << " for " << wanted[p];
      }
    }
}

TEST(FirstPassBits, DoubleRadix8And16FormsGiveTheirStatedBits) {
  // Odd counts (pairs, then a lone column), even counts (pairs only), one column, several blocks.
  std::vector<Mox32u> many;
  for (Mox32u b = 0; b < 64; ++b) many.push_back(16 * (b ^ 5));
  const BitsCase cases[] = {{3, 2, {1, 0}}, {4, 1, {0, 64}}, {1, 1, many}, {5, 3, {2}}};
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (uint64_t seed = 1; seed <= 100; ++seed)
      for (const auto& c : cases) {
        expectBits<8, Direction::Fwd>(c, seed, rounding);
        expectBits<8, Direction::Inv>(c, seed, rounding);
        expectBits<16, Direction::Fwd>(c, seed, rounding);
        expectBits<16, Direction::Inv>(c, seed, rounding);
      }
}

// The in-order pass of the shape r0 x r1 x R, which takes registers of consecutive columns in
// memory order: column n = d0 + r0 d1 goes to element (d0 r1 + d1) R, paired unless it is the
// last of an odd count r1.
template <int R, Direction D>
void expectInOrderBits(int r0, int r1, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << R << " points in order, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", shape "
                                  << r0 << " x " << r1 << ", seed " << seed << ", rounding "
                                  << (rounding >> 13));
  const int count = r0 * r1;
  const auto x = mixedSignal(size_t(count) * R, int(seed % 5) * 2, seed);
  std::vector<double> parts;
  for (const Z& z : x) parts.push_back(z.re), parts.push_back(z.im);
  Guarded<Mox64f> src(parts), dst(size_t(2) * R * count);
  const int radices[] = {r0, r1}, lengths[] = {r1 * R, R};
  withRounding(rounding,
               [&] { firstPassInOrder<R, D>(src.data(), dst.data(), 2, radices, lengths); });
  int failures = 0;
  for (int n = 0; n < count; ++n) {
    const int d0 = n % r0, d1 = n / r0;
    const bool paired = r1 % 2 == 0 || d1 < r1 - 1;
    Z column[R], want[R];
    for (int m = 0; m < R; ++m) column[m] = x[n + size_t(m) * count];
    withRounding(rounding, [&] { reference<R, D>(column, want, paired); });
    const double* out = dst.data() + size_t(2) * R * (d0 * r1 + d1);
    for (int k = 0; k < R; ++k) {
      const double got[2] = {out[8 * (k / 4) + k % 4], out[8 * (k / 4) + k % 4 + 4]};
      const double wanted[2] = {want[k].re, want[k].im};
      for (int p = 0; p < 2; ++p)
        if (std::bit_cast<uint64_t>(got[p]) != std::bit_cast<uint64_t>(wanted[p]) && failures++ < 8)
          ADD_FAILURE() << "column " << n << (paired ? " (paired)" : " (lone)") << ", X_" << k
                        << (p ? ".im " : ".re ") << got[p] << " for " << wanted[p];
    }
  }
}

TEST(FirstPassBits, DoubleInOrderPassGivesTheStatedBitsOfWholeRegisters) {
  // Registers of paired and of lone columns, and the columns left over: a last register that
  // redoes three, two or one of the columns before (5, 6 and 7 columns n), and fewer columns n
  // than lanes.
  const std::pair<int, int> shapes[] = {{8, 4}, {5, 3}, {9, 5}, {6, 3}, {7, 5}, {6, 4}, {3, 3}};
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (uint64_t seed = 1; seed <= 20; ++seed)
      for (const auto& [r0, r1] : shapes) {
        expectInOrderBits<8, Direction::Fwd>(r0, r1, seed, rounding);
        expectInOrderBits<8, Direction::Inv>(r0, r1, seed, rounding);
        expectInOrderBits<16, Direction::Fwd>(r0, r1, seed, rounding);
        expectInOrderBits<16, Direction::Inv>(r0, r1, seed, rounding);
      }
}

}  // namespace
}  // namespace mox::test

namespace mox::test {
namespace {

// Single precision, radix 8 and 16: every column in the lone forms, the inverse interleaved
// passes with the conjugating products and the inverse split passes with the products by
// cos + i sin, whose factor of 1 has the sine +0.
struct F {
  float re, im;
};
F operator+(F a, F b) { return {a.re + b.re, a.im + b.im}; }
F operator-(F a, F b) { return {a.re - b.re, a.im - b.im}; }
F minusI(F z) { return {z.im, -z.re}; }
F times(F o, F w) { return {o.re * w.re - o.im * w.im, o.im * w.re + o.re * w.im}; }
F timesConj(F o, F w) { return {o.re * w.re + o.im * w.im, o.im * w.re - o.re * w.im}; }
F timesCosSin(F o, float c, float s) { return {o.re * c - o.im * s, o.im * c + o.re * s}; }

constexpr float kC1f = 0.923879533f, kS1f = 0.382683432f, kHf = 0.707106781f;
// cos(2 pi j / 16) and -sin(2 pi j / 16) as stored, j = 0 .. 15.
F root16(int j) {
  constexpr float kCos[16] = {1,  kC1f,  kHf,  kS1f,  +0.0f, -kS1f, -kHf, -kC1f,
                              -1, -kC1f, -kHf, -kS1f, +0.0f, kS1f,  kHf,  kC1f};
  return {kCos[j % 16], j % 16 == 0 ? +0.0f : -kCos[(j + 12) % 16]};
}

// The 4-point transform of (a, b, c, d), the inverse one with +i in place of -i.
void dft4(F a, F b, F c, F d, F* X, int step, bool inverse) {
  const F t0 = a + c, t1 = a - c, t2 = b + d, t3 = b - d;
  X[0] = t0 + t2, X[2 * step] = t0 - t2;
  X[step] = inverse ? F{t1.re - t3.im, t1.im + t3.re} : t1 + minusI(t3);
  X[3 * step] = inverse ? F{t1.re + t3.im, t1.im - t3.re} : t1 - minusI(t3);
}

enum class Way { Fwd, Inv, SplitInv };

// The factor of inner twiddle j in the way w, applied to o.
F inner(Way w, F o, int j) {
  const F root = root16(j);
  if (w == Way::Fwd) return times(o, root);
  if (w == Way::Inv) return timesConj(o, root);
  return timesCosSin(o, root.re, j % 16 == 0 ? +0.0f : -root.im);
}

void single8(const F* x, F* X, Way w) {
  const bool inverse = w != Way::Fwd;
  F E[4], O[4];
  dft4(x[0], x[2], x[4], x[6], E, 1, inverse);
  dft4(x[1], x[3], x[5], x[7], O, 1, inverse);
  for (int k = 0; k < 4; ++k) {
    const F T = inner(w, O[k], 2 * k);
    X[k] = E[k] + T, X[k + 4] = E[k] - T;
  }
}

void single16(const F* x, F* X, Way w) {
  const bool inverse = w != Way::Fwd;
  F G[4][4];
  for (int g = 0; g < 4; ++g) dft4(x[g], x[g + 4], x[g + 8], x[g + 12], G[g], 1, inverse);
  for (int k = 0; k < 4; ++k) {
    const F T[4] = {G[0][k], inner(w, G[1][k], k), inner(w, G[2][k], 2 * k),
                    inner(w, G[3][k], 3 * k)};
    dft4(T[0], T[1], T[2], T[3], X + k, 4, inverse);
  }
}

template <int R>
void expectSingleBits(Way w, int count, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << R << " points, way " << int(w) << ", count " << count
                                  << ", seed " << seed << ", rounding " << (rounding >> 13));
  const size_t n = size_t(R) * count;
  const auto zs = mixedSignal(n, int(seed % 5) * 2, seed);
  std::vector<float> parts, re, im;
  for (const Z& z : zs) {
    parts.push_back(float(z.re)), parts.push_back(float(z.im));
    re.push_back(float(z.re)), im.push_back(float(z.im));
  }
  Guarded<Mox32f> src(parts), srcRe(re), srcIm(im), dst(2 * n);
  const Mox32u offsets[] = {0};
  withRounding(rounding, [&] {
    if (w == Way::Fwd)
      firstPass<R, Direction::Fwd>(src.data(), 1, dst.data(), count, 1, offsets);
    else if (w == Way::Inv)
      firstPass<R, Direction::Inv>(src.data(), 1, dst.data(), count, 1, offsets);
    else
      splitFirstPass<R, Direction::Inv>(srcRe.data(), srcIm.data(), 1, dst.data(), count, 1,
                                        offsets);
  });
  int failures = 0;
  for (int j = 0; j < count; ++j) {
    F column[R], want[R];
    for (int m = 0; m < R; ++m) column[m] = {re[j + size_t(m) * count], im[j + size_t(m) * count]};
    withRounding(rounding, [&] { R == 8 ? single8(column, want, w) : single16(column, want, w); });
    for (int k = 0; k < R; ++k) {
      const Cx<Mox32f> got = elementOf(dst.data(), size_t(j) * R + k, groupOf<Mox32f>(R));
      if ((std::bit_cast<uint32_t>(got.re) != std::bit_cast<uint32_t>(want[k].re) ||
           std::bit_cast<uint32_t>(got.im) != std::bit_cast<uint32_t>(want[k].im)) &&
          failures++ < 8)
        ADD_FAILURE() << "column " << j << ", X_" << k << " = (" << got.re << ", " << got.im
                      << ") for (" << want[k].re << ", " << want[k].im << ")";
    }
  }
}

// The in-order pass of the shape r0 x r1 x R, which takes registers of consecutive columns: column
// n = d0 + r0 d1 goes to element (d0 r1 + d1) R.
template <int R>
void expectSingleInOrderBits(Way w, int r0, int r1, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << R << " points in order, way " << int(w) << ", shape " << r0
                                  << " x " << r1 << ", seed " << seed << ", rounding "
                                  << (rounding >> 13));
  const int count = r0 * r1;
  const size_t n = size_t(R) * count;
  const auto zs = mixedSignal(n, int(seed % 5) * 2, seed);
  std::vector<float> parts;
  for (const Z& z : zs) parts.push_back(float(z.re)), parts.push_back(float(z.im));
  Guarded<Mox32f> src(parts), dst(2 * n);
  const int radices[] = {r0, r1}, lengths[] = {r1 * R, R};
  withRounding(rounding, [&] {
    if (w == Way::Fwd)
      firstPassInOrder<R, Direction::Fwd>(src.data(), dst.data(), 2, radices, lengths);
    else
      firstPassInOrder<R, Direction::Inv>(src.data(), dst.data(), 2, radices, lengths);
  });
  int failures = 0;
  for (int c = 0; c < count; ++c) {
    F column[R], want[R];
    for (int m = 0; m < R; ++m) {
      const size_t at = 2 * (c + size_t(m) * count);
      column[m] = {parts[at], parts[at + 1]};
    }
    withRounding(rounding, [&] { R == 8 ? single8(column, want, w) : single16(column, want, w); });
    const size_t first = size_t(c % r0 * r1 + c / r0) * R;
    for (int k = 0; k < R; ++k) {
      const Cx<Mox32f> got = elementOf(dst.data(), first + k, groupOf<Mox32f>(R));
      if ((std::bit_cast<uint32_t>(got.re) != std::bit_cast<uint32_t>(want[k].re) ||
           std::bit_cast<uint32_t>(got.im) != std::bit_cast<uint32_t>(want[k].im)) &&
          failures++ < 8)
        ADD_FAILURE() << "column " << c << ", X_" << k << " = (" << got.re << ", " << got.im
                      << ") for (" << want[k].re << ", " << want[k].im << ")";
    }
  }
}

TEST(FirstPassBits, SingleInOrderPassGivesTheStatedBits) {
  // Registers of columns of one top digit, across the top digits, and ending at the last column
  // (20 x 13: of whose lanes only the upper half is new).
  const std::pair<int, int> shapes[] = {{16, 5}, {5, 3}, {9, 4}, {37, 7}, {3, 2}, {20, 13}};
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (uint64_t seed = 1; seed <= 10; ++seed)
      for (const Way w : {Way::Fwd, Way::Inv})
        for (const auto& [r0, r1] : shapes) {
          expectSingleInOrderBits<8>(w, r0, r1, seed, rounding);
          expectSingleInOrderBits<16>(w, r0, r1, seed, rounding);
        }
}

TEST(FirstPassBits, SingleRadix8And16FormsGiveTheirStatedBits) {
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (uint64_t seed = 1; seed <= 40; ++seed)
      for (const Way w : {Way::Fwd, Way::Inv, Way::SplitInv})
        for (const int count : {1, 3, 4, 5}) {
          expectSingleBits<8>(w, count, seed, rounding);
          expectSingleBits<16>(w, count, seed, rounding);
        }
}

// x_1 = (+inf, 0) in every column: the product of the inner twiddle of one is carried out in full
// in both directions, also where the inverse transforms its points with their parts exchanged, so
// X_0 = (+inf, NaN) in every column, in the pass by blocks and in the pass in order (shape
// r0 x r1 x 8, whose every column starts at a multiple of 8).
TEST(FirstPassBits, SingleRadix8ProductOfOneIsFullInBothDirections) {
  for (const auto& [r0, r1] : {std::pair{1, 1}, {3, 1}, {4, 1}, {5, 3}, {9, 4}}) {
    const int count = r0 * r1, radices[] = {r0, r1}, lengths[] = {r1 * 8, 8};
    const size_t n = size_t(8) * count;
    std::vector<float> parts(2 * n, 0.0f);
    for (int j = 0; j < count; ++j) parts[2 * (size_t(count) + j)] = INFINITY;
    Guarded<Mox32f> src(parts), forward(2 * n), inverse(2 * n), forwardInOrder(2 * n),
        inverseInOrder(2 * n);
    const Mox32u offsets[] = {0};
    firstPass<8, Direction::Fwd>(src.data(), 1, forward.data(), count, 1, offsets);
    firstPass<8, Direction::Inv>(src.data(), 1, inverse.data(), count, 1, offsets);
    firstPassInOrder<8, Direction::Fwd>(src.data(), forwardInOrder.data(), 2, radices, lengths);
    firstPassInOrder<8, Direction::Inv>(src.data(), inverseInOrder.data(), 2, radices, lengths);
    for (int j = 0; j < count; ++j)
      for (const Guarded<Mox32f>* out : {&forward, &inverse, &forwardInOrder, &inverseInOrder}) {
        const Cx<Mox32f> x0 = elementOf(out->data(), size_t(j) * 8, groupOf<Mox32f>(8));
        EXPECT_EQ(x0.re, INFINITY) << r0 << " x " << r1 << ", column " << j;
        EXPECT_TRUE(std::isnan(x0.im)) << r0 << " x " << r1 << ", column " << j;
      }
  }
}

}  // namespace
}  // namespace mox::test
