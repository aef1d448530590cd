/*
 * Tests the single-precision IIR filters, of arbitrary order and as biquad cascades, against a
 * long double recurrence. Filter holds the taps in the layout the library takes and ExactRun runs
 * them; its state has the same form as the record's delay line, so the two can be compared value
 * by value. Random filters are built from poles inside the unit circle, which keeps their outputs
 * bounded. The tests go from record size and initialisation to filtering in pieces, refused calls,
 * retuning and release.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "mox/iir.h"
#include "mox/memory.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// ---- References

// A filter as callers give it, with its exact recurrence in transposed direct form II.
struct Filter {
  bool biquad;
  int count;  // order, or sections
  // Each section gives b0 to bn, then a0 to an, 2n + 2 values. Three biquads have 18 taps and 6
  // delay values; one filter of order 3 has 8 taps and 3 delay values.
  std::vector<float> taps;

  int order() const { return biquad ? 2 : count; }
  int sections() const { return biquad ? count : 1; }
  int dlyLen() const { return biquad ? 2 * count : count; }
};

// The state persists between calls, so consecutive calls act as one long signal. It must be given
// dlyLen values beforehand, since the call indexes it without resizing.
struct ExactRun {
  std::vector<long double> state;  // dlyLen values, as the record keeps them

  // Filters `x` and advances the state.
  std::vector<long double> operator()(const Filter& filter, const std::vector<float>& x) {
    const int n = filter.order(), given = 2 * n + 2;
    std::vector<long double> y(x.begin(), x.end());
    for (auto& value : y) {
      for (int s = 0; s < filter.sections(); ++s) {
        const float* t = filter.taps.data() + given * s;
        long double* z = state.data() + n * s;
        // a0 follows the n + 1 feed-forward taps: t[3] for a biquad. The other taps are divided by
        // it in long double, so the reference needs no normalised input.
        const long double a0 = t[n + 1], in = value;
        const long double out = t[0] / a0 * in + z[0];
        // k must ascend: z[k] takes the value z[k + 1] had before this sample. The last entry has
        // no successor and adds 0.
        for (int k = 0; k < n; ++k)
          z[k] = t[k + 1] / a0 * in - t[n + 2 + k] / a0 * out + (k + 1 < n ? z[k + 1] : 0);
        // The output of this section is the input of the next one.
        value = out;
      }
    }
    return y;
  }
};

// Random stable sections with poles of radius at most `radius`, a0 = 1 except as asked.
Filter randomBiQuads(int sections, uint64_t seed, double radius = 0.95, float a0 = 1) {
  Random random(seed);
  Filter filter{true, sections, {}};
  for (int s = 0; s < sections; ++s) {
    // The denominator 1 - 2r cos(angle) z^-1 + r^2 z^-2 has a conjugate pole pair of radius r, so
    // r below 1 makes the section stable. b0 is drawn from 0.2 upwards because a cascade with a
    // zero b0 is refused.
    const double r = random.between(0.3, radius), angle = random.between(0, std::numbers::pi);
    const float b[3] = {float(random.between(0.2, 1)), float(random.between(-1, 1)),
                        float(random.between(-1, 1))};
    const float a1 = float(-2 * r * std::cos(angle)), a2 = float(r * r);
    // Scaling all six taps by a0 leaves the transfer function as it was, so an a0 other than 1
    // exercises the library's division by it.
    filter.taps.insert(filter.taps.end(), {b[0] * a0, b[1] * a0, b[2] * a0, a0, a1 * a0, a2 * a0});
  }
  return filter;
}

// One transfer function of order `order` from the product of random sections (and a first-order
// one for an odd order).
Filter randomArbitrary(int order, uint64_t seed, double radius = 0.9) {
  Random random(seed);
  std::vector<double> b{1}, a{1};
  // Polynomial multiplication: the coefficient of degree i + j gathers p[i] * q[j], and the
  // degrees add up. p is replaced by the product.
  const auto multiply = [](std::vector<double>& p, std::vector<double> q) {
    std::vector<double> product(p.size() + q.size() - 1);
    for (size_t i = 0; i < p.size(); ++i)
      for (size_t j = 0; j < q.size(); ++j) product[i + j] += p[i] * q[j];
    p = product;
  };
  // Order 5 takes two second-order factors and, when left is 1, a first-order one with a real pole
  // at r. Both polynomials end with order + 1 coefficients.
  for (int left = order; left > 0; left -= 2) {
    const double r = random.between(0.2, radius), angle = random.between(0, std::numbers::pi);
    if (left == 1) {
      multiply(a, {1, -r});
      multiply(b, {random.between(0.2, 1), random.between(-1, 1)});
    } else {
      multiply(a, {1, -2 * r * std::cos(angle), r * r});
      multiply(b, {random.between(0.2, 1), random.between(-1, 1), random.between(-1, 1)});
    }
  }
  // Rounding to float comes last, after the products are complete in double. a[0] is still exactly
  // 1 and lands at taps[order + 1].
  Filter filter{false, order, {}};
  for (const double value : b) filter.taps.push_back(float(value));
  for (const double value : a) filter.taps.push_back(float(value));
  return filter;
}

std::vector<long double> widen(const std::vector<float>& values) {
  return {values.begin(), values.end()};
}

// ---- Records

struct Record {
  std::vector<unsigned char> bytes;
  MoxsIIRState_32f* state = nullptr;
};

int stateSize(const Filter& filter) {
  int size = 0;
  const MoxStatus status = filter.biquad ? moxsIIRGetStateSize_BiQuad_32f(filter.count, &size)
                                         : moxsIIRGetStateSize_32f(filter.count, &size);
  EXPECT_EQ(status, moxStatusOk);
  return size;
}

// A null line starts the filter from a zero delay line. The state pointer is set into the buffer,
// which must outlive it.
MoxStatus init(const Filter& filter, MoxsIIRState_32f** state, const float* line, Mox8u* buffer) {
  return filter.biquad
             ? moxsIIRInit_BiQuad_32f(state, filter.taps.data(), filter.count, line, buffer)
             : moxsIIRInit_32f(state, filter.taps.data(), filter.count, line, buffer);
}

TEST(IirRecord, SizesFollowTheStatedRule) {
  // The sizes do not grow steadily with the order: order 2 needs 4792 bytes, order 3 only 4424. A
  // change to the record's layout or padding shows up here.
  const struct {
    bool biquad;
    int count, size;
  } cases[] = {{false, 1, 4344}, {false, 2, 4792}, {false, 3, 4424},
               {true, 1, 4576},  {true, 2, 4880},  {true, 3, 5200}};
  for (const auto& c : cases) {
    int size = 0;
    const MoxStatus status = c.biquad ? moxsIIRGetStateSize_BiQuad_32f(c.count, &size)
                                      : moxsIIRGetStateSize_32f(c.count, &size);
    EXPECT_EQ(status, moxStatusOk);
    EXPECT_EQ(size, c.size) << c.biquad << " " << c.count;
  }
  for (const auto getSize : {moxsIIRGetStateSize_32f, moxsIIRGetStateSize_BiQuad_32f}) {
    // The 7 is a marker: it must survive every refused query below.
    int size = 7;
    EXPECT_EQ(getSize(0, nullptr), moxStatusNullPointer);
    EXPECT_EQ(getSize(0, &size), moxStatusBadFilterOrder);
    EXPECT_EQ(getSize(-3, &size), moxStatusBadFilterOrder);
    // Sizes beyond 2^31 - 1 bytes are refused, not wrapped.
    EXPECT_EQ(getSize(INT_MAX / 8, &size), moxStatusBadFilterOrder);
    EXPECT_EQ(size, 7);
  }
}

TEST(IirRecord, InitRefusesBadArgumentsAndWritesNothing) {
  const Filter arbitrary = randomArbitrary(3, 1), biquads = randomBiQuads(3, 2);
  Guarded<Mox8u> buffer(stateSize(biquads) + stateSize(arbitrary));
  // Any non-null value serves here, as it is never dereferenced. Unlike a null start value, it
  // also reveals a failing call that stores null.
  MoxsIIRState_32f* const sentinel = reinterpret_cast<MoxsIIRState_32f*>(&buffer);
  MoxsIIRState_32f* state = sentinel;
  const float* taps = arbitrary.taps.data();
  EXPECT_EQ(moxsIIRInit_32f(nullptr, taps, 3, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRInit_32f(&state, nullptr, 3, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRInit_32f(&state, taps, 3, nullptr, nullptr), moxStatusNullPointer);
  // Null taps and order 0 together: the null pointer is reported first.
  EXPECT_EQ(moxsIIRInit_32f(&state, nullptr, 0, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRInit_32f(&state, taps, 0, nullptr, buffer), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIRInit_BiQuad_32f(&state, taps, -1, nullptr, buffer), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIRInitAlloc_32f(&state, taps, 0, nullptr), moxStatusBadFilterOrder);
  EXPECT_EQ(moxsIIRInitAlloc_BiQuad_32f(nullptr, taps, 1, nullptr), moxStatusNullPointer);

  // A zero a0, of either sign, and in a cascade a zero b0 or a0 in a later section.
  for (const float zero : {0.0f, -0.0f}) {
    Filter bad = arbitrary;
    // For order 3, b0 to b3 fill taps[0] to taps[3], so index 4 is a0.
    bad.taps[4] = zero;
    EXPECT_EQ(init(bad, &state, nullptr, buffer), moxStatusDivByZero);
    EXPECT_EQ(moxsIIRInitAlloc_32f(&state, bad.taps.data(), 3, nullptr), moxStatusDivByZero);
    // The third section starts at 6 * 2 = 12, its b0, and has its a0 at 15.
    for (const int place : {12, 15}) {
      bad = biquads;
      bad.taps[place] = zero;
      EXPECT_EQ(init(bad, &state, nullptr, buffer), moxStatusDivByZero);
      EXPECT_EQ(moxsIIRInitAlloc_BiQuad_32f(&state, bad.taps.data(), 3, nullptr),
                moxStatusDivByZero);
    }
  }
  EXPECT_EQ(state, sentinel);
  // This must precede the successful calls below, which write to the buffer.
  EXPECT_TRUE(buffer.untouched());

  // Arbitrary order accepts b0 = 0 and a NaN a0.
  Filter odd = arbitrary;
  odd.taps[0] = 0;
  EXPECT_EQ(init(odd, &state, nullptr, buffer), moxStatusOk);
  // NaN compares unequal to zero, so it does not count as a zero divisor.
  odd.taps[4] = NAN;
  EXPECT_EQ(init(odd, &state, nullptr, buffer), moxStatusOk);
}

// Filters `signal` in pieces of `piece` samples and compares outputs and delay line with the exact
// recurrence, to `tolerance` times the largest output.
void expectFilters(const Filter& filter, MoxsIIRState_32f* state, const std::vector<float>& line,
                   const std::vector<float>& signal, int piece, bool inPlace, double tolerance) {
  // Running the whole signal at once leaves exact.state as the delay line expected after the last
  // piece, however the signal was cut.
  ExactRun exact{widen(line)};
  const auto expected = exact(filter, signal);
  // The error bound is absolute, relative to the peak: samples that pass near zero would fail a
  // bound relative to themselves.
  long double peak = 0;
  for (const long double value : expected) peak = std::max(peak, std::fabs(value));
  std::vector<float> output;
  for (size_t done = 0; done < signal.size(); done += piece) {
    // The last piece may be shorter: 3000 samples in pieces of 1024 give 1024, 1024 and 952.
    const size_t len = std::min<size_t>(piece, signal.size() - done);
    const std::vector<float> part(signal.begin() + done, signal.begin() + done + len);
    const Guarded<float> src(part);
    Guarded<float> dst(len);
    if (inPlace) {
      // A failed ASSERT leaves only this function. The caller goes on to its next piece length,
      // which is sound because it sets the delay line again first.
      ASSERT_EQ(moxsIIR_32f_I(src, int(len), state), moxStatusOk);
    } else {
      ASSERT_EQ(moxsIIR_32f(src, dst, int(len), state), moxStatusOk);
      EXPECT_TRUE(sameValues(src, part));
    }
    // In place, the results have replaced the input in src and dst was never used.
    const auto values = (inPlace ? src : dst).values();
    output.insert(output.end(), values.begin(), values.end());
  }
  EXPECT_TRUE(nearValues(output, expected, double(tolerance * peak)));
  // Matching outputs alone would not show a wrong order or scale of the stored state, which
  // callers can read and set.
  std::vector<float> got(filter.dlyLen());
  ASSERT_EQ(moxsIIRGetDlyLine_32f(state, got.data()), moxStatusOk);
  EXPECT_TRUE(nearValues(got, exact.state, double(tolerance * peak)));
}

TEST(Iir32f, FollowsTheRecurrenceAtAnyLengthAndPlacement) {
  std::vector<Filter> filters;
  for (const int order : {1, 2, 3, 4, 7, 12}) filters.push_back(randomArbitrary(order, order));
  for (const int sections : {1, 2, 4, 5}) filters.push_back(randomBiQuads(sections, sections));
  // Three sections with a0 = 2 in place of 1.
  filters.push_back(randomBiQuads(3, 9, 0.95, 2.0f));
  const auto signal = randomSignal<float>(3000, 5);
  for (const Filter& filter : filters) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message()
                   << (filter.biquad ? "biquads " : "order ") << filter.count << ", " << placement);
      // Exactly the reported size, at any address.
      Guarded<Mox8u> buffer(stateSize(filter), placement);
      const auto line = uniformSignal<float>(filter.dlyLen(), -0.5, 0.5, 3);
      MoxsIIRState_32f* state = nullptr;
      ASSERT_EQ(init(filter, &state, line.data(), buffer), moxStatusOk);
      // The state is aligned even when the buffer is not, so it may start after the buffer's first
      // byte, and the reported size has to leave room for that.
      EXPECT_EQ(reinterpret_cast<uintptr_t>(state) % 32, 0u);
      // A single recurrence of high order amplifies rounding more than a cascade of second-order
      // sections does, so its bound is ten times wider.
      const double tolerance = filter.biquad ? 2e-5 : 2e-4;
      // Pieces of 1 to 4N samples go step by step; the others in passes, over chunk boundaries.
      const int threshold = 4 * filter.count;
      for (const int piece : {1, 2, 3, threshold, threshold + 1, 17, 1024, 1031, 3000}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        // The record still holds the state of the previous piece length, while the reference
        // starts from line again.
        ASSERT_EQ(moxsIIRSetDlyLine_32f(state, line.data()), moxStatusOk);
        // Odd lengths run in place, even ones from src to dst. As the threshold is a multiple of
        // 4, threshold + 1 is odd, and both ways of filtering meet both modes.
        expectFilters(filter, state, line, signal, piece, piece % 2 == 1, tolerance);
      }
    }
  }
}

TEST(Iir32f, MatchesWorkedExample) {
  // y = 0.5 x + 0.5 x[-1] + 0.5 y[-1].
  const float taps[] = {0.5f, 0.5f, 1, -0.5f};
  // Only the kind and the count matter to the size, so the taps can stay empty.
  std::vector<unsigned char> buffer(stateSize({false, 1, {}}));
  MoxsIIRState_32f* state = nullptr;
  ASSERT_EQ(moxsIIRInit_32f(&state, taps, 1, nullptr, buffer.data()), moxStatusOk);
  const float src[4] = {1, 0, 0, 0};
  float dst[4], line = -1;
  ASSERT_EQ(moxsIIR_32f(src, dst, 4, state), moxStatusOk);
  // Input 1 gives 0.5 and leaves 0.5 * 1 + 0.5 * 0.5 = 0.75 in the delay line. With zero input
  // each output is that stored value, which then halves: 0.75, 0.375, 0.1875, leaving 0.09375. All
  // are exact in binary, so equality is required.
  EXPECT_TRUE(sameValues(dst, std::vector<float>{0.5f, 0.75f, 0.375f, 0.1875f}));
  ASSERT_EQ(moxsIIRGetDlyLine_32f(state, &line), moxStatusOk);
  EXPECT_EQ(line, 0.09375f);
}

TEST(Iir32f, RefusesBadCallsAndWritesNothing) {
  const Filter filter = randomBiQuads(2, 1);
  std::vector<unsigned char> buffer(stateSize(filter));
  MoxsIIRState_32f* state = nullptr;
  ASSERT_EQ(init(filter, &state, nullptr, buffer.data()), moxStatusOk);
  const Guarded<float> src(randomSignal<float>(8));
  Guarded<float> dst(8);
  // Some other record: the first word says what it is.
  std::vector<uint32_t> other(64, 0x49493035);
  auto* stranger = reinterpret_cast<MoxsIIRState_32f*>(other.data());
  EXPECT_EQ(moxsIIR_32f(nullptr, dst, 8, state), moxStatusNullPointer);
  EXPECT_EQ(moxsIIR_32f(src, nullptr, 8, state), moxStatusNullPointer);
  // Null comes before the length, and in the next call the length comes before the record's id.
  EXPECT_EQ(moxsIIR_32f(src, dst, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsIIR_32f(src, dst, 0, stranger), moxStatusBadLength);
  EXPECT_EQ(moxsIIR_32f(src, dst, 8, stranger), moxStatusBadStateId);
  EXPECT_EQ(moxsIIR_32f_I(dst, -1, state), moxStatusBadLength);
  EXPECT_EQ(moxsIIR_32f_I(dst, 8, stranger), moxStatusBadStateId);
  EXPECT_TRUE(dst.untouched());
  float line[4];
  EXPECT_EQ(moxsIIRGetDlyLine_32f(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRGetDlyLine_32f(stranger, line), moxStatusBadStateId);
  // line holds no values yet, so these two calls must be refused before they read it.
  EXPECT_EQ(moxsIIRSetDlyLine_32f(nullptr, line), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRSetDlyLine_32f(stranger, line), moxStatusBadStateId);
  EXPECT_EQ(moxsIIRSetTaps_32f(nullptr, state), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRSetTaps_32f(filter.taps.data(), stranger), moxStatusBadStateId);
  // Unlike the C library's free, a null record is an error here.
  EXPECT_EQ(moxsIIRFree_32f(nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsIIRFree_32f(stranger), moxStatusBadStateId);
}

TEST(Iir32f, SetTapsRetunesAndKeepsTheDelayLine) {
  const Filter before = randomBiQuads(3, 4), after = randomBiQuads(3, 5);
  std::vector<unsigned char> buffer(stateSize(before));
  MoxsIIRState_32f* state = nullptr;
  const auto line = uniformSignal<float>(6, -1, 1, 6);
  ASSERT_EQ(init(before, &state, line.data(), buffer.data()), moxStatusOk);
  const auto signal = randomSignal<float>(100, 7);

  // A zero b0 in the last section: refused, and the record still runs the old taps.
  Filter bad = after;
  // Index 12 is b0 of the third section. The first two sections are valid and differ from the old
  // taps, so a call that installed them before noticing the zero would change the output below.
  bad.taps[12] = 0;
  EXPECT_EQ(moxsIIRSetTaps_32f(bad.taps.data(), state), moxStatusDivByZero);
  std::vector<float> got(100);
  ExactRun exact{widen(line)};
  ASSERT_EQ(moxsIIR_32f(signal.data(), got.data(), 100, state), moxStatusOk);
  // Evaluating the reference here also advances exact.state, which the later comparisons rely on.
  EXPECT_TRUE(nearPeak(got, exact(before, signal), 2e-5));

  ASSERT_EQ(moxsIIRSetTaps_32f(after.taps.data(), state), moxStatusOk);
  std::vector<float> kept(6);
  ASSERT_EQ(moxsIIRGetDlyLine_32f(state, kept.data()), moxStatusOk);
  EXPECT_TRUE(nearPeak(kept, exact.state, 2e-5));
  // With three sections the threshold is 12, so 5 samples go step by step and 100 in passes; both
  // must use the new taps. The signal restarts each time, but record and reference both carry
  // their state on.
  for (const int len : {5, 100}) {
    ASSERT_EQ(moxsIIR_32f(signal.data(), got.data(), len, state), moxStatusOk);
    const std::vector<float> part(signal.begin(), signal.begin() + len);
    EXPECT_TRUE(
        nearPeak(std::vector<float>(got.begin(), got.begin() + len), exact(after, part), 2e-5));
  }

  // A null line clears the state.
  ASSERT_EQ(moxsIIRSetDlyLine_32f(state, nullptr), moxStatusOk);
  ASSERT_EQ(moxsIIRGetDlyLine_32f(state, kept.data()), moxStatusOk);
  EXPECT_TRUE(sameValues(kept, std::vector<float>(6)));
}

TEST(Iir32f, AllocatedRecordsAreReleasedAndOthersKept) {
  const Filter arbitrary = randomArbitrary(5, 1), biquads = randomBiQuads(4, 2);
  const auto signal = randomSignal<float>(300, 3);
  expectAllocationFailuresHandled([&] {
    MoxsIIRState_32f* first = nullptr;
    MoxsIIRState_32f* second = nullptr;
    MoxStatus status = moxsIIRInitAlloc_32f(&first, arbitrary.taps.data(), 5, nullptr);
    // Nothing has been allocated at this point, so there is nothing to release.
    if (status != moxStatusOk) return status;
    status = moxsIIRInitAlloc_BiQuad_32f(&second, biquads.taps.data(), 4, nullptr);
    if (status == moxStatusOk) {
      std::vector<float> dst(300);
      EXPECT_EQ(moxsIIR_32f(signal.data(), dst.data(), 300, second), moxStatusOk);
      // Eight zeros are the initial delay line of four sections.
      EXPECT_TRUE(nearPeak(dst, ExactRun{std::vector<long double>(8)}(biquads, signal), 2e-5));
      EXPECT_EQ(moxsIIRFree_32f(second), moxStatusOk);
    }
    // The first record is released even when the second could not be made, and the status of that
    // failure is still returned.
    EXPECT_EQ(moxsIIRFree_32f(first), moxStatusOk);
    return status;
  });

  // A record in the caller's memory stays usable after Free.
  std::vector<unsigned char> buffer(stateSize(arbitrary));
  MoxsIIRState_32f* state = nullptr;
  ASSERT_EQ(init(arbitrary, &state, nullptr, buffer.data()), moxStatusOk);
  EXPECT_EQ(moxsIIRFree_32f(state), moxStatusOk);
  std::vector<float> dst(300);
  EXPECT_EQ(moxsIIR_32f(signal.data(), dst.data(), 300, state), moxStatusOk);
  // The five zeros are the delay line of order 5: Free has neither changed the taps nor disturbed
  // the cleared state.
  EXPECT_TRUE(nearPeak(dst, ExactRun{std::vector<long double>(5)}(arbitrary, signal), 2e-4));
}

}  // namespace
}  // namespace mox::test
