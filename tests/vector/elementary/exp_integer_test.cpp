/*
 * Checks scaled exponentials of integers, in separate arrays and in place. The 16-bit and 32-bit
 * functions share a reference that rounds half up and saturates, while the 64-bit ones are held to
 * a table and to truncation of a double product.
 */
#include <cmath>
#include <limits>

#include "mox/elementary.h"
#include "support/elementwise.h"
#include "support/reference.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

// e^x 2^-s, rounded half up and saturated, in long double.
template <class T>
T roundedHalfUp(long double x, int s) {
  // Subtracting s ln 2 in the exponent keeps the values small: 710 at factor 1020 becomes e^2.99,
  // which rounds to 20.
  const long double v = std::exp(x - s * std::log(2.0L));
  // The limit is tested before the cast, since converting a value outside T is undefined. No lower
  // test is needed, as v is never negative.
  return v >= highestOf<T> ? highestOf<T> : static_cast<T>(std::floor(v + 0.5L));
}

template <class T>
void expectRoundedExps(auto exp, auto expInPlace, int range) {
  std::vector<T> values;
  for (int x = -range; x <= range; ++x) values.push_back(static_cast<T>(x));
  for (const T x : {lowestOf<T>, highestOf<T>}) values.push_back(x);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto reference = [s](T x) { return roundedHalfUp<T>(x, s); };
    expectMap<T>(withLast(exp, s), reference, values);
    expectMapInPlace<T>(withLast(expInPlace, s), reference, values);
  }
}

TEST(ExpIntegers, SixteenAndThirtyTwoBitsRoundHalfUp) {
  expectRoundedExps<Mox16s>(moxsExp_16s_Sfs, moxsExp_16s_ISfs, 60);
  expectRoundedExps<Mox32s>(moxsExp_32s_Sfs, moxsExp_32s_ISfs, 80);
  const struct {
    Mox16s x;
    int s;
    Mox16s y;
  } cases[] = {{10, 0, 22026},  {11, 0, 32767}, {-1, 0, 0},         {0, 0, 1},      {0, 1, 1},
               {21, 17, 10062}, {0, 17, 0},     {-32768, -1100, 0}, {710, 1020, 20}};
  for (const auto& c : cases) {
    Mox16s y = -1;
    EXPECT_EQ(moxsExp_16s_Sfs(&c.x, &y, 1, c.s), moxStatusOk);
    EXPECT_EQ(y, c.y) << c.x << " at " << c.s;
  }
}

TEST(ExpIntegers, SixtyFourBitsHaveTheirOwnRules) {
  // Rounding depends on the factor in these rows: at 1 and -1 fractions go up (e / 2 = 1.36 gives
  // 2, 2e = 5.44 gives 6), while at 2 they are cut (e / 4 = 0.68 gives 0).
  const struct {
    Mox64s x;
    int s;
    Mox64s y;
  } cases[] = {{43, 0, 4727839468229346561},
               {44, 0, INT64_MAX},
               {-1, 0, 0},
               {-100000, 0, 0},
               {1, 1, 2},
               {44, 1, 6425800057179654138},
               {1, -1, 6},
               {-1, -1, 1},
               {43, -1, INT64_MAX},
               {1, 2, 0},
               {3, 2, 5},
               {0, -63, INT64_MAX},
               {INT64_MAX, 5000, INT64_MAX},
               {-1000, 10, 0}};
  for (const auto& c : cases) {
    Mox64s y = -1;
    EXPECT_EQ(moxsExp_64s_Sfs(&c.x, &y, 1, c.s), moxStatusOk);
    EXPECT_EQ(y, c.y) << c.x << " at " << c.s;
  }
  std::vector<Mox64s> values;
  for (int x = -50; x <= 30; ++x) values.push_back(x);
  for (const int s : {-3, 2, 7, 30}) {
    // In double precision, as specified.
    const auto truncated = [s](Mox64s x) {
      // With x at most 30 and s at least -3 the product stays below 8.6e13, so the cast cannot
      // overflow; it cuts the fraction.
      return static_cast<Mox64s>(std::exp(static_cast<double>(x)) * std::ldexp(1.0, -s));
    };
    expectMap<Mox64s>(withLast(moxsExp_64s_Sfs, s), truncated, values);
    expectMapInPlace<Mox64s>(withLast(moxsExp_64s_ISfs, s), truncated, values);
  }
}

}  // namespace
}  // namespace mox::test
