/*
 * Checks the sparse IIR filter by comparing its output with a plain scalar model, with results
 * worked out by hand, and with the status codes expected for bad input. The sequence is fixed: get
 * the state size, build the state in a caller's buffer from taps, positions and an optional delay
 * line, then filter. Calls on one state continue the same signal, so splitting it into blocks must
 * not change the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "mox/iir.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// taps and positions run in parallel: the first numLen entries weight inputs, the next denLen
// weight earlier outputs. Positions rise within each part, so the last entry of a part is its
// largest delay.
struct Sparse {
  std::vector<float> taps;
  std::vector<Mox32s> positions;
  int numLen, denLen;
};

// The filter in single precision, terms added in the stated order: numerator then feedback, each
// from the largest position down. x and y hold the past before index `past`.
std::vector<float> reference(const Sparse& filter, std::vector<float> x, std::vector<float> y,
                             size_t past) {
  // past must be at least the largest position, or the unsigned index n - position would wrap
  // around.
  for (size_t n = past; n < x.size(); ++n) {
    float value = 0;
    // Float addition rounds at each step, so another order of terms could change the last bits and
    // break the exact comparison.
    for (int k = filter.numLen - 1; k >= 0; --k)
      value = value + filter.taps[k] * x[n - filter.positions[k]];
    for (int k = filter.numLen + filter.denLen - 1; k >= filter.numLen; --k)
      value = value + y[n - filter.positions[k]] * filter.taps[k];
    // Stored before the next n because feedback reads it back: with position 3, sample past + 3
    // uses the output at past.
    y[n] = value;
  }
  return {y.begin() + past, y.end()};
}

int sizeFor(const Sparse& filter) {
  int size = 0;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(moxsIIRSparseGetStateSize_32f(filter.numLen, filter.denLen,
                                          filter.positions[filter.numLen - 1],
                                          filter.positions.back(), &size),
            moxStatusOk);
  return size;
}

TEST(IirSparse, FilterIsBitExactInBlocksOfAnyLength) {
  const Sparse filter{
      {0.5f, -0.25f, 0.125f, 0.3f, 0.2f, -0.1f, 0.05f}, {0, 5, 17, 40, 3, 29, 64}, 4, 3};
  // These equal the last position of each part and fix the delay line's layout: 40 inputs followed
  // by 64 outputs, each newest first.
  const int numOrder = 40, denOrder = 64;
  const auto line = uniformSignal<float>(numOrder + denOrder, -1, 1, 2);
  const auto signal = randomSignal<float>(1000, 3);
  // The past, oldest first, before the signal.
  std::vector<float> x(numOrder), y(denOrder);
  // Reverses newest-first into oldest-first: line[0], the input just before the signal, lands in
  // x[39].
  for (int k = 0; k < numOrder; ++k) x[numOrder - 1 - k] = line[k];
  for (int k = 0; k < denOrder; ++k) y[denOrder - 1 - k] = line[numOrder + k];
  // Both pasts, oldest first, reaching back denOrder samples before the signal.
  std::vector<float> xs(denOrder - numOrder, 0.0f), ys(y);
  // The 24 leading zeros only align the indices. The earliest input read is at 64 - 40 = 24, the
  // first real one.
  xs.insert(xs.end(), x.begin(), x.end());
  xs.insert(xs.end(), signal.begin(), signal.end());
  ys.resize(xs.size());
  const auto expectedOut = reference(filter, xs, ys, denOrder);
  for (const Placement placement : {Placement{}, Placement{Placement::AtStart, 1}}) {
    // Each list sums to 1000. The pieces include lengths just below, at and just above the orders
    // 40 and 64.
    for (const std::vector<int>& pieces :
         {std::vector<int>{1000}, std::vector<int>{1, 2, 7, 40, 100, 3, 847},
          std::vector<int>{64, 65, 39, 41, 791}}) {
      Guarded<Mox8u> buffer(sizeFor(filter), placement);
      MoxsIIRSparseState_32f* state = nullptr;
      ASSERT_EQ(moxsIIRSparseInit_32f(&state, filter.taps.data(), filter.positions.data(), 4, 3,
                                      line.data(), buffer),
                moxStatusOk);
      std::vector<float> got;
      size_t done = 0;
      for (const int piece : pieces) {
        // The call gets just the current piece, so older samples have to come from the state.
        const Guarded<float> src(signal.data() + done, piece);
        Guarded<float> dst(piece);
        ASSERT_EQ(moxsIIRSparse_32f(src, dst, piece, state), moxStatusOk);
        got.insert(got.end(), dst.begin(), dst.end());
        done += piece;
      }
      EXPECT_TRUE(sameValues(got, expectedOut));
    }
  }
}

TEST(IirSparse, MatchesWorkedExamples) {
  // y(n) = x(n) + 0.5 y(n-1) from y(-1) = 2.
  const float taps[] = {1, 0.5f};
  const Mox32s positions[] = {0, 1};
  // The largest numerator position is 0, so the line holds no inputs and its single value is
  // y(-1).
  const float line[] = {2};
  std::vector<unsigned char> buffer(256);
  MoxsIIRSparseState_32f* state = nullptr;
  ASSERT_EQ(moxsIIRSparseInit_32f(&state, taps, positions, 1, 1, line, buffer.data()), moxStatusOk);
  const float zeros[3] = {};
  float out[3];
  ASSERT_EQ(moxsIIRSparse_32f(zeros, out, 3, state), moxStatusOk);
  EXPECT_TRUE(sameValues(out, std::vector<float>{1, 0.5f, 0.25f}));
  // Continues from the last output, 0.25, giving 0.5 * 0.25 = 0.125.
  ASSERT_EQ(moxsIIRSparse_32f(zeros, out, 1, state), moxStatusOk);
  EXPECT_EQ(out[0], 0.125f);

  // A feedback tap of -1 at position 1: y(n) = x(n) - y(n-1).
  const float minus[] = {1, -1};
  // A null delay line means a zero past, so the first output is 1 - 0 = 1 and the next 1 - 1 = 0.
  ASSERT_EQ(moxsIIRSparseInit_32f(&state, minus, positions, 1, 1, nullptr, buffer.data()),
            moxStatusOk);
  const float ones[4] = {1, 1, 1, 1};
  float alternating[4];
  ASSERT_EQ(moxsIIRSparse_32f(ones, alternating, 4, state), moxStatusOk);
  EXPECT_TRUE(sameValues(alternating, std::vector<float>{1, 0, 1, 0}));
}

TEST(IirSparse, RefusesBadArgumentsAndWritesNothing) {
  int size = 5;
  EXPECT_EQ(moxsIIRSparseGetStateSize_32f(1, 1, 1, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRSparseGetStateSize_32f(0, 1, 1, 1, &size), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIRSparseGetStateSize_32f(1, -1, 1, 1, &size), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIRSparseGetStateSize_32f(1, 1, -1, 1, &size), moxStatusBadSparsePositions);
  EXPECT_EQ(moxsIIRSparseGetStateSize_32f(1, 1, INT_MAX, INT_MAX, &size), moxStatusBadFilterOrder);
  // The refused calls must leave the caller's value alone.
  EXPECT_EQ(size, 5);
  // No feedback taps: sized, but not built.
  EXPECT_EQ(moxsIIRSparseGetStateSize_32f(2, 0, 3, 0, &size), moxStatusOk);
  EXPECT_EQ(size, 2 * 16 + 48 + 32 + 16);

  Guarded<Mox8u> buffer(512);
  // A recognisable non-null address, compared but not dereferenced, which shows whether a refused
  // init wrote to state.
  MoxsIIRSparseState_32f* const sentinel = reinterpret_cast<MoxsIIRSparseState_32f*>(&size);
  MoxsIIRSparseState_32f* state = sentinel;
  const float taps[4] = {1, 2, 3, 4};
  // With lengths 2 and 2, the first two positions are the numerator's and may start at 0; feedback
  // starts at 1 or later, since y(n) cannot depend on itself. {4, 3, 1, 2} fails because the
  // numerator falls from 4 to 3.
  const struct {
    std::vector<Mox32s> positions;
    int numLen, denLen;
    MoxStatus status;
  } cases[] = {
      {{0, 3, 1, 2}, 2, 0, moxStatusBadFilterOrder},
      {{0, 3, 0, 2}, 2, 2, moxStatusBadSparsePositions},  // feedback at 0
      {{0, 3, 1, 1}, 2, 2, moxStatusBadSparsePositions},  // not rising
      {{-1, 3, 1, 2}, 2, 2, moxStatusBadSparsePositions},
      {{4, 3, 1, 2}, 2, 2, moxStatusBadSparsePositions},
      {{0, INT_MAX, 1, INT_MAX}, 2, 2, moxStatusBadFilterOrder},  // far too large
  };
  for (const auto& c : cases) {
    EXPECT_EQ(moxsIIRSparseInit_32f(&state, taps, c.positions.data(), c.numLen, c.denLen, nullptr,
                                    buffer),
              c.status);
  }
  // Valid positions, so each refusal below comes from its one null argument.
  const Mox32s good[] = {0, 3, 1, 2};
  EXPECT_EQ(moxsIIRSparseInit_32f(nullptr, taps, good, 2, 2, nullptr, buffer),
            moxStatusNullPointer);
  EXPECT_EQ(moxsIIRSparseInit_32f(&state, taps, nullptr, 2, 2, nullptr, buffer),
            moxStatusNullPointer);
  EXPECT_EQ(moxsIIRSparseInit_32f(&state, taps, good, 2, 2, nullptr, nullptr),
            moxStatusNullPointer);
  EXPECT_EQ(state, sentinel);
  EXPECT_TRUE(buffer.untouched());

  // The null delay line passed to the refused calls is accepted here, so it was not their cause.
  ASSERT_EQ(moxsIIRSparseInit_32f(&state, taps, good, 2, 2, nullptr, buffer), moxStatusOk);
  Guarded<float> dst(4);
  const float src[4] = {};
  EXPECT_EQ(moxsIIRSparse_32f(nullptr, dst, 4, state), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRSparse_32f(src, dst, 4, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRSparse_32f(src, dst, 0, state), moxStatusBadLength);
  EXPECT_TRUE(dst.untouched());
}

}  // namespace
}  // namespace mox::test
