/*
 * Checks the Cauchy estimator 0.5 log(1 + (v/c)^2), its derivative v / (c^2 + v^2) and the second
 * derivative (c^2 - v^2) / (c^2 + v^2)^2 against the same formulas worked in double. The functions
 * overwrite their source, so a test that needs the input again works on a copy. Fixed inputs then
 * cover zero, overflow, NaN and arguments that must be refused without a write.
 */
#include <cmath>
#include <limits>

#include "mox/stats.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

TEST(Cauchy, EstimatorIsHalfTheLogarithm) {
  const auto x = uniformSignal<Mox32f>(300, -20, 20, 2);
  for (const Mox32f c : {0.25f, 1.0f, 3.0f}) {
    SCOPED_TRACE(testing::Message() << "c " << c);
    expectMapInPlaceNear<Mox32f>(
        {1e-6, 1e-6}, [c](Mox32f* v, int len) { return moxsCauchy_32f_I(v, len, c); },
        [c](Mox32f v) { return Mox32f(0.5 * std::log1p((double(v) / c) * (double(v) / c))); }, x);
  }
  // With c = 1, both 1 and -1 give 0.5 log 2 = 0.34657, and the two results must be equal exactly
  // because the formula is even.
  std::vector<Mox32f> y = {0, 1, -1};
  ASSERT_EQ(moxsCauchy_32f_I(y.data(), 3, 1), moxStatusOk);
  EXPECT_EQ(y[0], 0);
  EXPECT_NEAR(y[1], 0.34657359f, 1e-7);
  EXPECT_EQ(y[2], y[1]);
  Mox32f z = 2;
  EXPECT_EQ(moxsCauchy_32f_I(&z, 1, 0), moxStatusNonPositiveParam);
  EXPECT_EQ(moxsCauchy_32f_I(&z, 0, 1), moxStatusBadLength);
  EXPECT_EQ(moxsCauchy_32f_I(nullptr, 1, 1), moxStatusNullPointer);
  EXPECT_EQ(z, 2);
}

TEST(Cauchy, DerivativesDivideInSinglePrecision) {
  const auto x = uniformSignal<Mox32f>(300, -20, 20, 1);
  const std::vector<Mox32f> none(300, 0.0f);
  for (const Mox32f c : {0.25f, 1.0f, 3.0f}) {
    SCOPED_TRACE(testing::Message() << "c " << c);
    // The absolute part is negligible, which leaves a relative bound of 4e-7, a few units in the
    // last place of a float.
    const Tolerance close = {1e-30, 4e-7};
    expectMapInPlaceNear<Mox32f>(
        close, [c](Mox32f* v, int len) { return moxsCauchyD_32f_I(v, len, c); },
        [c](Mox32f v) { return Mox32f(double(v) / (double(c) * c + double(v) * v)); }, x);
    std::vector<Mox32f> y = x, d2(300);
    ASSERT_EQ(moxsCauchyDD2_32f_I(y.data(), d2.data(), 300, c), moxStatusOk);
    for (size_t n = 0; n < x.size(); ++n) {
      const double v = x[n], d = double(c) * c + v * v;
      EXPECT_NEAR(y[n], v / d, 4e-7 * std::fabs(v / d));
      // The bound is relative to 1/d and not to the result, because c^2 - v^2 cancels where |v| is
      // near c and the relative error there has no useful limit.
      EXPECT_NEAR(d2[n], (double(c) * c - v * v) / (d * d), 1e-6 * std::fabs(1 / d));
    }
  }
}

TEST(Cauchy, DerivativesAtTheEdges) {
  // The squares of +-1e30 overflow.
  std::vector<Mox32f> y = {1, -1, 0, 1e30f, -1e30f}, d2(5);
  std::vector<Mox32f> z = y;
  ASSERT_EQ(moxsCauchyD_32f_I(z.data(), 5, 1), moxStatusOk);
  // 1 / (1 + 1) is 0.5; for 1e30 the denominator is infinite, so the quotient is zero.
  EXPECT_EQ(z, std::vector<Mox32f>({0.5f, -0.5f, 0, 0, -0.0f}));
  ASSERT_EQ(moxsCauchyDD2_32f_I(y.data(), d2.data(), 5, 1), moxStatusOk);
  EXPECT_EQ(y, std::vector<Mox32f>({0.5f, -0.5f, 0, 0, -0.0f}));
  // At 1 and -1 the numerator 1 - 1 vanishes, at 0 the value is 1/1, and the overflowing inputs
  // must give 0 rather than NaN.
  EXPECT_EQ(d2, std::vector<Mox32f>({0, 0, 1, 0, 0}));
}

TEST(Cauchy, BadArgumentsWriteNothing) {
  Mox32f x = 2, d2 = 7;
  EXPECT_EQ(moxsCauchyD_32f_I(nullptr, 1, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsCauchyD_32f_I(&x, 0, 1), moxStatusBadLength);
  EXPECT_EQ(moxsCauchyD_32f_I(&x, 1, 0), moxStatusNonPositiveParam);
  EXPECT_EQ(moxsCauchyDD2_32f_I(&x, nullptr, 1, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsCauchyDD2_32f_I(&x, &d2, 1, -1), moxStatusNonPositiveParam);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(d2, 7);
  // A NaN c is not refused as non-positive: the call succeeds and the NaN reaches the data.
  const Mox32f nan = std::numeric_limits<Mox32f>::quiet_NaN();
  EXPECT_EQ(moxsCauchyD_32f_I(&x, 1, nan), moxStatusOk);
  EXPECT_TRUE(std::isnan(x));
}

}  // namespace
}  // namespace mox::test
