/*
 * Tests the slope generators, which step along a line by repeated addition and so carry rounding
 * error from element to element. expectSlopes compares them with the exact line within a
 * tolerance, while expectStatedSteps demands equality with modelSlope, which replays the
 * crossings, limit runs and lane additions in order. Known values, non-finite parameters,
 * floating-point flags and refused arguments are covered separately. A change in the order of
 * additions may pass the tolerance test and still fail the exact one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <tuple>
#include <vector>

#include "frame/fp_control.h"
#include "mox/generators.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The exact line, rounded to nearest and saturated for integers.
template <class T>
std::vector<long double> exactLine(int len, double offset, double slope) {
  std::vector<long double> line;
  for (int n = 0; n < len; ++n) {
    // Multiplies by the index instead of accumulating, so the reference has no drift. nearbyint
    // follows the current rounding mode, by default nearest with ties to even: 2.5 becomes 2.
    const long double v = offset + (long double)slope * n;
    if constexpr (isFloat<T>)
      line.push_back(v);
    else
      line.push_back(std::clamp<long double>(std::nearbyint(v), lowestOf<T>, highestOf<T>));
  }
  return line;
}

// Checks each line at lengths around the block sizes. For Real = float, offset 0.5, slope 1 and
// len 300, roundings is 57 and ulp about 0.002, so an integer element may be off by one but not by
// two.
template <class T, class Real>
void expectSlopes(MoxStatus(MOX_CALL* slope)(T*, int, Real, Real),
                  std::vector<std::pair<Real, Real>> lines) {
  for (const auto& [offset, step] : lines) {
    for (const int len : {1, 2, 3, 7, 16, 17, 33, 64, 67, 131, 300}) {
      SCOPED_TRACE(testing::Message()
                   << "offset " << offset << ", slope " << step << ", len " << len);
      // The additions carry their rounding: a value takes a step of a block per 16 or 8
      // elements, and at most 20 more. Integers may then round to the neighbour of the nearest.
      const int roundings = len / 8 + 20;
      const double ulp = std::numeric_limits<Real>::epsilon() *
                         (std::fabs(offset) + std::fabs(step) * len) * roundings;
      const double tolerance = isFloat<T> ? ulp : 1 + ulp;
      // Holds the result for the first placement; the later ones must match it exactly, not just
      // within the tolerance.
      std::vector<T> first;
      for (const Placement placement : kPlacements) {
        Guarded<T> dst(len, placement);
        ASSERT_EQ(slope(dst, len, offset, step), moxStatusOk);
        ASSERT_TRUE(nearValues(dst, exactLine<T>(len, offset, step), tolerance));
        // Nor does the rounding depend on where dst lies.
        if (first.empty()) first = dst.values();
        ASSERT_TRUE(sameValues(dst, first));
      }
    }
  }
}

TEST(Slope, FollowsTheLineWithinItsLimits) {
  // Some of these lines start outside the range of the narrow types or leave it on the way, so
  // limit runs at both ends are exercised along with the line itself.
  const std::vector<std::pair<float, float>> small = {
      {0.5f, 1}, {-3, 2.25f}, {300, -3}, {-40, 0.7f}, {100, 0.001f}, {0, 10000}, {40000, 1}};
  expectSlopes<Mox8u, float>(moxsVectorSlope_8u, small);
  expectSlopes<Mox8s, float>(moxsVectorSlope_8s, small);
  expectSlopes<Mox16u, float>(moxsVectorSlope_16u, small);
  expectSlopes<Mox16s, float>(moxsVectorSlope_16s, small);
  expectSlopes<Mox16s, float>(moxsVectorSlope_16s, {{-40000, 777.5f}, {32767, -300}});
  expectSlopes<Mox16u, float>(moxsVectorSlope_16u, {{70000, -301}, {-5, 333.3f}});
  expectSlopes<Mox32f, float>(moxsVectorSlope_32f, {{1.5f, -0.1f}, {1e6f, 3}});
  const std::vector<std::pair<double, double>> wide = {{2000, 1e9},      {-3e9, 7e7}, {5e9, -4e7},
                                                       {2147483647, -1}, {0.5, 1},    {-2.5, -1e8}};
  expectSlopes<Mox32u, double>(moxsVectorSlope_32u, wide);
  expectSlopes<Mox32s, double>(moxsVectorSlope_32s, wide);
  expectSlopes<Mox64f, double>(moxsVectorSlope_64f, {{0.1, 0.3}, {-1e10, 1e8}});
}

// The stated steps, literally, for a dst at a 64-byte boundary: the crossings (for 32-bit
// integers from the reciprocal rounded to single precision, and rounded to single precision
// themselves), the runs at the limits, and the kernel's lanes from where the line restarts, one
// element at a time up to a 16-byte boundary, then blocks of four groups, then the first lane.
template <class T, class Real>
std::vector<T> modelSlope(int len, Real offset, Real slope) {
  constexpr bool kWide = sizeof(T) == 4;
  const Real low = lowestOf<T>, high = highestOf<T>;
  // Unsigned 16-bit and 32-bit values are computed in the signed range and moved back on storing.
  // For Mox16u, 65535 is handled as 32767 and regains 32768 in element().
  constexpr Real shift = std::is_same_v<T, Mox16u>   ? -32768.0
                         : std::is_same_v<T, Mox32u> ? -0x1p31
                                                     : 0;
  std::vector<T> dst(len);
  if (slope == 0) {
    // A flat line skips the kernel and rounds ties away from zero: 2.5 gives 3. A NaN offset fails
    // both comparisons and gives 0.
    const Real c = offset > 0 ? offset + Real(0.5) : offset < 0 ? offset - Real(0.5) : 0;
    std::fill(dst.begin(), dst.end(), static_cast<T>(std::clamp(c, low, high)));
    return dst;
  }
  const auto single = [](Real v) { return kWide ? Real(static_cast<float>(v)) : v; };
  const Real inv = single(Real(1) / slope);
  // Turns a crossing into an index by truncation. Too large a value is capped, and negative or NaN
  // becomes 0, which runs() takes as no run at that end.
  const auto index = [](Real at) -> long long {
    if (at > Real(2147483648.0)) return 2147483647;
    if (at < 0 || at != at) return 0;
    return static_cast<long long>(at);
  };
  // The added 1 makes the truncated index the first element past the crossing. For Mox16s with
  // offset 0 and slope 10000, nHi is 1 + 3.2767, truncated to 4, so elements from 4 on hold 32767.
  const long long nLo = index(single(1 + (low - offset) * inv));
  const long long nHi = index(single(1 + (high - offset) * inv));
  long long end = len, k = 0;
  // Fills the far run first and shortens end, so that the near run, capped at end, cannot
  // overwrite it. What remains for the kernel is the range from k to end.
  const auto runs = [&](long long nFar, T farLimit, long long nNear, T nearLimit) {
    if (0 < nFar && nFar < len) {
      std::fill(dst.begin() + nFar, dst.end(), farLimit);
      end = nFar;
    }
    if (nNear > 0) {
      k = std::min(nNear, end);
      std::fill(dst.begin(), dst.begin() + k, nearLimit);
    }
  };
  if (slope > 0) runs(nHi, highestOf<T>, nLo, lowestOf<T>);
  if (slope < 0) runs(nLo, lowestOf<T>, nHi, highestOf<T>);
  if (end - k < 1) return dst;
  // The line restarts from a fresh product at k, so no rounding error is carried over from the
  // elements in the near run.
  const Real start = (k > 0 ? offset + Real(k) * slope : offset) + shift;
  using Kernel = std::conditional_t<shift != 0, std::make_signed_t<T>, T>;
  // Rounds, saturates to the kernel's type and only then removes the shift, so saturation happens
  // at the limits of the shifted range.
  const auto element = [&](Real v) {
    const long double r =
        std::clamp<long double>(std::nearbyint(v), lowestOf<Kernel>, highestOf<Kernel>);
    return static_cast<T>(static_cast<long long>(r) - (long long)shift);
  };
  constexpr int kGroup = 16 / sizeof(Real);
  Real lanes[4][kGroup];
  for (int j = 0; j < kGroup; ++j) lanes[0][j] = Real(j) * slope + start;
  long long n = k;
  // dst is taken to be aligned, so n * sizeof(T) stands in for the address. For Mox8u with k = 13,
  // three single steps reach 16. All lanes of the first group move along, which keeps their
  // spacing.
  for (; n < end && n * sizeof(T) % 16 != 0; ++n) {
    dst[n] = element(lanes[0][0]);
    for (Real& lane : lanes[0]) lane += slope;
  }
  // The other groups are derived only now, since the single steps above have changed the first
  // one.
  for (int g = 1; g < 4; ++g)
    for (int j = 0; j < kGroup; ++j) lanes[g][j] = lanes[g - 1][j] + Real(kGroup) * slope;
  for (; end - n >= 4 * kGroup; n += 4 * kGroup)
    for (int g = 0; g < 4; ++g)
      for (int j = 0; j < kGroup; ++j) {
        dst[n + g * kGroup + j] = element(lanes[g][j]);
        lanes[g][j] += Real(4 * kGroup) * slope;
      }
  // The tail continues from the first lane by adding slope, not from the index, and so inherits
  // the error the blocks have gathered.
  for (Real v = lanes[0][0]; n < end; ++n, v += slope) dst[n] = element(v);
  return dst;
}

// Compares for equality at every placement, although the model assumes an aligned dst: the result
// must not depend on the address. 17 digits in the trace are enough to reproduce a double exactly.
template <class T, class Real>
void expectStatedSteps(MoxStatus(MOX_CALL* slope)(T*, int, Real, Real),
                       std::vector<std::tuple<Real, Real, int>> lines) {
  for (const auto& [offset, step, len] : lines) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << "offset " << offset << ", slope "
                                    << step << ", len " << len);
    const std::vector<T> expected = modelSlope<T>(len, offset, step);
    for (const Placement placement : kPlacements) {
      Guarded<T> dst(len, placement);
      ASSERT_EQ(slope(dst, len, offset, step), moxStatusOk);
      ASSERT_EQ(dst.values(), expected) << placement;
    }
  }
}

// In the first line below, 1e9 + 210 * 15690320.313781 is about 4294967266, still 29 short of the
// maximum, yet element 210 is expected to be 4294967295.
TEST(Slope, TakesTheStatedStepsBitForBit) {
  // The crossings from single precision put the limit where the line in double has not reached
  // it yet: element 210, 3416 and 369 are the limits.
  expectStatedSteps<Mox32u, double>(moxsVectorSlope_32u, {{1e9, 15690320.313781, 220},
                                                          {-3e9, 2.9e7 / 3, 400},
                                                          {5e9, -4.1e7 / 7, 900},
                                                          {0.3, 1.0 / 3, 77}});
  expectStatedSteps<Mox32s, double>(moxsVectorSlope_32s, {{-1e9, 921394.5099062282, 3430},
                                                          {-1e9, -3109711.778564435, 380},
                                                          {-3e9, 7.1e7 / 3, 301},
                                                          {2147483000.5, -0.7, 45}});
  // Where the line restarts off a 16-byte boundary, the kernel steps one element at a time up
  // to it.
  expectStatedSteps<Mox8u, float>(moxsVectorSlope_8u, {{-30.5f, 0.7f, 200}, {300, -1.3f, 250}});
  expectStatedSteps<Mox8s, float>(moxsVectorSlope_8s, {{-150, 0.3f, 400}});
  expectStatedSteps<Mox16u, float>(moxsVectorSlope_16u, {{-1000, 33.3f, 2100}});
  expectStatedSteps<Mox16s, float>(moxsVectorSlope_16s,
                                   {{-33000.7f, 1.1f, 999}, {33000, -1.9f, 2000}});
}

TEST(Slope, KnownValues) {
  Mox16s s[5];
  // Ties go to even in the line; a flat line rounds half away.
  ASSERT_EQ(moxsVectorSlope_16s(s, 4, 0.5f, 1), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(s, s + 4), (std::vector<Mox16s>{0, 2, 2, 4}));
  ASSERT_EQ(moxsVectorSlope_16s(s, 3, 2.5f, 0), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(s, s + 3), (std::vector<Mox16s>{3, 3, 3}));
  ASSERT_EQ(moxsVectorSlope_16s(s, 5, 0, 10000), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(s, s + 5), (std::vector<Mox16s>{0, 10000, 20000, 30000, 32767}));
  ASSERT_EQ(moxsVectorSlope_16s(s, 5, 40000, 1), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(s, s + 5), std::vector<Mox16s>(5, 32767));
  // Elements at or beyond a limit take it, and so may one within a single-precision rounding of
  // the crossing: 1 + (0 - 20) / 1e9 rounds to 1.
  Mox32u u[6];
  ASSERT_EQ(moxsVectorSlope_32u(u, 6, 20, 1e9), moxStatusOk);
  EXPECT_EQ(std::vector<Mox32u>(u, u + 6),
            (std::vector<Mox32u>{0, 1000000020, 2000000020, 3000000020, 4000000020, 4294967295}));
  // With offset 2000 the crossing is 1 - 0.000002, which single precision still tells apart from
  // 1. It truncates to 0, and element 0 keeps its value.
  ASSERT_EQ(moxsVectorSlope_32u(u, 6, 2000, 1e9), moxStatusOk);
  EXPECT_EQ(u[0], 2000u);
  Mox32s i[3];
  ASSERT_EQ(moxsVectorSlope_32s(i, 3, -2147483600.0, -20), moxStatusOk);
  EXPECT_EQ(std::vector<Mox32s>(i, i + 3),
            (std::vector<Mox32s>{-2147483600, -2147483620, -2147483640}));
  // The same effect at the signed limit: 1 - 20 / 1e9 rounds to 1, so element 0 becomes the lowest
  // value although the line starts 20 above it.
  ASSERT_EQ(moxsVectorSlope_32s(i, 3, -2147483628.0, 1e9), moxStatusOk);
  EXPECT_EQ(std::vector<Mox32s>(i, i + 3),
            (std::vector<Mox32s>{-2147483647 - 1, -1147483628, -147483628}));
  Mox8u b[4];
  ASSERT_EQ(moxsVectorSlope_8u(b, 4, -1.5f, 0), moxStatusOk);
  EXPECT_EQ(std::vector<Mox8u>(b, b + 4), std::vector<Mox8u>(4, 0));
}

TEST(Slope, NonFiniteParametersSaturate) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  Guarded<Mox16s> dst(20);
  ASSERT_EQ(moxsVectorSlope_16s(dst, 20, inf, 1), moxStatusOk);
  for (const Mox16s v : dst) EXPECT_EQ(v, 32767);
  ASSERT_EQ(moxsVectorSlope_16s(dst, 20, -inf, 1), moxStatusOk);
  for (const Mox16s v : dst) EXPECT_EQ(v, -32768);
  // With a slope other than 0, a NaN in either parameter gives the lowest value. Only the flat
  // line further down turns a NaN offset into 0.
  ASSERT_EQ(moxsVectorSlope_16s(dst, 20, 5, nan), moxStatusOk);
  for (const Mox16s v : dst) EXPECT_EQ(v, -32768);
  ASSERT_EQ(moxsVectorSlope_16s(dst, 20, nan, 3), moxStatusOk);
  for (const Mox16s v : dst) EXPECT_EQ(v, -32768);
  ASSERT_EQ(moxsVectorSlope_16s(dst, 20, nan, 0), moxStatusOk);
  for (const Mox16s v : dst) EXPECT_EQ(v, 0);
  Guarded<Mox32u> wide(20);
  ASSERT_EQ(moxsVectorSlope_32u(wide, 20, 1, -std::numeric_limits<double>::infinity()),
            moxStatusOk);
  // 1 / -inf is -0, so both crossings come out at index 1: element 0 takes the near limit, the
  // maximum, and the rest take the far one, 0.
  EXPECT_EQ(wide[0], 4294967295u);
  for (int n = 1; n < 20; ++n) EXPECT_EQ(wide[n], 0u);
}

TEST(Slope, WideFormsLeaveTheFlagsAlone) {
  const uint32_t before = ownGetMxcsr();
  // The exception flags are sticky, so they are cleared first; otherwise one left from earlier
  // work would look like a flag raised by the calls below.
  ownRestoreMxcsr(before & ~mxcsr::kFlags);
  Mox32s dst[40];
  // Thirds and 0.3 are inexact in binary, so the additions would normally raise the precision
  // flag.
  ASSERT_EQ(moxsVectorSlope_32s(dst, 40, 0.3, 1.0 / 3), moxStatusOk);
  Mox32u udst[40];
  ASSERT_EQ(moxsVectorSlope_32u(udst, 40, 5e9, -1.1e9), moxStatusOk);
  EXPECT_EQ(ownGetMxcsr() & mxcsr::kFlags, 0u);
  ownRestoreMxcsr(before);
}

TEST(Slope, RefusesNullAndEmpty) {
  Guarded<Mox64f> dst(1);
  EXPECT_EQ(moxsVectorSlope_64f(nullptr, 1, 0, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsVectorSlope_64f(dst, 0, 0, 1), moxStatusBadLength);
  // Null is reported ahead of the zero length.
  EXPECT_EQ(moxsVectorSlope_8s(nullptr, 0, 0, 1), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
}

}  // namespace
}  // namespace mox::test
