/*
 * Checks moxsConvBiased_32f against reference sums in which output n adds taps[k] * x[n + bias -
 * k] over the k whose index falls inside x. The function is handed a pointer to x[bias], not to
 * x[0], so the tests pass data + bias along with the same bias. Small-integer signals first settle
 * which terms are summed, since their sums are exact in any order. Uniform random signals then
 * settle the order of the additions, which shows in the rounding. The last tests cover an infinite
 * tap and refused arguments.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "mox/convolution.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// One call: len1 taps, len2 elements of x, dstLen outputs, and the index in x that output 0 pairs
// with tap 0. With {5, 20, 10, -3}, outputs 0 to 2 have no term and output 3 is taps[0] * x[0].
struct Window {
  int len1, len2, dstLen, bias;
};

// Fixed shapes, equal lengths for the kernel and the loop, inside windows of every tail count,
// and windows that reach past either end of x or miss it.
constexpr Window kWindows[] = {
    {4, 45, 41, 4},   {11, 50, 40, 10}, {16, 56, 40, 16}, {31, 70, 40, 30},   {31, 110, 80, 30},
    {40, 40, 40, 0},  {60, 60, 60, 0},  {64, 64, 64, 0},  {61, 61, 61, 0},    {164, 164, 164, 0},
    {5, 60, 44, 4},   {5, 60, 45, 4},   {7, 30, 8, 6},    {17, 60, 40, 16},   {9, 40, 30, 8},
    {16, 60, 40, 16}, {31, 80, 41, 30}, {31, 80, 42, 35}, {20, 90, 43, 40},   {1, 10, 7, 0},
    {3, 9, 5, 2},     {5, 20, 10, -3},  {11, 50, 40, 9},  {12, 30, 40, 5},    {40, 30, 80, -10},
    {4, 100, 2, 200}, {8, 20, 10, -30}, {24, 50, 20, 40}, {33, 40, 100, -20}, {2, 2, 3, 0},
};

// x with small integers, so that every grouping gives the exact sum.
std::vector<Mox32f> integers(int count, int seed) {
  std::vector<Mox32f> values(count);
  // Values run from -9 to 9, so a product is at most 81 in magnitude and the longest window, 164
  // taps, sums to at most 13284, far below the 2^24 up to which float holds every integer. Seed 1
  // starts at 11 % 19 - 9 = 2.
  for (int i = 0; i < count; ++i) values[i] = static_cast<Mox32f>((i * 37 + seed * 11) % 19 - 9);
  return values;
}

std::vector<long double> exactWindow(const std::vector<Mox32f>& taps, const std::vector<Mox32f>& x,
                                     const Window& w) {
  std::vector<long double> y(w.dstLen, 0.0L);
  for (int n = 0; n < w.dstLen; ++n)
    for (int k = 0; k < w.len1; ++k) {
      const int64_t i = int64_t{n} + w.bias - k;
      // A term outside x is skipped, so an output without terms keeps its initial +0.0.
      if (i >= 0 && i < w.len2) y[n] += static_cast<long double>(taps[k]) * x[i];
    }
  return y;
}

TEST(ConvBiased, EveryPathSumsExactlyTheTermsInsideX) {
  for (const Window& w : kWindows) {
    // Windows whose pSrc2 lies outside x are checked below.
    if (w.bias < 0 || w.bias > w.len2) continue;
    const auto taps = integers(w.len1, 1), x = integers(w.len2, 2);
    const auto expected = exactWindow(taps, x, w);
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << w.len1 << ", " << w.len2 << ", " << w.dstLen << ", "
                                      << w.bias << ", " << placement);
      const Guarded<Mox32f> gTaps(taps, placement), gx(x, placement);
      Guarded<Mox32f> y(w.dstLen, placement);
      // The skip above keeps bias within 0 to len2, so this pointer lies inside x or one past its
      // end.
      ASSERT_EQ(moxsConvBiased_32f(gTaps, w.len1, gx.data() + w.bias, w.len2, y, w.dstLen, w.bias),
                moxStatusOk);
      EXPECT_TRUE(sameValues(y, expected));
    }
  }
}

// Windows whose pSrc2 lies outside x, reached through a larger array around it.
TEST(ConvBiased, ReadsOnlyTheElementsOfX) {
  for (const Window& w : kWindows) {
    // The exact complement of the skip in the previous test: every window runs in one of the two.
    if (w.bias >= 0 && w.bias <= w.len2) continue;
    SCOPED_TRACE(testing::Message()
                 << w.len1 << ", " << w.len2 << ", " << w.dstLen << ", " << w.bias);
    const auto taps = integers(w.len1, 3), x = integers(w.len2, 4);
    // Padding just large enough for src2 to be a valid pointer. Bias -3 puts 3 elements before x
    // and src2 at index 0; bias 200 with len2 100 puts 100 after x and src2 one past the end.
    const int before = std::max(0, -w.bias), after = std::max(0, w.bias - w.len2);
    // x sits inside a larger block whose other elements are NaN: any read of them shows.
    std::vector<Mox32f> around(before + w.len2 + after, std::numeric_limits<Mox32f>::quiet_NaN());
    std::copy(x.begin(), x.end(), around.begin() + before);
    const Mox32f* src2 = around.data() + before + w.bias;
    std::vector<Mox32f> y(w.dstLen);
    ASSERT_EQ(moxsConvBiased_32f(taps.data(), w.len1, src2, w.len2, y.data(), w.dstLen, w.bias),
              moxStatusOk);
    EXPECT_TRUE(sameValues(y, exactWindow(taps, x, w)));
  }
  // No output has a term: +0.0 everywhere, nothing read, dstLen + bias beyond 32 bits.
  const Guarded<Mox32f> taps(integers(4, 5)), one(1, {Placement::AtStart, 0});
  Guarded<Mox32f> y(2);
  // The length says 100 but a single element is there. Output 1 would need index INT_MAX + 1 - k,
  // so a sum formed in int would overflow.
  ASSERT_EQ(moxsConvBiased_32f(taps, 4, one, 100, y, 2, INT_MAX), moxStatusOk);
  EXPECT_TRUE(sameValues(y, std::vector<Mox32f>{0.0f, 0.0f}));
  ASSERT_EQ(moxsConvBiased_32f(taps, 4, one, 100, y, 2, INT_MIN), moxStatusOk);
  EXPECT_TRUE(sameValues(y, std::vector<Mox32f>{0.0f, 0.0f}));
}

// Groupings stated for single shapes, each written here from its own formula.
TEST(ConvBiased, ShapesKeepTheirGroupings) {
  const auto taps = uniformSignal<Mox32f>(160, -1, 1, 6), x = uniformSignal<Mox32f>(160, -1, 1, 7);
  // Runs one window and rebuilds each output from the products p(k). p has no bounds check, so a
  // grouping must ask only for taps whose term lies inside x.
  const auto check = [&](const Window& w, auto grouping) {
    SCOPED_TRACE(testing::Message()
                 << w.len1 << ", " << w.len2 << ", " << w.dstLen << ", " << w.bias);
    std::vector<Mox32f> y(w.dstLen), expected(w.dstLen);
    ASSERT_EQ(moxsConvBiased_32f(taps.data(), w.len1, x.data() + w.bias, w.len2, y.data(), w.dstLen,
                                 w.bias),
              moxStatusOk);
    for (int n = 0; n < w.dstLen; ++n) {
      const auto p = [&](int k) { return taps[k] * x[n + w.bias - k]; };
      expected[n] = grouping(p, n);
    }
    EXPECT_TRUE(sameValues(y, expected));
  };
  check({4, 45, 41, 4}, [](auto p, int) { return (p(0) + p(1)) + (p(2) + p(3)); });
  check({5, 60, 44, 4}, [](auto p, int) { return ((p(0) + p(4)) + p(1)) + (p(2) + p(3)); });
  // Length 5, 45 outputs: the block rule, then the running sum from the top tap for output 44.
  check({5, 60, 45, 4}, [](auto p, int) { return (((p(4) + p(3)) + (p(2) + p(1))) + p(0)); });
  check({16, 56, 40, 16}, [](auto p, int) {
    const auto b = [&](int m) { return (p(4 * m) + p(4 * m + 1)) + (p(4 * m + 2) + p(4 * m + 3)); };
    return ((b(0) + b(3)) + b(2)) + b(1);
  });
  // Output n of an equal-length window uses taps 0 to n. The topmost block, whole or partial, is
  // summed first, and the lower blocks are then added in front, going down. Output 6 has m = 1 and
  // s = 2, which gives b(0) + ((p(4) + p(5)) + p(6)).
  const auto quadChain = [](auto p, int n) {
    const auto b = [&](int m) { return (p(4 * m) + p(4 * m + 1)) + (p(4 * m + 2) + p(4 * m + 3)); };
    const int m = n / 4, s = n % 4;
    Mox32f sum = s == 0   ? p(4 * m)
                 : s == 1 ? p(4 * m) + p(4 * m + 1)
                 : s == 2 ? (p(4 * m) + p(4 * m + 1)) + p(4 * m + 2)
                          : b(m);
    for (int i = m - 1; i >= 0; --i) sum = b(i) + sum;
    return sum;
  };
  for (const int len : {4, 8, 12, 40, 64, 100, 160}) check({len, len, len, 0}, quadChain);
  // Output 6 of (60, 60, 60, 0): ((p0 + p4) + (p1 + p5)) + ((p2 + p6) + p3).
  check({60, 60, 60, 0}, [](auto p, int n) {
    Mox32f s[4] = {};
    for (int k = 0; k <= n; ++k) s[k % 4] += p(k);
    return n == 0   ? s[0]
           : n == 1 ? s[0] + s[1]
           : n == 2 ? (s[0] + s[1]) + s[2]
                    : (s[0] + s[1]) + (s[2] + s[3]);
  });
}

// The equal-length loop and the bounded loop, written from their rules for pSrc1 at a 64-byte
// boundary, which hold wherever it lies: lanes of eight (two sets for equal lengths) from tap 0.
Mox32f fold8(const Mox32f* l) {
  // Adds lanes four apart, then joins the even pairs and the odd pairs separately before the last
  // addition; another order could round differently.
  return ((l[0] + l[4]) + (l[2] + l[6])) + ((l[1] + l[5]) + (l[3] + l[7]));
}

// Sums whole runs of taps into lanes, folds the lanes, then adds the leftover taps one by one. For
// equal lengths, output 20 has 21 taps: 0 to 7 go to a, 8 to 15 to b, and 16 to 20 follow singly.
// With 11 taps in the other form, 0 to 7 fill a and 8 to 10 follow.
std::vector<Mox32f> loopWindow(const Mox32f* taps, const std::vector<Mox32f>& x, const Window& w) {
  const bool equal = w.len1 == w.len2 && w.len1 == w.dstLen && w.bias == 0;
  const int run = equal ? 16 : 8;
  std::vector<Mox32f> y(w.dstLen);
  for (int n = 0; n < w.dstLen; ++n) {
    const int64_t at = int64_t{n} + w.bias;
    const auto has = [&](int k) { return k >= 0 && k < w.len1 && at - k >= 0 && at - k < w.len2; };
    const auto p = [&](int k) { return has(k) ? taps[k] * x[at - k] : 0.0f; };
    // With equal lengths and zero bias, taps above n would need a negative index, so the count
    // grows with n; otherwise it is always the full tap count.
    const int count = equal ? n + 1 : w.len1;
    Mox32f sum = 0;
    if (count < run) {
      for (int k = 0; k < count; ++k)
        if (has(k)) sum += p(k);
      y[n] = sum;
      continue;
    }
    const int end = count - count % run;
    Mox32f a[8] = {}, b[8] = {};
    for (int r = 0; r < end; r += run) {
      bool any = false;
      for (int i = 0; i < run; ++i) any = any || has(r + i);
      // Skipping changes no value, since p gives 0.0f for every missing term; a run only partly
      // inside x still goes through the lanes.
      if (!any) continue;
      for (int i = 0; i < 8; ++i) {
        a[i] += p(r + i);
        if (equal) b[i] += p(r + 8 + i);
      }
    }
    if (equal)
      for (int i = 0; i < 8; ++i) a[i] = a[i] + b[i];
    // The fold comes before the tail, so each leftover product is rounded against the complete
    // lane sum.
    sum = fold8(a);
    for (int k = end; k < count; ++k)
      if (has(k)) sum += p(k);
    y[n] = sum;
  }
  return y;
}

TEST(ConvBiased, LoopsGroupAsForTapsAtABoundaryWhereverTheyLie) {
  const Window kLoops[] = {{61, 61, 61, 0},  {164, 164, 164, 0}, {11, 50, 40, 9},
                           {12, 30, 40, 5},  {40, 30, 80, -10},  {8, 20, 10, -30},
                           {24, 50, 20, 40}, {33, 40, 100, -20}, {20, 90, 43, 60}};
  for (const Window& w : kLoops) {
    const auto taps = uniformSignal<Mox32f>(w.len1, -1, 1, 8),
               x = uniformSignal<Mox32f>(w.len2, -1, 1, 9);
    const int before = std::max(0, -w.bias), after = std::max(0, w.bias - w.len2);
    std::vector<Mox32f> around(before + w.len2 + after);
    std::copy(x.begin(), x.end(), around.begin() + before);
    const Mox32f* src2 = around.data() + before + w.bias;
    // loopWindow takes no offset, so one expected result has to hold for all of these; 2 is not
    // even a multiple of the size of a float.
    for (const size_t offset : {0, 4, 8, 20, 28, 2}) {
      SCOPED_TRACE(testing::Message() << w.len1 << ", " << w.len2 << ", " << w.dstLen << ", "
                                      << w.bias << ", taps at +" << offset);
      const Guarded<Mox32f> gTaps(taps, {Placement::AtStart, offset});
      std::vector<Mox32f> y(w.dstLen);
      ASSERT_EQ(moxsConvBiased_32f(gTaps, w.len1, src2, w.len2, y.data(), w.dstLen, w.bias),
                moxStatusOk);
      EXPECT_TRUE(sameValues(y, loopWindow(gTaps.data(), x, w)));
    }
  }
}

TEST(ConvBiased, TapsWithoutATermContributeNothing) {
  auto taps = uniformSignal<Mox32f>(40, -1, 1, 8);
  // Tap 7 first has a term at output 7, so earlier outputs must stay finite. An implementation
  // that multiplied it by a padded zero would produce NaN there, as infinity times zero is NaN.
  taps[7] = std::numeric_limits<Mox32f>::infinity();
  const auto x = uniformSignal<Mox32f>(40, -1, 1, 9);
  // Length 40 is one of those held to the quadChain grouping above, while 41 is no multiple of
  // four; the extra element is filled with 0.5.
  for (const int len : {40, 41}) {
    std::vector<Mox32f> t(taps), v(x);
    t.resize(len, 0.5f);
    v.resize(len, 0.5f);
    std::vector<Mox32f> y(len);
    ASSERT_EQ(moxsConvBiased_32f(t.data(), len, v.data(), len, y.data(), len, 0), moxStatusOk);
    for (int n = 0; n < len; ++n) EXPECT_EQ(std::isfinite(y[n]), n < 7) << n;
  }
}

TEST(ConvBiased, BadArgumentsWriteNothing) {
  Guarded<Mox32f> x(8), y(8);
  // The null pointer comes with a zero length, which fixes the order: pointers are checked before
  // lengths.
  EXPECT_EQ(moxsConvBiased_32f(nullptr, 0, x, 8, y, 8, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsConvBiased_32f(x, 8, nullptr, 8, y, 8, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsConvBiased_32f(x, 8, x, 8, nullptr, 8, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsConvBiased_32f(x, 0, x, 8, y, 8, 0), moxStatusBadLength);
  EXPECT_EQ(moxsConvBiased_32f(x, 8, x, -1, y, 8, 0), moxStatusBadLength);
  EXPECT_EQ(moxsConvBiased_32f(x, 8, x, 8, y, 0, 0), moxStatusBadLength);
  EXPECT_TRUE(y.untouched());
}

}  // namespace
}  // namespace mox::test
