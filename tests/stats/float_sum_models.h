// Scalar models of the groupings in which the floating-point sums and deviations add, element by
// element as they are laid out, and data on which another grouping rounds differently.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "mox/types.h"

namespace mox::test::models {

inline uint32_t bits(Mox32f x) { return std::bit_cast<uint32_t>(x); }

// Each element, and its square, of the width A.
template <class A>
struct Moments {
  A sum[8] = {}, squares[8] = {};
  void add(int lane, float x) {
    sum[lane] += A(x);
    squares[lane] += A(x) * A(x);
  }
};

// Four accumulators of Lanes over rounds of 4 Lanes elements, joined as H = F0 + F2 and
// K = F1 + F3; two more groups of Lanes into H and K, then E = H + K takes one more group and then
// groups of half, a quarter, ... of Lanes into its first lanes.
template <class A, int Lanes>
Moments<A> paired(const float* x, size_t n) {
  Moments<A> f[4], h, k, e;
  size_t i = 0;
  for (; n - i >= 4 * Lanes; i += 4 * Lanes)
    for (int way = 0; way < 4; ++way)
      for (int j = 0; j < Lanes; ++j) f[way].add(j, x[i + way * Lanes + j]);
  for (int j = 0; j < Lanes; ++j) {
    h.sum[j] = f[0].sum[j] + f[2].sum[j];
    h.squares[j] = f[0].squares[j] + f[2].squares[j];
    k.sum[j] = f[1].sum[j] + f[3].sum[j];
    k.squares[j] = f[1].squares[j] + f[3].squares[j];
  }
  if (n - i >= 2 * Lanes) {
    for (int j = 0; j < Lanes; ++j) h.add(j, x[i + j]);
    for (int j = 0; j < Lanes; ++j) k.add(j, x[i + Lanes + j]);
    i += 2 * Lanes;
  }
  for (int j = 0; j < Lanes; ++j) {
    e.sum[j] = h.sum[j] + k.sum[j];
    e.squares[j] = h.squares[j] + k.squares[j];
  }
  for (size_t piece = Lanes; piece > 0; piece /= 2) {
    if (n - i >= piece) {
      for (size_t j = 0; j < piece; ++j) e.add(int(j), x[i + j]);
      i += piece;
    }
  }
  return e;
}

// The fast path: blocks of 8192 floats in single precision, each block's lanes j and j + 4
// added in double to lane j of four.
inline Moments<double> fastLanes(const float* x, size_t n) {
  Moments<double> d;
  for (size_t i = 0; i < n; i += 8192) {
    const Moments<float> e = paired<float, 8>(x + i, std::min<size_t>(8192, n - i));
    for (int j = 0; j < 4; ++j) {
      d.sum[j] += double(e.sum[j]) + double(e.sum[j + 4]);
      d.squares[j] += double(e.squares[j]) + double(e.squares[j + 4]);
    }
  }
  return d;
}

inline double neighbours(const double (&lanes)[8]) {
  return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
}

// The accurate sum: one element at a time below 16; else groups of 16 into A and B (elements 0 to
// 3 and 8 to 11 into A), C = A + B joined (C0 + C2) + (C1 + C3), groups of 4 into lanes that start
// from that total, joined alike, then one element at a time.
inline double accurateSum(const float* x, size_t n) {
  double total = 0;
  size_t i = 0;
  if (n >= 16) {
    double a[4] = {}, b[4] = {};
    for (; n - i >= 16; i += 16)
      for (int j = 0; j < 4; ++j) {
        a[j] += x[i + j];
        b[j] += x[i + 4 + j];
        a[j] += x[i + 8 + j];
        b[j] += x[i + 12 + j];
      }
    total = ((a[0] + b[0]) + (a[2] + b[2])) + ((a[1] + b[1]) + (a[3] + b[3]));
    if (n - i >= 4) {
      double d[4] = {total, 0, 0, 0};
      for (; n - i >= 4; i += 4)
        for (int j = 0; j < 4; ++j) d[j] += x[i + j];
      total = (d[0] + d[2]) + (d[1] + d[3]);
    }
  }
  for (; i < n; ++i) total += x[i];
  return total;
}

// The double sums over n parts (floats widened): groups of 16 into F0 to F3, H = F0 + F2 and
// K = F1 + F3, the next 4 into H and the 4 after into K where 8 remain, E = H + K, then 4 into
// E's lanes, 2 into lanes 0 and 1 and the last into lane 0.
template <class P>
std::array<double, 4> pairedDoubles(const P* x, size_t n) {
  double f[4][4] = {}, h[4], k[4];
  size_t i = 0;
  for (; n - i >= 16; i += 16)
    for (int way = 0; way < 4; ++way)
      for (int j = 0; j < 4; ++j) f[way][j] += double(x[i + 4 * way + j]);
  for (int j = 0; j < 4; ++j) {
    h[j] = f[0][j] + f[2][j];
    k[j] = f[1][j] + f[3][j];
  }
  if (n - i >= 8) {
    for (int j = 0; j < 4; ++j) {
      h[j] += double(x[i + j]);
      k[j] += double(x[i + 4 + j]);
    }
    i += 8;
  }
  std::array<double, 4> e;
  for (int j = 0; j < 4; ++j) e[j] = h[j] + k[j];
  for (size_t piece = 4; piece > 0; piece /= 2) {
    if (n - i >= piece) {
      for (size_t j = 0; j < piece; ++j) e[j] += double(x[i + j]);
      i += piece;
    }
  }
  return e;
}

// The deviation from S and Q, 0 where n Q - S^2 is not positive.
inline float deviation(double s, double q, size_t len) {
  const double n = double(len), d = n * q - s * s;
  return d > 0 ? float(std::sqrt(d / ((n - 1) * n))) : 0.0f;
}

// Small values among pairs of large ones that cancel: the small ones survive or not by the order
// in which the sums meet them.
inline std::vector<Mox32f> cancellingSignal(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Mox32f> x(count);
  for (Mox32f& v : x) v = std::ldexp(float(int(random() % 2000001) - 1000000) / 1e6f, 0);
  for (size_t i = 0; i + 1 < count; i += 2) {
    if (random() % 3) continue;
    const float large = std::ldexp(float(random() % 1000 + 1), 35 + int(random() % 10));
    const size_t partner = std::min(count - 1, i + 1 + random() % 7);
    x[i] = large;
    x[partner] = -large;
  }
  return x;
}

// Values in [-1, 1] with pairs of large ones of opposite sign, 4, 8 or 12 elements apart in each
// group of 16, so that each pair meets in one lane: a double sum keeps the small values of the
// pair's lane or loses them by the order in which the pair's accumulators are joined.
inline std::vector<Mox64f> cancellingDoubles(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Mox64f> x(count);
  for (Mox64f& v : x) v = double(int(random() % 2000001) - 1000000) / 1e6;
  for (size_t group = 0; group + 16 <= count; group += 16) {
    if (random() % 4 == 0) continue;
    const int apart = 4 * int(1 + random() % 3), first = int(random() % (16 - apart));
    const double large = std::ldexp(double(random() % 1000 + 1), 60 + int(random() % 10));
    x[group + first] = large;
    x[group + first + apart] = -large;
  }
  return x;
}

}  // namespace mox::test::models
