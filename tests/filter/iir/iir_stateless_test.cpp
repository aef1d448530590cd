#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mox/iir.h"
#include "pieces.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The transposed direct form II of 16-bit taps in exact arithmetic: every section's taps are its
// values times 2^-s, and the state is kept in the units of the output.
struct ExactCascade {
  std::vector<std::vector<long double>> b, a, z;  // a[0] unused

  ExactCascade(const std::vector<Mox16s>& taps, int order, int sections) {
    const int perSection = 2 * order + 2;
    for (int i = 0; i < sections; ++i) {
      const Mox16s* t = taps.data() + perSection * i;
      const long double f = std::ldexp(1.0L, -t[order + 1]);
      b.emplace_back(), a.emplace_back(1, 1.0L), z.emplace_back(order, 0.0L);
      for (int k = 0; k <= order; ++k) b.back().push_back(t[k] * f);
      for (int k = 1; k <= order; ++k) a.back().push_back(t[order + 1 + k] * f);
    }
  }

  long double step(long double x) {
    for (size_t i = 0; i < b.size(); ++i) {
      const int n = static_cast<int>(z[i].size());
      const long double y = b[i][0] * x + z[i][0];
      for (int k = 0; k < n; ++k)
        z[i][k] = b[i][k + 1] * x - a[i][k + 1] * y + (k + 1 < n ? z[i][k + 1] : 0);
      x = y;
    }
    return x;
  }
};

// A low-pass of order 2, and a cascade of it with a band-pass, at scale 2^-14.
const std::vector<Mox16s> kOrder2 = {3277, 6554, 3277, 14, -8192, 4096};
const std::vector<Mox16s> kTwoSections = {3277, 6554, 3277,  14, -8192, 4096,
                                          8192, 0,    -8192, 14, 0,     -4096};

TEST(IIRWithoutRecord, OneSampleRoundsTiesToEvenAndWraps) {
  struct Case {
    std::vector<Mox16s> taps;
    Mox32s delay;
    Mox16s x, y;
    Mox32s delayAfter;
  } cases[] = {
      {{16384, 0, 14, -8192}, 0, 1000, 1000, 8192 * 1000},  // b0 = 1, a1 = -1/2
      {{16384, 0, 14, -8192}, 8192 * 1000, 0, 500, 4096 * 1000},
      {{2, 0, 0, 0}, 0, 1234, 2468, 0},  // scale word 0: plain integers
      {{1, 0, 1, 0}, 0, 3, 2, 0},        // 3/2 and 5/2 go to the even neighbour
      {{1, 0, 1, 0}, 0, 5, 2, 0},
      {{1, 0, 1, 0}, 0, -3, -2, 0},
      {{2, 0, 0, 0}, 0, 20000, 32767, 0},  // only the output saturates
      {{2, 0, 0, 0}, 0, -20000, -32768, 0},
      // b0 x + z0 wraps to -2^31 + 32766; the feedback product wraps as well.
      {{32767, 0, 0, 3}, INT_MAX, 1, -32768, Mox32s(uint32_t(-3) * uint32_t(INT_MIN + 32766))},
      {{1, 0, 40, 0}, INT_MIN, 0, 0, 0},  // |acc| 2^-40 < 1/2
  };
  for (const Case& c : cases) {
    Mox32s delay = c.delay;
    Mox16s y = -1;
    EXPECT_EQ(moxsIIROne_Direct_16s(c.x, &y, c.taps.data(), 1, &delay), moxStatusOk);
    EXPECT_EQ(y, c.y) << c.x;
    EXPECT_EQ(delay, c.delayAfter) << c.x;
  }
}

TEST(IIRWithoutRecord, CascadeHandsOnUnsaturatedOutputs) {
  // 4x gives 80000, which the second section divides by 4.
  const Mox16s taps[] = {4, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0};
  Mox32s delay[4] = {};
  Mox16s y = 20000;
  EXPECT_EQ(moxsIIROne_BiQuadDirect_16s_I(&y, taps, 2, delay), moxStatusOk);
  EXPECT_EQ(y, 20000);
}

// Single samples, blocks in place and out of place continue one signal, close to the exact filter;
// the delay line that they leave is that of the exact filter too.
TEST(IIRWithoutRecord, BlocksAndSamplesFollowTheExactFilter) {
  const std::vector<Mox16s> signal = uniformSignal<Mox16s>(5000, -12000, 12000, 3);
  const std::vector<int> pieces = {1, 1, 2048, 1, 7, 1000, 1, 1941};
  struct Form {
    const std::vector<Mox16s>& taps;
    int order, sections;
  } forms[] = {{kOrder2, 2, 1}, {kTwoSections, 2, 2}};
  for (const Form& form : forms) {
    const bool biquad = form.sections > 1;
    std::vector<Mox32s> delay(2 * form.sections, 0);
    const auto one = [&](Mox16s x, Mox16s* y) {
      return biquad ? moxsIIROne_BiQuadDirect_16s(x, y, form.taps.data(), 2, delay.data())
                    : moxsIIROne_Direct_16s(x, y, form.taps.data(), 2, delay.data());
    };
    const auto inPlace = [&](Mox16s* srcDst, int len) {
      return biquad ? moxsIIR_BiQuadDirect_16s_I(srcDst, len, form.taps.data(), 2, delay.data())
                    : moxsIIR_Direct_16s_I(srcDst, len, form.taps.data(), 2, delay.data());
    };
    const auto outOfPlace = [&](const Mox16s* src, Mox16s* dst, int len) {
      return biquad ? moxsIIR_BiQuadDirect_16s(src, dst, len, form.taps.data(), 2, delay.data())
                    : moxsIIR_Direct_16s(src, dst, len, form.taps.data(), 2, delay.data());
    };
    const std::vector<Mox16s> got = filterInPieces(signal, pieces, one, inPlace, outOfPlace);
    ExactCascade exact(form.taps, 2, form.sections);
    for (size_t i = 0; i < signal.size(); ++i)
      ASSERT_NEAR(got[i], std::nearbyint(exact.step(signal[i])), 2) << i;
    for (int i = 0; i < form.sections; ++i)
      for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(delay[2 * i + k], exact.z[i][k] * 16384, 2 * 16384.0) << i << k;
  }
}

TEST(IIRWithoutRecord, BlocksWriteTheDelayLineBack) {
  // y = (b0 + z0) 2^-s and the new state y 2^s, times a1 = -1 and back: (b0 + z0) 2^-s exactly.
  struct Case {
    Mox32s delay;
    int scale;
    Mox32s direct, biquad;  // nearest with ties away from zero, and truncated
  } cases[] = {
      {10, 2, 3, 2},     // 2.75
      {-11, 2, -3, -2},  // -2.5
      {4, 1, 3, 2},      // 2.5
      {-1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Mox16s scale = static_cast<Mox16s>(c.scale);
    const Mox16s direct[] = {1, 0, scale, -1}, biquad[] = {1, 0, 0, scale, -1, 0};
    Mox16s x = 1;
    Mox32s arbitraryLine = c.delay, biquadLine[2] = {c.delay, 0};
    EXPECT_EQ(moxsIIR_Direct_16s_I(&x, 1, direct, 1, &arbitraryLine), moxStatusOk);
    x = 1;
    EXPECT_EQ(moxsIIR_BiQuadDirect_16s_I(&x, 1, biquad, 1, biquadLine), moxStatusOk);
    EXPECT_EQ(arbitraryLine, c.direct) << c.delay;
    EXPECT_EQ(biquadLine[0], c.biquad) << c.delay;
  }
  // States beyond 32 bits saturate: 4 (2^30 + 1) and its negative.
  for (const Mox16s a1 : {-4, 4}) {
    const Mox16s taps[] = {1, 0, 0, a1};
    Mox32s delay = 1 << 30;
    Mox16s x = 1;
    EXPECT_EQ(moxsIIR_Direct_16s_I(&x, 1, taps, 1, &delay), moxStatusOk);
    EXPECT_EQ(x, 32767);
    EXPECT_EQ(delay, a1 < 0 ? INT_MAX : INT_MIN);
  }
}

TEST(IIRWithoutRecord, BlocksTakeAnyScaleWordAndZeroB0) {
  // Order 2 with no taps shifts the delay line: z0 = z1, z1 = 0, at a scale beyond the exponents
  // of single precision.
  const Mox16s shift[] = {0, 0, 0, 140, 0, 0};
  Mox32s delay[2] = {5, 12345};
  Guarded<Mox16s> src(std::vector<Mox16s>{7}), dst(1);
  EXPECT_EQ(moxsIIR_Direct_16s(src, dst, 1, shift, 2, delay), moxStatusOk);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(delay[0], 12345);
  EXPECT_EQ(delay[1], 0);

  // A biquad of b0 = 0 delays by one sample.
  const Mox16s late[] = {0, 16384, 0, 14, 0, 0};
  const std::vector<Mox16s> signal = uniformSignal<Mox16s>(3000, -30000, 30000, 5);
  Guarded<Mox16s> in(signal), out(signal.size());
  Mox32s line[2] = {16384 * 99, 0};
  EXPECT_EQ(moxsIIR_BiQuadDirect_16s(in, out, 3000, late, 1, line), moxStatusOk);
  EXPECT_EQ(out[0], 99);
  for (size_t i = 1; i < signal.size(); ++i) ASSERT_EQ(out[i], signal[i - 1]) << i;
  EXPECT_EQ(line[0], 16384 * signal.back());
}

TEST(IIRWithoutRecord, BadArgumentsWriteNothing) {
  Mox16s y = 77;
  Mox32s delay[4] = {1, 2, 3, 4};
  const Mox16s taps[] = {1, 0, 0, 2, 0, 0, 1, 0, 0, -1, 0, 0};  // negative scale in section 1
  EXPECT_EQ(moxsIIROne_Direct_16s(0, nullptr, nullptr, 0, nullptr), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIROne_BiQuadDirect_16s_I(nullptr, nullptr, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsIIROne_Direct_16s_I(&y, nullptr, 0, nullptr), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIR_Direct_16s(nullptr, nullptr, 0, nullptr, 0, nullptr), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIR_BiQuadDirect_16s_I(nullptr, 0, nullptr, 0, nullptr), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIROne_Direct_16s(0, &y, taps, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsIIR_Direct_16s(&y, nullptr, 1, taps, 1, delay), moxStatusNullPointer);
  // A whole cascade is checked before any section advances.
  EXPECT_EQ(moxsIIROne_BiQuadDirect_16s(5, &y, taps, 2, delay), moxStatusNegativeTapsScale);
  // The arbitrary order tests its scale word before the length, the biquad after.
  const Mox16s negative[] = {1, 0, -1, 0};
  EXPECT_EQ(moxsIIROne_Direct_16s_I(&y, negative, 1, delay), moxStatusNegativeTapsScale);
  EXPECT_EQ(moxsIIR_Direct_16s(&y, &y, 0, negative, 1, delay), moxStatusNegativeTapsScale);
  EXPECT_EQ(moxsIIR_BiQuadDirect_16s(&y, &y, 0, taps, 2, delay), moxStatusBadLength);
  Guarded<Mox16s> src(std::vector<Mox16s>(8, 100)), dst(8);
  EXPECT_EQ(moxsIIR_BiQuadDirect_16s(src, dst, 8, taps, 2, delay), moxStatusNegativeTapsScale);
  EXPECT_TRUE(dst.untouched());
  // A cascade whose record would pass 2^31 - 1 bytes.
  EXPECT_EQ(moxsIIR_BiQuadDirect_16s(src, dst, 8, taps, INT_MAX / 100, delay),
            moxStatusBadFilterOrder);
  EXPECT_EQ(y, 77);
  EXPECT_EQ(delay[0], 1);
  EXPECT_EQ(delay[1], 2);
  EXPECT_EQ(delay[2], 3);

  // Nothing written and nothing leaked when the record is not had.
  expectAllocationFailuresHandled([&] {
    Mox32s line[4] = {1, 2, 0, 0};
    Mox16s x = 3;
    const MoxStatus status = moxsIIR_Direct_16s_I(&x, 1, kOrder2.data(), 2, line);
    if (status != moxStatusOk) {
      EXPECT_TRUE(x == 3 && line[0] == 1 && line[1] == 2);
      return status;
    }
    return moxsIIR_BiQuadDirect_16s(&x, &x, 1, kTwoSections.data(), 2, line);
  });
}

}  // namespace
}  // namespace mox::test
