/*
 * Checks the sparse FIR filter in 32-bit float, whose taps sit at listed positions rather than at
 * consecutive ones. The tests ask for the state size, initialise the state inside a caller's
 * buffer, then filter and read or replace the delay line through the returned pointer. Outputs are
 * compared with a directly computed sum, and refused calls are followed by checks that outputs,
 * buffer and state kept their contents.
 */
#include <climits>
#include <vector>

#include "mox/fir.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Rounds a non-negative byte count up to a multiple of 16: 40 gives 55 / 16 = 3, hence 48.
int64_t align16(int64_t bytes) { return (bytes + 15) / 16 * 16; }

TEST(SparseFir, ReportsTheStatedSize) {
  for (const auto& [nz, order] : {std::pair{1, 1}, {3, 5}, {4, 100}, {17, 1000}}) {
    int size = 0;
    ASSERT_EQ(moxsFIRSparseGetStateSize_32f(nz, order, &size), moxStatusOk);
    // For 3 taps and order 5 this is 48 + 2 * 16 + 32 + 48 + 16 = 176.
    EXPECT_EQ(size, align16(8 * int64_t{order}) + 2 * align16(4 * nz) + 32 + 16 * nz + 16);
  }
  int size = 5;
  // Both lengths are bad here too, so this also fixes that the null check comes first.
  EXPECT_EQ(moxsFIRSparseGetStateSize_32f(0, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparseGetStateSize_32f(0, 1, &size), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRSparseGetStateSize_32f(1, 0, &size), moxStatusBadTapsLength);
  // 8 * INT_MAX bytes do not fit the int result; in the next call 16 * nz alone overflows it.
  EXPECT_EQ(moxsFIRSparseGetStateSize_32f(1, INT_MAX, &size), moxStatusAllocFailed);
  EXPECT_EQ(moxsFIRSparseGetStateSize_32f(INT_MAX / 8, 1, &size), moxStatusAllocFailed);
  EXPECT_EQ(size, 5);
}

// The outputs of calls of any sizes are the sums from the largest position to the smallest, in
// single precision, of one whole signal that the initial line precedes.
TEST(SparseFir, CallsContinueOneSignal) {
  Random random(1);
  for (const int nz : {1, 2, 5, 13}) {
    std::vector<Mox32s> positions;
    int position = random.below(3);
    // Steps of at least 1 keep the positions strictly increasing, as initialisation demands. The
    // last is at most 2 + 12 * 40 = 482, below the 900 samples that the delay line check later
    // reads back from.
    for (int j = 0; j < nz; ++j, position += 1 + random.below(40)) positions.push_back(position);
    const int order = positions.back();
    const auto taps = randomSignal<Mox32f>(nz, nz);
    const auto line = randomSignal<Mox32f>(std::max(order, 1), 10 + nz);
    const int total = 900;
    const auto signal = randomSignal<Mox32f>(total, 20 + nz);
    // The delay line is stored newest first, so it is reversed to put line[0] at x[order - 1],
    // just before signal[0] at x[order].
    std::vector<Mox32f> x(line.rbegin(), line.rbegin() + order);
    x.insert(x.end(), signal.begin(), signal.end());
    std::vector<Mox32f> expected(total);
    for (int n = 0; n < total; ++n) {
      Mox32f sum = 0;
      for (int j = nz - 1; j >= 0; --j) sum += taps[j] * x[order + n - positions[j]];
      expected[n] = sum;
    }
    int size = 0;
    // The size query refuses order 0, which arises when the single tap is at position 0.
    ASSERT_EQ(moxsFIRSparseGetStateSize_32f(nz, std::max(order, 1), &size), moxStatusOk);
    const Guarded<Mox8u> buffer(size, kPlacements[nz % 4]);
    MoxsFIRSparseState_32f* state = nullptr;
    ASSERT_EQ(moxsFIRSparseInit_32f(&state, taps.data(), positions.data(), nz, line.data(), buffer),
              moxStatusOk);
    std::vector<Mox32f> y(total);
    for (int done = 0; done < total;) {
      // About half the draws give blocks of 1 to order + 2 samples, so that history often has to
      // survive several calls; the others reach 200.
      const int n = std::min(total - done, 1 + random.below(random.below(2) ? order + 2 : 200));
      const Guarded<Mox32f> src(&signal[done], n, kPlacements[random.below(4)]);
      const Guarded<Mox32f> dst(n, kPlacements[random.below(4)]);
      ASSERT_EQ(moxsFIRSparse_32f(src, dst, n, state), moxStatusOk);
      std::copy(dst.begin(), dst.end(), &y[done]);
      done += n;
    }
    EXPECT_TRUE(sameValues(y, expected)) << nz << " taps up to " << order;
    if (order > 0) {
      const Guarded<Mox32f> got(order);
      ASSERT_EQ(moxsFIRSparseGetDlyLine_32f(state, got), moxStatusOk);
      EXPECT_TRUE(sameValues(got, std::vector<Mox32f>(signal.rbegin(), signal.rbegin() + order)));
      ASSERT_EQ(moxsFIRSparseSetDlyLine_32f(state, line.data()), moxStatusOk);
      ASSERT_EQ(moxsFIRSparseGetDlyLine_32f(state, got), moxStatusOk);
      EXPECT_TRUE(sameValues(got, std::vector<Mox32f>(line.begin(), line.begin() + order)));
      // A null line is accepted and clears the history to zeros.
      ASSERT_EQ(moxsFIRSparseSetDlyLine_32f(state, nullptr), moxStatusOk);
      ASSERT_EQ(moxsFIRSparseGetDlyLine_32f(state, got), moxStatusOk);
      EXPECT_TRUE(sameValues(got, std::vector<Mox32f>(order)));
    }
  }
}

TEST(SparseFir, RefusesBadArguments) {
  const Mox32f taps[] = {1, 2};
  const Mox32s repeated[] = {3, 3}, negative[] = {-1, 2}, good[] = {0, 2};
  const Guarded<Mox8u> buffer(256);
  MoxsFIRSparseState_32f* state = nullptr;
  EXPECT_EQ(moxsFIRSparseInit_32f(nullptr, taps, good, 2, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparseInit_32f(&state, nullptr, good, 2, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparseInit_32f(&state, taps, nullptr, 2, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparseInit_32f(&state, taps, good, 2, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparseInit_32f(&state, taps, good, 0, nullptr, buffer), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRSparseInit_32f(&state, taps, repeated, 2, nullptr, buffer),
            moxStatusBadSparsePositions);
  EXPECT_EQ(moxsFIRSparseInit_32f(&state, taps, negative, 2, nullptr, buffer),
            moxStatusBadSparsePositions);
  // Failed initialisations must leave both the pointer and the buffer as they were.
  EXPECT_EQ(state, nullptr);
  EXPECT_TRUE(buffer.untouched());
  ASSERT_EQ(moxsFIRSparseInit_32f(&state, taps, good, 2, nullptr, buffer), moxStatusOk);
  const Mox32f x[] = {1, 1, 1};
  Mox32f y[3] = {};
  EXPECT_EQ(moxsFIRSparse_32f(x, y, 3, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparse_32f(nullptr, y, 3, state), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparse_32f(x, nullptr, 3, state), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparse_32f(x, y, 0, state), moxStatusBadLength);
  EXPECT_EQ(moxsFIRSparseGetDlyLine_32f(nullptr, y), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparseGetDlyLine_32f(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSparseSetDlyLine_32f(nullptr, y), moxStatusNullPointer);
  // The refused calls above must not have advanced the state: from a zero line, 1 * x[n] + 2 * x[n
  // - 2] gives 1, 1, 3, whereas three ones already consumed would give 3, 3, 3.
  ASSERT_EQ(moxsFIRSparse_32f(x, y, 3, state), moxStatusOk);
  EXPECT_TRUE(sameValues(y, std::vector<Mox32f>{1, 1, 3}));

  // One tap at position 0: no delay line at all.
  const Mox32s zero[] = {0};
  ASSERT_EQ(moxsFIRSparseInit_32f(&state, taps + 1, zero, 1, nullptr, buffer), moxStatusOk);
  ASSERT_EQ(moxsFIRSparse_32f(x, y, 3, state), moxStatusOk);
  EXPECT_TRUE(sameValues(y, std::vector<Mox32f>{2, 2, 2}));
  // With an empty delay line the call succeeds and writes nothing, so y still holds the filter
  // output.
  EXPECT_EQ(moxsFIRSparseGetDlyLine_32f(state, y), moxStatusOk);
  EXPECT_TRUE(sameValues(y, std::vector<Mox32f>{2, 2, 2}));
}

}  // namespace
}  // namespace mox::test
