// Pre-emphasis, windowed sums, linear and power updates and FM demodulation.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "frame/fp_control.h"
#include "mox/small_filters.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Expected values are computed from copies of the inputs, because the functions overwrite their
// vector and each step needs the original previous sample, not the new one. The sample before the
// first counts as zero.
TEST(Preemphasize, FollowsTheFormulaFromTheInputs) {
  for (const int len : {1, 2, 7, 8, 9, 16, 17, 100, 1001}) {
    for (const float val : {0.0f, 0.97f, -1.0f, 2.75f, -100000.0f}) {
      SCOPED_TRACE(testing::Message() << "len " << len << " val " << val);
      const auto real = randomSignal<Mox32f>(len, len);
      const auto shorts = randomSignal<Mox16s>(len, len);
      std::vector<Mox32f> realExpected(len);
      std::vector<Mox16s> shortExpected(len);
      for (int n = 0; n < len; ++n) {
        const float product = val * (n ? real[n - 1] : 0.0f);
        realExpected[n] = real[n] - product;
        const float shortProduct = val * static_cast<float>(n ? shorts[n - 1] : 0);
        const float d = static_cast<float>(shorts[n]) - shortProduct;
        // Clamping must come before the conversion, since casting a float outside the range of the
        // integer type is undefined. A previous sample of 30000 with val -100000 gives about 3e9
        // and ends at 32767.
        shortExpected[n] = static_cast<Mox16s>(std::nearbyint(std::clamp(d, -32768.0f, 32767.0f)));
      }
      Guarded<Mox32f> x(real);
      Guarded<Mox16s> y(shorts);
      ASSERT_EQ(moxsPreemphasize_32f(x, len, val), moxStatusOk);
      ASSERT_EQ(moxsPreemphasize_16s(y, len, val), moxStatusOk);
      EXPECT_TRUE(sameValues(x, realExpected));
      EXPECT_EQ(y.values(), shortExpected);
    }
  }
}

TEST(Preemphasize, KnownValuesAndRefusals) {
  float x[3] = {1, 2, 3};
  ASSERT_EQ(moxsPreemphasize_32f(x, 3, 0.5f), moxStatusOk);
  // The last output is 3 - 0.5 * 2 = 2; taking the already changed 1.5 as the previous sample
  // would give 2.25.
  EXPECT_EQ(std::vector<float>(x, x + 3), (std::vector<float>{1, 1.5f, 2}));
  // The cases check y[1] for saturation and for rounding: 30000 + 30000 stops at 32767, 8 - 8.25
  // rounds to 0, and the ties 5 - 2.5 = 2.5 and 1 - 0.5 = 0.5 go to the even neighbours 2 and 0.
  const struct {
    Mox16s in[2];
    float val;
    Mox16s out;
  } cases[] = {
      {{0, 30000}, -1, 30000}, {{30000, 30000}, -1, 32767}, {{30000, 30000}, -100000, 32767},
      {{3, 8}, 2.75f, 0},      {{2, 5}, 1.25f, 2},          {{1, 1}, 0.5f, 0}};
  for (const auto& c : cases) {
    Mox16s y[2] = {c.in[0], c.in[1]};
    ASSERT_EQ(moxsPreemphasize_16s(y, 2, c.val), moxStatusOk);
    EXPECT_EQ(y[1], c.out) << c.val;
  }
  // A null pointer outranks the zero length.
  EXPECT_EQ(moxsPreemphasize_32f(nullptr, 0, 1), moxStatusNullPointer);
  Guarded<Mox16s> untouched(4);
  EXPECT_EQ(moxsPreemphasize_16s(untouched, 0, 1), moxStatusBadLength);
  EXPECT_TRUE(untouched.untouched());
}

template <class T>
void expectWindowSums(auto sum) {
  for (const int mask : {1, 3, 8, 15, 16, 17, 31, 32, 33, 64, 100}) {
    for (const int len : {1, 2, 50}) {
      SCOPED_TRACE(testing::Message() << "mask " << mask << " len " << len);
      // There is no padding: len windows of mask samples need len + mask - 1 source samples, so
      // mask 3 and len 3 read five.
      const auto src = randomSignal<T>(len + mask - 1, mask);
      Guarded<Mox32f> dst(len);
      ASSERT_EQ(sum(Guarded<T>(src), dst, len, mask), moxStatusOk);
      for (int n = 0; n < len; ++n) {
        // The largest magnitude here is 100 * 32768 = 3276800, well inside the exact range of
        // float, so the comparison needs no tolerance.
        long exact = 0;
        for (int i = 0; i < mask; ++i) exact += src[n + i];
        // Whole sums below 2^24 are exact.
        EXPECT_EQ(dst[n], static_cast<float>(exact)) << n;
      }
    }
  }
  const std::vector<T> src(8);
  Guarded<Mox32f> dst(4);
  EXPECT_EQ(sum(nullptr, dst, 4, 1), moxStatusNullPointer);
  // Both the length and the mask are bad here, and the length is reported.
  EXPECT_EQ(sum(src.data(), dst, 0, 0), moxStatusBadLength);
  EXPECT_EQ(sum(src.data(), dst, 4, 0), moxStatusBadMaskLength);
  EXPECT_TRUE(dst.untouched());
}

TEST(SumWindow, SumsEachWindow) {
  expectWindowSums<Mox8u>(moxsSumWindow_8u32f);
  expectWindowSums<Mox16s>(moxsSumWindow_16s32f);
  const Mox16s five[5] = {1, 2, 3, 4, 5};
  float out[3];
  ASSERT_EQ(moxsSumWindow_16s32f(five, out, 3, 3), moxStatusOk);
  EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{6, 9, 12}));
}

// A signed integer of 2048 bits in two's complement, wide enough for every value of the recursions
// below: |alpha|^len 2^32 stays under 2^2047 for len up to 130 at |alpha| = 2^15.
class Wide {
 public:
  // The sign fills all limbs first, then the low two are overwritten with the value itself.
  // Starting from -1, every limb ends as all ones.
  explicit Wide(int64_t value) {
    for (uint32_t& limb : limbs_) limb = value < 0 ? ~0u : 0;
    limbs_[0] = static_cast<uint32_t>(value);
    limbs_[1] = static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32);
  }

  // this = this * factor + term, modulo 2^2048.
  void multiplyAdd(int64_t factor, int64_t term) {
    // The magnitude is taken in unsigned arithmetic, where negating even INT64_MIN is defined. It
    // must stay below 2^32, or limb * magnitude + carry could exceed 64 bits.
    const uint64_t magnitude = factor < 0 ? 0 - static_cast<uint64_t>(factor) : factor;
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = limb * magnitude + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    // Only the magnitude was multiplied in, so the sign is applied to the whole number, and this
    // has to happen before the term is added.
    if (factor < 0) *this = negated();
    add(Wide(term));
  }

  // Saturated to 32 bits.
  Mox32s saturated() const {
    const bool negative = limbs_.back() >> 31;
    const uint32_t extension = negative ? ~0u : 0;
    // The value fits in 32 bits when all higher limbs are pure sign extension and the top bit of
    // the lowest limb agrees with them. For 2^31 the higher limbs are zero but that top bit is
    // set, so the result saturates to INT_MAX.
    const bool fits = std::all_of(limbs_.begin() + 1, limbs_.end(),
                                  [&](uint32_t limb) { return limb == extension; }) &&
                      (limbs_[0] >> 31) == (extension & 1);
    if (fits) return static_cast<Mox32s>(limbs_[0]);
    return negative ? INT_MIN : INT_MAX;
  }

 private:
  // Ripple addition from the lowest limb upwards; the last carry is dropped, which gives the wrap
  // modulo 2^2048 and lets negative numbers add like positive ones.
  void add(const Wide& other) {
    uint64_t carry = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      const uint64_t sum = uint64_t{limbs_[i]} + other.limbs_[i] + carry;
      limbs_[i] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
  }
  // Two's complement negation, ~x + 1, with the 1 already in place as the start value of the
  // result.
  Wide negated() const {
    Wide result(1);
    Wide inverted = *this;
    for (uint32_t& limb : inverted.limbs_) limb = ~limb;
    result.add(inverted);
    return result;
  }

  // Lowest limb first; the top bit of the last limb is the sign.
  std::array<uint32_t, 64> limbs_;
};

// The recursion in exact integers, saturated at the end.
Mox32s exactUpdate(const std::vector<Mox16s>& x, Mox32s cell, int shift, int alpha, bool power) {
  Wide y(cell);
  for (const Mox16s sample : x)
    y.multiplyAdd(alpha,
                  (1 - alpha) * int64_t{power ? (sample * sample) >> shift : sample >> shift});
  return y.saturated();
}

// Pairs a, b, repeated, then b, a as often: with alpha -1 y drifts far out and comes back.
std::vector<Mox16s> outAndBack(Mox16s a, Mox16s b, int pairs) {
  // With alpha -1 a step is y = 2u - y, so the pair a, b adds 2(ub - ua), where ua and ub are the
  // inputs after squaring if power is set. The swapped pairs take the same amount away again, and
  // y ends where it began.
  std::vector<Mox16s> x;
  for (int k = 0; k < pairs; ++k) x.insert(x.end(), {a, b});
  for (int k = 0; k < pairs; ++k) x.insert(x.end(), {b, a});
  return x;
}

TEST(Update, AccuratePathsAreTheExactRecursion) {
  for (const int alpha : {-32768, -181, -2, -1, 0, 1, 2, 7, 181, 200, 32767}) {
    // The longest run stays within the width of Wide: with alpha -32768 the start value is scaled
    // by 2^(15 * 120) = 2^1800.
    for (const int len : {1, 2, 3, 5, 8, 13, 40, 120}) {
      for (const int shift : {-3, 0, 4, 40}) {
        for (const double range : {40.0, 32768.0}) {
          SCOPED_TRACE(testing::Message() << "alpha " << alpha << " len " << len << " shift "
                                          << shift << " range " << range);
          const auto x = uniformSignal<Mox16s>(len, -range, range - 1, len);
          for (const Mox32s start : {0, 32767, -1000000, INT_MAX, INT_MIN}) {
            Mox32s linear = start, power = start;
            ASSERT_EQ(moxsUpdateLinear_16s32s_I(x.data(), len, &linear, shift,
                                                static_cast<Mox16s>(alpha), moxHintNone),
                      moxStatusOk);
            ASSERT_EQ(moxsUpdatePower_16s32s_I(x.data(), len, &power, shift,
                                               static_cast<Mox16s>(alpha), moxHintAccurate),
                      moxStatusOk);
            // Shifts out of range act like the nearest valid one: -3 behaves as 0, and 40 as 15
            // for samples or 31 for their squares.
            EXPECT_EQ(linear, exactUpdate(x, start, std::clamp(shift, 0, 15), alpha, false));
            EXPECT_EQ(power, exactUpdate(x, start, std::clamp(shift, 0, 31), alpha, true));
          }
        }
      }
    }
  }
}

// Values far beyond 32 bits that come back end exact.
TEST(Update, AccuratePathsKeepValuesThatComeBack) {
  struct Case {
    bool power;
    std::vector<Mox16s> x;
    Mox32s start;
  };
  // In the first case each pair adds 2 * (0 - 2^30) = -2^31, so after six pairs y is at -6 * 2^31
  // before it returns. The fourth moves by -131070 a pair and reaches about -1.7e10. An
  // accumulator that wrapped for good or saturated on the way would miss the end value.
  const Case cases[] = {
      {true, outAndBack(-32768, 0, 6), 0},
      {true, outAndBack(-32768, 5, 40), INT_MAX},
      {true, outAndBack(32767, -3, 1000), -77},
      {false, outAndBack(32767, -32768, 131100), 0},
      {false, outAndBack(-32768, 32767, 131100), INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << " len " << c.x.size());
    const int len = static_cast<int>(c.x.size());
    // At alpha -1 the magnitude grows only by addition, so Wide holds even these runs of 524400
    // samples.
    const Mox32s expected = exactUpdate(c.x, c.start, 0, -1, c.power);
    Mox32s cell = c.start;
    ASSERT_EQ(c.power ? moxsUpdatePower_16s32s_I(c.x.data(), len, &cell, 0, -1, moxHintNone)
                      : moxsUpdateLinear_16s32s_I(c.x.data(), len, &cell, 0, -1, moxHintNone),
              moxStatusOk);
    EXPECT_EQ(cell, expected);
  }
  // Both return to where they started.
  EXPECT_EQ(exactUpdate(cases[0].x, 0, 0, -1, true), 0);
  EXPECT_EQ(exactUpdate(cases[3].x, 0, 0, -1, false), 0);
}

// A constant input equal to the cell is a fixed point: 181 * 32767 - 180 * 32767 = 32767. Written
// out as a sum, the start has weight 181^len, already 1073283121 at len 4, so rounded terms would
// not cancel back to the small result.
TEST(Update, LargeWeightsDoNotCancel) {
  for (const int len : {4, 8, 16, 1000}) {
    const std::vector<Mox16s> x(len, 32767);
    Mox32s cell = 32767;
    ASSERT_EQ(moxsUpdateLinear_16s32s_I(x.data(), len, &cell, 0, 181, moxHintNone), moxStatusOk);
    EXPECT_EQ(cell, 32767) << len;
  }
}

// Fast results pass through float, so they stop at 2147483520, the largest float below 2^31, where
// the accurate path reaches 2147483647. Doubling 2^30 shows both ends.
TEST(Update, FastPathsRoundThroughFloat) {
  const std::vector<Mox16s> zero(1, 0), minusOnes(50, -1), ones(2, 1);
  Mox32s cell = 1 << 30;
  ASSERT_EQ(moxsUpdateLinear_16s32s_I(zero.data(), 1, &cell, 0, 2, moxHintFast), moxStatusOk);
  EXPECT_EQ(cell, 2147483520);
  cell = 1 << 30;
  ASSERT_EQ(moxsUpdateLinear_16s32s_I(zero.data(), 1, &cell, 0, 2, moxHintNone), moxStatusOk);
  EXPECT_EQ(cell, 2147483647);
  // Although alpha 1 leaves the cell unchanged in exact arithmetic, INT_MAX becomes 2^31 as a
  // float and is then limited.
  cell = INT_MAX;
  ASSERT_EQ(moxsUpdatePower_16s32s_I(zero.data(), 1, &cell, 0, 1, moxHintFast), moxStatusOk);
  EXPECT_EQ(cell, 2147483520);
  // Each step is y = 8y + 7, which grows far past 32 bits on the positive side although the
  // samples are negative.
  cell = 0;
  ASSERT_EQ(moxsUpdateLinear_16s32s_I(minusOnes.data(), 50, &cell, 0, 8, moxHintFast), moxStatusOk);
  EXPECT_EQ(cell, 2147483520);
  cell = 0;
  ASSERT_EQ(moxsUpdateLinear_16s32s_I(ones.data(), 2, &cell, 0, 2, moxHintFast), moxStatusOk);
  EXPECT_EQ(cell, -3);
  // Alpha 0 leaves just the last input. 32767 squared is 1073676289, and floats of that size are
  // 64 apart, so the fast path gives one less; 32768 squared is a power of two and stays exact.
  const std::vector<Mox16s> loud = {5, 32767}, lowest = {5, -32768};
  cell = 0;
  ASSERT_EQ(moxsUpdatePower_16s32s_I(loud.data(), 2, &cell, 0, 0, moxHintFast), moxStatusOk);
  EXPECT_EQ(cell, 32767 * 32767 - 1);
  ASSERT_EQ(moxsUpdatePower_16s32s_I(loud.data(), 2, &cell, 0, 0, moxHintNone), moxStatusOk);
  EXPECT_EQ(cell, 32767 * 32767);
  ASSERT_EQ(moxsUpdatePower_16s32s_I(lowest.data(), 2, &cell, 0, 0, moxHintFast), moxStatusOk);
  EXPECT_EQ(cell, 1 << 30);
  ASSERT_EQ(moxsUpdatePower_16s32s_I(lowest.data(), 2, &cell, 31, 0, moxHintFast), moxStatusOk);
  EXPECT_EQ(cell, 0);
  // Where every value stays exact in float, the fast paths agree with the recursion.
  for (const int alpha : {-6, -2, 0, 1, 3, 8}) {
    for (const int len : {1, 2, 3, 4, 7, 8, 9, 15}) {
      const auto x = uniformSignal<Mox16s>(len, -3, 3, len);
      const Mox32s start = 5;
      Mox32s linear = start, power = start;
      moxsUpdateLinear_16s32s_I(x.data(), len, &linear, 0, static_cast<Mox16s>(alpha), moxHintFast);
      moxsUpdatePower_16s32s_I(x.data(), len, &power, 0, static_cast<Mox16s>(alpha), moxHintFast);
      const Mox32s exactLinear = exactUpdate(x, start, 0, alpha, false);
      const Mox32s exactPower = exactUpdate(x, start, 0, alpha, true);
      // The comparison is limited to small weights, short vectors and small results, where float
      // holds the values exactly; the remaining combinations are run without comparing.
      if (std::abs(exactLinear) < (1 << 20) && std::abs(alpha) < 4 && len < 9) {
        EXPECT_EQ(linear, exactLinear) << alpha << " " << len;
        EXPECT_EQ(power, exactPower) << alpha << " " << len;
      }
    }
  }
}

// The single-precision evaluation as stated for a source at a 64-byte boundary: blocks of eight
// from the first sample, then four, two and one, every operation in float.
Mox32s fastModel(const Mox16s* x, int len, Mox32s cell, int shift, int alpha, bool power) {
  // The order of operations here is part of the expected result: float addition and multiplication
  // are not associative, so regrouping a sum or forming a power another way can change the last
  // bits.
  const int b = 1 - alpha, ab = alpha * b;
  const float a = static_cast<float>(alpha), a2 = a * a, a4 = a2 * a2, a6 = a4 * a2, a8 = a4 * a4;
  const auto u = [&](int n) { return power ? (x[n] * x[n]) >> shift : x[n] >> shift; };
  // Two recursion steps in one: a(ay + b u0) + b u1 = a^2 y + ab u0 + b u1. The input part is
  // summed in integers and rounded once, so ab * u must fit in an int.
  const auto w = [&](int n) { return static_cast<float>(ab * u(n) + b * u(n + 1)); };
  // c[k] is b * a^k, the weight of an input that k later samples follow, built from the powers
  // above.
  float c[8];
  c[0] = static_cast<float>(b);
  c[1] = a * c[0];
  c[2] = a2 * c[0];
  c[3] = a2 * c[1];
  for (int k = 4; k < 8; ++k) c[k] = a4 * c[k - 4];
  const auto f = [&](int n) { return static_cast<float>(u(n)); };
  // The power form converts the input before multiplying by b, while the linear form multiplies in
  // integers and converts the product.
  const auto single = [&](float y, int n) {
    return power ? y * a + f(n) * c[0] : y * a + static_cast<float>(b * u(n));
  };
  float y = static_cast<float>(cell);
  int n = 0;
  // Eight steps at once: y is scaled by a8 and sample n + i by c[7 - i]. The p values pair samples
  // four apart, and their sum is grouped even with even, odd with odd.
  for (; len - n >= 8; n += 8) {
    if (power) {
      float p[4];
      for (int i = 0; i < 4; ++i) p[i] = f(n + i) * c[7 - i] + f(n + i + 4) * c[3 - i];
      y = ((y * a8) + (p[0] + p[2])) + (p[1] + p[3]);
    } else {
      // Each w already covers two samples, so the weights fall by a2 from pair to pair, down to 1
      // for the last.
      y = ((y * a8) + (w(n) * a6 + w(n + 4) * a2)) + (w(n + 2) * a4 + w(n + 6));
    }
  }
  // Fewer than eight samples remain, so the tails of four, two and one each run at most once: 23
  // is 8 + 8 + 4 + 2 + 1.
  if (len - n >= 4) {
    y = power ? ((y * a4) + (f(n) * c[3] + f(n + 2) * c[1])) + (f(n + 1) * c[2] + f(n + 3) * c[0])
              : ((y * a4) + w(n) * a2) + w(n + 2);
    n += 4;
  }
  if (len - n >= 2) {
    y = power ? ((y * a2) + f(n) * c[1]) + f(n + 1) * c[0] : (y * a2) + w(n);
    n += 2;
  }
  if (n < len) y = single(y, n);
  // Written so that a NaN fails the comparison and also takes the upper limit. Both limits are
  // exact floats inside the 32-bit range, which keeps the final cast defined.
  y = y <= 2147483520.0f ? y : 2147483520.0f;
  return static_cast<Mox32s>(std::nearbyint(std::max(y, -2147483648.0f)));
}

TEST(Update, FastPathsFollowTheBlocks) {
  Random random(46);
  for (int trial = 0; trial < 200; ++trial) {
    const bool power = trial % 2;
    const int alpha = std::array{-2, -1, 2, 3}[random.below(4)];
    // Lengths run from 9 to 23, so at least one block of eight is followed by a tail.
    const int len = 9 + random.below(15);
    const auto x = uniformSignal<Mox16s>(len, -30000, 30000, trial);
    // With shift 15 the squares come down to 27465 at most, since 30000^2 is 900000000.
    const int shift = power ? 15 : 0;
    SCOPED_TRACE(testing::Message() << "power " << power << " alpha " << alpha << " len " << len);
    Mox32s cell = 12345;
    const auto alphaValue = static_cast<Mox16s>(alpha);
    ASSERT_EQ(power
                  ? moxsUpdatePower_16s32s_I(x.data(), len, &cell, shift, alphaValue, moxHintFast)
                  : moxsUpdateLinear_16s32s_I(x.data(), len, &cell, shift, alphaValue, moxHintFast),
              moxStatusOk);
    EXPECT_EQ(cell, fastModel(x.data(), len, 12345, shift, alpha, power));
  }
}

// Every hint gives the same bits wherever the source and the cell lie.
TEST(Update, ResultsDoNotDependOnAddresses) {
  Random random(15);
  for (int trial = 0; trial < 200; ++trial) {
    const bool power = trial % 2;
    // The remainder of trial by 4 walks through all four pairings of linear or power with fast or
    // default.
    const MoxHint hint = trial % 4 < 2 ? moxHintFast : moxHintNone;
    const auto alpha = static_cast<Mox16s>(std::array{-6, -2, -1, 2, 3, 8}[random.below(6)]);
    const int len = 1 + random.below(24);
    const auto x = uniformSignal<Mox16s>(len, -32768, 32767, trial);
    // Runs one update with the source and the cell shifted by the given byte offsets. The start
    // value is set anew in each run, so the results can be compared directly.
    const auto run = [&](size_t sourceOffset, size_t cellOffset) {
      const Guarded<Mox16s> source(x, {Placement::AtStart, sourceOffset});
      Guarded<Mox32s> cell(1, {Placement::AtStart, cellOffset});
      cell[0] = -4321;
      EXPECT_EQ(power ? moxsUpdatePower_16s32s_I(source, len, cell, 3, alpha, hint)
                      : moxsUpdateLinear_16s32s_I(source, len, cell, 0, alpha, hint),
                moxStatusOk);
      return cell[0];
    };
    const Mox32s aligned = run(0, 0);
    // One address moves at a time, in whole elements, while the other stays at offset 0; a
    // mismatch therefore names the operand that caused it.
    for (size_t offset = 0; offset <= 60; offset += sizeof(Mox16s))
      EXPECT_EQ(run(offset, 0), aligned) << "source at " << offset << ", trial " << trial;
    for (size_t offset = 0; offset <= 60; offset += sizeof(Mox32s))
      EXPECT_EQ(run(0, offset), aligned) << "cell at " << offset << ", trial " << trial;
  }
}

TEST(Update, Refusals) {
  const Mox16s x[2] = {1, 2};
  Mox32s cell = 7;
  EXPECT_EQ(moxsUpdateLinear_16s32s_I(nullptr, 2, &cell, 0, 0, moxHintNone), moxStatusNullPointer);
  EXPECT_EQ(moxsUpdatePower_16s32s_I(x, 2, nullptr, 0, 0, moxHintNone), moxStatusNullPointer);
  EXPECT_EQ(moxsUpdatePower_16s32s_I(x, 0, &cell, 0, 0, moxHintFast), moxStatusBadLength);
  EXPECT_EQ(cell, 7);
  // Alpha 0 returns the shifted sample, and -3 >> 1 is -2: the shift rounds down, not towards
  // zero.
  const Mox16s minusThree[1] = {-3};
  ASSERT_EQ(moxsUpdateLinear_16s32s_I(minusThree, 1, &cell, 1, 0, moxHintNone), moxStatusOk);
  EXPECT_EQ(cell, -2);
  const Mox16s one[1] = {1};
  cell = 0;
  // From a zero cell one step leaves (1 - 200) * 1 = -199.
  ASSERT_EQ(moxsUpdateLinear_16s32s_I(one, 1, &cell, 0, 200, moxHintNone), moxStatusOk);
  EXPECT_EQ(cell, -199);
}

// The reference angle, 32768 for pi, rounded and saturated.
Mox16s phaseStep(Mox16sc previous, Mox16sc current) {
  // This is the product of current with the conjugate of previous, whose angle is the phase step.
  // The factor 1.0L moves the products to long double, since the sum of two can reach 2^31, beyond
  // int.
  const long double re = 1.0L * current.re * previous.re + 1.0L * current.im * previous.im;
  const long double im = 1.0L * current.im * previous.re - 1.0L * current.re * previous.im;
  const long double scaled = std::atan2(im, re) * 32768 / std::numbers::pi_v<long double>;
  return static_cast<Mox16s>(std::clamp<long double>(std::nearbyint(scaled), -32768, 32767));
}

TEST(DemodulateFM, FollowsThePhaseSteps) {
  for (const int len : {1, 2, 7, 8, 9, 31, 100}) {
    SCOPED_TRACE(len);
    const auto z = randomSignal<Mox16sc>(len, len);
    std::vector<Mox16s> re(len), im(len);
    for (int n = 0; n < len; ++n) re[n] = z[n].re, im[n] = z[n].im;
    Guarded<Mox16s> dst(len);
    // A nonzero delay makes the first output depend on the sample before the block.
    Mox16sc delay = {1234, -4321};
    const Mox16sc first = delay;
    ASSERT_EQ(moxsDemodulateFM_CToR_16s(Guarded<Mox16s>(re), Guarded<Mox16s>(im), dst, len, &delay),
              moxStatusOk);
    for (int n = 0; n < len; ++n) {
      const Mox16sc previous = n ? z[n - 1] : first;
      // Products of -32768 and a negated -32768 differ from the exact ones; leave those out.
      if (previous.im == -32768 || (previous.re == -32768 && z[n].re == -32768)) continue;
      EXPECT_NEAR(dst[n], phaseStep(previous, z[n]), 1) << n;
    }
    EXPECT_EQ(delay.re, z[len - 1].re);
    EXPECT_EQ(delay.im, z[len - 1].im);
    // Any split gives the same outputs.
    Mox16sc split = first;
    // The delay left by one call feeds the next, so blocks of five, with a shorter last one, must
    // join without a seam. The delay is never reset in between.
    std::vector<Mox16s> pieces(len);
    for (int at = 0; at < len; at += 5) {
      const int count = std::min(5, len - at);
      ASSERT_EQ(moxsDemodulateFM_CToR_16s(re.data() + at, im.data() + at, pieces.data() + at, count,
                                          &split),
                moxStatusOk);
    }
    EXPECT_EQ(pieces, dst.values());
  }
}

// The stated single-precision discriminator: both quotients as products with the processor's
// reciprocal estimate refined once, then 32768 / pi, rounded to nearest and saturated.
float refinedReciprocal(float x) {
  // One Newton step squares the relative error of the estimate: for x = 2 and r = 0.499 it gives
  // (2 - 0.998) * 0.499 = 0.499998. The estimate comes from the same instruction because its low
  // bits may differ between processors.
  const float r = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x)));
  return (2.0f - x * r) * r;
}

Mox16s statedPhaseStep(Mox16sc previous, Mox16sc current) {
  // The sum can pass the 32-bit range only at the top: 2^30 + 2^30 is one too many, while the
  // lowest value, -2 * 32768 * 32767, fits. Hence a single limit.
  const int64_t wide = int64_t{current.re} * previous.re + int64_t{current.im} * previous.im;
  const int32_t re = wide > INT32_MAX ? INT32_MAX : int32_t(wide);
  // Negating -32768 gives 32768, which 16 bits cannot hold, so 32767 stands in. With that limit
  // the two products for im also fit in 32 bits together.
  const int32_t negated = previous.im == -32768 ? 32767 : -previous.im;
  const int32_t im = current.im * previous.re + current.re * negated;
  const float x = float(re), y = float(im), a = std::fabs(x), b = std::fabs(y);
  // Dividing the smaller magnitude by the larger keeps t between 0 and 1. If both are zero, the
  // substitute 2 avoids the reciprocal of zero and t is 0.
  const float num = a >= b ? b : a, den = a >= b ? a : b;
  const float t = num * refinedReciprocal(den == 0 ? 2.0f : den), u = t * t;
  // p / q approximates the arc tangent of t. At t = 1 they are about 2.4093 and 3.0676, whose
  // quotient is 0.7854, a quarter of pi.
  const float p = (((0.00856118929f * u + 0.280504555f) * u + 1.12023401f) * u + 1.0f) * t;
  const float q = ((0.0490175895f * u + 0.565030992f) * u + 1.45356715f) * u + 1.0f;
  float theta = refinedReciprocal(q) * p;
  // The folds are undone in this order: swapped operands, then the left half plane, then the lower
  // one. For x = y = -5 the angle goes from pi / 4 to 3 pi / 4 to -3 pi / 4, which scales to
  // -24576.
  if (a < b) theta = 1.57079637f - theta;
  if (x < 0) theta = 3.14159274f - theta;
  if (y < 0) theta = -theta;
  return static_cast<Mox16s>(std::clamp(std::nearbyint(theta * 10430.3779f), -32768.0f, 32767.0f));
}

TEST(DemodulateFM, FollowsTheStatedArithmetic) {
  const int len = 50000;
  const auto z = randomSignal<Mox16sc>(len, 7);
  std::vector<Mox16s> re(len), im(len), dst(len);
  for (int n = 0; n < len; ++n) re[n] = z[n].re, im[n] = z[n].im;
  Mox16sc delay = {-32768, 32767};
  const Mox16sc first = delay;
  ASSERT_EQ(moxsDemodulateFM_CToR_16s(re.data(), im.data(), dst.data(), len, &delay), moxStatusOk);
  // Equality is exact here, extremes included, unlike the tolerance of 1 against the long double
  // angle.
  for (int n = 0; n < len; ++n) EXPECT_EQ(dst[n], statedPhaseStep(n ? z[n - 1] : first, z[n])) << n;
}

TEST(DemodulateFM, KnownSteps) {
  // A quarter turn is 16384, and a half turn would be 32768 and saturates. In the last case re is
  // limited from 2^31 and the limited negation leaves im = 32768 instead of 0; the angle is still
  // only about 0.16 of a unit and rounds to 0.
  const struct {
    Mox16sc previous, current;
    Mox16s out;
  } cases[] = {{{1, 0}, {0, 1}, 16384},
               {{1, 0}, {0, -1}, -16384},
               {{1, 0}, {-1, 0}, 32767},
               {{100, 0}, {100, 100}, 8192},
               {{0, 0}, {5, 5}, 0},
               {{7, -3}, {7, -3}, 0},
               {{-32768, -32768}, {-32768, -32768}, 0}};
  for (const auto& c : cases) {
    Mox16sc delay = c.previous;
    const Mox16s re = c.current.re, im = c.current.im;
    // The preset 99 shows that an expected 0 was really written.
    Mox16s out = 99;
    ASSERT_EQ(moxsDemodulateFM_CToR_16s(&re, &im, &out, 1, &delay), moxStatusOk);
    EXPECT_EQ(out, c.out) << c.previous.re << "," << c.previous.im;
  }
  const Mox16s x[1] = {1};
  Mox16s out;
  Mox16sc delay{};
  // The null delay is reported before the zero length.
  EXPECT_EQ(moxsDemodulateFM_CToR_16s(x, x, &out, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDemodulateFM_CToR_16s(x, x, &out, 0, &delay), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
