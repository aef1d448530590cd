/*
 * Checks three variants each of the float exponential and logarithm kernels, and the public
 * functions, by error bound, exact result bits and returned code. A kernel returns 0 or the code
 * of the last element that called for one: 12 and 17 for exponentials that overflow or underflow,
 * 18 and 19 for logarithms of zero or of a negative number. Later tests vary lengths, offsets and
 * array placements, using scalar models of variant 0 for the expected bits, and follow the
 * floating-point control state across calls.
 */
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "frame/fp_control.h"
#include "gtest/gtest.h"
#include "mox/elementary.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "vector/elementary/exp_ln.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

using Kernel = int (*)(const Mox32f*, Mox32f*, int);
// The index is the variant number, which also selects the entry in the error bounds and expected
// step counts below, so the order here must match those arrays.
constexpr Kernel kExp[] = {ownsVecExp_32f_V0, ownsVecExp_32f_V1, ownsVecExp_32f_V2};
constexpr Kernel kLn[] = {ownsVecLn_32f_V0, ownsVecLn_32f_V1, ownsVecLn_32f_V2};

float f32(uint32_t bits) { return std::bit_cast<float>(bits); }
uint32_t bitsOf(float x) { return std::bit_cast<uint32_t>(x); }

// The float `steps` representable values above `value`, for positive values.
uint32_t stepped(float value, int steps) { return bitsOf(value) + steps; }

float nearestExp(float x) { return static_cast<float>(std::exp(static_cast<long double>(x))); }
float nearestLn(float x) { return static_cast<float>(std::log(static_cast<long double>(x))); }

struct Result {
  uint32_t bits;
  int code;
};

// Passing a single element makes the returned code that element's own; in longer input a later
// special element can replace it.
Result one(Kernel kernel, float x) {
  float y = 0;
  const int code = kernel(&x, &y, 1);
  return {bitsOf(y), code};
}

TEST(Exp32f, VariantsStayWithinTheirErrors) {
  // The range keeps results normal and finite: e^-87.3 is about 1.22e-38, just above the smallest
  // normal, 1.18e-38. Below about -87.34 the code would turn to 17.
  const auto x = uniformSignal<Mox32f>(30000, -87.3, 87.3, 1);
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    std::vector<Mox32f> y(x.size());
    ASSERT_EQ(kExp[variant](x.data(), y.data(), static_cast<int>(x.size())), 0);
    double worst = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      const long double exact = std::exp(static_cast<long double>(x[i]));
      worst = std::max(worst, variant == 2 ? static_cast<double>(std::fabs(y[i] / exact - 1))
                                           : ulpsOff<Mox32f>(y[i], exact));
    }
    const double bounds[] = {3.0, 1.0, 2e-4};
    EXPECT_LE(worst, bounds[variant]);
  }
}

TEST(Exp32f, BoundaryValuesAsSpecified) {
  struct Case {
    uint32_t x;
    int steps[3];  // from the nearest float, by variant
    int code;
  };
  // 0xC2AEAC4F is the last input with a normal result; 0xC2AEAC50, one step further from zero,
  // already gives a subnormal and code 17. 0x42B17217 is the last whose result still fits, and
  // 0x42B17218 in the next table overflows.
  const Case cases[] = {
      {0x3F800000, {1, 0, -220}, 0}, {0xC2AEAC4F, {0, 0, 6}, 0},  {0x42AEAC4F, {0, 0, -13}, 0},
      {0x42B17217, {2, 0, 2}, 0},    {0xC2AEAC50, {1, 0, 1}, 17},
  };
  for (const auto& c : cases) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(testing::Message() << std::hex << c.x << " variant " << variant);
      const Result r = one(kExp[variant], f32(c.x));
      // A negative count wraps in unsigned arithmetic and so steps down: for x = 1, variant 2
      // expects 0x402DF854 - 220 = 0x402DF778.
      EXPECT_EQ(r.bits, stepped(nearestExp(f32(c.x)), c.steps[variant]));
      EXPECT_EQ(r.code, c.code);
    }
  }
  // Both sides of the cut to zero are here: e^x at 0xC2CFF1B4 lies just above 2^-150, half the
  // smallest subnormal, and rounds up to it, while the next input rounds to 0. An infinite input
  // has an exact answer, so its code stays 0.
  const struct {
    float x;
    uint32_t bits;
    int code;
  } fixed[] = {{0.0f, 0x3F800000, 0},
               {-0.0f, 0x3F800000, 0},
               {f32(0x42B17218), 0x7F800000, 12},
               {f32(0xC2CFF1B4), 0x00000001, 17},
               {f32(0xC2CFF1B5), 0x00000000, 17},
               {-100.0f, 0x0000001B, 17},
               {INFINITY, 0x7F800000, 0},
               {-INFINITY, 0x00000000, 0},
               {f32(0x7F800001), 0x7FC00001, 0},
               {f32(0xFFC00002), 0xFFC00002, 0}};
  for (const auto& c : fixed) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(testing::Message() << c.x << " variant " << variant);
      const Result r = one(kExp[variant], c.x);
      EXPECT_EQ(r.bits, c.bits);
      EXPECT_EQ(r.code, c.code);
    }
  }
  // The results beyond the range are squares, rounded in the caller's mode.
  const struct {
    uint32_t rounding;
    float x;
    uint32_t bits;
  } rounded[] = {{mxcsr::kUp, -200.0f, 0x00000001},   {mxcsr::kUp, f32(0xC2CFF1B5), 0x00000001},
                 {mxcsr::kDown, -200.0f, 0x00000000}, {mxcsr::kTowardZero, 100.0f, 0x7F7FFFFF},
                 {mxcsr::kDown, 100.0f, 0x7F7FFFFF},  {mxcsr::kUp, 100.0f, 0x7F800000}};
  for (const auto& c : rounded) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(testing::Message()
                   << c.x << " rounding " << std::hex << c.rounding << " variant " << variant);
      const Result r = withRounding(c.rounding, [&] { return one(kExp[variant], c.x); });
      EXPECT_EQ(r.bits, c.bits);
      // The code follows the input, not the rounded result: 100 rounded down yields the largest
      // finite float and still reports 12.
      EXPECT_EQ(r.code, c.x > 0 ? 12 : 17);
    }
    float y = 0;
    withRounding(c.rounding, [&] {
      moxsExp_32f(&c.x, &y, 1);
      return 0;
    });
    EXPECT_EQ(bitsOf(y), c.bits);
  }
}

TEST(Ln32f, VariantsStayWithinTheirErrors) {
  std::vector<Mox32f> x = uniformSignal<Mox32f>(20000, 0.01, 100, 1);
  for (const Mox32f v : uniformSignal<Mox32f>(20000, 0.5, 2, 2)) x.push_back(v);
  for (int i = 0; i < 20000; ++i) x.push_back(f32(0x00800000 + i * 106000u));  // all exponents
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    std::vector<Mox32f> y(x.size());
    // The highest pattern, 0x00800000 + 19999 * 106000 = 2128282608, lies below that of infinity,
    // 2139095040, so no element is special and the code is 0.
    ASSERT_EQ(kLn[variant](x.data(), y.data(), static_cast<int>(x.size())), 0);
    double worst = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      const long double exact = std::log(static_cast<long double>(x[i]));
      // Near 1 the logarithm passes through zero, where a relative measure grows without limit, so
      // variant 2 is held to an absolute error.
      worst = std::max(worst, variant == 2 ? static_cast<double>(std::fabs(y[i] - exact))
                                           : ulpsOff<Mox32f>(y[i], exact));
    }
    const double bounds[] = {4.0, 1.0, 2.1e-4};
    EXPECT_LE(worst, bounds[variant]);
  }
}

TEST(Ln32f, BoundaryValuesAsSpecified) {
  const float e = static_cast<float>(std::exp(1.0L));
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    EXPECT_EQ(one(kLn[variant], 1.0f).bits, 0u);
    for (const uint32_t x :
         {0x40000000u, 0x7F7FFFFFu, 0x00800000u, 0x007FFFFFu, 0x00000001u, 0x00400000u}) {
      SCOPED_TRACE(testing::Message() << std::hex << x);
      const Result r = one(kLn[variant], f32(x));
      EXPECT_EQ(r.bits, bitsOf(nearestLn(f32(x))));
      EXPECT_EQ(r.code, 0);
    }
    const uint32_t lnOfE[] = {0x3F7FFFFF, 0x3F800000, 0x3F80031C};  // 796 above 1 in variant 2
    EXPECT_EQ(one(kLn[variant], e).bits, lnOfE[variant]);
    const Result zero = one(kLn[variant], -0.0f), negative = one(kLn[variant], -INFINITY);
    EXPECT_EQ(zero.bits, 0xFF800000u);
    EXPECT_EQ(zero.code, 18);
    EXPECT_EQ(negative.bits, 0xFFC00000u);
    EXPECT_EQ(negative.code, 19);
    EXPECT_EQ(one(kLn[variant], INFINITY).bits, 0x7F800000u);
    EXPECT_EQ(one(kLn[variant], f32(0xFF800001)).bits, 0xFFC00001u);
  }
  // Either side of the pivot of the reduction, one and two steps off, away from or toward zero.
  const float pivot = f32(0x3F2AAAAB), below = f32(0x3F2AAAAA);
  EXPECT_EQ(one(kLn[1], pivot).bits, bitsOf(nearestLn(pivot)));
  // Just below the pivot the reduction switches from f near -1/3 with power 0 to f near 1/3 with
  // power -1. Both logarithms are negative, so adding to the bits moves away from zero.
  EXPECT_EQ(one(kLn[1], below).bits, bitsOf(nearestLn(below)) + 1);
  EXPECT_EQ(one(kLn[0], pivot).bits, bitsOf(nearestLn(pivot)) - 2);
  EXPECT_EQ(one(kLn[0], below).bits, bitsOf(nearestLn(below)) + 2);
}

TEST(ElementaryKernels, TheLastSpecialElementDecides) {
  const Mox32f exps[][3] = {{100, -200, 1}, {-200, 100, 1}};
  Mox32f y[3];
  // The ordinary third element does not reset the code, so the -200 before it decides; with the
  // first two swapped, the 100 does.
  EXPECT_EQ(ownsVecExp_32f(exps[0], y, 3), 17);
  EXPECT_EQ(bitsOf(y[0]), 0x7F800000u);
  EXPECT_EQ(bitsOf(y[1]), 0u);
  EXPECT_EQ(bitsOf(y[2]), bitsOf(nearestExp(1)) + 1);
  EXPECT_EQ(ownsVecExp_32f(exps[1], y, 3), 12);

  const Mox32f zeroThenNegative[] = {0, -1}, negativeThenZero[] = {-1, 0};
  EXPECT_EQ(moxsLn_32f(zeroThenNegative, y, 2), moxStatusWarnLogOfNegative);
  EXPECT_EQ(moxsLn_32f(negativeThenZero, y, 2), moxStatusWarnLogOfZero);
  const std::vector<Mox32f> nans(40, NAN);
  std::vector<Mox32f> out(40);
  EXPECT_EQ(ownsVecLn_32f(nans.data(), out.data(), 40), 0);
  EXPECT_EQ(ownsVecExp_32f(nans.data(), out.data(), 40), 0);
}

// Every length and offset takes the same road: the results of one long call.
TEST(ElementaryKernels, AgreeOverLengthsAndOffsets) {
  // Offsets up to 7 and lengths up to 40 use 47 of the 48 values. The range also brings negative
  // arguments to the logarithm, so special elements land at varying positions within a call.
  const auto x = uniformSignal<Mox32f>(48, -90, 90, 7);
  for (const Kernel kernel : {kExp[0], kExp[1], kExp[2], kLn[0], kLn[1], kLn[2]}) {
    std::vector<Mox32f> whole(x.size());
    kernel(x.data(), whole.data(), static_cast<int>(x.size()));
    for (int offset = 0; offset < 8; ++offset) {
      for (int len = 1; len <= 40; ++len) {
        const Guarded<Mox32f> src(x.data() + offset, len), dst(len);
        kernel(src, dst, len);
        for (int i = 0; i < len; ++i) ASSERT_EQ(bitsOf(dst[i]), bitsOf(whole[offset + i]));
      }
    }
  }
}

// The steps of variant 0, one element at a time, for elements that are not special.
float expSteps(float x) {
  const float shifter = f32(0x4B400000);
  // Adding 1.5 * 2^23 pushes the fraction out of the mantissa and leaves the nearest integer n in
  // the low bits of s. For x = 1 the product is 1.44, so n = 1.
  const float s = x * f32(0x3FB8AA3B) + shifter, n = s - shifter;
  // The shift discards the shifter's own bits and moves n + 127 into the exponent field: n = 1
  // gives 128 << 23, which is 2.0. For inputs within 87.3 of zero, n + 127 stays in 1 to 253.
  const float power = f32((bitsOf(s) + 127) << 23);
  // ln 2 is split so that the first product is exact: its constant ends in zero bits, which leave
  // room for n. The small second part then restores the precision, so the order of the
  // subtractions matters.
  const float r = (x - n * f32(0x3F317200)) - n * f32(0x35BFBE8E);
  float p = f32(0x3C07D9FE);
  for (const uint32_t c : {0x3D2B8392u, 0x3E2AACACu, 0x3EFFFF34u, 0x3F7FFFFEu, 0x3F800000u})
    p = p * r + f32(c);
  return power * p;
}

float lnSteps(float x) {
  // Subtracting the pivot's bits leaves the power of two in the top bits of d. For x = 2, d is
  // 0x00D55555, so k = 1 and the fraction bits rebuild 1.0, giving f = 0. Below the pivot the
  // subtraction wraps and the signed shift yields a negative k.
  const uint32_t d = bitsOf(x) - 0x3F2AAAABu;
  const auto k = static_cast<float>(static_cast<int32_t>(d) >> 23);
  const float f = f32((d & 0x007FFFFFu) + 0x3F2AAAABu) - 1.0f;
  float q = f32(0xBE1B6A22);
  for (const uint32_t c :
       {0x3E2DB86Bu, 0xBE289358u, 0x3E4AFB81u, 0xBE80061Du, 0x3EAAAEE7u, 0xBF000000u})
    q = q * f + f32(c);
  return (f + f * (f * q)) + k * f32(0x3F317218);
}

// Every short length, in place or not and wherever the arrays lie, gives each element the result
// of its own steps, and the special elements (placed in heads, blocks and tails) theirs.
TEST(ElementaryKernels, ShortArraysFollowTheSteps) {
  struct Special {
    int index;
    float x;
    uint32_t bits;
    int code;
  };
  const struct {
    Kernel kernel;
    float (*steps)(float);
    std::vector<Mox32f> x;
    std::vector<Special> specials;
  } functions[] = {
      {kExp[0],
       expSteps,
       uniformSignal<Mox32f>(72, -87.3, 87.3, 5),
       {{5, 100.0f, 0x7F800000, 12},
        {20, -200.0f, 0, 17},
        {37, NAN, 0x7FC00000, 0},
        {50, -100.0f, 0x0000001B, 17},
        {63, -INFINITY, 0, 0}}},
      {kLn[0],
       lnSteps,
       uniformSignal<Mox32f>(72, 1e-30, 1e30, 5),
       {{3, -1.0f, 0xFFC00000, 19},
        {17, 0.0f, 0xFF800000, 18},
        {30, f32(0x00400000), bitsOf(nearestLn(f32(0x00400000))), 0},
        {47, INFINITY, 0x7F800000, 0},
        {62, -0.0f, 0xFF800000, 18}}},
  };
  for (const auto& function : functions) {
    for (const int start : {0, 3}) {
      std::vector<Mox32f> x(function.x.begin() + start, function.x.begin() + start + 64);
      std::vector<uint32_t> expected(64);
      // The model runs on the ordinary values first, because it does not handle special elements;
      // their positions are overwritten next.
      for (int i = 0; i < 64; ++i) expected[i] = bitsOf(function.steps(x[i]));
      for (const Special& special : function.specials) {
        x[special.index] = special.x;
        expected[special.index] = special.bits;
      }
      for (int len = 1; len <= 64; ++len) {
        int code = 0;
        // Only special elements inside the length count, and the last nonzero code wins: for the
        // exponential, length 6 expects 12 and length 21 expects 17.
        for (const Special& special : function.specials)
          if (special.index < len && special.code) code = special.code;
        for (const Placement placement : kPlacements) {
          SCOPED_TRACE(testing::Message()
                       << "start " << start << " len " << len << " " << placement);
          const Guarded<Mox32f> src(x.data(), len, placement), dst(len, placement);
          const Guarded<Mox32f> both(x.data(), len, placement);
          EXPECT_EQ(function.kernel(src, dst, len), code);
          EXPECT_EQ(function.kernel(both, both, len), code);
          for (int i = 0; i < len; ++i) {
            ASSERT_EQ(bitsOf(dst[i]), expected[i]) << i;
            ASSERT_EQ(bitsOf(both[i]), expected[i]) << i;
          }
        }
      }
    }
  }
}

TEST(Exp32f, ChecksAndWorksInPlace) {
  Mox32f x[20];
  EXPECT_EQ(moxsExp_32f(nullptr, x, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsExp_32f(x, x, 0), moxStatusBadLength);
  EXPECT_EQ(moxsLn_32f_I(nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsLn_32f_I(x, -1), moxStatusBadLength);
  // The kernel checks length before pointers, the reverse of the public functions above, so null
  // pointers with length 0 report the length.
  EXPECT_EQ(ownsVecExp_32f(nullptr, nullptr, 0), moxStatusBadLength);
  EXPECT_EQ(ownsVecLn_32f(x, nullptr, 1), moxStatusNullPointer);

  const auto values = uniformSignal<Mox32f>(20, 0.1, 50, 3);
  std::vector<Mox32f> apart(20), together = values;
  ASSERT_EQ(moxsExp_32f(values.data(), apart.data(), 20), moxStatusOk);
  ASSERT_EQ(moxsExp_32f_I(together.data(), 20), moxStatusOk);
  EXPECT_EQ(apart, together);
  ASSERT_EQ(moxsLn_32f(values.data(), apart.data(), 20), moxStatusOk);
  together = values;
  ASSERT_EQ(moxsLn_32f_I(together.data(), 20), moxStatusOk);
  EXPECT_EQ(apart, together);
}

// All exceptions masked while a kernel runs; afterwards MXCSR is as it was, or its five flags are
// clear if nothing had to be masked.
TEST(ElementaryKernels, LeaveTheFloatingPointEnvironmentAsSpecified) {
  const Mox32f x[] = {INFINITY, -INFINITY, NAN, 1e30f, -1e30f, 0.0f, -1.0f};
  Mox32f y[7];
  // Kept for the end of the test: MXCSR belongs to the thread, so leaving it changed would affect
  // tests that run later.
  const uint32_t saved = ownGetMxcsr();
  // Invalid operations unmasked, overflow flag set: nothing traps, MXCSR comes back as it was.
  ownRestoreMxcsr((saved & ~0x3Fu & ~0x0080u) | 0x0008u);
  const uint32_t unmasked = ownGetMxcsr();
  ownsVecExp_32f(x, y, 7);
  ownsVecLn_32f(x, y, 7);
  EXPECT_EQ(ownGetMxcsr(), unmasked);
  // All masked: the five flags are cleared, whether raised before the call or in it, and the
  // precision flag is raised (these elements are inexact) or stays raised.
  for (const uint32_t flags : {0x00u, 0x08u, 0x20u, 0x28u, 0x3Fu}) {
    SCOPED_TRACE(flags);
    const uint32_t masked = (saved & ~0x3Fu) | mxcsr::kExceptionMasks;
    ownRestoreMxcsr(masked | flags);
    ownsVecExp_32f(x, y, 7);
    EXPECT_EQ(ownGetMxcsr(), masked | 0x20u);
    ownRestoreMxcsr(masked | flags);
    ownsVecLn_32f(x, y, 7);
    EXPECT_EQ(ownGetMxcsr(), masked | 0x20u);
  }
  // Exact results raise no precision flag: it stays clear. (Whole blocks: the lanes that fill up a
  // short one are inexact.)
  const std::vector<Mox32f> zeros(16, 0.0f), ones(16, 1.0f);
  std::vector<Mox32f> out(16);
  // Starts with the invalid flag, 0x01, raised, to show that it is cleared while the precision
  // flag stays down.
  ownRestoreMxcsr(((saved & ~0x3Fu) | mxcsr::kExceptionMasks) | 0x01u);
  ownsVecExp_32f(zeros.data(), out.data(), 16);
  ownsVecLn_32f(ones.data(), out.data(), 16);
  EXPECT_EQ(ownGetMxcsr(), (saved & ~0x3Fu) | mxcsr::kExceptionMasks);
  ownRestoreMxcsr(saved);
  // An x87 flag raised before the call is clear after it.
  volatile long double zero = 0;
  // The volatile operand forces the division to happen at run time on the x87 unit, where it
  // raises the divide-by-zero flag.
  volatile long double infinite = 1 / zero;
  static_cast<void>(infinite);
  ownsVecExp_32f(x, y, 7);
  uint16_t x87Status = 0xFFFF;
  asm volatile("fnstsw %0" : "=m"(x87Status));
  EXPECT_EQ(x87Status & 0x3F, 0);
}

}  // namespace
}  // namespace mox::test
