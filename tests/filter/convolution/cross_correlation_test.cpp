#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "mox/convolution.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

std::vector<Mox64s> exactCorrelation(const std::vector<Mox16s>& a, const std::vector<Mox16s>& b,
                                     int dstLen, int64_t lowLag) {
  std::vector<Mox64s> r(dstLen, 0);
  for (int n = 0; n < dstLen; ++n)
    for (int64_t m = 0; m < static_cast<int64_t>(a.size()); ++m) {
      const int64_t j = m + lowLag + n;
      if (j >= 0 && j < static_cast<int64_t>(b.size())) r[n] += Mox64s{a[m]} * b[j];
    }
  return r;
}

TEST(CrossCorr16s64s, SumsEveryLagExactly) {
  const struct {
    int len1, len2, dstLen, lowLag;
  } kCases[] = {
      {1, 1, 1, 0},       {300, 300, 599, -299}, {5, 9, 20, -8},   {9, 5, 20, -12},
      {40, 700, 100, 50}, {700, 40, 30, -650},   {10, 10, 5, 10},  {10, 10, 5, -14},
      {3, 4, 6, -5},      {64, 64, 3, 62},       {1, 500, 500, 0}, {500, 1, 500, -499},
  };
  for (const auto& c : kCases)
    for (const bool extreme : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.len1 << " x " << c.len2 << ", " << c.dstLen << " from "
                                      << c.lowLag << (extreme ? ", extreme" : ""));
      const auto a =
          extreme ? std::vector<Mox16s>(c.len1, -32768) : randomSignal<Mox16s>(c.len1, 1);
      const auto b =
          extreme ? std::vector<Mox16s>(c.len2, -32768) : randomSignal<Mox16s>(c.len2, 2);
      const Guarded<Mox16s> ga(a), gb(b);
      Guarded<Mox64s> y(c.dstLen);
      ASSERT_EQ(moxsCrossCorr_16s64s(ga, c.len1, gb, c.len2, y, c.dstLen, c.lowLag), moxStatusOk);
      EXPECT_EQ(y.values(), exactCorrelation(a, b, c.dstLen, c.lowLag));
    }
}

// Lags near either end of the 32-bit range lie outside the overlap: zeros, status 0.
TEST(CrossCorr16s64s, AnyLowLagIsValid) {
  const Guarded<Mox16s> a(randomSignal<Mox16s>(8, 3)), b(randomSignal<Mox16s>(8, 4));
  for (const int lowLag : {INT_MIN, INT_MIN + 3, INT_MAX, INT_MAX - 2}) {
    Guarded<Mox64s> y(4);
    ASSERT_EQ(moxsCrossCorr_16s64s(a, 8, b, 8, y, 4, lowLag), moxStatusOk);
    EXPECT_EQ(y.values(), std::vector<Mox64s>(4, 0)) << lowLag;
  }
  Guarded<Mox64s> y(4);
  EXPECT_EQ(moxsCrossCorr_16s64s(nullptr, 8, b, 8, y, 4, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_16s64s(a, 8, b, 8, nullptr, 0, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsCrossCorr_16s64s(a, 0, b, 8, y, 4, 0), moxStatusBadLength);
  EXPECT_EQ(moxsCrossCorr_16s64s(a, 8, b, 8, y, 0, 0), moxStatusBadLength);
  EXPECT_TRUE(y.untouched());
}

}  // namespace
}  // namespace mox::test
