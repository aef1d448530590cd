/*
 * Checks the forward wavelet transform, which filters a signal with a low and a high band and
 * keeps every second output, carrying earlier samples in a delay line per band. Two models supply
 * expected values: a high-precision sum of the definition, used by the streaming tests, and a
 * float model that repeats the order of additions, used where the rounding itself must match. A
 * state is built from both bands, may be given delay lines, then transforms blocks in sequence and
 * is freed. The last tests cover argument checks and bands without history.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "mox/wavelet.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// One filter of the pair. Both the taps and the offset decide how far back an output reaches.
struct Band {
  std::vector<float> taps;
  int offs;
  // The number of past samples the band needs. Three taps with offset 1 need 3, and one tap with
  // offset -1 would give -1, which is clamped to 0.
  int delay() const { return std::max(int(taps.size()) + offs - 1, 0); }
};

// The defining sum, with the samples before x from the delay line d.
std::vector<double> analysed(const Band& band, const std::vector<float>& d,
                             const std::vector<double>& x) {
  std::vector<double> y(x.size() / 2);
  const int len = int(band.taps.size()), delay = int(d.size());
  for (size_t j = 0; j < y.size(); ++j) {
    long double sum = 0;
    for (int k = 0; k < len; ++k) {
      // Output j starts at sample 2j - offs and goes back one sample per tap. Offset -1 reads one
      // sample ahead, at most 2j + 1, which still lies inside x.
      const long i = long(2 * j) - band.offs - k;
      // Negative positions count back from the end of d, whose first element is the oldest. With 3
      // taps and offset 1, the last tap of output 0 has i = -3 and reads d[0].
      sum += static_cast<long double>(band.taps[k]) * (i < 0 ? d[delay + i] : x[i]);
    }
    y[j] = double(sum);
  }
  return y;
}

// The creation, release and delay line functions of one state type, so that a single test body
// serves every source type. The transform is passed separately, as its signature also depends on
// the sample type.
template <class State>
struct Forms {
  MoxStatus(MOX_CALL* initAlloc)(State**, const Mox32f*, int, int, const Mox32f*, int, int);
  MoxStatus(MOX_CALL* free)(State*);
  MoxStatus(MOX_CALL* getDelay)(const State*, Mox32f*, Mox32f*);
  MoxStatus(MOX_CALL* setDelay)(State*, const Mox32f*, const Mox32f*);
};

const Forms<MoxsWTFwdState_32f> kFloat = {moxsWTFwdInitAlloc_32f, moxsWTFwdFree_32f,
                                          moxsWTFwdGetDlyLine_32f, moxsWTFwdSetDlyLine_32f};

// Makes a state from two bands; the caller must free it with the same forms.
template <class State>
State* built(const Forms<State>& forms, const Band& low, const Band& high) {
  State* state = nullptr;
  EXPECT_EQ(forms.initAlloc(&state, low.taps.data(), int(low.taps.size()), low.offs,
                            high.taps.data(), int(high.taps.size()), high.offs),
            moxStatusOk);
  return state;
}

// Runs x through a new record in blocks of the given numbers of outputs, starting from the
// delay lines dLow and dHigh, and compares bands and final delay lines with the definition.
template <class T, class State>
void expectStream(const Forms<State>& forms, auto transform, const Band& low, const Band& high,
                  const std::vector<T>& x, std::initializer_list<int> blocks, bool exact) {
  State* state = built(forms, low, high);
  // Different seeds give the two bands different histories, so exchanged delay lines would show in
  // the results.
  const auto dLow = wholeSignal<float>(low.delay(), 9, 7),
             dHigh = wholeSignal<float>(high.delay(), 9, 8);
  const Guarded<float> setLow(dLow), setHigh(dHigh);
  ASSERT_EQ(forms.setDelay(state, setLow, setHigh), moxStatusOk);
  std::vector<float> gotLow, gotHigh;
  size_t done = 0;
  for (const int outputs : blocks) {
    // Each block is a separate buffer of twice as many samples as outputs, continuing where the
    // last block ended. Its placement, and that of the high output, varies with the block size.
    const Guarded<T> src(x.data() + 2 * done, 2 * size_t(outputs), kPlacements[outputs % 4]);
    Guarded<float> yLow(outputs), yHigh(outputs, kPlacements[(outputs + 1) % 4]);
    ASSERT_EQ(transform(src, yLow, yHigh, outputs, state), moxStatusOk);
    gotLow.insert(gotLow.end(), yLow.begin(), yLow.end());
    gotHigh.insert(gotHigh.end(), yHigh.begin(), yHigh.end());
    done += outputs;
  }
  // The expected bands use just the samples consumed, since the blocks may cover less than the
  // whole of x.
  const std::vector<double> wide(x.begin(), x.begin() + 2 * done);
  const auto wantLow = analysed(low, dLow, wide), wantHigh = analysed(high, dHigh, wide);
  // The formula tells no zero signs, which follow the kernels' sums.
  for (auto* got : {&gotLow, &gotHigh})
    for (float& v : *got) v = v + 0.0f;
  // Exact comparison suits whole-number taps and samples whose sums fit a float without rounding,
  // so the order of additions can't matter.
  if (exact) {
    EXPECT_TRUE(sameValues(gotLow, wantLow));
    EXPECT_TRUE(sameValues(gotHigh, wantHigh));
  } else {
    EXPECT_TRUE(nearPeak(gotLow, wantLow, 1e-6));
    EXPECT_TRUE(nearPeak(gotHigh, wantHigh, 1e-6));
  }
  // The delay lines end as the last samples of the stream.
  Guarded<float> lastLow(low.delay()), lastHigh(high.delay());
  ASSERT_EQ(forms.getDelay(state, lastLow, lastHigh), moxStatusOk);
  const auto last = [&](int count) {
    // The minimum keeps the iterator from going before the start of a short stream.
    return std::vector<double>(wide.end() - std::min<size_t>(count, wide.size()), wide.end());
  };
  // Were the stream shorter than a delay line, some of the initial history would remain in it and
  // the comparison below wouldn't hold.
  ASSERT_LE(size_t(std::max(low.delay(), high.delay())), wide.size());
  EXPECT_TRUE(sameValues(lastLow, last(low.delay())));
  EXPECT_TRUE(sameValues(lastHigh, last(high.delay())));
  EXPECT_EQ(forms.free(state), moxStatusOk);
}

TEST(WTFwd, BandsFollowTheDefinitionAcrossBlocks) {
  const auto x = wholeSignal<float>(400, 20, 1);
  for (const int len : {1, 2, 3, 4, 7, 16, 21}) {
    for (const int offs : {-1, 0, 1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << "taps " << len << ", offset " << offs);
      const Band low{wholeSignal<float>(len, 4, len), offs};
      // One more tap and an offset one lower give both bands the same delay. At offset -1 the high
      // offset can't go lower, so the high band then needs one sample more.
      const Band high{wholeSignal<float>(len + 1, 4, len + 50), std::max(offs - 1, -1)};
      expectStream(kFloat, moxsWTFwd_32f, low, high, x, {200}, true);
      // A block of one output brings 2 samples, while 21 taps with offset 5 need 25 of history, so
      // a window can span several blocks. The blocks total 100 outputs and use 200 of the 400
      // samples.
      expectStream(kFloat, moxsWTFwd_32f, low, high, x, {1, 3, 2, 40, 1, 17, 36}, true);
    }
  }
}

TEST(WTFwd, InexactSumsStayNearTheDefinition) {
  const auto x = uniformSignal<float>(600, -1, 1, 3);
  // Fractional taps make the float sums round, so the result is compared within a tolerance
  // relative to the peak.
  const Band low{uniformSignal<float>(9, -1, 1, 4), 0}, high{uniformSignal<float>(12, -1, 1, 5), 3};
  expectStream(kFloat, moxsWTFwd_32f, low, high, x, {5, 295}, false);
}

TEST(WTFwd, IntegerSourcesPassInChunks) {
  const Band low{wholeSignal<float>(5, 3, 1), 1}, high{wholeSignal<float>(6, 3, 2), -1};
  // Makes whole-number samples of the type of its first argument. For unsigned types the range is
  // shifted up to start at zero.
  const auto from = [](auto sample, size_t count, int range) {
    using T = decltype(sample);
    const auto whole = wholeSignal<float>(count, range, 9);
    std::vector<T> values;
    for (const float v : whole) values.push_back(T(std::is_signed_v<T> ? v : v + range));
    // The type's two limits are planted near the start, so that the conversion to float is tested
    // at both ends.
    values[3] = lowestOf<T>;
    values[10] = highestOf<T>;
    return values;
  };
  // The sums stay exact in float: even 65535 * 3 * 6 = 1179630 for the unsigned 16-bit type is far
  // below 2^24.
  expectStream(Forms<MoxsWTFwdState_16s32f>{moxsWTFwdInitAlloc_16s32f, moxsWTFwdFree_16s32f,
                                            moxsWTFwdGetDlyLine_16s32f, moxsWTFwdSetDlyLine_16s32f},
               moxsWTFwd_16s32f, low, high, from(Mox16s{}, 2400, 30000), {513, 1, 600}, true);
  expectStream(Forms<MoxsWTFwdState_16u32f>{moxsWTFwdInitAlloc_16u32f, moxsWTFwdFree_16u32f,
                                            moxsWTFwdGetDlyLine_16u32f, moxsWTFwdSetDlyLine_16u32f},
               moxsWTFwd_16u32f, low, high, from(Mox16u{}, 2400, 30000), {1024, 3}, true);
  expectStream(Forms<MoxsWTFwdState_8s32f>{moxsWTFwdInitAlloc_8s32f, moxsWTFwdFree_8s32f,
                                           moxsWTFwdGetDlyLine_8s32f, moxsWTFwdSetDlyLine_8s32f},
               moxsWTFwd_8s32f, low, high, from(Mox8s{}, 1200, 100), {512, 7}, true);
  expectStream(Forms<MoxsWTFwdState_8u32f>{moxsWTFwdInitAlloc_8u32f, moxsWTFwdFree_8u32f,
                                           moxsWTFwdGetDlyLine_8u32f, moxsWTFwdSetDlyLine_8u32f},
               moxsWTFwd_8u32f, low, high, from(Mox8u{}, 1200, 100), {2, 520}, true);
}

TEST(WTFwd, SamplesOutsideEveryWindowDoNotReachTheBands) {
  // With offset 0 no output reads the last sample, and with 3 taps none the first two.
  std::vector<float> x = wholeSignal<float>(66, 5, 4);
  // A NaN spreads through any sum it enters, even when multiplied by zero, so a stray read would
  // show. The last of the 33 outputs starts at x[64], and this is x[65].
  x.back() = NAN;
  const Band low{{1, 2, 3}, 0}, high{{1, -1, 2, 5, 1}, 0};
  expectStream(kFloat, moxsWTFwd_32f, low, high, x, {33}, true);
}

// An output whose window reaches into the delay line sums its 16 or more products in double in
// blocks of 16 over two four-lane accumulators: 2^60 and -2^60 meet in one lane, so the 1 of
// another lane survives, where a sum in order would lose it.
TEST(WTFwd, DelayLineOutputsSumInBlocksOfSixteen) {
  std::vector<float> taps(16, 0.0f), line(15, 0.0f);
  taps[15] = 0x1p30f, taps[14] = 1, taps[7] = 0x1p30f;  // reversed: r[0], r[1], r[8]
  // Output 0 pairs line[0] with taps[15], line[1] with taps[14] and line[8] with taps[7], giving
  // 2^60, 1 and -2^60. Positions 0 and 8 share one of the eight lanes; position 1 has another.
  line[0] = 0x1p30f, line[1] = 1, line[8] = -0x1p30f;
  const float one = 1;
  MoxsWTFwdState_32f* state = nullptr;
  ASSERT_EQ(moxsWTFwdInitAlloc_32f(&state, taps.data(), 16, 0, &one, 1, 0), moxStatusOk);
  ASSERT_EQ(moxsWTFwdSetDlyLine_32f(state, line.data(), &one), moxStatusOk);
  // Zero input leaves the delay line as the sole contribution to the low output.
  const float x[2] = {0, 0};
  float low = -1, high = -1;
  ASSERT_EQ(moxsWTFwd_32f(x, &low, &high, 1, state), moxStatusOk);
  EXPECT_EQ(low, 1.0f);
  EXPECT_EQ(moxsWTFwdFree_32f(state), moxStatusOk);
}

// A band with an offset filters its delayed samples as a run of their own: outputs whose window
// lies wholly within them sum in single precision, where 2^25 + 1 + 1 - 2^25 comes to 0, not 2.
TEST(WTFwd, OutputsWithinTheDelayedSamplesSumInSinglePrecision) {
  const std::vector<float> taps(4, 1.0f);
  std::vector<float> line(11, 0.0f);  // 4 + 8 - 1: the last 8 are the delayed samples
  // Near 2^25 a float can't hold steps of 1, so each 1 is lost when added to the large value. In
  // double the same four terms would give 2.
  line[4] = 0x1p25f, line[5] = 1, line[6] = 1, line[7] = -0x1p25f;
  const float zero = 0;
  MoxsWTFwdState_32f* state = nullptr;
  ASSERT_EQ(moxsWTFwdInitAlloc_32f(&state, taps.data(), 4, 8, &zero, 1, 0), moxStatusOk);
  ASSERT_EQ(moxsWTFwdSetDlyLine_32f(state, line.data(), &zero), moxStatusOk);
  const std::vector<float> x(8, 0.0f);
  float low[4], high[4];
  ASSERT_EQ(moxsWTFwd_32f(x.data(), low, high, 4, state), moxStatusOk);
  // Output 2 starts at sample 2 * 2 - 8 = -4, which is line[7], and goes back to line[4].
  EXPECT_EQ(low[2], 0.0f);  // the window of delayed samples 4 .. 7
  EXPECT_EQ(moxsWTFwdFree_32f(state), moxStatusOk);
}

// The outputs from `from` on of the decimating kernel, for a destination on a 64-byte boundary:
// running sums, oldest sample first, to the next 16-byte boundary and for the last ones; A + B,
// the samples at even and at odd distance from the window's oldest, in between.
// Output j's window starts at x[base + 2 j].
std::vector<float> decimated(const std::vector<float>& taps, const std::vector<float>& x,
                             size_t from, size_t outputs, long base) {
  const size_t len = taps.size();
  // Entries before from stay zero, so callers must compare from that index on.
  std::vector<float> y(outputs);
  // Index i counts from the oldest sample of the window, which meets the last tap.
  const auto term = [&](size_t j, size_t i) { return x[base + 2 * j + i] * taps[len - 1 - i]; };
  const auto running = [&](size_t j) {
    float sum = 0;
    for (size_t i = 0; i < len; ++i) sum += term(j, i);
    return sum;
  };
  // Even and odd distances are summed apart and joined at the end, which can round differently
  // from one running sum.
  const auto halves = [&](size_t j) {
    float a = 0, b = 0;
    for (size_t i = 0; i < len; ++i) (i % 2 ? b : a) += term(j, i);
    return a + b;
  };
  // An odd length keeps its last output out of the bulk. The lead runs to the next index divisible
  // by 4, that is 16 bytes, but no further than c. For 5 taps, from 2 and 37 outputs, c is 34 and
  // lead is 2.
  const size_t c = outputs - from - len % 2, lead = std::min((4 - from % 4) % 4, c);
  // The bulk works in pairs, so an odd count is rounded down. In the example it ends at 2 + 2 + 32
  // = 36, leaving output 36 as a running sum.
  const size_t bulkEnd = from + lead + (c - lead) / 2 * 2;
  for (size_t j = from; j < outputs; ++j) {
    // At most two outputs are left. With 5 taps and 38 outputs the bulk also ends at 36, so output
    // 36 is summed in halves and output 37 as a running sum.
    const size_t left = outputs - bulkEnd;
    if (len == 1)
      y[j] = term(j, 0);
    else if (j < from + lead)
      y[j] = running(j);
    else if (j < bulkEnd)
      y[j] = halves(j);
    else
      y[j] = j == bulkEnd && (left == 2 || len == 2 || len == 4) ? halves(j) : running(j);
  }
  return y;
}

TEST(WTFwd, TheKernelSumsEvenAndOddDistancesApartAtEveryAddress) {
  for (const size_t len : {1, 2, 3, 4, 5, 6, 7, 9, 12}) {
    const Band low = {uniformSignal<float>(len, -1, 1, len), 0},
               high = {uniformSignal<float>(len + 1, -1, 1, len + 1), 0};
    for (const int dstLen : {12, 37, 38}) {
      const auto x = cancellingSignal<float>(2 * dstLen, len);
      // The expected values don't depend on the placement: the model assumes an aligned
      // destination, and other addresses must give the same sums.
      for (const Placement placement : kPlacements) {
        SCOPED_TRACE(testing::Message()
                     << "len " << len << ", dstLen " << dstLen << ", " << placement);
        // A new state for each placement keeps the history of one run out of the next.
        MoxsWTFwdState_32f* state = built(kFloat, low, high);
        const Guarded<float> src(x, placement);
        Guarded<float> dstLow(dstLen, placement), dstHigh(dstLen, placement);
        ASSERT_EQ(moxsWTFwd_32f(src, dstLow, dstHigh, dstLen, state), moxStatusOk);
        for (const Band* band : {&low, &high}) {
          // Earlier outputs reach into the delay line and are summed another way, so they are
          // skipped. With 5 taps, output 2 is the first whose window starts at x[0].
          const size_t head = band->taps.size() / 2;
          const auto want = decimated(band->taps, x, head, dstLen, 1 - long(band->taps.size()));
          const float* got = band == &low ? dstLow.data() : dstHigh.data();
          EXPECT_TRUE(sameValues(std::vector<float>(got + head, got + dstLen),
                                 std::vector<float>(want.begin() + head, want.end())));
        }
        EXPECT_EQ(kFloat.free(state), moxStatusOk);
      }
    }
  }
}

TEST(WTFwd, OutputsWithinTheOffsetRingGoThroughTheKernel) {
  constexpr int kOffs = 13;
  for (const size_t len : {1, 2, 3, 4, 5, 6}) {
    // The high band has one tap and no offset, so it needs no delay line and its results aren't
    // examined here.
    const Band low = {uniformSignal<float>(len, -1, 1, len), kOffs}, high = {{1}, 0};
    const int delay = low.delay();
    const auto line = cancellingSignal<float>(delay, len), x = cancellingSignal<float>(40, 3);
    // Joining the line and x makes one array, in which a window crossing from history to input
    // would be contiguous.
    std::vector<float> ext(line);
    ext.insert(ext.end(), x.begin(), x.end());
    // Outputs len / 2 .. 6 read only the last 13 delayed samples.
    const size_t from = len / 2, end = (kOffs + 1) / 2;
    // The base comes to 0, as the delay is len + 12, so output j starts at ext[2j]. Passing end as
    // the output count makes the model treat this stretch as a run that finishes at output 6.
    const auto want = decimated(low.taps, ext, from, end, long(delay) - (long(len) + kOffs - 1));
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      MoxsWTFwdState_32f* state = built(kFloat, low, high);
      const Guarded<float> setLow(line), setHigh(0);
      ASSERT_EQ(kFloat.setDelay(state, setLow, setHigh), moxStatusOk);
      const Guarded<float> src(x, placement);
      Guarded<float> dstLow(20, placement), dstHigh(20, placement);
      ASSERT_EQ(moxsWTFwd_32f(src, dstLow, dstHigh, 20, state), moxStatusOk);
      EXPECT_TRUE(sameValues(std::vector<float>(dstLow.data() + from, dstLow.data() + end),
                             std::vector<float>(want.begin() + from, want.end())));
      EXPECT_EQ(kFloat.free(state), moxStatusOk);
    }
  }
}

TEST(WTFwdInitAlloc, ChecksInOrderAndStoresOnlyOnSuccess) {
  const float taps[2] = {1, 1};
  int place = 0;
  // An address that is never read through; it just shows whether a call stored to the pointer.
  auto* const sentinel = reinterpret_cast<MoxsWTFwdState_32f*>(&place);
  MoxsWTFwdState_32f* state = sentinel;
  // Several rows hold two faults, and the status tells which is checked first. A zero low length
  // beats a null high pointer, so the low band's taps and length come first. A zero high length
  // beats a low offset of -2, so offsets come after both lengths.
  const struct {
    const float* low;
    int lenLow, offsLow;
    const float* high;
    int lenHigh, offsHigh;
    MoxStatus status;
  } cases[] = {
      {nullptr, 0, 0, taps, 2, 0, moxStatusNullPointer},
      {taps, 0, 0, nullptr, 2, 0, moxStatusBadLength},
      {taps, 2, 0, nullptr, 0, 0, moxStatusNullPointer},
      {taps, 2, -2, taps, 0, 0, moxStatusBadLength},
      {taps, 2, -2, taps, 2, 0, moxStatusBadWTOffset},
      {taps, 2, 0, taps, 2, INT_MIN, moxStatusBadWTOffset},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        moxsWTFwdInitAlloc_32f(&state, c.low, c.lenLow, c.offsLow, c.high, c.lenHigh, c.offsHigh),
        c.status);
    // A refused argument leaves the caller's pointer alone, unlike the failed allocations below,
    // which set it to null.
    EXPECT_EQ(state, sentinel);
  }
  EXPECT_EQ(moxsWTFwdInitAlloc_32f(nullptr, taps, 2, 0, taps, 2, 0), moxStatusNullPointer);
  // Sizes that do not fit an int are refused, not wrapped.
  EXPECT_EQ(moxsWTFwdInitAlloc_32f(&state, taps, 2, INT_MAX, taps, 2, 0), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
  // Restored so that the second null can be credited to the second call.
  state = sentinel;
  // The array holds two taps, so this length must be refused before the taps are read.
  EXPECT_EQ(moxsWTFwdInitAlloc_32f(&state, taps, 2, 0, taps, INT_MAX / 2, 0), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
}

TEST(WTFwd, RefusesBadArgumentsInOrder) {
  const Band band{{1, 2, 3}, 1};
  MoxsWTFwdState_32f* state = built(kFloat, band, band);
  MoxsWTFwdState_8u32f* other = nullptr;
  ASSERT_EQ(moxsWTFwdInitAlloc_8u32f(&other, band.taps.data(), 3, 1, band.taps.data(), 3, 1),
            moxStatusOk);
  const Guarded<float> src(8);
  Guarded<float> low(4), high(4), dLow(3), dHigh(3);
  EXPECT_EQ(moxsWTFwd_32f(src, low, high, 4, nullptr), moxStatusNullPointer);
  // The source is null and the length zero as well, so the type of the state is checked ahead of
  // both.
  EXPECT_EQ(moxsWTFwd_32f(nullptr, low, high, 0, reinterpret_cast<MoxsWTFwdState_32f*>(other)),
            moxStatusBadStateId);
  EXPECT_EQ(moxsWTFwd_32f(nullptr, low, high, 4, state), moxStatusNullPointer);
  // The null output is reported although the length is zero too: pointers come before the length.
  EXPECT_EQ(moxsWTFwd_32f(src, low, nullptr, 0, state), moxStatusNullPointer);
  EXPECT_EQ(moxsWTFwd_32f(src, low, high, 0, state), moxStatusBadLength);
  EXPECT_EQ(moxsWTFwdGetDlyLine_32f(nullptr, dLow, dHigh), moxStatusNullPointer);
  EXPECT_EQ(moxsWTFwdGetDlyLine_32f(state, dLow, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsWTFwdSetDlyLine_32f(state, nullptr, dHigh), moxStatusNullPointer);
  EXPECT_EQ(moxsWTFwdSetDlyLine_8u32f(reinterpret_cast<MoxsWTFwdState_8u32f*>(state), dLow, dHigh),
            moxStatusBadStateId);
  EXPECT_EQ(moxsWTFwdFree_16s32f(reinterpret_cast<MoxsWTFwdState_16s32f*>(other)),
            moxStatusBadStateId);
  EXPECT_EQ(moxsWTFwdFree_32f(nullptr), moxStatusNullPointer);
  // None of the refused calls may have written to an output or to a delay line buffer.
  for (const auto* array : {&low, &high, &dLow, &dHigh}) EXPECT_TRUE(array->untouched());
  // Freeing succeeds here, so the refused Free under another type left this state intact.
  EXPECT_EQ(moxsWTFwdFree_8u32f(other), moxStatusOk);
  EXPECT_EQ(moxsWTFwdFree_32f(state), moxStatusOk);
}

TEST(WTFwdDlyLine, BandsWithoutHistoryCopyNothing) {
  // Both delays are 0: 1 + 0 - 1 for the first band and 2 - 1 - 1 for the second.
  const Band none{{2}, 0}, odd{{1, 3}, -1};
  MoxsWTFwdState_32f* state = built(kFloat, none, odd);
  float unused = 5;
  EXPECT_EQ(moxsWTFwdGetDlyLine_32f(state, &unused, &unused), moxStatusOk);
  EXPECT_EQ(moxsWTFwdSetDlyLine_32f(state, &unused, &unused), moxStatusOk);
  EXPECT_EQ(unused, 5);
  // A null pointer is refused even though there is nothing to copy.
  EXPECT_EQ(moxsWTFwdGetDlyLine_32f(state, nullptr, &unused), moxStatusNullPointer);
  const float x[4] = {1, 2, 3, 4};
  float low[2], high[2];
  ASSERT_EQ(moxsWTFwd_32f(x, low, high, 2, state), moxStatusOk);
  // The single tap doubles x[0] and x[2].
  EXPECT_TRUE(sameValues(low, std::vector<float>{2, 6}));
  // Offset -1 starts each window one sample later: 1 * 2 + 3 * 1 = 5 and 1 * 4 + 3 * 3 = 13.
  EXPECT_TRUE(sameValues(high, std::vector<float>{5, 13}));
  EXPECT_EQ(moxsWTFwdFree_32f(state), moxStatusOk);
}

}  // namespace
}  // namespace mox::test
