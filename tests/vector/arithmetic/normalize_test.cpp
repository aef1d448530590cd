/*
 * Checks the normalizing functions, which subtract one constant and multiply by the reciprocal of
 * another, over real, complex and 16-bit integer vectors. Random signals go through a function and
 * through a formula written out in the test, and the two results are compared. Fixed cases then
 * pin what random data may miss: rounding ties, saturation, extreme scale factors, the caller's
 * rounding mode and the order of argument checks. The floating-point tests also depend on where an
 * element lies, since the elements left over after the last full block are computed in wider
 * precision.
 */
#include <xmmintrin.h>

#include <cfloat>
#include <cmath>

#include "mox/add.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

// The single-precision block and the double-precision rest of the 32f form, and the one
// precision of the others.
TEST(Normalize, FloatsMultiplyByTheReciprocal) {
  const auto src = randomSignal<Mox32f>(kCount, 1);
  // Length 7 is tail alone, 8 is one full block, and 300 is 37 blocks (296 elements) followed by a
  // tail of 4.
  for (const size_t len : {size_t{7}, size_t{8}, size_t{kCount}}) {
    const std::vector<Mox32f> part(src.begin(), src.begin() + len);
    std::vector<Mox32f> dst(len), expected;
    ASSERT_EQ(moxsNormalize_32f(part.data(), dst.data(), int(len), 0.25f, 3.0f), moxStatusOk);
    for (size_t i = 0; i < len; ++i) {
      // Elements below the last multiple of 8 round after the subtraction, the reciprocal and the
      // product in single precision. The rest do those steps in double and round to float once at
      // the end.
      expected.push_back(i < len - len % 8 ? (part[i] - 0.25f) * (1.0f / 3.0f)
                                           : float((double(part[i]) - 0.25) * (1.0 / 3.0)));
    }
    EXPECT_TRUE(sameValues(dst, expected)) << len;
  }
  const auto z = randomSignal<Mox32fc>(kCount, 2);
  expectMap<Mox32fc>(
      [](const Mox32fc* s, Mox32fc* d, int n) {
        // Subtracting (1, -2) is why the reference below adds 2 to the imaginary part.
        return moxsNormalize_32fc(s, d, n, {1, -2}, 3);
      },
      [](Mox32fc x) -> Mox32fc {
        return {(x.re - 1) * (1.0f / 3), (x.im + 2) * (1.0f / 3)};
      },
      z);
  const auto wide = randomSignal<Mox64f>(kCount, 3);
  expectMap<Mox64f>(
      [](const Mox64f* s, Mox64f* d, int n) { return moxsNormalize_64f(s, d, n, 0.5, 7); },
      [](Mox64f x) { return (x - 0.5) * (1.0 / 7); }, wide);
  const auto wideComplex = randomSignal<Mox64fc>(kCount, 4);
  expectMap<Mox64fc>(
      [](const Mox64fc* s, Mox64fc* d, int n) {
        return moxsNormalize_64fc(s, d, n, {0.5, -1}, -7);
      },
      [](Mox64fc x) -> Mox64fc {
        return {(x.re - 0.5) * (1.0 / -7), (x.im + 1) * (1.0 / -7)};
      },
      wideComplex);
}

// The same input gives different results by position. In the block 1.0f / 3 rounds up to about
// 0.33333334, and ten times that rounds to 3.3333335f. In the tail 10 / 3 is formed in double and
// rounds to the neighbouring float 3.3333333f.
TEST(Normalize, TailsDifferFromBlocksAsStated) {
  const std::vector<Mox32f> tens(9, 10.0f);
  std::vector<Mox32f> dst(9);
  ASSERT_EQ(moxsNormalize_32f(tens.data(), dst.data(), 9, 0, 3), moxStatusOk);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dst[i], 3.3333335f);
  EXPECT_EQ(dst[8], 3.3333333f);
  // A difference beyond the largest double stays finite in the tail.
  const std::vector<Mox64f> largest(17, DBL_MAX);
  // DBL_MAX minus -DBL_MAX is twice the largest double. Element 0 overflows to infinity before the
  // product with 1/4, while element 16, the one past the blocks, keeps the difference and ends at
  // DBL_MAX / 2.
  std::vector<Mox64f> out(17);
  ASSERT_EQ(moxsNormalize_64f(largest.data(), out.data(), 17, -DBL_MAX, 4), moxStatusOk);
  EXPECT_EQ(out[0], INFINITY);
  EXPECT_EQ(out[16], DBL_MAX / 2);
  // Nine complex elements leave index 8 in the tail. Its parts differ from the subtrahend by plus
  // and minus twice DBL_MAX, so a quarter of each is plus and minus DBL_MAX / 2.
  const std::vector<Mox64fc> complexLargest(9, {DBL_MAX, -DBL_MAX});
  std::vector<Mox64fc> complexOut(9);
  ASSERT_EQ(moxsNormalize_64fc(complexLargest.data(), complexOut.data(), 9, {-DBL_MAX, DBL_MAX}, 4),
            moxStatusOk);
  EXPECT_EQ(complexOut[8].re, DBL_MAX / 2);
  EXPECT_EQ(complexOut[8].im, -DBL_MAX / 2);
}

// The reference of the 16-bit forms, under the default rounding mode.
Mox16s normalized(int difference, int vDiv, int scaleFactor) {
  // Clamping first keeps the negation in range even for INT_MIN, and -127 gives 2^127, still a
  // finite float. At 127 and above the factor is zero rather than the subnormal 2^-127.
  const int m = std::clamp(scaleFactor, -127, 127);
  const float factor = m == 127 ? 0.0f : std::ldexp(1.0f, -m);
  // The order of the products matters, because each one rounds: first by the reciprocal, then by
  // the power of two. The difference of two 16-bit values fits a float exactly.
  const float quotient = float(difference) * (1.0f / float(vDiv)) * factor;
  return saturated<Mox16s>(std::nearbyint(static_cast<long double>(quotient)));
}

TEST(Normalize, ShortIntegersRoundTheSinglePrecisionQuotient) {
  const auto src = randomSignal<Mox16s>(kCount);
  for (const int scaleFactor : kScaleFactors) {
    // The divisor is an int, so 40000 is allowed although it exceeds the range of the elements.
    for (const int vDiv : {1, -3, 14, 40000}) {
      SCOPED_TRACE(testing::Message() << "scale factor " << scaleFactor << ", divisor " << vDiv);
      expectMap<Mox16s>(
          withLast(moxsNormalize_16s_Sfs, Mox16s{-7}, vDiv, scaleFactor),
          [=](int x) { return normalized(x + 7, vDiv, scaleFactor); }, src);
    }
  }
  const auto z = randomSignal<Mox16sc>(kCount);
  expectMap<Mox16sc>(
      withLast(moxsNormalize_16sc_Sfs, Mox16sc{5, -5}, 3, -2),
      [](Mox16sc x) -> Mox16sc {
        return {normalized(x.re - 5, 3, -2), normalized(x.im + 5, 3, -2)};
      },
      z);
}

TEST(Normalize, ShortIntegerCases) {
  struct Case {
    Mox16s x, vSub;
    int vDiv, scaleFactor;
    Mox16s expected;
  };
  // 91 / 14 is exactly 6.5 and would round to the even 6, but the reciprocal of 14 is rounded up,
  // the product lands just above 6.5 and the result is 7. True ties go to even: 2.5 to 2, 3.5 to
  // 4, 1.5 to 2. A scale factor of -2 multiplies by 4, so 100 / 3 becomes 133. The later rows
  // saturate at both ends, turn to zero from scale factor 127 up, and keep a zero difference zero
  // under the largest factor.
  const Case cases[] = {{91, 0, 14, 0, 7},
                        {5, 0, 2, 0, 2},
                        {7, 0, 2, 0, 4},
                        {-5, 0, 2, 0, -2},
                        {3, 0, 1, 1, 2},
                        {100, 0, 3, -2, 133},
                        {32767, -32768, 1, 0, 32767},
                        {-32768, 32767, 1, 0, -32768},
                        {-32768, 0, -1, 0, 32767},
                        {3, 0, 1, 127, 0},
                        {3, 0, 1, 128, 0},
                        {-3, 0, 1, 1000, 0},
                        {1, 0, 40000, -128, 32767},
                        {-1, 0, 3, -127, -32768},
                        {5, 5, 3, INT_MIN, 0}};
  for (const Case& c : cases) {
    Mox16s dst = 0;
    ASSERT_EQ(moxsNormalize_16s_Sfs(&c.x, &dst, 1, c.vSub, c.vDiv, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(dst, c.expected) << c.x << " - " << c.vSub << " over " << c.vDiv << ", scale factor "
                               << c.scaleFactor;
  }
}

TEST(Normalize, ShortIntegersRoundInTheCallersMode) {
  const Mox16s src[] = {7, -7};
  Mox16s dst[2];
  const unsigned saved = _mm_getcsr();
  // Bits 0x6000 of MXCSR are the rounding control; with both set, rounding is toward zero. 7 / 2 =
  // 3.5 then gives 3 and -3.5 gives -3, where the default mode would give 4 and -4.
  _mm_setcsr((saved & ~0x6000u) | 0x6000u);
  const MoxStatus status = moxsNormalize_16s_Sfs(src, dst, 2, 0, 2, 0);
  // Restored before the first assertion, since a failing ASSERT returns at once and would leave
  // the mode changed for later tests.
  _mm_setcsr(saved);
  ASSERT_EQ(status, moxStatusOk);
  EXPECT_EQ(dst[0], 3);
  EXPECT_EQ(dst[1], -3);
}

// Divisors smaller in magnitude than the least normal number count as zero: 1e-39f is refused and
// -FLT_MIN is accepted. Null pointers are reported before a bad length, and a bad length before
// the divisor. A NaN divisor passes the check and makes the result NaN.
TEST(Normalize, RefusesSmallDivisorsAfterThePointers) {
  Mox32f x = 1, dst = 5;
  EXPECT_EQ(moxsNormalize_32f(&x, &dst, 1, 0, 1e-39f), moxStatusDivByZero);
  EXPECT_EQ(moxsNormalize_32f(&x, &dst, 1, 0, -0.0f), moxStatusDivByZero);
  EXPECT_EQ(dst, 5);
  EXPECT_EQ(moxsNormalize_32f(&x, &dst, 1, 0, -FLT_MIN), moxStatusOk);
  EXPECT_EQ(moxsNormalize_32f(&x, nullptr, 1, 0, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsNormalize_32f(&x, &dst, 0, 0, 0), moxStatusBadLength);
  EXPECT_EQ(moxsNormalize_32f(&x, &dst, 1, 0, NAN), moxStatusOk);
  EXPECT_TRUE(std::isnan(dst));
  Mox64f y = 1;
  EXPECT_EQ(moxsNormalize_64f(&y, &y, 1, 0, 1e-308), moxStatusDivByZero);
  Mox64fc z = {};
  EXPECT_EQ(moxsNormalize_64fc(&z, &z, 1, z, DBL_MIN / 2), moxStatusDivByZero);
  Mox16sc s = {};
  // The integer forms take an int divisor, so zero itself is the value refused here.
  EXPECT_EQ(moxsNormalize_16sc_Sfs(&s, &s, 1, s, 0, 0), moxStatusDivByZero);
  EXPECT_EQ(moxsNormalize_16s_Sfs(&s.re, nullptr, 0, 0, 0, 0), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test
