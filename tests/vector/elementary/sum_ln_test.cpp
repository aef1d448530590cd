#include <bit>
#include <cmath>
#include <vector>

#include "gtest/gtest.h"
#include "mox/elementary.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

template <class T>
long double exactSum(const std::vector<T>& x) {
  long double sum = 0;
  for (const T v : x) sum += std::log(static_cast<long double>(v));
  return sum;
}

TEST(SumLn, AddsTheLogarithmsOfEveryBlock) {
  for (const int len : {1, 7, 511, 512, 513, 2000}) {
    SCOPED_TRACE(len);
    const auto wide = uniformSignal<Mox64f>(len, 1e-3, 1e3, len);
    const std::vector<Mox32f> narrow(wide.begin(), wide.end());
    const Guarded<Mox64f> src64(wide);
    const Guarded<Mox32f> src32(narrow);
    Mox64f sum64 = 0, sum32f64f = 0;
    Mox32f sum32 = 0;
    ASSERT_EQ(moxsSumLn_64f(src64, len, &sum64), moxStatusOk);
    ASSERT_EQ(moxsSumLn_32f64f(src32, len, &sum32f64f), moxStatusOk);
    ASSERT_EQ(moxsSumLn_32f(src32, len, &sum32), moxStatusOk);
    const long double exact64 = exactSum(wide), exact32 = exactSum(narrow);
    EXPECT_NEAR(sum64, exact64, 4e-16 * std::sqrt(len) * std::fabs(exact64) + 2e-15);
    EXPECT_NEAR(sum32f64f, exact32, 4e-16 * std::sqrt(len) * std::fabs(exact32) + 2e-15);
    EXPECT_EQ(sum32, static_cast<float>(sum32f64f));
    std::vector<Mox16s> shorts(len);
    for (int i = 0; i < len; ++i) shorts[i] = static_cast<Mox16s>(1 + (i * 7919) % 32767);
    Mox32f sum16 = 0;
    ASSERT_EQ(moxsSumLn_16s32f(shorts.data(), len, &sum16), moxStatusOk);
    EXPECT_EQ(sum16, static_cast<float>(exactSum(shorts)));
  }
}

TEST(SumLn, SpotValuesAndExtremes) {
  const struct {
    std::vector<Mox64f> x;
    double sum;
  } cases[] = {{{1}, 0},
               {{2}, 0.693147180559945},
               {{0.5, 0.5}, -1.38629436111989},
               {{10}, 2.302585092994045},
               {{3, 3, 3}, 3.2958368660043282},
               {{0x1p-1074, 0x1p-1030}, -2104 * 0.6931471805599453}};
  for (const auto& c : cases) {
    Mox64f sum = 0;
    ASSERT_EQ(moxsSumLn_64f(c.x.data(), static_cast<int>(c.x.size()), &sum), moxStatusOk);
    EXPECT_NEAR(sum, c.sum, 2e-15 * std::max(1.0, std::fabs(c.sum)));
  }
  // ln 2 is its head plus its tail, three units in the last place below the rounded ln 2.
  const Mox64f two = 2;
  Mox64f lnTwo = 0;
  ASSERT_EQ(moxsSumLn_64f(&two, 1, &lnTwo), moxStatusOk);
  EXPECT_EQ(lnTwo, 0.69314718055989 + 5.49792301870837e-14);
  const std::vector<Mox64f> tiny(512, 1e-300);
  const std::vector<Mox32f> huge(512, 1.7e38f);
  Mox64f sum64 = 0;
  Mox32f sum32 = 0;
  ASSERT_EQ(moxsSumLn_64f(tiny.data(), 512, &sum64), moxStatusOk);
  // The stated ln 2 lies 3.3e-16 below ln 2, once for each of the 510,000 powers of two.
  EXPECT_NEAR(sum64, 512 * std::log(1e-300), 2e-10);
  ASSERT_EQ(moxsSumLn_32f(huge.data(), 512, &sum32), moxStatusOk);
  EXPECT_NEAR(sum32, 512 * std::log(1.7e38), 1e-2);
  const Mox32f four[] = {1, 2, 4};
  ASSERT_EQ(moxsSumLn_32f(four, 3, &sum32), moxStatusOk);
  EXPECT_EQ(sum32, 2.0794415f);
  const Mox16s two3[] = {2, 3};
  ASSERT_EQ(moxsSumLn_16s32f(two3, 2, &sum32), moxStatusOk);
  EXPECT_EQ(sum32, static_cast<float>(std::log(6.0)));
}

TEST(SumLn, TheFirstSpecialElementDecides) {
  constexpr double kInf = INFINITY, kNaN = NAN;
  const double signalling = std::bit_cast<double>(0x7FF0000000000001u);
  const struct {
    std::vector<Mox64f> x;
    MoxStatus status;
    uint64_t bits;
  } cases[] = {
      {{1, 0, -1}, moxStatusWarnLogOfZero, 0xFFF0000000000000u},
      {{1, -1, 0}, moxStatusWarnLogOfNegative, 0xFFF8000000000000u},
      {{kNaN, 0}, moxStatusOk, 0x7FF8000000000000u},
      {{signalling, -1}, moxStatusOk, 0x7FF8000000000000u},
      {{-0.0}, moxStatusWarnLogOfNegative, 0xFFF8000000000000u},
      {{2, kInf, 3}, moxStatusOk, 0x7FF0000000000000u},
      {{kInf, 0}, moxStatusWarnLogOfZero, 0xFFF0000000000000u},
      {{kInf, kNaN}, moxStatusOk, 0x7FF8000000000000u},
  };
  for (const auto& c : cases) {
    Mox64f sum = 1;
    EXPECT_EQ(moxsSumLn_64f(c.x.data(), static_cast<int>(c.x.size()), &sum), c.status);
    EXPECT_EQ(std::bit_cast<uint64_t>(sum), c.bits);
    const std::vector<Mox32f> narrow(c.x.begin(), c.x.end());
    Mox32f sum32 = 1;
    EXPECT_EQ(moxsSumLn_32f(narrow.data(), static_cast<int>(narrow.size()), &sum32), c.status);
    EXPECT_EQ(std::bit_cast<uint64_t>(static_cast<double>(sum32)), c.bits);
  }
  const Mox16s withZero[] = {5, 0}, negative[] = {-3};
  Mox32f sum = 1;
  EXPECT_EQ(moxsSumLn_16s32f(withZero, 2, &sum), moxStatusWarnLogOfZero);
  EXPECT_EQ(sum, -INFINITY);
  EXPECT_EQ(moxsSumLn_16s32f(negative, 1, &sum), moxStatusWarnLogOfNegative);
  EXPECT_EQ(moxsSumLn_16s32f(nullptr, 1, &sum), moxStatusNullPointer);
  EXPECT_EQ(moxsSumLn_16s32f(negative, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsSumLn_16s32f(negative, 0, &sum), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
