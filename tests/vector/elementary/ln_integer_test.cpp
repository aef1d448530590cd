#include <climits>
#include <cmath>
#include <vector>

#include "mox/elementary.h"
#include "support/elementwise.h"
#include "support/reference.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

template <class Src, class Dst>
Dst one(MoxStatus(MOX_CALL* ln)(const Src*, Dst*, int, int), Src x, int s) {
  Dst y = 0;
  ln(&x, &y, 1, s);
  return y;
}

Mox16s narrow(Mox32s x, int s) { return one(moxsLn_32s16s_Sfs, x, s); }

TEST(LnIntegers, SpotValuesOfTheLaddersAndTheKernel) {
  const struct {
    int32_t x;
    int s;
    int32_t ln, decibels;
  } cases[] = {
      {4, 0, 1, 6},
      {5, 0, 2, 7},
      {1, 0, 0, 0},
      {7, 0, 2, 9},
      {14, 0, 3, 11},
      {15, 0, 3, 12},
      {22, 0, 3, 12},
      {23, 0, 3, 14},
      {1778279411, 0, 21, 93},
      {33, 1, 1, 7},
      {2147483647, 40, 0, 0},
      {2147483647, -28, 2147483520, 2147483520},
      {1, -1, 0, 0},
      {2, -1, 1, 6},
      {3, -1, 2, 10},
      {10, -1, 5, 20},
      {100, -1, 9, 40},
      {1000, -1, 14, 60},
      {2147483647, -1, 43, 187},
      {2, -10, 710, 3083},
      {3, -10, 1125, 4886},
      {10, -10, 2358, 10240},
      {2147483647, -10, 22003, 95559},
      {2, -20, 726818, 3156528},
      {3, -31, 2147483520, 2147483520},
      {1, -200, 0, 0},
      {2, -200, 2147483520, 2147483520},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " at " << c.s);
    EXPECT_EQ(one(moxsLn_32s_Sfs, c.x, c.s), c.ln);
    EXPECT_EQ(one(moxs10Log10_32s_Sfs, c.x, c.s), c.decibels);
  }
  EXPECT_EQ(one(moxsLn_32s_Sfs, 2, -31), static_cast<int32_t>(0x1p31f * 0.69314718f));
  EXPECT_EQ(narrow(1, -20), 0);
  EXPECT_EQ(narrow(2, -20), 32767);
  EXPECT_EQ(narrow(2, -15), 22713);
  EXPECT_EQ(narrow(2, -13), 5678);
  const struct {
    int16_t x;
    int s;
    int16_t y;
  } shorts[] = {{20, 1, 1},      {21, 1, 2},      {7, -14, 31882}, {8, -14, 32767},
                {2, -15, 22713}, {3, -15, 32767}, {1, -16, 0},     {2, -16, 32767},
                {1, -13, 0},     {2, -13, 5678},  {3, -13, 9000},  {32767, -13, 32767},
                {8103, 1, 4},    {8104, 1, 5},    {2981, 4, 1}};
  for (const auto& c : shorts)
    EXPECT_EQ(one(moxsLn_16s_Sfs, c.x, c.s), c.y) << c.x << " at " << c.s;
}

TEST(LnIntegers, FollowTheLogarithmAtEveryScale) {
  auto values = randomSignal<Mox32s>(300, 1);
  for (auto& x : values) x = x < 0 ? -(x + 1) : x;
  for (auto& x : values) x = x == 0 ? 1 : x;
  for (int x = 1; x < 100; ++x) values.push_back(x);
  for (const int s : {0, 1, 3, 5, 31, 32}) {
    SCOPED_TRACE(s);
    expectMap<Mox32s>(
        withLast(moxsLn_32s_Sfs, s),
        [s](Mox32s x) {
          return static_cast<Mox32s>(std::nearbyint(std::log(static_cast<long double>(x)))) >>
                 std::min(s, 31);
        },
        values);
  }
  for (const int s : {-1, -5, -12, -20}) {
    SCOPED_TRACE(s);
    const auto reference = [s](Mox32s x) {
      return saturated<Mox32s>(
          std::nearbyint(std::ldexp(std::log(static_cast<long double>(x)), -s)));
    };
    expectMapNear<Mox32s>({1, 1e-6}, withLast(moxsLn_32s_Sfs, s), reference, values);
    expectMapInPlaceNear<Mox32s>({1, 1e-6}, withLast(moxsLn_32s_ISfs, s), reference, values);
    const auto decibels = [s](Mox32s x) {
      return saturated<Mox32s>(
          std::nearbyint(std::ldexp(10 * std::log10(static_cast<long double>(x)), -s)));
    };
    expectMapNear<Mox32s>({1, 1e-6}, withLast(moxs10Log10_32s_Sfs, s), decibels, values);
    expectMapInPlaceNear<Mox32s>({1, 1e-6}, withLast(moxs10Log10_32s_ISfs, s), decibels, values);
  }
  std::vector<Mox16s> shorts;
  for (int x = 1; x <= 32767; x += 37) shorts.push_back(static_cast<Mox16s>(x));
  for (const int s : {-16, -15, -14, -13, -7, -1, 0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(s);
    const auto reference = [s](Mox16s x) {
      return saturated<Mox16s>(
          std::nearbyint(std::ldexp(std::log(static_cast<long double>(x)), -s)));
    };
    expectMapNear<Mox16s>({s < 0 && s > -14 ? 1.0 : 0.0, 0}, withLast(moxsLn_16s_Sfs, s), reference,
                          shorts);
    expectMapInPlaceNear<Mox16s>({s < 0 && s > -14 ? 1.0 : 0.0, 0}, withLast(moxsLn_16s_ISfs, s),
                                 reference, shorts);
  }
}

// From scale factor 0 up the results are ladders: every 16-bit value, and the 32-bit values on
// either side of each step, against the logarithm.
TEST(LnIntegers, LaddersStepWhereTheRoundedLogarithmDoes) {
  std::vector<Mox16s> shorts;
  for (int x = -2; x <= 32767; ++x) shorts.push_back(static_cast<Mox16s>(x));
  for (const int s : {0, 1, 2, 3, 4, 5, 6, 40}) {
    SCOPED_TRACE(s);
    expectMap<Mox16s>(
        withLast(moxsLn_16s_Sfs, s),
        [s](Mox16s x) -> Mox16s {
          if (x <= 0) return -32768;
          return static_cast<Mox16s>(std::nearbyint(std::ldexp(std::log((long double)x), -s)));
        },
        shorts);
  }
  std::vector<Mox32s> steps = {1, 2, 3, 2147483647};
  for (int k = 1; k <= 20; ++k) {
    const auto step = static_cast<Mox32s>(std::ceil(std::exp(k + 0.5L)));
    steps.insert(steps.end(), {step - 1, step, step + 1});
  }
  for (const int s : {0, 2, 4}) {
    const auto reference = [s](Mox32s x) {
      return static_cast<Mox32s>(std::nearbyint(std::log(static_cast<long double>(x)))) >> s;
    };
    expectMap<Mox32s>(withLast(moxsLn_32s_Sfs, s), reference, steps);
    expectMap<Mox16s>(
        withLast(moxsLn_32s16s_Sfs, s), [&](Mox32s x) { return Mox16s(reference(x)); }, steps);
  }
}

TEST(LnIntegers, TheFirstZeroOrNegativeElementDecides) {
  for (const int s : {0, 3, -1, -20, -40, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(s);
    std::vector<Mox32s> x(300, 5);
    x[0] = 0;
    x[200] = -3;
    std::vector<Mox32s> y(300);
    EXPECT_EQ(moxsLn_32s_Sfs(x.data(), y.data(), 300, s), moxStatusWarnLogOfZero);
    EXPECT_EQ(y[0], INT32_MIN);
    EXPECT_EQ(y[200], INT32_MIN);
    EXPECT_EQ(moxs10Log10_32s_Sfs(x.data(), y.data(), 300, s), moxStatusWarnLogOfZero);
    std::swap(x[0], x[200]);
    EXPECT_EQ(moxs10Log10_32s_ISfs(x.data(), 300, s), moxStatusWarnLogOfNegative);
    const Mox16s shorts[] = {3, -1, 0};
    Mox16s z[3];
    EXPECT_EQ(moxsLn_16s_Sfs(shorts, z, 3, s), moxStatusWarnLogOfNegative);
    EXPECT_EQ(z[2], -32768);
    const Mox32s wide[] = {3, 0, -1};
    EXPECT_EQ(moxsLn_32s16s_Sfs(wide, z, 3, s), moxStatusWarnLogOfZero);
    EXPECT_EQ(z[1], -32768);
  }
}

}  // namespace
}  // namespace mox::test
