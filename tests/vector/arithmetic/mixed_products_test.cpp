/*
 * Checks products whose rounding or overflow rule differs from exact scaling: 32-bit products
 * rounded first to double, low words that wrap, conversions between integers and floats, and
 * 64-bit products in the x87 format. Each test builds its reference from the same intermediate
 * precision or works from a table of results. The helpers run a call under another rounding or
 * precision setting of MXCSR or the x87 control word, check that the call left the field as it
 * found it, and restore the caller's state.
 */
#include <xmmintrin.h>

#include <climits>
#include <cmath>

#include "frame/fp_control.h"
#include "mox/multiply.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 200;
constexpr Mox32s kMin = INT32_MIN, kMax = INT32_MAX;
constexpr Mox64s kMin64 = INT64_MIN, kMax64 = INT64_MAX;

// Runs `work` with the MXCSR rounding field set to `rounding` and checks that it comes back.
void underRounding(uint32_t rounding, auto work) {
  const uint32_t saved = _mm_getcsr();
  _mm_setcsr((saved & ~mxcsr::kRounding) | rounding);
  work();
  // The field is read before the saved word is loaded, as this is the only moment when a function
  // that forgot to put it back can be noticed.
  EXPECT_EQ(_mm_getcsr() & mxcsr::kRounding, rounding);
  _mm_setcsr(saved);
}

// call(src..., dst, len) gives the same under a caller's rounding toward zero as under the default.
template <class Dst, class... Src>
void expectSameTowardZero(auto call, const std::vector<Src>&... src) {
  // The shortest source sets the length, so no source is read past its end.
  const size_t len = std::min({src.size()...});
  Guarded<Dst> nearest(len), towardZero(len);
  ASSERT_EQ(call(src.data()..., nearest.data(), static_cast<int>(len)), moxStatusOk);
  underRounding(mxcsr::kTowardZero, [&] {
    ASSERT_EQ(call(src.data()..., towardZero.data(), static_cast<int>(len)), moxStatusOk);
  });
  // The comparison waits until the default rounding is back. Had an ASSERT in the lambda failed,
  // it would have left only the lambda, not the restoring code.
  EXPECT_TRUE(sameValues(towardZero, nearest));
}

// The same for the x87 control word.
void underX87(uint32_t value, uint32_t mask, auto work) {
  const uint32_t saved = ownSetFpuControl(value, mask);
  work();
  EXPECT_EQ(ownGetFpuControl() & mask, value);
  ownRestoreFpuControl(saved);
}

TEST(Mul, ThirtyTwoBitProductsRoundTo53BitsFirst) {
  const auto a = randomSignal<Mox32s>(kCount, 1), b = randomSignal<Mox32s>(kCount, 2);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    // A double holds the product rounded to 53 bits, which is exact below 2^53.
    const auto reference = [=](Mox32s x, Mox32s y) {
      // Products reach 2^62, more than 53 bits can hold, so the cast to double is part of the
      // expected result and must not be replaced by exact arithmetic.
      return scaledExactly<Mox32s>(static_cast<double>(x) * y, s);
    };
    expectMap<Mox32s>(withLast(moxsMul_32s_Sfs, s), reference, a, b);
    expectMapInPlace<Mox32s>(withLast(moxsMul_32s_ISfs, s), reference, a, b);
    expectSameTowardZero<Mox32s>(withLast(moxsMul_32s_Sfs, s), a, b);
  }
  // The rounding to 53 bits makes a tie, which goes to even.
  const Mox32s x = kMax, y = (1 << 30) + 2;
  Mox32s dst;
  // The exact product is 2^61 + 3 * 2^30 - 2, which scales to just under 2^30 + 1.5 and would
  // round to 2^30 + 1. Doubles near 2^61 are 512 apart, so the -2 is lost, the value becomes the
  // tie itself, and the even 2^30 + 2 is expected.
  ASSERT_EQ(moxsMul_32s_Sfs(&x, &y, &dst, 1, 31), moxStatusOk);
  EXPECT_EQ(dst, (1 << 30) + 2);
}

TEST(Mul, LowWordsAreFlooredAndWrapped) {
  const auto a = randomSignal<Mox32s>(kCount, 3), b = randomSignal<Mox32s>(kCount, 4);
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto reference = [=](Mox32s x, Mox32s y) -> Mox32s {
      const Mox64s p = Mox64s{x} * y;
      // Above 62 even negative products give 0, although flooring them would give -1.
      if (s > 62) return 0;
      // Below -31 the result saturates by sign instead of wrapping.
      if (s < -31) return p > 0 ? kMax : p < 0 ? kMin : 0;
      // The right shift floors, so -3 becomes -2 at scale factor 1. The left shift goes through
      // the unsigned type to drop high bits without signed overflow.
      const Mox64s shifted = s >= 0 ? p >> s : static_cast<Mox64s>(static_cast<Mox64u>(p) << -s);
      // Only the low 32 bits are kept: 65536 * 65536 at scale factor 0 gives 0, not the highest
      // value.
      return static_cast<Mox32s>(shifted);
    };
    expectMap<Mox32s>(withLast(moxsMul_Low_32s_Sfs, s), reference, a, b);
  }
  // Overlapping arrays see the results of the elements before.
  Mox32s data[5] = {1, 2, 3, 4, 5};
  // The destination starts one element after the source, so each square feeds the next: 1 * 1 is
  // written over the 2 before that is read. Loading the elements ahead would give 1, 1, 4, 9, 16.
  ASSERT_EQ(moxsMul_Low_32s_Sfs(data, data, data + 1, 4, 0), moxStatusOk);
  EXPECT_TRUE(sameValues(data, std::vector<Mox32s>{1, 1, 1, 1, 1}));
}

TEST(Mul, WideProductsRoundOnceToSinglePrecision) {
  const auto a = randomSignal<Mox16s>(kCount, 5), b = randomSignal<Mox16s>(kCount, 6);
  const auto reference = [](Mox16s x, Mox16s y) { return static_cast<Mox32f>(Mox32s{x} * y); };
  expectMap<Mox32f>(moxsMul_16s32f, reference, a, b);
  const Mox16s largest = 32767;
  Mox32f dst;
  // 32767^2 is 1073676289, and floats of that size are 64 apart, so the nearest one is one less.
  ASSERT_EQ(moxsMul_16s32f(&largest, &largest, &dst, 1), moxStatusOk);
  EXPECT_EQ(dst, 1073676288.0f);
}

TEST(MulC, FloatsToScaledIntegersRoundToNearest) {
  const auto src = uniformSignal<Mox32f>(kCount, -70000, 70000, 7);
  for (const float val : {1.0f, -0.37f, 3.0f}) {
    for (const int s : {0, 1, 5, -3, 126, 1000, -127, -1000}) {
      SCOPED_TRACE(testing::Message() << "constant " << val << ", scale factor " << s);
      // The limits keep the power of two a finite, normal float, from 2^-126 to 2^127; scale
      // factors beyond them act like the nearest limit.
      const int shift = std::clamp(s, -127, 126);
      const float factor = s ? val * std::ldexp(1.0f, -shift) : val;
      const auto reference = [=](Mox32f x) {
        const float p = x * factor;
        // NaN has to be caught before the conversion to an integer, and it counts as the highest
        // value.
        return std::isnan(p) ? Mox16s{32767} : saturated<Mox16s>(std::nearbyint(p));
      };
      const auto call = [=](const Mox32f* x, Mox16s* d, int n) {
        return moxsMulC_32f16s_Sfs(x, val, d, n, s);
      };
      expectMap<Mox16s>(call, reference, src);
      expectSameTowardZero<Mox16s>(call, src);
    }
  }
  const Mox32f special[] = {2.5f, 3.5f, -2.5f, NAN, INFINITY, -INFINITY, 0.0f};
  Mox16s dst[7];
  ASSERT_EQ(moxsMulC_32f16s_Sfs(special, 1, dst, 7, 0), moxStatusOk);
  EXPECT_TRUE(sameValues(dst, std::vector<Mox16s>{2, 4, -2, 32767, 32767, -32768, 0}));
  // The scaled factor overflows, and 0 still gives 0.
  ASSERT_EQ(moxsMulC_32f16s_Sfs(special, 1e30f, dst, 7, -127), moxStatusOk);
  EXPECT_TRUE(sameValues(dst, std::vector<Mox16s>{32767, 32767, -32768, 32767, 32767, -32768, 0}));
}

TEST(MulC, LowFloatProductsWrapBeyondThirtyTwoBits) {
  const Mox32f src[] = {2.5f, 40000.0f, 3.0e9f, INFINITY, NAN, -3.0e9f, -40000.0f};
  Mox16s dst[7];
  // Products that fit 32 bits saturate normally, so 40000 gives 32767. Beyond that, and for
  // infinity and NaN, the result is -32768 whatever the sign, matching the x86 conversion that
  // turns such values into INT32_MIN.
  ASSERT_EQ(moxsMulC_Low_32f16s(src, 1, dst, 7), moxStatusOk);
  EXPECT_TRUE(
      sameValues(dst, std::vector<Mox16s>{2, 32767, -32768, -32768, -32768, -32768, -32768}));
  // These products stay within 37500 of 0, inside 32 bits but partly outside 16, so ordinary
  // saturation describes them.
  const auto random = uniformSignal<Mox32f>(kCount, -50000, 50000, 8);
  const auto reference = [](Mox32f x) { return saturated<Mox16s>(std::nearbyint(x * 0.75f)); };
  expectMap<Mox16s>(
      [](const Mox32f* x, Mox16s* d, int n) { return moxsMulC_Low_32f16s(x, 0.75f, d, n); },
      reference, random);
}

// One element through a 64-bit form.
Mox64s extended(auto multiply, auto val, Mox64s x, int scaleFactor) {
  // x is a copy that the call updates in place. EXPECT is used because ASSERT cannot return from a
  // function with a result.
  EXPECT_EQ(multiply(val, &x, 1, scaleFactor), moxStatusOk);
  return x;
}

TEST(MulC, SixtyFourBitProductsRoundInTheX87Format) {
  // 3 / 2 and 15 / 2 are ties that go to 2 and 8. 2^62 + 1 halved is 2^61 + 0.5, which the 64-bit
  // significand holds exactly, so it too is a tie and goes to 2^61. At -63 the element 1 reaches
  // 2^63 and saturates, while -1 lands exactly on the lowest value.
  const struct {
    Mox64s val, x;
    int scaleFactor;
    Mox64s expected;
  } cases[] = {
      {3, 1, 1, 2},
      {3, 5, 1, 8},
      {3, -1, 1, -2},
      {1LL << 62, 4, 0, kMax64},
      {1LL << 62, -4, 0, kMin64},
      {1, (1LL << 62) + 1, 1, 1LL << 61},
      {1, 1, -63, kMax64},
      {1, -1, -63, kMin64},
      {1, 0, -63, 0},
      {1, 0, INT_MIN, 0},
      {1, 5, INT_MIN, kMax64},
      {1, 5, INT_MAX, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(extended(moxsMulC_64s_ISfs, c.val, c.x, c.scaleFactor), c.expected)
        << c.val << " * " << c.x << " at " << c.scaleFactor;
  }
  // Whatever the caller's precision control, and under its rounding control.
  underX87(x87::kDoublePrecision, x87::kPrecision, [] {
    EXPECT_EQ(extended(moxsMulC_64s_ISfs, Mox64s{1}, (1LL << 62) + 1, 1), 1LL << 61);
  });
  // Here the caller's rounding does count: 3 / 2 = 1.5 becomes 1 instead of 2.
  underX87(x87::kTowardZero, x87::kRounding,
           [] { EXPECT_EQ(extended(moxsMulC_64s_ISfs, Mox64s{3}, 1, 1), 1); });

  EXPECT_EQ(extended(moxsMulC_64f64s_ISfs, 0.5, 3, 0), 2);
  EXPECT_EQ(extended(moxsMulC_64f64s_ISfs, 0.5, 5, 0), 2);
  // NaN gives the lowest value in this form, and infinity times 0 is NaN as well. A finite
  // constant keeps 0 at 0 even at the lowest scale factor.
  EXPECT_EQ(extended(moxsMulC_64f64s_ISfs, double{NAN}, 5, 0), kMin64);
  EXPECT_EQ(extended(moxsMulC_64f64s_ISfs, double{INFINITY}, 5, 0), kMax64);
  EXPECT_EQ(extended(moxsMulC_64f64s_ISfs, double{INFINITY}, 0, 0), kMin64);
  EXPECT_EQ(extended(moxsMulC_64f64s_ISfs, 1e300, 0, INT_MIN), 0);

  Guarded<Mox64s> data(kCount);
  std::vector<Mox64s> values(kCount);
  // A second copy keeps the operands, which the in-place call overwrites; they run from negative
  // through 0 to positive.
  for (int i = 0; i < kCount; ++i) values[i] = data[i] = (i - 100) * 1000003LL;
  ASSERT_EQ(moxsMulC_64s_ISfs(-7, data, kCount, 2), moxStatusOk);
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(data[i], scaledExactly<Mox64s>(-7.0L * values[i], 2));
  EXPECT_EQ(moxsMulC_64s_ISfs(1, data, 0, 0), moxStatusBadLength);
  EXPECT_EQ(moxsMulC_64f64s_ISfs(1, nullptr, 0, 0), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test
