/*
 * Checks the down- and up-sampling functions for six sample types by comparing their output bit
 * for bit with the input. A phase goes in and out through a pointer: down-sampling leaves in it
 * the place of the next block's first kept sample, up-sampling leaves it as it was. The typed
 * tests reach the function for a type through a traits template, so one body serves them all.
 * Refused calls must leave the destination and the output length alone.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "mox/resample.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Only declared here, so a type added to the test list without a specialization fails to compile.
template <class T>
struct Sampling;
template <>
struct Sampling<Mox16s> {
  static constexpr auto down = moxsSampleDown_16s;
  static constexpr auto up = moxsSampleUp_16s;
};
template <>
struct Sampling<Mox16sc> {
  static constexpr auto down = moxsSampleDown_16sc;
  static constexpr auto up = moxsSampleUp_16sc;
};
template <>
struct Sampling<Mox32f> {
  static constexpr auto down = moxsSampleDown_32f;
  static constexpr auto up = moxsSampleUp_32f;
};
template <>
struct Sampling<Mox32fc> {
  static constexpr auto down = moxsSampleDown_32fc;
  static constexpr auto up = moxsSampleUp_32fc;
};
template <>
struct Sampling<Mox64f> {
  static constexpr auto down = moxsSampleDown_64f;
  static constexpr auto up = moxsSampleUp_64f;
};
template <>
struct Sampling<Mox64fc> {
  static constexpr auto down = moxsSampleDown_64fc;
  static constexpr auto up = moxsSampleUp_64fc;
};

// Compares memory, not values: -0.0 differs from 0.0, and a NaN equals a copy of itself. The
// complex structs need no operator== for it.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

template <class T>
class SampleTest : public testing::Test {};
using Types = testing::Types<Mox16s, Mox16sc, Mox32f, Mox32fc, Mox64f, Mox64fc>;
TYPED_TEST_SUITE(SampleTest, Types);

// Every phase of several factors on the short and the long road: the kept elements, their count
// and the phase of the next block.
TYPED_TEST(SampleTest, DownKeepsEveryFactorthElement) {
  using T = TypeParam;
  for (const int len : {1, 2, 10, 47, 48, 1000})
    for (const int factor : {1, 2, 3, 4, 5, 17, 1 << 20, INT_MAX})
      for (const int phase : {0, 1, 3, factor - 1}) {
        // A phase must lie in [0, factor), so factor 1 runs with phase 0 alone and factor 3 skips
        // phase 3.
        if (phase >= factor) continue;
        SCOPED_TRACE(testing::Message() << len << " by " << factor << " from " << phase);
        const auto x = randomSignal<T>(len, 1);
        const Guarded<T> src(x, {Placement::AtStart, 1});
        // (len - phase) / factor rounded up, in 64 bits because adding INT_MAX - 1 can overflow an
        // int. Length 10, factor 3, phase 1 gives (10 - 1 + 2) / 3 = 3: samples 1, 4 and 7.
        const int64_t count = phase < len ? (int64_t{len} - phase + factor - 1) / factor : 0;
        Guarded<T> dst(std::max<int64_t>(count, 1));
        int dstLen = -1, p = phase;
        ASSERT_EQ(Sampling<T>::down(src, len, dst, &dstLen, factor, &p), moxStatusOk);
        ASSERT_EQ(dstLen, count);
        for (int64_t k = 0; k < count; ++k) ASSERT_TRUE(sameBits(dst[k], x[phase + k * factor]));
        // The next sample to keep, counted from the end of this block: length 2, factor 5, phase 3
        // keeps nothing and leaves 3 + 0 - 2 = 1.
        EXPECT_EQ(p, factor == 1 ? 0 : phase + count * factor - len);
      }
}

// A stream decimated in blocks of varying length equals one call on the whole.
TYPED_TEST(SampleTest, DownStreamsInBlocks) {
  using T = TypeParam;
  const auto x = randomSignal<T>(500, 2);
  for (const int factor : {2, 3, 7}) {
    std::vector<T> whole(500), pieces;
    int wholeLen = 0, phase = 1;
    ASSERT_EQ(Sampling<T>::down(x.data(), 500, whole.data(), &wholeLen, factor, &phase),
              moxStatusOk);
    whole.resize(wholeLen);
    // The call on the whole signal has overwritten the phase, so the block run has to start again
    // from the same value.
    phase = 1;
    // Block lengths run 1, 4, 13, 40, 60 and so on, never above 61, with the last cut to what
    // remains. The first block ends before the sample at phase 1, so it yields nothing and passes
    // on phase 0.
    for (int at = 0, block = 1; at < 500; at += block, block = block * 3 % 61 + 1) {
      block = std::min(block, 500 - at);
      std::vector<T> out(block);
      int n = 0;
      ASSERT_EQ(Sampling<T>::down(x.data() + at, block, out.data(), &n, factor, &phase),
                moxStatusOk);
      pieces.insert(pieces.end(), out.begin(), out.begin() + n);
    }
    ASSERT_EQ(pieces.size(), whole.size());
    for (size_t k = 0; k < whole.size(); ++k) EXPECT_TRUE(sameBits(pieces[k], whole[k]));
  }
}

TYPED_TEST(SampleTest, UpFillsOneSlotPerGroup) {
  using T = TypeParam;
  for (const int len : {1, 3, 47, 1100, 8193})
    for (const int factor : {1, 2, 3, 5})
      for (const int phase : {0, factor - 1}) {
        SCOPED_TRACE(testing::Message() << len << " by " << factor << " at " << phase);
        const auto x = randomSignal<T>(len, 3);
        const Guarded<T> src(x, {Placement::AtStart, 1});
        Guarded<T> dst(size_t(len) * factor, {Placement::AtEnd, 0});
        int dstLen = -1, p = phase;
        ASSERT_EQ(Sampling<T>::up(src, len, dst, &dstLen, factor, &p), moxStatusOk);
        ASSERT_EQ(dstLen, len * factor);
        // Each input sample yields one whole group, so a following block starts at the same phase.
        EXPECT_EQ(p, phase);
        const T zero{};
        // With factor 3 and phase 2, x[0] lands in slot 2 and x[1] in slot 5. The filler must be
        // positive zero, since bits are compared.
        for (int i = 0; i < len * factor; ++i)
          ASSERT_TRUE(sameBits(dst[i], i % factor == phase ? x[i / factor] : zero)) << i;
      }
}

TYPED_TEST(SampleTest, BadArgumentsWriteNothing) {
  using T = TypeParam;
  const Guarded<T> src(randomSignal<T>(4, 4));
  Guarded<T> dst(8);
  for (const auto run : {Sampling<T>::down, Sampling<T>::up}) {
    int dstLen = 7, phase = 1;
    EXPECT_EQ(run(nullptr, 4, dst, &dstLen, 2, &phase), moxStatusNullPointer);
    EXPECT_EQ(run(src, 4, nullptr, &dstLen, 2, &phase), moxStatusNullPointer);
    EXPECT_EQ(run(src, 4, dst, nullptr, 2, &phase), moxStatusNullPointer);
    EXPECT_EQ(run(src, 4, dst, &dstLen, 2, nullptr), moxStatusNullPointer);
    EXPECT_EQ(run(src, 0, dst, &dstLen, 2, &phase), moxStatusBadLength);
    EXPECT_EQ(run(src, 4, dst, &dstLen, 0, &phase), moxStatusBadSampleFactor);
    // Phase 1 is valid for factor 2 above but out of range for factor 1.
    EXPECT_EQ(run(src, 4, dst, &dstLen, 1, &phase), moxStatusBadSamplePhase);
    phase = -1;
    EXPECT_EQ(run(src, 4, dst, &dstLen, 2, &phase), moxStatusBadSamplePhase);
    EXPECT_EQ(dstLen, 7);
    EXPECT_EQ(phase, -1);
  }
  // srcLen * factor beyond an int.
  int dstLen = 7, phase = 0;
  // 4 * 2^29 is 2^31, one more than INT_MAX.
  EXPECT_EQ(Sampling<T>::up(src, 4, dst, &dstLen, 1 << 29, &phase), moxStatusBadLength);
  EXPECT_EQ(dstLen, 7);
  EXPECT_TRUE(dst.untouched());
}

// The worked cases, and a negative zero moved bit for bit.
TEST(SampleTest, WorkedCases) {
  const std::vector<Mox32f> x = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Mox32f out[10];
  int n = 0, phase = 1;
  ASSERT_EQ(moxsSampleDown_32f(x.data(), 10, out, &n, 3, &phase), moxStatusOk);
  EXPECT_EQ(std::vector<Mox32f>(out, out + n), (std::vector<Mox32f>{1, 4, 7}));
  EXPECT_EQ(phase, 0);
  phase = 3;
  ASSERT_EQ(moxsSampleDown_32f(x.data(), 10, out, &n, 4, &phase), moxStatusOk);
  EXPECT_EQ(std::vector<Mox32f>(out, out + n), (std::vector<Mox32f>{3, 7}));
  EXPECT_EQ(phase, 1);
  phase = 4;
  ASSERT_EQ(moxsSampleDown_32f(x.data(), 2, out, &n, 5, &phase), moxStatusOk);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(phase, 2);
  const Mox64f negativeZero = -0.0;
  Mox64f up[3];
  phase = 1;
  ASSERT_EQ(moxsSampleUp_64f(&negativeZero, 1, up, &n, 3, &phase), moxStatusOk);
  // -0.0 == 0.0 holds, so signbit is needed to tell the moved sample from the filler.
  EXPECT_TRUE(std::signbit(up[1]) && !std::signbit(up[0]) && !std::signbit(up[2]));
}

}  // namespace
}  // namespace mox::test
