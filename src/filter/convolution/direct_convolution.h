// Direct linear convolution: sliding dot products whose order of addition is a policy.
//
// y[n] = sum of h[k] * x[n - k] over 0 <= k < M and 0 <= n - k < L. Every product is rounded and
// then added; a tap without a term in an output is left out of it, never multiplied by a zero, so
// that an infinite tap spoils only the outputs that it reaches. No sample outside x is read.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kernels/loops.h"
#include "kernels/vec.h"

namespace mox {

// ---- Orders of the taps of one output ----
// Each calls visit(k) for the taps, in the order in which they are added.

// Falling groups u, u - 2, u - 1, u - 3 from hi down; taps below lo are left out.
template <class Visit>
MOX_INLINE void fallingGroups(int hi, int lo, Visit visit) {
  for (int u = hi; u >= lo; u -= 4) {
    visit(u);
    if (u - 2 >= lo) visit(u - 2);
    if (u - 1 >= lo) visit(u - 1);
    if (u - 3 >= lo) visit(u - 3);
  }
}

// Whole falling groups from hi down to tap 0, then the taps left over one by one, decreasing.
template <class Visit>
MOX_INLINE void fallingGroupsThenSingles(int hi, Visit visit) {
  int u = hi;
  for (; u >= 3; u -= 4) {
    visit(u);
    visit(u - 2);
    visit(u - 1);
    visit(u - 3);
  }
  for (; u >= 0; --u) visit(u);
}

// Rising groups k, k + 2, k + 1, k + 3 from lo up; taps above hi are left out.
template <class Visit>
MOX_INLINE void risingGroups(int lo, int hi, Visit visit) {
  for (int k = lo; k <= hi; k += 4) {
    visit(k);
    if (k + 2 <= hi) visit(k + 2);
    if (k + 1 <= hi) visit(k + 1);
    if (k + 3 <= hi) visit(k + 3);
  }
}

// The seven offsets of the short edge outputs: 0, 2, 1, 3, 4, 5, 6, as far as `last`.
template <class Visit>
MOX_INLINE void edgeOffsets(int last, Visit visit) {
  constexpr int kOffsets[] = {0, 2, 1, 3, 4, 5, 6};
  for (const int i : kOffsets)
    if (i <= last) visit(i);
}

// ---- Single precision ----

namespace convolution {

using V8 = Vec<Mox32f, 8>;

// Outputs first .. first + 8 * Ways - 1 (or 4 of them with Lanes 4), every tap of `order` present
// in all of them.
template <int Lanes, int Ways, class Order>
MOX_INLINE void block(const Mox32f* x, const Mox32f* h, Mox32f* dst, int64_t first, Order order) {
  using V = Vec<Mox32f, Lanes>;
  V sum[Ways];
  unroll<Ways>([&](auto w) { sum[w] = 0.0f; });
  order([&](int k) MOX_INLINE_LAMBDA {
    const V tap = h[k];
    const Mox32f* from = x + first - k;
    unroll<Ways>([&](auto w) { sum[w] += tap * V::load(from + Lanes * w); });
  });
  unroll<Ways>([&](auto w) { sum[w].store(dst + first + Lanes * w); });
}

// One output n from the running sum `start`, over the taps of `order`.
template <class Order>
MOX_INLINE Mox32f single(const Mox32f* x, const Mox32f* h, int64_t n, Mox32f start, Order order) {
  order([&](int k) MOX_INLINE_LAMBDA { start += h[k] * x[n - k]; });
  return start;
}

// Blocks of 16 outputs that the body produces side by side: 64 on x86-64, whose 16 registers
// hold their sums, and 32 on x86.
constexpr int kBodyWays = sizeof(void*) == 8 ? 8 : 4;

}  // namespace convolution

// Head outputs y[0 .. M - 2]. With r = (M - 1) mod 8, the lowest r take the taps n, n - 2, n - 1,
// n - 3, n - 4, n - 5, n - 6; the others rising groups from tap 0.
inline void ownsConvDirectHead_32f(const Mox32f* x, const Mox32f* h, Mox32f* dst, int count) {
  using namespace convolution;
  const int r = count % 8;
  for (int n = 0; n < r; ++n) {
    Mox32f sum = 0;
    edgeOffsets(n, [&](int i) { sum += h[n - i] * x[i]; });
    dst[n] = sum;
  }
  for (int first = count - 8; first >= r; first -= 8) {
    // Every lane has the groups whose last tap is at most `first`; each lane ends its own sum.
    const int whole = (first + 1) / 4 * 4;
    block<8, 1>(x, h, dst, first, [&](auto visit) { risingGroups(0, whole - 1, visit); });
    for (int n = first; n < first + 8; ++n)
      dst[n] = single(x, h, n, dst[n], [&](auto visit) { risingGroups(whole, n, visit); });
  }
}

// Body outputs y[M - 1 .. L - 1], `count` = L - M + 1 of them, the first at dst.
inline void ownsConvDirectBody_32f(const Mox32f* x, const Mox32f* h, Mox32f* dst, int count,
                                   int m) {
  using namespace convolution;
  // dst is y[M - 1]; the blocks count outputs from y[0].
  Mox32f* to = dst - (m - 1);
  const auto down = [&](auto visit) {
    for (int k = m - 1; k >= 0; --k) visit(k);
  };
  int64_t n = m - 1;
  const int64_t end = n + count;
  for (; end - n >= 8 * kBodyWays; n += 8 * kBodyWays) block<8, kBodyWays>(x, h, to, n, down);
  for (; end - n >= 16; n += 16) block<8, 2>(x, h, to, n, down);
  const auto grouped = [&](auto visit) { fallingGroupsThenSingles(m - 1, visit); };
  if (end - n >= 8) {
    block<8, 1>(x, h, to, n, grouped);
    n += 8;
  }
  if (end - n >= 4) {
    block<4, 1>(x, h, to, n, grouped);
    n += 4;
  }
  for (; n < end; ++n) to[n] = single(x, h, n, 0.0f, down);
}

// Tail outputs y[L .. L + M - 2], `count` = M - 1 of them; x holds the L samples, dst the tail.
// Output L + t takes falling groups from tap M - 1 down to tap t + 1, but the last r = (M - 1)
// mod 8 take the taps t + 1 + j for j = 0, 2, 1, 3, 4, 5, 6.
inline void ownsConvDirectTail_32f(const Mox32f* x, int64_t len, const Mox32f* h, Mox32f* dst,
                                   int count) {
  using namespace convolution;
  const int m = count + 1, r = count % 8;
  const Mox32f* end = x + len;  // output L + t reads end[t - k]
  for (int t = 0; t < count - r; t += 8) {
    // Every lane has the whole groups down to tap t + 8; each lane ends its own sum.
    int below = m - 1;
    while (below - 3 >= t + 8) below -= 4;
    block<8, 1>(end, h, dst, t, [&](auto visit) { fallingGroups(m - 1, below + 1, visit); });
    for (int u = t; u < t + 8; ++u)
      dst[u] = single(end, h, u, dst[u], [&](auto visit) { fallingGroups(below, u + 1, visit); });
  }
  for (int t = count - r; t < count; ++t) {
    Mox32f sum = 0;
    edgeOffsets(m - 2 - t, [&](int j) { sum += h[t + 1 + j] * end[-1 - j]; });
    dst[t] = sum;
  }
}

// All L + M - 1 outputs of x (L samples) and h (1 <= M <= L samples).
inline void ownsConvDirect_32f(const Mox32f* x, int len, const Mox32f* h, int m, Mox32f* dst) {
  ownsConvDirectHead_32f(x, h, dst, m - 1);
  ownsConvDirectBody_32f(x, h, dst + m - 1, len - m + 1, m);
  ownsConvDirectTail_32f(x, len, h, dst + len, m - 1);
}

// ---- Double precision ----

namespace convolution {

// One pass of a group of G taps h[0 .. G - 1] over the outputs dst[0 .. L + G - 2], each added to
// the value v already there. Its edge outputs and the interior have their own groupings, which
// depend on L alone: they are those of a dst on a 16-byte boundary, wherever dst lies.
template <int G>
inline void groupPass(const Mox64f* x, int len, const Mox64f* h, Mox64f* dst) {
  const int e = len % 4;
  const auto term = [&](int i, int r) { return h[i] * x[r - i]; };
  // Interior outputs [lo, hi] and the edge rule of every other output.
  int lo = 1, hi = len - 1;
  if constexpr (G == 4) {
    lo = 4;
    hi = e == 1 ? len - 2 : e == 2 ? len - 3 : len - 1;
  } else if constexpr (G == 3) {
    lo = 4;
  } else if constexpr (G == 1) {
    lo = 0;
  }
  const auto edge = [&](int r) {
    const Mox64f v = dst[r];
    Mox64f p0 = 0, p1 = 0, p2 = 0, p3 = 0;  // only the present ones are used below
    if (r < len) p0 = term(0, r);
    if constexpr (G >= 2)
      if (r >= 1 && r - 1 < len) p1 = term(1, r);
    if constexpr (G >= 3)
      if (r >= 2 && r - 2 < len) p2 = term(2, r);
    if constexpr (G >= 4)
      if (r >= 3 && r - 3 < len) p3 = term(3, r);
    Mox64f out;
    if constexpr (G == 4) {
      if (r == 0)
        out = p0 + v;
      else if (r == 1)
        out = (p1 + p0) + v;
      else if (r == 2)
        out = (p2 + (p0 + p1)) + v;
      else if (r == 3)
        out = ((p2 + p3) + (p0 + p1)) + v;
      else if (r == len + 2)
        out = p3 + v;
      else if (e == 0)
        out = r == len ? (p1 + p3) + (p2 + v) : p3 + (p2 + v);
      else if (e == 1)
        out = r == len - 1 ? (p2 + p1) + ((p3 + v) + p0)
              : r == len   ? (p2 + p1) + (p3 + v)
                           : p2 + (p3 + v);
      else if (e == 2)
        out = r < len    ? (p2 + p1) + ((p3 + v) + p0)
              : r == len ? (p3 + v) + (p2 + p1)
                         : (p3 + v) + p2;
      else
        out = r == len ? ((p3 + p2) + v) + p1 : (p2 + p3) + v;
    } else if constexpr (G == 3) {
      if (r == 0)
        out = p0 + v;
      else if (r == 1)
        out = (p1 + p0) + v;
      else if (r <= 3)
        out = ((p2 + p0) + p1) + v;
      else if (r == len)
        out = e == 0 ? (p2 + v) + p1 : (p2 + p1) + v;
      else
        out = p2 + v;
    } else if constexpr (G == 2) {
      out = r == 0 ? p0 + v : p1 + v;
    } else {
      out = p0 + v;
    }
    dst[r] = out;
  };
  const auto interior = [&](auto v, auto p0, auto p1, auto p2, auto p3) {
    if constexpr (G == 4)
      return ((p3 + p2) + v) + (p0 + p1);
    else if constexpr (G == 3)
      return (p2 + p1) + (p0 + v);
    else if constexpr (G == 2)
      return (p0 + p1) + v;
    else
      return p0 + v;
  };
  for (int r = 0; r < lo; ++r) edge(r);
  using V = Vec<Mox64f, 4>;
  const V h0 = h[0], h1 = G > 1 ? h[1] : 0.0, h2 = G > 2 ? h[2] : 0.0, h3 = G > 3 ? h[3] : 0.0;
  int r = lo;
  for (; hi + 1 - r >= 4; r += 4) {
    const V v = V::load(dst + r);
    V p0 = h0 * V::load(x + r), p1 = 0.0, p2 = 0.0, p3 = 0.0;
    if constexpr (G > 1) p1 = h1 * V::load(x + r - 1);
    if constexpr (G > 2) p2 = h2 * V::load(x + r - 2);
    if constexpr (G > 3) p3 = h3 * V::load(x + r - 3);
    interior(v, p0, p1, p2, p3).store(dst + r);
  }
  for (; r <= hi; ++r) {
    Mox64f p1 = 0, p2 = 0, p3 = 0;
    if constexpr (G > 1) p1 = term(1, r);
    if constexpr (G > 2) p2 = term(2, r);
    if constexpr (G > 3) p3 = term(3, r);
    dst[r] = interior(dst[r], term(0, r), p1, p2, p3);
  }
  for (r = hi + 1; r <= len + G - 2; ++r) edge(r);
}

}  // namespace convolution

// Adds h[k] * x[n] into dst[n + k] for n < L and k < M (any L, M >= 1). Groups of four taps make
// one pass each, grouped as for a dst at a 16-byte boundary wherever it lies; fewer than 8
// samples take the taps one at a time.
inline void ownsConvDirect_64f(const Mox64f* x, int len, const Mox64f* h, int m, Mox64f* dst) {
  using namespace convolution;
  if (len < 8) {
    for (int k = 0; k < m; ++k) {
      Mox64f* to = dst + k;
      for (int n = 0; n < len; ++n) to[n] = h[k] * x[n] + to[n];
    }
    return;
  }
  int k = 0;
  for (; m - k >= 4; k += 4) groupPass<4>(x, len, h + k, dst + k);
  if (m - k == 3) groupPass<3>(x, len, h + k, dst + k);
  if (m - k == 2) groupPass<2>(x, len, h + k, dst + k);
  if (m - k == 1) groupPass<1>(x, len, h + k, dst + k);
}

}  // namespace mox
