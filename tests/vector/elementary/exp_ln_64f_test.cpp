#include <xmmintrin.h>

#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "mox/elementary.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

uint64_t bitsOf(double x) { return std::bit_cast<uint64_t>(x); }
double f64(uint64_t bits) { return std::bit_cast<double>(bits); }

double expOf(double x) {
  double y = 0;
  EXPECT_EQ(moxsExp_64f(&x, &y, 1), moxStatusOk);
  return y;
}

TEST(Exp64f, IsWithinAnUlpOverTheRange) {
  std::vector<Mox64f> x = uniformSignal<Mox64f>(20000, -708, 709.7, 1);
  for (const double v : uniformSignal<Mox64f>(4000, -1, 1, 2)) x.push_back(v);
  const Guarded<Mox64f> src(x), dst(x.size());
  ASSERT_EQ(moxsExp_64f(src, dst, static_cast<int>(x.size())), moxStatusOk);
  double worst = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    worst = std::max(worst, ulpsOff<Mox64f>(dst[i], std::exp(static_cast<long double>(x[i]))));
  }
  EXPECT_LE(worst, 1.0);
  std::vector<Mox64f> inPlace = x;
  ASSERT_EQ(moxsExp_64f_I(inPlace.data(), static_cast<int>(x.size())), moxStatusOk);
  EXPECT_EQ(inPlace, dst.values());
}

TEST(Exp64f, EndsOfTheRange) {
  EXPECT_EQ(expOf(0), 1.0);
  EXPECT_EQ(expOf(-0.0), 1.0);
  EXPECT_NEAR(expOf(709.5), 1.3549863193146328e+308, 1e293);
  EXPECT_NEAR(expOf(709.78), 1.7928227943945155e+308, 1e294);
  EXPECT_EQ(expOf(709.7822265625), kInfinity);  // the cut, inside the range of doubles
  EXPECT_EQ(expOf(-709.7822265625), 0.0);
  // Below the normal range, where an ulp grows relative to the result.
  for (const double x : {-708.5, -709.0, -709.5, -709.78}) {
    EXPECT_LE(ulpsOff<Mox64f>(expOf(x), std::exp(static_cast<long double>(x))), 1.0) << x;
  }
  EXPECT_EQ(expOf(kInfinity), kInfinity);
  EXPECT_EQ(bitsOf(expOf(-kInfinity)), 0u);
  // Every NaN, signalling or quiet, gives the quiet NaN of its sign.
  EXPECT_EQ(bitsOf(expOf(f64(0x7FF8000000000123))), 0x7FF8000000000000u);
  EXPECT_EQ(bitsOf(expOf(f64(0xFFF0000000000001))), 0xFFF8000000000000u);
  EXPECT_EQ(bitsOf(expOf(f64(0x7FF4000000000000))), 0x7FF8000000000000u);
}

// The exponentials compute as on a unit of their own: whatever the caller set in MXCSR (unmasked
// exceptions, a directed rounding, flush-to-zero), no element traps, every result is the one of the
// default setting, and the control bits come back as they were.
TEST(Exp64f, ComputeAsInTheDefaultEnvironment) {
  const std::vector<Mox64f> x = {1.0,    -1.0,  0.1,       709.5,      709.7823,
                                 -709.5, -745., kInfinity, -kInfinity, f64(0x7FF8000000000123),
                                 700,    3};
  const int n = static_cast<int>(x.size());
  std::vector<Mox64f> expected(n);
  std::vector<Mox32f> x32(x.begin(), x.end());
  std::vector<Mox64f> expected32(n);
  ASSERT_EQ(moxsExp_64f(x.data(), expected.data(), n), moxStatusOk);
  ASSERT_EQ(moxsExp_32f64f(x32.data(), expected32.data(), n), moxStatusOk);
  const uint32_t entry = _mm_getcsr();
  const uint32_t unusual = (entry & ~0x1F80u & ~0x6000u) | 0x6000 | 0x8040;  // all unmasked
  _mm_setcsr(unusual);
  std::vector<Mox64f> got(n), got32(n);
  const MoxStatus status = moxsExp_64f(x.data(), got.data(), n);
  const MoxStatus status32 = moxsExp_32f64f(x32.data(), got32.data(), n);
  const uint32_t after = _mm_getcsr();
  _mm_setcsr(entry);
  EXPECT_EQ(status, moxStatusOk);
  EXPECT_EQ(status32, moxStatusOk);
  EXPECT_EQ(after & ~0x3Fu, unusual & ~0x3Fu);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(bitsOf(got[i]), bitsOf(expected[i])) << x[i];
    EXPECT_EQ(bitsOf(got32[i]), bitsOf(expected32[i])) << x[i];
  }
  EXPECT_GT(expected[5], 0.0);  // a subnormal, kept under flush-to-zero too
}

// The functions that tell NaNs, infinities and signs apart by their bits trap on no element when
// the caller has unmasked every exception, and give the results of the default setting.
TEST(ElementaryFunctions, NoElementTraps) {
  const std::vector<Mox64f> x = {
      2.0, f64(0x7FF8000000000123), -1.0, 0.0, -0.0, kInfinity, -kInfinity, 1e-310, 0.5, 3.0, 1e300,
      -2.5};
  const std::vector<Mox32f> x32(x.begin(), x.end());
  using Run = std::vector<uint64_t> (*)(const std::vector<Mox64f>&, const std::vector<Mox32f>&);
  const std::pair<const char*, Run> runs[] = {
      {"Ln_64f",
       [](const std::vector<Mox64f>& a, const std::vector<Mox32f>&) {
         std::vector<Mox64f> y(a.size());
         moxsLn_64f(a.data(), y.data(), static_cast<int>(a.size()));
         return std::vector<uint64_t>(reinterpret_cast<const uint64_t*>(y.data()),
                                      reinterpret_cast<const uint64_t*>(y.data()) + y.size());
       }},
      {"Ln_64f32f",
       [](const std::vector<Mox64f>& a, const std::vector<Mox32f>&) {
         std::vector<Mox32f> y(a.size());
         moxsLn_64f32f(a.data(), y.data(), static_cast<int>(a.size()));
         std::vector<uint64_t> bits;
         for (const Mox32f v : y) bits.push_back(std::bit_cast<uint32_t>(v));
         return bits;
       }},
      {"Arctan_64f",
       [](const std::vector<Mox64f>& a, const std::vector<Mox32f>&) {
         std::vector<Mox64f> y(a.size());
         moxsArctan_64f(a.data(), y.data(), static_cast<int>(a.size()));
         std::vector<uint64_t> bits;
         for (const Mox64f v : y) bits.push_back(bitsOf(v));
         return bits;
       }},
      {"Arctan_32f",
       [](const std::vector<Mox64f>&, const std::vector<Mox32f>& a) {
         std::vector<Mox32f> y(a.size());
         moxsArctan_32f(a.data(), y.data(), static_cast<int>(a.size()));
         std::vector<uint64_t> bits;
         for (const Mox32f v : y) bits.push_back(std::bit_cast<uint32_t>(v));
         return bits;
       }},
      {"Cubrt_32f",
       [](const std::vector<Mox64f>&, const std::vector<Mox32f>& a) {
         std::vector<Mox32f> y(a.size());
         moxsCubrt_32f(a.data(), y.data(), static_cast<int>(a.size()));
         std::vector<uint64_t> bits;
         for (const Mox32f v : y) bits.push_back(std::bit_cast<uint32_t>(v));
         return bits;
       }},
      {"SumLn",
       [](const std::vector<Mox64f>& a, const std::vector<Mox32f>& b) {
         std::vector<uint64_t> bits;
         // Each prefix, so that every kind of element is the one that decides once.
         for (size_t count = 1; count <= a.size(); ++count) {
           Mox64f sum64 = 0;
           Mox32f sum32 = 0;
           bits.push_back(
               static_cast<uint64_t>(moxsSumLn_64f(a.data(), static_cast<int>(count), &sum64)));
           bits.push_back(bitsOf(sum64));
           bits.push_back(
               static_cast<uint64_t>(moxsSumLn_32f(b.data(), static_cast<int>(count), &sum32)));
           bits.push_back(std::bit_cast<uint32_t>(sum32));
         }
         return bits;
       }},
  };
  const uint32_t entry = _mm_getcsr();
  for (const auto& [name, run] : runs) {
    SCOPED_TRACE(name);
    const std::vector<uint64_t> expected = run(x, x32);
    _mm_setcsr(entry & ~0x1F80u);
    const std::vector<uint64_t> got = run(x, x32);
    const uint32_t after = _mm_getcsr();
    _mm_setcsr(entry);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(after & ~0x3Fu, entry & ~0x1F80u & ~0x3Fu);
  }
}

TEST(Exp32f64f, WidensBeforeItTakesThePower) {
  const Mox32f x[] = {
      88.0f, 709.782715f, -709.782715f, 709.78f, -1.0f, 0.0f, std::bit_cast<float>(0x7FA00000)};
  const Guarded<Mox64f> y(7);
  ASSERT_EQ(moxsExp_32f64f(x, y, 7), moxStatusOk);
  EXPECT_NEAR(y[0], 1.6516362549940018e+38, 1e23);
  EXPECT_EQ(y[1], kInfinity);
  EXPECT_EQ(y[2], 0.0);
  EXPECT_LE(ulpsOff<Mox64f>(y[3], std::exp(static_cast<long double>(709.78f))), 1.0);
  EXPECT_LE(ulpsOff<Mox64f>(y[4], std::exp(-1.0L)), 1.0);
  EXPECT_EQ(y[5], 1.0);
  EXPECT_EQ(bitsOf(y[6]), 0x7FF8000000000000u);
}

TEST(Ln64f, IsWithinAnUlpOverTheRange) {
  std::vector<Mox64f> x = uniformSignal<Mox64f>(20000, 1e-3, 1e3, 1);
  for (const double v : uniformSignal<Mox64f>(10000, 0.9, 1.1, 2)) x.push_back(v);
  for (int i = 0; i < 4000; ++i) x.push_back(std::ldexp(1.0 + i / 4000.0, i / 2 - 1070));
  const Guarded<Mox64f> src(x), dst(x.size());
  const Guarded<Mox32f> narrow(x.size());
  ASSERT_EQ(moxsLn_64f(src, dst, static_cast<int>(x.size())), moxStatusOk);
  ASSERT_EQ(moxsLn_64f32f(src, narrow, static_cast<int>(x.size())), moxStatusOk);
  // The two parts of ln 2 add up to a little less than ln 2: each whole power of two that the
  // reduction takes out (the exponent, and one more from the last table entry) carries that gap.
  const long double gap =
      (static_cast<long double>(0.69314718055989) + 5.49792301870837e-14) - std::log(2.0L);
  double worst = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    int e = 0;
    const double m = 2 * std::frexp(x[i], &e);
    const int powers = (e - 1) + (m >= 1 + 63.5 / 64 ? 1 : 0);
    const long double expected = std::log(static_cast<long double>(x[i])) + powers * gap;
    worst = std::max(worst, ulpsOff<Mox64f>(dst[i], expected));
    ASSERT_EQ(narrow[i], static_cast<float>(dst[i]));
  }
  EXPECT_LE(worst, 1.0);
}

TEST(Ln64f, SpecialElementsAndTheFirstOneDecides) {
  const struct {
    double x, y;
  } values[] = {{1, 0},
                {2, 0.6931471805599453},  // the sum of the two parts of ln 2
                {0.5, -0.6931471805599453},
                {2.718281828459045, 0.9999999999999991},
                {10, 2.302585092994045}};
  for (const auto& v : values) {
    double y;
    ASSERT_EQ(moxsLn_64f(&v.x, &y, 1), moxStatusOk);
    EXPECT_NEAR(y, v.y, 2e-15) << v.x;
  }
  // ln 2 is its head plus its tail, three units in the last place below the rounded ln 2, both
  // where the exponent carries it and where the last table entry does (1.999 lies by 2).
  const double ln2 = 0.69314718055989 + 5.49792301870837e-14;
  EXPECT_EQ(bitsOf(ln2), 0x3FE62E42FEFA39ECu);
  const double two[] = {2, 0.5, 0x1.fffffffffffffp0};
  double lnTwo[3];
  ASSERT_EQ(moxsLn_64f(two, lnTwo, 3), moxStatusOk);
  EXPECT_EQ(lnTwo[0], ln2);
  EXPECT_EQ(lnTwo[1], -ln2);
  EXPECT_NEAR(lnTwo[2], ln2, 3e-16);
  const double x[] = {0.0,       -0.0,
                      -1.0,      -kInfinity,
                      kInfinity, f64(0x7FF0000000000001),
                      f64(1),    f64(0x000FFFFFFFFFFFFF)};
  double y[8];
  ASSERT_EQ(moxsLn_64f(x, y, 8), moxStatusWarnLogOfZero);
  EXPECT_EQ(y[0], -kInfinity);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(bitsOf(y[i]), 0xFFF8000000000000u);
  EXPECT_EQ(y[4], kInfinity);
  EXPECT_EQ(bitsOf(y[5]), 0x7FF8000000000001u);
  EXPECT_NEAR(y[6], -1074 * 0.6931471805599453, 1e-12);  // subnormals have their logarithm
  EXPECT_NEAR(y[7], std::log(0x1p-1022) - 2.2e-16, 1e-12);
  ASSERT_EQ(moxsLn_64f_I(y + 1, 7), moxStatusWarnLogOfNegative);
  const double zeroLast[] = {-1.0, 0.0};
  float narrow[2];
  EXPECT_EQ(moxsLn_64f32f(zeroLast, narrow, 2), moxStatusWarnLogOfNegative);
  EXPECT_EQ(std::bit_cast<uint32_t>(narrow[0]), 0xFFC00000u);
  const double large = 1e300;
  EXPECT_EQ(moxsLn_64f32f(&large, narrow, 1), moxStatusOk);
  EXPECT_EQ(narrow[0], 690.7755126953125f);
}

TEST(ExpLn64f, CheckPointersThenLength) {
  double x = 1;
  float f = 1;
  EXPECT_EQ(moxsExp_64f(nullptr, &x, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsExp_64f_I(&x, 0), moxStatusBadLength);
  EXPECT_EQ(moxsExp_32f64f(&f, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsLn_64f(&x, &x, -1), moxStatusBadLength);
  EXPECT_EQ(moxsLn_64f_I(nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsLn_64f32f(&x, nullptr, 0), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test
