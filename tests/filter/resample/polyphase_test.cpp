/*
 * Tests the resampler that takes a free factor and interpolates in a table of its filter, from
 * size query and table design to the run. Table builds a record in a guarded buffer of the
 * reported size and unpacks its header and entries. The entries are checked against kaiserSinc,
 * and expectedRun replays the run in long double on those same entries, so design and run are
 * judged apart. The replay also notes which input samples it reads, and expectRun offers the
 * library no others. The run takes its time by pointer and moves it on, which lets a signal be
 * split into blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "any_address.h"
#include "kaiser_reference.h"
#include "mox/resample.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using State32f = MoxsResamplePolyphaseState_32f;
using State16s = MoxsResamplePolyphaseState_16s;

// Rounds up to a multiple of 64: 1 and 64 give 64, 65 gives 128. It works in 64 bits because one
// test below goes past the range of int.
int64_t al64(int64_t x) { return (x + 63) / 64 * 64; }

// The reported size for a request that has to succeed; a refusal is recorded as a test failure.
int sizeOf(float window, int nStep, bool data16s, MoxHint hint) {
  int size = -1;
  EXPECT_EQ(data16s ? moxsResamplePolyphaseGetSize_16s(window, nStep, &size, hint)
                    : moxsResamplePolyphaseGetSize_32f(window, nStep, &size, hint),
            moxStatusOk);
  return size;
}

// A record in exactly the reported bytes, and the table it holds (header word 3 nStep, 4 n,
// 5 gain; the table behind the 32-byte header).
template <class T>
struct Table {
  // The same window, nStep and hint go to the query and to the init, so the buffer fits the
  // record.
  Table(float window, int nStep, float rollOff, float alpha, MoxHint hint)
      : bytes(sizeOf(window, nStep, std::is_same_v<T, Mox16s>, hint)) {
    const auto status =
        std::is_same_v<T, Mox32f>
            ? moxsResamplePolyphaseInit_32f(window, nStep, rollOff, alpha,
                                            reinterpret_cast<State32f*>(bytes.data()), hint)
            : moxsResamplePolyphaseInit_16s(window, nStep, rollOff, alpha,
                                            reinterpret_cast<State16s*>(bytes.data()), hint);
    EXPECT_EQ(status, moxStatusOk);
    // The header is copied out instead of being read through a cast pointer, since the byte buffer
    // promises no alignment for int32_t.
    int32_t words[8];
    std::memcpy(words, bytes.data(), sizeof words);
    // Word 5 holds the bits of a float, so it is copied as bytes; a conversion from int would
    // change the value.
    std::memcpy(&gain, &words[5], sizeof gain);
    EXPECT_EQ(words[3], nStep);
    n = words[4];
    // The accurate hint gives a float table to 16-bit data as well, so T alone does not tell the
    // entry size.
    floatTable = std::is_same_v<T, Mox32f> || hint == moxHintAccurate;
    // Runs to n inclusive: the table has n + 1 entries, the last of them there for the
    // interpolation.
    for (int k = 0; k <= n; ++k) {
      if (floatTable) {
        Mox32f entry;
        std::memcpy(&entry, bytes.data() + 32 + 4 * k, 4);
        entries.push_back(entry);
      } else {
        Mox16s entry;
        std::memcpy(&entry, bytes.data() + 32 + 2 * k, 2);
        entries.push_back(entry);
      }
    }
  }
  const auto* state() const {
    using State = std::conditional_t<std::is_same_v<T, Mox32f>, State32f, State16s>;
    return reinterpret_cast<const State*>(bytes.data());
  }

  Guarded<Mox8u> bytes;
  int n = 0;
  float gain = 0;
  bool floatTable = true;
  // The entries as stored. For a 16-bit table they have to be multiplied by gain to give the
  // filter.
  std::vector<double> entries;
};

// n is window / 2 * nStep cut to an integer, plus 1: 12.3 and 64 give 393.6, so 394. For n = 401
// the float size is 3264 + 1664 + 64 = 4992, and the 16-bit one 3264 + 832 + 64 = 4160.
TEST(ResamplePolyphase, SizesFollowTheFormulas) {
  const struct {
    float window;
    int nStep;
    int n;
  } cases[] = {{2, 1, 2},     {1, 2, 2},        {0.5f, 4, 2},
               {8, 100, 401}, {12.3f, 64, 394}, {3, 1000, 1501}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " nStep " << c.nStep);
    const int64_t floatSize = al64(8 * c.n + 8) + al64(4 * c.n + 4) + 64;
    const int64_t shortSize = al64(8 * c.n + 8) + al64(2 * c.n + 2) + 64;
    for (const MoxHint hint : {moxHintNone, moxHintFast, moxHintAccurate}) {
      EXPECT_EQ(sizeOf(c.window, c.nStep, false, hint), floatSize);
      EXPECT_EQ(sizeOf(c.window, c.nStep, true, hint),
                hint == moxHintAccurate ? floatSize : shortSize);
    }
  }
  // n = 200000001: the 16-bit record fits an int, the float one does not.
  int size = -1;
  EXPECT_EQ(moxsResamplePolyphaseGetSize_16s(4e8f, 1, &size, moxHintNone), moxStatusOk);
  // The two large terms are 1600000016 and 400000004 before rounding up, together below
  // 2147483647. With 4 bytes an entry the second would be 800000008, and the sum would pass that
  // limit.
  EXPECT_EQ(size, al64(8 * 200000001LL + 8) + al64(2 * 200000001LL + 2) + 64);
  size = -1;
  EXPECT_EQ(moxsResamplePolyphaseGetSize_32f(4e8f, 1, &size, moxHintNone), moxStatusBadArgument);
  EXPECT_EQ(size, -1);
}

// window / 2 * nStep has to reach 1: 1.99 with 1 step and 0.0199 with 100 both give 0.995 and are
// refused, while the test above accepts 2 with 1. A bad nStep is reported ahead of a window that
// is not a number.
TEST(ResamplePolyphase, SizeAndInitErrorsWriteNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  const struct {
    MoxStatus expected;
    float window;
    int nStep;
    float rollOff, alpha;
    // False where only rollOff or alpha is wrong, since the size query does not take them and
    // would succeed.
    bool sizeToo;  // also the size queries' answer
  } cases[] = {
      {moxStatusBadLength, 8, 0, 0.9f, 5, true},
      {moxStatusBadLength, nan, -1, 0, 0, true},
      {moxStatusBadArgument, 1.99f, 1, 0.9f, 5, true},
      {moxStatusBadArgument, 0.0199f, 100, 0.9f, 5, true},
      {moxStatusBadArgument, nan, 10, 0.9f, 5, true},
      {moxStatusBadArgument, 1e30f, 1, 0.9f, 5, true},
      {moxStatusBadArgument, inf, 1, 0.9f, 5, true},
      {moxStatusBadArgument, 1e9f, 1, 0.9f, 5, true},
      {moxStatusBadArgument, 8, 10, 0, 5, false},
      {moxStatusBadArgument, 8, 10, 1.0000001f, 5, false},
      {moxStatusBadArgument, 8, 10, nan, 5, false},
      {moxStatusBadArgument, 8, 10, 0.9f, 0.999f, false},
      {moxStatusBadArgument, 8, 10, 0.9f, nan, false},
      {moxStatusBadArgument, 8, 10, 0.9f, 800, false},
  };
  // The float size for window 8 and nStep 10, which is also enough for the 16-bit init.
  const int room = sizeOf(8, 10, false, moxHintNone);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " nStep " << c.nStep << " rollOff "
                                    << c.rollOff << " alpha " << c.alpha);
    for (const MoxHint hint : {moxHintNone, moxHintAccurate}) {
      if (c.sizeToo) {
        int size = -1;
        EXPECT_EQ(moxsResamplePolyphaseGetSize_32f(c.window, c.nStep, &size, hint), c.expected);
        EXPECT_EQ(moxsResamplePolyphaseGetSize_16s(c.window, c.nStep, &size, hint), c.expected);
        EXPECT_EQ(size, -1);
      }
      const Guarded<Mox8u> record(room);
      EXPECT_EQ(moxsResamplePolyphaseInit_32f(c.window, c.nStep, c.rollOff, c.alpha,
                                              reinterpret_cast<State32f*>(record.data()), hint),
                c.expected);
      EXPECT_EQ(moxsResamplePolyphaseInit_16s(c.window, c.nStep, c.rollOff, c.alpha,
                                              reinterpret_cast<State16s*>(record.data()), hint),
                c.expected);
      EXPECT_TRUE(record.untouched());
    }
  }
  // nStep is 0 in these four calls, so they also show that a null pointer is reported first.
  EXPECT_EQ(moxsResamplePolyphaseGetSize_32f(8, 0, nullptr, moxHintNone), moxStatusNullPointer);
  EXPECT_EQ(moxsResamplePolyphaseGetSize_16s(8, 0, nullptr, moxHintNone), moxStatusNullPointer);
  EXPECT_EQ(moxsResamplePolyphaseInit_32f(8, 0, 0, 0, nullptr, moxHintNone), moxStatusNullPointer);
  EXPECT_EQ(moxsResamplePolyphaseInit_16s(8, 0, 0, 0, nullptr, moxHintNone), moxStatusNullPointer);
}

// The table against the design formula: float entries rounded, 16-bit ones scaled to a peak of
// 16383 with the gain that undoes it; entry n repeats entry n - 1.
TEST(ResamplePolyphase, InitBuildsTheTable) {
  const struct {
    float window;
    int nStep;
    float rollOff, alpha;
  } cases[] = {{2, 1, 1.0f, 1.0f},     {1, 2, 0.9f, 3},    {8, 100, 0.9f, 8},
               {12.3f, 64, 0.95f, 10}, {4, 1000, 0.5f, 2}, {30, 16, 0.8f, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " nStep " << c.nStep);
    for (const MoxHint hint : {moxHintNone, moxHintAccurate}) {
      const Table<Mox32f> real(c.window, c.nStep, c.rollOff, c.alpha, hint);
      const Table<Mox16s> integer(c.window, c.nStep, c.rollOff, c.alpha, hint);
      // The table reaches up to entry n - 1, and nStep entries make one input sample, so nStep is
      // the period.
      const auto h = kaiserSinc(c.nStep, real.n - 1, c.rollOff, c.alpha);
      Real peak = 0;
      for (const Real value : h) peak = std::max(peak, std::fabs(value));
      // Takes a pointer to either kind of Table, as the two are different types with the same
      // members.
      const auto check = [&](const auto* table) {
        EXPECT_EQ(table->n, static_cast<int>(c.window * 0.5f * c.nStep) + 1);
        // Interpolation at entry n - 1 also reads the one after it. The repeated entry keeps that
        // read inside the table.
        EXPECT_EQ(table->entries[table->n], table->entries[table->n - 1]);
        if (table->floatTable) {
          EXPECT_EQ(table->gain, 1.0f);
          for (int k = 0; k < table->n; ++k)
            EXPECT_NEAR(table->entries[k], double(h[k]), 6e-8 * double(peak)) << "k " << k;
        } else {
          // An entry times the gain gives the filter value back, so the gain is the peak over
          // 16383.
          EXPECT_NEAR(table->gain, double(peak / 16383), 1e-7 * double(peak / 16383));
          double largest = 0;
          for (int k = 0; k < table->n; ++k) {
            EXPECT_NEAR(table->entries[k], double(h[k] / peak * 16383), 0.5 + 1e-9) << "k " << k;
            largest = std::max(largest, std::fabs(table->entries[k]));
          }
          // Some entry must reach 16383 exactly, which shows that the table uses its full range
          // and does not go beyond it.
          EXPECT_EQ(largest, 16383);
        }
      };
      check(&real);
      check(&integer);
    }
  }
}

// The run's steps in long double on the record's own table, and the input indices that they read.
struct Expected {
  std::vector<long double> outputs;
  int64_t lowest = INT64_MAX, highest = INT64_MIN;
  double time = 0;
};

// index counts from src[0], which is x[origin], and may be negative.
template <class T>
Expected expectedRun(const Table<T>& table, int nStep, const std::vector<T>& x, int64_t origin,
                     int len, double factor, float norm, double time) {
  Expected e;
  // The end uses trunc, not floor: a start at -0.25 with 20 samples ends at 20, and one at -7.5
  // with 30 ends at 23.
  const double step = 1 / factor, end = std::trunc(time) + len;
  const auto entry = [&](int64_t k) { return static_cast<Real>(table.entries[k]); };
  // Below factor 1 the stretched filter covers more samples, and the sum grows by about 1 /
  // factor. Multiplying by factor undoes that.
  const Real gain = factor >= 1 ? Real(norm * table.gain) : Real(norm) * factor * table.gain;
  double t = time;
  // The time grows by repeated addition instead of time + k * step. The two can round differently,
  // and expectRun compares the final time exactly.
  for (; t < end; t += step) {
    // floor also holds for negative times: -7.5 gives i = -8 and f = 0.5, so f stays between 0 and
    // 1.
    const double i = std::floor(t), f = t - i;
    Real acc = 0;
    // Side 0 goes back from sample i at distances f, f + 1 and so on; side 1 goes forward from i +
    // 1 at distances 1 - f, 2 - f and so on.
    for (const int side : {0, 1}) {
      const auto sample = [&](int64_t k) {
        const int64_t index = side == 0 ? int64_t(i) - k : int64_t(i) + 1 + k;
        e.lowest = std::min(e.lowest, index);
        e.highest = std::max(e.highest, index);
        return static_cast<Real>(x[origin + index]);
      };
      const double distance = side == 0 ? f : 1 - f;
      if (factor >= 1) {
        const double p = distance * nStep;
        // The 1e-5 lifts a position just short of an entry onto that entry, so w can be slightly
        // negative.
        const auto j = static_cast<int64_t>(p + 1e-5);
        // One weight serves the whole side, because neighbouring samples lie exactly nStep entries
        // apart. With nStep 100 and distance 0.75 the entries are 75, 175, 275 and 375.
        const Real w = p - j;
        for (int64_t k = 0; j + k * nStep < table.n; ++k)
          acc += (entry(j + k * nStep) * (1 - w) + entry(j + k * nStep + 1) * w) * sample(k);
      } else {
        // The filter is stretched by 1 / factor, so a sample is nStep * factor entries from the
        // next. That need not be a whole number, so entry and weight are found anew for each
        // sample.
        double p = (distance * factor) * nStep;
        for (int64_t k = 0; p < table.n - 1e-5; ++k, p += nStep * factor) {
          const auto q = static_cast<int64_t>(p);
          const Real w = p - q;
          acc += (entry(q) * (1 - w) + entry(q + 1) * w) * sample(k);
        }
      }
    }
    e.outputs.push_back(acc * gain);
  }
  e.time = t;
  return e;
}

// One call on a guarded source of just the samples that the steps read.
template <class T>
void expectRun(float window, int nStep, MoxHint hint, double factor, double time, int len,
               float norm = 1) {
  SCOPED_TRACE(testing::Message() << "window " << window << " nStep " << nStep << " hint " << hint
                                  << " factor " << factor << " time " << time << " len " << len);
  const Table<T> table(window, nStep, 0.9f, 8, hint);
  // An upper bound on the samples read on one side of an output. For n = 401, nStep = 100 and
  // factor 0.75 it is 5 + 2 = 7.
  const int64_t reach = static_cast<int64_t>(table.n / (nStep * std::min(factor, 1.0))) + 2;
  // Places x around the starting time, so a late start needs no long signal. For window 8, nStep 2
  // and time 1e6 + 0.5, reach is 6 and origin is -999992, and x has just 25 samples.
  const int64_t origin = reach - static_cast<int64_t>(std::floor(time)) + 2;
  std::vector<T> x = randomSignal<T>(origin + static_cast<int64_t>(time) + len + reach + 2, len);
  const Expected e = expectedRun(table, nStep, x, origin, len, factor, norm, time);
  // Without an output, lowest and highest would still be the extremes they start at, and the
  // source below would have no valid range.
  ASSERT_FALSE(e.outputs.empty());
  // Starts at the lowest sample read. The calls below take e.lowest off the pointer again, so that
  // index 0 means the same sample as in expectedRun.
  const Guarded<T> src(x.data() + origin + e.lowest, e.highest - e.lowest + 1);
  Guarded<T> dst(e.outputs.size());
  double t = time;
  int outLen = -1;
  MoxStatus status;
  if constexpr (std::is_same_v<T, Mox32f>)
    status = moxsResamplePolyphase_32f(src.data() - e.lowest, len, dst, factor, norm, &t, &outLen,
                                       table.state());
  else
    status = moxsResamplePolyphase_16s(src.data() - e.lowest, len, dst, factor, norm, &t, &outLen,
                                       table.state());
  ASSERT_EQ(status, moxStatusOk);
  ASSERT_EQ(outLen, static_cast<int>(e.outputs.size()));
  EXPECT_EQ(t, e.time);
  // Sums of up to a few hundred terms in double: only the rounding of the output is seen.
  std::vector<long double> expected(e.outputs.begin(), e.outputs.end());
  if constexpr (std::is_same_v<T, Mox32f>) {
    EXPECT_TRUE(nearValues(dst, expected, 1e-12, 1.2e-7));
  } else {
    for (auto& y : expected) y = std::clamp<Real>(std::round(y), -32768, 32767);
    EXPECT_TRUE(nearValues(dst, expected, 1));
  }
}

// Covers whole and broken factors on both sides of 1, starts before src[0], a block of one sample
// and a late start. Factor 1 / 7 stretches a window of 16 samples to 112.
TEST(ResamplePolyphase, RunFollowsTheSteps) {
  const struct {
    float window;
    int nStep;
    double factor, time;
    int len;
  } cases[] = {
      {8, 100, 1, 0, 40},         {8, 100, 2, 2.75, 10},
      {8, 100, 1.5, 0.3, 50},     {12.3f, 64, 48.0 / 44.1, 5.5, 200},
      {8, 100, 0.75, 1, 60},      {10, 32, 0.3, 3.2, 100},
      {16, 1000, 1.0 / 7, 2, 70}, {8, 100, 4, -0.25, 20},
      {3, 3, 2.5, -7.5, 30},      {8, 100, 1, 5.5, 1},
      {8, 2, 3, 1e6 + 0.5, 9},
  };
  for (const auto& c : cases) {
    for (const MoxHint hint : {moxHintNone, moxHintAccurate}) {
      expectRun<Mox32f>(c.window, c.nStep, hint, c.factor, c.time, c.len);
      expectRun<Mox16s>(c.window, c.nStep, hint, c.factor, c.time, c.len);
    }
  }
  expectRun<Mox32f>(8, 100, moxHintNone, 0.8, 3, 50, -2.5f);
  expectRun<Mox16s>(8, 100, moxHintNone, 1.25, 3, 50, 0.5f);
}

// Checks the count and the final time against numbers worked out by hand, apart from the replay in
// expectedRun.
TEST(ResamplePolyphase, RunCountsTheTimes) {
  const Table<Mox32f> table(8, 100, 0.9f, 8, moxHintNone);
  std::vector<Mox32f> x(200, 1.0f);
  Mox32f y[64];
  // src[0] is x[50], as an output at time 0 also reads the samples before it.
  const auto call = [&](double time, int len, double factor, int& outLen) {
    double t = time;
    EXPECT_EQ(
        moxsResamplePolyphase_32f(x.data() + 50, len, y, factor, 1, &t, &outLen, table.state()),
        moxStatusOk);
    return t;
  };
  int outLen = 0;
  // Steps of 0.5 from 2.75 stay below the end at 2 + 10 = 12 up to 11.75. That makes 19 outputs
  // and leaves the time at 12.25, past the end.
  EXPECT_EQ(call(2.75, 10, 2, outLen), 12.25);
  EXPECT_EQ(outLen, 19);
  // The block ends at 6, so only 5.5 itself gives an output.
  EXPECT_EQ(call(5.5, 1, 1, outLen), 6.5);
  EXPECT_EQ(outLen, 1);
  // At factor 1 from a whole time, a constant comes out as itself: the whole-sample points sum
  // to 1.
  EXPECT_EQ(call(0, 20, 1, outLen), 20);
  // At a whole time the entries used are 0, 100, 200, 300 and 400 on one side and 100 to 400 on
  // the other, the very points that kaiserSinc scales to a sum of 1.
  for (int k = 0; k < outLen; ++k) EXPECT_NEAR(y[k], 1.0f, 1e-6) << k;
}

TEST(ResamplePolyphase, RunErrorsWriteNothing) {
  const Table<Mox32f> table(8, 100, 0.9f, 8, moxHintNone);
  const Table<Mox16s> table16(8, 100, 0.9f, 8, moxHintNone);
  std::vector<Mox32f> x(64);
  std::vector<Mox16s> x16(64);
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  // A bad factor or length is a bad length status and comes ahead of the time. A start at 2^31 - 2
  // is itself in range, but 4 samples from there are not. At factor 1e12 the step is 1e-12, far
  // below the spacing of doubles near 1e6, so the time would never advance. Factor 1e7 over 1000
  // samples asks for 1e10 outputs.
  const struct {
    MoxStatus expected;
    double factor, time;
    int len;
    int nulls;  // 1 state, 2 time, 3 src, 4 dst, 5 outLen
  } cases[] = {
      {moxStatusNullPointer, 1, 0, 4, 1},
      {moxStatusNullPointer, 1, 0, 4, 2},
      {moxStatusNullPointer, 1, 0, 4, 3},
      {moxStatusNullPointer, 1, 0, 4, 4},
      {moxStatusNullPointer, 0, nan, 0, 5},
      {moxStatusBadLength, 0, 0, 4, 0},
      {moxStatusBadLength, -1, 0, 4, 0},
      {moxStatusBadLength, nan, 0, 4, 0},
      {moxStatusBadLength, inf, 0, 4, 0},
      {moxStatusBadLength, 1, nan, 0, 0},
      {moxStatusBadArgument, 1, nan, 4, 0},
      {moxStatusBadArgument, 1, 0x1p31, 4, 0},
      {moxStatusBadArgument, 1, -0x1p31 - 1, 4, 0},
      {moxStatusBadArgument, 1, 0x1p31 - 2, 4, 0},
      {moxStatusBadArgument, 1, inf, 4, 0},
      // The step is lost in the addition: t + 1 / factor == t.
      {moxStatusBadArgument, 1e12, 1e6, 4, 0},
      // More outputs than an int counts.
      {moxStatusBadArgument, 1e7, 0, 1000, 0},
      // The stretched filter reaches beyond the range of int.
      {moxStatusBadArgument, 1e-9, 0, 4, 0},
      {moxStatusBadArgument, 1e-320, 0, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "factor " << c.factor << " time " << c.time << " len "
                                    << c.len << " null " << c.nulls);
    // Small buffers are enough, because a refused call must not write even one output.
    Guarded<Mox32f> dst(8);
    Guarded<Mox16s> dst16(8);
    double time = c.time;
    int outLen = -1;
    EXPECT_EQ(moxsResamplePolyphase_32f(
                  c.nulls == 3 ? nullptr : x.data() + 32, c.len,
                  c.nulls == 4 ? nullptr : dst.data(), c.factor, 1, c.nulls == 2 ? nullptr : &time,
                  c.nulls == 5 ? nullptr : &outLen, c.nulls == 1 ? nullptr : table.state()),
              c.expected);
    EXPECT_EQ(
        moxsResamplePolyphase_16s(c.nulls == 3 ? nullptr : x16.data() + 32, c.len,
                                  c.nulls == 4 ? nullptr : dst16.data(), c.factor, 1,
                                  c.nulls == 2 ? nullptr : &time, c.nulls == 5 ? nullptr : &outLen,
                                  c.nulls == 1 ? nullptr : table16.state()),
        c.expected);
    EXPECT_TRUE(dst.untouched());
    EXPECT_TRUE(dst16.untouched());
    EXPECT_EQ(outLen, -1);
    // A time that is not a number cannot be compared with ==, so it only has to stay that way.
    EXPECT_TRUE(std::isnan(c.time) ? std::isnan(time) : time == c.time);
  }
}

// Records and outputs do not depend on the address of the record.
TEST(ResamplePolyphase, RecordsWorkAtAnyAddress) {
  // 200 samples at factor 1.25 give about 250 outputs, within the 300 passed to the helper. The
  // source starts at x[10] to leave room for the samples that are read before time 0.
  const auto x = randomSignal<Mox16s>(300, 4);
  for (const MoxHint hint : {moxHintFast, moxHintAccurate}) {
    SCOPED_TRACE(testing::Message() << "hint " << hint);
    expectSameAtAnyAddress<Mox16s>(
        sizeOf(8, 64, true, hint), 300,
        [&](Mox8u* bytes) {
          return moxsResamplePolyphaseInit_16s(8, 64, 0.9f, 8, reinterpret_cast<State16s*>(bytes),
                                               hint);
        },
        [&](Mox8u* bytes, Mox16s* y) {
          double t = 0;
          int outLen = 0;
          return moxsResamplePolyphase_16s(x.data() + 10, 200, y, 1.25, 1, &t, &outLen,
                                           reinterpret_cast<State16s*>(bytes));
        });
  }
}

// A signal in two calls, the buffer moved on between them, as in one.
TEST(ResamplePolyphase, RunContinuesAcrossCalls) {
  // Two factors above 1 and one below, so both ways of stepping through the table are covered.
  for (const double factor : {2.0, 0.8, 1.25}) {
    SCOPED_TRACE(testing::Message() << "factor " << factor);
    const Table<Mox16s> table(8, 64, 0.9f, 8, moxHintNone);
    const auto x = randomSignal<Mox16s>(600, 9);
    // Leaves 50 samples ahead of the first block for the outputs near time 0, which read
    // backwards.
    const Mox16s* src = x.data() + 50;
    std::vector<Mox16s> once(1200), twice(1200);
    double t = 0;
    int all = 0, first = 0, second = 0;
    ASSERT_EQ(moxsResamplePolyphase_16s(src, 400, once.data(), factor, 1, &t, &all, table.state()),
              moxStatusOk);
    t = 0;
    ASSERT_EQ(
        moxsResamplePolyphase_16s(src, 200, twice.data(), factor, 1, &t, &first, table.state()),
        moxStatusOk);
    // The second source pointer is 200 samples further on, so the time drops by 200 to stay at the
    // same point of the signal. Starting again from 0 would lose the part of a step that the first
    // block left over.
    t -= 200;
    ASSERT_EQ(moxsResamplePolyphase_16s(src + 200, 200, twice.data() + first, factor, 1, &t,
                                        &second, table.state()),
              moxStatusOk);
    // The two blocks must give neither a lost nor a doubled output at the seam before their values
    // are compared.
    ASSERT_EQ(first + second, all);
    EXPECT_TRUE(sameValues(std::vector<Mox16s>(twice.begin(), twice.begin() + all),
                           std::vector<Mox16s>(once.begin(), once.begin() + all)));
  }
}

}  // namespace
}  // namespace mox::test
