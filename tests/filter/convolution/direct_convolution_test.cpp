/*
 * Checks the direct convolution kernels against plain models that add the same products in a
 * prescribed order, because another order of floating-point additions can give other bits. In
 * single precision, tapOrder32f yields the order of the taps for one output and
 * orderedConvolution32f sums along it. In double precision, orderedConvolution64f repeats the
 * kernel's passes, each adding up to four taps to what earlier passes left in the destination.
 * That kernel accumulates, so its tests must fill the destination first. Two tests do without a
 * model of the order: one looks at where an infinite tap reaches, the other at sums that are
 * exact.
 */
#include "filter/convolution/direct_convolution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "convolution_reference.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The taps of output n of the single-precision kernel, in the order in which they are added,
// read off the rules for the head, the body blocks and the tail.
std::vector<int> tapOrder32f(int len, int m, int n) {
  // Needs m <= len. With fewer samples than taps the head branch would list tap 0 for an output n
  // >= len, and x[n] lies past the signal.
  std::vector<int> taps;
  // Goes down from hi in groups of four and drops taps below lo, so the last group may be short:
  // falling(9, 4) gives 9, 7, 8, 6, 5, 4.
  const auto falling = [&](int hi, int lo) {
    for (int u = hi; u >= lo; u -= 4)
      for (const int k : {u, u - 2, u - 1, u - 3})
        if (k >= lo) taps.push_back(k);
  };
  // Splits both edges: the r shortest sums of the head (n < r) and of the tail (t >= m - 1 - r)
  // have an order of their own, the longer ones go in groups of four.
  const int r = (m - 1) % 8;
  if (n < m - 1) {
    if (n < r) {
      for (const int i : {0, 2, 1, 3, 4, 5, 6})
        if (i <= n) taps.push_back(n - i);
    } else {
      for (int k = 0; k <= n; k += 4)
        for (const int tap : {k, k + 2, k + 1, k + 3})
          if (tap <= n) taps.push_back(tap);
    }
  } else if (n < len) {
    // The body is cut into sixteens, at most one block of eight, at most one of four, then up to
    // three single outputs. L = 200, M = 64 has 137 body outputs: 128 in sixteens, 8 in the block
    // of eight and 1 single. Only the blocks of eight and four group their taps.
    const int count = len - m + 1, j = n - (m - 1), sixteens = count / 16 * 16;
    const int eight = count - sixteens >= 8 ? 8 : 0;
    const int four = count - sixteens - eight >= 4 ? 4 : 0;
    if (j >= sixteens && j < sixteens + eight + four) {
      int u = m - 1;
      // Only whole groups of four are shuffled; the m % 4 lowest taps follow singly. The lambda
      // falling would not do here, as it adds a remainder of three as 2, 0, 1 instead of 2, 1, 0.
      for (; u >= 3; u -= 4) taps.insert(taps.end(), {u, u - 2, u - 1, u - 3});
      for (; u >= 0; --u) taps.push_back(u);
    } else {
      for (int k = m - 1; k >= 0; --k) taps.push_back(k);
    }
  } else {
    // Tap t + 1 is the lowest that still meets a sample, x[len - 1], so a tail sum holds m - 1 - t
    // products.
    const int t = n - len;
    if (t < m - 1 - r) {
      falling(m - 1, t + 1);
    } else {
      for (const int j : {0, 2, 1, 3, 4, 5, 6})
        if (t + 1 + j <= m - 1) taps.push_back(t + 1 + j);
    }
  }
  return taps;
}

std::vector<Mox32f> orderedConvolution32f(const std::vector<Mox32f>& x,
                                          const std::vector<Mox32f>& h) {
  const int len = x.size(), m = h.size();
  std::vector<Mox32f> y(len + m - 1);
  for (int n = 0; n < len + m - 1; ++n) {
    // Kept in single precision on purpose: a wider sum would hide the rounding that tells one
    // order from another.
    Mox32f sum = 0;
    for (const int k : tapOrder32f(len, m, n)) sum += h[k] * x[n - k];
    y[n] = sum;
  }
  return y;
}

// Shapes that reach every block size of the body, head and tail remainders r = 0 .. 7, M = 1,
// M = L and the wide body blocks.
constexpr int kShapes[][2] = {{1, 1},     {2, 1},    {2, 2},    {7, 7},    {9, 3},   {17, 5},
                              {31, 12},   {100, 33}, {200, 64}, {130, 65}, {64, 64}, {333, 9},
                              {1000, 17}, {77, 50},  {8, 8},    {29, 29}};

TEST(DirectConvolution32f, AddsEachOutputInItsStatedOrder) {
  for (const auto& [len, m] : kShapes) {
    const auto x = uniformSignal<Mox32f>(len, -1, 1, len), h = uniformSignal<Mox32f>(m, -1, 1, m);
    const auto expected = orderedConvolution32f(x, h);
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "L " << len << ", M " << m << ", " << placement);
      const Guarded<Mox32f> gx(x, placement), gh(h, placement);
      Guarded<Mox32f> y(len + m - 1, placement);
      ownsConvDirect_32f(gx, len, gh, m, y);
      EXPECT_TRUE(sameValues(y, expected));
    }
  }
}

// The examples of the head and tail orders: output 6 of L = 200, M = 64 adds 6, 4, 5, 3, 2, 1, 0,
// output 7 adds 0, 2, 1, 3, 4, 6, 5, 7, output 256 adds 57, 59, 58, 60, 61, 62, 63.
TEST(DirectConvolution32f, EdgeOrdersMatchTheirExamples) {
  EXPECT_EQ(tapOrder32f(200, 64, 6), (std::vector<int>{6, 4, 5, 3, 2, 1, 0}));
  EXPECT_EQ(tapOrder32f(200, 64, 7), (std::vector<int>{0, 2, 1, 3, 4, 6, 5, 7}));
  EXPECT_EQ(tapOrder32f(200, 64, 256), (std::vector<int>{57, 59, 58, 60, 61, 62, 63}));
  // The order decides the bits: 1 + 2^24 - 2^24 differs from 2^24 - 2^24 + 1 only in order.
  const std::vector<Mox32f> x = {1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<Mox32f> h(8, 0.0f);
  // Output 6 starts with taps 6, 4, 5: 1 - 2^24 + 2^24 = 1, where 6, 5, 4 would give 0 because 1 +
  // 2^24 rounds to 2^24. Output 7, the only body output, adds 7, 6, 5, 4: 2 + 2^24 - 2^24 = 2,
  // where 7, 5, 6, 4 would give 0.
  h[7] = 1;
  h[5] = 16777216.0f;
  h[6] = 1;
  h[4] = -16777216.0f;
  std::vector<Mox32f> y(15);
  ownsConvDirect_32f(x.data(), 8, h.data(), 8, y.data());
  EXPECT_TRUE(sameValues(y, orderedConvolution32f(x, h)));
}

TEST(DirectConvolution, InfiniteTapSpoilsOnlyItsOwnOutputs) {
  constexpr Mox32f kInf = std::numeric_limits<Mox32f>::infinity();
  for (const auto& [len, m] : kShapes) {
    // A single tap reaches every output, so none could stay finite.
    if (m < 2) continue;
    SCOPED_TRACE(testing::Message() << "L " << len << ", M " << m);
    auto x = uniformSignal<Mox32f>(len, -1, 1, 3);
    auto h = uniformSignal<Mox32f>(m, -1, 1, 4);
    for (const int tap : {0, m - 1}) {
      auto hInf = h;
      hInf[tap] = kInf;
      std::vector<Mox32f> y(len + m - 1);
      ownsConvDirect_32f(x.data(), len, hInf.data(), m, y.data());
      std::vector<Mox64f> xd(x.begin(), x.end()), hd(hInf.begin(), hInf.end());
      std::vector<Mox64f> yd(len + m - 1, 0.0);
      ownsConvDirect_64f(xd.data(), len, hd.data(), m, yd.data());
      for (int n = 0; n < len + m - 1; ++n) {
        // The tap reaches output n only if sample n - tap exists: for L = 9, M = 3 and tap 2,
        // outputs 0 and 1 must stay finite. A kernel that padded the signal with zeros would fail
        // there, since infinity times zero is NaN.
        const bool reached = n - tap >= 0 && n - tap < len;
        EXPECT_EQ(std::isfinite(y[n]), !reached) << n;
        EXPECT_EQ(std::isfinite(yd[n]), !reached) << n;
      }
    }
  }
}

// Small integers make every sum exact, whatever the grouping.
TEST(DirectConvolution64f, AddsExactSumsIntoTheDestination) {
  for (const auto& [len, m] : kShapes) {
    // Both ways round, so that this kernel also meets signals shorter than the taps.
    for (const auto& [l, s] : {std::pair{len, m}, std::pair{m, len}}) {
      const auto x = uniformSignal<Mox64f>(l, -100, 100, 5),
                 h = uniformSignal<Mox64f>(s, -100, 100, 6);
      std::vector<Mox64f> xi(l), hi(s);
      // Values of at most 100 give products of at most 10^4, and no shape adds more than 65 of
      // them, far below 2^53.
      for (int i = 0; i < l; ++i) xi[i] = std::round(x[i]);
      for (int i = 0; i < s; ++i) hi[i] = std::round(h[i]);
      const auto exact = exactConvolution(xi.data(), l, hi.data(), s);
      for (const Placement placement : kPlacements) {
        SCOPED_TRACE(testing::Message() << "L " << l << ", M " << s << ", " << placement);
        std::vector<Mox64f> start(l + s - 1);
        // A different start for each output shows a kernel that overwrites, or that adds the old
        // value twice or in the wrong place.
        for (size_t n = 0; n < start.size(); ++n) start[n] = static_cast<Mox64f>(n);
        Guarded<Mox64f> y(start, placement);
        const Guarded<Mox64f> gx(xi, placement), gh(hi, placement);
        ownsConvDirect_64f(gx, l, gh, s, y);
        std::vector<long double> expected(exact);
        for (size_t n = 0; n < expected.size(); ++n) expected[n] += n;
        EXPECT_TRUE(sameValues(y, expected));
      }
    }
  }
}

// The groupings of the double-precision kernel read off its rules for a destination on a 16-byte
// boundary, which hold wherever it lies: one pass per group of four taps (the last group shorter)
// whose edge outputs have rules of their own by L and e = L mod 4; fewer than 8 samples take the
// taps one at a time.
std::vector<Mox64f> orderedConvolution64f(const std::vector<Mox64f>& x,
                                          const std::vector<Mox64f>& h, std::vector<Mox64f> y) {
  const int len = x.size(), m = h.size();
  // Here each tap is a pass of its own over the destination, so an output gathers its products in
  // rising order of k on top of its starting value.
  if (len < 8) {
    for (int k = 0; k < m; ++k)
      for (int n = 0; n < len; ++n) y[n + k] = h[k] * x[n] + y[n + k];
    return y;
  }
  const int e = len % 4;
  for (int g = 0; 4 * g < m; ++g) {
    const int size = std::min(4, m - 4 * g);
    // r counts outputs from the first one the group reaches, 4 * g; size taps over len samples
    // reach len + size - 1 of them.
    for (int r = 0; r <= len + size - 2; ++r) {
      Mox64f p[4] = {};
      for (int i = 0; i < size; ++i)
        if (r - i >= 0 && r - i < len) p[i] = h[4 * g + i] * x[r - i];
      // The value left by the earlier groups, so the groups must run in rising order.
      const Mox64f v = y[4 * g + r];
      Mox64f out;
      // L is at least 8 here, so r = 0 .. 3 never coincides with the edge at the end, which begins
      // at len - 2 at the earliest. For L = 9, e = 1, outputs 4 to 7 take the general form at the
      // bottom and 8 to 11 the end rules.
      if (size == 4) {
        if (r == 0)
          out = p[0] + v;
        else if (r == 1)
          out = (p[1] + p[0]) + v;
        else if (r == 2)
          out = (p[2] + (p[0] + p[1])) + v;
        else if (r == 3)
          out = ((p[2] + p[3]) + (p[0] + p[1])) + v;
        else if (e == 0 && r == len)
          out = (p[1] + p[3]) + (p[2] + v);
        else if (e == 0 && r == len + 1)
          out = p[3] + (p[2] + v);
        else if ((e == 1 && r == len - 1) || (e == 2 && (r == len - 2 || r == len - 1)))
          out = (p[2] + p[1]) + ((p[3] + v) + p[0]);
        else if (e == 1 && r == len)
          out = (p[2] + p[1]) + (p[3] + v);
        else if (e == 1 && r == len + 1)
          out = p[2] + (p[3] + v);
        else if (e == 2 && r == len)
          out = (p[3] + v) + (p[2] + p[1]);
        else if (e == 2 && r == len + 1)
          out = (p[3] + v) + p[2];
        else if (e == 3 && r == len)
          out = ((p[3] + p[2]) + v) + p[1];
        else if (e == 3 && r == len + 1)
          out = (p[2] + p[3]) + v;
        else if (r == len + 2)
          out = p[3] + v;
        else
          out = ((p[3] + p[2]) + v) + (p[0] + p[1]);
      } else if (size == 3) {
        if (r == 0)
          out = p[0] + v;
        else if (r == 1)
          out = (p[1] + p[0]) + v;
        else if (r == 2 || r == 3)
          out = ((p[2] + p[0]) + p[1]) + v;
        else if (r == len)
          out = e == 0 ? (p[2] + v) + p[1] : (p[2] + p[1]) + v;
        else if (r == len + 1)
          out = p[2] + v;
        else
          out = (p[2] + p[1]) + (p[0] + v);
      } else if (size == 2) {
        out = r == 0 ? p[0] + v : r == len ? p[1] + v : (p[0] + p[1]) + v;
      } else {
        out = p[0] + v;
      }
      y[4 * g + r] = out;
    }
  }
  return y;
}

// Products of mixed magnitudes, so that every change of grouping shows in the bits.
TEST(DirectConvolution64f, AddsEachOutputInItsStatedOrder) {
  for (const auto& [len, m] : kShapes) {
    // Four lengths in a row reach each value of L mod 4, and with it each set of end rules.
    for (const int l : {len, len + 1, len + 2, len + 3}) {
      auto x = uniformSignal<Mox64f>(l, -1, 1, l), h = uniformSignal<Mox64f>(m, -1, 1, m + 1);
      // Exponents run from -20 to 20 here and from -11 to 11 for the taps, so products can lie
      // further apart than the 53 bits of a double.
      for (int i = 0; i < l; ++i) x[i] = std::ldexp(x[i], (i * 7) % 41 - 20);
      for (int k = 0; k < m; ++k) h[k] = std::ldexp(h[k], (k * 5) % 23 - 11);
      const auto start = uniformSignal<Mox64f>(l + m - 1, -1, 1, 7);
      for (const Placement placement : kPlacements) {
        SCOPED_TRACE(testing::Message() << "L " << l << ", M " << m << ", " << placement);
        // Only the destination changes its placement, as the expected grouping must not depend on
        // where it lies.
        const Guarded<Mox64f> gx(x), gh(h);
        Guarded<Mox64f> y(start, placement);
        const auto expected = orderedConvolution64f(x, h, start);
        ownsConvDirect_64f(gx, l, gh, m, y);
        EXPECT_TRUE(sameValues(y, expected));
      }
    }
  }
}

// The stated grouping of output 10 of L = 20, M = 6 on a cleared, 16-byte aligned destination:
// (p5 + p4) + (((p3 + p2) + 0) + (p0 + p1)).
TEST(DirectConvolution64f, GroupsFourTapsPerPass) {
  // Output 10 has p0 = 2^-60, p1 = 2^53, p2 = 1, p3 = -2^53, p4 = 1, p5 = 0.125. The stated
  // grouping keeps p2 and gives 1.125 + 1 = 2.125; adding from p0 to p5 in turn loses it and gives
  // 1.125.
  std::vector<Mox64f> x(20, 1.0), h = {1.0, 0x1p53, 1.0, -0x1p53, 1.0, 0x1p-3};
  x[10] = 0x1p-60;
  alignas(16) Mox64f y[25] = {};
  ownsConvDirect_64f(x.data(), 20, h.data(), 6, y);
  const auto p = [&](int k) { return h[k] * x[10 - k]; };
  EXPECT_EQ(y[10], (p(5) + p(4)) + (((p(3) + p(2)) + 0.0) + (p(0) + p(1))));
}

}  // namespace
}  // namespace mox::test
