/*
 * Checks cube root and arctangent functions against long double results of the standard library,
 * counting floating-point errors in ulps. Integer cube roots are compared first with a table and
 * then with a reference that scales, rounds and saturates. One template serves both arctangent
 * widths; it reuses the results of the call with separate arrays as the expected values of the
 * in-place call, so the former has to come first.
 */
#include <bit>
#include <climits>
#include <cmath>
#include <vector>

#include "mox/elementary.h"
#include "support/elementwise.h"
#include "support/reference.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

TEST(Cubrt, FloatsAreWithinAFewUlp) {
  std::vector<Mox32f> x = uniformSignal<Mox32f>(3000, -1e6, 1e6, 1);
  // Walks positive bit patterns upward from the smallest subnormal, which covers magnitudes that a
  // uniform draw would hardly hit. The largest, 1 + 2999 * 714000 = 2141286001, stays below 2^31,
  // so the sign bit is never set.
  for (int i = 0; i < 3000; ++i) x.push_back(std::bit_cast<float>(0x00000001u + i * 714000u));
  const Guarded<Mox32f> src(x), dst(x.size());
  ASSERT_EQ(moxsCubrt_32f(src, dst, static_cast<int>(x.size())), moxStatusOk);
  double worst = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const long double exact = std::cbrt(static_cast<long double>(x[i]));
    worst = std::max(worst, x[i] == 0 ? 0 : ulpsOff<Mox32f>(dst[i], exact));
  }
  EXPECT_LE(worst, 5.0);  // the rational function alone is off by up to 6.3e-8
  const Mox32f special[] = {8, -27, 0.125f, 0, -0.0f, INFINITY, -INFINITY, NAN, 1e-40f, 0x1p-126f};
  Mox32f y[10];
  ASSERT_EQ(moxsCubrt_32f(special, y, 10), moxStatusOk);
  EXPECT_NEAR(y[0], 2, 5e-7);
  EXPECT_NEAR(y[1], -3, 5e-7);
  EXPECT_NEAR(y[2], 0.5, 1e-7);
  // Compares bits because 0.0f == -0.0f holds: a float comparison could not tell which zero came
  // back.
  EXPECT_EQ(std::bit_cast<uint32_t>(y[3]), 0u);
  EXPECT_EQ(std::bit_cast<uint32_t>(y[4]), 0u);  // -0 gives +0
  EXPECT_EQ(y[5], INFINITY);
  EXPECT_EQ(y[6], -INFINITY);
  EXPECT_TRUE(std::isnan(y[7]));
  EXPECT_NEAR(y[8], 4.6416e-14, 1e-17);
  EXPECT_NEAR(y[9], 0x1p-42, 0x1p-62);
}

TEST(Cubrt, IntegersAreScaledRoundedAndSaturated) {
  const struct {
    Mox32s x;
    int s;
    Mox16s y;
  } cases[] = {{1000, 0, 10},
               {-1000, 0, -10},
               {0, 0, 0},
               {2147483647, 0, 1290},
               {-2147483647 - 1, 0, -1290},
               {27, 0, 3},
               {2147483647, -5, 32767},
               {-2147483647 - 1, -5, -32768},
               {1000, -5, 320},
               {2147483647, -21, 32767},
               {64, 2, 1},
               {12345, 200, 0},
               {5, -200, 32767},
               {-5, -200, -32768},
               {0, -200, 0}};
  for (const auto& c : cases) {
    Mox16s y = 99;
    ASSERT_EQ(moxsCubrt_32s16s_Sfs(&c.x, &y, 1, c.s), moxStatusOk);
    EXPECT_EQ(y, c.y) << c.x << " at " << c.s;
  }
  const auto values = randomSignal<Mox32s>(300, 2);
  for (const int s : {-5, 0, 3}) {
    expectMapNear<Mox16s>(
        {1, 0}, withLast(moxsCubrt_32s16s_Sfs, s),
        [s](Mox32s x) {
          // Scaling follows the root and precedes rounding: 1000 at factor 3 is 10 / 8 = 1.25,
          // hence 1. Saturation comes last, on an integral value.
          return saturated<Mox16s>(
              std::nearbyint(std::ldexp(std::cbrt(static_cast<long double>(x)), -s)));
        },
        values);
  }
}

template <class T>
void expectArctans(auto arctan, auto arctanInPlace, double bound) {
  std::vector<T> x = uniformSignal<T>(3000, -3, 3, 1);
  for (const T v : uniformSignal<T>(1000, -1e8, 1e8, 2)) x.push_back(v);
  const Guarded<T> src(x), dst(x.size());
  ASSERT_EQ(arctan(src, dst, static_cast<int>(x.size())), moxStatusOk);
  double worst = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    worst = std::max(worst, ulpsOff<T>(dst[i], std::atan(static_cast<long double>(x[i]))));
  }
  EXPECT_LE(worst, bound);
  std::vector<T> inPlace = x;
  ASSERT_EQ(arctanInPlace(inPlace.data(), static_cast<int>(x.size())), moxStatusOk);
  EXPECT_EQ(inPlace, dst.values());

  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  // For a float these are bits 31 and 22, for a double bits 63 and 51: the sign, and the top
  // fraction bit that marks a NaN as quiet.
  constexpr Bits kSign = Bits{1} << (8 * sizeof(T) - 1),
                 kQuiet = kSign >> (sizeof(T) == 4 ? 9 : 12);
  const T infinity = INFINITY, signalling = std::bit_cast<T>(static_cast<Bits>(~kSign & ~kQuiet));
  const T special[] = {-0.0f, infinity, -infinity, NAN, -signalling, 1e30f};
  T y[6];
  ASSERT_EQ(arctan(special, y, 6), moxStatusOk);
  const T halfPi = static_cast<T>(1.5707963267948966);
  EXPECT_EQ(std::bit_cast<Bits>(y[0]), Bits{0});
  EXPECT_EQ(y[1], halfPi);
  EXPECT_EQ(y[2], -halfPi);
  EXPECT_EQ(std::bit_cast<Bits>(y[3]), std::bit_cast<Bits>(T(NAN)));
  // The payload is dropped and the sign kept: for a float, 0xFFBFFFFF in gives 0xFFC00000 out.
  EXPECT_EQ(std::bit_cast<Bits>(y[4]), std::bit_cast<Bits>(T(NAN)) | kSign);
  EXPECT_EQ(y[5], halfPi);
}

TEST(Arctan, IsWithinItsAccuracyAndAnswersSpecialValues) {
  expectArctans<Mox32f>(moxsArctan_32f, moxsArctan_32f_I, 3.0);
  expectArctans<Mox64f>(moxsArctan_64f, moxsArctan_64f_I, 40.0);  // about 3.6e-15 relative
}

}  // namespace
}  // namespace mox::test
