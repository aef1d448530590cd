// The direct-form sum of one window as the kernels group it: in groups of four taps from the
// oldest sample for Mox64f and Mox64fc taps, from the oldest sample to the newest for the others.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "mox/types.h"

namespace mox::test {

// The real and imaginary parts of sum over k < L of tap(k) * sample(k), in the taps' precision.
// Groups of four (the last one shorter) give G = (p0 + p1) + (p2 + p3), (p0 + p1) + p2, p0 + p1
// or p0 for real taps, and (the sum of the direct terms (tr xr, tr xi) in k order) + (the sum of
// the cross terms (-ti xi, ti xr)) for complex taps; the sum is ((G0 + G1) + G2) + ... For the
// last count mod 4 outputs of a call (`tail`), complex groups of four sum their terms in pairs.
template <class Tap, class Part, class TapAt, class SampleAt>
std::pair<Part, Part> windowSum(int L, TapAt tap, SampleAt sample, bool tail = false) {
  constexpr bool kComplexTaps = !std::is_floating_point_v<Tap>;
  const auto sampleParts = [&](int k) {
    const auto s = sample(k);
    if constexpr (std::is_arithmetic_v<decltype(s)>)
      return std::pair<Part, Part>{Part(s), Part(0)};
    else
      return std::pair<Part, Part>{Part(s.re), Part(s.im)};
  };
  if constexpr (std::is_same_v<Tap, Mox64f>) {
    const auto p = [&](int k) { return Part(tap(k) * sampleParts(k).first); };
    Part sum = 0;
    for (int g = 0; g < L; g += 4) {
      const int size = std::min(L - g, 4);
      const Part value = size == 1   ? p(g)
                         : size == 2 ? p(g) + p(g + 1)
                         : size == 3 ? (p(g) + p(g + 1)) + p(g + 2)
                                     : (p(g) + p(g + 1)) + (p(g + 2) + p(g + 3));
      sum = g ? value + sum : value;
    }
    return {sum, Part(0)};
  } else if constexpr (std::is_same_v<Tap, Mox64fc>) {
    Part re = 0, im = 0;
    for (int g = 0; g < L; g += 4) {
      Part directRe = 0, directIm = 0, crossRe = 0, crossIm = 0;
      if (tail && L - g >= 4) {
        Part d[4][4];
        for (int j = 0; j < 4; ++j) {
          const Tap t = tap(g + j);
          const auto [xr, xi] = sampleParts(g + j);
          d[0][j] = t.re * xr;
          d[1][j] = t.re * xi;
          d[2][j] = -t.im * xi;
          d[3][j] = t.im * xr;
        }
        const auto pairs = [&](int kind) {
          return (d[kind][0] + d[kind][1]) + (d[kind][2] + d[kind][3]);
        };
        directRe = pairs(0);
        directIm = pairs(1);
        crossRe = pairs(2);
        crossIm = pairs(3);
      } else {
        for (int k = g; k < std::min(L, g + 4); ++k) {
          const Tap t = tap(k);
          const auto [xr, xi] = sampleParts(k);
          const bool first = k == g;
          directRe = first ? t.re * xr : directRe + t.re * xr;
          directIm = first ? t.re * xi : directIm + t.re * xi;
          crossRe = first ? -t.im * xi : crossRe + -t.im * xi;
          crossIm = first ? t.im * xr : crossIm + t.im * xr;
        }
      }
      re = g ? (directRe + crossRe) + re : directRe + crossRe;
      im = g ? (directIm + crossIm) + im : directIm + crossIm;
    }
    return {re, im};
  } else {
    Part re = 0, im = 0;
    for (int k = 0; k < L; ++k) {
      const Tap t = tap(k);
      const auto [xr, xi] = sampleParts(k);
      if constexpr (kComplexTaps) {
        re += Part(t.re * xr) - Part(t.im * xi);
        im += Part(t.re * xi) + Part(t.im * xr);
      } else {
        re += Part(t * xr);
        im += Part(t * xi);
      }
    }
    return {re, im};
  }
}

// The sum over k < L of tap(k) * sample(k) tap by tap from +0: in k order (real taps), or each
// direct term (tr xr, tr xi) and then each cross term (-ti xi, ti xr) (complex).
template <class Tap, class TapAt, class SampleAt>
std::pair<double, double> tapByTapSum(int L, TapAt tap, SampleAt sample) {
  double re = 0, im = 0;
  for (int k = 0; k < L; ++k) {
    const Tap t = tap(k);
    const auto s = sample(k);
    if constexpr (!std::is_floating_point_v<Tap>) {
      re = (re + t.re * s.re) + -t.im * s.im;
      im = (im + t.re * s.im) + t.im * s.re;
    } else {
      re = re + t * s;
    }
  }
  return {re, im};
}

// The unrolled kernel's sum for Mox64f taps of output q (its parity `odd` within its kernel call):
// with A = (r0 .. r(L-1), 0 ...) and B = (0, r0 .. r(L-1), 0 ...), chunks of 64 taps of P pairs
// (32 from 62 taps left, else left / 2 + 1), each the even chain plus the odd chain of its entries
// from A over the window (q even) or B over the window one sample earlier (q odd), the chunks added
// in order. tap(j) is r_j; sample(k) is the window's sample k, for k from -1 to L + 1.
template <class TapAt, class SampleAt>
double pairedChainsSum(int L, bool odd, TapAt tap, SampleAt sample) {
  const auto a = [&](int j) { return j < L ? tap(j) : 0.0; };
  const auto b = [&](int j) { return j >= 1 && j <= L ? tap(j - 1) : 0.0; };
  double sum = 0;
  for (int c = 0; c <= L / 64; ++c) {
    const int left = L - 64 * c, pairs = left >= 62 ? 32 : left / 2 + 1;
    double even = 0, oddChain = 0;
    for (int m = 0; m < pairs; ++m) {
      const int j = 64 * c + 2 * m;
      const double pe = odd ? b(j) * sample(j - 1) : a(j) * sample(j);
      const double po = odd ? b(j + 1) * sample(j) : a(j + 1) * sample(j + 1);
      even = m ? even + pe : pe;
      oddChain = m ? oddChain + po : po;
    }
    sum = c ? (even + oddChain) + sum : even + oddChain;
  }
  return sum;
}

// Whether output i of a call of n outputs of a Mox64f record with L taps (8 or more, n >= 256,
// out of place) takes the paired chains: the record's kernel calls are (L + 3) & ~3 outputs and
// the rest (or all n when n is at most one more), each leaving its last 8 to 15 to a running sum.
inline bool pairedOutput(int L, size_t n, size_t i) {
  const size_t head = (L + 3) & ~3;
  const size_t from = n > head + 1 && i >= head ? head : 0;
  const size_t count = n > head + 1 ? (i >= head ? n - head : head) : n;
  const size_t pairs = count > 8 ? (count - 8) & ~size_t{7} : 0;
  return i - from < pairs;
}

}  // namespace mox::test
