/*
 * Tests the FIR stream records, which take the samples before a block from the source itself
 * instead of a stored delay line. Single-rate output is compared with an ordinary FIR record
 * primed with the same history, multi-rate output with a sum evaluated directly from taps, factors
 * and phases. A separate test passes bad arguments in combinations that fix which error is
 * reported first. Stream records are also handed to calls that need another kind of record and
 * must be refused there.
 */
#include <climits>
#include <cmath>
#include <vector>

#include "mox/fir.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The source begins with the tapsLen - 1 samples before the block: the outputs are those of a
// single-rate record that has seen them. Nothing else takes the record.
TEST(FirStream32f, FiltersFromTheSourcesHistory) {
  for (const int L : {1, 5, 64, 100}) {
    const auto taps = randomSignal<Mox32f>(L, L);
    const int n = 700;
    // With 5 taps the source has 704 samples: x[0] to x[3] are history and x[4] is the newest
    // sample under output 0. With one tap there is no history.
    const auto x = randomSignal<Mox32f>(n + L - 1, 2);
    int size = 0, single = 0;
    ASSERT_EQ(moxsFIRStreamGetStateSize_32f(L, &size), moxStatusOk);
    ASSERT_EQ(moxsFIRGetStateSize_32f(L, &single), moxStatusOk);
    EXPECT_EQ(size, single);
    const Guarded<Mox8u> buffer(size, kPlacements[L % 4]);
    MoxsFIRStreamState_32f *stream = nullptr, *allocated = nullptr;
    ASSERT_EQ(moxsFIRStreamInit_32f(&stream, taps.data(), L, buffer), moxStatusOk);
    ASSERT_EQ(moxsFIRStreamInitAlloc_32f(&allocated, taps.data(), L), moxStatusOk);
    // The reference: a record whose delay line holds the history, newest first, filtering
    // directly in two blocks below the FFT's threshold.
    MoxsFIRState_32f* record = nullptr;
    // Walking back from x[L - 2] to x[0] puts the history newest first: for 5 taps x[3], x[2],
    // x[1], x[0]. The copy below has L entries, so it ends in a zero and still has valid data for
    // one tap, where this range is empty.
    const std::vector<Mox32f> line(x.rend() - (L - 1), x.rend());
    std::vector<Mox32f> history(L, 0);
    std::copy(line.begin(), line.end(), history.begin());
    ASSERT_EQ(moxsFIRInitAlloc_32f(&record, taps.data(), L, history.data()), moxStatusOk);
    std::vector<Mox32f> expected(n);
    ASSERT_EQ(moxsFIR_32f(&x[L - 1], expected.data(), 350, record), moxStatusOk);
    // This block is not told its history: the record's delay line must carry the end of the first
    // block over.
    ASSERT_EQ(moxsFIR_32f(&x[L - 1 + 350], &expected[350], 350, record), moxStatusOk);
    for (auto* state : {stream, allocated}) {
      const Guarded<Mox32f> src(x, kPlacements[1]), dst(n);
      // src points at the oldest history sample, L - 1 before the place where the reference starts
      // reading, yet output 0 of both belongs to x[L - 1].
      ASSERT_EQ(moxsFIR_32f(src, dst, n, state), moxStatusOk);
      EXPECT_TRUE(sameValues(dst, expected)) << L << " taps";
      // Calls do not change the record.
      ASSERT_EQ(moxsFIR_32f(src, dst, n, state), moxStatusOk);
      EXPECT_TRUE(sameValues(dst, expected)) << L << " taps";
    }
    std::vector<Mox32f> y(n + L);
    Mox32f one = 0, tap = 0;
    EXPECT_EQ(moxsFIR_32f_I(y.data(), n, stream), moxStatusBadStateId);
    EXPECT_EQ(moxsFIR_32f(y.data(), y.data(), n, stream), moxStatusBadStateId);
    EXPECT_EQ(moxsFIROne_32f(1, &one, stream), moxStatusBadStateId);
    EXPECT_EQ(moxsFIRGetTaps_32f(stream, y.data()), moxStatusBadStateId);
    // Only one float is passed here, so with more than one tap the refusal must come before the
    // taps are read.
    EXPECT_EQ(moxsFIRSetTaps_32f(&tap, stream), moxStatusBadStateId);
    EXPECT_EQ(moxsFIRGetDlyLine_32f(stream, y.data()), moxStatusBadStateId);
    EXPECT_EQ(moxsFIRSetDlyLine_32f(stream, nullptr), moxStatusBadStateId);
    EXPECT_EQ(moxsFIRFree_32f(stream), moxStatusOk);
    EXPECT_EQ(moxsFIRFree_32f(allocated), moxStatusOk);
    moxsFIRFree_32f(record);
  }
}

struct Factors {
  // Source sample k sits at up-sampled position upPhase + k * up, with zeros between. Each phase
  // runs from 0 to its factor - 1.
  int tapsLen, up, upPhase, down, downPhase;
};

// Output j sums taps[L - 1 - i] times the up-sampled source at downPhase + j * down + i.
TEST(FirStream32f, MultiRateFollowsTheDefiningSum) {
  const Factors cases[] = {{3, 2, 0, 1, 0}, {16, 2, 1, 3, 2}, {7, 3, 0, 2, 1}, {64, 1, 0, 4, 3},
                           {1, 5, 4, 1, 0}, {30, 4, 3, 5, 0}, {9, 1, 0, 1, 0}};
  for (const Factors& f : cases) {
    SCOPED_TRACE(testing::Message() << f.tapsLen << " taps, " << f.up << " up, " << f.down);
    // Small integers: every sum is exact whatever its order.
    const auto taps = uniformSignal<Mox32f>(f.tapsLen, -8, 8, 1);
    std::vector<Mox32f> h(taps);
    for (auto& t : h) t = std::floor(t);
    const int iterations = 50, outputs = iterations * f.up;
    // The last output reaches the sample at the highest position of its span.
    const int64_t reach =
        (int64_t{outputs - 1} * f.down + f.downPhase + f.tapsLen - 1 - f.upPhase) / f.up + 1;
    // For {3, 2, 0, 1, 0} the last of 100 outputs spans positions 99 to 101, so reach is 101 / 2 +
    // 1 = 51 samples. The source is made just that long.
    auto x = uniformSignal<Mox32f>(reach, -8, 8, 2);
    for (auto& v : x) v = std::floor(v);
    std::vector<Mox32f> expected(outputs);
    for (int j = 0; j < outputs; ++j) {
      double sum = 0;
      for (int i = 0; i < f.tapsLen; ++i) {
        // The position is counted from the first source sample; only multiples of up hold a
        // sample. For {1, 5, 4, 1, 0}, outputs 0 to 3 land on -4 to -1 and are 0, while output 4
        // lands on 0 and is the tap times x[0].
        const int64_t at = int64_t{j} * f.down + f.downPhase + i - f.upPhase;
        if (at >= 0 && at % f.up == 0) sum += double(h[f.tapsLen - 1 - i]) * x[at / f.up];
      }
      // At most 64 products of magnitude up to 64 are added, so the sum stays within 4096 and
      // converts to float exactly.
      expected[j] = Mox32f(sum);
    }
    int size = 0;
    ASSERT_EQ(moxsFIRMRStreamGetStateSize_32f(f.tapsLen, f.up, f.down, &size), moxStatusOk);
    int single = 0;
    ASSERT_EQ(moxsFIRGetStateSize_32f(f.tapsLen, &single), moxStatusOk);
    // The factors leave the size alone in these cases: it is that of a single-rate record with as
    // many taps.
    EXPECT_EQ(size, single);
    const Guarded<Mox8u> buffer(size, kPlacements[2]);
    MoxsFIRMRStreamState_32f* state = nullptr;
    ASSERT_EQ(moxsFIRMRStreamInit_32f(&state, h.data(), f.tapsLen, f.up, f.upPhase, f.down,
                                      f.downPhase, buffer),
              moxStatusOk);
    const Guarded<Mox32f> src(x), dst(outputs);
    ASSERT_EQ(moxsFIR_32f(src, dst, iterations, state), moxStatusOk);
    EXPECT_TRUE(sameValues(dst, expected));
    EXPECT_EQ(moxsFIR_32f_I(dst, iterations, state), moxStatusBadStateId);
    // Periods whose inputs or outputs pass 2^31 - 1.
    if (f.up > 1 || f.down > 1) {
      // The count is 2^30, so a factor of 2 already gives 2^31. With both factors 1 the lengths
      // would fit an int and the call could not be refused for them, hence the condition.
      EXPECT_EQ(moxsFIR_32f(src, dst, INT_MAX / 2 + 1, state), moxStatusBadLength);
    }
    EXPECT_EQ(moxsFIRFree_32f(state), moxStatusOk);
  }
}

// numIters * upFactor * downFactor is 2^32 here: all 65536 outputs are written all the same, each
// the one source sample that its span holds times the tap of its distance.
TEST(FirStream32f, MultiRatePositionsPass32Bits) {
  const Mox32f taps[3] = {2, 3, 5};
  constexpr int kFactor = 1 << 16;
  MoxsFIRMRStreamState_32f* state = nullptr;
  // Output j spans positions j * 65536 + i - 1 for i from 0 to 2. Only i = 1 gives a multiple of
  // 65536, which selects taps[3 - 1 - 1] = 3 and x[j]. From j = 32768 on, that position is 2^31 or
  // more and no longer fits an int.
  ASSERT_EQ(moxsFIRMRStreamInitAlloc_32f(&state, taps, 3, kFactor, 2, kFactor, 1), moxStatusOk);
  const auto x = randomSignal<Mox32f>(kFactor, 1);
  const Guarded<Mox32f> src(x), dst(kFactor);
  ASSERT_EQ(moxsFIR_32f(src, dst, 1, state), moxStatusOk);
  for (int j = 0; j < kFactor; ++j) ASSERT_EQ(dst[j], taps[1] * x[j]) << j;
  moxsFIRFree_32f(state);
}

TEST(FirStream32f, RefusesBadArguments) {
  const Mox32f taps[4] = {1, 2, 3, 4};
  int size = 0;
  ASSERT_EQ(moxsFIRMRStreamGetStateSize_32f(4, 2, 3, &size), moxStatusOk);
  const Guarded<Mox8u> buffer(size);
  MoxsFIRMRStreamState_32f* state = nullptr;
  // Several arguments are wrong at once to pin the order of the checks: null pointers, then the
  // taps length, then the factors, then the phases.
  EXPECT_EQ(moxsFIRStreamGetStateSize_32f(0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRStreamGetStateSize_32f(0, &size), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRMRStreamGetStateSize_32f(0, 0, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRMRStreamGetStateSize_32f(0, 0, 0, &size), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRMRStreamGetStateSize_32f(4, 1, 0, &size), moxStatusBadMRFactor);
  // An oversized taps length is reported as an allocation failure, by the size query too, and not
  // as a bad length.
  EXPECT_EQ(moxsFIRMRStreamGetStateSize_32f(1 << 27, 1, 1, &size), moxStatusAllocFailed);
  EXPECT_EQ(moxsFIRStreamInit_32f(nullptr, taps, 0, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRStreamInit_32f(&state, nullptr, 4, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRStreamInit_32f(&state, taps, 4, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRStreamInit_32f(&state, taps, 0, buffer), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRStreamInitAlloc_32f(nullptr, taps, 4), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRStreamInitAlloc_32f(&state, taps, 0), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRStreamInitAlloc_32f(&state, taps, 1 << 27), moxStatusAllocFailed);
  EXPECT_EQ(moxsFIRMRStreamInit_32f(nullptr, taps, 0, 0, 0, 0, 0, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRMRStreamInit_32f(&state, taps, 4, 2, 0, 3, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRMRStreamInit_32f(&state, taps, 0, 0, 0, 3, 0, buffer), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRMRStreamInit_32f(&state, taps, 4, 0, -1, 3, 0, buffer), moxStatusBadMRFactor);
  // A phase equal to its factor is already out of range: 2 for up by 2 here, 3 for down by 3 next.
  EXPECT_EQ(moxsFIRMRStreamInit_32f(&state, taps, 4, 2, 2, 3, 0, buffer), moxStatusBadMRPhase);
  EXPECT_EQ(moxsFIRMRStreamInit_32f(&state, taps, 4, 2, 0, 3, 3, buffer), moxStatusBadMRPhase);
  EXPECT_EQ(moxsFIRMRStreamInitAlloc_32f(&state, nullptr, 4, 2, 0, 3, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRMRStreamInitAlloc_32f(&state, taps, 4, 2, 0, 0, 0), moxStatusBadMRFactor);
  EXPECT_EQ(moxsFIRMRStreamInitAlloc_32f(&state, taps, 4, 2, 0, 3, -1), moxStatusBadMRPhase);
  // Refused calls must leave both the pointer and the buffer alone. This has to be checked before
  // the successful Init into the same buffer below.
  EXPECT_EQ(state, nullptr);
  EXPECT_TRUE(buffer.untouched());
  expectAllocationFailuresHandled([&] {
    MoxsFIRMRStreamState_32f* allocated = nullptr;
    // Phases 1 and 2 are the highest allowed for factors 2 and 3. On failure the pointer must
    // still be null, so there is nothing to free.
    const MoxStatus status = moxsFIRMRStreamInitAlloc_32f(&allocated, taps, 4, 2, 1, 3, 2);
    if (status == moxStatusOk) return moxsFIRFree_32f(allocated);
    EXPECT_EQ(allocated, nullptr);
    return status;
  });
  // Other block exports refuse the 32f stream records.
  ASSERT_EQ(moxsFIRMRStreamInit_32f(&state, taps, 4, 2, 0, 3, 0, buffer), moxStatusOk);
  Mox32fc x[4] = {}, y[4];
  // The cast gets past the compiler, so the refusal has to come from what the record itself holds.
  EXPECT_EQ(moxsFIR_32fc(x, y, 1, reinterpret_cast<MoxsFIRState_32fc*>(state)),
            moxStatusBadStateId);
  EXPECT_EQ(moxsFIRFree_32fc(reinterpret_cast<MoxsFIRState_32fc*>(state)), moxStatusBadStateId);
}

}  // namespace
}  // namespace mox::test
