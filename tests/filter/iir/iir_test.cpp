/*
 * Checks the single- and double-precision IIR filters, arbitrary-order and biquad, against the
 * same recurrence computed in long double. Random stable filters come from fixed seeds. A traits
 * struct maps the sample type to its C functions, so one typed test body covers both precisions. A
 * typical test asks for the record size, initialises a record in a buffer of that size, filters a
 * signal, then compares both the output and the delay line with the reference. The delay line
 * carries over from call to call, so record and reference must start from the same values and see
 * the same samples in the same order. The last tests cover the float-only multichannel calls and
 * direct-form-I records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "filter/iir/direct_form_i_reference.h"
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
template <class T>
struct Filter {
  // Selects the meaning of `count` and the layout of `taps`: a cascade of six-value sections when
  // true, one transfer function of 2 * count + 2 values when false.
  bool biquad;
  int count;  // order, or sections
  // Feedforward values come first, then feedback ones: b0..bn, a0..an. A cascade repeats b0 b1 b2
  // a0 a1 a2 for its sections, so section s starts at index 6 * s.
  std::vector<T> taps;

  int order() const { return biquad ? 2 : count; }
  int sections() const { return biquad ? count : 1; }
  // Transposed direct form II needs as many state values as the order, hence two for a biquad
  // section: five sections keep 10 values, order 7 keeps 7.
  int dlyLen() const { return biquad ? 2 * count : count; }
};

// Stands in for a record: the state survives between calls, so filtering a signal in two calls
// gives the same as filtering it in one. It must be constructed with dlyLen() values, because the
// operator indexes it without checking.
struct ExactRun {
  std::vector<long double> state;  // dlyLen values, as the record keeps them

  // Filters `x` and advances the state.
  template <class T>
  std::vector<long double> operator()(const Filter<T>& filter, const std::vector<T>& x) {
    // For a biquad n is 2 and `given` is 6, which puts a0 at t[3] and a1 at t[4]. The same index
    // formulas then serve a section and a whole arbitrary-order filter.
    const int n = filter.order(), given = 2 * n + 2;
    std::vector<long double> y(x.begin(), x.end());
    for (auto& value : y) {
      // The output of one section is the input of the next, passed on through `value`. Each sample
      // goes through the whole cascade before the next sample starts.
      for (int s = 0; s < filter.sections(); ++s) {
        const T* t = filter.taps.data() + given * s;
        long double* z = state.data() + n * s;
        // The taps are divided by a0 as they are used, so a filter given with a0 = 2 needs no
        // separate normalising step.
        const long double a0 = t[n + 1], in = value;
        const long double out = t[0] / a0 * in + z[0];
        // k must ascend: z[k] takes the old z[k + 1], which the next turn overwrites. The last
        // element has no successor and adds 0. With taps 0.5, 0.5, 1, -0.5, zero state and x = 1,
        // out is 0.5 and z[0] becomes 0.5 * 1 + 0.5 * 0.5 = 0.75.
        for (int k = 0; k < n; ++k)
          z[k] = t[k + 1] / a0 * in - t[n + 2 + k] / a0 * out + (k + 1 < n ? z[k + 1] : 0);
        value = out;
      }
    }
    return y;
  }
};

// Random stable sections with poles of radius at most `radius`, a0 = 1 except as asked.
template <class T>
Filter<T> randomBiQuads(int sections, uint64_t seed, double radius = 0.95, T a0 = 1) {
  // The draws depend only on the seed and their order, so adding or moving a random.between call
  // changes the filters that existing tests use.
  Random random(seed);
  Filter<T> filter{true, sections, {}};
  for (int s = 0; s < sections; ++s) {
    const double r = random.between(0.3, radius), angle = random.between(0, std::numbers::pi);
    // b0 stays at 0.2 or more because a cascade with a zero b0 is refused by init.
    const T b[3] = {T(random.between(0.2, 1)), T(random.between(-1, 1)), T(random.between(-1, 1))};
    // These are the coefficients of a conjugate pole pair at radius r and the given angle: 1 - 2r
    // cos(angle) z^-1 + r^2 z^-2. A radius below 1 keeps the section stable.
    const T a1 = T(-2 * r * std::cos(angle)), a2 = T(r * r);
    // Scaling the six values by a0 leaves the transfer function unchanged, so a0 = 2 tests the
    // division by a0 without changing the expected response.
    filter.taps.insert(filter.taps.end(), {b[0] * a0, b[1] * a0, b[2] * a0, a0, a1 * a0, a2 * a0});
  }
  return filter;
}

// One transfer function of order `order` from the product of random sections (and a first-order
// one for an odd order).
template <class T>
Filter<T> randomArbitrary(int order, uint64_t seed, double radius = 0.9) {
  Random random(seed);
  std::vector<double> b{1}, a{1};
  // Polynomial product by convolution: lengths p and q give p + q - 1 coefficients. The result is
  // built apart, because p is still being read while the sums grow.
  const auto multiply = [](std::vector<double>& p, std::vector<double> q) {
    std::vector<double> product(p.size() + q.size() - 1);
    for (size_t i = 0; i < p.size(); ++i)
      for (size_t j = 0; j < q.size(); ++j) product[i + j] += p[i] * q[j];
    p = product;
  };
  // Takes two orders per turn and a single one at the end if the order is odd: order 7 goes 7, 5,
  // 3, 1, which makes three second-order factors and one first-order factor.
  for (int left = order; left > 0; left -= 2) {
    const double r = random.between(0.2, radius), angle = random.between(0, std::numbers::pi);
    if (left == 1) {
      // A single real pole at r, so the odd factor is stable for the same reason as the pairs.
      multiply(a, {1, -r});
      multiply(b, {random.between(0.2, 1), random.between(-1, 1)});
    } else {
      multiply(a, {1, -2 * r * std::cos(angle), r * r});
      multiply(b, {random.between(0.2, 1), random.between(-1, 1), random.between(-1, 1)});
    }
  }
  // The products are formed in double and rounded to T only here. Both polynomials have order + 1
  // coefficients, and a[0] stays 1 because it starts at 1 and is multiplied by leading ones.
  Filter<T> filter{false, order, {}};
  for (const double value : b) filter.taps.push_back(T(value));
  for (const double value : a) filter.taps.push_back(T(value));
  return filter;
}

// Float and double values convert to long double without loss, so the reference starts from
// exactly the delay line that the record was given.
template <class T>
std::vector<long double> widen(const std::vector<T>& values) {
  return {values.begin(), values.end()};
}

// ---- The functions of each type

template <class T>
struct Api;

// The members are function pointers under common names, which lets the typed tests call A::filter
// and the like for either precision. A new function under test needs an entry in both
// specialisations.
template <>
struct Api<float> {
  using State = MoxsIIRState_32f;
  static constexpr auto getStateSize = moxsIIRGetStateSize_32f;
  static constexpr auto getStateSizeBiQuad = moxsIIRGetStateSize_BiQuad_32f;
  static constexpr auto init = moxsIIRInit_32f;
  static constexpr auto initBiQuad = moxsIIRInit_BiQuad_32f;
  static constexpr auto initAlloc = moxsIIRInitAlloc_32f;
  static constexpr auto initAllocBiQuad = moxsIIRInitAlloc_BiQuad_32f;
  static constexpr auto free = moxsIIRFree_32f;
  static constexpr auto getDlyLine = moxsIIRGetDlyLine_32f;
  static constexpr auto setDlyLine = moxsIIRSetDlyLine_32f;
  static constexpr auto setTaps = moxsIIRSetTaps_32f;
  static constexpr auto filter = moxsIIR_32f;
  static constexpr auto filterInPlace = moxsIIR_32f_I;
  static constexpr auto one = moxsIIROne_32f;
  // Bounds relative to the largest expected value, not to each sample. Arbitrary orders get the
  // looser one, since a high-order polynomial is more sensitive to rounding than a cascade of
  // second-order sections.
  static constexpr double kBiQuadError = 2e-5, kArbitraryError = 2e-4;
  // Sizes of arbitrary orders 1, 2, 3 and of 1, 2, 3 sections.
  static constexpr int kSizes[2][3] = {{4344, 4792, 4424}, {4576, 4880, 5200}};
};

template <>
struct Api<double> {
  using State = MoxsIIRState_64f;
  static constexpr auto getStateSize = moxsIIRGetStateSize_64f;
  static constexpr auto getStateSizeBiQuad = moxsIIRGetStateSize_BiQuad_64f;
  static constexpr auto init = moxsIIRInit_64f;
  static constexpr auto initBiQuad = moxsIIRInit_BiQuad_64f;
  static constexpr auto initAlloc = moxsIIRInitAlloc_64f;
  static constexpr auto initAllocBiQuad = moxsIIRInitAlloc_BiQuad_64f;
  static constexpr auto free = moxsIIRFree_64f;
  static constexpr auto getDlyLine = moxsIIRGetDlyLine_64f;
  static constexpr auto setDlyLine = moxsIIRSetDlyLine_64f;
  static constexpr auto setTaps = moxsIIRSetTaps_64f;
  static constexpr auto filter = moxsIIR_64f;
  static constexpr auto filterInPlace = moxsIIR_64f_I;
  static constexpr auto one = moxsIIROne_64f;
  static constexpr double kBiQuadError = 1e-12, kArbitraryError = 1e-10;
  static constexpr int kSizes[2][3] = {{8480, 8560, 8624}, {8592, 8896, 9216}};
};

// ---- Records

template <class T>
int stateSize(const Filter<T>& filter) {
  // Only `biquad` and `count` are read, so a Filter with empty taps is enough to ask for a size.
  // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
  // value.
  int size = 0;
  const MoxStatus status = filter.biquad ? Api<T>::getStateSizeBiQuad(filter.count, &size)
                                         : Api<T>::getStateSize(filter.count, &size);
  EXPECT_EQ(status, moxStatusOk);
  return size;
}

// T is deduced from `filter` alone. type_identity_t keeps `line` out of the deduction, which is
// what allows a plain nullptr to be passed for it.
template <class T>
MoxStatus init(const Filter<T>& filter, typename Api<T>::State** state,
               const std::type_identity_t<T>* line, Mox8u* buffer) {
  return filter.biquad ? Api<T>::initBiQuad(state, filter.taps.data(), filter.count, line, buffer)
                       : Api<T>::init(state, filter.taps.data(), filter.count, line, buffer);
}

template <class T>
class Iir : public testing::Test {};
using FloatTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(Iir, FloatTypes);

TYPED_TEST(Iir, SizesFollowTheStatedRule) {
  using A = Api<TypeParam>;
  for (const bool biquad : {false, true}) {
    for (int count = 1; count <= 3; ++count) {
      int size = 0;
      EXPECT_EQ((biquad ? A::getStateSizeBiQuad : A::getStateSize)(count, &size), moxStatusOk);
      // The bool picks the row, false for arbitrary orders and true for biquads, and count 1 to 3
      // maps to columns 0 to 2.
      EXPECT_EQ(size, A::kSizes[biquad][count - 1]) << biquad << " " << count;
    }
  }
  for (const auto getSize : {A::getStateSize, A::getStateSizeBiQuad}) {
    // An arbitrary marker: the last check expects it unchanged, so a refused call may not store a
    // size.
    int size = 7;
    // Both arguments are bad here, which fixes the order of the checks: the null pointer is
    // reported before the order.
    EXPECT_EQ(getSize(0, nullptr), moxStatusNullPointer);
    EXPECT_EQ(getSize(0, &size), moxStatusBadFilterOrder);
    EXPECT_EQ(getSize(-3, &size), moxStatusBadFilterOrder);
    // Sizes beyond 2^31 - 1 bytes are refused, not wrapped.
    EXPECT_EQ(getSize(INT_MAX / 8, &size), moxStatusBadFilterOrder);
    // For INT_MAX / 8 = 268435455 the 2n + 2 float taps alone would take 2^31 bytes, one more than
    // an int can hold.
    EXPECT_EQ(size, 7);
  }
}

TYPED_TEST(Iir, InitRefusesBadArgumentsAndWritesNothing) {
  using T = TypeParam;
  using A = Api<T>;
  const Filter<T> arbitrary = randomArbitrary<T>(3, 1), biquads = randomBiQuads<T>(3, 2);
  // Large enough for either kind of record, so a refusal cannot be put down to lack of room.
  Guarded<Mox8u> buffer(stateSize(biquads) + stateSize(arbitrary));
  // Just a recognisable non-null value for comparison; it is not dereferenced. If a refused init
  // stored anything in `state`, null included, the check after the loops would see it.
  typename A::State* const sentinel = reinterpret_cast<typename A::State*>(&buffer);
  typename A::State* state = sentinel;
  const T* taps = arbitrary.taps.data();
  EXPECT_EQ(A::init(nullptr, taps, 3, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(A::init(&state, nullptr, 3, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(A::init(&state, taps, 3, nullptr, nullptr), moxStatusNullPointer);
  // Null taps together with order 0: the pointer is reported first, as in the size functions.
  EXPECT_EQ(A::init(&state, nullptr, 0, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(A::init(&state, taps, 0, nullptr, buffer), moxStatusBadFilterOrder);
  EXPECT_EQ(A::initBiQuad(&state, taps, -1, nullptr, buffer), moxStatusBadFilterOrder);
  EXPECT_EQ(A::initAlloc(&state, taps, 0, nullptr), moxStatusBadFilterOrder);
  EXPECT_EQ(A::initAllocBiQuad(nullptr, taps, 1, nullptr), moxStatusNullPointer);

  // A zero a0, of either sign, and in a cascade a zero b0 or a0 in a later section.
  for (const T zero : {T(0), -T(0)}) {
    // For order 3 the feedforward values take indices 0 to 3, so index 4 is a0. Negative zero must
    // be refused too, as it compares equal to zero.
    Filter<T> bad = arbitrary;
    bad.taps[4] = zero;
    EXPECT_EQ(init(bad, &state, nullptr, buffer), moxStatusDivByZero);
    EXPECT_EQ(A::initAlloc(&state, bad.taps.data(), 3, nullptr), moxStatusDivByZero);
    // In the third section, which starts at 6 * 2 = 12, index 12 is b0 and 15 is a0. A check that
    // covered only the first section would miss both.
    for (const int place : {12, 15}) {
      bad = biquads;
      bad.taps[place] = zero;
      EXPECT_EQ(init(bad, &state, nullptr, buffer), moxStatusDivByZero);
      EXPECT_EQ(A::initAllocBiQuad(&state, bad.taps.data(), 3, nullptr), moxStatusDivByZero);
    }
  }
  // This has to come before the successful calls below, which do set the pointer and write to the
  // buffer.
  EXPECT_EQ(state, sentinel);
  EXPECT_TRUE(buffer.untouched());

  // Arbitrary order accepts b0 = 0 and a NaN a0.
  Filter<T> odd = arbitrary;
  odd.taps[0] = 0;
  EXPECT_EQ(init(odd, &state, nullptr, buffer), moxStatusOk);
  // NaN compares unequal to zero, so it does not count as a division by zero.
  odd.taps[4] = NAN;
  EXPECT_EQ(init(odd, &state, nullptr, buffer), moxStatusOk);
}

// Filters `signal` in pieces of `piece` samples and compares outputs and delay line with the exact
// recurrence, to `tolerance` times the largest output.
template <class T>
void expectFilters(const Filter<T>& filter, typename Api<T>::State* state,
                   const std::vector<T>& line, const std::vector<T>& signal, int piece,
                   bool inPlace, double tolerance) {
  using A = Api<T>;
  // The record must hold `line` on entry, since the reference starts from it. The caller restores
  // it with setDlyLine before each run.
  ExactRun exact{widen(line)};
  const auto expected = exact(filter, signal);
  // Errors are judged against the largest output: a sample close to zero would otherwise need an
  // accuracy that rounding does not allow.
  long double peak = 0;
  for (const long double value : expected) peak = std::max(peak, std::fabs(value));
  std::vector<T> output;
  for (size_t done = 0; done < signal.size(); done += piece) {
    // The last piece takes what is left: 3000 samples in pieces of 1024 give 1024, 1024 and 952.
    const size_t len = std::min<size_t>(piece, signal.size() - done);
    const std::vector<T> part(signal.begin() + done, signal.begin() + done + len);
    // New buffers of exactly the piece's length are made for each call, so the filter can rely
    // only on its record for earlier samples.
    const Guarded<T> src(part);
    Guarded<T> dst(len);
    if (inPlace) {
      // A failed ASSERT leaves only this function. The caller's loop goes on with its next piece
      // length, which is harmless because the delay line is set again first.
      ASSERT_EQ(A::filterInPlace(src, int(len), state), moxStatusOk);
    } else {
      ASSERT_EQ(A::filter(src, dst, int(len), state), moxStatusOk);
      // The const on `src` does not stop writes through the pointer it converts to, as the
      // in-place call shows, so the input is compared with its copy.
      EXPECT_TRUE(sameValues(src, part));
    }
    const auto values = (inPlace ? src : dst).values();
    output.insert(output.end(), values.begin(), values.end());
  }
  EXPECT_TRUE(nearValues(output, expected, double(tolerance * peak)));
  std::vector<T> got(filter.dlyLen());
  // The state left after the last sample is checked as well, which would reveal a wrong tail that
  // the outputs have not yet shown.
  ASSERT_EQ(A::getDlyLine(state, got.data()), moxStatusOk);
  EXPECT_TRUE(nearValues(got, exact.state, double(tolerance * peak)));
}

TYPED_TEST(Iir, FollowsTheRecurrenceAtAnyLengthAndPlacement) {
  using T = TypeParam;
  using A = Api<T>;
  std::vector<Filter<T>> filters;
  for (const int order : {1, 2, 3, 4, 7, 12}) filters.push_back(randomArbitrary<T>(order, order));
  for (const int sections : {1, 2, 4, 5}) filters.push_back(randomBiQuads<T>(sections, sections));
  // The one filter here whose a0 is not 1, to cover the normalising of the taps.
  filters.push_back(randomBiQuads<T>(3, 9, 0.95, T(2)));
  const auto signal = randomSignal<T>(3000, 5);
  for (const Filter<T>& filter : filters) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message()
                   << (filter.biquad ? "biquads " : "order ") << filter.count << ", " << placement);
      // Exactly the reported size, at any address.
      Guarded<Mox8u> buffer(stateSize(filter), placement);
      const auto line = uniformSignal<T>(filter.dlyLen(), -0.5, 0.5, 3);
      typename A::State* state = nullptr;
      ASSERT_EQ(init(filter, &state, line.data(), buffer), moxStatusOk);
      // The buffer may start at any address but the record must be 32-byte aligned, so later calls
      // have to use the returned pointer and not the start of the buffer.
      EXPECT_EQ(reinterpret_cast<uintptr_t>(state) % 32, 0u);
      const double tolerance = filter.biquad ? A::kBiQuadError : A::kArbitraryError;
      // Pieces of 1 to 4N samples go step by step; the others in passes, over chunk boundaries.
      const int threshold = 4 * filter.count;
      for (const int piece : {1, 2, 3, threshold, threshold + 1, 17, 1024, 1031, 3000}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        // Restores the common start, as the previous piece length left the record in its final
        // state.
        ASSERT_EQ(A::setDlyLine(state, line.data()), moxStatusOk);
        // Odd lengths run in place and even ones into a separate buffer. 4N is even and 4N + 1
        // odd, and 1024 and 1031 differ likewise, so both forms get short and long pieces.
        expectFilters(filter, state, line, signal, piece, piece % 2 == 1, tolerance);
      }
    }
  }
}

TYPED_TEST(Iir, MatchesWorkedExample) {
  using T = TypeParam;
  using A = Api<T>;
  // y = 0.5 x + 0.5 x[-1] + 0.5 y[-1].
  const T taps[] = {0.5f, 0.5f, 1, -0.5f};
  std::vector<unsigned char> buffer(stateSize(Filter<T>{false, 1, {}}));
  typename A::State* state = nullptr;
  ASSERT_EQ(A::init(&state, taps, 1, nullptr, buffer.data()), moxStatusOk);
  const T src[4] = {1, 0, 0, 0};
  T dst[4], line = -1;
  ASSERT_EQ(A::filter(src, dst, 4, state), moxStatusOk);
  // The values are sums of powers of two and exact in either type, so equality is required. The
  // first output is 0.5 and leaves 0.5 + 0.25 = 0.75 in the delay line; from then on the input is
  // zero and each output is half the one before.
  EXPECT_TRUE(sameValues(dst, std::vector<T>{0.5f, 0.75f, 0.375f, 0.1875f}));
  ASSERT_EQ(A::getDlyLine(state, &line), moxStatusOk);
  // The state after the fourth sample is 0.5 * 0 + 0.5 * 0.1875. The -1 set above shows that the
  // call really wrote it.
  EXPECT_EQ(line, 0.09375f);
}

TYPED_TEST(Iir, OneSampleContinuesTheBlocks) {
  using T = TypeParam;
  using A = Api<T>;
  for (const Filter<T>& filter : {randomArbitrary<T>(4, 3), randomBiQuads<T>(3, 4)}) {
    std::vector<unsigned char> buffer(stateSize(filter));
    typename A::State* state = nullptr;
    const auto line = uniformSignal<T>(filter.dlyLen(), -1, 1, 2);
    ASSERT_EQ(init(filter, &state, line.data(), buffer.data()), moxStatusOk);
    const auto signal = randomSignal<T>(200, 8);
    ExactRun exact{widen(line)};
    const auto expected = exact(filter, signal);
    // Single samples, then a block in passes, then single samples again.
    std::vector<T> got(200);
    for (int i = 0; i < 200; ++i) {
      // The block covers samples 50 to 149. Setting i to 149 lets the loop's increment resume at
      // 150, and 100 samples lie well above the 4N limit of both filters (16 and 12).
      if (i == 50) {
        ASSERT_EQ(A::filter(signal.data() + 50, got.data() + 50, 100, state), moxStatusOk);
        i = 149;
        continue;
      }
      ASSERT_EQ(A::one(signal[i], &got[i], state), moxStatusOk);
    }
    // One bound serves both filters, so the cascade is held to the looser arbitrary-order
    // tolerance here.
    EXPECT_TRUE(nearPeak(got, expected, A::kArbitraryError));
    std::vector<T> kept(filter.dlyLen());
    ASSERT_EQ(A::getDlyLine(state, kept.data()), moxStatusOk);
    EXPECT_TRUE(nearPeak(kept, exact.state, A::kArbitraryError));

    // Refusals leave the delay line as it was.
    std::vector<uint32_t> other(64, 0x49493239);
    T out = 7;
    EXPECT_EQ(A::one(1, nullptr, state), moxStatusNullPointer);
    EXPECT_EQ(A::one(1, &out, nullptr), moxStatusNullPointer);
    EXPECT_EQ(A::one(1, &out, reinterpret_cast<typename A::State*>(other.data())),
              moxStatusBadStateId);
    EXPECT_EQ(out, 7);
    std::vector<T> after(filter.dlyLen());
    ASSERT_EQ(A::getDlyLine(state, after.data()), moxStatusOk);
    // Exact equality, not a tolerance: a refused call may not advance the delay line at all.
    EXPECT_TRUE(sameValues(after, kept));
  }

  // The worked example, one sample at a time.
  const T taps[] = {0.5, 0.5, 1, -0.5};
  std::vector<unsigned char> buffer(stateSize(Filter<T>{false, 1, {}}));
  typename A::State* state = nullptr;
  ASSERT_EQ(A::init(&state, taps, 1, nullptr, buffer.data()), moxStatusOk);
  std::vector<T> got(3);
  // The comparison converts to 1 for the first sample and 0 afterwards, which is the impulse of
  // the block test.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(A::one(i == 0, &got[i], state), moxStatusOk);
  EXPECT_TRUE(sameValues(got, std::vector<T>{0.5, 0.75, 0.375}));
}

TYPED_TEST(Iir, RefusesBadCallsAndWritesNothing) {
  using T = TypeParam;
  using A = Api<T>;
  const Filter<T> filter = randomBiQuads<T>(2, 1);
  std::vector<unsigned char> buffer(stateSize(filter));
  typename A::State* state = nullptr;
  ASSERT_EQ(init(filter, &state, nullptr, buffer.data()), moxStatusOk);
  const Guarded<T> src(randomSignal<T>(8));
  Guarded<T> dst(8);
  // Some other record: the first word says what it is.
  std::vector<uint32_t> other(64, 0x49493035);
  auto* stranger = reinterpret_cast<typename A::State*>(other.data());
  EXPECT_EQ(A::filter(nullptr, dst, 8, state), moxStatusNullPointer);
  EXPECT_EQ(A::filter(src, nullptr, 8, state), moxStatusNullPointer);
  // These three calls fix the order of the checks. A null record wins over length 0, length 0 wins
  // over a wrong identifier, and the identifier is reported only when the rest is right.
  EXPECT_EQ(A::filter(src, dst, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(A::filter(src, dst, 0, stranger), moxStatusBadLength);
  EXPECT_EQ(A::filter(src, dst, 8, stranger), moxStatusBadStateId);
  EXPECT_EQ(A::filterInPlace(dst, -1, state), moxStatusBadLength);
  EXPECT_EQ(A::filterInPlace(dst, 8, stranger), moxStatusBadStateId);
  // Covers the refused in-place calls too, as they were given `dst` as their data.
  EXPECT_TRUE(dst.untouched());
  T line[4];
  EXPECT_EQ(A::getDlyLine(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(A::getDlyLine(stranger, line), moxStatusBadStateId);
  EXPECT_EQ(A::setDlyLine(nullptr, line), moxStatusNullPointer);
  EXPECT_EQ(A::setDlyLine(stranger, line), moxStatusBadStateId);
  EXPECT_EQ(A::setTaps(nullptr, state), moxStatusNullPointer);
  EXPECT_EQ(A::setTaps(filter.taps.data(), stranger), moxStatusBadStateId);
  EXPECT_EQ(A::free(nullptr), moxStatusNullPointer);
  // The memory belongs to a vector, so Free has to recognise the foreign identifier and leave it
  // alone.
  EXPECT_EQ(A::free(stranger), moxStatusBadStateId);
}

TYPED_TEST(Iir, SetTapsRetunesAndKeepsTheDelayLine) {
  using T = TypeParam;
  using A = Api<T>;
  // Both have three sections. setTaps takes no count, so the record's own count decides how many
  // taps are read.
  const Filter<T> before = randomBiQuads<T>(3, 4), after = randomBiQuads<T>(3, 5);
  std::vector<unsigned char> buffer(stateSize(before));
  typename A::State* state = nullptr;
  const auto line = uniformSignal<T>(6, -1, 1, 6);
  ASSERT_EQ(init(before, &state, line.data(), buffer.data()), moxStatusOk);
  const auto signal = randomSignal<T>(100, 7);

  // A zero b0 in the last section: refused, and the record still runs the old taps.
  Filter<T> bad = after;
  // Index 12 is b0 of the third section. The first two sections are valid, so storing taps while
  // still checking would leave a mixture of old and new ones.
  bad.taps[12] = 0;
  EXPECT_EQ(A::setTaps(bad.taps.data(), state), moxStatusDivByZero);
  std::vector<T> got(100);
  ExactRun exact{widen(line)};
  ASSERT_EQ(A::filter(signal.data(), got.data(), 100, state), moxStatusOk);
  // This call also advances `exact` by the 100 samples, and the checks below rely on that state.
  // Removing or repeating it would put reference and record out of step.
  EXPECT_TRUE(nearPeak(got, exact(before, signal), A::kBiQuadError));

  ASSERT_EQ(A::setTaps(after.taps.data(), state), moxStatusOk);
  std::vector<T> kept(6);
  ASSERT_EQ(A::getDlyLine(state, kept.data()), moxStatusOk);
  EXPECT_TRUE(nearPeak(kept, exact.state, A::kBiQuadError));
  // With three sections, 5 samples lie below the 4N = 12 limit and 100 above it, so both ways of
  // filtering must pick up the new taps. The second run continues from the state of the first.
  for (const int len : {5, 100}) {
    ASSERT_EQ(A::filter(signal.data(), got.data(), len, state), moxStatusOk);
    const std::vector<T> part(signal.begin(), signal.begin() + len);
    EXPECT_TRUE(nearPeak(std::vector<T>(got.begin(), got.begin() + len), exact(after, part),
                         A::kBiQuadError));
  }

  // A null line clears the state.
  ASSERT_EQ(A::setDlyLine(state, nullptr), moxStatusOk);
  ASSERT_EQ(A::getDlyLine(state, kept.data()), moxStatusOk);
  EXPECT_TRUE(sameValues(kept, std::vector<T>(6)));
}

TYPED_TEST(Iir, AllocatedRecordsAreReleasedAndOthersKept) {
  using T = TypeParam;
  using A = Api<T>;
  const Filter<T> arbitrary = randomArbitrary<T>(5, 1), biquads = randomBiQuads<T>(4, 2);
  const auto signal = randomSignal<T>(300, 3);
  // The callback returns the status of the allocation that failed and releases what it had
  // obtained by then, so it can be run again with a failure at another point.
  expectAllocationFailuresHandled([&] {
    typename A::State* first = nullptr;
    typename A::State* second = nullptr;
    MoxStatus status = A::initAlloc(&first, arbitrary.taps.data(), 5, nullptr);
    // Nothing has been obtained yet, so there is nothing to release.
    if (status != moxStatusOk) return status;
    status = A::initAllocBiQuad(&second, biquads.taps.data(), 4, nullptr);
    if (status == moxStatusOk) {
      std::vector<T> dst(300);
      EXPECT_EQ(A::filter(signal.data(), dst.data(), 300, second), moxStatusOk);
      // A null line at initialisation means a zero delay line, so the reference starts from 2 * 4
      // = 8 zeros.
      EXPECT_TRUE(
          nearPeak(dst, ExactRun{std::vector<long double>(8)}(biquads, signal), A::kBiQuadError));
      EXPECT_EQ(A::free(second), moxStatusOk);
    }
    // Also reached when the second allocation failed, as the first record still has to be released
    // then.
    EXPECT_EQ(A::free(first), moxStatusOk);
    return status;
  });

  // A record in the caller's memory stays usable after Free.
  std::vector<unsigned char> buffer(stateSize(arbitrary));
  typename A::State* state = nullptr;
  ASSERT_EQ(init(arbitrary, &state, nullptr, buffer.data()), moxStatusOk);
  EXPECT_EQ(A::free(state), moxStatusOk);
  std::vector<T> dst(300);
  EXPECT_EQ(A::filter(signal.data(), dst.data(), 300, state), moxStatusOk);
  EXPECT_TRUE(
      nearPeak(dst, ExactRun{std::vector<long double>(5)}(arbitrary, signal), A::kArbitraryError));
}

}  // namespace
}  // namespace mox::test

namespace mox::test {
namespace {

TEST(Iir32fChannels, FilterEachChannelAndStopAtTheFirstBadOne) {
  constexpr int kLen = 700;
  // Growing the outer vector moves the inner ones, which keep their heap storage, so the record
  // pointers into earlier buffers stay valid.
  std::vector<std::vector<unsigned char>> buffers;
  std::vector<MoxsIIRState_32f*> states, twins;
  std::vector<Filter<float>> filters;
  for (int c = 0; c < 3; ++c) {
    filters.push_back(randomBiQuads<float>(c + 1, 20 + c));
    // Two equal records per channel: `states` goes through the multichannel calls and `twins`
    // through the single-channel ones, and both must see the same samples.
    for (auto* list : {&states, &twins}) {
      buffers.emplace_back(stateSize(filters[c]));
      MoxsIIRState_32f* state = nullptr;
      ASSERT_EQ(init(filters[c], &state, nullptr, buffers.back().data()), moxStatusOk);
      list->push_back(state);
    }
  }
  std::vector<std::vector<float>> src, dst(3, std::vector<float>(kLen)), alone = dst;
  std::vector<const float*> in;
  std::vector<float*> out;
  for (int c = 0; c < 3; ++c) {
    src.push_back(randomSignal<float>(kLen, 30 + c));
    in.push_back(src[c].data());
    out.push_back(dst[c].data());
  }
  ASSERT_EQ(moxsIIR_32f_P(in.data(), out.data(), kLen, 3, states.data()), moxStatusOk);
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(moxsIIR_32f(src[c].data(), alone[c].data(), kLen, twins[c]), moxStatusOk);
    // Equal values are required: filtering channels together may not change a result, even by
    // rounding.
    EXPECT_TRUE(sameValues(dst[c], alone[c]));
  }
  // In place, the same again.
  ASSERT_EQ(moxsIIR_32f_IP(out.data(), kLen, 3, states.data()), moxStatusOk);
  // The previous outputs are now the inputs, and both sets of records continue from the state of
  // the first round.
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(moxsIIR_32f_I(alone[c].data(), kLen, twins[c]), moxStatusOk);
    EXPECT_TRUE(sameValues(dst[c], alone[c]));
  }

  EXPECT_EQ(moxsIIR_32f_P(in.data(), out.data(), kLen, 0, states.data()), moxStatusBadNumChannels);
  // Together with the next call this fixes the order of the checks: null arrays first, then the
  // length, then the number of channels.
  EXPECT_EQ(moxsIIR_32f_P(in.data(), nullptr, 0, 0, states.data()), moxStatusNullPointer);
  EXPECT_EQ(moxsIIR_32f_P(in.data(), out.data(), 0, 0, states.data()), moxStatusBadLength);
  // An arbitrary-order record is refused; a later null record stops after the channels before it.
  std::vector<unsigned char> other(stateSize(Filter<float>{false, 2, {}}));
  MoxsIIRState_32f* arbitrary = nullptr;
  const auto taps = randomArbitrary<float>(2, 1).taps;
  ASSERT_EQ(moxsIIRInit_32f(&arbitrary, taps.data(), 2, nullptr, other.data()), moxStatusOk);
  MoxsIIRState_32f* mixed[] = {arbitrary, states[1]};
  EXPECT_EQ(moxsIIR_32f_P(in.data(), out.data(), kLen, 2, mixed), moxStatusBadStateId);
  const auto before = dst;
  MoxsIIRState_32f* broken[] = {states[0], states[1], nullptr};
  EXPECT_EQ(moxsIIR_32f_P(in.data(), out.data(), kLen, 3, broken), moxStatusNullPointer);
  // Channels 0 and 1 were filtered, and their records advanced, before the null record was
  // reached. A caller cannot treat a failed call as having done nothing.
  EXPECT_FALSE(sameValues(dst[1], before[1]));
  EXPECT_TRUE(sameValues(dst[2], before[2]));
  // Both channels of a pair are checked before either is filtered.
  const auto paired = dst;
  // Channels 2 and 3 form the second pair. They may share a record here because the pair is
  // refused before it is filtered.
  const float* fourIn[] = {in[0], in[1], in[2], in[2]};
  float* fourOut[] = {out[0], out[1], out[2], nullptr};
  MoxsIIRState_32f* four[] = {states[0], states[1], states[2], states[2]};
  EXPECT_EQ(moxsIIR_32f_P(fourIn, fourOut, kLen, 4, four), moxStatusNullPointer);
  // Inputs and taps are the same as in the call before, so the output differs only because the
  // delay line has moved on.
  EXPECT_FALSE(sameValues(dst[1], paired[1]));
  EXPECT_TRUE(sameValues(dst[2], paired[2]));
  // The null pointers of both channels of a pair come before their identifiers.
  const float* nullThird[] = {in[0], in[1], in[2], nullptr};
  float* fourOutputs[] = {out[0], out[1], out[2], out[2]};
  MoxsIIRState_32f* goodThird[] = {states[0], states[1], states[2], states[2]};
  MoxsIIRState_32f* otherThird[] = {states[0], states[1], arbitrary, states[2]};
  for (MoxsIIRState_32f** records : {goodThird, otherThird}) {
    const std::vector<float> marked(kLen, 1234.5f);
    // Filling the outputs with a marker shows which channels were written: the first pair must
    // change and channel 2 must keep the marker throughout.
    for (auto& channel : dst) std::fill(channel.begin(), channel.end(), marked[0]);
    EXPECT_EQ(moxsIIR_32f_P(nullThird, fourOutputs, kLen, 4, records), moxStatusNullPointer);
    EXPECT_NE(dst[0], marked);
    EXPECT_NE(dst[1], marked);
    EXPECT_EQ(dst[2], marked);
  }
  float* inPlace[] = {out[0], out[1], out[2], nullptr};
  EXPECT_EQ(moxsIIR_32f_IP(inPlace, kLen, 4, otherThird), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test

namespace mox::test {
namespace {

TEST(Iir32fDirectFormI, KeepsTheLastInputsAndOutputsOfEachSection) {
  // The expected sizes grow by 160 bytes per section: 256, 416, 576.
  const struct { int sections, size; } sizes[] = {{1, 256}, {2, 416}, {3, 576}};
  for (const auto& c : sizes) {
    int size = 0;
    EXPECT_EQ(moxsIIRGetStateSize_BiQuad_DF1_32f(c.sections, &size), moxStatusOk);
    EXPECT_EQ(size, c.size);
  }
  int unused = 0;
  EXPECT_EQ(moxsIIRGetStateSize_BiQuad_DF1_32f(0, &unused), moxStatusBadFilterOrder);

  for (const int sections : {1, 3}) {
    const Filter<float> filter = randomBiQuads<float>(sections, 40 + sections, 0.95f, 2.0f);
    int size = 0;
    ASSERT_EQ(moxsIIRGetStateSize_BiQuad_DF1_32f(sections, &size), moxStatusOk);
    Guarded<Mox8u> buffer(size, {Placement::AtStart, 1});
    // This form keeps four values per section, the last two inputs and the last two outputs, where
    // the other biquad records keep two.
    const auto line = uniformSignal<float>(4 * sections, -1, 1, 5);
    MoxsIIRState_32f* state = nullptr;
    ASSERT_EQ(moxsIIRInit_BiQuad_DF1_32f(&state, filter.taps.data(), sections, line.data(), buffer),
              moxStatusOk);
    std::vector<long double> history(line.begin(), line.end());
    const auto signal = randomSignal<float>(1800, 6);
    std::vector<float> output;
    size_t done = 0;
    // The lengths add up to the 1800 samples of the signal. The odd ones (1, 3, 5, 13) run in
    // place and the others into a separate buffer.
    for (const int piece : {1, 2, 3, 5, 13, 256, 700, 820}) {
      SCOPED_TRACE(testing::Message() << sections << " sections, piece " << piece);
      Guarded<float> src(signal.data() + done, piece), dst(piece);
      if (piece % 2) {
        ASSERT_EQ(moxsIIR_32f_I(src, piece, state), moxStatusOk);
        // Brings the in-place result to where the code below reads it, whichever call was made.
        std::copy(src.begin(), src.end(), dst.begin());
      } else {
        ASSERT_EQ(moxsIIR_32f(src, dst, piece, state), moxStatusOk);
      }
      output.insert(output.end(), dst.begin(), dst.end());
      done += piece;
      // The last input and output of the whole cascade are held exactly.
      std::vector<float> kept(4 * sections);
      ASSERT_EQ(moxsIIRGetDlyLine_32f(state, kept.data()), moxStatusOk);
      // The input is compared with `signal` because an in-place call has overwritten `src`. The
      // filter must therefore save its last inputs before it writes over them.
      EXPECT_EQ(kept[1], signal[done - 1]);
      EXPECT_EQ(kept[4 * sections - 1], output.back());
      // After the first piece of one sample there is only one output; the older slot then still
      // holds a value from the initial line.
      if (output.size() > 1) {
        EXPECT_EQ(kept[4 * sections - 2], output[output.size() - 2]);
      }
    }
    const std::vector<float> used(signal.begin(), signal.begin() + done);
    // `history` goes in as the initial delay line and comes out as the final one, which is
    // compared with the record's below. The reference must therefore run just once, over the whole
    // signal.
    const auto expected = exactDirectFormI(filter.taps, history, used);
    EXPECT_TRUE(nearPeak(output, expected, 2e-5));
    std::vector<float> kept(4 * sections);
    ASSERT_EQ(moxsIIRGetDlyLine_32f(state, kept.data()), moxStatusOk);
    EXPECT_TRUE(nearPeak(kept, history, 2e-5));

    // Refused: a zero b0 in the last section, and every single-sample call.
    Filter<float> bad = filter;
    // The index is 0 for one section and 12 for three.
    bad.taps[6 * (sections - 1)] = 0;
    EXPECT_EQ(moxsIIRSetTaps_32f(bad.taps.data(), state), moxStatusDivByZero);
    float out = 0;
    EXPECT_EQ(moxsIIROne_32f(1, &out, state), moxStatusBadStateId);
    std::vector<float> after(4 * sections);
    ASSERT_EQ(moxsIIRGetDlyLine_32f(state, after.data()), moxStatusOk);
    // Neither the refused taps nor the refused single sample may alter the history.
    EXPECT_TRUE(sameValues(after, kept));
    EXPECT_EQ(moxsIIRFree_32f(state), moxStatusOk);
  }
}

TEST(Iir32fDirectFormI, ChannelsAndAllocation) {
  const Filter<float> filter = randomBiQuads<float>(2, 50);
  constexpr int kLen = 300;
  MoxsIIRState_32f *states[2] = {}, *twin = nullptr;
  for (auto*& state : states)
    ASSERT_EQ(moxsIIRInitAlloc_BiQuad_DF1_32f(&state, filter.taps.data(), 2, nullptr), moxStatusOk);
  ASSERT_EQ(moxsIIRInitAlloc_BiQuad_DF1_32f(&twin, filter.taps.data(), 2, nullptr), moxStatusOk);
  // `alone` copies the second channel before it is filtered in place, so that the twin record can
  // run the same input by itself.
  std::vector<float> a = randomSignal<float>(kLen, 1), b = randomSignal<float>(kLen, 2), alone = b;
  float* channels[] = {a.data(), b.data()};
  ASSERT_EQ(moxsIIR_32f_IP(channels, kLen, 2, states), moxStatusOk);
  ASSERT_EQ(moxsIIR_32f_I(alone.data(), kLen, twin), moxStatusOk);
  EXPECT_TRUE(sameValues(b, alone));
  // A biquad record among direct-form-I ones.
  std::vector<unsigned char> buffer(stateSize(filter));
  MoxsIIRState_32f* biquad = nullptr;
  ASSERT_EQ(init(filter, &biquad, nullptr, buffer.data()), moxStatusOk);
  // The biquad record has the same taps and would be accepted by a single-channel call, but one
  // multichannel call may not mix the two kinds.
  MoxsIIRState_32f* mixed[] = {states[0], biquad};
  EXPECT_EQ(moxsIIR_32f_IP(channels, kLen, 2, mixed), moxStatusBadStateId);
  for (auto* state : {states[0], states[1], twin}) EXPECT_EQ(moxsIIRFree_32f(state), moxStatusOk);

  expectAllocationFailuresHandled([&] {
    MoxsIIRState_32f* state = nullptr;
    const MoxStatus status =
        moxsIIRInitAlloc_BiQuad_DF1_32f(&state, filter.taps.data(), 2, nullptr);
    if (status == moxStatusOk) {
      EXPECT_EQ(moxsIIRFree_32f(state), moxStatusOk);
    }
    return status;
  });
}

}  // namespace
}  // namespace mox::test
